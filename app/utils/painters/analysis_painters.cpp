/*
 * Draws a tick gauge, a progress ring and a marks distribution with QPainter. Property setters
 * store a value, emit the item's one shared change signal and ask for a repaint; an unchanged
 * value does none of this. Each paint call works out its whole geometry again from the current
 * size and properties, so no layout is cached between calls. Values are limited to their range
 * while painting, not when they are set. Scale steps, axis texts and the number of lit ticks come
 * from analysis_figures.
 */
#include "utils/painters/analysis_painters.h"

#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "view_model/test_analysis_figures.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace analysis_painter_colours {
// The two ends of the gradient shared by gauge and ring; the deep one also tints the area under
// the histogram's curve.
const QColor light(0xFF, 0x74, 0x4D);
const QColor deep(0xF5, 0x31, 0x01);

// Blends each channel linearly, alpha included. `t` is not clamped here; the gauge passes i / 24,
// so it stays from 0 to 23/24.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// The size is in pixels, so text measured for the margins and text drawn later agree as long as
// both use this font.
QFont labelFont(bool bold)
{
    QFont font;
    font.setPixelSize(11);
    font.setWeight(bold ? QFont::Bold : QFont::DemiBold);
    return font;
}
} // namespace analysis_painter_colours

namespace apc = analysis_painter_colours;

// --- Gauge ------------------------------------------------------------------------------------------

RankGaugeItem::RankGaugeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(170, 92);
}

void RankGaugeItem::setFraction(qreal fraction)
{
    // NaN never compares equal, so it is stored like a new value; paint then treats it as 0.
    if (qFuzzyCompare(m_fraction, fraction)) return;
    m_fraction = fraction;
    emit changed();
    update();
}

void RankGaugeItem::setTrackColor(const QColor &color)
{
    if (m_track == color) return;
    m_track = color;
    emit changed();
    update();
}

void RankGaugeItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    // The centre sits 6 px above the lower edge, which leaves room for the round caps of the two
    // level ticks. At 170 x 92 the centre is (85, 86) and the radius 85.
    const QPointF c(w / 2, h - 6);
    const qreal r = std::min(w / 2, h - 6);
    const int lit = analysis_figures::litTicks(std::isfinite(m_fraction) ? m_fraction : 0);
    for (int i = 0; i < 24; ++i) {
        // Runs from 180 to 360 degrees. With y pointing down, that goes from the left end over the
        // top to the right end; 24 ticks have 23 gaps, hence the divisor.
        const qreal theta = M_PI + i * M_PI / 23;
        const QPointF dir(std::cos(theta), std::sin(theta));
        QPen pen(i < lit ? apc::mix(apc::light, apc::deep, i / 24.0) : m_track, 4);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawLine(c + (r - 12) * dir, c + r * dir);
    }
}

// --- Ring -------------------------------------------------------------------------------------------

AnalysisRingItem::AnalysisRingItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(64, 64);
}

void AnalysisRingItem::setValue(qreal value)
{
    if (qFuzzyCompare(m_value, value)) return;
    m_value = value;
    emit changed();
    update();
}

void AnalysisRingItem::setTrackColor(const QColor &color)
{
    if (m_track == color) return;
    m_track = color;
    emit changed();
    update();
}

void AnalysisRingItem::setArcColor(const QColor &color)
{
    if (m_arc == color) return;
    m_arc = color;
    emit changed();
    update();
}

void AnalysisRingItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Half of the 6 px stroke falls outside the box, so an inset of 4 keeps it within the item
    // with 1 px to spare.
    const QRectF box = QRectF(0, 0, width(), height()).adjusted(4, 4, -4, -4);
    painter->setPen(QPen(m_track, 6));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(box);
    const qreal value = std::isfinite(m_value) ? std::clamp<qreal>(m_value, 0, 1) : 0;
    if (value <= 0) return;
    QPen arc(QBrush(m_arc), 6);
    if (m_arc.alpha() == 0) {
        // QConicalGradient runs counter-clockwise from its angle; the arc
        // runs clockwise from 12 o'clock, so the colours are given reversed.
        QConicalGradient sweep(QRectF(0, 0, width(), height()).center(), 90);
        sweep.setColorAt(0, apc::deep);
        sweep.setColorAt(1, apc::light);
        arc.setBrush(QBrush(sweep));
    }
    arc.setCapStyle(Qt::RoundCap);
    painter->setPen(arc);
    // Angles are in sixteenths of a degree and a negative span runs clockwise: a value of 0.25
    // gives -1440, a quarter turn from 12 o'clock.
    painter->drawArc(box, 90 * 16, -int(std::round(value * 360 * 16)));
}

// --- Histogram ---------------------------------------------------------------------------------------

MarksHistogramItem::MarksHistogramItem(QQuickItem *parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitHeight(200);
}

// Values are compared exactly, and a bin list by its content, so handing over an equal list again
// causes no repaint.
#define ZV_HISTOGRAM_SETTER(name, member, type)                                                                       \
    void MarksHistogramItem::name(type value)                                                                          \
    {                                                                                                                  \
        if (member == value) return;                                                                                   \
        member = value;                                                                                                \
        emit changed();                                                                                                \
        update();                                                                                                      \
    }
ZV_HISTOGRAM_SETTER(setBins, m_bins, const QVariantList &)
ZV_HISTOGRAM_SETTER(setMaxMarks, m_max, qreal)
ZV_HISTOGRAM_SETTER(setScore, m_score, qreal)
ZV_HISTOGRAM_SETTER(setGridColor, m_grid, const QColor &)
ZV_HISTOGRAM_SETTER(setLabelColor, m_label, const QColor &)
ZV_HISTOGRAM_SETTER(setMarkerColor, m_marker, const QColor &)
ZV_HISTOGRAM_SETTER(setHaloColor, m_halo, const QColor &)
ZV_HISTOGRAM_SETTER(setLineColor, m_line, const QColor &)
#undef ZV_HISTOGRAM_SETTER

qreal MarksHistogramItem::lineHeight() const { return QFontMetricsF(apc::labelFont(false)).height(); }

// Scores outside the range stick to the ends of the plot, and a maximum of 0 or less counts as 1
// to avoid dividing by zero. Score 50 of 200 between 34 and 434 gives 134.
qreal MarksHistogramItem::markerX(qreal score, qreal maximum, qreal left, qreal right)
{
    const qreal m = maximum > 0 ? maximum : 1;
    return left + std::clamp<qreal>(score, 0, m) / m * (right - left);
}

void MarksHistogramItem::paint(QPainter *painter)
{
    // The marker is placed on a segment between two neighbouring points, so fewer than two bins
    // cannot be drawn.
    if (m_bins.size() < 2) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    const qreal maximum = m_max > 0 ? m_max : 1;
    qint64 peak = 0;
    for (const QVariant &bin : m_bins) peak = std::max<qint64>(peak, bin.toMap().value(QStringLiteral("count")).toLongLong());
    const qint64 step = analysis_figures::axisStep(peak);
    // The count axis spans three steps, labelled at both ends and at each step between. This
    // height is a divisor below, so the step has to be above zero.
    const qreal top_ = 3.0 * step;
    const QFont font = apc::labelFont(false);
    const QFontMetricsF metrics(font);
    const qreal lineH = metrics.height();
    qreal widest = 0;
    for (int k = 0; k <= 3; ++k)
        widest = std::max(widest, metrics.horizontalAdvance(analysis_figures::axisValueLabel(top_ * k / 3)));
    // The margins follow the measured text, with fixed minimums. The bottom one holds two rows,
    // the mark values and the axis title: a line height of 15 reserves 38 px.
    const qreal left = std::max(widest + 10, 34.0), top = std::max(lineH + 9, 22.0), right = w - 8,
                bottom = h - std::max(2 * lineH + 8, 34.0);
    // The anchor is the text's vertical centre; a negative `align` starts the text there, a
    // positive one ends it there and 0 centres it. The extra pixel of width guards against
    // clipping by rounding.
    const auto text = [&](const QString &s, QPointF anchor, const QColor &colour, int align, const QFont &f) {
        const QFontMetricsF fm(f);
        const qreal tw = fm.horizontalAdvance(s);
        const qreal x = align < 0 ? anchor.x() : align > 0 ? anchor.x() - tw : anchor.x() - tw / 2;
        painter->setFont(f);
        painter->setPen(colour);
        painter->drawText(QRectF(x, anchor.y() - fm.height() / 2, tw + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, s);
    };
    for (int k = 0; k <= 3; ++k) {
        const qreal v = top_ * k / 3;
        const qreal y = bottom - v / top_ * (bottom - top);
        // A pen of width 0 is cosmetic: one pixel wide under any painter scale.
        painter->setPen(QPen(m_grid, 0));
        painter->drawLine(QPointF(left, y), QPointF(right, y));
        text(analysis_figures::axisValueLabel(v), QPointF(left - 6, y), m_label, 1, font);
    }
    for (int k = 0; k <= 4; ++k)
        text(analysis_figures::marksAxisLabel(maximum, k), QPointF(left + k * (right - left) / 4, bottom + 6 + lineH / 2),
             m_label, 0, font);
    text(QStringLiteral("Marks"), QPointF((left + right) / 2, bottom + 6 + 1.5 * lineH), m_label, 0, font);

    QList<QPointF> points;
    for (const QVariant &value : m_bins) {
        const QVariantMap bin = value.toMap();
        // Each bin becomes one point at the middle of its range, so 40 to 60 is plotted at 50. The
        // scale matches markerX, which keeps the marker in line with the curve.
        const qreal mid = (bin.value(QStringLiteral("from")).toDouble() + bin.value(QStringLiteral("to")).toDouble()) / 2;
        const qreal x = left + std::clamp<qreal>(mid, 0, maximum) / maximum * (right - left);
        const qreal y = bottom - bin.value(QStringLiteral("count")).toDouble() / top_ * (bottom - top);
        points << QPointF(x, y);
    }
    QPainterPath line(points.first());
    for (int i = 1; i < points.size(); ++i) line.lineTo(points.at(i));
    // Only this copy is taken down to the baseline and closed; the outline is stroked from the
    // open path and so gets no vertical sides.
    QPainterPath area = line;
    area.lineTo(points.last().x(), bottom);
    area.lineTo(points.first().x(), bottom);
    area.closeSubpath();
    QColor fill = apc::deep;
    fill.setAlphaF(0.16);
    painter->fillPath(area, fill);
    QPen linePen(m_line, 2);
    linePen.setJoinStyle(Qt::RoundJoin);
    painter->strokePath(line, linePen);

    const qreal k = markerX(m_score, maximum, left, right);
    // Picks the segment that ends at the first point at or right of the marker, or the last
    // segment if there is none. This relies on the bins being in ascending order of marks.
    int j = int(points.size()) - 1;
    for (int i = 1; i < points.size(); ++i)
        if (points.at(i).x() >= k) {
            j = i;
            break;
        }
    const QPointF a = points.at(j - 1), b = points.at(j);
    // Two points at the same x would divide by zero. The clamp gives a marker outside the curve
    // the height of the nearest end. Between (100, 80) and (140, 40), a marker at 110 gives 0.25
    // and a height of 70.
    const qreal t = b.x() == a.x() ? 0 : std::clamp<qreal>((k - a.x()) / (b.x() - a.x()), 0, 1);
    const qreal markerY = a.y() + (b.y() - a.y()) * t;
    painter->setPen(QPen(m_marker, 1));
    // Dashes of 3 px with gaps of 3 px; the last is cut at the baseline.
    for (qreal y = top; y < bottom; y += 6) painter->drawLine(QPointF(k, y), QPointF(k, std::min(y + 3, bottom)));
    painter->setPen(Qt::NoPen);
    // The halo goes first, so the smaller dot on top leaves a 2 px rim of it visible.
    painter->setBrush(m_halo);
    painter->drawEllipse(QPointF(k, markerY), 6.5, 6.5);
    painter->setBrush(m_marker);
    painter->drawEllipse(QPointF(k, markerY), 4.5, 4.5);
    const QFont bold = apc::labelFont(true);
    const QString label = QStringLiteral("You · ") + zvScore(m_score);
    // Capping this at half the plot width keeps the lower bound of the clamp below from passing
    // the upper one, which std::clamp does not allow. With a plot from 34 to 192 and a label 60 px
    // wide, its centre stays between 64 and 162.
    const qreal half = std::min(QFontMetricsF(bold).horizontalAdvance(label) / 2, (right - left) / 2);
    text(label, QPointF(std::clamp(k, left + half, right - half), top - 8), m_marker, 0, bold);
}

#include "moc_analysis_painters.cpp"
