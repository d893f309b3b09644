/*
 * Runs one battle, from the room handed in to the decided result. start() needs the room, and the
 * socket if live progress is wanted, set beforehand; it copies the questions, fixes the end time
 * and begins to listen for the opponent. Typing changes m_states, and saving an answer recomputes
 * the score and sends it to the other player. The last answer, the leave sheet, the end of time
 * and a return to the app all meet in submit(), where m_submitting admits one submission at a
 * time. m_dialog then moves through submitting to failed or result, and outcome() compares the
 * scores.
 */
#include "screens/math_games_workout_ui/p_v_p_battle_screen/battle_state.h"

#include "core/async/owned_task.h"
#include "core/socket/socketio_client.h"
#include "repository/math_workout_repository.h"
#include "screens/math_games_workout_ui/common_widgets/workout_kit.h"
#include "screens/math_games_workout_ui/home/math_games_home.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/socket_service/math_game_socket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace mathbattle {

// A right answer earns 2, a wrong one costs 0.5 and an empty one neither counts nor costs: three
// right, one wrong and one empty give 4 attempted and a score of 5.5.
LiveScore LiveScore::of(const QList<WorkoutChallengeQuestion> &questions, const QList<QuestionState> &states)
{
    LiveScore live;
    for (qsizetype i = 0; i < questions.size() && i < states.size(); ++i) {
        const QString &answer = states.at(i).userAnswer;
        if (answer.isEmpty()) continue;
        ++live.attempted;
        // Compared as text: "05" is not "5".
        live.score += answer == questions.at(i).questionAnswer ? 2.0 : -0.5;
    }
    return live;
}

QByteArray submissionBody(const QString &userId, qint64 timeSpent, const QString &roomId,
                          const QList<WorkoutChallengeQuestion> &questions, const QList<QuestionState> &states)
{
    QList<OrderedJsonObject> answers;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        // Each question gets a row, in the room's order. value() yields a default state where none
        // is held, and that row goes out as skipped.
        const QuestionState state = states.value(i);
        OrderedJsonObject row;
        row.insert(QStringLiteral("question_id"), questions.at(i).id);
        row.insert(QStringLiteral("question_text"), questions.at(i).questionText);
        row.insert(QStringLiteral("user_answer"), state.userAnswer);
        // A question that was opened but left without an answer counts as skipped too.
        row.insert(QStringLiteral("isSkip"), !(state.visited && !state.userAnswer.isEmpty()));
        // The service reads the seconds as text.
        row.insert(QStringLiteral("time_taken"), QString::number(state.timeTaken));
        answers.append(row);
    }
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("time_spent"), timeSpent);
    body.insert(QStringLiteral("roomId"), roomId);
    body.insert(QStringLiteral("answers"), answers);
    return body.toJson();
}

} // namespace mathbattle

using namespace mathbattle;

namespace {
Clock *g_battleClock = nullptr;
const QString kMinus = QStringLiteral("-");
const QString kDelete = QStringLiteral("\u232B");
} // namespace

// The constructor picks its clock once, so this affects only states created afterwards. The
// pointer is not owned and must outlive them.
void PvpBattleState::setClock(Clock *clock) { g_battleClock = clock; }

PvpBattleState::PvpBattleState(QObject *parent)
    : QObject(parent), m_clock(g_battleClock ? g_battleClock : &Clock::system())
{
    m_questionStart = m_clock->now();
    // Once the result is decided the battle is over: a player who walks away
    // from it lets the display sleep.
    connect(this, &PvpBattleState::changed, this, [this] {
        // The outcome can leave "waiting" in two ways, by the opponent finishing or by the end
        // time passing. Both emit changed(), the second through the timer set in stopClock().
        if (m_dialog == Dialog::result && outcome() != QLatin1String("waiting")) m_wakeLock.release();
    });
}

PvpBattleState::~PvpBattleState()
{
    // Only this page's listener goes: another page may listen for the same event.
    if (m_socket && m_listener) m_socket->off(m_listener);
    if (m_tickTimer) m_clock->cancel(*m_tickTimer);
    m_wakeLock.release();
}

void PvpBattleState::setRoom(const QVariant &room)
{
    // After the start the questions, states and end time all belong to one room, so a later room
    // is ignored.
    if (m_started) return;
    m_roomValue = room;
    // A variant that holds something else gives a null pointer, and start() then does nothing.
    m_room = room.value<std::shared_ptr<const WorkoutChallengeRoomData>>();
    emit roomChanged();
}

QObject *PvpBattleState::socketObject() const { return m_socket.data(); }

void PvpBattleState::setSocket(QObject *socket)
{
    if (m_started) return;
    // An object of another type becomes null. The battle then runs without live progress, and the
    // result waits for the end time.
    m_socket = qobject_cast<SocketIoClient *>(socket);
    emit roomChanged();
}

void PvpBattleState::componentComplete() { start(); }

void PvpBattleState::start()
{
    // Without a room m_started stays false, so a later call can still start the battle.
    if (m_started || !m_room) return;
    m_started = true;
    m_wakeLock.acquire(QStringLiteral("A math battle is running"));
    const mathgame::Player me = mathgame::Player::signedIn();
    m_myId = me.id;
    m_myName = me.name;

    m_questions = m_room->questions;
    m_duration = m_room->duration;
    const QDateTime now = m_clock->now();
    m_startedAt = now;
    // The end is a fixed moment, not a count of ticks, so time spent in the background counts as
    // well.
    m_endTime = now.addSecs(m_duration);
    // One state for each question under the same index. The first is on screen from the beginning
    // and so counts as visited.
    m_states = QList<QuestionState>(m_questions.size());
    if (!m_states.isEmpty()) m_states.first().visited = true;
    m_clockStarted = true;
    scheduleTick();
    m_questionStart = now;

    const ChallengePlayer &opponent = m_room->opponentOf(m_myId);
    m_opponentId = opponent.userId;
    // A missing or blank name leaves the default in place.
    if (opponent.firstName && !opponent.firstName->trimmed().isEmpty()) m_opponentName = *opponent.firstName;
    // Comes after the opponent's id is known, because incoming progress is matched against it.
    listen();
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
        if (state == AppLifecycle::State::resumed) onResumed();
    });
    m_loading = false;
    emit changed();
    emit tick();
}

void PvpBattleState::listen()
{
    if (!m_socket) return;
    m_listener = m_socket->on(mathgame::SocketService::opponentProgress,
                              [this](const SocketIoEvent &event) { onOpponentProgress(event.first()); });
    // A connection that came back is a new one to the server, which knows
    // the player again only from the next progress: send it at once rather
    // than at the next answer, finished if this player already is.
    connect(m_socket, &SocketIoClient::connected, this, [this] { syncLiveProgress(m_finishSent); });
}

void PvpBattleState::onOpponentProgress(const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    GameChallengeSyncProgress progress;
    try {
        // A field of the wrong type throws; the message is then dropped and the board keeps its
        // last figures.
        progress = GameChallengeSyncProgress::fromJson(payload.toObject());
    } catch (const json::JsonTypeError &error) {
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("Unreadable battle progress: ") + error.message());
        return;
    }
    // The server sends each player's progress to both; only the opponent of
    // this room moves the board.
    if (progress.roomId != m_room->roomId) return;
    if (progress.userId.isEmpty() || progress.userId == m_myId || progress.userId != m_opponentId) return;
    // Score and count are the peer's word: kept within what the room's
    // questions allow, so the board never reads "-3/10 done" or a score of
    // three hundred digits.
    const int count = questionCount();
    // With 10 questions the score stays within -5 and 20 and the count within 0 and 10.
    m_opponent.score = std::clamp(progress.score, -0.5 * count, 2.0 * count);
    m_opponent.attempted = int(std::clamp<qint64>(progress.attempted, 0, count));
    // This is only ever set, so a later message without the flag does not bring a finished
    // opponent back.
    if (progress.isFinished) m_opponentFinished = true;
    emit changed();
}

QString PvpBattleState::title() const
{
    return QStringLiteral("Question %1 of %2").arg(m_index + 1).arg(questionCount());
}

QString PvpBattleState::questionText() const
{
    return m_index < m_questions.size() ? m_questions.at(m_index).questionText : QString();
}

bool PvpBattleState::roomHasFormulas() const
{
    // Asks about the whole room, so the result stays the same from question to question.
    return std::any_of(m_questions.cbegin(), m_questions.cend(), [](const WorkoutChallengeQuestion &q) {
        return !workout_kit::mathPieces(q.questionText).isEmpty();
    });
}

QString PvpBattleState::answer() const
{
    return m_index < m_states.size() ? m_states.at(m_index).userAnswer : QString();
}

QString PvpBattleState::progressText(int attempted) const
{
    return QStringLiteral("%1/%2 done").arg(attempted).arg(questionCount());
}

void PvpBattleState::setAnswer(const QString &answer)
{
    // The bound also covers a room without questions, where index 0 has no state.
    if (m_index >= m_states.size() || m_states[m_index].userAnswer == answer) return;
    m_states[m_index].userAnswer = answer;
    emit changed();
}

void PvpBattleState::pressKey(const QString &key)
{
    QString value = answer();
    if (key == kMinus) {
        // The minus key toggles the sign wherever the input stands: "5" becomes "-5" and then "5"
        // again; an empty answer becomes "-".
        value = value.startsWith(kMinus) ? value.mid(1) : kMinus + value;
    } else if (key == kDelete) {
        if (!value.isEmpty()) value.chop(1);
        // A sign left alone goes along with its last digit, so deleting from "-5" gives an empty
        // answer, which counts as not attempted, and not "-", which would count as wrong.
        if (value == kMinus) value.clear();
    } else if (key.size() == 1 && key.at(0).isDigit() && key.at(0).unicode() < 128) {
        value += key;
    } else {
        return;
    }
    setAnswer(value);
}

void PvpBattleState::clearAnswer() { setAnswer(QString()); }

void PvpBattleState::recordTimeSpent()
{
    if (m_questions.isEmpty()) return;
    const QDateTime now = m_clock->now();
    // Adds to earlier visits of the same question, in whole seconds: 2900 ms adds 2. A clock set
    // back adds 0 instead of taking time away.
    m_states[m_index].timeTaken += std::max<qint64>(0, m_questionStart.msecsTo(now) / 1000);
    m_questionStart = now;
}

void PvpBattleState::jumpTo(int index)
{
    if (index < 0 || index >= questionCount() || index == m_index) return;
    // Must run before m_index moves, or the time would be booked on the question being opened. The
    // bounds check above lets callers ask for a step past either end.
    recordTimeSpent();
    m_index = index;
    m_states[index].visited = true;
    emit changed();
}

void PvpBattleState::syncLiveProgress(bool isFinished)
{
    // The player's score is renewed only here, so the board moves on saving and not while typing.
    // changed() goes out before the socket is checked, so it also moves without a connection.
    m_my = LiveScore::of(m_questions, m_states);
    // Remembered even when nothing can be sent now: the connection's return
    // tells the server that this player has finished.
    m_finishSent = m_finishSent || isFinished;
    emit changed();
    if (!m_socket || !m_room) return;
    // A connection closed on purpose (sign-out) would keep the message and
    // hand it to whoever opens it next: the next user's session. A dropped
    // one that is coming back is still active, and the message waits for it.
    if (!m_socket->isActive()) return;
    GameChallengeSyncProgress progress;
    progress.roomId = m_room->roomId;
    progress.userId = m_myId;
    progress.score = m_my.score;
    progress.attempted = m_my.attempted;
    progress.total = questionCount();
    progress.isFinished = isFinished;
    m_socket->emitEvent(mathgame::SocketService::syncProgress, {progress.toJson()});
}

void PvpBattleState::saveAndNext()
{
    if (!m_started || m_submitting) return;
    // Sent before moving on, so the opponent sees the answer just given.
    syncLiveProgress();
    if (lastQuestion())
        submit();
    else
        jumpTo(m_index + 1);
}

void PvpBattleState::skip()
{
    if (!m_started || m_submitting) return;
    // Clearing the answer first keeps a half-typed one from costing half a point.
    setAnswer(QString());
    saveAndNext();
}

void PvpBattleState::fling(double velocity)
{
    // A fling to the left opens the next question, one to the right the previous. Nothing is sent,
    // and slower movements do nothing.
    if (velocity < -flingSpeed)
        jumpTo(m_index + 1);
    else if (velocity > flingSpeed)
        jumpTo(m_index - 1);
}

void PvpBattleState::askToLeave()
{
    // The clock runs on beneath the sheet, so time can still end the battle while it is open.
    if (!m_started || m_submitting || m_leaveSheetOpen) return;
    m_leaveSheetOpen = true;
    emit changed();
}

void PvpBattleState::answerLeave(bool submitNow)
{
    if (!m_leaveSheetOpen) return;
    m_leaveSheetOpen = false;
    emit changed();
    if (submitNow) submit();
}

void PvpBattleState::submit()
{
    if (m_submitting || !m_room) return;
    // Set before anything else, because the steps below emit signals whose handlers could ask to
    // submit again.
    m_submitting = true;
    recordTimeSpent();
    stopClock();
    // Needed before the dialogs: it settles the player's final score, which outcome() compares,
    // and tells the opponent that this player is done.
    syncLiveProgress(true);
    const qint64 secondsLeft = std::max<qint64>(0, m_clock->now().secsTo(m_endTime));
    // Time spent is the duration less what is left: 300 seconds with 120 left gives 180, and past
    // the end it is the full 300. The body is kept so that retry() sends the same answers and
    // time.
    m_body = submissionBody(m_myId, m_duration - secondsLeft, m_room->roomId, m_questions, m_states);
    LoggingManager::logDebug(LogArea::ui, QStringLiteral("Battle submission: ") + QString::fromUtf8(m_body));
    // A sheet left open over the battle counts as not confirmed.
    m_leaveSheetOpen = false;
    executeSubmission();
}

QCoro::Task<> PvpBattleState::executeSubmission()
{
    m_dialog = Dialog::submitting;
    emit changed();
    MathWorkoutRepository repository;
    const auto outcome = co_await settle(this, repository.submitBattleAnswers(m_body));
    // The page may have been closed during the request, so no member may be touched before this
    // check.
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(LogArea::ui, QStringLiteral("Submission Failed"), outcome.failure);
        // Opens the way for retry() and onResumed(). After a success the flag stays set, which
        // shuts out further saving, leaving and submitting.
        m_submitting = false;
        m_dialog = Dialog::failed;
        emit changed();
        co_return;
    }
    m_dialog = Dialog::result;
    emit changed();
}

void PvpBattleState::retry()
{
    if (m_dialog != Dialog::failed || m_submitting) return;
    m_submitting = true;
    executeSubmission();
}

void PvpBattleState::backToHome()
{
    if (m_dialog != Dialog::result) return;
    math_games_home::popTo();
}

bool PvpBattleState::handleKey(int key, const QString &text, bool isAutoRepeat)
{
    // Returning false leaves the key to others, as with any key pressed while a dialog or the
    // leave sheet is open.
    if (!m_started || m_dialog != Dialog::none || m_leaveSheetOpen) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A held key is taken but acts once; otherwise holding Enter would save its way through
        // the questions and submit.
        if (!isAutoRepeat) saveAndNext();
        return true;
    }
    // Unlike the other keys, Backspace may repeat, so holding it empties the answer.
    if (key == Qt::Key_Backspace) {
        pressKey(kDelete);
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (!isAutoRepeat) jumpTo(m_index + (key == Qt::Key_Left ? -1 : 1));
        return true;
    }
    if (isAutoRepeat || text.size() != 1) return false;
    if (text == kMinus || (text.at(0).isDigit() && text.at(0).unicode() < 128)) {
        pressKey(text);
        return true;
    }
    return false;
}

// The clock.

qint64 PvpBattleState::elapsedMs() const
{
    // A stopped clock keeps its reading. A running one is measured from the start and held between
    // 0 and the duration, even if the system time is moved.
    if (m_frozenElapsedMs) return *m_frozenElapsedMs;
    if (!m_clockStarted) return 0;
    return std::clamp<qint64>(m_startedAt.msecsTo(m_clock->now()), 0, qint64(m_duration) * 1000);
}

double PvpBattleState::elapsedFraction() const
{
    if (!m_clockStarted) return 0;
    // A battle without duration counts as fully elapsed, which also avoids dividing by zero.
    if (m_duration <= 0) return 1;
    return double(elapsedMs()) / (double(m_duration) * 1000);
}

// Looks at the real time even when the display is frozen, so that a result waiting for the
// opponent is decided once the end passes.
bool PvpBattleState::endPassed() const { return m_clockStarted && m_clock->now() >= m_endTime; }

int PvpBattleState::secondsLeft() const
{
    const qint64 leftMs = qint64(m_duration) * 1000 - elapsedMs();
    // Rounds up, so 59001 ms reads as 60 seconds and 0 appears only when the time is used up.
    return int((std::max<qint64>(0, leftMs) + 999) / 1000);
}

QString PvpBattleState::timeText() const
{
    const int left = secondsLeft();
    // Both parts are padded to two digits: 125 seconds read "02:05".
    return QStringLiteral("%1:%2").arg(left / 60, 2, 10, QLatin1Char('0')).arg(left % 60, 2, 10, QLatin1Char('0'));
}

QColor PvpBattleState::barColor() const
{
    const QColor from(0xE8, 0xA5, 0x00);
    const QColor to(0xE5, 0x48, 0x4D);
    const double v = std::clamp(elapsedFraction(), 0.0, 1.0);
    // Each channel moves in a straight line with the elapsed share: halfway, the colour is 231,
    // 119, 39.
    auto mix = [v](int a, int b) { return int(std::lround(a + (b - a) * v)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

void PvpBattleState::scheduleTick()
{
    // One timer at most is pending, and none while the clock is frozen.
    if (!m_clockStarted || m_frozenElapsedMs || m_tickTimer) return;
    const qint64 leftMs = m_clock->now().msecsTo(m_endTime);
    if (leftMs <= 0) {
        // Goes through the clock even with no time left: calling onTick() directly would submit
        // from within start(), before the opponent is set.
        m_tickTimer = m_clock->callLater(0, this, [this] { onTick(); });
        return;
    }
    // On the whole seconds of the time left, so the label turns with the second.
    const qint64 step = leftMs % 1000 == 0 ? 1000 : leftMs % 1000;
    m_tickTimer = m_clock->callLater(step, this, [this] { onTick(); });
}

void PvpBattleState::onTick()
{
    // The timer has fired, so its id must go first; scheduleTick() refuses to set another while
    // one is held.
    m_tickTimer.reset();
    emit tick();
    if (m_frozenElapsedMs) return;
    if (endPassed()) {
        // Time is up: the open result dialog (none yet) and the submission.
        stopClock();
        emit changed();
        submit();
        return;
    }
    scheduleTick();
}

void PvpBattleState::stopClock()
{
    if (!m_clockStarted || m_frozenElapsedMs) return;
    // Read while the clock still runs; from here on elapsedMs() returns this value. The guard
    // above makes a second stop harmless, as when time runs out and submit() stops the clock
    // again.
    m_frozenElapsedMs = elapsedMs();
    if (m_tickTimer) m_clock->cancel(*m_tickTimer);
    m_tickTimer.reset();
    emit tick();
    // A player who finished early waits at most until the end time: the
    // waiting result turns into the outcome then.
    const qint64 leftMs = m_clock->now().msecsTo(m_endTime);
    if (leftMs > 0) m_clock->callLater(leftMs, this, [this] { emit changed(); });
}

void PvpBattleState::onResumed()
{
    // A submission that is under way or has succeeded needs nothing from a return to the app.
    if (!m_clockStarted || m_submitting) return;
    if (m_clock->now() < m_endTime) {
        // A clock stopped by a failed submission runs on from the wall time.
        m_frozenElapsedMs.reset();
        emit tick();
        scheduleTick();
        return;
    }
    // Time ran out while the app was away, so the answers go out now. After a failed submission
    // this sends them again in a newly built body.
    stopClock();
    submit();
}

QString PvpBattleState::dialog() const
{
    switch (m_dialog) {
    case Dialog::none: return QStringLiteral("none");
    case Dialog::submitting: return QStringLiteral("submitting");
    case Dialog::failed: return QStringLiteral("failed");
    case Dialog::result: return QStringLiteral("result");
    }
    return {};
}

QString PvpBattleState::outcome() const
{
    // Until the opponent has finished or the time is over, the scores may still change and decide
    // nothing.
    if (!m_opponentFinished && !endPassed()) return QStringLiteral("waiting");
    // Steps of 2 and 0.5 are exact in binary, so equal scores compare as equal and give a tie.
    if (m_my.score > m_opponent.score) return QStringLiteral("won");
    if (m_my.score < m_opponent.score) return QStringLiteral("lost");
    return QStringLiteral("tie");
}

#include "moc_battle_state.cpp"
