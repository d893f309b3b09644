/*
 * Pins the splash animation to exact numbers at chosen moments, without a running clock or a
 * window. The tests build upwards: keyed tracks, time windows, easing curves and colour arithmetic
 * come first, then whole frames of the seal, the stage and the intro texts, each computed from a
 * time in milliseconds. The last test also uses IntroFx, which holds its time: setElapsedMs has to
 * come before the getters whose colours depend on it. Moving a key, a window or a curve therefore
 * shows up as a wrong value at a fixed time.
 */
#include "splash/intro_splash.h"
#include "splash/splash_company_line.h"
#include "splash/splash_frame.h"
#include "splash/splash_motion.h"

#include <gtest/gtest.h>

using namespace splash_colour;

TEST(SplashMotion, TrackEndsKeysAndWindows)
{
    // Here x is a fraction of the track's window, not a time. The rows at -1 and 2 lie outside
    // 0..1 and must hold the end value instead of extrapolating.
    struct Case {
        const Track *track;
        double x, value;
    } cases[] = {
        {&Shine::opacity(), -1, 0},   {&Shine::opacity(), 2, 0},      {&Shine::opacity(), 0.5, 1},
        {&Day::scale(), 0.3, 0.42},   {&Day::opacity(), 0.65, 0.95},  {&Brighten::bright(), 0.93, 1.09},
        {&Flap::rotDeg(), 0.08, -14}, {&Emanate::scale(), 0.48, 0.823}, {&Dawn::opacity(), 0.25, 0.75},
        {&Shine::pos(), 0, 1.5},      {&Shine::pos(), 1, -0.9},       {&Emanate::opacity(), 0.04, 0.5},
    };
    for (const Case &c : cases) EXPECT_NEAR(c.track->at(c.x), c.value, 1e-9) << c.x;

    // Progress is the elapsed share of the window, so 1500 gives 500 / 1000 = 0.5. Times outside
    // are clamped: 9000 would be 8 and becomes 1, and -5 becomes 0.
    const Win w{1000, 2000};
    EXPECT_DOUBLE_EQ(w.progress(1000), 0);
    EXPECT_DOUBLE_EQ(w.progress(1500), 0.5);
    EXPECT_DOUBLE_EQ(w.progress(2000), 1);
    EXPECT_DOUBLE_EQ(w.progress(-5), 0);
    EXPECT_DOUBLE_EQ(w.progress(9000), 1);
}

TEST(SplashMotion, CurvesAndOvershoot)
{
    EXPECT_NEAR(Cubic::easeInOut().transform(0.5), 0.5, 1e-6);
    EXPECT_NEAR(Cubic::linear().transform(0.25), 0.25, 1e-12);
    // Ease-in lags behind the straight line early on and ease-out runs ahead of it. The
    // inequalities fix the side of the line, not the exact shape.
    EXPECT_LT(Cubic::easeIn().transform(0.3), 0.3);
    EXPECT_GT(Cubic::easeOut().transform(0.3), 0.3);
    // An overshooting curve goes past the last key inside the segment; only
    // opacities are clamped, scales are not.
    EXPECT_GT(TextFx::landScale().at(0.6), 1.0);
    EXPECT_GT(TextFx::medallionOpacity().at(0.6), 1.0);
    // The track itself returns more than 1 here; op is the step that cuts it back to a valid
    // opacity.
    EXPECT_DOUBLE_EQ(op(TextFx::medallionOpacity().at(0.6)), 1.0);
    // The overshoot must leave nothing behind: at x = 1 the scale is exactly its last key.
    EXPECT_DOUBLE_EQ(TextFx::landScale().at(1), 1.0);
}

TEST(SplashMotion, ColourOperations)
{
    // These inputs land on the three colour stops, white, pale gold and deep gold, with the middle
    // stop at 0.5.
    EXPECT_EQ(lerp3(0).rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(lerp3(0.5).rgba(), 0xFFFFE9A8u);
    EXPECT_EQ(lerp3(1).rgba(), 0xFFA67C1Au);
    // The factor multiplies the alpha already there: 0x80 is 128, and half of it is 64. Factors
    // are held to 0..1, so 3 keeps 255 and -1 gives 0.
    EXPECT_EQ(fade(argb(0x80FF0000), 0.5).alpha(), 64);
    EXPECT_EQ(fade(argb(0xFFFF0000), 3).alpha(), 255);
    EXPECT_EQ(fade(argb(0xFFFF0000), -1).alpha(), 0);

    const Matrix same = brightSat(1, 1);
    // The matrix has four rows of five, stored row by row, so the diagonal sits at indexes 0, 6,
    // 12 and 18.
    const Matrix identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(same[i], identity[i], 1e-12) << i;
    // With saturation 0 the colour rows share the same weights, which turns a pixel grey, and
    // brightness 2 doubles them: 0.213 becomes 0.426 and 0.715 becomes 1.43. Index 18 is alpha's
    // own factor and must not be brightened.
    const Matrix grey = brightSat(2, 0);
    EXPECT_NEAR(grey[0], 0.426, 1e-12);
    EXPECT_NEAR(grey[1], 1.43, 1e-12);
    EXPECT_NEAR(grey[5], grey[10], 1e-12);
    EXPECT_DOUBLE_EQ(grey[18], 1);

    // The colour moves from light to dark while the alpha stays 0x99 at both ends.
    EXPECT_EQ(splash_company_line::colour(0).rgba(), 0x99F4E8CEu);
    EXPECT_EQ(splash_company_line::colour(1).rgba(), 0x99241D10u);
}

TEST(SealFrame, IntroLayersAtFixedTimes)
{
    const SealTimeline &tl = SealTimeline::intro();
    // The bird's frames are looked up for this timeline, so the two are passed to SealFrame::at as
    // a pair.
    const BirdFrames &bird = SealFrame::birdFor(tl);
    struct Case {
        double t;
        double bird, base, sun, text, shine, halo, sunglow, dayglow;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},       {1500, 1, 0, 0, 0, 0, 0, 0, 0},    {2125, 1, 1, -1, -1, 0, 0, 0, 0},
        {3001, 1, 1, 1, 1, -1, 0, 0, 0},    {4000, 1, 1, 1, 1, 0, 1, -1, 0},   {4125, 1, 1, 1, 1, 0, 1, 1, 0},
        {6600, 1, 1, 1, 1, 0, 1, 1, 1},
    };
    for (const Case &c : cases) {
        const SealFrame f = SealFrame::at(tl, bird, c.t);
        EXPECT_NEAR(f.birdOpacity, c.bird, 1e-9) << c.t;
        EXPECT_NEAR(f.baseOpacity, c.base, 1e-9) << c.t;
        // A negative expectation leaves that value unchecked at that time, as for the sun and the
        // text at 2125. Columns without this guard need a real number in each row.
        if (c.sun >= 0) EXPECT_NEAR(f.sunOpacity, c.sun, 1e-9) << c.t;
        if (c.text >= 0) EXPECT_NEAR(f.textOpacity, c.text, 1e-9) << c.t;
        if (c.shine >= 0) EXPECT_NEAR(f.shineOpacity, c.shine, 1e-9) << c.t;
        EXPECT_NEAR(f.halo, c.halo, 1e-9) << c.t;
        if (c.sunglow >= 0) EXPECT_NEAR(f.sunglow, c.sunglow, 1e-9) << c.t;
        EXPECT_NEAR(f.dayglow, c.dayglow, 1e-9) << c.t;
    }
    // The lettering flies in from 0.92 s lower, 0.31 s further left, at 0.3 size.
    const SealFrame start = SealFrame::at(tl, bird, 2063 + 0.001);
    // The sample lies 0.001 ms past 2063, so a tiny part of the move may already be done; hence
    // the tolerance instead of exact equality.
    EXPECT_NEAR(start.textTy, 0.92, 1e-3);
    EXPECT_NEAR(start.textTx, -0.31, 1e-3);
    EXPECT_NEAR(start.textScale, 0.3, 1e-3);
    // The bird glides in from up and left, small and turned; pages nearly flat.
    const SealFrame glide = SealFrame::at(tl, bird, 0);
    EXPECT_DOUBLE_EQ(glide.birdScale, 0.46);
    EXPECT_DOUBLE_EQ(glide.birdRotDeg, -6);
    EXPECT_DOUBLE_EQ(glide.birdTx, -0.095);
    EXPECT_DOUBLE_EQ(glide.birdTy, -0.29);
    EXPECT_DOUBLE_EQ(glide.flapDeg, 84);
    EXPECT_DOUBLE_EQ(glide.flapSy, 0.08);
    const SealFrame landed = SealFrame::at(tl, bird, 1500);
    EXPECT_DOUBLE_EQ(landed.birdScale, 1);
    EXPECT_DOUBLE_EQ(landed.flapDeg, 0);
    EXPECT_DOUBLE_EQ(landed.flapSy, 1);
    // The sun ends at full colour and place.
    const SealFrame end = SealFrame::at(tl, bird, 6600);
    EXPECT_DOUBLE_EQ(end.sunBright, 1);
    EXPECT_DOUBLE_EQ(end.sunSat, 1);
    EXPECT_DOUBLE_EQ(end.sunScale, 1);
    EXPECT_DOUBLE_EQ(end.sunTy, 0);
    // The shine runs from 1.5 to -0.9.
    EXPECT_NEAR(SealFrame::at(tl, bird, 3000 + 0.12 * 875).shineOpacity, 1, 1e-9);
}

TEST(SealFrame, ReturningSunSwitchesToBrightenAt1500)
{
    const SealTimeline &tl = SealTimeline::returning();
    const BirdFrames &bird = SealFrame::birdFor(tl);
    const SealFrame before = SealFrame::at(tl, bird, 1499.999);
    const SealFrame at = SealFrame::at(tl, bird, 1500);
    // At 1500 the values must match exactly, so the boundary already belongs to the second phase;
    // the sample 0.001 ms earlier still comes from the first and need only be close.
    EXPECT_DOUBLE_EQ(at.sunSat, 0.85);
    EXPECT_DOUBLE_EQ(at.sunBright, 0.34);
    EXPECT_DOUBLE_EQ(at.sunScale, 0.96);
    EXPECT_DOUBLE_EQ(at.sunTy, 0.15);
    // The Rise tracks are within 0.001 of their ends there, so the seam is invisible.
    EXPECT_NEAR(before.sunSat, 0.85, 1e-3);
    EXPECT_NEAR(before.sunBright, 0.34, 1e-3);
    EXPECT_NEAR(before.sunScale, 0.96, 1e-3);
    EXPECT_NEAR(before.sunTy, 0.15, 1e-3);
    EXPECT_DOUBLE_EQ(at.sunOpacity, 1);
    // No day glow layer without a dayglow window.
    EXPECT_DOUBLE_EQ(SealFrame::at(tl, bird, 2500).dayglow, 0);
}

TEST(StageFrame, IntroAndReturningAtFixedTimes)
{
    struct Case {
        bool intro;
        double t;
        double dawnOpacity, dayOpacity, dayScale, vignette, burst, floor, light;
        bool darkIcons;
    } cases[] = {
        {true, 0, 0, 0, 0.22, 0, 0, 0, 0, false},
        {true, 3999, 0, 0, 0.22, 0, 0, 0, 0, false},
        {true, 4400, 0.75, 0, 0.22, 0, -1, 0, 0, false},
        {true, 5000, -1, 0, 0.22, 0, -1, 0, 0, false},
        {true, 6400, 1, -1, -1, -1, 0, -1, -1, true},
        {true, 6600, 1, 1, 1, 1, 0, 1, 1, true},
        {false, 0, 0, 0, 0.22, 0, 0, 0, 0, false},
        {false, 2000, 0, 0, 0.22, 0, 0, 0, 0, false},
        {false, 2150, 0, 0.7, 0.42, 0, 0, 0.3, 0.7, true},
        {false, 2500, 0, 1, 1, 0, 0, 1, 1, true},
    };
    for (const Case &c : cases) {
        const StageFrame f = c.intro ? StageFrame::intro(c.t) : StageFrame::returning(c.t);
        auto near = [&](double got, double want, const char *what) {
            // Negative expectations are skipped. The message names the sequence as well as the
            // time, because both sequences have a row at 0.
            if (want >= 0) EXPECT_NEAR(got, want, 1e-9) << what << " at " << c.t << (c.intro ? " intro" : " returning");
        };
        near(f.dawnOpacity, c.dawnOpacity, "dawn");
        near(f.dayOpacity, c.dayOpacity, "day");
        near(f.dayScale, c.dayScale, "day scale");
        near(f.vignette, c.vignette, "vignette");
        near(f.burst, c.burst, "burst");
        near(f.floor, c.floor, "floor");
        near(f.light, c.light, "light");
        // The icon colour is checked in every row, also at 6400 in the intro, where the light
        // value is skipped.
        EXPECT_EQ(f.darkStatusIcons, c.darkIcons) << c.t;
    }
    // The burst rises with the dawn, starts to fade at 5400 and is gone at 6400.
    const double at5400 = StageFrame::intro(5400).burst;
    // The rise is 1400 ms into a 1600 ms window that starts at 4000, which gives 0.875. Nothing
    // has been taken off for the fade yet at 5400.
    EXPECT_NEAR(at5400, Cubic::easeOut().transform(0.875), 1e-9);
    EXPECT_LT(StageFrame::intro(5600).burst, at5400);
    EXPECT_GT(StageFrame::intro(6300).burst, 0);
}

TEST(IntroFrame, TextsAtFixedTimes)
{
    // Before their windows the texts are hidden without their move.
    const IntroFrame start = IntroFrame::at(0);
    EXPECT_DOUBLE_EQ(start.headlineOpacity, 0);
    EXPECT_DOUBLE_EQ(start.headlineY, 0);
    EXPECT_DOUBLE_EQ(start.loaderFill, 0.001);
    EXPECT_DOUBLE_EQ(start.creditReveal, 1 - 0.76);
    EXPECT_DOUBLE_EQ(start.medallionScale, 0.38);
    EXPECT_DOUBLE_EQ(start.nameX, -7);
    // Unlike the headline, the names and dots already carry their starting size and offset before
    // they appear.
    EXPECT_DOUBLE_EQ(start.names[0].scale, 0.84);
    EXPECT_DOUBLE_EQ(start.names[0].y, 11);
    EXPECT_DOUBLE_EQ(start.dots[0].y, 6);
    EXPECT_EQ(start.dots[0].colour.rgba(), 0xFFFFFFFFu);

    // Just after the headline's window starts it is 9 px low and faint.
    const IntroFrame lifting = IntroFrame::at(1813.5);
    EXPECT_GT(lifting.headlineOpacity, 0);
    EXPECT_NEAR(lifting.headlineY, 9, 0.1);

    // For the first fifth of its window only the left 24 % of the pill shows.
    EXPECT_DOUBLE_EQ(IntroFrame::at(1688 + 0.2 * 688).creditReveal, 0.24);
    // The pill is fully opaque while mostly covered, so it appears by being uncovered, not by
    // fading in.
    EXPECT_DOUBLE_EQ(IntroFrame::at(1688 + 0.2 * 688).creditOpacity, 1);

    // The first name turns gold under the glint; its glow peaks mid-sweep.
    EXPECT_DOUBLE_EQ(IntroFrame::at(3438 + 0.5 * 563).names[0].glow, 1);
    EXPECT_DOUBLE_EQ(IntroFrame::at(3438 + 0.5 * 563).names[0].sweepPos, 0.5);
    // The dot glints at 1.7 × its size and pale gold at 45 % of its window.
    const IntroFrame glint = IntroFrame::at(3563 + 0.45 * 500);
    EXPECT_DOUBLE_EQ(glint.dots[0].scale, 1.7);
    EXPECT_EQ(glint.dots[0].colour.rgba(), 0xFFFFE9A8u);

    // At the end every text is in its day colour, the dots gold, the bar full.
    const IntroFrame end = IntroFrame::at(6600);
    EXPECT_DOUBLE_EQ(end.light, 1);
    EXPECT_DOUBLE_EQ(end.loaderFill, 1);
    // The bar is already full at 4000, long before the sequence ends at 6600.
    EXPECT_DOUBLE_EQ(IntroFrame::at(4000).loaderFill, 1);
    for (const auto &n : end.names) {
        EXPECT_DOUBLE_EQ(n.opacity, 1);
        EXPECT_DOUBLE_EQ(n.sweepPos, 1);
        EXPECT_DOUBLE_EQ(n.glow, 0);
    }
    // The dot has passed through the stops of lerp3: white at 0, pale gold at 3788 and this deep
    // gold at the end.
    EXPECT_EQ(end.dots[1].colour.rgba(), 0xFFA67C1Au);
    EXPECT_DOUBLE_EQ(end.mottoOpacity, 1);
    EXPECT_DOUBLE_EQ(end.creditReveal, 1);

    IntroFx fx;
    fx.setElapsedMs(6600);
    EXPECT_EQ(fx.headlineColor().rgba(), 0xFF16120Bu);
    EXPECT_EQ(fx.headlineFirstColor().rgba(), 0xFFA67C1Au);
    EXPECT_EQ(fx.mottoColor().rgba(), 0xFF8E650Fu);
    EXPECT_EQ(fx.loaderRight().rgba(), 0xFFB8860Bu);
    EXPECT_EQ(fx.companyLineColor().rgba(), 0x99241D10u);
    // Going back in time must give the night colours again, so the getters may not keep anything
    // from the call at 6600.
    fx.setElapsedMs(0);
    EXPECT_EQ(fx.headlineColor().rgba(), 0xFFF7F2E7u);
    EXPECT_EQ(fx.pillBorder().rgba(), 0x42E9B648u);
    EXPECT_TRUE(fx.headlineText().contains(QStringLiteral("Crack Government Exams")));
    EXPECT_TRUE(fx.headlineText().contains(QStringLiteral("with Confidence!")));
    EXPECT_EQ(fx.tickerNames(), (QStringList{"SSC", "Railways", "State Level Exams"}));
}
