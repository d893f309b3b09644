#pragma once

#include "model/math_workout/response/math_performance_records.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// What the dashboard's charts plot and how their axes are scaled, labelled
// and thinned. The chart items only turn these into pixels.
namespace performance_charts {

// The dashboard palette; slice k takes colour k mod 8.
QColor paletteColor(int index);
inline const QColor blue{0x2E, 0x6B, 0xCB};
inline const QColor amber{0xE8, 0xA5, 0x00};
inline const QColor green{0x1E, 0x9E, 0x5A};
inline const QColor violet{0x7A, 0x3F, 0xD8};

// The first of 1, 2, 5, 10 times the power of ten below x that reaches x;
// 1 for nothing to scale.
double niceStep(double x);
// A step a clock reads well: the first of 5 s … 1 h that reaches x, past an
// hour whole hours.
double clockStep(double x);

// Axis labels of seconds: 45s, 2m, 1m 30s.
QString formatYAxisSeconds(qint64 seconds);
// Tooltips of seconds: 0s, 45s, 1m 0s, 2m 5s.
QString formatSeconds(qint64 seconds);
// A whole number without decimals, anything else with one: 80, 80.5, 80.0.
QString trim(double value);
// "05 Mar 2026".
QString formatDate(const QDateTime &value);

struct AxisLabel {
    double value = 0;
    QString text;
};

struct ValueAxis {
    double max = 0;
    double interval = 1;
    // Width kept left of the plot for the labels.
    double reserved = 40;
    QList<AxisLabel> labels;
};

// The axis of a chart over days: 0 to 100 every 20 for accuracy; the
// largest count and 5 more, every 10, for questions; a clock step for time
// practised; a round step for the average time of a module.
ValueAxis accuracyAxis();
ValueAxis attemptedAxis(qint64 largest);
ValueAxis durationAxis(qint64 largestSeconds);
ValueAxis avgTimeAxis(double largest);

// The day axis asks for a label at a position; the last day always has one,
// and then every ⌈n / 7⌉-th day back from it, so about seven at most. None
// between days or outside the series.
std::optional<QString> dateLabel(const QList<QDateTime> &dates, double position);

struct ChartPoint {
    double value = 0;
    // A day's label, or a module's name under its bar.
    QString label;
    QString tooltip;
};

// One chart of the "Over time" card, whole.
struct Chart {
    enum class Kind { line, bar };
    Kind kind = Kind::line;
    QString title;
    QColor color;
    // Shown instead of the chart when the series is empty.
    QString emptyText;
    ValueAxis axis;
    QList<ChartPoint> points;
    // Reserved under the plot for day or module labels.
    double bottomReserved = 26;
    // The x range of a line chart: every point a whole position, 0.4 spare
    // at either end.
    double xMin() const { return -0.4; }
    double xMax() const { return points.size() - 1 + 0.4; }
    bool empty() const { return points.isEmpty(); }
};

Chart accuracyChart(const QList<math_performance::AccuracyOverTime> &series);
Chart attemptedChart(const QList<math_performance::QuestionsAttemptedPerDay> &series);
Chart durationChart(const QList<math_performance::TotalDurationPracticedPerDay> &series);
Chart avgTimeChart(const QList<math_performance::AvgTimeTakenPerQuestionInModule> &series);

struct PieSlice {
    double value = 0;
    QColor color;
    // The share to one decimal and "%".
    QString title;
    QString label;
};
QList<PieSlice> pieSlices(const QList<math_performance::TopicWisePercentage> &shares);

// The slice under a point, measured from the pie's centre, clockwise from
// twelve o'clock; -1 outside the ring.
int sliceAt(const QList<double> &values, double dx, double dy, double innerRadius, double outerRadius);

// The topic a slice opens: the first topic of its module, or one made from
// the slice with every figure 0 when the topics lack it.
math_performance::Topic topicOfSlice(const math_performance::ModuleWiseStats &stats, int index);

struct DetailRow {
    QString caption;
    QString value;
};
QList<DetailRow> topicDetails(const math_performance::Topic &topic);

} // namespace performance_charts

Q_DECLARE_METATYPE(performance_charts::Chart)
