// Where the journey charts put their points, which attempt or bucket a
// pointer finds, where the tooltip goes, and that no text scale or width
// leaves a chart dividing by a width of zero or less.
#include "screens/test_journey/journey_chart_geometry.h"

#include <gtest/gtest.h>

namespace journey_chart_test {

// Correct and wrong are fixed at 3 and 1, so an attempt built here has an accuracy of 3 / 4, or 75
// percent, whatever its score. A default QDateTime is invalid and leaves takenAt unset, which is
// enough for the series charts; the trend tests pass a date so that the attempt falls into a
// bucket.
SeriesJourneyTest attempt(JourneyTestType type, double score, double max, QDateTime at = {},
                          std::optional<QString> subject = std::nullopt)
{
    SeriesJourneyTest test;
    test.type = type;
    test.score = score;
    test.max = max;
    test.correct = 3;
    test.wrong = 1;
    test.subject = std::move(subject);
    if (at.isValid()) test.takenAt = at;
    return test;
}

// Scores rise by ten from 0, so mocks(3) holds 0, 10 and 20, undated and with one shared maximum.
// Tests that need a mixture change single entries afterwards.
SeriesJourney mocks(int count, double max = 200)
{
    SeriesJourney journey;
    for (int i = 0; i < count; ++i) journey.tests << attempt(JourneyTestType::mock, 10 * i, max);
    return journey;
}

TEST(JourneyChartFrame, DesignWidthAndTextFactor)
{
    struct Case {
        double width, scale, W, t;
    };
    // The rows fit a design width of width / 1.4, but at least 320: 560 gives 400, while 448 lands
    // exactly on 320. At 160 px W stays at 320 and the text factor grows instead, to 320 / 160 =
    // 2. A width or scale of 0 falls back to 320 and 1, so neither value can become a zero divisor
    // later.
    const QList<Case> cases{
        {320, 1, 320, 1},   {448, 1, 320, 1},     {560, 1, 400, 1},     {160, 1, 320, 2},
        {320, 6, 320, 6},   {700, 1.5, 500, 1.5}, {0, 1, 320, 1},       {320, 0, 320, 1},
    };
    for (const Case &c : cases) {
        const JourneyChartFrame frame = JourneyChartFrame::of(c.width, c.scale);
        EXPECT_DOUBLE_EQ(frame.W, c.W) << c.width;
        EXPECT_DOUBLE_EQ(frame.t, c.t) << c.width << " at " << c.scale;
    }
    // Built directly rather than through of(), so these heights depend on the given factor and
    // width alone.
    const JourneyChartFrame two{2, 320};
    EXPECT_EQ(two.seriesHeight(), 212);
    EXPECT_EQ(two.firstPointHeight(), 192);
    EXPECT_EQ(two.trendHeight(), 224);
}

TEST(JourneyChartGeometry, EveryTextScaleLeavesAPositivePlotOrNoRoom)
{
    // Widths of a phone to a desktop, text scales from normal to the largest.
    for (const double width : {0.0, 1.0, 160.0, 320.0, 400.0, 640.0, 1300.0})
        for (const double scale : {1.0, 2.0, 4.0, 6.0, 12.0}) {
            const JourneyChartFrame frame = JourneyChartFrame::of(width, scale);
            const JourneyScope scope(nullptr, mocks(5), {});
            const JourneySeriesGeometry series(scope, frame);
            SCOPED_TRACE(testing::Message() << width << " px at " << scale);
            // Which widths have room is left open; the test only asks that the answer is kept to.
            // With room the plot is at least the minimum width, without it a tap finds no attempt.
            if (series.hasRoom()) {
                EXPECT_GE(series.right() - series.left(), journeyMinPlotWidth);
                // A division by an empty plot width would show up here as an infinity or a NaN.
                for (int i = 0; i < 5; ++i) EXPECT_TRUE(std::isfinite(series.x(i)));
            } else {
                EXPECT_FALSE(series.indexAt(width / 2, width).has_value());
            }
            SeriesJourney dated;
            // The days are 1, 8, 15 and 22 January, a week apart, so the trend has several buckets
            // to spread over the plot.
            for (int i = 0; i < 4; ++i)
                dated.tests << attempt(JourneyTestType::mock, 50, 100, QDateTime(QDate(2025, 1, 1 + 7 * i), QTime(9, 0)));
            const JourneyScope trendScope(nullptr, dated, {}, true);
            const JourneyTrendGeometry trend(trendScope, frame);
            if (trend.hasRoom()) {
                EXPECT_GE(trend.right() - trend.left(), journeyMinPlotWidth);
                EXPECT_GE(trend.step(), 1);
            } else {
                EXPECT_FALSE(trend.indexAt(width / 2, width).has_value());
                // Without room the step still reads 1, so a caller counting labels by it does not
                // meet a zero.
                EXPECT_EQ(trend.step(), 1);
            }
        }

    // 320 px at text scale 6: the trend plot would run from 132 to 130.
    SeriesJourney dated;
    dated.tests << attempt(JourneyTestType::mock, 50, 100, QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    const JourneyScope scope(nullptr, dated, {}, true);
    const JourneyTrendGeometry squeezed(scope, JourneyChartFrame::of(320, 6));
    EXPECT_FALSE(squeezed.hasRoom());
    // The same scope has room at normal text size, which shows that the scale and not the data
    // took the room away.
    EXPECT_TRUE(JourneyTrendGeometry(scope, JourneyChartFrame::of(320, 1)).hasRoom());
}

TEST(JourneyChartGeometry, SeriesScaleAndLabels)
{
    struct Case {
        const char *name;
        SeriesJourney journey;
        JourneyMetric metric;
        bool percent;
        QList<double> grid;
    };
    SeriesJourney mixed = mocks(3);
    mixed.tests[1].max = 100;
    SeriesJourney zeroMax = mocks(3, 0);
    // Raw marks need one maximum shared by the attempts, and the grid then reaches up to that
    // maximum, not to the best score: twelve mocks end at 110, yet the top line is 200. Maxima of
    // 200, 100 and 200, or a maximum of 0, switch the chart to percentages. The accuracy grid
    // starts at 40 instead of 0.
    const QList<Case> cases{
        {"raw marks out of 200", mocks(12), JourneyMetric::score, false, {200, 150, 100, 50, 0}},
        {"mixed maximum marks", mixed, JourneyMetric::score, true, {100, 75, 50, 25, 0}},
        {"no maximum", zeroMax, JourneyMetric::score, true, {100, 75, 50, 25, 0}},
        {"accuracy", mocks(3), JourneyMetric::accuracy, true, {100, 70, 40}},
    };
    for (const Case &c : cases) {
        SeriesJourneyView view;
        view.metric = c.metric;
        const JourneyScope scope(nullptr, c.journey, view);
        const JourneySeriesGeometry geo(scope, JourneyChartFrame::of(320, 1));
        EXPECT_EQ(geo.percent(), c.percent) << c.name;
        EXPECT_EQ(geo.grid(), c.grid) << c.name;
        // Whatever the unit, the top of the scale sits at 14 and its bottom at 168, so the plot is
        // 154 design units high in each case.
        EXPECT_DOUBLE_EQ(geo.y(geo.top()), 14) << c.name;
        EXPECT_DOUBLE_EQ(geo.y(geo.bottom()), 168) << c.name;
    }
    SeriesJourneyView accuracy;
    accuracy.metric = JourneyMetric::accuracy;
    const JourneyScope scope(nullptr, mocks(3), accuracy);
    // 25 lies under the lowest accuracy line, 40. Without the clamp the point would be drawn
    // beneath the axis.
    EXPECT_DOUBLE_EQ(JourneySeriesGeometry(scope, JourneyChartFrame::of(320, 1)).y(25), 168) << "below 40 sits on the floor";

    struct Labels {
        int n;
        QList<int> shown;
    };
    // Indexes count from 0, so these are the first attempt, each fifth one and the last. With 12
    // attempts that is numbers 1, 5, 10 and 12. With 6 the fifth gives way, because it stands
    // right beside the last and the two labels would crowd each other.
    for (const Labels &c : QList<Labels>{{7, {0, 4, 6}}, {6, {0, 5}}, {12, {0, 4, 9, 11}}, {2, {0, 1}}}) {
        const JourneyScope each(nullptr, mocks(c.n), {});
        const JourneySeriesGeometry geo(each, JourneyChartFrame::of(320, 1));
        QList<int> shown;
        for (int i = 0; i < c.n; ++i)
            if (geo.labelled(i)) shown << i;
        EXPECT_EQ(shown, c.shown) << c.n;
    }
}

TEST(JourneyChartGeometry, SeriesHitTest)
{
    SeriesJourney journey = mocks(3);
    journey.tests[1] = attempt(JourneyTestType::sectional, 10, 200, {}, QString("Maths"));
    SeriesJourneyView view;
    // A sectional attempt's line is keyed by its subject, so this hides the middle attempt and no
    // other.
    view.hidden = {"sec:Maths"};
    const JourneyScope scope(nullptr, journey, view);
    // 320 wide, t = 1: R = 286, slots at 14, 150 and 286 design units, k = 1.
    const JourneySeriesGeometry geo(scope, JourneyChartFrame::of(320, 1));
    struct Case {
        double x;
        std::optional<int> index;
    };
    // Slots are 136 units apart and each catches taps up to 68 units away. 81 still belongs to
    // slot 0, while 82 is the midpoint and goes to slot 1, which is hidden and so yields nothing
    // rather than a visible neighbour. Past the last slot the reach ends at 286 + 68 = 354, and
    // before the first at 14 - 68 = -54.
    const QList<Case> cases{
        {0, 0},   {14, 0},   {81, 0}, {82, std::nullopt}, {150, std::nullopt} /* hidden */,
        {219, 2}, {300, 2},  {353, 2}, {354, std::nullopt}, {-60, std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(geo.indexAt(c.x, 320), c.index) << c.x;
    // Twice as wide: the same slots at twice the pixels.
    const JourneySeriesGeometry wide(scope, JourneyChartFrame::of(640, 1));
    // x() answers in design units but indexAt() takes pixels, so the position is scaled by width /
    // W first. At 640 px W is 640 / 1.4, about 457.
    EXPECT_EQ(wide.indexAt(wide.x(2) * 640 / wide.frame().W, 640), 2);
    // A chart not yet laid out has width 0, and a tap on it must give no index instead of dividing
    // by that width.
    EXPECT_FALSE(geo.indexAt(100, 0).has_value());
}

TEST(JourneyChartGeometry, TrendBucketsFloorStepAndHitTest)
{
    // One attempt a week out of 100, so each score is also its bucket's percentage. addDays
    // carries over month ends, which the sixteen-week case below relies on.
    const auto weekly = [](const QList<double> &scores) {
        SeriesJourney journey;
        for (int i = 0; i < scores.size(); ++i)
            journey.tests << attempt(JourneyTestType::mock, scores[i], 100, QDateTime(QDate(2025, 1, 1).addDays(7 * i), QTime(9, 0)));
        return journey;
    };
    struct Floor {
        QList<double> scores;
        double floor;
    };
    // The rows fit the lowest value less ten, rounded down to a ten: 47 gives 37 and then 30, 62.5
    // gives 52.5 and then 50, 12 gives 2 and then 0. Order does not matter, only the lowest value
    // does.
    for (const Floor &c : QList<Floor>{{{90, 95}, 80}, {{47, 80}, 30}, {{62.5}, 50}, {{12, 50}, 0}, {{100}, 90}}) {
        const JourneyScope scope(nullptr, weekly(c.scores), {}, true);
        EXPECT_EQ(JourneyTrendGeometry(scope, JourneyChartFrame::of(320, 1)).floor(), c.floor) << c.scores.first();
    }

    // A benchmark lower than every value moves the floor down.
    SeriesJourney benchmarked = weekly({90, 95});
    // Only the first week gets a topper. Its 40 is below both scores and pulls the floor to 30,
    // where the scores alone gave 80.
    benchmarked.tests[0].topper = JourneyBenchmark{40, 0, {}};
    SeriesJourneyView compare;
    compare.compare = {JourneyCompare::topper};
    const JourneyScope withTopper(nullptr, benchmarked, compare, true);
    const JourneyTrendGeometry topper(withTopper, JourneyChartFrame::of(320, 1));
    EXPECT_EQ(topper.floor(), 30);
    ASSERT_EQ(topper.compares().size(), 1);
    // The comparison keeps one entry per bucket, so a week without a topper is an empty optional
    // and the indexes still match the student's buckets.
    EXPECT_EQ(topper.compares()[0].second, (QList<std::optional<double>>{40, std::nullopt}));

    // Sixteen weeks in a narrow chart: labels at least 42t apart, the last always.
    const JourneyScope many(nullptr, weekly(QList<double>(16, 60)), {}, true);
    for (const double scale : {1.0, 2.0, 3.0}) {
        const JourneyTrendGeometry geo(many, JourneyChartFrame::of(320, scale));
        ASSERT_TRUE(geo.hasRoom());
        EXPECT_FALSE(geo.monthly());
        QList<int> shown;
        for (int i = 0; i < geo.count(); ++i)
            if (geo.labelled(i)) shown << i;
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), 15);
        EXPECT_GT(geo.step(), 1) << scale;
        // The gap is checked between neighbouring shown labels, including the one before the
        // forced last label, which is where an even step would come too close. The small tolerance
        // absorbs rounding in x().
        for (int i = 1; i < shown.size(); ++i)
            EXPECT_GE(geo.x(shown[i]) - geo.x(shown[i - 1]), 42 * geo.frame().t - 1e-9) << scale;
    }

    // One bucket sits in the middle; every tap finds it.
    const JourneyScope one(nullptr, weekly({70}), {}, true);
    const JourneyTrendGeometry single(one, JourneyChartFrame::of(320, 1));
    // A single bucket has no neighbour, so there is no spacing to compute and it takes the centre
    // of the plot.
    EXPECT_DOUBLE_EQ(single.x(0), (single.left() + single.right()) / 2);
    EXPECT_EQ(single.indexAt(0, 320), 0);
    EXPECT_EQ(single.indexAt(319, 320), 0);

    // Nearest bucket, the lower one on a tie.
    const JourneyScope three(nullptr, weekly({50, 60, 70}), {}, true);
    const JourneyTrendGeometry geo(three, JourneyChartFrame::of(320, 1));
    // At 320 px W is 320 too, so design units and pixels agree and x() can be passed to indexAt()
    // as it is.
    const double middle = (geo.x(0) + geo.x(1)) / 2;
    EXPECT_EQ(geo.indexAt(middle, 320), 0);
    EXPECT_EQ(geo.indexAt(middle + 0.01, 320), 1);
    // A tap far past the edge still finds the last bucket, unlike in the series chart, where a tap
    // more than half a slot out finds nothing.
    EXPECT_EQ(geo.indexAt(1000, 320), 2);
}

TEST(JourneyChartGeometry, TooltipFlipsAtFortyPercentAndStaysInside)
{
    struct Case {
        double X, Y, H, width;
        double left;
        bool below;
        double offset;
    };
    // The box is 160 wide and centred on X, then held inside the chart: X = 200 gives 120, X = 390
    // would give 310 and is held at 400 - 160 = 240. Under 40 percent of H the box goes below the
    // point, with an offset of Y + 14 from the top. From 80 on it goes above, with the offset
    // counted from the bottom: 200 - 80 + 14 = 134. In a chart of 120 the left edge stays at 0
    // instead of turning negative.
    const QList<Case> cases{
        {200, 10, 200, 400, 120, true, 24},
        {200, 79.9, 200, 400, 120, true, 93.9},
        {200, 80, 200, 400, 120, false, 134},
        {20, 150, 200, 400, 0, false, 64},
        {390, 150, 200, 400, 240, false, 64},
        {100, 10, 200, 120, 0, true, 24}, // narrower than the box
    };
    for (const Case &c : cases) {
        const JourneyTooltipPlace place = journeyTooltipPlace(c.X, c.Y, c.H, c.width);
        EXPECT_DOUBLE_EQ(place.left, c.left) << c.X << "," << c.Y;
        EXPECT_EQ(place.below, c.below) << c.X << "," << c.Y;
        EXPECT_DOUBLE_EQ(place.offset, c.offset) << c.X << "," << c.Y;
    }
}

} // namespace journey_chart_test

namespace journey_chart_test {

// The last bucket's captions when the student, the topper and the average
// lie close together, or far apart: never on one another, none above the
// chart, and the student's first.
TEST(JourneyChartGeometry, TheLastBucketsCaptionsStayApart)
{
    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(font);
    struct Case {
        double you, topper, average;
        bool moved; // some caption had to give way
    };
    // Values are percentages, since every attempt is out of 100. The moved flag keeps the test
    // honest both ways: close values must shift a caption, and far ones must leave all three where
    // they were.
    const QList<Case> cases{
        {70, 71, 69, true},    // all three within two points
        {70, 70, 70, true},
        {100, 100, 99, true},  // at the top: nothing above the chart
        {90, 60, 30, false},   // far apart: where the chart puts them
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.you << " / " << c.topper << " / " << c.average);
        SeriesJourney journey;
        // Two equal weeks make bucket 1 the last one, with the same three values whichever week is
        // read.
        for (int i = 0; i < 2; ++i) {
            SeriesJourneyTest test = attempt(JourneyTestType::mock, c.you, 100, QDateTime(QDate(2025, 1, 1).addDays(7 * i), QTime(9, 0)));
            test.topper = JourneyBenchmark{c.topper, 0, {}};
            test.average = JourneyBenchmark{c.average, 0, {}};
            journey.tests << test;
        }
        SeriesJourneyView view;
        view.compare = {JourneyCompare::topper, JourneyCompare::average};
        const JourneyScope scope(nullptr, journey, view, true);
        const JourneyTrendGeometry geo(scope, JourneyChartFrame::of(320, 1));
        const QList<JourneyTrendCaption> captions = geo.lastBucketCaptions(metrics);
        ASSERT_EQ(captions.size(), 3);
        QStringList texts;
        for (const JourneyTrendCaption &caption : captions) texts << caption.text;
        EXPECT_TRUE(texts.contains(QString::number(qRound(c.you)) + "%"));
        EXPECT_TRUE(texts.contains("Topper " + QString::number(qRound(c.topper)) + "%"));
        EXPECT_TRUE(texts.contains("Average " + QString::number(qRound(c.average)) + "%"));
        bool moved = false;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            EXPECT_GE(captions[i].box.top(), 0) << captions[i].text.toStdString();
            const double x = geo.x(1);
            // A caption without a compare value is the student's own; the others name the
            // benchmark they belong to.
            const std::optional<double> at = captions[i].compare
                                                 ? (*captions[i].compare == JourneyCompare::topper ? c.topper : c.average)
                                                 : c.you;
            // The place a caption takes when nothing is in its way: the student's top edge 22
            // above the point, the average's 4 below it, and the topper's text ending 3 above it.
            const double natural = !captions[i].compare ? geo.y(*at) - 22
                                   : *captions[i].compare == JourneyCompare::average ? geo.y(*at) + 4
                                                                                     : geo.y(*at) - 3 - metrics.height();
            // Being held at the chart's top edge does not count as moved, hence the max with 0.
            // Only a shift away from a neighbouring caption does.
            moved = moved || std::abs(captions[i].box.top() - std::max(0.0, natural)) > 1e-6;
            // The last point is near the right edge, so a caption may be centred on it or pushed
            // left, but not pushed right.
            EXPECT_LE(captions[i].box.right(), x + captions[i].box.width() / 2 + 1e-6);
            // Comparing with earlier captions only covers each pair once and never a caption with
            // itself.
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(captions[i].box.intersects(captions[j].box))
                    << captions[i].text.toStdString() << " lies on " << captions[j].text.toStdString();
        }
        EXPECT_EQ(moved, c.moved);
    }
}

} // namespace journey_chart_test
