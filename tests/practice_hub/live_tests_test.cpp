// The live tests on the page's own clock: the time rules read in India's
// time (for both written forms of a date), the countdown spans, a test
// that turns live at a tick with one reload, registration, and results
// that are not out yet.
#include "screens/practice_hub/live_tests_state.h"

#include "practice_hub_fixture.h"
#include "support/asked_so_far.h"
#include "utils/format/date_time_extensions.h"
#include "utils/json/json_reader.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace live_tests_test {

using namespace practice_hub_test;

// The times built with at() count from this moment, so an expected text can be worked out by hand:
// one day later is 6 Jan, 9:30 AM in India.
const QDateTime kNow(QDate(2025, 1, 5), QTime(4, 0), Qt::UTC); // 9:30 AM in India

// The moment is in UTC, so the text ends in Z and reads the same whatever zone the machine running
// the test is in.
QString at(qint64 msFromNow) { return kNow.addMSecs(msFromNow).toString(Qt::ISODateWithMs); }

// Holds the keys the reader insists on, so a test can remove one to make the item unreadable.
// There is no analysisDate here, which counts as results open; tests that need one insert it.
// main_tab stays "live" even for items served as upcoming or attempted.
QJsonObject item(const QString &id, const QString &from, const QString &to, bool attempted = false)
{
    return {{"_id", id}, {"series_name", "Test " + id}, {"main_tab", "live"}, {"series_time", 60}, {"customer_id", 781},
            {"marks", 200}, {"live_from_date", from}, {"live_to_date", to}, {"totalQuestion", 100}, {"isAttempted", attempted}};
}

// The tab an item is counted under comes from the list it is put in here, not from its main_tab.
Reply liveList(const QJsonArray &live, const QJsonArray &upcoming = {}, const QJsonArray &attempted = {})
{
    return Reply::json(QJsonObject{{"state", 200}, {"message", "ok"},
                                   {"data", QJsonObject{{"live", live}, {"upcoming", upcoming}, {"attempted", attempted}}}});
}

LiveTestSeriesItem read(const QJsonObject &json) { return LiveTestSeriesItem::fromJson(json); }

class LiveTests : public PracticeHubTest {
protected:
    // Declared before the state, so it is destroyed after it.
    ManualClock clock{kNow};
    std::unique_ptr<LiveTestsState> state;

    void SetUp() override
    {
        PracticeHubTest::SetUp();
        // Must come before open(), which builds the state that reads this clock.
        LiveTestsState::setClockForTest(&clock);
    }
    void TearDown() override
    {
        // The state goes first, while the clock it was built with is still set.
        state.reset();
        // The setter is static and was given a member of this fixture, so the pointer must be
        // cleared before the fixture goes.
        LiveTestsState::setClockForTest(nullptr);
        PracticeHubTest::TearDown();
    }
    // Ends on failure as well as on success, so the error view can be tested through it too. An
    // ASSERT here leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void open()
    {
        state = std::make_unique<LiveTestsState>();
        state->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded() || state->failed(); }, 8000));
    }
};

TEST(LiveTestRules, TheClockRulesReadInIndiasTime)
{
    const QDateTime now = DateTimeExtensions::asIst(kNow);
    const qint64 hour = 3600 * 1000;
    // Both limits are inclusive: exactly three hours left is already urgent, and an end equal to
    // now has ended. An ended test is no longer urgent.
    const struct {
        const char *name;
        qint64 endsIn;
        bool ended, urgent;
    } cases[] = {
        {"exactly three hours", 3 * hour, false, true},
        {"three hours and a minute", 3 * hour + 60000, false, false},
        {"a second left", 1000, false, true},
        {"at its end", 0, true, false},
    };
    for (const auto &c : cases) {
        const LiveTestSeriesItem t = read(item("t", at(-hour), at(c.endsIn)));
        EXPECT_EQ(LiveTestsState::hasEnded(t, now), c.ended) << c.name;
        EXPECT_EQ(LiveTestsState::isUrgent(t, now), c.urgent) << c.name;
    }
    EXPECT_TRUE(LiveTestsState::hasStarted(read(item("t", at(0), at(hour))), now)) << "a start equal to now has started";

    // A zoneless time is read as the same UTC moment as the one written with Z.
    const LiveTestSeriesItem zulu = read(item("z", "2025-01-05T10:00:00Z", "2025-01-05T12:00:00Z"));
    // 10:00 UTC plus 5:30 is 3:30 PM in India. Were the zoneless form taken as Indian time, the
    // window would read 10:00 AM instead.
    const LiveTestSeriesItem zoneless = read(item("n", "2025-01-05T10:00:00", "2025-01-05T12:00:00"));
    EXPECT_EQ(LiveTestsState::windowText(zulu), "5 JAN 2025 · 3:30 PM – 5:30 PM");
    EXPECT_EQ(LiveTestsState::windowText(zoneless), "5 JAN 2025 · 3:30 PM – 5:30 PM");
    // 9:30 UTC is 3:00 PM in India, half an hour before the start. Read as Indian time, the
    // zoneless start would be 4:30 UTC and long past, so this check tells the two readings apart.
    const QDateTime nineThirty = DateTimeExtensions::asIst(QDateTime(QDate(2025, 1, 5), QTime(9, 30), Qt::UTC));
    EXPECT_FALSE(LiveTestsState::hasStarted(zoneless, nineThirty));
    EXPECT_TRUE(LiveTestsState::hasStarted(zoneless, DateTimeExtensions::asIst(QDateTime(QDate(2025, 1, 5), QTime(10, 0), Qt::UTC))));
    // A window over several days drops the times. The year is written once when both ends share
    // it, and at both ends when they differ.
    EXPECT_EQ(LiveTestsState::windowText(read(item("d", "2025-01-05T10:00:00Z", "2025-01-07T12:00:00Z"))), "5 JAN–7 JAN 2025");
    EXPECT_EQ(LiveTestsState::windowText(read(item("y", "2024-12-31T10:00:00Z", "2025-01-02T12:00:00Z"))),
              "31 DEC 2024–2 JAN 2025");

    QJsonObject analysed = item("a", at(-hour), at(hour));
    EXPECT_TRUE(LiveTestsState::resultsOpen(read(analysed), now)) << "no analysis date: open";
    // One minute ahead of now is enough to keep the results closed.
    analysed.insert("analysisDate", at(60000));
    EXPECT_FALSE(LiveTestsState::resultsOpen(read(analysed), now));
}

TEST(LiveTestRules, CountdownSpans)
{
    const qint64 minute = 60 * 1000, hour = 60 * minute, day = 24 * hour;
    // At most two units are shown and a zero unit is left out. Days hide the minutes, and from ten
    // hours on the minutes go too, so 10h 59m reads "10h" while 9h 5m keeps both. Thirty seconds
    // reads "1m", not "0m".
    const struct {
        qint64 ms;
        const char *text;
    } cases[] = {{2 * day + 3 * hour + 10 * minute, "2 days 3h"}, {day, "1 day"}, {10 * hour + 59 * minute, "10h"},
                 {9 * hour + 5 * minute, "9h 5m"}, {30 * 1000, "1m"}, {45 * minute, "45m"}, {3 * hour, "3h"}};
    for (const auto &c : cases) EXPECT_EQ(LiveTestsState::span(c.ms), c.text) << c.text;
}

TEST(LiveTestRules, AnItemWithoutARequiredKeyFailsTheList)
{
    // One key is removed at a time. The bad item makes the whole list throw; it is not skipped.
    for (const char *key : {"main_tab", "customer_id", "isAttempted", "live_to_date"}) {
        QJsonObject broken = item("t", "2025-01-05T10:00:00Z", "2025-01-05T12:00:00Z");
        broken.remove(key);
        EXPECT_THROW(LiveTestListData::fromJson(QJsonObject{{"live", QJsonArray{broken}}}), json::JsonTypeError) << key;
    }
    // An exam may come as a plain string: it is trimmed and becomes the id, with no name. A null
    // gives no exam at all.
    const std::optional<LiveTestExam> bare = LiveTestExam::fromValue(QJsonValue(" ssc "));
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->id, "ssc");
    EXPECT_FALSE(bare->name.has_value());
    EXPECT_FALSE(LiveTestExam::fromValue(QJsonValue(QJsonValue::Null)).has_value());
}

TEST_F(LiveTests, AnUpcomingTestTurnsLiveAtTheTickWithOneReload)
{
    const qint64 minute = 60 * 1000;
    const QJsonObject soon = item("soon", at(30 * 1000), at(2 * 60 * minute));
    // The second answer moves the same test from upcoming to live, as the reload at its start
    // should find it.
    service.onSequence("POST", "/api/series/live-test", {liveList({}, {soon}), liveList({soon})});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(state->tabLabels(), QStringList({"Live (0)", "Upcoming (1)", "Attempted (0)"}));
    state->selectTab(LiveTestsState::upcoming);
    EXPECT_EQ(state->cards().first().toMap().value("countdown").toString(), "Starts in 1m");

    // One minute on is 30 seconds past the start, with 1 hour 59 minutes left to the end.
    clock.advance(minute);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/series/live-test") == 2; }, 8000));
    EXPECT_EQ(state->tabLabels().first(), "Live (1)");
    state->selectTab(LiveTestsState::live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->cards().size() == 1; }, 8000));
    const QVariantMap card = state->cards().first().toMap();
    EXPECT_TRUE(card.value("badge").toBool());
    EXPECT_TRUE(card.value("canStart").toBool());
    EXPECT_TRUE(card.value("urgent").toBool()) << "under three hours left";

    // Its end passes: it shows "Ended", and causes no second reload.
    clock.advance(2 * 60 * minute);
    // The clock now stands one minute past the end, and the request count is read only once this
    // check holds.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests("/api/series/live-test"), 2);
    const QVariantMap ended = state->cards().first().toMap();
    EXPECT_EQ(ended.value("countdown").toString(), "Ended");
    EXPECT_FALSE(ended.value("badge").toBool());
    EXPECT_FALSE(ended.value("canStart").toBool());
}

TEST_F(LiveTests, RegistrationSaysHowItWent)
{
    const qint64 day = 24 * 3600 * 1000LL;
    service.on("POST", "/api/series/live-test", liveList({}, {item("u1", at(day), at(day + 3600000))}));
    // The first answer is held back 300 ms so that the second tap falls while the first is still
    // under way. Its failure is told by the state in the body.
    service.onSequence("POST", "/api/series/live-test/register",
                       {Reply::json(QJsonObject{{"state", 500}}).after(std::chrono::milliseconds(300)),
                        Reply::json(QJsonObject{{"state", 200}})});
    ASSERT_NO_FATAL_FAILURE(open());
    state->selectTab(LiveTestsState::upcoming);
    state->registerFor("u1");
    state->registerFor("u1");
    EXPECT_TRUE(state->cards().first().toMap().value("registering").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->cards().first().toMap().value("registering").toBool(); }, 8000));
    EXPECT_EQ(requests("/api/series/live-test/register"), 1) << "a second tap while registering does nothing";
    EXPECT_EQ(lastToast(), "Could not register. Please try again.");
    EXPECT_FALSE(state->cards().first().toMap().value("registered").toBool());
    // A failed registration must leave the test open to another try, so this call does send a
    // request.
    state->registerFor("u1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->cards().first().toMap().value("registered").toBool(); }, 8000));
    EXPECT_EQ(lastToast(), "Registered successfully");
    EXPECT_EQ(service.requestsTo("/api/series/live-test/register").last().body, R"({"userId":"u-1","seriesId":"u1"})");
    state->showRegistered("u1");
    EXPECT_EQ(lastToast(), "You're registered. It goes live on 6 Jan, 9:30 AM.");
}

TEST_F(LiveTests, ResultsNotOutYetAreSaidAndOpenNothing)
{
    QJsonObject later = item("late", at(-7200000), at(-3600000), true);
    // 4:30 UTC is 10:00 AM in India, on the day after the test's now.
    later.insert("analysisDate", "2025-01-06T04:30:00Z");
    QJsonObject open_ = item("done", at(-7200000), at(-3600000), true);
    service.on("POST", "/api/series/live-test", liveList({}, {}, {later, open_}));
    ASSERT_NO_FATAL_FAILURE(open());
    QStringList said;
    QObject::connect(state.get(), &LiveTestsState::resultsNotOut, state.get(),
                     [&](const QString &title, const QString &message) { said << title << message; });
    state->openAnalysis("late");
    EXPECT_EQ(said, QStringList({"Analysis not out yet", "Results open on 6 Jan, 10:00 AM."}));
    EXPECT_EQ(topPage(), "");
    state->openAnalysis("done");
    EXPECT_EQ(topPage(), "TestAnalysisScreen");
    EXPECT_FALSE(topProperties().value("isTestGenerator").toBool());

    state->selectTab(LiveTestsState::attempted);
    EXPECT_TRUE(state->searchShown());
    // The search ignores case and outer spaces, so this finds "Test late" and leaves out "Test
    // done".
    state->onSearch("  LATE ");
    ASSERT_EQ(state->cards().size(), 1);
    state->onSearch("nothing");
    EXPECT_EQ(state->emptyState().value("title").toString(), "No live tests match \"nothing\"");
    EXPECT_EQ(state->tabLabels().last(), "Attempted (2)") << "counts ignore the search";
}

TEST_F(LiveTests, AnUnreadableFirstAnswerIsTheErrorView)
{
    // Without customer_id the list cannot be read, so an answer that did arrive still ends in the
    // error view.
    QJsonObject broken = item("t", at(0), at(3600000));
    broken.remove("customer_id");
    service.onSequence("POST", "/api/series/live-test", {liveList({broken}), liveList({item("t", at(0), at(3600000))})});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(state->failed());
    EXPECT_EQ(state->errorText(), "Something went wrong try again later");
    state->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->loaded(); }, 8000));
    EXPECT_FALSE(state->failed());
}

} // namespace live_tests_test
