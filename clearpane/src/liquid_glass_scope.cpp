/*
 * Carries quality, brightness and solid surface colour from marker items to the items below them.
 * Each context walks its parent chain in resolve, remembers the nearest markers and connects to
 * them, then refresh copies their values and signals the differences. A change of value needs only
 * refresh, while a change of parent or of a marker's active state repeats the walk.
 */
#include "liquid_glass_scope.h"

#include <QQmlEngine>

LiquidGlassQualityScope::LiquidGlassQualityScope(QQuickItem *parent) : QQuickItem(parent) {}

void LiquidGlassQualityScope::setQuality(const LiquidGlassQuality &quality)
{
    if (m_quality == quality) return;
    m_quality = quality;
    emit qualityChanged();
}

void LiquidGlassQualityScope::setDark(bool dark)
{
    if (m_dark == dark) return;
    m_dark = dark;
    emit darkChanged();
}

LiquidGlassSolidSurface::LiquidGlassSolidSurface(QQuickItem *parent) : QQuickItem(parent) {}

void LiquidGlassSolidSurface::setColor(const QColor &color)
{
    if (m_color == color) return;
    m_color = color;
    emit colorChanged();
}

// Contexts below answer this signal with a new walk, since an outer marker may take over or give
// way.
void LiquidGlassSolidSurface::setActive(bool active)
{
    if (m_active == active) return;
    m_active = active;
    emit activeChanged();
}

// Being a child of the attachee ties the context's lifetime to it and lets of() find it again. An
// attachee that is not a QQuickItem leaves m_item null, so the defaults stay.
LiquidGlassContext::LiquidGlassContext(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    resolve();
}

LiquidGlassContext *LiquidGlassContext::qmlAttachedProperties(QObject *object)
{
    return of(object);
}

// The item must not be null. The search stops at direct children, because a deeper one could
// return the context of a descendant.
LiquidGlassContext *LiquidGlassContext::of(QObject *item)
{
    // One context per item, shared by QML's attached property and C++ users.
    if (auto *context = item->findChild<LiquidGlassContext *>(QString(), Qt::FindDirectChildrenOnly))
        return context;
    return new LiquidGlassContext(item);
}

void LiquidGlassContext::resolve()
{
    // Old connections go first, or each walk would add duplicates. Qt permits dropping a
    // connection while its own signal is being delivered.
    for (const auto &watch : std::as_const(m_watches)) disconnect(watch);
    m_watches.clear();
    m_scope = nullptr;
    m_solid = nullptr;

    // Starts at the item itself and continues to the root even after both markers are found.
    for (QQuickItem *item = m_item; item; item = item->parentItem()) {
        m_watches << connect(item, &QQuickItem::parentChanged, this, &LiquidGlassContext::resolve);
        if (!m_scope) {
            if (auto *scope = qobject_cast<LiquidGlassQualityScope *>(item)) {
                m_scope = scope;
                m_watches << connect(scope, &LiquidGlassQualityScope::qualityChanged, this,
                                     &LiquidGlassContext::refresh);
                m_watches << connect(scope, &LiquidGlassQualityScope::darkChanged, this,
                                     &LiquidGlassContext::refresh);
            }
        }
        if (!m_solid) {
            if (auto *solid = qobject_cast<LiquidGlassSolidSurface *>(item)) {
                // Switching a marker on or off changes which one is nearest.
                m_watches << connect(solid, &LiquidGlassSolidSurface::activeChanged, this,
                                     &LiquidGlassContext::resolve);
                // An inactive marker stays watched but is passed over, so the walk can still
                // choose an active one further out.
                if (solid->active()) {
                    m_solid = solid;
                    m_watches << connect(solid, &LiquidGlassSolidSurface::colorChanged, this,
                                         &LiquidGlassContext::refresh);
                }
            }
        }
    }
    refresh();
}

// Each member is stored before its signal, so a handler reads the new value. During
// qualityChanged, however, the dark flag and solid colour may still be the former ones.
void LiquidGlassContext::refresh()
{
    const LiquidGlassQuality quality = m_scope ? m_scope->quality() : LiquidGlassQuality::unrestricted();
    const bool dark = m_scope && m_scope->dark();
    // An active marker without a colour still counts as a surface: the optional then holds an
    // invalid QColor.
    const std::optional<QColor> solid = m_solid ? std::optional<QColor>(m_solid->color()) : std::nullopt;
    if (!(quality == m_quality)) {
        m_quality = quality;
        emit qualityChanged();
    }
    if (dark != m_dark) {
        m_dark = dark;
        emit darkChanged();
    }
    if (solid != m_solidColor) {
        m_solidColor = solid;
        emit solidColorChanged();
    }
}

#include "moc_liquid_glass_scope.cpp"
