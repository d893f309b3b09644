// The focus view model over the real repository and a scripted native side
// on a clock the test moves: sessions by the clock, their records, presets,
// apps, schedules, the desktop without a blocker, and sign-out.
#include "focus_mode/focus_native_side.h"
#include "support/coro_wait.h"
#include "view_model/focus_mode_view_model.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace focus_view_model_test {

using focus_test::NativeSide;

// Tests the focus view model alone, with no screen, by moving a manual clock and scripting what
// the blocker answers. Each test builds its own view model through make() or ready(), so a restart
// can be played by destroying one and building the next over the same stored preferences. Time
// passes only when a test moves the clock, and deliver() then runs the event loop so that ticks
// and waiting coroutines go on. Results are read from the view model, from the repository and from
// the calls the native side recorded. Methods that can be refused return a message, or nullopt
// when they succeeded.
void deliver()
{
    // One handled event can post another, for instance when a tick resumes a coroutine, so a
    // single pass could stop halfway. Four rounds let such short chains run out.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class FocusViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedPreferenceManager().clear();
        // A fixed start of nine in the morning, local time, handed to the clock as UTC; now()
        // turns it back. Expected end times can thus be worked out exactly, whatever the time
        // zone.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)).toUTC());
    }
    void TearDown() override
    {
        // The view model goes first, while the native side that answers its calls is still there,
        // and the preferences are wiped last.
        vm.reset();
        native.reset();
        SharedPreferenceManager().clear();
    }
    FocusModeViewModel &make()
    {
        // The new view model is built before the assignment destroys the old one, and references
        // to the old one are dead afterwards. A test that plays a closed app therefore calls
        // vm.reset() itself first. The id counter runs on across view models, so ids do not repeat
        // within a test.
        vm = std::make_unique<FocusModeViewModel>(FocusModeRepository::getInstance(), clock,
                                                  [this] { return QStringLiteral("uuid-%1").arg(++ids); });
        return *vm;
    }
    // A blocker that can do everything, a loaded view model with one app chosen.
    FocusModeViewModel &ready()
    {
        // The native side has to be scripted before the refresh, which reads capabilities and
        // permissions from it. The app is chosen after the refresh, once the stored selection has
        // been read.
        native.emplace();
        native->everything();
        FocusModeViewModel &m = make();
        test_env::wait(m.refresh());
        test_env::wait(m.toggleApp("com.game"));
        return m;
    }
    void advance(qint64 ms)
    {
        // Moves in steps of at most a second and lets the events run after each, so the ticker
        // sees each second pass. 2500 ms becomes 1000, 1000 and 500.
        for (qint64 done = 0; done < ms; done += 1000) {
            clock.advance(std::min<qint64>(1000, ms - done));
            deliver();
        }
    }
    QDateTime now() const { return clock.now().toLocalTime(); }
    // Works on the view model of the moment, so it can also be used after make() has replaced one.
    std::optional<QString> start() { return test_env::wait(vm->startSession()); }

    // Declared before the view model, which is built on this clock: members are destroyed in
    // reverse order, so the clock outlives it.
    ManualClock clock;
    std::optional<NativeSide> native;
    std::unique_ptr<FocusModeViewModel> vm;
    FocusModeRepository &repo = FocusModeRepository::getInstance();
    // Raised before use, so the first id drawn in a test is "uuid-1"; several tests name ids on
    // that basis.
    int ids = 0;
};

// This desktop: nothing on the channel. Focus mode is unavailable, yet the
// stored lists are read, so a write of a whole list keeps what was stored.
TEST_F(FocusViewModelTest, WithoutABlockerStoredListsAreReadAndKept)
{
    // Everything is stored before the view model exists, so whatever it holds later must come from
    // reading these lists.
    repo.saveSchedules({{"old", "Morning", {1}, 360, 60, true}});
    repo.saveCustomPresets({{"custom_old", "Sprint", 20, false}});
    repo.saveSelectedPackages({"com.kept"});
    repo.addToHistory({{"r1", "Pomodoro", now().addDays(-1), now().addDays(-1).addSecs(1500), 1500, 1500, true, 0, {}}});
    FocusModeViewModel &m = make();
    test_env::wait(m.refresh());
    EXPECT_FALSE(m.isSupported());
    EXPECT_TRUE(m.isLoaded());
    EXPECT_EQ(m.history().size(), 1);
    EXPECT_EQ(m.stats().completedSessions, 1);

    // The list is stored although the call to the blocker throws: further down the repository
    // holds two schedules, the old and the new.
    EXPECT_THROW(test_env::wait(m.saveSchedule({"new", "Evening", {5}, 1080, 60, true})), ChannelNotImplemented)
        << "not implemented is no native error: it reaches the caller";
    test_env::wait(m.addCustomPreset("Long", 60));
    test_env::wait(m.toggleApp("com.new"));
    EXPECT_EQ(repo.getSchedules().size(), 2);
    EXPECT_EQ(repo.getCustomPresets().size(), 2);
    EXPECT_EQ(repo.getSelectedPackages(), (QStringList{"com.kept", "com.new"}));
    // An app is chosen by now, so the permissions, which nobody can report here, are what stops
    // the start.
    EXPECT_EQ(test_env::wait(m.startSession()), "Grant the permissions above to start blocking apps.");
}

TEST_F(FocusViewModelTest, StartIsGatedInOrder)
{
    native.emplace();
    // Only the capabilities are scripted at first; permissions are added one at a time below, and
    // read again after each change, so that each refusal has a single cause.
    native->reply("getCapabilities", QVariantMap{{"canListApps", true}});
    FocusModeViewModel &m = make();
    test_env::wait(m.refresh());
    test_env::wait(m.toggleApp("com.game"));
    EXPECT_EQ(start(), "Grant the permissions above to start blocking apps.") << "an empty permission map";
    native->reply("getPermissionStatus", QVariantMap{{"usageAccess", true}});
    test_env::wait(m.refreshPermissions());
    EXPECT_EQ(start(), "Grant the permissions above to start blocking apps.") << "overlay missing";
    native->reply("getPermissionStatus", QVariantMap{{"usageAccess", true}, {"overlay", true}});
    test_env::wait(m.refreshPermissions());
    // Both permissions are held now, which leaves the empty selection as the one reason to refuse.
    test_env::wait(m.clearSelection());
    EXPECT_EQ(start(), "Choose at least one app to block.");
    test_env::wait(m.toggleApp("com.game"));
    EXPECT_EQ(start(), std::nullopt);
    // The start just before succeeded, so this second one must be turned away and leave the
    // running session alone.
    EXPECT_EQ(start(), "A focus session is already running.");
}

TEST_F(FocusViewModelTest, TheSystemPickersCountsAreASelection)
{
    native.emplace();
    native->reply("getPermissionStatus", QVariantMap{{"usageAccess", true}, {"overlay", true}});
    // No package is chosen by name in this test: the two categories alone make it a selection, and
    // the count is 0 + 2 + 0 = 2.
    native->reply("getSelectionSummary", QVariantMap{{"apps", 0}, {"categories", 2}, {"webDomains", 0}});
    FocusModeViewModel &m = make();
    test_env::wait(m.refresh());
    EXPECT_TRUE(m.hasSelection());
    EXPECT_EQ(m.selectedAppCount(), 2);
    EXPECT_EQ(m.selectionDescription(), "2 categories");
    // An empty reply stands for a picker closed without a choice, which is neither an error nor a
    // new selection.
    native->reply("pickApps", QVariant());
    EXPECT_EQ(test_env::wait(m.pickAppsWithSystemPicker()), std::nullopt);
    EXPECT_EQ(m.selectedAppCount(), 2) << "a cancelled picker changes nothing";
}

TEST_F(FocusViewModelTest, PauseKeepsTheTimeResumeMovesTheEndEndEarlyRecords)
{
    FocusModeViewModel &m = ready();
    ASSERT_EQ(start(), std::nullopt);
    // The blocker is given the moment of the end, in milliseconds, and not a length: 1500 seconds
    // from now for the 25 minutes.
    EXPECT_EQ(native->callsOf("startSession").last().arguments.toMap().value("endAt").toLongLong(),
              now().addSecs(1500).toMSecsSinceEpoch());
    EXPECT_EQ(m.activeSession()->label, "Pomodoro");
    EXPECT_EQ(repo.getLastDurationMinutes(), 25);
    advance(600'000);
    // 1500 - 600 = 900 seconds are left after ten minutes.
    EXPECT_EQ(m.remainingSeconds(), 900);
    EXPECT_EQ(test_env::wait(m.pauseSession()), std::nullopt);
    EXPECT_FALSE(m.isTicking());
    // An hour goes by while paused. The remaining time must not follow the clock, neither in the
    // view model nor when the session is asked directly with the current time.
    advance(3'600'000);
    EXPECT_EQ(m.remainingSeconds(), 900);
    EXPECT_EQ(m.activeSession()->remainingSeconds(now()), 900) << "however long the pause";
    const QDateTime resumedAt = now();
    EXPECT_EQ(test_env::wait(m.resumeSession()), std::nullopt);
    // The end is worked out afresh from what was left. Started at 9:00 and paused from 9:10 to
    // 10:10, the session now ends at 10:25 and no longer at 9:25.
    EXPECT_EQ(native->callsOf("startSession").last().arguments.toMap().value("endAt").toLongLong(),
              resumedAt.addSecs(900).toMSecsSinceEpoch());
    // A resume arms the blocker under the same id, so it stays one session with one record.
    EXPECT_EQ(native->callsOf("startSession").last().arguments.toMap().value("sessionId"), m.activeSession()->id);
    EXPECT_TRUE(m.isTicking());

    native->reply("stopSession", QVariantMap{{"blockedAttempts", 2}});
    test_env::wait(m.endSession());
    const auto finished = m.consumeLastFinished();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->completed);
    // The hour of the pause does not count: 1500 planned less 900 left gives 600 seconds of focus.
    EXPECT_EQ(finished->focusedSeconds, 600);
    EXPECT_EQ(finished->plannedSeconds, 1500);
    EXPECT_EQ(finished->endedAt, now());
    EXPECT_EQ(finished->blockedAttempts, 2);
    EXPECT_FALSE(m.consumeLastFinished()) << "handed over once";
    EXPECT_FALSE(repo.getActiveSession());
    EXPECT_EQ(repo.getHistory().size(), 1);
    EXPECT_FALSE(m.isTicking());
}

TEST_F(FocusViewModelTest, TheTickerFinishesByTheClock)
{
    FocusModeViewModel &m = ready();
    m.setDuration(5);
    ASSERT_EQ(start(), std::nullopt);
    // A late timer loses no time: one jump of four minutes, then the rest.
    clock.advance(240'000);
    // The time left comes from the clock and not from counting ticks: after one jump of 240
    // seconds, 300 - 240 = 60 remain.
    deliver();
    EXPECT_EQ(m.remainingSeconds(), 60);
    advance(60'000);
    ASSERT_FALSE(m.activeSession());
    const auto finished = m.consumeLastFinished();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->completed);
    // Five minutes planned and all of them run through, so 300 seconds are credited and the
    // session counts as completed.
    EXPECT_EQ(finished->focusedSeconds, 300);
    EXPECT_EQ(m.stats().completedSessions, 1);
}

// The app was closed during a session: on the next start it is finished
// (after its end) or armed again with the same id (before it).
TEST_F(FocusViewModelTest, ASessionOutlivesARestart)
{
    FocusModeViewModel &first = ready();
    ASSERT_EQ(start(), std::nullopt);
    // The id and the planned end are copied out, because the reset below destroys the view model
    // and its session with it.
    const QString id = first.activeSession()->id;
    const QDateTime plannedEnd = *first.activeSession()->endAt();
    vm.reset();

    clock.advance(600'000);
    FocusModeViewModel &again = make();
    test_env::wait(again.refresh());
    ASSERT_TRUE(again.activeSession());
    EXPECT_EQ(native->callsOf("startSession").last().arguments.toMap().value("sessionId"), id) << "armed again";
    // The ten minutes without a view model count as focus time, since the session went on by the
    // clock: 1500 - 600 = 900.
    EXPECT_EQ(again.remainingSeconds(), 900);
    EXPECT_TRUE(again.isTicking());
    vm.reset();

    // It is now 10:10, well past the planned end at 9:25, so the next refresh has to finish the
    // session instead of arming it.
    clock.advance(3'600'000);
    FocusModeViewModel &late = make();
    int notified = 0;
    // Connected before the refresh, so that each change signal it sends is counted.
    QObject::connect(&late, &FocusModeViewModel::changed, [&] { ++notified; });
    test_env::wait(late.refresh());
    EXPECT_FALSE(late.activeSession());
    const auto finished = late.consumeLastFinished();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->completed);
    // Credit stops at the planned length and the record ends at the planned moment, not at the
    // time when the app was opened again.
    EXPECT_EQ(finished->focusedSeconds, 1500);
    EXPECT_EQ(finished->endedAt, plannedEnd);
    EXPECT_EQ(notified, 1) << "the refresh tells once, with the record there";
    EXPECT_EQ(repo.getHistory().size(), 1);
}

TEST_F(FocusViewModelTest, DurationsAndPresets)
{
    FocusModeViewModel &m = ready();
    // Lengths are held between 5 and 180 minutes: 3 is raised to 5 and 200 is cut to 180.
    for (auto [given, kept] : {std::pair{3, 5}, {200, 180}}) {
        m.setDuration(given);
        EXPECT_EQ(m.durationMinutes(), kept);
    }
    m.selectPreset(FocusModeViewModel::builtInPresets()[1]);
    // Setting the length the preset already has keeps it selected; a different length, 30, lets go
    // of it.
    m.setDuration(25);
    EXPECT_EQ(m.selectedPresetId(), "pomodoro");
    m.setDuration(30);
    EXPECT_FALSE(m.selectedPresetId());

    // The name is trimmed, the 2 minutes become 5, and the new preset is selected at once. No
    // session was started here, so its id takes the first number, "uuid-1", behind the "custom_"
    // prefix.
    test_env::wait(m.addCustomPreset("  Sprint  ", 2));
    ASSERT_EQ(m.customPresets().size(), 1);
    EXPECT_EQ(m.customPresets()[0].name, "Sprint");
    EXPECT_EQ(m.customPresets()[0].minutes, 5);
    EXPECT_EQ(m.selectedPresetId(), "custom_uuid-1");
    EXPECT_EQ(m.durationMinutes(), 5);
    // Four built-in presets and the one just added.
    EXPECT_EQ(m.presets().size(), 5);
    test_env::wait(m.deleteCustomPreset("custom_uuid-1"));
    EXPECT_FALSE(m.selectedPresetId());
    // Deleting the selected preset drops the selection but leaves the chosen length as it was.
    EXPECT_EQ(m.durationMinutes(), 5);
    EXPECT_TRUE(repo.getCustomPresets().isEmpty());

    // Only the length is stored here. The refresh finds the preset again by matching it, and 50
    // minutes belongs to "deep".
    repo.saveLastDurationMinutes(50);
    FocusModeViewModel &reread = make();
    test_env::wait(reread.refresh());
    EXPECT_EQ(reread.selectedPresetId(), "deep");
}

TEST_F(FocusViewModelTest, NativeErrorsAndTheirMessages)
{
    FocusModeViewModel &m = ready();
    struct Case {
        const char *code, *message;
    };
    // Two different codes share one message, and the last one, which is not known, falls back to
    // the general text.
    for (const Case c : {Case{"PERMISSION_DENIED", "Focus Mode needs the permissions listed above to block apps."},
                         Case{"CANCELLED", "Screen Time access was not granted."},
                         Case{"RESTRICTED", "Screen Time is restricted on this device, e.g. by parental controls."},
                         Case{"UNAVAILABLE", "Screen Time access isn't available in this version of the app yet."},
                         Case{"AUTH_FAILED", "Screen Time access isn't available in this version of the app yet."},
                         Case{"UNSUPPORTED", "This isn't supported on this device."}, Case{"E42", "Something went wrong"}}) {
        native->fail("startSession", c.code);
        // Counted before the start, so that the difference below belongs to this start alone. It
        // must be 1 for PERMISSION_DENIED, where the permissions are read again, and 0 for the
        // other codes; the comparison treats true as 1.
        const int permissionReads = native->callsOf("getPermissionStatus").size();
        EXPECT_EQ(start(), c.message) << c.code;
        EXPECT_FALSE(m.activeSession()) << c.code;
        EXPECT_EQ(native->callsOf("getPermissionStatus").size() - permissionReads, QString(c.code) == "PERMISSION_DENIED")
            << c.code;
    }
    native->reply("requestPermission", false);
    EXPECT_EQ(test_env::wait(m.requestPermission("overlay")), "Couldn't open Settings. Please enable it for this app manually.");
}

TEST_F(FocusViewModelTest, SchedulesSyncTheEnabledOnes)
{
    FocusModeViewModel &m = ready();
    EXPECT_EQ(test_env::wait(m.saveSchedule({"a", "Evening", {1, 3, 5}, 1080, 60, true})), std::nullopt);
    EXPECT_EQ(test_env::wait(m.saveSchedule({"b", "Night", {2}, 1380, 120, false})), std::nullopt);
    // Saving under an id that exists replaces that schedule, so "a" is switched off in its place
    // and the list stays at two.
    EXPECT_EQ(test_env::wait(m.saveSchedule(m.schedules()[0].copyWith(false))), std::nullopt);
    EXPECT_EQ(m.schedules().size(), 2);
    EXPECT_FALSE(m.schedules()[0].enabled);
    const QString sent = native->callsOf("setSchedules").last().arguments.toMap().value("schedulesJson").toString();
    // "b" was saved switched off and "a" has just been, so an empty list is sent, which tells the
    // blocker to drop what it had.
    EXPECT_EQ(sent, "[]") << "only enabled schedules reach the blocker";
    native->fail("setSchedules", "UNSUPPORTED");
    // The schedule is removed and stored before the blocker refuses, so the message is returned
    // although the deletion stands.
    EXPECT_EQ(test_env::wait(m.deleteSchedule("b")), "This isn't supported on this device.");
    EXPECT_EQ(repo.getSchedules().size(), 1) << "stored and shown all the same";
}

TEST_F(FocusViewModelTest, InstalledAppsTrimTheSelection)
{
    FocusModeViewModel &m = ready();
    // Chosen but missing from the installed apps below, so loading them must drop it from the
    // selection, in memory and in storage.
    test_env::wait(m.toggleApp("com.gone"));
    native->reply("getInstalledApps", QVariantList{QVariantMap{{"packageName", "com.game"}, {"label", "Game"}},
                                                   QVariantMap{{"packageName", "com.chat"}}});
    test_env::wait(m.loadInstalledApps());
    EXPECT_EQ(m.selectedPackages(), QStringList{"com.game"});
    EXPECT_EQ(repo.getSelectedPackages(), QStringList{"com.game"});
    // This app came without a label, so its package name is shown instead.
    EXPECT_EQ(m.installedApps()[1].label, "com.chat");
    EXPECT_EQ(m.selectionDescription(), "1 app selected");
    const int loads = native->callsOf("getInstalledApps").size();
    test_env::wait(m.loadInstalledApps());
    EXPECT_EQ(native->callsOf("getInstalledApps").size(), loads) << "loaded once unless forced";
}

// A session ending while the scheduled sessions are being imported: both
// additions reach the history.
TEST_F(FocusViewModelTest, ASessionEndingDuringTheImportLosesNoRecord)
{
    FocusModeViewModel &m = ready();
    ASSERT_EQ(start(), std::nullopt);
    // The scheduled session ran from two hours ago to one hour ago: 3'600'000 ms are its 60
    // planned minutes.
    const qint64 startMs = now().addSecs(-7200).toMSecsSinceEpoch();
    native->reply("consumeCompletedScheduledSessions",
                  QStringLiteral(R"([{"startAt": %1, "endAt": %2, "key": "sched-1", "plannedMinutes": 60}])")
                      .arg(startMs).arg(startMs + 3'600'000));
    // Holds the refresh at the import, so the session can be ended while the refresh is waiting.
    AwaitableValue<> gate = native->gate("consumeCompletedScheduledSessions");
    bool refreshed = false;
    // The coroutine takes what it uses as arguments: a capturing lambda's
    // closure is gone once this statement ends, while the coroutine waits on.
    auto refreshing = [](FocusModeViewModel &m, bool &refreshed) -> QCoro::Task<> {
        co_await m.refresh();
        refreshed = true;
    }(m, refreshed);
    deliver();
    // The ended session is written while the import is still waiting. If the import then saved a
    // history it had read before the wait, this record would be overwritten.
    test_env::wait(m.endSession());
    gate.set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshed; }, 20000));
    QStringList ids;
    for (const auto &r : repo.getHistory()) ids << r.id;
    EXPECT_EQ(ids.size(), 2);
    EXPECT_TRUE(ids.contains("sched-1"));
    // The running session drew the first id of the test, so this is its record; the other carries
    // the key the blocker sent.
    EXPECT_TRUE(ids.contains("uuid-1"));
}

TEST_F(FocusViewModelTest, SignOutMidSessionWritesNothingAndForgetsAll)
{
    FocusModeViewModel &m = ready();
    ASSERT_EQ(start(), std::nullopt);
    advance(3000);
    // A first session is ended so that a finished record is waiting, and a second is started, so
    // sign-out meets both a leftover dialog and a running session.
    test_env::wait(m.endSession());
    ASSERT_EQ(start(), std::nullopt);
    ASSERT_TRUE(m.lastFinished());
    // Sign-out clears the preferences first, then awaits this step.
    SharedPreferenceManager().clear();
    // The loop would pass without doing anything if no step had this name, so the flag proves that
    // one ran.
    bool stepRan = false;
    for (const auto &step : SignOutRegistry::instance().steps())
        if (step.name == "focus mode") {
            test_env::wait(step.step());
            stepRan = true;
        }
    ASSERT_TRUE(stepRan);
    EXPECT_FALSE(m.activeSession());
    EXPECT_FALSE(m.isTicking());
    EXPECT_TRUE(m.history().isEmpty());
    EXPECT_TRUE(m.selectedPackages().isEmpty());
    EXPECT_FALSE(m.lastFinished()) << "the next student never sees the last one's dialog";
    EXPECT_FALSE(m.isLoaded());
    EXPECT_GE(native->callsOf("clearAll").size(), 1) << "the native side is told";
    // Five more seconds by the clock: a ticker still running after sign-out would show itself here
    // by writing to the emptied store.
    advance(5000);
    EXPECT_TRUE(repo.getHistory().isEmpty()) << "no record of the session cut short";
    EXPECT_FALSE(repo.getActiveSession());
}

// Sign-out while the blocker is still answering an end, a resume or a
// start: the answer that comes after belongs to nobody. No record, no
// running session, nothing stored for the next student.
TEST_F(FocusViewModelTest, AnAnswerArrivingAfterSignOutChangesNothing)
{
    FocusModeViewModel &m = ready();
    const auto signOut = [&] {
        SharedPreferenceManager().clear();
        for (const auto &step : SignOutRegistry::instance().steps())
            if (step.name == "focus mode") test_env::wait(step.step());
    };
    enum class Midway { end, resume, start };
    for (const Midway midway : {Midway::end, Midway::resume, Midway::start}) {
        SCOPED_TRACE(int(midway));
        // One view model serves all three rounds, and each round ends signed out. It is therefore
        // loaded again, and the app is chosen again, before the next.
        test_env::wait(m.refresh());
        if (m.selectedPackages().isEmpty()) test_env::wait(m.toggleApp("com.game"));
        // The start round must have no session yet, as the start itself is the call that will be
        // interrupted.
        if (midway != Midway::start) ASSERT_EQ(start(), std::nullopt);
        if (midway == Midway::resume) ASSERT_EQ(test_env::wait(m.pauseSession()), std::nullopt);
        advance(2000);
        // A resume arms the blocker through startSession too, so two of the three cases wait on
        // the same method.
        const QString method = midway == Midway::end ? "stopSession" : "startSession";
        // Set after the session of this round was started and paused; an earlier gate would hold
        // up those calls instead. The count is taken here for the same reason, to leave them out.
        AwaitableValue<> gate = native->gate(method);
        const int before = native->callsOf(method).size();
        bool answered = false;
        // Model, case and flag are passed as arguments because the coroutine outlives the closure
        // that started it.
        auto acting = [](FocusModeViewModel &m, Midway midway, bool &answered) -> QCoro::Task<> {
            if (midway == Midway::end) co_await m.endSession();
            else if (midway == Midway::resume) co_await m.resumeSession();
            else co_await m.startSession();
            answered = true;
        }(m, midway, answered);
        // One more call than before shows that the request has reached the blocker and is waiting
        // there, so the sign-out falls between question and answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return native->callsOf(method).size() > before; }, 20000));
        signOut();
        gate.set();
        // The coroutine writes to a local variable of this round, so it has to finish before the
        // round ends; only then are the effects of the late answer checked.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 20000));
        EXPECT_FALSE(m.activeSession());
        EXPECT_FALSE(m.isTicking());
        EXPECT_FALSE(m.lastFinished());
        EXPECT_TRUE(m.history().isEmpty());
        EXPECT_TRUE(repo.getHistory().isEmpty());
        EXPECT_FALSE(repo.getActiveSession());
        // A start that succeeds stores its length, so an empty value here shows that the late
        // answer did not get that far.
        EXPECT_FALSE(repo.getLastDurationMinutes());
    }
}

} // namespace focus_view_model_test
