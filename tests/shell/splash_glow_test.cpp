/*
 * Checks the splash's painting at two levels. The painters draw straight into transparent images
 * without a window, so a pixel's alpha tells whether anything was drawn there; the seal and stage
 * items are checked for the ItemHasContents flag, which they raise at their first light and then
 * keep. A burst can be painted live or from a bake, an image prepared for one centre, span and
 * pixel ratio, and the painter records which way it took. Each QPainter sits in its own block so
 * that it has ended before its image is read.
 */
#include "splash/glow_painter.h"
#include "splash/seal_stack.h"
#include "splash/splash_company_line.h"
#include "splash/splash_stage.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The fill is needed because a new QImage's pixels are uninitialised, and the tests read untouched
// pixels as alpha 0.
QImage canvas(QSize size = QSize(420, 760))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Looks at every third pixel in both directions, which is enough for broad glows but can miss a
// detail smaller than that.
bool anyPainted(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (qAlpha(image.pixel(x, y))) return true;
    return false;
}
} // namespace

TEST(BurstBake, WholePixels)
{
    // The offset times the ratio must be whole, within a small tolerance: 3.5 at ratio 2 gives 7
    // and passes, 0.25 at ratio 2 gives 0.5 and fails, and 10.0004 at ratio 2 gives 20.0008 and
    // still passes.
    struct Case {
        QPointF offset;
        double ratio;
        bool whole;
    } cases[] = {{{3, 4}, 1, true}, {{3.5, 0}, 1, false}, {{3.5, 0}, 2, true},
                 {{0, 0.25}, 2, false}, {{10.0004, 0}, 2, true}, {{0, 1.0 / 3}, 3, true}};
    for (const Case &c : cases) EXPECT_EQ(BurstBake::onWholePixels(c.offset, c.ratio), c.whole) << c.offset.x() << "," << c.offset.y();
}

TEST(BurstBake, SizeOriginAndCuts)
{
    struct Case {
        QPointF translation;
        QPointF centre;
        double span, ratio;
        bool made;
        QSize size;
        // The origin is the square's top left corner in device pixels. For centre (200, 300), span
        // 100 and ratio 2 it is (200 - 165) * 2 = 70 and (300 - 165) * 2 = 270. Fractions are
        // rounded outwards: centre x 200.25 at ratio 1 covers 35.25 to 365.25, so the image runs
        // from 35 to 366 and is 331 wide.
        QPoint origin;
    } cases[] = {
        // The square of 3.3 × span around the centre, in device pixels.
        {{0, 0}, {200, 300}, 100, 2, true, {660, 660}, {70, 270}},
        {{0, 0}, {200, 300}, 100, 1, true, {330, 330}, {35, 135}},
        // Cut to the stage where it sticks out.
        {{0, 0}, {10, 10}, 100, 1, true, {175, 175}, {0, 0}},
        {{0, 0}, {200.25, 300}, 100, 1, true, {331, 330}, {35, 135}},
        // Wholly outside, a fractional stage position, no span: none.
        {{0, 0}, {-500, -500}, 100, 1, false, {}, {}},
        {{0.5, 0}, {200, 300}, 100, 1, false, {}, {}},
        {{0, 0}, {200, 300}, 0, 1, false, {}, {}},
        {{0, 0}, {200, 300}, 100, 0, false, {}, {}},
    };
    for (const Case &c : cases) {
        const auto bake = BurstBake::bake(c.translation, QSizeF(420, 760), c.centre, c.ratio, c.span);
        ASSERT_EQ(bool(bake), c.made) << c.centre.x();
        if (!bake) continue;
        EXPECT_EQ(bake->image.size(), c.size);
        EXPECT_EQ(bake->origin, c.origin);
        // A bake serves only the centre, span and ratio it was made for; moving the centre by one
        // pixel or changing the span by one already rules it out.
        EXPECT_TRUE(bake->matches(c.centre, c.span, c.ratio));
        EXPECT_FALSE(bake->matches(c.centre + QPointF(1, 0), c.span, c.ratio));
        EXPECT_FALSE(bake->matches(c.centre, c.span + 1, c.ratio));
        EXPECT_FALSE(bake->broken);
        // Disposing empties the image but leaves the object itself in place for whoever still
        // holds it.
        bake->dispose();
        EXPECT_TRUE(bake->image.isNull());
    }
}

TEST(GlowPainter, NothingWithoutCentreAndEmptyDiscsSkipped)
{
    // Every strength and the span are set here, so the missing centre alone must keep the painter
    // from drawing.
    GlowPainter glow;
    glow.dawnOpacity = glow.dawnScale = glow.dayOpacity = glow.dayScale = glow.vignette = glow.burst = 1;
    glow.span = 200;
    QImage image = canvas();
    {
        QPainter p(&image);
        glow.paint(p, image.size());
    }
    EXPECT_FALSE(anyPainted(image));

    GlowPainter quiet;
    quiet.centre = QPointF(210, 300);
    quiet.dawnOpacity = 1; // scale 0: no disc
    quiet.dayScale = 1;    // opacity 0: no disc
    QImage still = canvas();
    {
        QPainter p(&still);
        quiet.paint(p, still.size());
    }
    EXPECT_FALSE(anyPainted(still));

    GlowPainter a = quiet, b = quiet;
    EXPECT_FALSE(b.shouldRepaint(a));
    b.burst = 0.5;
    EXPECT_TRUE(b.shouldRepaint(a));
    b = quiet;
    // A bake that has just arrived is reason enough to repaint, even though none of the strengths
    // changed.
    b.bake = std::make_shared<BurstBake>();
    EXPECT_TRUE(b.shouldRepaint(a));
}

TEST(GlowPainter, BakedBurstMatchesTheLiveOneAndMismatchPaintsLive)
{
    const QSize size(420, 760);
    const QPointF centre(210, 300);
    const double span = 120;
    GlowPainter live;
    live.centre = centre;
    live.span = span;
    live.burst = 1;
    QImage a = canvas(size);
    {
        QPainter p(&a);
        live.paint(p, size);
    }
    EXPECT_FALSE(live.lastBurstFromBake);
    EXPECT_TRUE(anyPainted(a));

    GlowPainter baked = live;
    // Made with no stage offset and at ratio 1, the ratio of a plain QImage, so that it fits the
    // painter used below.
    baked.bake = BurstBake::bake({0, 0}, size, centre, 1, span);
    ASSERT_TRUE(baked.bake);
    QImage b = canvas(size);
    {
        QPainter p(&b);
        baked.paint(p, size);
    }
    EXPECT_TRUE(baked.lastBurstFromBake);
    // Going through an intermediate image can round differently from painting live, so alpha may
    // differ by up to 2 of 255. Only alpha is compared, on every second pixel each way.
    int worst = 0;
    for (int y = 0; y < size.height(); y += 2)
        for (int x = 0; x < size.width(); x += 2)
            worst = std::max(worst, std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
    EXPECT_LE(worst, 2);

    // The copy brings along lastBurstFromBake as true, so finding it false afterwards proves that
    // this paint took the live way.
    GlowPainter moved = baked;
    moved.centre = centre + QPointF(0, 4); // a measurement moved the seal
    QImage c = canvas(size);
    {
        QPainter p(&c);
        moved.paint(p, size);
    }
    EXPECT_FALSE(moved.lastBurstFromBake);

    // The bake is shared between the copies, so marking it broken here also marks it for the
    // painters above. That is why this step comes last.
    GlowPainter broken = baked;
    broken.bake->broken = true;
    QImage d = canvas(size);
    {
        QPainter p(&d);
        broken.paint(p, size);
    }
    EXPECT_FALSE(broken.lastBurstFromBake);
}

TEST(GlowPainter, VignetteBandsOrFullCircle)
{
    struct Case {
        QSize size;
        QPointF centre;
        // Both ways of drawing have to pass the same pixel checks below, so the choice between
        // them must not change where the vignette is clear.
        GlowPainter::VignetteWay way;
    } cases[] = {
        {{420, 760}, {210, 300}, GlowPainter::VignetteWay::bands},
        // The seal near one side of a wide window: the clear core misses the far edge.
        {{1600, 500}, {60, 250}, GlowPainter::VignetteWay::circle},
    };
    for (const Case &c : cases) {
        GlowPainter glow;
        glow.centre = c.centre;
        glow.vignette = 1;
        QImage image = canvas(c.size);
        {
            QPainter p(&image);
            glow.paint(p, c.size);
        }
        EXPECT_EQ(glow.lastVignette, c.way);
        // The middle around the seal stays clear either way; the corners darken.
        EXPECT_EQ(qAlpha(image.pixel(c.centre.toPoint())), 0);
        EXPECT_GT(qAlpha(image.pixel(c.size.width() - 1, c.size.height() - 1)), 0);
    }
}

TEST(FloorGlow, OpacityAndClip)
{
    EXPECT_DOUBLE_EQ(FloorGlow::opacityFor(1), 0.5);
    EXPECT_DOUBLE_EQ(FloorGlow::opacityFor(0), 0);
    FloorGlow glow;
    glow.setStrength(0);
    EXPECT_FALSE(glow.isVisible());
    glow.setStrength(1);
    EXPECT_TRUE(glow.isVisible());
    // 1.22 h − 0.7 min(w, h) − 2, kept within the band.
    EXPECT_DOUBLE_EQ(FloorGlow::clipTop(420, 334.4), 1.22 * 334.4 - 0.7 * 334.4 - 2);
    // The formula gives 1220 - 70 - 2 = 1148 here, which is held to the band's height of 1000.
    EXPECT_DOUBLE_EQ(FloorGlow::clipTop(100, 1000), 1000);
    // The formula gives 2.44 - 1.4 - 2 = -0.96 here, which is raised to 0.
    EXPECT_DOUBLE_EQ(FloorGlow::clipTop(1000, 2), 0);
}

// The seal item has no contents until the seal first lights up: at every
// instant it reports dark, painting it would leave every pixel clear.
TEST(SealPainter, HasContentsOnlyOnceSomethingShows)
{
    for (const bool intro : {false, true}) {
        SealPainter seal;
        seal.setIntro(intro);
        const double side = 248;
        bool litSoFar = false;
        int litAndPainted = 0;
        const double total = seal.timeline().totalMs;
        for (double t = 0; t <= total; t += 25) {
            seal.setElapsedMs(t);
            // The image is 2.2 sides wide and the seal is moved in by 0.6, which leaves a margin
            // of about 0.6 of a side all round, so light spilling out of the seal's square is
            // caught as well.
            QImage image = canvas(QSize(int(side * 2.2), int(side * 2.2)));
            {
                QPainter p(&image);
                p.translate(side * 0.6, side * 0.6);
                seal.paintSeal(p, side, 1.0);
            }
            bool painted = false;
            // Scans every pixel, unlike anyPainted, because a dark seal must leave all of them
            // clear. It stops at the first painted one.
            for (int y = 0; y < image.height() && !painted; ++y)
                for (int x = 0; x < image.width() && !painted; ++x) painted = qAlpha(image.pixel(x, y)) != 0;
            // The rule runs one way only: a dark seal paints nothing, but a lit one may still
            // leave the image clear, so those that do paint are merely counted.
            if (!seal.lit()) EXPECT_FALSE(painted) << (intro ? "intro" : "returning") << " at " << t;
            else if (painted) ++litAndPainted;
            litSoFar = litSoFar || seal.lit();
            // Compared with litSoFar and not with lit(), because the flag stays up after the seal
            // goes dark again.
            EXPECT_EQ(bool(seal.flags() & QQuickItem::ItemHasContents), litSoFar) << t;
        }
        // Without this count the loop would also pass for a seal that never lights up.
        EXPECT_GT(litAndPainted, 0) << (intro ? "intro" : "returning");
    }
}

// The stage paints only glows over its black: it has no contents until one of
// them shows, and keeps them from then on.
TEST(SplashStage, HasContentsOnceAGlowShows)
{
    struct Case {
        const char *what;
        // Each entry turns on one glow alone, so each must raise the flag by itself. The two discs
        // need a scale as well as an opacity.
        void (*light)(SplashStage &);
    } cases[] = {
        {"dawn", [](SplashStage &s) { s.setDawnScale(0.4); s.setDawnOpacity(0.5); }},
        {"day", [](SplashStage &s) { s.setDayScale(0.4); s.setDayOpacity(0.5); }},
        {"burst", [](SplashStage &s) { s.setBurst(0.2); }},
        {"vignette", [](SplashStage &s) { s.setVignette(0.2); }},
    };
    auto hasContents = [](const SplashStage &s) { return bool(s.flags() & QQuickItem::ItemHasContents); };
    for (const Case &c : cases) {
        // A new stage for each case, since the contents flag does not go down again once raised.
        SplashStage stage;
        EXPECT_FALSE(hasContents(stage)) << c.what;
        // A disc at no size shows nothing, whatever its opacity.
        stage.setDawnOpacity(1);
        stage.setDayOpacity(1);
        EXPECT_FALSE(stage.lit()) << c.what;
        EXPECT_FALSE(hasContents(stage)) << c.what;
        // Clears the opacities set above, so that whatever lights the stage next comes from the
        // case's own glow.
        stage.setDawnOpacity(0);
        stage.setDayOpacity(0);
        c.light(stage);
        EXPECT_TRUE(stage.lit()) << c.what;
        EXPECT_TRUE(hasContents(stage)) << c.what;
        // The disc scales stay as the case left them; an opacity of 0 alone must be enough to
        // darken the stage.
        stage.setDawnOpacity(0);
        stage.setDayOpacity(0);
        stage.setBurst(0);
        stage.setVignette(0);
        EXPECT_FALSE(stage.lit()) << c.what;
        EXPECT_TRUE(hasContents(stage)) << c.what << ": kept once shown";
    }
}
