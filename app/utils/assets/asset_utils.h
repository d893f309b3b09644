#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class QObject;

class AssetNotFound : public std::runtime_error {
public:
    explicit AssetNotFound(const QString &path);
};

// Application assets and cached network pictures as bytes and files. Part of Utils.
class AssetUtils {
public:
    // The whole asset ("assets/audio_files/option_selection.wav") as bytes;
    // AssetNotFound when there is none.
    static QCoro::Task<QByteArray> getAssetData(QString assetPath);

    // The disk-cache file of a network picture, as a file whose name ends in
    // "." + `extension`: the cached file itself, or a copy of it in the
    // application's temporary folder. None when the address is not cached; a
    // failing copy fails to the caller.
    static QCoro::Task<std::optional<QString>> getImageFromCache(QString imageUrl, QString extension);

    // The network-image loader installs how to find the cached file of an
    // address (none when not cached).
    using CachedFileLookup = std::function<std::optional<QString>(const QString &url)>;
    static void setCachedFileLookup(CachedFileLookup lookup);
    static bool hasCachedFileLookup();
};

// The product logo that fits the theme in effect at a place.
class AppImageLinks {
public:
    static QString lightLogo() { return QStringLiteral("assets/images/logo_transparent.png"); }
    static QString darkLogo() { return QStringLiteral("assets/images/logo_transparent_color_replace.png"); }
    // The light logo without a place or in a light theme, else the dark one.
    static QString getAppLogo(const QObject *context = nullptr);
};
