#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The folders of the program that the start-up clean-up may empty. Each is
// one of the program's own (never the user's documents or the shared
// temporary folder); an empty one is skipped.
struct HousekeepingFolders {
    QString documents; // the program's data folder
    QString temporary; // its local data folder
    QString support;   // its data folder, where the store and downloads live
    static HousekeepingFolders standard();
};

// Removes once what earlier generations of the downloads left: old video
// files, the background downloader's records and the old PDF cache. Each of
// the two steps is marked done in the preferences when it succeeded, so a
// failed step runs again at the next start.
class LegacyMp4Cleanup {
public:
    static QCoro::Task<> run();
    static QCoro::Task<> run(HousekeepingFolders folders);

    // The storage folders of the earlier background downloader, below the support folder.
    static const QStringList &backgroundDownloaderFolders();
    // Deletes `name` below `base` with what it holds. A symbolic link is
    // removed as a link: what it points at (perhaps the user's own files)
    // stays. Nothing is deleted unless it lies inside `base`. Fails when
    // something inside could not be removed.
    static void deleteInside(const QString &base, const QString &name);
};

// Downloads of an earlier storage generation; this platform has none, so
// it only answers the download managers' questions.
class LegacyDownloadMigration {
public:
    static LegacyDownloadMigration &instance();
    void attach() { m_attached = true; }
    bool isAttached() const { return m_attached; }
    static bool isVaultRef(const std::optional<QString> &reference);
    static std::optional<QString> idFromVaultRef(const std::optional<QString> &reference);
    void deleteItemFor(const QString &sourceId, const std::optional<QString> &reference, bool isVideo);

private:
    LegacyDownloadMigration() = default;
    bool m_attached = false;
};
