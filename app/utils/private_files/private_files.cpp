#include "utils/private_files/private_files.h"

#include "utils/logging/logging_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace private_files {

namespace {

// The walk of one thread at a time: nftw carries no state of its caller.
thread_local int mended = 0;

int visit(const char *path, const struct stat *info, int kind, FTW *);

void walk(const char *path) { ::nftw(path, visit, 16, FTW_PHYS | FTW_MOUNT); }

// The entry is reached without following a link and without reading it
// (O_PATH: a folder or file its owner shut is reached too); a link swapped in
// after the walk looked fails the check of the inode, and the mode is changed
// through the descriptor's own name, which names that very inode.
bool mendEntry(const char *path, const struct stat &info)
{
    const bool folder = S_ISDIR(info.st_mode);
    if (!folder && !S_ISREG(info.st_mode)) return false;
    const mode_t wanted = folder ? 0700 : (info.st_mode & 0700);
    if ((info.st_mode & 07777) == wanted) return false;
    const int fd = ::open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    bool changed = false;
    // A file with another name (a hard link) lives elsewhere too: its mode
    // there is not the program's to change.
    if (::fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino
        && (folder || opened.st_nlink == 1)) {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        changed = ::chmod(self, wanted) == 0;
    }
    ::close(fd);
    if (changed) ++mended;
    return changed;
}

int visit(const char *path, const struct stat *info, int kind, FTW *)
{
    // FTW_SL: a link, never followed (FTW_PHYS); FTW_NS: nothing to read.
    if (kind == FTW_F || kind == FTW_D) mendEntry(path, *info);
    // A folder its owner could not read is walked once it is readable.
    else if (kind == FTW_DNR && mendEntry(path, *info)) walk(path);
    return 0;
}

} // namespace

namespace {
// The mask the user started the program with; kept as -1 until restricted.
std::atomic<int> userMask{-1};
} // namespace

void restrictNewFiles() { userMask = int(::umask(077)); }

UserMaskForStartedPrograms::UserMaskForStartedPrograms()
{
    const int user = userMask;
    m_restricted = unsigned(::umask(user < 0 ? 077 : mode_t(user)));
    if (user < 0) ::umask(mode_t(m_restricted)); // never restricted: nothing to hand back
}

UserMaskForStartedPrograms::~UserMaskForStartedPrograms() { ::umask(mode_t(m_restricted)); }

QStringList ownFolders()
{
    QStringList folders;
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
                                QStandardPaths::CacheLocation, QStandardPaths::AppConfigLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
    }
    return folders;
}

int mendTree(const QString &root)
{
    const QByteArray path = QFile::encodeName(root);
    struct stat info {};
    if (path.isEmpty() || ::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
    mended = 0;
    walk(path.constData());
    return mended;
}

int mendOwnFolders()
{
    int total = 0;
    for (const QString &folder : ownFolders()) total += mendTree(folder);
    if (total > 0)
        LoggingManager::logInfo(LogArea::persistence,
                                QStringLiteral("%1 files and folders of the program were made the user's alone").arg(total));
    return total;
}

} // namespace private_files

namespace private_files {

std::optional<QString> ownFilePath(const QString &pathOrFileUrl)
{
    const QString trimmed = pathOrFileUrl.trimmed();
    const QUrl url(trimmed);
    if (!url.isLocalFile() && !QDir::isAbsolutePath(trimmed)) return std::nullopt;
    const QString file = QFileInfo(url.isLocalFile() ? url.toLocalFile() : trimmed).canonicalFilePath();
    if (file.isEmpty()) return std::nullopt;
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation, QStandardPaths::CacheLocation}) {
        const QString folder = QFileInfo(QStandardPaths::writableLocation(location)).canonicalFilePath();
        if (!folder.isEmpty() && file.startsWith(folder + QLatin1Char('/'))) return file;
    }
    return std::nullopt;
}

} // namespace private_files

namespace private_files {

bool writeCopy(const QString &from, const QString &to)
{
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    return target.commit();
}

} // namespace private_files
