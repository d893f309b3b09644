/*
 * Filters picture addresses, recolours pictures and turns vertical-align words into text shifts.
 * Results depend only on the argument, except that the instance's invert flag decides whether a
 * picture is recoloured. A refused address comes back as an empty optional.
 */
#include "utils/html/my_widget_image_factory.h"

#include <algorithm>

std::optional<QUrl> MyWidgetImageFactory::buildImageSource(const QString &src) const
{
    const QString trimmed = src.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QUrl url(trimmed);
    if (!url.isValid()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty()) return std::nullopt;
        return url;
    }
    // The scheme alone is not enough: `data:text/html` is refused.
    if (scheme == QLatin1String("data") && trimmed.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive))
        return url;
    return std::nullopt;
}

QImage MyWidgetImageFactory::imageForDisplay(const QImage &picture) const
{
    return m_invertImages ? invertForDarkTheme(picture) : picture;
}

QImage MyWidgetImageFactory::invertForDarkTheme(const QImage &picture)
{
    if (picture.isNull()) return picture;
    // Rows give red, green, blue; columns multiply red, green, blue; the
    // offset is on the 0..255 scale. Alpha is kept.
    static constexpr double m[3][4] = {
        {0.511, -1.273, -0.128, 255},
        {-0.379, -0.383, -0.128, 255},
        {-0.379, -1.273, 0.762, 255},
    };
    // This format holds plain, not premultiplied, colours in 32 bits, which the QRgb access and
    // the arithmetic below rely on.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const double r = qRed(p), g = qGreen(p), b = qBlue(p);
            auto channel = [&](int row) {
                // White gives 255 - 0.89 * 255 = 28.05, stored as 28, in each channel; black gives
                // 255.
                return int(std::clamp(m[row][0] * r + m[row][1] * g + m[row][2] * b + m[row][3], 0.0, 255.0) + 0.5);
            };
            line[x] = qRgba(std::min(channel(0), 255), std::min(channel(1), 255), std::min(channel(2), 255), qAlpha(p));
        }
    }
    return out;
}

bool MyWidgetImageFactory::isShiftValue(const QString &verticalAlign)
{
    const QString v = verticalAlign.trimmed().toLower();
    return v == QLatin1String("super") || v == QLatin1String("sub");
}

// At a font size of 20, super shifts by -9 and sub by 5.
double MyWidgetImageFactory::verticalShiftFactor(const QString &verticalAlign)
{
    const QString v = verticalAlign.trimmed().toLower();
    if (v == QLatin1String("super")) return -0.45;
    if (v == QLatin1String("sub")) return 0.25;
    return 0;
}
