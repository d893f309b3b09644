#include "utils/theme/theme_scope.h"

#include "utils/theme/theme_settings.h"

#include <QQmlEngine>
#include <QQuickItem>

ThemeScope *AppThemeQml::qmlAttachedProperties(QObject *object) { return new ThemeScope(object); }

ThemeScope::ThemeScope(QObject *attachee) : QObject(attachee), m_attachee(attachee)
{
    if (auto *item = qobject_cast<QQuickItem *>(attachee))
        connect(item, &QQuickItem::parentChanged, this, &ThemeScope::reattach);
    ThemeSettings &settings = ThemeSettings::instance();
    connect(&settings, &ThemeSettings::darkChanged, this, &ThemeScope::resolve);
    connect(&settings, &ThemeSettings::textScaleChanged, this, &ThemeScope::resolve);
    connect(&settings, &ThemeSettings::reduceMotionChanged, this, &ThemeScope::resolvedChanged);
    reattach();
}

// Null until the QML module is loaded (nothing can be forced before that).
ThemeScope *ThemeScope::of(const QObject *object)
{
    if (!object) return nullptr;
    return qobject_cast<ThemeScope *>(
        qmlAttachedPropertiesObject<AppThemeQml>(const_cast<QObject *>(object), true));
}

bool ThemeScope::isDarkAt(const QObject *place)
{
    if (ThemeScope *scope = of(place)) return scope->dark();
    return ThemeSettings::instance().dark();
}

// A popup's items hang below the window's overlay, but its theme is the one
// of the place that declared it, so the walk goes through the popup object.
QObject *ThemeScope::nextUp() const
{
    if (auto *item = qobject_cast<QQuickItem *>(m_attachee)) {
        QObject *owner = item->parent();
        if (owner && !qobject_cast<QQuickItem *>(owner) && owner->inherits("QQuickPopup")) return owner;
        if (QQuickItem *parentItem = item->parentItem()) {
            QObject *parentOwner = parentItem->parent();
            if (parentItem->inherits("QQuickPopupItem") && parentOwner) return parentOwner;
            return parentItem;
        }
        return nullptr;
    }
    return m_attachee->parent();
}

void ThemeScope::reattach()
{
    if (m_parentConnection) disconnect(m_parentConnection);
    QObject *up = nextUp();
    m_parentScope = up ? of(up) : nullptr;
    if (m_parentScope)
        m_parentConnection = connect(m_parentScope, &ThemeScope::resolvedChanged, this, &ThemeScope::resolve);
    resolve();
}

void ThemeScope::resolve()
{
    const ThemeSettings &settings = ThemeSettings::instance();
    bool dark = m_parentScope ? m_parentScope->dark() : settings.dark();
    if (m_forced == AppThemeQml::Dark) dark = true;
    else if (m_forced == AppThemeQml::Light) dark = false;

    double scale = m_parentScope ? m_parentScope->textScale() : settings.textScale();
    if (m_systemTextScale) scale = settings.deviceTextScale();

    if (dark == m_dark && scale == m_textScale) return;
    m_dark = dark;
    m_textScale = scale;
    emit resolvedChanged();
}

void ThemeScope::setForced(int forced)
{
    if (forced == m_forced) return;
    m_forced = forced;
    emit forcedChanged();
    resolve();
}

void ThemeScope::setSystemTextScale(bool on)
{
    if (on == m_systemTextScale) return;
    m_systemTextScale = on;
    emit systemTextScaleChanged();
    resolve();
}

bool ThemeScope::reduceMotion() const { return ThemeSettings::instance().reduceMotion(); }

ThemeData ThemeScope::data() const
{
    static const ThemeData light = AppTheme::light();
    static const ThemeData dark = AppTheme::dark();
    return m_dark ? dark : light;
}
