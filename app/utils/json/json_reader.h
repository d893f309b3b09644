#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

// Shared readers for the service's JSON records. The service's records are
// strict about kinds: a key read as text must hold text or null, a key read as
// a number must hold a number or null; anything else fails the whole record
// with JsonTypeError, which reaches the repository that asked for it.
namespace json {

class JsonTypeError : public std::runtime_error {
public:
    explicit JsonTypeError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// True for a missing key and for an explicit null.
inline bool isAbsent(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }

// Text form of any JSON value: 12 gives "12", true gives "true", text is unchanged.
QString textForm(const QJsonValue &value);

std::optional<QString> optText(const QJsonObject &o, const QString &key);
QString text(const QJsonObject &o, const QString &key, const QString &fallback = {});

// Integer part, truncated towards zero.
// Text that must be there and say something (an id the record is known by):
// missing, null, blank or another kind fails the record.
QString requiredId(const QJsonObject &o, const QString &key);

std::optional<qint64> optInt(const QJsonObject &o, const QString &key);
// The whole part of a JSON number as a 64-bit integer; none when the number
// lies outside that range (1e300), where a plain conversion is undefined.
std::optional<qint64> truncatedInteger(double number);
qint64 integer(const QJsonObject &o, const QString &key, qint64 fallback = 0);
// A number without a fraction that fits 64 bits; none for anything else.
std::optional<qint64> exactInteger(double number);
// A JSON number rounded half away from zero; none for another kind and when
// the result lies outside 64 bits.
std::optional<qint64> roundedInteger(const QJsonValue &value);
// A JSON number without a fraction, or none when absent or null; a fraction,
// a number outside 64 bits or another kind fails the record.
std::optional<qint64> optWholeInt(const QJsonObject &o, const QString &key);
// A whole number that also fits an int (counts, states and codes kept as int);
// none for a fraction, anything outside that range and every other kind.
std::optional<int> exactInt32(const QJsonValue &value);

std::optional<double> optReal(const QJsonObject &o, const QString &key);

// Checked forms for figures a screen prints (counts, ranks, points, scores,
// times, shares): what a student reads must be a sane number, never the
// service's overflow or sign slip ("Rank #-2147483649").
// The integer part within [least, most]; none when absent or null; outside
// the range, or another kind, fails the record.
std::optional<qint64> optIntIn(const QJsonObject &o, const QString &key, qint64 least, qint64 most);
// A count, rank or total: from 0 to the largest int.
std::optional<qint64> optCount(const QJsonObject &o, const QString &key);
// A measure that has no negative (a time, a score of its own scale): a
// finite number from 0; below 0 fails the record.
std::optional<double> optNonNegative(const QJsonObject &o, const QString &key);
// A share in percent, held to 0–100: a value past either end is the
// service's rounding or a slip, shown at the nearest end. Another kind, or
// no finite number, fails the record.
std::optional<double> optPercent(const QJsonObject &o, const QString &key);

// A list of texts; none when absent or null. Another kind, or an element
// that is not text, fails the record.
std::optional<QList<QString>> optTextList(const QJsonObject &o, const QString &key);

std::optional<bool> optFlag(const QJsonObject &o, const QString &key);
bool flag(const QJsonObject &o, const QString &key, bool fallback = false);

// An object member that must be an object when present.
std::optional<QJsonObject> optObject(const QJsonObject &o, const QString &key);
// A list of objects: empty when the key is absent; a value that is not a
// list, or an element that is not an object, fails.
QList<QJsonObject> objectList(const QJsonObject &o, const QString &key);

// Strict records: a member that must be there. A missing or null value
// fails the record as its wrong kind does.
template <class T>
T required(std::optional<T> value, const QString &key)
{
    if (!value) throw JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return std::move(*value);
}
// A list member whose elements are objects, each read by `read`, in order;
// none when absent or null. Another kind, or an element that is not an
// object, fails the record.
template <class Read>
auto optObjectList(const QJsonObject &o, const QString &key, Read read)
    -> std::optional<QList<decltype(read(QJsonObject()))>>
{
    const QJsonValue v = o.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (!v.isArray()) throw JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    QList<decltype(read(QJsonObject()))> out;
    for (const QJsonValue &element : v.toArray()) {
        if (!element.isObject()) throw JsonTypeError(QStringLiteral("'%1' should hold objects").arg(key));
        out.append(read(element.toObject()));
    }
    return out;
}

// The first key among aliases whose value is present (not missing, not null).
QJsonValue firstPresent(const QJsonObject &o, std::initializer_list<QString> keys);

// Text form of the first present alias, or none.
std::optional<QString> optTextFormOf(const QJsonObject &o, std::initializer_list<QString> keys);

// Lenient readers for records whose service sends numbers, texts and dates
// in any of several forms: a value that cannot be read gives none instead of
// failing the record.
// A number cut toward zero, or a text holding a whole number.
std::optional<qint64> lenientInt(const QJsonValue &value);
// A finite number, or a text holding one.
std::optional<double> lenientNumber(const QJsonValue &value);
// A count, rank or total as lenientInt reads it, from 0 to the largest int;
// none outside that range, as for anything unreadable.
std::optional<qint64> lenientCount(const QJsonValue &value);
// An ISO date-time (with or without milliseconds), or a date alone as the
// start of that day in local time.
std::optional<QDateTime> lenientDate(const QJsonValue &value);
// The trimmed text form; none when absent or blank.
std::optional<QString> lenientText(const QJsonValue &value);

} // namespace json
