#pragma once

#include "core/router/tab_on_screen.h"
#include "utils/socket_service/math_game_socket.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The 1v1 start page: it holds the room-joined slot while it is open (a room
// page opened above it holds the slot for itself meanwhile and gives it back
// when it closes), opens the battle above itself when the room it joined by
// code is ready, and reconnects on the return to the foreground. A room it
// did not ask to join (the answer to a room of one's own, left before the
// friend came in) opens nothing: the student chose to leave it.
class StartPvpState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A join waits for the connection to come back.
    Q_PROPERTY(bool joinWaiting READ joinWaiting NOTIFY changed)

public:
    explicit StartPvpState(QObject *parent = nullptr);
    ~StartPvpState() override;

    bool joinWaiting() const { return !m_waitingCode.isEmpty(); }

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;

    // The code sheet's "Join": false (the sheet stays) when the code is empty
    // once its blanks are removed; otherwise joins now, or as soon as the
    // connection is back.
    Q_INVOKABLE bool joinByCode(const QString &typed);
    Q_INVOKABLE void playOnline();
    Q_INVOKABLE void createRoom();
    // Opens the scanner from the code sheet holding `typed`. When the scanner
    // closes with this page back on top, `scanClosed` hands the sheet its
    // code again: the text read, or else what was typed before.
    Q_INVOKABLE void scanCode(const QString &typed = QString());

signals:
    void changed();
    void scanClosed(const QString &code);

private:
    void joinRoom(const QString &code);
    void roomJoined(const QJsonValue &payload);
    void release();

    QPointer<SocketIoClient> m_socket;
    mathgame::SocketService::Slot<mathgame::SocketService::PayloadHandler>::Hold m_joined;
    QMetaObject::Connection m_lifecycle;
    QMetaObject::Connection m_waitingConnect;
    QMetaObject::Connection m_waitingGivenUp;
    QString m_waitingCode;
    // A join by code went out (or waits for the connection) and has had no room yet.
    bool m_joinAsked = false;
};
