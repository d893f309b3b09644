// What a start finds and repairs: vanished files, files no record names,
// damaged rows, and the two one-time moves of older downloads.
#include "pdf_fixture.h"

#include "core/objectbox/binding.h"
#include "persistence/shared_preference_manager.h"

#include <sqlite3.h>

namespace pdf_startup_test {

using pdf_fixture::readFile;
using pdf_fixture::writeFile;
using State = PdfDownloadManager::State;

class PdfStartup : public pdf_fixture::PdfTest {
protected:
    PdfDownloadMetaEntity completedRow(const QString &key, const QString &relativePath, qint64 pinnedAt) const
    {
        PdfDownloadMetaEntity row;
        row.downloadKey = key;
        row.title = key;
        row.status = QStringLiteral("completed");
        row.relativePath = relativePath;
        row.pinnedAtMillis = pinnedAt;
        row.downloadedAtMillis = 1000;
        row.sizeBytes = 8;
        row.storageFormat = relativePath.startsWith(QLatin1String("pdfs/")) ? 0 : 1;
        return row;
    }
    void setFlags(bool pinDone, bool vaultDone)
    {
        SharedPreferenceManager().setBool(QStringLiteral("pdfDownloadsPinMigrationDone"), pinDone);
        SharedPreferenceManager().setBool(QStringLiteral("pdfVaultMigrationV1Done"), vaultDone);
    }
    void waitForMigration(PdfDownloadManager &m)
    {
        // Opening waits for a running store migration.
        test_env::wait(m.openSaved(QStringLiteral("id:nothing")));
    }
};

TEST_F(PdfStartup, VanishedFilesAndFilesNoRecordNames)
{
    setFlags(true, true);
    const QString keptName = State::vaultFileName(QStringLiteral("id:kept"));
    const QString presentName = State::vaultFileName(QStringLiteral("id:present"));
    storeRows({completedRow(QStringLiteral("id:kept"), QStringLiteral("vault/pdfs/") + keptName, 5),
               completedRow(QStringLiteral("id:cached"), QStringLiteral("cache/pdfs/")
                                                             + State::vaultFileName(QStringLiteral("id:cached")), 0),
               completedRow(QStringLiteral("id:present"), QStringLiteral("vault/pdfs/") + presentName, 6)});
    test_env::wait(PdfVaultChannel::roots());
    writeFile(storeArea(QStringLiteral("pinned")) + "/" + presentName, "%PDF-ok!");
    const QString stray = storeArea(QStringLiteral("pinned")) + QStringLiteral("/stray.zve");
    const QString oldPart = storeArea(QStringLiteral("cache")) + QStringLiteral("/old.zve.part");
    const QString youngPart = storeArea(QStringLiteral("cache")) + QStringLiteral("/young.zve.part");
    const QString oldLayoutPart = folders().cache + QStringLiteral("/pdfs/.part/x.part");
    for (const QString &path : {stray, oldPart, youngPart, oldLayoutPart}) writeFile(path, "partial");
    const auto age = [](const QString &path, int days) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-days), QFileDevice::FileModificationTime));
    };
    age(oldPart, 8);
    age(youngPart, 6);
    QDir().mkpath(storeArea(QStringLiteral("pinned")) + QStringLiteral("/folder"));

    PdfDownloadManager &m = manager();
    EXPECT_EQ(tileOf(QStringLiteral("id:kept"))->status, PdfDownloadStatus::missing);
    EXPECT_TRUE(tileOf(QStringLiteral("id:kept"))->absolutePath.isEmpty());
    EXPECT_FALSE(tileOf(QStringLiteral("id:cached")).has_value());
    EXPECT_EQ(tileOf(QStringLiteral("id:present"))->status, PdfDownloadStatus::completed);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(m.downloadCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(stray));
    EXPECT_FALSE(QFileInfo::exists(oldPart));
    EXPECT_TRUE(QFileInfo::exists(youngPart));
    EXPECT_FALSE(QFileInfo::exists(oldLayoutPart));
    EXPECT_TRUE(QFileInfo(storeArea(QStringLiteral("pinned")) + QStringLiteral("/folder")).isDir());
}

TEST_F(PdfStartup, DamagedRowsAreSkippedOrReadSafelyAndTheRestLoads)
{
    setFlags(true, true);
    test_env::wait(PdfVaultChannel::roots());
    const QString outsider = root.filePath(QStringLiteral("support/pdf_store/secret.txt"));
    writeFile(outsider, "not a download");
    PdfDownloadMetaEntity noKey = completedRow(QString(), QStringLiteral("vault/pdfs/x.zve"), 1);
    PdfDownloadMetaEntity oddStatus = completedRow(QStringLiteral("id:odd"), QString(), 0);
    oddStatus.status = QStringLiteral("exploded");
    oddStatus.accessSource = QStringLiteral("classPdf:only-two");
    PdfDownloadMetaEntity climbing = completedRow(QStringLiteral("id:climb"), QStringLiteral("vault/pdfs/.."), 3);
    const QString goodName = State::vaultFileName(QStringLiteral("id:good"));
    writeFile(storeArea(QStringLiteral("pinned")) + "/" + goodName, "%PDF-goo");
    storeRows({noKey, oddStatus, climbing, completedRow(QStringLiteral("id:good"), QStringLiteral("vault/pdfs/") + goodName, 4)});

    PdfDownloadManager &m = manager();
    EXPECT_EQ(tileOf(QStringLiteral("id:good"))->status, PdfDownloadStatus::completed);
    EXPECT_EQ(tileOf(QStringLiteral("id:odd"))->status, PdfDownloadStatus::failed);
    EXPECT_FALSE(m.accessSourceOf(QStringLiteral("id:odd")).has_value());
    // A row naming a folder instead of a file counts as a vanished file.
    EXPECT_EQ(tileOf(QStringLiteral("id:climb"))->status, PdfDownloadStatus::missing);
    test_env::wait(m.deleteDownload(QStringLiteral("id:climb")));
    EXPECT_TRUE(QFileInfo::exists(outsider));
    EXPECT_TRUE(QFileInfo(storeArea(QStringLiteral("pinned"))).isDir());
    // The row without a key is left alone in the store, and never listed.
    EXPECT_FALSE(tileOf(QString()).has_value());
    const QList<PdfDownloadMetaEntity> kept = rows();
    EXPECT_EQ(std::count_if(kept.cbegin(), kept.cend(), [](const PdfDownloadMetaEntity &row) { return row.downloadKey.isEmpty(); }), 1);
}

TEST_F(PdfStartup, OlderDownloadsMoveIntoTheStoreOnce)
{
    setFlags(false, false);
    const QString keptOld = folders().documents + QStringLiteral("/pdfs/kept.pdf");
    const QString cachedOld = folders().cache + QStringLiteral("/pdfs/cached.pdf");
    const QString unkeptOld = folders().documents + QStringLiteral("/pdfs/unkept.pdf");
    writeFile(keptOld, "%PDF-kept");
    writeFile(cachedOld, "%PDF-cached");
    PdfDownloadMetaEntity kept = completedRow(QStringLiteral("id:kept"), QStringLiteral("pdfs/kept.pdf"), 9);
    // Completed and never kept: the first start keeps it, as older versions kept every download.
    PdfDownloadMetaEntity adopted = completedRow(QStringLiteral("id:adopted"), QStringLiteral("pdfs/unkept.pdf"), 0);
    writeFile(unkeptOld, "%PDF-adopted");
    PdfDownloadMetaEntity cached = completedRow(QStringLiteral("id:cached"), QStringLiteral("pdfs/cached.pdf"), 0);
    cached.downloadedAtMillis = 0;
    storeRows({kept, adopted, cached});

    PdfDownloadManager &m = manager();
    waitForMigration(m);
    const QString target = storeArea(QStringLiteral("pinned")) + "/" + State::vaultFileName(QStringLiteral("id:kept"));
    const auto moved = tileOf(QStringLiteral("id:kept"));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->absolutePath, target);
    EXPECT_EQ(moved->storageFormat, 1);
    EXPECT_EQ(readFile(target), QByteArray("%PDF-kept"));
    EXPECT_EQ(tileOf(QStringLiteral("id:adopted"))->pinnedAtMillis, 1000);
    EXPECT_EQ(tileOf(QStringLiteral("id:adopted"))->storageFormat, 1);
    EXPECT_FALSE(tileOf(QStringLiteral("id:cached")).has_value());
    EXPECT_FALSE(QFileInfo::exists(cachedOld));
    EXPECT_FALSE(QFileInfo::exists(folders().documents + QStringLiteral("/pdfs")));
    QStringList relative;
    for (const PdfDownloadMetaEntity &row : rows()) relative << row.relativePath;
    QStringList expected{QStringLiteral("vault/pdfs/") + State::vaultFileName(QStringLiteral("id:adopted")),
                         QStringLiteral("vault/pdfs/") + State::vaultFileName(QStringLiteral("id:kept"))};
    relative.sort();
    expected.sort();
    EXPECT_EQ(relative, expected);
    EXPECT_TRUE(SharedPreferenceManager().getBool(QStringLiteral("pdfVaultMigrationV1Done")));
    EXPECT_TRUE(SharedPreferenceManager().getBool(QStringLiteral("pdfDownloadsPinMigrationDone")));
    m.retainOpen(QStringLiteral("id:kept"));
    EXPECT_TRUE(test_env::wait(m.openSaved(QStringLiteral("id:kept"))).ok());
    m.releaseOpen(QStringLiteral("id:kept"));
}

// Bringing an older kept download into the store: its row is written before
// the older file goes, so a row that cannot be written loses nothing and the
// move is tried again at the next start.
TEST_F(PdfStartup, AMoveIntoTheStoreWhoseRowCannotBeWrittenKeepsTheOlderFile)
{
    setFlags(true, false);
    const QString older = folders().documents + QStringLiteral("/pdfs/kept.pdf");
    writeFile(older, "%PDF-kept");
    PdfDownloadMetaEntity kept = completedRow(QStringLiteral("id:kept"), QStringLiteral("pdfs/kept.pdf"), 9);
    kept.sizeBytes = 9;
    storeRows({kept});
    // Another writer holds the database: every row write of this start fails.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(root.filePath(QStringLiteral("objectbox/data.db"))).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    PdfDownloadManager &m = manager();
    waitForMigration(m);
    EXPECT_EQ(readFile(older), QByteArray("%PDF-kept"));
    EXPECT_FALSE(SharedPreferenceManager().getBool(QStringLiteral("pdfVaultMigrationV1Done")));
    const QString target = storeArea(QStringLiteral("pinned")) + "/" + State::vaultFileName(QStringLiteral("id:kept"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(tileOf(QStringLiteral("id:kept"))->absolutePath, older);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PdfDownloadManager &next = restart();
    waitForMigration(next);
    EXPECT_EQ(tileOf(QStringLiteral("id:kept"))->absolutePath, target);
    EXPECT_EQ(readFile(target), QByteArray("%PDF-kept"));
    EXPECT_FALSE(QFileInfo::exists(older));
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().relativePath, QStringLiteral("vault/pdfs/") + State::vaultFileName(QStringLiteral("id:kept")));
}

// The store reopened empty before the older layout's kept files were moved
// into the store: they are the student's as much as the store's own.
TEST_F(PdfStartup, OlderKeptFilesOutliveAStoreReopenedEmpty)
{
    setFlags(true, false);
    const QString older = folders().documents + QStringLiteral("/pdfs/kept.pdf");
    writeFile(older, "%PDF-older-kept");
    test_env::wait(ObjectBoxService::init());

    PdfDownloadManager &m = manager();
    waitForMigration(m);
    ASSERT_EQ(m.downloadCount(), 1);
    const PdfDownloadTileData tile = m.downloadDataStream()->value()->tiles.first();
    EXPECT_EQ(tile.storageFormat, 1);
    EXPECT_EQ(readFile(tile.absolutePath), QByteArray("%PDF-older-kept"));
    EXPECT_TRUE(tile.absolutePath.startsWith(storeArea(QStringLiteral("pinned")) + "/"));
    EXPECT_EQ(rows().size(), 1);
    // And at the next start, as a download like any other.
    PdfDownloadManager &next = restart();
    EXPECT_EQ(next.downloadCount(), 1);
    next.retainOpen(tile.key);
    const PdfOpenResult opened = test_env::wait(next.openSaved(tile.key));
    ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
    EXPECT_EQ(readFile(*opened.file), QByteArray("%PDF-older-kept"));
    next.releaseOpen(tile.key);
}

// The PDF's own key took over a rebuilt row, but the rebuilt row could not
// be removed (or the program ended between the two writes): one kept file,
// one download, and removing it from Downloads removes both rows.
TEST_F(PdfStartup, ARebuiltRowLeftBesideTheRowThatTookItOverIsDropped)
{
    setFlags(true, true);
    const QByteArray pdf = pdf_fixture::makePdf(1);
    const QString key = QStringLiteral("id:twice");
    const QString name = State::vaultFileName(key);
    test_env::wait(PdfVaultChannel::roots());
    writeFile(storeArea(QStringLiteral("pinned")) + "/" + name, pdf);
    PdfDownloadMetaEntity own = completedRow(key, QStringLiteral("vault/pdfs/") + name, 7);
    own.sizeBytes = pdf.size();
    PdfDownloadMetaEntity rebuilt = own;
    rebuilt.downloadKey = State::recoveredKeyFor(State::vaultBaseName(key));
    rebuilt.title = QStringLiteral("Recovered PDF");
    storeRows({own, rebuilt});

    PdfDownloadManager &m = manager();
    EXPECT_EQ(m.downloadCount(), 1);
    EXPECT_FALSE(tileOf(rebuilt.downloadKey).has_value());
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().downloadKey, key);
    EXPECT_EQ(m.downloadDataStream()->value()->pinnedBytes, pdf.size());
}

// Deleting while an older kept download is being moved into the store: the
// move must not bring back the row or the file, least of all for the next
// student after a change of user.
TEST_F(PdfStartup, DeletingDuringTheMoveIntoTheStoreLeavesNothingBehind)
{
    struct Case {
        const char *name;
        bool all; // the change of user's delete of everything; else one download
    } cases[] = {{"delete of everything", true}, {"delete of one download", false}};
    for (const Case &c : cases) {
        PdfDownloadManager::resetInstance();
        setFlags(true, false);
        const QString older = folders().documents + QStringLiteral("/pdfs/kept.pdf");
        writeFile(older, "%PDF-" + QByteArray(1 << 20, 'a'));
        PdfDownloadMetaEntity kept = completedRow(QStringLiteral("id:kept"), QStringLiteral("pdfs/kept.pdf"), 9);
        kept.sizeBytes = QFileInfo(older).size();
        replaceRows({kept});

        // The move runs on from the start; the delete comes at once.
        PdfDownloadManager &m = restart();
        test_env::wait(c.all ? m.deleteAllDownloads() : m.deleteDownload(QStringLiteral("id:kept")));
        waitForMigration(m);
        EXPECT_TRUE(rows().isEmpty()) << c.name;
        EXPECT_FALSE(tileOf(QStringLiteral("id:kept")).has_value()) << c.name;
        EXPECT_EQ(m.downloadCount(), 0) << c.name;
        EXPECT_EQ(QDir(storeArea(QStringLiteral("pinned"))).entryList(QDir::Files), QStringList()) << c.name;
        EXPECT_EQ(restart().downloadCount(), 0) << c.name;
    }
}

// The rows of kept files are rebuilt all at once: a start that could write
// only some of them (a full disk, or the program killed midway) must not
// leave the next start to sweep the others as files no row names.
TEST_F(PdfStartup, KeptFilesWhoseRowsCouldNotAllBeRebuiltAreKept)
{
    setFlags(true, true);
    const QByteArray pdf = pdf_fixture::makePdf(2);
    servePdf(QStringLiteral("/files/kept.pdf"), pdf);
    QStringList kept;
    for (const QString &id : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
        const QString url = link(QStringLiteral("/files/kept.pdf?") + id);
        ASSERT_TRUE(open(id, url).ok());
        manager().releaseOpen(QStringLiteral("id:") + id);
        ASSERT_TRUE(test_env::wait(manager().pin(QStringLiteral("id:") + id, QString())));
        kept << storeArea(QStringLiteral("pinned")) + "/" + State::vaultFileName(QStringLiteral("id:") + id);
    }
    // The store comes back without rows, and only its first row write succeeds.
    replaceRows({});
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(root.filePath(QStringLiteral("objectbox/data.db"))).constData(), &other), SQLITE_OK);
    const QByteArray table = "e" + QByteArray::number(obx::bindingOf<PdfDownloadMetaEntity>().entityId());
    const QByteArray trigger = "CREATE TRIGGER one_row_only BEFORE INSERT ON " + table + " WHEN (SELECT count(*) FROM "
        + table + ") >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    ASSERT_EQ(sqlite3_exec(other, trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    restart();
    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER one_row_only", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    PdfDownloadManager &next = restart();
    for (const QString &file : std::as_const(kept)) EXPECT_EQ(readFile(file), pdf) << file.toStdString();
    EXPECT_EQ(next.downloadCount(), 3);
    EXPECT_EQ(rows().size(), 3);
}

// The local store was found unreadable and reopened empty: the kept PDFs are
// still the student's, whatever the rows say.
TEST_F(PdfStartup, KeptFilesOutliveAStoreReopenedEmpty)
{
    setFlags(true, true);
    const QByteArray pdf = pdf_fixture::makePdf(2);
    servePdf(QStringLiteral("/files/kept.pdf"), pdf);
    const QString url = link(QStringLiteral("/files/kept.pdf"));
    ASSERT_TRUE(open(QStringLiteral("kept"), url).ok());
    ASSERT_TRUE(test_env::wait(manager().pin(QStringLiteral("id:kept"), QString())));
    const QString keptFile = storeArea(QStringLiteral("pinned")) + "/" + State::vaultFileName(QStringLiteral("id:kept"));
    ASSERT_EQ(readFile(keptFile), pdf);
    // A file of the pinned area that is no PDF of ours: nothing to rebuild, nothing to sweep.
    const QString unknown = storeArea(QStringLiteral("pinned")) + QStringLiteral("/notes.bin");
    writeFile(unknown, "unknown");

    PdfDownloadManager::resetInstance();
    ObjectBoxService::resetInstance();
    const QString storeFolder = root.filePath(QStringLiteral("objectbox"));
    for (const QString &name : QDir(storeFolder).entryList(QDir::Files)) QFile::remove(storeFolder + "/" + name);
    writeFile(storeFolder + QStringLiteral("/data.db"), QByteArray(8192, 'x'));

    PdfDownloadManager &m = restart();
    EXPECT_EQ(readFile(keptFile), pdf);
    EXPECT_TRUE(QFileInfo::exists(unknown));
    EXPECT_EQ(m.downloadCount(), 1);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().relativePath, QStringLiteral("vault/pdfs/") + State::vaultFileName(QStringLiteral("id:kept")));

    // The next start, rows in place, keeps both as they are.
    PdfDownloadManager &again = restart();
    EXPECT_EQ(again.downloadCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(keptFile));

    // Opened again from its course, the PDF finds its kept file under its own key.
    const PdfOpenResult reopened = open(QStringLiteral("kept"), url);
    ASSERT_TRUE(reopened.ok()) << reopened.failure.value_or(QString()).toStdString();
    EXPECT_EQ(reopened.key, QStringLiteral("id:kept"));
    EXPECT_EQ(readFile(*reopened.file), pdf);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/files/kept.pdf")).size(), 1);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().downloadKey, QStringLiteral("id:kept"));
    EXPECT_EQ(rows().first().title, QStringLiteral("Notes"));
    EXPECT_EQ(rows().first().courseLabel, QStringLiteral("SSC CGL Batch"));
    EXPECT_GT(tileOf(QStringLiteral("id:kept"))->pinnedAtMillis, 0);
}

// A kept file whose length is not the recorded one was cut short: it is
// missing (and can be downloaded again), never opened as a whole PDF.
TEST_F(PdfStartup, AKeptFileOfAnotherLengthIsMissing)
{
    setFlags(true, true);
    const QByteArray pdf = pdf_fixture::makePdf(3);
    servePdf(QStringLiteral("/files/cut.pdf"), pdf);
    const QString url = link(QStringLiteral("/files/cut.pdf"));
    const QString key = QStringLiteral("id:cut");
    const QString keptFile = storeArea(QStringLiteral("pinned")) + "/" + State::vaultFileName(key);
    const auto cut = [&] {
        QFile file(keptFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(pdf.size() / 2));
    };
    ASSERT_TRUE(open(QStringLiteral("cut"), url).ok());
    PdfDownloadManager &m = manager();
    m.releaseOpen(key);
    ASSERT_TRUE(test_env::wait(m.pin(key, QString())));

    // Found while the program runs.
    cut();
    m.retainOpen(key);
    EXPECT_EQ(test_env::wait(m.openSaved(key)).failure,
              QStringLiteral("This file is missing. Download it again from Downloads."));
    EXPECT_EQ(tileOf(key)->status, PdfDownloadStatus::missing);
    m.releaseOpen(key);
    // Opening it from its course downloads it again, whole.
    const PdfOpenResult fetched = open(QStringLiteral("cut"), url);
    ASSERT_TRUE(fetched.ok());
    EXPECT_EQ(readFile(*fetched.file), pdf);
    EXPECT_EQ(readFile(keptFile), pdf);
    m.releaseOpen(key);

    // Found at the next start.
    cut();
    PdfDownloadManager &next = restart();
    EXPECT_EQ(tileOf(key)->status, PdfDownloadStatus::missing);
    EXPECT_EQ(next.downloadCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(keptFile));
    restart();
    EXPECT_EQ(tileOf(key)->status, PdfDownloadStatus::missing);
}

// The program ended after the finished file took its name and before its
// row said so: the next start finds the download complete.
TEST_F(PdfStartup, AFinishedFileWhoseRowWasNotWrittenIsTaken)
{
    setFlags(true, true);
    const QByteArray pdf = pdf_fixture::makePdf(2);
    const QString key = QStringLiteral("id:late");
    PdfDownloadMetaEntity row = unfinishedRow(key, QStringLiteral("downloading"), 512, QStringLiteral("\"v1\""));
    row.pinnedAtMillis = 7;
    storeRows({row});
    test_env::wait(PdfVaultChannel::roots());
    const QString finished = storeArea(QStringLiteral("pinned")) + "/" + State::vaultFileName(key);
    writeFile(finished, pdf);

    PdfDownloadManager &m = manager();
    const auto tile = tileOf(key);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->status, PdfDownloadStatus::completed);
    EXPECT_EQ(tile->absolutePath, finished);
    EXPECT_EQ(tile->sizeBytes, pdf.size());
    EXPECT_EQ(m.downloadCount(), 1);
    m.retainOpen(key);
    const PdfOpenResult opened = test_env::wait(m.openSaved(key));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(readFile(*opened.file), pdf);
    m.releaseOpen(key);
}

} // namespace pdf_startup_test
