// Focus records, their store in the preferences, the channel's readings of
// a scripted native side, the statistics and the time formatters.
#include "focus_mode/focus_native_side.h"
#include "study_planner/planner_zone.h"
#include "repository/focus_mode_repository.h"
#include "support/coro_wait.h"
#include "support/test_env.h"
#include "utils/focus_mode/focus_stats.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <ctime>
#include <gtest/gtest.h>

namespace focus_records_test {

using focus_test::NativeSide;

// Builds a finished Pomodoro record whose end is simply start plus focused seconds. The plan stays
// at 1500 s whatever is passed, so a 600 s record still counts as completed unless the caller says
// otherwise.
FocusSessionRecord record(const QString &id, const QDateTime &start, qint64 focused = 600, bool completed = true,
                          qint64 blocked = 0)
{
    FocusSessionRecord r;
    r.id = id;
    r.label = QStringLiteral("Pomodoro");
    r.startedAt = start;
    r.endedAt = start.addSecs(focused);
    r.plannedSeconds = 1500;
    r.focusedSeconds = focused;
    r.completed = completed;
    r.blockedAttempts = blocked;
    return r;
}

// The repository is a singleton and outlives each test, so the preferences are cleared on both
// sides to stop stored values leaking from one test to the next. The tests write raw values
// through `prefs` and read them back through `repo`, which relies on both seeing the same store.
class FocusRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { SharedPreferenceManager().clear(); }
    void TearDown() override { SharedPreferenceManager().clear(); }
    FocusModeRepository &repo = FocusModeRepository::getInstance();
    SharedPreferenceManager prefs;
    const QDateTime t0 = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
};

TEST_F(FocusRepositoryTest, HistoryMergesOrdersAndKeepsFiveHundred)
{
    repo.addToHistory({record("a", t0), record("b", t0.addSecs(60))});
    // Repeats a stored id and a new id, each time with a later start. Were the incoming "a" (5
    // days on) or the second "c" (9 days on) to win, it would sort to the front; instead the order
    // is b at +60 s, c at +30 s, a at +0 s.
    const auto merged = repo.addToHistory({record("a", t0.addDays(5), 1), record("c", t0.addSecs(30)), record("c", t0.addDays(9))});
    QStringList ids;
    for (const auto &r : merged) ids << r.id;
    EXPECT_EQ(ids, (QStringList{"b", "c", "a"})) << "a stored id wins, the first of a repeated new id wins";
    EXPECT_EQ(merged.last().startedAt, t0);
    EXPECT_EQ(repo.getHistory(), merged);

    QList<FocusSessionRecord> many;
    // One start per hour, so id "0" is the oldest and id "499" starts 499 hours, about 21 days,
    // after t0.
    for (int i = 0; i < 500; ++i) many << record(QString::number(i), t0.addSecs(3600 * i));
    // Removes a, b and c so that exactly 500 records are stored before the next one is added.
    SharedPreferenceManager().clear();
    repo.addToHistory(many);
    auto kept = repo.addToHistory({record("newest", t0.addYears(1))});
    EXPECT_EQ(kept.size(), 500);
    EXPECT_EQ(kept.first().id, "newest");
    EXPECT_EQ(kept.last().id, "1") << "the oldest start went";
    // The list is cut after sorting by start, not by order of arrival: the added record lands in
    // place 501 and goes, while "1" stays last.
    kept = repo.addToHistory({record("oldest", t0.addYears(-1))});
    EXPECT_EQ(kept.last().id, "1") << "a record older than all 500 is not kept";
}

TEST_F(FocusRepositoryTest, UnreadableStoredValues)
{
    prefs.setString(FocusModeRepository::historyKey, QStringLiteral("not json"));
    EXPECT_TRUE(repo.getHistory().isEmpty());
    EXPECT_EQ(prefs.getString(FocusModeRepository::historyKey), "not json") << "kept until the next write";

    // One bad element is left out; the rest still read.
    QJsonArray list{record("good", t0).toJson(), QJsonObject{{"id", "bad"}}, record("later", t0.addDays(1)).toJson()};
    prefs.setString(FocusModeRepository::historyKey, QString::fromUtf8(QJsonDocument(list).toJson()));
    QStringList ids;
    for (const auto &r : repo.getHistory()) ids << r.id;
    // Reading keeps the stored order: "later" starts a day after "good" yet stays behind it.
    // Newest-first order is made when records are added.
    EXPECT_EQ(ids, (QStringList{"good", "later"}));

    // Valid JSON of the wrong shape: the id is a number. Unlike the history, which stays in place,
    // this value is removed by the read itself, so the read has to come before the key check.
    prefs.setString(FocusModeRepository::activeSessionKey, QStringLiteral("{\"id\": 3}"));
    EXPECT_FALSE(repo.getActiveSession());
    EXPECT_FALSE(prefs.containsKey(FocusModeRepository::activeSessionKey)) << "an unreadable session is dropped";

    // A stored zero reads as no value, the same as a missing key.
    prefs.setInt(FocusModeRepository::lastDurationKey, 0);
    EXPECT_FALSE(repo.getLastDurationMinutes());
    repo.saveLastDurationMinutes(35);
    EXPECT_EQ(repo.getLastDurationMinutes(), 35);

    // Fractional minutes are cut, not rounded, so 25.9 gives 25. The absent built-in flag reads as
    // false.
    prefs.setString(FocusModeRepository::customPresetsKey, R"([{"id": "custom_1", "name": "Sprint", "minutes": 25.9}])");
    ASSERT_EQ(repo.getCustomPresets().size(), 1);
    EXPECT_EQ(repo.getCustomPresets()[0].minutes, 25);
    EXPECT_FALSE(repo.getCustomPresets()[0].builtIn);

    // The days are out of order and there is no "enabled" entry. The schedule reads as enabled,
    // and saving it again writes the days in ascending order.
    prefs.setString(FocusModeRepository::schedulesKey,
                    R"([{"id": "s", "name": "Evening", "days": [5, 1, 3], "startMinute": 1080, "durationMinutes": 60}])");
    const auto schedules = repo.getSchedules();
    ASSERT_EQ(schedules.size(), 1);
    EXPECT_TRUE(schedules[0].enabled);
    repo.saveSchedules(schedules);
    EXPECT_TRUE(prefs.getString(FocusModeRepository::schedulesKey).contains(R"("days":[1,3,5])"));
}

TEST_F(FocusRepositoryTest, ARunningSessionRoundTrips)
{
    ActiveFocusSession s{"id-1", "Deep Work", 3000, t0, 120, t0.addSecs(300), 3};
    repo.saveActiveSession(s);
    EXPECT_EQ(repo.getActiveSession(), s);
    // Pausing banks the running stretch: 120 s already banked plus 900 - 300 = 600 s since the
    // last resume gives 720. Counting from t0 instead would give 1020.
    const ActiveFocusSession paused = s.paused(t0.addSecs(900));
    repo.saveActiveSession(paused);
    EXPECT_EQ(repo.getActiveSession(), paused);
    EXPECT_EQ(paused.bankedSeconds, 720);
    // Saving an empty optional is how the stored session is cleared.
    repo.saveActiveSession(std::nullopt);
    EXPECT_FALSE(repo.getActiveSession());
}

TEST(FocusScheduledRecord, FromTheNativeSide)
{
    const qint64 start = QDateTime(QDate(2026, 3, 2), QTime(18, 0)).toMSecsSinceEpoch();
    // A null `id` means the map has no key, so the id derived from the start is expected.
    struct Case {
        const char *what;
        QVariantMap map;
        qint64 planned, focused;
        const char *id;
    };
    // Focused time is the span from start to end, limited by the plan when there is one and never
    // below zero: a 1800 s span with a 25-minute plan gives 1500, without a plan 1800. In the last
    // case endedAt sets the end, and 600500 ms become 600 whole seconds. Times may arrive as
    // integers or doubles.
    const Case cases[] = {
        {"planned 25 of a 30-minute span", {{"startAt", start}, {"endAt", start + 1800000}, {"plannedMinutes", 25}, {"key", "k1"}}, 1500, 1500, "k1"},
        {"no plan", {{"startAt", start}, {"endAt", start + 1800000}}, 0, 1800, nullptr},
        {"an end before the start", {{"startAt", start}, {"endAt", start - 5000}, {"plannedMinutes", 25}}, 1500, 0, nullptr},
        {"endedAt before endAt", {{"startAt", double(start)}, {"endAt", start + 1800000}, {"endedAt", start + 600500.0}, {"plannedMinutes", 25}}, 1500, 600, nullptr},
    };
    for (const Case &c : cases) {
        const FocusSessionRecord r = FocusSessionRecord::fromNativeScheduled(c.map);
        EXPECT_EQ(r.plannedSeconds, c.planned) << c.what;
        EXPECT_EQ(r.focusedSeconds, c.focused) << c.what;
        // The fallback id depends only on the start time, so the same session reported twice gets
        // the same id and merges into one history entry.
        EXPECT_EQ(r.id, c.id ? QString(c.id) : "scheduled_" + QString::number(start)) << c.what;
        EXPECT_EQ(r.source, FocusSessionSource::scheduled);
        // Holds for every case, even the one with zero focused seconds and the one that ended
        // early.
        EXPECT_TRUE(r.completed);
        EXPECT_EQ(r.label, "Scheduled focus");
    }
    // The start is the one value here without a fallback; leaving it out throws.
    EXPECT_THROW(FocusSessionRecord::fromNativeScheduled({{"endAt", start}}), json::JsonTypeError);
}

TEST(FocusChannel, RepliesAndTheirShapes)
{
    // Registers the channel handler for the length of this test; its destructor removes it again,
    // which the test without a handler depends on.
    NativeSide native;
    EXPECT_EQ(test_env::wait(FocusModeChannel::getCapabilities()), FocusCapabilities{}) << "absent reply";
    native.reply("getCapabilities", QVariantMap{});
    EXPECT_EQ(test_env::wait(FocusModeChannel::getCapabilities()), FocusCapabilities{}) << "empty map";
    EXPECT_TRUE(test_env::wait(FocusModeChannel::getPermissionStatus()).isEmpty());
    EXPECT_EQ(test_env::wait(FocusModeChannel::stopSession()), 0);
    // A whole number sent as a double is accepted as a count.
    native.reply("stopSession", QVariantMap{{"blockedAttempts", 3.0}});
    EXPECT_EQ(test_env::wait(FocusModeChannel::stopSession()), 3);
    EXPECT_FALSE(test_env::wait(FocusModeChannel::pickApps())) << "a cancelled picker";
    EXPECT_TRUE(test_env::wait(FocusModeChannel::consumeCompletedScheduledSessions()).isEmpty());
    EXPECT_FALSE(test_env::wait(FocusModeChannel::requestPermission("overlay")));

    native.reply("getNativeState", QVariantMap{{"manualActive", true}, {"scheduled", QVariantMap{{"name", "Evening"}}}});
    EXPECT_THROW(test_env::wait(FocusModeChannel::getNativeState()), json::JsonTypeError) << "a schedule without an end";
    // A wrong type is refused rather than converted: "yes" does not become true.
    native.reply("getNativeState", QVariantMap{{"manualActive", "yes"}});
    EXPECT_THROW(test_env::wait(FocusModeChannel::getNativeState()), json::JsonTypeError);
    native.reply("consumeCompletedScheduledSessions", QStringLiteral("{}"));
    EXPECT_THROW(test_env::wait(FocusModeChannel::consumeCompletedScheduledSessions()), json::JsonTypeError);

    // A scripted error is checked before the scripted reply, so this call fails although an empty
    // map is still set for the method.
    native.fail("getCapabilities", "UNSUPPORTED");
    EXPECT_THROW(test_env::wait(FocusModeChannel::getCapabilities()), ChannelError);

    const QDateTime end = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000);
    test_env::wait(FocusModeChannel::startSession("s-1", {"a.b", "c.d"}, end));
    const QVariantMap sent = native.callsOf("startSession").last().arguments.toMap();
    EXPECT_EQ(sent.value("sessionId"), "s-1");
    EXPECT_EQ(sent.value("packages").toStringList(), (QStringList{"a.b", "c.d"}));
    EXPECT_EQ(sent.value("endAt").toLongLong(), 1'800'000'000'000);

    FocusSchedule evening{"s", "Evening", {3, 1}, 1080, 60, true};
    test_env::wait(FocusModeChannel::setSchedules({evening}, {"a.b"}));
    // The schedules travel as JSON text inside the arguments. The package list, passed beside the
    // schedule, ends up inside the schedule's own object, and days {3, 1} are sent as 1, 3.
    const QJsonArray schedules = QJsonDocument::fromJson(
        native.callsOf("setSchedules").last().arguments.toMap().value("schedulesJson").toString().toUtf8()).array();
    ASSERT_EQ(schedules.size(), 1);
    EXPECT_EQ(schedules[0].toObject().value("packages").toArray(), QJsonArray{"a.b"});
    EXPECT_EQ(schedules[0].toObject().value("days").toArray(), (QJsonArray{1, 3}));
}

TEST(FocusChannel, NothingAnswersOnThisDesktop)
{
    // Checked first because a handler left registered would make the next expectation fail for an
    // unrelated reason.
    ASSERT_FALSE(MethodChannels::instance().hasHandler(FocusModeChannel::channelName));
    EXPECT_THROW(test_env::wait(FocusModeChannel::getCapabilities()), ChannelNotImplemented);
}

TEST(FocusSelection, Descriptions)
{
    // Kinds with a zero count are left out, and each noun follows its own count.
    EXPECT_EQ((FocusSelectionSummary{2, 1, 0}).description(), "2 apps, 1 category");
    EXPECT_EQ((FocusSelectionSummary{1, 0, 1}).description(), "1 app, 1 website");
    EXPECT_EQ((FocusSelectionSummary{0, 2, 3}).description(), "2 categories, 3 websites");
    EXPECT_EQ((FocusSelectionSummary{}).description(), "No apps selected");
}

TEST(FocusFormat, DurationsClocksAndTimesOfDay)
{
    // Seconds are cut to whole minutes, so 3599 is still "59m", and negative input reads as zero.
    // Hours do not roll over into days: 108000 s is "30h".
    for (auto [s, text] : {std::pair<qint64, const char *>{0, "0m"}, {-5, "0m"}, {59, "<1m"}, {60, "1m"}, {3599, "59m"},
                           {3600, "1h"}, {3660, "1h 1m"}, {5400, "1h 30m"}, {108000, "30h"}})
        EXPECT_EQ(formatFocusDuration(s), text) << s;
    // The hour field appears only from 3600 s on and is not padded, while minutes and seconds are:
    // 5409 = 3600 + 30 * 60 + 9 gives "1:30:09".
    for (auto [s, text] : {std::pair<qint64, const char *>{-3, "00:00"}, {59, "00:59"}, {249, "04:09"}, {1500, "25:00"},
                           {3599, "59:59"}, {3600, "1:00:00"}, {5409, "1:30:09"}, {3723, "1:02:03"}})
        EXPECT_EQ(formatFocusClock(s), text) << s;
    // Minutes past the end of the day wrap: 1500 - 1440 = 60, which is 1:00 AM. Both 0 and 720
    // show hour 12.
    for (auto [m, text] : {std::pair<int, const char *>{0, "12:00 AM"}, {30, "12:30 AM"}, {545, "9:05 AM"}, {720, "12:00 PM"},
                           {1439, "11:59 PM"}, {1500, "1:00 AM"}})
        EXPECT_EQ(formatMinuteOfDay(m, false), text) << m;
    for (auto [m, text] : {std::pair<int, const char *>{0, "00:00"}, {545, "09:05"}, {1290, "21:30"}})
        EXPECT_EQ(formatMinuteOfDay(m, true), text) << m;
}

using planner_test::Zone;

TEST(FocusStatsTable, AcrossAMonthAndAYearEnd)
{
    // One zone ahead of UTC and one behind, because days must be local. In Los Angeles 23:50 on 1
    // January is already 2 January in UTC, so grouping by UTC date would move that session.
    for (const char *zone : {"Asia/Kolkata", "America/Los_Angeles"}) {
        Zone here(zone);
        EXPECT_EQ(FocusStats::from({}, QDateTime::currentDateTime()), FocusStats{}) << zone;

        const QDateTime now(QDate(2027, 1, 2), QTime(8, 0));
        // Steps back by calendar date and then sets the time, so the offset crosses the month and
        // year end without counting seconds.
        const auto at = [&](int daysBack, QTime time) { return QDateTime(now.date().addDays(-daysBack), time); };
        QList<FocusSessionRecord> h = {
            record("y1", at(1, QTime(23, 50)), 1800),           // yesterday late: counts wholly on its start day
            record("d2", at(2, QTime(10, 0)), 600),             // 31 December
            record("d3", at(3, QTime(10, 0)), 59),              // 30 December
            record("d3b", at(3, QTime(11, 0)), 59),             // two 59 s make a minute
            record("gap", at(5, QTime(10, 0)), 600),            // after a day without any
            record("open", at(4, QTime(10, 0)), 300, false),    // not completed: no streak
            record("old", at(30, QTime(10, 0)), 1200, true, 4), // in the totals only
        };
        FocusStats s = FocusStats::from(h, now);
        // A day without a session so far today does not break the streak; counting starts from
        // yesterday. It stops at 29 December, which has only the unfinished session, so 28
        // December is not reached.
        EXPECT_EQ(s.streakDays, 3) << zone << ": yesterday, 31 and 30 December";
        // The session begun at 23:50 runs 30 minutes, to 00:20 today, yet none of it is credited
        // to today.
        EXPECT_EQ(s.todayFocusedSeconds, 0);
        EXPECT_EQ(s.totalSessions, 7);
        EXPECT_EQ(s.completedSessions, 6);
        EXPECT_EQ(s.totalBlockedAttempts, 4);
        EXPECT_EQ(s.totalFocusedSeconds, 1800 + 600 + 59 + 59 + 600 + 300 + 1200);
        // Oldest day first, today last, covering 27 December to 2 January. Seconds are summed per
        // day before dividing: 59 + 59 = 118 gives 1 minute. The unfinished 300 s still count as 5
        // minutes.
        EXPECT_EQ(s.last7DaysMinutes, (std::array<qint64, 7>{0, 10, 5, 1, 10, 30, 0})) << zone;

        h << record("today", QDateTime(now.date(), QTime(7, 0)), 59);
        s = FocusStats::from(h, now);
        // A completed session extends the streak even when it is too short to show as a minute.
        EXPECT_EQ(s.streakDays, 4) << zone;
        EXPECT_EQ(s.todayFocusedSeconds, 59);
        EXPECT_EQ(s.last7DaysMinutes[6], 0) << "59 seconds are no minute";
    }
}

} // namespace focus_records_test
