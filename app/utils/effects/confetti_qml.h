#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// QML: `ConfettiOverlay.burst(item)` out of an element, or
// `ConfettiOverlay.celebrate(item)` from the bottom corners of its window.
class ConfettiQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ConfettiOverlay)
    QML_SINGLETON
public:
    // The burst starts at the centre of `item`'s bounds in the window.
    Q_INVOKABLE bool burst(QQuickItem *item);
    Q_INVOKABLE bool celebrate(QQuickItem *item);
};
