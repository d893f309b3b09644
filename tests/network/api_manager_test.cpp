/*
 * Runs the API manager's calls against local fake HTTP services and checks both ends: what the
 * caller receives and what the service recorded. A test first registers a route, since the reply
 * must be there when the request lands, then starts a call and blocks in test_env::wait for its
 * value or in failureOf for its exception. Recorded requests are read only after that wait. The
 * fixture's service stands for the app's own API, otherHost for the challenge host, and
 * linesContaining searches what was logged.
 */
#include "network_fixture.h"

#include "network/read_aside.h"
#include "utils/json/json_reader.h"
#include "support/coro_wait.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTemporaryDir>
#include <atomic>

using namespace network_test;
using fake_api::Reply;

namespace {

class ApiManagerTest : public NetworkTest {};

TEST_F(ApiManagerTest, GetAppendsPathParamsVerbatimAndSendsQueryAndToken)
{
    // The path parameter is joined to the endpoint as it stands, so the caller supplies the slash:
    // "words" and "/12" give /api/words/12.
    service.on("GET", "/api/words/12", Reply::json(ok({{"word", "abate"}})));
    const QJsonObject body = test_env::wait(api().makeGetCall(
        "words", {.pathParams = "/12", .queryParams = {{"lang", "en"}, {"tag", QVariantList{"a", "b"}}}}));

    EXPECT_EQ(body.value("word").toString(), "abate");
    const auto seen = service.requestsTo("/api/words/12");
    // Has to stop the test on failure, because seen[0] below would index an empty list.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].query.queryItemValue("lang"), "en");
    // A list value is sent as a repeated key, tag=a&tag=b, in the list's order.
    EXPECT_EQ(seen[0].query.allQueryItemValues("tag"), (QStringList{"a", "b"}));
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer old-token");
}

TEST_F(ApiManagerTest, LeadingSlashStaysBelowTheApiRoot)
{
    // By ordinary URL resolution a path with a leading slash replaces the base path, which would
    // lose /api. The route sits under /api, so the call succeeds only if the slash is treated as
    // relative to the API root.
    service.on("GET", "/api/locations/states-with-cities", Reply::json(ok()));
    test_env::wait(api().makeGetCall("/locations/states-with-cities"));
    EXPECT_EQ(service.requestsTo("/api/locations/states-with-cities").size(), 1);
}

TEST_F(ApiManagerTest, PostSendsJsonText)
{
    service.on("POST", "/api/users/login", Reply::json(ok()));
    test_env::wait(api().makePostCall("users/login", QJsonObject{{"mobile", "9876543210"}, {"customer_id", 781}}));
    const auto seen = service.requestsTo("/api/users/login");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].json().value("customer_id").toInt(), 781);
}

// The content-type rule of every operation that returns a JSON object.
struct BodyCase {
    // Becomes the suffix of the generated test name, so it must be unique within the table and
    // hold only letters, digits and underscores.
    const char *name;
    Reply reply;
    // What the caller should see: the object itself, one of two exception types that reach it
    // unchanged, or the general text shown to users.
    enum { object, typeError, formatError, somethingWentWrong } outcome;
};

class ContentTypeRuleTest : public NetworkTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(ContentTypeRuleTest, DecidesHowTheBodyIsRead)
{
    service.on("GET", "/api/body", GetParam().reply);
    // failureOf waits for the call and gives a null exception_ptr when it succeeds, which textOf
    // renders as "<no failure>".
    const std::exception_ptr failure = failureOf(api().makeGetCall("body"));
    switch (GetParam().outcome) {
    case BodyCase::object: EXPECT_EQ(textOf(failure), "<no failure>"); break;
    case BodyCase::typeError: EXPECT_TRUE(as<json::JsonTypeError>(failure)); break;
    case BodyCase::formatError: EXPECT_TRUE(as<JsonFormatError>(failure)); break;
    case BodyCase::somethingWentWrong: EXPECT_EQ(textOf(failure), "Something went wrong"); break;
    }
}

// The content type decides the outcome as much as the body does. The same object passes as JSON,
// as text/html or with no type at all, but is a type error as plain text. Broken JSON differs as
// well: under text/html the format error comes through as itself, under application/json the
// caller gets only the general text.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ContentTypeRuleTest,
    testing::Values(
        BodyCase{"JsonObject", Reply::json(QJsonObject{{"state", 200}}), BodyCase::object},
        BodyCase{"HtmlCarryingObject", Reply::htmlJson(QJsonObject{{"state", 200}}), BodyCase::object},
        BodyCase{"HtmlCarryingArray", Reply::htmlJson(QJsonArray{1, 2}), BodyCase::typeError},
        BodyCase{"NoContentType", Reply::json(QJsonObject{{"state", 200}}).withoutContentType(), BodyCase::object},
        BodyCase{"JsonArray", Reply::json(QJsonArray{1}), BodyCase::typeError},
        BodyCase{"PlainTextJson", Reply::text(R"({"state":200})"), BodyCase::typeError},
        BodyCase{"HtmlMalformed", Reply::text("{oops", "text/html"), BodyCase::formatError},
        BodyCase{"JsonMalformed", Reply::malformedJson(), BodyCase::somethingWentWrong}),
    [](const auto &info) { return std::string(info.param.name); });

// A long answer (a paper of questions) is read off the window's thread: it
// comes back whole, and a broken one fails as a short one does.
TEST_F(ApiManagerTest, ALongAnswerIsReadAsAShortOneIs)
{
    // Four fillers of 300 * 1024 characters make a body of about 1.2 million bytes, while 16 makes
    // one of a few hundred bytes. Both go through the same checks, so a difference between the two
    // ways of reading shows up.
    for (const int length : {16, 300 * 1024}) {
        const QString filler(length, QLatin1Char('q'));
        QJsonArray questions;
        // The index at the end of each text makes the entries differ, so the check on the fourth
        // one also proves order and completeness.
        for (int i = 0; i < 4; ++i) questions.append(QJsonObject{{"id", i}, {"text", filler + QString::number(i)}});
        const QByteArray whole = QJsonDocument(QJsonObject{{"state", 200}, {"data", questions}}).toJson(QJsonDocument::Compact);
        service.on("GET", "/api/paper", Reply::text(whole, "application/json"));
        // Compact output ends in "state":200} because QJsonObject sorts its keys. Cutting three
        // bytes leaves "state":2 with the object unclosed, so the fault comes at the very end of
        // the parse.
        service.on("GET", "/api/broken", Reply::text(whole.left(whole.size() - 3), "application/json"));

        const QJsonObject body = test_env::wait(api().makeGetCall("paper"));
        const QJsonArray read = body.value("data").toArray();
        ASSERT_EQ(read.size(), 4) << length;
        EXPECT_EQ(read.at(3).toObject().value("text").toString(), filler + "3") << length;
        EXPECT_EQ(textOf(failureOf(api().makeGetCall("broken"))), "Something went wrong") << length;
    }
}

// An answer with a reader is read into its record on the worker that parses
// it, short or long; one its reader could not read, or one sent as text/html,
// is read again where the caller takes it, with the same record or the same
// failure.
namespace paper_reading {

// The thread the reader last ran on, or null if it has not run since the last reset. Atomic
// because a worker writes it while the test's thread reads it.
std::atomic<QThread *> readOn{nullptr};

struct Paper {
    int questions = 0;
    QString last;
};

// Notes its thread before anything can throw, so a failed read leaves its trace too. A reply whose
// "data" is missing, empty or no array gives an empty array and ends in JsonTypeError, which also
// keeps last() off an empty array.
Paper paperOf(const QJsonObject &reply)
{
    readOn = QThread::currentThread();
    const QJsonArray questions = reply.value("data").toArray();
    if (questions.isEmpty()) throw json::JsonTypeError(QStringLiteral("'data' should hold questions"));
    return {int(questions.size()), questions.last().toObject().value("text").toString()};
}

} // namespace paper_reading

TEST_F(ApiManagerTest, ALongAnswerIsReadIntoItsRecordBesideItsParse)
{
    using namespace paper_reading;
    struct Case {
        const char *name;
        int length;
        int questions;
        bool html;
        // Whether the record should already be in the answer when the call returns, rather than
        // being read later by recordOf.
        bool readAside;
    };
    // Only the two plain JSON answers that hold questions arrive with a record. The text/html one
    // and the unreadable one arrive without, each for its own reason, and are settled by recordOf
    // below.
    for (const Case c : {Case{"long", 300 * 1024, 4, false, true}, Case{"short", 16, 4, false, true},
                         Case{"long, as text/html", 300 * 1024, 4, true, false},
                         Case{"long, unreadable", 300 * 1024, 0, false, false}}) {
        SCOPED_TRACE(c.name);
        QJsonArray questions;
        const QString filler(c.length, QLatin1Char('q'));
        for (int i = 0; i < c.questions; ++i) questions.append(QJsonObject{{"id", i}, {"text", filler + QString::number(i)}});
        // The extra filler keeps the body long even with no questions, so the unreadable case is
        // still a long answer of over 300 KiB.
        const QJsonObject whole{{"state", 200}, {"data", questions}, {"filler", filler}};
        service.on("GET", "/api/paper", c.html ? Reply::htmlJson(whole) : Reply::json(whole));

        // Cleared for each case, otherwise the thread noted by the case before would satisfy the
        // checks.
        readOn = nullptr;
        ReadAnswer answer = test_env::wait(api().makeGetCallReading("paper", read_aside::reader(&paperOf)));
        // The JSON is handed over whole even when its reader failed, which is what makes a second
        // reading possible.
        EXPECT_EQ(answer.json, whole);
        EXPECT_EQ(answer.read.has_value(), c.readAside);
        if (c.readAside) EXPECT_NE(readOn.load(), nullptr);
        // Null passes here too, which the text/html case needs if its reader has not run yet. The
        // line above demands a run where one is expected.
        EXPECT_NE(readOn.load(), QThread::currentThread());

        // The caller gets the record either way, or the reader's failure.
        if (c.questions == 0) {
            // The reader's exception is not thrown by the call itself; it surfaces here, when the
            // record is asked for. The answer is moved away by this, so the loop must go on to the
            // next case.
            EXPECT_TRUE(as<json::JsonTypeError>(failureOf(read_aside::recordOf(std::move(answer), &paperOf))));
            continue;
        }
        const Paper paper = test_env::wait(read_aside::recordOf(std::move(answer), &paperOf));
        EXPECT_EQ(paper.questions, c.questions);
        EXPECT_EQ(paper.last, filler + "3");
        // For the text/html case the record was made inside recordOf, so this shows that the later
        // reading also stays off the waiting thread.
        EXPECT_NE(readOn.load(), QThread::currentThread());
    }
    // An answer that fails fails as it did without a reader.
    service.on("GET", "/api/paper", Reply::status(500, QJsonObject{{"message", "Maintenance"}, {"filler", QString(300 * 1024, 'q')}}));
    // The server's message wins over the reader: with a 500 the caller gets "Maintenance", not the
    // reader's complaint about missing questions.
    EXPECT_EQ(textOf(failureOf(api().makeGetCallReading("paper", read_aside::reader(&paperOf)))), "Maintenance");
    // A long array instead of an object is a type error with a reader just as it is without one.
    service.on("GET", "/api/paper", Reply::json(QJsonArray{QString(300 * 1024, 'q')}));
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(api().makeGetCallReading("paper", read_aside::reader(&paperOf)))));
}

// A long answer whose request is cancelled while it is being read (its page
// closed, its caller gave up) ends cancelled, as it would have had the cancel
// come a moment earlier: nothing of it reaches the caller.
TEST_F(ApiManagerTest, ALongAnswerCancelledWhileItIsReadEndsCancelled)
{
    const QByteArray whole = QJsonDocument(QJsonObject{{"state", 200}, {"data", QString(300 * 1024, QLatin1Char('q'))}})
                                 .toJson(QJsonDocument::Compact);
    service.on("GET", "/api/paper", Reply::text(whole, "application/json"));
    // The test relies on answers being parsed on this global pool: blocking its threads is what
    // holds the parse back.
    QThreadPool &workers = *QThreadPool::globalInstance();
    for (const bool pageClosed : {false, true}) {
        SCOPED_TRACE(pageClosed ? "the page closed" : "the caller gave up");
        const RouteInfo page{"SolutionPage", 7};
        // Made anew for each pass, because a cancelled token stays cancelled.
        CancelToken caller;
        // Makes the page the current one before the call starts, so that the request belongs to it
        // and ends with it. No token is passed in this case; the cancel can come only from the
        // route scope.
        if (pageClosed) RouteRequestScope::instance().didPush(page, nullptr);
        // The workers are held until the cancel has come: it falls between
        // the answer's arrival and the end of its reading.
        QSemaphore held;
        const int count = workers.maxThreadCount();
        // One blocking job for each thread the pool may use: with eight threads, eight jobs wait
        // and the parse queues behind them.
        for (int i = 0; i < count; ++i) workers.start([&held] { held.acquire(); });
        bool arrived = false;
        // The network manager is also the context object, so the handler runs on that object's
        // thread.
        const auto connection = QObject::connect(
            &api().networkAccessManager(), &QNetworkAccessManager::finished, &api().networkAccessManager(),
            [&](QNetworkReply *reply) {
                if (!reply->url().path().endsWith(QLatin1String("/paper"))) return;
                arrived = true;
                // Queued rather than direct, so the cancel runs in a later turn of the event loop,
                // once the other receivers of finished have had the reply and the reading could be
                // handed to the pool.
                QMetaObject::invokeMethod(
                    &api().networkAccessManager(),
                    [&] {
                        if (pageClosed) RouteRequestScope::instance().didPop(page, nullptr);
                        else caller.cancel(QStringLiteral("The attempt changed."));
                        // Must come after the cancel. Released earlier, the workers could finish
                        // the reading first and the call would succeed.
                        held.release(count);
                    },
                    Qt::QueuedConnection);
            });
        // The caller's case uses the status form because it passes the cancel on as a
        // TransportError whose kind can be checked; makeGetCall would turn it into the general
        // text.
        const std::exception_ptr failure = pageClosed
            ? failureOf(api().makeGetCall("paper"))
            : failureOf(api().makeGetCallPreservingStatus("paper", {.cancelToken = caller}));
        // The handler refers to locals of this pass, so it must be gone before the next pass sends
        // its own request.
        QObject::disconnect(connection);
        // The blocking jobs hold a reference to the semaphore, which dies at the end of this pass,
        // so they have to be finished before that.
        workers.waitForDone();
        ASSERT_TRUE(arrived);
        if (pageClosed) {
            EXPECT_TRUE(ApiManager::isPageLeft(failure)) << textOf(failure).toStdString();
        } else {
            const auto transport = as<TransportError>(failure);
            ASSERT_TRUE(transport) << textOf(failure).toStdString();
            EXPECT_EQ(transport->kind(), TransportErrorKind::cancel);
        }
    }
}

struct TextCase {
    const char *name;
    Reply reply;
    // The exact text expected from textOf, the same for a GET and for a PUT.
    QString text;
};

class TextFormTest : public NetworkTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextFormTest, FailsWithTheTextTheUserSees)
{
    // The "*" route answers any method, so the two calls below meet the same reply.
    service.on("*", "/api/fails", GetParam().reply);
    EXPECT_EQ(textOf(failureOf(api().makeGetCall("fails"))), GetParam().text);
    EXPECT_EQ(textOf(failureOf(api().makePutCall("fails", QJsonObject{{"a", 1}}))), GetParam().text);
}

// A JSON error's "message" is shown, or its "msg" when there is no "message". Sent as text/html
// the same object is not searched for a message. A connection closed before the headers has no
// status at all and is reported as a connection problem.
INSTANTIATE_TEST_SUITE_P(
    Failures, TextFormTest,
    testing::Values(
        TextCase{"ServerMessage", Reply::status(500, QJsonObject{{"message", "Maintenance"}}), "Maintenance"},
        TextCase{"MsgOnly", Reply::status(400, QJsonObject{{"msg", "Bad number"}}), "Bad number"},
        TextCase{"HtmlMessageIsNoMessage", Reply::htmlJson(QJsonObject{{"message", "Maintenance"}}, 500),
                 "Something went wrong"},
        TextCase{"ClosedBeforeHeaders", Reply::closeConnection(), "Check internet connection"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ApiManagerTest, RefusedConnectionAsksToCheckTheInternet)
{
    QString closedPort;
    {
        // The service lives only long enough to be given a port. Once it is destroyed nothing
        // listens there, so the connection is refused at once instead of running into a timeout.
        fake_api::FakeApiService gone;
        closedPort = gone.baseUrl();
    }
    const auto failure = failureOf(api().makeGetCallWithCustomPath(closedPort + "/api/x?sig=secret"));
    EXPECT_EQ(textOf(failure), "Check internet connection");
    // What the log holds is the point here: the failure with its address, but not its signature.
    EXPECT_EQ(linesContaining("makeGetCallWithCustomPath error").size(), 1);
    EXPECT_TRUE(linesContaining("secret").isEmpty()) << "a signed address reached the log";
}

TEST_F(ApiManagerTest, ReceiveTimeoutAsksToCheckTheInternet)
{
    // The last value is the receive timeout. At 100 ms it runs out well before the reply, which is
    // held back for 600 ms, and the two 5 s limits stay out of play.
    api().setTimeouts(std::chrono::seconds(5), std::chrono::seconds(5), std::chrono::milliseconds(100));
    service.on("GET", "/api/slow", Reply::json(ok()).after(std::chrono::milliseconds(600)));
    const auto failure = failureOf(api().makeGetCallPreservingStatus("slow"));
    const auto status = as<ApiStatusException>(failure);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message(), "Check internet connection");
    // No response arrived, so there is no status to report; the transport error is kept as the
    // cause and still tells which timeout it was.
    EXPECT_FALSE(status->statusCode());
    const auto cause = as<TransportError>(status->cause());
    ASSERT_TRUE(cause);
    EXPECT_EQ(cause->kind(), TransportErrorKind::receiveTimeout);
}

TEST_F(ApiManagerTest, HostGetReturnsAnyDecodedValue)
{
    otherHost.on("GET", "/api/empty", Reply::text(""));
    otherHost.on("GET", "/api/list", Reply::json(QJsonArray{1, 2}));
    otherHost.on("GET", "/api/text-json", Reply::text(R"({"points":5})"));
    EXPECT_EQ(test_env::wait(api().hostGet(ApiHost::challenge, "empty")), QJsonValue(""));
    EXPECT_EQ(test_env::wait(api().hostGet(ApiHost::challenge, "/list")), QJsonValue(QJsonArray{1, 2}));
    // Unlike makeGetCall, which fails with a type error on JSON sent as plain text, the host call
    // decodes it and returns the object.
    EXPECT_EQ(test_env::wait(api().hostGet(ApiHost::challenge, "text-json")).toObject().value("points"), 5);
    // The bearer token belongs to the app's own API and must not travel to another host.
    for (const auto &seen : otherHost.requests())
        EXPECT_FALSE(seen.hasHeader("Authorization")) << "token sent to " << seen.path.toStdString();
}

TEST_F(ApiManagerTest, HostPostSendsTheBodyAndKeepsTheTokenHome)
{
    otherHost.on("POST", "/api/room-test-leaderboard/find", Reply::json(QJsonObject{{"rank", 3}}));
    const QJsonValue answer = test_env::wait(
        api().hostPost(ApiHost::challenge, "room-test-leaderboard/find", QJsonObject{{"roomId", "r1"}}));
    EXPECT_EQ(answer.toObject().value("rank"), 3);
    const auto seen = otherHost.requestsTo("/api/room-test-leaderboard/find");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].json().value("roomId"), "r1");
    EXPECT_FALSE(seen[0].hasHeader("Authorization"));
}

TEST_F(ApiManagerTest, StatusFormKeepsStatusAndServerMessage)
{
    // In the third case "message" is present and "msg" is too, yet "msg" is not used: it serves
    // only where "message" is missing.
    struct Case {
        QJsonObject body;
        QString message;
    };
    const Case cases[] = {
        {{{"message", "Not found"}}, "Not found"},
        {{{"msg", "No such test"}}, "No such test"},
        {{{"message", ""}, {"msg", "ignored"}}, "Something went wrong"},
    };
    for (const Case &c : cases) {
        // Each round answers the same path with another body, so the route of the round before is
        // removed first.
        service.clearRoutes();
        service.on("GET", "/api/tests/7", Reply::status(404, c.body));
        const auto status = as<ApiStatusException>(failureOf(api().makeGetCallPreservingStatus("tests/7")));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->statusCode(), 404);
        EXPECT_EQ(status->message(), c.message);
        EXPECT_FALSE(status->pageLeft());
    }
}

TEST_F(ApiManagerTest, StatusFormWrapsOtherExceptionsButPassesTypeErrors)
{
    service.on("POST", "/api/broken", Reply::text("{oops", "text/html"));
    service.on("PUT", "/api/list", Reply::json(QJsonArray{}));
    // The format error is wrapped without a status and kept as the cause. The type error from the
    // PUT below comes through unwrapped, so callers of the status form must be ready for both.
    const auto broken = as<ApiStatusException>(failureOf(api().makePostCallPreservingStatus("broken", {})));
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->statusCode());
    EXPECT_EQ(broken->message(), "Something went wrong");
    EXPECT_TRUE(as<JsonFormatError>(broken->cause()));
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(api().makePutCallPreservingStatus("list", {}))));
}

TEST_F(ApiManagerTest, BytesCallReturnsTheBodyAndReadsErrorMessages)
{
    service.on("POST", "/api/pdf", Reply::text("%PDF-1.4 bytes", "application/pdf"));
    service.on("POST", "/api/nothing", Reply::text("", "application/pdf"));
    service.on("POST", "/api/refused", Reply::status(403, QJsonObject{{"msg", "Not your attempt"}}));
    // The bytes FF FE are not valid UTF-8, so this error body cannot be decoded. The call must
    // still end in an ApiStatusException, with the general text and no reason.
    service.on("POST", "/api/garbled", Reply::text("\xff\xfe{", "application/json", 500));
    EXPECT_EQ(test_env::wait(api().makePostBytesCallPreservingStatus("pdf", {{"id", "1"}})), "%PDF-1.4 bytes");
    // A successful reply without a body is an empty result, not a failure.
    EXPECT_TRUE(test_env::wait(api().makePostBytesCallPreservingStatus("nothing", {})).isEmpty());
    const auto refused = as<ApiStatusException>(failureOf(api().makePostBytesCallPreservingStatus("refused", {})));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 403);
    EXPECT_EQ(refused->message(), "Not your attempt");
    const auto garbled = as<ApiStatusException>(failureOf(api().makePostBytesCallPreservingStatus("garbled", {})));
    ASSERT_TRUE(garbled);
    EXPECT_EQ(garbled->message(), "Something went wrong");
    EXPECT_FALSE(garbled->reason());
}

TEST_F(ApiManagerTest, CallerTokenCancelledBeforeTheCallIsNoPageLeft)
{
    service.on("GET", "/api/x", Reply::json(ok()));
    CancelToken token;
    // The reason is worded like that of a closed page on purpose: isPageLeft must not be decided
    // by the text, since this cancel came from the caller's token.
    token.cancel(QStringLiteral("Request cancelled because the DailyQuizScreen page was closed."));
    const auto text = failureOf(api().makeGetCall("x", {.cancelToken = token}));
    EXPECT_EQ(textOf(text), "Something went wrong");
    EXPECT_FALSE(ApiManager::isPageLeft(text));
    const auto transport = as<TransportError>(failureOf(api().makeGetCallPreservingStatus("x", {.cancelToken = token})));
    ASSERT_TRUE(transport);
    EXPECT_EQ(transport->kind(), TransportErrorKind::cancel);
    // The route exists and would have answered, so the empty list proves that neither call was
    // sent.
    EXPECT_TRUE(service.requestsTo("/api/x").isEmpty());
}

TEST_F(ApiManagerTest, RecreatedClientWithEmptyTokenSendsBareBearer)
{
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(std::nullopt));
    // The client is rebuilt after the token is cleared, so that its header reflects the stored
    // value.
    test_env::wait(api().recreateClientWithAuthToken());
    service.on("GET", "/api/me", Reply::json(ok()));
    test_env::wait(api().makeGetCall("me"));
    const auto seen = service.requestsTo("/api/me");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].hasHeader("Authorization"));
    // Trimmed because the scheme may be followed by a space once the token is gone.
    EXPECT_EQ(seen[0].header("Authorization").trimmed(), "Bearer");
}

TEST_F(ApiManagerTest, WritesUseTheirMethodsAndLogKeysNotValues)
{
    service.on("*", "/api/support-chat/read", Reply::json(ok({{"token", "server-secret"}})));
    test_env::wait(api().makePatchCall("support-chat/read"));
    test_env::wait(api().makeDeleteCall("support-chat/read", QJsonObject{{"password", "hunter2"}}));
    test_env::wait(api().makeDeleteCallWithCustomPath(service.apiRoot() + "support-chat/read"));
    test_env::wait(api().makePutCallPreservingStatus("support-chat/read", {{"otp", "123456"}}));
    test_env::wait(api().makePostCallPreservingStatus("support-chat/read", {{"password", "hunter2"}}));

    QStringList methods;
    for (const auto &seen : service.requestsTo("/api/support-chat/read")) methods << seen.method;
    // Requests are recorded in the order they came, and each call is awaited before the next
    // starts, so the list matches the calls above one for one.
    EXPECT_EQ(methods, (QStringList{"PATCH", "DELETE", "DELETE", "PUT", "POST"}));
    // Index 2 is the third request, the DELETE with a custom path. It has no body but still
    // declares a JSON content type.
    EXPECT_EQ(service.requests()[2].header("Content-Type"), "application/json");
    EXPECT_TRUE(service.requests()[2].body.isEmpty());

    // Bodies are logged as their key names in braces, and a missing body as null, so the log shows
    // the shape of a request without its values.
    EXPECT_EQ(linesContaining("makeDeleteCall body: {password}").size(), 1);
    EXPECT_EQ(linesContaining("makeDeleteCallWithCustomPath body: null").size(), 1);
    EXPECT_EQ(linesContaining("makePostCallPreservingStatus body.toString() {password}").size(), 1);
    // The last of these was in the server's reply, so responses are covered as well as request
    // bodies.
    for (const QString secret : {"hunter2", "123456", "server-secret"})
        EXPECT_TRUE(linesContaining(secret).isEmpty()) << secret.toStdString() << " was logged";
}

TEST_F(ApiManagerTest, UploadSendsMultipartAndFailsRaw)
{
    QTemporaryDir dir;
    QFile photo(dir.filePath("me.png"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("PNGDATA");
    // Closing flushes the buffered bytes to disk, where the upload will look for them by path.
    photo.close();
    service.on("POST", "/api/users/photo", Reply::json(ok({{"url", "https://cdn/me.png"}})));
    service.on("POST", "/api/users/broken", Reply::status(500, QJsonObject{{"message", "Disk full"}}));

    const MultipartForm form{{{"userId", QStringLiteral("u-1")},
                              {"photo", MultipartFile{photo.fileName(), {}, "image/png"}}}};
    const QJsonObject answer = test_env::wait(api().uploadFile("users/photo", form));
    EXPECT_EQ(answer.value("url"), "https://cdn/me.png");
    const auto seen = service.requestsTo("/api/users/photo");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(seen[0].formFields.value("userId"), "u-1");
    EXPECT_EQ(seen[0].formFields.value("photo"), "PNGDATA");

    // Uploads do not turn a failure into a text or an ApiStatusException; the caller gets the
    // TransportError with the response in it.
    const auto raw = as<TransportError>(failureOf(api().uploadFile("users/broken", form)));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->response()->statusCode, 500);
    EXPECT_EQ(service.requestsTo("/api/users/broken").size(), 1) << "a refused upload is not sent again";
}

TEST_F(ApiManagerTest, CallsMadeBeforeTheFirstBuildWaitForIt)
{
    // Drops the instance the fixture prepared, so the next getInstance() starts from nothing.
    ApiManager::resetInstance();
    service.on("GET", "/api/early", Reply::json(ok()));
    // The instance is made by the call itself; the token read is still under way.
    EXPECT_EQ(textOf(failureOf(ApiManager::getInstance().makeGetCall("early"))), "<no failure>");
    // The instance made above has not been given the fixture's clock by this test, so it is set
    // here.
    api().setClock(clock);
}

} // namespace
