// The one-shot clean-up at start over real folders: what the earlier
// downloads left goes once, and nothing outside the program's own folders is
// ever deleted, even through a link that points out of them.
#include "persistence/shared_preference_manager.h"
#include "support/coro_wait.h"
#include "support/test_env.h"
#include "utils/download_manager/download_housekeeping.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace download_housekeeping_test {

// Makes the missing parent folders too. A failed ASSERT leaves only this helper, and the test
// itself goes on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// The three program folders lie in one temporary folder and the user's files in another, so a
// deletion that strays shows up in `outside`. run() reads `folders` when called, so a test may
// change them first.
class Housekeeping : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = {dir.filePath("documents"), dir.filePath("temporary"), dir.filePath("support")};
        for (const QString &folder : {folders.documents, folders.temporary, folders.support}) QDir().mkpath(folder);
    }
    void run() { test_env::wait(LegacyMp4Cleanup::run(folders)); }

    test_env::Sandbox sandbox;
    QTemporaryDir dir;
    QTemporaryDir outside; // the user's own files
    HousekeepingFolders folders;
};

} // namespace download_housekeeping_test

using download_housekeeping_test::Housekeeping;
using download_housekeeping_test::touch;

TEST_F(Housekeeping, RemovesWhatTheEarlierDownloadsLeftOnceAndKeepsTheRest)
{
    touch(folders.documents + "/videos/class-1.mp4");
    // The names come from the clean-up itself, so the test follows its list.
    for (const QString &name : LegacyMp4Cleanup::backgroundDownloaderFolders()) touch(folders.support + "/" + name + "/record");
    touch(folders.temporary + "/screenshots/a.png");
    touch(folders.temporary + "/customCacheKey/a.pdf");
    touch(folders.support + "/customCacheKey.json");
    // This and the preferences lie right beside things that are removed: the clean-up must go by
    // name and not empty the whole folder.
    touch(folders.support + "/hls_downloads/registry.json");
    touch(folders.documents + "/preferences.json");
    run();
    EXPECT_FALSE(QFileInfo::exists(folders.documents + "/videos"));
    for (const QString &name : LegacyMp4Cleanup::backgroundDownloaderFolders())
        EXPECT_FALSE(QFileInfo::exists(folders.support + "/" + name)) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folders.temporary + "/screenshots"));
    EXPECT_FALSE(QFileInfo::exists(folders.temporary + "/customCacheKey"));
    EXPECT_FALSE(QFileInfo::exists(folders.support + "/customCacheKey.json"));
    EXPECT_TRUE(QFileInfo::exists(folders.support + "/hls_downloads/registry.json"));
    EXPECT_TRUE(QFileInfo::exists(folders.documents + "/preferences.json"));
    // Each half of the clean-up, videos and PDF cache, keeps its own mark.
    EXPECT_TRUE(SharedPreferenceManager().getBool("legacyMp4CleanupDone"));
    EXPECT_TRUE(SharedPreferenceManager().getBool("legacyPdfCacheCleanupDone"));

    // Marked done: a second start touches nothing.
    touch(folders.documents + "/videos/new.mp4");
    touch(folders.temporary + "/customCacheKey/b.pdf");
    run();
    EXPECT_TRUE(QFileInfo::exists(folders.documents + "/videos/new.mp4"));
    EXPECT_TRUE(QFileInfo::exists(folders.temporary + "/customCacheKey/b.pdf"));
}

TEST_F(Housekeeping, NothingOutsideTheProgramsFoldersIsDeleted)
{
    // Links named like the old folders, pointing at the user's own files.
    touch(outside.filePath("Videos/holiday.mp4"));
    touch(outside.filePath("Pictures/cat.png"));
    touch(outside.filePath("notes.json"));
    // The link takes the place of the old folder, whose parent SetUp() made. Deleting through it
    // would empty the user's folder.
    ASSERT_TRUE(QFile::link(outside.filePath("Videos"), folders.documents + "/videos"));
    ASSERT_TRUE(QFile::link(outside.filePath("Pictures"), folders.temporary + "/screenshots"));
    ASSERT_TRUE(QFile::link(outside.filePath("notes.json"), folders.support + "/customCacheKey.json"));
    // A folder of the program whose content links out.
    touch(folders.temporary + "/customCacheKey/own.pdf");
    // Here the outer folder is real and does get deleted; the link inside must be removed as a
    // link and not entered.
    ASSERT_TRUE(QFile::link(outside.filePath("Videos"), folders.temporary + "/customCacheKey/linked"));
    run();
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("Videos/holiday.mp4")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("Pictures/cat.png")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("notes.json")));
    // The links themselves were the program's and are gone.
    EXPECT_FALSE(QFileInfo(folders.documents + "/videos").isSymLink());
    EXPECT_FALSE(QFileInfo(folders.temporary + "/screenshots").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(folders.temporary + "/customCacheKey"));

    // Without a folder of its own (the platform gave none) nothing is taken
    // from the working folder or the root.
    touch(outside.filePath("work/videos/keep.mp4"));
    const QString working = QDir::currentPath();
    QDir::setCurrent(outside.filePath("work"));
    // The first run set this mark; left on, the second would skip the videos and prove nothing.
    SharedPreferenceManager().setBool("legacyMp4CleanupDone", false);
    folders = {"", "relative", ""};
    run();
    // The working folder belongs to the whole program, so it is put back before the check.
    QDir::setCurrent(working);
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("work/videos/keep.mp4")));
}

// A reference is valid only as a whole: the exact lower-case prefix, a known kind and an id of 1
// to 64 characters. So 65 letters are refused and 64 pass, "audio" is no known kind, and a letter
// before the prefix spoils it.
TEST(LegacyMigration, VaultReferences)
{
    struct Case {
        std::optional<QString> reference;
        std::optional<QString> id;
    };
    const QString longId(65, QLatin1Char('a'));
    for (const Case &c : {Case{"legacy/hls/abc_1", "abc_1"}, Case{"legacy/pdf/A-9", "A-9"}, Case{"legacy/audio/abc", {}},
                          Case{"legacy/hls/", {}}, Case{"legacy/video/" + longId, {}}, Case{"legacy/video/" + longId.left(64), longId.left(64)},
                          Case{"xlegacy/hls/a", {}}, Case{"Legacy/hls/a", {}}, Case{std::nullopt, {}}}) {
        // The two functions must agree: a reference counts as valid exactly when an id can be read
        // from it.
        EXPECT_EQ(LegacyDownloadMigration::isVaultRef(c.reference), c.id.has_value()) << c.reference.value_or("none").toStdString();
        EXPECT_EQ(LegacyDownloadMigration::idFromVaultRef(c.reference), c.id);
    }
}
