// How the dashboard's charts scale, label and thin their axes, what their
// tooltips say, and what a slice of the module pie opens.
#include "screens/math_games_workout_ui/dashboard/performance_chart_items.h"
#include "screens/math_games_workout_ui/dashboard/performance_charts.h"

#include <gtest/gtest.h>

using namespace performance_charts;
using namespace math_performance;

namespace {

// Keeps the texts in axis order and leaves their positions out; the top and the interval are
// compared separately.
QStringList labelTexts(const ValueAxis &axis)
{
    QStringList texts;
    for (const AxisLabel &label : axis.labels) texts << label.text;
    return texts;
}

// Gives n consecutive midnights from 1 March 2026, so index 13 is 14 March. Longer series run on
// into the following months.
QList<QDateTime> days(int n)
{
    QList<QDateTime> dates;
    for (int i = 0; i < n; ++i) dates << QDateTime(QDate(2026, 3, 1).addDays(i), QTime(0, 0));
    return dates;
}

// The records (counted from 1) whose day is labelled when the axis asks for
// every whole position.
QList<int> labelledRecords(int n)
{
    QList<int> records;
    const QList<QDateTime> dates = days(n);
    // Only the presence of a label matters here; what it says is checked in the day axis test.
    for (int i = 0; i < n; ++i)
        if (dateLabel(dates, i)) records << i + 1;
    return records;
}

} // namespace

TEST(PerformanceCharts, StepsRoundUpToNumbersAnAxisReadsWell)
{
    // The step goes up to the next 1, 2 or 5 times a power of ten, and an exact one stays: 12
    // gives 20, 60 gives 100, 1 gives 1. Note that 2.5 goes to 5. Zero and negative input give 1,
    // so an axis without data still has a usable interval.
    const struct { double x, nice; } niceCases[] = {
        {0.3, 0.5}, {1.5, 2}, {7, 10}, {12, 20}, {60, 100}, {1, 1}, {0, 1}, {-3, 1}, {2.5, 5}};
    for (const auto &c : niceCases) EXPECT_DOUBLE_EQ(niceStep(c.x), c.nice) << c.x;

    // Time steps follow the clock instead of powers of ten: 100 s goes up to two minutes, and
    // 10801 s, one second over three hours, to four hours.
    const struct { double x, step; } clockCases[] = {
        {1, 5}, {5, 5}, {5.1, 10}, {100, 120}, {120, 120}, {3600, 3600}, {3601, 7200}, {6000, 7200}, {10801, 14400}};
    for (const auto &c : clockCases) EXPECT_DOUBLE_EQ(clockStep(c.x), c.step) << c.x;
}

TEST(PerformanceCharts, ValueAxesScaleToTheLargestValue)
{
    // The practised-time figures fit four steps of clockStep(largest / 4): 400 / 4 = 100 becomes
    // 120, and 4 × 120 = 480. The questions axis ends five above the largest value with steps of
    // at least 10; at 395 the top is 400, and a tenth of it, 40, rounds up to 50. Small averages
    // keep a top of 4 s in steps of 1.
    const struct {
        const char *name;
        ValueAxis axis;
        double max, interval;
        QStringList labels;
    } cases[] = {
        {"time practised, 10 s at most", durationAxis(10), 20, 5, {"0s", "5s", "10s", "15s", "20s"}},
        {"time practised, 400 s at most", durationAxis(400), 480, 120, {"0s", "2m", "4m", "6m", "8m"}},
        {"time practised, 20000 s at most", durationAxis(20000), 28800, 7200, {"0s", "120m", "240m", "360m", "480m"}},
        {"time practised, nothing", durationAxis(0), 20, 5, {"0s", "5s", "10s", "15s", "20s"}},
        {"questions, 12 at most: 17 is off the grid and bare", attemptedAxis(12), 17, 10, {"0", "10"}},
        {"questions, 15 at most", attemptedAxis(15), 20, 10, {"0", "10", "20"}},
        {"questions, 95 at most: still every 10", attemptedAxis(95), 100, 10,
         {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {"questions, 395 at most: wider round steps", attemptedAxis(395), 400, 50,
         {"0", "50", "100", "150", "200", "250", "300", "350", "400"}},
        {"questions, a hostile 10^12: a handful of lines", attemptedAxis(1000000000000), 1000000000005, 200000000000,
         {"0", "200000000000", "400000000000", "600000000000", "800000000000", "1000000000000"}},
        {"average time, 2 s at most", avgTimeAxis(2), 4, 1, {"0s", "1s", "2s", "3s", "4s"}},
        {"average time, 25 s at most", avgTimeAxis(25), 30, 10, {"0s", "10s", "20s", "30s"}},
        {"average time, 0.4 s at most", avgTimeAxis(0.4), 4, 1, {"0s", "1s", "2s", "3s", "4s"}},
        {"accuracy", accuracyAxis(), 100, 20, {"0%", "20%", "40%", "60%", "80%", "100%"}},
    };
    for (const auto &c : cases) {
        // Top, interval and labels are compared separately, because the top need not be a multiple
        // of the interval: with 17 and 10 the last label is "10".
        EXPECT_DOUBLE_EQ(c.axis.max, c.max) << c.name;
        EXPECT_DOUBLE_EQ(c.axis.interval, c.interval) << c.name;
        EXPECT_EQ(labelTexts(c.axis), c.labels) << c.name;
    }
    EXPECT_EQ(durationAxis(400).reserved, 46);
    EXPECT_EQ(attemptedAxis(12).reserved, 40);
}

TEST(PerformanceCharts, TheDayAxisLabelsTheLastDayAndThenEveryFewBack)
{
    // The labels are counted back from the last day, and the expected lists fit a stride of n / 7
    // rounded up: 14 days give 2, 30 days give 5. For 365 days the stride is 53, which leaves the
    // seven records 365, 312, 259, 206, 153, 100 and 47.
    EXPECT_EQ(labelledRecords(14), (QList<int>{2, 4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(labelledRecords(7), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(labelledRecords(3), (QList<int>{1, 2, 3}));
    EXPECT_EQ(labelledRecords(1), (QList<int>{1}));
    EXPECT_EQ(labelledRecords(30), (QList<int>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(labelledRecords(365).size(), 7);
    EXPECT_EQ(labelledRecords(365).last(), 365);

    const QList<QDateTime> fourteen = days(14);
    EXPECT_EQ(dateLabel(fourteen, 13), "14/3");
    EXPECT_EQ(dateLabel(days(5), 4), "5/3") << "no leading zeros";
    // Valid positions for fourteen days are the whole numbers 0 to 13. 14.0 is one past the end,
    // and 0.4 must not be rounded to the first day.
    for (const double position : {12.5, -1.0, 14.0, 0.4})
        EXPECT_FALSE(dateLabel(fourteen, position)) << "nothing between days or off the series: " << position;
    EXPECT_FALSE(dateLabel({}, 0));
}

TEST(PerformanceCharts, ALineChartSpacesItsDaysEvenlyWithRoomAtBothEnds)
{
    QList<AccuracyOverTime> one{{QDateTime(QDate(2026, 3, 5), QTime(0, 0)), 66.666}};
    const Chart single = accuracyChart(one);
    // The range reaches 0.4 beyond the point on both sides. With one day that makes it 0.8 wide
    // instead of zero, so the point can be placed at all, and it lands in the middle.
    EXPECT_DOUBLE_EQ(single.xMin(), -0.4);
    EXPECT_DOUBLE_EQ(single.xMax(), 0.4);
    ASSERT_EQ(single.points.size(), 1);
    EXPECT_EQ(single.points[0].tooltip, "66.7%");
    EXPECT_EQ(single.points[0].label, "5/3");
    const QSizeF box(300, 200);
    // The geometry is worked out from a chart and a box alone, so no item has to be on screen.
    const QRectF plot = PerformanceChartItem::plotArea(single, box);
    EXPECT_DOUBLE_EQ(PerformanceChartItem::pointAt(single, box, 0).x(), plot.center().x()) << "one point sits in the middle";

    // Accuracy at 0 and 100 lies on the axis ends.
    const Chart ends = accuracyChart({{QDateTime(QDate(2026, 3, 5), QTime()), 0}, {QDateTime(QDate(2026, 3, 6), QTime()), 100}});
    // The plot area was taken from the one-day chart; it holds here because both are accuracy
    // charts in the same box. Screen y grows downwards, so 0 sits at the bottom and 100 at the
    // top.
    EXPECT_DOUBLE_EQ(PerformanceChartItem::pointAt(ends, box, 0).y(), plot.bottom());
    EXPECT_DOUBLE_EQ(PerformanceChartItem::pointAt(ends, box, 1).y(), plot.top());

    // The pointer picks the day nearest across, and only within 10 px.
    const QPointF second = PerformanceChartItem::pointAt(ends, box, 1);
    // 9 px to the left is within reach, and the 80 px downwards do not count, since the distance
    // is measured across only.
    EXPECT_EQ(PerformanceChartItem::indexAt(ends, box, second + QPointF(-9, 80)), 1);
    // The centre lies midway between the two days, more than 10 px from either in a box this wide,
    // so no day is picked.
    EXPECT_EQ(PerformanceChartItem::indexAt(ends, box, QPointF(plot.center().x(), 50)), -1);
}

TEST(PerformanceCharts, TooltipsAndEmptyTexts)
{
    // The time of day, ten o'clock here, does not appear in the tooltips.
    const QDateTime march5(QDate(2026, 3, 5), QTime(10, 0));
    EXPECT_EQ(attemptedChart({{march5, 12}}).points[0].tooltip, "12 questions\n5-3-2026");
    EXPECT_EQ(durationChart({{march5, 125}}).points[0].tooltip, "2m 5s\n5-3-2026");
    const Chart bars = avgTimeChart({{"addition", "Addition", 6.25}});
    // 6.25 is held exactly in binary, so it is a true half, and it has to go up to 6.3 rather than
    // to the even 6.2.
    EXPECT_EQ(bars.points[0].tooltip, "Addition\n6.3 sec");
    EXPECT_EQ(bars.points[0].label, "Addition");

    // A chart without points still carries its title and the sentence to show in place of the
    // plot.
    const struct { Chart chart; const char *title, *empty; } charts[] = {
        {accuracyChart({}), "Accuracy", "No accuracy data available"},
        {avgTimeChart({}), "Average time per question, by module", "No average time data available"},
        {attemptedChart({}), "Questions attempted per day", "No attempted questions data available"},
        {durationChart({}), "Time practised per day", "No duration data available"},
    };
    for (const auto &c : charts) {
        EXPECT_TRUE(c.chart.empty()) << c.title;
        EXPECT_EQ(c.chart.title, c.title);
        EXPECT_EQ(c.chart.emptyText, c.empty);
    }
}

TEST(PerformanceCharts, SecondsAndFiguresAreWrittenShort)
{
    // The axis drops a zero rest of seconds and the tooltip keeps it: 120 s is "2m" on one and "2m
    // 0s" on the other. Neither changes to hours, so 3600 s stays at 60 minutes.
    const struct { qint64 s; const char *axis, *tooltip; } seconds[] = {
        {0, "0s", "0s"}, {45, "45s", "45s"}, {60, "1m", "1m 0s"}, {90, "1m 30s", "1m 30s"},
        {120, "2m", "2m 0s"}, {125, "2m 5s", "2m 5s"}, {3600, "60m", "60m 0s"}};
    for (const auto &c : seconds) {
        EXPECT_EQ(formatYAxisSeconds(c.s), c.axis) << c.s;
        EXPECT_EQ(formatSeconds(c.s), c.tooltip) << c.s;
    }
    // Whether a number is whole is decided before rounding: 80.0 is written "80", but 79.96 is not
    // whole, gets one decimal and becomes "80.0".
    const struct { double v; const char *text; } trims[] = {
        {80.0, "80"}, {80.46, "80.5"}, {79.96, "80.0"}, {3.0, "3"}, {82.5, "82.5"}, {0, "0"}};
    for (const auto &c : trims) EXPECT_EQ(trim(c.v), c.text) << c.v;
    EXPECT_EQ(formatDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), "05 Mar 2026");
}

TEST(PerformanceCharts, ThePieReusesThePaletteAndOpensTheSlicesTopic)
{
    QList<TopicWisePercentage> nine;
    // Nine slices are one more than the eight colours, so index 8 wraps round to colour 0. Each
    // share is 100 / 9, written as 11.1%.
    for (int i = 0; i < 9; ++i) nine.append({QString("m%1").arg(i), QString("Module %1").arg(i), 100.0 / 9});
    const QList<PieSlice> slices = pieSlices(nine);
    EXPECT_EQ(slices[8].color, slices[0].color) << "the ninth slice takes the first colour again";
    EXPECT_EQ(slices[0].color, QColor("#2E6BCB"));
    EXPECT_EQ(slices[7].color, QColor("#C2185B"));
    EXPECT_EQ(slices[0].title, "11.1%");

    // Clockwise from twelve: a quarter, then three quarters.
    const QList<double> values{25, 75};
    // The point is given as an offset from the centre with y downwards, then the inner and outer
    // radius. (50, -50) is 45° clockwise from twelve and about 71 from the centre, so it lies on
    // the ring and inside the first quarter's 90°. (-50, 50) is at 225°, in the second slice.
    EXPECT_EQ(sliceAt(values, 50, -50, 40, 100), 0) << "upper right";
    EXPECT_EQ(sliceAt(values, -50, 50, 40, 100), 1) << "lower left";
    // The distance is about 14, less than the inner radius of 40; the next point is about 127 out,
    // beyond the outer radius of 100.
    EXPECT_EQ(sliceAt(values, 10, -10, 40, 100), -1) << "in the hole";
    EXPECT_EQ(sliceAt(values, 90, -90, 40, 100), -1) << "outside the ring";

    ModuleWiseStats stats;
    math_performance::Topic addition;
    addition.module = "addition";
    addition.label = "Addition";
    addition.counts.totalQuestions = 9;
    // Two thirds has no short decimal form, which shows that the details print the accuracy
    // unrounded, unlike the chart tooltips with their single decimal.
    addition.counts.accuracyPercentage = 200.0 / 3;
    addition.counts.avgTimeSeconds = 75;
    addition.percentage = 62.5;
    stats.topics = {addition};
    // Cubes has a share but no entry among the topics, which sets up the second lookup below.
    stats.topicWisePercentage = {{"addition", "Addition", 62.5}, {"cubes", "Cubes", 37.5}};
    // Joining caption and value checks the wording, the figures and the order of the rows in one
    // comparison.
    const auto rowsOf = [](const math_performance::Topic &t) {
        QStringList rows;
        for (const DetailRow &r : topicDetails(t)) rows << r.caption + "=" + r.value;
        return rows;
    };
    EXPECT_EQ(rowsOf(topicOfSlice(stats, 0)),
              (QStringList{"Total questions=9", "Correct=0", "Wrong=0", "Skipped=0", "Accuracy=66.66666666666667%",
                           "Avg time=75.0s", "Share of practice=62.5%"}));
    const math_performance::Topic made = topicOfSlice(stats, 1);
    EXPECT_EQ(made.label, "Cubes") << "a module missing from the topics is made from its slice";
    EXPECT_EQ(rowsOf(made), (QStringList{"Total questions=0", "Correct=0", "Wrong=0", "Skipped=0", "Accuracy=0.0%",
                                          "Avg time=0.0s", "Share of practice=37.5%"}));
}
