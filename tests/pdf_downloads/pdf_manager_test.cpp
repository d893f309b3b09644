// Keeping, releasing, deleting, view-only reading, exports and the saved
// downloads' own opening texts.
#include "pdf_fixture.h"

#include <sqlite3.h>

namespace pdf_manager_test {

using pdf_fixture::readFile;
using pdf_fixture::writeFile;
using State = PdfDownloadManager::State;

// Every test starts with the same two-page PDF served at /files/notes.pdf. The bytes are kept in
// `pdf`, so a file on disk can be compared with what was served, and a test that needs a second
// download serves them again under another path.
class PdfManager : public pdf_fixture::PdfTest {
protected:
    QByteArray pdf = pdf_fixture::makePdf(2);
    QString url;
    void SetUp() override
    {
        // This override hides the base version, so it has to call it: that is where the manager,
        // the row store and the PDF store are pointed at the temporary folders.
        PdfTest::SetUp();
        servePdf(QStringLiteral("/files/notes.pdf"), pdf);
        url = link(QStringLiteral("/files/notes.pdf"));
    }
    // The file name depends on the key alone and is the same in every area, so keeping or
    // releasing a PDF shows up here only as a change of `area`.
    QString savedPath(const QString &area, const QString &key) const
    {
        return storeArea(area) + QLatin1Char('/') + State::vaultFileName(key);
    }
};

TEST_F(PdfManager, KeepingMovesTheFileToThePinnedAreaAndReleasingMovesItBack)
{
    // The fixture's open() also retains the key and nothing here releases it, so the moves below
    // happen while a reader still holds the PDF.
    ASSERT_TRUE(open(QStringLiteral("n1"), url).ok());
    PdfDownloadManager &m = manager();
    const QString key = QStringLiteral("id:n1");
    // Keeping a key that has no download returns false and must not add to the count.
    EXPECT_FALSE(test_env::wait(m.pin(QStringLiteral("id:none"), QString())));
    EXPECT_EQ(m.downloadCount(), 0);

    const QDateTime uploaded = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    EXPECT_TRUE(test_env::wait(m.pin(key, QStringLiteral("Other label"), uploaded)));
    // tileOf() returns a copy, so `kept` still holds the first pin time after later calls have
    // changed the manager's own list.
    const auto kept = tileOf(key);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->absolutePath, savedPath(QStringLiteral("pinned"), key));
    EXPECT_EQ(readFile(kept->absolutePath), pdf);
    EXPECT_FALSE(QFileInfo::exists(savedPath(QStringLiteral("cache"), key)));
    EXPECT_EQ(kept->courseLabel, QStringLiteral("SSC CGL Batch")); // an existing label stays
    EXPECT_EQ(kept->uploadedAtMillis, uploaded.toMSecsSinceEpoch());
    EXPECT_EQ(m.downloadCount(), 1);
    EXPECT_TRUE(m.hasAnyDownload());
    const auto &data = *m.downloadDataStream()->value();
    EXPECT_EQ(data.pinned().size(), 1);
    EXPECT_EQ(data.pinnedBytes, pdf.size());
    // The path in the row is not where the file lies: the row says vault/pdfs/ while the file is
    // in pdf_store/pinned. Code that reads rows must not join this path to a folder and expect to
    // find the PDF.
    EXPECT_EQ(rows().first().relativePath, QStringLiteral("vault/pdfs/") + State::vaultFileName(key));

    // Keeping an already kept PDF succeeds and changes nothing: the first pin time stays.
    EXPECT_TRUE(test_env::wait(m.pin(key, QString())));
    EXPECT_EQ(tileOf(key)->pinnedAtMillis, kept->pinnedAtMillis);

    // Releasing is the reverse move. A pin time of 0 is what marks a PDF as not kept, and both the
    // count and the pinned bytes drop with it.
    test_env::wait(m.unpin(key));
    const auto released = tileOf(key);
    EXPECT_EQ(released->pinnedAtMillis, 0);
    EXPECT_EQ(released->absolutePath, savedPath(QStringLiteral("cache"), key));
    EXPECT_EQ(readFile(released->absolutePath), pdf);
    EXPECT_EQ(m.downloadCount(), 0);
    EXPECT_EQ(m.downloadDataStream()->value()->pinnedBytes, 0);
    // Still readable without a second download.
    EXPECT_TRUE(open(QStringLiteral("n1"), url).ok());
    // The one request is the first open's; the second open was answered from the cached file.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/files/notes.pdf")).size(), 1);
}

// Whichever screen lets a kept PDF go (released to the cache or deleted),
// its revision filing goes with it; one that is not let go keeps it.
TEST_F(PdfManager, APdfNoLongerKeptLosesItsRevisionFiling)
{
    PdfDownloadManager &m = manager();
    // `filed` says whether the filing should still exist after `letGo` ran. The last case is the
    // control: it deletes a key that has no download, and the filing of the kept PDF must survive
    // that.
    const struct {
        const char *what;
        std::function<QCoro::Task<>(const QString &)> letGo;
        bool filed;
    } cases[] = {
        {"released", [&](const QString &key) { return m.unpin(key); }, false},
        {"deleted", [&](const QString &key) { return m.deleteDownload(key); }, false},
        {"another one deleted", [&](const QString &) { return m.deleteDownload(QStringLiteral("id:other")); }, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QStringLiteral("f%1").arg(++n);
        const QString key = QStringLiteral("id:") + id;
        // A link of its own: one already saved would be found by its link.
        const QString path = QStringLiteral("/files/%1.pdf").arg(id);
        servePdf(path, pdf);
        ASSERT_TRUE(open(id, link(path)).ok());
        ASSERT_TRUE(test_env::wait(m.pin(key, QString())));
        // The filing is written straight to the local cache under the download's key, after the
        // pin, so only the `letGo` call that follows can account for its removal.
        LocalCache(ObjectBoxService::instance())
            .putRevisionTag(RevisionTag{key, RevisionKind::pdf, QStringLiteral("Notes"),
                                        {RevisionExam{"mc-ssc", "SSC", "c-cgl", "SSC CGL"}}, 1700000000000});
        test_env::wait(c.letGo(key));
        EXPECT_EQ(LocalCache(ObjectBoxService::instance()).getRevisionTag(key).has_value(), c.filed);
    }
}

// "Saved to Downloads" only when the row says so: a keep whose row could not
// be written leaves the file where the row finds it at the next start.
TEST_F(PdfManager, AKeepWhoseRowCannotBeWrittenMovesNothing)
{
    ASSERT_TRUE(open(QStringLiteral("n9"), url).ok());
    PdfDownloadManager &m = manager();
    const QString key = QStringLiteral("id:n9");
    const QString cached = savedPath(QStringLiteral("cache"), key);
    ASSERT_EQ(readFile(cached), pdf);

    // The local store goes away under the manager (closed, or its disk failed).
    ObjectBoxService::resetInstance();
    // The manager still has its list in memory, so it could move the file and report success. It
    // has to return false instead, with the file, the tile and the count all as before the call.
    EXPECT_FALSE(test_env::wait(m.pin(key, QString())));
    EXPECT_EQ(readFile(cached), pdf);
    EXPECT_FALSE(QFileInfo::exists(savedPath(QStringLiteral("pinned"), key)));
    EXPECT_EQ(tileOf(key)->pinnedAtMillis, 0);
    EXPECT_EQ(tileOf(key)->absolutePath, cached);
    EXPECT_EQ(m.downloadCount(), 0);
    m.releaseOpen(key);

    // restart() builds a new manager over the same folders, so the tile found here comes from the
    // row written when the download finished, before the store went away.
    PdfDownloadManager &next = restart();
    const auto tile = tileOf(key);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->status, PdfDownloadStatus::completed);
    EXPECT_EQ(readFile(tile->absolutePath), pdf);
    // With the store back, keeping works and lasts.
    EXPECT_TRUE(test_env::wait(next.pin(key, QString())));
    // One more start shows that the pin reached the row and was not only in the manager's memory.
    restart();
    EXPECT_EQ(tileOf(key)->absolutePath, savedPath(QStringLiteral("pinned"), key));
    EXPECT_EQ(readFile(savedPath(QStringLiteral("pinned"), key)), pdf);
}

TEST_F(PdfManager, ADownloadDeletedWhileReadKeepsItsFileUntilTheReaderCloses)
{
    ASSERT_TRUE(open(QStringLiteral("n2"), url).ok());
    PdfDownloadManager &m = manager();
    const QString key = QStringLiteral("id:n2");
    const QString file = savedPath(QStringLiteral("cache"), key);
    // open() left the key retained, so the delete splits in two: the tile and the row go at once,
    // the file only when the last reader lets go.
    test_env::wait(m.deleteDownload(key));
    EXPECT_FALSE(tileOf(key).has_value());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    m.releaseOpen(key);
    // Nothing is awaited between the release and this check, so releaseOpen() has to have removed
    // the file by the time it returns.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QDir(storeArea(QStringLiteral("view_tmp"))).isEmpty());
    EXPECT_EQ(test_env::wait(m.openSaved(key)).failure, QStringLiteral("This PDF is no longer in Downloads"));
}

TEST_F(PdfManager, AViewOnlyPdfLeavesNothingBehindOnceItsReaderCloses)
{
    // With saving not allowed, the PDF gets a file in the cache area but no row and no tile.
    const PdfOpenResult result = open(QStringLiteral("v1"), url, false);
    ASSERT_TRUE(result.ok()) << result.failure.value_or(QString()).toStdString();
    PdfDownloadManager &m = manager();
    const QString ephemeral = storeArea(QStringLiteral("cache")) + "/" + State::ephemeralFileName(result.key);
    EXPECT_TRUE(QFileInfo::exists(ephemeral));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(m.downloadDataStream()->value()->tiles.isEmpty());
    // A view-only PDF cannot be turned into a kept one: pin() refuses its key even while it is
    // open.
    EXPECT_FALSE(test_env::wait(m.pin(result.key, QString())));

    // The title becomes a file name: in "Notes: ch/1" the colon and the slash each turn into an
    // underscore, the space stays and .pdf is added, giving "Notes_ ch_1.pdf".
    const std::optional<QString> exported = test_env::wait(m.prepareExport(result.key, QStringLiteral("Notes: ch/1")));
    ASSERT_TRUE(exported.has_value());
    EXPECT_EQ(*exported, storeArea(QStringLiteral("export_tmp")) + QStringLiteral("/Notes_ ch_1.pdf"));
    EXPECT_EQ(readFile(*exported), pdf);
    test_env::wait(m.discardExport(*exported));
    EXPECT_FALSE(QFileInfo::exists(*exported));

    m.releaseOpen(result.key);
    EXPECT_FALSE(QFileInfo::exists(ephemeral));
    // The path handed to the reader is checked as well as the cache file, so neither can be left
    // behind.
    EXPECT_FALSE(QFileInfo::exists(*result.file));
    EXPECT_FALSE(test_env::wait(m.prepareExport(result.key, QStringLiteral("x"))).has_value());
}

TEST_F(PdfManager, SavedDownloadsOpenOnlyWhenTheirFileIsThere)
{
    ASSERT_TRUE(open(QStringLiteral("n3"), url).ok());
    PdfDownloadManager &m = manager();
    const QString key = QStringLiteral("id:n3");
    m.releaseOpen(key);
    ASSERT_TRUE(test_env::wait(m.pin(key, QString())));
    m.retainOpen(key);
    EXPECT_TRUE(test_env::wait(m.openSaved(key)).ok());
    m.releaseOpen(key);

    // The file vanishes behind the manager's back. The first openSaved() discovers this, answers
    // with the long text and marks the tile missing; the second meets the tile already marked and
    // gives the short text.
    QFile::remove(savedPath(QStringLiteral("pinned"), key));
    EXPECT_EQ(test_env::wait(m.openSaved(key)).failure, QStringLiteral("This file is missing. Download it again from Downloads."));
    EXPECT_EQ(tileOf(key)->status, PdfDownloadStatus::missing);
    EXPECT_EQ(test_env::wait(m.openSaved(key)).failure, QStringLiteral("File missing"));
    // A missing PDF counts neither as a download nor towards the pinned bytes, though it was never
    // released.
    EXPECT_EQ(m.downloadCount(), 0);
    EXPECT_EQ(m.downloadDataStream()->value()->pinnedBytes, 0);

    // Opening it again as a reader downloads it again, into the pinned area.
    const PdfOpenResult again = open(QStringLiteral("n3"), url);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(tileOf(key)->status, PdfDownloadStatus::completed);
    // The pin outlived the loss of the file, which is why the new copy goes to the pinned area and
    // not to the cache.
    EXPECT_EQ(tileOf(key)->absolutePath, savedPath(QStringLiteral("pinned"), key));

    test_env::wait(m.failDownload(key, QStringLiteral("Broken")));
    EXPECT_EQ(test_env::wait(m.openSaved(key)).failure, QStringLiteral("Still downloading"));
}

TEST_F(PdfManager, APdfSavedBeforeItsIdWasKnownIsFoundByItsLink)
{
    PdfDownloadManager &m = manager();
    // Without an id the key is made from the link and starts with "url:".
    const QString key = test_env::wait(m.keyFor(QString(), url, url));
    m.retainOpen(key);
    ASSERT_TRUE(test_env::wait(m.openForViewing(std::nullopt, QString(), std::nullopt, true, url, url, QStringLiteral("N"))).ok());
    EXPECT_TRUE(key.startsWith(QLatin1String("url:")));
    // Now the id is known, but the link matches the saved download, so the old "url:" key comes
    // back instead of "id:late-id". Otherwise the same PDF would be downloaded twice.
    EXPECT_EQ(test_env::wait(m.keyFor(QStringLiteral("late-id"), url, QString())), key);
    ASSERT_TRUE(test_env::wait(m.find(QStringLiteral("late-id"), url, QString())).has_value());
    // The id alone finds nothing, because the saved download never had one; with a different link
    // there is no match.
    EXPECT_FALSE(test_env::wait(m.find(QStringLiteral("late-id"), link(QStringLiteral("/other.pdf")), QString())).has_value());
}

TEST_F(PdfManager, ASignedLinkIsNotKeptSoARetryAfterARestartAsksForANewOne)
{
    PdfDownloadManager &m = manager();
    // Failing a key that was never downloaded has to return quietly.
    test_env::wait(m.failDownload(QStringLiteral("id:none"), QStringLiteral("x")));
    service.on(QStringLiteral("GET"), QStringLiteral("/files/signed.pdf"), fake_api::Reply::status(500));
    const QString signed_ = link(QStringLiteral("/files/signed.pdf?Signature=abc"));
    EXPECT_EQ(open(QStringLiteral("s1"), signed_).failure, QStringLiteral("Download failed"));

    PdfDownloadManager &again = restart();
    // The new manager has a row for the PDF but no link to fetch it from, so a retry without a
    // link is refused and the tile tells the student what to do.
    EXPECT_FALSE(test_env::wait(again.retryDownload(QStringLiteral("id:s1"))));
    EXPECT_EQ(tileOf(QStringLiteral("id:s1"))->failureReason, QStringLiteral("Open the PDF again to download it"));
    // A link is not enough either: retrying needs an existing entry for the key.
    EXPECT_FALSE(test_env::wait(again.retryDownload(QStringLiteral("id:unknown"), url)));
    EXPECT_TRUE(test_env::wait(again.retryDownload(QStringLiteral("id:s1"), url)));
    EXPECT_EQ(tileOf(QStringLiteral("id:s1"))->status, PdfDownloadStatus::completed);
}

TEST_F(PdfManager, DeletingEverythingLeavesNoFileNoRowAndAnEmptyList)
{
    servePdf(QStringLiteral("/files/b.pdf"), pdf);
    servePdf(QStringLiteral("/files/c.pdf"), pdf);
    // Three kinds of PDF are set up: "a" will be kept, "b" stays in the cache and "c" is
    // view-only. Only the first two have rows, hence the two rows expected below.
    ASSERT_TRUE(open(QStringLiteral("a"), url).ok());
    ASSERT_TRUE(open(QStringLiteral("b"), link(QStringLiteral("/files/b.pdf"))).ok());
    ASSERT_TRUE(open(QStringLiteral("c"), link(QStringLiteral("/files/c.pdf")), false).ok());
    PdfDownloadManager &m = manager();
    ASSERT_TRUE(test_env::wait(m.pin(QStringLiteral("id:a"), QString())));
    // A file under documents/pdfs lies outside the store's own areas, and deleting everything must
    // take that folder too.
    writeFile(folders().documents + QStringLiteral("/pdfs/old.pdf"), "%PDF-old");
    ASSERT_EQ(rows().size(), 2);

    // All three PDFs are still retained by open(). Unlike deleteDownload(), this does not wait for
    // readers to close: the areas must be empty straight after.
    test_env::wait(m.deleteAllDownloads());
    const PdfDownloadAndStorageData data = *m.downloadDataStream()->value();
    EXPECT_TRUE(data.tiles.isEmpty());
    EXPECT_EQ(data.pinnedBytes, 0);
    EXPECT_TRUE(rows().isEmpty());
    for (const QString &area : {QStringLiteral("pinned"), QStringLiteral("cache"), QStringLiteral("view_tmp")})
        EXPECT_TRUE(QDir(storeArea(area)).isEmpty(QDir::Files | QDir::Hidden)) << area.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folders().documents + QStringLiteral("/pdfs")));
    EXPECT_EQ(m.downloadCount(), 0);
}

// A change of user whose delete of everything could not clear the rows must
// hear of it: it records the new owner only after a delete that succeeded,
// and otherwise tries again, so no row of the earlier student stays behind.
TEST_F(PdfManager, DeletingEverythingFailsWhenTheRowsCannotBeCleared)
{
    ASSERT_TRUE(open(QStringLiteral("a"), url).ok());
    PdfDownloadManager &m = manager();
    m.releaseOpen(QStringLiteral("id:a"));
    ASSERT_TRUE(test_env::wait(m.pin(QStringLiteral("id:a"), QString())));
    // Another writer holds the database (as a full disk would refuse the write).
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(root.filePath(QStringLiteral("objectbox/data.db"))).constData(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection locks the database file, so the manager's
    // attempt to clear the rows fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_ANY_THROW(test_env::wait(m.deleteAllDownloads()));
    // The lock has to go before the restart below, or the second attempt would fail like the
    // first.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Tried again, at once or at the next start.
    PdfDownloadManager &next = restart();
    test_env::wait(next.deleteAllDownloads());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(next.downloadDataStream()->value()->tiles.isEmpty());
    // A further start reads the list from the store again, which shows that the rows are gone
    // there and not just from memory.
    EXPECT_EQ(restart().downloadDataStream()->value()->tiles.size(), 0);
}

} // namespace pdf_manager_test

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "repository/downloads_repository.h"

namespace pdf_manager_test {

// A saved e-book whose signed link has lapsed is retried on a new address
// that the library mints for it, whatever page is open.
TEST_F(PdfManager, ASavedEbooksRetryAsksTheLibraryForANewAddress)
{
    // Held in an optional so that the override can be ended by hand before the last
    // Settings::reload().
    std::optional<test_env::ScopedEnv> apiHost;
    apiHost.emplace("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
    // The order matters: the settings must pick up the service's address before a new ApiManager
    // is made.
    Settings::reload();
    ApiManager::resetInstance();
    test_env::wait(ApiManager::getInstance().ready());
    service.on(QStringLiteral("GET"), QStringLiteral("/files/lapsed.pdf"), fake_api::Reply::status(500));
    EXPECT_FALSE(open(QStringLiteral("ebook-b7"), link(QStringLiteral("/files/lapsed.pdf?Signature=old"))).ok());
    servePdf(QStringLiteral("/files/b7.pdf"), pdf_fixture::makePdf(2));
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library/b7/access"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", link(QStringLiteral("/files/b7.pdf"))}}}}));

    PdfDownloadManager &again = restart();
    // An empty result means the retry worked; a failure would carry its text. The key is
    // id:ebook-b7, while the library is asked for plain b7.
    EXPECT_EQ(test_env::wait(DownloadsRepository::retrySavedPdf(QStringLiteral("id:ebook-b7"), again)), std::nullopt);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/learn-library/b7/access")).size(), 1);
    EXPECT_EQ(tileOf(QStringLiteral("id:ebook-b7"))->status, PdfDownloadStatus::completed);

    ApiManager::getInstance().networkAccessManager().clearConnectionCache();
    ApiManager::resetInstance();
    // The variable is restored first, so that the reload reads the usual address and later tests
    // do not inherit this one.
    apiHost.reset();
    Settings::reload();
}

} // namespace pdf_manager_test
