#include "box_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Widths of three box blurs whose sequence approximates a Gaussian of sigma.
std::array<int, 3> boxesForGauss(qreal sigma)
{
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int wl = int(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const qreal mIdeal = (12 * sigma * sigma - 3 * wl * wl - 4 * 3 * wl - 3 * 3) / (-4 * wl - 4);
    const int m = int(std::round(mIdeal));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i) sizes[size_t(i)] = i < m ? wl : wu;
    return sizes;
}

// Sums of the four channels of the pixels in a box, side by side in `c`.
void addPixel(quint32 *c, quint32 p)
{
    c[0] += p & 0xFF;
    c[1] += (p >> 8) & 0xFF;
    c[2] += (p >> 16) & 0xFF;
    c[3] += p >> 24;
}

// The box moves on by one pixel: `in` enters it, `out` leaves it. Unsigned
// sums may wrap in between; what they hold at the end is a true sum.
void movePixel(quint32 *c, quint32 in, quint32 out)
{
    c[0] += (in & 0xFF) - (out & 0xFF);
    c[1] += ((in >> 8) & 0xFF) - ((out >> 8) & 0xFF);
    c[2] += ((in >> 16) & 0xFF) - ((out >> 16) & 0xFF);
    c[3] += (in >> 24) - (out >> 24);
}

// The mean of a box of `window` pixels, rounded: a multiplication by the
// window's reciprocal in 32-bit fixed point, since a division per channel
// would cost more than the rest of the pass. A sum is at most 255 * window,
// so the product fits 64 bits and its error stays far below half a step.
struct Mean {
    quint64 reciprocal;
    explicit Mean(int window) : reciprocal(((quint64(1) << 32) + quint64(window) / 2) / quint64(window)) {}

    quint32 of(quint32 sum) const { return quint32((sum * reciprocal + (quint64(1) << 31)) >> 32); }
    quint32 pixel(const quint32 *c) const { return of(c[0]) | of(c[1]) << 8 | of(c[2]) << 16 | of(c[3]) << 24; }
};

// One box blur along each row: `from` and `to` are rows of `w` pixels.
void boxAlongRows(const uchar *from, qsizetype fromStride, uchar *to, qsizetype toStride, int w, int h, int radius)
{
    const Mean mean(2 * radius + 1);
    const int last = w - 1;
    for (int y = 0; y < h; ++y) {
        const quint32 *src = reinterpret_cast<const quint32 *>(from + y * fromStride);
        quint32 *dst = reinterpret_cast<quint32 *>(to + y * toStride);
        quint32 sums[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) addPixel(sums, src[std::clamp(i, 0, last)]);
        for (int x = 0; x < w; ++x) {
            dst[x] = mean.pixel(sums);
            movePixel(sums, src[std::min(x + radius + 1, last)], src[std::max(x - radius, 0)]);
        }
    }
}

// One box blur down each column, a row at a time: the columns' running sums
// move down together, so every pass reads and writes whole rows in order
// instead of striding through memory a pixel at a time.
void boxDownColumns(const uchar *from, qsizetype fromStride, uchar *to, qsizetype toStride, int w, int h,
                    int radius, quint32 *columnSums)
{
    const Mean mean(2 * radius + 1);
    const int last = h - 1;
    auto row = [&](int y) { return reinterpret_cast<const quint32 *>(from + y * fromStride); };
    // Four sums a column.
    std::fill(columnSums, columnSums + size_t(w) * 4, 0u);
    for (int i = -radius; i <= radius; ++i) {
        const quint32 *src = row(std::clamp(i, 0, last));
        for (int x = 0; x < w; ++x) addPixel(columnSums + 4 * x, src[x]);
    }
    for (int y = 0; y < h; ++y) {
        quint32 *dst = reinterpret_cast<quint32 *>(to + y * toStride);
        for (int x = 0; x < w; ++x) dst[x] = mean.pixel(columnSums + 4 * x);
        const quint32 *in = row(std::min(y + radius + 1, last));
        const quint32 *out = row(std::max(y - radius, 0));
        for (int x = 0; x < w; ++x) movePixel(columnSums + 4 * x, in[x], out[x]);
    }
}

} // namespace

void blurImage(QImage &image, qreal sigma)
{
    if (sigma <= 0 || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<int> radii;
    for (int size : boxesForGauss(sigma))
        if (size > 1) radii.push_back((size - 1) / 2);
    if (radii.empty()) return;

    const int w = image.width(), h = image.height();
    // One scratch buffer: a copy of the picture's size, then the columns' sums.
    std::vector<quint32> scratch(size_t(w) * size_t(h) + size_t(w) * 4);
    uchar *copy = reinterpret_cast<uchar *>(scratch.data());
    const qsizetype copyStride = qsizetype(w) * 4;
    quint32 *columnSums = scratch.data() + size_t(w) * size_t(h);
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();

    // The image and the copy take turns as source and target. There are as
    // many passes down as along, so the last one always lands in the image.
    bool inImage = true;
    auto pass = [&](auto &&box) {
        if (inImage) box(bits, stride, copy, copyStride);
        else box(copy, copyStride, bits, stride);
        inImage = !inImage;
    };
    for (int radius : radii)
        pass([&](const uchar *from, qsizetype fs, uchar *to, qsizetype ts) { boxAlongRows(from, fs, to, ts, w, h, radius); });
    for (int radius : radii)
        pass([&](const uchar *from, qsizetype fs, uchar *to, qsizetype ts) {
            boxDownColumns(from, fs, to, ts, w, h, radius, columnSums);
        });
}
