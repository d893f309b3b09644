/*
 * Paints the score bars and the donut of counts. Setters ignore equal values, then store, signal
 * and ask for a repaint. In the bar chart, measure turns the stats into parallel lists of labels,
 * values and sizes plus the axis, and must run again whenever stats or font change. Painting,
 * tooltips and hit tests all take their bars from barRect, so they agree on where a bar stands,
 * even while it grows.
 */
#include "screens/profile/progress_report/progress_report_painters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

TypeScoreBarChart::TypeScoreBarChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_labelFont.setPixelSize(11);
    m_labelFont.setWeight(QFont::DemiBold);
    // The colours are MEMBER properties without a setter of their own, so their shared signal is
    // the place to ask for a repaint.
    connect(this, &TypeScoreBarChart::coloursChanged, this, [this] { update(); });
    // Margin and bar positions are worked out from width() on each call, so a new width needs a
    // repaint but no new measuring.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    // Gives the empty chart its implicit height of 182 before any stats arrive.
    measure();
}

void TypeScoreBarChart::setStats(const QVariantList &stats)
{
    if (stats == m_stats) return;
    m_stats = stats;
    // Has to come before the signal: gridLines is announced by statsChanged too and reads the new
    // axis.
    measure();
    emit statsChanged();
    update();
}

void TypeScoreBarChart::setTextScale(qreal scale)
{
    scale = std::max<qreal>(1, scale);
    if (scale == m_textScale) return;
    m_textScale = scale;
    // Font pixel sizes are whole numbers: a scale of 1.3 gives 14.3, hence 14.
    m_labelFont.setPixelSize(int(std::lround(11 * scale)));
    measure();
    emit textScaleChanged();
    update();
}

// Fills the three lists with one entry per stat, so index i means the same bar in each of them.
void TypeScoreBarChart::measure()
{
    m_labels.clear();
    m_values.clear();
    m_sizes.clear();
    const QFontMetricsF metrics(m_labelFont);
    for (const QVariant &entry : m_stats) {
        const QVariantMap stat = entry.toMap();
        m_labels.append(stat.value(QStringLiteral("label")).toString());
        m_values.append(TypeScoreChart::drawnValue(stat.value(QStringLiteral("value")).toDouble()));
        m_sizes.append(QSizeF(metrics.horizontalAdvance(m_labels.last()), m_labelFont.pixelSize() * 1.15));
    }
    m_axis = TypeScoreChart::axisFor(m_values);
    m_labelArea = TypeScoreChart::labelAreaHeight(m_sizes);
    // 8 above the plot keep the top value title whole.
    setImplicitHeight(8 + m_labelArea + TypeScoreChart::plotHeight);
}

int TypeScoreBarChart::gridLines() const
{
    if (m_values.isEmpty()) return 0;
    // One line more than there are steps: -20 to 60 by 20 draws 5. Rounding absorbs quotients such
    // as 2.9999999 that truncation would cut to 2.
    return int(std::llround((m_axis.maxY - m_axis.minY) / m_axis.step)) + 1;
}

double TypeScoreBarChart::overhang() const { return TypeScoreChart::leftOverhang(m_sizes, width()); }

double TypeScoreBarChart::slot() const
{
    return TypeScoreChart::slotWidth(int(m_values.size()), overhang(), width());
}

// Maps any value to its height in the item, not just zero. On an axis of 0 to 100, the value 25
// lies at 8 + 0.75 · 164 = 131.
double TypeScoreBarChart::zeroY(double value) const
{
    const double range = m_axis.maxY - m_axis.minY;
    // When all scores are 0 the axis has no range; its single line then sits at the bottom of the
    // plot.
    if (range <= 0) return 8 + TypeScoreChart::plotHeight;
    return 8 + (m_axis.maxY - value) / range * TypeScoreChart::plotHeight;
}

QRectF TypeScoreBarChart::barRect(int index) const
{
    const double left = overhang() + TypeScoreChart::axisWidth;
    // Divides all the room right of the axis evenly, without the 24..72 limits of slot(). The
    // centres match the fractions leftOverhang assumes.
    const double share = (width() - left) / std::max<qsizetype>(1, m_values.size());
    const double centre = left + share * (index + 0.5);
    // Growth scales the value and not the rectangle, so positive bars rise and negative ones sink
    // from the zero line.
    const double a = zeroY(0), b = zeroY(m_values.at(index) * m_growth);
    return QRectF(centre - TypeScoreChart::barWidth / 2, std::min(a, b), TypeScoreChart::barWidth, std::abs(a - b));
}

QPointF TypeScoreBarChart::barAnchor(int index) const
{
    if (index < 0 || index >= m_values.size()) return {};
    const QRectF bar = barRect(index);
    return {bar.center().x(), bar.top()};
}

int TypeScoreBarChart::barAt(double x, double y) const
{
    for (int i = 0; i < m_values.size(); ++i)
        if (barRect(i).adjusted(-4, -4, 4, 4).contains(x, y)) return i;
    return -1;
}

void TypeScoreBarChart::paint(QPainter *painter)
{
    if (m_values.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double left = overhang() + TypeScoreChart::axisWidth;
    // The value titles keep their size: the axis beside them is 44 wide.
    QFont titleFont = m_labelFont;
    titleFont.setWeight(QFont::Normal);
    titleFont.setPixelSize(11);
    const int lines = gridLines();
    for (int k = 0; k < lines; ++k) {
        const double value = m_axis.minY + k * m_axis.step;
        const double y = zeroY(value);
        // Adding up fractional steps can miss zero by a tiny amount, so the test allows a sliver
        // of the step, and the title is then printed from a true 0.
        const bool zero = std::abs(value) < m_axis.step * 1e-6;
        painter->setPen(QPen(zero ? m_zeroLine : m_grid, zero ? 1.2 : 1));
        painter->drawLine(QPointF(left, y), QPointF(width(), y));
        painter->setFont(titleFont);
        painter->setPen(m_valueTitle);
        painter->drawText(QRectF(overhang(), y - 8, TypeScoreChart::axisWidth - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                          TypeScoreChart::valueTitle(zero ? 0 : value));
    }
    for (int i = 0; i < m_values.size(); ++i) {
        const QRectF bar = barRect(i);
        const bool negative = m_values.at(i) < 0;
        // A zero score gets no bar, but its name is still drawn below.
        if (bar.height() > 0) {
            // Rounded on the bar's far end from the axis only.
            const double r = std::min(6.0, bar.height());
            QPainterPath path;
            path.addRoundedRect(bar, r, r);
            QPainterPath square;
            // Squares off the half next to the zero line: the upper half of a negative bar, the
            // lower half of a positive one.
            square.addRect(negative ? QRectF(bar.left(), bar.top(), bar.width(), bar.height() / 2)
                                    : QRectF(bar.left(), bar.center().y(), bar.width(), bar.height() / 2));
            painter->fillPath(path.united(square), negative ? m_negative : m_positive);
        }
        // The name hangs down to the left from under the bar at 45 degrees.
        painter->save();
        painter->setFont(m_labelFont);
        painter->setPen(m_label);
        const QSizeF size = m_sizes.at(i);
        // Moves the origin below the bar first, then turns. The text box ends at that origin, so
        // the end of the name stays under its bar.
        painter->translate(bar.center().x(), 8 + TypeScoreChart::plotHeight + 6 + size.height() / 2);
        painter->rotate(-45);
        painter->drawText(QRectF(-size.width(), -size.height() / 2, size.width(), size.height()),
                          Qt::AlignRight | Qt::AlignVCenter, m_labels.at(i));
        painter->restore();
    }
}

void TypeScoreBarChart::setGrowth(qreal growth)
{
    growth = std::clamp(growth, 0.0, 1.0);
    if (growth == m_growth) return;
    m_growth = growth;
    emit growthChanged();
    update();
}

PerformanceDonut::PerformanceDonut(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void PerformanceDonut::setGrowth(qreal growth)
{
    growth = std::clamp(growth, 0.0, 1.0);
    if (growth == m_growth) return;
    m_growth = growth;
    emit growthChanged();
    update();
}

void PerformanceDonut::setSlices(const QVariantList &slices)
{
    if (slices == m_slices) return;
    m_slices = slices;
    emit slicesChanged();
    update();
}

void PerformanceDonut::paint(QPainter *painter)
{
    double total = 0;
    // Negative counts add nothing, in step with the loop below that skips them; otherwise the
    // sweeps would not add up to a full turn.
    for (const QVariant &s : m_slices) total += std::max(0.0, s.toMap().value(QStringLiteral("count")).toDouble());
    if (total <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double size = height();
    // A pen paints half its width on either side of the arc. At height 100 the radius is 38 and
    // the ring 20, so it covers 28 to 48.
    const double ring = 0.2 * size, radius = 0.28 * size + ring / 2;
    const QPointF centre(width() / 2, height() / 2);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // A gap of 2 along the ring's middle, in degrees.
    const double gap = m_slices.size() > 1 ? 2 / radius * 180 / M_PI : 0;
    double start = 90; // the top, in Qt's counter-clockwise degrees
    for (const QVariant &entry : m_slices) {
        const QVariantMap s = entry.toMap();
        const double n = s.value(QStringLiteral("count")).toDouble();
        if (n <= 0) continue;
        // Counts of 3 and 1 give 270 and 90 degrees at full growth.
        const double sweep = n / total * 360 * m_growth;
        QPen pen(s.value(QStringLiteral("color")).value<QColor>(), ring);
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        // drawArc counts in sixteenths of a degree, and a negative span runs clockwise. Half the
        // gap is left free at each end; a slice narrower than the gap gets a span of 0 instead of
        // turning backwards.
        painter->drawArc(box, int(std::round((start - gap / 2) * 16)), int(-std::round(std::max(0.0, sweep - gap) * 16)));
        // Advances by the full sweep, gap included, so the gaps do not shift later slices.
        start -= sweep;
    }
}

#include "moc_progress_report_painters.cpp"
