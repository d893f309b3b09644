/*
 * Computes where the journey charts put points, grid lines, labels, tooltips and captions; it
 * paints nothing. JourneyChartFrame::of first fixes a layout width W and a text factor t, and both
 * geometries work in those units, converting a touch back through scaleFor. JourneySeriesGeometry
 * places one point per test, JourneyTrendGeometry one average per bucket. Check hasRoom before
 * using x for drawing: indexAt and step test it themselves, x does not.
 */
#include "screens/test_journey/journey_chart_geometry.h"

#include "screens/test_journey/journey_palette.h"

#include <algorithm>
#include <cmath>

namespace {

bool usable(double value) { return std::isfinite(value); }

} // namespace

JourneyChartFrame JourneyChartFrame::of(double width, double textScale)
{
    JourneyChartFrame frame;
    // The two branches meet at 448, since 448 / 1.4 is 320. Narrower charts keep 320 units and are
    // shrunk, while wider ones gain units: 700 gives 500.
    frame.W = width > 448 ? width / 1.4 : 320;
    const double scale = usable(textScale) && textScale > 0 ? textScale : 1;
    // Before the first layout the width is 0: the text keeps its own size.
    const double shrink = width > 0 && usable(width) ? std::min(1.0, width / frame.W) : 1.0;
    // Makes up for the shrinking: a width of 240 gives shrink 0.75, so at scale 1 t becomes 1.33
    // and the text ends up at its normal size.
    frame.t = scale / shrink;
    return frame;
}

JourneyTooltipPlace journeyTooltipPlace(double X, double Y, double H, double width)
{
    JourneyTooltipPlace place;
    // The inner max keeps the upper bound from falling below 0 on a narrow chart, as std::clamp
    // needs its low bound not to exceed the high one.
    place.left = std::clamp(X - 80, 0.0, std::max(0.0, width - journeyTooltipWidth));
    // With H 200 the limit is 80: Y 50 puts the tooltip below, 64 from the top, and Y 150 puts it
    // above, 64 from the bottom.
    place.below = Y < 0.4 * H;
    place.offset = place.below ? Y + 14 : H - Y + 14;
    return place;
}

// ---- attempt by attempt

JourneySeriesGeometry::JourneySeriesGeometry(const JourneyScope &scope, JourneyChartFrame frame)
    : m_scope(scope), m_frame(frame), m_n(int(scope.tests().size()))
{
    const QList<SeriesJourneyTest> &tests = scope.tests();
    const JourneyMetric metric = scope.view().metric;
    // Raw marks are used only for scores when journeyMixedMax is false and the first maximum is
    // positive. An empty list falls under percent, so tests.first() below is reached only when a
    // test exists. Either way m_top stays above m_bottom, and y divides by their difference.
    m_percent = !(metric == JourneyMetric::score && !journeyMixedMax(tests) && !tests.isEmpty()
                  && tests.first().max > 0);
    m_top = m_percent ? 100 : tests.first().max;
    m_bottom = metric == JourneyMetric::accuracy ? 40 : 0;
}

double JourneySeriesGeometry::right() const { return m_frame.W - (26 * m_frame.t + 8); }

bool JourneySeriesGeometry::hasRoom() const
{
    return m_n >= 2 && usable(right()) && right() - left() >= journeyMinPlotWidth;
}

double JourneySeriesGeometry::x(int index) const
{
    if (m_n < 2) return left();
    return left() + index * (right() - left()) / (m_n - 1);
}

double JourneySeriesGeometry::y(double value) const
{
    // Runs from 14 at m_top down to 168 at m_bottom. Accuracy 70 gives 14 + 30 * 154 / 60 = 91,
    // and accuracy under 40 sits on the bottom line.
    return 14 + (m_top - std::clamp(value, m_bottom, m_top)) * 154 / (m_top - m_bottom);
}

std::optional<double> JourneySeriesGeometry::value(const SeriesJourneyTest &test,
                                                   std::optional<JourneyCompare> compare) const
{
    const JourneyMetric metric = m_scope.view().metric;
    if (m_percent) return journeyPct(test, metric, compare);
    if (compare) return journeyValueFor(test, metric, *compare);
    return journeyValueOf(test, metric);
}

QList<double> JourneySeriesGeometry::grid() const
{
    if (m_scope.view().metric == JourneyMetric::accuracy) return {100, 70, 40};
    return {m_top, 0.75 * m_top, 0.5 * m_top, 0.25 * m_top, 0};
}

std::optional<int> JourneySeriesGeometry::indexAt(double localX, double width) const
{
    if (!hasRoom() || !(width > 0)) return std::nullopt;
    const double k = m_frame.scaleFor(width);
    // Inverts x(): 5 tests over 250 units are 62.5 apart, so a touch 100 units past left() gives
    // 1.6 and picks index 2. A touch less than half a step outside either end still picks the end
    // point.
    const double raw = (localX / k - left()) / ((right() - left()) / (m_n - 1));
    if (!usable(raw)) return std::nullopt;
    const long long index = std::llround(raw);
    if (index < 0 || index >= m_n) return std::nullopt;
    if (m_scope.view().hidden.contains(journeySeriesKey(m_scope.tests()[int(index)]))) return std::nullopt;
    return int(index);
}

bool JourneySeriesGeometry::labelled(int index) const
{
    if (index < 0 || index >= m_n) return false;
    if (index == 0 || index == m_n - 1) return true;
    // With 12 tests this labels indexes 4 and 9 between the two ends; with 11, index 9 is dropped
    // because it would crowd the last label at 10.
    return (index + 1) % 5 == 0 && index <= m_n - 3;
}

// ---- by week or month

JourneyTrendGeometry::JourneyTrendGeometry(const JourneyScope &scope, JourneyChartFrame frame)
    : m_frame(frame), m_buckets(scope.buckets())
{
    const JourneyMetric metric = scope.view().metric;
    const auto average = [metric](const JourneyBucket &bucket, std::optional<JourneyCompare> compare) {
        QList<double> values;
        for (const SeriesJourneyTest &test : bucket.tests)
            if (const std::optional<double> value = journeyPct(test, metric, compare)) values << *value;
        return values.isEmpty() ? std::nullopt : std::optional<double>(journeyMean(values));
    };
    double lowest = 100;
    for (const JourneyBucket &bucket : m_buckets) {
        // A bucket without any value counts as 0 here and pulls the floor down, whereas a missing
        // compare average stays empty and leaves the floor alone.
        m_values << average(bucket, std::nullopt).value_or(0);
        lowest = std::min(lowest, m_values.last());
    }
    for (const JourneyCompare compare : scope.compareList()) {
        QList<std::optional<double>> entries;
        for (const JourneyBucket &bucket : m_buckets) {
            entries << average(bucket, compare);
            if (entries.last()) lowest = std::min(lowest, *entries.last());
        }
        m_compares.append({compare, entries});
    }
    // A lowest value of 57 gives floor(4.9) * 10 = 40. The cap at 90 leaves a range of at least
    // 10, so y does not divide by zero.
    m_floor = std::clamp(std::floor((lowest - 8) / 10) * 10, 0.0, 90.0);
}

bool JourneyTrendGeometry::monthly() const
{
    // The period is read from the label text, so the "Wk" prefix of weekly buckets must stay in
    // step with this test.
    return !m_buckets.isEmpty() && !m_buckets.first().label.startsWith(QLatin1String("Wk"));
}

double JourneyTrendGeometry::right() const { return m_frame.W - (30 * m_frame.t + 10); }

bool JourneyTrendGeometry::hasRoom() const
{
    return !m_buckets.isEmpty() && usable(right()) && right() - left() >= journeyMinPlotWidth;
}

double JourneyTrendGeometry::x(int index) const
{
    const int n = count();
    if (n < 2) return (left() + right()) / 2;
    return left() + index * (right() - left()) / (n - 1);
}

double JourneyTrendGeometry::y(double value) const
{
    return 16 + (100 - std::clamp(value, m_floor, 100.0)) * 140 / (100 - m_floor);
}

int JourneyTrendGeometry::step() const
{
    const int n = count();
    if (n < 2 || !hasRoom()) return 1;
    // Each label gets at least 42 * t units: at t 1, 12 buckets over 250 units give ceil(1.85) =
    // 2, so every second one is a candidate.
    const double stride = std::ceil(42 * m_frame.t * (n - 1) / (right() - left()));
    return int(std::clamp(stride, 1.0, double(n)));
}

bool JourneyTrendGeometry::labelled(int index) const
{
    const int n = count();
    if (index < 0 || index >= n) return false;
    if (index == n - 1) return true;
    return index % step() == 0 && index <= n - 1 - step();
}

std::optional<int> JourneyTrendGeometry::indexAt(double localX, double width) const
{
    if (!hasRoom() || !(width > 0)) return std::nullopt;
    const double at = localX / m_frame.scaleFor(width);
    if (!usable(at)) return std::nullopt;
    // Unlike the series chart, a touch far outside the plot still finds the nearest bucket; on a
    // tie the earlier one wins.
    int best = 0;
    for (int i = 1; i < count(); ++i)
        if (std::abs(x(i) - at) < std::abs(x(best) - at)) best = i;
    return best;
}

QList<JourneyTrendCaption> JourneyTrendGeometry::lastBucketCaptions(const QFontMetricsF &metrics) const
{
    QList<JourneyTrendCaption> captions;
    if (m_buckets.isEmpty()) return captions;
    const double t = m_frame.t, at = x(count() - 1), height = metrics.height();
    const auto percent = [](double value) { return QString::number(std::llround(value)) + QLatin1Char('%'); };
    const QString you = percent(m_values.last());
    const double youWidth = metrics.horizontalAdvance(you);
    captions.append({you, std::nullopt, QRectF(at - youWidth / 2, y(m_values.last()) - 22 * t, youWidth, height)});
    for (const auto &[compare, entries] : m_compares) {
        if (!entries.last()) continue;
        const QString text = journey_labels::of(compare) + QLatin1Char(' ') + percent(*entries.last());
        const double width = metrics.horizontalAdvance(text), point = y(*entries.last());
        const double top = compare == JourneyCompare::average ? point + 4 * t : point - 3 - height;
        captions.append({text, compare, QRectF(at - 8 - width, top, width, height)});
    }
    // Done before the separation, which only moves boxes down and so cannot push one above 0
    // again.
    for (JourneyTrendCaption &caption : captions)
        if (caption.box.top() < 0) caption.box.moveTop(0);
    journeySeparateCaptions(captions, 2 * t);
    return captions;
}

void journeySeparateCaptions(QList<JourneyTrendCaption> &captions, double gap)
{
    // Boxes are settled from the top down, so the caller's list comes back in this order and the
    // topmost caption keeps its place.
    std::stable_sort(captions.begin(), captions.end(),
                     [](const JourneyTrendCaption &a, const JourneyTrendCaption &b) { return a.box.top() < b.box.top(); });
    for (qsizetype i = 1; i < captions.size(); ++i) {
        QRectF &box = captions[i].box;
        // Each move is downwards, past one caption above: it ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (qsizetype j = 0; j < i; ++j) {
                const QRectF &above = captions[j].box;
                const bool sameColumn = box.left() < above.right() && above.left() < box.right();
                if (sameColumn && box.top() < above.bottom() + gap && box.bottom() > above.top() - gap) {
                    // With gap 2, two boxes 12 high at 10 and 15 in one column put the second at
                    // 10 + 12 + 2 = 24. The scan then repeats, as the new place may touch another
                    // settled box.
                    box.moveTop(above.bottom() + gap);
                    moved = true;
                }
            }
        }
    }
}
