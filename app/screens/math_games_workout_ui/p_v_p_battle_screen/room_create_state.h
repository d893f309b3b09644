#pragma once

#include "core/router/tab_on_screen.h"
#include "utils/socket_service/math_game_socket.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <functional>

// A private room: asked for once the connection is open, its code shown as
// text and QR code until the friend joins, kept through a lost connection
// (rejoined with the same code, or asked for again when no code had come),
// and the battle put in the page's place when the friend is in.
class CreateRoomState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "connecting", "created", "failed" (the server's answer was unusable,
    // or the server could not be reached again).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString roomCode READ roomCode NOTIFY changed)
    // What the QR code shows: the code, or "WAITING" while it is empty.
    Q_PROPERTY(QString qrText READ qrText NOTIFY changed)
    Q_PROPERTY(bool battleStarting READ battleStarting NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)

public:
    explicit CreateRoomState(QObject *parent = nullptr);
    ~CreateRoomState() override;

    QString phase() const;
    QString roomCode() const { return m_roomCode; }
    QString qrText() const { return m_roomCode.isEmpty() ? QStringLiteral("WAITING") : m_roomCode; }
    bool battleStarting() const { return m_battleStarting; }
    QString failureText() const { return m_failureText; }

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;

    // The code card: copies a held code and says so; nothing without one.
    Q_INVOKABLE bool copyCode();
    // The back control and "Cancel".
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    // Runs `ask` now when connected, else at the next connect (replacing
    // whatever else waited for it).
    void whenConnected(std::function<void()> ask);
    void createRoom();
    void rejoinRoom();
    void reconnected();
    void roomCreated(const QJsonValue &payload);
    void roomJoined(const QJsonValue &payload);
    void fail(const QString &text);
    void leave();

    QPointer<SocketIoClient> m_socket;
    mathgame::SocketService::Slot<mathgame::SocketService::Handler>::Hold m_reconnectedHold;
    mathgame::SocketService::Slot<mathgame::SocketService::PayloadHandler>::Hold m_createdHold;
    mathgame::SocketService::Slot<mathgame::SocketService::PayloadHandler>::Hold m_joinedHold;
    QMetaObject::Connection m_pendingConnect;
    QMetaObject::Connection m_givenUp;
    QMetaObject::Connection m_lifecycle;
    QMetaObject::Connection m_closing;
    bool m_created = false;
    bool m_battleStarting = false;
    bool m_left = false;
    QString m_roomCode;
    QString m_failureText;
    // The connection (its session id) a create or rejoin went out on: a
    // connection that comes back is told of twice (the reconnection and the
    // connect after it), and a create waiting for a late first connect must
    // not be sent again by the reconnection handler.
    QString m_askedOn;
};
