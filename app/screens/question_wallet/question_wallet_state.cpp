#include "screens/question_wallet/question_wallet_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/question_wallet_repository.h"
#include "screens/question_wallet/question_details_html.h"
#include "utils/format/formatting.h"
#include "utils/html/html_question_content_view.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

#include <QLocale>
#include <cmath>

namespace {

const QString somethingWrong = QStringLiteral("Something went wrong try again later");

// Logs a failed request and gives the text the student sees for it.
QString failureText(const QString &where, std::exception_ptr failure)
{
    LoggingManager::logError(where, failure);
    return failures::textOf(failure) == failures::checkInternetConnection() ? failures::checkInternetConnection()
                                                                           : somethingWrong;
}

} // namespace

QuestionWalletState::QuestionWalletState(QObject *parent) : QObject(parent) {}

void QuestionWalletState::setUserId(const QString &id)
{
    if (id == m_userIdParameter) return;
    m_userIdParameter = id;
    emit changed();
}

QString QuestionWalletState::effectiveUserId() const
{
    const QString given = m_userIdParameter.trimmed();
    if (!given.isEmpty()) return given;
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    return user ? user->userId : QString();
}

void QuestionWalletState::start()
{
    if (m_started) return;
    m_started = true;
    loadSaved();
}

void QuestionWalletState::reload() { loadSaved(); }

QCoro::Task<> QuestionWalletState::loadSaved()
{
    const int number = ++m_loadNumber;
    m_loading = true;
    m_error.clear();
    emit changed();
    const QString userId = effectiveUserId();
    std::optional<QString> error;
    if (userId.isEmpty()) {
        error = QStringLiteral("Sign in to see your questions here.");
    } else {
        const auto outcome = co_await settle(this, question_wallet_repository::savedQuestions(userId));
        if (outcome.ownerGone || number != m_loadNumber) co_return;
        if (outcome.failure) {
            error = failureText(QStringLiteral("ZvQuestionWalletView._fetch saved-questions/section-wise/"),
                                outcome.failure);
        } else if (!*outcome.value) {
            error = somethingWrong;
        } else if (const GetUserSavedQuestionsListResponse &reply = **outcome.value; reply.state != 200) {
            // A refusal is a failed load, not an empty list: the old list and count stay.
            LoggingManager::logError(QStringLiteral("ZvQuestionWalletView._fetch saved-questions/section-wise/ state %1")
                                         .arg(reply.state));
            error = somethingWrong;
        } else {
            m_saved = reply.questions;
        }
    }
    m_loading = false;
    m_error = error.value_or(QString());
    emit changed();
    if (!error) emit questionCount(int(m_saved.size()));
}

void QuestionWalletState::toggleCard(const QString &qid)
{
    m_expanded = m_expanded == qid ? std::nullopt : std::optional<QString>(qid);
    emit changed();
}

void QuestionWalletState::toggleSubject(const QString &title)
{
    if (!m_collapsed.remove(title)) m_collapsed.insert(title);
    emit changed();
}

void QuestionWalletState::setLanguage(const QString &code)
{
    const bool english = code != QLatin1String("HI");
    if (english == m_english) return;
    m_english = english;
    emit changed();
}

const SavedQuestionInfo *QuestionWalletState::savedQuestion(const QString &qid) const
{
    for (const SavedQuestionInfo &q : m_saved)
        if (q.qid == qid) return &q;
    return nullptr;
}

void QuestionWalletState::openFullView(const QString &qid, int number)
{
    const SavedQuestionInfo *q = savedQuestion(qid);
    if (!q) return;
    appRouter().pushPlainPage(QStringLiteral("ShowQuestionDetailsScreen"),
                              {{QStringLiteral("questionNumber"), QString::number(number)},
                               {QStringLiteral("question"), QVariant::fromValue(*q)},
                               {QStringLiteral("isEnglish"), m_english}});
}

void QuestionWalletState::unsave(const QString &qid)
{
    if (qid.isEmpty() || m_unsaving.contains(qid)) return;
    m_unsaving.insert(qid);
    emit changed();
    runUnsave(qid);
}

QCoro::Task<> QuestionWalletState::runUnsave(QString qid)
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().unSaveTestQuestion(qid, effectiveUserId()));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        ToastUtils::showToast(failureText(QStringLiteral("ZvQuestionWalletView._unsave"), outcome.failure));
    } else {
        const std::optional<GetMyBasicResponse> &reply = *outcome.value;
        if (!reply || reply->state != 200) {
            const bool told = reply && !reply->msg.trimmed().isEmpty();
            ToastUtils::showToast(told ? reply->msg : somethingWrong);
        } else {
            m_saved.removeIf([&](const SavedQuestionInfo &q) { return q.qid == qid; });
            if (m_expanded == qid) m_expanded.reset();
            emit questionCount(int(m_saved.size()));
            ToastUtils::showToast(QStringLiteral("Removed from saved"));
        }
    }
    m_unsaving.remove(qid);
    emit changed();
}

int QuestionWalletState::columnsFor(double width)
{
    if (width < 720) return 1;
    return qBound(2, int(std::ceil((width - 48 + 10) / (640 + 10))), 3);
}

QString QuestionWalletState::dayLabel(const QDateTime &at, const QDateTime &now)
{
    const QDate day = at.toLocalTime().date();
    const qint64 days = day.daysTo(now.toLocalTime().date());
    if (days == 0) return QStringLiteral("Today");
    if (days == 1) return QStringLiteral("Yesterday");
    return QLocale(QLocale::English).toString(day, QStringLiteral("d MMM yyyy"));
}

QString QuestionWalletState::cleanHtml(const QString &html, bool option)
{
    QString out = option ? question_details_html::optionHtml(html) : question_details_html::common(html);
    return out.remove(QStringLiteral("style=\"height:300px; width:300px\""));
}

bool QuestionWalletState::hasContent(const QString &html)
{
    return !FormattingUtils::parseHtmlString(html).trimmed().isEmpty() || html.contains(QLatin1String("<img"));
}

QVariantMap QuestionWalletState::cardTexts(const SavedQuestionInfo &q, int number, bool english, bool showSubject,
                                           const QDateTime &now)
{
    const QString *optionTexts = english ? q.optionEn : q.optionHi;
    QVariantList options;
    int correct = -1;
    bool ok = false;
    const int answer = q.answerEn.trimmed().toInt(&ok);
    for (int i = 0; i < 5; ++i) {
        if (!hasContent(optionTexts[i])) continue;
        if (ok && answer == i + 1) correct = int(options.size());
        options.append(cleanHtml(optionTexts[i], true));
    }
    const QString &passage = english ? q.comprehensiveEn : q.comprehensiveHi;
    const QString &solution = english ? q.solutionEn : q.solutionHi;
    QStringList meta;
    if (q.sourceTitle) meta << *q.sourceTitle;
    if (q.savedAt) meta << QStringLiteral("saved ") + dayLabel(*q.savedAt, now);
    const QString subject = q.subject.value_or(QString()).trimmed();
    return {
        {QStringLiteral("qid"), q.qid},
        {QStringLiteral("number"), number},
        {QStringLiteral("subject"), showSubject ? subject.toUpper() : QString()},
        {QStringLiteral("question"), cleanHtml(english ? q.questionEn : q.questionHi)},
        {QStringLiteral("passage"), hasContent(passage) ? cleanHtml(passage) : QString()},
        {QStringLiteral("options"), options},
        {QStringLiteral("correctIndex"), correct},
        {QStringLiteral("solution"), hasContent(solution) ? cleanHtml(solution) : QString()},
        {QStringLiteral("meta"), meta.join(QStringLiteral(" · "))},
    };
}

QVariantMap QuestionWalletState::card(const SavedQuestionInfo &q, int number) const
{
    // The embedded view heads its cards by subject: no tag on them.
    QVariantMap out = cardTexts(q, number, m_english, false, QDateTime::currentDateTime());
    out.insert(QStringLiteral("expanded"), m_expanded == q.qid);
    out.insert(QStringLiteral("busy"), m_unsaving.contains(q.qid));
    return out;
}

QVariantList QuestionWalletState::sections() const
{
    // Subjects in order of first appearance; questions without one last.
    QStringList titles;
    QHash<QString, QList<const SavedQuestionInfo *>> bySubject;
    QList<const SavedQuestionInfo *> other;
    for (const SavedQuestionInfo &q : m_saved) {
        if (!q.subject) { other.append(&q); continue; }
        if (!bySubject.contains(*q.subject)) titles << *q.subject;
        bySubject[*q.subject].append(&q);
    }
    const bool headed = !titles.isEmpty();
    QList<std::pair<QString, QList<const SavedQuestionInfo *>>> groups;
    for (const QString &title : titles) groups.append({title, bySubject.value(title)});
    if (!other.isEmpty()) groups.append({headed ? QStringLiteral("Other") : QString(), other});

    QVariantList out;
    int number = 0;
    for (const auto &[title, questions] : groups) {
        const bool expanded = !headed || !m_collapsed.contains(title);
        QVariantList cards;
        // Numbers run through collapsed sections too, so later ones keep theirs.
        for (const SavedQuestionInfo *q : questions) {
            ++number;
            if (expanded) cards.append(card(*q, number));
        }
        out.append(QVariantMap{{QStringLiteral("title"), title},
                               {QStringLiteral("count"), int(questions.size())},
                               {QStringLiteral("expanded"), expanded},
                               {QStringLiteral("headed"), headed},
                               {QStringLiteral("cards"), cards}});
    }
    return out;
}
