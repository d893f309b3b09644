/*
 * Deletes what earlier downloads left on disk and recognises references to their stored items. The
 * clean-up runs two separate steps, each of which checks its own mark in the preferences, deletes
 * through one guarded helper and writes the mark last. Errors end in the log and do not reach
 * whoever started the clean-up. The migration half deletes nothing: it only tests a reference's
 * form, takes the id out of it and logs when there is none.
 */
#include "utils/download_manager/download_housekeeping.h"

#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// These keys are stored on the user's machine. A changed key reads as not done, so its step would
// run once more on installations that were already cleaned.
const QString kMp4Done = QStringLiteral("legacyMp4CleanupDone");
const QString kPdfCacheDone = QStringLiteral("legacyPdfCacheCleanupDone");

// The first failing deletion skips the rest of the step and leaves the mark unset. Repeating the
// step is harmless, because deleteInside returns quietly for what is already gone.
void runMp4(const HousekeepingFolders &folders)
{
    SharedPreferenceManager preferences;
    if (preferences.getBool(kMp4Done)) return;
    try {
        // The background downloader of earlier versions keeps nothing but
        // these folders here: deleting them is its reset.
        LegacyMp4Cleanup::deleteInside(folders.documents, QStringLiteral("videos"));
        for (const QString &name : LegacyMp4Cleanup::backgroundDownloaderFolders())
            LegacyMp4Cleanup::deleteInside(folders.support, name);
        LegacyMp4Cleanup::deleteInside(folders.temporary, QStringLiteral("screenshots"));
        // The mark comes after the deletions, so an interruption in between costs a second pass
        // and not a forgotten folder. A mark that cannot be stored counts as a failure and is
        // logged below.
        if (!preferences.setBool(kMp4Done, true)) throw std::runtime_error("the clean-up mark could not be written");
        LoggingManager::logDebug(QStringLiteral("LegacyMp4Cleanup removed the old video downloads"));
    } catch (...) {
        LoggingManager::logError(QStringLiteral("LegacyMp4Cleanup failed"), std::current_exception());
    }
}

// Has its own mark and its own catch, so a failure among the video folders neither blocks this
// step nor makes it run again.
void runPdfCache(const HousekeepingFolders &folders)
{
    SharedPreferenceManager preferences;
    if (preferences.getBool(kPdfCacheDone)) return;
    try {
        LegacyMp4Cleanup::deleteInside(folders.temporary, QStringLiteral("customCacheKey"));
        LegacyMp4Cleanup::deleteInside(folders.support, QStringLiteral("customCacheKey.json"));
        if (!preferences.setBool(kPdfCacheDone, true)) throw std::runtime_error("the clean-up mark could not be written");
        LoggingManager::logDebug(QStringLiteral("LegacyMp4Cleanup removed the old PDF cache"));
    } catch (...) {
        LoggingManager::logError(QStringLiteral("LegacyMp4Cleanup: old PDF cache removal failed"), std::current_exception());
    }
}

} // namespace

HousekeepingFolders HousekeepingFolders::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return {data, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), data};
}

const QStringList &LegacyMp4Cleanup::backgroundDownloaderFolders()
{
    static const QStringList names{QStringLiteral("background_downloader_tasks"),
                                   QStringLiteral("background_downloader_resume_data"),
                                   QStringLiteral("background_downloader_paused_tasks"),
                                   QStringLiteral("background_downloader_database")};
    return names;
}

void LegacyMp4Cleanup::deleteInside(const QString &base, const QString &name)
{
    // Without a folder of its own the path would be taken from the file
    // system's root or the working folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base) || name.isEmpty() || name.contains(QLatin1Char('/'))
        || name == QLatin1String("..") || name == QLatin1String("."))
        return;
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    const QFileInfo info(path);
    // The link test must precede exists(), which follows links: a dangling link would look absent
    // there and be left behind.
    if (info.isSymLink()) {
        if (!QFile::remove(path)) throw std::runtime_error("a link could not be removed");
        return;
    }
    if (!info.exists()) return;
    // Both sides are compared with their links resolved, and a base that does not exist gives an
    // empty root. The added slash keeps siblings out: with the root /data/app, the path
    // /data/app2/videos does not pass.
    const QString root = QFileInfo(base).canonicalFilePath();
    if (root.isEmpty() || !info.canonicalFilePath().startsWith(root + QLatin1Char('/'))) return;
    // Links inside are removed as links by removeRecursively.
    const bool removed = info.isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!removed) throw std::runtime_error("a folder could not be removed");
}

QCoro::Task<> LegacyMp4Cleanup::run() { return run(HousekeepingFolders::standard()); }

// Nothing in here suspends, so both steps have finished, on the caller's thread, by the time the
// call returns its task.
QCoro::Task<> LegacyMp4Cleanup::run(HousekeepingFolders folders)
{
    runMp4(folders);
    runPdfCache(folders);
    co_return;
}

LegacyDownloadMigration &LegacyDownloadMigration::instance()
{
    static LegacyDownloadMigration migration;
    return migration;
}

bool LegacyDownloadMigration::isVaultRef(const std::optional<QString> &reference)
{
    // An absent reference is no match. In "legacy/pdf/ab_1" the kind is one of three words and the
    // id has 1 to 64 characters, none of them a slash, so idFromVaultRef can take what follows the
    // last slash: "ab_1".
    static const QRegularExpression pattern(QStringLiteral("^legacy/(hls|video|pdf)/[A-Za-z0-9_-]{1,64}$"));
    return reference && pattern.match(*reference).hasMatch();
}

std::optional<QString> LegacyDownloadMigration::idFromVaultRef(const std::optional<QString> &reference)
{
    if (!isVaultRef(reference)) return std::nullopt;
    return reference->section(QLatin1Char('/'), -1);
}

void LegacyDownloadMigration::deleteItemFor(const QString &sourceId, const std::optional<QString> &reference, bool isVideo)
{
    Q_UNUSED(isVideo);
    // No item map on this platform: only a reference can name an item, and
    // deleting one changes nothing.
    if (!idFromVaultRef(reference))
        LoggingManager::logDebug(QStringLiteral("LegacyDownloadMigration has no item for ") + sourceId);
}
