#include "utils/theme/theme_scope.h"

#include "utils/theme/app_colors_qml.h"
#include "utils/theme/theme_settings.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

// Made as the colours' attached object too: one object per item for both.
ThemeScope *AppThemeQml::qmlAttachedProperties(QObject *object) { return new AppColorsAttached(object); }

// Every item that reads a colour has a scope, and so has each item above
// it: only the scopes at the top of a window, and those that follow the
// desktop's own text scale, listen to the settings. The others hear of a
// change from the scope above, so the hundreds of scopes a screen makes
// cost three connections less each to make and to undo.
ThemeScope::ThemeScope(QObject *attachee) : QObject(attachee), m_attachee(attachee)
{
    if (auto *item = qobject_cast<QQuickItem *>(attachee))
        connect(item, &QQuickItem::parentChanged, this, &ThemeScope::reattach);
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

// A window's content item, or an object above which there is nothing:
// the top of a tree that is shown. An item taken out of its tree (a page
// closing takes each item off its parent) is neither; it is resolved again
// when it is placed.
bool ThemeScope::isWindowRoot() const
{
    if (auto *item = qobject_cast<QQuickItem *>(m_attachee))
        return !item->parentItem() && item->window() && item->window()->contentItem() == item;
    return !m_attachee->parent();
}

// The top of a shown tree hears the settings for all below it; a scope that
// follows the desktop's own text scale hears them for itself.
bool ThemeScope::hearsSettings() const { return m_systemTextScale || (!m_parentScope && isWindowRoot()); }

void ThemeScope::listenToSettings(bool listen)
{
    if (listen == bool(m_settingsConnections[0])) return;
    if (!listen) {
        for (QMetaObject::Connection &c : m_settingsConnections) disconnect(c);
        return;
    }
    ThemeSettings &settings = ThemeSettings::instance();
    m_settingsConnections[0] = connect(&settings, &ThemeSettings::darkChanged, this, &ThemeScope::resolve);
    m_settingsConnections[1] = connect(&settings, &ThemeSettings::textScaleChanged, this, &ThemeScope::resolve);
    m_settingsConnections[2] = connect(&settings, &ThemeSettings::reduceMotionChanged, this, &ThemeScope::resolve);
}

void ThemeScope::reattach()
{
    const bool wasDeaf = deaf();
    if (m_parentConnection) disconnect(m_parentConnection);
    QObject *up = nextUp();
    m_parentScope = up ? of(up) : nullptr;
    if (m_parentScope)
        m_parentConnection = connect(m_parentScope, &ThemeScope::resolvedChanged, this, &ThemeScope::resolve);
    listenToSettings(hearsSettings());
    resolveAfter(wasDeaf);
}

ThemeScope::Resolved ThemeScope::computed() const
{
    const ThemeSettings &settings = ThemeSettings::instance();
    Resolved r;
    r.dark = m_parentScope ? m_parentScope->dark() : settings.dark();
    if (m_forced == AppThemeQml::Dark) r.dark = true;
    else if (m_forced == AppThemeQml::Light) r.dark = false;
    r.textScale = m_parentScope ? m_parentScope->textScale() : settings.textScale();
    if (m_systemTextScale) r.textScale = settings.deviceTextScale();
    r.reduceMotion = settings.reduceMotion();
    return r;
}

// A scope that hears of no change (one out of any tree) reads the settings
// each time it is asked.
ThemeScope::Resolved ThemeScope::current() const
{
    return deaf() ? computed() : m_resolved;
}

bool ThemeScope::deaf() const { return !m_parentScope && !m_settingsConnections[0]; }

void ThemeScope::resolve()
{
    const Resolved r = computed();
    if (r == m_resolved) return;
    m_resolved = r;
    emit resolvedChanged();
}

// While it heard nothing the scope gave out the settings of each moment,
// which its last resolved values need not be: a change and its undoing
// while an item was out of the tree leave them equal, but a colour read in
// between (a binding that ran for another reason, an item made below it)
// has the changed theme. Once it hears again, every reader is told.
void ThemeScope::resolveAfter(bool wasDeaf)
{
    if (!wasDeaf || deaf()) return resolve();
    m_resolved = computed();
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
    const bool wasDeaf = deaf();
    m_systemTextScale = on;
    listenToSettings(hearsSettings());
    emit systemTextScaleChanged();
    resolveAfter(wasDeaf);
}

ThemeData ThemeScope::data() const
{
    static const ThemeData light = AppTheme::light();
    static const ThemeData dark = AppTheme::dark();
    return current().dark ? dark : light;
}

#include "moc_theme_scope.cpp"
