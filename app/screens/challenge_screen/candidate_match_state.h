#pragma once

#include "core/router/tab_on_screen.h"
#include "core/socket/socketio_client.h"
#include "response/challenge_models/challenge_room_model.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/time/clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <memory>

class ChallengeSounds;

// The matchmaking page: waits on the hub's socket for the first room the
// service pairs the student into, lets the student cancel while it waits,
// then shows both players for a five-second countdown and puts the quiz in
// its place, closing the socket as it goes. It uses the socket but does not
// own it: leaving the page only removes its own handler.
class CandidateMatchState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject *socket READ socketObject WRITE setSocket NOTIFY changed)
    Q_PROPERTY(bool sfxEnabled READ sfxEnabled WRITE setSfxEnabled NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(bool popAllowed READ popAllowed NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    Q_PROPERTY(QString player1Name READ player1Name NOTIFY changed)
    Q_PROPERTY(QString player1Picture READ player1Picture NOTIFY changed)
    Q_PROPERTY(QString player2Name READ player2Name NOTIFY changed)
    Q_PROPERTY(QString player2Picture READ player2Picture NOTIFY changed)
    // 0 to 1 over the five seconds; 0 until the countdown starts.
    Q_PROPERTY(double countdownValue READ countdownValue NOTIFY ticked)
    Q_PROPERTY(QString countdownLabel READ countdownLabel NOTIFY ticked)

public:
    enum class Phase { Searching, Cancelled, Versus, Leaving };
    Q_ENUM(Phase)

    static constexpr qint64 kVersusDelayMs = 500;
    static constexpr qint64 kCountdownDelayMs = 700;
    static constexpr qint64 kCountdownMs = 5000;
    static constexpr qint64 kTickMs = 40;

    explicit CandidateMatchState(QObject *parent = nullptr);
    ~CandidateMatchState() override;

    // Tests: the clock of the waits and the countdown, before the start.
    void setClock(Clock *clock) { m_clock = clock; }
    // The clock of every page given none (null: the system's); a test of the
    // whole program hands one that need not wait out the versus scene.
    static void setDefaultClock(Clock *clock);

    QObject *socketObject() const;
    void setSocket(QObject *socket);
    bool sfxEnabled() const { return m_sfx; }
    void setSfxEnabled(bool on);

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;
    void onPageClosed() override;

    // Listens for the room and loads the clips.
    void start();
    // The Cancel button, the header's back and the back action while searching.
    Q_INVOKABLE void cancel();
    // The back action: cancels while searching; once paired it only says why not.
    Q_INVOKABLE void back();

    Phase phase() const { return m_phase; }
    bool popAllowed() const { return m_phase == Phase::Cancelled; }
    QString headline() const;
    QString subline() const;
    QString player1Name() const { return m_room ? m_room->user1Data.firstName.toUpper() : QString(); }
    QString player1Picture() const { return m_room ? m_room->user1Data.profilePic : QString(); }
    QString player2Name() const { return m_room ? m_room->user2Data.firstName.toUpper() : QString(); }
    QString player2Picture() const { return m_room ? m_room->user2Data.profilePic : QString(); }
    double countdownValue() const { return m_countdown; }
    QString countdownLabel() const;
    const std::shared_ptr<const ChallengeRoomModel> &room() const { return m_room; }

    // Whole seconds shown for countdown value `value`: 5 down to 1, never 0.
    static int secondsShown(double value);

signals:
    void changed();
    void ticked();

private:
    Clock &clock() const;
    void onRoom(const QJsonValue &payload);
    void startMatchmaking();
    void startCountdown();
    void tick();
    void navigateToQuiz();
    void proceedToQuiz();
    void setPhase(Phase phase);
    void didChangeAppLifecycleState(AppLifecycle::State state);
    void connectionLost(const QString &reason);
    // A room that cannot be the student's match ends the search with the
    // hub's error.
    void refuseRoom(const QString &why, std::exception_ptr error = nullptr);
    // The search is over: the page goes back to the hub after this frame.
    void endSearch();
    void releaseSocket();

    Clock *m_clock = nullptr;
    QPointer<SocketIoClient> m_socket;
    quint64 m_roomHandler = 0;
    QMetaObject::Connection m_lostConnection;
    QMetaObject::Connection m_givenUp;
    bool m_sfx = true;
    bool m_started = false;
    bool m_navigated = false;
    bool m_quizWaiting = false;
    bool m_closed = false;
    Phase m_phase = Phase::Searching;
    std::shared_ptr<const ChallengeRoomModel> m_room;
    QDateTime m_countdownStart;
    double m_countdown = 0;
    Clock::TimerId m_timer = 0;
    std::unique_ptr<ChallengeSounds> m_sounds;
};
