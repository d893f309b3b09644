#pragma once

#include "utils/logging/logged_failure.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <any>
#include <exception>
#include <optional>
#include <stdexcept>
#include <variant>

// The three shapes in which a failed call reaches a feature: a text to show
// (TextFailure), a failure that keeps the HTTP status (ApiStatusException), or
// the transport error itself (TransportError).

// A failure whose whole meaning is the text the user sees. The empty text
// means the request's page was closed: callers show nothing.
class TextFailure : public LoggedFailure {
public:
    explicit TextFailure(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    QString logText() const override { return m_text; }
    bool isPageLeft() const override { return m_text.isEmpty(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// The reason the route scope gives the requests of a page that was closed.
struct PageLeftCancellation {
    QString pageName;
    QString toString() const
    {
        return QStringLiteral("Request cancelled because the ") + pageName
            + QStringLiteral(" page was closed.");
    }
    bool operator==(const PageLeftCancellation &) const = default;
};

enum class TransportErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
};
QString transportErrorKindName(TransportErrorKind kind);

// A socket-level failure: the operating system's message and error number.
struct SocketFailure {
    QString message;
    std::optional<int> osErrorCode;
};
// A failure of the HTTP protocol layer (for example a connection closed
// before the response header arrived).
struct HttpProtocolFailure {
    QString message;
};

// The response body as the transport holds it: decoded JSON, text, or bytes.
using ResponseBody = std::variant<std::monostate, QJsonValue, QString, QByteArray>;

struct TransportResponse {
    int statusCode = 0;
    ResponseBody body;
    QHash<QByteArray, QByteArray> headers;
    // What the request's readAside made of the body (see HttpRequest).
    std::any read;
};

// A request failure of the HTTP client, before any feature interprets it.
class TransportError : public LoggedFailure {
public:
    using Cause = std::variant<std::monostate, SocketFailure, HttpProtocolFailure,
                               PageLeftCancellation, QString>;

    TransportError(TransportErrorKind kind, QString message, Cause cause = {},
                   std::optional<TransportResponse> response = std::nullopt);

    TransportErrorKind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const Cause &cause() const { return m_cause; }
    const std::optional<TransportResponse> &response() const { return m_response; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // The connection broke before any response arrived.
    bool isDroppedConnection() const;
    // Dropped, refused, unreachable or timed out: the user's network is at fault.
    bool isNetworkFailure() const;
    // The request was cancelled because its page was closed.
    bool isPageLeft() const override;
    QString logText() const override;

    // How many times the request went out on the wire in the exchange that
    // failed: the network library may send it again by itself when a
    // connection closes, and retry counts count what the service receives.
    int requestsSent() const { return m_requestsSent; }
    void setRequestsSent(int count) { m_requestsSent = count; }

private:
    int m_requestsSent = 1;
    TransportErrorKind m_kind;
    QString m_message;
    Cause m_cause;
    std::optional<TransportResponse> m_response;
    QByteArray m_utf8;
};

// A failed call that keeps the HTTP status (or a feature's envelope `state`).
class ApiStatusException : public LoggedFailure {
public:
    ApiStatusException(std::optional<int> statusCode, QString message,
                       std::exception_ptr cause = nullptr, bool pageLeft = false);

    std::optional<int> statusCode() const { return m_statusCode; }
    const QString &message() const { return m_message; }
    std::exception_ptr cause() const { return m_cause; }
    bool pageLeft() const { return m_pageLeft; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    bool isPageLeft() const override { return m_pageLeft; }
    QString logText() const override;

    // The error body's `reason` when it is non-empty text.
    std::optional<QString> reason() const;
    // A copy of the error body's `data` when it is an object.
    std::optional<QJsonObject> data() const;

private:
    std::optional<QJsonObject> body() const;

    std::optional<int> m_statusCode;
    QString m_message;
    std::exception_ptr m_cause;
    bool m_pageLeft;
    QByteArray m_utf8;
};

namespace failures {

// The one test by which callers recognise a page-left failure in any shape.
bool isPageLeft(std::exception_ptr error);
// The text a failure carries: a text failure's text, another exception's
// message, or the empty text (which screens take as "page closed").
QString textOf(std::exception_ptr failure);

// The text a user sees for a transport error.
QString messageFor(const TransportError &error);

// The error response body decoded as a JSON object, when it is one.
std::optional<QJsonObject> jsonObjectBody(const TransportError &error);

// One log line for a transport failure: a warning for network failures, an
// error (and a crash report) otherwise.
void logFailure(const QString &prefix, const TransportError &error);

inline const QString somethingWentWrong() { return QStringLiteral("Something went wrong"); }
inline const QString checkInternetConnection() { return QStringLiteral("Check internet connection"); }

} // namespace failures
