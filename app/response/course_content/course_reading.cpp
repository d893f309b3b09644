/*
 * Implements the checked readers that the course records share. The opt functions do the work:
 * they return none for a missing or null key, throw through fail() for another kind, and otherwise
 * give the value. The required functions build on them and turn none into an error, while text()
 * and flag() replace it with the caller's fallback. A change to an opt reader therefore reaches
 * its required and fallback forms too.
 */
#include "response/course_content/course_reading.h"

namespace course_json {

namespace {
QString kindOf(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a text");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    // Null and Undefined both land here. A null can get this far as a list element, since elements
    // are not passed through the absent check.
    default: return QStringLiteral("null");
    }
}
} // namespace

// A number under "msg" gives "'msg' should be a text, got a number". The three-value arg() fills
// all places in one pass, so a percent sign inside the key is not taken for another placeholder.
void fail(const QString &key, const QString &expected, const QJsonValue &got)
{
    throw json::JsonTypeError(QStringLiteral("'%1' should be %2, got %3").arg(key, expected, kindOf(got)));
}

// An empty text counts as present, so it passes requiredText and is not replaced by the fallback
// of text().
std::optional<QString> optText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return std::nullopt;
    if (!v.isString()) fail(key, QStringLiteral("a text"), v);
    return v.toString();
}

QString text(const QJsonObject &o, const QString &key, const QString &fallback)
{
    return optText(o, key).value_or(fallback);
}

QString requiredText(const QJsonObject &o, const QString &key)
{
    const std::optional<QString> value = optText(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

qint64 requiredInt(const QJsonObject &o, const QString &key)
{
    const std::optional<qint64> value = json::optInt(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// There is no conversion: 0, 1 or the text "true" fails, as only a JSON boolean is accepted.
std::optional<bool> optFlag(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return std::nullopt;
    if (!v.isBool()) fail(key, QStringLiteral("a boolean"), v);
    return v.toBool();
}

bool flag(const QJsonObject &o, const QString &key, bool fallback) { return optFlag(o, key).value_or(fallback); }

bool requiredFlag(const QJsonObject &o, const QString &key)
{
    const std::optional<bool> value = optFlag(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

double requiredReal(const QJsonObject &o, const QString &key)
{
    const std::optional<double> value = json::optReal(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// An empty or unreadable text throws instead of giving none, so a server that has no date must
// send null or leave the key out. A text without a zone or offset is taken as local time.
std::optional<QDateTime> optDateTime(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return std::nullopt;
    if (!v.isString()) fail(key, QStringLiteral("a date-time text"), v);
    const QString textValue = v.toString();
    QDateTime parsed = QDateTime::fromString(textValue, Qt::ISODateWithMs);
    // The plain ISO form is tried only when the form with milliseconds gave no valid result.
    if (!parsed.isValid()) parsed = QDateTime::fromString(textValue, Qt::ISODate);
    if (!parsed.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not a date-time").arg(key));
    return parsed;
}

QDateTime requiredDateTime(const QJsonObject &o, const QString &key)
{
    const std::optional<QDateTime> value = optDateTime(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

std::optional<QJsonObject> optObject(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return std::nullopt;
    if (!v.isObject()) fail(key, QStringLiteral("an object"), v);
    return v.toObject();
}

QJsonObject requiredObject(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonObject> value = optObject(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// Only the array itself is checked; the kinds of its elements are left to the caller, as optList
// does with its object test.
std::optional<QJsonArray> optArray(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return std::nullopt;
    if (!v.isArray()) fail(key, QStringLiteral("an array"), v);
    return v.toArray();
}

} // namespace course_json
