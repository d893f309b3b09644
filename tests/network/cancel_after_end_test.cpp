#include "network_fixture.h"

#include "network/cancel_token.h"
#include "network/http_client.h"
#include "repository/course_repository.h"

#include <QPointer>

// A caller may keep the token of a request that has ended and cancel it much
// later (a room that retries, a page that closes): the ended request must have
// let go of the token by then, so the cancel reaches nothing of it.
namespace cancel_after_end_test {

using fake_api::Reply;
using namespace std::chrono_literals;

class CancelAfterEndTest : public network_test::NetworkTest {
protected:
    static QJsonObject refreshed(const QString &token)
    {
        return QJsonObject{{"state", 200}, {"data", QJsonObject{{"token", token}}}};
    }
};

struct EndCase {
    const char *name;
    // Sets the routes of /api/ticket; the call is a GET of it.
    std::function<void(fake_api::FakeApiService &)> routes;
    bool succeeds;
};

TEST_F(CancelAfterEndTest, TokenOfAnEndedRequestHoldsNoListenerAndCancelsHarmlessly)
{
    const std::vector<EndCase> cases{
        {"success", [](auto &s) { s.on("GET", "/api/ticket", Reply::json(ok({{"token", "t"}}))); }, true},
        {"refused", [](auto &s) { s.on("GET", "/api/ticket", Reply::status(403, QJsonObject{{"message", "no"}})); }, false},
        {"server error", [](auto &s) { s.on("GET", "/api/ticket", Reply::status(500)); }, false},
        {"malformed answer", [](auto &s) { s.on("GET", "/api/ticket", Reply::malformedJson()); }, false},
        {"dropped, repeated, answered",
         [](auto &s) { s.onSequence("GET", "/api/ticket", {Reply::closeConnection(), Reply::json(ok())}); }, true},
        {"dropped every time",
         [](auto &s) { s.on("GET", "/api/ticket", Reply::closeConnection()); }, false},
        {"401, renewed, repeated",
         [](auto &s) {
             s.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")));
             s.on("GET", "/api/ticket", [](const fake_api::RecordedRequest &request) {
                 return request.header("Authorization") == "Bearer new-token"
                     ? Reply::json(ok())
                     : Reply::status(401, QJsonObject{{"message", "Token expired"}});
             });
         },
         true},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.routes(service);
        CancelToken caller;
        const auto failure = network_test::failureOf(
            api().makeGetCallPreservingStatus(QStringLiteral("ticket"), GetOptions{.cancelToken = caller}));
        EXPECT_EQ(failure == nullptr, c.succeeds) << network_test::textOf(failure).toStdString();
        EXPECT_EQ(caller.listenerCount(), 0u) << "the ended request still listens to its caller's token";
        caller.cancel(QStringLiteral("The room changed."));
        EXPECT_TRUE(caller.isCancelled());
        // The client still serves the next request on the same connection pool.
        service.on("GET", "/api/after", Reply::json(ok()));
        EXPECT_EQ(network_test::failureOf(api().makeGetCall(QStringLiteral("after"))), nullptr);
    }
}

// The ticket road: the first request fails, a new one is made with a new
// token, and the first token is cancelled when the retry starts and again
// when the room closes.
TEST_F(CancelAfterEndTest, RetryCancelsTheFailedRequestsTokenWithoutReachingIt)
{
    service.onSequence("GET", "/api/ticket",
                       {Reply::status(503), Reply::json(ok({{"token", "t"}})).after(100ms)});
    CancelToken first;
    EXPECT_NE(network_test::failureOf(api().makeGetCallPreservingStatus(QStringLiteral("ticket"),
                                                                         GetOptions{.cancelToken = first})),
              nullptr);
    CancelToken second;
    auto retry = api().makeGetCallPreservingStatus(QStringLiteral("ticket"), GetOptions{.cancelToken = second});
    first.cancel(QStringLiteral("retrying"));
    EXPECT_EQ(network_test::failureOf(std::move(retry)), nullptr) << "cancelling the old token reached the retry";
    EXPECT_EQ(second.listenerCount(), 0u);
    second.cancel(QStringLiteral("room closed"));
    first.cancel(QStringLiteral("room closed"));
}

// Below the manager: the client's own token, cancelled after the request ended
// and after the client that served it is gone.
TEST_F(CancelAfterEndTest, ClientTokenOutlivesItsRequestAndItsClient)
{
    service.on("GET", "/plain", Reply::json(ok()));
    service.on("GET", "/broken", Reply::status(500));
    CancelToken okToken, failedToken;
    {
        QNetworkAccessManager network;
        auto client = std::make_shared<HttpClient>(&network, HttpClientOptions{.baseUrl = service.baseUrl()});
        HttpRequest request = client->newRequest("GET", QStringLiteral("/plain"));
        request.path = service.baseUrl() + QStringLiteral("/plain");
        request.cancelToken = okToken;
        EXPECT_EQ(network_test::failureOf(client->fetch(request)), nullptr);
        request.path = service.baseUrl() + QStringLiteral("/broken");
        request.cancelToken = failedToken;
        EXPECT_NE(network_test::failureOf(client->fetch(request)), nullptr);
        network.clearConnectionCache();
    }
    EXPECT_EQ(okToken.listenerCount(), 0u);
    EXPECT_EQ(failedToken.listenerCount(), 0u);
    okToken.cancel(QStringLiteral("late"));
    failedToken.cancel(QStringLiteral("late"));
}

// A token cancelled while its request waits in the limiter's queue, and one
// cancelled after its queued request was served.
TEST_F(CancelAfterEndTest, QueuedRequestsLetGoOfTheirTokens)
{
    service.on("GET", "/api/slow/*", Reply::json(ok()).after(120ms));
    CancelToken a, b, queued;
    auto first = api().makeGetCall(QStringLiteral("slow/1"), {.cancelToken = a});
    auto second = api().makeGetCall(QStringLiteral("slow/2"), {.cancelToken = b});
    auto third = api().makeGetCall(QStringLiteral("slow/3"), {.cancelToken = queued});
    EXPECT_EQ(network_test::failureOf(std::move(first)), nullptr);
    EXPECT_EQ(network_test::failureOf(std::move(second)), nullptr);
    EXPECT_EQ(network_test::failureOf(std::move(third)), nullptr);
    for (CancelToken *token : {&a, &b, &queued}) {
        EXPECT_EQ(token->listenerCount(), 0u);
        token->cancel(QStringLiteral("late"));
    }
}


// The room's own road: inside a coroutine, as the live class mints its ticket.
// The caller's token must survive the call with its own reference intact, so
// that cancelling it later (a retry, a closed room) meets a live token.
QCoro::Task<int> mintTwiceThenCancel(CancelToken first, CancelToken second)
{
    int failures = 0;
    for (CancelToken *token : {&first, &second}) {
        try {
            co_await CourseRepository::getInstance().getRealtimeToken(QStringLiteral("c-1"), *token);
        } catch (...) {
            ++failures;
        }
    }
    co_return failures;
}

TEST_F(CancelAfterEndTest, TheRealtimeTicketsTokensOutliveTheirRequests)
{
    service.onSequence("GET", "/api/classes/c-1/realtime-token",
                       {Reply::status(404, QJsonObject{{"message", "no room"}}),
                        Reply::json(QJsonObject{{"token", "eyJhbGciOiJIUzI1NiJ9.e30.sig"}})});
    // Held only by the test and by the call: a second release by the call would free them.
    auto first = std::make_unique<CancelToken>();
    auto second = std::make_unique<CancelToken>();
    EXPECT_EQ(test_env::wait(mintTwiceThenCancel(*first, *second)), 1);
    for (CancelToken *token : {first.get(), second.get()}) {
        EXPECT_FALSE(token->isCancelled());
        EXPECT_EQ(token->listenerCount(), 0u);
        token->cancel(QStringLiteral("retrying"));
        EXPECT_TRUE(token->isCancelled());
    }
}

} // namespace cancel_after_end_test
