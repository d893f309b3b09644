#pragma once

#include "utils/qml/shown_painted_item.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The hand-drawn charts of the analysis screen.

// A half dial of 24 ticks, the lit share in the brand gradient.
class RankGaugeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RankGaugePainter)
    Q_PROPERTY(qreal fraction MEMBER m_fraction WRITE setFraction NOTIFY changed)
    Q_PROPERTY(QColor trackColor MEMBER m_track WRITE setTrackColor NOTIFY changed)
public:
    explicit RankGaugeItem(QQuickItem *parent = nullptr);
    void setFraction(qreal fraction);
    void setTrackColor(const QColor &color);
    void paint(QPainter *painter) override;
signals:
    void changed();

private:
    qreal m_fraction = 0;
    QColor m_track;
};

// A donut track with a progress arc from 12 o'clock.
class AnalysisRingItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AnalysisRingPainter)
    Q_PROPERTY(qreal value MEMBER m_value WRITE setValue NOTIFY changed)
    Q_PROPERTY(QColor trackColor MEMBER m_track WRITE setTrackColor NOTIFY changed)
    // Transparent: the brand sweep gradient.
    Q_PROPERTY(QColor arcColor MEMBER m_arc WRITE setArcColor NOTIFY changed)
public:
    explicit AnalysisRingItem(QQuickItem *parent = nullptr);
    void setValue(qreal value);
    void setTrackColor(const QColor &color);
    void setArcColor(const QColor &color);
    void paint(QPainter *painter) override;
signals:
    void changed();

private:
    qreal m_value = 0;
    QColor m_track;
    QColor m_arc = Qt::transparent;
};

// The cohort's marks distribution as a filled frequency polygon with both
// axes and the student's marker.
class MarksHistogramItem : public ShownPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarksHistogramPainter)
    Q_PROPERTY(QVariantList bins MEMBER m_bins WRITE setBins NOTIFY changed)
    Q_PROPERTY(qreal maxMarks MEMBER m_max WRITE setMaxMarks NOTIFY changed)
    Q_PROPERTY(qreal score MEMBER m_score WRITE setScore NOTIFY changed)
    Q_PROPERTY(QColor gridColor MEMBER m_grid WRITE setGridColor NOTIFY changed)
    Q_PROPERTY(QColor labelColor MEMBER m_label WRITE setLabelColor NOTIFY changed)
    Q_PROPERTY(QColor markerColor MEMBER m_marker WRITE setMarkerColor NOTIFY changed)
    Q_PROPERTY(QColor haloColor MEMBER m_halo WRITE setHaloColor NOTIFY changed)
    Q_PROPERTY(QColor lineColor MEMBER m_line WRITE setLineColor NOTIFY changed)
    Q_PROPERTY(qreal lineHeight READ lineHeight CONSTANT)
public:
    explicit MarksHistogramItem(QQuickItem *parent = nullptr);
    void setBins(const QVariantList &bins);
    void setMaxMarks(qreal value);
    void setScore(qreal value);
    void setGridColor(const QColor &c);
    void setLabelColor(const QColor &c);
    void setMarkerColor(const QColor &c);
    void setHaloColor(const QColor &c);
    void setLineColor(const QColor &c);
    qreal lineHeight() const;
    void paint(QPainter *painter) override;
    // The marker's x on a plot from `left` to `right`.
    static qreal markerX(qreal score, qreal maximum, qreal left, qreal right);
signals:
    void changed();

private:
    QVariantList m_bins;
    qreal m_max = 1, m_score = 0;
    QColor m_grid, m_label, m_marker, m_halo, m_line;
};
