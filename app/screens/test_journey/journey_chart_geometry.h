#pragma once

#include "screens/test_journey/series_journey_logic.h"

#include <QFontMetricsF>
#include <QList>
#include <QMap>
#include <QRectF>
#include <optional>

// Where the journey charts put things. The charts draw in design units: the
// canvas is scaled by available width / W, so a chart keeps its proportions
// at any width, and text grows by the factor t so it keeps its size on
// screen when a narrow chart is scaled down.
//
// A large text scale on a narrow window leaves the plot between its label
// bands no width at all (at 320 px and scale 6 the trend plot would be 2
// units wide the wrong way round). Such a chart has no room: it draws its
// empty state and its hit tests find nothing, so nothing divides by a width
// of zero or less.
struct JourneyChartFrame {
    double t = 1;   // text factor
    double W = 320; // design width

    // `textScale` is the user's text scale (1 = normal).
    static JourneyChartFrame of(double width, double textScale);
    double seriesHeight() const { return 168 + 22 * t; }
    double firstPointHeight() const { return 148 + 22 * t; }
    double trendHeight() const { return 156 + 34 * t; }
    double scaleFor(double width) const { return width / W; }
};

// The narrowest plot, in design units, that a chart still draws.
inline constexpr double journeyMinPlotWidth = 24;

// Where a chart's tooltip box goes, in logical pixels of the chart.
struct JourneyTooltipPlace {
    double left = 0;
    bool below = true;      // under the point (top = point + 14), else above it
    double offset = 0;      // the top edge when below, else the bottom inset
};
// X and Y: the point in logical pixels; H: the chart's height; width: the
// chart's width. Below the point when it lies in the top 40 % of the chart.
JourneyTooltipPlace journeyTooltipPlace(double X, double Y, double H, double width);
inline constexpr double journeyTooltipWidth = 160;

// The attempt-by-attempt chart of a journey (two attempts or more).
class JourneySeriesGeometry {
public:
    JourneySeriesGeometry(const JourneyScope &scope, JourneyChartFrame frame);

    int count() const { return m_n; }
    bool percent() const { return m_percent; }
    double top() const { return m_top; }
    double bottom() const { return m_bottom; }
    const JourneyChartFrame &frame() const { return m_frame; }
    bool hasRoom() const;
    double left() const { return 14; }
    double right() const;
    double x(int index) const;
    double y(double value) const;
    // The attempt's value on this scale; none without that benchmark.
    std::optional<double> value(const SeriesJourneyTest &test,
                                std::optional<JourneyCompare> compare = std::nullopt) const;
    QList<double> grid() const;
    // The attempt under a pointer at `localX` logical pixels of a chart
    // `width` wide; none in a gap, on a hidden series or without room.
    std::optional<int> indexAt(double localX, double width) const;
    // Whether the x axis labels attempt `index` (0-based).
    bool labelled(int index) const;

private:
    const JourneyScope &m_scope;
    JourneyChartFrame m_frame;
    int m_n;
    bool m_percent;
    double m_top;
    double m_bottom;
};

// A caption of the trend chart, in design units: its text, whom it speaks
// for (none: the student) and the box it is drawn in.
struct JourneyTrendCaption {
    QString text;
    std::optional<JourneyCompare> compare;
    QRectF box;
};
// Moves captions down, the highest first, until no two that share a column
// come closer than `gap`: the later in the list gives way for equal tops.
void journeySeparateCaptions(QList<JourneyTrendCaption> &captions, double gap);

// The week-by-week or month-by-month chart of a journey in trend mode.
class JourneyTrendGeometry {
public:
    JourneyTrendGeometry(const JourneyScope &scope, JourneyChartFrame frame);

    const QList<JourneyBucket> &buckets() const { return m_buckets; }
    // The student's mean percentage per bucket (0 where none).
    const QList<double> &values() const { return m_values; }
    // Per benchmark switched on: the mean per bucket, or none.
    const QList<QPair<JourneyCompare, QList<std::optional<double>>>> &compares() const { return m_compares; }
    double floor() const { return m_floor; }
    bool monthly() const;
    int count() const { return int(m_buckets.size()); }
    const JourneyChartFrame &frame() const { return m_frame; }
    bool hasRoom() const;
    double left() const { return 22 * m_frame.t; }
    double right() const;
    double x(int index) const;
    double y(double value) const;
    // Labels go on every step-th bucket, so shown labels stay 42t apart.
    int step() const;
    bool labelled(int index) const;
    // The nearest bucket; the lower index wins a tie; none without room.
    std::optional<int> indexAt(double localX, double width) const;
    // The captions of the last bucket while none is highlighted, measured by
    // `metrics` (the captions' font at 11t): the student's value centred 22t
    // above its point, each benchmark's ending 8 left of its point, the
    // average's 4t below it and the topper's 3 above it. Close values would
    // put them on one another: they are moved apart, none above the top.
    QList<JourneyTrendCaption> lastBucketCaptions(const QFontMetricsF &metrics) const;

private:
    JourneyChartFrame m_frame;
    QList<JourneyBucket> m_buckets;
    QList<double> m_values;
    QList<QPair<JourneyCompare, QList<std::optional<double>>>> m_compares;
    double m_floor = 0;
};
