/*
 * Paints one text as a slanted grid across the item. Each paint lays the text out, builds a grid
 * of origins wider than the item, drops the copies that cannot be seen and draws the rest; only
 * the text is kept between paints.
 */
#include "utils/watermark_painter.h"

#include <QFont>
#include <QPainter>
#include <QStaticText>
#include <QTransform>
#include <QtMath>

WatermarkPainter::WatermarkPainter(QQuickItem *parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
    setClip(true);
}

void WatermarkPainter::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
    update();
}

// For a 100 by 50 area and an 80 by 20 text the steps are 100 and 40: x takes -100, 0, 100 and y
// takes -50, -10, 30, 70, so 12 origins.
QList<QPointF> WatermarkPainter::tileOrigins(const QSizeF &area, const QSizeF &textSize)
{
    QList<QPointF> origins;
    const double w = area.width(), h = area.height();
    if (w <= 0 || h <= 0) return origins;
    const double stepX = textSize.width() + 20;
    const double stepY = textSize.height() + 20;
    for (double y = -h; y < 2 * h; y += stepY)
        for (double x = -w; x < 2 * w; x += stepX) origins.append({x, y});
    return origins;
}

QList<QPointF> WatermarkPainter::visibleTileOrigins(const QSizeF &area, const QSizeF &textSize)
{
    const QRectF item(QPointF(0, 0), area);
    const QRectF text(QPointF(0, 0), textSize);
    const double degrees = qRadiansToDegrees(kAngleRadians);
    QList<QPointF> visible;
    for (const QPointF &origin : tileOrigins(area, textSize)) {
        // Points are turned first and then moved, matching translate and rotate in paint(); change
        // both together. The box encloses the turned text, so a copy near a corner may be kept
        // needlessly.
        const QRectF turned = QTransform().translate(origin.x(), origin.y()).rotate(degrees).mapRect(text);
        if (turned.intersects(item)) visible.append(origin);
    }
    return visible;
}

void WatermarkPainter::paint(QPainter *painter)
{
    QFont font = painter->font();
    font.setPixelSize(34);
    font.setWeight(QFont::Bold);
    // Laid out once; every copy reuses it.
    QStaticText laidOut(m_text);
    laidOut.setTextFormat(Qt::PlainText);
    // Must come before size() is read below, so that the grid steps fit this font.
    laidOut.prepare(QTransform(), font);
    painter->setFont(font);
    painter->setPen(QColor(0x9E, 0x9E, 0x9E, qRound(255 * 0.05)));
    const double degrees = qRadiansToDegrees(kAngleRadians);
    for (const QPointF &origin : visibleTileOrigins(size(), laidOut.size())) {
        painter->save();
        painter->translate(origin);
        painter->rotate(degrees);
        painter->drawStaticText(QPointF(0, 0), laidOut);
        painter->restore();
    }
}

#include "moc_watermark_painter.cpp"
