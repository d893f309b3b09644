/*
 * Keeps one process-wide map from screen name to component URL; registering a name again replaces
 * its URL.
 */
#include "core/router/screen_registry.h"

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::registerScreen(const QString &name, const QUrl &component)
{
    m_components.insert(name, component);
}

void ScreenRegistry::unregisterScreen(const QString &name) { m_components.remove(name); }
