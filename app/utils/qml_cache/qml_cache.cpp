#include "utils/qml_cache/qml_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>

namespace {

// A unit's header: its magic, the engine's data version, and 24 bytes in,
// the size of the whole unit (little-endian). In the engine's version 0x36
// a checksum of the rest follows at 76, taken before the flag at 108 that
// marks a unit kept on disk (0x2) was set.
constexpr char kMagic[] = "qv4cdata";
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
constexpr qsizetype kVersionAt = 8;
constexpr qsizetype kSizeAt = 24;
constexpr qsizetype kHeadSize = kSizeAt + 4;
constexpr quint32 kSummedVersion = 0x36;
constexpr qsizetype kSumAt = 76;
constexpr qsizetype kSummedFrom = kSumAt + 16;
constexpr qsizetype kFlagsAt = 108;
constexpr quint32 kKeptOnDisk = 0x2;

bool isWhole(const QString &path, qint64 size)
{
    if (size < kHeadSize) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true; // what the engine cannot read, it does not map either
    const QByteArray head = file.read(kHeadSize);
    if (head.size() != kHeadSize || std::memcmp(head.constData(), kMagic, kMagicSize) != 0) return false;
    if (qFromLittleEndian<quint32>(head.constData() + kSizeAt) != quint64(size)) return false;
    // A unit of another version is the engine's to refuse by its header.
    if (qFromLittleEndian<quint32>(head.constData() + kVersionAt) != kSummedVersion) return true;
    if (size < kFlagsAt + 4) return false;
    QByteArray unit = head + file.readAll();
    if (unit.size() != size) return false;
    char *flags = unit.data() + kFlagsAt;
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(flags) & ~kKeptOnDisk, flags);
    const QByteArray sum = QCryptographicHash::hash(QByteArrayView(unit).sliced(kSummedFrom), QCryptographicHash::Md5);
    return std::memcmp(sum.constData(), unit.constData() + kSumAt, 16) == 0;
}

} // namespace

namespace qml_cache {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/qmlcache");
}

int dropBroken(const QString &folder)
{
    if (!QFileInfo(folder).isDir()) return 0;
    // Units written or changed since the last check are read; the others
    // were whole then and are only listed (a full cache of every screen is
    // megabytes, too much to read before each first frame).
    const QString stampPath = folder + QStringLiteral(".checked");
    const QDateTime checkedUpTo = QFileInfo(stampPath).lastModified();
    // A second early: the file system stamps writes from a coarser clock.
    const QDateTime checking = QDateTime::currentDateTime().addSecs(-1);
    int removed = 0;
    QDirIterator units(folder, {QStringLiteral("*.qmlc"), QStringLiteral("*.jsc")},
                       QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (units.hasNext()) {
        units.next();
        const QFileInfo unit = units.fileInfo();
        if (checkedUpTo.isValid() && unit.lastModified() < checkedUpTo) continue;
        if (!isWhole(unit.filePath(), unit.size()) && QFile::remove(unit.filePath())) ++removed;
    }
    QFile stamp(stampPath);
    if (stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        stamp.setFileTime(checking, QFileDevice::FileModificationTime);
    return removed;
}

} // namespace qml_cache
