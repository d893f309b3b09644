/*
 * Drives the event queue through track, flush, the timer and the app lifecycle calls, and checks
 * both ends: the bulk requests that reached the fake service and the rows left in the store. Many
 * tests go offline before init, so that events pile up, then go online and flush. Time moves when
 * a test advances the clock, and settle follows so that work started by a trigger can finish
 * before the checks. Other tests cover session renewal, events tracked before the store opens, and
 * single events sent past the queue.
 */
#include "queue_fixture.h"

#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"

#include <QFile>

using namespace queue_test;
using fake_api::Reply;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name apart from the parametrised suite
// that shares it.
class AppEventsQueueTest : public QueueTest {};

TEST_F(AppEventsQueueTest, SendsTheQueueInBatchesOf100OldestFirst)
{
    UserDetailsData user;
    user.userId = QStringLiteral("u-7");
    // User and device id are saved before tracking because both appear in the payload checked
    // below.
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    SharedPreferenceManager().setString(QStringLiteral("deviceUniqueKey"), QStringLiteral("device-1"));
    service.on("POST", "/api/app-events/bulk", Reply::json(QJsonObject{}));
    // Offline before tracking, or the hundredth row would start a flush of its own and upset the
    // batch counts.
    online = false;
    init();
    trackMany(250);
    ASSERT_TRUE(bulks().isEmpty());
    ASSERT_EQ(rows().size(), 250);

    online = true;
    flushNow();

    const auto sent = bulks();
    ASSERT_EQ(sent.size(), 3);
    // range takes a first number and a count, so 250 rows split into 0 to 99, 100 to 199 and 200
    // to 249.
    EXPECT_EQ(courseIdsOf(sent[0]), range(0, 100));
    EXPECT_EQ(courseIdsOf(sent[1]), range(100, 100));
    EXPECT_EQ(courseIdsOf(sent[2]), range(200, 50));
    EXPECT_TRUE(rows().isEmpty());

    // A user is saved, yet the bulk requests carry no Authorization header.
    for (const auto &request : sent) EXPECT_FALSE(request.hasHeader("Authorization"));
    // The payload travels with its keys in the service's order.
    const QByteArray expectedStart =
        R"({"events":[{"eventName":"COURSE_CLICK","occurredAt":"2024-03-01T09:00:00.000Z","sessionId":")"
        + manager->sessionId().toUtf8() + R"(","platform":"macos","userId":"u-7","deviceId":"device-1",)"
        + R"("appVersion":"3.4.5","courseId":"0"})";
    // Raw bytes are compared since a parsed QJsonObject would sort its keys and hide their order.
    // The prefix covers the first event; the session id is spliced in because it is not a fixed
    // text.
    EXPECT_TRUE(sent[0].body.startsWith(expectedStart)) << sent[0].body.left(300).toStdString();
}

TEST_F(AppEventsQueueTest, RefusedSecondBatchKeepsItsRowsWithOneMoreAttemptAndStops)
{
    // The first batch is accepted and the second refused.
    service.onSequence("POST", "/api/app-events/bulk", {Reply::json(QJsonObject{}), Reply::status(500)});
    online = false;
    init();
    trackMany(250);
    online = true;
    flushNow();

    // Two requests and not three: a refusal ends the flush, so the last 50 rows are not tried.
    EXPECT_EQ(bulks().size(), 2);
    const QList<AppEventEntity> left = rows();
    ASSERT_EQ(left.size(), 150);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(QJsonDocument::fromJson(left[i].payloadJson.toUtf8())["courseId"].toString(),
                  QString::number(100 + i));
        // Row i holds event 100 + i. Rows 0 to 99 were in the refused batch and count one attempt;
        // rows 100 to 149, events 200 to 249, were not sent and stay at 0.
        EXPECT_EQ(left[i].attemptCount, i < 100 ? 1 : 0) << i;
    }
}

TEST_F(AppEventsQueueTest, RowsRefusedFiveTimesAreDropped)
{
    service.on("POST", "/api/app-events/bulk", Reply::status(503));
    online = false;
    init();
    trackMany(3);
    online = true;
    // Three rows fit one batch, so each flush makes one refused request and adds one attempt to
    // each row.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        flushNow();
        const QList<AppEventEntity> left = rows();
        ASSERT_EQ(left.size(), 3);
        for (const AppEventEntity &row : left) EXPECT_EQ(row.attemptCount, attempt);
    }
    // The fifth refusal deletes the rows instead of leaving them with a count of 5.
    flushNow();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(bulks().size(), 5);
}

TEST_F(AppEventsQueueTest, QueuedEventsSurviveARestart)
{
    online = false;
    init();
    trackMany(3);
    // Copied now, because the manager that knows it is about to be destroyed.
    const QString firstSession = manager->sessionId();
    // The program ends: the queue and the store close.
    manager.reset();
    ObjectBoxService::resetInstance();

    // Reply and connection are set before init, whose own flush is the one under test.
    service.on("POST", "/api/app-events/bulk", Reply::json(QJsonObject{}));
    online = true;
    manager = std::make_unique<AppEventsManager>(clock);
    init(); // flushes once at start

    ASSERT_EQ(bulks().size(), 1);
    EXPECT_EQ(courseIdsOf(bulks()[0]), range(0, 3));
    const QJsonObject first = bulks()[0].json()["events"].toArray()[0].toObject();
    EXPECT_EQ(first["sessionId"].toString(), firstSession) << "a queued event keeps its own session";
    // The session id is part of the queued payload, so events from the first run keep theirs while
    // the new manager has another.
    EXPECT_NE(manager->sessionId(), firstSession);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(AppEventsQueueTest, NothingIsSentOrCountedWhileOffline)
{
    service.on("POST", "/api/app-events/bulk", Reply::json(QJsonObject{}));
    online = false;
    init();
    trackMany(120);            // 100 queued rows start a flush
    clock->advance(30 * 1000); // so does the timer
    manager->onAppBackgrounded();
    settle();
    EXPECT_TRUE(service.requests().isEmpty());
    const QList<AppEventEntity> queued = rows();
    ASSERT_EQ(queued.size(), 120);
    // Three triggers fired offline: the row count, the timer and backgrounding. None may count as
    // an attempt, or time spent offline would use up the five attempts of events that had not been
    // sent.
    for (const AppEventEntity &row : queued) EXPECT_EQ(row.attemptCount, 0);

    online = true;
    // Restarts the timer that backgrounding stopped, so that the next 30 seconds make it fire.
    manager->onAppResumed();
    clock->advance(30 * 1000);
    settle();
    // 120 rows go out as 100 and 20.
    ASSERT_EQ(bulks().size(), 2);
    EXPECT_EQ(courseIdsOf(bulks()[1]), range(100, 20));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(AppEventsQueueTest, HundredQueuedEventsStartAFlush)
{
    service.on("POST", "/api/app-events/bulk", Reply::json(QJsonObject{}));
    init();
    trackMany(99);
    settle();
    EXPECT_TRUE(bulks().isEmpty());
    // The hundredth event; the 99 before it were not enough to start a flush.
    trackMany(1, 99);
    settle();
    ASSERT_EQ(bulks().size(), 1);
    EXPECT_EQ(courseIdsOf(bulks()[0]).size(), 100);
}

TEST_F(AppEventsQueueTest, TimerFlushesEvery30SecondsWhileInTheForeground)
{
    service.on("POST", "/api/app-events/bulk", Reply::json(QJsonObject{}));
    init();
    trackMany(1);
    clock->advance(29 * 1000);
    settle();
    EXPECT_TRUE(bulks().isEmpty());
    // Completes the 30 seconds: 29 had passed without a request.
    clock->advance(1000);
    settle();
    EXPECT_EQ(bulks().size(), 1);

    trackMany(1, 1);
    // A second full period shows that the timer repeats and does not fire just once.
    clock->advance(30 * 1000);
    settle();
    EXPECT_EQ(bulks().size(), 2);

    manager->onAppBackgrounded(); // flushes the (empty) queue and stops the timer
    settle();
    EXPECT_FALSE(manager->isTimerRunning());
    trackMany(1, 2);
    // Ten periods' worth of time. The event tracked in the background stays unsent, so the count
    // remains 2.
    clock->advance(5 * 60 * 1000);
    settle();
    EXPECT_EQ(bulks().size(), 2);

    manager->onAppResumed();
    EXPECT_TRUE(manager->isTimerRunning());
    manager->dispose();
    EXPECT_FALSE(manager->isTimerRunning());
}

struct ReturnCase {
    // Becomes the end of the test's name, so it must hold letters, digits or underscores.
    const char *name;
    std::optional<qint64> awayMs; // none: never left
    bool renewed;
};

class SessionRenewalTest : public QueueTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(SessionRenewalTest, ANewSessionOnlyAfterMoreThan30MinutesAway)
{
    const QString before = manager->sessionId();
    EXPECT_EQ(before.size(), 36);
    // Without a time away, onAppResumed arrives with no onAppBackgrounded before it, and the
    // session must stay as it was.
    if (GetParam().awayMs) {
        manager->onAppBackgrounded();
        clock->advance(*GetParam().awayMs);
    }
    manager->onAppResumed();
    EXPECT_EQ(manager->sessionId() != before, GetParam().renewed);
    EXPECT_TRUE(manager->isTimerRunning());
}

// Pins the limit to the millisecond: 1,800,000 ms away keeps the session, 1,800,001 renews it.
INSTANTIATE_TEST_SUITE_P(Returns, SessionRenewalTest,
                         testing::Values(ReturnCase{"NeverLeft", std::nullopt, false},
                                         ReturnCase{"Exactly30Minutes", 30 * 60 * 1000, false},
                                         ReturnCase{"OneMillisecondLonger", 30 * 60 * 1000 + 1, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppEventsQueueTest, EventsBeforeTheStoreOpensWaitWithTheirOwnTimesUpTo50)
{
    for (int i = 0; i < 51; ++i) manager->track(event(i));
    // Before init, events wait in memory, at most 50. The 51st, event 50, is the one dropped; the
    // earlier ones stay.
    EXPECT_EQ(manager->bufferedCount(), 50);
    // Keeps the flush made by init from emptying the rows checked below.
    online = false;
    init();
    // init moves the waiting events into the store in their order.
    EXPECT_EQ(manager->bufferedCount(), 0);
    const QList<AppEventEntity> queued = rows();
    ASSERT_EQ(queued.size(), 50);
    for (int i = 0; i < 50; ++i) {
        const QJsonObject payload = QJsonDocument::fromJson(queued[i].payloadJson.toUtf8()).object();
        EXPECT_EQ(payload["courseId"].toString(), QString::number(i));
        // The time is the event's own, not the moment it was written to the store.
        EXPECT_EQ(payload["occurredAt"].toString(), formatOccurredAt(event(i).occurredAt));
        EXPECT_EQ(payload["appVersion"].toString(), QStringLiteral("3.4.5"));
    }
}

TEST_F(AppEventsQueueTest, UnreadableRowsAreDeletedUnsent)
{
    service.on("POST", "/api/app-events/bulk", Reply::json(QJsonObject{}));
    online = false;
    init();
    obx::Box<AppEventEntity> box(ObjectBoxService::instance().store());
    // Three ways to be unreadable: no JSON at all, an array where an object is needed, and an
    // object followed by extra text. They are put straight into the box, past the manager.
    for (const char *text : {"not json", "[1,2]", R"({"eventName":"APP_OPEN"} trailing)"}) {
        AppEventEntity row;
        row.payloadJson = QString::fromLatin1(text);
        box.put(row);
    }
    trackMany(1);
    online = true;
    flushNow();
    // The bad rows don't hold up the good one: a single flush deletes them and sends event 0.
    ASSERT_EQ(bulks().size(), 1);
    EXPECT_EQ(courseIdsOf(bulks()[0]), range(0, 1));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(AppEventsQueueTest, AnalyticsNeverFailsItsCaller)
{
    // A store that cannot open: the start ends quietly and events keep waiting.
    ObjectBoxService::resetInstance();
    const QString blocked = storeRoot.filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
    file.close();
    // The path lies beneath a plain file, so no folder can be created there.
    ObjectBoxService::setDirectoryOverride(blocked + QStringLiteral("/objectbox"));
    EXPECT_NO_THROW(test_env::wait(manager->init()));
    EXPECT_FALSE(manager->isTimerRunning()) << "the start went on without its store";
    EXPECT_NO_THROW(manager->track(event(1)));
    EXPECT_EQ(manager->bufferedCount(), 1);
    // A second start does nothing, also after a failed first one.
    ObjectBoxService::setDirectoryOverride(storeRoot.filePath(QStringLiteral("objectbox")));
    // The folder is usable again, yet the waiting event stays in memory: the failed init counts as
    // the one start.
    test_env::wait(manager->init());
    EXPECT_EQ(manager->bufferedCount(), 1);
    EXPECT_NO_THROW(test_env::wait(manager->flush()));

    // A connectivity check that throws counts as offline.
    manager = std::make_unique<AppEventsManager>(clock);
    // The new manager is needed because the old one has used up its start.
    online = false;
    init();
    trackMany(1);
    // The co_return after the throw makes this a coroutine, so the exception surfaces when the
    // task is awaited and not at the call.
    AnalyticsEnvironment::setInternetCheck([]() -> QCoro::Task<bool> {
        throw std::runtime_error("resolver gone");
        co_return true;
    });
    EXPECT_NO_THROW(flushNow());
    // The flushing state has to end on the exception path too.
    EXPECT_FALSE(manager->isFlushing());
    EXPECT_EQ(rows().size(), 1);

    // A service that drops the connection, and a direct send to nowhere.
    online = true;
    AnalyticsEnvironment::setInternetCheck([this] { return answer(online); });
    service.on("POST", "/api/app-events/bulk", Reply::closeConnection());
    EXPECT_NO_THROW(flushNow());
    ASSERT_FALSE(rows().isEmpty());
    // Unlike being offline, a dropped connection counts as an attempt.
    EXPECT_EQ(rows().first().attemptCount, 1);
    service.on("POST", "/api/app-events", Reply::closeConnection());
    EXPECT_NO_THROW(test_env::wait(manager->trackStandalone(QStringLiteral("n-1"), {})));
    // One request for one call: the failed direct send is not repeated.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/app-events")).size(), 1);
    env.set("ZOLVANI_API_HOST_URL", "http://127.0.0.1:1");
    Settings::reload();
    EXPECT_NO_THROW(test_env::wait(manager->trackStandalone(QStringLiteral("n-1"), {})));
}

TEST_F(AppEventsQueueTest, NotificationReceivedIsSentOnItsOwnWithoutSession)
{
    SharedPreferenceManager preferences;
    preferences.setString(QStringLiteral("userId"), QStringLiteral("u-9"));
    preferences.setString(QStringLiteral("deviceUniqueKey"), QStringLiteral("device-9"));
    service.on("POST", "/api/app-events", Reply::json(QJsonObject{}));

    OrderedJsonObject properties;
    properties.insert(QStringLiteral("title"), QStringLiteral("New class"));
    // There was no init before this: a direct send needs neither the open store nor the queue.
    test_env::wait(manager->trackStandalone(QStringLiteral("n-1"), properties));
    test_env::wait(manager->trackStandalone(std::nullopt, {}));

    const auto sent = service.requestsTo(QStringLiteral("/api/app-events"));
    ASSERT_EQ(sent.size(), 2);
    // The clock has not moved since the send, so now() still gives the time in the body. Neither a
    // session id nor an app version is among the keys.
    EXPECT_EQ(sent[0].body, QByteArray(R"({"eventName":"NOTIFICATION_RECEIVED","occurredAt":")")
                                + formatOccurredAt(clock->now()).toUtf8()
                                + R"(","platform":"macos","userId":"u-9","deviceId":"device-9",)"
                                + R"("notificationId":"n-1","properties":{"title":"New class"}})");
    // Empty properties and an absent id leave their keys out; they are not sent as empty or null.
    EXPECT_FALSE(sent[1].json().contains(QStringLiteral("properties")));
    EXPECT_FALSE(sent[1].json().contains(QStringLiteral("notificationId")));
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
}

TEST_F(AppEventsQueueTest, AnEmptyBulkIsAcceptedWithoutARequest)
{
    // No reply is set up for the path: the result is true without asking the service.
    EXPECT_TRUE(test_env::wait(AppEventsRepository::getInstance().sendBulk({})));
    EXPECT_TRUE(service.requests().isEmpty());
}

} // namespace
