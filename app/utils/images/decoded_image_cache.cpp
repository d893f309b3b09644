/*
 * Keeps decoded pictures in a recency list, with a hash from key to list position for quick
 * lookup. Finding a picture moves it to the front, and trim drops pictures from the back until
 * both limits hold. The list, the hash and the byte total must change together.
 */
#include "utils/images/decoded_image_cache.h"

DecodedImageCache &DecodedImageCache::instance()
{
    static DecodedImageCache cache;
    return cache;
}

QImage DecodedImageCache::find(const QString &key)
{
    const std::optional<Picture> picture = findPicture(key);
    return picture ? picture->image : QImage();
}

std::optional<DecodedImageCache::Picture> DecodedImageCache::findPicture(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return std::nullopt;
    // Splicing moves the node without copying it, so the iterator kept in m_entries stays valid.
    m_lru.splice(m_lru.begin(), m_lru, *it);
    return Picture{(*it)->image, (*it)->intrinsicSize};
}

void DecodedImageCache::insert(const QString &key, const QImage &image, QSize intrinsicSize)
{
    if (image.isNull()) return;
    // Drops an old entry first so its bytes are not counted twice.
    remove(key);
    const qsizetype bytes = image.sizeInBytes();
    // A picture larger than the whole cache is not kept (it would empty it).
    if (bytes > m_maximumBytes) return;
    m_lru.push_front({key, image, intrinsicSize.isValid() ? intrinsicSize : image.size(), bytes});
    m_entries.insert(key, m_lru.begin());
    m_bytes += bytes;
    trim();
}

void DecodedImageCache::remove(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    m_bytes -= (*it)->bytes;
    m_lru.erase(*it);
    m_entries.erase(it);
}

void DecodedImageCache::clear()
{
    m_lru.clear();
    m_entries.clear();
    m_bytes = 0;
}

void DecodedImageCache::setLimits(qsizetype maximumBytes, int maximumCount)
{
    m_maximumBytes = maximumBytes;
    m_maximumCount = maximumCount;
    trim();
}

void DecodedImageCache::trim()
{
    while (!m_lru.empty() && (m_bytes > m_maximumBytes || int(m_lru.size()) > m_maximumCount)) {
        const Entry &oldest = m_lru.back();
        m_bytes -= oldest.bytes;
        // Must precede pop_back, because oldest refers into that list node.
        m_entries.remove(oldest.key);
        m_lru.pop_back();
    }
}
