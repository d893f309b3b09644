#include "screens/home_screen/nested_tabs/home_tab/banner_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QVector4D>

namespace {

double cosTurn() { return std::cos(BannerGeometry::turnDegrees * std::numbers::pi / 180.0); }

// The projected outer edge of the i-th card when the cards stand `step` apart.
double outerEdge(int i, double step, double cardWidth)
{
    const int m = std::min(i, 2);
    return (i * step + (1 - BannerGeometry::shrinkPerStep * m) * cardWidth * cosTurn() / 2)
        / (1 + BannerGeometry::depthPerStep * m / BannerGeometry::perspective);
}

} // namespace

BannerGeometry BannerGeometry::compute(int bannerCount, bool hasBar, double width)
{
    BannerGeometry g;
    g.hasBar = hasBar;
    g.cardWidth = std::min(0.7 * width, 320.0);
    const double b = g.cardWidth;
    const int available = bannerCount < 2 ? 0 : std::max((bannerCount - 1) / 2, 1);
    const double halfRoom = width / 2 - 16;
    const double widest = 0.85 * b;
    int i = std::min(available, 2);
    while (i < std::min(available, 4) && outerEdge(i, widest, b) < halfRoom) ++i;
    if (i == 0) {
        g.spacing = 0.5625 * b;
        return g;
    }
    const int m = std::min(i, 2);
    const double fitted = ((halfRoom * (1 + depthPerStep * m / perspective)) - (1 - shrinkPerStep * m) * b * cosTurn() / 2) / i;
    g.spacing = std::clamp(fitted, 0.5625 * b, 0.85 * b);
    g.sideCount = i;
    return g;
}

int bannerAtPage(int page, int bannerCount)
{
    if (bannerCount <= 0) return 0;
    const int r = page % bannerCount;
    return r < 0 ? r + bannerCount : r;
}

QList<BannerSlot> bannerStage(double position, int bannerCount, int sideCount)
{
    QList<BannerSlot> cards;
    if (bannerCount <= 0) return cards;
    const int f = int(std::floor(position));
    for (int i = -sideCount; i <= sideCount + 1; ++i) {
        BannerSlot s;
        s.slot = f + i;
        s.bannerIndex = bannerAtPage(s.slot, bannerCount);
        s.offset = i - (position - f);
        const double absDiff = std::abs(s.offset);
        s.depth = std::min(absDiff, 2.0);
        s.opacity = std::clamp(1 - (absDiff - sideCount) * 2.5, 0.0, 1.0);
        if (s.opacity <= 0.01) continue;
        cards.append(s);
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const BannerSlot &a, const BannerSlot &b) { return std::abs(a.offset) > std::abs(b.offset); });
    return cards;
}

int bannerPlaceOf(int slot, int sideCount)
{
    const int places = 2 * sideCount + 2;
    return ((slot + sideCount) % places + places) % places;
}

QMatrix4x4 bannerCardTransform(double offset, double spacing, double cardWidth)
{
    const double depth = std::min(std::abs(offset), 2.0);
    QMatrix4x4 perspective;
    perspective(3, 2) = float(1.0 / BannerGeometry::perspective);
    QMatrix4x4 card;
    card.translate(float(spacing * offset), 0, float(BannerGeometry::depthPerStep * depth));
    // Cards on the right turn their outer edge away from the viewer.
    card.rotate(float(-std::clamp(offset, -1.0, 1.0) * BannerGeometry::turnDegrees), 0, 1, 0);
    const float scale = float(1 - BannerGeometry::shrinkPerStep * depth);
    card.scale(scale, scale, 1);
    QMatrix4x4 about;
    about.translate(float(cardWidth / 2), 0, 0);
    QMatrix4x4 back;
    back.translate(float(-cardWidth / 2), 0, 0);
    QMatrix4x4 m = about * perspective * card * back;
    // The scene graph draws in a plane: the software renderer keeps x, y
    // and w and ignores z, while the OpenGL renderer clips every vertex whose
    // z leaves its thin orthographic depth range, which a card pushed back
    // 170 or turned about y always does. With z flattened (the depth already
    // sits in w) both renderers draw the same picture.
    m.setRow(2, QVector4D());
    return m;
}
