#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// Decoding of network pictures at the size they are drawn at.
namespace image_decoding {

struct DecodedPicture {
    QImage image;        // null when the bytes are not a picture
    QSize intrinsicSize; // of the encoded picture
    int frameCount = 1;
    bool worthACopy = false; // a resized copy would save at least half the pixels
    bool isNull() const { return image.isNull(); }
};

// The scale that fits the budgets: W / w0 with only a width budget, H / h0
// with only a height budget, the larger of the two with both.
double ratio(QSize intrinsic, std::optional<int> widthBudget, std::optional<int> heightBudget);
// The decoded size for the budgets: the intrinsic size when the ratio is 1
// or more (never enlarged); otherwise only one side is fixed (the width
// when it gives the larger ratio), the other follows the aspect ratio, so
// the picture covers both budgets.
QSize targetSize(QSize intrinsic, std::optional<int> widthBudget, std::optional<int> heightBudget);

// Decodes the first frame at the target size for the budgets (both absent:
// full size). Safe on any thread.
DecodedPicture decode(const QByteArray &bytes, std::optional<int> widthBudget = std::nullopt,
                      std::optional<int> heightBudget = std::nullopt);

// The bytes of a data: URL (base64 or percent-encoded); empty when it is
// not one.
QByteArray dataUrlBytes(const QString &url);

} // namespace image_decoding
