#include "utils/private_files/private_files.h"

#include "utils/logging/logging_manager.h"

#include <QFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace private_files {

namespace {

// The walk of one thread at a time: nftw carries no state of its caller.
thread_local int mended = 0;

// The entry is opened without following a link (a link swapped in after the
// walk looked would make the open fail, never change another file) and its
// mode changed through the descriptor.
void mendEntry(const char *path, const struct stat &info)
{
    const bool folder = S_ISDIR(info.st_mode);
    if (!folder && !S_ISREG(info.st_mode)) return;
    const mode_t wanted = folder ? 0700 : (info.st_mode & 0700);
    if ((info.st_mode & 07777) == wanted) return;
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino
        && ::fchmod(fd, wanted) == 0)
        ++mended;
    ::close(fd);
}

int visit(const char *path, const struct stat *info, int kind, FTW *)
{
    // FTW_SL: a link, never followed (FTW_PHYS); FTW_NS: nothing to read.
    if (kind == FTW_F || kind == FTW_D || kind == FTW_DNR) mendEntry(path, *info);
    return 0;
}

} // namespace

void restrictNewFiles() { ::umask(077); }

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
    ::nftw(path.constData(), visit, 16, FTW_PHYS | FTW_MOUNT);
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
