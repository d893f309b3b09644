/*
 * Turns encoded picture bytes into an image no larger than the size budgets call for, and unpacks
 * the bytes held in data: URLs. decode asks the reader for the size first, passes it to
 * targetSize, and has the reader scale while it reads. ratio decides both whether to shrink and
 * whether the saving merits a disk copy. No state is kept between calls.
 */
#include "utils/images/image_decoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>
#include <cmath>

namespace image_decoding {

double ratio(QSize intrinsic, std::optional<int> widthBudget, std::optional<int> heightBudget)
{
    // An empty size would divide by zero below; 1 means "leave as it is".
    if (intrinsic.isEmpty()) return 1;
    const double rw = widthBudget ? double(*widthBudget) / intrinsic.width() : 0;
    const double rh = heightBudget ? double(*heightBudget) / intrinsic.height() : 0;
    if (widthBudget && heightBudget) return std::max(rw, rh);
    if (widthBudget) return rw;
    if (heightBudget) return rh;
    return 1;
}

QSize targetSize(QSize intrinsic, std::optional<int> widthBudget, std::optional<int> heightBudget)
{
    if (intrinsic.isEmpty() || (!widthBudget && !heightBudget)) return intrinsic;
    if (ratio(intrinsic, widthBudget, heightBudget) >= 1) return intrinsic;
    // The side with the larger ratio is fixed. For 4000x3000 with budgets 800 and 300 the ratios
    // are 0.2 and 0.1, so the width wins and the result is 800x600, which still covers a height of
    // 300.
    const bool byWidth = widthBudget
        && (!heightBudget
            || double(*widthBudget) / intrinsic.width() >= double(*heightBudget) / intrinsic.height());
    if (byWidth) {
        const int w = *widthBudget;
        // Very flat pictures would round to nothing: 10000x2 at width 100 gives a height of 0.02,
        // which is raised to 1.
        const int h = std::max(1, int(std::lround(double(intrinsic.height()) * w / intrinsic.width())));
        return {w, h};
    }
    const int h = *heightBudget;
    const int w = std::max(1, int(std::lround(double(intrinsic.width()) * h / intrinsic.height())));
    return {w, h};
}

DecodedPicture decode(const QByteArray &bytes, std::optional<int> widthBudget, std::optional<int> heightBudget)
{
    DecodedPicture picture;
    if (bytes.isEmpty()) return picture;
    QByteArray data = bytes; // QBuffer needs a non-const array
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize intrinsic = reader.size();
    // The reader reports the stored size, before the automatic rotation. The budgets apply to the
    // upright picture, so the sides are swapped here.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) intrinsic.transpose();
    // A reader that cannot count its images may answer 0 or less.
    picture.frameCount = std::max(1, reader.imageCount());
    if (intrinsic.isValid() && !intrinsic.isEmpty()) {
        const QSize target = targetSize(intrinsic, widthBudget, heightBudget);
        if (target != intrinsic) {
            QSize scaled = target;
            // Scaling happens before the rotation, so the target goes back to the stored
            // orientation.
            if (reader.transformation() & QImageIOHandler::TransformationRotate90) scaled.transpose();
            reader.setScaledSize(scaled);
            const double r = ratio(intrinsic, widthBudget, heightBudget);
            // The pixel count shrinks with the square of the ratio: 0.7 leaves 49 % and sets the
            // flag, 0.71 leaves just over 50 % and does not.
            picture.worthACopy = r * r <= 0.5;
        }
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (!intrinsic.isValid() || intrinsic.isEmpty()) {
        // A format that cannot tell its size before decoding: scale afterwards.
        intrinsic = image.size();
        const QSize target = targetSize(intrinsic, widthBudget, heightBudget);
        if (target != intrinsic) {
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double r = ratio(intrinsic, widthBudget, heightBudget);
            picture.worthACopy = r * r <= 0.5;
        }
    }
    picture.image = std::move(image);
    picture.intrinsicSize = intrinsic;
    return picture;
}

QByteArray dataUrlBytes(const QString &url)
{
    if (!url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) return {};
    const qsizetype comma = url.indexOf(QLatin1Char(','));
    if (comma < 0) return {};
    const QString header = url.mid(5, comma - 5);
    // Percent decoding comes before base64, so that an escaped "%2B" is already a "+" when the
    // strict decoder sees it.
    const QByteArray payload = QByteArray::fromPercentEncoding(url.mid(comma + 1).toLatin1());
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        // The decoder aborts on characters outside its alphabet, so spaces and line breaks are
        // taken out first. Other stray characters give an empty result.
        const auto result = QByteArray::fromBase64Encoding(
            QByteArray(payload).replace(' ', "").replace('\n', "").replace('\r', ""),
            QByteArray::AbortOnBase64DecodingErrors);
        return result ? *result : QByteArray();
    }
    return payload;
}

} // namespace image_decoding
