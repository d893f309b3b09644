#include "utils/download_manager/desktop_disk_space.h"

#include <QFile>
#include <sys/statvfs.h>

// The same call df makes, without starting df for every look at the
// downloads: a child program per refresh cost more than the whole refresh.
QCoro::Task<std::optional<DiskSpace>> DesktopDiskSpace::of(QString path)
{
    struct statvfs volume {};
    // A path that is not there has no figures, as df answers it with a failure.
    if (::statvfs(QFile::encodeName(path).constData(), &volume) != 0) co_return std::nullopt;
    // In df's 1024-byte blocks.
    const double unit = double(volume.f_frsize ? volume.f_frsize : volume.f_bsize);
    const qint64 totalKb = qint64(double(volume.f_blocks) * unit / 1024.0);
    const qint64 availableKb = qint64(double(volume.f_bavail) * unit / 1024.0);
    co_return DiskSpace{double(availableKb) / 1024.0, double(totalKb) / 1024.0};
}
