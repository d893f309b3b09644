/*
 * Reads bundled assets from the Qt resource system, finds cached network pictures on disk, and
 * picks the logo for the theme. Picture lookup depends on a function installed at run time and
 * held in one static slot; until it is set, every picture counts as not cached.
 */
#include "utils/assets/asset_utils.h"

#include "utils/theme/app_colors.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

AssetNotFound::AssetNotFound(const QString &path)
    : std::runtime_error(("Unable to load asset: " + path).toStdString())
{
}

namespace {
AssetUtils::CachedFileLookup &lookup()
{
    static AssetUtils::CachedFileLookup fn;
    return fn;
}
} // namespace

QCoro::Task<QByteArray> AssetUtils::getAssetData(QString assetPath)
{
    QFile file(QStringLiteral(":/") + assetPath);
    // Thrown inside the coroutine, the exception reaches the caller when it awaits the task.
    if (!file.open(QIODevice::ReadOnly)) throw AssetNotFound(assetPath);
    co_return file.readAll();
}

void AssetUtils::setCachedFileLookup(CachedFileLookup fn) { lookup() = std::move(fn); }

bool AssetUtils::hasCachedFileLookup() { return bool(lookup()); }

QCoro::Task<std::optional<QString>> AssetUtils::getImageFromCache(QString imageUrl, QString extension)
{
    const std::optional<QString> cached = lookup() ? lookup()(imageUrl) : std::nullopt;
    // The lookup may name a file that has since vanished from disk, so the file itself is checked
    // too.
    if (!cached || !QFileInfo::exists(*cached)) {
        qDebug().noquote() << "Image not in cache.";
        co_return std::nullopt;
    }
    const QFileInfo info(*cached);
    qDebug().noquote() << "Image loaded from cache path: " + *cached;
    qDebug().noquote() << "Image loaded from cache absolute: " + info.absoluteFilePath();
    // The dot is part of the test: for "png", "a.png" is returned as it is, while "apng" gets a
    // copy.
    if (cached->endsWith(QLatin1Char('.') + extension)) co_return *cached;

    // The application's own temporary folder, never the shared /tmp.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    // The full cached name is kept, so "ab12.bin" wanted as "png" becomes "ab12.bin.png".
    const QString copy = QDir(folder).filePath(info.fileName() + QLatin1Char('.') + extension);
    // QFile::copy refuses to overwrite, so a copy left by an earlier call must go first.
    if (QFileInfo::exists(copy) && !QFile::remove(copy))
        throw std::runtime_error(("Could not replace " + copy).toStdString());
    if (!QFile::copy(*cached, copy)) throw std::runtime_error(("Could not copy the cached image to " + copy).toStdString());
    co_return copy;
}

QString AppImageLinks::getAppLogo(const QObject *context)
{
    if (!context || !ThemeContext::of(context).dark) return lightLogo();
    return darkLogo();
}
