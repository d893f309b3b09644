#pragma once

#include <QImage>
#include <QRect>
#include <QColor>
#include <QHash>

namespace picture_checks {

// How many clearly different, saturated colours cover a visible share of
// `area` of `picture`: a test pattern's colour bars give several, a black or
// grey (blank) picture none.
inline int colourfulBands(const QImage &picture, const QRect &area = {})
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect box = (area.isNull() ? image.rect() : area).intersected(image.rect());
    QHash<int, int> counts;
    int total = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2)
        for (int x = box.left(); x <= box.right(); x += 2) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            ++total;
            if (c.hsvSaturation() < 90 || c.value() < 60) continue;
            // Twelve hue sectors.
            ++counts[c.hsvHue() / 30];
        }
    int bands = 0;
    for (int n : counts)
        if (n * 200 >= total) ++bands;
    return bands;
}

} // namespace picture_checks
