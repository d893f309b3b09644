#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <list>
#include <optional>

// The in-memory cache of decoded pictures, shared by every picture on
// screen: a picture with the same address and decode budgets is decoded
// once. Bounded to 48 MiB and 150 pictures; the least recently used go
// first. UI thread only.
class DecodedImageCache {
public:
    static constexpr qsizetype defaultMaximumBytes = 50331648;
    static constexpr int defaultMaximumCount = 150;

    static DecodedImageCache &instance();

    struct Picture {
        QImage image;
        QSize intrinsicSize; // of the encoded picture, when it was decoded smaller
    };
    QImage find(const QString &key);
    std::optional<Picture> findPicture(const QString &key);
    void insert(const QString &key, const QImage &image, QSize intrinsicSize = {});
    void remove(const QString &key);
    // Also called when the application leaves the foreground.
    void clear();

    int count() const { return int(m_entries.size()); }
    qsizetype bytes() const { return m_bytes; }
    void setLimits(qsizetype maximumBytes, int maximumCount);

private:
    struct Entry {
        QString key;
        QImage image;
        QSize intrinsicSize;
        qsizetype bytes;
    };
    void trim();

    std::list<Entry> m_lru; // most recent first
    QHash<QString, std::list<Entry>::iterator> m_entries;
    qsizetype m_bytes = 0;
    qsizetype m_maximumBytes = defaultMaximumBytes;
    int m_maximumCount = defaultMaximumCount;
};
