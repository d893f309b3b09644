#include "view_model/new_test_ranking_screen_state.h"

#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/timer_provider.h"
#include "view_model/content_language.h"

#include <QVariantMap>
#include <cmath>

namespace new_test_ranking_state {

constexpr int kExamTickMs = 250;
const QString english = QStringLiteral("EN");
const QString hindi = QStringLiteral("HI");
const QString both = QStringLiteral("EN & HI");

QVariantMap span(const QString &text, bool number)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("number"), number}};
}

} // namespace new_test_ranking_state

namespace ntrs = new_test_ranking_state;

NewTestRankingStartTestScreenState::NewTestRankingStartTestScreenState(QObject *parent)
    : StartTestScreenTestRankingState(parent)
{
    m_tickTimer.setInterval(ntrs::kExamTickMs);
    connect(this, &StartTestScreenTestRankingState::changed, this, [this] {
        if (m_userMobile.isEmpty()) readMobile();
    });
}

void NewTestRankingStartTestScreenState::readMobile()
{
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    if (user && user->mobile > 0) m_userMobile = QString::number(user->mobile);
}

// --- rules of this layout ------------------------------------------------------------------

QuestionState NewTestRankingStartTestScreenState::answerState(const AllQuestionMongo &q)
{
    if (q.isAnswered && q.isMarked) return QuestionState::markedAndAnswered;
    if (q.isAnswered) return QuestionState::answered;
    if (q.isMarked) return QuestionState::marked;
    if (q.isVisited) return QuestionState::visited;
    return QuestionState::notVisited;
}

QString NewTestRankingStartTestScreenState::tileColor(QuestionState state)
{
    switch (state) {
    case QuestionState::markedAndAnswered: return QStringLiteral("#FFEB3B");
    case QuestionState::answered: return QStringLiteral("#4CAF50");
    case QuestionState::marked: return QStringLiteral("#F44336");
    case QuestionState::visited: return QStringLiteral("#0000FF");
    case QuestionState::notVisited: return QStringLiteral("#D6D6D6");
    }
    return {};
}

QString NewTestRankingStartTestScreenState::tileTextColor(QuestionState state)
{
    const QString colour = tileColor(state);
    return colour == QLatin1String("#FFEB3B") || colour == QLatin1String("#D6D6D6") ? QStringLiteral("#000000")
                                                                                     : QStringLiteral("#FFFFFF");
}

QVariantList NewTestRankingStartTestScreenState::remainingPhrase(int seconds)
{
    const int s = std::max(seconds, 0);
    const int hours = s / 3600, minutes = s % 3600 / 60, rest = s % 60;
    QVariantList spans{ntrs::span(QStringLiteral("Last "), false)};
    if (hours > 0) {
        spans << ntrs::span(QString::number(hours) + QLatin1Char(' '), true)
               << ntrs::span(hours == 1 ? QStringLiteral("hour") : QStringLiteral("hours"), false);
    }
    if (hours > 0 && minutes > 0) spans << ntrs::span(QStringLiteral(" "), false);
    if (minutes > 0) {
        spans << ntrs::span(QString::number(minutes) + QLatin1Char(' '), true)
               << ntrs::span(minutes == 1 ? QStringLiteral("minute") : QStringLiteral("minutes"), false);
    }
    if (hours == 0 && minutes == 0) {
        spans << ntrs::span(QString::number(rest) + QLatin1Char(' '), true)
               << ntrs::span(rest == 1 ? QStringLiteral("second") : QStringLiteral("seconds"), false);
    }
    return spans;
}

QString NewTestRankingStartTestScreenState::clockText(int seconds)
{
    const QStringList fields = clockFields(seconds);
    const QString sep = QStringLiteral(" : ");
    if (fields.at(0) != QLatin1String("00")) return fields.join(sep);
    return fields.at(1) + sep + fields.at(2);
}

QString NewTestRankingStartTestScreenState::maskedMobile(const QString &mobile)
{
    // Too short to hide part of it: the watermark still marks the page.
    if (mobile.size() < 3) return QStringLiteral("***");
    return mobile.left(mobile.size() - 3) + QStringLiteral("***");
}

// --- zoom, palette and texts ----------------------------------------------------------------

void NewTestRankingStartTestScreenState::zoomIn()
{
    if (m_zoom >= kMaxZoom) return;
    m_zoom = std::clamp(m_zoom + kZoomStep, kMinZoom, kMaxZoom);
    emit zoomChanged();
}

void NewTestRankingStartTestScreenState::zoomOut()
{
    if (m_zoom <= kMinZoom) return;
    m_zoom = std::clamp(m_zoom - kZoomStep, kMinZoom, kMaxZoom);
    emit zoomChanged();
}

bool NewTestRankingStartTestScreenState::onLayoutKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::ControlModifier && modifiers != (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) zoomIn();
    else if (key == Qt::Key_Minus) zoomOut();
    else return false;
    return true;
}

QString NewTestRankingStartTestScreenState::answerCode(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q ? questionStateName(answerState(*q)) : QString();
}

QString NewTestRankingStartTestScreenState::paletteTileColor(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q ? tileColor(answerState(*q)) : QString();
}

QString NewTestRankingStartTestScreenState::paletteTileTextColor(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q ? tileTextColor(answerState(*q)) : QString();
}

bool NewTestRankingStartTestScreenState::isMarked(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q && q->isMarked;
}

QString NewTestRankingStartTestScreenState::storedSectionName(int sectionIndex) const
{
    if (sectionIndex < 0 || sectionIndex >= m_sectionList.size()) return {};
    return m_sectionList.at(sectionIndex).sectionName;
}

QString NewTestRankingStartTestScreenState::testInstructionHtml() const
{
    const QString text = m_instructions.typeId() == QMetaType::QString ? m_instructions.toString() : QString();
    return text.isEmpty() ? QStringLiteral("This is a Mock Test.") : text;
}

// --- languages ----------------------------------------------------------------------------------

void NewTestRankingStartTestScreenState::initLanguageList()
{
    m_languageList = {ntrs::english, ntrs::hindi, ntrs::both};
}

int NewTestRankingStartTestScreenState::clockSecondsFor(const GetTestSeriesSectionListMongo &section) const
{
    return int((section.skippable ? section.seriesTime : section.sectionTime) * 60);
}

QString NewTestRankingStartTestScreenState::pickText(const QString &englishText, const QString &hindiText) const
{
    if (m_selectedLanguage == ntrs::english) return englishText;
    if (m_selectedLanguage == ntrs::both) return englishText + QLatin1Char('\n') + hindiText;
    return hindiText;
}

void NewTestRankingStartTestScreenState::onSectionEntered()
{
    if (!m_hasHindi) return;
    const SectionPtr section = currentSection();
    if (!section) return;
    // Section "2" has no joined text: it is read in one language, and in
    // Hindi unless the joined mode was chosen (then in English).
    if (section->sectionId == QLatin1String("2")) {
        m_languageList.removeAll(ntrs::both);
        m_selectedLanguage = m_selectedLanguage == ntrs::both ? ntrs::english : ntrs::hindi;
    } else if (!m_languageList.contains(ntrs::both)) {
        m_languageList.append(ntrs::both);
    }
}

void NewTestRankingStartTestScreenState::changeLanguage(const QString &language)
{
    if (m_isPause || !m_languageList.contains(language) || language == m_selectedLanguage) return;
    m_selectedLanguage = language;
    content_language::rememberQuestionLanguage(language);
    syncProviderCoreState();
    m_provider.setSelectedLanguage(language);
    emit changed();
}

void NewTestRankingStartTestScreenState::applyResumeLanguage(const std::optional<QString> &language)
{
    if (!language || !m_languageList.contains(*language)) return;
    if (*language != ntrs::english && !m_hasHindi) return;
    m_selectedLanguage = *language;
    m_provider.setSelectedLanguage(m_selectedLanguage, false);
}

int NewTestRankingStartTestScreenState::resumeQuestionWithoutMemo(int sectionIndex, int rowsQuestion) const
{
    if (!m_model || sectionIndex < 0 || sectionIndex >= m_model->dataList.size()) return rowsQuestion;
    const QList<QuestionPtr> &questions = m_model->dataList.at(sectionIndex)->questionList;
    for (int q = 0; q < questions.size(); ++q)
        if (!questions.at(q)->isAnswered) return q;
    return rowsQuestion;
}

// --- counting -------------------------------------------------------------------------------------

void NewTestRankingStartTestScreenState::calculateAnsweredType()
{
    if (!isQuestionAvailable()) {
        m_provider.setDrawerSummary(0, 0, 0, 0, 0, false);
        return;
    }
    int answered = 0, marked = 0, notVisited = 0, markedAnswered = 0, notAnswered = 0;
    for (const QuestionPtr &q : currentSection()->questionList) {
        switch (answerState(*q)) {
        case QuestionState::markedAndAnswered: ++markedAnswered; break;
        case QuestionState::answered: ++answered; break;
        case QuestionState::marked: ++marked; break;
        case QuestionState::visited: ++notAnswered; break;
        case QuestionState::notVisited: ++notVisited; break;
        }
    }
    // Only sections entered in this attempt count towards the total.
    m_totalAnswered = 0;
    for (const SectionPtr &section : m_model->dataList) {
        if (!section->isAttempted) continue;
        for (const QuestionPtr &q : section->questionList)
            if (q->isAnswered) ++m_totalAnswered;
    }
    m_provider.setDrawerSummary(answered, markedAnswered, marked, notAnswered, notVisited, false);
}

#include "moc_new_test_ranking_screen_state.cpp"
