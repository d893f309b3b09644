/*
 * Turns members of a parsed QJsonObject into typed values under two regimes. Strict readers take a
 * record and a key, treat a missing or null member as absent, and throw JsonTypeError on a wrong
 * kind, so the exception abandons the whole record. Lenient readers take a bare value, often
 * picked by alias first, and answer none instead of throwing. Number readers of both regimes come
 * down to one conversion to 64 bits that refuses what would overflow. No state is kept between
 * calls, so readers can be called in any order.
 */
#include "utils/json/json_reader.h"
#include "utils/json/json_text_list.h"

#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <limits>

namespace json {

// The text is stored as UTF-8, which message() decodes again, so keys outside ASCII survive the
// trip through what().
JsonTypeError::JsonTypeError(const QString &message) : std::runtime_error(message.toStdString()) {}

static QString kindName(const QJsonValue &v)
{
    // Null and undefined share the default branch, so a missing value is also reported as "null".
    switch (v.type()) {
    case QJsonValue::Bool: return QStringLiteral("bool");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Array: return QStringLiteral("list");
    case QJsonValue::Object: return QStringLiteral("object");
    default: return QStringLiteral("null");
    }
}

[[noreturn]] static void wrongKind(const QString &key, const char *expected, const QJsonValue &v)
{
    // All three markers are filled in one pass, so a key that itself contains "%2" is not
    // expanded. A number under "name" read as text gives "'name' should be text, got number".
    throw JsonTypeError(QStringLiteral("'%1' should be %2, got %3")
                            .arg(key, QString::fromLatin1(expected), kindName(v)));
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Below 2^53 a double holds whole numbers exactly, so they are printed as integers: 12.0
        // gives "12", not a form with an exponent. The finite and size tests come before the cast,
        // which would be undefined for a value outside qint64.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.007199254740992e15)
            return QString::number(static_cast<qint64>(d));
        // Seventeen significant digits are enough to read the same double back. The price is
        // visible digits: 0.1 becomes "0.10000000000000001".
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default: return QStringLiteral("null");
    }
}

// An empty text counts as present and comes back as "", not as none. Callers that need content
// must test for it, as requiredId does.
std::optional<QString> optText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (!v.isString()) wrongKind(key, "text", v);
    return v.toString();
}

// The fallback stands in for a missing or null member only. An empty text stays empty, and a wrong
// kind still throws.
QString text(const QJsonObject &o, const QString &key, const QString &fallback)
{
    return optText(o, key).value_or(fallback);
}

// A number member read into 64 bits by `whole`; none when absent or null, and
// a number `whole` cannot take (or another kind) fails the record.
static std::optional<qint64> readInteger(const QJsonObject &o, const QString &key, const char *expected,
                                         std::optional<qint64> (*whole)(double))
{
    const QJsonValue v = o.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (!v.isDouble()) wrongKind(key, expected, v);
    // `whole` decides what a fraction means: with truncatedInteger 2.7 is read as 2, with
    // exactInteger it gives none and the record fails below.
    const std::optional<qint64> read = whole(v.toDouble());
    if (!read)
        throw JsonTypeError(QStringLiteral("'%1' should be %2 of at most 64 bits, got %3")
                                .arg(key, QString::fromLatin1(expected), QString::number(v.toDouble(), 'g', 6)));
    return read;
}

QString requiredId(const QJsonObject &o, const QString &key)
{
    const std::optional<QString> read = optText(o, key);
    // Trimming serves the blank test only. The id is returned as it was sent, so " a1 " keeps its
    // spaces and will not equal "a1".
    if (!read || read->trimmed().isEmpty()) throw JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *read;
}

std::optional<qint64> optInt(const QJsonObject &o, const QString &key)
{
    return readInteger(o, key, "a number", truncatedInteger);
}

std::optional<qint64> truncatedInteger(double number)
{
    // 2^63 is exactly representable; every double below it converts safely.
    constexpr double limit = 9223372036854775808.0;
    const double whole = std::trunc(number);
    // The upper end is excluded and the lower included, because -2^63 fits a qint64 and 2^63 does
    // not. NaN and infinities must be refused here too, since casting them is undefined.
    if (!std::isfinite(whole) || whole >= limit || whole < -limit) return std::nullopt;
    return static_cast<qint64>(whole);
}

std::optional<qint64> optIntIn(const QJsonObject &o, const QString &key, qint64 least, qint64 most)
{
    const std::optional<qint64> read = optInt(o, key);
    // The range is tested after the fraction has been cut. With limits 0 to 100, 100.9 is read as
    // 100 and passes, -0.5 becomes 0 and passes, and 101 throws.
    if (read && (*read < least || *read > most))
        throw JsonTypeError(QStringLiteral("'%1' should lie from %2 to %3, got %4")
                                .arg(key, QString::number(least), QString::number(most), QString::number(*read)));
    return read;
}

std::optional<qint64> optCount(const QJsonObject &o, const QString &key)
{
    // The result is still a qint64, but the upper limit means a caller can narrow it to int
    // without loss.
    return optIntIn(o, key, 0, std::numeric_limits<int>::max());
}

std::optional<double> optNonNegative(const QJsonObject &o, const QString &key)
{
    const std::optional<double> read = optReal(o, key);
    // Written as a negated "at least 0 and finite" so that NaN fails as well: every comparison
    // with NaN is false, and a plain "below 0" test would let it through.
    if (read && !(*read >= 0 && std::isfinite(*read)))
        throw JsonTypeError(QStringLiteral("'%1' should be a number from 0, got %2").arg(key, QString::number(*read)));
    return read;
}

std::optional<double> optPercent(const QJsonObject &o, const QString &key)
{
    const std::optional<double> read = optReal(o, key);
    if (!read) return read;
    // This has to come before the clamp, which would hand NaN back unchanged and turn infinity
    // into 100.
    if (!std::isfinite(*read)) throw JsonTypeError(QStringLiteral("'%1' should be a finite share").arg(key));
    // Finite values past the ends are pulled in rather than refused: 104.2 gives 100 and -3 gives
    // 0.
    return std::clamp(*read, 0.0, 100.0);
}

qint64 integer(const QJsonObject &o, const QString &key, qint64 fallback)
{
    return optInt(o, key).value_or(fallback);
}

std::optional<qint64> exactInteger(double number)
{
    // 3.0 passes and 3.5 gives none. Size is left to truncatedInteger, so 1e300, which has no
    // fraction, is refused there.
    if (!std::isfinite(number) || number != std::trunc(number)) return std::nullopt;
    return truncatedInteger(number);
}

std::optional<qint64> roundedInteger(const QJsonValue &value)
{
    // std::round takes halves away from zero.
    return value.isDouble() ? truncatedInteger(std::round(value.toDouble())) : std::nullopt;
}

std::optional<qint64> optWholeInt(const QJsonObject &o, const QString &key)
{
    // Unlike optInt, a fraction throws here: 2.5 gives "should be an integer of at most 64 bits,
    // got 2.5".
    return readInteger(o, key, "an integer", exactInteger);
}

std::optional<int> exactInt32(const QJsonValue &value)
{
    if (!value.isDouble()) return std::nullopt;
    const std::optional<qint64> whole = exactInteger(value.toDouble());
    // The limits are compared in 64 bits before narrowing, so 2147483648 gives none instead of
    // wrapping to a negative int.
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*whole);
}

std::optional<double> optReal(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (!v.isDouble()) wrongKind(key, "a number", v);
    return v.toDouble();
}

std::optional<QList<QString>> optTextList(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (!v.isArray()) wrongKind(key, "a list", v);
    QList<QString> out;
    for (const QJsonValue &element : v.toArray()) {
        // The element, not the list, is passed on, so the message names the kind of the offending
        // entry under the list's key. A null element fails too; absence is only allowed for the
        // list itself.
        if (!element.isString()) wrongKind(key, "a list of texts", element);
        out.append(element.toString());
    }
    return out;
}

std::optional<bool> optFlag(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (!v.isBool()) wrongKind(key, "a flag", v);
    return v.toBool();
}

bool flag(const QJsonObject &o, const QString &key, bool fallback)
{
    // An explicit false is a present value and wins over a fallback of true.
    return optFlag(o, key).value_or(fallback);
}

std::optional<QJsonObject> optObject(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (!v.isObject()) wrongKind(key, "an object", v);
    return v.toObject();
}

QList<QJsonObject> objectList(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    QList<QJsonObject> out;
    // A missing list and an empty one look the same to the caller. Use optObjectList where the
    // difference matters.
    if (isAbsent(v)) return out;
    if (!v.isArray()) wrongKind(key, "a list", v);
    for (const QJsonValue &element : v.toArray()) {
        if (!element.isObject()) wrongKind(key, "a list of objects", element);
        out.append(element.toObject());
    }
    return out;
}

// Reads as optTextList does, except that an absent member gives an empty list instead of none.
QStringList textList(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    QStringList out;
    if (isAbsent(v)) return out;
    if (!v.isArray()) wrongKind(key, "a list", v);
    for (const QJsonValue &element : v.toArray()) {
        if (!element.isString()) wrongKind(key, "a list of texts", element);
        out.append(element.toString());
    }
    return out;
}

QJsonValue firstPresent(const QJsonObject &o, std::initializer_list<QString> keys)
{
    // The caller's order decides, not the order in the record. A null alias is passed over: with
    // keys "id" then "uid", {"id": null, "uid": 7} gives 7.
    for (const QString &k : keys) {
        const QJsonValue v = o.value(k);
        if (!isAbsent(v)) return v;
    }
    // Undefined satisfies isAbsent, so the result can go straight into a lenient reader, which
    // then gives none.
    return QJsonValue(QJsonValue::Undefined);
}

std::optional<QString> optTextFormOf(const QJsonObject &o, std::initializer_list<QString> keys)
{
    const QJsonValue v = firstPresent(o, keys);
    if (isAbsent(v)) return std::nullopt;
    return textForm(v);
}

std::optional<qint64> lenientInt(const QJsonValue &value)
{
    if (isAbsent(value)) return std::nullopt;
    // A number loses its fraction here, but a text must be whole: 12.9 gives 12, while "12.9"
    // fails the parse below and gives none.
    if (value.isDouble()) return truncatedInteger(value.toDouble());
    bool ok = false;
    // Other kinds take the same path through their text form: true becomes "true", which does not
    // parse and so gives none.
    const qint64 parsed = textForm(value).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<qint64> lenientCount(const QJsonValue &value)
{
    const std::optional<qint64> read = lenientInt(value);
    // Out of range means none, not the nearest limit, so a caller cannot mistake a bad figure for
    // a real one.
    if (!read || *read < 0 || *read > std::numeric_limits<int>::max()) return std::nullopt;
    return read;
}

std::optional<double> lenientNumber(const QJsonValue &value)
{
    if (isAbsent(value)) return std::nullopt;
    if (value.isDouble()) return value.toDouble();
    bool ok = false;
    const double parsed = textForm(value).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
}

std::optional<QDateTime> lenientDate(const QJsonValue &value)
{
    if (isAbsent(value)) return std::nullopt;
    const QString text = textForm(value).trimmed();
    // The forms are tried in turn, and a later one runs only while the result is still invalid.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid()) {
        // A date alone is the start of that day, in local time.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid()) parsed = day.startOfDay();
    }
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

std::optional<QString> lenientText(const QJsonValue &value)
{
    if (isAbsent(value)) return std::nullopt;
    const QString text = textForm(value).trimmed();
    // Unlike requiredId, this returns the trimmed text: " a " gives "a", and "   " gives none.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}


} // namespace json
