// Today's classes of the student and today's current affairs against the
// loopback service: how the day's classes are counted, the profile's counts
// that the student's courses tab shows, their clearing at sign-out, the
// schedule sheet's rows, and the "Today" probe of the free-content hub.
#include "network/api_manager.h"
#include "network/failures.h"
#include "network/network_fixture.h"
#include "repository/current_affairs_repository.h"
#include "repository/profile_repository.h"
#include "response/profile/timetable_records.h"
#include "screens/course_catalogue/catalogue_display_kit.h"
#include "screens/course_catalogue/my_courses_tab_state.h"
#include "screens/free_content/free_content_state.h"
#include "support/coro_wait.h"
#include "utils/json/json_reader.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/course_list_view_model.h"
#include "view_model/profile_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace today_classes_test {

using Reply = fake_api::Reply;

// A default QJsonValue is null, not undefined. entry("live") therefore sends "startDate" and
// "endDate" as explicit nulls, and a key is left out only when QJsonValue::Undefined is passed.
QJsonObject entry(const QJsonValue &status, const QJsonValue &start = QJsonValue(), const QJsonValue &end = QJsonValue())
{
    QJsonObject o{{"classId", "c"}, {"title", "A class"}};
    if (!status.isUndefined()) o.insert("streamStatus", status);
    if (!start.isUndefined()) o.insert("startDate", start);
    if (!end.isUndefined()) o.insert("endDate", end);
    return o;
}

// The classes are the "data" array itself, not a field inside a data object.
Reply timetable(const QJsonArray &classes)
{
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", classes}});
}

TEST(TodayClassCounts, EachClassCountsByItsStateOrItsTime)
{
    // The moment is passed in, so the expected kinds do not depend on when the test runs.
    const QDateTime now = QDateTime::fromString("2026-05-10T12:00:00Z", Qt::ISODate);
    struct Case { QJsonObject json; TodayClassCounts::Kind kind; const char *why; };
    using K = TodayClassCounts::Kind;
    // The rows follow the order of the decision: a live or finished state settles it, otherwise a
    // readable end time is compared with now, and failing that the start time. With none of these
    // the class is not counted.
    const Case cases[] = {
        {entry("live"), K::live, "live"},
        {entry("reconnecting"), K::live, "reconnecting is still live"},
        {entry("processing", "2099-01-01T00:00:00Z"), K::ended, "processing is over whatever its time"},
        {entry("ended"), K::ended, "ended"},
        {entry("preparing", "2026-05-10T11:00:00Z", "2026-05-10T13:00:00Z"), K::scheduled, "the end decides"},
        {entry("preparing", "2026-05-10T13:00:00Z", "2026-05-10T11:00:00Z"), K::ended, "the end decides, also when earlier"},
        {entry(QJsonValue(), "2026-05-10T12:00:00Z"), K::ended, "without a state and an end, the start; at now it is over"},
        {entry(QJsonValue(), "2026-05-10T12:00:01Z"), K::scheduled, "a second later it is still to come"},
        {entry("preparing", "2026-05-10T13:00:00Z", "soon"), K::scheduled, "an unreadable end falls back to the start"},
        {entry("something new", "2026-05-10T09:00:00Z"), K::ended, "an unknown state reads as preparing"},
        {entry("preparing", "tomorrow", "later"), K::uncounted, "no readable time counts nowhere"},
        {entry(QJsonValue()), K::uncounted, "no state and no time"},
    };
    // The same records are gathered for a second check of the totals, which would notice from()
    // and kindOf() disagreeing.
    QList<TimetableData> all;
    for (const Case &c : cases) {
        const TimetableData data = TimetableData::fromJson(c.json);
        EXPECT_EQ(TodayClassCounts::kindOf(data, now), c.kind) << c.why;
        all.append(data);
    }
    // The twelve rows split into 2 live, 3 scheduled, 5 ended and 2 uncounted. The total of 10
    // leaves the uncounted ones out.
    const TodayClassCounts counts = TodayClassCounts::from(all, now);
    EXPECT_EQ(counts.live, 2);
    EXPECT_EQ(counts.scheduled, 3);
    EXPECT_EQ(counts.ended, 5);
    EXPECT_EQ(counts.total(), 10);

    // A time without a zone is local time.
    const QDateTime localNoon(QDate(2026, 5, 10), QTime(12, 0));
    // Half past twelve is later than local noon in whatever zone the machine has. Read as UTC it
    // would come out as ended in New York, where local noon is 16:00 UTC on that day.
    const QJsonObject local = entry(QJsonValue(), "2026-05-10T12:30:00");
    EXPECT_EQ(TodayClassCounts::kindOf(TimetableData::fromJson(local), localNoon), K::scheduled);
}

TEST(TimetableData, AValueOfTheWrongKindFailsTheRecord)
{
    // A value of the wrong kind is not converted: the text "true" is no boolean and the text "60"
    // no number, and one such field rejects the whole record.
    for (const QJsonObject &bad : {QJsonObject{{"title", 7}}, QJsonObject{{"hasPlayback", "yes"}},
                                   QJsonObject{{"isLive", "true"}}, QJsonObject{{"duration", "60"}}})
        EXPECT_THROW(TimetableData::fromJson(bad), json::JsonTypeError) << QJsonDocument(bad).toJson().constData();
    // The link arrives under "class_link" with an underscore, and a fractional duration is cut and
    // not rounded: 61.9 becomes 61. Fields that are missing do not throw.
    const TimetableData d = TimetableData::fromJson(QJsonObject{{"class_link", "https://x"}, {"duration", 61.9}});
    EXPECT_EQ(d.classLink, QStringLiteral("https://x"));
    EXPECT_EQ(d.duration, 61);
    EXPECT_FALSE(d.streamStatus.has_value());
}

// Both view models are singletons, so they are reset before and after each test to keep counts and
// courses from leaking into the next one.
class TodayClassesTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        ProfileViewModel::getInstance().resetForTest();
        CourseListViewModel::getInstance().reset();
    }
    void TearDown() override
    {
        ProfileViewModel::getInstance().resetForTest();
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }
};

TEST_F(TodayClassesTest, TheCountsOfTodayAreReadForTheStudentAndKeptOnAFailure)
{
    auto &profile = ProfileViewModel::getInstance();
    EXPECT_FALSE(profile.todayClassCounts()) << "none before the first read";
    // The second answer fails through the state in its body and the third through its HTTP status,
    // so both ways of failing are covered.
    service.onSequence("POST", "/api/timetable",
                       {timetable({entry("live"), entry("ended"), entry("preparing", "2099-01-01T10:00:00Z")}),
                        Reply::json(QJsonObject{{"state", 500}, {"msg", "Timetable is resting"}}),
                        Reply::status(503)});
    // The spy is in place before the first read, so its size is the number of changes in the whole
    // test.
    QSignalSpy changes(&profile, &ProfileViewModel::todayClassCountsChanged);
    test_env::wait(profile.refreshTodayClasses());
    ASSERT_TRUE(profile.todayClassCounts());
    // One class of each kind: "preparing" with a start in 2099 is scheduled.
    EXPECT_EQ(*profile.todayClassCounts(), (TodayClassCounts{1, 1, 1}));
    EXPECT_EQ(changes.size(), 1);
    const auto requests = service.requestsTo("/api/timetable");
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(requests.first().body).object();
    EXPECT_EQ(body.value("userId").toString(), "u-1");
    // The day asked for is the calendar day in the device's own zone.
    EXPECT_EQ(body.value("date").toString(), QDate::currentDate().toString("yyyy-MM-dd"));

    // Two failures: each asked once, and the counts stay as they were.
    for (int i = 0; i < 2; ++i) {
        // A failed read has to end normally: wait passes an exception on, which would fail the
        // test here.
        test_env::wait(profile.refreshTodayClasses());
        EXPECT_EQ(*profile.todayClassCounts(), (TodayClassCounts{1, 1, 1}));
        // The first read made one request, so the totals are 2 and then 3. A retry after a failure
        // would push them higher.
        EXPECT_EQ(service.requestsTo("/api/timetable").size(), 2 + i);
    }
    // Still the one signal of the first read, so a failure does not announce a change.
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(TodayClassesTest, SignOutForgetsTheCountsAndAnAnswerOfBeforeLandsNowhere)
{
    auto &profile = ProfileViewModel::getInstance();
    service.on("POST", "/api/timetable", timetable({entry("live"), entry("live")}));
    test_env::wait(profile.refreshTodayClasses());
    ASSERT_TRUE(profile.todayClassCounts());

    // Goes through the registry instead of calling the view model, so it also proves that the
    // cache is registered under this name. If the name changes, the lambda returns false and the
    // assertion below fails.
    const auto signOut = [] {
        bool found = false;
        for (const auto &cache : SignOutRegistry::instance().caches())
            if (cache.name == QStringLiteral("profile data")) {
                cache.clear();
                found = true;
            }
        return found;
    };
    ASSERT_TRUE(signOut()) << "the counts are registered for clearing at sign-out";
    EXPECT_FALSE(profile.todayClassCounts());

    // A read that was running when the student signed out.
    auto pending = profile.refreshTodayClasses();
    // The read has begun but nobody has waited for it, so its answer of two live classes belongs
    // to the student who has just left.
    signOut();
    // Waiting for the end gives the late answer its chance to land. Checking straight after the
    // sign-out would prove nothing about it.
    test_env::wait(std::move(pending));
    EXPECT_FALSE(profile.todayClassCounts());
}

TEST_F(TodayClassesTest, TheRepositoryFailsWithTheServiceMessage)
{
    ProfileRepository repository;
    struct Case { QJsonObject answer; const char *message; };
    // The second answer has no "msg", so the general text takes its place and the failure is not
    // left without words.
    for (const Case &c : {Case{QJsonObject{{"state", 401}, {"msg", "Please sign in again"}}, "Please sign in again"},
                          Case{QJsonObject{{"state", 400}}, "Something went wrong"}}) {
        service.on("POST", "/api/timetable", Reply::json(c.answer));
        try {
            test_env::wait(repository.getTodayClasses("u-1", QDate(2026, 3, 5)));
            // Reached only when no failure was thrown. Without it a call that succeeds would pass
            // unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const TextFailure &failure) {
            EXPECT_EQ(failure.text(), QString::fromUtf8(c.message));
        }
    }
    service.on("POST", "/api/timetable", Reply::json(QJsonObject{{"state", 200}}));
    EXPECT_TRUE(test_env::wait(repository.getTodayClasses("u-1", QDate(2026, 3, 5))).isEmpty()) << "no data is no class";
    // The date goes out with zero-padded month and day, so 5 March is "03-05".
    EXPECT_TRUE(service.requests().last().body.contains("\"date\":\"2026-03-05\""));
}

TEST_F(TodayClassesTest, TheStudentsCoursesTabCountsTodayAndTheSheetListsTheClasses)
{
    // The tab also loads the student's courses, so that request gets a plain, empty answer.
    service.on("POST", "/api/courses/my-courses",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"liveCourses", QJsonArray{}}}}}}));
    service.onSequence("POST", "/api/timetable",
                       {timetable({entry("live", "2026-05-10T04:30:00Z"), entry("ended")}),
                        timetable({entry("live"), entry("ended"), entry("reconnecting")})});
    MyCoursesTabState tab;
    // Construction starts the read, but its answer needs the event loop, which has not run yet.
    EXPECT_EQ(tab.todayCount(), 0);
    // The ended class counts too: the number is that of today's classes, not of those still to
    // come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.todayCount() == 2; }, 20000));
    EXPECT_EQ(MyCoursesTabState::todayLabel(tab.todayCount()), "Today's classes, 2");
    // With zero classes the label leaves the number out.
    EXPECT_EQ(MyCoursesTabState::todayLabel(0), "Today's classes");

    // Coming back to the tab reads today's classes again.
    QSignalSpy changed(&tab, &MyCoursesTabState::todayCountChanged);
    tab.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.todayCount() == 3; }, 20000));
    // Only a minimum is required, as the count may pass through other values before it reaches 3.
    EXPECT_GE(changed.size(), 1);
    // One read came from the construction and one from refresh().
    EXPECT_EQ(service.requestsTo("/api/timetable").size(), 2);

}

TEST(CurrentAffairsDay, TodayIsTheDayInIndia)
{
    struct Case { const char *utc; QDate day; };
    // India is 5:30 ahead of UTC, so its day begins at 18:30 UTC. At 18:29:59 it is still 31 March
    // there, one second later 1 April, and 23:00 on 31 December is already 04:30 on New Year's
    // Day.
    for (const Case &c : {Case{"2025-03-31T20:00:00Z", QDate(2025, 4, 1)}, Case{"2025-03-31T18:29:59Z", QDate(2025, 3, 31)},
                          Case{"2025-03-31T18:30:00Z", QDate(2025, 4, 1)}, Case{"2025-12-31T23:00:00Z", QDate(2026, 1, 1)}})
        EXPECT_EQ(caToday(QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate)), c.day) << c.utc;
    // Any zone of the device: the same instant gives the same day.
    const QDateTime instant = QDateTime::fromString("2025-03-31T20:00:00Z", Qt::ISODate);
    // On this device the clock shows noon on 31 March, yet in India it is 01:30 on 1 April.
    EXPECT_EQ(caToday(instant.toOffsetFromUtc(-8 * 3600)), QDate(2025, 4, 1));
    EXPECT_EQ(caDateParam(QDate(2025, 3, 31)), "2025-03-31");
    // The year is padded to four digits, so 812 becomes "0812".
    EXPECT_EQ(caDateParam(QDate(812, 1, 2)), "0812-01-02");
}

TEST_F(TodayClassesTest, TheCurrentAffairsDayIsAskedByItsDateAndNotFoundIsItsOwnFailure)
{
    CurrentAffairsRepository repository(ApiManager::getInstance());
    service.on("GET", "/api/current-affairs/days/2025-04-01",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"date", "2025-04-01"}}}}));
    EXPECT_EQ(test_env::wait(repository.getDay(QDate(2025, 4, 1))).date, QDate(2025, 4, 1));
    // A day without data has no date: it cannot be read.
    service.on("GET", "/api/current-affairs/days/latest", Reply::json(QJsonObject{{"state", 200}}));
    // Without a date the repository asks for "latest". The answer reports success but has no data,
    // so reading the date fails on its type.
    EXPECT_THROW(test_env::wait(repository.getDay()), json::JsonTypeError);

    service.on("GET", "/api/current-affairs/days/2025-04-02", Reply::status(404, QJsonObject{{"message", "No day"}}));
    // A 404 gets a failure type of its own, so a caller can tell a day that is not there from a
    // service that fails, such as the 500 below.
    EXPECT_THROW(test_env::wait(repository.getDay(QDate(2025, 4, 2))), CaDayNotFound);
    service.on("GET", "/api/current-affairs/days/2025-04-03", Reply::status(500));
    EXPECT_THROW(test_env::wait(repository.getDay(QDate(2025, 4, 3))), ApiStatusException);
}

TEST_F(TodayClassesTest, TheCurrentAffairsRowSaysTodayOnlyWhenTheDayIsOut)
{
    // No daily quiz is served, so dailyQuizToday() has to stay false whatever the current affairs
    // probe finds.
    service.on("POST", "/api/series/daily-quiz", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    const QString todayPath = QStringLiteral("/api/current-affairs/days/") + caDateParam(caToday());
    struct Case { Reply answer; bool today; const char *why; };
    const Case cases[] = {
        {Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"date", caDateParam(caToday())}}}}), true, "published"},
        {Reply::status(404), false, "not published yet"},
        {Reply::status(500), false, "the service fails"},
    };
    for (const Case &c : cases) {
        service.on("GET", todayPath, c.answer);
        service.clearRecords();
        // Each case needs a new hub, because the probe starts with its construction.
        FreeContentState hub;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hub.probing(); }, 20000));
        EXPECT_EQ(hub.currentAffairsToday(), c.today) << c.why;
        // The records were cleared just before, so one request means that neither the 404 nor the
        // 500 was tried again.
        EXPECT_EQ(service.requestsTo(todayPath).size(), 1) << c.why;
        EXPECT_FALSE(hub.dailyQuizToday());
    }
}

TEST(CatalogueBanners, TheNextTwoBannersThatExist)
{
    // A null pointer becomes an invalid QVariant, which stands for a course without a banner, next
    // to the empty string in the list below.
    const auto course = [](const char *banner) { return QVariant(QVariantMap{{"banner", banner ? QVariant(banner) : QVariant()}}); };
    const QVariantList courses{course("a"), course("b"), course(""), course(nullptr), course("e"), course("f")};
    struct Case { int index; QStringList banners; };
    // Two courses ahead are looked at, not two banners. From index 0 these are "b" and an empty
    // one, which gives just "b" although "e" comes later; from index 2 they are the missing one
    // and "e".
    for (const Case &c : {Case{0, {"b"}}, Case{2, {"e"}}, Case{3, {"e", "f"}}, Case{4, {"f"}}, Case{5, {}}})
        EXPECT_EQ(CatalogueDisplayKit::bannersAhead(courses, c.index), c.banners) << c.index;
}

TEST(CatalogueRows, AnExpandedCourseTakesARowOfItsOwn)
{
    // Builds courses that carry nothing but their expanded flag, since the rows are made of
    // indexes.
    const auto list = [](std::initializer_list<bool> expanded) {
        QVariantList out;
        for (bool e : expanded) out.append(QVariantMap{{"isExpanded", e}});
        return out;
    };
    // Writes the rows as one text: commas between the cells, a space between rows and a star after
    // an expanded row. "0,1 2* 3,4" is a pair, course 2 on its own, and another pair.
    const auto shape = [](const QVariantList &rows) {
        QStringList out;
        for (const QVariant &row : rows) {
            QStringList cells;
            for (const QVariant &cell : row.toMap().value("cells").toList()) cells << cell.toString();
            out << cells.join(',') + (row.toMap().value("expanded").toBool() ? "*" : "");
        }
        return out.join(' ');
    };
    struct Case { QVariantList courses; int columns; bool expands; const char *rows; };
    // An expanded course closes the row before it even when that is not full, which keeps the
    // order: course 1 of three gives "0 1* 2" with three columns. When expanding is off the flag
    // is ignored, and zero columns are laid out as one.
    const Case cases[] = {
        {list({true, false, false, false}), 3, true, "0* 1,2,3"},
        {list({true, false, false, false}), 3, false, "0,1,2 3"},
        {list({false, false, true, false, false}), 2, true, "0,1 2* 3,4"},
        {list({false, true, false}), 3, true, "0 1* 2"},
        {list({true, false}), 1, true, "0* 1"},
        {list({}), 3, true, ""},
        {list({false, false}), 0, true, "0 1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shape(CatalogueDisplayKit::rowsOf(c.courses, c.columns, c.expands)), QString::fromLatin1(c.rows)) << c.rows;
}

} // namespace today_classes_test
