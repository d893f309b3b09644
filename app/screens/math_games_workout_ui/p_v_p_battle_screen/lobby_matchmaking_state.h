#pragma once

#include "core/router/tab_on_screen.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

class SocketIoClient;

// The search for a random opponent: asks the server when the page opens,
// takes the room it sends, and a second later puts the battle in the page's
// place. Leaving before a match withdraws the player; leaving after it (even
// within that second) opens nothing and withdraws nothing.
class RandomMatchmakingState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool matchFound READ matchFound NOTIFY changed)
    // The room sent was not a whole room, or the connection went (or could
    // not be made at all) while searching: the page says so and offers the
    // way back.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    // "Finding an opponent…", "Match found!", or "Connection lost" once the
    // search ended without a match.
    Q_PROPERTY(QString headline READ headline NOTIFY changed)

public:
    // From the room's arrival to the battle.
    static constexpr int battleDelayMs = 1000;

    explicit RandomMatchmakingState(QObject *parent = nullptr);
    ~RandomMatchmakingState() override;

    // Tests: the clock of the second before the battle.
    static Clock *&clockOverride();

    bool matchFound() const { return m_matchFound; }
    bool failed() const { return !m_failureText.isEmpty(); }
    QString failureText() const { return m_failureText; }
    QString headline() const;

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;

    // The back control and "Cancel".
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    void roomData(const QJsonValue &payload);
    void connectionLost(const QString &reason);
    void connectionGivenUp();
    void leave();

    QPointer<SocketIoClient> m_socket;
    quint64 m_listener = 0;
    bool m_matchFound = false;
    QString m_failureText;
    QMetaObject::Connection m_lostConnection;
    QMetaObject::Connection m_givenUp;
    QMetaObject::Connection m_closing;
    bool m_left = false;
    std::optional<mathbattle::WorkoutChallengeRoomData> m_room;
    Clock &m_clock;
    Clock::TimerId m_battleTimer = 0;
};
