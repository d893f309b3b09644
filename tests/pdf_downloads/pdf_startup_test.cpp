// What a start finds and repairs: vanished files, files no record names,
// damaged rows, and the two one-time moves of older downloads.
#include "pdf_fixture.h"

#include "persistence/shared_preference_manager.h"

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
    writeFile(storeArea(QStringLiteral("pinned")) + "/" + presentName, "%PDF-ok");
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
    writeFile(storeArea(QStringLiteral("pinned")) + "/" + goodName, "%PDF-good");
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
    EXPECT_TRUE(std::any_of(logLines.cbegin(), logLines.cend(),
                            [](const QString &line) { return line.contains(QLatin1String("without a key")); }));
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

} // namespace pdf_startup_test
