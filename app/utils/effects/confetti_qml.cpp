/*
 * Passes the QML calls on to the confetti overlay, giving burst the item's bounds in scene
 * coordinates, and answers whether a layer plays.
 */
#include "utils/effects/confetti_qml.h"

#include "utils/effects/confetti.h"

#include <QQuickItem>

bool ConfettiQml::burst(QQuickItem *item)
{
    if (!item) return false;
    const QRectF bounds = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return ConfettiOverlay::burst(item, bounds) != nullptr;
}

bool ConfettiQml::celebrate(QQuickItem *item) { return ConfettiOverlay::celebrate(item) != nullptr; }

#include "moc_confetti_qml.cpp"
