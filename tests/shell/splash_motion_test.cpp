#include "splash/splash_clock.h"
#include "utils/time/clock.h"

#include <gtest/gtest.h>

TEST(SplashMotion, WindowProgressAndTrackEnds)
{
    const Win w{1000, 2000};
    EXPECT_DOUBLE_EQ(w.progress(1000), 0);
    EXPECT_DOUBLE_EQ(w.progress(1500), 0.5);
    EXPECT_DOUBLE_EQ(w.progress(2000), 1);
    EXPECT_DOUBLE_EQ(w.progress(-5), 0);

    const Track &shine = tracks::shineOpacity();
    EXPECT_DOUBLE_EQ(shine.at(-1), 0);
    EXPECT_DOUBLE_EQ(shine.at(0.5), 1);
    EXPECT_DOUBLE_EQ(shine.at(2), 0);
    EXPECT_NEAR(tracks::dayScale().at(0.3), 0.42, 1e-9);
    EXPECT_NEAR(Cubic::easeInOut().transform(0.5), 0.5, 1e-6);
    EXPECT_NEAR(Cubic::linear().transform(0.25), 0.25, 1e-6);
}

TEST(SplashMotion, ReturningTracksAtFixedTimes)
{
    const SealTimeline &tl = SealTimeline::returning();
    struct Case {
        double t;
        double base, sun, text, day, floor;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {950, 0, 0, 0, 0, 0},
        {1350, 1, 0.0, 0.0, 0, 0},
        {2000, 1, 1, 1, 0, 0},
        {2500, 1, 1, 1, 1, 1},
    };
    for (const Case &c : cases) {
        const auto v = SplashFrameValues::at(tl, c.t);
        EXPECT_NEAR(v.baseOpacity, c.base, 1e-9) << c.t;
        if (c.t != 1350) EXPECT_NEAR(v.sunOpacity, c.sun, 1e-9) << c.t;
        if (c.t != 1350) EXPECT_NEAR(v.textOpacity, c.text, 1e-9) << c.t;
        EXPECT_NEAR(v.dayOpacity, c.day, 1e-9) << c.t;
        EXPECT_NEAR(v.floorStrength, c.floor, 1e-9) << c.t;
        EXPECT_DOUBLE_EQ(v.dawnOpacity, 0) << "no dawn when returning";
    }
    // At the end the day disc is at full scale and the company line dark.
    const auto end = SplashFrameValues::at(tl, 2500);
    EXPECT_DOUBLE_EQ(end.dayScale, 1);
    EXPECT_DOUBLE_EQ(end.light, 1);
}

TEST(SplashMotion, IntroHasDawnAndLight)
{
    const SealTimeline &tl = SealTimeline::intro();
    EXPECT_DOUBLE_EQ(SplashFrameValues::at(tl, 3999).dawnOpacity, 0);
    EXPECT_NEAR(SplashFrameValues::at(tl, 4000 + 0.25 * 1600).dawnOpacity, 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(SplashFrameValues::at(tl, 6600).dawnOpacity, 1);
    EXPECT_DOUBLE_EQ(SplashFrameValues::at(tl, 5000).light, 0);
    EXPECT_DOUBLE_EQ(SplashFrameValues::at(tl, 6600).light, 1);
}

TEST(SplashClock, OnePassThenDoneOnce)
{
    for (bool intro : {false, true}) {
        ManualClock clock;
        SplashClock splash(clock);
        splash.setIntro(intro);
        int done = 0;
        QObject::connect(&splash, &SplashClock::done, [&] { ++done; });
        splash.start();
        clock.advance(qint64(splash.durationMs()) - 100);
        EXPECT_EQ(done, 0);
        EXPECT_GT(splash.elapsedMs(), splash.durationMs() - 200);
        clock.advance(200);
        EXPECT_EQ(done, 1);
        EXPECT_DOUBLE_EQ(splash.elapsedMs(), splash.durationMs());
        clock.advance(10'000);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(clock.pendingCount(), 0);
    }
}

TEST(SplashClock, ReducedMotionShowsLastFrameThenWaits600)
{
    ManualClock clock;
    SplashClock splash(clock);
    splash.setReduceMotion(true);
    int done = 0;
    QObject::connect(&splash, &SplashClock::done, [&] { ++done; });
    splash.start();
    EXPECT_DOUBLE_EQ(splash.elapsedMs(), 2500);
    EXPECT_DOUBLE_EQ(splash.dayOpacity(), 1);
    clock.advance(599);
    EXPECT_EQ(done, 0);
    clock.advance(1);
    EXPECT_EQ(done, 1);
}
