#pragma once

#include <QList>
#include <QMatrix4x4>

// Where the cards of the banner cover flow stand at a given width: the front
// card, its neighbours turned 40 degrees, pushed back and shrunk, as many on
// each side as fit (at most 4), the outermost allowed to overhang the edge.
struct BannerGeometry {
    // Banner pictures are portrait, width : height = 0.684; the action bar is
    // laid out at 328 wide and this high, then scaled to the card.
    static constexpr double imageAspect = 0.684;
    static constexpr double barDesignWidth = 328;
    static constexpr double barDesignHeight = 47.953216374269005;
    // The card frame's inner margin, 7 on each side.
    static constexpr double frameInset = 14;
    static constexpr double depthPerStep = 170;
    static constexpr double perspective = 1100;
    static constexpr double turnDegrees = 40;
    static constexpr double shrinkPerStep = 0.075;

    double cardWidth = 0;
    // Distance between the centres of neighbouring cards; one pager page.
    double spacing = 0;
    int sideCount = 0;
    bool hasBar = false;

    static BannerGeometry compute(int bannerCount, bool hasBar, double width);

    double imageHeight() const { return (cardWidth - frameInset) / imageAspect; }
    double barHeight() const { return hasBar ? (cardWidth - frameInset) * barDesignHeight / barDesignWidth : 0; }
    double cardHeight() const { return imageHeight() + barHeight() + frameInset; }
};

// One card place on the stage.
struct BannerSlot {
    int slot = 0;        // the pager page it stands for, may be negative
    int bannerIndex = 0; // slot modulo the banner count, never negative
    double offset = 0;   // pages from the centre, negative to the left
    double depth = 0;    // min(|offset|, 2)
    double opacity = 1;
};

// The cards to draw at `position` (pages, unbounded), farthest first so the
// front card is painted last; cards beyond the side count fade out and are
// left out once invisible.
QList<BannerSlot> bannerStage(double position, int bannerCount, int sideCount);

// The place (of the stage's 2 * sideCount + 2) that draws the card of pager
// page `slot`. A page keeps its place while the stage turns past pages: only
// the card leaving at one end and the one coming in at the other change
// places, so the others keep their banner, their decoded picture and what
// is drawn of them. At page 0 the places run from the leftmost card.
int bannerPlaceOf(int slot, int sideCount);

// The transform of a card of `cardWidth` standing at `offset` pages from the
// centre, about its top centre: pushed back 170 per step (at most two),
// turned 40 degrees towards the centre, shrunk 7.5 % per step, seen with a
// perspective depth of 1/1100; z comes out 0, as a 2D scene needs.
QMatrix4x4 bannerCardTransform(double offset, double spacing, double cardWidth);

// The banner at page `page`, counted from banner 0 whichever way the pager went.
int bannerAtPage(int page, int bannerCount);
