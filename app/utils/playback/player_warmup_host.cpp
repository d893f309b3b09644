/*
 * Answers the "player_warmup" channel and, for "preconnect", opens a short-lived socket to the
 * host of the given address. A call passes from the handler to preconnect(), which checks the
 * address and the number of open sockets, then returns at once while the connection goes on by
 * itself. Success, error and timeout all end in one closing step, which gives the socket's place
 * in m_open back.
 */
#include "utils/playback/player_warmup_host.h"

#include "core/channels/method_channel.h"
#include "utils/logging/logging_manager.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QVariantMap>

PlayerWarmupHost &PlayerWarmupHost::instance()
{
    static PlayerWarmupHost host;
    return host;
}

void PlayerWarmupHost::install()
{
    MethodChannels::instance().setHandler(
        QStringLiteral("player_warmup"), [](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            if (method == QLatin1String("warmUp")) co_return QVariant(true);
            if (method == QLatin1String("preconnect")) {
                const QUrl url(arguments.toMap().value(QStringLiteral("url")).toString());
                co_return QVariant(instance().preconnect(url));
            }
            throw ChannelNotImplemented(QStringLiteral("player_warmup.") + method);
        });
}

bool PlayerWarmupHost::preconnect(const QUrl &url)
{
    // Only the web schemes the player streams from; anything else is not a
    // playback host and is not contacted.
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    // A relative address, another scheme or a missing host is answered with false, before a socket
    // exists or m_open changes.
    if (!url.isValid() || (!secure && scheme != QLatin1String("http")) || url.host().isEmpty()) return false;
    if (m_open >= kMaxOpen) return false;
    // A port named in the address wins; otherwise 443 serves https and 80 serves http.
    const quint16 port = quint16(url.port(secure ? 443 : 80));

    QAbstractSocket *socket = nullptr;
    if (secure) {
        auto *ssl = new QSslSocket(this);
        // The handshake itself is the point; a refused certificate just ends it.
        connect(ssl, &QSslSocket::encrypted, ssl, &QAbstractSocket::disconnectFromHost);
        connect(ssl, &QSslSocket::sslErrors, ssl, &QAbstractSocket::abort);
        ssl->connectToHostEncrypted(url.host(), port);
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        connect(socket, &QAbstractSocket::connected, socket, &QAbstractSocket::disconnectFromHost);
        socket->connectToHost(url.host(), port);
    }
    ++m_open;
    // Several endings can reach the same socket, for instance an error and later the timer. The
    // property lets only the first one lower m_open, and the QPointer covers a socket that is
    // already deleted.
    auto finish = [this, socket = QPointer<QAbstractSocket>(socket)] {
        if (!socket || socket->property("zvWarmupDone").toBool()) return;
        socket->setProperty("zvWarmupDone", true);
        --m_open;
        socket->abort();
        socket->deleteLater();
    };
    // Queued, so that the socket is not aborted from inside its own signal.
    connect(socket, &QAbstractSocket::disconnected, this, finish, Qt::QueuedConnection);
    connect(socket, &QAbstractSocket::errorOccurred, this, [finish, host = url.host()](QAbstractSocket::SocketError) {
        // The host only: the address carries the signature.
        LoggingManager::logDebug(QStringLiteral("player preconnect to %1 did not stand").arg(host));
        finish();
    }, Qt::QueuedConnection);
    // With the socket as context, the timer's call is dropped once the socket is deleted.
    QTimer::singleShot(kConnectTimeoutMs, socket, finish);
    return true;
}
