#pragma once

#include "utils/images/cached_network_image.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws the picture a network image loaded, clipped to a rounded rectangle
// (a circle by default) with a smooth edge. Painted by the item itself so
// that the shape holds on every scene-graph backend, the software one
// included, where a clip can only be a rectangle.
class ZvRoundedPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CachedNetworkImage *source READ source WRITE setSource NOTIFY sourceChanged)
    // Corner radius; negative: half the shorter side (a circle or a pill).
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool contain READ contain WRITE setContain NOTIFY containChanged)
    // False: only the upper corners are round, for a picture whose lower
    // edge meets another part of the same rounded shape.
    Q_PROPERTY(bool roundBottom READ roundBottom WRITE setRoundBottom NOTIFY roundBottomChanged)
public:
    explicit ZvRoundedPicture(QQuickItem *parent = nullptr);
    CachedNetworkImage *source() const { return m_source; }
    void setSource(CachedNetworkImage *source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool contain() const { return m_contain; }
    void setContain(bool contain);
    bool roundBottom() const { return m_roundBottom; }
    void setRoundBottom(bool round);
    void paint(QPainter *painter) override;

    // The target rectangle of a picture of that size in a box: covering it
    // (cut at the sides) or contained in it (centred).
    static QRectF placement(const QSizeF &picture, const QSizeF &box, bool contain);

signals:
    void sourceChanged();
    void radiusChanged();
    void containChanged();
    void roundBottomChanged();

private:
    QPointer<CachedNetworkImage> m_source;
    qreal m_radius = -1;
    bool m_contain = false;
    bool m_roundBottom = true;
};
