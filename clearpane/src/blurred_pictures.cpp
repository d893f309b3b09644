/*
 * Builds keys from the raw bytes of numbers and looks them up in one process-wide cache, drawing a
 * picture only on a miss.
 */
#include "blurred_pictures.h"

#include <QCache>
#include <QMutex>
#include <algorithm>

BlurKey &BlurKey::operator<<(qreal value)
{
    m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return *this;
}

BlurKey &BlurKey::operator<<(const QRectF &rect) { return *this << rect.x() << rect.y() << rect.width() << rect.height(); }

BlurKey &BlurKey::operator<<(const QColor &color)
{
    const quint64 value = color.rgba64();
    m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return *this;
}

BlurKey &BlurKey::operator<<(const QPainterPath &path)
{
    *this << qreal(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        *this << qreal(e.type) << e.x << e.y;
    }
    return *this;
}

QImage blurredOnce(const BlurKey &key, const std::function<QImage()> &make)
{
    static QMutex lock;
    // Counted in kilobytes: about 16 MB of pictures, for every painter.
    static QCache<QByteArray, QImage> cache(16 * 1024);
    {
        QMutexLocker locked(&lock);
        // Copied while locked, since another thread's insert may evict and delete the cached
        // object.
        if (const QImage *found = cache.object(key.bytes())) return *found;
    }
    // Two threads missing the same key may both draw; the later insert replaces the earlier.
    QImage image = make();
    QMutexLocker locked(&lock);
    // The cost is at least 1, even for a null image; 80000 bytes cost 78. An entry costlier than
    // the whole cache is deleted at once.
    cache.insert(key.bytes(), new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}
