// The picture shared beside a certificate's text, fetched from a real https
// peer on the loopback whose certificate and key are made for the run.
#include "utils/share/share_image.h"

#include "support/coro_wait.h"
#include "support/file_modes.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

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

class ShareImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.start()) << "no https peer";
        saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(peer.certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        QDir(share_image::folder()).removeRecursively();
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(saved); }

    HttpsPeer peer;
    QSslConfiguration saved;
};

int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

TEST_F(ShareImageTest, AnHttpsPictureIsKeptForItsUserAlone)
{
    const auto path = test_env::wait(share_image::fetch(QUrl(peer.url("/cert.png"))));
    ASSERT_TRUE(path.has_value());
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), peer.picture);
    const QString folder = QFileInfo(*path).absolutePath();
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/share");
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(*path), 0600);
    EXPECT_TRUE(file_modes::openToOthers(folder).isEmpty());
}

TEST_F(ShareImageTest, WhatIsNotASafePictureGivesNone)
{
    peer.hugeBytes = 64 << 10;
    test_env::ScopedSetting limit("ZOLVANI_MAX_PICTURE_BYTES", QByteArray::number(16 << 10));
    const struct {
        QString url;
        const char *why;
    } cases[] = {
        {peer.url("/cert.png").replace("https:", "http:"), "plain http"},
        {peer.url("/to-http"), "a redirect to http"},
        {peer.url("/huge.png"), "over the picture limit"},
        {QStringLiteral("file:///etc/passwd"), "a local file"},
        {QString(), "no address"},
    };
    for (const auto &c : cases) {
        const auto path = test_env::wait(share_image::fetch(QUrl(c.url)));
        EXPECT_FALSE(path.has_value()) << c.why;
    }
    EXPECT_FALSE(peer.asked.contains("/cert.png")) << "the http picture was never fetched";
    EXPECT_TRUE(peer.asked.contains("/huge.png"));
    EXPECT_TRUE(QDir(share_image::folder()).isEmpty());
}
