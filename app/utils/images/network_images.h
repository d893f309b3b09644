#pragma once

#include "utils/images/sized_disk_cache_image.h"

#include <QString>
#include <optional>

// The rules by which a network picture is decoded at the size it is drawn
// at (the picture operations screens use through CachedNetworkImage and
// ExtendedNetworkImage).
namespace network_images {

// The budget in physical pixels of a logical length: none for no length,
// a length that is not a number, infinite, zero or negative; otherwise
// length x device pixel ratio, to the nearest integer, within 1..4096.
std::optional<int> decodeBudget(std::optional<double> length, double devicePixelRatio);

// Which picture to load: the full-size one, or one decoded at budgets.
struct ImageChoice {
    bool fullSize = false;
    SizedDiskCacheImage sized; // its url is the address in both cases
};

// A picture for a box (logical pixels, optional). Without a usable width,
// the window's width in physical pixels stands in; with no window either,
// the full-size picture.
ImageChoice networkImageProvider(const QString &url, std::optional<double> boxWidth,
                                 std::optional<double> boxHeight, double devicePixelRatio,
                                 std::optional<double> windowPhysicalWidth);

// The choice of extendedImageCacheLoadNetwork: explicit decode sizes win,
// then `fullSize`, then the box.
ImageChoice extendedImageProvider(const QString &url, std::optional<double> width,
                                  std::optional<double> height, std::optional<double> decodeWidth,
                                  std::optional<double> decodeHeight, bool fullSize, double devicePixelRatio,
                                  std::optional<double> windowPhysicalWidth);

// Download progress: received / expected, 0 when the total is unknown or
// below 1; and its label ("42.5 %"), empty at 0.
double progressFraction(qint64 received, qint64 expected);
QString progressLabel(qint64 received, qint64 expected);

// Shown where there is no picture to show.
inline constexpr auto fallbackLogoAsset = "assets/images/logo_transparent.png";

} // namespace network_images

#include <QRectF>
#include <QSizeF>

namespace network_images {

enum class BoxFit { cover, contain, fill, fitWidth, fitHeight, none, scaleDown };
struct FittedRects {
    QRectF source; // part of the picture shown, in picture pixels
    QRectF target; // where it is drawn inside the box
};
// How a picture of `pictureSize` fills a box, centred (as screens expect).
FittedRects applyBoxFit(BoxFit fit, QSizeF pictureSize, QSizeF box);

} // namespace network_images
