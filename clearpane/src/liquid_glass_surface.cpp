/*
 * Decides how a glass surface is drawn: by the shader, by the fallback or as a solid fill, and
 * with which shadows, lens and padding. LiquidGlassSurfacePlan::make() derives the whole plan from
 * one Input and keeps no state. LiquidGlassLook owns that Input: its setters store a value,
 * announce it and call recompute(), which also pulls in the target's context and the shader's
 * readiness. planChanged is emitted when the resulting plan differs from the last.
 */
#include "liquid_glass_surface.h"

#include "liquid_glass_scope.h"
#include "liquid_glass_shader.h"

#include <cmath>

qreal glassCornerRadius(qreal width, qreal height, std::optional<qreal> radius)
{
    // An explicit radius, 0 included, is returned as it is; otherwise the ends are fully rounded,
    // so 100 x 40 gives 20.
    return radius ? *radius : std::min(width, height) / 2;
}

int LiquidGlassSurfacePlan::shaderPadFor(const LiquidGlassSettings &s)
{
    // Rounded up to whole pixels: refraction 20, aberration 0.5 and blur 3 give 23.5 + 6 = 29.5,
    // so 30.
    return int(std::ceil(s.refraction * (1 + 0.35 * s.chromaticAberration) + 2 * s.blur));
}

LiquidGlassSurfacePlan LiquidGlassSurfacePlan::make(const Input &in)
{
    LiquidGlassSurfacePlan plan;
    const LiquidGlassQuality &q = in.quality;
    // Chosen first because apply() needs it. The solid colour of an enclosing surface wins over
    // the quality's own.
    if (q.solid) plan.over = in.enclosingSolid ? *in.enclosingSolid : q.solidColorFor(in.brightness);
    plan.settings = q.apply(in.settings, plan.over);

    if (q.solid)
        plan.road = LiquidGlassRoad::solid;
    else if (q.allowBackdrop && q.allowShader && in.shaderReady && in.backdropAvailable)
        plan.road = LiquidGlassRoad::shader;
    else
        plan.road = LiquidGlassRoad::fallback;

    // Sunken beats elevation, and elevation beats the shadow of the settings, which is taken after
    // the quality has been applied.
    if (in.sunken)
        plan.dropShadow = std::nullopt;
    else if (in.elevation)
        plan.dropShadow = LiquidGlassElevation::shadowFor(in.brightness, *in.elevation);
    else
        plan.dropShadow = plan.settings.shadow;

    plan.innerShadow = in.sunken;
    // Half-opaque black in the dark (0x80 is 128 of 255), about 18% in the light (0x2E is 46). It
    // is filled in even when innerShadow is false.
    plan.innerShadowColor = in.brightness == GlassBrightness::dark ? QColor::fromRgba(0x80000000)
                                                                   : QColor::fromRgba(0x2E000000);
    plan.lens = plan.road == LiquidGlassRoad::fallback && q.allowBackdrop && in.backdropAvailable;
    plan.shaderPad = plan.road == LiquidGlassRoad::shader ? shaderPadFor(plan.settings) : 0;
    return plan;
}

LiquidGlassLook::LiquidGlassLook(QObject *parent) : QObject(parent)
{
    connect(LiquidGlassShader::instance(), &LiquidGlassShader::stateChanged, this,
            &LiquidGlassLook::recompute);
    recompute();
}

void LiquidGlassLook::setTarget(QQuickItem *target)
{
    if (m_target == target) return;
    // Otherwise the previous target's context would go on triggering recompute().
    for (const auto &watch : std::as_const(m_contextWatches)) disconnect(watch);
    m_contextWatches.clear();
    m_target = target;
    if (target) {
        LiquidGlassContext *context = LiquidGlassContext::of(target);
        // These signals cover the values recompute() reads from the context.
        for (auto signal : {&LiquidGlassContext::qualityChanged, &LiquidGlassContext::darkChanged,
                            &LiquidGlassContext::solidColorChanged})
            m_contextWatches << connect(context, signal, this, &LiquidGlassLook::recompute);
        // A surface asks for the program when it appears; it switches to the
        // shader road once the program arrives (the shader announces it).
        LiquidGlassShader *shader = LiquidGlassShader::instance();
        // The future is ignored; the stateChanged connection made in the constructor triggers the
        // switch. After a failed load isSupported() is false, so nothing is requested.
        if (!shader->isLoaded() && shader->isSupported()) shader->ensureLoaded();
    }
    emit targetChanged();
    recompute();
}

void LiquidGlassLook::setSettings(const LiquidGlassSettings &settings)
{
    if (m_input.settings == settings) return;
    m_input.settings = settings;
    emit settingsChanged();
    recompute();
}

QVariant LiquidGlassLook::elevation() const
{
    return m_input.elevation ? QVariant(*m_input.elevation) : QVariant();
}

void LiquidGlassLook::setElevation(const QVariant &elevation)
{
    // Null or undefined clears the elevation; 0 counts as set and still overrides the settings'
    // shadow.
    const std::optional<qreal> value = elevation.isValid() && !elevation.isNull()
        ? std::optional<qreal>(elevation.toReal())
        : std::nullopt;
    if (m_input.elevation == value) return;
    m_input.elevation = value;
    emit elevationChanged();
    recompute();
}

void LiquidGlassLook::setSunken(bool sunken)
{
    if (m_input.sunken == sunken) return;
    m_input.sunken = sunken;
    emit sunkenChanged();
    recompute();
}

void LiquidGlassLook::setBackdropAvailable(bool available)
{
    if (m_input.backdropAvailable == available) return;
    m_input.backdropAvailable = available;
    emit backdropAvailableChanged();
    recompute();
}

void LiquidGlassLook::recompute()
{
    if (m_target) {
        LiquidGlassContext *context = LiquidGlassContext::of(m_target);
        m_input.quality = context->quality();
        m_input.brightness = context->brightness();
        m_input.enclosingSolid = context->solidColor();
    } else {
        // Clears what an earlier target left in m_input.
        m_input.quality = LiquidGlassQuality::unrestricted();
        m_input.brightness = GlassBrightness::light;
        m_input.enclosingSolid.reset();
    }
    LiquidGlassShader *shader = LiquidGlassShader::instance();
    m_input.shaderReady = shader->isSupported() && shader->isLoaded();

    const LiquidGlassSurfacePlan plan = LiquidGlassSurfacePlan::make(m_input);
    // A field added to the plan must be compared here too, or its changes go unannounced.
    // m_planned makes the first plan count as new.
    const bool same = m_planned && m_plannedBrightness == m_input.brightness
        && plan.road == m_plan.road && plan.settings == m_plan.settings && plan.over == m_plan.over
        && plan.dropShadow == m_plan.dropShadow && plan.innerShadow == m_plan.innerShadow
        && plan.innerShadowColor == m_plan.innerShadowColor && plan.lens == m_plan.lens
        && plan.shaderPad == m_plan.shaderPad;
    // Stored before the signal so that handlers read the new plan.
    m_plan = plan;
    m_plannedBrightness = m_input.brightness;
    m_planned = true;
    if (!same) emit planChanged();
}

#include "moc_liquid_glass_surface.cpp"
