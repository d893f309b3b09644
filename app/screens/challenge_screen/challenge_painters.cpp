/*
 * Draws the challenge screens' decorations: pulsing rings, a grid, a donut chart and two slanted
 * panels. The ring and arc geometry is worked out in free functions that need no painter, and the
 * items only turn the results into strokes. Changes to an item's properties schedule a repaint.
 */
#include "screens/challenge_screen/challenge_painters.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace challenge_paint {

// Gives three rings a third of a cycle apart. Over its cycle a ring grows from radius 44 towards
// 66 while its stroke thins and its opacity falls to nothing, so the jump back to the start is not
// seen. Halfway, the eased progress is 0.875, giving radius 63.25, stroke 1.6 and opacity 0.1125.
QList<WaveRing> waveRings(double value)
{
    QList<WaveRing> rings;
    const QEasingCurve easeOut(QEasingCurve::OutCubic);
    for (int i = 0; i < 3; ++i) {
        const double t = std::fmod(value + i / 3.0, 1.0);
        const double eased = t == 0.0 || t == 1.0 ? t : easeOut.valueForProgress(t);
        rings << WaveRing{44 + 22 * eased, 2.2 - 1.2 * t, 0.45 * (1 - t) * (1 - t)};
    }
    return rings;
}

// Angles are radians, clockwise from twelve o'clock. Counts of 3, 0 and 1 give two arcs: a span of
// about 4.71 less the gap of 0.06 for index 0, and 1.57 less the gap for index 2. Zero and
// negative counts get no arc, but the index still refers to the given list, so colours stay
// matched.
QList<DonutArc> donutArcs(const QList<int> &counts)
{
    qint64 total = 0;
    int nonZero = 0;
    for (int count : counts) {
        total += std::max(0, count);
        nonZero += count > 0;
    }
    QList<DonutArc> arcs;
    if (total == 0) return arcs;
    // Segments stand apart only when there are at least two to part.
    const double gap = nonZero >= 2 ? 0.06 : 0.0;
    double start = -M_PI / 2;
    for (int i = 0; i < counts.size(); ++i) {
        if (counts[i] <= 0) continue;
        const double span = 2 * M_PI * counts[i] / double(total);
        arcs << DonutArc{start + gap / 2, span - gap, i};
        start += span;
    }
    return arcs;
}

} // namespace challenge_paint

void ChallengeWavePainter::setValue(double value)
{
    if (m_value == value) return;
    m_value = value;
    emit valueChanged();
    update();
}

void ChallengeWavePainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2, height() / 2);
    for (const auto &ring : challenge_paint::waveRings(m_value)) {
        QColor colour = m_color;
        colour.setAlphaF(float(ring.opacity));
        painter->setPen(QPen(colour, ring.strokeWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(centre, ring.radius, ring.radius);
    }
}

ChallengeGridPainter::ChallengeGridPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    connect(this, &ChallengeGridPainter::colorChanged, this, [this] { update(); });
}

void ChallengeGridPainter::paint(QPainter *painter)
{
    painter->setPen(QPen(m_color, 1));
    // Lines start one step in and stop short of the far edge: a width of 60 gets lines at 20 and
    // 40 only.
    for (double x = 20; x < width(); x += 20) painter->drawLine(QPointF(x, 0), QPointF(x, height()));
    for (double y = 20; y < height(); y += 20) painter->drawLine(QPointF(0, y), QPointF(width(), y));
}

ChallengeDonutPainter::ChallengeDonutPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    connect(this, &ChallengeDonutPainter::segmentsChanged, this, [this] { update(); });
}

void ChallengeDonutPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Half the 11-wide pen falls outside the oval, so the inset of 5.5 keeps the whole stroke
    // within the item.
    const QRectF oval = QRectF(0, 0, width(), height()).adjusted(5.5, 5.5, -5.5, -5.5);
    QList<int> counts;
    QList<QColor> colours;
    for (const QVariant &segment : std::as_const(m_segments)) {
        counts << segment.toMap().value(QStringLiteral("count")).toInt();
        colours << segment.toMap().value(QStringLiteral("color")).value<QColor>();
    }
    const auto arcs = challenge_paint::donutArcs(counts);
    // With nothing to count, the full ring is drawn in the track colour.
    if (arcs.isEmpty()) {
        painter->setPen(QPen(m_track, 11, Qt::SolidLine, Qt::FlatCap));
        painter->drawEllipse(oval);
        return;
    }
    // QPainter counts sixteenths of a degree, anticlockwise from three o'clock.
    const auto sixteenths = [](double radians) { return int(std::lround(-radians * 180.0 / M_PI * 16)); };
    for (const auto &arc : arcs) {
        painter->setPen(QPen(colours.value(arc.segment), 11, Qt::SolidLine, Qt::FlatCap));
        painter->drawArc(oval, sixteenths(arc.start), sixteenths(arc.span));
    }
}

// The slanted edge runs parallel to the lower panel's, 0.02 of the height above it. At a height of
// 500 it falls from 195 on the right to 295 on the left, against 205 and 305 below, leaving a
// 10-pixel band; change both shapes together.
QPolygonF TopDiagonalClipper::getClip(const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    return QPolygonF({{0, 0}, {w, 0}, {w, 0.39 * h}, {0, 0.59 * h}, {0, 0}});
}

QPolygonF BottomDiagonalClipper::getClip(const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    return QPolygonF({{0, 0.61 * h}, {w, 0.41 * h}, {w, h}, {0, h}, {0, 0.61 * h}});
}

ChallengeDiagonalPanel::ChallengeDiagonalPanel(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    connect(this, &ChallengeDiagonalPanel::shapeChanged, this, [this] { update(); });
}

// Painting and hit testing both use this polygon, so the area that reacts is the area that is
// drawn.
QPolygonF ChallengeDiagonalPanel::clip() const
{
    const QSizeF box(width(), height());
    return m_lower ? BottomDiagonalClipper::getClip(box) : TopDiagonalClipper::getClip(box);
}

void ChallengeDiagonalPanel::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawPolygon(clip());
}

// Qt Quick asks this for pointer hits, so a point in the item's box but beyond the slanted edge
// does not count as inside.
bool ChallengeDiagonalPanel::contains(const QPointF &point) const
{
    return clip().containsPoint(point, Qt::OddEvenFill);
}

#include "moc_challenge_painters.cpp"
