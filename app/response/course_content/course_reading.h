#pragma once

#include "utils/json/json_reader.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The reading rules shared by the course records: a missing key or null takes
// the record's default, a present value of another kind fails the reading
// (and with it the whole answer). Numbers are read with the shared readers
// of utils/json (json::optInt, json::optWholeInt, json::optReal).
namespace course_json {

[[noreturn]] void fail(const QString &key, const QString &expected, const QJsonValue &got);

std::optional<QString> optText(const QJsonObject &o, const QString &key);
QString text(const QJsonObject &o, const QString &key, const QString &fallback = {});
QString requiredText(const QJsonObject &o, const QString &key);
// Any JSON number cut toward zero; missing, null or another kind fails.
qint64 requiredInt(const QJsonObject &o, const QString &key);
std::optional<bool> optFlag(const QJsonObject &o, const QString &key);
bool flag(const QJsonObject &o, const QString &key, bool fallback);
bool requiredFlag(const QJsonObject &o, const QString &key);
double requiredReal(const QJsonObject &o, const QString &key);
std::optional<QDateTime> optDateTime(const QJsonObject &o, const QString &key);
QDateTime requiredDateTime(const QJsonObject &o, const QString &key);
std::optional<QJsonObject> optObject(const QJsonObject &o, const QString &key);
QJsonObject requiredObject(const QJsonObject &o, const QString &key);
std::optional<QJsonArray> optArray(const QJsonObject &o, const QString &key);

// A list whose every element is an object read by `read`.
template<typename T, typename Read>
std::optional<QList<T>> optList(const QJsonObject &o, const QString &key, Read read)
{
    const std::optional<QJsonArray> array = optArray(o, key);
    if (!array) return std::nullopt;
    QList<T> items;
    items.reserve(array->size());
    for (const QJsonValue &element : *array) {
        if (!element.isObject()) fail(key + QStringLiteral("[]"), QStringLiteral("an object"), element);
        items.append(read(element.toObject()));
    }
    return items;
}
template<typename T, typename Read>
QList<T> list(const QJsonObject &o, const QString &key, Read read)
{
    return optList<T>(o, key, read).value_or(QList<T>());
}

// The envelope's state counts as success only as the whole number 200.
inline bool isSuccess(const std::optional<qint64> &state) { return state && *state == 200; }

} // namespace course_json
