/*
 * Loads a student's saved and reported questions and lays them out for QML as cards, chips, boxes
 * and sections. Each list lives in its own Tab with its loading flag, error and search texts, and
 * load() fills one of them. The setters and toggles change only the view's choices and emit
 * changed(), upon which the layouts are built again from the lists. Saved cards take their cleaned
 * texts from m_texts, which is emptied when a new saved list arrives.
 */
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
#include "utils/navigation/test_layout_launch.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

#include <QLocale>
#include <cmath>
#include <ranges>

namespace {

const QString somethingWrong = QStringLiteral("Something went wrong try again later");

// Logs a failed request and gives the text the student sees for it.
QString failureText(const QString &where, std::exception_ptr failure)
{
    // The full failure goes to the log. The student sees the connection message when that is the
    // cause and the general text otherwise.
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

void QuestionWalletState::setEmbedded(bool embedded)
{
    if (embedded == m_embedded) return;
    m_embedded = embedded;
    emit changed();
}

void QuestionWalletState::setTab(ZvWalletTab tab)
{
    if (tab == m_tab) return;
    m_tab = tab;
    emit changed();
}

void QuestionWalletState::setQuery(const QString &query)
{
    if (query == m_query) return;
    m_query = query;
    emit changed();
}

void QuestionWalletState::setLanguage(const QString &code)
{
    const bool english = code != QLatin1String("HI");
    if (english == m_english) return;
    m_english = english;
    emit changed();
}

QString QuestionWalletState::effectiveUserId() const
{
    // A given id wins over the signed-in user's; one of spaces alone counts as not given. An empty
    // result means there is nobody to load for.
    const QString given = m_userIdParameter.trimmed();
    if (!given.isEmpty()) return given;
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    return user ? user->userId : QString();
}

void QuestionWalletState::start()
{
    if (m_started) return;
    m_started = true;
    load(false);
    // An embedded view does not load the reports.
    if (!m_embedded) load(true);
}

// Loads only the tab on screen again.
void QuestionWalletState::reload() { load(tab() == ZvWalletTab::reported); }

void QuestionWalletState::reportSent()
{
    if (!m_embedded) load(true);
}

QCoro::Task<> QuestionWalletState::load(bool reported)
{
    // A reference to a member, held across the waits below: after each wait ownerGone is checked
    // before the tab is touched again.
    Tab &tab = reported ? m_reported : m_saved;
    // Numbers the loads of this tab. If load 5 starts while 4 is waiting, the answer to 4 finds 5
    // here and leaves without writing, and the loading flag stays up until 5 ends.
    const int number = ++tab.loadNumber;
    tab.loading = true;
    tab.error.clear();
    emit changed();
    const QString prefix = reported ? QStringLiteral("report-questions/user/") : QStringLiteral("saved-questions/section-wise/");
    const QString userId = effectiveUserId();
    std::optional<QString> error;
    // Without a user no request is made; the code goes straight to the end, which takes the
    // loading flag down and shows this text.
    if (userId.isEmpty()) {
        error = QStringLiteral("Sign in to see your questions here.");
    } else {
        std::exception_ptr failure;
        std::optional<std::pair<int, QList<SavedQuestionInfo>>> reply;
        bool answered = false;
        // The two requests answer with different types, so each branch reduces its reply to a
        // state and a list, and the checks after them are shared.
        if (reported) {
            const auto outcome = co_await settle(this, question_wallet_repository::reportedQuestions(userId));
            if (outcome.ownerGone) co_return;
            failure = outcome.failure;
            if (!failure && *outcome.value) reply.emplace((*outcome.value)->state, (*outcome.value)->data);
            answered = !failure;
        } else {
            const auto outcome = co_await settle(this, question_wallet_repository::savedQuestions(userId));
            if (outcome.ownerGone) co_return;
            failure = outcome.failure;
            if (!failure && *outcome.value) reply.emplace((*outcome.value)->state, (*outcome.value)->questions);
            answered = !failure;
        }
        // Only the latest load of a tab writes it.
        if (number != tab.loadNumber) co_return;
        if (failure) {
            error = failureText(QStringLiteral("ZvQuestionWalletView._fetch ") + prefix, failure);
        } else if (!answered || !reply) {
            error = somethingWrong;
        } else if (reply->first != 200) {
            // A refusal is a failed load, not an empty list: the old list and count stay.
            LoggingManager::logError(QStringLiteral("ZvQuestionWalletView._fetch %1 state %2").arg(prefix).arg(reply->first));
            error = somethingWrong;
        } else {
            tab.list = std::move(reply->second);
            // The cleaned texts are kept by question id, so a question changed on the service
            // would otherwise show its old text. Reported cards do not use this store.
            if (!reported) m_texts.clear();
            tab.search.clear();
            // One search text for each question, at the same index as in the list; matches()
            // relies on that.
            for (const SavedQuestionInfo &q : tab.list) tab.search << searchTextOf(q);
            tab.counted = true;
        }
    }
    tab.loading = false;
    tab.error = error.value_or(QString());
    emit changed();
    // Told only after a saved list has really arrived, so a failed load does not change the count
    // shown elsewhere.
    if (!error && !reported) emit questionCount(savedCount());
}

void QuestionWalletState::toggleCard(const QString &qid)
{
    // At most one card is open: opening another closes the first, and a second tap closes the card
    // itself.
    m_expanded = m_expanded == qid ? std::nullopt : std::optional<QString>(qid);
    emit changed();
}

void QuestionWalletState::toggleSubject(const QString &title)
{
    // remove() answers false when the title was not in the set, that is, when the section was
    // open, and then it is collapsed.
    if (!m_collapsed.remove(title)) m_collapsed.insert(title);
    emit changed();
}

void QuestionWalletState::selectSubject(const QString &subject)
{
    // The "All" chip sends an empty subject, which is held as no choice.
    const std::optional<QString> chosen = subject.isEmpty() ? std::nullopt : std::optional<QString>(subject);
    if (chosen == m_subject) return;
    m_subject = chosen;
    emit changed();
}

void QuestionWalletState::selectBox(int index)
{
    // Tapping the chosen box again removes the filter.
    m_box = m_box == index ? std::nullopt : std::optional<int>(index);
    emit changed();
}

// Points into the saved list, so the result must not be kept past a load or an unsave. Null when
// the id is not there.
const SavedQuestionInfo *QuestionWalletState::savedQuestion(const QString &qid) const
{
    for (const SavedQuestionInfo &q : m_saved.list)
        if (q.qid == qid) return &q;
    return nullptr;
}

void QuestionWalletState::openFullView(const QString &qid, int number, bool reported)
{
    const SavedQuestionInfo *q = nullptr;
    if (reported) {
        for (const SavedQuestionInfo &r : m_reported.list)
            if (r.qid == qid) q = &r;
    } else {
        q = savedQuestion(qid);
    }
    if (!q) return;
    // The page receives a copy of the question, so a later load or unsave here does not touch it.
    appRouter().pushPlainPage(QStringLiteral("ShowQuestionDetailsScreen"),
                              {{QStringLiteral("questionNumber"), QString::number(number)},
                               {QStringLiteral("question"), QVariant::fromValue(*q)},
                               {QStringLiteral("isEnglish"), m_english}});
}

void QuestionWalletState::unsave(const QString &qid)
{
    // The id stays in m_unsaving while its request runs, so a second tap sends nothing, and card()
    // shows it as busy.
    if (qid.isEmpty() || m_unsaving.contains(qid)) return;
    m_unsaving.insert(qid);
    emit changed();
    runUnsave(qid);
}

// The id is taken by value because the coroutine goes on after the caller's string may be gone.
QCoro::Task<> QuestionWalletState::runUnsave(QString qid)
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().unSaveTestQuestion(qid, effectiveUserId()));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        ToastUtils::showToast(failureText(QStringLiteral("ZvQuestionWalletView._unsave"), outcome.failure));
    } else {
        const std::optional<GetMyBasicResponse> &reply = *outcome.value;
        if (!reply || reply->state != 200) {
            // A refusal shows the service's own message if it has one.
            const bool told = reply && !reply->msg.trimmed().isEmpty();
            ToastUtils::showToast(told ? reply->msg : somethingWrong);
        } else {
            // Runs from the end so that a removal does not move the rows still to be visited, and
            // goes through the whole list because a question can be saved twice. The search text
            // at the same index goes too, or later rows would be matched by their neighbour's
            // words.
            for (qsizetype i = m_saved.list.size() - 1; i >= 0; --i) {
                if (m_saved.list.at(i).qid != qid) continue;
                m_saved.list.removeAt(i);
                m_saved.search.removeAt(i);
            }
            if (m_expanded == qid) m_expanded.reset();
            emit questionCount(savedCount());
            ToastUtils::showToast(QStringLiteral("Removed from saved"));
        }
    }
    // Reached after success and failure alike, so the button works again and a failed removal can
    // be tried once more.
    m_unsaving.remove(qid);
    emit changed();
}

QString QuestionWalletState::searchTextOf(const SavedQuestionInfo &q)
{
    // Holds both languages, so a search finds a question whichever language is shown. Lower case
    // here and in matches() makes the search ignore case.
    QStringList parts;
    for (const QString *html : {&q.questionEn, &q.questionHi, &q.comprehensiveEn, &q.comprehensiveHi})
        parts << FormattingUtils::parseHtmlString(*html);
    if (q.subject) parts << *q.subject;
    if (q.sourceTitle) parts << *q.sourceTitle;
    parts << q.reason << q.comment;
    return parts.join(QLatin1Char(' ')).toLower();
}

bool QuestionWalletState::matches(const Tab &tab, qsizetype index) const
{
    const QString needle = m_query.trimmed().toLower();
    // An empty search matches all. value() gives an empty text for an index out of range, which
    // then simply does not match.
    return needle.isEmpty() || tab.search.value(index).contains(needle);
}

QString QuestionWalletState::noMatch() const
{
    // An empty search can still leave no reports when a box filters them all out, hence the other
    // wording.
    const QString query = m_query.trimmed();
    return query.isEmpty() ? QStringLiteral("No reports here")
                           : QStringLiteral("No questions match \u201C") + query + QStringLiteral("\u201D");
}

QList<std::pair<QString, int>> QuestionWalletState::subjectsOf(const QList<SavedQuestionInfo> &list)
{
    QList<std::pair<QString, int>> subjects;
    // Counts the questions that have a subject. If 5 of 5 share one subject the list comes back
    // empty; if 4 of 5 share it and one has none, the subject stays, as it does divide them.
    int filed = 0;
    for (const SavedQuestionInfo &q : list) {
        if (!q.subject) continue;
        ++filed;
        auto it = std::ranges::find_if(subjects, [&](const auto &s) { return s.first == *q.subject; });
        if (it == subjects.end()) subjects.append({*q.subject, 1});
        else ++it->second;
    }
    // One subject that holds every question divides nothing.
    if (subjects.size() == 1 && filed == list.size()) subjects.clear();
    return subjects;
}

std::optional<QString> QuestionWalletState::activeSubject() const
{
    // The choice counts only while the saved list still offers that subject; otherwise all
    // questions show. m_subject itself is kept, so the filter returns if a later load brings the
    // subject back.
    if (!m_subject) return std::nullopt;
    for (const auto &[subject, count] : subjectsOf(m_saved.list))
        if (subject == *m_subject) return m_subject;
    return std::nullopt;
}

QVariantList QuestionWalletState::chips() const
{
    const QList<std::pair<QString, int>> subjects = subjectsOf(m_saved.list);
    if (subjects.isEmpty()) return {};
    const std::optional<QString> active = activeSubject();
    // "All" comes first and is selected when no subject is in force, which includes a chosen
    // subject that has left the list.
    QVariantList out{QVariantMap{{QStringLiteral("label"), QStringLiteral("All")},
                                 {QStringLiteral("subject"), QString()},
                                 {QStringLiteral("count"), savedCount()},
                                 {QStringLiteral("selected"), !active}}};
    for (const auto &[subject, count] : subjects)
        out.append(QVariantMap{{QStringLiteral("label"), subject},
                               {QStringLiteral("subject"), subject},
                               {QStringLiteral("count"), count},
                               {QStringLiteral("selected"), active == subject}});
    return out;
}

// The saved questions of the active subject, or all without one. The search does not narrow them.
// The pointers lead into the saved list and hold only until it changes.
QList<const SavedQuestionInfo *> QuestionWalletState::practicePool() const
{
    const std::optional<QString> active = activeSubject();
    QList<const SavedQuestionInfo *> pool;
    for (const SavedQuestionInfo &q : m_saved.list)
        if (!active || q.subject == active) pool.append(&q);
    return pool;
}

QVariantMap QuestionWalletState::practiceOffer() const
{
    const std::optional<QString> active = activeSubject();
    // Each section id once, without empty ones, and only when a subject is in force; for "All" the
    // list stays empty.
    QStringList sections;
    if (active) {
        for (const SavedQuestionInfo *q : practicePool())
            if (!q->secId.isEmpty() && !sections.contains(q->secId)) sections << q->secId;
    }
    return {{QStringLiteral("subject"), active.value_or(QString())},
            {QStringLiteral("available"), practiceCount()},
            {QStringLiteral("subjectIds"), sections}};
}

void QuestionWalletState::launchPractice(const QVariantMap &test)
{
    const QString seriesId = test.value(QStringLiteral("seriesId")).toString();
    // Without a series id there is no test to open.
    if (seriesId.isEmpty()) return;
    TestLaunch launch;
    launch.context = this;
    launch.pattern = TestPattern(test.value(QStringLiteral("pattern")).toInt());
    launch.testId = seriesId;
    launch.categoryId = QString();
    // The package is set only when the map names one, so an absent package is not passed on as an
    // empty text.
    if (const QString package = test.value(QStringLiteral("packageId")).toString(); !package.isEmpty())
        launch.packageId = package;
    launch.testType = QStringLiteral("ai-test");
    launch.isTestGenerator = true;
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
}

QVariantMap QuestionWalletState::card(const SavedQuestionInfo &q, int number, bool showSubject) const
{
    // A question's texts are cleaned once per language and load: every
    // change (a keystroke of the search, a card opened) lays out every card.
    const QString textKey = (m_english ? QStringLiteral("en:") : QStringLiteral("hi:")) + q.qid;
    // The key starts with the language, as in "en:42" and "hi:42", so switching back finds the
    // earlier texts still there.
    auto held = m_texts.constFind(textKey);
    if (held == m_texts.cend()) held = m_texts.insert(textKey, questionTexts(q, m_english));
    // Works on a copy, because number, day label, open and busy marks change between layouts and
    // must not enter the stored texts.
    QVariantMap out = *held;
    addCardTexts(out, q, number, showSubject, QDateTime::currentDateTime());
    out.insert(QStringLiteral("expanded"), m_expanded == q.qid);
    out.insert(QStringLiteral("busy"), m_unsaving.contains(q.qid));
    // A report needs the question's place in its test and someone to report for.
    const bool reportable = !q.qid.isEmpty() && !q.secId.isEmpty() && !q.topicId.isEmpty()
                            && !effectiveUserId().isEmpty();
    // Always set, while the report's details are added only when it is true; the view should look
    // at this flag before reading them.
    out.insert(QStringLiteral("canReport"), reportable);
    if (reportable)
        out.insert(QStringLiteral("report"),
                   QVariantMap{{QStringLiteral("questionNumber"), number},
                               {QStringLiteral("questionId"), q.qid},
                               {QStringLiteral("sectionId"), q.secId},
                               {QStringLiteral("topicId"), q.topicId},
                               {QStringLiteral("userId"), effectiveUserId()},
                               {QStringLiteral("testId"), q.seriesId ? QVariant(*q.seriesId) : QVariant()}});
    return out;
}

QVariantList QuestionWalletState::savedCards() const
{
    // Looked up once before the loop, since each call counts the subjects of the whole list.
    const std::optional<QString> active = activeSubject();
    QVariantList out;
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < m_saved.list.size(); ++i) {
        const SavedQuestionInfo &q = m_saved.list.at(i);
        if (active && q.subject != active) continue;
        if (!matches(m_saved, i)) continue;
        // Numbered by place among the cards shown: if the third and seventh saved questions match
        // the search, they become 1 and 2. sections() numbers over the whole list instead.
        QVariantMap made = card(q, int(out.size()) + 1, true);
        made.insert(QStringLiteral("key"), cardKey(q.qid, seen));
        out.append(made);
    }
    return out;
}

bool QuestionWalletState::passesBox(const SavedQuestionInfo &q) const
{
    if (!m_box) return true;
    const bool rejected = q.status == QStringLiteral("rejected");
    // The numbers are the places of the boxes that boxes() makes, so the order must agree in both.
    // When no report has a status there are two boxes, and 1 then takes all resolved ones, as none
    // is rejected.
    switch (*m_box) {
    case 0: return !q.isResolved();
    case 1: return q.isResolved() && !rejected;
    default: return rejected;
    }
}

QVariantList QuestionWalletState::boxes() const
{
    int open = 0, rejected = 0;
    bool withStatus = false;
    for (const SavedQuestionInfo &q : m_reported.list) {
        if (!q.isResolved()) ++open;
        if (q.status == QStringLiteral("rejected")) ++rejected;
        // One report with a status is enough to split the resolved ones into two boxes.
        if (q.status) withStatus = true;
    }
    const int all = int(m_reported.list.size());
    // Counts cover the whole list, whatever the search. With 10 reports, 4 open and 1 of the
    // resolved ones rejected, the boxes read 4, 5 and 1; with no status anywhere they read 4 and
    // 6.
    QList<std::pair<int, QString>> made = {{open, QStringLiteral("Under review")}};
    if (withStatus) made << std::pair{all - open - rejected, QStringLiteral("Fixed")} << std::pair{rejected, QStringLiteral("Not changed")};
    else made << std::pair{all - open, QStringLiteral("Resolved")};
    QVariantList out;
    for (qsizetype i = 0; i < made.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("value"), QString::number(made.at(i).first)},
                               {QStringLiteral("label"), made.at(i).second},
                               {QStringLiteral("selected"), m_box == int(i)}});
    return out;
}

QVariantList QuestionWalletState::reportedCards() const
{
    QVariantList out;
    // Taken once, so that all cards of one layout judge "Today" by the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (qsizetype i = 0; i < m_reported.list.size(); ++i) {
        const SavedQuestionInfo &q = m_reported.list.at(i);
        if (!passesBox(q) || !matches(m_reported, i)) continue;
        out.append(reportedTexts(q, int(out.size()) + 1, m_english, now));
    }
    return out;
}

// Builds one report's card from its arguments alone, without the stored texts. Status and note are
// chosen separately: the status is always given, the note only when the staff sent no reply.
QVariantMap QuestionWalletState::reportedTexts(const SavedQuestionInfo &q, int number, bool english, const QDateTime &now)
{
    QString status, tone;
    // Being unresolved is tested first, so an open report reads "Under review" whatever its status
    // says. A resolved one without a status is just "Resolved".
    if (!q.isResolved()) status = QStringLiteral("Under review"), tone = QStringLiteral("review");
    else if (q.status == QStringLiteral("rejected")) status = QStringLiteral("Not changed"), tone = QStringLiteral("unchanged");
    else if (!q.status) status = QStringLiteral("Resolved"), tone = QStringLiteral("fixed");
    else status = QStringLiteral("Fixed"), tone = QStringLiteral("fixed");

    // Reduced to plain text, so a reply of empty markup counts as none and a note is shown.
    const QString reply = FormattingUtils::parseHtmlString(q.reply).trimmed();
    QString note, noteTone;
    if (!reply.isEmpty()) {
        // The staff's reply stands in for any note.
    } else if (q.isResolved() && q.status == QStringLiteral("fixed")) {
        note = QStringLiteral("Thanks for reporting. We've fixed this question."), noteTone = QStringLiteral("fixed");
    } else if (q.isResolved() && q.status == QStringLiteral("rejected")) {
        note = QStringLiteral("We checked this question and found it correct, so it hasn't been changed.");
        noteTone = QStringLiteral("unchanged");
    } else if (q.isResolved()) {
        note = QStringLiteral("We've reviewed this report."), noteTone = QStringLiteral("unchanged");
    } else {
        note = QStringLiteral("We're checking this report."), noteTone = QStringLiteral("review");
    }
    QStringList meta;
    if (q.sourceTitle) meta << *q.sourceTitle;
    if (q.reportedAt) meta << QStringLiteral("reported ") + dayLabel(*q.reportedAt, now);
    // The key includes the number, so two reports of one question differ: "reported-42-1" and
    // "reported-42-3".
    return {
        {QStringLiteral("qid"), q.qid},
        {QStringLiteral("number"), number},
        {QStringLiteral("key"), QStringLiteral("reported-%1-%2").arg(q.qid).arg(number)},
        {QStringLiteral("question"), cleanHtml(english ? q.questionEn : q.questionHi)},
        {QStringLiteral("status"), status},
        {QStringLiteral("statusTone"), tone},
        {QStringLiteral("meta"), meta.join(QStringLiteral(" · "))},
        {QStringLiteral("reason"), q.reason.trimmed()},
        {QStringLiteral("comment"), q.comment.trimmed()},
        {QStringLiteral("reply"), reply},
        {QStringLiteral("note"), note},
        {QStringLiteral("noteTone"), noteTone},
    };
}

int QuestionWalletState::columnsFor(double width)
{
    // Below 720 there is one column. At 720 the sum is 682 / 650, rounded up to 2; at 1338 it is
    // exactly 2, and at 1339 it becomes 3. At 2000 it would give 4, which the upper bound turns
    // into 3.
    if (width < 720) return 1;
    return qBound(2, int(std::ceil((width - 48 + 10) / (640 + 10))), 3);
}

QString QuestionWalletState::dayLabel(const QDateTime &at, const QDateTime &now)
{
    const QDate day = at.toLocalTime().date();
    // Compares calendar days in local time, not hours: something from 23:50 is "Yesterday" at
    // 00:10. A time on a later day gives a negative number and is shown as a date.
    const qint64 days = day.daysTo(now.toLocalTime().date());
    if (days == 0) return QStringLiteral("Today");
    if (days == 1) return QStringLiteral("Yesterday");
    // Month names stay English whatever the system's language.
    return QLocale(QLocale::English).toString(day, QStringLiteral("d MMM yyyy"));
}

QString QuestionWalletState::cleanHtml(const QString &html, bool option)
{
    QString out = option ? question_details_html::optionHtml(html) : question_details_html::common(html);
    // Matches this exact text only; the same style written with other spacing stays.
    return out.remove(QStringLiteral("style=\"height:300px; width:300px\""));
}

bool QuestionWalletState::hasContent(const QString &html)
{
    // Markup that leaves no text is empty, but a picture alone counts as content.
    return !FormattingUtils::parseHtmlString(html).trimmed().isEmpty() || html.contains(QLatin1String("<img"));
}

// The part of a card that depends on the question and the language alone, which is what lets
// card() store it.
QVariantMap QuestionWalletState::questionTexts(const SavedQuestionInfo &q, bool english)
{
    const QString *optionTexts = english ? q.optionEn : q.optionHi;
    QVariantList options;
    int correct = -1;
    const int answer = q.answerNumber();
    for (int i = 0; i < 5; ++i) {
        // Skipped options take no place, so the right answer's index is its place among those
        // kept: with text in 1, 3 and 4 and answer 3 it is 1. If the answer's option is empty it
        // stays -1.
        if (!hasContent(optionTexts[i])) continue;
        if (answer == i + 1) correct = int(options.size());
        options.append(cleanHtml(optionTexts[i], true));
    }
    const QString &passage = english ? q.comprehensiveEn : q.comprehensiveHi;
    const QString &solution = english ? q.solutionEn : q.solutionHi;
    return {
        {QStringLiteral("qid"), q.qid},
        {QStringLiteral("question"), cleanHtml(english ? q.questionEn : q.questionHi)},
        {QStringLiteral("passage"), hasContent(passage) ? cleanHtml(passage) : QString()},
        {QStringLiteral("options"), options},
        {QStringLiteral("correctIndex"), correct},
        {QStringLiteral("solution"), hasContent(solution) ? cleanHtml(solution) : QString()},
    };
}

// Adds what depends on the card's place and the current day. It is kept apart from questionTexts()
// because these values would go stale in the store.
void QuestionWalletState::addCardTexts(QVariantMap &card, const SavedQuestionInfo &q, int number, bool showSubject,
                                       const QDateTime &now)
{
    QStringList meta;
    if (q.sourceTitle) meta << *q.sourceTitle;
    if (q.savedAt) meta << QStringLiteral("saved ") + dayLabel(*q.savedAt, now);
    card.insert(QStringLiteral("number"), number);
    card.insert(QStringLiteral("subject"), showSubject ? q.subject.value_or(QString()).trimmed().toUpper() : QString());
    card.insert(QStringLiteral("meta"), meta.join(QStringLiteral(" · ")));
}

QVariantMap QuestionWalletState::cardTexts(const SavedQuestionInfo &q, int number, bool english, bool showSubject,
                                           const QDateTime &now)
{
    // The same two steps as in card(), but built afresh and without the marks that come from the
    // view's state.
    QVariantMap card = questionTexts(q, english);
    addCardTexts(card, q, number, showSubject, now);
    return card;
}


QString QuestionWalletState::cardKey(const QString &qid, QHash<QString, int> &seen)
{
    // A question saved twice is two cards, each with a key of its own.
    const int times = seen[qid]++;
    // The first card keeps the plain id and repeats get a suffix: "42", "42#1", "42#2". One seen
    // table must serve the whole layout, or the counting starts again and keys repeat.
    return times == 0 ? qid : qid + QLatin1Char('#') + QString::number(times);
}

void QuestionWalletState::setLineColumns(int columns)
{
    // At least 1, because sectionRows() steps through the cards by this number and would never
    // finish with 0.
    columns = std::max(1, columns);
    if (columns == m_lineColumns) return;
    m_lineColumns = columns;
    emit changed();
}

// Flattens the sections into one list of rows, a heading or a line of cards each, so a view can
// make them row by row. A collapsed section has no cards and gives just its heading.
QVariantList QuestionWalletState::sectionRows() const
{
    QVariantList rows;
    for (const QVariant &s : sections()) {
        const QVariantMap section = s.toMap();
        const QString title = section.value(QStringLiteral("title")).toString();
        if (section.value(QStringLiteral("headed")).toBool())
            rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("head:") + title},
                                    {QStringLiteral("header"), true},
                                    {QStringLiteral("title"), title},
                                    {QStringLiteral("count"), section.value(QStringLiteral("count"))},
                                    {QStringLiteral("expanded"), section.value(QStringLiteral("expanded"))}});
        const QVariantList cards = section.value(QStringLiteral("cards")).toList();
        // With 5 cards and 2 columns the lines hold 2, 2 and 1 cards; mid() stops at the end of
        // the list, so the last line may be short.
        for (qsizetype at = 0, line = 0; at < cards.size(); at += m_lineColumns, ++line)
            rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("line:%1:%2").arg(title).arg(line)},
                                    {QStringLiteral("cards"), cards.mid(at, m_lineColumns)}});
    }
    return rows;
}

// Groups the whole saved list; neither the search nor the chosen subject filters it.
QVariantList QuestionWalletState::sections() const
{
    // Subjects in order of first appearance; questions without one last.
    QStringList titles;
    // The hash keeps no order, so titles records it beside the groups.
    QHash<QString, QList<const SavedQuestionInfo *>> bySubject;
    QList<const SavedQuestionInfo *> other;
    for (const SavedQuestionInfo &q : m_saved.list) {
        if (!q.subject) { other.append(&q); continue; }
        if (!bySubject.contains(*q.subject)) titles << *q.subject;
        bySubject[*q.subject].append(&q);
    }
    // When no question has a subject there is a single group without a title, which is always
    // expanded, as it has no heading to open it by.
    const bool headed = !titles.isEmpty();
    QList<std::pair<QString, QList<const SavedQuestionInfo *>>> groups;
    for (const QString &title : titles) groups.append({title, bySubject.value(title)});
    if (!other.isEmpty()) groups.append({headed ? QStringLiteral("Other") : QString(), other});

    QVariantList out;
    // Both the number and the seen table run over all groups: after a collapsed section of 3 the
    // next card is number 4, and a question shown under two subjects still gets two keys.
    int number = 0;
    QHash<QString, int> seen;
    for (const auto &[title, questions] : groups) {
        const bool expanded = !headed || !m_collapsed.contains(title);
        QVariantList cards;
        // Numbers run through collapsed sections too, so later ones keep theirs.
        for (const SavedQuestionInfo *q : questions) {
            ++number;
            // The host heads the cards by subject: no tag on them.
            if (!expanded) continue;
            QVariantMap made = card(*q, number, false);
            made.insert(QStringLiteral("key"), cardKey(q->qid, seen));
            cards.append(made);
        }
        // A collapsed section is still listed, with its full count and an empty list of cards.
        out.append(QVariantMap{{QStringLiteral("title"), title},
                               {QStringLiteral("count"), int(questions.size())},
                               {QStringLiteral("expanded"), expanded},
                               {QStringLiteral("headed"), headed},
                               {QStringLiteral("cards"), cards}});
    }
    return out;
}

#include "moc_question_wallet_state.cpp"
