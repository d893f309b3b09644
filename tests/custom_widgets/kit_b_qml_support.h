#pragma once

// Helpers of the second kit's QML tests: settling the scene, clicks and
// keys, and pictures as data: addresses so no network is needed.
#include "../design/qml_support.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>

namespace kit_b {

using qml_scene::click;
using qml_scene::settle;

inline void key(QmlWindow &w, Qt::Key k)
{
    QTest::keyClick(w.window.get(), k);
    settle();
}

// A picture of the given size: a warm diagonal gradient with a disc, as a
// data: address.
inline QString pictureUrl(QSize size, QColor from = QColor("#2E6BCB"), QColor to = QColor("#FFD400"))
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 160));
    p.setPen(Qt::NoPen);
    const int d = std::min(size.width(), size.height()) / 2;
    p.drawEllipse(QPoint(size.width() / 2, size.height() / 2), d / 2, d / 2);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// An address that refuses at once: nothing listens on the discard port.
inline QString failingUrl() { return QStringLiteral("http://127.0.0.1:9/missing.png"); }

inline bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    return QTest::qWaitFor(condition, ms);
}

inline QQuickItem *visibleItem(QmlWindow &w, const QString &name)
{
    for (QQuickItem *item : w.items(name))
        if (item->isVisible()) return item;
    return nullptr;
}

} // namespace kit_b
