// The profile tab in the whole program against the sample service: the bell
// checked only when a trigger asks for it, the appearance stored and applied,
// the content language saved to the account and this device, and the legal
// pages behind the menu.
#include "support/program_fixture.h"
#include "support/markup_probe.h"
#include "support/held_replies.h"
#include "support/recording_launcher.h"

#include "core/router/app_router.gr.h"
#include "persistence/shared_preference_manager.h"
#include "repository/streak_repository.h"
#include "screens/certificates/certificate_pages.h"
#include "screens/main_screen_new/main_shell.h"
#include "screens/profile/profile_screen_state.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"
#include "view_model/profile_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlComponent>
#include <QScopeGuard>
#include <QJsonObject>

namespace profile_road_test {

// Bell requests carry this id in their path, and the scripted account record uses it too, so the
// stored student must have the same one.
const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
// Built from the constant above, which has to stay first: constants in one file are initialised
// from top to bottom.
const QString kBellPath = QStringLiteral("/api/notifications/in-app/") + kStudent;

// The first entry is read in both variants and the second one decides. With anyUnread set the
// answer is a mix, so the bell's dot has to come from a single unread entry.
QJsonObject notifications(bool anyUnread)
{
    return {{"state", 200},
            {"data", QJsonArray{QJsonObject{{"id", "n1"}, {"isRead", true}},
                                QJsonObject{{"id", "n2"}, {"isRead", !anyUnread}}}}};
}

// Runs the whole program against the sample service and looks at it from outside: items by their
// names, requests by their counts, real key presses and taps. A test scripts its special answers
// before the step that will ask for them.
class ProfileRoad : public program_fixture::ProgramTest {
protected:
    // The view model is a singleton and is reset for each test. The bell starts with an unread
    // entry, so a visible dot proves that a check was made and its answer shown.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ProfileViewModel::getInstance().resetForTest();
        service.on(QStringLiteral("GET"), kBellPath, fake_api::Reply::json(notifications(true)));
    }

    // The sample student, signed in, on the profile tab.
    void openTheProfileTab()
    {
        // The student and the token are stored before the program starts, because the start reads
        // them to decide where to go; with both in place it arrives at the main page.
        UserDetailsData user;
        user.userId = kStudent;
        user.firstName = QStringLiteral("Asha");
        user.lastName = QStringLiteral("Verma");
        user.joinedAt = QStringLiteral("2024-03-05T15:07:00");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("stored-token")));
        // A failed ASSERT leaves just the function it stands in. Wrapping the call passes the
        // failure on, which is also why tests wrap openTheProfileTab() itself.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        // The profile is the tab with index 5; the lookup below confirms it.
        showTab(5);
        ASSERT_NE(find(QStringLiteral("profileScreen")), nullptr);
    }
    // Switches through the shell's state object and not by tapping the bar, so the tests don't
    // depend on the bar's layout.
    void showTab(int tab)
    {
        QQuickItem *main = find(QStringLiteral("mainScreenNew"));
        auto *shell = main ? main->findChild<MainShellState *>() : nullptr;
        ASSERT_NE(shell, nullptr);
        shell->showTab(tab);
    }
    // A missing dot and a hidden one both count as nothing unread.
    bool bellShowsUnread()
    {
        QQuickItem *dot = find(QStringLiteral("profileBellDot"));
        return dot && dot->isVisible();
    }
    // Counts all bell requests since the test began, failed ones included, so the expected numbers
    // in a test keep growing.
    int bellChecks() const { return service.requestsTo(kBellPath).size(); }
    QString profileText(const QString &name)
    {
        QQuickItem *item = find(name);
        // The marker keeps a missing item apart from one whose text is empty.
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Gives an empty text when the row is missing, when its value is missing and when the value is
    // hidden. A test that needs the row to exist has to look that up separately.
    QString rowValue(const QString &rowName)
    {
        QQuickItem *row = find(rowName);
        QQuickItem *value = row ? find(QStringLiteral("profileRowValue"), row) : nullptr;
        return value && value->isVisible() ? value->property("text").toString() : QString();
    }
    // Tab until `item` has the keyboard; the page is a finite ring of stops.
    bool focusByTab(QQuickItem *item)
    {
        // Stops at once if the item already has the keyboard, and gives up after 40 presses so an
        // unreachable item fails instead of looping. It goes on from the current focus, so a test
        // can call it for one row after another.
        for (int presses = 0; item && presses < 40 && !item->hasActiveFocus(); ++presses)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        return item && item->hasActiveFocus();
    }
    // Reads what the controller holds at this moment, so callers wait for a text rather than look
    // once.
    static QStringList toasts()
    {
        QStringList out;
        for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }
    // Publishes leaving and returning as a pair, since a return is what makes the profile check
    // its bell.
    static void bringBack()
    {
        AppLifecycle::instance().publish(AppLifecycle::State::paused);
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    }
};

} // namespace profile_road_test

using profile_road_test::ProfileRoad;
using profile_road_test::kStudent;

TEST_F(ProfileRoad, ShowsWhoIsSignedInAndChecksTheBellOnlyWhenATriggerAsks)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    EXPECT_EQ(profileText(QStringLiteral("profileName")), QStringLiteral("Asha Verma"));
    // The stored 15:07 is shown on a twelve-hour clock, and the day without a leading zero.
    EXPECT_EQ(profileText(QStringLiteral("profileJoined")), QStringLiteral("Joined 5 March 2024 at 3:07 pm"));
    ASSERT_TRUE(waitUntil([&] { return bellShowsUnread(); }));
    // One check for opening the tab, the first step of a running total that ends at 5.
    EXPECT_EQ(bellChecks(), 1);
    // The sample dashboard: four activity pages and the wallet's counts.
    ASSERT_NE(find(QStringLiteral("profileActivityPage0")), nullptr);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/me/profile-dashboard")).size(), 1);
    QQuickItem *saved = find(QStringLiteral("profileWallet_saved"));
    QQuickItem *reported = find(QStringLiteral("profileWallet_reported"));
    ASSERT_TRUE(saved && reported);
    // The two counts cover both word forms: 12 takes the plural and 1 the singular.
    EXPECT_EQ(find(QStringLiteral("profileWalletCount"), saved)->property("text").toString(), QStringLiteral("12 questions"));
    EXPECT_EQ(find(QStringLiteral("profileWalletCount"), reported)->property("text").toString(), QStringLiteral("1 question"));
    QQuickItem *badge = find(QStringLiteral("sectionActionBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible()) << "the downloads badge shows 0 too";
    EXPECT_EQ(badge->property("count").toString(), QStringLiteral("0"));
    QQuickItem *version = find(QStringLiteral("profileVersion"));
    // Waited for, since the version line stays hidden until its text is known.
    ASSERT_TRUE(waitUntil([&] { return version->isVisible(); }));
    EXPECT_TRUE(version->property("text").toString().contains(QStringLiteral(" v")));
    grabThemes(QStringLiteral("profile"), QStringLiteral("tab"), {400, 1300});

    // Shown again with the profile on screen: checked at once.
    service.on(QStringLiteral("GET"), profile_road_test::kBellPath, fake_api::Reply::json(profile_road_test::notifications(false)));
    bringBack();
    // Both conditions are needed: the service records the request before its answer has changed
    // the dot.
    ASSERT_TRUE(waitUntil([&] { return bellChecks() == 2 && !bellShowsUnread(); }));

    // Shown again while another tab is active: checked when the profile is next shown.
    showTab(0);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The program returns while the profile is hidden. The unread answer is set after that, so the
    // dot below can show only if the check happens when the tab is shown.
    bringBack();
    service.on(QStringLiteral("GET"), profile_road_test::kBellPath, fake_api::Reply::json(profile_road_test::notifications(true)));
    showTab(5);
    ASSERT_TRUE(waitUntil([&] { return bellShowsUnread(); }));
    EXPECT_EQ(bellChecks(), 3) << "one check for the one time the program came back";

    // A failed check is tried again when a page above the profile closes.
    service.on(QStringLiteral("GET"), profile_road_test::kBellPath, fake_api::Reply::status(500));
    bringBack();
    // A check that fails still counts as a request. What shows that it remains owed is the next
    // check, made when the covering page closes.
    ASSERT_TRUE(waitUntil([&] { return bellChecks() == 4; }));
    service.on(QStringLiteral("GET"), profile_road_test::kBellPath, fake_api::Reply::json(profile_road_test::notifications(false)));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("profileFreeContent")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("FreeContentRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
    // Looked at after the page has fully arrived, when a check triggered by opening it would have
    // been counted.
    EXPECT_EQ(bellChecks(), 4) << "nothing is checked while the page covers the profile";
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(waitUntil([&] { return bellChecks() == 5 && !bellShowsUnread(); }));
    // Tab changes, returns and a closed page have all passed by now without a second dashboard
    // request.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/me/profile-dashboard")).size(), 1)
        << "the dashboard is read at most once a minute";
}

TEST_F(ProfileRoad, DarkAppearanceIsStoredAndApplied)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    // Kept for later: the same tile must show the new choice once the sheet has been used.
    QQuickItem *tile = find(QStringLiteral("profileAppearance"));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tapUntil(tile, [&] { return find(QStringLiteral("themeMode_dark"), view->contentItem(), 0) != nullptr; }));
    grabThemes(QStringLiteral("profile"), QStringLiteral("appearance"), {400});
    // The sheet is looked up from the window's content, not from the page. The stored value is
    // awaited first; then the running theme and the tile's subtitle have to agree with it.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("themeMode_dark"), view->contentItem()),
                         [&] { return SharedPreferenceManager().getString(QStringLiteral("themeMode")) == "dark"; }));
    EXPECT_EQ(ThemeSettings::instance().themeMode(), ThemeSettings::ThemeMode::Dark);
    EXPECT_TRUE(ThemeSettings::instance().dark());
    QQuickItem *subtitle = find(QStringLiteral("profileTileSubtitle"), tile);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->property("text").toString(), QStringLiteral("Dark"));
}

// The language takes three forms: the account gets the code "hi", this device stores the name
// "Hindi", and the profile row shows the word in Hindi script. The scripted record carries the
// student's own id, so that it counts as an answer about this student.
TEST_F(ProfileRoad, HindiIsSavedToTheAccountAndThisDevice)
{
    // The account answers with the student's own record, now in Hindi.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/users/update-user"),
               fake_api::Reply::json(QJsonObject{{"state", 200},
                                                 {"data", QJsonObject{{"id", kStudent},
                                                                      {"first_name", "Asha"},
                                                                      {"last_name", "Verma"},
                                                                      {"language", "hi"}}}}));
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    EXPECT_EQ(rowValue(QStringLiteral("profileLanguage")), QString()) << "the account has no language yet";
    ASSERT_TRUE(focusByTab(find(QStringLiteral("profileLanguage"))));
    // Enter goes to the focused row, so the focus has to be confirmed before the key is pressed.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("ChangeLanguageRoute")));
    grabThemes(QStringLiteral("profile"), QStringLiteral("language"), {400, 1300});
    // By keyboard: Tab reaches Hindi, Enter picks it.
    ASSERT_TRUE(focusByTab(find(QStringLiteral("languageRow1"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The message marks the end of the save, so the request and the stored value can be checked
    // right after it without waiting.
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("Language changed to Hindi")); }));
    const QList<fake_api::RecordedRequest> sent = service.requestsTo(QStringLiteral("/api/users/update-user"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().formFields.value(QStringLiteral("language")), QByteArray("hi"));
    EXPECT_EQ(SharedPreferenceManager().getString(QStringLiteral("currentAffairsLanguage")), QStringLiteral("Hindi"));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The row is waited for because it takes its text from the updated account after the page has
    // closed.
    ASSERT_TRUE(waitUntil([&] { return rowValue(QStringLiteral("profileLanguage")) == QStringLiteral("हिंदी"); }));
}

TEST_F(ProfileRoad, AFailedSaveSelectsThePreviousLanguageAgain)
{
    service.on(QStringLiteral("POST"), QStringLiteral("/api/users/update-user"), fake_api::Reply::status(500));
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    ASSERT_TRUE(appRouter().push(ChangeLanguageRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("ChangeLanguageRoute")));
    // Waits until the service has seen the request, which proves that Hindi really was chosen
    // before the selection goes back.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("languageRow1")),
                         [&] { return service.requestsTo(QStringLiteral("/api/users/update-user")).size() == 1; }));
    QQuickItem *english = find(QStringLiteral("languageRow0"));
    // Row 0 is English, the choice before the tap. Waiting for a toast as well makes sure that the
    // failure has been handled and this isn't the state from before it.
    ASSERT_TRUE(waitUntil([&] { return english->property("chosen").toBool() && !toasts().isEmpty(); }));
    // The device's copy is still empty: a language the account refused must not be stored here.
    EXPECT_EQ(SharedPreferenceManager().getString(QStringLiteral("currentAffairsLanguage")), QString());
    EXPECT_FALSE(toasts().contains(QStringLiteral("Language changed to Hindi")));
}

TEST_F(ProfileRoad, TheMenuOpensTheTermsWithTheirDate)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    // By keyboard: Tab runs down the page, which scrolls to keep the row in sight.
    QQuickItem *terms = find(QStringLiteral("profileTerms"));
    // Reaches the row through the whole ring of stops, which also shows that the menu can be used
    // without a mouse.
    ASSERT_TRUE(focusByTab(terms));
    // The page follows the focus once the row has taken it.
    EXPECT_TRUE(waitUntil([&] { return terms->mapToScene(QPointF(0, terms->height())).y() <= view->height(); }))
        << "the focused row is scrolled into sight: its bottom at " << terms->mapToScene(QPointF(0, terms->height())).y();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("LegalDocumentScreen")));
    QQuickItem *note = find(QStringLiteral("legalUpdatedNote"));
    ASSERT_NE(note, nullptr);
    // Visibility is checked besides the text, since a hidden note would still hold its date.
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("Last updated: January 1, 2025"));
    QQuickItem *title = find(QStringLiteral("legalHeroTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Terms and Conditions"));
    grabThemes(QStringLiteral("profile"), QStringLiteral("terms"), {400});
}

TEST_F(ProfileRoad, RateUsWebVersionAndFollowUsLeadOutOfTheProgram)
{
    RecordingLauncher launcher;
    LinkLauncher::setInstance(&launcher);
    // Puts the real launcher back even when an ASSERT leaves the test early. It is declared after
    // the launcher and so destroyed first, which means the registered pointer never outlives its
    // object.
    struct Restore {
        ~Restore() { LinkLauncher::setInstance(nullptr); }
    } restore;
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());

    ASSERT_TRUE(focusByTab(find(QStringLiteral("profileRateUs"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !launcher.launched.isEmpty(); }));
    // Compared by its beginning, so the launched address may carry more after the store page's
    // own.
    EXPECT_TRUE(launcher.launched.last().startsWith(Settings::storePageUrl())) << qPrintable(launcher.launched.last());
    EXPECT_FALSE(toasts().contains(QStringLiteral("Couldn't open the store")));

    // Nothing on this desktop opens the store page: said, not swallowed.
    launcher.opens = false;
    // The row still has the keyboard, so a second Enter tries again, this time with a launcher
    // that reports failure.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("Couldn't open the store")); }));
    launcher.opens = true;

    ASSERT_TRUE(focusByTab(find(QStringLiteral("profileWebVersion"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The expected address goes through QUrl as well, so a difference in how it is written doesn't
    // fail the test.
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.last() == QUrl(Settings::productWebUrl()).toString(); }));

    ASSERT_TRUE(focusByTab(find(QStringLiteral("profileFollowUs"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *tiles = find(QStringLiteral("followUsTiles"), view->contentItem());
    ASSERT_NE(tiles, nullptr);
    grabThemes(QStringLiteral("profile"), QStringLiteral("follow-us"), {400});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The sheet has to be gone from the window, not just have lost the keyboard.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("followUsTiles"), view->contentItem(), 0); }));
}

TEST_F(ProfileRoad, TodaysClassesOpenTheScheduleOfThreeTabs)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    // Today's counts are read once the tab shows.
    ASSERT_NE(find(QStringLiteral("profileTodayLine")), nullptr);
    // The single read made by the tab is the baseline for the counts below.
    const int before = service.requestsTo(QStringLiteral("/api/timetable")).size();
    ASSERT_EQ(before, 1);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("profileTodayClasses")),
                         [&] { return find(QStringLiteral("scheduleSheet"), view->contentItem(), 0) != nullptr; }));
    // The open schedule makes 15 reads of its own, so the total goes from 1 to 16; closing it adds
    // one more and makes 17.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/timetable")).size() == before + 15; }));
    QQuickItem *upcoming = find(QStringLiteral("scheduleTab0"), view->contentItem());
    ASSERT_NE(upcoming, nullptr);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("scheduleTabCount"), upcoming, 0) != nullptr; }));
    grabThemes(QStringLiteral("profile"), QStringLiteral("schedule"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // Waiting for the sheet to go first ties the last read to its closing.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("scheduleSheet"), view->contentItem(), 0); }));
    // Closing the sheet reads today's counts again.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/timetable")).size() == before + 16; }));
}

TEST_F(ProfileRoad, TheTimetablePageJoinsALiveClassAndRefreshesOneNotStarted)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    ASSERT_TRUE(appRouter().push(TimetableRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TimetableRoute")));
    // The card is there once the first answer has been shown, so the number of reads taken below
    // is a settled one.
    ASSERT_NE(find(QStringLiteral("timetableCard2")), nullptr);
    grabThemes(QStringLiteral("profile"), QStringLiteral("timetable"), {400, 1300});
    const int reads = service.requestsTo(QStringLiteral("/api/timetable")).size();

    // By keyboard: the class still preparing; the dialog says when, and
    // "Refresh" (Enter) reads again.
    ASSERT_TRUE(focusByTab(find(QStringLiteral("timetableJoin2"))));
    // The first Enter presses the card's button and opens the dialog; the next one lands on the
    // dialog's own button, which has the keyboard by then.
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *title = find(QStringLiteral("zvConfirmTitle"), view->contentItem());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->property("text").toString().startsWith(QStringLiteral("This class")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/timetable")).size() == reads + 1; }));
    // The cards are built again from the new answer.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("timetableLoading"), nullptr, 0); }));
    // The live class opens in the player at the live edge.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("timetableJoin1")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("VideoPlayerRoute"); }));
    // The arguments are read from the top route's record, which tells how the player was opened
    // without depending on the video itself.
    const auto *args = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(*args->isLive);
    EXPECT_EQ(*args->classId, QStringLiteral("cls-quant-live"));
    // No starting position is passed: for a live class this means joining at the live edge and not
    // at a remembered place.
    EXPECT_FALSE(args->initialPosition.has_value());
}

TEST_F(ProfileRoad, ANewPasswordIsSetByKeyboardAndAFailureKeepsTheSheetOpen)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    const QString path = QStringLiteral("/api/users/change-password");
    // The first answer is a refusal in the body with a text of its own, which the sheet has to
    // show while staying open.
    service.on(QStringLiteral("POST"), path,
               fake_api::Reply::json(QJsonObject{{"state", 400}, {"msg", "Password was used before"}}));
    // Opened the way its callers open it, through the profile's sheet opener.
    QQmlComponent opener(view->engine());
    // A small QML object calls the opener as a page would, since the opener is a QML function. The
    // import lines make both names known inside the snippet.
    opener.setData("import QtQuick\nimport Zolvani\nQtObject { function open(c) { ProfileSheets.showChangePasswordSheet(c, null) } }",
                   QUrl());
    std::unique_ptr<QObject> caller(opener.create());
    ASSERT_NE(caller, nullptr) << opener.errorString().toStdString();
    // Passed as a QVariant because a QML function without declared types takes its parameters that
    // way; another type would not match the call.
    QVariant context = QVariant::fromValue<QObject *>(find(QStringLiteral("profileScreen")));
    ASSERT_TRUE(QMetaObject::invokeMethod(caller.get(), "open", Q_ARG(QVariant, context)));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("changePasswordField"), view->contentItem(), 0); }));
    QQuickItem *field = find(QStringLiteral("changePasswordField"), view->contentItem());
    const auto sheetText = [&](const char *name) {
        QQuickItem *item = find(QString::fromLatin1(name), view->contentItem(), 0);
        return item ? item->property("text").toString() : QString();
    };
    // Typed keys go to the item with the keyboard, so typing earlier could lose the first letters.
    ASSERT_TRUE(waitUntil([&] { return field->hasActiveFocus(); })) << "the field takes the keyboard";

    // Enter with a text that has a problem sends nothing.
    test_env::typeText(view.get(), QStringLiteral("ab 1"));
    EXPECT_EQ(sheetText("changePasswordStrength"), QStringLiteral("Password can't contain spaces"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Four presses for the four characters of "ab 1", which leaves the field empty for the next
    // text.
    for (int i = 0; i < 4; ++i) QTest::keyClick(view.get(), Qt::Key_Backspace);
    test_env::typeText(view.get(), QStringLiteral("abc123!x"));
    EXPECT_EQ(sheetText("changePasswordStrength"), QStringLiteral("Strong"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheetText("changePasswordError") == "Password was used before"; }));
    // One request after two presses of Enter: the first press was stopped by the space, the second
    // was sent and refused.
    ASSERT_EQ(service.requestsTo(path).size(), 1) << "the text with a space was never sent";
    grabThemes(QStringLiteral("profile"), QStringLiteral("change-password"), {400, 1300});

    service.on(QStringLiteral("POST"), path, fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", ""}}));
    // The text is still in the field after the refusal, so Enter alone sends it again, this time
    // to an answer that accepts it.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("changePasswordSheet"), view->contentItem(), 0); }));
    ASSERT_EQ(service.requestsTo(path).size(), 2);
    // The newest request is the one read. It has to carry the typed password unchanged, together
    // with the signed-in student's id.
    const QJsonObject body = QJsonDocument::fromJson(service.requestsTo(path).last().body).object();
    EXPECT_EQ(body.value("newpassword").toString(), QStringLiteral("abc123!x"));
    EXPECT_EQ(body.value("user_id").toString(), kStudent);
    // The accepted answer has an empty msg, so this text is the program's own.
    EXPECT_TRUE(toasts().contains(QStringLiteral("Password updated")));
}

TEST_F(ProfileRoad, TheStreakPillOpensTheStreakAndIsReadAgainWhenItCloses)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    QQuickItem *pill = find(QStringLiteral("profileStreak"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(find(QStringLiteral("profileStatValue"), pill)->property("text").toString(), QStringLiteral("12"));
    EXPECT_EQ(find(QStringLiteral("profileStatLabel"), pill)->property("text").toString(), QStringLiteral("days streak"));
    // The sample student holds two certificates.
    EXPECT_EQ(rowValue(QStringLiteral("profileCertificates")), QStringLiteral("2"));
    // One read for opening the tab. The streak page adds the second, and coming back to the
    // profile the third.
    const int reads = service.requestsTo(QStringLiteral("/api/streak")).size();
    ASSERT_EQ(reads, 1);
    grabThemes(QStringLiteral("profile"), QStringLiteral("identity"), {400, 1300});

    // The pill takes the keyboard like a row does, so Enter opens the streak.
    ASSERT_TRUE(focusByTab(pill));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("StreakRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/streak")).size() == reads + 1; }))
        << "the streak page reads its own";
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    // Without this read the pill would go on showing the number from before the visit.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/streak")).size() == reads + 2; }))
        << "the profile reads the streak again once the page it opened closed";

    ASSERT_TRUE(tapUntil(find(QStringLiteral("profileCertificates")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("MyCertificatesRoute"); }));
}


// Two answers that look alike are kept apart: a list with nothing in it leaves the row without a
// number, while a 404 means there are no certificates to offer and takes the row away.
TEST_F(ProfileRoad, AnEmptyCertificateListKeepsTheRowAndNoCertificatesHideIt)
{
    const QString path = QStringLiteral("/api/certificates/mine");
    service.on(QStringLiteral("GET"), path, fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    ASSERT_NE(find(QStringLiteral("profileCertificates")), nullptr);
    EXPECT_EQ(rowValue(QStringLiteral("profileCertificates")), QString()) << "an empty list shows no number";

    // The list page finds none and tells the profile so: the row goes
    // without the profile asking the service again.
    service.on(QStringLiteral("GET"), path, fake_api::Reply::json(QJsonObject{{"state", 404}}, 404));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("profileCertificates")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("MyCertificatesRoute"); }));
    // The page must have its answer before it is closed. Going back sooner could end the visit
    // before there was anything to tell the profile.
    ASSERT_TRUE(waitUntil([&] {
        auto *page = currentPage()->findChild<MyCertificatesCubit *>(QStringLiteral("myCertificatesCubit"));
        return page && page->status() == MyCertificatesCubit::Status::unavailable;
    }));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("profileCertificates"), nullptr, 0) == nullptr; }));
    // One read by the profile when it opened and one by the list page; a third would mean that the
    // profile had asked again.
    EXPECT_EQ(service.requestsTo(path).size(), 2) << "the page's answer is enough";
}

// The certificates come while the student taps the identity card: the tap
// opens the edit page, not the certificates row that came with the answer
// (hidden until then, it had never been placed and lay at the column's top
// until the next frame).
TEST_F(ProfileRoad, ATapOnTheIdentityAsTheCertificatesComeOpensTheEditPage)
{
    // Keeps the certificates' answer back until open() is called, so the test decides the moment
    // it arrives.
    fake_api::HeldReplies held;
    const QJsonObject certificate{{"code", "ZV-2026-0412"}, {"courseTitle", "SSC CGL Maths Foundation"},
                                  {"completionDate", "2026-03-01"}};
    const fake_api::Reply mine = fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{certificate}}});
    service.on(QStringLiteral("GET"), QStringLiteral("/api/certificates/mine"), held(mine, mine));
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    ASSERT_TRUE(atRest());
    // A QPointer turns null if the item is destroyed, and the handler below checks for that before
    // it uses the item.
    const QPointer<QQuickItem> identity = find(QStringLiteral("profileIdentity"));
    ASSERT_NE(identity, nullptr);
    // The card has to stand still first, since the tap is aimed at its centre in the window.
    ASSERT_TRUE(test_env::awaitStill(identity));
    // The request is out but unanswered. Only then does the missing row in the next check mean
    // that it is waiting for the answer.
    ASSERT_TRUE(waitUntil([&] { return held.calls() == 1; }));
    ASSERT_EQ(find(QStringLiteral("profileCertificates"), nullptr, 0), nullptr);
    auto *profile = find(QStringLiteral("profileScreen"))->findChild<ProfileScreenState *>();
    ASSERT_NE(profile, nullptr);
    // The tap reaches the window in the same moment as the answer, before
    // the next frame is drawn.
    bool tapped = false;
    // The handler runs inside the signal, before a new frame can be laid out. The view is the
    // context object, so the connection ends with it.
    const QMetaObject::Connection tap = QObject::connect(profile, &ProfileScreenState::certificatesChanged, view.get(), [&] {
        if (tapped || !identity || !profile->hasCertificates()) return;
        // Set before the click, because the click runs more of the program and the signal could
        // come again while it does.
        tapped = true;
        const QPointF centre = identity->mapToScene(QPointF(identity->width() / 2, identity->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre.toPoint());
    });
    // The handler refers to locals of this test, so it is disconnected before they go, even when
    // an ASSERT ends the test early.
    const auto forget = qScopeGuard([&] { QObject::disconnect(tap); });
    held.open();
    ASSERT_TRUE(waitUntil([&] { return tapped; }));
    // Waits for any other page and names the expected one afterwards. If the tap lands on the
    // wrong item, the failure tells which page opened instead of just timing out.
    ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() != QStringLiteral("MainRouteNew"); }));
    EXPECT_EQ(appRouter().currentRouteName().toStdString(), "EditProfileRoute");
}

TEST_F(ProfileRoad, ALearningActionWhileTheProfileShowsReadsTheStreakAgain)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    const QString path = QStringLiteral("/api/streak");
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(path).size() == 1; }));
    // Two actions in a row may be answered by one read or by two, so the check below asks for at
    // least one read beyond the first.
    StreakRepository::markActivity();
    StreakRepository::markActivity();
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(path).size() >= 2; }));
}

TEST_F(ProfileRoad, TheStudentsNameAndTheActivityAreShownAsWritten)
{
    // The tags are part of the data. They have to appear on the page as typed characters and not
    // turn the text bold, italic or underlined.
    const QString name = QStringLiteral("<b>Asha</b>");
    const QString title = QStringLiteral("<i>Days</i> present");
    const QString month = QStringLiteral("<u>Oct</u>");
    QJsonObject page{{"key", "present_days"}, {"title", title}, {"value", 3}, {"total", 9},
                     {"series", QJsonArray{1, 2, 3}}};
    service.on(QStringLiteral("GET"), QStringLiteral("/api/users/me/profile-dashboard"),
               fake_api::Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonObject{{"activity", QJsonObject{{"from", month}, {"to", "2025-03"},
                                                                 {"pages", QJsonArray{page}}}}}}}));
    // Stored here and not through openTheProfileTab(), which would save the plain name.
    UserDetailsData user;
    user.userId = kStudent;
    user.firstName = name;
    user.lastName = QStringLiteral("Verma");
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("stored-token")));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    showTab(5);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("profileActivityPage0")) != nullptr; }));
    EXPECT_EQ(profileText(QStringLiteral("profileName")), name + QStringLiteral(" Verma"));
    // The text property holds the raw characters even when an item draws them as markup, so the
    // name check above isn't enough. This one lists the items that would format any of the three
    // texts and expects none.
    EXPECT_EQ(test_env::shownAsMarkup(find(QStringLiteral("profileScreen")), {name, title, month}), QStringList());
}

TEST_F(ProfileRoad, AtLargeTextTheInitialsStayInsideTheirCircle)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    // Set up before the scale changes, so that an ASSERT leaving the test early can't pass large
    // text on to the next test through the singleton.
    const auto restore = qScopeGuard([] { ThemeSettings::instance().setDeviceTextScale(1); });
    ThemeSettings::instance().setDeviceTextScale(2.5);
    // Searched inside the identity card, so initials drawn elsewhere on the page aren't measured
    // by mistake.
    QQuickItem *initials = find(QStringLiteral("zvAvatarInitials"), find(QStringLiteral("profileIdentity")));
    ASSERT_NE(initials, nullptr);
    grabThemes(QStringLiteral("profile"), QStringLiteral("identity_scale2.5"), {480});
    EXPECT_EQ(initials->property("text").toString(), QStringLiteral("AV"));
    QQuickItem *circle = initials->parentItem();
    // The content size is what the letters really take up. The item's own width could fit the
    // circle while its text runs over the edge.
    EXPECT_LE(initials->property("contentWidth").toReal(), circle->width());
    EXPECT_LE(initials->property("contentHeight").toReal(), circle->height());
}
