// The focus screens in the whole program: unavailable on this desktop with
// the stored history still shown, and, with a scripted blocker on
// "focus_mode", a session run, paused and ended, presets and schedules.
#include "support/program_fixture.h"

#include "core/router/app_router.h"
#include "focus_mode/focus_native_side.h"
#include "screens/focus_mode/focus_screen_state.h"

#include <QTest>

namespace focus_road_test {

// Runs the program itself and drives the focus screens by taps and keys, then checks the result in
// three places: the items on the page, the one view model, and the repository behind it. Each test
// sets its scene first, as stored history or a scripted native side, and only then calls
// openFocus, because the screen loads once it is reached. From there a step is an input followed
// by a wait on the state it should bring about. The steps of a test build on one another, so a
// changed length, call count or selection affects the checks further down.
class FocusRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the next steps already wait on a coroutine and
        // touch the preferences. The view model is emptied before the preferences are, so the wipe
        // comes last and nothing stored remains when a test begins to seed its own data.
        ProgramTest::SetUp();
        // The one view model outlives a program run: start it afresh.
        test_env::wait(FocusModeViewModel::getInstance().clearOnLogout());
        SharedPreferenceManager().clear();
    }
    // Looks the state up in the page that is current at the time of the call, and gives null when
    // there is no page or the page holds no such object. The pointer belongs to that page, so it
    // is fetched again after moving to another route and back.
    FocusScreenState *state() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<FocusScreenState *>() : nullptr;
    }
    void openFocus()
    {
        // A stored session is put in place before the program starts, and the main route is
        // awaited before going on to the focus path. An ASSERT in here leaves just this helper,
        // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/focus-mode")));
        ASSERT_TRUE(arrive(QStringLiteral("FocusModeRoute")));
        // The state has to be looked up inside the wait: it may not exist yet when the route
        // arrives. Waiting for loaded() also means the first refresh is over, before which the
        // screen lists and saves nothing.
        ASSERT_TRUE(waitUntil([&] { return state() && state()->loaded(); }));
    }
    QString focusedName() const { return view->activeFocusItem() ? view->activeFocusItem()->objectName() : QString(); }
    bool tabTo(const QString &name, int most = 60)
    {
        // Stops as soon as the wanted item has the focus, so no Tab is sent if it is there
        // already. The limit turns an item that cannot be reached into a false result instead of
        // an endless loop.
        for (int i = 0; i < most && focusedName() != name; ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
        return focusedName() == name;
    }
    FocusModeRepository &repo = FocusModeRepository::getInstance();
};

TEST_F(FocusRoad, UnavailableHereWithTheStoredHistory)
{
    // Five past midnight today, so r1 runs to 0:30 and r2, 86400 seconds earlier, belongs to the
    // day before. Both are stored before the program opens, to be found by the first load.
    const QDateTime start(QDate::currentDate(), QTime(0, 5));
    repo.addToHistory({{"r1", "Pomodoro", start, start.addSecs(1500), 1500, 1500, true, 0, FocusSessionSource::manual},
                       {"r2", "Deep Work", start.addSecs(-86400), start.addSecs(-86400 + 600), 3000, 600, false, 0,
                        FocusSessionSource::manual}});
    ASSERT_NO_FATAL_FAILURE(openFocus());
    // No scripted native side exists in this test, so nothing answers on the channel and the
    // screen must report itself as unsupported.
    EXPECT_FALSE(state()->supported());
    EXPECT_NE(find(QStringLiteral("focusUnavailable")), nullptr);
    grabThemes(QStringLiteral("focus_mode"), QStringLiteral("unavailable"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusHistoryAction"), view->contentItem()),
                         [] { return appRouter().currentRouteName() == "FocusHistoryRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FocusHistoryRoute")));
    ASSERT_NE(find(QStringLiteral("focusSession_r1")), nullptr);
    ASSERT_NE(find(QStringLiteral("focusSession_r2")), nullptr);
    // r2 was planned for 3000 seconds and stopped after 600, and an unfinished session shows both
    // figures: 600 / 60 = 10 and 3000 / 60 = 50.
    EXPECT_EQ(find(QStringLiteral("focusSession_r2"))->findChild<QQuickItem *>("focusSessionTrailing")->property("text").toString(),
              "10m / 50m");
    grabThemes(QStringLiteral("focus_mode"), QStringLiteral("history"), {400, 1300});

    // Clearing, after its question.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusClearHistory"), view->contentItem()),
                         [&] { return find(QStringLiteral("zvConfirmPrimary"), view->contentItem(), 0) != nullptr; }));
    // The wait is on the repository, not the page, so the stored history itself must be gone
    // before the empty text is looked for.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvConfirmPrimary"), view->contentItem()), [&] { return repo.getHistory().isEmpty(); }));
    EXPECT_NE(find(QStringLiteral("focusNoSessions")), nullptr);
}

TEST_F(FocusRoad, ASessionPresetsAndSchedulesWithABlocker)
{
    // Has to stand before openFocus, because the first refresh asks it what the device can do. It
    // lives to the end of the test, as later steps change its answers and count its calls.
    focus_test::NativeSide native;
    native.everything();
    native.reply("getInstalledApps", QVariantList{QVariantMap{{"packageName", "com.game"}, {"label", "Game"}},
                                                  QVariantMap{{"packageName", "com.chat"}, {"label", "Chat"}}});
    // This answer comes into play when the session is ended: the 1 turns up in the finished dialog
    // as "1 distraction", in the singular.
    native.reply("stopSession", QVariantMap{{"blockedAttempts", 1}});
    ASSERT_NO_FATAL_FAILURE(openFocus());
    FocusScreenState *focus = state();
    ASSERT_TRUE(focus->supported());
    EXPECT_EQ(find(QStringLiteral("focusPermissionCard"), nullptr, 0), nullptr) << "every permission granted";

    // The apps, in the picker.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusChooseApps")), [] { return appRouter().currentRouteName() == "FocusAppPickerRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FocusAppPickerRoute")));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusApp_com.game")),
                         [&] { return FocusModeViewModel::getInstance().selectedPackages() == QStringList{"com.game"}; }));
    EXPECT_EQ(find(QStringLiteral("focusAppsDone"))->property("label").toString(), "Done · 1 selected");
    // The arrows walk the list with the ring in sight.
    const auto ringed = [&](const QString &name) {
        // Having the focus is not enough here. Qt Quick Controls sets visualFocus when the focus
        // came from the keyboard, so an arrow handler that moved the focus without a keyboard
        // reason would fail this check.
        QQuickItem *item = view->activeFocusItem();
        return item && item->objectName() == name && item->property("visualFocus").toBool();
    };
    ASSERT_TRUE(tabTo(QStringLiteral("focusApp_com.game")));
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_TRUE(ringed(QStringLiteral("focusApp_com.chat"))) << focusedName().toStdString();
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_TRUE(ringed(QStringLiteral("focusApp_com.game"))) << focusedName().toStdString();
    grabThemes(QStringLiteral("focus_mode"), QStringLiteral("apps"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusAppsDone")), [] { return appRouter().currentRouteName() == "FocusModeRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FocusModeRoute")));
    // Taken again from the page that is current now, as the pointer from before the picker is tied
    // to the page it was found in.
    focus = state();

    // A preset added by keyboard and by its dialog, then deleted.
    ASSERT_TRUE(tabTo(QStringLiteral("focusCustomPreset")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *name = find(QStringLiteral("focusPresetName"), view->contentItem());
    ASSERT_NE(name, nullptr);
    // Key clicks go to whatever has the focus, so typing waits until the dialog has given it to
    // the name field.
    ASSERT_TRUE(waitUntil([&] { return name->hasActiveFocus(); }));
    for (const char c : std::string("Sprint")) QTest::keyClick(view.get(), c);
    // The minutes are set as a property, which leaves the focus in the name field, and Return is
    // then pressed from there. 500 is beyond the longest length and is kept as 180, both in the
    // preset and as the chosen duration.
    find(QStringLiteral("focusPresetMinutes"), view->contentItem())->setProperty("text", "500");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return FocusModeViewModel::getInstance().customPresets().size() == 1; }));
    EXPECT_EQ(FocusModeViewModel::getInstance().durationMinutes(), 180);
    EXPECT_EQ(FocusModeViewModel::getInstance().customPresets()[0].minutes, 180);
    // The id is made at run time and is part of the chip's object name, so it must be read before
    // the chip can be found.
    const QString presetId = FocusModeViewModel::getInstance().customPresets()[0].id;
    ASSERT_TRUE(tabTo(QStringLiteral("focusPreset_") + presetId));
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvConfirmPrimary"), view->contentItem()),
                         [&] { return FocusModeViewModel::getInstance().customPresets().isEmpty(); }));
    // Going back to 25 minutes gives the slider step below a known start: 25 + 5 = 30.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusPreset_pomodoro")), [&] { return focus->durationMinutes() == 25; }));
    // The slider by keyboard: a step of five minutes leaves the preset.
    ASSERT_TRUE(tabTo(QStringLiteral("focusSlider")));
    QTest::keyClick(view.get(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return focus->durationMinutes() == 30; }));
    EXPECT_FALSE(FocusModeViewModel::getInstance().selectedPresetId());
    // The preset is chosen again so that the session below starts from pomodoro and its 25
    // minutes.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusPreset_pomodoro")), [&] { return focus->durationMinutes() == 25; }));
    grabThemes(QStringLiteral("focus_mode"), QStringLiteral("setup"), {400, 1300});

    // Started, paused, resumed and ended early: the finished dialog once.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusStart")), [&] { return focus->hasSession(); }));
    EXPECT_EQ(focus->statusLine(), "Blocking 1 distracting app");
    grabThemes(QStringLiteral("focus_mode"), QStringLiteral("running"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusPauseResume")), [&] { return focus->paused(); }));
    EXPECT_EQ(focus->statusLine(), "Paused — apps are unblocked");
    grabThemes(QStringLiteral("focus_mode"), QStringLiteral("paused"), {400, 1300});
    // Not being paused would also hold with no session at all, so the wait asks for both.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusPauseResume")), [&] { return !focus->paused() && focus->hasSession(); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusEnd")), [&] { return find(QStringLiteral("zvConfirmPrimary"), view->contentItem(), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvConfirmPrimary"), view->contentItem()), [&] { return !focus->hasSession(); }));
    QQuickItem *finished = find(QStringLiteral("focusFinishedTitle"), view->contentItem());
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->property("text").toString(), "Session ended");
    EXPECT_TRUE(find(QStringLiteral("focusFinishedBody"), view->contentItem())->property("text").toString().contains("Focus Mode blocked 1 distraction."));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("focusFinished"), view->contentItem(), 0); }));
    // Start, pause, resume and end make one session, and so one record in the stored history.
    EXPECT_EQ(repo.getHistory().size(), 1);

    // A refused start leaves no busy flag behind.
    native.fail("startSession", "PERMISSION_DENIED");
    // The third call: the first start, the resume, which calls startSession as well, and this
    // refused one. The call is counted before its answer has been dealt with, so the wait also
    // needs the busy flag to be down.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusStart")),
                         [&] { return native.callsOf("startSession").size() == 3 && !focus->busy(); }));
    EXPECT_FALSE(focus->hasSession());
    native.succeed("startSession");

    // Schedules: added, switched off, edited and deleted.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusSchedulesTile")), [] { return appRouter().currentRouteName() == "FocusSchedulesRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FocusSchedulesRoute")));
    // Asks the view model anew at each use, so the waits below see the list as it is then.
    const auto schedules = [] { return FocusModeViewModel::getInstance().schedules(); };
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusAddSchedule")), [&] { return find(QStringLiteral("focusScheduleEditor"), view->contentItem(), 0) != nullptr; }));
    EXPECT_EQ(find(QStringLiteral("focusScheduleName"), view->contentItem())->property("text").toString(), "Study time");
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusScheduleSave"), view->contentItem()), [&] { return schedules().size() == 1; }));
    // Days are numbered from Monday as 1, so a new schedule covers Monday to Friday unless
    // changed.
    EXPECT_EQ(schedules()[0].days, (QSet<int>{1, 2, 3, 4, 5}));
    const QString id = schedules()[0].id;
    ASSERT_NE(find(QStringLiteral("focusSchedule_") + id), nullptr);
    grabThemes(QStringLiteral("focus_mode"), QStringLiteral("schedules"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusScheduleSwitch_") + id), [&] { return !schedules()[0].enabled; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusSchedule_") + id), [&] { return find(QStringLiteral("focusScheduleEditor"), view->contentItem(), 0) != nullptr; }));
    // A day chip alters the draft in the editor and nothing in the view model until Save, so there
    // is no state to wait for here. The wait for day 6 after Save shows that the tap counted.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusDay_Sat"), view->contentItem()), [&] { return true; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusScheduleSave"), view->contentItem()), [&] { return schedules()[0].days.contains(6); }));
    // An edit must replace the schedule under its old id. A new id would leave the item names
    // built from it pointing at nothing.
    EXPECT_EQ(schedules()[0].id, id);
    EXPECT_FALSE(schedules()[0].enabled) << "editing keeps it off";
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusSchedule_") + id), [&] { return find(QStringLiteral("focusScheduleDelete"), view->contentItem(), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("focusScheduleDelete"), view->contentItem()), [&] { return schedules().isEmpty(); }));
    EXPECT_TRUE(repo.getSchedules().isEmpty());

    // The editor by keyboard: a day chip, then Save.
    ASSERT_TRUE(tabTo(QStringLiteral("focusAddSchedule")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(find(QStringLiteral("focusScheduleEditor"), view->contentItem()), nullptr);
    // Twenty Tabs at most, fewer than the usual sixty, to reach Sunday, which is day 7.
    ASSERT_TRUE(tabTo(QStringLiteral("focusDay_Sun"), 20));
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("focusScheduleSave"), 20));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return schedules().size() == 1 && schedules()[0].days.contains(7); }));
    // Storing the schedule and closing the editor are separate effects, so each is waited for.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("focusScheduleEditor"), view->contentItem(), 0); }));
}

} // namespace focus_road_test
