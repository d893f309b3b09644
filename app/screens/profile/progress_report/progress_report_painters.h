#pragma once

#include "screens/profile/progress_report/progress_report_figures.h"

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One vertical bar per test type with its total score: the value axis picks
// its own step, the names run at 45 degrees under the bars, and the left
// margin widens just enough that no slanted name leaves the item.
class TypeScoreBarChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // {label, value} per type, in the service's order.
    Q_PROPERTY(QVariantList stats READ stats WRITE setStats NOTIFY statsChanged)
    Q_PROPERTY(QColor positiveColor MEMBER m_positive NOTIFY coloursChanged)
    Q_PROPERTY(QColor negativeColor MEMBER m_negative NOTIFY coloursChanged)
    Q_PROPERTY(QColor zeroLineColor MEMBER m_zeroLine NOTIFY coloursChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_grid NOTIFY coloursChanged)
    Q_PROPERTY(QColor valueTitleColor MEMBER m_valueTitle NOTIFY coloursChanged)
    Q_PROPERTY(QColor labelColor MEMBER m_label NOTIFY coloursChanged)
    Q_PROPERTY(int gridLines READ gridLines NOTIFY statsChanged)
    // The student's text scale: the slanted names grow with it, and so does
    // the room below the plot that they take.
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    // How far the bars have grown from the zero line, 0..1 (1 at rest).
    Q_PROPERTY(qreal growth READ growth WRITE setGrowth NOTIFY growthChanged)

public:
    explicit TypeScoreBarChart(QQuickItem *parent = nullptr);

    QVariantList stats() const { return m_stats; }
    void setStats(const QVariantList &stats);
    int gridLines() const;
    qreal growth() const { return m_growth; }
    void setGrowth(qreal growth);
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);
    // Where bar i stands (its centre) and its top, for the tooltip.
    Q_INVOKABLE QPointF barAnchor(int index) const;
    // The bar under a point, with 4 of extra reach; −1 for none.
    Q_INVOKABLE int barAt(double x, double y) const;

    const TypeScoreChart::Axis &axis() const { return m_axis; }
    double overhang() const;
    double slot() const;

    void paint(QPainter *painter) override;

signals:
    void statsChanged();
    void coloursChanged();
    void growthChanged();
    void textScaleChanged();

private:
    void measure();
    double plotTop() const { return 0; }
    double zeroY(double value) const;
    QRectF barRect(int index) const;

    QVariantList m_stats;
    QStringList m_labels;
    QList<double> m_values;
    QList<QSizeF> m_sizes;
    TypeScoreChart::Axis m_axis;
    double m_labelArea = 0;
    qreal m_growth = 1;
    qreal m_textScale = 1;
    QFont m_labelFont;
    QColor m_positive, m_negative, m_zeroLine, m_grid, m_valueTitle, m_label;
};

// A donut of counts: sections from the top, clockwise, 2 apart; the hole
// 0.28 and the ring 0.2 of the item's height.
class PerformanceDonut : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // {count, color} per slice; counts of 0 or less are left out.
    Q_PROPERTY(QVariantList slices READ slices WRITE setSlices NOTIFY slicesChanged)
    // How much of the ring the sections fill, 0..1 (1 at rest).
    Q_PROPERTY(qreal growth READ growth WRITE setGrowth NOTIFY growthChanged)

public:
    explicit PerformanceDonut(QQuickItem *parent = nullptr);
    QVariantList slices() const { return m_slices; }
    void setSlices(const QVariantList &slices);
    qreal growth() const { return m_growth; }
    void setGrowth(qreal growth);
    void paint(QPainter *painter) override;

signals:
    void slicesChanged();
    void growthChanged();

private:
    QVariantList m_slices;
    qreal m_growth = 1;
};
