#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The small area chart of an activity page: the series as a line in the
// upper part of the item (its lowest point at 0.6 of the height, 4 px kept
// free at the ends), a fading fill below it and a dot on the last point.
class ProfileAreaChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit ProfileAreaChart(QQuickItem *parent = nullptr);

    QVariantList values() const { return m_valuesList; }
    void setValues(const QVariantList &values);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // Where the points lie on a canvas of `width` × `height`; none for fewer
    // than two values. One value is drawn as two equal ones (a flat line).
    static QList<QPointF> points(QList<double> values, double width, double height);

    void paint(QPainter *painter) override;

signals:
    void valuesChanged();
    void colorChanged();

private:
    QVariantList m_valuesList;
    QList<double> m_values;
    QColor m_color = QColor(0x5A3FC0);
};
