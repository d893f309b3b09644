#include "utils/download_manager/desktop_disk_space.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <sys/statvfs.h>

std::optional<DiskSpace> DesktopDiskSpace::parseDfOutput(const QString &output)
{
    const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
    if (lines.size() < 2) return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = lines.last().trimmed().split(blanks);
    if (fields.size() < 4) return std::nullopt;
    bool totalOk = false, freeOk = false;
    const qint64 total = fields.at(1).toLongLong(&totalOk);
    const qint64 available = fields.at(3).toLongLong(&freeOk);
    if (!totalOk || !freeOk) return std::nullopt;
    return DiskSpace{double(available) / 1024.0, double(total) / 1024.0};
}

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
