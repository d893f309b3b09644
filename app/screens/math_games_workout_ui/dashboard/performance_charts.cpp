/*
 * Turns practice statistics into the data the dashboard draws: points, tooltips, labelled axes,
 * pie slices and detail rows. The per-day charts go through dayChart, which takes functions for
 * the value, the tooltip and the axis; the chart by module builds its points itself. Apart from
 * the fixed accuracy axis, the axis builders choose a step with niceStep or clockStep, and
 * gridLabels writes the labels. sliceAt and topicOfSlice lead from a point on the ring back to the
 * topic behind it.
 */
#include "screens/math_games_workout_ui/dashboard/performance_charts.h"

#include "analytics/device_report.h"
#include "utils/format/date_time_extensions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace performance_charts {

namespace {

const QColor palette[] = {blue, amber, green, QColor(0xE5, 0x48, 0x4D), violet, QColor(0x1B, 0x86, 0x80),
                          QColor(0xC2, 0x55, 0x2A), QColor(0xC2, 0x18, 0x5B)};

// A label on every interval up to the maximum; a maximum off the grid is
// left bare.
QList<AxisLabel> gridLabels(double max, double interval, const std::function<QString(double)> &textOf)
{
    QList<AxisLabel> labels;
    // The interval must be above zero or the loop would not end. Multiplying instead of adding up
    // keeps rounding errors from growing, and the small tolerance keeps a last label that lands a
    // hair above the maximum.
    for (int i = 0;; ++i) {
        const double value = i * interval;
        if (value > max + interval * 1e-9) break;
        labels.append({value, textOf(value)});
    }
    return labels;
}

QString dayMonthYear(const QDateTime &date)
{
    const QDate d = date.date();
    return QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year());
}

template <typename Row>
QList<QDateTime> datesOf(const QList<Row> &rows)
{
    QList<QDateTime> dates;
    for (const Row &row : rows) dates.append(row.date);
    return dates;
}

template <typename Row>
void labelDays(Chart &chart, const QList<Row> &rows)
{
    const QList<QDateTime> dates = datesOf(rows);
    // Days that dateLabel passes over get an empty label, which the chart item skips when
    // painting.
    for (int i = 0; i < chart.points.size(); ++i) chart.points[i].label = dateLabel(dates, i).value_or(QString());
}

// One decimal, as the tooltips and slices write shares and times.
QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

} // namespace

QColor paletteColor(int index)
{
    const int n = int(std::size(palette));
    // Wraps in both directions: with the eight colours here, 8 gives the first and -1 the last,
    // because the added n lifts C++'s negative remainder back into range.
    return palette[((index % n) + n) % n];
}

// Rounds up to 1, 2 or 5 times a power of ten: 3.6 gives 5, 15 gives 20 and 0.03 gives 0.05. Zero,
// negative and NaN input gives 1, so callers get a step they can divide by.
double niceStep(double x)
{
    if (!(x > 0)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= x) return m * p;
    return 10 * p;
}

// Rounds up to a step that reads well on a clock: 25 gives 30, 70 gives 120. Beyond an hour it
// goes to whole hours, so 4000 gives 7200.
double clockStep(double x)
{
    for (const double step : {5, 10, 15, 20, 30, 60, 120, 300, 600, 900, 1800, 3600})
        if (step >= x) return step;
    return std::ceil(x / 3600) * 3600;
}

// Whole minutes drop the seconds to keep axis labels short: 120 is "2m" here but "2m 0s" in
// formatSeconds.
QString formatYAxisSeconds(qint64 seconds)
{
    if (seconds < 60) return QStringLiteral("%1s").arg(seconds);
    if (seconds % 60 == 0) return QStringLiteral("%1m").arg(seconds / 60);
    return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
}

QString formatSeconds(qint64 seconds)
{
    if (seconds < 60) return QStringLiteral("%1s").arg(seconds);
    return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
}

// Whole numbers lose the decimal: 12.0 becomes "12", 12.34 becomes "12.3".
QString trim(double value)
{
    if (value == std::trunc(value)) return QString::number(qint64(value));
    return oneDecimal(value);
}

QString formatDate(const QDateTime &value) { return DateTimeExtensions::format(value, QStringLiteral("dd MMM yyyy")); }

ValueAxis accuracyAxis()
{
    return {100, 20, 40, gridLabels(100, 20, [](double v) { return QStringLiteral("%1%").arg(qint64(v)); })};
}

ValueAxis attemptedAxis(qint64 largest)
{
    const double max = double(largest) + 5;
    // Lines every 10 until they would crowd the axis (and a hostile count
    // would ask for billions of them): then wider, round steps.
    const double interval = std::max(10.0, niceStep(max / 10));
    return {max, interval, 40, gridLabels(max, interval, [](double v) { return QString::number(qint64(v)); })};
}

ValueAxis durationAxis(qint64 largestSeconds)
{
    // A fifth of headroom, and at least 20 s so that an empty series still gets a usable axis. For
    // 100 s the top is 120, a quarter of it gives step 30, and the labels run 0s, 30s, 1m, 1m 30s,
    // 2m.
    const double top = std::max(largestSeconds * 1.2, 20.0);
    const double step = clockStep(top / 4);
    const double max = std::ceil(top / step) * step;
    return {max, step, 46, gridLabels(max, step, [](double v) { return formatYAxisSeconds(qint64(v)); })};
}

ValueAxis avgTimeAxis(double largest)
{
    // The floor of 4 keeps the step at 1 or more, hence whole, so the cast in the labels loses
    // nothing. For 12 s the top is 14.4, the step 5 and the maximum 15.
    const double top = std::max(largest * 1.2, 4.0);
    const double step = niceStep(top / 4);
    const double max = std::ceil(top / step) * step;
    return {max, step, 40, gridLabels(max, step, [](double v) { return QStringLiteral("%1s").arg(qint64(v)); })};
}

std::optional<QString> dateLabel(const QList<QDateTime> &dates, double position)
{
    const qsizetype n = dates.size();
    // Fractional positions and those outside the list have no day to name; an empty list ends here
    // too, before any division.
    if (position != std::trunc(position) || position < 0 || position >= n) return std::nullopt;
    const qsizetype i = qsizetype(position);
    // n / 7 rounded up, which leaves at most seven labels. Counting back from the end means the
    // last day is labelled: ten days give a stride of 2 and labels at 9, 7, 5, 3 and 1.
    const qsizetype every = (n + 6) / 7;
    if ((n - 1 - i) % every != 0) return std::nullopt;
    const QDate d = dates.at(i).date();
    return QStringLiteral("%1/%2").arg(d.day()).arg(d.month());
}

namespace {

// A chart of one value per day: each day a point with its tooltip, the
// axis scaled to the largest value, the days labelled.
template <typename Row>
Chart dayChart(Chart chart, const QList<Row> &series, const std::function<double(const Row &)> &valueOf,
               const std::function<QString(const Row &)> &tooltipOf, const std::function<ValueAxis(double)> &axisFor)
{
    // Starting at 0 gives an empty series a largest value of 0, so its axis is still built.
    double largest = 0;
    for (const Row &day : series) {
        largest = std::max(largest, valueOf(day));
        chart.points.append({valueOf(day), {}, tooltipOf(day)});
    }
    chart.axis = axisFor(largest);
    // Has to follow the loop, since it fills in the labels of points already appended.
    labelDays(chart, series);
    return chart;
}

Chart lineChart(const char *title, const QColor &color, const char *emptyText)
{
    Chart chart;
    chart.title = QString::fromUtf8(title);
    chart.color = color;
    chart.emptyText = QString::fromUtf8(emptyText);
    return chart;
}

} // namespace

Chart accuracyChart(const QList<math_performance::AccuracyOverTime> &series)
{
    using Row = math_performance::AccuracyOverTime;
    return dayChart<Row>(
        lineChart("Accuracy", green, "No accuracy data available"), series,
        [](const Row &day) { return day.accuracyPercentage; },
        [](const Row &day) { return oneDecimal(day.accuracyPercentage) + QLatin1Char('%'); },
        [](double) { return accuracyAxis(); });
}

Chart attemptedChart(const QList<math_performance::QuestionsAttemptedPerDay> &series)
{
    using Row = math_performance::QuestionsAttemptedPerDay;
    return dayChart<Row>(
        lineChart("Questions attempted per day", amber, "No attempted questions data available"), series,
        [](const Row &day) { return double(day.attemptedQuestions); },
        [](const Row &day) {
            return QStringLiteral("%1 questions\n%2").arg(day.attemptedQuestions).arg(dayMonthYear(day.date));
        },
        [](double largest) { return attemptedAxis(qint64(largest)); });
}

Chart durationChart(const QList<math_performance::TotalDurationPracticedPerDay> &series)
{
    using Row = math_performance::TotalDurationPracticedPerDay;
    return dayChart<Row>(
        lineChart("Time practised per day", violet, "No duration data available"), series,
        [](const Row &day) { return double(day.totalDurationPracticedSeconds); },
        [](const Row &day) {
            return formatSeconds(day.totalDurationPracticedSeconds) + QLatin1Char('\n') + dayMonthYear(day.date);
        },
        [](double largest) { return durationAxis(qint64(largest)); });
}

Chart avgTimeChart(const QList<math_performance::AvgTimeTakenPerQuestionInModule> &series)
{
    Chart chart;
    chart.kind = Chart::Kind::bar;
    chart.title = QStringLiteral("Average time per question, by module");
    chart.color = blue;
    chart.emptyText = QStringLiteral("No average time data available");
    // Room for the two lines of a module's name that the chart item writes under its bar.
    chart.bottomReserved = 40;
    double largest = 0;
    for (const auto &module : series) {
        largest = std::max(largest, module.avgTimeSeconds);
        chart.points.append({module.avgTimeSeconds, module.label,
                             module.label + QLatin1Char('\n') + oneDecimal(module.avgTimeSeconds) + QStringLiteral(" sec")});
    }
    chart.axis = avgTimeAxis(largest);
    return chart;
}

QList<PieSlice> pieSlices(const QList<math_performance::TopicWisePercentage> &shares)
{
    QList<PieSlice> slices;
    for (int k = 0; k < shares.size(); ++k)
        slices.append({shares[k].percentage, paletteColor(k), oneDecimal(shares[k].percentage) + QLatin1Char('%'),
                       shares[k].label});
    return slices;
}

// Finds the slice under an offset from the ring's centre, with dy growing downwards; outside the
// band, or without a positive share, the result is -1.
int sliceAt(const QList<double> &values, double dx, double dy, double innerRadius, double outerRadius)
{
    const double distance = std::hypot(dx, dy);
    if (distance < innerRadius || distance > outerRadius) return -1;
    double total = 0;
    for (const double v : values) total += std::max(0.0, v);
    if (!(total > 0)) return -1;
    // Clockwise from twelve o'clock, in turns.
    double turn = std::atan2(dx, -dy) / (2 * std::numbers::pi);
    // atan2 gives -0.5 to 0.5 turns, so the left half is lifted by one: three o'clock is 0.25 and
    // nine o'clock goes from -0.25 to 0.75. With shares 1 and 3 the first slice covers 0 to 0.25,
    // and three o'clock already belongs to the second.
    if (turn < 0) turn += 1;
    double start = 0;
    for (int i = 0; i < values.size(); ++i) {
        const double end = start + std::max(0.0, values[i]) / total;
        if (turn >= start && turn < end) return i;
        start = end;
    }
    return -1;
}

// The index must be a valid position in topicWisePercentage, the list pieSlices is built from.
math_performance::Topic topicOfSlice(const math_performance::ModuleWiseStats &stats, int index)
{
    const auto &share = stats.topicWisePercentage.at(index);
    for (const auto &topic : stats.topics)
        if (topic.module == share.module) return topic;
    // A share whose module has no entry in topics still gets a topic; its counts keep their
    // defaults.
    math_performance::Topic made;
    made.module = share.module;
    made.label = share.label;
    made.percentage = share.percentage;
    return made;
}

QList<DetailRow> topicDetails(const math_performance::Topic &topic)
{
    const auto whole = [](qint64 v) { return QString::number(v); };
    const auto decimal = [](double v) { return DeviceInfoReporter::decimalText(v); };
    return {{QStringLiteral("Total questions"), whole(topic.counts.totalQuestions)},
            {QStringLiteral("Correct"), whole(topic.counts.correctAnswers)},
            {QStringLiteral("Wrong"), whole(topic.counts.wrongAnswers)},
            {QStringLiteral("Skipped"), whole(topic.counts.skippedAnswers)},
            {QStringLiteral("Accuracy"), decimal(topic.counts.accuracyPercentage) + QLatin1Char('%')},
            {QStringLiteral("Avg time"), decimal(topic.counts.avgTimeSeconds) + QLatin1Char('s')},
            {QStringLiteral("Share of practice"), decimal(topic.percentage) + QLatin1Char('%')}};
}

} // namespace performance_charts
