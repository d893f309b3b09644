#pragma once

#include "utils/images/image_decoding.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// A network picture decoded at a budget (in physical pixels), with a
// resized copy kept on disk so that it is read small next time instead of
// downloaded and decoded at full size again. Also the key under which the
// decoded picture is kept in memory.
class SizedDiskCacheImage {
public:
    SizedDiskCacheImage() = default;
    SizedDiskCacheImage(QString url, std::optional<int> decodeWidth, std::optional<int> decodeHeight)
        : url(std::move(url)), decodeWidth(decodeWidth), decodeHeight(decodeHeight)
    {
    }

    QString url;
    std::optional<int> decodeWidth;
    std::optional<int> decodeHeight;

    static constexpr qint64 maximumAgeSeconds = 2419200; // 28 days

    bool operator==(const SizedDiskCacheImage &other) const
    {
        return url == other.url && decodeWidth == other.decodeWidth && decodeHeight == other.decodeHeight;
    }
    // SizedDiskCacheImage("<url>", <width or ->x<height or ->)
    QString toString() const;
    // Digest of the URL, "_", the budgets (0 when absent): "<md5>_400x0".
    QString copyFileName() const;
    QString memoryKey() const { return toString(); }

    using Progress = std::function<void(qint64 received, qint64 total)>;
    using Done = std::function<void(const image_decoding::DecodedPicture &picture, const QString &error)>;
    // Loads the picture: from a fresh copy on disk, else through the general
    // loader, decoded at the budgets; a copy is queued when it saves at
    // least half the pixels and the picture is not animated. `done` runs on
    // the UI thread unless `context` is gone.
    void load(QObject *context, Progress progress, Done done) const;

    // The folder of the copies (created on first use).
    static QString copiesFolder();
    // Tests: the cache folder root and the wall clock (milliseconds since
    // the epoch) used for the copies' age; the chain of pending copy writes.
    static void resetForTesting(const QString &cacheRoot, std::function<qint64()> clock = {});
    static void waitForCopies();
};

size_t qHash(const SizedDiskCacheImage &key, size_t seed = 0);
