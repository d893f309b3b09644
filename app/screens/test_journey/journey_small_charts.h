#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the empty journey's chart will look like: a dashed sample line that
// rises from "You start here".
class JourneySampleChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)
    Q_PROPERTY(double textScale MEMBER m_textScale NOTIFY changed)
public:
    explicit JourneySampleChartItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
signals:
    void changed();

private:
    bool m_dark = false;
    double m_textScale = 1;
};

// A key's sample of a line: straight across the middle, solid or cut into
// dashes by its pattern, with plain ends.
class JourneyLineSampleItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    // Alternating dash and gap lengths; empty: solid.
    Q_PROPERTY(QVariantList dashes MEMBER m_dashes NOTIFY changed)
    Q_PROPERTY(double lineWidth MEMBER m_lineWidth NOTIFY changed)

public:
    explicit JourneyLineSampleItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QColor m_color;
    QVariantList m_dashes;
    double m_lineWidth = 2;
};

// A package's scores on the journeys list, left to right, the last one
// marked, with the cut-off as a dashed guide.
class JourneySparklineItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values MEMBER m_values NOTIFY changed)
    Q_PROPERTY(double max MEMBER m_max NOTIFY changed)
    // Absent: no guide.
    Q_PROPERTY(QVariant cutoff MEMBER m_cutoff NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QColor guideColor MEMBER m_guide NOTIFY changed)
public:
    explicit JourneySparklineItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
    // The height of a value on a line `h` high: 3 px inside both edges.
    static double yOf(double value, double max, double h);
signals:
    void changed();

private:
    QVariantList m_values;
    double m_max = 1;
    QVariant m_cutoff;
    QColor m_color;
    QColor m_guide;
};

// A ring of segments in drawing order from twelve o'clock, each ending a
// little before the next, over a track.
class JourneyDonutItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // [{value, color}]
    Q_PROPERTY(QVariantList segments MEMBER m_segments NOTIFY changed)
    Q_PROPERTY(QColor track MEMBER m_track NOTIFY changed)
public:
    explicit JourneyDonutItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
signals:
    void changed();

private:
    QVariantList m_segments;
    QColor m_track;
};
