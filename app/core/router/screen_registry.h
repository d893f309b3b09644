#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

// The QML component of each screen, by route name (or by screen name for
// plain pages). The route records name the files; registerRecordedScreens()
// registers them all. A route whose
// screen is not registered yet cannot be opened: the router logs it and
// leaves the stack as it was.
class ScreenRegistry {
public:
    static ScreenRegistry &instance();

    void registerScreen(const QString &name, const QUrl &component);
    void unregisterScreen(const QString &name);
    bool contains(const QString &name) const { return m_components.contains(name); }
    QUrl component(const QString &name) const { return m_components.value(name); }
    void clear() { m_components.clear(); }
    QStringList names() const { return m_components.keys(); }

    // The screens that the route records name (route_records.routes),
    // registered by the generated code.
    void registerRecordedScreens();

private:
    QHash<QString, QUrl> m_components;
};
