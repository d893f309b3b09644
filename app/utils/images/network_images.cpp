/*
 * Chooses the size at which a picture is decoded, formats download progress, and works out which
 * part of a picture is drawn where in its box. Both provider functions turn logical lengths into
 * pixel budgets through decodeBudget, and extendedImageProvider falls back to networkImageProvider
 * when nothing more explicit is given. The functions are pure calculations with no shared state.
 */
#include "utils/images/network_images.h"

#include <cmath>

namespace network_images {

std::optional<int> decodeBudget(std::optional<double> length, double devicePixelRatio)
{
    if (!length || std::isnan(*length) || std::isinf(*length) || *length <= 0) return std::nullopt;
    const double physical = std::round(*length * devicePixelRatio);
    // Clamped while still a double, because converting an oversized double to int is undefined. A
    // length of 0.2 at ratio 1 rounds to 0 and becomes 1; 100.3 at ratio 2.625 becomes 263.
    return int(std::clamp(physical, 1.0, 4096.0));
}

ImageChoice networkImageProvider(const QString &url, std::optional<double> boxWidth,
                                 std::optional<double> boxHeight, double devicePixelRatio,
                                 std::optional<double> windowPhysicalWidth)
{
    std::optional<int> w = decodeBudget(boxWidth, devicePixelRatio);
    const std::optional<int> h = decodeBudget(boxHeight, devicePixelRatio);
    // Tells an infinite or NaN width from one that is absent, zero or negative. With a height of
    // 200 at ratio 2 and a window of 1080, an infinite width gives budgets 1080x400, while an
    // absent width gives the height budget 400 alone.
    const bool unusableWidth = boxWidth && (std::isinf(*boxWidth) || std::isnan(*boxWidth));
    if (!w && (!h || unusableWidth) && windowPhysicalWidth) {
        // Already in physical pixels, so the device pixel ratio is not applied again, nor is the
        // 4096 cap.
        const int windowWidth = int(std::round(*windowPhysicalWidth));
        if (windowWidth > 0) w = windowWidth;
    }
    ImageChoice choice;
    choice.sized.url = url;
    if (!w && !h) {
        choice.fullSize = true;
        return choice;
    }
    choice.sized.decodeWidth = w;
    choice.sized.decodeHeight = h;
    return choice;
}

ImageChoice extendedImageProvider(const QString &url, std::optional<double> width,
                                  std::optional<double> height, std::optional<double> decodeWidth,
                                  std::optional<double> decodeHeight, bool fullSize, double devicePixelRatio,
                                  std::optional<double> windowPhysicalWidth)
{
    const std::optional<int> w = decodeBudget(decodeWidth, devicePixelRatio);
    const std::optional<int> h = decodeBudget(decodeHeight, devicePixelRatio);
    ImageChoice choice;
    choice.sized.url = url;
    // One usable decode size is enough; the other stays absent and the box is ignored.
    if (w || h) {
        choice.sized.decodeWidth = w;
        choice.sized.decodeHeight = h;
        return choice;
    }
    if (fullSize) {
        choice.fullSize = true;
        return choice;
    }
    return networkImageProvider(url, width, height, devicePixelRatio, windowPhysicalWidth);
}

double progressFraction(qint64 received, qint64 expected)
{
    // Also covers the -1 that Qt reports for an unknown total.
    if (expected < 1) return 0;
    return double(received) / double(expected);
}

QString progressLabel(qint64 received, qint64 expected)
{
    const double p = progressFraction(received, expected);
    // Only an exact 0 gives an empty label: 1 byte of 10000 shows as "0.0 %".
    if (p == 0) return {};
    return QString::number(p * 100, 'f', 1) + QStringLiteral(" %");
}

} // namespace network_images

namespace network_images {

FittedRects applyBoxFit(BoxFit fit, QSizeF picture, QSizeF box)
{
    if (picture.isEmpty() || box.isEmpty()) return {};
    QSizeF source = picture;
    QSizeF destination = box;
    switch (fit) {
    case BoxFit::fill: break;
    case BoxFit::contain:
        destination = picture.scaled(box, Qt::KeepAspectRatio);
        break;
    case BoxFit::cover:
        // The largest area of the box's shape that fits in the picture. A 400x200 picture in a
        // 100x100 box shows its middle 200x200, starting at x = 100.
        source = box.scaled(picture, Qt::KeepAspectRatio);
        break;
    case BoxFit::fitWidth:
        // The width always fills the box. A box wider in shape than the picture crops the height:
        // 400x400 in 200x100 shows 400x200 of it. Otherwise the whole picture is drawn and may
        // leave space above and below.
        if (box.width() / box.height() > picture.width() / picture.height()) {
            source = QSizeF(picture.width(), picture.width() * box.height() / box.width());
        } else {
            destination = QSizeF(box.width(), picture.height() * box.width() / picture.width());
        }
        break;
    case BoxFit::fitHeight:
        if (box.width() / box.height() > picture.width() / picture.height()) {
            destination = QSizeF(picture.width() * box.height() / picture.height(), box.height());
        } else {
            source = QSizeF(box.width() * picture.height() / box.height(), picture.height());
        }
        break;
    case BoxFit::none:
        // One picture pixel per box unit, cropped on the sides where the picture is larger.
        source = QSizeF(std::min(picture.width(), box.width()), std::min(picture.height(), box.height()));
        destination = source;
        break;
    case BoxFit::scaleDown:
        destination = picture.scaled(box, Qt::KeepAspectRatio);
        // Both sizes have the same shape, so comparing widths is enough to detect enlargement.
        if (destination.width() > picture.width()) destination = picture;
        break;
    }
    const QRectF sourceRect(QPointF((picture.width() - source.width()) / 2, (picture.height() - source.height()) / 2),
                            source);
    const QRectF targetRect(QPointF((box.width() - destination.width()) / 2, (box.height() - destination.height()) / 2),
                            destination);
    return {sourceRect, targetRect};
}

} // namespace network_images
