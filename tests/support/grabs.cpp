#include "support/grabs.h"

#include "support/test_paths.h"

#include <QDir>

namespace test_grabs {

QString path(const QString &area, const QString &name)
{
    const QString dir = test_paths::binary("/grabs/") + area;
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

namespace {
bool opaque(const QImage &image)
{
    if (!image.hasAlphaChannel()) return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32) return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0xFF) return false;
    }
    return true;
}
} // namespace

// Qt's PNG writer takes quality 0–100 to deflate levels 9–0: 80 is level 1.
// A window grab is opaque almost always, yet comes with an alpha channel:
// written without it, the writer skips un-premultiplying every pixel and
// packs a quarter less data.
bool save(const QImage &image, const QString &file)
{
    if (image.hasAlphaChannel() && opaque(image)) return image.convertToFormat(QImage::Format_RGB32).save(file, "PNG", 80);
    return image.save(file, "PNG", 80);
}

bool save(const QImage &image, const QString &area, const QString &name) { return save(image, path(area, name)); }

} // namespace test_grabs
