/*
 * Runs the API client against fake HTTP servers and checks three things: what reached the wire,
 * what the caller got back, and what was stored or reported. Nearly every test registers routes
 * first, starts calls as coroutine tasks, awaits them through `failureOf` or `test_env::wait`, and
 * then reads the servers' request records. The fixture's members (`service`, `otherHost`, `clock`,
 * `signOuts`, `crashes`) are the shared state between those steps. Tests about overlap start
 * several tasks before awaiting one and use reply delays to fix the order of events. The last two
 * tests use no fixture and work on `HttpClient` directly.
 */
#include "network_fixture.h"

#include "network/interceptors.h"
#include "network/read_aside.h"
#include "network/token_source.h"
#include "persistence/secret_store.h"
#include "support/socketio_peer.h"
#include "support/coro_wait.h"
#include "support/held_replies.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <QTemporaryDir>
#include <atomic>

using namespace network_test;
using fake_api::Reply;
using namespace std::chrono_literals;

namespace {

// Helpers for the token tests. The session they start from holds "old-token", and a renewal that
// succeeds swaps it for "new-token".
class InterceptorTest : public NetworkTest {
protected:
    // The token sits under `data`, beside a `state` of 200. An answer with an empty `data` counts
    // as a failed renewal, which FailedRenewalTest covers.
    static QJsonObject refreshed(const QString &token)
    {
        return QJsonObject{{"state", 200}, {"data", QJsonObject{{"token", token}}}};
    }
    // A route that refuses the old token and accepts the new one.
    void guard(const QString &path)
    {
        // The choice is made per request from its header, so a single route serves both the
        // refused first try and the repetition. The 50 ms before a refusal gives a second call
        // time to leave with the old token as well.
        service.on("GET", path, [](const fake_api::RecordedRequest &request) {
            return request.header("Authorization") == "Bearer new-token"
                ? Reply::json(ok())
                : Reply::status(401, QJsonObject{{"message", "Token expired"}}).after(50ms);
        });
    }
};

// Five calls of 80 ms each through two slots go out as 2, 2 and 1.
TEST_F(InterceptorTest, NeverMoreThanTwoRequestsInFlight)
{
    service.on("GET", "/api/slow/*", Reply::json(ok()).after(80ms));
    std::vector<QCoro::Task<QJsonObject>> calls;
    // A QCoro task starts running when it is created, so all five calls compete for slots here.
    // Awaiting each one inside this loop would never put more than one request in flight.
    for (int i = 0; i < 5; ++i) calls.push_back(api().makeGetCall("slow/" + QString::number(i)));
    for (auto &call : calls) EXPECT_EQ(textOf(failureOf(std::move(call))), "<no failure>");
    EXPECT_EQ(service.requests().size(), 5);
    // Exactly two, not at most two: a limiter that sent requests one by one would fail here as
    // well.
    EXPECT_EQ(service.maxConcurrent(), 2);
}

// The limiter's timer wakes the program only while a request waits for a slot.
TEST_F(InterceptorTest, TheLimitersTimerRunsOnlyWhileARequestWaits)
{
    // Held answers occupy both slots until `open()` is called, so the third call has to wait
    // however slow the machine is. A delayed reply would make this a race.
    fake_api::HeldReplies held(2);
    service.on("GET", "/api/held/*", held(Reply::json(ok()), Reply::json(ok())));
    std::shared_ptr<RequestLimitInterceptor> limiter;
    // The limiter is found by its dynamic type among the client's interceptors, so its place in
    // the list does not matter.
    for (const auto &interceptor : api().client()->interceptors())
        if (auto found = std::dynamic_pointer_cast<RequestLimitInterceptor>(interceptor)) limiter = found;
    ASSERT_TRUE(limiter);
    EXPECT_FALSE(limiter->draining()) << "nothing waits";

    std::vector<QCoro::Task<QJsonObject>> calls;
    for (int i = 0; i < 3; ++i) calls.push_back(api().makeGetCall("held/" + QString::number(i)));
    // The wait runs the event loop, which the requests need to get going. Three calls less two
    // slots leaves one waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return limiter->waiting() == 1; }, 60000));
    EXPECT_TRUE(limiter->draining());
    held.open();
    for (auto &call : calls) EXPECT_EQ(textOf(failureOf(std::move(call))), "<no failure>");
    EXPECT_EQ(limiter->waiting(), 0);
    EXPECT_FALSE(limiter->draining()) << "the queue is empty again";
}

// Two unscoped reads fill both slots, so the page's own read is still in the queue when the page
// closes.
TEST_F(InterceptorTest, WaitingReadOfAClosedPageLeavesTheQueueSilently)
{
    service.on("GET", "/api/slow", Reply::json(ok()).after(150ms));
    service.on("GET", "/api/queued", Reply::json(ok()));
    const RouteInfo page{"CoursePage", 1};
    // The page has to be on the route stack before the calls are made, because `queued` names no
    // scope and is tied to the page that is open. The two slow reads opt out with `unscoped` and
    // must survive the pop.
    RouteRequestScope::instance().didPush(page, nullptr);
    auto first = api().makeGetCall("slow", {.scope = ApiReadScope::unscoped});
    auto second = api().makeGetCall("slow", {.scope = ApiReadScope::unscoped});
    auto queued = api().makeGetCall("queued");
    // Nothing has been awaited since the calls started and the slow answers take 150 ms, so no
    // slot has come free for `queued` yet.
    RouteRequestScope::instance().didPop(page, nullptr);

    const auto failure = failureOf(std::move(queued));
    // An empty text is still a failure, since success would read "<no failure>". The caller gets
    // an error it can recognise but has nothing to show the user.
    EXPECT_EQ(textOf(failure), "");
    EXPECT_TRUE(ApiManager::isPageLeft(failure));
    EXPECT_EQ(textOf(failureOf(std::move(first))), "<no failure>");
    EXPECT_EQ(textOf(failureOf(std::move(second))), "<no failure>");
    // The read was dropped from the queue itself, not cancelled after it had been sent.
    EXPECT_TRUE(service.requestsTo("/api/queued").isEmpty());
    EXPECT_TRUE(crashes.errors.isEmpty()) << "a page left is no fault to report";
}

TEST_F(InterceptorTest, TwoConcurrent401sShareOneRenewal)
{
    guard("/api/a");
    guard("/api/b");
    // The renewal answers late, so that both refusals arrive while it runs.
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")).after(300ms));
    // Both refusals arrive after about 50 ms and the renewal they lead to ends about 300 ms after
    // it starts. The second 401 therefore finds a renewal under way and has to join it.
    auto a = api().makeGetCall("a");
    auto b = api().makeGetCall("b");
    EXPECT_EQ(textOf(failureOf(std::move(a))), "<no failure>");
    EXPECT_EQ(textOf(failureOf(std::move(b))), "<no failure>");

    const auto refreshes = service.requestsTo("/api/users/refresh-token");
    ASSERT_EQ(refreshes.size(), 1);
    // The renewal is authorised by the very token it replaces.
    EXPECT_EQ(refreshes[0].header("Authorization"), "Bearer old-token");
    // Two requests per path: the refused one and its repetition with the new token.
    EXPECT_EQ(service.requestsTo("/api/a").size(), 2);
    EXPECT_EQ(service.requestsTo("/api/b").size(), 2);
    EXPECT_EQ(test_env::wait(UserDataHelper::getInstance().getAuthToken()), "new-token");
    EXPECT_TRUE(signOuts.isEmpty());
    EXPECT_TRUE(linesContaining("new-token").isEmpty()) << "the token reached the log";

    // The client itself now carries the new token.
    service.on("GET", "/api/c", Reply::json(ok()));
    test_env::wait(api().makeGetCall("c"));
    EXPECT_EQ(service.requestsTo("/api/c")[0].header("Authorization"), "Bearer new-token");
}

// One way for a renewal to fail. `name` becomes part of the test's name, so it must be unique and
// made of characters GoogleTest accepts there.
struct RenewalCase {
    const char *name;
    Reply refreshAnswer;
};

class FailedRenewalTest : public InterceptorTest, public testing::WithParamInterface<RenewalCase> {};

// Whatever spoils the renewal, both callers see the 401 of their own request and not the renewal's
// error.
TEST_P(FailedRenewalTest, SignsOutOnceAndFailsWithTheRequestsOwn401)
{
    service.on("GET", "/api/a", Reply::status(401, QJsonObject{{"message", "Token expired"}}).after(50ms));
    service.on("GET", "/api/b", Reply::status(401, QJsonObject{{"message", "Token expired"}}).after(50ms));
    // `GetParam()` returns a const reference, so the delay is put on a copy. The 300 ms keep the
    // renewal running until both refusals are in.
    service.on("POST", "/api/users/refresh-token", Reply(GetParam().refreshAnswer).after(300ms));
    auto a = api().makeGetCall("a");
    auto b = api().makeGetCall("b");
    EXPECT_EQ(textOf(failureOf(std::move(a))), "Token expired");
    EXPECT_EQ(textOf(failureOf(std::move(b))), "Token expired");
    // Comparing the whole list also checks the count: two failed requests lead to one sign-out.
    EXPECT_EQ(signOuts, QStringList{"session_expired"});
    // In the RefreshRefused case the renewal itself gets a 401. Treating that like any other 401
    // would start a renewal of the renewal.
    EXPECT_EQ(service.requestsTo("/api/users/refresh-token").size(), 1) << "the refresh was refreshed";
    // Without a new token a repetition could only be refused again, so none is sent.
    EXPECT_EQ(service.requestsTo("/api/a").size(), 1);
}

// The first case is the subtle one: the status and `state` both report success, and only the
// absent token makes it a failure.
INSTANTIATE_TEST_SUITE_P(
    Renewals, FailedRenewalTest,
    testing::Values(RenewalCase{"NoTokenInAnswer", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{}}})},
                    RenewalCase{"RefreshRefused", Reply::status(401, QJsonObject{{"message", "expired"}})},
                    RenewalCase{"ServerError", Reply::status(500)}),
    [](const auto &info) { return std::string(info.param.name); });

// A keyring that does not answer (locked, a D-Bus time-out) is no missing
// token: nobody is signed out, nothing is deleted, and once it answers again
// the session renews as usual.
TEST_F(InterceptorTest, AnUnreadableKeyringIsNoMissingToken)
{
    guard("/api/a");
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")));
    const QString folder = sandbox.file(QStringLiteral("secrets"));
    const QString tokenPath = folder + QStringLiteral("/authToken");
    // A fresh store (nothing cached) whose token cannot be read.
    SecretStore::configure(SecretStore::Backend::file, folder);
    // The removal must succeed, which also proves that the fixture had stored a token at this
    // path.
    ASSERT_TRUE(QFile::remove(tokenPath));
    // A directory in the file's place exists but cannot be read as a file. That makes reading
    // fail, where a path with nothing at it would just mean no token.
    ASSERT_TRUE(QDir().mkpath(tokenPath));

    EXPECT_EQ(textOf(failureOf(api().makeGetCall("a"))), "Token expired");
    EXPECT_TRUE(signOuts.isEmpty());
    // Without a readable token there is nothing to authorise a renewal with, so none is attempted
    // and the caller gets the plain 401.
    EXPECT_TRUE(service.requestsTo("/api/users/refresh-token").isEmpty());
    EXPECT_TRUE(UserDataHelper::getInstance().isUserLoggedIn());
    EXPECT_TRUE(QFileInfo(tokenPath).isDir()) << "the stored token was deleted";

    // The keyring answers again: the same road renews with the stored token.
    ASSERT_TRUE(QDir(tokenPath).removeRecursively());
    QFile file(tokenPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old-token");
    // Closing flushes the text to disk before the store reads it.
    file.close();
    // The store is not configured anew here, so this also shows that the failed read was not
    // remembered as "no token".
    EXPECT_EQ(textOf(failureOf(api().makeGetCall("a"))), "<no failure>");
    const auto refreshes = service.requestsTo("/api/users/refresh-token");
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes[0].header("Authorization"), "Bearer old-token");
    EXPECT_TRUE(signOuts.isEmpty());
}

// A sign-out while the renewal is on its way: its token belongs to nobody.
TEST_F(InterceptorTest, RenewalThatEndsAfterSignOutLeavesNothingBehind)
{
    guard("/api/a");
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")).after(300ms));
    auto call = api().makeGetCall("a");
    // Signing out has to fall between the renewal's request and its answer. Waiting for the
    // request on the wire fixes the start, and the 300 ms delay leaves room for the sign-out to
    // finish first.
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo("/api/users/refresh-token").isEmpty(); }));
    test_env::wait(UserDataHelper::getInstance().logOutUser());

    EXPECT_EQ(textOf(failureOf(std::move(call))), "Token expired");
    EXPECT_EQ(service.requestsTo("/api/a").size(), 1) << "the request was repeated for a signed-out user";
    // `logOutUser()` leaves no entry in this list, so an entry here would come from the renewal
    // treating the session as expired.
    EXPECT_TRUE(signOuts.isEmpty()) << "signed out a second time";
    // Read from disk, not from the store's memory.
    SecretStore::configure(SecretStore::Backend::file, sandbox.file(QStringLiteral("secrets")));
    EXPECT_EQ(test_env::wait(UserDataHelper::getInstance().getAuthToken()), "");
    EXPECT_FALSE(QFile::exists(sandbox.file(QStringLiteral("secrets/authToken"))));
    // The client's default headers are a second place where a late token could survive, apart from
    // the store.
    for (const auto &[name, value] : api().client()->options().headers)
        EXPECT_NE(value, "Bearer new-token");
}

// The network holds no token of its own: with no source installed a stored
// token never goes out, and a 401 is nobody's session to renew.
TEST_F(InterceptorTest, WithoutATokenSourceNoTokenGoesOutAndNothingIsRenewed)
{
    guard("/api/a");
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")));
    // The init capture runs `install(nullptr)` at once and keeps the source it returns. The guard
    // puts that source back at the end of the scope, even when an ASSERT leaves the test early, so
    // later tests still find it.
    const auto keepSource = qScopeGuard([previous = TokenSource::install(nullptr)] { TokenSource::install(previous); });
    // The manager is rebuilt after the source is gone, so it starts without one. The new instance
    // needs the fake clock again and must be ready before the first call.
    ApiManager::resetInstance();
    api().setClock(clock);
    test_env::wait(api().ready());

    EXPECT_EQ(textOf(failureOf(api().makeGetCall("a"))), "Token expired");
    const auto seen = service.requestsTo("/api/a");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_FALSE(seen[0].hasHeader("Authorization"));
    EXPECT_TRUE(service.requestsTo("/api/users/refresh-token").isEmpty());
    EXPECT_TRUE(signOuts.isEmpty());
    // The stored token is neither sent nor deleted; it is simply not the network's business.
    EXPECT_EQ(test_env::wait(UserDataHelper::getInstance().getAuthToken()), "old-token");
}

// The old token is refused, the renewal succeeds, and the new token is refused too. That second
// 401 goes to the caller, which prevents an endless loop of renewals. Nobody is signed out, since
// the renewal itself worked.
TEST_F(InterceptorTest, RefusedRepetitionIsHandedOnWithoutSecondRenewal)
{
    service.on("GET", "/api/a", Reply::status(401, QJsonObject{{"message", "Still expired"}}));
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")));
    EXPECT_EQ(textOf(failureOf(api().makeGetCall("a"))), "Still expired");
    EXPECT_EQ(service.requestsTo("/api/users/refresh-token").size(), 1);
    const auto tries = service.requestsTo("/api/a");
    ASSERT_EQ(tries.size(), 2);
    EXPECT_EQ(tries[1].header("Authorization"), "Bearer new-token");
    EXPECT_TRUE(signOuts.isEmpty());
}

// The user is signed in here, so the exceptions rest on the request: a login's 401 is about the
// credentials just sent, and another host's 401 says nothing about this session.
TEST_F(InterceptorTest, Some401sAreNeverRenewed)
{
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")));
    // The odd spaces and capitals show that the server's text reaches the caller unchanged, and
    // that `msg` is read as well as `message`.
    service.on("POST", "/api/users/login",
               Reply::status(401, QJsonObject{{"msg", "  INVALID Credentials "}}));
    otherHost.on("GET", "/api/points", Reply::status(401, QJsonObject{{"message", "who?"}}));

    EXPECT_EQ(textOf(failureOf(api().makePostCall("users/login", QJsonObject{}))), "  INVALID Credentials ");
    EXPECT_EQ(textOf(failureOf(api().hostGet(ApiHost::challenge, "points"))), "who?");
    EXPECT_TRUE(service.requestsTo("/api/users/refresh-token").isEmpty());
    EXPECT_TRUE(signOuts.isEmpty());
}

// The same setup without a session: the fixture's hooks report no user and an empty token.
class SignedOutInterceptorTest : public InterceptorTest {
protected:
    bool signedIn() const override { return false; }
    QString initialToken() const override { return {}; }
};

TEST_F(SignedOutInterceptorTest, A401WhileSignedOutReachesTheCaller)
{
    service.on("POST", "/api/users/login", Reply::status(401, QJsonObject{{"message", "Wrong password"}}));
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")));
    EXPECT_EQ(textOf(failureOf(api().makePostCall("users/login", QJsonObject{}))), "Wrong password");
    EXPECT_TRUE(service.requestsTo("/api/users/refresh-token").isEmpty());
    EXPECT_TRUE(signOuts.isEmpty());
}

// Retries of a connection dropped before the answer, by method.
TEST_F(InterceptorTest, DroppedConnectionRetriesByMethod)
{
    // One route for every method, so the GET, the POST and the upload below all meet the same
    // dropped connection.
    service.on("*", "/api/drop", Reply::closeConnection());
    // Counted on the wire: Qt's own resends of a dropped request are included.
    const auto sentToTheService = [this](const char *method) {
        int count = 0;
        for (const auto &r : service.requestsTo("/api/drop")) count += r.method == method;
        return count;
    };
    // The nth wait must last n times 400 ms: 400, then 800. An empty list passes too, so this
    // checks the lengths of the waits and not how many there were; the counts on the wire cover
    // that.
    const auto waitsAreTheSchedule = [this] {
        for (std::size_t i = 0; i < clock->waits.size(); ++i)
            if (clock->waits[i] != 400ms * int(i + 1)) return false;
        return true;
    };

    EXPECT_EQ(textOf(failureOf(api().makeGetCall("drop"))), "Check internet connection");
    EXPECT_EQ(sentToTheService("GET"), 3) << "a GET and two repetitions";
    EXPECT_TRUE(waitsAreTheSchedule());

    // Waits pile up across calls. With two left from the GET, the POST's first 400 ms would stand
    // at index 2 and be compared with 1200 ms.
    clock->waits.clear();
    EXPECT_EQ(textOf(failureOf(api().makePostCall("drop", QJsonObject{{"a", 1}}))), "Check internet connection");
    EXPECT_EQ(sentToTheService("POST"), 2) << "a POST and one repetition";
    EXPECT_TRUE(waitsAreTheSchedule());

    clock->waits.clear();
    // The directory is deleted when this object goes, so it has to outlive the upload that reads
    // from it.
    QTemporaryDir dir;
    QFile file(dir.filePath("f.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // The failure is examined by type here, because `isDroppedConnection()` has to confirm that
    // the upload met the same fault that the GET and the POST were repeated for.
    const auto raw = as<TransportError>(
        failureOf(api().uploadFile("drop", MultipartForm{{{"f", MultipartFile{file.fileName()}}}})));
    ASSERT_TRUE(raw);
    EXPECT_TRUE(raw->isDroppedConnection());
    EXPECT_TRUE(clock->waits.empty()) << "an upload was repeated";
    // The route has counted POSTs since the start: two from the call above and one from the
    // upload.
    EXPECT_EQ(sentToTheService("POST"), 3) << "an upload went out more than once";
}

TEST_F(InterceptorTest, DroppedConnectionThenAnswerSucceeds)
{
    // Replies are used up in order, one per request. Two drops before the answer are the most a
    // GET can survive, as it goes out three times at most; the POST below gets one drop for the
    // same reason.
    service.onSequence("GET", "/api/flaky", {Reply::closeConnection(), Reply::closeConnection(),
                                             Reply::json(ok({{"n", 1}}))});
    // The third request on the wire gets the answer, whoever sent the second.
    const QJsonObject body = test_env::wait(api().makeGetCall("flaky"));
    EXPECT_EQ(body.value("n"), 1);
    EXPECT_EQ(service.requestsTo("/api/flaky").size(), 3);

    service.onSequence("POST", "/api/flaky-post", {Reply::closeConnection(), Reply::json(ok({{"n", 2}}))});
    EXPECT_EQ(test_env::wait(api().makePostCall("flaky-post", QJsonObject{{"a", 1}})).value("n"), 2);
    const auto posts = service.requestsTo("/api/flaky-post");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[1].json(), (QJsonObject{{"a", 1}})) << "the repeated body arrived whole";
}

// A request sent again (its token renewed, its connection dropped) is read
// into the record of the answer it ends with: a refusal shaped like the
// answer is never taken for it, and the repeated answer is read afresh.
TEST_F(InterceptorTest, ARepeatedRequestIsReadIntoTheRecordOfItsOwnAnswer)
{
    // Static, so the reader can count without capturing anything, and atomic, so the count holds
    // whichever thread the reader runs on.
    static std::atomic<int> reads{0};
    const auto textIn = [](const QJsonObject &reply) {
        ++reads;
        return reply.value("text").toString();
    };
    const read_aside::Reader<QString> reader = textIn;
    // The refusal carries a `text` of its own. Reading it by mistake would therefore yield "stale"
    // without an error, and the checks below would show it.
    const QJsonObject stale{{"state", 401}, {"text", "stale"}, {"message", "Token expired"}};
    const QJsonObject fresh = ok({{"text", "fresh"}});
    service.on("POST", "/api/users/refresh-token", Reply::json(refreshed("new-token")));
    service.on("GET", "/api/renewed", [&](const fake_api::RecordedRequest &request) {
        return request.header("Authorization") == "Bearer new-token" ? Reply::json(fresh) : Reply::status(401, stale);
    });
    service.onSequence("GET", "/api/dropped", {Reply::closeConnection(), Reply::json(fresh)});
    // Each path needs exactly two requests, for different reasons: "renewed" is refused once and
    // repeated with the new token, "dropped" loses its first connection.
    for (const char *path : {"renewed", "dropped"}) {
        SCOPED_TRACE(path);
        reads = 0;
        ReadAnswer answer = test_env::wait(api().makeGetCallReading(path, read_aside::reader(reader)));
        EXPECT_EQ(answer.json, fresh);
        // This must hold before the cast below, since `std::any_cast` throws on an empty value.
        ASSERT_TRUE(answer.read.has_value());
        EXPECT_EQ(std::any_cast<QString>(answer.read), "fresh");
        // This moves from `answer`, so it comes after the other checks on it. The count of one
        // read below shows that the record was handed over as it was and not read from the JSON
        // again.
        EXPECT_EQ(test_env::wait(read_aside::recordOf(std::move(answer), reader)), "fresh");
        EXPECT_EQ(service.requestsTo(QStringLiteral("/api/") + path).size(), 2);
        // The refusal is no answer to read into a record.
        EXPECT_EQ(reads.load(), 1);
    }
}

// The second 503 repeats a known kind on a known endpoint and is not reported. The 502 is a new
// kind and gets a report of its own, which makes two reports for three failures.
TEST_F(InterceptorTest, ServerErrorsAreReportedOncePerKindAndEndpoint)
{
    service.onSequence("GET", "/api/courses/42", {Reply::status(503), Reply::status(503), Reply::status(502)});
    service.on("GET", "/api/courses/43/missing", Reply::status(404));
    // The failures are caught and ignored; what matters is the trace they leave in the crash
    // reporter.
    for (int i = 0; i < 3; ++i) failureOf(api().makeGetCall("courses/42"));
    failureOf(api().makeGetCall("courses/43/missing"));

    const QStringList reports = crashes.reasons.filter(" failed (");
    // Number segments become `:id`, so courses 42 and 43 would count as the same endpoint. Without
    // that, each course would produce its own report.
    EXPECT_EQ(reports, (QStringList{"GET /api/courses/:id failed (http_503)",
                                    "GET /api/courses/:id failed (http_502)"}));
    // A 404 leaves a breadcrumb for context but no report.
    EXPECT_FALSE(crashes.breadcrumbs.filter("http: GET /api/courses/:id/missing 404").isEmpty());
}

TEST_F(InterceptorTest, ForeignHostKeepsEveryHeaderButAuthorization)
{
    otherHost.on("GET", "/files/notes.json", Reply::json(ok()));
    const auto client = api().client();
    // An absolute URL takes the request to the other host although it is built by the API's own
    // client, whose default headers include the token.
    HttpRequest request = client->newRequest("GET", otherHost.baseUrl() + "/files/notes.json");
    request.setHeader("X-Trace", "t-1");
    test_env::wait(client->fetch(request));
    const auto seen = otherHost.requestsTo("/files/notes.json");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].header("X-Trace"), "t-1");
    EXPECT_FALSE(seen[0].hasHeader("Authorization"));
}

// Both kinds of redirect are needed: a client that dropped the token on every redirect would pass
// the first half and fail the second.
TEST_F(InterceptorTest, RedirectsNeverCarryTheTokenToAnotherHost)
{
    otherHost.on("GET", "/landing", Reply::json(ok()));
    service.on("GET", "/api/elsewhere", Reply::redirect(otherHost.baseUrl() + "/landing"));
    service.on("GET", "/api/moved", Reply::redirect("/api/here", 301));
    service.on("GET", "/api/here", Reply::json(ok()));

    test_env::wait(api().makeGetCall("elsewhere"));
    test_env::wait(api().makeGetCall("moved"));
    ASSERT_EQ(otherHost.requestsTo("/landing").size(), 1);
    EXPECT_FALSE(otherHost.requestsTo("/landing")[0].hasHeader("Authorization"));
    ASSERT_EQ(service.requestsTo("/api/here").size(), 1);
    EXPECT_EQ(service.requestsTo("/api/here")[0].header("Authorization"), "Bearer old-token");
}

// Which of Qt's failures count as a dropped connection.
TEST(TransportErrorMapping, OnlyAConnectionClosedBeforeTheHeaderIsDropped)
{
    // One row per Qt error. `dropped` is narrower than `network`: being refused or timing out is a
    // network failure, but not a connection lost before the answer.
    struct Case {
        QNetworkReply::NetworkError code;
        TransportErrorKind kind;
        bool dropped;
        bool network;
    };
    // The kind alone cannot tell a dropped connection: four rows share `connectionError` and only
    // the first counts as dropped. A bad certificate is not a network failure at all.
    const Case cases[] = {
        {QNetworkReply::RemoteHostClosedError, TransportErrorKind::connectionError, true, true},
        {QNetworkReply::ConnectionRefusedError, TransportErrorKind::connectionError, false, true},
        {QNetworkReply::HostNotFoundError, TransportErrorKind::connectionError, false, true},
        {QNetworkReply::TemporaryNetworkFailureError, TransportErrorKind::connectionError, false, true},
        {QNetworkReply::TimeoutError, TransportErrorKind::connectionTimeout, false, true},
        {QNetworkReply::SslHandshakeFailedError, TransportErrorKind::badCertificate, false, false},
        {QNetworkReply::ProtocolFailure, TransportErrorKind::unknown, false, false},
        {QNetworkReply::UnknownContentError, TransportErrorKind::unknown, false, false},
    };
    for (const Case &c : cases) {
        const TransportError error = HttpClient::errorBeforeResponse(c.code, "qt says");
        // The Qt code is printed with each check because the loop would otherwise not show which
        // row failed.
        EXPECT_EQ(error.kind(), c.kind) << int(c.code);
        EXPECT_EQ(error.isDroppedConnection(), c.dropped) << int(c.code);
        EXPECT_EQ(error.isNetworkFailure(), c.network) << int(c.code);
    }
}

} // namespace

// A request that resumes after its client's owner closed the network (a retry
// wait at shutdown) fails as closed instead of reaching the freed manager.
TEST(HttpClientLifetime, ARequestAfterTheNetworkClosedFailsAsClosed)
{
    auto network = std::make_unique<QNetworkAccessManager>();
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:9/");
    // The client receives a bare pointer and does not own the manager, so the manager can be
    // destroyed while the client lives on.
    const auto client = std::make_shared<HttpClient>(network.get(), options);
    // The manager dies before the request is made, as at shutdown. No server is needed at the base
    // URL, since the request must fail before it gets that far.
    network.reset();
    try {
        test_env::wait(client->transport(client->newRequest("GET", QStringLiteral("ping"))));
        // Without this line the test would pass if nothing was thrown.
        ADD_FAILURE() << "a closed network answered";
    } catch (const TransportError &error) {
        // A closed network reads as a cancelled request and not as a connection error.
        EXPECT_EQ(error.kind(), TransportErrorKind::cancel);
    }
}
