// The HTTP client against hostile loopback servers: answers larger than the
// limit, servers that drip their answer, the bearer token and other origins,
// and plain http to hosts that are not loopback.
#include "hardening/raw_http_server.h"
#include "support/test_env.h"
#include "network/interceptors.h"
#include "network/network_fixture.h"
#include "support/coro_wait.h"

#include <QElapsedTimer>

namespace http_limits_test {

// The real client (ApiManager with its chain and limiter) pointed at a raw
// server, with the limits set through their settings.
class HttpLimitsTest : public testing::Test {
protected:
    // Points a fresh client at apiHost. The order matters: the overrides are set before the
    // settings are reloaded, and the old ApiManager is dropped before getInstance() is called
    // again, so that the new one starts from these values. Call stop() before a second start().
    void start(const QString &apiHost, qint64 maxAnswerBytes, qint64 deadlineMs)
    {
        m_env.set("ZOLVANI_API_HOST_URL", apiHost.toUtf8());
        m_env.set("ZOLVANI_MAX_API_ANSWER_BYTES", QByteArray::number(maxAnswerBytes));
        m_env.set("ZOLVANI_REQUEST_DEADLINE_MS", QByteArray::number(deadlineMs));
        Settings::reload();
        RouteRequestScope::instance().reset();
        ApiManager::resetInstance();
        // Set before the wait, so that stop() still cleans up if the client fails to become ready.
        m_started = true;
        test_env::wait(ApiManager::getInstance().ready());
    }

    void TearDown() override { stop(); }

    // May be called twice: tests that start several clients call it themselves, and TearDown calls
    // it again.
    void stop()
    {
        // Without this check, a call with nothing started would go on to getInstance() and touch a
        // client the test never set up.
        if (!std::exchange(m_started, false)) return;
        ApiManager::getInstance().networkAccessManager().clearConnectionCache();
        ApiManager::resetInstance();
        RouteRequestScope::instance().reset();
        // The environment goes back first, then the reload, or the test's limits would stay in the
        // settings for later tests.
        m_env.restore();
        Settings::reload();
    }

    static ApiManager &api() { return ApiManager::getInstance(); }

    // The transport error under a status-form failure.
    static std::optional<TransportError> transportOf(std::exception_ptr failure)
    {
        // Gives nullopt when the failure is not an ApiStatusException, so a caller that needs the
        // transport error has to assert on the result before reading it.
        const auto status = network_test::as<ApiStatusException>(failure);
        if (!status) return std::nullopt;
        return network_test::as<TransportError>(status->cause());
    }

    test_env::Sandbox sandbox;

private:
    test_env::EnvOverrides m_env;
    // True from start() until the first stop().
    bool m_started = false;
};

TEST_F(HttpLimitsTest, AnAnswerOverTheLimitFailsClearlyWithoutBeingTakenInWhole)
{
    // 4 << 20 is 4,194,304, the number expected in the message below; the server offers 400 MiB, a
    // hundred times as much.
    constexpr qint64 limit = 4 << 20;
    constexpr qint64 sent = 400ll << 20;
    // Announced (Content-Length) and unannounced (read until close) alike.
    for (const bool announce : {true, false}) {
        raw_http::RawHttpServer server(raw_http::RawHttpServer::Mode::flood, sent, announce);
        // The deadline of 60 s is generous, so that the size limit and not the time ends the
        // request.
        start(server.baseUrl(), limit, 60000);
        const qint64 before = raw_http::residentKiB();
        const std::exception_ptr failure =
            network_test::failureOf(api().makeGetCallPreservingStatus(QStringLiteral("big")));
        const auto transport = transportOf(failure);
        ASSERT_TRUE(transport) << "announced " << announce;
        EXPECT_EQ(transport->kind(), TransportErrorKind::unknown);
        EXPECT_EQ(transport->message(), QStringLiteral("The answer is larger than 4194304 bytes."));
        // The outer exception carries only a general message; the size is told by its cause.
        EXPECT_EQ(network_test::as<ApiStatusException>(failure)->message(), QStringLiteral("Something went wrong"));
        // It stopped near the limit: the server never got to send the rest.
        EXPECT_LT(server.bytesSent(), 3 * limit + (8 << 20)) << "announced " << announce;
        std::printf("[figure] answer of %lld MiB over a %lld MiB limit (announced %d): server sent %lld KiB, "
                    "resident memory %+lld KiB\n",
                    sent >> 20, limit >> 20, int(announce), server.bytesSent() >> 10,
                    raw_http::residentKiB() - before);
        // Takes the client down while this pass's server still exists, and lets the next pass
        // start anew.
        stop();
    }
}

TEST_F(HttpLimitsTest, AnAnswerWithinTheLimitStillArrives)
{
    raw_http::RawHttpServer server(raw_http::RawHttpServer::Mode::flood, 1000);
    start(server.baseUrl(), 4096, 60000);
    // 1000 blanks are no JSON object: the failure is the body's, not the size's.
    const auto transport = transportOf(network_test::failureOf(api().makeGetCallPreservingStatus(QStringLiteral("x"))));
    // A failure without a transport error is fine as well; only the size message would be wrong
    // for 1000 bytes under a limit of 4096.
    if (transport) EXPECT_NE(transport->message(), QStringLiteral("The answer is larger than 4096 bytes."));
}

// The dripping server would need 100,000 * 100 ms, nearly three hours, to finish, against a
// deadline of 3 s. The client's API host is the quick server; the slow one is reached through full
// addresses, so both kinds of request share one client and its limiter.
TEST_F(HttpLimitsTest, ADrippingServerCannotHoldARequestOrTheLimiter)
{
    // Every byte comes within the inactivity time-out; only the deadline ends it.
    raw_http::RawHttpServer drip(raw_http::RawHttpServer::Mode::drip, 100000, true, 100);
    fake_api::FakeApiService service;
    service.on(QStringLiteral("GET"), QStringLiteral("/api/quick"),
               fake_api::Reply::json(QJsonObject{{QStringLiteral("ok"), true}}));
    start(service.baseUrl(), 1 << 20, 3000);

    // Two dripping requests fill both slots of the limiter; the request after
    // them waits only until they turn slow. Eight are more than a quarter of
    // the deadline lets past two at a time: the request queued behind all of
    // them still waits no longer. Either way it is answered while they drip.
    for (const int slowCount : {2, 8}) {
        SCOPED_TRACE(slowCount);
        QElapsedTimer clock;
        clock.start();
        // QCoro tasks start running when they are created, so the slow requests are under way or
        // queued before the quick one is made. Keeping them here allows their state to be checked
        // later.
        std::vector<QCoro::Task<QJsonObject>> slow;
        for (int i = 0; i < slowCount; ++i)
            slow.push_back(api().makeGetCallWithCustomPath(drip.baseUrl() + QStringLiteral("/slow%1").arg(i)));
        const QJsonObject quick = test_env::wait(api().makeGetCall(QStringLiteral("quick")));
        // Read before the slow requests are awaited, or it would include their whole deadline.
        const qint64 quickMs = clock.elapsed();
        EXPECT_TRUE(quick.value(QStringLiteral("ok")).toBool());
        // Proves the order: had a slow request already failed, the quick one might merely have
        // taken the slot it left.
        for (const auto &request : slow) EXPECT_FALSE(request.isReady()) << "a slow answer ran out of time first";
        for (auto &request : slow)
            EXPECT_EQ(network_test::textOf(network_test::failureOf(std::move(request))),
                      QStringLiteral("Check internet connection"));
        std::printf("[figure] %d requests to a dripping server (one byte per 100 ms), deadline 3000 ms: all failed "
                    "after %lld ms; the request queued behind them answered after %lld ms\n",
                    slowCount, clock.elapsed(), quickMs);
    }
    EXPECT_GT(drip.bytesSent(), 3); // it did drip, inside the inactivity time-out
    // The servers are locals and are destroyed before TearDown runs, so the connections to them
    // are closed here.
    api().networkAccessManager().clearConnectionCache();
}

TEST_F(HttpLimitsTest, TheBearerTokenStaysWithTheApiOrigin)
{
    // Besides the API's own server there is one on another loopback address and one on the same
    // default host, so host and port are tested apart.
    fake_api::FakeApiService service;
    fake_api::FakeApiService samePortOtherHost{QStringLiteral("127.0.0.2")};
    fake_api::FakeApiService sameHostOtherPort;
    for (fake_api::FakeApiService *s : {&service, &samePortOtherHost, &sameHostOtherPort})
        s->on(QStringLiteral("*"), QStringLiteral("/*"), fake_api::Reply::json(QJsonObject{{QStringLiteral("ok"), true}}));
    start(service.baseUrl(), 1 << 20, 60000);
    // The token has to be stored before the client is recreated, as the new client is what sends
    // it.
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("secret-token")));
    test_env::wait(api().recreateClientWithAuthToken());

    test_env::wait(api().makeGetCall(QStringLiteral("mine")));
    test_env::wait(api().makeGetCallWithCustomPath(sameHostOtherPort.baseUrl() + QStringLiteral("/api/other-port")));
    test_env::wait(api().makeGetCallWithCustomPath(samePortOtherHost.baseUrl() + QStringLiteral("/api/other-host")));

    // Asserted, not expected: first() on an empty list is undefined. It also shows that the
    // request did arrive, so a missing header below is not just a missing request.
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests().first().header(QStringLiteral("authorization")), QStringLiteral("Bearer secret-token"));
    ASSERT_EQ(sameHostOtherPort.requests().size(), 1);
    EXPECT_FALSE(sameHostOtherPort.requests().first().hasHeader(QStringLiteral("authorization")));
    ASSERT_EQ(samePortOtherHost.requests().size(), 1);
    EXPECT_FALSE(samePortOtherHost.requests().first().hasHeader(QStringLiteral("authorization")));
    api().networkAccessManager().clearConnectionCache();
}

TEST(ForeignHost, ComparesSchemeHostAndPort)
{
    // Case and a spelled-out default port make no difference: "API.zolvani.com:443" is the same
    // https origin. A wss address is foreign although its default port is 443 too, because the
    // scheme differs.
    const struct {
        const char *base;
        const char *target;
        bool foreign;
    } cases[] = {
        {"https://api.zolvani.com/api/", "https://api.zolvani.com/api/me", false},
        {"https://api.zolvani.com/api/", "https://API.zolvani.com:443/api/me", false},
        {"https://api.zolvani.com/api/", "http://api.zolvani.com/api/me", true},
        {"https://api.zolvani.com/api/", "https://api.zolvani.com:8443/api/me", true},
        {"https://api.zolvani.com/api/", "wss://api.zolvani.com/api/me", true},
        {"https://api.zolvani.com/api/", "https://cdn.zolvani.com/x", true},
        {"http://127.0.0.1:8080/api/", "http://127.0.0.1:8081/api/me", true},
        {"http://127.0.0.1:8080/api/", "http://127.0.0.1:8080/api/me", false},
    };
    for (const auto &c : cases) {
        HttpRequest request;
        request.baseUrl = QString::fromLatin1(c.base);
        // The target is a full address placed in the path, the form makeGetCallWithCustomPath is
        // given above.
        request.path = QString::fromLatin1(c.target);
        EXPECT_EQ(ForeignHostInterceptor::isForeign(request), c.foreign) << c.base << " -> " << c.target;
    }
}

TEST(InsecureAddress, PlainHttpOnlyForLoopback)
{
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://api.zolvani.com/api/", true},
        {"wss://chat.zolvani.com/socket.io/", true},
        {"http://127.0.0.1:8080/api/", true},
        {"http://127.0.0.2/api/", true},
        {"http://localhost:3000/", true},
        {"http://[::1]:3000/", true},
        {"ws://127.0.0.1:9000/socket.io/", true},
        {"http://api.zolvani.com/api/", false},
        {"ws://chat.zolvani.com/socket.io/", false},
        {"http://192.168.1.10/api/", false},
        {"http://127.0.0.1.evil.example/api/", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!insecureAddressProblem(QUrl(QString::fromLatin1(c.url))).has_value(), c.allowed) << c.url;
}

TEST_F(HttpLimitsTest, APlainHttpApiHostIsRefusedWithAClearMessageAndNothingIsSent)
{
    // The .invalid domain is reserved and does not resolve, so a client that did try to connect
    // would fail with a different message from the one checked below.
    start(QStringLiteral("http://api.zolvani.invalid"), 1 << 20, 60000);
    const auto transport = transportOf(network_test::failureOf(api().makeGetCallPreservingStatus(QStringLiteral("me"))));
    ASSERT_TRUE(transport);
    EXPECT_TRUE(transport->message().startsWith(QStringLiteral("Refusing the unencrypted address"))) << transport->message().toStdString();
}

} // namespace http_limits_test
