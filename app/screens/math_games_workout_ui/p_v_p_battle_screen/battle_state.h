#pragma once

#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "utils/time/clock.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SocketIoClient;

namespace mathbattle {

// One question of the battle as this player has met it.
struct QuestionState {
    QString userAnswer;
    qint64 timeTaken = 0; // whole seconds, summed over visits
    bool visited = false;
};

// The live score of a set of answers: +2 for each answer equal to the
// question's answer as text, -0.5 for each other answer; unanswered
// questions count nothing.
struct LiveScore {
    double score = 0;
    int attempted = 0;
    static LiveScore of(const QList<WorkoutChallengeQuestion> &questions, const QList<QuestionState> &states);
};

// The battle's submission body: keys in the service's order.
QByteArray submissionBody(const QString &userId, qint64 timeSpent, const QString &roomId,
                          const QList<WorkoutChallengeQuestion> &questions, const QList<QuestionState> &states);

} // namespace mathbattle

// The battle itself: both players answer the room's questions against one
// clock (each device runs its own from the moment the page opens), see each
// other's live score, and submit once, by the last question, the leave sheet
// or the clock. The result dialog waits until the opponent has finished or
// the time is over, then compares the live scores.
//
// Progress from the socket counts only when it names this battle's room and
// the opponent the room names: the server relays by room, and a message of
// another room or player must not move this board. The page's listener is
// its own: closing the page removes it and nothing else.
//
// The clock is the wall clock from the set-up: a machine that slept or a
// window left in the background finds the bar where the time really is, and
// a battle whose time ran out meanwhile submits at the next tick. After a
// failed submission the clock stands until the window comes back to the
// front: then it runs on when time is left (its end submits afresh), or the
// battle submits afresh at once.
class PvpBattleState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant room READ roomValue WRITE setRoom NOTIFY roomChanged)
    Q_PROPERTY(QObject *socket READ socketObject WRITE setSocket NOTIFY roomChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool lastQuestion READ lastQuestion NOTIFY changed)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    // Some question holds a formula: the page starts the TeX engine as it opens.
    Q_PROPERTY(bool roomHasFormulas READ roomHasFormulas NOTIFY changed)
    Q_PROPERTY(QString myName READ myName NOTIFY changed)
    Q_PROPERTY(QString myScoreText READ myScoreText NOTIFY changed)
    Q_PROPERTY(QString myProgressText READ myProgressText NOTIFY changed)
    Q_PROPERTY(QString opponentName READ opponentName NOTIFY changed)
    Q_PROPERTY(QString opponentScoreText READ opponentScoreText NOTIFY changed)
    Q_PROPERTY(QString opponentProgressText READ opponentProgressText NOTIFY changed)
    Q_PROPERTY(bool opponentFinished READ opponentFinished NOTIFY changed)
    Q_PROPERTY(bool hasClock READ hasClock NOTIFY tick)
    Q_PROPERTY(QString timeText READ timeText NOTIFY tick)
    Q_PROPERTY(double remainingFraction READ remainingFraction NOTIFY tick)
    Q_PROPERTY(QColor barColor READ barColor NOTIFY tick)
    Q_PROPERTY(bool lowTime READ lowTime NOTIFY tick)
    // "none", "submitting", "failed", "result".
    Q_PROPERTY(QString dialog READ dialog NOTIFY changed)
    // "waiting", "won", "lost", "tie" (the result dialog's state).
    Q_PROPERTY(QString outcome READ outcome NOTIFY changed)
    Q_PROPERTY(bool leaveSheetOpen READ leaveSheetOpen NOTIFY changed)

public:
    static constexpr int lowTimeSeconds = 60;
    static constexpr double flingSpeed = 300;

    explicit PvpBattleState(QObject *parent = nullptr);
    ~PvpBattleState() override;

    // The clock of every later battle (tests move it by hand); the system's when none.
    static void setClock(Clock *clock);

    QVariant roomValue() const { return m_roomValue; }
    void setRoom(const QVariant &room);
    QObject *socketObject() const;
    void setSocket(QObject *socket);

    bool loading() const { return m_loading; }
    QString title() const;
    int currentIndex() const { return m_index; }
    int questionCount() const { return int(m_questions.size()); }
    bool lastQuestion() const { return m_index >= questionCount() - 1; }
    QString questionText() const;
    QString answer() const;
    bool roomHasFormulas() const;
    QString myName() const { return m_myName; }
    double myScore() const { return m_my.score; }
    int myAttempted() const { return m_my.attempted; }
    QString myScoreText() const { return QString::number(m_my.score, 'f', 1); }
    QString myProgressText() const { return progressText(m_my.attempted); }
    QString opponentName() const { return m_opponentName; }
    double opponentScore() const { return m_opponent.score; }
    int opponentAttempted() const { return m_opponent.attempted; }
    QString opponentScoreText() const { return QString::number(m_opponent.score, 'f', 1); }
    QString opponentProgressText() const { return progressText(m_opponent.attempted); }
    bool opponentFinished() const { return m_opponentFinished; }
    bool hasClock() const { return m_clockStarted; }
    int secondsLeft() const;
    QString timeText() const;
    double remainingFraction() const { return 1.0 - elapsedFraction(); }
    QColor barColor() const;
    bool lowTime() const { return secondsLeft() <= lowTimeSeconds; }
    QString dialog() const;
    QString outcome() const;
    bool leaveSheetOpen() const { return m_leaveSheetOpen; }
    bool submitting() const { return m_submitting; }
    const QList<mathbattle::QuestionState> &questionStates() const { return m_states; }
    // The body of the last submission, as sent.
    QByteArray lastBody() const { return m_body; }

    void classBegin() override {}
    void componentComplete() override;

    // The number pad: a digit, "-" or "⌫".
    Q_INVOKABLE void pressKey(const QString &key);
    Q_INVOKABLE void clearAnswer();
    // "Save & next", or "Submit" on the last question.
    Q_INVOKABLE void saveAndNext();
    Q_INVOKABLE void skip();
    // The horizontal speed at the end of a drag, in pixels per second.
    Q_INVOKABLE void fling(double velocity);
    Q_INVOKABLE void jumpTo(int index);
    // Back or Escape: the page stays; the leave sheet asks.
    Q_INVOKABLE void askToLeave();
    Q_INVOKABLE void answerLeave(bool submit);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void backToHome();
    // A key of the hardware keyboard; true when it was taken.
    Q_INVOKABLE bool handleKey(int key, const QString &text, bool isAutoRepeat);

signals:
    void roomChanged();
    void changed();
    void tick();

private:
    void start();
    void listen();
    void onOpponentProgress(const QJsonValue &payload);
    void setAnswer(const QString &answer);
    void recordTimeSpent();
    void syncLiveProgress(bool isFinished = false);
    void submit();
    QCoro::Task<> executeSubmission();
    void scheduleTick();
    void onTick();
    void stopClock();
    void onResumed();
    qint64 elapsedMs() const;
    double elapsedFraction() const;
    bool endPassed() const;
    QString progressText(int attempted) const;

    Clock *m_clock;
    QVariant m_roomValue;
    std::shared_ptr<const mathbattle::WorkoutChallengeRoomData> m_room;
    QPointer<SocketIoClient> m_socket;
    quint64 m_listener = 0;
    bool m_started = false;

    QList<mathbattle::WorkoutChallengeQuestion> m_questions;
    QList<mathbattle::QuestionState> m_states;
    int m_index = 0;
    int m_duration = mathbattle::WorkoutChallengeRoomData::defaultDurationSeconds;
    QDateTime m_startedAt;
    QDateTime m_endTime;
    bool m_clockStarted = false;
    std::optional<qint64> m_frozenElapsedMs;
    std::optional<Clock::TimerId> m_tickTimer;
    bool m_loading = true;
    QDateTime m_questionStart;

    QString m_myId;
    QString m_myName;
    QString m_opponentId;
    QString m_opponentName = QStringLiteral("Opponent");
    mathbattle::LiveScore m_my;
    mathbattle::LiveScore m_opponent;
    bool m_opponentFinished = false;
    bool m_finishSent = false;

    enum class Dialog { none, submitting, failed, result };
    Dialog m_dialog = Dialog::none;
    bool m_submitting = false;
    bool m_leaveSheetOpen = false;
    QByteArray m_body;
};
