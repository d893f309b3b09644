#pragma once

#include "network/http_client.h"

#include <QSet>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>

// The five links of the main client's chain, in the order the client adds
// them: ForeignHostInterceptor, RequestLimitInterceptor, CrashHttpInterceptor,
// UnauthorizedInterceptor, DroppedConnectionInterceptor. Every build of the
// client makes new instances.

// Keeps the bearer token on the host it belongs to.
class ForeignHostInterceptor : public Interceptor {
public:
    // Marks a request (in HttpRequest::extra) to another API host, which is
    // foreign even when it shares the main API's origin.
    static inline const QString kOtherHost = QStringLiteral("otherHost");
    // The request's full address is on another origin (scheme, host or
    // port) than its base address, or it is marked for another API host.
    static bool isForeign(const HttpRequest &request);
    QCoro::Task<> onRequest(HttpRequest &request) override;
};

// At most two requests in flight; the others wait in arrival order. A waiting
// request whose token is cancelled leaves the queue and fails as cancelled
// without ever holding a slot. An answer still arriving after a quarter of
// the request deadline is slow: it goes on, but no longer counts against the
// limit, so servers that drip their answers never hold a fast request past
// its own deadline. However many slow answers are ahead of it, a request
// waits no longer than that quarter: then it goes as well.
class RequestLimitInterceptor : public Interceptor {
public:
    static constexpr int maxConcurrent = 2;

    RequestLimitInterceptor(std::shared_ptr<NetworkClock> clock, std::chrono::milliseconds deadline);
    ~RequestLimitInterceptor() override;

    QCoro::Task<> onRequest(HttpRequest &request) override;
    void onResponse(HttpRequest &request, HttpResponse &response) override;
    QCoro::Task<std::optional<HttpResponse>> onError(HttpRequest &request,
                                                      TransportError &error) override;

    int inFlight() const { return int(m_slots.size()); }
    int waiting() const { return int(m_queue.size()); }
    // Whether the timer that lets long waiters through runs.
    bool draining() const { return m_drainTimer.isActive(); }

    struct Waiter;

private:
    // Slots whose answers are not slow yet.
    int busySlots() const;
    void dispatch(HttpRequest &request);
    bool waitedLongEnough(const HttpRequest &request) const;
    void drainQueue();
    void releaseSlotOf(HttpRequest &request);

    std::shared_ptr<NetworkClock> m_clock;
    qint64 m_slowAfterMs;
    // When each request holding a slot was let through, by slot number.
    std::map<quint64, qint64> m_slots;
    quint64 m_nextSlot = 1;
    std::deque<std::shared_ptr<Waiter>> m_queue;
    QTimer m_drainTimer;
};

// HTTP breadcrumbs, and one crash report per failure kind and endpoint.
class CrashHttpInterceptor : public Interceptor {
public:
    static constexpr int maxReportedKeys = 200;

    explicit CrashHttpInterceptor(std::shared_ptr<NetworkClock> clock);

    // "GET /api/courses/:id/class-tabs": ids are folded so that keys group.
    static QString endpoint(const HttpRequest &request);

    QCoro::Task<> onRequest(HttpRequest &request) override;
    void onResponse(HttpRequest &request, HttpResponse &response) override;
    QCoro::Task<std::optional<HttpResponse>> onError(HttpRequest &request,
                                                      TransportError &error) override;

private:
    void report(const HttpRequest &request, const TransportError &error);
    QString elapsed(const HttpRequest &request) const;

    std::shared_ptr<NetworkClock> m_clock;
    QSet<QString> m_reportedKeys;
};

// Renews an expired session once for every 401 that arrives while it runs,
// and repeats the refused requests with the new token. A refused renewal signs
// the user out with "session_expired"; an unreadable keyring or a sign-out
// during the renewal hands the 401 on and changes nothing.
class UnauthorizedInterceptor : public Interceptor {
public:
    using SignOut = std::function<void(const QString &reason)>;

    explicit UnauthorizedInterceptor(SignOut signOut);

    // The client through which renewals and repetitions are sent: the newest one.
    static void setClient(const std::shared_ptr<HttpClient> &client);
    // Forgets the client and any renewal under way (tests).
    static void resetShared();

    QCoro::Task<std::optional<HttpResponse>> onError(HttpRequest &request,
                                                      TransportError &error) override;

    static bool isInvalidCredentials(const ResponseBody &body);

    struct SharedRefresh;

    // What a renewal came to: a new token; a refusal (sign out); or nothing to
    // decide on: the token could not be read, or the user signed out meanwhile.
    enum class Renewal { renewed, refused, undecided };

private:
    static QCoro::Task<Renewal> refreshToken();
    static QCoro::Task<HttpResponse> retryRequest(const HttpRequest &request);

    SignOut m_signOut;
};

// Repeats a request whose connection broke before any answer: GET, HEAD and
// OPTIONS twice, other methods once, multipart uploads never; after
// retryDelay times the attempt number.
class DroppedConnectionInterceptor : public Interceptor {
public:
    static constexpr int maxRetries = 2;
    static constexpr std::chrono::milliseconds retryDelay{400};

    explicit DroppedConnectionInterceptor(std::weak_ptr<HttpClient> client);

    static bool isDroppedConnection(const TransportError &error) { return error.isDroppedConnection(); }

    QCoro::Task<std::optional<HttpResponse>> onError(HttpRequest &request,
                                                      TransportError &error) override;

private:
    std::weak_ptr<HttpClient> m_client;
};
