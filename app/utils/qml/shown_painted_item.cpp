/*
 * Skips painting while the item is out of sight and requests a repaint when it comes into sight.
 */
#include "utils/qml/shown_painted_item.h"

#include "utils/qml/on_screen.h"

ShownPaintedItem::ShownPaintedItem(QQuickItem *parent) : QQuickPaintedItem(parent), m_sight(new OnScreen(this))
{
    connect(m_sight, &OnScreen::shownChanged, this, [this] {
        if (m_sight->shown()) update();
    });
}

QSGNode *ShownPaintedItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    // Handing back the old node keeps the last picture; before the first paint it is null and
    // nothing is drawn.
    if (!m_sight->shown()) return old;
    return QQuickPaintedItem::updatePaintNode(old, data);
}

#include "moc_shown_painted_item.cpp"
