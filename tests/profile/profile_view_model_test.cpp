// The profile data on the loopback service: the dashboard read at most once
// a minute, its records, and the activity chart's points.
#include "../network/network_fixture.h"
#include "support/held_replies.h"

#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/profile_repository.h"
#include "screens/profile/profile_area_chart.h"
#include "screens/profile/profile_texts.h"
#include "support/coro_wait.h"
#include "utils/json/json_reader.h"
#include "utils/time/clock.h"
#include "view_model/profile_view_model.h"

#include <QJsonArray>
#include <QSemaphore>
#include <QSignalSpy>
#include <atomic>
#include <QTest>

using fake_api::Reply;

namespace {

// Builds the full reply envelope around a dashboard. The saved count is the one part that varies,
// so a test can tell which reply the view model holds. The fractions 14.9 and 5.7 are there for
// the record test, which expects whole numbers from them.
QJsonObject dashboardReply(qint64 saved)
{
    return {{"state", 200},
            {"data", QJsonObject{{"wallet", QJsonObject{{"savedQuestions", saved}, {"reportedQuestions", 2}}},
                                 {"activity", QJsonObject{{"from", "2025-01"},
                                                          {"to", "2025-03"},
                                                          {"pages", QJsonArray{QJsonObject{{"key", "classes"},
                                                                                           {"title", "Classes attended"},
                                                                                           {"value", 14.9},
                                                                                           {"total", 20},
                                                                                           {"series", QJsonArray{3, 5.7, 6}}}}}}}}}};
}

// The view model is a singleton and outlives each test, so it is reset before and after; otherwise
// a dashboard or a read time from one test would decide whether the next one makes a request.
class ProfileDashboardTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        ProfileViewModel::getInstance().resetForTest();
        ProfileViewModel::getInstance().setClock(&clock);
    }
    void TearDown() override
    {
        // The view model holds a pointer to this fixture's clock, so it is detached before the
        // fixture and its clock are destroyed.
        ProfileViewModel::getInstance().setClock(nullptr);
        ProfileViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    // Counts the requests that reached the service, so a call answered from memory shows up as an
    // unchanged number.
    int reads() const { return service.requestsTo("/api/users/me/profile-dashboard").size(); }
    void refresh(bool force = false) { test_env::wait(ProfileViewModel::getInstance().refreshDashboard(force)); }

    ManualClock clock;
};

} // namespace

TEST_F(ProfileDashboardTest, ReadAtMostOnceAMinuteUnlessForcedOrFailed)
{
    auto &profile = ProfileViewModel::getInstance();
    // The replies are handed out one per read, in this order: 1, 2, a failure, then 3. The saved
    // count therefore names the read that the current dashboard came from.
    service.onSequence("GET", "/api/users/me/profile-dashboard",
                       {Reply::json(dashboardReply(1)), Reply::json(dashboardReply(2)), Reply::status(500),
                        Reply::json(dashboardReply(3))});
    // The spy is attached before the first refresh, so its count includes the change made by that
    // read.
    QSignalSpy changes(&profile, &ProfileViewModel::dashboardChanged);
    refresh();
    ASSERT_EQ(reads(), 1);
    ASSERT_TRUE(profile.dashboard() && profile.dashboard()->wallet);
    EXPECT_EQ(profile.dashboard()->wallet->savedQuestions, 1);

    clock.advance(59 * 1000);
    refresh();
    EXPECT_EQ(reads(), 1) << "59 seconds after the last read";
    refresh(true);
    EXPECT_EQ(reads(), 2) << "forced";
    EXPECT_EQ(profile.dashboard()->wallet->savedQuestions, 2);

    // The clock now stands 60 seconds after the forced read and 119 after the first. A full minute
    // is enough for a new read, which receives the 500.
    clock.advance(60 * 1000);
    refresh();
    EXPECT_EQ(reads(), 3) << "a minute after the forced read";
    EXPECT_EQ(profile.dashboard()->wallet->savedQuestions, 2) << "a failure keeps the last dashboard";
    EXPECT_EQ(changes.size(), 2) << "a failure tells no one of a change";
    // The clock has not moved since the failed read, so this request shows that a failure does not
    // start a new minute of waiting.
    refresh();
    EXPECT_EQ(reads(), 4) << "after a failure the next call reads at once";
    EXPECT_EQ(profile.dashboard()->wallet->savedQuestions, 3);
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(ProfileDashboardTest, TwoCallsWhileAReadRunsMakeOneRequest)
{
    service.on("GET", "/api/users/me/profile-dashboard", Reply::json(dashboardReply(1)));
    // Both calls are started before either is waited for, so the second one finds the first still
    // running and has to share its request.
    auto first = ProfileViewModel::getInstance().refreshDashboard();
    auto second = ProfileViewModel::getInstance().refreshDashboard();
    // The later call is waited for first: it must finish by itself, without the test having
    // collected the result of the call it joined.
    test_env::wait(std::move(second));
    test_env::wait(std::move(first));
    EXPECT_EQ(reads(), 1);
}

namespace {

// Builds the service's answer for the signed-in user u-1. The extra fields go in last, so they add
// to the defaults or replace them: a language is added, while a first_name in extra would win over
// the argument.
QJsonObject userReply(const QString &firstName, const QJsonObject &extra = {})
{
    QJsonObject data{{"id", "u-1"}, {"first_name", firstName}, {"last_name", "Verma"},
                     {"email", "asha@example.com"}, {"mobile", 9876543210LL}};
    for (auto it = extra.begin(); it != extra.end(); ++it) data.insert(it.key(), it.value());
    return {{"state", 200}, {"msg", "ok"}, {"data", data}};
}

// Adds counters for the user endpoints to the dashboard fixture and keeps its set-up, so these
// tests also start with a reset view model and a manual clock.
class ProfileUserTest : public ProfileDashboardTest {
protected:
    int userReads() const { return service.requestsTo("/api/users/profile/u-1").size(); }
    // Returns the recorded requests themselves, not just their number, so that a test can look
    // into the form that was sent.
    QList<fake_api::RecordedRequest> updates() const { return service.requestsTo("/api/users/update-user"); }
};

} // namespace

TEST_F(ProfileUserTest, OneUserReadServesEveryoneWhoAsksWhileItRuns)
{
    service.on("GET", "/api/users/profile/u-1",
               Reply::json(userReply("Asha", {{"profile", ""}, {"profile_pic", "https://cdn.example.com/asha.png"}})));
    auto &profile = ProfileViewModel::getInstance();
    // The first use of the profile may start a read of its own: counted from
    // once it has ended.
    test_env::wait(profile.refreshUserData());
    // The expectations below are differences from this number, because the total depends on
    // whether the profile started a read of its own.
    const int before = userReads();
    auto first = profile.refreshUserData();
    auto second = profile.refreshUserData();
    test_env::wait(std::move(first));
    test_env::wait(std::move(second));
    EXPECT_EQ(userReads(), before + 1);
    ASSERT_TRUE(profile.user());
    EXPECT_EQ(profile.user()->profile, QStringLiteral("https://cdn.example.com/asha.png")) << "profile_pic stands in";
    test_env::wait(profile.refreshUserData());
    // One shared read plus this one makes two. Unlike the dashboard, the user record has no
    // one-minute limit: the clock has not moved, yet the service is asked again.
    EXPECT_EQ(userReads(), before + 2) << "a call after the read ended reads again";

    // A user of another id never replaces the signed-in one.
    service.on("GET", "/api/users/profile/u-1",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"id", "u-9"}, {"first_name", "Ravi"}}}}));
    // The reply is well formed and has state 200; just the id differs, u-9 instead of u-1. That
    // alone must make the read fail and leave the held user as it was.
    EXPECT_TRUE(network_test::failureOf(profile.refreshUserData()));
    EXPECT_EQ(profile.user()->firstName, QStringLiteral("Asha"));
}

TEST_F(ProfileUserTest, NoSignedInUserMeansNoRead)
{
    test_env::wait(UserDataHelper::getInstance().logOutUser());
    // The view model keeps its own copy of the user besides the stored one, so both are emptied
    // before the calls are counted.
    ProfileViewModel::getInstance().clearUserData();
    const int readsBefore = userReads();
    test_env::wait(ProfileViewModel::getInstance().refreshUserData());
    test_env::wait(ProfileViewModel::getInstance().updateCachedUser(std::nullopt, std::nullopt, QStringLiteral("hi")));
    EXPECT_EQ(userReads(), readsBefore);
    EXPECT_TRUE(updates().isEmpty());
}

// An update first reads the user from the service and builds its form from that answer, so
// changing the language alone does not send back older names held on this device.
TEST_F(ProfileUserTest, AnUpdateCarriesTheNamesTheServiceHolds)
{
    // This device still holds "Asha" with no e-mail; the service knows better.
    service.on("GET", "/api/users/profile/u-1", Reply::json(userReply("Asha Rani")));
    service.on("POST", "/api/users/update-user", Reply::json(userReply("Asha Rani", {{"language", "hi"}})));
    test_env::wait(ProfileViewModel::getInstance().updateCachedUser(std::nullopt, std::nullopt, QStringLiteral("hi")));
    ASSERT_EQ(updates().size(), 1);
    // The list of requests is a temporary that is gone after this statement, so the form fields
    // are copied out of it.
    const auto form = updates().first().formFields;
    EXPECT_EQ(form.value("first_name"), QByteArray("Asha Rani"));
    EXPECT_EQ(form.value("email"), QByteArray("asha@example.com"));
    EXPECT_EQ(form.value("mobile"), QByteArray("9876543210"));
    EXPECT_EQ(form.value("language"), QByteArray("hi"));
    // No categories were passed and the user record has none, so the key is left out of the form
    // altogether.
    EXPECT_FALSE(form.contains("category_ids"));
    // The answer to the GET has no language, so this value can only have come from the update.
    EXPECT_EQ(UserDataHelper::getInstance().user()->language, QStringLiteral("hi"));

    // The service's refusal is shown with its own words.
    service.on("POST", "/api/users/update-user", Reply::json(QJsonObject{{"message", "Profile is locked"}}, 422));
    const auto failure = network_test::failureOf(
        ProfileViewModel::getInstance().updateCachedUser(std::nullopt, std::nullopt, QStringLiteral("en")));
    EXPECT_EQ(failures::textOf(failure), QStringLiteral("Profile is locked"));
}

// The order is forced step by step: an old read is held at the service, the update completes, a
// second read arrives, and then the old answer is let go. Storing it at that point would bring
// back "Asha" over "Asha V".
TEST_F(ProfileUserTest, AReadBegunBeforeAnUpdateNeverStoresTheOlderRecordOverIt)
{
    service.on("GET", "/api/users/profile/u-1", Reply::json(userReply("Asha")));
    auto &profile = ProfileViewModel::getInstance();
    test_env::wait(profile.refreshUserData());
    // A slow read of the record as it was, then the service's copy after the update.
    fake_api::HeldReplies slow;
    service.on("GET", "/api/users/profile/u-1", slow(Reply::json(userReply("Asha")), Reply::json(userReply("Asha V"))));
    service.on("POST", "/api/users/update-user", Reply::json(userReply("Asha V")));
    // Not waited for here, because its answer is held until the replies are opened further down;
    // waiting now would block the test. The next line makes sure the request has reached the
    // service before the update starts.
    auto stale = profile.refreshUserData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    test_env::wait(profile.updateUserProfile(QStringLiteral("Asha V Verma"), QStringLiteral("asha@example.com"),
                                             9876543210LL, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                             std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    // The old read is still held at this point, so the new name cannot have come from it.
    EXPECT_EQ(UserDataHelper::getInstance().user()->firstName, QStringLiteral("Asha V"));
    // The read after the update is a new one, not the one begun before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 2; }, 20000));
    // Opened only once the second read has arrived, which proves that the update did not join the
    // read already running.
    slow.open();
    test_env::wait(std::move(stale));
    EXPECT_EQ(UserDataHelper::getInstance().user()->firstName, QStringLiteral("Asha V"));
    // The test has no handle on the read that followed the update, so the view model's copy is
    // polled until the new name shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return profile.user()->firstName == QStringLiteral("Asha V"); }, 20000));
}

TEST_F(ProfileUserTest, ClassesOfSeveralDaysComeInTheDaysOrderWhateverOrderTheyArrive)
{
    const QDate first(2026, 3, 5);
    const QList<QDate> days{first, first.addDays(1), first.addDays(2)};
    // The first day's answer waits until the other two have gone.
    auto othersAnswered = std::make_shared<QSemaphore>(0);
    // The handler makes the first day answer last. It needs two permits, and the handlers for 6
    // and 7 March release one each. The timeout keeps it from blocking for ever if those requests
    // do not come.
    service.on("POST", "/api/timetable", [first, othersAnswered](const fake_api::RecordedRequest &request) {
        const QString date = request.json().value("date").toString();
        if (date == first.toString("yyyy-MM-dd")) othersAnswered->tryAcquire(2, 10000);
        else othersAnswered->release();
        // The title repeats the date that was asked for, so classes filed under the wrong day
        // would be noticed.
        return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"title", date}}}}});
    });
    const auto classes = test_env::wait(ProfileViewModel::getInstance().getClassesOn(days));
    ASSERT_EQ(classes.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(classes[i].first, days[i]);
        ASSERT_EQ(classes[i].second.size(), 1);
        EXPECT_EQ(classes[i].second.first().title, days[i].toString("yyyy-MM-dd"));
    }
    EXPECT_EQ(service.requestsTo("/api/timetable").size(), 3);

    // One day refused: the whole answer fails.
    service.on("POST", "/api/timetable", [first](const fake_api::RecordedRequest &request) {
        // Just the middle day fails, while its neighbours answer with empty lists. The caller gets
        // the failure with the service's text, not the two days that worked.
        if (request.json().value("date").toString() == first.addDays(1).toString("yyyy-MM-dd"))
            return Reply::json(QJsonObject{{"state", 500}, {"msg", "Timetable is resting"}});
        return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}});
    });
    const auto failure = network_test::failureOf(ProfileViewModel::getInstance().getClassesOn(days));
    EXPECT_EQ(failures::textOf(failure), QStringLiteral("Timetable is resting"));

    // Nobody signed in: nothing asked.
    test_env::wait(UserDataHelper::getInstance().logOutUser());
    // Earlier timetable requests are dropped from the record, so an empty list afterwards means
    // that this call sent none.
    service.clearRecords();
    EXPECT_TRUE(test_env::wait(ProfileViewModel::getInstance().getClassesOn(days)).isEmpty());
    EXPECT_TRUE(service.requestsTo("/api/timetable").isEmpty());
}

TEST_F(ProfileUserTest, TodaysCountsComeFromTheNewestRead)
{
    // The first read's answer (a class live now) is held until the second read (none) has been shown.
    auto asked = std::make_shared<std::atomic<int>>(0);
    // The handler stays registered with the service after the test body has returned, so it shares
    // ownership of the counter and the semaphore instead of referring to locals.
    auto secondShown = std::make_shared<QSemaphore>(0);
    service.on("POST", "/api/timetable", [asked, secondShown](const fake_api::RecordedRequest &) {
        // The increment yields the new value, so the first request sees 1 and goes on to wait,
        // while later ones are answered at once with an empty list.
        if (++*asked > 1) return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}});
        secondShown->tryAcquire(1, 10000);
        return Reply::json(QJsonObject{
            {"state", 200}, {"data", QJsonArray{QJsonObject{{"classId", "c"}, {"streamStatus", "live"}}}}});
    });
    auto &profile = ProfileViewModel::getInstance();
    auto first = profile.refreshTodayClasses();
    // The first request must have arrived before the second call starts; otherwise the second
    // could take number 1 and be the one held back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked->load() == 1; }, 20000));
    // This finishes while the first read is still held, so two calls here mean two requests and
    // are not joined as user reads are.
    test_env::wait(profile.refreshTodayClasses());
    ASSERT_TRUE(profile.todayClassCounts());
    EXPECT_EQ(profile.todayClassCounts()->live, 0);
    // Now the older answer arrives with one live class. If it were applied, the live count would
    // go from 0 to 1.
    secondShown->release();
    test_env::wait(std::move(first));
    ASSERT_TRUE(profile.todayClassCounts());
    EXPECT_EQ(profile.todayClassCounts()->live, 0) << "the older answer came last";
}

// Progress is the position divided by the duration, at most 1, and is unset without a usable
// duration. With the position at 0 the watch time stands in: 45 / 60 = 0.75. A finished status
// gives 1 whatever the position. The resume point is unset for finished classes and close to the
// end: 590 of 600 has none, 100 of 600 resumes at 100.
TEST(TimetableWatching, ProgressAndResumePoint)
{
    struct Case {
        std::optional<qint64> duration, position, watchTime;
        const char *status;
        std::optional<double> progress;
        std::optional<qint64> resume;
    } cases[] = {
        {0, 30, std::nullopt, "", std::nullopt, 30},
        {60, 30, std::nullopt, "", 0.5, 30},
        {60, 0, 45, "", 0.75, 45},
        {60, 90, std::nullopt, "", 1.0, std::nullopt},
        {60, 10, std::nullopt, "completed", 1.0, std::nullopt},
        {600, 590, std::nullopt, "", 590.0 / 600.0, std::nullopt},
        {600, 100, std::nullopt, "", 100.0 / 600.0, 100},
        {600, std::nullopt, std::nullopt, "watched", 1.0, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, "", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        TimetableData d;
        d.duration = c.duration;
        d.videoPosition = c.position;
        d.watchTime = c.watchTime;
        // A case without a status leaves the field unset, as in a record that never had one.
        if (*c.status) d.watchStatus = QString::fromLatin1(c.status);
        // The doubles are compared exactly, which is why the expected values are written as the
        // same divisions, such as 590.0 / 600.0. In the message, -1 marks an unset value.
        EXPECT_EQ(d.watchProgress(), c.progress) << c.duration.value_or(-1) << " " << c.position.value_or(-1);
        EXPECT_EQ(d.resumeAt(), c.resume) << c.duration.value_or(-1) << " " << c.position.value_or(-1);
    }
}

TEST(UpdateProfileDataRequestForm, KeysByCase)
{
    UpdateProfileDataRequest bare;
    bare.userId = "u-1";
    bare.firstName = "Asha";
    QStringList keys;
    // The keys are gathered in a list, so the expectation covers their order as well as their
    // presence.
    for (const auto &entry : bare.toForm()) keys << entry.key;
    EXPECT_EQ(keys, (QStringList{"user_id", "first_name", "last_name"})) << "last_name always, also empty";

    UpdateProfileDataRequest full = bare;
    full.email = "a@example.com";
    full.mobile = 9876543210;
    full.profile = "/photos/me.jpg";
    full.dob = "2001-04-30";
    full.stateId = 9;
    full.cityId = 41;
    full.fatherName = "";
    full.categoryIds = QStringList{"c1", "c2"};
    full.language = "hi";
    full.packages = QMap<QString, QString>{{"pkg-1", "zone-3"}};
    // The list checks which keys are sent and in what order; this map then gives access to single
    // entries by key.
    QMap<QString, UpdateProfileDataRequest::FormEntry> byKey;
    keys.clear();
    for (const auto &entry : full.toForm()) {
        keys << entry.key;
        byKey.insert(entry.key, entry);
    }
    EXPECT_EQ(keys, (QStringList{"user_id", "first_name", "last_name", "email", "mobile", "profile", "dob", "state_id",
                                 "city_id", "fatherName", "category_ids", "language", "user_zones"}));
    // The picture's value is a path on the device, so its entry is marked as a file instead of
    // plain text.
    EXPECT_TRUE(byKey["profile"].file);
    EXPECT_EQ(byKey["fatherName"].value, QString()) << "the empty text clears the stored name";
    // A form value is text, so lists and maps are written as compact JSON. The packages map is
    // also wrapped in an outer object and sent under the key user_zones.
    EXPECT_EQ(byKey["category_ids"].value, QStringLiteral(R"(["c1","c2"])"));
    EXPECT_EQ(byKey["user_zones"].value, QStringLiteral(R"({"packages":{"pkg-1":"zone-3"}})"));

    UpdateProfileDataRequest none = bare;
    none.mobile = 0;
    none.packages = QMap<QString, QString>{};
    for (const auto &entry : none.toForm()) EXPECT_NE(entry.key, QStringLiteral("user_zones")) << "an empty map is left out";
}

TEST(ProfileDashboardRecords, ReadAsTheServiceSendsThem)
{
    // The record is read from the data object alone, without the envelope that carries the state.
    const ProfileDashboard dashboard = ProfileDashboard::fromJson(dashboardReply(4).value("data").toObject());
    ASSERT_TRUE(dashboard.activity);
    ASSERT_EQ(dashboard.activity->pages.size(), 1);
    const ProfileActivityPage &page = dashboard.activity->pages.first();
    // Rounding would give 15 here and 6 for the 5.7 in the series; cutting off the fraction gives
    // 14 and 5.
    EXPECT_EQ(page.value, 14) << "numbers are truncated";
    EXPECT_EQ(page.total, 20);
    EXPECT_EQ(page.series, (QList<qint64>{3, 5, 6}));
    EXPECT_EQ(ProfileDashboard::fromJson({}), ProfileDashboard{});
    // A missing total stays unset, so it can be told apart from a total of 0.
    EXPECT_EQ(ProfileActivityPage::fromJson({}).total, std::nullopt);
    // Each object has one value of the wrong type at a different depth: the page list, a page, a
    // wallet count and a series entry. Missing keys are accepted, but a wrong type anywhere here
    // must surface from the outermost call.
    for (const QJsonObject &bad : {QJsonObject{{"activity", QJsonObject{{"pages", "many"}}}},
                                   QJsonObject{{"activity", QJsonObject{{"pages", QJsonArray{1}}}}},
                                   QJsonObject{{"wallet", QJsonObject{{"savedQuestions", "ten"}}}},
                                   QJsonObject{{"activity", QJsonObject{{"pages", QJsonArray{QJsonObject{{"series", QJsonArray{"x"}}}}}}}}})
        EXPECT_THROW(ProfileDashboard::fromJson(bad), json::JsonTypeError);
}

TEST(ProfileActivityChart, PointsKeepTheLineInTheUpperPart)
{
    // 100 × 50: the lowest point at 0.6 × 50 = 30, the highest at 4, 4 px free at the ends.
    const QList<QPointF> rising = ProfileAreaChart::points({1, 3, 2}, 100, 50);
    // The x values share the 92 px between the ends: 4, 4 + 46 = 50, and 96. The y axis points
    // down, so the largest value has the smallest y. The value 2 lies halfway between 1 and 3: 30
    // - 0.5 × 26 = 17.
    ASSERT_EQ(rising.size(), 3);
    EXPECT_EQ(rising[0], QPointF(4, 30));
    EXPECT_EQ(rising[1], QPointF(50, 4));
    EXPECT_EQ(rising[2], QPointF(96, 17));
    const QList<QPointF> one = ProfileAreaChart::points({7}, 100, 50);
    EXPECT_EQ(one, (QList<QPointF>{QPointF(4, 30), QPointF(96, 30)})) << "one value is a flat line across";
    // With equal values the range is 0 and cannot be used as a divisor, so all points stay on the
    // lowest line, 0.6 × 50 = 30.
    EXPECT_EQ(ProfileAreaChart::points({5, 5, 5}, 100, 50).last(), QPointF(96, 30)) << "equal values lie at 0.6 of the height";
    EXPECT_TRUE(ProfileAreaChart::points({}, 100, 50).isEmpty());
}

TEST(ProfileActivityChart, ColoursByKey)
{
    // Keys are matched by the words in them, and the order of the checks matters: "PresentClasses"
    // contains both words and takes the colour for present, not the one for classes.
    struct Case {
        const char *key;
        QRgb colour;
    } cases[] = {{"present_days", 0x1E7A47}, {"PresentClasses", 0x1E7A47}, {"classes", 0x2D6BD4},
                 {"streak", 0xD62828},       {"study_hours", 0x1B8680},    {"tests", 0x5A3FC0}};
    for (const Case &c : cases)
        EXPECT_EQ(profile_texts::activityColor(c.key, false).rgb() & 0xFFFFFF, c.colour) << c.key;
    // Dark: 30 % towards white.
    EXPECT_EQ(profile_texts::activityColor("tests", true), QColor(0x5A + int((255 - 0x5A) * 0.3 + 0.5),
                                                                  0x3F + int((255 - 0x3F) * 0.3 + 0.5),
                                                                  0xC0 + int((255 - 0xC0) * 0.3 + 0.5)));
}
