/*
 * Sends the app's REST calls through one shared client and turns answers and failures into the
 * forms callers expect. A public call fills a `Call` and passes it to `jsonCall`, `jsonAnswer` or
 * `hostCall`, while the byte calls and the upload go straight to `send`. There the call waits for
 * a client, gets its cancel token and is fetched; then the answer is decoded, or the failure is
 * reshaped, mostly by `inForm`. The client is first built asynchronously from the stored token and
 * is replaced whole when the token, clock or timeouts change. The session-expired handler lives
 * outside the instance and outlasts a reset.
 */
#include "network/api_manager.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "network/interceptors.h"
#include "network/route_request_scope.h"
#include "network/token_source.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include "core/async/next_signal.h"
#include <QJsonArray>

namespace {

std::unique_ptr<ApiManager> &slot()
{
    static std::unique_ptr<ApiManager> instance;
    return instance;
}

// Held apart from the instance, so `resetInstance` and rebuilt clients leave the wired sign-out in
// place.
std::function<void(QString)> &sessionExpiredHandler()
{
    static std::function<void(QString)> handler;
    return handler;
}

HeaderList bearer(const QString &token) { return {{"Authorization", "Bearer " + token.toUtf8()}}; }

const HeaderList kJsonContentType{{"Content-Type", "application/json"}};

// Names the kind of a value and not its content, which lets `bodyKeys` describe a scalar body in a
// log without showing it.
QString kindOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool: return QStringLiteral("flag");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::String: return QStringLiteral("text");
    default: return QStringLiteral("value");
    }
}

// The token a read found, or none when the keyring could not be read (said
// with `when`); any other failure goes on to the caller.
std::optional<QString> tokenRead(const Settled<QString> &read, const char *when)
{
    // Without a failure the read is taken to hold a value, so callers have to return on
    // `ownerGone` before they come here.
    if (!read.failure) return *read.value;
    try {
        // An exception_ptr shows its type only when rethrown, so this is how an unreadable keyring
        // is told from other failures.
        std::rethrow_exception(read.failure);
    } catch (const TokenReadFailure &) {
        LoggingManager::logWarning(LogArea::network,
                                   QStringLiteral("The stored token could not be read ") + QLatin1String(when));
    }
    return std::nullopt;
}

} // namespace

ApiManager &ApiManager::getInstance()
{
    // The constructor only starts the token read, so the instance can be handed out before it has
    // a client; `send` waits for one.
    if (!slot()) slot().reset(new ApiManager());
    return *slot();
}

void ApiManager::resetInstance()
{
    // The interceptor was given the client through a static call, so its shared state has to be
    // reset on its own; dropping the instance would not reach it.
    UnauthorizedInterceptor::resetShared();
    if (slot()) slot()->m_network.clearConnectionCache();
    slot().reset();
}

ApiManager::ApiManager()
{
    // The task is not awaited. A QCoro task starts at once, runs to its first suspension inside
    // the constructor and finishes later from the event loop.
    initialise();
}

QCoro::Task<> ApiManager::initialise()
{
    // The read is tied to this object. If the object is gone when the read ends, no member may be
    // touched, hence the return right after.
    const auto read = co_await settle(this, getAuthToken());
    if (read.ownerGone) co_return;
    // Without it the client is built without the bearer: the first 401 reads
    // the keyring again and renews the session from there; the stored token
    // stays where it is.
    const QString token = tokenRead(read, "at start").value_or(QString());
    // Logs whether there is a token, not its text.
    LoggingManager::logDebug(LogArea::network, QStringLiteral("_privateConstructor auth token present: ")
                             + (token.isEmpty() ? QStringLiteral("false") : QStringLiteral("true")));
    // A client rebuilt meanwhile (sign-in) is newer than this first build.
    if (!m_client) buildClient(token.isEmpty() ? HeaderList{} : bearer(token));
}

void ApiManager::buildClient(const HeaderList &headers)
{
    // Starts from `m_timeouts`, so limits given to `setTimeouts` carry over to each new client.
    // The settings below are read afresh at every build, so a changed setting takes effect with
    // the next build only.
    HttpClientOptions options = m_timeouts;
    options.baseUrl = Settings::apiRoot();
    options.contentType = "application/json";
    options.headers = headers;
    options.deadline = std::chrono::milliseconds(Settings::requestDeadlineMs());
    options.maxAnswerBytes = Settings::apiAnswerLimitBytes();
    if (const std::optional<QString> problem = insecureAddressProblem(QUrl(options.baseUrl)))
        LoggingManager::logWarning(LogArea::network, QStringLiteral("ApiManager: ") + *problem);
    auto client = std::make_shared<HttpClient>(&m_network, options, m_clock);
    // The interceptors are added while the client is still local, so no request can go through one
    // that lacks some of them.
    client->addInterceptor(std::make_shared<ForeignHostInterceptor>());
    client->addInterceptor(std::make_shared<RequestLimitInterceptor>(m_clock, options.deadline));
    client->addInterceptor(std::make_shared<CrashHttpInterceptor>(m_clock));
    // The handler is looked up when the session expires rather than captured now, so one wired
    // after this build still gets called. With none wired, the expiry is only logged.
    client->addInterceptor(std::make_shared<UnauthorizedInterceptor>([](const QString &reason) {
        if (const auto &handler = sessionExpiredHandler()) handler(reason);
        else LoggingManager::logWarning(LogArea::network, QStringLiteral("Session expired, but no sign-out is wired"));
    }));
    client->addInterceptor(std::make_shared<DroppedConnectionInterceptor>(client));
    // Has to come before the move below, which leaves `client` empty.
    UnauthorizedInterceptor::setClient(client);
    m_client = std::move(client);
    // Emitted after `m_client` is set, because a request waiting in `ready` goes on to use it as
    // soon as it resumes. Rebuilds emit it too.
    emit clientBuilt();
}

QCoro::Task<> ApiManager::ready()
{
    // Calls made before the first build wait for it rather than fail.
    if (!m_client) co_await nextSignal(this, &ApiManager::clientBuilt);
}

void ApiManager::setClock(std::shared_ptr<NetworkClock> clock)
{
    m_clock = std::move(clock);
    // A client takes its clock when it is made, so an existing one is replaced. Reusing its
    // headers keeps the bearer without another keyring read. Before the first build the clock is
    // just stored for it.
    if (m_client) buildClient(m_client->options().headers);
}

void ApiManager::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                             std::chrono::milliseconds receive)
{
    m_timeouts.connectTimeout = connect;
    m_timeouts.sendTimeout = send;
    m_timeouts.receiveTimeout = receive;
    // Requests under way hold on to the client they started with, so the new limits apply to later
    // ones.
    if (m_client) buildClient(m_client->options().headers);
}

void ApiManager::setSessionExpiredHandler(std::function<void(QString)> handler)
{
    // Takes effect for clients already built as well, and an empty function unwires the sign-out.
    sessionExpiredHandler() = std::move(handler);
}

bool ApiManager::hasSessionExpiredHandler() { return bool(sessionExpiredHandler()); }

QString ApiManager::chatWebsocketUrl() { return Settings::chatWebsocketUrl(); }

QString ApiManager::supportSocketUrl()
{
    // The support namespace lives on the API host unless a deployment (or a
    // test's peer) names a host of its own.
    QString host = Settings::supportSocketUrl().trimmed();
    if (host.isEmpty()) host = Settings::apiHostUrl().trimmed();
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    // With the trailing slashes gone, a host of `h//` gives `h/support`.
    return host + QStringLiteral("/support");
}

QCoro::Task<QString> ApiManager::getAuthToken()
{
    // The local pointer keeps this source alive across the suspension, even if another becomes
    // current meanwhile.
    const std::shared_ptr<TokenSource> tokens = TokenSource::current();
    const std::optional<QString> token = co_await tokens->read();
    // No stored token comes out as an empty string, while a failed read throws; `tokenRead`
    // handles that second case.
    co_return token.value_or(QString());
}

QCoro::Task<> ApiManager::recreateClientWithAuthToken()
{
    const auto read = co_await settle(this, getAuthToken());
    if (read.ownerGone) co_return;
    const std::optional<QString> token = tokenRead(read, "for the new client");
    // Replaces a client that is already there, unlike `initialise`. If this build finishes while
    // the first token read is still running, `initialise` later finds `m_client` set and leaves
    // the newer client alone. A token that could not be read gives a client without the bearer.
    buildClient(token ? bearer(*token) : HeaderList{});
}

// Describes a body for the log without its values: `{"b":1,"a":"x"}` gives `{a, b}`, an array of
// three gives `[3 items]`, and a string gives `<text>`.
QString ApiManager::bodyKeys(const QJsonValue &body)
{
    if (body.isObject()) return QLatin1Char('{') + body.toObject().keys().join(QStringLiteral(", ")) + QLatin1Char('}');
    if (body.isArray()) return QStringLiteral("[%1 items]").arg(body.toArray().size());
    if (body.isNull() || body.isUndefined()) return QStringLiteral("null");
    return QLatin1Char('<') + kindOf(body) + QLatin1Char('>');
}

QString ApiManager::safeAddress(const QString &address)
{
    // Absolute addresses may be signed: their query never reaches a log.
    return QUrl(address).toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

std::optional<CancelToken> ApiManager::scoped(const std::optional<CancelToken> &callerToken,
                                              bool read, ApiReadScope::Scope scope) const
{
    // The caller's token itself never reaches the transport nor a route: the
    // request gets a token of its own that follows it.
    if (callerToken) return callerToken->derived();
    // Only a read without a caller's token is tied to the current route. A write without one gets
    // no token at all, so leaving the page does not cancel it.
    if (read && scope != ApiReadScope::unscoped) return RouteRequestScope::instance().attach();
    return std::nullopt;
}

QCoro::Task<HttpResponse> ApiManager::send(Call call)
{
    co_await ready();
    // The local copy keeps this client alive until the answer arrives, even if `buildClient` swaps
    // `m_client` during the wait.
    const std::shared_ptr<HttpClient> client = m_client;
    HttpRequest request = client->newRequest(call.method, call.path);
    request.body = std::move(call.body);
    request.queryParameters = std::move(call.query);
    for (const auto &[name, value] : call.headers) request.setHeader(name, value);
    request.responseType = call.responseType;
    request.cancelToken = scoped(call.callerToken, call.read, call.scope);
    request.noResend = call.noResend;
    request.readAside = std::move(call.readAside);
    // Set by the host calls alone, under the key that `ForeignHostInterceptor` declares.
    if (call.otherHost) request.extra.insert(ForeignHostInterceptor::kOtherHost, true);
    // Copied before the request is moved into `fetch`, because both ways out below need it for the
    // detach.
    const std::optional<CancelToken> token = request.cancelToken;
    std::exception_ptr failure;
    try {
        auto pending = client->fetch(std::move(request));
        HttpResponse response = co_await pending;
        // Success leaves from here and failure from the end of the method, so each has its own
        // detach. Without one of them the route scope would not be told that this request is over.
        if (token) RouteRequestScope::instance().detach(*token);
        co_return response;
    } catch (...) {
        failure = std::current_exception();
    }
    if (token) RouteRequestScope::instance().detach(*token);
    std::rethrow_exception(failure);
}

QJsonValue ApiManager::decodedOf(const HttpResponse &response)
{
    if (const auto *text = std::get_if<QString>(&response.body)) {
        // Empty text is not valid JSON, so parsing it would fail an answer that merely has no
        // body; it is returned as an empty string instead.
        if (text->isEmpty()) return QJsonValue(*text);
        QString error;
        const std::optional<QJsonValue> value = HttpClient::parseJson(text->toUtf8(), &error);
        if (!value) throw JsonFormatError(QStringLiteral("FormatException: ") + error);
        return *value;
    }
    if (const auto *json = std::get_if<QJsonValue>(&response.body)) return *json;
    // A body that is neither text nor decoded JSON, such as raw bytes, counts as null.
    return QJsonValue(QJsonValue::Null);
}

QJsonObject ApiManager::jsonObjectOf(const HttpResponse &response)
{
    // A missing content type, or text/html, means the body is JSON text that
    // the transport did not decode.
    QJsonValue value;
    const auto type = response.headers.constFind("content-type");
    if (type == response.headers.constEnd() || type->contains("text/html")) {
        const auto *text = std::get_if<QString>(&response.body);
        // In this branch a body that is already decoded is refused too, since only text can be
        // parsed here.
        if (!text) throw json::JsonTypeError(QStringLiteral("the answer is not text"));
        QString error;
        const std::optional<QJsonValue> parsed = HttpClient::parseJson(text->toUtf8(), &error);
        if (!parsed) throw JsonFormatError(QStringLiteral("FormatException: ") + error);
        value = *parsed;
    } else if (const auto *json = std::get_if<QJsonValue>(&response.body)) {
        value = *json;
    }
    // Refuses arrays and scalars, and also the null left in `value` when a body with another
    // content type was not decoded: plain text under `application/json` ends here.
    if (!value.isObject())
        throw json::JsonTypeError(QStringLiteral("the answer is not a JSON object"));
    return value.toObject();
}

QCoro::Task<QJsonObject> ApiManager::jsonCall(FailureForm form, Call call, QString prefix)
{
    auto pending = jsonAnswer(form, std::move(call), std::move(prefix));
    // Drops what the answer holds in `read`; `makeGetCallReading` goes to `jsonAnswer` directly to
    // keep it.
    co_return (co_await pending).json;
}

QCoro::Task<ReadAnswer> ApiManager::jsonAnswer(FailureForm form, Call call, QString prefix)
{
    std::exception_ptr failure;
    try {
        auto pending = send(std::move(call));
        HttpResponse response = co_await pending;
        co_return ReadAnswer{jsonObjectOf(response), std::move(response.read)};
    } catch (const json::JsonTypeError &) {
        // An answer of the wrong shape goes on unchanged and unlogged, so callers can catch it by
        // its type. Other standard exceptions are reshaped below.
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    std::rethrow_exception(inForm(form, failure, prefix));
}

// Returns the exception to throw instead of throwing it, so each caller ends in one rethrow. The
// text form gives a `TextFailure` with the message for the user; the status form gives an
// `ApiStatusException` that adds the HTTP status and keeps the original as its cause.
std::exception_ptr ApiManager::inForm(FailureForm form, std::exception_ptr failure, const QString &prefix)
{
    const bool keepsStatus = form == FailureForm::status;
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError &transport) {
        // Tested first, so that a page left behind gets an empty message and no log entry in
        // either form.
        if (transport.isPageLeft())
            return keepsStatus ? std::make_exception_ptr(ApiStatusException(std::nullopt, QString(), failure, true))
                               : std::make_exception_ptr(TextFailure(QString()));
        // In the status form a cancel keeps its own type, so callers can tell it from a refusal.
        // In the text form it is logged and worded like any other transport failure.
        if (keepsStatus && transport.kind() == TransportErrorKind::cancel) return failure;
        // An empty prefix means no log entry here, which is what the plain GET and POST calls
        // pass.
        if (!prefix.isEmpty()) failures::logFailure(prefix, transport);
        if (!keepsStatus) return std::make_exception_ptr(TextFailure(failures::messageFor(transport)));
        // A 404 answer gives 404, while a timeout without an answer gives no status.
        const std::optional<int> status =
            transport.response() ? std::optional<int>(transport.response()->statusCode) : std::nullopt;
        return std::make_exception_ptr(ApiStatusException(status, failures::messageFor(transport), failure));
    } catch (...) {
    }
    // Reached by failures that did not come from the transport. The status form wraps them under a
    // general message; the text form hands back the original exception, not a `TextFailure`.
    if (!prefix.isEmpty()) LoggingManager::logError(LogArea::network, prefix, failure);
    return keepsStatus
        ? std::make_exception_ptr(ApiStatusException(std::nullopt, failures::somethingWentWrong(), failure))
        : failure;
}

QCoro::Task<QJsonObject> ApiManager::makeGetCall(QString path, GetOptions options)
{
    return jsonCall(FailureForm::text, Call{.method = "GET", .path = path + options.pathParams,
                         .query = options.queryParams, .read = true,
                         .callerToken = options.cancelToken, .scope = options.scope},
                    QString());
}

QCoro::Task<ReadAnswer> ApiManager::makeGetCallReading(QString path,
                                                       std::function<std::any(const QJsonValue &)> readAside,
                                                       GetOptions options)
{
    // `readAside` goes out with the request, and what the response carries in `read` comes back
    // beside the JSON object.
    return jsonAnswer(FailureForm::text, Call{.method = "GET", .path = path + options.pathParams,
                           .query = options.queryParams, .read = true, .callerToken = options.cancelToken,
                           .scope = options.scope, .readAside = std::move(readAside)},
                      QString());
}

QCoro::Task<QJsonObject> ApiManager::makePostCall(QString path, QJsonValue body, ReadOptions options)
{
    // Some POST paths count as reads. Those may be tied to the route and cancelled with it; other
    // POSTs are treated as writes.
    const bool read = ApiReadScope::isPostRead(path);
    return jsonCall(FailureForm::text, Call{.method = "POST", .path = path, .body = body, .headers = kJsonContentType,
                         .read = read, .callerToken = options.cancelToken, .scope = options.scope},
                    QString());
}

QCoro::Task<QJsonObject> ApiManager::makeOrderedPostCall(QString path, QByteArray jsonText, ReadOptions options)
{
    const bool read = ApiReadScope::isPostRead(path);
    // The body stays the caller's bytes because a QJsonObject would sort the keys: `{"b":1,"a":2}`
    // would go out with `a` first.
    return jsonCall(FailureForm::text, Call{.method = "POST", .path = path, .body = std::move(jsonText),
                         .headers = kJsonContentType, .read = read, .callerToken = options.cancelToken,
                         .scope = options.scope, .noResend = options.noResend},
                    QString());
}

QCoro::Task<QJsonObject> ApiManager::makeGetCallWithCustomPath(QString address, ReadOptions options)
{
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makeGetCallWithCustomPath callUrl ") + safeAddress(address));
    return jsonCall(FailureForm::text, Call{.method = "GET", .path = address, .read = true,
                         .callerToken = options.cancelToken, .scope = options.scope},
                    QStringLiteral("makeGetCallWithCustomPath error ") + safeAddress(address));
}

QCoro::Task<QJsonValue> ApiManager::hostGet(ApiHost host, QString path, GetOptions options)
{
    const QString address = api_host::url(host, path + options.pathParams);
    Call call{.method = "GET", .path = address, .query = options.queryParams, .read = true,
              .callerToken = options.cancelToken, .scope = options.scope, .otherHost = true};
    auto pending = hostCall(std::move(call), QStringLiteral("hostGet error ") + safeAddress(address));
    co_return co_await pending;
}

QCoro::Task<QJsonValue> ApiManager::hostPost(ApiHost host, QString path, QJsonValue body,
                                             ReadOptions options)
{
    const QString address = api_host::url(host, path);
    // `isPostRead` gets the full address here but the bare path in the main API calls, so a change
    // to its matching has to work for both.
    Call call{.method = "POST", .path = address, .body = body, .read = ApiReadScope::isPostRead(address),
              .callerToken = options.cancelToken, .scope = options.scope, .otherHost = true};
    auto pending = hostCall(std::move(call), QStringLiteral("hostPost error ") + safeAddress(address));
    co_return co_await pending;
}

QCoro::Task<QJsonValue> ApiManager::hostPostText(ApiHost host, QString path, QByteArray jsonText,
                                                 ReadOptions options)
{
    const QString address = api_host::url(host, path);
    Call call{.method = "POST", .path = address, .body = std::move(jsonText), .headers = kJsonContentType,
              .read = ApiReadScope::isPostRead(address), .callerToken = options.cancelToken, .scope = options.scope,
              .noResend = options.noResend, .otherHost = true};
    auto pending = hostCall(std::move(call), QStringLiteral("hostPost error ") + safeAddress(address));
    co_return co_await pending;
}

QCoro::Task<QByteArray> ApiManager::hostPostTextRaw(ApiHost host, QString path, QByteArray jsonText,
                                                    ReadOptions options)
{
    const QString address = api_host::url(host, path);
    const QString prefix = QStringLiteral("hostPostTextRaw error ") + safeAddress(address);
    std::exception_ptr failure;
    try {
        // Asks for bytes, so a good answer reaches the caller undecoded and is not checked to be
        // JSON.
        auto pending = send(Call{.method = "POST", .path = address, .body = std::move(jsonText),
                                 .headers = kJsonContentType, .responseType = ResponseType::bytes,
                                 .read = ApiReadScope::isPostRead(address), .callerToken = options.cancelToken,
                                 .scope = options.scope, .noResend = options.noResend, .otherHost = true});
        const HttpResponse response = co_await pending;
        const auto *bytes = std::get_if<QByteArray>(&response.body);
        // An answer that holds no bytes gives an empty array, which looks the same as an empty
        // body.
        co_return bytes ? *bytes : QByteArray();
    } catch (const TransportError &error) {
        // A refusal's message is in its raw body here: decode it so the
        // student reads the service's words, as with hostPost.
        std::optional<TransportResponse> answer = error.response();
        if (answer) {
            if (const auto *bytes = std::get_if<QByteArray>(&answer->body)) {
                // Bytes such as `{"message":"Full"}` become a JSON object, and bytes that don't
                // parse, such as `Busy`, become plain text.
                if (const std::optional<QJsonValue> decoded = HttpClient::parseJson(*bytes, nullptr))
                    answer->body = *decoded;
                else
                    answer->body = QString::fromUtf8(*bytes);
            }
        }
        // The caught error is const, so a new one is made with the same kind, message and cause;
        // only the body of its answer differs.
        failure = std::make_exception_ptr(TransportError(error.kind(), error.message(), error.cause(), answer));
    } catch (const json::JsonTypeError &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    std::rethrow_exception(inForm(FailureForm::text, failure, prefix));
}

// Another host's answers are any JSON value, not only the envelope object;
// their failures take the text form.
QCoro::Task<QJsonValue> ApiManager::hostCall(Call call, QString prefix)
{
    std::exception_ptr failure;
    try {
        auto pending = send(std::move(call));
        co_return decodedOf(co_await pending);
    } catch (const json::JsonTypeError &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    // Other hosts' failures are logged too, as each host call passes a prefix that is not empty.
    std::rethrow_exception(inForm(FailureForm::text, failure, prefix));
}

QCoro::Task<QJsonObject> ApiManager::makePutCall(QString path, std::optional<QJsonValue> body)
{
    Call call{.method = "PUT", .path = path, .headers = kJsonContentType};
    // Without a body the call keeps its default one, which is not the same as sending a JSON null.
    if (body) call.body = *body;
    return jsonCall(FailureForm::text, std::move(call), QStringLiteral("makePutCall error ") + path);
}

QCoro::Task<QJsonObject> ApiManager::makePatchCall(QString path, std::optional<QJsonValue> body)
{
    // The log shows the keys only, and a missing body reads as `null`, just like an explicit null.
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makePatchCall body.toString() ")
                             + bodyKeys(body.value_or(QJsonValue(QJsonValue::Null))));
    Call call{.method = "PATCH", .path = path, .headers = kJsonContentType};
    if (body) call.body = *body;
    return jsonCall(FailureForm::text, std::move(call), QStringLiteral("makePatchCall error ") + path);
}

QCoro::Task<QJsonObject> ApiManager::makeDeleteCall(QString path, std::optional<QJsonValue> body)
{
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makeDeleteCall body: ")
                             + bodyKeys(body.value_or(QJsonValue(QJsonValue::Null))));
    Call call{.method = "DELETE", .path = path, .headers = kJsonContentType};
    if (body) call.body = *body;
    // Awaited here instead of being returned as in `makePutCall`, because the answer's keys are
    // logged afterwards. A failed call throws at the await and skips that entry.
    auto pending = jsonCall(FailureForm::text, std::move(call), QStringLiteral("makeDeleteCall error ") + path);
    const QJsonObject response = co_await pending;
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makeDeleteCall response: ") + bodyKeys(response));
    co_return response;
}

QCoro::Task<QJsonObject> ApiManager::makeDeleteCallWithCustomPath(QString address)
{
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makeDeleteCallWithCustomPath body: null"));
    // A whole address stands in for the path, so the failure prefix uses `safeAddress` to keep its
    // query out of the log.
    auto pending = jsonCall(FailureForm::text, Call{.method = "DELETE", .path = address, .headers = kJsonContentType},
                            QStringLiteral("makeDeleteCallWithCustomPath error ") + safeAddress(address));
    const QJsonObject response = co_await pending;
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makeDeleteCallWithCustomPath response: ") + bodyKeys(response));
    co_return response;
}

QCoro::Task<QJsonObject> ApiManager::makeGetCallPreservingStatus(QString path, GetOptions options)
{
    const QString full = path + options.pathParams;
    // The path parameters are part of this entry, while the query parameters are not.
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makeGetCallPreservingStatus callUrl ") + full);
    // The status form lets the caller branch on the code of a failure. A cancel still arrives as a
    // `TransportError`, so callers that cancel have to catch both types.
    return jsonCall(FailureForm::status, Call{.method = "GET", .path = full, .query = options.queryParams,
                           .read = true, .callerToken = options.cancelToken, .scope = options.scope},
                      QStringLiteral("makeGetCallPreservingStatus error ") + full);
}

QCoro::Task<QJsonObject> ApiManager::makePostCallPreservingStatus(QString path, QJsonObject body,
                                                                  ReadOptions options)
{
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makePostCallPreservingStatus body.toString() ") + bodyKeys(body));
    return jsonCall(FailureForm::status, Call{.method = "POST", .path = path, .body = QJsonValue(body),
                           .headers = kJsonContentType, .read = ApiReadScope::isPostRead(path),
                           .callerToken = options.cancelToken, .scope = options.scope},
                      QStringLiteral("makePostCallPreservingStatus error ") + path);
}

QCoro::Task<QJsonObject> ApiManager::makeOrderedPostCallPreservingStatus(QString path, QByteArray jsonText,
                                                                         ReadOptions options)
{
    // Writes no entry about the body, unlike its neighbours, since the text is not parsed here.
    return jsonCall(FailureForm::status, Call{.method = "POST", .path = path, .body = std::move(jsonText),
                           .headers = kJsonContentType, .read = ApiReadScope::isPostRead(path),
                           .callerToken = options.cancelToken, .scope = options.scope},
                      QStringLiteral("makeOrderedPostCallPreservingStatus error ") + path);
}

QCoro::Task<QJsonObject> ApiManager::makePutCallPreservingStatus(QString path, QJsonObject body)
{
    LoggingManager::logDebug(LogArea::network, QStringLiteral("makePutCallPreservingStatus body.toString() ") + bodyKeys(body));
    // Gives neither a caller's token nor the read mark, so `scoped` attaches no cancel token to
    // it.
    return jsonCall(FailureForm::status, Call{.method = "PUT", .path = path, .body = QJsonValue(body),
                           .headers = kJsonContentType},
                      QStringLiteral("makePutCallPreservingStatus error ") + path);
}

QCoro::Task<QByteArray> ApiManager::makePostBytesCallPreservingStatus(QString path, QJsonObject body,
                                                                      ReadOptions options)
{
    const QString prefix = QStringLiteral("makePostBytesCallPreservingStatus error ") + path;
    // The handlers only store the failure, and the sorting below happens once they are left. One
    // of the two is set whenever that code is reached.
    std::optional<TransportError> transport;
    std::exception_ptr other;
    try {
        auto pending = send(
            Call{.method = "POST", .path = path, .body = QJsonValue(body), .headers = kJsonContentType,
                 .responseType = ResponseType::bytes, .read = ApiReadScope::isPostRead(path),
                 .callerToken = options.cancelToken, .scope = options.scope});
        const HttpResponse response = co_await pending;
        const auto *bytes = std::get_if<QByteArray>(&response.body);
        co_return bytes ? *bytes : QByteArray();
    } catch (const json::JsonTypeError &) {
        throw;
    } catch (const TransportError &error) {
        transport = error;
    } catch (const std::exception &) {
        other = std::current_exception();
    }
    if (transport) {
        // Follows the order of `inForm` in its status form: a page left behind first, then a plain
        // cancel, and only then the log and the message.
        if (transport->isPageLeft())
            throw ApiStatusException(std::nullopt, QString(), std::make_exception_ptr(*transport), true);
        if (transport->kind() == TransportErrorKind::cancel) throw *transport;
        failures::logFailure(prefix, *transport);
        QString message;
        // The service's own words come first: `message`, then `msg` if that is absent, then the
        // general text if nothing was found. A body of `{"msg":"Full"}` gives `Full`.
        if (const std::optional<QJsonObject> errorBody = failures::jsonObjectBody(*transport)) {
            QJsonValue value = errorBody->value(QStringLiteral("message"));
            if (json::isAbsent(value)) value = errorBody->value(QStringLiteral("msg"));
            if (!json::isAbsent(value)) message = json::textForm(value);
        }
        if (message.isEmpty()) message = failures::messageFor(*transport);
        const std::optional<int> status = transport->response()
            ? std::optional<int>(transport->response()->statusCode) : std::nullopt;
        throw ApiStatusException(status, message, std::make_exception_ptr(*transport));
    }
    // The failure was not the transport's, so there is no status to report and the message is the
    // general one.
    LoggingManager::logError(LogArea::network, prefix, other);
    throw ApiStatusException(std::nullopt, failures::somethingWentWrong(), other);
}

QCoro::Task<QJsonObject> ApiManager::uploadFile(QString path, MultipartForm fields)
{
    QStringList names;
    // Collected before the form is moved into the call below. Field names are logged without
    // values: a field `id` and a file `photo` give `{id, photo (file)}`.
    for (const auto &[name, value] : fields.fields)
        names << (std::holds_alternative<MultipartFile>(value) ? name + QStringLiteral(" (file)") : name);
    LoggingManager::logDebug(LogArea::network, QStringLiteral("uploadFile multipartFormData {") + names.join(QStringLiteral(", "))
                             + QLatin1Char('}'));
    std::optional<TransportError> transport;
    QJsonObject result;
    try {
        // The JSON content type of the other POSTs is not set here, because a multipart body needs
        // a type that names its own boundary.
        auto pending = send(Call{.method = "POST", .path = path, .body = std::move(fields)});
        result = jsonObjectOf(co_await pending);
    } catch (const TransportError &error) {
        transport = error;
    }
    if (transport) {
        failures::logFailure(QStringLiteral("uploadFile error"), *transport);
        // Goes on as the `TransportError` itself, in neither the text nor the status form, so
        // callers read the answer from it. Other exceptions pass through the method without a log
        // entry.
        throw *transport;
    }
    LoggingManager::logDebug(LogArea::network, QStringLiteral("uploadFile response.toString() ") + bodyKeys(result));
    co_return result;
}

#include "moc_api_manager.cpp"
