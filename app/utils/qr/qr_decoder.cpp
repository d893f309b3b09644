#include "utils/qr/qr_decoder.h"

// The text as UTF-8, the form zxing-cpp moves to in its next release.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <vector>

namespace {

struct Found {
    QString text;
    int top, bottom, left;
};

Found foundOf(const ZXing::Result &result)
{
    const auto &p = result.position();
    int top = p[0].y, bottom = p[0].y, left = p[0].x;
    for (const auto &point : p) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        left = std::min(left, point.x);
    }
    return {QString::fromStdString(result.text()), top, bottom, left};
}

} // namespace

QStringList QrDecoder::decode(const QImage &image)
{
    if (image.isNull()) return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);

    std::vector<Found> found;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) continue;
        Found f = foundOf(result);
        if (f.text.isEmpty()) continue;
        found.push_back(std::move(f));
    }
    // Two codes whose spans overlap vertically share a row and read left to
    // right; otherwise the higher one comes first. The detector's own order
    // follows its scan and is not stable across frames.
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        const bool sameRow = a.top <= b.bottom && b.top <= a.bottom;
        return sameRow ? a.left < b.left : a.top < b.top;
    });
    QStringList texts;
    for (const Found &f : found) texts << f.text;
    return texts;
}
