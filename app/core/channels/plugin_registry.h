#pragma once

#include <QString>
#include <QStringList>

class PluginRegistry;

// What one native service receives when it is registered: its key and the
// registry, through which it reaches the named channels.
class PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry &registry, QString key) : m_registry(registry), m_key(std::move(key)) {}
    const QString &key() const { return m_key; }
    PluginRegistry &registry() const { return m_registry; }

private:
    PluginRegistry &m_registry;
    QString m_key;
};

// Hands out one registrar per plug-in key and remembers the order in which
// they were asked for.
class PluginRegistry {
public:
    PluginRegistrar registrarForPlugin(const QString &key)
    {
        m_requested.append(key);
        return PluginRegistrar(*this, key);
    }
    const QStringList &requestedKeys() const { return m_requested; }

private:
    QStringList m_requested;
};
