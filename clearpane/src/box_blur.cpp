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

// The mean of a box of `window` bytes' sum, rounded: a multiplication by the
// window's reciprocal in fixed point with 24 bits of fraction, since a
// division per channel would cost more than the rest of a pass. A sum is at
// most 255 * window, so the product stays within 32 bits (up to windows far
// wider than any picture) and its error far below half a step: a flat
// picture stays flat.
struct Mean {
    quint32 reciprocal;
    explicit Mean(int window) : reciprocal(((1u << 24) + quint32(window) / 2) / quint32(window)) {}

    uchar of(quint32 sum) const { return uchar((sum * reciprocal + (1u << 23)) >> 24); }
};

// The passes read a pixel as its four bytes, so the four channels move
// together and each loop is over plain bytes, which the compiler runs several
// at a time.

// One box blur along a row of `w` pixels.
void boxAlongRow(const uchar *src, uchar *dst, int w, int radius)
{
    const Mean mean(2 * radius + 1);
    const int last = w - 1;
    quint32 sums[4] = {0, 0, 0, 0};
    for (int i = -radius; i <= radius; ++i) {
        const uchar *p = src + 4 * std::clamp(i, 0, last);
        for (int c = 0; c < 4; ++c) sums[c] += p[c];
    }
    for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 4; ++c) dst[4 * x + c] = mean.of(sums[c]);
        // The box moves on by one pixel. Unsigned sums may wrap in between;
        // what they hold at the end is a true sum.
        const uchar *in = src + 4 * std::min(x + radius + 1, last);
        const uchar *out = src + 4 * std::max(x - radius, 0);
        for (int c = 0; c < 4; ++c) sums[c] += quint32(in[c]) - quint32(out[c]);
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
    const int bytes = 4 * w;
    std::fill(columnSums, columnSums + bytes, 0u);
    for (int i = -radius; i <= radius; ++i) {
        const uchar *src = from + std::clamp(i, 0, last) * fromStride;
        for (int b = 0; b < bytes; ++b) columnSums[b] += src[b];
    }
    for (int y = 0; y < h; ++y) {
        uchar *dst = to + y * toStride;
        for (int b = 0; b < bytes; ++b) dst[b] = mean.of(columnSums[b]);
        const uchar *in = from + std::min(y + radius + 1, last) * fromStride;
        const uchar *out = from + std::max(y - radius, 0) * fromStride;
        for (int b = 0; b < bytes; ++b) columnSums[b] += quint32(in[b]) - quint32(out[b]);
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
    // A row takes its passes along one after another, while it is in the cache.
    for (int y = 0; y < h; ++y) {
        uchar *line = bits + y * stride;
        uchar *copied = copy + y * copyStride;
        for (size_t i = 0; i < radii.size(); ++i) {
            if (i % 2 == 0) boxAlongRow(line, copied, w, radii[i]);
            else boxAlongRow(copied, line, w, radii[i]);
        }
    }
    bool inImage = radii.size() % 2 == 0;
    for (int radius : radii) {
        if (inImage) boxDownColumns(bits, stride, copy, copyStride, w, h, radius, columnSums);
        else boxDownColumns(copy, copyStride, bits, stride, w, h, radius, columnSums);
        inImage = !inImage;
    }
}
