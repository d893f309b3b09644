// The adaptive tier controller fed with synthetic frame timings, and the
// stored benchmark record.
#include "liquid_glass_adaptive.h"
#include "liquid_glass_shader.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using Tier = LiquidGlassTier;

// Frames with glass in them, each taking `ms` to rasterise.
class FrameFeed : public LiquidGlassFrameTimingSource {
public:
    // Feeds whole windows, so once the skipped frames are used up the last frame given here closes
    // a window, and the controller has judged all of them when the call returns.
    void windows(int count, qreal ms) { frames(count * LiquidGlassAdaptiveQuality::windowSize, ms); }
    // Each frame's glass count is recorded under the number its timing carries, and before the
    // batch is emitted, so a listener finds the count when the timings arrive. Passing 0 for
    // `glass` gives a frame that is recorded but painted none.
    void frames(int count, qreal ms, int glass = 1)
    {
        QList<LiquidGlassFrameTiming> batch;
        for (int i = 0; i < count; ++i) {
            const qint64 frame = ++m_frame;
            LiquidGlassFrameActivity::recordGlassFrame(frame, glass);
            // Start and end are in microseconds: 20 ms runs from 1000 to 21000. The cast cuts off
            // fractions of a microsecond.
            batch.append({frame, 1000, 1000 + qint64(ms * 1000)});
        }
        emit timingsReported(batch);
    }
    // Frames the engine reported but no glass count was recorded for.
    void unrecorded(int count, qreal ms)
    {
        QList<LiquidGlassFrameTiming> batch;
        for (int i = 0; i < count; ++i) batch.append({++m_frame, 0, qint64(ms * 1000)});
        emit timingsReported(batch);
    }

private:
    // Shared by frames() and unrecorded(), so a frame left unrecorded cannot carry a number this
    // feed has already recorded glass for.
    qint64 m_frame = 0;
};

// Starts at high with ultra as ceiling and minimal as floor. The usual order in a test is start(),
// settle(), then windows; after a change applied() and settle() must come first, or the next
// windows are not judged from their first frame.
class AdaptiveQualityTest : public testing::Test {
protected:
    AdaptiveQualityTest()
    {
        // A fixed 60 Hz makes the budget 1000 / 60 = 16.67 ms whatever screen the test runs on.
        controller.setRefreshRateProvider([] { return 60.0; });
        // Counts more than tier changes: a trial that ends with the step down standing is
        // signalled too.
        QObject::connect(&controller, &LiquidGlassAdaptiveQuality::changed, [this] { ++notifications; });
    }
    // stop() gives back the listener held on the frame activity, whose count outlives this
    // fixture. It must also cope with a controller that was not started or is already stopped.
    ~AdaptiveQualityTest() override { controller.stop(); }

    // Skips the frames every start and every change ignores.
    void settle() { feed.frames(controller.framesToSkip(), 1); }

    // Declared before the controller and therefore destroyed after it, so the controller does not
    // outlive its source.
    FrameFeed feed;
    // The order here is tier, ceiling, floor, while reset() takes ceiling, floor, tier.
    LiquidGlassAdaptiveQuality controller{Tier::high, Tier::ultra, Tier::minimal};
    int notifications = 0;
};

} // namespace

TEST(AdaptivePercentile, InterpolatesBetweenNeighbours)
{
    // An empty list gives 0 and a single value gives itself, as there is no neighbour to
    // interpolate with.
    EXPECT_EQ(percentile90({}), 0);
    EXPECT_EQ(percentile90({7}), 7);
    QList<qreal> thirty;
    for (int i = 1; i <= 30; ++i) thirty.append(i);
    // p = 26.1: the 27th smallest plus a tenth of the gap to the 28th.
    EXPECT_DOUBLE_EQ(percentile90(thirty), 27.1);
    // The position is 0.9 × (2 - 1) = 0.9, so the result lies nine tenths of the way from 1 to 2.
    EXPECT_DOUBLE_EQ(percentile90({1, 2}), 1.9);
    // A refresh rate of 0 falls back to 60 Hz instead of dividing by zero.
    EXPECT_DOUBLE_EQ(frameBudgetMs(0), 1000.0 / 60);
    EXPECT_DOUBLE_EQ(frameBudgetMs(120), 1000.0 / 120);
}

TEST_F(AdaptiveQualityTest, TwoSlowWindowsStepDownUnderTrial)
{
    controller.start(&feed);
    settle();
    // 20 ms is over the 16.67 ms budget, and two such windows in a row are what a step down takes.
    feed.windows(2, 20);

    EXPECT_EQ(controller.tier(), Tier::medium);
    // The ceiling comes down with the tier, so fast windows later cannot climb straight back to
    // the tier that was too slow.
    EXPECT_EQ(controller.ceiling(), Tier::medium);
    EXPECT_EQ(controller.floor(), Tier::minimal);
    EXPECT_TRUE(controller.pending());
    ASSERT_TRUE(controller.trial());
    // The trial keeps the 90th percentile that caused the step, as the mark the lower tier is
    // measured against.
    EXPECT_DOUBLE_EQ(controller.trial()->slowP90Ms, 20);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(controller.lastChange()->toString(),
              QStringLiteral("LiquidGlassAdaptiveChange(high → medium, ceiling: medium, floor: minimal, "
                             "p90: 20.00ms of 16.67ms)"));

    // Nothing counts until the owner confirms the change.
    feed.windows(4, 40);
    EXPECT_EQ(controller.tier(), Tier::medium);
    EXPECT_EQ(notifications, 1);
}

TEST_F(AdaptiveQualityTest, StepDownThatBroughtNoGainIsUndone)
{
    controller.start(&feed);
    settle();
    feed.windows(2, 20);
    // Ends the pending state. It comes before settle(), which uses up the frames ignored after the
    // change.
    controller.applied();
    settle();
    feed.windows(2, 18); // more than 0.85 × 20

    EXPECT_EQ(controller.tier(), Tier::high);
    // Undoing puts back the ceiling from before the step and raises the floor to high, since going
    // lower brought nothing.
    EXPECT_EQ(controller.ceiling(), Tier::ultra);
    EXPECT_EQ(controller.floor(), Tier::high);
    EXPECT_FALSE(controller.trial());
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(controller.lastChange()->reverted);
    EXPECT_TRUE(controller.lastChange()->toString().startsWith(
        QStringLiteral("LiquidGlassAdaptiveChange(medium → high (step down undone: no faster), ")));
    // The change reports the 18 ms measured during the trial, not the 20 ms that started it.
    EXPECT_DOUBLE_EQ(controller.lastChange()->p90Ms, 18);

    // The floor now holds: slow windows no longer step down.
    controller.applied();
    settle();
    feed.windows(4, 30);
    EXPECT_EQ(controller.tier(), Tier::high);
}

TEST_F(AdaptiveQualityTest, StepDownThatHelpedStands)
{
    controller.start(&feed);
    settle();
    feed.windows(2, 20);
    controller.applied();
    settle();
    // The limit is 0.85 × 20 = 17 ms, so 15 ms is gain enough and the lower ceiling stays.
    feed.windows(2, 15);

    EXPECT_EQ(controller.tier(), Tier::medium);
    EXPECT_EQ(controller.ceiling(), Tier::medium);
    EXPECT_FALSE(controller.trial());
    EXPECT_FALSE(controller.pending());
    // One for the step down and one for the end of the trial. The second leaves the tier alone, so
    // nothing is pending and lastChange() is still the step down.
    EXPECT_EQ(notifications, 2);
    EXPECT_FALSE(controller.lastChange()->reverted);
}

TEST_F(AdaptiveQualityTest, OnlyConsecutiveSlowWindowsCount)
{
    controller.start(&feed);
    settle();
    feed.windows(1, 20);
    feed.windows(1, 10); // neutral: the slow count restarts
    feed.windows(1, 20);
    EXPECT_EQ(controller.tier(), Tier::high);
    EXPECT_EQ(notifications, 0);
}

TEST_F(AdaptiveQualityTest, TenFastWindowsStepUpBelowTheCeiling)
{
    controller.reset(Tier::ultra, Tier::minimal, Tier::medium);
    controller.start(&feed);
    settle();
    feed.windows(9, 5);
    EXPECT_EQ(controller.tier(), Tier::medium);
    feed.windows(1, 5);
    EXPECT_EQ(controller.tier(), Tier::high);
    EXPECT_EQ(controller.ceiling(), Tier::ultra);
    EXPECT_FALSE(controller.lastChange()->reverted);

    // Resetting a running controller also drops the step up that was not confirmed. With the tier
    // at its ceiling, twelve fast windows, two more than a step up takes, change nothing.
    controller.reset(Tier::high, Tier::minimal, Tier::high);
    settle();
    feed.windows(12, 5);
    EXPECT_EQ(controller.tier(), Tier::high);
    EXPECT_FALSE(controller.pending());
}

TEST_F(AdaptiveQualityTest, FramesWithoutGlassAreNotJudged)
{
    controller.start(&feed);
    settle();
    feed.unrecorded(60, 40);
    feed.frames(60, 40, 0); // painted no glass
    EXPECT_EQ(controller.tier(), Tier::high);
    feed.windows(2, 40);
    EXPECT_EQ(controller.tier(), Tier::medium);
}

TEST_F(AdaptiveQualityTest, AtMinimalWithMinimalCeilingNothingIsLookedAt)
{
    controller.reset(Tier::minimal, Tier::minimal, Tier::minimal);
    controller.start(&feed);
    const int skip = controller.framesToSkip();
    feed.windows(3, 1);
    // The frames are not even used up by the skip: at minimal with a minimal ceiling no step is
    // possible either way.
    EXPECT_EQ(controller.framesToSkip(), skip);
    EXPECT_EQ(notifications, 0);
}

TEST_F(AdaptiveQualityTest, AtMinimalFramesWithoutGlassCountForStepUp)
{
    controller.reset(Tier::ultra, Tier::minimal, Tier::minimal);
    controller.start(&feed);
    // settle() would record glass for these frames, so the skip is fed by hand with a count of 0.
    // Unlike at high, such frames count here, and ten fast windows lead one tier up, to low.
    feed.frames(controller.framesToSkip(), 1, 0);
    feed.frames(10 * LiquidGlassAdaptiveQuality::windowSize, 2, 0);
    EXPECT_EQ(controller.tier(), Tier::low);
}

TEST_F(AdaptiveQualityTest, ResetClampsFloorAndTier)
{
    // The floor (high) lies above the ceiling (medium) and is pulled down to it, then the tier
    // (ultra) is held between the two.
    controller.reset(Tier::medium, Tier::high, Tier::ultra);
    EXPECT_EQ(controller.ceiling(), Tier::medium);
    EXPECT_EQ(controller.floor(), Tier::medium);
    EXPECT_EQ(controller.tier(), Tier::medium);
    EXPECT_FALSE(controller.lastChange());
    EXPECT_EQ(controller.framesToSkip(), 10);
    EXPECT_EQ(notifications, 0);
}

TEST_F(AdaptiveQualityTest, StopSkipsTwentyFramesAndReleasesTheFrameActivity)
{
    // The count is shared by the whole process, so the test compares with the value it found and
    // not with 0.
    const int listeners = LiquidGlassFrameActivity::listenerCount();
    controller.start(&feed);
    controller.start(&feed); // not twice
    EXPECT_EQ(LiquidGlassFrameActivity::listenerCount(), listeners + 1);
    controller.stop();
    EXPECT_FALSE(controller.running());
    EXPECT_EQ(controller.framesToSkip(), 20);
    EXPECT_EQ(LiquidGlassFrameActivity::listenerCount(), listeners);
    EXPECT_EQ(controller.tier(), Tier::high);

    // Stopped: timings are not heard.
    feed.windows(3, 40);
    EXPECT_EQ(controller.framesToSkip(), 20);
    // Restarted without reset: the first 20 glass frames are ignored.
    controller.start(&feed);
    feed.frames(19, 40);
    // 19 of the 20 frames are used up, so the 40 ms frames have not reached a window yet.
    EXPECT_EQ(controller.framesToSkip(), 1);
}

TEST(GlassBenchmarkResult, ReadsWithDefaults)
{
    const auto onlyTier = LiquidGlassBenchmarkResult::fromJson(QJsonObject{{"tier", "low"}});
    EXPECT_EQ(onlyTier.tier, Tier::low);
    EXPECT_FALSE(onlyTier.measured);
    EXPECT_EQ(onlyTier.frames, 0);
    EXPECT_DOUBLE_EQ(onlyTier.frameBudgetMs, 16.67);
    EXPECT_DOUBLE_EQ(onlyTier.refreshRate, 60);
    EXPECT_FALSE(onlyTier.cap);

    EXPECT_EQ(LiquidGlassBenchmarkResult::fromJson({}).tier, Tier::high);
    // A null tier is read like a missing one, and a fractional frame count is cut, not rounded:
    // 12.9 gives 12.
    EXPECT_EQ(LiquidGlassBenchmarkResult::fromJson(QJsonObject{{"tier", QJsonValue()}, {"frames", 12.9}}).frames, 12);
}

TEST(GlassBenchmarkResult, WrongKindsFailTheWholeRecord)
{
    // Each record has one bad field: an unknown or wrongly capitalised tier name, or a value of
    // the wrong JSON type. Numbers in strings and 1 for true are not converted.
    const QJsonObject broken[] = {
        {{"tier", "turbo"}},        {{"tier", 3}},           {{"cap", "Ultra"}},
        {{"measured", 1}},          {{"frames", "12"}},      {{"p90RasterMs", "fast"}},
        {{"shaderSupported", "yes"}},
    };
    for (const QJsonObject &json : broken)
        EXPECT_THROW(LiquidGlassBenchmarkResult::fromJson(json), LiquidGlassFormatError)
            << QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString();
}

TEST(GlassBenchmarkResult, RoundTripsAndPrints)
{
    LiquidGlassBenchmarkResult result;
    result.tier = Tier::medium;
    result.measured = true;
    result.frames = 240;
    result.medianRasterMs = 4.5;
    result.p90RasterMs = 9.126;
    result.frameBudgetMs = 8.33;
    result.refreshRate = 120;
    result.shaderSupported = true;
    result.cap = Tier::high;
    EXPECT_EQ(LiquidGlassBenchmarkResult::fromJson(result.toJson()), result);
    EXPECT_EQ(result.toString(),
              QStringLiteral("LiquidGlassBenchmarkResult(medium, measured: true, frames: 240, median: 4.50ms, "
                             "p90: 9.13ms, budget: 8.33ms @ 120Hz, shader: true, cap: high)"));

    const LiquidGlassBenchmarkResult plain;
    // Without a cap the key is still written, with null as its value, while the printed form
    // leaves the cap out.
    EXPECT_TRUE(plain.toJson().value("cap").isNull());
    EXPECT_TRUE(plain.toJson().contains("cap"));
    EXPECT_FALSE(plain.toString().contains("cap"));
}
