/*
 * Classifies failed requests and turns them into log lines, user texts and decoded error bodies. A
 * TransportError is judged by its kind, cause and response together; the dropped-connection test
 * feeds the network-failure test, on which the user text and the log level rest. An
 * ApiStatusException keeps its cause as an exception pointer and rethrows it at each request for
 * the reason or data, to decode the body anew. The free functions that take an exception pointer
 * sort it by catch clauses in the same way.
 */
#include "network/failures.h"

#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <QStringDecoder>

QString transportErrorKindName(TransportErrorKind kind)
{
    switch (kind) {
    case TransportErrorKind::connectionTimeout: return QStringLiteral("connectionTimeout");
    case TransportErrorKind::sendTimeout: return QStringLiteral("sendTimeout");
    case TransportErrorKind::receiveTimeout: return QStringLiteral("receiveTimeout");
    case TransportErrorKind::badCertificate: return QStringLiteral("badCertificate");
    case TransportErrorKind::badResponse: return QStringLiteral("badResponse");
    case TransportErrorKind::cancel: return QStringLiteral("cancel");
    case TransportErrorKind::connectionError: return QStringLiteral("connectionError");
    case TransportErrorKind::unknown: return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

TransportError::TransportError(TransportErrorKind kind, QString message, Cause cause,
                               std::optional<TransportResponse> response)
    : m_kind(kind), m_message(std::move(message)), m_cause(std::move(cause)),
      m_response(std::move(response))
{
    // Built once here because what() returns a raw pointer, so the bytes must live as long as the
    // exception.
    m_utf8 = (transportErrorKindName(m_kind) + QStringLiteral(": ") + m_message).toUtf8();
}

bool TransportError::isDroppedConnection() const
{
    // A response means the server answered, and a cancel came from this side, so neither is a
    // dropped connection whatever the cause says.
    if (m_kind == TransportErrorKind::cancel || m_response) return false;
    // The words searched for are those HttpClient::errorBeforeResponse puts in its cause; changing
    // one side alone ends the match.
    if (const auto *protocol = std::get_if<HttpProtocolFailure>(&m_cause))
        return protocol->message.contains(
            QLatin1String("Connection closed before full header was received"));
    const auto *socket = std::get_if<SocketFailure>(&m_cause);
    // A time-out may carry a SocketFailure too, but stays a time-out.
    if (!socket || m_kind != TransportErrorKind::connectionError) return false;
    const QString lower = socket->message.toLower();
    if (lower.contains(QLatin1String("connection reset"))
        || lower.contains(QLatin1String("connection abort"))
        || lower.contains(QLatin1String("broken pipe")))
        return true;
    if (!socket->osErrorCode) return false;
    // Broken pipe; connection aborted and reset in their macOS and Linux numbering.
    switch (*socket->osErrorCode) {
    case 32: case 53: case 54: case 103: case 104: return true;
    default: return false;
    }
}

bool TransportError::isNetworkFailure() const
{
    // Asked first because it also accepts a protocol cause under a kind that the switch below
    // would refuse.
    if (isDroppedConnection()) return true;
    switch (m_kind) {
    case TransportErrorKind::connectionError:
    case TransportErrorKind::connectionTimeout:
    case TransportErrorKind::sendTimeout:
    case TransportErrorKind::receiveTimeout:
        return true;
    default:
        return false;
    }
}

bool TransportError::isPageLeft() const
{
    // The kind alone is not enough: a cancel through a page's own token has a plain text as its
    // cause.
    return m_kind == TransportErrorKind::cancel
        && std::holds_alternative<PageLeftCancellation>(m_cause);
}

QString TransportError::logText() const
{
    return QStringLiteral("TransportError [%1]: %2").arg(transportErrorKindName(m_kind), m_message);
}

QString ApiStatusException::logText() const
{
    return QStringLiteral("ApiStatusException(%1): %2")
        .arg(m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null"), m_message);
}

// m_utf8 reads the member, as the parameter has been moved from by then; this relies on m_message
// being declared before m_utf8.
ApiStatusException::ApiStatusException(std::optional<int> statusCode, QString message,
                                       std::exception_ptr cause, bool pageLeft)
    : m_statusCode(statusCode), m_message(std::move(message)), m_cause(std::move(cause)),
      m_pageLeft(pageLeft), m_utf8(m_message.toUtf8())
{
}

// An exception pointer can be looked into only by rethrowing it. Any cause but a TransportError
// gives nullopt.
std::optional<QJsonObject> ApiStatusException::body() const
{
    if (!m_cause) return std::nullopt;
    try {
        std::rethrow_exception(m_cause);
    } catch (const TransportError &error) {
        return failures::jsonObjectBody(error);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> ApiStatusException::reason() const
{
    const auto b = body();
    if (!b) return std::nullopt;
    const QJsonValue v = b->value(QStringLiteral("reason"));
    if (!v.isString() || v.toString().isEmpty()) return std::nullopt;
    return v.toString();
}

std::optional<QJsonObject> ApiStatusException::data() const
{
    const auto b = body();
    if (!b) return std::nullopt;
    const QJsonValue v = b->value(QStringLiteral("data"));
    // A missing key gives an undefined value, so absent and wrongly typed data end alike.
    if (!v.isObject()) return std::nullopt;
    return v.toObject();
}

namespace failures {

// Gives a value only when the top level is an object or an array; empty or broken text gives
// nullopt.
static std::optional<QJsonValue> decodeJson(const QByteArray &utf8)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    if (doc.isObject()) return QJsonValue(doc.object());
    if (doc.isArray()) return QJsonValue(doc.array());
    return std::nullopt;
}

std::optional<QJsonObject> jsonObjectBody(const TransportError &error)
{
    if (!error.response()) return std::nullopt;
    const ResponseBody &body = error.response()->body;
    std::optional<QJsonValue> decoded;
    if (const auto *json = std::get_if<QJsonValue>(&body)) {
        decoded = *json;
    } else if (const auto *text = std::get_if<QString>(&body)) {
        decoded = decodeJson(text->toUtf8());
    } else if (const auto *bytes = std::get_if<QByteArray>(&body)) {
        // Strict decoding finds broken UTF-8, which QString::fromUtf8 would replace silently.
        // Stateless makes a sequence cut off at the end an error too.
        auto toUtf16 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The conversion to QString does the decoding, so hasError has a meaning only after it.
        const QString text = toUtf16(*bytes);
        if (toUtf16.hasError()) return std::nullopt;
        decoded = decodeJson(text.toUtf8());
    }
    if (!decoded || !decoded->isObject()) return std::nullopt;
    return decoded->toObject();
}

QString textOf(std::exception_ptr failure)
{
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text();
    } catch (const std::exception &other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return {};
}

// A null pointer is no page-left failure here, although textOf gives the empty text for it.
bool isPageLeft(std::exception_ptr error)
{
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const TextFailure &text) {
        return text.text().isEmpty();
    } catch (const ApiStatusException &status) {
        return status.pageLeft();
    } catch (const TransportError &transport) {
        return transport.isPageLeft();
    } catch (...) {
        return false;
    }
}

QString messageFor(const TransportError &error)
{
    // Only a body the transport itself decoded counts: JSON sent as text/html
    // is no server message.
    if (error.response()) {
        if (const auto *json = std::get_if<QJsonValue>(&error.response()->body);
            json && json->isObject()) {
            const QJsonObject body = json->toObject();
            QJsonValue message = body.value(QStringLiteral("message"));
            // msg is read only when message is absent or null; an empty message does not bring it
            // in.
            if (message.isUndefined() || message.isNull())
                message = body.value(QStringLiteral("msg"));
            if (!message.isUndefined() && !message.isNull()) {
                const QString text = json::textForm(message);
                if (!text.isEmpty()) return text;
            }
        }
    }
    return error.isNetworkFailure() ? checkInternetConnection() : somethingWentWrong();
}

void logFailure(const QString &prefix, const TransportError &error)
{
    if (error.isNetworkFailure()) {
        // A null message is logged as the word null, which keeps it apart from an empty one.
        LoggingManager::logWarning(LogArea::network, prefix + QLatin1Char(' ') + transportErrorKindName(error.kind())
                                   + QStringLiteral(": ")
                                   + (error.message().isNull() ? QStringLiteral("null")
                                                               : error.message()));
        return;
    }
    // make_exception_ptr copies the error, so the logged pointer does not depend on the caller's
    // reference.
    LoggingManager::logError(LogArea::network, prefix, std::make_exception_ptr(error));
}

} // namespace failures
