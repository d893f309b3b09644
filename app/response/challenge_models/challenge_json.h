#pragma once

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Readers the challenge records share beyond the common ones.
namespace challenge_json {

// A list of objects: absent or null gives none, another kind (or an element
// that is not an object) fails the record.
inline QJsonArray objectList(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (json::isAbsent(value)) return {};
    if (!value.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    const QJsonArray list = value.toArray();
    for (const QJsonValue &item : list)
        if (!item.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should hold objects").arg(key));
    return list;
}

// An object that must be there.
inline QJsonObject requiredObject(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should be an object").arg(key));
    return value.toObject();
}

// Any value in its text form; the fallback when absent or null.
inline QString textFormOr(const QJsonObject &json, const QString &key, const QString &fallback = {})
{
    const QJsonValue value = json.value(key);
    return json::isAbsent(value) ? fallback : json::textForm(value);
}

} // namespace challenge_json
