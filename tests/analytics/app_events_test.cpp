/*
 * Checks how calls on AppEvents turn into recorded events and how those events become JSON text.
 * The fixture puts a recording sink and a counting activity marker in place of the installed ones,
 * and tests call AppEvents or feed an AppEventsObserver, then read what the sink kept. Both
 * replacements are global to the process, so they are put back after each fixture test. Other
 * tests build AppEvent and OrderedJsonObject values directly and need no sink. Payloads are mostly
 * compared as exact bytes, which makes field order part of what is checked.
 */
#include "analytics/app_events.h"
#include "analytics/app_events_observer.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Keeps what it is given instead of sending it. Queued and standalone events go to separate lists,
// so a test can tell which way an event took.
class RecordingSink : public AppEventsSink {
public:
    void track(const AppEvent &event) override { events.append(event); }
    QCoro::Task<> trackStandalone(std::optional<QString> notificationId, OrderedJsonObject properties) override
    {
        standalone.append({notificationId, properties});
        co_return;
    }
    QList<AppEvent> events;
    QList<std::pair<std::optional<QString>, OrderedJsonObject>> standalone;
};

// setSink() and setActivityMarker() hand back what was installed before, and TearDown() reinstalls
// it. A test may replace either again in its body, since the values saved here are still the ones
// restored.
class AppEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previous = AppEvents::setSink(&sink);
        m_previousMarker = AppEvents::setActivityMarker([this] {
            ++marks;
            // Notes how many events the sink held when the mark was made. A 0 shows that the mark
            // came before the event was tracked.
            marksBeforeTrack.append(sink.events.size());
        });
    }
    void TearDown() override
    {
        AppEvents::setSink(m_previous);
        AppEvents::setActivityMarker(m_previousMarker);
    }

    // The event's own fields as the queue will write them.
    static QByteArray payloadOf(const AppEvent &event)
    {
        // The session and platform are fixed and the other context fields empty. Empty ones are
        // not written, so whatever follows "platform" in the text comes from the event itself.
        return event.toPayload(AppEventContext{QStringLiteral("s"), QStringLiteral("macos"), {}, {}, {}}).toJson();
    }

    RecordingSink sink;
    int marks = 0;
    QList<qsizetype> marksBeforeTrack;

private:
    AppEventsSink *m_previous = nullptr;
    std::function<void()> m_previousMarker;
};

// One call on AppEvents with what it should leave behind. `payloadTail` is empty for events that
// carry no fields of their own, and `marksActivity` tells whether the call must also run the
// activity marker.
struct OperationCase {
    const char *name;
    std::function<void()> call;
    const char *payloadTail; // the payload after "platform", as JSON text
    bool marksActivity;
};

TEST_F(AppEventsTest, EachOperationRecordsItsEventArgumentsAndProperties)
{
    // A name that appears twice covers an optional argument given and left out: COURSE_CLICK with
    // position 3 writes "position", and without it the key is missing altogether. Where a class is
    // a video, its id is expected under both "classId" and "videoId".
    const std::vector<OperationCase> cases = {
        {"APP_OPEN", [] { AppEvents::appOpen(); }, "", false},
        {"LOGIN", [] { AppEvents::login(QStringLiteral("otp")); }, R"("properties":{"method":"otp"})", false},
        {"LOGOUT", [] { AppEvents::logout(QStringLiteral("account_deleted")); },
         R"("properties":{"reason":"account_deleted"})", false},
        {"REGISTER", [] { AppEvents::registerUser(); }, "", false},
        {"SCREEN_VIEW", [] { AppEvents::screenView(QStringLiteral("/course/1"), QStringLiteral("CourseRoute")); },
         R"("screenName":"CourseRoute","properties":{"path":"/course/1"})", false},
        {"COURSE_CLICK", [] { AppEvents::courseClick(QStringLiteral("c1"), QStringLiteral("HomeBanner"), 3); },
         R"("screenName":"HomeBanner","courseId":"c1","properties":{"source":"HomeBanner","position":3})", false},
        {"COURSE_CLICK", [] { AppEvents::courseClick(QStringLiteral("c1"), QStringLiteral("MyCourses")); },
         R"("screenName":"MyCourses","courseId":"c1","properties":{"source":"MyCourses"})", false},
        {"COURSE_VIEW", [] { AppEvents::courseView(QStringLiteral("c1"), QStringLiteral("SSC CGL")); },
         R"("screenName":"CourseDetails","courseId":"c1","properties":{"courseName":"SSC CGL"})", false},
        {"COURSE_VIEW", [] { AppEvents::courseView(QStringLiteral("c1")); },
         R"("screenName":"CourseDetails","courseId":"c1")", false},
        {"WATCH_DEMO", [] { AppEvents::watchDemo(QStringLiteral("k1"), QStringLiteral("c1")); },
         R"("courseId":"c1","classId":"k1","videoId":"k1")", false},
        {"WATCH_VIDEO", [] { AppEvents::watchVideo(QStringLiteral("c1"), QStringLiteral("k1")); },
         R"("courseId":"c1","classId":"k1","videoId":"k1")", true},
        {"VIDEO_COMPLETED", [] { AppEvents::videoCompleted(QStringLiteral("k1"), QStringLiteral("c1"), 95); },
         R"("courseId":"c1","classId":"k1","videoId":"k1","durationSeconds":95)", true},
        {"LIVE_CLASS_JOINED", [] { AppEvents::liveClassJoined(QStringLiteral("k1"), QStringLiteral("c1")); },
         R"("courseId":"c1","classId":"k1")", true},
        {"TEST_STARTED", [] { AppEvents::testStarted(QStringLiteral("t1"), QStringLiteral("daily-quiz")); },
         R"("testId":"t1","properties":{"testType":"daily-quiz"})", true},
        {"TEST_STARTED", [] { AppEvents::testStarted(QStringLiteral("t1"), QStringLiteral("mock"), QStringLiteral("c1")); },
         R"("courseId":"c1","testId":"t1","properties":{"testType":"mock"})", true},
        {"TEST_SUBMITTED",
         [] { AppEvents::testSubmitted(QStringLiteral("c1"), QStringLiteral("t1"), QStringLiteral("mock"), 600, 100); },
         R"("courseId":"c1","testId":"t1","durationSeconds":600,"properties":{"totalQuestions":100,"testType":"mock"})", true},
        {"NOTIFICATION_CLICKED", [] { AppEvents::notificationClicked(QStringLiteral("/notices")); },
         R"("properties":{"route":"/notices"})", false},
        {"HELP_EMAIL_CLICK", [] { AppEvents::contactClick(AppEventType::helpEmailClick); }, R"("screenName":"home")", false},
    };
    for (const OperationCase &c : cases) {
        // The sink and the counters live as long as the whole test, so they are emptied for each
        // case; otherwise the count of exactly one event would fail from the second case on.
        sink.events.clear();
        marks = 0;
        marksBeforeTrack.clear();
        c.call();
        ASSERT_EQ(sink.events.size(), 1) << c.name;
        const AppEvent &event = sink.events.at(0);
        EXPECT_EQ(app_event_type::eventName(event.type), QString::fromLatin1(c.name));
        // The time is the moment of the call and can't be known beforehand, so the expected text
        // takes it from the event. This checks where and how it is written, not its value.
        const QByteArray payload = payloadOf(event);
        const QByteArray head = QByteArray(R"({"eventName":")") + c.name + R"(","occurredAt":")"
            + formatOccurredAt(event.occurredAt).toUtf8() + R"(","sessionId":"s","platform":"macos")";
        // The comma belongs to the tail: APP_OPEN, which has none, must end in "platform":"macos"}
        // with nothing between.
        EXPECT_EQ(payload, head + (*c.payloadTail ? QByteArray(",") + c.payloadTail : QByteArray()) + "}") << c.name;
        EXPECT_EQ(marks, c.marksActivity ? 1 : 0) << c.name;
        if (c.marksActivity) EXPECT_EQ(marksBeforeTrack.value(0), 0) << c.name << ": the mark comes first";
    }
}

// An empty `type` means that no event may be recorded, and `properties` is then null and never
// read.
struct ScoreCase {
    double score;
    double maxScore;
    std::optional<AppEventType> type;
    const char *properties;
};

// Low means below 40 % and high above 75 %, with both limits themselves left out. A maximum that
// is zero, negative or not a number gives no percentage, so nothing is recorded, and the same goes
// for a score that is not a number.
TEST_F(AppEventsTest, TestScoreRecordsOnlyLowAndHighScores)
{
    // The choice is made before rounding: 39.996 of 100 is below 40 and so a low score, though its
    // percentage is written as 40. Rounding is to two decimals, as 2 of 2.6 is 76.923… and is
    // written as 76.92.
    const ScoreCase cases[] = {
        {10, 0, std::nullopt, nullptr},
        {10, -5, std::nullopt, nullptr},
        {10, std::nan(""), std::nullopt, nullptr},
        {40, 100, std::nullopt, nullptr},                               // exactly 40 %
        {75, 100, std::nullopt, nullptr},                               // exactly 75 %
        {200, 300, std::nullopt, nullptr},                              // 66.67 %
        {39.996, 100, AppEventType::lowScore, R"({"totalMarks":100,"percentage":40})"},
        {12, 50, AppEventType::lowScore, R"({"totalMarks":50,"percentage":24})"},
        {76, 100, AppEventType::highScore, R"({"totalMarks":100,"percentage":76})"},
        {2, 2.6, AppEventType::highScore, R"({"totalMarks":2.6,"percentage":76.92})"},
        {std::nan(""), 100, std::nullopt, nullptr},
    };
    for (const ScoreCase &c : cases) {
        sink.events.clear();
        AppEvents::testScore(QStringLiteral("t1"), c.score, c.maxScore);
        if (!c.type) {
            EXPECT_TRUE(sink.events.isEmpty()) << c.score << "/" << c.maxScore;
            // There is no event to look at here, and the checks below would read one that doesn't
            // exist.
            continue;
        }
        ASSERT_EQ(sink.events.size(), 1) << c.score << "/" << c.maxScore;
        const AppEvent &event = sink.events.at(0);
        EXPECT_EQ(event.type, *c.type);
        EXPECT_EQ(event.testId, QStringLiteral("t1"));
        // The event keeps the score as it was passed in; only the percentage in its properties is
        // rounded.
        EXPECT_EQ(event.score, c.score);
        EXPECT_EQ(event.properties->toJson(), QByteArray(c.properties));
    }
}

TEST_F(AppEventsTest, NotificationReceivedInBackgroundIsSentOnItsOwn)
{
    // The task is waited for because the sending is a coroutine. The event must arrive through
    // trackStandalone(), leaving the ordinary list empty.
    test_env::wait(AppEvents::notificationReceivedInBackground(QStringLiteral("n1"), QStringLiteral("notices"),
                                                               QStringLiteral("New notice")));
    test_env::wait(AppEvents::notificationReceivedInBackground(std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(sink.events.isEmpty());
    ASSERT_EQ(sink.standalone.size(), 2);
    EXPECT_EQ(sink.standalone.at(0).first, QStringLiteral("n1"));
    EXPECT_EQ(sink.standalone.at(0).second.toJson(), QByteArray(R"({"title":"New notice","openPage":"notices"})"));
    // Missing arguments leave their keys out rather than writing them as null, so with none given
    // the properties are an empty object.
    EXPECT_TRUE(sink.standalone.at(1).second.isEmpty());

    // A fixed time with 123 milliseconds, so that the text can be compared whole and must show the
    // fraction and the closing Z of UTC.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000123, QTimeZone::utc());
    EXPECT_EQ(notificationReceivedPayload(at, QStringLiteral("macos"), QStringLiteral("u1"), QString(),
                                          QStringLiteral("n1"), sink.standalone.at(0).second)
                  .toJson(),
              QByteArray(R"({"eventName":"NOTIFICATION_RECEIVED","occurredAt":"2023-11-14T22:13:20.123Z",)"
                         R"("platform":"macos","userId":"u1","notificationId":"n1",)"
                         R"("properties":{"title":"New notice","openPage":"notices"}})"));
    // With empty texts, no notification id and empty properties, only the name, the time and the
    // platform remain.
    EXPECT_EQ(notificationReceivedPayload(at, QStringLiteral("macos"), QString(), QString(), std::nullopt, {}).toJson(),
              QByteArray(R"({"eventName":"NOTIFICATION_RECEIVED","occurredAt":"2023-11-14T22:13:20.123Z","platform":"macos"})"));
}

TEST_F(AppEventsTest, AFailingSinkNeverReachesTheCaller)
{
    struct ThrowingSink : AppEventsSink {
        void track(const AppEvent &) override { throw std::runtime_error("queue broke"); }
        QCoro::Task<> trackStandalone(std::optional<QString>, OrderedJsonObject) override
        {
            // The co_return below is never reached, but it makes this function a coroutine. The
            // exception is therefore kept in the task and comes out where the task is awaited, not
            // at the call.
            throw std::runtime_error("send broke");
            co_return;
        }
    } throwing;
    // `throwing` ends with the test body, before TearDown() runs; nothing may be tracked between
    // the two, and TearDown() then replaces the pointer.
    AppEvents::setSink(&throwing);
    AppEvents::setActivityMarker([] { throw std::runtime_error("streak broke"); });
    // watchVideo() is one of the calls that mark activity, so the throwing marker lies on its path
    // as well as the sink.
    EXPECT_NO_THROW(AppEvents::watchVideo(QStringLiteral("c1"), QStringLiteral("k1")));
    EXPECT_NO_THROW(test_env::wait(AppEvents::notificationReceivedInBackground(QStringLiteral("n"), {}, {})));
}

TEST(AppEvent, PayloadCarriesTheContextAndOnlyGivenFields)
{
    AppEvent event;
    event.type = AppEventType::testSubmitted;
    // 19800 seconds is 5 h 30 min ahead of UTC, so 05:30:00.007 local time must come out as
    // 00:00:00.007Z on the same day.
    event.occurredAt = QDateTime(QDate(2024, 3, 1), QTime(5, 30, 0, 7), QTimeZone(19800)); // IST
    event.testId = QString();                                                          // given, empty
    event.score = 12.5;
    event.properties = OrderedJsonObject(); // given but empty: not written
    // The empty fourth value must leave no key in the payload, unlike the event's own empty
    // `testId`, which is written as "". An event field is optional and counts as given once it is
    // set.
    AppEventContext context{QStringLiteral("sess"), QStringLiteral("macos"), QStringLiteral("u1"), QString(),
                            QStringLiteral("1.0.0")};
    EXPECT_EQ(event.toPayload(context).toJson(),
              QByteArray(R"({"eventName":"TEST_SUBMITTED","occurredAt":"2024-03-01T00:00:00.007Z","sessionId":"sess",)"
                         R"("platform":"macos","userId":"u1","appVersion":"1.0.0","testId":"","score":12.5})"));
}

TEST(AppEvent, BreadcrumbNamesTheTypeAndItsIds)
{
    AppEvent event;
    event.type = AppEventType::videoCompleted;
    // With no ids at all, the braces are left out too.
    EXPECT_EQ(event.breadcrumbMessage(), QStringLiteral("videoCompleted"));
    event.courseId = QStringLiteral("c1");
    event.classId = QString(); // empty ids are left out
    event.videoId = QStringLiteral("k1");
    EXPECT_EQ(event.breadcrumbMessage(), QStringLiteral("videoCompleted {course: c1, video: k1}"));
    // The breadcrumb has its own name for this type, "register", which differs from the
    // enumerator. Resetting the ids makes them absent, where `classId` is still set but empty;
    // both end up left out.
    event.type = AppEventType::registerEvent;
    event.courseId.reset();
    event.videoId.reset();
    EXPECT_EQ(event.breadcrumbMessage(), QStringLiteral("register"));
}

TEST(AppEventType, NamesRoundTrip)
{
    // The loop below can only cover what all() lists, so the count catches a type that drops out
    // of that list or joins it.
    EXPECT_EQ(app_event_type::all().size(), 23);
    for (AppEventType type : app_event_type::all())
        EXPECT_EQ(app_event_type::fromEventName(app_event_type::eventName(type)), type);
    EXPECT_EQ(app_event_type::eventName(AppEventType::helpWhatsappClick), QStringLiteral("HELP_WHATSAPP_CLICK"));
    EXPECT_EQ(app_event_type::eventName(AppEventType::followInstagramClick), QStringLiteral("FOLLOW_INSTAGRAM_CLICK"));
    // This name is written by notificationReceivedPayload() for standalone events and has no
    // AppEventType, so looking it up must give nothing.
    EXPECT_FALSE(app_event_type::fromEventName(QStringLiteral("NOTIFICATION_RECEIVED")));
}

TEST(OrderedJsonObject, KeepsInsertionOrderAndEscapes)
{
    OrderedJsonObject inner;
    // "z" goes in before "a" because sorted keys would swap them, which shows that the order is
    // the one of insertion.
    inner.insert(QStringLiteral("z"), 1);
    inner.insert(QStringLiteral("a"), QStringLiteral("quote \" and \\ and ü"));
    OrderedJsonObject outer;
    outer.insert(QStringLiteral("b"), true);
    outer.insert(QStringLiteral("inner"), inner);
    // A default QJsonValue is null, and it is kept as a key with the value null, not dropped.
    outer.insert(QStringLiteral("a"), QJsonValue());
    outer.insert(QStringLiteral("b"), false); // replaced in place
    EXPECT_EQ(outer.keys(), (QStringList{QStringLiteral("b"), QStringLiteral("inner"), QStringLiteral("a")}));
    const QByteArray text = outer.toJson();
    EXPECT_EQ(text, QByteArray("{\"b\":false,\"inner\":{\"z\":1,\"a\":\"quote \\\" and \\\\ and \xc3\xbc\"},\"a\":null}"));
    // QJsonObject doesn't keep insertion order, so this compares only keys and values; the order
    // is proved by the byte comparison above.
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), outer.toJsonObject());
}

// The observer reports the page that comes to the front, once per path in a row.
TEST_F(AppEventsTest, ScreenViewsFollowThePageInFront)
{
    AppEventsObserver observer;
    // The routes differ in key and path, and only the dialog is not a page. A push or pop names
    // the route that moves first, then the one beneath it.
    const RouteInfo home{.name = QStringLiteral("HomeRoute"), .key = 1, .isPageRoute = true, .fromRouteTable = true, .path = QStringLiteral("/home")};
    const RouteInfo course{.name = QStringLiteral("CourseRoute"), .key = 2, .isPageRoute = true, .fromRouteTable = true, .path = QStringLiteral("/course/7")};
    const RouteInfo dialog{.name = QStringLiteral("_DialogRoute<void>"), .key = 3, .isPageRoute = false, .fromRouteTable = false, .path = {}};

    observer.didPush(home, nullptr);
    observer.didPush(course, &home);
    observer.didPush(dialog, &course);   // not a page: nothing
    observer.didPop(dialog, &course);    // course again, same path as last: nothing
    observer.didPop(course, &home);      // home comes back
    observer.didPush(home, nullptr);     // the same path again in a row: nothing
    observer.didReplace(&course, &home);  // replacements are not screen views
    observer.didPop(home, nullptr);      // nothing comes back

    QStringList seen;
    for (const AppEvent &event : std::as_const(sink.events)) {
        EXPECT_EQ(event.type, AppEventType::screenView);
        seen.append(event.screenName.value_or(QString()) + QLatin1Char(' ')
                    + event.properties->value(QStringLiteral("path")).toString());
    }
    // Eight calls leave three views: home pushed, course pushed, and home again when course is
    // popped. That last one counts although /home was seen before, because /course/7 came in
    // between.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("HomeRoute /home"), QStringLiteral("CourseRoute /course/7"),
                                 QStringLiteral("HomeRoute /home")}));
}

} // namespace
