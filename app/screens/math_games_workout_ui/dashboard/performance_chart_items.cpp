/*
 * Paints the dashboard's charts and turns pointer positions into points or slices. For line and
 * bar charts, plotArea fixes the drawing rectangle and pointAt places a value in it; paint and
 * indexAt both build on these, so hit areas follow the drawing. setChart starts a short animation
 * whose progress shownValue blends into the painted heights, and a hover or press sets m_hovered,
 * which picks the tooltip. The ring leaves its hit test to performance_charts::sliceAt, which gets
 * the radii that paint uses.
 */
#include "screens/math_games_workout_ui/dashboard/performance_chart_items.h"

#include "utils/theme/theme_settings.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

using performance_charts::Chart;

namespace {

constexpr double topPad = 10;
constexpr double rightPad = 10;
constexpr double labelGap = 6;

QFont chartFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Item y grows downwards, so the value is taken off the bottom edge: 5 on an axis up to 20 in a
// plot 160 high lies 40 above the bottom. A maximum of zero or less is replaced by 1 to keep the
// division defined.
double valueY(const Chart &chart, const QRectF &plot, double value)
{
    const double max = chart.axis.max > 0 ? chart.axis.max : 1;
    return plot.bottom() - value / max * plot.height();
}

// A module's name in its slot: wrapped at spaces onto two lines at most,
// the rest cut with an ellipsis.
QString twoLines(const QString &text, const QFontMetricsF &metrics, double width)
{
    QStringList lines;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word joins the current line only if the joined text still fits; a word too wide on its
        // own still gets a line and is cut further down.
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= width)
            lines.last() += QLatin1Char(' ') + word;
        else lines.append(word);
    }
    // Packed lines A, B and C become A and "B C", so the overflow ends in an ellipsis on the
    // second line.
    if (lines.size() > 2) lines = {lines.at(0), QStringList(lines.mid(1)).join(QLatin1Char(' '))};
    for (QString &line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

double slotWidth(const Chart &chart, const QRectF &plot) { return plot.width() / std::max<qsizetype>(1, chart.points.size()); }

} // namespace

PerformanceChartItem::PerformanceChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    connect(this, &PerformanceChartItem::styleChanged, this, [this] { update(); });
    m_change.setDuration(150);
    m_change.setStartValue(0.0);
    m_change.setEndValue(1.0);
    connect(&m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
}

void PerformanceChartItem::setChart(const QVariant &chart)
{
    // A new series rises from where the old one stood, or from the axis
    // when the days differ.
    m_from.clear();
    for (int i = 0; i < m_chart.points.size(); ++i) m_from.append(shownValue(i));
    m_chart = chart.value<Chart>();
    if (m_from.size() != m_chart.points.size()) m_from = QList<double>(m_chart.points.size(), 0.0);
    // start does nothing on a running animation, so a change still under way is stopped first.
    // Progress stays at 1 when nothing is to animate, and shownValue then returns the final
    // values.
    m_change.stop();
    m_progress = 1;
    if (!ThemeSettings::instance().reduceMotion() && !m_chart.empty() && isVisible()) {
        m_progress = 0;
        m_change.start();
    }
    // The old index could name another day or lie past the end of the new series.
    m_hovered = -1;
    emit chartChanged();
    emit hoveredChanged();
    update();
}

// Linear blend from the old value to the new one: from 10 to 30 at progress 0.25 gives 15.
double PerformanceChartItem::shownValue(int index) const
{
    const double to = m_chart.points.at(index).value;
    if (m_progress >= 1 || index >= m_from.size()) return to;
    return m_from.at(index) + (to - m_from.at(index)) * m_progress;
}

QString PerformanceChartItem::tooltip() const
{
    return m_hovered >= 0 && m_hovered < m_chart.points.size() ? m_chart.points.at(m_hovered).tooltip : QString();
}

// With 40 reserved on the left and 40 below, a 300 by 200 item gives x from 40 to 290 and y from
// 10 to 160. The max calls keep the plot at least 1 wide and high while the item is small or has
// no size yet.
QRectF PerformanceChartItem::plotArea(const Chart &chart, QSizeF size)
{
    return QRectF(QPointF(chart.axis.reserved, topPad),
                  QPointF(std::max(chart.axis.reserved + 1, size.width() - rightPad),
                          std::max(topPad + 1, size.height() - chart.bottomReserved)));
}

// Bars sit in the middle of equal slots: with the plot from 40 to 290 and five modules a slot is
// 50 wide, so index 1 lies at 40 + 1.5 * 50 = 115. Line points are spread by index between xMin
// and xMax. The index must be valid, and the height is that of the final value, not the animated
// one.
QPointF PerformanceChartItem::pointAt(const Chart &chart, QSizeF size, int index)
{
    const QRectF plot = plotArea(chart, size);
    const double value = chart.points.at(index).value;
    if (chart.kind == Chart::Kind::bar)
        return {plot.left() + (index + 0.5) * slotWidth(chart, plot), valueY(chart, plot, value)};
    const double span = chart.xMax() - chart.xMin();
    return {plot.left() + (index - chart.xMin()) / span * plot.width(), valueY(chart, plot, value)};
}

int PerformanceChartItem::indexAt(const Chart &chart, QSizeF size, QPointF at)
{
    if (chart.empty()) return -1;
    const QRectF plot = plotArea(chart, size);
    if (chart.kind == Chart::Kind::bar) {
        for (int i = 0; i < chart.points.size(); ++i) {
            const QPointF top = pointAt(chart, size, i);
            // The min keeps the rectangle upright when a value lies below the axis. A bar of value
            // 0 has no height, yet the margin leaves a strip 8 px high to hit.
            const QRectF bar(QPointF(top.x() - 7, std::min(top.y(), plot.bottom())), QPointF(top.x() + 7, plot.bottom()));
            if (bar.adjusted(-4, -4, 4, 4).contains(at)) return i;
        }
        return -1;
    }
    int best = -1;
    // Starting at the limit makes reach and nearest point one test. With <= a distance of exactly
    // 10 still counts, and of two equally near points the later wins.
    double bestDistance = 10;
    for (int i = 0; i < chart.points.size(); ++i) {
        const double distance = std::abs(pointAt(chart, size, i).x() - at.x());
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PerformanceChartItem::setHovered(int index)
{
    if (m_hovered == index) return;
    m_hovered = index;
    emit hoveredChanged();
    update();
}

void PerformanceChartItem::hoverMoveEvent(QHoverEvent *event) { setHovered(indexAt(m_chart, size(), event->position())); }

void PerformanceChartItem::hoverLeaveEvent(QHoverEvent *) { setHovered(-1); }

// Leaving the press accepted makes the item take the mouse, which brings the moves that follow to
// mouseMoveEvent.
void PerformanceChartItem::mousePressEvent(QMouseEvent *event) { setHovered(indexAt(m_chart, size(), event->position())); }

void PerformanceChartItem::mouseMoveEvent(QMouseEvent *event) { setHovered(indexAt(m_chart, size(), event->position())); }

void PerformanceChartItem::paint(QPainter *p)
{
    if (m_chart.empty()) return;
    p->setRenderHint(QPainter::Antialiasing);
    const QSizeF box = size();
    const QRectF plot = plotArea(m_chart, box);

    // Horizontal grid lines and the value labels beside them.
    const QFont axisFont = chartFont(11, QFont::Medium);
    const QFontMetricsF axisMetrics(axisFont);
    p->setFont(axisFont);
    for (const auto &label : m_chart.axis.labels) {
        const double y = valueY(m_chart, plot, label.value);
        p->setPen(QPen(m_gridColor, 1));
        p->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p->setPen(m_labelColor);
        p->drawText(QRectF(0, y - axisMetrics.height() / 2, plot.left() - labelGap, axisMetrics.height()),
                    Qt::AlignRight | Qt::AlignVCenter, label.text);
    }

    // Labels under the plot: a day's kept inside the item, a module's in
    // its own slot on at most two lines.
    for (int i = 0; i < m_chart.points.size(); ++i) {
        const QString &text = m_chart.points.at(i).label;
        if (text.isEmpty()) continue;
        const double x = pointAt(m_chart, box, i).x();
        if (m_chart.kind == Chart::Kind::bar) {
            const double width = std::max(1.0, slotWidth(m_chart, plot) - 6);
            const QString parts = twoLines(text, axisMetrics, width);
            p->drawText(QRectF(x - width / 2, plot.bottom() + labelGap, width, m_chart.bottomReserved - labelGap),
                        Qt::AlignHCenter | Qt::AlignTop, parts);
        } else {
            const double width = axisMetrics.horizontalAdvance(text);
            // std::clamp needs an upper bound not below the lower one, hence the inner max: a
            // label wider than the item starts at 0.
            const double left = std::clamp(x - width / 2, 0.0, std::max(0.0, box.width() - width));
            p->drawText(QPointF(left, plot.bottom() + labelGap + axisMetrics.ascent()), text);
        }
    }

    // Only the height animates; x comes from pointAt and stays put from the first frame to the
    // last.
    const auto shownAt = [&](int i) { return QPointF(pointAt(m_chart, box, i).x(), valueY(m_chart, plot, shownValue(i))); };
    if (m_chart.kind == Chart::Kind::bar) {
        p->setPen(Qt::NoPen);
        p->setBrush(m_chart.color);
        for (int i = 0; i < m_chart.points.size(); ++i) {
            const QPointF top = shownAt(i);
            p->drawRoundedRect(QRectF(QPointF(top.x() - 7, top.y()), QPointF(top.x() + 7, plot.bottom())), 6, 6);
        }
    } else {
        QPolygonF line;
        for (int i = 0; i < m_chart.points.size(); ++i) line << shownAt(i);
        QPolygonF area = line;
        // Closes the line along the bottom edge: down below the last point, then back to below the
        // first.
        area << QPointF(line.last().x(), plot.bottom()) << QPointF(line.first().x(), plot.bottom());
        QLinearGradient fill(0, plot.top(), 0, plot.bottom());
        QColor top = m_chart.color, bottom = m_chart.color;
        top.setAlphaF(0.25);
        bottom.setAlphaF(0.02);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        p->drawPolygon(area);
        p->setPen(QPen(m_chart.color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(Qt::NoBrush);
        p->drawPolyline(line);
    }

    if (m_hovered < 0 || m_hovered >= m_chart.points.size()) return;
    const QPointF at = shownAt(m_hovered);
    if (m_chart.kind == Chart::Kind::line) {
        p->setPen(QPen(m_chart.color, 1, Qt::DashLine));
        p->drawLine(QPointF(at.x(), plot.bottom()), at);
        p->setPen(QPen(Qt::white, 2));
        p->setBrush(m_chart.color);
        p->drawEllipse(at, 4, 4);
    }
    // The tooltip: 16 across and 8 down inside, 16 above the point, kept
    // inside the item.
    const QFont tipFont = chartFont(12, QFont::DemiBold);
    const QFontMetricsF tipMetrics(tipFont);
    // Text wraps at 88 px, which with 16 px on either side makes a box up to 120 wide unless a
    // single word is wider. The 1000 only leaves room to grow down. The drawText call below must
    // keep the same flags, or its lines could break differently from the measured ones.
    const QRectF text = tipMetrics.boundingRect(QRectF(0, 0, 120 - 32, 1000), Qt::AlignHCenter | Qt::TextWordWrap,
                                                m_chart.points.at(m_hovered).tooltip);
    QRectF tip(0, 0, text.width() + 32, text.height() + 16);
    tip.moveCenter(QPointF(at.x(), 0));
    tip.moveBottom(at.y() - 16);
    // Near the top the box slides down over the point instead of being cut off. The right edge is
    // tested last, so it wins when the box is wider than the item.
    if (tip.top() < 0) tip.moveTop(0);
    if (tip.left() < 0) tip.moveLeft(0);
    if (tip.right() > box.width()) tip.moveRight(box.width());
    p->setPen(Qt::NoPen);
    p->setBrush(m_dark ? QColor(0xF5, 0xF3, 0xEE) : QColor(0x16, 0x14, 0x0F));
    p->drawRoundedRect(tip, 8, 8);
    p->setFont(tipFont);
    p->setPen(m_dark ? QColor(0x16, 0x14, 0x0F) : QColor(Qt::white));
    p->drawText(tip.adjusted(16, 8, -16, -8), Qt::AlignHCenter | Qt::TextWordWrap, m_chart.points.at(m_hovered).tooltip);
}

PerformancePieItem::PerformancePieItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    connect(this, &PerformancePieItem::slicesChanged, this, [this] { update(); });
}

void PerformancePieItem::setSlices(const QVariantList &slices)
{
    if (m_slices == slices) return;
    m_slices = slices;
    emit slicesChanged();
}

QList<double> PerformancePieItem::values() const
{
    QList<double> values;
    // An entry without a number reads as 0 and keeps its place, so an index into this list is also
    // an index into m_slices.
    for (const QVariant &slice : m_slices) values.append(slice.toMap().value(QStringLiteral("value")).toDouble());
    return values;
}

int PerformancePieItem::sliceAtPoint(qreal x, qreal y) const
{
    // sliceAt measures from the ring's centre: in a 200 by 200 item the point (100, 30) becomes
    // (0, -70), inside the band at twelve o'clock.
    return performance_charts::sliceAt(values(), x - width() / 2, y - height() / 2, holeRadius, holeRadius + ringWidth);
}

void PerformancePieItem::mousePressEvent(QMouseEvent *event)
{
    m_pressed = sliceAtPoint(event->position().x(), event->position().y());
    // An ignored press goes on to the items beneath, so the hole and the corners do not block
    // them.
    if (m_pressed < 0) event->ignore();
}

void PerformancePieItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a tap that is lifted over the slice it began on counts.
    const int released = sliceAtPoint(event->position().x(), event->position().y());
    if (released >= 0 && released == m_pressed) emit sliceTapped(released);
    m_pressed = -1;
}

void PerformancePieItem::paint(QPainter *p)
{
    const QList<double> shares = values();
    double total = 0;
    // Negative shares count as nothing, as they do in sliceAt; the two must agree or taps would
    // miss the painted slices.
    for (const double v : shares) total += std::max(0.0, v);
    if (!(total > 0)) return;
    p->setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2, height() / 2);
    const double outer = holeRadius + ringWidth;
    const QRectF outerBox(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    const QRectF innerBox(centre - QPointF(holeRadius, holeRadius), QSizeF(2 * holeRadius, 2 * holeRadius));
    const QFont titleFont = [] {
        QFont f(QStringLiteral("Poppins"));
        f.setPixelSize(11);
        f.setWeight(QFont::Bold);
        return f;
    }();
    // Qt counts degrees anticlockwise from three o'clock; the ring starts at
    // twelve and runs clockwise.
    double start = 90;
    QList<double> bounds;
    for (int i = 0; i < shares.size(); ++i) {
        // Negative because a positive sweep runs anticlockwise in Qt. A quarter share gives -90,
        // from 90 at twelve o'clock to 0 at three.
        const double sweep = -std::max(0.0, shares[i]) / total * 360;
        const QVariantMap slice = m_slices.at(i).toMap();
        QPainterPath ring;
        ring.arcMoveTo(outerBox, start);
        ring.arcTo(outerBox, start, sweep);
        // arcTo joins the current point to its start with a straight edge, so running the inner
        // arc backwards traces one closed band segment.
        ring.arcTo(innerBox, start + sweep, -sweep);
        ring.closeSubpath();
        p->setPen(Qt::NoPen);
        p->setBrush(slice.value(QStringLiteral("color")).value<QColor>());
        p->drawPath(ring);
        bounds.append(start);
        const double middle = qDegreesToRadians(start + sweep / 2);
        const double r = holeRadius + ringWidth / 2;
        // The sine is subtracted because item y grows downwards; r is 70, halfway across the band.
        const QPointF at(centre.x() + r * std::cos(middle), centre.y() - r * std::sin(middle));
        // Slices of up to 12 degrees, a thirtieth of the ring, are left without a title.
        if (std::abs(sweep) > 12) {
            p->setFont(titleFont);
            p->setPen(Qt::white);
            p->drawText(QRectF(at.x() - 30, at.y() - 10, 60, 20), Qt::AlignCenter,
                        slice.value(QStringLiteral("title")).toString());
        }
        start += sweep;
    }
    // Slices stand 2 apart.
    if (shares.size() > 1) {
        // Drawn after the slices, since a later slice would cover half of an earlier gap. The
        // lines overshoot the band by 1 px, running from radius 39 to 101.
        p->setPen(QPen(m_gapColor, 2));
        for (const double angle : bounds) {
            const double a = qDegreesToRadians(angle);
            const QPointF dir(std::cos(a), -std::sin(a));
            p->drawLine(centre + dir * (holeRadius - 1), centre + dir * (outer + 1));
        }
    }
}

#include "moc_performance_chart_items.cpp"
