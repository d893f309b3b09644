#pragma once

#include "network/cancel_token.h"
#include "network/failures.h"
#include "network/network_clock.h"

#include <QPointer>
#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class QNetworkAccessManager;

// Our HTTP client over QNetworkAccessManager: base options, per-request
// options with a free "extra" map, an interceptor chain, cancellation tokens
// and multipart bodies. Every failure is thrown as a TransportError.
//
// How Qt's network errors become transport errors (and which of them count as
// a dropped connection, which the client retries):
//
//   Qt error, situation                                   kind               cause
//   ----------------------------------------------------  -----------------  --------------------------------
//   any HTTP status outside 200..299 (after redirects)    badResponse        (response kept)
//   RemoteHostClosedError before the response header      connectionError    HttpProtocolFailure "Connection
//     (the peer closed or reset the connection, or a                          closed before full header was
//     write failed with a broken pipe)                                        received"  -> dropped connection
//   any connection-level error (1..99) after the header   connectionError    SocketFailure (no response; the
//     (the body was cut off)                                                  server already answered: no retry)
//   ConnectionRefused, HostNotFound, TemporaryNetwork-    connectionError    SocketFailure with Qt's message
//     Failure, NetworkSessionFailed, UnknownNetwork,                          -> network failure, not dropped
//     proxy errors
//   TimeoutError (Qt's own)                               connectionTimeout  SocketFailure
//   SslHandshakeFailedError                               badCertificate     text
//   protocol errors (ProtocolFailure, ...)                unknown            HttpProtocolFailure
//   our connect / send / receive time-out                 connectionTimeout, sendTimeout, receiveTimeout
//   our overall deadline                                  receiveTimeout     text "DeadlineExceeded: ..."
//   an answer larger than maxAnswerBytes                  unknown            text "AnswerTooLarge: ..."
//   plain http to a host that is not loopback             unknown            text "InsecureAddress: ..."
//                                                                              (nothing is sent)
//   a cancelled token                                     cancel             the token's reason
//   a JSON content type whose body does not parse         unknown            text (response kept)
//
// Redirects are followed here (at most 5), never from https to http, and a
// redirect to another host never carries the "Authorization" header.

enum class ResponseType { json, bytes };

struct MultipartFile {
    QString filePath;
    QString fileName; // the file's own name when empty
    QByteArray contentType = "application/octet-stream";
};
using MultipartValue = std::variant<QString, MultipartFile>;
struct MultipartForm {
    QList<std::pair<QString, MultipartValue>> fields;
};

// A JSON value is sent as JSON text; bytes are sent as they are.
using RequestBody = std::variant<std::monostate, QJsonValue, QByteArray, MultipartForm>;

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;
using HttpResponse = TransportResponse; // header names lower-cased

struct HttpRequest {
    QByteArray method = "GET";
    QString baseUrl;
    QString path; // below baseUrl, or an absolute address
    QVariantMap queryParameters;
    HeaderList headers;
    QByteArray contentType;
    RequestBody body;
    ResponseType responseType = ResponseType::json;
    QVariantMap extra;
    std::optional<CancelToken> cancelToken;
    // Sent once by this layer: a connection that drops before the answer
    // fails the request instead of sending it again, for requests the service
    // must not take twice (a submission is checked with the service first).
    bool noResend = false;
    // Made of a successful JSON answer on a worker, as it is parsed there (a
    // paper, its solutions): the response carries it in `read`, and neither
    // the parse nor the reading holds the window's thread; a refusal is not
    // read. It may touch nothing but the value it is given. A throw leaves
    // `read` empty: the caller meets the fault where it reads the answer itself.
    std::function<std::any(const QJsonValue &)> readAside;

    // The full address with the query.
    QUrl url() const;

    // Header names compare case-insensitively.
    std::optional<QByteArray> header(const QByteArray &name) const;
    void setHeader(const QByteArray &name, const QByteArray &value);
    void removeHeader(const QByteArray &name);

    bool isMultipart() const { return std::holds_alternative<MultipartForm>(body); }
};

struct HttpClientOptions {
    QString baseUrl;
    QByteArray contentType = "application/json";
    std::chrono::milliseconds connectTimeout{60000};
    std::chrono::milliseconds sendTimeout{60000};
    std::chrono::milliseconds receiveTimeout{60000};
    // Beside the time-outs above, which restart whenever a byte moves: the
    // longest one request may take in all, redirects included, so a server
    // that drips its answer cannot hold a request (or a limiter slot).
    std::chrono::milliseconds deadline{120000};
    // The largest answer body taken in; a larger one fails as soon as it is
    // announced or has arrived past the limit, and is never kept whole.
    qint64 maxAnswerBytes = 32ll << 20;
    HeaderList headers;
};

// A link of the chain. Request hooks run in the order of addition, then the
// request is sent, then the response hooks run in the same order; on failure
// the error hooks run in the same order. An error hook may resolve the failure
// with a response, which ends the chain, or hand the (possibly replaced)
// error on.
class Interceptor {
public:
    virtual ~Interceptor() = default;
    // Throwing a TransportError ends the request; its error hooks then run.
    virtual QCoro::Task<> onRequest(HttpRequest &request);
    virtual void onResponse(HttpRequest &request, HttpResponse &response);
    virtual QCoro::Task<std::optional<HttpResponse>> onError(HttpRequest &request,
                                                              TransportError &error);
};

class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    HttpClient(QNetworkAccessManager *network, HttpClientOptions options,
               std::shared_ptr<NetworkClock> clock = NetworkClock::system());

    void addInterceptor(std::shared_ptr<Interceptor> interceptor);
    const std::vector<std::shared_ptr<Interceptor>> &interceptors() const { return m_interceptors; }

    HttpClientOptions &options() { return m_options; }
    NetworkClock &clock() const { return *m_clock; }

    // A request below the base address carrying the client's default headers
    // and content type as they are now.
    HttpRequest newRequest(const QByteArray &method, const QString &path) const;

    // The request through the whole chain.
    QCoro::Task<HttpResponse> fetch(HttpRequest request);

    // One exchange with the server, without interceptors (redirects followed).
    QCoro::Task<HttpResponse> transport(HttpRequest request);

    // The transport error for a Qt error met before any response arrived.
    static TransportError errorBeforeResponse(QNetworkReply::NetworkError code,
                                              const QString &qtMessage);
    static bool isJsonContentType(const QByteArray &contentType);
    // Any JSON value, scalars included; none (and the reason) when it does not parse.
    static std::optional<QJsonValue> parseJson(const QByteArray &text, QString *error = nullptr);

private:
    // The manager belongs to the client's owner; a request resumed after the
    // owner is gone (a retry wait at shutdown) must find it gone, not freed.
    QPointer<QNetworkAccessManager> m_network;
    HttpClientOptions m_options;
    std::shared_ptr<NetworkClock> m_clock;
    std::vector<std::shared_ptr<Interceptor>> m_interceptors;
};

TransportError cancelledError(const CancelReason &reason);

// A body that should be JSON and does not parse. Unlike a JSON value of the
// wrong kind (json::JsonTypeError), this counts as an ordinary failure.
// Plain http only reaches loopback (tests, local runs); anything else must be
// https. The message to fail with, or none when the address may be used.
std::optional<QString> insecureAddressProblem(const QUrl &url);
bool isLoopbackHost(const QString &host);

class JsonFormatError : public std::runtime_error {
public:
    explicit JsonFormatError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
