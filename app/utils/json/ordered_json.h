#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A JSON object that keeps its keys in the order they were inserted.
// QJsonObject sorts its keys; the analytics service receives payloads whose
// key order is part of their form, so they are written with this instead.
class OrderedJsonObject {
public:
    // Inserting a key that exists replaces its value in place.
    void insert(const QString &key, const QJsonValue &value);
    void insert(const QString &key, const OrderedJsonObject &object);
    // A list of ordered objects, each written with its own key order.
    void insert(const QString &key, const QList<OrderedJsonObject> &objects);

    bool contains(const QString &key) const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    QStringList keys() const;
    // Nested ordered objects come back as plain objects.
    QJsonValue value(const QString &key) const;

    // The same members as a plain object (Qt's key order).
    QJsonObject toJsonObject() const;
    // Compact JSON text, keys in insertion order.
    QByteArray toJson() const;

    bool operator==(const OrderedJsonObject &other) const { return toJson() == other.toJson(); }

private:
    struct Entry {
        QString key;
        QJsonValue value;
        std::shared_ptr<const OrderedJsonObject> object; // set for nested ordered objects
        std::shared_ptr<const QList<OrderedJsonObject>> list; // set for lists of ordered objects
    };
    Entry *find(const QString &key);
    static QJsonValue plainValueOf(const Entry &entry);

    QList<Entry> m_entries;
};

namespace json {
// The keys of every object of a JSON text, in the order the text writes
// them, by the object's JSON pointer ("" for the top, "/questionInfo/0/options"
// for an object inside a list). QJsonDocument sorts keys, so records whose
// key order carries meaning read it from here. A text that does not parse
// gives what was read before the fault; the record's own reader reports it.
QHash<QString, QStringList> keyOrders(const QByteArray &text);
} // namespace json
