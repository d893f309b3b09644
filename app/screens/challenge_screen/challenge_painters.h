#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QSizeF>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The painted decorations of the challenge pages.
namespace challenge_paint {

// One ring of the start button's waves at animation value `value` (0 to 1).
struct WaveRing {
    double radius;
    double strokeWidth;
    double opacity;
};
QList<WaveRing> waveRings(double value);

// One arc of the donut: start and span in radians, clockwise from the top.
struct DonutArc {
    double start;
    double span;
    int segment;
};
// Empty when the counts add up to nothing (the whole ring is the track).
QList<DonutArc> donutArcs(const QList<int> &counts);

} // namespace challenge_paint

// The two panels of the versus scene, split along a line falling from right
// to left; a band 2 % of the height along the seam belongs to neither. The
// paths depend only on the size.
struct TopDiagonalClipper {
    static QPolygonF getClip(const QSizeF &size);
};
struct BottomDiagonalClipper {
    static QPolygonF getClip(const QSizeF &size);
};

// One panel of the versus scene: its diagonal shape filled with one colour.
// Only the shape takes pointer input.
class ChallengeDiagonalPanel : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool lower MEMBER m_lower NOTIFY shapeChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY shapeChanged)
public:
    explicit ChallengeDiagonalPanel(QQuickItem *parent = nullptr);
    QPolygonF clip() const;
    void paint(QPainter *painter) override;
    bool contains(const QPointF &point) const override;
signals:
    void shapeChanged();

private:
    bool m_lower = false;
    QColor m_color;
};

// Three rings growing out of the start button and fading as they widen.
class ChallengeWavePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY colorChanged)
public:
    explicit ChallengeWavePainter(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {}
    double value() const { return m_value; }
    void setValue(double value);
    void paint(QPainter *painter) override;
signals:
    void valueChanged();
    void colorChanged();

private:
    double m_value = 0;
    QColor m_color = QColor(0xF0C24A);
};

// Lines every 20 px across the box.
class ChallengeGridPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY colorChanged)
public:
    explicit ChallengeGridPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
signals:
    void colorChanged();

private:
    QColor m_color;
};

// The ring of a match summary: [{count, color}] segments over a track.
class ChallengeDonutPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments MEMBER m_segments NOTIFY segmentsChanged)
    Q_PROPERTY(QColor trackColor MEMBER m_track NOTIFY segmentsChanged)
public:
    explicit ChallengeDonutPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
signals:
    void segmentsChanged();

private:
    QVariantList m_segments;
    QColor m_track;
};
