#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QAbstractSocket;

// The desktop side of the "player_warmup" channel. "preconnect" resolves a
// playback host and opens one connection to it (TLS for https), so that the
// name lookup and the server's first handshake are done before the player
// asks for its playlist; the connection is closed once it stands.
// "warmUp" has nothing to prepare here: each player creates its own engine.
class PlayerWarmupHost : public QObject {
    Q_OBJECT
public:
    static PlayerWarmupHost &instance();
    // Registers the channel's handler; the composition root calls it once.
    static void install();

    // Connections opened and not yet closed.
    int openConnections() const { return m_open; }

    // At most this many connections are underway at once; more are dropped.
    static constexpr int kMaxOpen = 4;
    // A connection that does not stand by then is abandoned.
    static constexpr int kConnectTimeoutMs = 10000;

private:
    PlayerWarmupHost() = default;
    bool preconnect(const QUrl &url);

    int m_open = 0;
};
