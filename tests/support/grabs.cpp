#include "support/grabs.h"

#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace test_grabs {

QString path(const QString &area, const QString &name)
{
    // A suite run a second time on another renderer keeps its first run's
    // grabs: its own go beside them, in <area>_<renderer>.
    const QString renderer = qEnvironmentVariable("ZV_GRABS_RENDERER");
    const QString dir = test_paths::binary("/grabs/") + area + (renderer.isEmpty() ? QString() : QLatin1Char('_') + renderer);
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

// An opaque picture is written by libpng directly, as 8-bit RGB at deflate's
// fastest level and without row filters. Qt's writer lets libpng try all five
// filters on every row, which took two thirds of the time of each save; a
// screen grab is mostly flat colour, so unfiltered rows pack as small or
// smaller, and nobody reads these files in a hurry.
bool writeOpaque(const QImage &source, const QString &file)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    FILE *out = std::fopen(QFile::encodeName(file).constData(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(out);
        QFile::remove(file);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}
} // namespace

// A window grab is opaque almost always, yet comes with an alpha channel.
// What is not opaque goes through Qt's writer; its quality 0–100 maps to
// deflate levels 9–0: 80 is level 1.
bool save(const QImage &image, const QString &file)
{
    if (image.isNull()) return false;
    if (!image.hasAlphaChannel() || opaque(image)) return writeOpaque(image, file);
    return image.save(file, "PNG", 80);
}

bool save(const QImage &image, const QString &area, const QString &name) { return save(image, path(area, name)); }

QList<QQuickItem *> plainLayers(QQuickItem *root)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem *item = queue.takeFirst();
        if (item->isVisible() && QQmlProperty::read(item, QStringLiteral("layer.enabled")).toBool()
            && !QQmlProperty::read(item, QStringLiteral("layer.effect")).value<QQmlComponent *>())
            found << item;
        queue << item->childItems();
    }
    return found;
}

int differingSpots(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) return a.width() * a.height();
    const QSize spots = a.size() / 4;
    const QImage p = a.scaled(spots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    const QImage q = b.scaled(spots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < p.height(); ++y) {
        const auto *u = reinterpret_cast<const QRgb *>(p.constScanLine(y));
        const auto *v = reinterpret_cast<const QRgb *>(q.constScanLine(y));
        for (int x = 0; x < p.width(); ++x)
            if (std::abs(qRed(u[x]) - qRed(v[x])) + std::abs(qGreen(u[x]) - qGreen(v[x])) + std::abs(qBlue(u[x]) - qBlue(v[x])) > 30)
                ++differing;
    }
    return differing;
}

} // namespace test_grabs
