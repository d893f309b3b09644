/*
 * Works out the hero card's rank mark and its averages by type of paper from a JourneyScope,
 * keeping no state of its own. The legend takes the scope's tests, drops those on hidden lines and
 * averages what is left in each group, as a percentage or as marks. The page state turns the
 * results into maps for the screen.
 */
#include "screens/test_journey/journey_hero_figures.h"

#include "screens/test_journey/journey_palette.h"

#include <cmath>

std::optional<JourneyRankMark> journeyRankMark(const JourneyScope &scope)
{
    const std::optional<int> top = scope.topPercent();
    if (!top) return std::nullopt;
    // The number of tests in the scope decides the mark: 49 give the pill, 50 the seal.
    const int tests = int(scope.tests().size());
    return JourneyRankMark{*top, tests >= journeySealAttempts, tests};
}

JourneyBadgeTier journeyBadgeTier(int percent)
{
    // The bounds are inclusive: 10 takes the first set of colours, 11 to 25 the second, 26 and up
    // the third.
    if (percent <= 10) return {QColor(0xC98E12), QColor(0xF6D27A), QColor(0xFBF4E8)};
    if (percent <= 25) return {QColor(0x8A857C), QColor(0xD9D4CC), QColor(0xF6F5F2)};
    return {QColor(0xA86A3C), QColor(0xE8B48A), QColor(0xFBF0E8)};
}

namespace {

// Scores near the largest number a double holds would add up to infinity:
// each is divided before it is added.
double meanOf(const QList<double> &values)
{
    double mean = 0;
    for (const double value : values) mean += value / double(values.size());
    return mean;
}

// Rounded half away from zero like llround, without its limit on the size.
QString wholeNumber(double value) { return QString::number(std::round(value) + 0.0, 'f', 0); }

} // namespace

QList<JourneyLegendRow> journeyTypeLegend(const JourneyScope &scope)
{
    const SeriesJourneyView &view = scope.view();
    QList<JourneyLegendRow> rows;
    for (const JourneyGroup group : {JourneyGroup::full, JourneyGroup::sectional, JourneyGroup::chapter}) {
        JourneyLegendRow row;
        row.group = group;
        row.keys = scope.keysOf(group);
        if (row.keys.isEmpty()) continue;
        QStringList visible;
        for (const QString &key : row.keys)
            if (!view.hidden.contains(key)) visible << key;
        QList<SeriesJourneyTest> shown;
        for (const SeriesJourneyTest &test : scope.tests())
            if (visible.contains(journeySeriesKey(test))) shown << test;
        // The row stays when its lines are hidden, so that its tags can be tapped back on.
        row.dimmed = visible.isEmpty();
        row.stacked = row.keys.size() >= 4;
        if (shown.isEmpty()) {
            row.figure = QStringLiteral("—");
        } else {
            // Marks out of different maxima can't be averaged together, so mixed papers switch the
            // row to percentages.
            const bool percent = view.metric == JourneyMetric::accuracy || journeyMixedMax(shown);
            QList<double> values, maxima;
            for (const SeriesJourneyTest &test : shown) {
                const std::optional<double> value =
                    percent ? journeyPct(test, view.metric) : std::optional<double>(journeyValueOf(test, view.metric));
                // One value that is not finite would spoil the whole mean, so it is left out.
                if (value && std::isfinite(*value)) values << *value;
                maxima << test.max;
            }
            const double mean = meanOf(values);
            row.figure = percent ? wholeNumber(mean) : QString::number(mean, 'f', 1);
            row.unit = percent ? QStringLiteral("%") : QLatin1Char('/') + wholeNumber(meanOf(maxima));
        }
        rows << row;
    }
    return rows;
}

QString journeyLegendHint(const JourneyScope &scope)
{
    if (scope.seriesKeys().size() < 2) return {};
    return scope.trend() ? QStringLiteral("Tap a tag to include or leave it out")
                         : QStringLiteral("Tap a tag to show/hide its line");
}
