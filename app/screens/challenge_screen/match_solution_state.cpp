/*
 * Loads both players' reports of one match, joins them with the paper by question id, and serves
 * the result to the view one question at a time. The properties are set first; componentComplete()
 * then runs start(), which calls load() once, and retry() calls it again. load() fills m_data,
 * into which m_section and m_question point, and the getters work out texts, options and tones
 * from these at each read, so changed() is what makes the view ask anew. The position comes from
 * the base class, which reaches this one through sectionCount(), questionsIn(), leaving() and
 * pastTheEnd().
 */
#include "screens/challenge_screen/match_solution_state.h"

#include "core/async/owned_task.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "screens/challenge_screen/challenge_html.h"
#include "screens/challenge_screen/challenge_route_actions.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "screens/challenge_screen/quiz_challenge_state.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"

#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>

namespace {

const QString kClick = QStringLiteral("option_selection.wav");
const QString kLetters[4] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};

// Nine digits at most, so the conversion cannot overflow. Outer spaces are dropped; a sign, a
// point or an empty text gives nothing: " 3 " is 3, while "+3" and "3.0" are none.
std::optional<qint64> plainInteger(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text.trimmed()).hasMatch()) return std::nullopt;
    return text.trimmed().toLongLong();
}

// A report's answers by question id: answered rows first, then the others;
// a later row of the same id wins.
QHash<QString, challenge_report::AnswerData> indexOf(const challenge_report::SectionReportResponse &report)
{
    QHash<QString, challenge_report::AnswerData> index;
    for (const auto &section : report.dataList) {
        for (const auto &answer : section.ansData) index.insert(answer.qId, answer);
        for (const auto &answer : section.notAnsData) index.insert(answer.qId, answer);
    }
    return index;
}

QVariantMap badge(const QString &label, const QString &tone, const QString &icon)
{
    return QVariantMap{{"label", label}, {"tone", tone}, {"icon", icon}};
}

} // namespace

MatchSolutionState::MatchSolutionState(QObject *parent)
    : ChallengeQuestionWalk(parent), m_sounds(std::make_unique<ChallengeSounds>(QStringList{kClick}))
{
}

MatchSolutionState::~MatchSolutionState()
{
    // Mirrors start(), which opens the sounds under the same condition.
    if (m_sfx) m_sounds->close();
}

void MatchSolutionState::setRoom(const QVariant &value)
{
    m_roomValue = value;
    // A variant of another type gives a null pointer here, which load() answers with its error
    // text.
    m_room = value.value<std::shared_ptr<const ChallengeRoomModel>>();
    emit changed();
}

void MatchSolutionState::setInitialSfx(bool on)
{
    // Counts only until start(); from then on toggleSfx() changes the flag, because it must switch
    // m_sounds along with it.
    if (m_started || m_sfx == on) return;
    m_sfx = on;
    emit changed();
}

void MatchSolutionState::setPaper(const QVariant &value)
{
    m_paperValue = value;
    // Optional: with a null paper load() asks the service for the questions itself.
    m_paper = value.value<ChallengePaperPtr>();
    emit changed();
}

void MatchSolutionState::componentComplete()
{
    // QML calls this once the initial properties are set, so load() already sees the room and the
    // paper.
    placeIn(this);
    start();
}

void MatchSolutionState::start()
{
    if (m_started) return;
    m_started = true;
    if (m_sfx) m_sounds->open();
    load();
}

std::optional<int> MatchSolutionState::optionIndexOf(const QString &answer)
{
    const std::optional<qint64> number = plainInteger(answer);
    if (!number || *number < 1 || *number > 4) return std::nullopt;
    return int(*number - 1);
}

int MatchSolutionState::correctIndexOf(const QString &key)
{
    // Here "none" is -1 and not an empty optional: it is compared with positions 0 to 3 and equals
    // none of them, so a bad key marks no option as right.
    const std::optional<qint64> number = plainInteger(key);
    if (!number || *number < 1 || *number > 4) return -1;
    return int(*number - 1);
}

QString MatchSolutionState::formatTime(std::optional<qint64> seconds)
{
    return seconds ? QuizChallengeState::clockText(*seconds) : QStringLiteral("—");
}

QCoro::Task<> MatchSolutionState::load()
{
    m_loading = true;
    m_error.clear();
    emit changed();
    const auto &user = UserDataHelper::getInstance().user();
    // The two comparisons are equal when the student holds neither seat or both. With seats 7 and
    // 9, student 7 gives true and false and goes on; student 5 gives false twice and gets the
    // error.
    const QString me = user ? user->userId : QString();
    // Exactly one seat is the student's, the other the opponent's.
    if (!m_room || me.isEmpty() || (m_room->user1Data.userId == me) == (m_room->user2Data.userId == me)) {
        m_loading = false;
        m_error = QStringLiteral("These solutions belong to a match you did not play.");
        emit changed();
        co_return;
    }
    const bool studentFirst = m_room->user1Data.userId == me;
    const QString path = QStringLiteral("user-test/user-solution-new/%1/%2/1");
    // The two-argument arg() fills both places in one pass, so a percent sign in the user id is
    // not taken for a place of its own. QCoro tasks start when called, so the requests are begun
    // before the first co_await and do not wait for one another.
    auto firstTask = ApiManager::getInstance().hostGet(ApiHost::challenge, path.arg(ApiMethods::segment(m_room->user1Data.userId), ApiMethods::segment(m_room->seriesId)));
    auto secondTask = ApiManager::getInstance().hostGet(ApiHost::challenge, path.arg(ApiMethods::segment(m_room->user2Data.userId), ApiMethods::segment(m_room->seriesId)));
    std::optional<QCoro::Task<QJsonValue>> paperTask;
    if (!m_paper) paperTask.emplace(ApiManager::getInstance().hostGet(ApiHost::challenge, QStringLiteral("series/questionsmob/") + ApiMethods::segment(m_room->seriesId)));
    const auto first = co_await settle(this, std::move(firstTask));
    // After a co_await the page may be destroyed; ownerGone has to be checked before a member is
    // touched again.
    if (first.ownerGone) co_return;
    const auto second = co_await settle(this, std::move(secondTask));
    if (second.ownerGone) co_return;
    std::optional<Settled<QJsonValue>> paperReply;
    if (paperTask) {
        paperReply = co_await settle(this, std::move(*paperTask));
        if (paperReply->ownerGone) co_return;
    }
    std::exception_ptr failure;
    // Built aside and moved to m_data only on success, so a failure halfway leaves no partial
    // paper behind.
    QList<SectionEntry> data;
    try {
        // The replies are checked in a fixed order, so when several fail the first report's
        // failure gives the message. What fromJson() throws below lands in the same catch.
        for (const auto *reply : {&first, &second})
            if (reply->failure) std::rethrow_exception(reply->failure);
        if (paperReply && paperReply->failure) std::rethrow_exception(paperReply->failure);
        const auto firstIndex = indexOf(challenge_report::SectionReportResponse::fromJson(first.value->toObject()));
        const auto secondIndex = indexOf(challenge_report::SectionReportResponse::fromJson(second.value->toObject()));
        // The requests went out in seat order; here they become the student's and the opponent's.
        // If the student is user2Data, secondIndex is yours.
        const auto &yours = studentFirst ? firstIndex : secondIndex;
        const auto &theirs = studentFirst ? secondIndex : firstIndex;
        const QList<GetTestSeriesQuestionListChallenge> sections =
            m_paper ? m_paper->sections
                    : GetTestSeriesQuestionListResponseChallenge::fromJson(paperReply->value->toObject()).dataList;
        // The paper leads, not the reports: sections and questions keep its order, a question
        // without a report row keeps empty picks and times, and a row whose question is not in the
        // paper is dropped.
        for (const auto &section : sections) {
            SectionEntry entry{.sectionName = section.sectionName};
            for (const auto &question : section.questionList) {
                // The key is read from answerEn whichever language is on screen.
                QuestionEntry q{.question = question, .correctIndex = correctIndexOf(question.answerEn)};
                if (const auto it = yours.constFind(question.qId); it != yours.cend()) {
                    q.userIndex = optionIndexOf(it->qAns);
                    q.userTime = it->qTime;
                }
                if (const auto it = theirs.constFind(question.qId); it != theirs.cend()) {
                    q.opponentIndex = optionIndexOf(it->qAns);
                    q.opponentTime = it->qTime;
                }
                entry.questions << q;
            }
            data << entry;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    m_loading = false;
    if (failure) {
        LoggingManager::logError(QStringLiteral("Error fetching Match Solutions"), failure);
        QString text = QStringLiteral("Something went wrong try again later");
        // Rethrown to learn its type: a TextFailure with text is shown to the student in its own
        // words, anything else keeps the general sentence.
        try {
            std::rethrow_exception(failure);
        } catch (const TextFailure &textFailure) {
            if (!textFailure.text().isEmpty()) text = textFailure.text();
        } catch (...) {
        }
        m_error = text;
    } else {
        m_data = data;
        // Starts at the first section that has questions. A negative result means there is none; 0
        // is stored then, and view() reports "empty".
        m_section = std::max(0, sectionWithQuestions(0, 1));
        m_question = 0;
        ++m_contentRevision;
    }
    emit changed();
}

QString MatchSolutionState::view() const
{
    // The order matters: loading hides what an earlier load left, and an error hides m_data, which
    // a failed retry does not clear.
    if (m_loading) return QStringLiteral("loading");
    if (!m_error.isEmpty()) return QStringLiteral("error");
    if (sectionWithQuestions(0, 1) < 0) return QStringLiteral("empty");
    return QStringLiteral("browse");
}

const MatchSolutionState::QuestionEntry *MatchSolutionState::current() const
{
    // Null while there is no question to show, as with an empty m_data, where section 0 is already
    // out of range. The pointer goes into m_data and must not be kept past the next load().
    if (m_section >= m_data.size() || m_question >= m_data[m_section].questions.size()) return nullptr;
    return &m_data[m_section].questions[m_question];
}

QStringList MatchSolutionState::sectionNames() const
{
    QStringList names;
    for (int i = 0; i < m_data.size(); ++i)
        names << (m_data[i].sectionName.isEmpty() ? QStringLiteral("Section %1").arg(i + 1) : m_data[i].sectionName);
    return names;
}

QString MatchSolutionState::subtitle() const
{
    if (!current()) return {};
    QString text = QStringLiteral("Question %1 of %2").arg(m_question + 1).arg(m_data[m_section].questions.size());
    // The section is named only when there is more than one: the third of ten questions in an
    // unnamed second section reads "Question 3 of 10 · Section 2".
    if (m_data.size() >= 2) text += QStringLiteral(" · ") + sectionNames().at(m_section);
    return text;
}

QString MatchSolutionState::questionHtml() const
{
    const QuestionEntry *q = current();
    if (!q) return {};
    return challenge_html::cleanChallengeQuestionHtml(m_english ? q->question.questionEn : q->question.questionHi);
}

QVariantList MatchSolutionState::options() const
{
    const QuestionEntry *q = current();
    if (!q) return {};
    QVariantList out;
    for (int k = 0; k < 4; ++k) {
        // One state per option, the right answer before the student's pick and that before the
        // opponent's; the badges keep what the state hides. With the right option 2, yours 0 and
        // theirs 2, A is "wrong" with a red "You", C is "correct" with green "Correct" and
        // "Opponent", B and D are "idle". An empty pick equals no k.
        const bool correct = k == q->correctIndex;
        const bool yours = q->userIndex == k;
        const bool theirs = q->opponentIndex == k;
        const QString state = correct ? QStringLiteral("correct")
                              : yours ? QStringLiteral("wrong")
                              : theirs ? QStringLiteral("opponent")
                                       : QStringLiteral("idle");
        QVariantList badges;
        if (correct) badges << badge(QStringLiteral("Correct"), QStringLiteral("green"), QStringLiteral("check_circle"));
        if (yours) badges << (correct ? badge(QStringLiteral("You"), QStringLiteral("green"), QString())
                                      : badge(QStringLiteral("You"), QStringLiteral("red"), QStringLiteral("cancel")));
        if (theirs) badges << (correct ? badge(QStringLiteral("Opponent"), QStringLiteral("green"), QString())
                                       : badge(QStringLiteral("Opponent"), QStringLiteral("opponent"), QStringLiteral("cancel")));
        const QString html = m_english ? q->question.optionsEn[k] : q->question.optionsHi[k];
        out << QVariantMap{{"letter", kLetters[k]}, {"html", challenge_html::cleanChallengeOptionHtml(html)},
                           {"state", state}, {"badges", badges}};
    }
    return out;
}

QString MatchSolutionState::solutionHtml() const
{
    const QuestionEntry *q = current();
    if (!q) return {};
    // Without a solution the comprehensive text of the same language is used, not the other
    // language's solution.
    const QString source = m_english ? (q->question.solutionEn.isEmpty() ? q->question.comprehensiveEn : q->question.solutionEn)
                                     : (q->question.solutionHi.isEmpty() ? q->question.comprehensiveHi : q->question.solutionHi);
    // qGuiApp is null when no application object exists; the ratio is then 1.
    const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return challenge_html::challengeSolutionHtml(source, FormattingUtils::getStyle(ratio, 0.5));
}

QString MatchSolutionState::yourTime() const { return current() ? formatTime(current()->userTime) : QString(); }
QString MatchSolutionState::opponentTime() const { return current() ? formatTime(current()->opponentTime) : QString(); }

int MatchSolutionState::questionsIn(int section) const
{
    return section >= 0 && section < m_data.size() ? int(m_data[section].questions.size()) : 0;
}

QString MatchSolutionState::nextLabel() const
{
    // Asked first, because the paper's last question also ends its section and would otherwise
    // read "Next section".
    if (finishes()) return QStringLiteral("Finish review");
    if (current() && m_question == m_data[m_section].questions.size() - 1) return QStringLiteral("Next section");
    return QStringLiteral("Next question");
}

QVariantList MatchSolutionState::paletteCells() const
{
    QVariantList cells;
    if (m_section >= m_data.size()) return cells;
    const auto &questions = m_data[m_section].questions;
    for (int i = 0; i < questions.size(); ++i) {
        const QuestionEntry &q = questions[i];
        // The student's right answer comes first, then the opponent's, then a wrong pick by
        // either. With the right option 2, yours 0 and theirs 2 the cell is "opponent"; with no
        // valid key (-1) a pick can only be "wrong".
        const QString tone = q.userIndex && *q.userIndex == q.correctIndex         ? QStringLiteral("correct")
                             : q.opponentIndex && *q.opponentIndex == q.correctIndex ? QStringLiteral("opponent")
                             : (q.userIndex || q.opponentIndex)                     ? QStringLiteral("wrong")
                                                                                     : QStringLiteral("none");
        cells << QVariantMap{{"number", i + 1}, {"tone", tone}, {"current", i == m_question}};
    }
    return cells;
}

void MatchSolutionState::leaving()
{
    if (m_sfx) m_sounds->play(kClick);
}

void MatchSolutionState::toggleLanguage()
{
    m_english = !m_english;
    // The position stays while the texts change, so the revision is raised here as it is after a
    // load.
    ++m_contentRevision;
    emit changed();
}

void MatchSolutionState::toggleSfx()
{
    m_sfx = !m_sfx;
    // Runs after the flip, so the sounds receive the new setting.
    m_sounds->switchTo(m_sfx);
    emit changed();
}

// Reached from pastTheEnd() too, when the walk goes beyond the last question.
void MatchSolutionState::finish() { challenge_routes::popPage(pageKey()); }

#include "moc_match_solution_state.cpp"
