/*
 * Paints four small chart items, each from the properties QML sets on it. Every constructor ties
 * the item's own changed signal to update(), so setting a property schedules a repaint and paint()
 * works its geometry out again from the members and the current size. The sample chart and the
 * line sample cut their dashes through journeyDashPath, while the sparkline and the donut work out
 * their own gaps. No layout is kept between paints.
 */
#include "screens/test_journey/journey_small_charts.h"

#include "screens/test_journey/journey_palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

JourneySampleChartItem::JourneySampleChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &JourneySampleChartItem::changed, this, [this] { update(); });
}

void JourneySampleChartItem::paint(QPainter *painter)
{
    // A zero width would make the scale 0, and the label size below divides by it.
    if (width() <= 0) return;
    const JourneyPalette palette(m_dark);
    QPainter &p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a frame 320 by 120.
    const double s = width() / 320;
    p.scale(s, s);
    // A pen of width 0 is cosmetic: the grid stays one pixel wide whatever the scale.
    p.setPen(QPen(palette.grid(), 0));
    for (const double y : {10, 35, 60, 85, 110}) p.drawLine(QPointF(14, y), QPointF(306, y));
    QList<QPointF> points;
    const QList<double> values{52, 58, 55, 64, 70, 68, 76, 82};
    // Eight values span seven steps from x 14 to 306. The first, 52, lands at y 110 - 52 = 58,
    // which is where the dot and the label are placed; changing it means moving them too.
    for (qsizetype i = 0; i < values.size(); ++i) points << QPointF(14 + i * 292.0 / 7, 110 - values[i]);
    QColor colour = palette.series(JourneyGroup::full, 0);
    QColor faded = colour;
    faded.setAlphaF(0.3f);
    p.strokePath(journeyDashPath(journeySmoothPath(points), {4, 5}), QPen(faded, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(14, 58), 6, 6);
    // The label keeps 11 px on screen on a narrow card.
    QFont font = p.font();
    // At width 160 the scale is 0.5, so 11 / 0.5 = 22 units come out as 11 px. Above 320 the
    // divisor stays 1 and the text grows with the card.
    font.setPixelSize(std::max(1, int(11 / std::min(s, 1.0) * m_textScale)));
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(palette.strongInk());
    const QFontMetricsF metrics(font);
    // drawText takes the baseline, so half the height is subtracted and the ascent added to centre
    // the text on the dot.
    p.drawText(QPointF(26, 58 - metrics.height() / 2 + metrics.ascent()), QStringLiteral("You start here"));
}

JourneyLineSampleItem::JourneyLineSampleItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &JourneyLineSampleItem::changed, this, [this] { update(); });
}

void JourneyLineSampleItem::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0) return;
    QList<qreal> pattern;
    for (const QVariant &length : m_dashes)
        if (const double value = length.toDouble(); std::isfinite(value) && value > 0) pattern << value;
    QPainterPath line;
    line.moveTo(0, height() / 2);
    line.lineTo(width(), height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    // A pattern with a length that is not positive would never end: solid.
    if (pattern.size() == m_dashes.size() && pattern.size() >= 2) line = journeyDashPath(line, pattern);
    // The dashes are already cut into the path, so the pen is solid; flat caps keep them from
    // growing into the gaps.
    painter->strokePath(line, QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
}

JourneySparklineItem::JourneySparklineItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &JourneySparklineItem::changed, this, [this] { update(); });
}

// Maps 0 to h - 3 and the maximum to 3, clamping what lies outside. With h 30 and max 100, a value
// of 50 gives 27 - 0.5 * 24 = 15.
double JourneySparklineItem::yOf(double value, double max, double h)
{
    const double top = max > 0 ? max : 1;
    return (h - 3) - std::clamp(value, 0.0, top) / top * (h - 6);
}

void JourneySparklineItem::paint(QPainter *painter)
{
    const double w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    QPainter &p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    const double max = m_max > 0 ? m_max : 1;
    // A cut-off of zero or less draws no guide; one above the maximum is clamped to the top of the
    // line.
    if (m_cutoff.isValid() && !m_cutoff.isNull() && m_cutoff.toDouble() > 0) {
        const double y = yOf(m_cutoff.toDouble(), max, h);
        p.setPen(QPen(m_guide, 1));
        for (double x = 0; x < w; x += 6) p.drawLine(QPointF(x, y), QPointF(std::min(x + 3, w), y));
    }
    if (m_values.isEmpty()) return;
    const qsizetype n = m_values.size();
    // A single score has no line to draw, so it gets a faint baseline and a dot in the middle; the
    // spacing formula below would divide by n - 1 = 0.
    if (n == 1) {
        QColor faint = m_guide;
        faint.setAlphaF(0.5f);
        p.setPen(QPen(faint, 1));
        p.drawLine(QPointF(0, h - 3), QPointF(w, h - 3));
    }
    QPolygonF line;
    for (qsizetype i = 0; i < n; ++i)
        line << QPointF(n == 1 ? w / 2 : double(i) / (n - 1) * (w - 6) + 3, yOf(m_values[i].toDouble(), max, h));
    if (n >= 2) {
        p.setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(line.last(), 3, 3);
}

JourneyDonutItem::JourneyDonutItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &JourneyDonutItem::changed, this, [this] { update(); });
}

void JourneyDonutItem::paint(QPainter *painter)
{
    QPainter &p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 12 wide and centred on this 92 px circle, so the ring reaches from radius 40 to
    // 52.
    const QRectF ring(width() / 2 - 46, height() / 2 - 46, 92, 92);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_track, 12, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);
    double total = 0;
    for (const QVariant &segment : m_segments) total += segment.toMap().value(QStringLiteral("value")).toDouble();
    // Written as a negation so that a NaN total also stops here, leaving just the track.
    if (!(total > 0) || !std::isfinite(total)) return;
    // Radians from twelve o'clock, clockwise; each drawn arc stops 1/23 rad short.
    double angle = -std::numbers::pi / 2;
    for (const QVariant &entry : m_segments) {
        const QVariantMap segment = entry.toMap();
        const double value = segment.value(QStringLiteral("value")).toDouble();
        const double sweep = value / total * 2 * std::numbers::pi;
        if (value > 0) {
            // At radius 46 the gap of 1/23 rad is 2 px long. A segment narrower than the gap gets
            // length 0 instead of an arc running backwards.
            const double drawn = std::max(0.0, sweep - 1.0 / 23);
            p.setPen(QPen(QColor(segment.value(QStringLiteral("color")).toString()), 12, Qt::SolidLine, Qt::FlatCap));
            // Qt counts sixteenths of a degree, counter-clockwise from three o'clock.
            p.drawArc(ring, int(std::lround(-angle * 180 / std::numbers::pi * 16)),
                      int(std::lround(-drawn * 180 / std::numbers::pi * 16)));
        }
        // Moves on by the full sweep, not the drawn one; that leaves the gap and keeps rounding
        // from adding up.
        angle += sweep;
    }
}

#include "moc_journey_small_charts.cpp"
