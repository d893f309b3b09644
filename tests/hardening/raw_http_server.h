#pragma once
// A hostile loopback HTTP server on the test's own event loop: it answers
// every request with a header and then either an endless body (as fast as
// the client takes it) or one byte at a time on a slow drip. It counts what
// it sent, so a test can tell whether the client kept taking it in.
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace raw_http {

class RawHttpServer : public QObject {
public:
    enum class Mode { flood, drip };

    RawHttpServer(Mode mode, qint64 bodyBytes, bool announceLength = true, int dripIntervalMs = 200)
        : m_mode(mode), m_bodyBytes(bodyBytes), m_announce(announceLength), m_dripMs(dripIntervalMs)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onRequest(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    qint64 bytesSent() const { return m_sent; }
    int connections() const { return m_connections; }

private:
    void onRequest(QTcpSocket *socket)
    {
        m_buffers[socket] += socket->readAll();
        if (!m_buffers[socket].contains("\r\n\r\n") || socket->property("answered").toBool()) return;
        socket->setProperty("answered", true);
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        if (m_announce) head += "Content-Length: " + QByteArray::number(m_bodyBytes) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        auto remaining = std::make_shared<qint64>(m_bodyBytes);
        if (m_mode == Mode::flood) {
            // Keeps about 1 MiB queued: the client's reading is what paces it.
            const auto topUp = [this, socket, remaining] {
                static const QByteArray chunk(256 * 1024, ' ');
                while (*remaining > 0 && socket->bytesToWrite() < 1024 * 1024
                       && socket->state() == QAbstractSocket::ConnectedState) {
                    const qint64 n = qMin<qint64>(*remaining, chunk.size());
                    socket->write(chunk.constData(), n);
                    *remaining -= n;
                    m_sent += n;
                }
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
            topUp();
        } else {
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [this, socket, remaining, timer] {
                if (*remaining <= 0 || socket->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                socket->write(" ", 1);
                --*remaining;
                ++m_sent;
            });
            timer->start(m_dripMs);
        }
    }

    QTcpServer m_server;
    Mode m_mode;
    qint64 m_bodyBytes;
    bool m_announce;
    int m_dripMs;
    qint64 m_sent = 0;
    int m_connections = 0;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Peak resident memory of this process so far, in KiB (for the figures the
// tests print; never asserted).
inline qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace raw_http
