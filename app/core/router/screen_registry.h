#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

// Feature subsystems register the QML component of each of their screens
// here, by route name (or by screen name for plain pages). A route whose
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

private:
    QHash<QString, QUrl> m_components;
};
