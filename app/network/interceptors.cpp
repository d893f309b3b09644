/*
 * Holds back, watches and repeats HTTP requests through hooks that run before sending, after a
 * response and on failure. The hooks remember what they did to a request in its extra map, so a
 * copy sent again carries its history along. Both repeating interceptors send that copy through
 * HttpClient::fetch, so it passes the whole chain again, and the marks in extra are what end the
 * repetition. The limiter takes a slot in onRequest and gives it back in onResponse or onError.
 * The handling of a 401 shares one token renewal between all requests through function-level
 * statics.
 */
#include "network/interceptors.h"

#include "core/async/awaitable_value.h"
#include "network/token_source.h"
#include "utils/logging/logging_manager.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <coroutine>

namespace {

// Keys of the notes kept in request.extra. Each interceptor times a request under its own key, so
// the limiter's clock, which starts at dispatch, and the crash reporter's do not overwrite each
// other.
constexpr const char *kQueuedAt = "_rli_queuedAt";
constexpr const char *kStartedAt = "_rli_startedAt";
constexpr const char *kHoldsSlot = "_rli_holdsSlot";
constexpr const char *kCrashStartedAt = "_chi_startedAt";
constexpr const char *kRetried = "unauthorized_interceptor_retried";
constexpr const char *kRefreshCall = "unauthorized_interceptor_refresh_call";
constexpr const char *kDroppedAttempt = "dropped_connection_interceptor_attempt";
// Requests the service may have received so far for this call, Qt's own
// resends included.
constexpr const char *kDroppedSent = "dropped_connection_interceptor_sent";

// Gives the method and path, as in "[GET /users/42]". The query is left out, so its values do not
// reach the log through this tag.
QString tagOf(const HttpRequest &request)
{
    return QLatin1Char('[') + QString::fromLatin1(request.method) + QLatin1Char(' ')
        + request.url().path() + QLatin1Char(']');
}

// Tells a null string from an empty one: null becomes the word "null", while an empty text stays
// empty.
QString orNullText(const QString &text) { return text.isNull() ? QStringLiteral("null") : text; }

// A failed answer may hold its body as parsed JSON or as text, and both are read here. Any other
// form of body, or text that does not parse, gives none.
std::optional<QJsonValue> decodedBody(const ResponseBody &body)
{
    if (const auto *json = std::get_if<QJsonValue>(&body)) return *json;
    if (const auto *text = std::get_if<QString>(&body)) return HttpClient::parseJson(text->toUtf8());
    return std::nullopt;
}

} // namespace

// ForeignHostInterceptor ------------------------------------------------------

bool ForeignHostInterceptor::isForeign(const HttpRequest &request)
{
    // The token belongs to one origin: another scheme or port of the same
    // host name is another server as far as the token is concerned.
    if (request.extra.value(kOtherHost).toBool()) return true;
    // url() may be an absolute address taken from path, so the target can differ from baseUrl even
    // though the request was made by our own client.
    const QUrl target = request.url();
    const QUrl base(request.baseUrl);
    // Fills in the port a scheme implies, so https without a port equals https with port 443.
    // Other schemes without a port give -1.
    const auto defaultPort = [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
    };
    return target.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0
        || target.host().compare(base.host(), Qt::CaseInsensitive) != 0
        || defaultPort(target) != defaultPort(base);
}

QCoro::Task<> ForeignHostInterceptor::onRequest(HttpRequest &request)
{
    // A request made by newRequest carries the client's default headers, the token among them, so
    // it has to be taken out here before sending.
    if (isForeign(request)) request.removeHeader("Authorization");
    co_return;
}

// RequestLimitInterceptor -----------------------------------------------------

struct RequestLimitInterceptor::Waiter {
    // Not owned: it points at the request of the suspended onRequest call, which must outlive the
    // queue entry. onError also finds a request's entry by this address.
    HttpRequest *request;
    // Set both when a slot is given and when the token is cancelled; dispatched tells the two
    // apart once the waiter wakes.
    AwaitableValue<> turn;
    bool dispatched = false;
};

// A quarter of the deadline is both the age at which a slot stops counting as busy and the longest
// wait in the queue: 120000 ms gives 30000 ms. The lower bound of 1 keeps a tiny deadline from
// making every slot look slow from its first moment.
RequestLimitInterceptor::RequestLimitInterceptor(std::shared_ptr<NetworkClock> clock,
                                                 std::chrono::milliseconds deadline)
    : m_clock(std::move(clock)), m_slowAfterMs(std::max<qint64>(1, deadline.count() / 4))
{
    // Every slot release drains at once; this also lets waiters past answers
    // that turned slow meanwhile, and those that have waited long enough. It
    // runs only while a request waits: an idle program wakes for nothing.
    m_drainTimer.setInterval(200);
    // The lambda captures this without a context object; the timer is a member, so the connection
    // ends together with the interceptor.
    QObject::connect(&m_drainTimer, &QTimer::timeout, [this] { drainQueue(); });
}

RequestLimitInterceptor::~RequestLimitInterceptor() { m_drainTimer.stop(); }

// Counts only slots younger than m_slowAfterMs. With a limit of 30000, a request running for 29999
// ms is busy and one at 30000 ms no longer is, though its entry stays in m_slots until it ends.
// m_slots can therefore hold more than maxConcurrent entries.
int RequestLimitInterceptor::busySlots() const
{
    const qint64 now = m_clock->nowMs();
    return int(std::count_if(m_slots.cbegin(), m_slots.cend(),
                             [&](const auto &slot) { return now - slot.second < m_slowAfterMs; }));
}

// Returns at once when a slot is free; otherwise it suspends the request until drainQueue gives it
// a turn or its token is cancelled.
QCoro::Task<> RequestLimitInterceptor::onRequest(HttpRequest &request)
{
    if (busySlots() < maxConcurrent) {
        dispatch(request);
        co_return;
    }
    // Must be noted before the request can be drained: waitedLongEnough reads a missing value as
    // 0, which would look like a very long wait.
    request.extra.insert(kQueuedAt, m_clock->nowMs());
    auto waiter = std::make_shared<Waiter>();
    waiter->request = &request;
    m_queue.push_back(waiter);
    m_drainTimer.start();

    std::optional<CancelToken::ListenerId> listener;
    if (request.cancelToken)
        listener = request.cancelToken->onCancel([this, weak = std::weak_ptr(waiter)](const CancelReason &) {
            // The listener holds the waiter weakly, so a token that outlives the request does not
            // keep it alive. A waiter that already has its turn is left alone, as it is no longer
            // in the queue.
            const auto w = weak.lock();
            if (!w || w->dispatched) return;
            std::erase(m_queue, w);
            if (m_queue.empty()) m_drainTimer.stop();
            // Wakes the waiter with dispatched still false, which onRequest turns into the
            // cancellation error.
            w->turn.set();
        });
    co_await waiter->turn;
    // The listener captures this, so it is taken off as soon as the wait is over instead of
    // staying with the token.
    if (listener) request.cancelToken->removeListener(*listener);
    // Waking without a dispatch happens only through the cancel listener, so a cancel token is
    // certain to be present here.
    if (!waiter->dispatched) throw cancelledError(request.cancelToken->reason());
}

void RequestLimitInterceptor::dispatch(HttpRequest &request)
{
    releaseSlotOf(request); // a request let through again holds one slot, not two
    const qint64 now = m_clock->nowMs();
    // The number stored in extra is the request's only link to its slot. A copy of the request
    // carries the same number, so dispatching the copy first frees the slot of the request it
    // repeats.
    const quint64 slot = m_nextSlot++;
    m_slots.emplace(slot, now);
    request.extra.insert(kHoldsSlot, slot);
    request.extra.insert(kStartedAt, now);
    request.extra.remove(kQueuedAt);
}

// Lets the head of the queue pass even when all slots are busy, so maxConcurrent can be exceeded
// rather than a request waiting on without end.
bool RequestLimitInterceptor::waitedLongEnough(const HttpRequest &request) const
{
    return m_clock->nowMs() - request.extra.value(kQueuedAt).toLongLong() >= m_slowAfterMs;
}

// Serves the queue from the front, first come first served. Both conditions are asked again on
// each turn, since every dispatch adds a busy slot and brings another request to the front.
void RequestLimitInterceptor::drainQueue()
{
    while (!m_queue.empty() && (busySlots() < maxConcurrent || waitedLongEnough(*m_queue.front()->request))) {
        // The local pointer keeps the waiter alive after it leaves the queue. dispatched has to be
        // true before turn is set, or the woken onRequest would take its turn for a cancellation.
        const std::shared_ptr<Waiter> next = m_queue.front();
        m_queue.pop_front();
        dispatch(*next->request);
        next->dispatched = true;
        next->turn.set();
    }
    if (m_queue.empty()) m_drainTimer.stop();
}

void RequestLimitInterceptor::releaseSlotOf(HttpRequest &request)
{
    // take() also removes the number, so a second release of the same request does nothing. A
    // request without a slot gives an invalid value and leaves m_slots alone.
    const QVariant slot = request.extra.take(kHoldsSlot);
    if (slot.isValid()) m_slots.erase(slot.toULongLong());
}

void RequestLimitInterceptor::onResponse(HttpRequest &request, HttpResponse &)
{
    releaseSlotOf(request);
    drainQueue();
}

QCoro::Task<std::optional<HttpResponse>> RequestLimitInterceptor::onError(HttpRequest &request,
                                                                         TransportError &error)
{
    // Queue entries hold a bare pointer to the request, so none may remain once the request has
    // failed.
    std::erase_if(m_queue, [&](const auto &w) { return w->request == &request; });
    releaseSlotOf(request);
    // A cancelled request is not logged, but its slot is still released above and the queue
    // drained below.
    if (error.kind() != TransportErrorKind::cancel) {
        // Missing when the request failed before it was dispatched; the elapsed time is then left
        // empty.
        const QVariant started = request.extra.value(kStartedAt);
        const QString elapsed = started.isValid()
            ? QString::number(m_clock->nowMs() - started.toLongLong()) + QStringLiteral("ms")
            : QString();
        const QString kind = transportErrorKindName(error.kind());
        // Network failures are logged as warnings with the time taken; everything else is an error
        // with its status, or "-" when there was no response.
        if (error.isNetworkFailure()) {
            LoggingManager::logWarning(LogArea::network, QStringLiteral("\u26A0\uFE0F ") + tagOf(request) + QLatin1Char(' ')
                                       + kind + QLatin1Char(' ') + elapsed + QStringLiteral(": ")
                                       + orNullText(error.message()));
        } else {
            const QString status = error.response() ? QString::number(error.response()->statusCode)
                                                    : QStringLiteral("-");
            LoggingManager::logError(LogArea::network, QStringLiteral("\u274C ") + tagOf(request) + QLatin1Char(' ')
                                         + status + QLatin1Char(' ') + kind,
                                     std::make_exception_ptr(error));
        }
    }
    drainQueue();
    co_return std::nullopt;
}

// CrashHttpInterceptor --------------------------------------------------------

CrashHttpInterceptor::CrashHttpInterceptor(std::shared_ptr<NetworkClock> clock)
    : m_clock(std::move(clock))
{
}

// Replaces id-like path segments so that requests differing only in an id share one name: GET on
// users/42/papers becomes "GET /users/:id/papers". Digits of any length count as an id, hex text
// only from 16 characters, or from 32 when it contains dashes.
QString CrashHttpInterceptor::endpoint(const HttpRequest &request)
{
    static const QRegularExpression idSegment(
        QStringLiteral("^(\\d+|[0-9a-fA-F]{16,}|[0-9a-fA-F-]{32,})$"));
    QStringList segments;
    // The path is split while still encoded and each segment decoded afterwards, so an encoded
    // slash inside a segment does not cut it in two.
    const QString path = request.url().path(QUrl::FullyEncoded);
    for (const QString &raw : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString segment = QUrl::fromPercentEncoding(raw.toUtf8());
        segments << (idSegment.match(segment).hasMatch() ? QStringLiteral(":id") : segment);
    }
    return QString::fromLatin1(request.method) + QStringLiteral(" /") + segments.join(QLatin1Char('/'));
}

QString CrashHttpInterceptor::elapsed(const HttpRequest &request) const
{
    const QVariant started = request.extra.value(kCrashStartedAt);
    // Without a start time, as when the request failed before this interceptor's onRequest ran,
    // the result is empty.
    if (!started.isValid()) return {};
    return QString::number(m_clock->nowMs() - started.toLongLong()) + QStringLiteral("ms");
}

QCoro::Task<> CrashHttpInterceptor::onRequest(HttpRequest &request)
{
    // Overwrites the value a repeated request brought along in its copy, so each repetition is
    // timed from its own start.
    request.extra.insert(kCrashStartedAt, m_clock->nowMs());
    co_return;
}

void CrashHttpInterceptor::onResponse(HttpRequest &request, HttpResponse &response)
{
    CrashReporter::breadcrumb(QStringLiteral("http"), endpoint(request) + QLatin1Char(' ')
                                                          + QString::number(response.statusCode)
                                                          + QLatin1Char(' ') + elapsed(request));
}

QCoro::Task<std::optional<HttpResponse>> CrashHttpInterceptor::onError(HttpRequest &request,
                                                                      TransportError &error)
{
    if (error.kind() != TransportErrorKind::cancel) {
        try {
            report(request, error);
        } catch (...) {
            // A failing reporter must never change the request's outcome.
        }
    }
    co_return std::nullopt;
}

// Leaves a breadcrumb for each failure it is given, but records a failure report only for
// time-outs, connection errors and statuses from 500 up.
void CrashHttpInterceptor::report(const HttpRequest &request, const TransportError &error)
{
    const QString point = endpoint(request);
    const QString kindName = transportErrorKindName(error.kind());
    const QString took = elapsed(request);
    CrashReporter::breadcrumb(QStringLiteral("http"),
                              point + QLatin1Char(' ')
                                  + (error.response() ? QString::number(error.response()->statusCode)
                                                      : kindName)
                                  + QLatin1Char(' ') + took);
    QString failureKind;
    switch (error.kind()) {
    case TransportErrorKind::connectionTimeout:
    case TransportErrorKind::sendTimeout:
    case TransportErrorKind::receiveTimeout:
        failureKind = QStringLiteral("timeout");
        break;
    case TransportErrorKind::connectionError:
        failureKind = QStringLiteral("connection_error");
        break;
    case TransportErrorKind::badResponse:
        // A 503 becomes "http_503", while a 404 leaves failureKind empty and ends with the
        // breadcrumb.
        if (error.response() && error.response()->statusCode >= 500)
            failureKind = QStringLiteral("http_") + QString::number(error.response()->statusCode);
        break;
    default:
        break;
    }
    if (failureKind.isEmpty()) return;
    // The same kind of failure at the same endpoint is recorded once per interceptor, under a key
    // such as "http_503 GET /users/:id". Once maxReportedKeys are stored, new keys are not
    // recorded either, which bounds both the set and the number of reports.
    const QString key = failureKind + QLatin1Char(' ') + point;
    if (m_reportedKeys.size() >= maxReportedKeys || m_reportedKeys.contains(key)) return;
    m_reportedKeys.insert(key);
    CrashReporter::recordHttpFailure(kindName + QStringLiteral(" after ") + took, point, failureKind);
}

// UnauthorizedInterceptor -----------------------------------------------------

struct UnauthorizedInterceptor::SharedRefresh {
    // Requests that met a 401 during a renewal wait on this; result must be written before it is
    // set, because they read it as soon as they wake.
    AwaitableValue<> done;
    Renewal result = Renewal::refused;
};

namespace {
// Shared by all instances of the interceptor and held weakly, so this static does not keep the
// client alive. Users must lock it and handle a client that is gone.
std::weak_ptr<HttpClient> &sharedClient()
{
    static std::weak_ptr<HttpClient> client;
    return client;
}
// Non-null while a renewal runs; this is what makes later 401s wait instead of starting a second
// one.
std::shared_ptr<UnauthorizedInterceptor::SharedRefresh> &refreshUnderWay()
{
    static std::shared_ptr<UnauthorizedInterceptor::SharedRefresh> refresh;
    return refresh;
}
} // namespace

UnauthorizedInterceptor::UnauthorizedInterceptor(SignOut signOut) : m_signOut(std::move(signOut)) {}

void UnauthorizedInterceptor::setClient(const std::shared_ptr<HttpClient> &client)
{
    sharedClient() = client;
}

void UnauthorizedInterceptor::resetShared()
{
    sharedClient().reset();
    refreshUnderWay().reset();
}

// Looks at "msg" first and at "message" only when "msg" is missing or null; an empty "msg" does
// not fall through. Case and surrounding blanks are ignored, so " Invalid Credentials " matches.
bool UnauthorizedInterceptor::isInvalidCredentials(const ResponseBody &body)
{
    const std::optional<QJsonValue> decoded = decodedBody(body);
    if (!decoded || !decoded->isObject()) return false;
    const QJsonObject object = decoded->toObject();
    QJsonValue message = object.value(QStringLiteral("msg"));
    if (message.isUndefined() || message.isNull()) message = object.value(QStringLiteral("message"));
    return message.isString()
        && message.toString().trimmed().toLower() == QLatin1String("invalid credentials");
}

// Answers a 401 from our own origin by renewing the token and repeating the request once.
// Returning none passes the error on to the next hook.
QCoro::Task<std::optional<HttpResponse>> UnauthorizedInterceptor::onError(HttpRequest &request,
                                                                         TransportError &error)
{
    LoggingManager::logDebug(LogArea::network, QStringLiteral("UnauthorizedInterceptor onError status code: ")
                             + (error.response() ? QString::number(error.response()->statusCode)
                                                 : QStringLiteral("null")));
    if (!error.response() || error.response()->statusCode != 401
        || ForeignHostInterceptor::isForeign(request))
        co_return std::nullopt;

    const std::shared_ptr<TokenSource> tokens = TokenSource::current();
    // The session is asked about only after it has loaded, so a 401 arriving early is not judged
    // by a state that is still being read.
    co_await tokens->sessionLoaded();
    if (!tokens->session().signedIn) {
        LoggingManager::logDebug(LogArea::network, QStringLiteral("UnauthorizedInterceptor: nobody is signed in, passing the 401 on"));
        co_return std::nullopt;
    }
    if (isInvalidCredentials(error.response()->body)) {
        LoggingManager::logDebug(LogArea::network, QStringLiteral("UnauthorizedInterceptor: invalid credentials, passing the 401 on"));
        co_return std::nullopt;
    }
    // retryRequest sets this mark on its copy, so a second 401 ends here instead of starting
    // another round of renewal.
    if (request.extra.value(kRetried).toBool()) {
        LoggingManager::logDebug(LogArea::network, QStringLiteral("UnauthorizedInterceptor: the repetition was refused too"));
        co_return std::nullopt;
    }
    // The refresh call passes through this same chain. Without this check its own 401 would wait
    // below for the renewal it is part of, and neither would ever finish.
    if (request.extra.value(kRefreshCall).toBool()) {
        LoggingManager::logDebug(LogArea::network, QStringLiteral("UnauthorizedInterceptor: the token refresh itself was refused"));
        co_return std::nullopt;
    }

    // The local pointer keeps the shared result alive after the static is cleared. Waiting
    // requests do not sign out themselves; that is left to the one running the renewal, so it
    // happens once.
    if (const std::shared_ptr<SharedRefresh> running = refreshUnderWay()) {
        LoggingManager::logDebug(LogArea::network, QStringLiteral("UnauthorizedInterceptor: waiting for the token refresh under way"));
        co_await running->done;
        if (running->result != Renewal::renewed) co_return std::nullopt;
    } else {
        const auto refresh = std::make_shared<SharedRefresh>();
        // Registered before the first suspension of the renewal, so a 401 handled meanwhile finds
        // it.
        refreshUnderWay() = refresh;
        Renewal renewal = Renewal::refused;
        try {
            renewal = co_await refreshToken();
        } catch (...) {
            LoggingManager::logError(LogArea::network, QStringLiteral("Error during token refresh"), std::current_exception());
            renewal = Renewal::refused;
        }
        // resetShared may have cleared the static during the wait, and another renewal may have
        // been registered since; only our own entry is removed.
        if (refreshUnderWay() == refresh) refreshUnderWay().reset();
        refresh->result = renewal;
        refresh->done.set();
        // Undecided passes the 401 on but keeps the session, while refused also signs the user
        // out.
        if (renewal == Renewal::undecided) co_return std::nullopt;
        if (renewal == Renewal::refused) {
            LoggingManager::logError(LogArea::network, QStringLiteral("Token refresh failed, logging out user"));
            if (m_signOut) m_signOut(QStringLiteral("session_expired"));
            co_return std::nullopt;
        }
        LoggingManager::logDebug(LogArea::network, QStringLiteral("UnauthorizedInterceptor: token refreshed, repeating the request"));
    }

    std::optional<TransportError> repeatFailure;
    try {
        co_return co_await retryRequest(request);
    } catch (const TransportError &failure) {
        LoggingManager::logError(LogArea::network, QStringLiteral("Error retrying request"), std::current_exception());
        repeatFailure = failure;
    }
    // Replaces the original 401, so later hooks and the caller see why the repetition failed.
    error = *repeatFailure;
    co_return std::nullopt;
}

// Trades the stored token for a new one. Renewed means the new token is stored and set as default
// header, refused leads to a sign-out, and undecided leaves the session as it is.
QCoro::Task<UnauthorizedInterceptor::Renewal> UnauthorizedInterceptor::refreshToken()
{
    const std::shared_ptr<TokenSource> tokens = TokenSource::current();
    // Taken before the first suspension, as the later comparisons must be against the session this
    // renewal was started for.
    const SessionMark started = tokens->session();
    // A sign-out (or another user's sign-in) while the renewal ran: its token
    // belongs to nobody now.
    const auto sessionGone = [&tokens, started] {
        const SessionMark now = tokens->session();
        return !now.signedIn || now != started;
    };
    try {
        QString stored;
        try {
            stored = (co_await tokens->read()).value_or(QString());
        } catch (const TokenReadFailure &) {
            LoggingManager::logError(LogArea::network, QStringLiteral("The stored token could not be read; the session is kept"));
            co_return Renewal::undecided;
        }
        // Having no stored token counts as refused, unlike a token that could not be read, which
        // says nothing about the session.
        if (stored.isEmpty()) {
            LoggingManager::logError(LogArea::network, QStringLiteral("No auth token found for refresh"));
            co_return Renewal::refused;
        }
        const std::shared_ptr<HttpClient> client = sharedClient().lock();
        if (!client) throw std::runtime_error("no HTTP client to refresh the token with");
        HttpRequest request = client->newRequest("POST", QStringLiteral("users/refresh-token"));
        request.setHeader("Authorization", "Bearer " + stored.toUtf8());
        request.contentType = "application/json";
        request.extra.insert(kRefreshCall, true);
        auto pending = client->fetch(request);
        const HttpResponse response = co_await pending;
        LoggingManager::logDebug(LogArea::network, QStringLiteral("Token refresh answered with status code ")
                                 + QString::number(response.statusCode));
        // Asked before the answer is judged, so a refusal meant for the old session cannot sign
        // out a user who has signed in since.
        if (sessionGone()) {
            LoggingManager::logDebug(LogArea::network, QStringLiteral("Token refresh ended after sign-out; its answer is dropped"));
            co_return Renewal::undecided;
        }
        if (response.statusCode != 200 && response.statusCode != 201) {
            LoggingManager::logError(LogArea::network, QStringLiteral("Token refresh failed with status code: ")
                                     + QString::number(response.statusCode));
            co_return Renewal::refused;
        }
        const std::optional<QJsonValue> body = decodedBody(response.body);
        // The token is expected under "data", then "token". A missing or wrongly typed step yields
        // an empty object or an undefined value, so the single check below covers every malformed
        // answer.
        const QJsonValue token = body && body->isObject()
            ? body->toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("token"))
            : QJsonValue();
        if (!token.isString() || token.toString().isEmpty()) {
            LoggingManager::logError(LogArea::network, QStringLiteral("No token found in refresh response"));
            co_return Renewal::refused;
        }
        auto saving = tokens->write(token.toString());
        co_await saving;
        // Asked a second time because writing the token suspends, and the session may have changed
        // in between.
        if (sessionGone()) {
            // The sign-out ran while the token was being written: take it out
            // again unless someone has signed in since.
            if (!tokens->session().signedIn) co_await tokens->write(std::nullopt);
            co_return Renewal::undecided;
        }
        // Removes the header in any spelling before adding the new one, so the defaults hold a
        // single Authorization entry. Requests built from now on carry the new token; those built
        // earlier keep the old one.
        client->options().headers.removeIf(
            [](const auto &h) { return h.first.toLower() == "authorization"; });
        client->options().headers.append({"Authorization", "Bearer " + token.toString().toUtf8()});
        LoggingManager::logDebug(LogArea::network, QStringLiteral("Token refreshed"));
        co_return Renewal::renewed;
    } catch (...) {
        LoggingManager::logError(LogArea::network, QStringLiteral("Exception during token refresh"), std::current_exception());
        // A failure after the session changed is reported as undecided, since refused would make
        // the caller sign out whoever is there now.
        if (sessionGone()) co_return Renewal::undecided;
        co_return Renewal::refused;
    }
}

// Reads the token from the store again, so it serves both the request that ran the renewal and
// those that merely waited for it.
QCoro::Task<HttpResponse> UnauthorizedInterceptor::retryRequest(const HttpRequest &failed)
{
    const std::shared_ptr<TokenSource> tokens = TokenSource::current();
    const QString token = (co_await tokens->read()).value_or(QString());
    const std::shared_ptr<HttpClient> client = sharedClient().lock();
    if (!client) throw std::runtime_error("no HTTP client to repeat the request with");
    // A copy, so the failed request stays as it was for the remaining error hooks.
    HttpRequest repeat = failed;
    repeat.setHeader("Authorization", "Bearer " + token.toUtf8());
    // A content type given as a header takes precedence over the contentType field in the
    // repetition.
    if (const auto type = failed.header("content-type")) repeat.contentType = *type;
    repeat.extra.insert(kRetried, true);
    auto pending = client->fetch(std::move(repeat));
    co_return co_await pending;
}

// DroppedConnectionInterceptor ------------------------------------------------

DroppedConnectionInterceptor::DroppedConnectionInterceptor(std::weak_ptr<HttpClient> client)
    : m_client(std::move(client))
{
}

// Repeats a request whose connection dropped before an answer. Each repetition runs inside the
// onError of the one before it, and a further drop is handled by the inner call, so there is no
// loop here.
QCoro::Task<std::optional<HttpResponse>> DroppedConnectionInterceptor::onError(HttpRequest &request,
                                                                              TransportError &error)
{
    if (!isDroppedConnection(error) || request.noResend) co_return std::nullopt;
    const int attempt = request.extra.value(kDroppedAttempt, 0).toInt();
    const QByteArray method = request.method.toUpper();
    const bool idempotent = method == "GET" || method == "HEAD" || method == "OPTIONS";
    // Methods other than GET, HEAD and OPTIONS may change something on the server, so they are
    // repeated at most once.
    const int limit = idempotent ? maxRetries : 1;
    // The limit counts requests as the service receives them: a resend of the
    // network library uses up a repetition like one of ours.
    const int sent = request.extra.value(kDroppedSent, 0).toInt() + std::max(1, error.requestsSent());
    // For a POST the limit is 1. A first drop with one request sent gives sent = 1 and is
    // repeated; if the network library had already resent it, sent is 2 and the error is passed
    // on. A reported count of 0 still counts as one.
    if (attempt >= limit || sent > limit) co_return std::nullopt;
    if ((request.cancelToken && request.cancelToken->isCancelled()) || request.isMultipart())
        co_return std::nullopt;
    // The strong pointer held from here on keeps the client alive through the wait and the
    // repetition.
    const std::shared_ptr<HttpClient> client = m_client.lock();
    if (!client) co_return std::nullopt;

    QString cause;
    if (const auto *protocol = std::get_if<HttpProtocolFailure>(&error.cause())) cause = protocol->message;
    else if (const auto *socket = std::get_if<SocketFailure>(&error.cause())) cause = socket->message;
    LoggingManager::logWarning(LogArea::network, QStringLiteral("Connection dropped before a response, retrying ")
                               + QString::number(attempt + 1) + QLatin1Char('/') + QString::number(limit)
                               + QStringLiteral(": ") + QString::fromLatin1(method) + QLatin1Char(' ')
                               + request.url().path() + QStringLiteral(" (") + cause + QLatin1Char(')'));
    // The wait grows with each attempt: retryDelay before the first repetition, twice that before
    // the second.
    co_await client->clock().sleep(retryDelay * (attempt + 1));
    // The token may have been cancelled during the wait, so it is asked again before anything is
    // sent.
    if (request.cancelToken && request.cancelToken->isCancelled()) co_return std::nullopt;

    HttpRequest repeat = request;
    // Both counts travel in the copy; without them the nested onError would start from zero and
    // repeat without end while the connection keeps dropping.
    repeat.extra.insert(kDroppedAttempt, attempt + 1);
    repeat.extra.insert(kDroppedSent, sent);
    std::optional<TransportError> repeatFailure;
    try {
        auto pending = client->fetch(std::move(repeat));
        co_return co_await pending;
    } catch (const TransportError &failure) {
        repeatFailure = failure;
    }
    // The caller gets the failure of the last repetition instead of the first drop.
    error = *repeatFailure;
    co_return std::nullopt;
}
