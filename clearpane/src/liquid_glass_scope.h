#pragma once

#include "liquid_glass_quality.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>

// Hands a glass quality, and the brightness glass is drawn for, down the
// item tree. Dependents hear of a change only when the value really changed.
class LiquidGlassQualityScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LiquidGlassQuality quality READ quality WRITE setQuality NOTIFY qualityChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
public:
    explicit LiquidGlassQualityScope(QQuickItem *parent = nullptr);

    LiquidGlassQuality quality() const { return m_quality; }
    void setQuality(const LiquidGlassQuality &quality);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

signals:
    void qualityChanged();
    void darkChanged();

private:
    LiquidGlassQuality m_quality = LiquidGlassQuality::unrestricted();
    bool m_dark = false;
};

// Placed by a solid glass surface around its content: what sits inside knows
// it is on an opaque surface of this colour. An inactive marker marks nothing
// (a surface keeps one marker and switches it with its road).
class LiquidGlassSolidSurface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit LiquidGlassSolidSurface(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void colorChanged();
    void activeChanged();

private:
    QColor m_color;
    bool m_active = true;
};

// What an item inherits from the glass markers above it (itself included):
// the quality of the nearest scope (unrestricted without one), its brightness
// (light without one) and the colour of the nearest solid surface. Follows
// reparenting anywhere up the chain, since pages are often built before they
// are placed.
class LiquidGlassContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LiquidGlassContext is only available as an attached property")
    QML_ATTACHED(LiquidGlassContext)
    Q_PROPERTY(LiquidGlassQuality quality READ quality NOTIFY qualityChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(bool onSolidSurface READ onSolidSurface NOTIFY solidColorChanged)
    Q_PROPERTY(QColor solidColor READ solidColorOrInvalid NOTIFY solidColorChanged)
public:
    explicit LiquidGlassContext(QObject *attachee);
    static LiquidGlassContext *qmlAttachedProperties(QObject *object);
    // The context of an item, created on first use.
    static LiquidGlassContext *of(QObject *item);

    LiquidGlassQuality quality() const { return m_quality; }
    GlassBrightness brightness() const { return m_dark ? GlassBrightness::dark : GlassBrightness::light; }
    bool dark() const { return m_dark; }
    std::optional<QColor> solidColor() const { return m_solidColor; }
    bool onSolidSurface() const { return m_solidColor.has_value(); }
    QColor solidColorOrInvalid() const { return m_solidColor.value_or(QColor()); }

signals:
    void qualityChanged();
    void darkChanged();
    void solidColorChanged();

private:
    void resolve();
    void refresh();

    QPointer<QQuickItem> m_item;
    QPointer<LiquidGlassQualityScope> m_scope;
    QPointer<LiquidGlassSolidSurface> m_solid;
    QList<QMetaObject::Connection> m_watches;
    LiquidGlassQuality m_quality = LiquidGlassQuality::unrestricted();
    bool m_dark = false;
    std::optional<QColor> m_solidColor;
};
