#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <functional>

// The numbers a blurred picture is drawn from, as the key of blurredOnce.
// Each kind of picture starts its key with a number of its own.
class BlurKey {
public:
    BlurKey &operator<<(qreal value);
    BlurKey &operator<<(const QRectF &rect);
    BlurKey &operator<<(const QColor &color);
    BlurKey &operator<<(const QPainterPath &path);
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Blurred pictures by what they were drawn from, shared by every painter of
// the program: a list of equal cards paints equal shadows, and a window shown
// again paints them all again; each blur costs milliseconds, a lookup
// nothing. Painters run on the render threads of several windows at once, so
// it may be called from any thread; `make` runs outside the lock.
QImage blurredOnce(const BlurKey &key, const std::function<QImage()> &make);
