// Watch-time reports of the class page on a manual clock, their bodies as
// the loopback service received them, and the "Mark done" tile's requests.
#include "network/network_fixture.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"
#include "repository/watch_history_repository.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/time/clock.h"
#include "view_model/watch_progress_tracker.h"
#include "player_screen/position_source.h"

#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

namespace watch_progress_test {

using player_screen_support::PositionSource;

// Drives WatchProgressTracker on a manual clock and checks the bodies that the loopback service
// recorded for the class-progress route. Watch time passes when a test advances the clock, while
// requests and replies travel in real time, so tests tick first and then wait for a request or for
// the closed signal. The fixture's tracker is one open class page; tests about reports kept
// between pages close it and start further trackers on the same clock. Kept reports, the signed-in
// user and the history counter outlive a tracker.
class WatchProgressTest : public network_test::NetworkTest {
protected:
    ManualClock manual;
    QDateTime start = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    std::unique_ptr<WatchProgressTracker> tracker;

    void SetUp() override
    {
        NetworkTest::SetUp();
        manual.setNow(start);
        // Success is the default answer. A test that needs a failure or a delay registers the
        // route again, and the later registration counts.
        service.on("POST", "/api/class-progress", fake_api::Reply::json(ok()));
        tracker = std::make_unique<WatchProgressTracker>();
        tracker->setClock(&manual);
        tracker->setProperty("classId", QStringLiteral("class-7"));
        tracker->setProperty("courseId", QStringLiteral("course-3"));
    }
    void TearDown() override
    {
        // The tracker goes first, while the base fixture it talks to still stands.
        tracker.reset();
        NetworkTest::TearDown();
    }
    // Steps one second at a time instead of jumping, so whatever is due in one second runs before
    // the next begins.
    void tickSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) manual.advance(1000);
    }
    // Waits until at least this many reports have arrived, then returns all recorded so far in
    // order of arrival. A timeout fails the test without leaving it, and surplus reports are
    // returned too, so callers assert the exact size before they index the list.
    QList<QJsonObject> reports(int atLeast)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() >= atLeast; }, 20000));
        QList<QJsonObject> bodies;
        for (const auto &request : service.requestsTo("/api/class-progress")) bodies << request.json();
        return bodies;
    }
    // Connects before calling close(), so a closed signal sent from within close() would still be
    // seen. On a timeout ASSERT_TRUE leaves this helper but not the test that called it.
    void closeAndWait()
    {
        bool closed = false;
        QObject::connect(tracker.get(), &WatchProgressTracker::closed, [&] { closed = true; });
        tracker->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    }
};

TEST_F(WatchProgressTest, LiveWatchReportsEveryMinuteAndOnCloseWithoutPositions)
{
    tracker->setProperty("isLive", true);
    PositionSource source;
    source.position = 40; // a live class still has no position keys
    tracker->setPlayer(&source);
    // The repository is one shared instance, so the difference from this count is what matters.
    const int changesBefore = WatchHistoryRepository::getInstance().changes();
    tracker->start();
    // Two full minutes fall due during the ticks and the last 30 seconds are left for the close:
    // 60 + 60 + 30 = 150.
    tickSeconds(150);
    closeAndWait();
    auto bodies = reports(3);
    ASSERT_EQ(bodies.size(), 3);
    // Overlapping saves may reach the service in any order.
    std::sort(bodies.begin(), bodies.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value("userStartTime").toInteger() < b.value("userStartTime").toInteger();
    });
    const qint64 startMs = start.toMSecsSinceEpoch();
    // Start offset and duration of each report in seconds. The third starts at 120 and lasts 30,
    // so its end time is startMs + 150000.
    const QList<std::pair<qint64, qint64>> expected{{0, 60}, {60, 60}, {120, 30}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject &body = bodies[i];
        EXPECT_EQ(body.value("courseId").toString(), QStringLiteral("course-3"));
        EXPECT_EQ(body.value("classId").toString(), QStringLiteral("class-7"));
        EXPECT_EQ(body.value("userId").toString(), QStringLiteral("u-1"));
        EXPECT_EQ(body.value("duration").toInteger(), expected[i].second);
        EXPECT_EQ(body.value("userStartTime").toInteger(), startMs + expected[i].first * 1000);
        EXPECT_EQ(body.value("userEndTime").toInteger(), startMs + (expected[i].first + expected[i].second) * 1000);
        // Asks for the key itself, since toInteger() on a missing key gives 0 and could not tell
        // it from position zero.
        EXPECT_FALSE(body.contains("userStartTimeInSeconds"));
        EXPECT_FALSE(body.contains("userEndTimeInSeconds"));
    }
    EXPECT_EQ(WatchHistoryRepository::getInstance().changes(), changesBefore + 1);
}

TEST_F(WatchProgressTest, RecordedPeriodCarriesItsPositions)
{
    PositionSource source;
    tracker->setPlayer(&source);
    tracker->start();
    for (int tick = 0; tick < 45; ++tick) {
        // Set before the clock moves because the tick reads it; the other way round the first tick
        // would see the source's initial value instead of 120.
        source.position = 120 + tick; // first read 120, last tick's read 164
        manual.advance(1000);
    }
    // Playback went on after the last tick: the pause is reported where it stopped.
    source.position = 165;
    tracker->saveProgressOnPause();
    auto bodies = reports(1);
    ASSERT_EQ(bodies.size(), 1);
    QJsonObject body = bodies.first();
    EXPECT_EQ(body.value("duration").toInteger(), 45);
    EXPECT_EQ(body.value("userStartTimeInSeconds").toInteger(), 120);
    EXPECT_EQ(body.value("userEndTimeInSeconds").toInteger(), 165);
    // The two clock times lie 165 s apart, as many seconds as the end position, while the duration
    // is 45 s. In a live report the span equals the duration.
    EXPECT_EQ(body.value("userEndTime").toInteger() - body.value("userStartTime").toInteger(), 165 * 1000);

    // A pause a second later is its own period.
    manual.advance(1000);
    source.position = 166;
    tracker->saveProgressOnPause();
    // The list holds the earlier report too, so the new one is at index 1. It starts at 165, where
    // the first period ended.
    bodies = reports(2);
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[1].value("duration").toInteger(), 1);
    EXPECT_EQ(bodies[1].value("userStartTimeInSeconds").toInteger(), 165);
    EXPECT_EQ(bodies[1].value("userEndTimeInSeconds").toInteger(), 166);

    // A player that cannot tell its position leaves the last reading in place.
    manual.advance(1000);
    // The second that passed is still reported, and its end stays at 166 from the pause before.
    source.position = -1;
    tracker->saveProgressOnPause();
    bodies = reports(3);
    ASSERT_EQ(bodies.size(), 3);
    EXPECT_EQ(bodies[2].value("userEndTimeInSeconds").toInteger(), 166);
}

// Neither a live flag nor a player is set, so seconds pass without a position to go with them.
// Pausing and closing then send nothing, yet closed still has to arrive or closeAndWait() fails.
TEST_F(WatchProgressTest, NoPositionSendsNothingAndTouchesNoHistory)
{
    const int changesBefore = WatchHistoryRepository::getInstance().changes();
    tracker->start();
    tickSeconds(30);
    tracker->saveProgressOnPause();
    tickSeconds(5);
    closeAndWait();
    EXPECT_TRUE(service.requestsTo("/api/class-progress").isEmpty());
    EXPECT_EQ(WatchHistoryRepository::getInstance().changes(), changesBefore);
}

TEST_F(WatchProgressTest, PageWithoutCourseHasNoTimer)
{
    // Emptied before start(), which then does not run and leaves nothing scheduled on the clock.
    tracker->setProperty("courseId", QString());
    tracker->start();
    EXPECT_FALSE(tracker->running());
    EXPECT_EQ(manual.pendingCount(), 0);
}

// The period goes on across the switch: 20 recorded seconds and 40 live ones make the 60 that
// bring a live report. The positions read in the first 20 seconds are left out of it.
TEST_F(WatchProgressTest, ClassTurningLiveSwitchesToLiveRules)
{
    PositionSource source;
    source.position = 10;
    tracker->setPlayer(&source);
    tracker->start();
    tickSeconds(20);
    tracker->setProperty("hasBeenLive", true);
    tickSeconds(40); // the 60th second of the period is live: a report without positions
    auto bodies = reports(1);
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0].value("duration").toInteger(), 60);
    EXPECT_FALSE(bodies[0].contains("userEndTimeInSeconds"));
}

TEST_F(WatchProgressTest, AFailedReportsSecondsGoWithTheNextReport)
{
    service.on("POST", "/api/class-progress", fake_api::Reply::status(500, QJsonObject{{"msg", "down"}}));
    test_env::AnswersTaken answers;
    tracker->setProperty("isLive", true);
    tracker->start();
    tickSeconds(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() == 1; }, 20000));
    // A request recorded by the service does not mean that the client has handled the 500. This
    // wait makes sure the failure is known before the clock moves on.
    ASSERT_TRUE(answers.waitFor(QStringLiteral("/api/class-progress"), 1, 20000));
    service.on("POST", "/api/class-progress", fake_api::Reply::json(ok()));
    // The kept seconds do not bring the next minute's report forward.
    tickSeconds(10);
    EXPECT_EQ(service.requestsTo("/api/class-progress").size(), 1);
    closeAndWait();
    const auto bodies = reports(2);
    ASSERT_EQ(bodies.size(), 2);
    const qint64 startMs = start.toMSecsSinceEpoch();
    // 60 seconds from the failed report plus 10 new ones. The period also keeps its original
    // start, so seconds 0 to 70 are reported as one.
    EXPECT_EQ(bodies.last().value("duration").toInteger(), 70);
    EXPECT_EQ(bodies.last().value("userStartTime").toInteger(), startMs);
    EXPECT_EQ(bodies.last().value("userEndTime").toInteger(), startMs + 70 * 1000);
}

TEST_F(WatchProgressTest, TheWindowClosingKeepsTheLastPeriodUntilTheServiceHasIt)
{
    service.on("POST", "/api/class-progress", fake_api::Reply::status(503));
    PositionSource source;
    tracker->setPlayer(&source);
    tracker->start();
    for (int tick = 0; tick < 30; ++tick) {
        source.position = 200 + tick;
        manual.advance(1000);
    }
    bool closed = false;
    QObject::connect(tracker.get(), &WatchProgressTracker::closed, [&] { closed = true; });
    // The program quits while the class plays.
    AppLifecycle::instance().publish(AppLifecycle::State::detached);
    // The lifecycle object is shared by the whole process, so it is set back at once; the close
    // already under way must still finish.
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    ASSERT_EQ(service.requestsTo("/api/class-progress").size(), 1);
    const QJsonObject lost = service.requestsTo("/api/class-progress").first().json();
    EXPECT_EQ(lost.value("duration").toInteger(), 30);
    tracker.reset();

    // The next start of a class sends it, once.
    service.on("POST", "/api/class-progress", fake_api::Reply::json(ok()));
    // The first page sends the kept period, which makes the total 2. The second finds nothing
    // left: its first wait is met at once and the total must stay at 2. The clock stands still
    // here, so neither page has seconds of its own to report.
    for (int page = 0; page < 2; ++page) {
        WatchProgressTracker next;
        next.setClock(&manual);
        next.setProperty("classId", QStringLiteral("class-8"));
        next.setProperty("courseId", QStringLiteral("course-3"));
        next.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() == 2; }, 20000));
        // Comparing the whole body shows that the period keeps its own class and times although a
        // page of class-8 sends it.
        EXPECT_EQ(service.requestsTo("/api/class-progress").at(1).json(), lost);
        EXPECT_FALSE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() > 2; }, 300));
    }
}

TEST_F(WatchProgressTest, AClosingReportStillOnItsWayIsNotSentAgainByTheNextPage)
{
    // A slow service: the closing report is kept while it travels.
    service.on("POST", "/api/class-progress", fake_api::Reply::json(ok()).after(std::chrono::milliseconds(800)));
    PositionSource source;
    tracker->setPlayer(&source);
    tracker->start();
    for (int tick = 0; tick < 20; ++tick) {
        source.position = 100 + tick;
        manual.advance(1000);
    }
    bool closed = false;
    QObject::connect(tracker.get(), &WatchProgressTracker::closed, [&] { closed = true; });
    tracker->close();
    // Waits for the request to arrive and not for its answer, which is still 800 ms away; the next
    // page has to start within that gap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() == 1; }, 20000));
    // The next class opens before the answer came.
    WatchProgressTracker next;
    next.setClock(&manual);
    next.setProperty("classId", QStringLiteral("class-8"));
    next.setProperty("courseId", QStringLiteral("course-3"));
    next.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    EXPECT_FALSE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() > 1; }, 1200));
}

TEST_F(WatchProgressTest, AnotherStudentSigningInSendsNoPeriodOfTheFirst)
{
    // Waits for both steps, so the sign-out is complete before the next user is saved.
    const auto signOutAndSignInAs = [](const QString &userId) {
        test_env::wait(UserDataHelper::getInstance().logOutUser());
        UserDetailsData user;
        user.userId = userId;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    };
    const auto periodsOf = [&](const QString &userId) {
        int count = 0;
        for (const auto &request : service.requestsTo("/api/class-progress"))
            if (request.json().value("userId").toString() == userId) ++count;
        return count;
    };
    // The first student's closing report fails slowly; they sign out meanwhile.
    service.on("POST", "/api/class-progress", fake_api::Reply::status(500).after(std::chrono::milliseconds(500)));
    PositionSource source;
    tracker->setPlayer(&source);
    tracker->start();
    for (int tick = 0; tick < 20; ++tick) {
        source.position = 100 + tick;
        manual.advance(1000);
    }
    bool closed = false;
    QObject::connect(tracker.get(), &WatchProgressTracker::closed, [&] { closed = true; });
    tracker->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() == 1; }, 20000));
    // The request has arrived and its 500 is delayed by 500 ms, so the change of user falls
    // between the report and its failure.
    signOutAndSignInAs(QStringLiteral("u-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    tracker.reset();

    service.on("POST", "/api/class-progress", fake_api::Reply::json(ok()));
    WatchProgressTracker next;
    next.setClock(&manual);
    next.setProperty("classId", QStringLiteral("class-8"));
    next.setProperty("courseId", QStringLiteral("course-3"));
    next.start();
    // The failed period belongs to u-1 and a page of u-2 is open now: it must go out neither under
    // the new user nor under the old one.
    EXPECT_FALSE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() > 1; }, 800));
    EXPECT_EQ(periodsOf(QStringLiteral("u-1")), 1);
}

TEST_F(WatchProgressTest, KeptPeriodsStopGoingOutWhenTheirStudentSignsOut)
{
    // Two kept periods of the first student; the first of them is answered slowly.
    service.on("POST", "/api/class-progress", fake_api::Reply::status(503));
    // Each turn plays ten seconds and closes against a 503, leaving one kept period for class-0
    // and one for class-1.
    for (int page = 0; page < 2; ++page) {
        WatchProgressTracker kept;
        kept.setClock(&manual);
        kept.setProperty("classId", QStringLiteral("class-%1").arg(page));
        kept.setProperty("courseId", QStringLiteral("course-3"));
        PositionSource source;
        kept.setPlayer(&source);
        kept.start();
        for (int tick = 0; tick < 10; ++tick) {
            source.position = 10 + tick;
            manual.advance(1000);
        }
        bool closed = false;
        QObject::connect(&kept, &WatchProgressTracker::closed, [&] { closed = true; });
        kept.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    }
    // Taken as a baseline instead of assuming 2, since the second page's start may itself have
    // tried the first page's period again.
    const qsizetype failed = service.requestsTo("/api/class-progress").size();
    service.on("POST", "/api/class-progress", fake_api::Reply::json(ok()).after(std::chrono::milliseconds(500)));
    tracker->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() == failed + 1; }, 20000));
    test_env::wait(UserDataHelper::getInstance().logOutUser());
    UserDetailsData other;
    other.userId = QStringLiteral("u-2");
    test_env::wait(UserDataHelper::getInstance().saveUserData(other));
    // Kept periods go out one after another, so the second would follow the first one's answer.
    // 1500 ms reach well past that answer's 500 ms delay.
    EXPECT_FALSE(QTest::qWaitFor([&] { return service.requestsTo("/api/class-progress").size() > failed + 1; }, 1500));
}

// "Mark done" reads "Completed" only once the service took the mark: while
// the answer is on its way, and after a refusal, a dropped connection or an
// answer that does not parse, the tile stays as it was. A second tap while
// the first is on its way sends nothing.
TEST_F(WatchProgressTest, MarkDoneShowsOnlyWhatTheServiceTook)
{
    const QJsonObject taken{
        {"message", "ok"},
        {"data", QJsonObject{{"manualCompleted", true}, {"userId", "u-1"}, {"classId", "class-7"},
                             {"courseId", "course-3"}, {"userStartTime", "2026-12-16T10:00:00Z"},
                             {"userEndTime", "2026-12-16T11:00:00Z"}, {"duration", 3600}}}};
    // The refusal is an ordinary JSON reply with state 400 in its body, so the HTTP status alone
    // does not decide whether the mark was taken.
    const struct {
        const char *name;
        fake_api::Reply answer;
        bool completed;
        int requests; // the client asks once more after a dropped connection
    } cases[] = {
        {"taken", fake_api::Reply::json(taken), true, 1},
        {"refused", fake_api::Reply::json(QJsonObject{{"state", 400}, {"msg", "no"}}), false, 1},
        {"server error", fake_api::Reply::status(500), false, 1},
        {"dropped", fake_api::Reply::closeConnection(), false, 2},
        {"malformed", fake_api::Reply::malformedJson(), false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One tracker serves all cases and the first leaves it marked complete, so the mark is put
        // back each time.
        tracker->setMarkedComplete(false);
        fake_api::HeldReplies held;
        // Clears every route, so the progress route has to be registered again too.
        service.clearRoutes();
        service.on("POST", "/api/class-progress", fake_api::Reply::json(ok()));
        // Both replies are the same, so in the dropped case the repeated request is dropped as
        // well.
        service.on("POST", "/api/course-progress/mark-class-as-complete", held(c.answer, c.answer));
        const qsizetype before = service.requestsTo("/api/course-progress/mark-class-as-complete").size();
        tracker->toggleComplete();
        EXPECT_TRUE(tracker->markCompleteBusy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.calls() == 1; }, 20000));
        EXPECT_FALSE(tracker->isMarkedComplete()) << "not before the service answered";
        tracker->toggleComplete(); // ignored while the first is on its way
        EXPECT_FALSE(tracker->isMarkedComplete());
        held.open();
        // Busy lasts until the client has finished, its repeat after a dropped connection
        // included, so the count below is final. A second tap that got through would make it one
        // too many.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tracker->markCompleteBusy(); }, 20000));
        EXPECT_EQ(service.requestsTo("/api/course-progress/mark-class-as-complete").size(), before + c.requests);
        EXPECT_EQ(tracker->isMarkedComplete(), c.completed);
    }
}

} // namespace watch_progress_test

#include "moc_position_source.cpp"
