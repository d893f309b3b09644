#pragma once

#include "liquid_glass_quality.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

// How a surface draws its backdrop.
enum class LiquidGlassRoad { shader, fallback, solid };

// Corner radius of a glass body: the given one, or half the shorter side (a capsule).
qreal glassCornerRadius(qreal width, qreal height, std::optional<qreal> radius);

// Everything a glass surface decides before it draws.
struct LiquidGlassSurfacePlan {
    struct Input {
        LiquidGlassSettings settings;
        LiquidGlassQuality quality;
        GlassBrightness brightness = GlassBrightness::light;
        // Colour of the nearest enclosing solid surface, if any.
        std::optional<QColor> enclosingSolid;
        std::optional<qreal> elevation;
        bool sunken = false;
        // The shader program is loaded and the engine can run it.
        bool shaderReady = false;
        // Qt Quick has no backdrop-filter layer: a surface reads the item it
        // names as its backdrop, and without one there is nothing to filter.
        bool backdropAvailable = false;
    };

    LiquidGlassRoad road = LiquidGlassRoad::fallback;
    LiquidGlassSettings settings; // clamped by the quality
    std::optional<QColor> over;   // colour beneath a solid surface
    std::optional<LiquidGlassShadow> dropShadow;
    bool innerShadow = false;
    QColor innerShadowColor;
    bool lens = false;
    int shaderPad = 0; // how far the shader box reaches beyond the surface

    static LiquidGlassSurfacePlan make(const Input &input);
    // Room around the body for refracted and blurred samples.
    static int shaderPadFor(const LiquidGlassSettings &clamped);
};

// The surface's plan as a QML object: it reads the glass context of `target`
// and republishes the plan whenever an input or the context changes.
class LiquidGlassLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(LiquidGlassSettings settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QVariant elevation READ elevation WRITE setElevation NOTIFY elevationChanged)
    Q_PROPERTY(bool sunken READ sunken WRITE setSunken NOTIFY sunkenChanged)
    Q_PROPERTY(bool backdropAvailable READ backdropAvailable WRITE setBackdropAvailable NOTIFY backdropAvailableChanged)

    Q_PROPERTY(bool shaderRoad READ shaderRoad NOTIFY planChanged)
    Q_PROPERTY(bool solid READ solid NOTIFY planChanged)
    Q_PROPERTY(LiquidGlassSettings effectiveSettings READ effectiveSettings NOTIFY planChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY planChanged)
    Q_PROPERTY(bool hasDropShadow READ hasDropShadow NOTIFY planChanged)
    Q_PROPERTY(LiquidGlassShadow dropShadow READ dropShadow NOTIFY planChanged)
    Q_PROPERTY(bool innerShadow READ innerShadow NOTIFY planChanged)
    Q_PROPERTY(QColor innerShadowColor READ innerShadowColor NOTIFY planChanged)
    Q_PROPERTY(bool lens READ lens NOTIFY planChanged)
    Q_PROPERTY(int shaderPad READ shaderPad NOTIFY planChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY planChanged)
public:
    explicit LiquidGlassLook(QObject *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    LiquidGlassSettings settings() const { return m_input.settings; }
    void setSettings(const LiquidGlassSettings &settings);
    QVariant elevation() const;
    void setElevation(const QVariant &elevation);
    bool sunken() const { return m_input.sunken; }
    void setSunken(bool sunken);
    bool backdropAvailable() const { return m_input.backdropAvailable; }
    void setBackdropAvailable(bool available);

    const LiquidGlassSurfacePlan &plan() const { return m_plan; }
    LiquidGlassRoad road() const { return m_plan.road; }
    bool shaderRoad() const { return m_plan.road == LiquidGlassRoad::shader; }
    bool solid() const { return m_plan.road == LiquidGlassRoad::solid; }
    LiquidGlassSettings effectiveSettings() const { return m_plan.settings; }
    QColor tint() const { return m_plan.settings.tint; }
    bool hasDropShadow() const { return m_plan.dropShadow.has_value(); }
    LiquidGlassShadow dropShadow() const { return m_plan.dropShadow.value_or(LiquidGlassShadow{}); }
    bool innerShadow() const { return m_plan.innerShadow; }
    QColor innerShadowColor() const { return m_plan.innerShadowColor; }
    bool lens() const { return m_plan.lens; }
    int shaderPad() const { return m_plan.shaderPad; }
    bool dark() const { return m_input.brightness == GlassBrightness::dark; }

signals:
    void targetChanged();
    void settingsChanged();
    void elevationChanged();
    void sunkenChanged();
    void backdropAvailableChanged();
    void planChanged();

private:
    void recompute();

    QPointer<QQuickItem> m_target;
    QList<QMetaObject::Connection> m_contextWatches;
    LiquidGlassSurfacePlan::Input m_input;
    LiquidGlassSurfacePlan m_plan;
    bool m_planned = false;
    GlassBrightness m_plannedBrightness = GlassBrightness::light;
};
