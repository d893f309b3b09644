#include "utils/qml_cache/qml_cache.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>

namespace {

// The start of a unit's header: its magic, then, 24 bytes in, the size of
// the whole unit (little-endian).
constexpr char kMagic[] = "qv4cdata";
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
constexpr qsizetype kSizeAt = 24;
constexpr qsizetype kHeadSize = kSizeAt + 4;

bool isWhole(const QString &path, qint64 size)
{
    if (size < kHeadSize) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true; // what the engine cannot read, it does not map either
    const QByteArray head = file.read(kHeadSize);
    if (head.size() != kHeadSize || std::memcmp(head.constData(), kMagic, kMagicSize) != 0) return false;
    return qFromLittleEndian<quint32>(head.constData() + kSizeAt) == quint64(size);
}

} // namespace

namespace qml_cache {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/qmlcache");
}

int dropBroken(const QString &folder)
{
    int removed = 0;
    QDirIterator units(folder, {QStringLiteral("*.qmlc"), QStringLiteral("*.jsc")},
                       QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (units.hasNext()) {
        units.next();
        const QFileInfo unit = units.fileInfo();
        if (!isWhole(unit.filePath(), unit.size()) && QFile::remove(unit.filePath())) ++removed;
    }
    return removed;
}

} // namespace qml_cache
