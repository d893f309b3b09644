// What the focus screens show of the one view model, and their busy flag,
// over the real repository and a scripted native side.
#include "focus_mode/focus_native_side.h"
#include "screens/focus_mode/focus_screen_state.h"
#include "support/coro_wait.h"

#include <QTest>
#include <gtest/gtest.h>

namespace focus_screen_state_test {

using focus_test::NativeSide;

// Drives the state object behind the focus screens without any page, and checks the texts, rows
// and figures it derives from the shared view model. Data goes in through the repository or the
// state's own calls, and comes out of its lists, labels and the finished signal. Calls such as
// submitSchedule and addPreset answer at once whether the input is accepted, while the saving goes
// on afterwards, so tests wait for the busy flag or the list. The view model is one object for all
// tests, which is why it is emptied both before and after each.
class FocusScreenStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_env::wait(FocusModeViewModel::getInstance().clearOnLogout());
        SharedPreferenceManager().clear();
    }
    void TearDown() override
    {
        test_env::wait(FocusModeViewModel::getInstance().clearOnLogout());
        SharedPreferenceManager().clear();
    }
    // Building the state is enough to set off its first load; this waits up to 20 seconds for it.
    // A failed wait is reported with EXPECT, since an ASSERT cannot be used in a function that
    // returns a value.
    std::unique_ptr<FocusScreenState> open()
    {
        auto state = std::make_unique<FocusScreenState>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->loaded(); }, 20000));
        return state;
    }
    FocusSessionRecord record(const QString &id, const QDateTime &start, qint64 focused, bool completed, qint64 blocked = 0,
                              FocusSessionSource source = FocusSessionSource::manual)
    {
        // The planned length is fixed at 1500 seconds and the end is the start plus the focused
        // time, so a test varies only what its figures depend on.
        return {id, "Pomodoro", start, start.addSecs(focused), 1500, focused, completed, blocked, source};
    }
    FocusModeRepository &repo = FocusModeRepository::getInstance();
};

TEST_F(FocusScreenStateTest, HistoryFigures)
{
    NativeSide native;
    native.everything();
    const QDateTime today(QDate::currentDate(), QTime(0, 30));
    QList<FocusSessionRecord> h{record("s", QDateTime(QDate(2026, 2, 3), QTime(9, 5)), 600, false, 3, FocusSessionSource::scheduled)};
    // Six unfinished sessions from 20 to 25 days back. They count in the completion rate but fall
    // outside the week, whose total therefore comes from the record of today alone.
    for (int i = 0; i < 6; ++i) h << record(QString::number(i), today.addDays(-20 - i), 60, false);
    h << record("done", today, 31 * 60, true);
    repo.addToHistory(h);
    auto state = open();
    QStringList values;
    for (const QVariant &t : state->statTiles()) values << t.toMap().value("value").toString();
    // The eight are the scheduled record, the six old ones and the one completed today: 1 / 8 =
    // 12.5%.
    EXPECT_EQ(values.at(3), "13%") << "1 of 8 rounds half up";
    EXPECT_EQ(values.size(), 5) << "the blocker counts attempts";
    EXPECT_EQ(state->weekTop(), 60) << "31 goes to the next 30";
    EXPECT_EQ(state->weekTotal(), "31m focused this week");
    EXPECT_EQ(state->weekBars().last().toMap().value("label"), "Today");
    const QVariantList rows = state->sessionRows();
    // This record was added first and is listed last, while the one of today, added last, heads
    // the rows.
    EXPECT_EQ(rows.last().toMap().value("subtitle"), "Tue, 3 Feb · 9:05 AM · Scheduled · 3 blocked");
    EXPECT_EQ(rows.last().toMap().value("trailing"), "10m / 25m");
    // A completed session shows its focused time alone, here 31 minutes, though 25 were planned.
    EXPECT_EQ(rows.first().toMap().value("trailing"), "31m");
}

TEST_F(FocusScreenStateTest, SchedulesPresetsAndTheBusyFlag)
{
    auto state = open(); // nothing on the channel here
    EXPECT_FALSE(state->supported());
    // The days arrive as an unordered set and must still be written in the order of the week.
    EXPECT_EQ(FocusScreenState::daysText({5, 1, 3}), "Mon, Wed, Fri");
    EXPECT_EQ(FocusScreenState::daysText({1, 2, 3, 4, 5, 6, 7}), "Every day");
    // An empty id asks for a new draft with its defaults; minute 1080 is 18 * 60, six in the
    // evening.
    EXPECT_EQ(state->scheduleDraft("").value("name"), "Study time");
    EXPECT_EQ(state->scheduleDraft("").value("startMinute"), 1080);

    // A save the channel cannot take throws: the flag still clears, the list still holds it.
    QVariantMap late = state->scheduleDraft("");
    late.insert("startMinute", 23 * 60);
    // 23:00 is minute 1380, and 1380 + 120 = 1500 lies past midnight: 1500 - 1440 = 60, so the
    // range must end at one o'clock.
    late.insert("durationMinutes", 120);
    // True means the draft was accepted, not that the blocker took it; the failure comes later,
    // while the busy flag is up.
    EXPECT_TRUE(state->submitSchedule(late));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 20000));
    ASSERT_EQ(state->scheduleRows().size(), 1);
    EXPECT_EQ(state->scheduleRows()[0].toMap().value("range").toString(),
              FocusScreenState::timeOfDay(23 * 60) + " – " + FocusScreenState::timeOfDay(60));
    EXPECT_EQ(formatMinuteOfDay(23 * 60, false) + " – " + formatMinuteOfDay(25 * 60, false), "11:00 PM – 1:00 AM");
    QVariantMap empty = state->scheduleDraft("");
    empty.insert("days", QVariantList());
    EXPECT_FALSE(state->submitSchedule(empty)) << "no day: the editor stays open";
    empty = state->scheduleDraft("");
    empty.insert("name", "   ");
    EXPECT_FALSE(state->submitSchedule(empty));

    struct Case {
        const char *name, *minutes;
        bool added;
    };
    // Empty, zero and blank-name input is refused. 500 is accepted and cut to 180, and so is
    // 99999999999, which fits 64 bits though not an int. The last has twenty digits, which is too
    // many even for 64 bits, so it does not read as a number.
    for (const Case c : {Case{"Sprint", "", false}, Case{"Sprint", "0", false}, Case{"   ", "20", false}, Case{"Long", "500", true},
                         Case{"Huge", "99999999999", true}, Case{"Huger", "99999999999999999999", false}})
        EXPECT_EQ(state->addPreset(c.name, c.minutes), c.added) << c.name << " " << c.minutes;
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusModeViewModel::getInstance().customPresets().size() == 2; }, 20000));
    EXPECT_EQ(FocusModeViewModel::getInstance().customPresets()[1].minutes, 180) << "a number past int's range is still many minutes";
    EXPECT_EQ(state->durationMinutes(), 180);
    EXPECT_EQ(state->deleteTitle(FocusModeViewModel::getInstance().customPresets()[0].id), "Delete \"Long\"?");
}

TEST_F(FocusScreenStateTest, FinishedDialogOnceAndTheStatusLine)
{
    NativeSide native;
    native.everything();
    native.reply("stopSession", QVariantMap{{"blockedAttempts", 1}});
    FocusScreenState history; // another focus screen, opened first, leaves the record to this one
    auto state = open();
    // Of the two states only this one is marked to show the dialog, and so only this one may take
    // the record, which is handed over once.
    state->setProperty("showsFinished", true);
    test_env::wait(FocusModeViewModel::getInstance().toggleApp("com.game"));
    // The test above leaves 180 minutes behind, so without this choice the start label would
    // depend on which test ran before.
    state->selectPreset("pomodoro"); // the length outlives a sign-out
    QList<QVariantMap> dialogs;
    QObject::connect(state.get(), &FocusScreenState::finished, [&](const QVariantMap &d) { dialogs << d; });
    state->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->hasSession() && !state->busy(); }, 20000));
    EXPECT_EQ(state->statusLine(), "Blocking 1 distracting app");
    EXPECT_EQ(state->startLabel(), "Start 25 min focus");
    state->end();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->hasSession() && !state->busy(); }, 20000));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].value("title"), "Session ended");
    EXPECT_EQ(dialogs[0].value("body"), "You focused for 0m.\nFocus Mode blocked 1 distraction.");
    // A further change signal makes the screen look for a finished record again; the first has
    // been taken, so no second dialog may follow.
    emit FocusModeViewModel::getInstance().changed();
    EXPECT_EQ(dialogs.size(), 1) << "once per record";
}

// Opened by its path before the first refresh ended, a screen lists and
// saves nothing: a whole-list write then would replace the stored list.
TEST_F(FocusScreenStateTest, NothingListedOrSavedBeforeTheFirstRefresh)
{
    repo.saveSchedules({{"kept", "Morning", {1}, 360, 60, true}});
    repo.saveSelectedPackages({"com.kept"});
    NativeSide native;
    native.everything();
    // Holds back the answer to getCapabilities, which keeps the first refresh under way until
    // answer.set().
    AwaitableValue<> answer = native.gate("getCapabilities");
    FocusScreenState state;
    EXPECT_FALSE(state.loaded());
    // Each of these three calls would write a whole list. The stored lists have not been read yet,
    // so a write now would put a list without "kept" or "com.kept" in their place.
    EXPECT_FALSE(state.submitSchedule(state.scheduleDraft("")));
    state.toggleApp("com.new");
    state.toggleSchedule("kept", false);
    EXPECT_TRUE(state.appRows().isEmpty());
    answer.set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.loaded(); }, 20000));
    // With the refresh over, the stored data must be as it was seeded: one schedule, still
    // switched on, and one package.
    ASSERT_EQ(repo.getSchedules().size(), 1);
    EXPECT_TRUE(repo.getSchedules()[0].enabled);
    EXPECT_EQ(repo.getSelectedPackages(), QStringList{"com.kept"});
    EXPECT_EQ(state.scheduleRows().size(), 1);
}

} // namespace focus_screen_state_test
