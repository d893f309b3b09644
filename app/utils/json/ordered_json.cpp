#include "utils/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Qt writes JSON text only for documents: a scalar is written inside an array
// and the brackets are taken off again.
QByteArray compact(const QJsonValue &value)
{
    if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

OrderedJsonObject::Entry *OrderedJsonObject::find(const QString &key)
{
    for (Entry &entry : m_entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

void OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    if (Entry *entry = find(key)) {
        entry->value = value;
        entry->object.reset();
        entry->list.reset();
        return;
    }
    m_entries.append({key, value, nullptr, nullptr});
}

void OrderedJsonObject::insert(const QString &key, const OrderedJsonObject &object)
{
    auto nested = std::make_shared<const OrderedJsonObject>(object);
    if (Entry *entry = find(key)) {
        entry->value = QJsonValue();
        entry->object = std::move(nested);
        entry->list.reset();
        return;
    }
    m_entries.append({key, QJsonValue(), std::move(nested), nullptr});
}

void OrderedJsonObject::insert(const QString &key, const QList<OrderedJsonObject> &objects)
{
    auto nested = std::make_shared<const QList<OrderedJsonObject>>(objects);
    if (Entry *entry = find(key)) {
        entry->value = QJsonValue();
        entry->object.reset();
        entry->list = std::move(nested);
        return;
    }
    m_entries.append({key, QJsonValue(), nullptr, std::move(nested)});
}

QJsonValue OrderedJsonObject::plainValueOf(const Entry &entry)
{
    if (entry.object) return entry.object->toJsonObject();
    if (entry.list) {
        QJsonArray array;
        for (const OrderedJsonObject &object : *entry.list) array.append(object.toJsonObject());
        return array;
    }
    return entry.value;
}

bool OrderedJsonObject::contains(const QString &key) const
{
    for (const Entry &entry : m_entries)
        if (entry.key == key) return true;
    return false;
}

QStringList OrderedJsonObject::keys() const
{
    QStringList result;
    for (const Entry &entry : m_entries) result.append(entry.key);
    return result;
}

QJsonValue OrderedJsonObject::value(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.key != key) continue;
        return plainValueOf(entry);
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject OrderedJsonObject::toJsonObject() const
{
    QJsonObject result;
    for (const Entry &entry : m_entries)
        result.insert(entry.key, plainValueOf(entry));
    return result;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray out = "{";
    bool first = true;
    for (const Entry &entry : m_entries) {
        if (!first) out += ',';
        first = false;
        out += compact(QJsonValue(entry.key));
        out += ':';
        if (entry.object) {
            out += entry.object->toJson();
        } else if (entry.list) {
            out += '[';
            for (qsizetype i = 0; i < entry.list->size(); ++i) {
                if (i) out += ',';
                out += entry.list->at(i).toJson();
            }
            out += ']';
        } else {
            out += compact(entry.value);
        }
    }
    out += '}';
    return out;
}
