#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The warm glow rising from the window's bottom edge; the item is the band
// along that edge (0.44 of the window's height).
class FloorGlow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double strength READ strength WRITE setStrength NOTIFY strengthChanged)
public:
    explicit FloorGlow(QQuickItem *parent = nullptr);
    double strength() const { return m_strength; }
    void setStrength(double s);
    // 0.5 × strength; nothing is drawn at 0 or below.
    static double opacityFor(double strength) { return 0.5 * strength; }
    // The top of the painted part of a w × h band: above it the glow is empty.
    static double clipTop(double w, double h);
    void paint(QPainter *painter) override;
signals:
    void strengthChanged();

private:
    double m_strength = 0;
};

// The splash colours that QML asks for by the light factor.
class SplashColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QColor companyLine(double light) const;
};

namespace splash_company_line {
inline const QString kText = QStringLiteral("TORVIK PVT LTD");
QColor colour(double light);
} // namespace splash_company_line
