/*
 * Lets one process per user own a local socket and passes the arguments of later starts to it.
 * claim takes a lock file, tries forward, and goes on to listen only if nobody answers. The
 * constructor wires the receiving side, which decodes the string list that forward wrote and emits
 * argumentsReceived. Both ends ask the kernel for the other's user id before any arguments are
 * exchanged. Sending uses blocking waits and works before the event loop runs; receiving needs the
 * loop.
 */
#include "single_instance.h"

#include "utils/logging/logging_manager.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QFile>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace single_instance_detail {

constexpr int kConnectTimeoutMs = 500;
constexpr int kLockTimeoutMs = 5000;
constexpr int kMaxMessageBytes = 64 * 1024;

// The user id of the process at the other end of a local socket.
std::optional<uid_t> peerUid(qintptr descriptor)
{
    if (descriptor < 0) return std::nullopt;
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return credentials.uid;
}

// The mask 077 covers all group and other bits: mode 0700 passes, while 0750 leaves 050 and fails.
bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// QLocalServer puts a relative name in the temporary folder, so this does the same to keep the
// lock file beside the socket.
QString fullPathOf(const QString &name)
{
    return QFileInfo(name).isAbsolute() ? name : QDir::tempPath() + QLatin1Char('/') + name;
}

} // namespace single_instance_detail

QString SingleInstance::privateRuntimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return single_instance_detail::isPrivateFolder(folder) ? folder : QString();
}

// An empty folder must stay an empty name, because claim reads that as "no check possible";
// appending anyway would give a path in the root folder.
QString SingleInstance::defaultName()
{
    const QString folder = privateRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/zolvani-instance");
}

SingleInstance::SingleInstance(QString name, QObject *parent) : QObject(parent), m_name(std::move(name))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // An unknown peer is an empty optional, which differs from every user id and is
            // therefore refused too.
            if (single_instance_detail::peerUid(socket->socketDescriptor()) != ::geteuid()) {
                LoggingManager::logWarning(QStringLiteral("SingleInstance: refused a start of another user"));
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                // Bytes of an unfinished message stay buffered, so this limit applies to the whole
                // message and not to one read.
                if (socket->bytesAvailable() > single_instance_detail::kMaxMessageBytes) {
                    socket->abort();
                    return;
                }
                QDataStream in(socket);
                // A message may arrive in pieces. If only 10 of 40 bytes are there, the commit
                // fails, the bytes are put back, and the next readyRead decodes from the start.
                in.startTransaction();
                QStringList arguments;
                in >> arguments;
                if (!in.commitTransaction()) return; // wait for the rest
                emit argumentsReceived(arguments);
                // Closing the connection ends the sender's waitForDisconnected.
                socket->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::claim(const QStringList &arguments)
{
    if (m_name.isEmpty()) {
        LoggingManager::logWarning(QStringLiteral(
            "SingleInstance: no private runtime folder (XDG_RUNTIME_DIR); running without the one-instance check"));
        return true;
    }
    // Held from the first look until this start listens: a second start
    // waits here and then finds the listener.
    QLockFile lock(single_instance_detail::fullPathOf(m_name) + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // stale only when its owner is gone
    if (!lock.tryLock(single_instance_detail::kLockTimeoutMs)) {
        LoggingManager::logWarning(QStringLiteral("SingleInstance: the start lock is held; running without listening"));
        // Without the lock this start may still hand over its arguments, but it must not listen or
        // remove a socket. Both other outcomes mean run.
        return forward(arguments) != Forward::delivered;
    }

    switch (forward(arguments)) {
    case Forward::delivered: return false;
    case Forward::refused:
        // Something that is not a running instance of this user: never talk
        // to it, never remove it.
        LoggingManager::logWarning(QStringLiteral("SingleInstance: the instance socket is held by something "
                                                  "else; running without listening"));
        return true;
    case Forward::nobodyListens: break;
    }
    if (listen()) return true;
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody accepted a connection on it just now, under the lock: a
        // socket file left by a start that crashed.
        QLocalServer::removeServer(m_name);
        if (listen()) return true;
    }
    LoggingManager::logWarning(QStringLiteral("SingleInstance: cannot listen: ") + m_server.errorString());
    return true;
}

SingleInstance::Forward SingleInstance::forward(const QStringList &arguments)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(single_instance_detail::kConnectTimeoutMs)) {
        const auto error = socket.error();
        // Only a missing socket or a refused connection shows that nobody listens. A timeout may
        // be a busy instance, so it must not lead claim to remove the socket.
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
            ? Forward::nobodyListens
            : Forward::refused;
    }
    // The arguments may hold a link with a sign-in token: only for this user.
    if (single_instance_detail::peerUid(socket.socketDescriptor()) != ::geteuid()) {
        socket.abort();
        return Forward::refused;
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The reader decodes with the same stream defaults, so a change of format or version has to be
    // made on both sides.
    out << arguments;
    socket.write(bytes);
    socket.waitForBytesWritten(single_instance_detail::kConnectTimeoutMs);
    socket.waitForDisconnected(single_instance_detail::kConnectTimeoutMs);
    return Forward::delivered;
}

bool SingleInstance::listen()
{
    // Must precede listen, which applies the option when it creates the socket.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(m_name);
}

#include "moc_single_instance.cpp"
