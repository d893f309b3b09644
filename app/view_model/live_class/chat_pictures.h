#pragma once

#include "utils/logout/sign_out_registry.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QQmlEngine>
#include <QString>
#include <optional>

class QQuickItem;

// Pictures sent into a live-class chat as data URIs, decoded once per
// distinct value and kept for reuse: the 24 most recently used.
class ChatPictureCache {
public:
    static constexpr int capacity = 24;
    std::optional<QByteArray> decode(const QString &value);
    // The bytes of a value decoded earlier, without changing the order of use.
    std::optional<QByteArray> peek(const QString &key) const;
    int size() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }
    static QString keyOf(const QString &value);

private:
    QList<QPair<QString, QByteArray>> m_entries; // least recently used first
};

// How the chat shows a picture message: a network address on one of the
// picture hosts (compared exactly, never as a substring of the address), or
// the bytes of a data URI through the chat picture provider.
class ChatPictures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ChatPictures &instance();
    static ChatPictures *create(QQmlEngine *, QJSEngine *);

    static const QStringList &networkHosts();
    Q_INVOKABLE static bool isNetworkPicture(const QString &value);
    // What an Image shows for the value; empty when it cannot be decoded.
    Q_INVOKABLE QString source(QQuickItem *context, const QString &value);
    // The zoomable picture dialog: a network picture by its address, a data
    // URI by its decoded bytes; nothing for a value that cannot be decoded.
    // Whether a dialog was opened.
    Q_INVOKABLE bool openZoomed(QQuickItem *context, const QString &value);

    ChatPictureCache &cache() { return m_cache; }
    static QString providerId() { return QStringLiteral("zvchatpicture"); }

private:
    ChatPictures();
    ChatPictureCache m_cache;
    SignOutRegistry::Registration m_signOut;
};
