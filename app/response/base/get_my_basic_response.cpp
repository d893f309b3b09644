/*
 * Reads and writes the service's basic reply, a state with a message. Parsing is strict about the
 * state and about the shape of an optional data object, and throws a JsonTypeError when either is
 * wrong. The data object is read during parsing but is not kept in the response.
 */
#include "response/base/get_my_basic_response.h"

#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <cmath>

namespace {

// Tells whether a field arrived as JSON text, so the log shows its type and not its value.
QString isTextFlag(const QJsonObject &json, const QString &key)
{
    return json.value(key).isString() ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

GetMyBasicResponse::Data GetMyBasicResponse::Data::fromJson(const QJsonObject &json)
{
    LoggingManager::logInfo(QStringLiteral("quantity ") + isTextFlag(json, QStringLiteral("quantity")));
    LoggingManager::logInfo(QStringLiteral("book_id ") + isTextFlag(json, QStringLiteral("book_id")));
    LoggingManager::logInfo(QStringLiteral("customer_id ") + isTextFlag(json, QStringLiteral("customer_id")));
    Data data;
    data.msg = json::text(json, QStringLiteral("msg"));
    data.quantity = json::integer(json, QStringLiteral("quantity"));
    data.book_id = json::integer(json, QStringLiteral("book_id"));
    if (const std::optional<QString> id = json::optText(json, QStringLiteral("customer_id"))) {
        bool ok = false;
        const qint64 value = id->toLongLong(&ok, 10);
        // Text that is no whole decimal number, such as "12a", or one too large for 64 bits leaves
        // the id unset without failing.
        if (ok) data.customer_id = value;
    }
    return data;
}

QJsonObject GetMyBasicResponse::Data::toJson() const
{
    QJsonObject json{{"msg", msg}, {"quantity", quantity}, {"book_id", book_id}};
    // Written back as text, the form fromJson reads: 42 becomes "42", and an unset id becomes
    // null.
    json.insert(QStringLiteral("customer_id"),
                customer_id ? QJsonValue(QString::number(*customer_id)) : QJsonValue());
    return json;
}

GetMyBasicResponse GetMyBasicResponse::fromJson(const QJsonObject &json)
{
    const QJsonValue state = json.value(QStringLiteral("state"));
    const std::optional<qint64> whole = state.isDouble() ? json::truncatedInteger(state.toDouble())
                                                         : std::nullopt;
    // Comparing with the truncated value rejects fractions: 200.0 passes, while 200.5 truncates to
    // 200 and throws. A state sent as text throws too.
    if (!whole || double(*whole) != state.toDouble())
        throw json::JsonTypeError(QStringLiteral("'state' should be an integer"));
    GetMyBasicResponse response;
    response.state = *whole;
    response.msg = json::text(json, QStringLiteral("msg"));
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (!json::isAbsent(data)) {
        if (!data.isObject()) throw json::JsonTypeError(QStringLiteral("'data' should be an object"));
        // Called for its checks and log lines alone; an exception from it fails the whole reply.
        Data::fromJson(data.toObject());
    }
    return response;
}

QJsonObject GetMyBasicResponse::toJson() const
{
    return QJsonObject{{"state", state}, {"msg", msg}};
}

GetMyBasicResponse getMyBasicFromJson(const QJsonObject &json)
{
    return GetMyBasicResponse::fromJson(json);
}
