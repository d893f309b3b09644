// Fetching a PDF into the store: what each answer of the server leaves
// behind, resumption of a partial file, and a transfer cancelled midway.
#include "pdf_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace pdf_transfer_test {

using fake_api::Reply;
using pdf_fixture::readFile;
using pdf_fixture::writeFile;
using State = PdfDownloadManager::State;

// A bare HTTP peer on loopback for answers the fixture service will not
// give (it cuts ranges itself): each request head goes to `answer`, whose
// bytes are written back before the connection closes.
class RawHttpPeer : public QObject {
public:
    std::function<QByteArray(const QByteArray &head)> answer;
    QList<QByteArray> heads;

    RawHttpPeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_pending[socket] += socket->readAll();
                    if (!m_pending[socket].contains("\r\n\r\n")) return;
                    const QByteArray head = m_pending.take(socket);
                    heads << head;
                    socket->write(answer(head));
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }
    static QByteArray response(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\ncontent-type: application/pdf\r\ncontent-length: "
            + QByteArray::number(body.size()) + "\r\netag: \"v1\"\r\nconnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

private:
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

class PdfTransfer : public pdf_fixture::PdfTest {
protected:
    QString partialOf(const QString &key) const { return storeArea(QStringLiteral("cache")) + "/" + State::vaultFileName(key) + ".part"; }
};

TEST_F(PdfTransfer, ASavedPdfLandsInTheCacheAreaAndOpensFromAReadingCopy)
{
    const QByteArray pdf = pdf_fixture::makePdf(3);
    servePdf(QStringLiteral("/files/algebra.pdf"), pdf);
    const QString url = link(QStringLiteral("/files/algebra.pdf"));

    const PdfOpenResult result = open(QStringLiteral("pdf-1"), url);
    ASSERT_TRUE(result.ok()) << result.failure.value_or(QString()).toStdString();
    EXPECT_EQ(result.key, QStringLiteral("id:pdf-1"));
    EXPECT_TRUE(result.file->startsWith(storeArea(QStringLiteral("view_tmp")) + "/"));
    EXPECT_EQ(readFile(*result.file), pdf);

    const auto tile = tileOf(result.key);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->status, PdfDownloadStatus::completed);
    EXPECT_EQ(tile->pinnedAtMillis, 0);
    EXPECT_EQ(tile->absolutePath, storeArea(QStringLiteral("cache")) + "/" + State::vaultFileName(result.key));
    EXPECT_EQ(tile->sizeBytes, pdf.size());
    EXPECT_EQ(tile->courseLabel, QStringLiteral("SSC CGL Batch"));
    EXPECT_FALSE(QFileInfo::exists(partialOf(result.key)));
    EXPECT_EQ(PdfDownloadManager::instance().progressFor(result.key)->received(), 0);

    const QList<PdfDownloadMetaEntity> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().relativePath, QStringLiteral("cache/pdfs/") + State::vaultFileName(result.key));
    EXPECT_EQ(stored.first().storageFormat, 1);
    EXPECT_EQ(stored.first().status, QStringLiteral("completed"));
    // The loopback link is plain http: not worth keeping on disk.
    EXPECT_EQ(stored.first().resolvedUrl, QString());

    // Opened again: from the stored file, without a second request.
    const PdfOpenResult again = open(QStringLiteral("pdf-1"), url);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(service.requestsTo(QStringLiteral("/files/algebra.pdf")).size(), 1);
}

TEST_F(PdfTransfer, TwoReadersOfOnePdfShareOneTransferAndOneCopy)
{
    const QByteArray pdf = pdf_fixture::makePdf(2);
    service.on(QStringLiteral("GET"), QStringLiteral("/files/shared.pdf"),
               Reply::text(pdf, "application/pdf").after(std::chrono::milliseconds(300)));
    const QString url = link(QStringLiteral("/files/shared.pdf"));
    PdfDownloadManager &m = manager();
    m.retainOpen(QStringLiteral("id:s"));
    m.retainOpen(QStringLiteral("id:s"));
    auto first = m.openForViewing(std::nullopt, QString(), QStringLiteral("s"), true, url, url, QStringLiteral("A"));
    auto second = m.openForViewing(std::nullopt, QString(), QStringLiteral("s"), true, url, url, QStringLiteral("A"));
    const PdfOpenResult a = test_env::wait(std::move(first));
    const PdfOpenResult b = test_env::wait(std::move(second));
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.file, b.file);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/files/shared.pdf")).size(), 1);
    m.releaseOpen(QStringLiteral("id:s"));
    EXPECT_TRUE(QFileInfo::exists(*a.file));
    m.releaseOpen(QStringLiteral("id:s"));
    test_env::wait(m.ready());
    EXPECT_FALSE(QFileInfo::exists(*a.file));
}

// A reader that only views the PDF and one that saves it, opened together:
// the saving one takes over the transfer, and both get the saved file.
TEST_F(PdfTransfer, AViewingAndASavingReaderOfOnePdfBothOpenIt)
{
    const QByteArray pdf = pdf_fixture::makePdf(2);
    service.on(QStringLiteral("GET"), QStringLiteral("/files/both.pdf"),
               Reply::text(pdf, "application/pdf").after(std::chrono::milliseconds(300)));
    const QString url = link(QStringLiteral("/files/both.pdf"));
    PdfDownloadManager &m = manager();
    m.retainOpen(QStringLiteral("id:both"));
    m.retainOpen(QStringLiteral("id:both"));
    auto viewing = m.openForViewing(std::nullopt, QString(), QStringLiteral("both"), false, url, url, QStringLiteral("A"));
    auto saving = m.openForViewing(std::nullopt, QString(), QStringLiteral("both"), true, url, url, QStringLiteral("A"));
    const PdfOpenResult viewed = test_env::wait(std::move(viewing));
    const PdfOpenResult saved = test_env::wait(std::move(saving));
    ASSERT_TRUE(viewed.ok()) << viewed.failure.value_or(QString()).toStdString();
    ASSERT_TRUE(saved.ok()) << saved.failure.value_or(QString()).toStdString();
    EXPECT_EQ(readFile(*viewed.file), pdf);
    EXPECT_EQ(viewed.file, saved.file);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/files/both.pdf")).size(), 1);
    EXPECT_EQ(tileOf(QStringLiteral("id:both"))->status, PdfDownloadStatus::completed);
    m.releaseOpen(QStringLiteral("id:both"));
    m.releaseOpen(QStringLiteral("id:both"));
    EXPECT_EQ(QDir(storeArea(QStringLiteral("cache"))).entryList(QDir::Files),
              QStringList{State::vaultFileName(QStringLiteral("id:both"))});
}

TEST_F(PdfTransfer, EachFailureEndsInItsTextAndKeepsOrDropsThePartialFile)
{
    const QByteArray pdf = pdf_fixture::makePdf(1);
    struct Case {
        const char *name;
        Reply reply;
        QString failure;
        bool partialKept; // for a later resume
    } cases[] = {
        {"missing", Reply::status(404), QStringLiteral("Download failed"), true},
        {"server-error", Reply::status(500), QStringLiteral("Download failed"), true},
        {"forbidden", Reply::status(403), QStringLiteral("Link expired — open the PDF again"), false},
        {"unauthorized", Reply::status(401), QStringLiteral("Link expired — open the PDF again"), false},
        {"gone", Reply::status(410), QStringLiteral("Link expired — open the PDF again"), false},
        {"html", Reply::text("<html>login</html>", "text/html"), QStringLiteral("That file isn't a PDF"), false},
        {"short", Reply::text("%PD", "application/pdf"), QStringLiteral("That file isn't a PDF"), false},
        {"empty", Reply::text("", "application/pdf"), QStringLiteral("That file isn't a PDF"), false},
        {"insecure", Reply::redirect(QStringLiteral("http://files.example.com/a.pdf")), QStringLiteral("This link isn't secure"), false},
        {"nowhere", Reply::redirect(QString()), QStringLiteral("Download failed"), true},
    };
    for (const Case &c : cases) {
        const QString path = QStringLiteral("/files/") + QLatin1String(c.name) + QStringLiteral(".pdf");
        service.on(QStringLiteral("GET"), path, c.reply);
        const PdfOpenResult result = open(QString::fromLatin1(c.name), link(path));
        EXPECT_EQ(result.failure, c.failure) << c.name;
        const auto tile = tileOf(result.key);
        ASSERT_TRUE(tile.has_value()) << c.name;
        EXPECT_EQ(tile->status, PdfDownloadStatus::failed) << c.name;
        EXPECT_EQ(tile->failureReason, c.failure) << c.name;
        EXPECT_EQ(QFileInfo::exists(partialOf(result.key)), c.partialKept) << c.name;
        EXPECT_TRUE(tile->absolutePath.isEmpty()) << c.name;
    }

    // Nobody listens on a port that was just let go of.
    quint16 closedPort = 0;
    {
        fake_api::FakeApiService gone;
        closedPort = quint16(gone.port());
    }
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/files/x.pdf").arg(closedPort);
    EXPECT_EQ(open(QStringLiteral("offline"), unreachable).failure, QStringLiteral("Check internet connection"));
    EXPECT_EQ(open(QStringLiteral("plain"), QStringLiteral("http://files.example.com/x.pdf")).failure,
              QStringLiteral("This link isn't secure"));
    EXPECT_EQ(open(QStringLiteral("ftp"), QStringLiteral("ftp://127.0.0.1/x.pdf")).failure,
              QStringLiteral("This link isn't secure"));
}

TEST_F(PdfTransfer, RedirectsAreFollowedFiveTimesAndNoMore)
{
    const QByteArray pdf = pdf_fixture::makePdf(1);
    servePdf(QStringLiteral("/files/end.pdf"), pdf);
    for (int i = 1; i <= 6; ++i) {
        const QString next = i == 1 ? QStringLiteral("/files/end.pdf") : QStringLiteral("/hop/%1").arg(i - 1);
        service.on(QStringLiteral("GET"), QStringLiteral("/hop/%1").arg(i), Reply::redirect(link(next)));
    }
    EXPECT_TRUE(open(QStringLiteral("five"), link(QStringLiteral("/hop/5"))).ok());
    const PdfOpenResult six = open(QStringLiteral("six"), link(QStringLiteral("/hop/6")));
    EXPECT_EQ(six.failure, QStringLiteral("Download failed"));
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/files/end.pdf")).size() == 1);
}

TEST_F(PdfTransfer, AnInterruptedDownloadResumesWhereItStopped)
{
    const QByteArray pdf = pdf_fixture::makePdf(40);
    ASSERT_GT(pdf.size(), 2000);
    const QString key = QStringLiteral("id:resume");
    struct Case {
        const char *name;
        QString validator;
        bool expectRange;
    } cases[] = {
        {"ranges", QStringLiteral("\"v1\""), true},
        {"no-validator", QString(), false},
    };
    for (const Case &c : cases) {
        PdfDownloadManager::resetInstance();
        service.clearRoutes();
        service.clearRecords();
        servePdf(QStringLiteral("/files/big.pdf"), pdf);
        // What the last run left: a row saved mid-transfer and the first kilobyte.
        replaceRows({unfinishedRow(key, QStringLiteral("downloading"), 1024, c.validator)});
        writeFile(partialOf(key), pdf.left(1024));

        PdfDownloadManager &m = restart();
        const auto paused = tileOf(key);
        ASSERT_TRUE(paused.has_value()) << c.name;
        EXPECT_EQ(paused->status, PdfDownloadStatus::paused) << c.name;
        EXPECT_EQ(paused->failureReason, QStringLiteral("Interrupted")) << c.name;
        EXPECT_TRUE(QFileInfo::exists(partialOf(key))) << c.name;

        const QString url = link(QStringLiteral("/files/big.pdf"));
        m.retainOpen(key);
        const PdfOpenResult result = test_env::wait(
            m.openForViewing(std::nullopt, QString(), QStringLiteral("resume"), true, url, url, QStringLiteral("Big")));
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.failure.value_or(QString()).toStdString();
        EXPECT_EQ(readFile(*result.file), pdf) << c.name;
        const auto requests = service.requestsTo(QStringLiteral("/files/big.pdf"));
        ASSERT_FALSE(requests.isEmpty()) << c.name;
        EXPECT_EQ(requests.first().header(QStringLiteral("range")),
                  c.expectRange ? QStringLiteral("bytes=1024-") : QString()) << c.name;
        if (c.expectRange) EXPECT_EQ(requests.first().header(QStringLiteral("if-range")), c.validator) << c.name;
        m.releaseOpen(key);
    }
}

TEST_F(PdfTransfer, AServerThatWillNotResumeGetsTheWholeFileFetchedAfresh)
{
    const QByteArray pdf = pdf_fixture::makePdf(20);
    const QString key = QStringLiteral("id:again");
    struct Case {
        const char *name;
        int rangeStatus; // how the peer answers a range request
        int requests;
    } cases[] = {{"whole file in a 200", 200, 1},
                 {"a range from another byte", 206, 2},
                 // The file there changed and the server knows no If-Range:
                 // every range is refused, the partial file's end among them.
                 {"every range refused without a length", 416, 3}};
    for (const Case &c : cases) {
        RawHttpPeer peer;
        peer.answer = [&](const QByteArray &head) {
            if (!head.toLower().contains("range: bytes=")) return RawHttpPeer::response(200, pdf);
            if (c.rangeStatus == 200) return RawHttpPeer::response(200, pdf);
            if (c.rangeStatus == 416) return RawHttpPeer::response(416, {});
            return RawHttpPeer::response(206, pdf, "content-range: bytes 0-" + QByteArray::number(pdf.size() - 1) + "/"
                                                       + QByteArray::number(pdf.size()) + "\r\n");
        };
        replaceRows({unfinishedRow(key, QStringLiteral("paused"), 0, QStringLiteral("\"v1\""))});
        writeFile(partialOf(key), pdf.left(700));

        PdfDownloadManager &m = restart();
        const QString url = peer.url(QStringLiteral("/again.pdf"));
        m.retainOpen(key);
        const PdfOpenResult result =
            test_env::wait(m.openForViewing(std::nullopt, QString(), QStringLiteral("again"), true, url, url, QString()));
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.failure.value_or(QString()).toStdString();
        EXPECT_EQ(readFile(*result.file), pdf) << c.name;
        ASSERT_EQ(peer.heads.size(), c.requests) << c.name;
        EXPECT_TRUE(peer.heads.first().toLower().contains("range: bytes=700-")) << c.name;
        if (c.requests == 2) EXPECT_FALSE(peer.heads.last().toLower().contains("range:")) << c.name;
        m.releaseOpen(key);
    }
}

// The program ended after the last byte was written and before the rename:
// the server has nothing past the end and says 416. The file is complete.
TEST_F(PdfTransfer, APartialFileThatIsCompleteIsFinishedNotFetchedAgain)
{
    const QByteArray pdf = pdf_fixture::makePdf(12);
    const QByteArray size = QByteArray::number(pdf.size());
    const QString key = QStringLiteral("id:whole");
    struct Case {
        const char *name;
        QByteArray whole; // the partial file's bytes
        std::function<QByteArray(const QByteArray &head)> peer; // none: the loopback service
        QString failure;  // empty: opened
    } cases[] = {
        {"loopback service", pdf, nullptr, QString()},
        {"refusal names the length", pdf,
         [&](const QByteArray &) { return RawHttpPeer::response(416, {}, "content-range: bytes */" + size + "\r\n"); },
         QString()},
        {"length from the last byte", pdf,
         [&](const QByteArray &head) {
             if (head.toLower().contains("range: bytes=" + QByteArray::number(pdf.size() - 1) + "-"))
                 return RawHttpPeer::response(206, pdf.right(1),
                                              "content-range: bytes " + QByteArray::number(pdf.size() - 1) + "-"
                                                  + QByteArray::number(pdf.size() - 1) + "/" + size + "\r\n");
             return RawHttpPeer::response(416, {});
         },
         QString()},
        {"complete but no PDF", "<html>" + QByteArray(pdf.size() - 6, 'x'),
         [&](const QByteArray &) { return RawHttpPeer::response(416, {}, "content-range: bytes */" + size + "\r\n"); },
         QStringLiteral("That file isn't a PDF")},
    };
    for (const Case &c : cases) {
        RawHttpPeer peer;
        peer.answer = c.peer;
        service.clearRecords();
        servePdf(QStringLiteral("/files/whole.pdf"), pdf);
        replaceRows({unfinishedRow(key, QStringLiteral("downloading"), pdf.size(), QStringLiteral("\"v1\""))});
        writeFile(partialOf(key), c.whole);

        PdfDownloadManager &m = restart();
        const QString url = c.peer ? peer.url(QStringLiteral("/whole.pdf")) : link(QStringLiteral("/files/whole.pdf"));
        m.retainOpen(key);
        const PdfOpenResult result =
            test_env::wait(m.openForViewing(std::nullopt, QString(), QStringLiteral("whole"), true, url, url, QString()));
        if (c.failure.isEmpty()) {
            ASSERT_TRUE(result.ok()) << c.name << ": " << result.failure.value_or(QString()).toStdString();
            EXPECT_EQ(readFile(*result.file), pdf) << c.name;
            EXPECT_EQ(tileOf(key)->status, PdfDownloadStatus::completed) << c.name;
        } else {
            EXPECT_EQ(result.failure, c.failure) << c.name;
        }
        EXPECT_FALSE(QFileInfo::exists(partialOf(key))) << c.name;
        // Only ranges were asked for: nothing was downloaded again.
        QStringList heads;
        for (const QByteArray &head : std::as_const(peer.heads)) heads << QString::fromLatin1(head.toLower());
        for (const auto &request : service.requestsTo(QStringLiteral("/files/whole.pdf")))
            heads << QStringLiteral("range: ") + request.header(QStringLiteral("range"));
        for (const QString &head : std::as_const(heads)) EXPECT_TRUE(head.contains(QLatin1String("range: bytes="))) << c.name;
        m.releaseOpen(key);
        test_env::wait(m.deleteDownload(key));
    }
}

// A body without a length ends when the connection closes, also when the
// connection is cut: only a body that ends as a PDF ends is a whole one.
TEST_F(PdfTransfer, ABodyWithoutALengthIsWholeOnlyWhenItEndsAsAPdf)
{
    const QByteArray pdf = pdf_fixture::makePdf(20);
    ASSERT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    struct Case {
        const char *name;
        QByteArray body;
        QString failure; // empty: opened
    } cases[] = {
        {"whole", pdf, QString()},
        {"cut short", pdf.left(pdf.size() / 2), QStringLiteral("Download failed")},
        {"cut before the last line", pdf.left(pdf.lastIndexOf("%%EOF") + 3), QStringLiteral("Download failed")},
    };
    for (const Case &c : cases) {
        RawHttpPeer peer;
        peer.answer = [&](const QByteArray &) {
            return "HTTP/1.1 200 OK\r\ncontent-type: application/pdf\r\nconnection: close\r\n\r\n" + c.body;
        };
        const QString id = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'));
        const PdfOpenResult result = open(id, peer.url(QStringLiteral("/nolength.pdf")));
        if (c.failure.isEmpty()) {
            ASSERT_TRUE(result.ok()) << c.name << ": " << result.failure.value_or(QString()).toStdString();
            EXPECT_EQ(readFile(*result.file), pdf) << c.name;
            continue;
        }
        EXPECT_EQ(result.failure, c.failure) << c.name;
        const auto tile = tileOf(result.key);
        ASSERT_TRUE(tile.has_value()) << c.name;
        EXPECT_EQ(tile->status, PdfDownloadStatus::failed) << c.name;
        EXPECT_TRUE(tile->absolutePath.isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(storeArea(QStringLiteral("cache")) + "/" + State::vaultFileName(result.key))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(partialOf(result.key))) << c.name;
    }
}

// Plain http reaches only this machine, and only on a chain of redirects
// that started here; every hop is held to the same rule.
TEST(PdfTransferLinks, PlainHttpOnlyOnAChainThatStartedOnThisMachine)
{
    struct Case {
        const char *hop;
        const char *first;
        bool accepted;
    } cases[] = {
        {"https://cdn.example.com/a.pdf", "https://files.example.com/a.pdf", true},
        {"https://cdn.example.com/a.pdf", "http://127.0.0.1:8080/a.pdf", true},
        {"http://127.0.0.1:8080/a.pdf", "http://127.0.0.1:8080/a.pdf", true},
        {"http://localhost:9/b.pdf", "http://127.0.0.1:8080/a.pdf", true},
        {"http://[::1]:9/b.pdf", "http://localhost:8080/a.pdf", true},
        {"http://127.0.0.1:8080/admin", "https://files.example.com/a.pdf", false},
        {"http://localhost/admin", "https://files.example.com/a.pdf", false},
        {"http://files.example.com/a.pdf", "http://files.example.com/a.pdf", false},
        {"http://files.example.com/a.pdf", "http://127.0.0.1:8080/a.pdf", false},
        {"http://127.0.0.1.example.com/a.pdf", "http://127.0.0.1:8080/a.pdf", false},
        {"https://user:secret@files.example.com/a.pdf", "https://files.example.com/a.pdf", false},
        {"ftp://127.0.0.1/a.pdf", "http://127.0.0.1/a.pdf", false},
        {"file:///etc/passwd", "http://127.0.0.1/a.pdf", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PdfDownloadManager::State::acceptsHop(QUrl(QString::fromLatin1(c.hop)), QUrl(QString::fromLatin1(c.first))),
                  c.accepted)
            << c.hop << " after " << c.first;
}

TEST_F(PdfTransfer, ACancelledDownloadIsPausedAndKeepsWhatItHas)
{
    const QByteArray pdf = pdf_fixture::makePdf(1);
    service.on(QStringLiteral("GET"), QStringLiteral("/files/slow.pdf"),
               Reply::text(pdf, "application/pdf").after(std::chrono::milliseconds(1500)));
    const QString url = link(QStringLiteral("/files/slow.pdf"));
    PdfDownloadManager &m = manager();
    m.retainOpen(QStringLiteral("id:slow"));
    auto opening = m.openForViewing(std::nullopt, QString(), QStringLiteral("slow"), true, url, url, QStringLiteral("Slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo(QStringLiteral("/files/slow.pdf")).isEmpty(); }, 20000));
    m.cancelDownload(QStringLiteral("id:slow"));
    const PdfOpenResult result = test_env::wait(std::move(opening));
    EXPECT_EQ(result.failure, QStringLiteral("Paused"));
    EXPECT_EQ(tileOf(QStringLiteral("id:slow"))->status, PdfDownloadStatus::paused);
    EXPECT_EQ(rows().first().status, QStringLiteral("paused"));
}

TEST_F(PdfTransfer, AFullDiskFailsWithAClearTextAndKeepsTheDownload)
{
    const QByteArray pdf = pdf_fixture::makePdf(1);
    servePdf(QStringLiteral("/files/full.pdf"), pdf);
    const QString url = link(QStringLiteral("/files/full.pdf"));
    PdfDownloadManager &m = manager();
    // Every write to the partial file meets a full device.
    QDir().mkpath(storeArea(QStringLiteral("cache")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), partialOf(QStringLiteral("id:full"))));
    m.retainOpen(QStringLiteral("id:full"));
    const PdfOpenResult result =
        test_env::wait(m.openForViewing(std::nullopt, QString(), QStringLiteral("full"), true, url, url, QStringLiteral("Full")));
    EXPECT_EQ(result.failure, QStringLiteral("Not enough space"));
    const auto tile = tileOf(QStringLiteral("id:full"));
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->status, PdfDownloadStatus::failed);
    EXPECT_TRUE(tile->absolutePath.isEmpty());
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().status, QStringLiteral("failed"));

    // Space again: the same download goes through.
    QFile::remove(partialOf(QStringLiteral("id:full")));
    EXPECT_TRUE(test_env::wait(m.retryDownload(QStringLiteral("id:full"), url)));
    EXPECT_EQ(readFile(tileOf(QStringLiteral("id:full"))->absolutePath), pdf);
}

} // namespace pdf_transfer_test
