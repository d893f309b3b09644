/*
 * Runs a timed challenge from loading the paper to a saved attempt. m_phase governs it:
 * loadPaper() leads from Loading to Answering or LoadFailed, submitQuiz() and executeSubmission()
 * lead to Submitting and then Saved or SubmitFailed, and answering, submitting and leaving check
 * the phase before they act. m_states mirrors m_sections index by index and holds the choice, the
 * visit and the time of a question. The countdown is a fixed end, m_endTime, which tick() compares
 * with the clock; once it is reached, tick() calls submitQuiz(). The body is built once at
 * submission, and a retry sends the same bytes.
 */
#include "screens/challenge_screen/quiz_challenge_state.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "screens/challenge_screen/challenge_html.h"
#include "screens/challenge_screen/challenge_route_actions.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

const QString kOptionSelection = QStringLiteral("option_selection.wav");
const QString kSaveAndNext = QStringLiteral("save_and_next_button.wav");
const QString kFinalSubmit = QStringLiteral("final_submit_button.wav");
const QString kClear = QStringLiteral("clear.wav");
const QString kLanguageSwitch = QStringLiteral("language_switch.wav");
const QString kSomethingWentWrong = QStringLiteral("Something went wrong try again later");

// The paper's minutes as a whole number; none for anything else.
std::optional<qint64> wholeMinutes(const QString &text)
{
    // Six digits at most, so the later multiplication by 60 stays far inside qint64. "0" passes
    // here and is refused in loadPaper().
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text.trimmed()).hasMatch()) return std::nullopt;
    return text.trimmed().toLongLong();
}

} // namespace

QuizChallengeState::QuizChallengeState(QObject *parent)
    : ChallengeQuestionWalk(parent),
      m_sounds(std::make_unique<ChallengeSounds>(
          QStringList{kOptionSelection, kSaveAndNext, kFinalSubmit, kClear, kLanguageSwitch}))
{
    // With this object as the context the connection ends when it is destroyed. The signal can
    // come in whatever phase the page is, so the handler and tick() check the phase themselves.
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
            &QuizChallengeState::didChangeAppLifecycleState);
}

QuizChallengeState::~QuizChallengeState()
{
    // The timer has to be cancelled on the clock that made it: m_clock when set, else the
    // system's. A timer of 0 means none is pending.
    if (m_tickTimer) (m_clock ? *m_clock : Clock::system()).cancel(m_tickTimer);
    if (m_sfx) m_sounds->close();
}

// The countdown and the time per question both read the time here, so a clock set in m_clock
// drives them together.
QDateTime QuizChallengeState::now() const { return (m_clock ? *m_clock : Clock::system()).now(); }

void QuizChallengeState::setRoom(const QVariant &value)
{
    m_roomValue = value;
    // A variant of another type leaves m_room null, and loadPaper() then ends in LoadFailed
    // without a request.
    m_room = value.value<std::shared_ptr<const ChallengeRoomModel>>();
    emit changed();
}

void QuizChallengeState::setRoomModel(std::shared_ptr<const ChallengeRoomModel> room)
{
    setRoom(QVariant::fromValue(std::move(room)));
}

void QuizChallengeState::setInitialSfx(bool on)
{
    // Once started, the flag changes through toggleSfx(), which also tells m_sounds.
    if (m_started || m_sfx == on) return;
    m_sfx = on;
    emit changed();
}

void QuizChallengeState::componentComplete()
{
    placeIn(this);
    start();
}

void QuizChallengeState::onPageClosed() { m_wakeLock.release(); }

void QuizChallengeState::start()
{
    if (m_started) return;
    m_started = true;
    m_wakeLock.acquire(QStringLiteral("A challenge is running"));
    if (m_sfx) m_sounds->open();
    loadPaper();
}

void QuizChallengeState::setPhase(Phase phase)
{
    // Silent when the phase stays the same; a caller that changed another field as well has to
    // emit changed() itself.
    if (m_phase == phase) return;
    m_phase = phase;
    emit changed();
}

QCoro::Task<> QuizChallengeState::loadPaper()
{
    // Refused once answering has begun: a second load would rebuild m_states and lose the choices.
    if (m_phase != Phase::Loading && m_phase != Phase::LoadFailed) co_return;
    // Marks this load as the newest. If a second one starts while the first waits, the first holds
    // 1, finds 2 and drops its reply; leave() raises the number too, so a late paper cannot start
    // the countdown on a page being left.
    const int generation = ++m_loadGeneration;
    m_loadError.clear();
    setPhase(Phase::Loading);
    // setPhase() says nothing if the phase was already Loading, yet the error text was just
    // cleared.
    emit changed();
    if (!m_room) {
        m_loadError = kSomethingWentWrong;
        setPhase(Phase::LoadFailed);
        co_return;
    }
    const auto reply = co_await settle(
        this, ApiManager::getInstance().hostGet(ApiHost::challenge, QStringLiteral("series/questionsmob/") + ApiMethods::segment(m_room->seriesId)));
    // ownerGone comes first: when it is set, m_loadGeneration is gone along with the object.
    if (reply.ownerGone || generation != m_loadGeneration) co_return;
    QString error;
    GetTestSeriesQuestionListResponseChallenge paper;
    if (reply.failure) {
        error = kSomethingWentWrong;
        try {
            std::rethrow_exception(reply.failure);
        } catch (const TextFailure &failure) {
            if (!failure.text().isEmpty()) error = failure.text();
        } catch (...) {
        }
    } else {
        try {
            paper = GetTestSeriesQuestionListResponseChallenge::fromJson(reply.value->toObject());
        } catch (const json::JsonTypeError &e) {
            LoggingManager::logError(QStringLiteral("The challenge paper could not be read"), std::current_exception());
            error = kSomethingWentWrong;
        }
    }
    std::optional<qint64> minutes;
    if (error.isEmpty()) {
        // The first section needs a question because the walk starts at m_states[0][0]; later
        // sections may be empty. Its seriesTime is the time for the whole paper.
        if (paper.dataList.isEmpty() || paper.dataList.first().questionList.isEmpty())
            error = QStringLiteral("This challenge has no questions.");
        else if (minutes = wholeMinutes(paper.dataList.first().seriesTime); !minutes || *minutes <= 0)
            error = QStringLiteral("This challenge has no valid time.");
    }
    if (!error.isEmpty()) {
        m_loadError = error;
        setPhase(Phase::LoadFailed);
        co_return;
    }
    m_sections = paper.dataList;
    // "15" gives 900 seconds. The check above has made sure that minutes holds a value above 0.
    m_totalSeconds = *minutes * 60;
    m_states.clear();
    // One fresh state per question, so the same section and question indexes fit both lists; the
    // code below relies on this.
    for (const auto &section : std::as_const(m_sections)) m_states << QList<challenge::QuestionState>(section.questionList.size());
    m_states[0][0].visited = true;
    m_section = 0;
    m_question = 0;
    // The end is stored as a moment and the time left is derived from it, so a late or missed tick
    // costs no accuracy.
    m_endTime = now().addSecs(m_totalSeconds);
    m_questionStart = now();
    ++m_contentRevision;
    // Comes after the fields above, since listeners read them on changed(), and before
    // scheduleTick(), which arms nothing outside Answering.
    setPhase(Phase::Answering);
    emit ticked();
    scheduleTick();
}

void QuizChallengeState::leave()
{
    // Only for a page without a running attempt; from Answering on the way out goes through
    // submission.
    if (m_phase != Phase::Loading && m_phase != Phase::LoadFailed) return;
    ++m_loadGeneration;
    challenge_routes::popPage(pageKey());
}

qint64 QuizChallengeState::secondsLeft() const
{
    // Rounded up, so 0 appears only when the time is really over: 59001 ms shows 60, 1 ms shows 1.
    // After submission the frozen value is used and the display stands still.
    if (m_frozenMsLeft) return (*m_frozenMsLeft + 999) / 1000;
    if (!m_endTime) return m_totalSeconds;
    const qint64 ms = std::max<qint64>(0, now().msecsTo(*m_endTime));
    // The cap keeps a clock set back during the attempt from showing more than the paper's time.
    return std::min<qint64>(m_totalSeconds, (ms + 999) / 1000);
}

double QuizChallengeState::fractionLeft() const
{
    // Full until a paper is loaded, which also keeps the division below from dividing by zero.
    // Worked out in milliseconds, not in the rounded seconds: 450000 ms of 900 s is 0.5.
    if (!m_endTime || m_totalSeconds <= 0) return 1.0;
    const qint64 ms = m_frozenMsLeft ? *m_frozenMsLeft : std::max<qint64>(0, now().msecsTo(*m_endTime));
    return std::clamp(double(ms) / double(m_totalSeconds * 1000), 0.0, 1.0);
}

QString QuizChallengeState::clockText(qint64 seconds)
{
    // Minutes are not folded into hours: 3725 seconds read "62:05".
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString QuizChallengeState::timeText() const { return clockText(secondsLeft()); }

QString QuizChallengeState::timeSpoken() const
{
    const qint64 left = secondsLeft();
    return QStringLiteral("Time left %1 minutes %2 seconds").arg(left / 60).arg(left % 60);
}

void QuizChallengeState::scheduleTick()
{
    Clock &clock = m_clock ? *m_clock : Clock::system();
    // Cancelling first keeps at most one tick pending, also when a resume calls tick() while a
    // timer still waits.
    if (m_tickTimer) clock.cancel(m_tickTimer);
    m_tickTimer = 0;
    if (m_phase != Phase::Answering || !m_endTime) return;
    const qint64 ms = std::max<qint64>(0, now().msecsTo(*m_endTime));
    // Wake at the next whole second of the time left, when the text changes.
    const qint64 wait = ms % 1000 == 0 ? 1000 : ms % 1000;
    // With 59300 ms left the text shows 60; a wait of 300 ms reaches 59000, where it turns to 59,
    // and from there the waits are 1000. At 0 ms it fires without delay so that tick() can submit.
    m_tickTimer = clock.callLater(std::min(ms == 0 ? 0 : wait, ms), this, [this] {
        // This timer is spent; clearing it keeps scheduleTick() from cancelling a number that is
        // no longer pending.
        m_tickTimer = 0;
        tick();
    });
}

void QuizChallengeState::tick()
{
    if (m_phase != Phase::Answering || !m_endTime) return;
    // Sent before the check, so the view takes up the last value before submission begins.
    emit ticked();
    if (now() >= *m_endTime) {
        submitQuiz();
        return;
    }
    scheduleTick();
}

void QuizChallengeState::didChangeAppLifecycleState(AppLifecycle::State state)
{
    switch (state) {
    case AppLifecycle::State::inactive:
    case AppLifecycle::State::paused:
        // Only the screen lock and the sounds stop; the countdown goes on while the app is away.
        m_wakeLock.release();
        if (m_sfx) m_sounds->stop();
        break;
    case AppLifecycle::State::resumed:
        if (m_phase == Phase::Answering) m_wakeLock.acquire(QStringLiteral("A challenge is running"));
        // The countdown follows the wall clock: a time that ran out while
        // away is submitted now.
        tick();
        break;
    default: break;
    }
}

QString QuizChallengeState::subtitle() const
{
    // The name of a single section is not shown; a fixed title takes its place.
    if (m_sections.size() == 1) return QStringLiteral("1v1 challenge");
    return m_section < m_sections.size() ? m_sections[m_section].sectionName : QString();
}

QStringList QuizChallengeState::sectionNames() const
{
    QStringList names;
    for (const auto &section : m_sections) names << section.sectionName;
    return names;
}

int QuizChallengeState::questionsIn(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].questionList.size()) : 0;
}

QString QuizChallengeState::questionHtml() const
{
    if (m_section >= m_sections.size() || m_question >= questionCount()) return {};
    const AllQuestionChallenge &q = m_sections[m_section].questionList[m_question];
    return challenge_html::cleanChallengeQuestionHtml(m_english ? q.questionEn : q.questionHi);
}

QStringList QuizChallengeState::optionHtml() const
{
    if (m_section >= m_sections.size() || m_question >= questionCount()) return {};
    const AllQuestionChallenge &q = m_sections[m_section].questionList[m_question];
    QStringList out;
    // Exactly four entries, in the order that selectedIndex and chooseOption() count them, 0 to 3.
    for (int i = 0; i < 4; ++i) out << challenge_html::cleanChallengeOptionHtml(m_english ? q.optionsEn[i] : q.optionsHi[i]);
    return out;
}

int QuizChallengeState::selectedIndex() const
{
    if (m_section >= m_states.size() || m_question >= m_states[m_section].size()) return -1;
    // -1 stands for no choice, also when the position is outside the paper.
    return m_states[m_section][m_question].selectedIndex.value_or(-1);
}

QString QuizChallengeState::mainLabel() const
{
    // Asked first, so a question that submits is not labelled "Next section" though it may end its
    // section.
    if (mainSubmits()) return QStringLiteral("Submit");
    if (m_question == questionCount() - 1) return QStringLiteral("Next section");
    return QStringLiteral("Save & next");
}

QVariantList QuizChallengeState::paletteCells() const
{
    QVariantList cells;
    if (m_section >= m_states.size()) return cells;
    const auto &states = m_states[m_section];
    for (int i = 0; i < states.size(); ++i) {
        // The choice outranks the visit, so clearing an answer turns the cell back to "visited".
        const QString state = states[i].selectedIndex ? QStringLiteral("attempted")
                              : states[i].visited     ? QStringLiteral("visited")
                                                      : QStringLiteral("notVisited");
        cells << QVariantMap{{"number", i + 1}, {"state", state}, {"current", i == m_question}};
    }
    return cells;
}

void QuizChallengeState::play(const QString &sound)
{
    if (m_sfx) m_sounds->play(sound);
}

void QuizChallengeState::chooseOption(int index)
{
    // The range check matters beyond this method: buildBody() uses the stored index to pick from
    // the option ids.
    if (m_phase != Phase::Answering || index < 0 || index > 3 || m_states.isEmpty()) return;
    play(kOptionSelection);
    m_states[m_section][m_question].selectedIndex = index;
    emit changed();
}

void QuizChallengeState::clearResponse()
{
    if (m_phase != Phase::Answering || m_states.isEmpty()) return;
    play(kClear);
    // Only the choice goes; the time spent and the visit stay, and the question is sent among the
    // unanswered ones.
    m_states[m_section][m_question].selectedIndex.reset();
    emit changed();
}

void QuizChallengeState::recordTimeSpent()
{
    if (m_sections.isEmpty() || m_section >= m_states.size() || m_question >= m_states[m_section].size()) return;
    QDateTime at = now();
    // Time after the end of the countdown (away from the app) is no one's.
    if (m_endTime && at > *m_endTime) at = *m_endTime;
    // Added to earlier visits in whole seconds: a stay of 7.9 s counts 7. With the end at
    // 12:00:00, a question opened at 11:59:40 and a return at 12:05 it adds 20. The lower bound of
    // 0 covers a clock set back.
    m_states[m_section][m_question].qTime += std::max<qint64>(0, m_questionStart.msecsTo(at) / 1000);
    // The next stretch begins where this one ended, so no time is counted twice.
    m_questionStart = at;
}

void QuizChallengeState::leaving()
{
    // Has to run while m_section and m_question still name the question being left, or its time
    // would go to the next one.
    recordTimeSpent();
    play(selectedIndex() >= 0 ? kOptionSelection : kSaveAndNext);
}

// Needs the position already moved, the reverse of leaving().
void QuizChallengeState::arrived() { m_states[m_section][m_question].visited = true; }

void QuizChallengeState::toggleLanguage()
{
    if (m_phase != Phase::Answering) return;
    play(kLanguageSwitch);
    m_english = !m_english;
    // Beyond the texts, the language decides which option ids buildBody() sends.
    ++m_contentRevision;
    emit changed();
}

void QuizChallengeState::toggleSfx()
{
    m_sfx = !m_sfx;
    m_sounds->switchTo(m_sfx);
    emit changed();
}

QByteArray QuizChallengeState::buildBody() const
{
    QList<OrderedJsonObject> answered;
    QList<OrderedJsonObject> unanswered;
    qint64 questions = 0;
    QJsonArray sectionNames;
    for (int s = 0; s < m_sections.size(); ++s) {
        const auto &section = m_sections[s];
        sectionNames.append(section.sectionName);
        for (int q = 0; q < section.questionList.size(); ++q) {
            ++questions;
            const AllQuestionChallenge &question = section.questionList[q];
            const challenge::QuestionState &state = m_states[s][q];
            OrderedJsonObject row;
            row.insert(QStringLiteral("q_id"), question.qId);
            // Sent counting from 1, with "0" for no answer: index 2 becomes "3".
            // MatchSolutionState::optionIndexOf() reads report answers by the same numbering.
            row.insert(QStringLiteral("q_ans"), state.selectedIndex ? QString::number(*state.selectedIndex + 1) : QStringLiteral("0"));
            row.insert(QStringLiteral("q_time"), state.qTime);
            row.insert(QStringLiteral("sec_id"), section.sectionId);
            row.insert(QStringLiteral("topic_id"), question.topicId);
            row.insert(QStringLiteral("answer_type"), question.answerType);
            // The id of the chosen option in the language on screen now.
            row.insert(QStringLiteral("unique_id"),
                       state.selectedIndex ? (m_english ? question.optionIdsEn : question.optionIdsHi)[*state.selectedIndex]
                                           : QString());
            (state.selectedIndex ? answered : unanswered) << row;
        }
    }
    // Read once, so the two time fields add up to the total: with 900 s in all and 250 left,
    // totalTime is "250" and time_spent 650.
    const qint64 left = secondsLeft();
    OrderedJsonObject body;
    const auto &user = UserDataHelper::getInstance().user();
    body.insert(QStringLiteral("user_id"), user ? user->userId : QString());
    body.insert(QStringLiteral("totalTime"), QString::number(left));
    body.insert(QStringLiteral("test_total_time"), m_totalSeconds);
    body.insert(QStringLiteral("time_spent"), m_totalSeconds - left);
    body.insert(QStringLiteral("seriesId"), m_room ? m_room->seriesId : QString());
    body.insert(QStringLiteral("totalQuestions"), questions);
    body.insert(QStringLiteral("allSections"), sectionNames);
    body.insert(QStringLiteral("allAnswerData"), answered);
    body.insert(QStringLiteral("allNotAnswerData"), unanswered);
    body.insert(QStringLiteral("customer_id"), Settings::customerIdNumber());
    body.insert(QStringLiteral("challenge_room_id"), m_room ? m_room->roomId : QString());
    return body.toJson();
}

void QuizChallengeState::closePopupsAbove()
{
    AppRouter &router = appRouter();
    for (;;) {
        // Read afresh on each pass, since a pop changes the stack. The loop ends at a page, at
        // this page's own key or on an empty stack.
        const AppRouter::Entry *top = router.top();
        if (!top || top->info.isPageRoute || top->info.key == pageKey()) return;
        // A popup that refuses to close ends the loop; otherwise it would meet the same entry
        // forever.
        if (!router.popModal(top->info.key)) return;
    }
}

void QuizChallengeState::submitQuiz()
{
    // The phase stays Answering until executeSubmission() runs, so the flag is what stops a second
    // call in between, such as a tick during a manual submit.
    if (m_submitting || m_phase != Phase::Answering) return;
    m_submitting = true;
    // Before buildBody(), so the body includes the time on the question still open.
    recordTimeSpent();
    play(kFinalSubmit);
    // Frozen before the body is built, so the body and the screen give the same time left.
    if (m_endTime) m_frozenMsLeft = std::max<qint64>(0, now().msecsTo(*m_endTime));
    if (m_tickTimer) (m_clock ? *m_clock : Clock::system()).cancel(m_tickTimer);
    m_tickTimer = 0;
    // Kept in a member so that retrySubmission() repeats these answers and times unchanged.
    m_body = buildBody();
    LoggingManager::printVeryLongMessage(QString::fromUtf8(m_body));
    closePopupsAbove();
    emit ticked();
    executeSubmission();
}

void QuizChallengeState::retrySubmission()
{
    if (m_phase != Phase::SubmitFailed) return;
    // No signal is needed here: the change from SubmitFailed to Submitting emits changed().
    m_confirmingLeave = false;
    executeSubmission();
}

void QuizChallengeState::askLeaveUnsaved()
{
    if (m_phase != Phase::SubmitFailed || m_confirmingLeave) return;
    m_confirmingLeave = true;
    emit changed();
}

void QuizChallengeState::cancelLeaveUnsaved()
{
    if (!m_confirmingLeave) return;
    m_confirmingLeave = false;
    emit changed();
}

void QuizChallengeState::leaveUnsaved()
{
    // Leaving gives up the unsaved answers, so it works only after askLeaveUnsaved() has set the
    // flag.
    if (m_phase != Phase::SubmitFailed || !m_confirmingLeave) return;
    m_confirmingLeave = false;
    emit changed();
    closePopupsAbove();
    challenge_routes::popToStart();
}

QCoro::Task<> QuizChallengeState::executeSubmission()
{
    // Leaving Answering or SubmitFailed at once closes the answers to change and blocks a second
    // retry while this one waits.
    setPhase(Phase::Submitting);
    ReadOptions options;
    // The save is the student's attempt: it is not bound to the page and is
    // never sent twice by the network layer itself.
    options.scope = ApiReadScope::unscoped;
    options.noResend = true;
    const auto reply = co_await settle(
        this, ApiManager::getInstance().hostPostText(ApiHost::challenge, QStringLiteral("user-test/save"), m_body, options));
    // If the page is gone the request may still finish, but its result is not read here.
    if (reply.ownerGone) co_return;
    // Kept only when the service says so; any other answer is a failure.
    const bool saved = !reply.failure && reply.value->isObject()
                       && json::exactInt32(reply.value->toObject().value(QStringLiteral("state"))) == 200;
    if (!saved) {
        LoggingManager::logError(QStringLiteral("Submission Failed"), reply.failure);
        setPhase(Phase::SubmitFailed);
        co_return;
    }
    setPhase(Phase::Saved);
}

void QuizChallengeState::openAnalysis()
{
    if (m_phase != Phase::Saved || !m_room) return;
    closePopupsAbove();
    // Replaces this page instead of opening above it, so going back does not return to a finished
    // quiz.
    challenge_routes::replacePage(pageKey(), MatchAnalysisRoute({.challengeRoomModel = m_room, .sfxEnabled = m_sfx}));
}

void QuizChallengeState::openSolutions()
{
    if (m_phase != Phase::Saved || !m_room) return;
    closePopupsAbove();
    MatchSolutionRouteArgs args{.challengeRoomModel = m_room, .sfxEnabled = m_sfx};
    // Hands over the paper already loaded, which spares MatchSolutionState::load() its own request
    // for the questions.
    if (!m_sections.isEmpty()) args.questionList = std::make_shared<const ChallengePaper>(ChallengePaper{m_sections});
    challenge_routes::replacePage(pageKey(), MatchSolutionRoute(std::move(args)));
}

void QuizChallengeState::backToHome()
{
    if (m_phase != Phase::Saved) return;
    closePopupsAbove();
    challenge_routes::popToStart();
}

#include "moc_quiz_challenge_state.cpp"
