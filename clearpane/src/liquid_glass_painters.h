#pragma once

#include "liquid_glass_settings.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariant>

// The rounded rectangle of a glass body from (0, 0); no radius means a capsule.
QPainterPath glassShape(QSizeF size, std::optional<qreal> radius);
QPainterPath glassShape(const QRectF &rect, qreal cornerRadius);

std::optional<qreal> optionalReal(const QVariant &value);

// What the fallback painter lays down: fill, sheen and rim light.
struct FallbackPaintPlan {
    bool lightTint = false;
    bool darkSolid = false;
    QColor fill;
    QPointF sheenFrom; // on the light's side
    QPointF sheenTo;
    QColor sheenColor; // fades to transparent white at sheenTo
    QColor rimColor;   // opacity 1; the stops below scale it
    qreal rimStops[3] = {0, 0, 0};

    static FallbackPaintPlan make(const LiquidGlassSettings &settings, QSizeF size, bool solid);
};

// The drop shadow of a glass body, painted only outside the body so it never
// darkens the see-through glass. The item reaches `extent` beyond the body on
// every side; the body is the item's rectangle inset by it.
class LiquidGlassShadowPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LiquidGlassShadow shadow READ shadow WRITE setShadow NOTIFY shadowChanged)
    Q_PROPERTY(QVariant radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal extent READ extent NOTIFY shadowChanged)
public:
    explicit LiquidGlassShadowPainter(QQuickItem *parent = nullptr);

    LiquidGlassShadow shadow() const { return m_shadow; }
    void setShadow(const LiquidGlassShadow &shadow);
    QVariant radius() const;
    void setRadius(const QVariant &radius);
    qreal extent() const;
    static qreal extentFor(const LiquidGlassShadow &shadow);

    void paint(QPainter *painter) override;

signals:
    void shadowChanged();
    void radiusChanged();

private:
    LiquidGlassShadow m_shadow;
    std::optional<qreal> m_radius;
};

// Tint fill, sheen from the light's direction and a rim light.
class LiquidGlassFallbackPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LiquidGlassSettings settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QVariant radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool solid READ solid WRITE setSolid NOTIFY solidChanged)
public:
    explicit LiquidGlassFallbackPainter(QQuickItem *parent = nullptr);

    LiquidGlassSettings settings() const { return m_settings; }
    void setSettings(const LiquidGlassSettings &settings);
    QVariant radius() const;
    void setRadius(const QVariant &radius);
    bool solid() const { return m_solid; }
    void setSolid(bool solid);

    void paint(QPainter *painter) override;

signals:
    void settingsChanged();
    void radiusChanged();
    void solidChanged();

private:
    LiquidGlassSettings m_settings;
    std::optional<qreal> m_radius;
    bool m_solid = false;
};

// The pressed-in look: a soft dark crescent along the inner edge on the side
// the light comes from.
class LiquidGlassInnerShadowPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal depth READ depth WRITE setDepth NOTIFY changed)
    Q_PROPERTY(qreal lightAngle READ lightAngle WRITE setLightAngle NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
public:
    explicit LiquidGlassInnerShadowPainter(QQuickItem *parent = nullptr);

    QVariant radius() const;
    void setRadius(const QVariant &radius);
    qreal depth() const { return m_depth; }
    void setDepth(qreal depth);
    qreal lightAngle() const { return m_lightAngle; }
    void setLightAngle(qreal angle);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // Paints the inner shadow of `shape` (depth 6: inflate 12, shift 2.7, sigma 3.6).
    static void paintInnerShadow(QPainter *painter, const QPainterPath &shape, qreal cornerRadius,
                                 const QRectF &rect, const QColor &color, qreal lightAngle,
                                 qreal devicePixelRatio);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    std::optional<qreal> m_radius;
    qreal m_depth = 6;
    qreal m_lightAngle = LiquidGlassSettings::upperLeftLight;
    QColor m_color = QColor::fromRgba(0x2E000000);
};

// The radial glow of a halo: colour c fading out from the centre.
class LiquidGlassGlowPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal intensity READ intensity WRITE setIntensity NOTIFY changed)
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY changed)
public:
    explicit LiquidGlassGlowPainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // glow × strength: the opacity at the centre.
    qreal intensity() const { return m_intensity; }
    void setIntensity(qreal intensity);
    // Fraction of the shorter side.
    qreal glowRadius() const { return m_glowRadius; }
    void setGlowRadius(qreal radius);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QColor m_color = Qt::white;
    qreal m_intensity = 0;
    qreal m_glowRadius = 0.85;
};
