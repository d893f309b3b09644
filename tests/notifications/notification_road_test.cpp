// The notification centre in the whole program against the sample service:
// from the profile tab's bell to a notification's details and the course
// page its action opens, by mouse and by keyboard; and the in-app popup's
// roads that only the real assembly shows.
#include "support/program_fixture.h"

#include "core/router/app_router.gr.h"
#include "screens/home_screen/in_app_popup/in_app_popup.h"
#include "screens/main_screen_new/main_shell.h"
#include "screens/notifications/app_notification_list_state.h"
#include "support/notification_server.h"
#include "utils/notifications/background_push.h"
#include "utils/notifications/desktop_notifier.h"
#include "utils/notifications/notification_redirect_helper.h"
#include "view_model/profile_view_model.h"

#include <QJsonObject>

namespace notification_road_test {

// The session is stored under this id, and the list's path ends with it. The two must agree for
// the program to load the sample's notifications.
const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
const QString kList = QStringLiteral("/api/notifications/in-app/") + kStudent;

// Runs the real program and walks it to the place a test starts from: openTheCentre() goes through
// openTheProfileTab(). Both use fatal assertions, so calls to them are wrapped to stop the test as
// well.
class NotificationRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The profile's view model is one instance for the process and would bring the last test's
        // data along.
        ProfileViewModel::getInstance().resetForTest();
    }

    // The sample student, signed in, on the profile tab.
    void openTheProfileTab()
    {
        // Stored before the program starts, because the start decides from it which page comes
        // first; with a session it is the main page.
        storeSession(kStudent, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        QQuickItem *main = find(QStringLiteral("mainScreenNew"));
        // The shell's state is a child object of the screen item. A missing screen gives null here
        // and fails at the assertion below instead of crashing.
        auto *shell = main ? main->findChild<MainShellState *>() : nullptr;
        ASSERT_NE(shell, nullptr);
        // Tab 5 is the profile, which the next line confirms by finding its screen.
        shell->showTab(5);
        ASSERT_NE(find(QStringLiteral("profileScreen")), nullptr);
    }
    void openTheCentre()
    {
        ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
        // The dot appears only after the bell's own request for the list has been answered. That
        // request is counted in the totals further down.
        ASSERT_TRUE(waitUntil([&] { return bellShowsUnread(); })) << "the sample has unread notifications";
        ASSERT_TRUE(tapUntil(find(QStringLiteral("profileBell")),
                             [&] { return appRouter().currentRouteName() == QStringLiteral("AppNotificationListRoute"); }));
        ASSERT_TRUE(arrive(QStringLiteral("AppNotificationListRoute")));
        // The route is on top before its list has loaded, so the phase is waited for. A failure
        // prints the phase that was reached.
        ASSERT_TRUE(waitUntil([&] { return centre() && centre()->phase() == QStringLiteral("list"); }))
            << (centre() ? centre()->phase().toStdString() : "no centre");
        ASSERT_NE(find(QStringLiteral("notificationRow_note-batch-cgl")), nullptr);
    }
    bool bellShowsUnread()
    {
        // Looked up with no waiting time, since this runs inside waitUntil() again and again. A
        // dot that is missing and one that is hidden both mean nothing unread.
        QQuickItem *dot = find(QStringLiteral("profileBellDot"), nullptr, 0);
        return dot && dot->isVisible();
    }
    AppNotificationListState *centre()
    {
        // Found anew on each call, and null while the screen is not there. Tests that leave the
        // page and return can ask again and need not keep a pointer across it.
        QQuickItem *screen = find(QStringLiteral("appNotificationListScreen"));
        return screen ? screen->findChild<AppNotificationListState *>() : nullptr;
    }
    // Dialogs lie over the page, so the search starts at the window's content item. Pass 0 as the
    // time when polling or when the dialog is expected to be absent.
    QQuickItem *dialog(const QString &name, int timeoutMs = 5000) { return find(name, view->contentItem(), timeoutMs); }
    // The dot's name is the same in each row, so it is searched for inside the row's own item. A
    // row that is not found gives false too.
    bool rowUnread(const QString &id)
    {
        QQuickItem *row = find(QStringLiteral("notificationRow_") + id);
        return row && find(QStringLiteral("notificationRowUnreadDot"), row, 0) != nullptr;
    }
    // Tab until the control named `name` has the keyboard (rows further
    // down are built as the keys reach them); the page is a finite ring.
    QQuickItem *focusByTab(const QString &name)
    {
        // Read again after each key, because every Tab may move the focus; it can also be null for
        // a moment.
        const auto focused = [&] { return view->activeFocusItem(); };
        // The focus is checked before a key is sent, so a control that already has it is returned
        // without moving. After 80 presses the search gives up with null, which keeps a missing
        // control from looping for ever.
        for (int presses = 0; presses < 80; ++presses) {
            if (focused() && focused()->objectName() == name) return focused();
            QTest::keyClick(view.get(), Qt::Key_Tab);
        }
        return nullptr;
    }
};

} // namespace notification_road_test

using notification_road_test::NotificationRoad;
using notification_road_test::kList;

TEST_F(NotificationRoad, FromTheBellToADetailsActionAndBackRead)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    AppNotificationListState *state = centre();
    ASSERT_NE(state, nullptr);
    // The sample's own numbers, on which the later ones build: 8 rows with 4 unread, then 3 unread
    // once a row is opened, and 7 rows after a delete in the keyboard test.
    EXPECT_EQ(state->totalCount(), 8);
    EXPECT_EQ(state->unreadCount(), 4);
    EXPECT_EQ(find(QStringLiteral("zvHeaderSubtitle"))->property("text").toString(), QStringLiteral("4 unread"));
    ASSERT_TRUE(rowUnread(QStringLiteral("note-batch-cgl")));
    grabThemes(QStringLiteral("notifications"), QStringLiteral("centre"), {400, 1300});

    // The condition looks for the dialog with no waiting time, as it is asked repeatedly.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationRow_note-batch-cgl")),
                         [&] { return dialog(QStringLiteral("appNotificationDetails"), 0) != nullptr; }));
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsTitle"))->property("text").toString(),
              QStringLiteral("New chapter added: Time and Work"));
    // Only the bullet between date and time is looked for; the exact text is tested with the stamp
    // rules.
    EXPECT_TRUE(dialog(QStringLiteral("notificationDetailsStamp"))->property("text").toString().contains(QStringLiteral(" \u2022 ")));
    EXPECT_TRUE(dialog(QStringLiteral("notificationDetailsContext"))->isVisible()) << "the course it is about";
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsAction"))->property("label").toString(), QStringLiteral("View Batch"));
    QQuickItem *frame = dialog(QStringLiteral("appNotificationDetailsFrame"));
    EXPECT_LE(frame->width(), 480);
    // The frame may take up to 82 per cent of the window's height, with half a pixel allowed for
    // rounding. In a window 1000 high that is 820.5.
    EXPECT_LE(frame->height(), view->height() * 0.82 + 0.5);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/note-batch-cgl/read")).size() == 1; }));
    grabThemes(QStringLiteral("notifications"), QStringLiteral("details"), {400, 1300});

    ASSERT_TRUE(tapUntil(dialog(QStringLiteral("notificationDetailsAction")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
    // argsAs gives null when the top route has arguments of another type, so it is asserted before
    // the course is read.
    const auto *course = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(*course->courseId, QStringLiteral("cgl-recorded-maths"));
    EXPECT_EQ(course->courseName, QStringLiteral("CGL Maths Recorded"));

    // Going back shows the same centre again, and it does not reload: the counts below come from
    // the change made when the row was opened.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("AppNotificationListRoute")));
    EXPECT_FALSE(rowUnread(QStringLiteral("note-batch-cgl"))) << "back, it shows read";
    // Four were unread and one has been opened.
    EXPECT_EQ(centre()->unreadCount(), 3);
    // Only the list's exact path is counted, so the read request below it does not add to the two.
    EXPECT_EQ(service.requestsTo(kList).size(), 2) << "the bell's check and the centre's one load";

    // The opener heard: something is still unread; everything read clears the bell.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationsMarkAllRead")), [&] { return centre()->unreadCount() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/read-all")).size() == 1; }));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The bell belongs to the page underneath, which learns of the change from the centre's
    // report, so its dot is waited for.
    ASSERT_TRUE(waitUntil([&] { return !bellShowsUnread(); }));
}

TEST_F(NotificationRoad, RowsPillsAndTheDialogByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    // Tab to a row and Enter: its details; Escape closes them.
    ASSERT_NE(focusByTab(QStringLiteral("notificationRow_note-maintenance")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(dialog(QStringLiteral("notificationDetailsGotIt")), nullptr) << "a notice without an action: Got it";
    // The dialog is already known to be up from the check before, so no time is needed to
    // establish that these parts are absent.
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsContext"), 0), nullptr);
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsBanner"), 0), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return dialog(QStringLiteral("appNotificationDetails"), 0) == nullptr; }));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("AppNotificationListRoute")) << "Escape closed the dialog only";
    // The focus comes back only after the dialog has gone, and may be null in between, hence the
    // null check inside the wait.
    ASSERT_TRUE(waitUntil([&] {
        return view->activeFocusItem() && view->activeFocusItem()->objectName() == QStringLiteral("notificationRow_note-maintenance");
    })) << "the keys are back on the row";

    // Enter on the dialog answers with its main button; Tab goes round its buttons.
    ASSERT_NE(focusByTab(QStringLiteral("notificationRow_note-community")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *action = dialog(QStringLiteral("notificationDetailsAction"));
    ASSERT_NE(action, nullptr);
    // The main button takes the focus by itself when the dialog opens. Enter relies on that, so
    // the test waits for it before any key is sent.
    ASSERT_TRUE(waitUntil([&] { return action->hasActiveFocus(); }));
    QQuickItem *close = dialog(QStringLiteral("notificationDetailsCloseButton"));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return close->hasActiveFocus(); }));
    EXPECT_TRUE(close->property("visualFocus").toBool()) << "with its focus ring";
    // Goes on pressing Tab until the focus comes round to the main button, at most six times. Were
    // the focus to slip out to the page behind, it would not come back within that.
    for (int presses = 0; presses < 6 && !action->hasActiveFocus(); ++presses) QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_TRUE(action->hasActiveFocus()) << "Tab stays inside the dialog";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("StandaloneDailyChatRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("AppNotificationListRoute")));

    // A pill by keyboard opens its target straight away.
    ASSERT_NE(focusByTab(QStringLiteral("notificationRowAction_note-update")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("UpdatesRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("AppNotificationListRoute")));

    // The filters by keyboard, and Delete on a row asks first.
    ASSERT_NE(focusByTab(QStringLiteral("notificationsFilterUnread")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return centre()->filter() == 1; }));
    // Still to be found under the unread filter, so this row has to be one that no earlier step
    // has opened.
    ASSERT_NE(focusByTab(QStringLiteral("notificationRow_note-free-courses")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_NE(find(QStringLiteral("zvConfirmTitle"), view->contentItem()), nullptr);
    grabThemes(QStringLiteral("notifications"), QStringLiteral("delete"), {400});
    // The row goes only after the confirmation: the total falls from 8 to 7 when its main button
    // is used.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvConfirmPrimary"), view->contentItem()),
                         [&] { return centre()->totalCount() == 7; }));
    // A delete is sent to the notification's own path, with nothing after the id.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/note-free-courses")).size() == 1; }));
}

TEST_F(NotificationRoad, ClearAllLeavesTheEmptyViewAndTheServiceAgrees)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    // The button only opens the question. The list is still there until the confirmation's main
    // button is used below.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationsClearAll")),
                         [&] { return find(QStringLiteral("zvConfirmTitle"), view->contentItem(), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvConfirmPrimary"), view->contentItem()),
                         [&] { return centre()->phase() == QStringLiteral("empty"); }));
    ASSERT_NE(find(QStringLiteral("notificationsRefresh")), nullptr);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/clear-all")).size() == 1; }));
    grabThemes(QStringLiteral("notifications"), QStringLiteral("empty"), {400, 1300});
    // The third request for the list: the bell's check, the centre's first load, and now this
    // refresh.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationsRefresh")), [&] { return service.requestsTo(kList).size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return !centre()->refreshing(); }));
    // The answer comes from the sample service, so this also shows that the service took the
    // clear-all and has no rows to give back.
    EXPECT_EQ(centre()->phase(), QStringLiteral("empty")) << "the cleared list stays cleared";
}

TEST_F(NotificationRoad, PopupRoadsOfTheRealAssembly)
{
    // A network failure makes the place eligible again.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/in-app-banner"), fake_api::Reply::closeConnection());
    // The popup remembers the places it has asked for through the whole process. Without the
    // reset, "home" could count as asked already and no request would be made.
    InAppPopup::instance().resetForTest();
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    // Both halves are needed: "home" is not yet asked before the request either, so its flag alone
    // would pass too early.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/in-app-banner")).size() >= 1
                                       && !InAppPopup::instance().asked(QStringLiteral("home")); }));

    // The banner's actions.
    const QVariantMap external{{"type", "external"}, {"courseId", "cgl-recorded-maths"}, {"title", "CGL Maths Recorded"},
                               {"redirectUrl", "http://offer.example/cgl"}, {"pageData", QVariantMap()}};
    EXPECT_TRUE(InAppPopup::instance().runButton(external)) << "no https link: the button closes the sheet";
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));
    InAppPopup::instance().runPicture(external);
    ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute"))) << "the picture opens the course";
    EXPECT_EQ(*appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>()->courseId, QStringLiteral("cgl-recorded-maths"));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    // False here means that a page was opened, where true above told the sheet to close.
    // Notification payloads are stricter: there a page name in lower case counts as no page.
    EXPECT_FALSE(InAppPopup::instance().runButton({{"openPage", "festora"}, {"pageData", QVariantMap()}}));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute"))) << "a page named in lower case still opens";

    // A page left before the answer shows nothing.
    EXPECT_FALSE(in_app_popup::stillAsking(nullptr, 0));
    QQuickItem *hub = currentPage();
    ASSERT_NE(hub, nullptr);
    // The key belongs to this one entry in the router's stack. After the push below, the hub still
    // exists underneath but its key is no longer the top one, and that is enough to refuse.
    const quint64 hubKey = appRouter().topPage()->info.key;
    EXPECT_TRUE(in_app_popup::stillAsking(hub, hubKey));
    ASSERT_TRUE(appRouter().push(HelpRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("HelpRoute")));
    EXPECT_FALSE(in_app_popup::stillAsking(hub, hubKey)) << "its route is no longer on top";
    InAppPopup::instance().resetForTest();
}

// A data-only push message that asks for actions, handed to the background
// road of the real program: the desktop's notification server shows it, and
// its tap ("default") opens the course it names through the tap road.
TEST_F(NotificationRoad, ATappedDesktopNotificationOpensItsCourse)
{
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    // A bus of the test's own, so the desktop's real notification server is neither needed nor
    // reached.
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    // The server declares that it supports actions and body text; the tap at the end depends on
    // the first.
    SampleNotificationServer server(bus, {QStringLiteral("actions"), QStringLiteral("body")});
    ASSERT_TRUE(server.isReady());
    // Responses already handled are remembered across tests, and a repeat would be ignored.
    notifications::forgetHandledResponses();
    // Made after the bus and the server, so it is destroyed before both of them. Its callback
    // hands taps to the same function the program uses.
    notifications::DesktopNotifier notifier(bus.connect(), [](const notifications::NotificationResponse &response) {
        notifications::onNotificationResponse(response);
    });
    const QVariantMap data{{QStringLiteral("notif_title"), QStringLiteral("New chapter added")},
                           {QStringLiteral("notif_body"), QStringLiteral("Time and Work")},
                           {QStringLiteral("openPage"), QStringLiteral("Course")},
                           {QStringLiteral("courseId"), QStringLiteral("cgl-recorded-maths")},
                           {QStringLiteral("courseName"), QStringLiteral("CGL Maths Recorded")},
                           {QStringLiteral("actions"), QStringLiteral("open")}};
    bool shown = false;
    bool done = false;
    // The lambda captures nothing and gets all it needs as arguments. The lambda object is a
    // temporary that is gone while the coroutine may still be suspended, so captures would dangle.
    // Arguments live in the coroutine's frame: the data as a copy, the rest as references to
    // locals of the test.
    auto showing = [](notifications::DesktopNotifier &notifier, QVariantMap data, bool &shown, bool &done) -> QCoro::Task<> {
        shown = co_await notifications::handleBackgroundPush({QStringLiteral("0:1%road"), data, std::nullopt}, notifier);
        done = true;
    }(notifier, data, shown, done);
    // `done` is set after `shown`, so once it is true the result below is final.
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(server.waitForNotifies(1));
    const QJsonObject asked = server.notifies().constFirst();
    EXPECT_EQ(asked.value(QStringLiteral("summary")).toString(), QStringLiteral("New chapter added"));

    // The id comes from the server's own record of the message, and "default" is the key a desktop
    // sends when the notification itself is clicked rather than one of its buttons.
    ASSERT_TRUE(server.invoke(uint(asked.value(QStringLiteral("id")).toInteger()), QStringLiteral("default")));
    ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
    const auto *course = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    // Null when the arguments are of another type, so this is asserted before they are read.
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(*course->courseId, QStringLiteral("cgl-recorded-maths"));
}
