// Fetching a PDF into the store: what each answer of the server leaves
// behind, resumption of a partial file, and a transfer cancelled midway.
#include "pdf_fixture.h"

#include <QTest>

namespace pdf_transfer_test {

using fake_api::Reply;
using pdf_fixture::readFile;
using pdf_fixture::writeFile;
using State = PdfDownloadManager::State;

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
        test_env::wait(ObjectBoxService::init());
        LocalCache(ObjectBoxService::instance()).clearPdfDownloadMetas();
        PdfDownloadMetaEntity row;
        row.downloadKey = key;
        row.title = QStringLiteral("Big");
        row.status = QStringLiteral("downloading");
        row.sizeBytes = 1024;
        row.storageFormat = 1;
        if (!c.validator.isEmpty()) row.resumeValidator = c.validator;
        storeRows({row});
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

TEST_F(PdfTransfer, ACancelledDownloadIsPausedAndKeepsWhatItHas)
{
    const QByteArray pdf = pdf_fixture::makePdf(1);
    service.on(QStringLiteral("GET"), QStringLiteral("/files/slow.pdf"),
               Reply::text(pdf, "application/pdf").after(std::chrono::milliseconds(1500)));
    const QString url = link(QStringLiteral("/files/slow.pdf"));
    PdfDownloadManager &m = manager();
    m.retainOpen(QStringLiteral("id:slow"));
    auto opening = m.openForViewing(std::nullopt, QString(), QStringLiteral("slow"), true, url, url, QStringLiteral("Slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo(QStringLiteral("/files/slow.pdf")).isEmpty(); }, 10000));
    m.cancelDownload(QStringLiteral("id:slow"));
    const PdfOpenResult result = test_env::wait(std::move(opening));
    EXPECT_EQ(result.failure, QStringLiteral("Paused"));
    EXPECT_EQ(tileOf(QStringLiteral("id:slow"))->status, PdfDownloadStatus::paused);
    EXPECT_EQ(rows().first().status, QStringLiteral("paused"));
}

} // namespace pdf_transfer_test
