#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class SocketIoPeerProcess;

// A real Socket.IO server for tests, on 127.0.0.1 with an ephemeral port: one
// server of socketio_peer.py (python-socketio on aiohttp), whose process the
// test executable starts once and shares. Tests drive the server with commands
// and read what it saw from its reports.
class SocketIoPeer {
public:
    struct Options {
        QString path = QStringLiteral("socket.io");
        double pingIntervalSeconds = 25;
        double pingTimeoutSeconds = 20;
        QStringList namespaces{QStringLiteral("/")};
        // When set, connections whose auth map lacks {"token": token} are refused.
        QString token;
        // Listen on this port (0: any free one); a test restarts a server on the port it had.
        int port = 0;
        // Events ({"event", "args"}) sent to every client right after it connected.
        QJsonArray onConnect;
    };

    SocketIoPeer();
    explicit SocketIoPeer(Options options);
    ~SocketIoPeer();
    SocketIoPeer(const SocketIoPeer &) = delete;
    SocketIoPeer &operator=(const SocketIoPeer &) = delete;

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    // http://127.0.0.1:<port> followed by the namespace, if one is given.
    QUrl url(const QString &nsp = {}) const;

    // Sends a command ({"cmd": ...}) and waits until the peer has carried it out.
    bool command(QJsonObject command, int timeoutMs = 5000);
    bool emitToAll(const QString &event, const QJsonArray &args, const QString &nsp = QStringLiteral("/"));
    bool kickAll(const QString &nsp = QStringLiteral("/"));
    bool dropAll(const QString &nsp = QStringLiteral("/"));

    QList<QJsonObject> reports() const;
    QList<QJsonObject> reportsOf(const QString &type) const;
    // The "event" reports of one event name, oldest first.
    QList<QJsonObject> events(const QString &eventName) const;
    // The names of all events the peer received, in order.
    QStringList eventNames() const;
    int connectCount() const { return reportsOf(QStringLiteral("connect")).size(); }

private:
    SocketIoPeerProcess &m_process;
    int m_server = 0;
    int m_port = 0;
};

// Runs the event loop until `condition` holds or the time is up; true when it held.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
