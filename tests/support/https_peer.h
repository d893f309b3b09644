#pragma once

// A real https server on the loopback for pictures fetched from outside the
// service. Its certificate and key are made by openssl for the run, in a
// folder that goes with it; trust() makes the process trust it.
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTemporaryDir>

namespace test_env {

// Answers GET by its path: "/cert.png" a small picture, "/huge.png" a
// picture of `hugeBytes`, "/to-http" a redirect to the same picture over http.
class HttpsPeer {
public:
    bool start()
    {
        if (!keys.isValid()) return false;
        const QString key = keys.filePath("key.pem"), cert = keys.filePath("cert.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                                  "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(60'000) || openssl.exitCode() != 0) return false;
        QFile certFile(cert), keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
        certificate = QSslCertificate(&certFile, QSsl::Pem);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(certificate);
        conf.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(conf);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [this] {
            while (auto *socket = qobject_cast<QSslSocket *>(server.nextPendingConnection())) {
                QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return server.listen(QHostAddress::LocalHost);
    }
    QString url(const QString &path) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(path); }

    QTemporaryDir keys;
    QSslCertificate certificate;
    QSslServer server;
    QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(2000, 'p');
    qint64 hugeBytes = 0;
    QStringList asked;

private:
    void answer(QSslSocket *socket)
    {
        QByteArray &buffer = pending[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) return;
        const QByteArray path = buffer.split(' ').value(1);
        pending.remove(socket);
        asked << QString::fromLatin1(path);
        QByteArray head, body;
        if (path == "/to-http") {
            head = "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/cert.png\r\nContent-Length: 0\r\n";
        } else {
            body = path == "/huge.png" ? QByteArray(hugeBytes, 'h') : picture;
            head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        }
        socket->write(head + "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QHash<QSslSocket *, QByteArray> pending;
};

// While one lives, the process trusts the peer's certificate.
class TrustedPeer {
public:
    explicit TrustedPeer(const HttpsPeer &peer) : m_saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_saved;
        trusting.addCaCertificate(peer.certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedPeer() { QSslConfiguration::setDefaultConfiguration(m_saved); }
    TrustedPeer(const TrustedPeer &) = delete;
    TrustedPeer &operator=(const TrustedPeer &) = delete;

private:
    QSslConfiguration m_saved;
};

} // namespace test_env
