/*
 * Draws a journey as one of three charts and turns hovers and taps into a pointed or selected
 * index. kind() picks the chart from the page's scope, and frame() is worked out afresh from the
 * width and text scale, so painting, hit tests, wanted height and tooltip share one geometry.
 * Painting happens in design units under a scaled painter, while pointer and tooltip positions are
 * logical pixels, converted by k = width / W. A hover stays here in m_pointed; a tap also goes to
 * the page as its selection. Page changes come back through refresh(), which signals and repaints.
 */
#include "screens/test_journey/journey_chart_item.h"

#include "screens/test_journey/journey_page_state.h"
#include "screens/test_journey/journey_palette.h"

#include <QFontMetricsF>
#include <QHoverEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// How a label sits on its point; by default the point is the label's top left corner. Set at most
// one of center and alignRight, since with both the text would move left by one and a half widths.
// Callers name the fields in designated initialisers, which must follow the order of declaration
// here.
struct TextSpot {
    bool center = false;
    bool middle = false;
    int weight = 400;
    bool alignRight = false;
    // Valid: the text is outlined in it, so no line drawn before runs
    // through its letters.
    QColor halo = {};
};

// One label at a design point, 11t in size.
void drawLabel(QPainter &p, const QString &text, QPointF at, const QColor &colour, double t, TextSpot spot = {})
{
    // The size is rounded to whole pixels and kept at 1 or more, because Qt refuses a pixel size
    // of zero. With t = 1.5 the 16.5 becomes 17.
    QFont font = p.font();
    font.setPixelSize(std::max(1, int(std::lround(11 * t))));
    font.setWeight(QFont::Weight(spot.weight));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    double x = at.x();
    if (spot.center) x -= width / 2;
    if (spot.alignRight) x -= width;
    // y is the top edge of the text, or its middle with `middle`. Both text calls below want the
    // baseline, hence the added ascent.
    double y = at.y();
    if (spot.middle) y -= metrics.height() / 2;
    // The outline is stroked first and the letters filled over it. The other way round, the inner
    // half of the 3 unit stroke would eat into the letters.
    if (spot.halo.isValid()) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(x, y + metrics.ascent()), font, text);
        p.strokePath(glyphs, QPen(spot.halo, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(glyphs, colour);
        return;
    }
    // The font and pen stay set on the painter afterwards, so code that draws next has to set its
    // own.
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(x, y + metrics.ascent()), text);
}

// The font of the chart's captions: 11t, weight 600.
QFont captionFont(const QFont &base, double t)
{
    // Size and weight must match what drawLabel() sets for a label of weight 600: the trend
    // captions are measured with this font but drawn by drawLabel(), and their boxes fit only
    // while the two agree.
    QFont font = base;
    font.setPixelSize(std::max(1, int(std::lround(11 * t))));
    font.setWeight(QFont::Weight(600));
    return font;
}

// Works on its own copy, so the caller's colour stays as it was. The alpha replaces the one the
// colour had and is not multiplied with it.
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The dashes are cut into the path itself by journeyDashPath(), which is why the pen is solid. Its
// round caps lengthen each dash by half the line width at both ends.
void strokeDashed(QPainter &p, const QPainterPath &path, const QList<qreal> &pattern, const QColor &colour, double width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(journeyDashPath(path, pattern), pen);
}

// The edge is centred on the circle, so the mark reaches radius + edgeWidth / 2 from its centre.
// An edge width of 0 is a one-pixel hairline in Qt rather than no edge; it goes unnoticed when the
// edge has the fill's colour.
void ring(QPainter &p, QPointF at, double radius, const QColor &fill, const QColor &edge, double edgeWidth)
{
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(fill);
    p.drawEllipse(at, radius, radius);
}

// `half` runs from the centre to a corner, so a half of 3 gives a mark 6 units across before its
// edge is added.
void diamond(QPainter &p, QPointF at, double half, const QColor &fill, const QColor &edge, double edgeWidth)
{
    const QPolygonF shape({QPointF(at.x(), at.y() - half), QPointF(at.x() + half, at.y()),
                           QPointF(at.x(), at.y() + half), QPointF(at.x() - half, at.y())});
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(fill);
    p.drawPolygon(shape);
}

// Halves round away from zero: 72.5 becomes 73%.
QString rounded(double value) { return QString::number(std::llround(value)) + QLatin1Char('%'); }

} // namespace

JourneyChartItem::JourneyChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Qt Quick items get neither hover events nor mouse buttons until they ask for them; without
    // these two calls the handlers below would stay silent.
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

JourneyChartItem::~JourneyChartItem() = default;

// The old page is disconnected first, or its changes would go on refreshing this chart. A null
// page is allowed: scope() is then null, kind() turns to none and the refresh lets the chart
// shrink and clear.
void JourneyChartItem::setPage(JourneyPageState *page)
{
    if (m_page == page) return;
    QObject::disconnect(m_pageConnection);
    m_page = page;
    if (page) m_pageConnection = connect(page, &JourneyPageState::changed, this, &JourneyChartItem::refresh);
    emit pageChanged();
    refresh();
}

// Colours don't affect the layout, so a repaint is enough and no shape change is announced.
void JourneyChartItem::setDark(bool dark)
{
    if (m_dark == dark) return;
    m_dark = dark;
    emit lookChanged();
    update();
}

// The text factor goes into the heights and the plot's margins, so this needs the full refresh and
// not just a repaint.
void JourneyChartItem::setTextScale(double scale)
{
    if (m_textScale == scale) return;
    m_textScale = scale;
    emit lookChanged();
    refresh();
}

void JourneyChartItem::refresh()
{
    // The pointed attempt may be gone after the journey changed.
    if (m_pointed && !indexAt(0).has_value() && kind() == Kind::none) m_pointed.reset();
    emit shapeChanged();
    emit pointedChanged();
    update();
}

void JourneyChartItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width matters, since frame() and wantedHeight() don't read the height. Announcing a
    // height change too would make a height bound to wantedHeight() trigger its own update again.
    if (newGeometry.width() != oldGeometry.width()) emit shapeChanged();
}

// Null without a page or while the page has no scope; callers check it, or check kind(), before
// they use it.
const JourneyScope *JourneyChartItem::scope() const { return m_page ? m_page->scope() : nullptr; }

JourneyChartFrame JourneyChartItem::frame() const { return JourneyChartFrame::of(width(), m_textScale); }

// The order of the tests matters: trend mode is asked before the count, so a journey in trend mode
// with a single test still gets the trend chart. Any result but none guarantees that scope() is
// not null and has at least one test.
JourneyChartItem::Kind JourneyChartItem::kind() const
{
    const JourneyScope *s = scope();
    if (!s || s->tests().isEmpty()) return Kind::none;
    if (s->trend()) return Kind::trend;
    return s->tests().size() == 1 ? Kind::firstPoint : Kind::series;
}

// The design height times the scale, in logical pixels. With t = 1 and k = 1.5 a series chart
// wants (168 + 22) * 1.5 = 285.
double JourneyChartItem::wantedHeight() const
{
    const JourneyChartFrame f = frame();
    const double k = f.scaleFor(width());
    switch (kind()) {
    case Kind::none: return 0;
    case Kind::firstPoint: return f.firstPointHeight() * k;
    case Kind::series: return f.seriesHeight() * k;
    // Without buckets there is only a line of text, which paint() draws unscaled, so this height
    // is a fixed 120 and not multiplied by k.
    case Kind::trend: return scope()->buckets().isEmpty() ? 120 : f.trendHeight() * k;
    }
    return 0;
}

// The first-point chart and an empty one have no name and return an empty string.
QString JourneyChartItem::accessibleName() const
{
    const JourneyScope *s = scope();
    if (!s) return {};
    if (kind() == Kind::trend)
        return QStringLiteral("Your average ")
               + (s->view().metric == JourneyMetric::score ? QStringLiteral("score") : QStringLiteral("accuracy"))
               + QStringLiteral(" by ")
               + (JourneyTrendGeometry(*s, frame()).monthly() ? QStringLiteral("month") : QStringLiteral("week"));
    if (kind() == Kind::series)
        return QStringLiteral("Score journey over ") + QString::number(s->tests().size()) + QStringLiteral(" tests");
    return {};
}

// `x` is in logical pixels of the item; the geometry does the conversion, which is why it also
// gets the width. The series geometry keeps a reference to the scope, so it is built for the one
// call and not stored. The first-point chart has nothing to hit.
std::optional<int> JourneyChartItem::indexAt(double x) const
{
    const JourneyScope *s = scope();
    if (!s) return std::nullopt;
    if (kind() == Kind::series) return JourneySeriesGeometry(*s, frame()).indexAt(x, width());
    if (kind() == Kind::trend) return JourneyTrendGeometry(*s, frame()).indexAt(x, width());
    return std::nullopt;
}

void JourneyChartItem::setPointed(std::optional<int> index)
{
    // Hover events arrive for each small move; this check keeps moves within one attempt or bucket
    // from emitting and repainting.
    if (m_pointed == index) return;
    m_pointed = index;
    emit pointedChanged();
    update();
}

void JourneyChartItem::pointAt(double x) { setPointed(indexAt(x)); }
void JourneyChartItem::leave() { setPointed(std::nullopt); }

// Pointing comes first, so a tap shows the tooltip even where there is no hover, as on a touch
// screen. The page is then told of the selection, by rules that differ between the charts.
void JourneyChartItem::tapAt(double x)
{
    const std::optional<int> index = indexAt(x);
    setPointed(index);
    if (!m_page) return;
    if (kind() == Kind::trend) {
        // A second tap on the selected bucket clears the selection.
        const std::optional<int> selected = scope()->view().selected;
        // With bucket 3 selected, a tap on 3 passes none and a tap on 5 passes 5. A tap that finds
        // no bucket has no index to pass and so clears the selection as well.
        m_page->selectTest(index && index == selected ? std::nullopt : index);
    } else if (index) {
        m_page->selectTest(index);
    }
}

void JourneyChartItem::hoverMoveEvent(QHoverEvent *event) { pointAt(event->position().x()); }
void JourneyChartItem::hoverLeaveEvent(QHoverEvent *) { leave(); }
void JourneyChartItem::mousePressEvent(QMouseEvent *event)
{
    tapAt(event->position().x());
    // An accepted press stops here and isn't offered to the items underneath.
    event->accept();
}

// Builds the tooltip's content and place for the pointed index, or an empty map when there is
// nothing to show. X, Y and H are gathered per chart in logical pixels and handed to
// journeyTooltipPlace() at the end.
QVariantMap JourneyChartItem::tooltip() const
{
    const JourneyScope *s = scope();
    if (!s || !m_pointed) return {};
    const JourneyChartFrame f = frame();
    const double k = f.scaleFor(width());
    const int p = *m_pointed;
    const QString ink = QStringLiteral("#16151A");
    QVariantMap tip;
    QVariantList rows;
    // An empty colour means the standard ink. `rule` is set on the first benchmark row only, which
    // tells the student's own rows from the benchmarks.
    const auto row = [&rows, &ink](const QString &label, const QString &value, const QString &colour = {},
                                   bool rule = false) {
        rows << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value},
                            {QStringLiteral("color"), colour.isEmpty() ? ink : colour}, {QStringLiteral("rule"), rule}};
    };
    double X = 0, Y = 0, H = 0;
    if (kind() == Kind::series) {
        const JourneySeriesGeometry geo(*s, f);
        // The pointed index can outlast a change of the journey, so it is checked against the
        // present count before it is used.
        if (p >= geo.count()) return {};
        const SeriesJourneyTest &test = s->tests()[p];
        X = geo.x(p) * k;
        Y = geo.y(geo.value(test).value_or(0)) * k;
        H = f.seriesHeight() * k;
        tip[QStringLiteral("dot")] = journeySeriesColor(JourneyPalette(m_dark), journeySeriesKey(test)).name();
        tip[QStringLiteral("kicker")] =
            journey_types::label(test.type).toUpper() + QStringLiteral(" · #") + QString::number(p + 1);
        tip[QStringLiteral("title")] = test.name;
        row(QStringLiteral("Score"), journeyNum(test.score) + QLatin1Char('/') + journeyNum(test.max, 0),
            QStringLiteral("#B07F0C"));
        row(QStringLiteral("Accuracy"), rounded(journeyAccuracy(test)));
        bool first = true;
        for (const JourneyCompare compare : s->compareList()) {
            const std::optional<double> bench = journeyValueFor(test, s->view().metric, compare);
            // The dash stays when the attempt lacks this benchmark, so the row is still there and
            // the rows don't change from attempt to attempt.
            QString value = QStringLiteral("—");
            if (bench)
                value = s->view().metric == JourneyMetric::accuracy
                            ? rounded(*bench)
                            : journeyNum(*bench) + QLatin1Char('/') + journeyNum(test.max, 0);
            row(journey_labels::of(compare), value, {}, first);
            first = false;
        }
    } else if (kind() == Kind::trend) {
        // With benchmarks on, the highlight carries value captions instead.
        if (!s->compareList().isEmpty()) return {};
        const JourneyTrendGeometry geo(*s, f);
        if (p >= geo.count()) return {};
        const JourneyBucket &bucket = geo.buckets()[p];
        X = geo.x(p) * k;
        Y = geo.y(geo.values()[p]) * k;
        H = f.trendHeight() * k;
        // The number of tests in the bucket, which also decides between the singular and the
        // plural.
        const qsizetype n = bucket.tests.size();
        tip[QStringLiteral("kicker")] = bucket.label.toUpper() + QStringLiteral(" · ") + QString::number(n)
                                        + (n == 1 ? QStringLiteral(" TEST") : QStringLiteral(" TESTS"));
        // The list keeps the types in the order they first occur, which the map, sorted by key,
        // would lose. Tests of types A, B, A give "2 A · 1 B".
        QList<JourneyTestType> types;
        QMap<JourneyTestType, int> counts;
        for (const SeriesJourneyTest &test : bucket.tests) {
            if (!counts.contains(test.type)) types << test.type;
            ++counts[test.type];
        }
        QStringList parts;
        for (const JourneyTestType type : types)
            parts << QString::number(counts[type]) + QLatin1Char(' ') + journey_types::label(type);
        tip[QStringLiteral("subtitle")] = parts.join(QStringLiteral(" · "));
        // The value is a mean percentage for both metrics, as tests with different maximum scores
        // share a bucket.
        row(s->view().metric == JourneyMetric::score ? QStringLiteral("Avg score") : QStringLiteral("Avg accuracy"),
            rounded(geo.values()[p]), QStringLiteral("#B07F0C"));
    } else {
        return {};
    }
    const JourneyTooltipPlace place = journeyTooltipPlace(X, Y, H, width());
    tip[QStringLiteral("left")] = place.left;
    tip[QStringLiteral("below")] = place.below;
    tip[QStringLiteral("offset")] = place.offset;
    tip[QStringLiteral("pointY")] = Y;
    tip[QStringLiteral("rows")] = rows;
    return tip;
}

// Nothing is drawn without a scope or a positive width, as the scale would be zero or negative.
void JourneyChartItem::paint(QPainter *painter)
{
    const JourneyScope *s = scope();
    if (!s || width() <= 0) return;
    const JourneyPalette palette(m_dark);
    QPainter &p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    // This message is drawn before the scaling, in logical pixels, so its 11 pixel font and
    // centring refer to the item as it stands on screen.
    if (kind() == Kind::trend && s->buckets().isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(palette.faint());
        p.drawText(QRectF(0, 0, width(), height()), Qt::AlignCenter, QStringLiteral("All types left out — tap a tag below"));
        return;
    }
    const JourneyChartFrame f = frame();
    // From here to restore() the coordinates are design units. The same factor on both axes keeps
    // circles round.
    p.save();
    p.scale(f.scaleFor(width()), f.scaleFor(width()));
    switch (kind()) {
    case Kind::series: paintSeries(p, palette); break;
    case Kind::firstPoint: paintFirstPoint(p, palette); break;
    case Kind::trend: paintTrend(p, palette); break;
    case Kind::none: break;
    }
    p.restore();
}

// Painted back to front: grid, benchmark lines, the student's lines, the pointed attempt, then the
// axis numbers. Later steps cover earlier ones, so the student's marks stay visible where a
// benchmark has the same value.
void JourneyChartItem::paintSeries(QPainter &p, const JourneyPalette &palette) const
{
    const JourneyScope &s = *scope();
    const JourneySeriesGeometry geo(s, frame());
    if (!geo.hasRoom()) return;
    const double t = geo.frame().t, R = geo.right();
    for (const double v : geo.grid()) {
        p.setPen(QPen(palette.grid(), 1));
        p.drawLine(QPointF(14, geo.y(v)), QPointF(R, geo.y(v)));
        // The label goes into the band right of the plot, 6 units beyond the end of its grid line.
        drawLabel(p, journeyNum(v, 1) + (geo.percent() ? QStringLiteral("%") : QString()), {R + 6, geo.y(v)},
                  palette.axis(), t, {.middle = true});
    }
    // Hidden series are dropped once here; both the benchmark and the student passes go through
    // this list, so they hide together.
    QStringList visible;
    for (const QString &key : s.seriesKeys())
        if (!s.view().hidden.contains(key)) visible << key;
    if (visible.isEmpty())
        drawLabel(p, QStringLiteral("All lines hidden — tap a tag below"), {(R + 14) / 2, 91}, palette.faint(), t,
                  {.center = true, .middle = true});

    // Collects the points of one series for one benchmark, or the student's own with none. x comes
    // from the attempt's place in the whole journey, not within its series: for the series A, B, A
    // the points of A lie at x(0) and x(2), and its line passes over the attempt between. Attempts
    // without the value are left out.
    const auto pointsOf = [&](const QString &key, std::optional<JourneyCompare> compare) {
        QList<QPointF> points;
        for (int i = 0; i < geo.count(); ++i) {
            if (journeySeriesKey(s.tests()[i]) != key) continue;
            if (const std::optional<double> v = geo.value(s.tests()[i], compare)) points << QPointF(geo.x(i), geo.y(*v));
        }
        return points;
    };
    for (const JourneyCompare compare : s.compareList())
        for (const QString &key : visible) {
            const QColor colour = journeySeriesColor(palette, key);
            const QList<QPointF> points = pointsOf(key, compare);
            // A line needs two points; a lone one is shown by its mark alone.
            if (points.size() >= 2)
                strokeDashed(p, journeySmoothPath(points),
                             compare == JourneyCompare::average ? journey_dashes::average : journey_dashes::topper,
                             withAlpha(colour, 0.6), 1.6);
            for (const QPointF &point : points) {
                if (compare == JourneyCompare::average) ring(p, point, 2.2, palette.paper(), withAlpha(colour, 0.8), 1.2);
                else diamond(p, point, 3, palette.paper(), withAlpha(colour, 0.8), 1.2);
            }
        }
    for (const QString &key : visible) {
        const QColor colour = journeySeriesColor(palette, key);
        const QList<QPointF> points = pointsOf(key, std::nullopt);
        if (points.size() >= 2) {
            p.setBrush(Qt::NoBrush);
            p.strokePath(journeySmoothPath(points), QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        for (qsizetype i = 0; i < points.size(); ++i) {
            // The newest point of each series is larger and filled, the earlier ones are hollow.
            const bool last = i == points.size() - 1;
            ring(p, points[i], last ? 3.6 : 2.3, last ? colour : palette.paper(), colour, 1.5);
        }
    }
    // The index is checked again, since the journey may have become shorter since the pointer last
    // moved.
    if (m_pointed && *m_pointed < geo.count()) {
        const int at = *m_pointed;
        const SeriesJourneyTest &test = s.tests()[at];
        QPainterPath guide(QPointF(geo.x(at), 10));
        guide.lineTo(geo.x(at), geo.y(geo.bottom()));
        strokeDashed(p, guide, journey_dashes::guide, withAlpha(palette.strongInk(), 0.3), 1);
        ring(p, {geo.x(at), geo.y(geo.value(test).value_or(0))}, 5.5, journeySeriesColor(palette, journeySeriesKey(test)),
             palette.paper(), 2);
    }
    for (int i = 0; i < geo.count(); ++i) {
        if (!geo.labelled(i)) continue;
        const bool last = i == geo.count() - 1;
        // Attempts are counted from 1 on screen and from 0 in the code.
        drawLabel(p, QString::number(i + 1), {geo.x(i), 168 + 7 * t}, last ? palette.strongInk() : palette.axis(), t,
                  {.center = true, .weight = last ? 600 : 400});
    }
}

// The chart for a single test: its point in the first of eight slots, a faint level line across
// and empty rings where later tests would go. It has no geometry class, so its layout is worked
// out here.
void JourneyChartItem::paintFirstPoint(QPainter &p, const JourneyPalette &palette) const
{
    const JourneyScope &s = *scope();
    const JourneyChartFrame f = frame();
    // The band for the level labels grows with the text. With W = 320 and t = 1, R is 320 - 34 =
    // 286 and the plot width P is 286 - 14 = 272.
    const double t = f.t, R = f.W - (26 * t + 8), P = R - 14;
    // Written as a negation so that a NaN width is turned away too, as every comparison with NaN
    // is false.
    if (!(P >= journeyMinPlotWidth)) return;
    const SeriesJourneyTest &test = s.tests().first();
    const bool accuracy = s.view().metric == JourneyMetric::accuracy;
    // Scores are placed as a percentage of the maximum, so 45 of 60 lies at 75, while the label
    // further down prints the score itself. A maximum of 0 counts as 0 instead of dividing by it.
    const double v = accuracy ? journeyAccuracy(test) : (test.max == 0 ? 0 : test.score / test.max * 100);
    const QColor c = journeySeriesColor(palette, journeySeriesKey(test));
    // Eight slots lie on seven equal steps: with P = 272, slot 0 is at 14, slot 1 at about 52.9
    // and slot 7 at 286, the right end of the grid.
    const auto slotX = [P](int j) { return 14 + j * P / 7; };
    // 100 maps to 14 and 0 to 148, so 75 gives 14 + 25 * 1.34 = 47.5. The clamp keeps values
    // outside the range, such as a negative score, on the edge of the plot.
    const auto y = [](double u) { return 14 + (100 - std::clamp(u, 0.0, 100.0)) * 134 / 100; };
    for (const int level : {100, 75, 50, 25, 0}) {
        p.setPen(QPen(palette.grid(), 1));
        p.drawLine(QPointF(14, y(level)), QPointF(R, y(level)));
        drawLabel(p, QString::number(level) + (accuracy ? QStringLiteral("%") : QString()), {R + 6, y(level)},
                  palette.axis(), t, {.middle = true});
    }
    QPainterPath level(QPointF(slotX(0), y(v)));
    level.lineTo(slotX(7), y(v));
    strokeDashed(p, level, journey_dashes::level, withAlpha(c, 0.3), 2);
    for (int j = 1; j <= 7; ++j) ring(p, {slotX(j), y(v)}, 2.5, Qt::transparent, palette.ring(), 1);
    for (const JourneyCompare compare : s.compareList()) {
        const std::optional<JourneyBenchmark> &bench = compare == JourneyCompare::topper ? test.topper : test.average;
        if (!bench) continue;
        const double b = accuracy ? bench->accuracy : (test.max == 0 ? 0 : bench->score / test.max * 100);
        if (compare == JourneyCompare::average) ring(p, {14, y(b)}, 3, palette.paper(), c, 1.3);
        else diamond(p, {14, y(b)}, 4, palette.paper(), c, 1.3);
        const QString caption = journey_labels::of(compare) + QLatin1Char(' ')
                                + (accuracy ? rounded(bench->accuracy) : journeyNum(bench->score, 1));
        // The average's caption goes below its mark and the topper's above, so at equal values and
        // t = 1 their middles are still 19 units apart.
        drawLabel(p, caption, {24, y(b) + (compare == JourneyCompare::average ? 10 * t : -9 * t)}, palette.faint(), t,
                  {.middle = true});
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(c, 0.18));
    p.drawEllipse(QPointF(14, y(v)), 10, 10);
    p.setBrush(c);
    p.drawEllipse(QPointF(14, y(v)), 5.5, 5.5);
    // Without benchmarks the value stands above its point; with them it moves below. The offsets
    // are to the top edge of the text, which is why the one above needs the full 22t.
    drawLabel(p, accuracy ? rounded(journeyAccuracy(test)) : journeyNum(test.score),
              {14, s.compareList().isEmpty() ? y(v) - 22 * t : y(v) + 10 * t}, palette.strongInk(), t, {.weight = 600});
    drawLabel(p, QStringLiteral("Take Test 2 to see your trend →"), {14 + P / 7 + 6, y(v) + 10 * t}, palette.faint(), t);
    for (int j = 0; j < 8; ++j)
        drawLabel(p, QString::number(j + 1), {slotX(j), 148 + 7 * t}, j == 0 ? palette.strongInk() : palette.ring(), t,
                  {.center = true, .weight = j == 0 ? 600 : 400});
}

// Painted back to front like the series chart, with the highlight last so that its guide, ring and
// captions lie over everything else.
void JourneyChartItem::paintTrend(QPainter &p, const JourneyPalette &palette) const
{
    const JourneyScope &s = *scope();
    const JourneyTrendGeometry geo(s, frame());
    if (!geo.hasRoom()) return;
    const double t = geo.frame().t, L = geo.left(), R = geo.right(), floor = geo.floor();
    const int n = geo.count();
    const std::optional<int> pointed = m_pointed && *m_pointed < n ? m_pointed : std::nullopt;
    // The bucket under the pointer goes before the selected one. Both are checked against n,
    // because either may come from a journey that had more buckets.
    std::optional<int> highlighted = pointed;
    if (!highlighted && s.view().selected && *s.view().selected < n) highlighted = s.view().selected;

    // Three lines: the top, the middle and the floor. With a floor of 40 they are at 100, 70 and
    // 40.
    for (const double level : {100.0, (floor + 100) / 2, floor}) {
        p.setPen(QPen(palette.grid(), 1));
        p.drawLine(QPointF(L, geo.y(level)), QPointF(R, geo.y(level)));
        drawLabel(p, rounded(level), {R + 6, geo.y(level)}, palette.axis(), t, {.middle = true});
    }
    // A benchmark can be missing in some buckets; those are skipped and the line joins the points
    // on either side.
    for (const auto &[compare, entries] : geo.compares()) {
        const QColor colour = compare == JourneyCompare::topper ? palette.topperBlue() : palette.averageGrey();
        QList<QPointF> points;
        for (int i = 0; i < n; ++i)
            if (entries[i]) points << QPointF(geo.x(i), geo.y(*entries[i]));
        if (points.size() >= 2)
            strokeDashed(p, journeySmoothPath(points),
                         compare == JourneyCompare::average ? journey_dashes::average : journey_dashes::topper,
                         withAlpha(colour, 0.85), 1.6);
        for (const QPointF &point : points) {
            if (compare == JourneyCompare::average) ring(p, point, 2.8, palette.trendPaper(), colour, 1.4);
            else diamond(p, point, 4.2, palette.trendPaper(), colour, 1.4);
        }
    }
    QList<QPointF> points;
    // Each bucket adds exactly one point, so points[i] belongs to bucket i. The rings and the
    // highlight below rely on that.
    for (int i = 0; i < n; ++i) points << QPointF(geo.x(i), geo.y(geo.values()[i]));
    if (n >= 2) {
        const QPainterPath line = journeySmoothPath(points);
        QPainterPath area = line;
        // The area is the line closed along the floor: down from the last point, back under the
        // first, then up to the start.
        area.lineTo(points.last().x(), geo.y(floor));
        area.lineTo(points.first().x(), geo.y(floor));
        area.closeSubpath();
        // The gradient runs in design units like the path and fades out exactly at the floor, so
        // the area has no visible lower edge.
        QLinearGradient fill(0, 16, 0, geo.y(floor));
        fill.setColorAt(0, withAlpha(palette.gold(), 0.28));
        fill.setColorAt(1, withAlpha(palette.gold(), 0));
        p.fillPath(area, fill);
        p.strokePath(line, QPen(palette.gold(), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        ring(p, points[i], last ? 5 : 3.5, last ? palette.gold() : palette.trendPaper(), palette.gold(), 2);
    }
    // The last bucket's captions go over every line, haloed, and apart
    // from one another when the values lie close.
    if (!highlighted)
        for (const JourneyTrendCaption &caption : geo.lastBucketCaptions(QFontMetricsF(captionFont(p.font(), t)))) {
            const QColor colour = !caption.compare ? palette.strongInk()
                                  : *caption.compare == JourneyCompare::topper ? palette.topperBlue()
                                                                               : palette.averageGrey();
            // The boxes have already been aligned and moved apart, so the text is drawn from the
            // top left corner with no further alignment.
            drawLabel(p, caption.text, caption.box.topLeft(), colour, t, {.weight = 600, .halo = palette.trendPaper()});
        }
    for (int i = 0; i < n; ++i) {
        if (!geo.labelled(i)) continue;
        const bool last = i == n - 1;
        const JourneyBucket &bucket = geo.buckets()[i];
        drawLabel(p, bucket.label, {geo.x(i), 156 + 5 * t}, last ? palette.strongInk() : palette.axis(), t,
                  {.center = true, .weight = last ? 600 : 400});
        const qsizetype count = bucket.tests.size();
        drawLabel(p, QString::number(count) + (count == 1 ? QStringLiteral(" test") : QStringLiteral(" tests")),
                  {geo.x(i), 156 + 19 * t}, palette.axis(), t, {.center = true});
    }
    // The highlighted bucket gets a guide and a larger ring; with benchmarks on it also gets a
    // caption per value, in place of the tooltip, which tooltip() leaves empty in that case.
    if (highlighted) {
        const int q = *highlighted;
        QPainterPath guide(QPointF(geo.x(q), 12));
        guide.lineTo(geo.x(q), geo.y(floor));
        strokeDashed(p, guide, journey_dashes::guide, withAlpha(palette.strongInk(), 0.35), 1);
        ring(p, points[q], 6, palette.gold(), palette.paper(), 2);
        if (!geo.compares().isEmpty()) {
            struct Caption {
                QString name;
                double value;
                QColor colour;
            };
            QList<Caption> captions{{QStringLiteral("You"), geo.values()[q], palette.gold()}};
            for (const auto &[compare, entries] : geo.compares())
                if (entries[q])
                    captions.append({journey_labels::of(compare), *entries[q],
                                     compare == JourneyCompare::topper ? palette.topperBlue() : palette.averageGrey()});
            // Topmost first, as the spacing below only pushes captions down. The stable sort keeps
            // "You" ahead of a benchmark at the same height.
            std::stable_sort(captions.begin(), captions.end(),
                             [&geo](const Caption &a, const Caption &b) { return geo.y(a.value) < geo.y(b.value); });
            // Far above the chart, so the first caption always stays at its own height.
            double P = -1e9;
            for (const Caption &caption : captions) {
                const double Y = geo.y(caption.value);
                // Each caption keeps its height if it is at least 13t below the one before, else
                // it goes exactly 13t below it. With t = 1, points at 50, 55 and 80 get captions
                // at 50, 63 and 80. The dots stay at the true values.
                P = Y - P >= 13 * t ? Y : P + 13 * t;
                ring(p, {geo.x(q), Y}, 4, caption.colour, caption.colour, 0);
                // Captions turn towards the roomier side. Dividing by 2.0 keeps the middle of an
                // odd count on the right: of 5 buckets, 0 to 2 have captions to the right, 3 and 4
                // to the left.
                const bool leftSide = q >= n / 2.0;
                drawLabel(p, caption.name + QLatin1Char(' ') + rounded(caption.value),
                          {leftSide ? geo.x(q) - 8 : geo.x(q) + 8, P}, caption.colour, t,
                          {.middle = true, .weight = 600, .alignRight = leftSide, .halo = palette.trendPaper()});
            }
        }
    }
}

#include "moc_journey_chart_item.cpp"
