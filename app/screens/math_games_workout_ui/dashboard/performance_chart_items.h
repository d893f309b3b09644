#pragma once

#include "screens/math_games_workout_ui/dashboard/performance_charts.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A chart of the "Over time" card: grid, labels, the line with its area or
// the bars, and the tooltip of the point under the pointer.
class PerformanceChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant chart READ chart WRITE setChart NOTIFY chartChanged)
    Q_PROPERTY(QColor labelColor MEMBER m_labelColor NOTIFY styleChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor NOTIFY styleChanged)
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY styleChanged)
    // The point whose tooltip shows, -1 for none.
    Q_PROPERTY(int hoveredIndex READ hoveredIndex NOTIFY hoveredChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY hoveredChanged)

public:
    explicit PerformanceChartItem(QQuickItem *parent = nullptr);

    QVariant chart() const { return QVariant::fromValue(m_chart); }
    void setChart(const QVariant &chart);
    int hoveredIndex() const { return m_hovered; }
    QString tooltip() const;

    // Where the plot lies inside an item of `size`.
    static QRectF plotArea(const performance_charts::Chart &chart, QSizeF size);
    // The point's place in the item.
    static QPointF pointAt(const performance_charts::Chart &chart, QSizeF size, int index);
    // The point a pointer at `at` shows: on a line the one nearest across
    // within 10 px, on bars the bar it touches (4 px around it count).
    static int indexAt(const performance_charts::Chart &chart, QSizeF size, QPointF at);

    void paint(QPainter *painter) override;

signals:
    void chartChanged();
    void styleChanged();
    void hoveredChanged();

protected:
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setHovered(int index);
    // The value drawn for a point while a change animates.
    double shownValue(int index) const;

    performance_charts::Chart m_chart;
    // Where the points stood before the last change, and how far the
    // change has gone (1 when it is done).
    QList<double> m_from;
    double m_progress = 1;
    QVariantAnimation m_change;
    QColor m_labelColor{0x6B, 0x6A, 0x66};
    QColor m_gridColor{0xEC, 0xEA, 0xE5};
    bool m_dark = false;
    int m_hovered = -1;
};

// The share of practice by module as a ring of slices; a tap lifted over a
// slice reports it.
class PerformancePieItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // [{value, color, title}] in the legend's order.
    Q_PROPERTY(QVariantList slices READ slices WRITE setSlices NOTIFY slicesChanged)
    // The card behind the ring, drawn between the slices.
    Q_PROPERTY(QColor gapColor MEMBER m_gapColor NOTIFY slicesChanged)

public:
    static constexpr double holeRadius = 40;
    static constexpr double ringWidth = 60;

    explicit PerformancePieItem(QQuickItem *parent = nullptr);

    QVariantList slices() const { return m_slices; }
    void setSlices(const QVariantList &slices);
    // The slice under a point of the item, -1 for none.
    Q_INVOKABLE int sliceAtPoint(qreal x, qreal y) const;

    void paint(QPainter *painter) override;

signals:
    void slicesChanged();
    void sliceTapped(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<double> values() const;

    QVariantList m_slices;
    QColor m_gapColor{Qt::white};
    int m_pressed = -1;
};
