// A download killed at a random point, then picked up by the next start:
// each time the PDF ends byte for byte as served, or as a partial file the
// next attempt resumes; never as a kept file that does not open.
#include "pdf_fixture.h"

#include "support/test_paths.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace pdf_kill_test {

using pdf_fixture::readFile;

// Serves one PDF slowly (a small piece every few milliseconds), so a kill
// lands inside the body as often as before or after it; answers ranges
// under the validator "v1" like a file server.
class SlowPdfPeer : public QObject {
public:
    QList<QByteArray> heads;

    explicit SlowPdfPeer(QByteArray pdf) : m_pdf(std::move(pdf))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray &pending = m_pending[socket];
                    pending += socket->readAll();
                    if (!pending.contains("\r\n\r\n")) return;
                    const QByteArray head = m_pending.take(socket).toLower();
                    heads << head;
                    answer(socket, head);
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/notes.pdf").arg(m_server.serverPort()); }

private:
    void answer(QTcpSocket *socket, const QByteArray &head)
    {
        const QByteArray size = QByteArray::number(m_pdf.size());
        qint64 from = 0;
        const qsizetype at = head.indexOf("range: bytes=");
        const bool sameFile = !head.contains("if-range:") || head.contains("if-range: \"v1\"");
        if (at >= 0 && sameFile) from = head.mid(at + 13, head.indexOf('-', at + 13) - at - 13).toLongLong();
        QByteArray reply;
        if (from >= m_pdf.size()) {
            socket->write("HTTP/1.1 416 Range Not Satisfiable\r\ncontent-range: bytes */" + size
                          + "\r\ncontent-length: 0\r\nconnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray body = m_pdf.mid(from);
        QByteArray headers = (from > 0 ? "HTTP/1.1 206 Partial Content\r\ncontent-range: bytes " + QByteArray::number(from)
                                             + "-" + QByteArray::number(m_pdf.size() - 1) + "/" + size + "\r\n"
                                       : QByteArray("HTTP/1.1 200 OK\r\n"))
            + "content-type: application/pdf\r\netag: \"v1\"\r\ncontent-length: " + QByteArray::number(body.size())
            + "\r\nconnection: close\r\n\r\n";
        socket->write(headers);
        auto *timer = new QTimer(socket);
        auto offset = std::make_shared<qint64>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, body, offset] {
            socket->write(body.mid(*offset, 8192));
            *offset += 8192;
            if (*offset >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(3);
    }

    QByteArray m_pdf;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

class PdfKill : public pdf_fixture::PdfTest {
protected:
    // The next start of the program, over what a killed one left below `base`.
    PdfDownloadManager &startOver(const QString &base)
    {
        PdfDownloadManager::resetInstance();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(base + QStringLiteral("/objectbox"));
        DesktopPdfStore::resetForTests(base + QStringLiteral("/support"));
        PdfDownloadManager::setFoldersOverride(
            PdfDownloadFolders{base + QStringLiteral("/documents"), base + QStringLiteral("/cache"), base + QStringLiteral("/support")});
        return manager();
    }
};

TEST_F(PdfKill, ADownloadKilledAtAnyPointEndsWholeOrResumes)
{
    // Larger than the transfer's write buffer, so a kill can leave a partial
    // file of any length.
    const QByteArray pdf = pdf_fixture::makePdf(700);
    ASSERT_GT(pdf.size(), 400000);
    SlowPdfPeer peer(pdf);
    const QString key = QStringLiteral("id:kill");
    int finishedRounds = 0;
    int resumedRounds = 0;
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir folder;
        const QString base = folder.path();
        // From the start of the download: before it, inside the body, at its
        // end, or while it is being kept.
        const int killAfterMs = int(QRandomGenerator::global()->bounded(0, 1500));
        SCOPED_TRACE(QStringLiteral("round %1, killed %2 ms into the download").arg(round).arg(killAfterMs).toStdString());

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(test_paths::binary("/" ZV_PDF_DOWNLOAD_CHILD), {base, peer.url()});
        ASSERT_TRUE(child.waitForStarted(10000));
        // The peer answers on this thread: wait with the event loop running.
        QByteArray said;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            said += child.readAllStandardOutput();
            return said.contains("opening") || child.state() != QProcess::Running;
        }, 20000));
        // Killed when it has not stopped by then.
        (void)QTest::qWaitFor([&] { return child.state() != QProcess::Running; }, killAfterMs);
        child.kill();
        child.waitForFinished(10000);
        said += child.readAllStandardOutput();
        if (said.contains("kept")) ++finishedRounds;

        PdfDownloadManager &m = startOver(base);
        const auto tile = tileOf(key);
        const QString partial =
            base + QStringLiteral("/support/pdf_store/cache/") + PdfDownloadManager::State::vaultFileName(key) + QStringLiteral(".part");
        const qint64 partialLength = QFileInfo(partial).size();

        if (tile && tile->status == PdfDownloadStatus::completed) {
            // A finished download is the served PDF, byte for byte, and opens.
            EXPECT_EQ(readFile(tile->absolutePath), pdf);
            m.retainOpen(key);
            const PdfOpenResult opened = test_env::wait(m.openSaved(key));
            ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
            EXPECT_EQ(readFile(*opened.file), pdf);
            m.releaseOpen(key);
        } else {
            EXPECT_TRUE(!tile || tile->status == PdfDownloadStatus::paused)
                << pdfDownloadStatusName(tile->status).toStdString();
            EXPECT_LE(partialLength, pdf.size());
            if (partialLength > 0) EXPECT_EQ(readFile(partial), pdf.left(partialLength));
            // Opened again: a partial file with its validator is resumed where it stopped.
            const qsizetype before = peer.heads.size();
            m.retainOpen(key);
            const PdfOpenResult opened = test_env::wait(m.openForViewing(
                std::nullopt, QString(), QStringLiteral("kill"), true, peer.url(), peer.url(), QStringLiteral("Notes")));
            ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
            EXPECT_EQ(readFile(*opened.file), pdf);
            m.releaseOpen(key);
            if (partialLength > 0 && tile && !tile->resumeValidator.isEmpty()) {
                ASSERT_GT(peer.heads.size(), before);
                EXPECT_TRUE(peer.heads[before].contains("range: bytes=" + QByteArray::number(partialLength) + "-"));
                ++resumedRounds;
            }
        }
        // No file of the store is a broken PDF taken for a whole one.
        for (const QString &area : {QStringLiteral("pinned"), QStringLiteral("cache")}) {
            const QString dir = base + QStringLiteral("/support/pdf_store/") + area;
            for (const QFileInfo &file : QDir(dir).entryInfoList(QDir::Files))
                if (!file.fileName().endsWith(QLatin1String(".part"))) EXPECT_EQ(readFile(file.filePath()), pdf) << file.filePath().toStdString();
        }
        PdfDownloadManager::resetInstance();
        ObjectBoxService::resetInstance();
    }
    RecordProperty("finished", finishedRounds);
    RecordProperty("resumed", resumedRounds);
}

// A kept PDF removed from Downloads, the program killed at a random point of
// the removal: the next start finds it kept and whole, or gone; never back as
// a rebuilt download, never missing.
TEST_F(PdfKill, AKeptPdfRemovedWhenKilledStaysKeptOrGone)
{
    const QByteArray pdf = pdf_fixture::makePdf(50);
    servePdf(QStringLiteral("/files/removed.pdf"), pdf);
    const QString url = link(QStringLiteral("/files/removed.pdf"));
    const QString key = QStringLiteral("id:kill");
    for (int round = 0; round < 30; ++round) {
        QTemporaryDir folder;
        const QString base = folder.path();
        // The removal begins as soon as the download is kept: the kill lands
        // within the first milliseconds after.
        const int killAfterMs = int(QRandomGenerator::global()->bounded(0, 8));
        SCOPED_TRACE(QStringLiteral("round %1, killed %2 ms after the keep").arg(round).arg(killAfterMs).toStdString());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(test_paths::binary("/" ZV_PDF_DOWNLOAD_CHILD), {base, url, QStringLiteral("delete")});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray said;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            said += child.readAllStandardOutput();
            return said.contains("kept") || child.state() != QProcess::Running;
        }, 20000));
        ASSERT_TRUE(said.contains("kept")) << said.toStdString();
        QTest::qWait(killAfterMs);
        child.kill();
        child.waitForFinished(10000);
        said += child.readAllStandardOutput();

        PdfDownloadManager &m = startOver(base);
        const QList<PdfDownloadTileData> tiles = m.downloadDataStream()->value()->tiles;
        QStringList files;
        for (const QString &area : {QStringLiteral("pinned"), QStringLiteral("cache")})
            for (const QFileInfo &file : QDir(base + QStringLiteral("/support/pdf_store/") + area).entryInfoList(QDir::Files))
                files << area + QLatin1Char('/') + file.fileName();
        if (said.contains("deleted") || tiles.isEmpty()) {
            EXPECT_TRUE(tiles.isEmpty()) << tiles.first().key.toStdString();
            EXPECT_EQ(files, QStringList());
        } else {
            ASSERT_EQ(tiles.size(), 1);
            EXPECT_EQ(tiles.first().key, key);
            EXPECT_EQ(tiles.first().status, PdfDownloadStatus::completed);
            EXPECT_EQ(m.downloadCount(), 1);
            EXPECT_EQ(readFile(tiles.first().absolutePath), pdf);
            EXPECT_EQ(files.size(), 1) << files.join(QLatin1Char(',')).toStdString();
        }
        PdfDownloadManager::resetInstance();
        ObjectBoxService::resetInstance();
    }
}

} // namespace pdf_kill_test
