#include "single_instance.h"

#include <QDataStream>
#include <QLocalSocket>
#include <unistd.h>

namespace {
constexpr int kConnectTimeoutMs = 500;
constexpr int kMaxMessageBytes = 64 * 1024;
} // namespace

QString SingleInstance::defaultName()
{
    return QStringLiteral("zolvani-") + QString::number(::getuid());
}

SingleInstance::SingleInstance(QString name, QObject *parent) : QObject(parent), m_name(std::move(name))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->bytesAvailable() > kMaxMessageBytes) {
                    socket->abort();
                    return;
                }
                QDataStream in(socket);
                in.startTransaction();
                QStringList arguments;
                in >> arguments;
                if (!in.commitTransaction()) return; // wait for the rest
                emit argumentsReceived(arguments);
                socket->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::claim(const QStringList &arguments)
{
    if (forward(arguments)) return false;
    if (listen()) return true;
    // A socket left by a program that crashed: nobody answered, so take it over.
    QLocalServer::removeServer(m_name);
    listen();
    return true;
}

bool SingleInstance::forward(const QStringList &arguments)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << arguments;
    socket.write(bytes);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.waitForDisconnected(kConnectTimeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(m_name);
}
