#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace RingStat {
inline constexpr double ringSize = 62;
// The filled part of the ring, 0 to 100: the given percent, else value out
// of total rounded to a whole percent (halves away from zero), else 0.
double percentOf(std::optional<double> percent, std::optional<qint64> value, std::optional<qint64> total);
QString centerTextOf(const std::optional<QString> &centerText, std::optional<qint64> value);
// 13 px up to four characters, 11 px from five on.
double centerFontSize(const QString &centerText);
// The third line: the caption, else "(out of <total>)", else none.
std::optional<QString> captionOf(const std::optional<QString> &caption, std::optional<qint64> total);
} // namespace RingStat

namespace RadarRipple {
inline constexpr int periodMs = 2000;
inline constexpr double guideFractions[] = {0.35, 0.65, 0.95};
struct Ripple {
    double radius;
    double opacity;
    bool operator==(const Ripple &) const = default;
};
// The three ripples at progress t of a period, for the outer radius R: a
// third of a period apart, each growing from the centre and fading out.
QList<Ripple> ripplesAt(double t, double outerRadius);
// Top-left corner of an avatar of `radius` whose centre lies on the middle
// guide ring of a `sceneSize` scene, at `angleDegrees` clockwise from +x.
QPointF ringAvatarTopLeft(double sceneSize, double angleDegrees, double radius);
} // namespace RadarRipple

class ZvRingKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Absent numbers are null or undefined.
    Q_INVOKABLE double percentOf(const QVariant &percent, const QVariant &value, const QVariant &total) const;
    Q_INVOKABLE QString centerTextOf(const QVariant &centerText, const QVariant &value) const;
    Q_INVOKABLE double centerFontSize(const QString &centerText) const { return RingStat::centerFontSize(centerText); }
    // The caption line, or undefined for none.
    Q_INVOKABLE QVariant captionOf(const QVariant &caption, const QVariant &total) const;
    Q_INVOKABLE QPointF ringAvatarTopLeft(double sceneSize, double angleDegrees, double radius) const
    {
        return RadarRipple::ringAvatarTopLeft(sceneSize, angleDegrees, radius);
    }
};

// The ring of a ring statistic: the track circle and the arc of `percent`
// from 12 o'clock, clockwise.
class ZvRingPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double percent READ percent WRITE setPercent NOTIFY percentChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
public:
    explicit ZvRingPainter(QQuickItem *parent = nullptr);
    double percent() const { return m_percent; }
    void setPercent(double percent);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    void paint(QPainter *painter) override;

signals:
    void percentChanged();
    void colorChanged();
    void darkChanged();

private:
    double m_percent = 0;
    QColor m_color = Qt::black;
    bool m_dark = false;
};

// The radar's guide rings and expanding ripples at `progress`.
class ZvRipplePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor rippleColor READ rippleColor WRITE setRippleColor NOTIFY rippleColorChanged)
    Q_PROPERTY(QColor ringColor READ ringColor WRITE setRingColor NOTIFY ringColorChanged)
public:
    explicit ZvRipplePainter(QQuickItem *parent = nullptr);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    QColor rippleColor() const { return m_rippleColor; }
    void setRippleColor(const QColor &color);
    QColor ringColor() const { return m_ringColor; }
    void setRingColor(const QColor &color);
    void paint(QPainter *painter) override;

signals:
    void progressChanged();
    void rippleColorChanged();
    void ringColorChanged();

private:
    double m_progress = 0;
    QColor m_rippleColor = QColor(0xE8, 0xA5, 0x00);
    QColor m_ringColor = Qt::gray;
};
