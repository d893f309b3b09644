/*
 * Draws two maroon backdrops with QPainter and builds one label text. A repaint enters at
 * ZvCanvasPaintedItem::paint, which picks the canvas, scales the painter to the item and hands
 * over to the subclass's paintCanvas. Subclasses therefore work in canvas units and leave the
 * item's real size alone. The stage backdrop first has its rectangles computed by
 * zvStageBackdropLayout, a pure function of the canvas size, and then fills them from back to
 * front.
 */
#include "utils/custom_widgets/zolvani/zv_mentor_card.h"
#include "utils/theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace {


QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

ZvStageBackdropLayout zvStageBackdropLayout(QSizeF canvas)
{
    const double w = canvas.width(), h = canvas.height();
    ZvStageBackdropLayout l;
    const double c = 0.12 * w;
    l.curtain = c;
    // Folds alternate every 5 units and stop exactly at c.
    for (double d = 0; d < c; d += 10) {
        // The last pair is cut short at c. For a canvas 400 wide c is 48, so at d = 40 the light
        // fold keeps its 5 units and the dark one gets min(5, 3) = 3.
        const double light = std::min(5.0, c - d);
        // The mirror is measured from the right edge, so a shortened fold still ends at the
        // curtain's inner edge on both sides.
        l.lightFolds << QRectF(d, 0, light, h) << QRectF(w - d - light, 0, light, h);
        if (d + 5 < c) {
            const double dark = std::min(5.0, c - d - 5);
            l.darkFolds << QRectF(d + 5, 0, dark, h) << QRectF(w - d - 5 - dark, 0, dark, h);
        }
    }
    l.leftShadow = QRectF(QPointF(c, 0), QPointF(1.6 * c, h));
    l.rightShadow = QRectF(QPointF(w - 1.6 * c, 0), QPointF(w - c, h));
    l.spotRadius = 0.42 * w;
    // The centre lies above the top edge, so just the lower part of the circle reaches the canvas.
    l.spotCentre = QPointF(w / 2, -0.15 * h);
    return l;
}

QString zvFestoraLabel(int year, const QString &city, const QString &caption)
{
    QString label = QStringLiteral("Selection Festora %1, %2").arg(year).arg(city);
    // The caption is appended rather than passed through arg(), so a "%1" inside it stays literal.
    if (!caption.isEmpty()) label += QStringLiteral(", ") + caption;
    return label;
}

ZvCanvasPaintedItem::ZvCanvasPaintedItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ZvCanvasPaintedItem::setCanvasSize(QSizeF size)
{
    if (m_canvasSize == size) return;
    m_canvasSize = size;
    emit canvasSizeChanged();
    update();
}

QSizeF ZvCanvasPaintedItem::canvas() const
{
    // An unset QSizeF is invalid, and a zero side would give no usable scale; both fall back to
    // the item's own size.
    return m_canvasSize.isValid() && !m_canvasSize.isEmpty() ? m_canvasSize : size();
}

void ZvCanvasPaintedItem::paint(QPainter *painter)
{
    const QSizeF c = canvas();
    if (c.isEmpty() || width() <= 0 || height() <= 0) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The axes scale separately: an 800 by 400 canvas on a 400 by 100 item gets 0.5 and 0.25,
    // which stretches the picture.
    painter->scale(width() / c.width(), height() / c.height());
    paintCanvas(painter, c);
    painter->restore();
}

void ZvStageBackdrop::paintCanvas(QPainter *painter, QSizeF canvas)
{
    const double w = canvas.width(), h = canvas.height();
    const ZvStageBackdropLayout l = zvStageBackdropLayout(canvas);
    painter->setPen(Qt::NoPen);

    QLinearGradient background(0, 0, 0, h);
    background.setColorAt(0, QColor(0x6A, 0x12, 0x16));
    background.setColorAt(1, QColor(0x2A, 0x07, 0x08));
    painter->fillRect(QRectF(0, 0, w, h), background);

    for (const QRectF &r : l.lightFolds) painter->fillRect(r, withAlpha(Qt::white, 0.06));
    for (const QRectF &r : l.darkFolds) painter->fillRect(r, withAlpha(Qt::black, 0.18));

    QLinearGradient left(l.leftShadow.left(), 0, l.leftShadow.right(), 0);
    left.setColorAt(0, withAlpha(Qt::black, 0.35));
    left.setColorAt(1, withAlpha(Qt::black, 0));
    painter->fillRect(l.leftShadow, left);
    QLinearGradient right(l.rightShadow.left(), 0, l.rightShadow.right(), 0);
    right.setColorAt(0, withAlpha(Qt::black, 0));
    right.setColorAt(1, withAlpha(Qt::black, 0.35));
    painter->fillRect(l.rightShadow, right);

    QRadialGradient spot(l.spotCentre, l.spotRadius);
    spot.setColorAt(0, withAlpha(AppTheme::brandYellow, 0.32));
    spot.setColorAt(0.45, withAlpha(AppTheme::brandYellow, 0.10));
    spot.setColorAt(1, withAlpha(AppTheme::brandYellow, 0));
    painter->setBrush(spot);
    painter->drawEllipse(l.spotCentre, l.spotRadius, l.spotRadius);
}

void ZvInterviewBackdrop::paintCanvas(QPainter *painter, QSizeF canvas)
{
    const double w = canvas.width(), h = canvas.height();
    painter->setPen(Qt::NoPen);
    QLinearGradient ground(0, 0, w, h);
    ground.setColorAt(0, QColor(0x6A, 0x12, 0x16));
    ground.setColorAt(0.72, QColor(0x2A, 0x07, 0x08));
    ground.setColorAt(1, QColor(0x2A, 0x07, 0x08));
    painter->fillRect(QRectF(0, 0, w, h), ground);

    // Centred at (-0.44, 0.24) in alignment coordinates; the radius is a
    // share of the shorter side.
    const QPointF centre((1 - 0.44) / 2 * w, (1 + 0.24) / 2 * h);
    // On a 400 by 300 canvas the centre is (112, 186) and the radius 225. Past the radius the
    // gradient keeps its last, transparent stop, so filling the whole canvas leaves the ground
    // there unchanged.
    const double radius = 0.75 * std::min(w, h);
    QRadialGradient glow(centre, radius);
    const QColor gold(0xFF, 0xC4, 0x50);
    glow.setColorAt(0, withAlpha(gold, 0.28));
    glow.setColorAt(1, withAlpha(gold, 0));
    painter->fillRect(QRectF(0, 0, w, h), glow);
}

#include "moc_zv_mentor_card.cpp"
