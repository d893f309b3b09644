#pragma once

// Proof that a client has taken every event the peer sent before now: the
// peer sends one more event, of a name no code listens to, and the client
// handles events in the order they came. A test that checks an event
// changed nothing waits for this instead of for time.

#include "support/test_env.h"
#include "core/socket/socketio_client.h"

#include <QJsonArray>
#include <QTest>

namespace test_env {

// `peer` is a test server with emitToAll(event, args) to the clients on the
// default namespace.
template <class Peer>
bool eventsTaken(Peer &peer, SocketIoClient &client)
{
    static int serial = 0;
    const QString name = QStringLiteral("test-barrier-%1").arg(++serial);
    bool taken = false;
    const quint64 handler = client.once(name, [&](const SocketIoEvent &) { taken = true; });
    const bool sent = peer.emitToAll(name, QJsonArray()) && test_env::waitFor([&] { return taken; }, 10000);
    client.off(handler);
    return sent;
}

} // namespace test_env

namespace test_env {

// Proof that the peer has every event the client sent before now: the client
// sends one more, and one connection keeps the order of what it sends.
template <class Peer>
bool eventsSent(Peer &peer, SocketIoClient &client)
{
    static int serial = 0;
    const QString name = QStringLiteral("test-barrier-sent-%1").arg(++serial);
    client.emitEvent(name);
    return test_env::waitFor([&] { return !peer.events(name).isEmpty(); }, 10000);
}

} // namespace test_env
