// A download onto a nearly full disk: a real small volume, a tmpfs mounted in
// a mount namespace of the downloader's own, so nothing outside it sees the
// volume or has to clean it up.
#include "pdf_fixture.h"

#include "support/test_paths.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace pdf_full_disk_test {

// Answers every request with the PDF signature and then filler bytes for as
// long as they are read, announcing no length.
class EndlessPeer : public QObject {
public:
    EndlessPeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool()) return;
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\ncontent-type: application/pdf\r\nconnection: close\r\n\r\n%PDF-1.4\n");
                    auto *timer = new QTimer(socket);
                    connect(timer, &QTimer::timeout, socket, [socket] {
                        if (socket->bytesToWrite() < 1048576) socket->write(QByteArray(65536, 'x'));
                    });
                    timer->start(1);
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/endless.pdf").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

class PdfFullDisk : public pdf_fixture::PdfTest {};

TEST_F(PdfFullDisk, ABodyWithoutALengthStopsBeforeItFillsTheDisk)
{
    QTemporaryDir folder;
    const QString base = folder.path();
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/support")));
    EndlessPeer peer;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString script = QStringLiteral("mount -t tmpfs -o size=4m tmpfs \"$1/support\" || exit 77; exec \"$2\" \"$1\" \"$3\"");
    child.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                            QStringLiteral("sh"), base, test_paths::binary("/" ZV_PDF_DOWNLOAD_CHILD), peer.url()});
    if (!child.waitForStarted(10000)) GTEST_SKIP() << "no unshare here";
    // The peer answers on this thread: wait with the event loop running.
    QByteArray said;
    const bool reported = QTest::qWaitFor([&] {
        said += child.readAllStandardOutput();
        return (said.contains("left ") && said.endsWith('\n')) || child.state() != QProcess::Running;
    }, 60000);
    child.kill();
    child.waitForFinished(10000);
    said += child.readAllStandardOutput();
    if (!said.contains("opening")) GTEST_SKIP() << "no mount of a small volume here";
    ASSERT_TRUE(reported) << said.toStdString();
    EXPECT_TRUE(said.contains("failed: Not enough space\n")) << said.toStdString();
    // Nothing of the endless body is kept to fill the disk.
    EXPECT_TRUE(said.contains("left 0\n")) << said.toStdString();
}

} // namespace pdf_full_disk_test
