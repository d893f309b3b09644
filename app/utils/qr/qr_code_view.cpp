/*
 * Keeps a text, its encoded modules, two colours and a margin, and paints them as a centred
 * square. The text is encoded when it changes and not in paint, so a new colour, margin or size
 * reuses the stored modules.
 */
#include "utils/qr/qr_code_view.h"

#include <QPainter>

QrCodeView::QrCodeView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void QrCodeView::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    m_code = QrCode::encode(text);
    emit textChanged();
    update();
}

void QrCodeView::setDarkColor(const QColor &color)
{
    if (color == m_dark) return;
    m_dark = color;
    emit colorsChanged();
    update();
}

void QrCodeView::setLightColor(const QColor &color)
{
    if (color == m_light) return;
    m_light = color;
    emit colorsChanged();
    update();
}

void QrCodeView::setQuietModules(int modules)
{
    // Clamped before the comparison, so -3 on a margin of 0 counts as no change.
    modules = qMax(0, modules);
    if (modules == m_quiet) return;
    m_quiet = modules;
    emit colorsChanged();
    update();
}

void QrCodeView::paint(QPainter *painter)
{
    const qreal side = qMin(width(), height());
    if (side <= 0) return;
    painter->save();
    // An item 300 by 200 gets a square of 200 that starts at x = 50.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->fillRect(QRectF(0, 0, side, side), m_light);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(m_code.darkPath(side, m_quiet), m_dark);
    painter->restore();
}

#include "moc_qr_code_view.cpp"
