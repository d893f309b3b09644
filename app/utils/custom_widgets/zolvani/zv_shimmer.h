#pragma once

#include "utils/qml/shown_painted_item.h"

#include <QColor>
#include <QLinearGradient>
#include <QtQml/qqmlregistration.h>

// The skeleton box and its sweeping band, painted inside the rounded shape
// itself: a clip of the scene graph is only ever a rectangle, so the band
// would show in the corners.
class ZvShimmerPainter : public ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double t READ t WRITE setT NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor base READ base WRITE setBase NOTIFY changed)
    Q_PROPERTY(QColor highlight READ highlight WRITE setHighlight NOTIFY changed)
    Q_PROPERTY(bool band READ band WRITE setBand NOTIFY changed)
public:
    explicit ZvShimmerPainter(QQuickItem *parent = nullptr);
    double t() const { return m_t; }
    void setT(double t);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor base() const { return m_base; }
    void setBase(const QColor &color);
    QColor highlight() const { return m_highlight; }
    void setHighlight(const QColor &color);
    bool band() const { return m_band; }
    void setBand(bool band);
    void paint(QPainter *painter) override;

    // The band at time t in a box: from (v − 0.6, −0.3) to (v + 0.6, 0.3)
    // in box units (−1 left or top, +1 right or bottom), v = 2.4 t − 1.2.
    static QLinearGradient bandGradient(double t, QSizeF box, const QColor &highlight);

    // Whether the scene holds a painted picture of the box. A hidden box lets
    // its picture go: the band is hidden whenever it stops (loaded content,
    // a covered page, reduce-motion), and every skeleton of a page kept its
    // full-size picture for as long as the page lived.
    bool holdsPicture() const { return m_holdsPicture; }

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

signals:
    void changed();

private:
    double m_t = 0;
    double m_radius = 8;
    QColor m_base;
    QColor m_highlight;
    bool m_band = true;
    bool m_holdsPicture = false;
};
