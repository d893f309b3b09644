// The notification centre in the whole program against the sample service:
// from the profile tab's bell to a notification's details and the course
// page its action opens, by mouse and by keyboard; and the in-app popup's
// roads that only the real assembly shows.
#include "support/program_fixture.h"

#include "support/held_replies.h"
#include "support/recording_launcher.h"
#include "utils/logout/logout_utils.h"

#include "core/router/app_router.gr.h"
#include "screens/home_screen/in_app_popup/in_app_popup.h"
#include "screens/main_screen_new/main_shell.h"
#include "screens/notifications/app_notification_list_state.h"
#include "support/notification_server.h"
#include "utils/notifications/background_push.h"
#include "utils/notifications/desktop_notifier.h"
#include "utils/notifications/notification_redirect_helper.h"
#include "utils/theme/theme_settings.h"
#include "view_model/profile_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

namespace notification_road_test {

const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
const QString kList = QStringLiteral("/api/notifications/in-app/") + kStudent;

class NotificationRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ProfileViewModel::getInstance().resetForTest();
    }

    // The sample student, signed in, on the profile tab.
    void openTheProfileTab()
    {
        storeSession(kStudent, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        QQuickItem *main = find(QStringLiteral("mainScreenNew"));
        auto *shell = main ? main->findChild<MainShellState *>() : nullptr;
        ASSERT_NE(shell, nullptr);
        shell->showTab(5);
        ASSERT_NE(find(QStringLiteral("profileScreen")), nullptr);
    }
    void openTheCentre()
    {
        ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
        ASSERT_TRUE(waitUntil([&] { return bellShowsUnread(); })) << "the sample has unread notifications";
        ASSERT_TRUE(tapUntil(find(QStringLiteral("profileBell")),
                             [&] { return appRouter().currentRouteName() == QStringLiteral("AppNotificationListRoute"); }));
        ASSERT_TRUE(arrive(QStringLiteral("AppNotificationListRoute")));
        ASSERT_TRUE(waitUntil([&] { return centre() && centre()->phase() == QStringLiteral("list"); }))
            << (centre() ? centre()->phase().toStdString() : "no centre");
        ASSERT_NE(find(QStringLiteral("notificationRow_note-batch-cgl")), nullptr);
    }
    bool bellShowsUnread()
    {
        QQuickItem *dot = find(QStringLiteral("profileBellDot"), nullptr, 0);
        return dot && dot->isVisible();
    }
    AppNotificationListState *centre()
    {
        QQuickItem *screen = find(QStringLiteral("appNotificationListScreen"));
        return screen ? screen->findChild<AppNotificationListState *>() : nullptr;
    }
    QQuickItem *dialog(const QString &name, int timeoutMs = 5000) { return find(name, view->contentItem(), timeoutMs); }
    bool rowUnread(const QString &id)
    {
        QQuickItem *row = find(QStringLiteral("notificationRow_") + id);
        return row && find(QStringLiteral("notificationRowUnreadDot"), row, 0) != nullptr;
    }
    // Tab until the control named `name` has the keyboard (rows further
    // down are built as the keys reach them); the page is a finite ring.
    QQuickItem *focusByTab(const QString &name)
    {
        const auto focused = [&] { return view->activeFocusItem(); };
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
    EXPECT_EQ(state->totalCount(), 8);
    EXPECT_EQ(state->unreadCount(), 4);
    EXPECT_EQ(find(QStringLiteral("zvHeaderSubtitle"))->property("text").toString(), QStringLiteral("4 unread"));
    ASSERT_TRUE(rowUnread(QStringLiteral("note-batch-cgl")));
    grabThemes(QStringLiteral("notifications"), QStringLiteral("centre"), {400, 1300});

    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationRow_note-batch-cgl")),
                         [&] { return dialog(QStringLiteral("appNotificationDetails"), 0) != nullptr; }));
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsTitle"))->property("text").toString(),
              QStringLiteral("New chapter added: Time and Work"));
    EXPECT_TRUE(dialog(QStringLiteral("notificationDetailsStamp"))->property("text").toString().contains(QStringLiteral(" \u2022 ")));
    EXPECT_TRUE(dialog(QStringLiteral("notificationDetailsContext"))->isVisible()) << "the course it is about";
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsAction"))->property("label").toString(), QStringLiteral("View Batch"));
    QQuickItem *frame = dialog(QStringLiteral("appNotificationDetailsFrame"));
    EXPECT_LE(frame->width(), 480);
    EXPECT_LE(frame->height(), view->height() * 0.82 + 0.5);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/note-batch-cgl/read")).size() == 1; }));
    grabThemes(QStringLiteral("notifications"), QStringLiteral("details"), {400, 1300});

    ASSERT_TRUE(tapUntil(dialog(QStringLiteral("notificationDetailsAction")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("NewBatchDetailsRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
    const auto *course = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(*course->courseId, QStringLiteral("cgl-recorded-maths"));
    EXPECT_EQ(course->courseName, QStringLiteral("CGL Maths Recorded"));

    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("AppNotificationListRoute")));
    EXPECT_FALSE(rowUnread(QStringLiteral("note-batch-cgl"))) << "back, it shows read";
    EXPECT_EQ(centre()->unreadCount(), 3);
    EXPECT_EQ(service.requestsTo(kList).size(), 2) << "the bell's check and the centre's one load";

    // The opener heard: something is still unread; everything read clears the bell.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationsMarkAllRead")), [&] { return centre()->unreadCount() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/read-all")).size() == 1; }));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(waitUntil([&] { return !bellShowsUnread(); }));
}

TEST_F(NotificationRoad, RowsPillsAndTheDialogByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    // Tab to a row and Enter: its details; Escape closes them.
    ASSERT_NE(focusByTab(QStringLiteral("notificationRow_note-maintenance")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(dialog(QStringLiteral("notificationDetailsGotIt")), nullptr) << "a notice without an action: Got it";
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsContext"), 0), nullptr);
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsBanner"), 0), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return dialog(QStringLiteral("appNotificationDetails"), 0) == nullptr; }));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("AppNotificationListRoute")) << "Escape closed the dialog only";
    ASSERT_TRUE(waitUntil([&] {
        return view->activeFocusItem() && view->activeFocusItem()->objectName() == QStringLiteral("notificationRow_note-maintenance");
    })) << "the keys are back on the row";

    // Enter on the dialog answers with its main button; Tab goes round its buttons.
    ASSERT_NE(focusByTab(QStringLiteral("notificationRow_note-community")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *action = dialog(QStringLiteral("notificationDetailsAction"));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(waitUntil([&] { return action->hasActiveFocus(); }));
    QQuickItem *close = dialog(QStringLiteral("notificationDetailsCloseButton"));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return close->hasActiveFocus(); }));
    EXPECT_TRUE(close->property("visualFocus").toBool()) << "with its focus ring";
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
    ASSERT_NE(focusByTab(QStringLiteral("notificationRow_note-free-courses")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_NE(find(QStringLiteral("zvConfirmTitle"), view->contentItem()), nullptr);
    grabThemes(QStringLiteral("notifications"), QStringLiteral("delete"), {400});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvConfirmPrimary"), view->contentItem()),
                         [&] { return centre()->totalCount() == 7; }));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/note-free-courses")).size() == 1; }));
}

TEST_F(NotificationRoad, ClearAllLeavesTheEmptyViewAndTheServiceAgrees)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationsClearAll")),
                         [&] { return find(QStringLiteral("zvConfirmTitle"), view->contentItem(), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvConfirmPrimary"), view->contentItem()),
                         [&] { return centre()->phase() == QStringLiteral("empty"); }));
    ASSERT_NE(find(QStringLiteral("notificationsRefresh")), nullptr);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList + QStringLiteral("/clear-all")).size() == 1; }));
    grabThemes(QStringLiteral("notifications"), QStringLiteral("empty"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationsRefresh")), [&] { return service.requestsTo(kList).size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return !centre()->refreshing(); }));
    EXPECT_EQ(centre()->phase(), QStringLiteral("empty")) << "the cleared list stays cleared";
}

TEST_F(NotificationRoad, PopupRoadsOfTheRealAssembly)
{
    // A network failure makes the place eligible again.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/in-app-banner"), fake_api::Reply::closeConnection());
    InAppPopup::instance().resetForTest();
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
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
    EXPECT_FALSE(InAppPopup::instance().runButton({{"openPage", "festora"}, {"pageData", QVariantMap()}}));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute"))) << "a page named in lower case still opens";

    // A page left before the answer shows nothing.
    EXPECT_FALSE(in_app_popup::stillAsking(nullptr, 0));
    QQuickItem *hub = currentPage();
    ASSERT_NE(hub, nullptr);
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
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    SampleNotificationServer server(bus, {QStringLiteral("actions"), QStringLiteral("body")});
    ASSERT_TRUE(server.isReady());
    notifications::forgetHandledResponses();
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
    auto showing = [](notifications::DesktopNotifier &notifier, QVariantMap data, bool &shown, bool &done) -> QCoro::Task<> {
        shown = co_await notifications::handleBackgroundPush({QStringLiteral("0:1%road"), data, std::nullopt}, notifier);
        done = true;
    }(notifier, data, shown, done);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(server.waitForNotifies(1));
    const QJsonObject asked = server.notifies().constFirst();
    EXPECT_EQ(asked.value(QStringLiteral("summary")).toString(), QStringLiteral("New chapter added"));

    ASSERT_TRUE(server.invoke(uint(asked.value(QStringLiteral("id")).toInteger()), QStringLiteral("default")));
    ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
    const auto *course = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(*course->courseId, QStringLiteral("cgl-recorded-maths"));
}

TEST_F(NotificationRoad, HostileNotificationsShowAsTextAndOpenNothingUnsafe)
{
    RecordingLauncher launcher;
    LinkLauncher::setInstance(&launcher);
    const auto restore = qScopeGuard([] { LinkLauncher::setInstance(nullptr); });
    const QString markup = QStringLiteral("<b>Bold</b><img src=\"http://127.0.0.1:9/t.png\"> & <a href=\"x\">link</a>");
    QString essay;
    for (int i = 0; i < 2000; ++i) essay += QStringLiteral("<i>Long</i> text %1 ").arg(i);
    QJsonArray list;
    list.append(QJsonObject{{"id", "h/../x"}, {"title", markup}, {"message", essay}, {"isRead", false},
                            {"openPage", "ExternalLink"}, {"externalLink", "javascript:alert(1)"},
                            {"sentAt", "2999-01-01T00:00:00Z"}});
    list.append(QJsonObject{{"id", "file"}, {"title", "A file"}, {"isRead", false}, {"openPage", "ExternalLink"},
                            {"externalLink", "file:///etc/passwd"}, {"sentAt", "1970-01-01T00:00:00Z"}});
    list.append(QJsonObject{{"id", ".."}, {"title", QString(3000, QLatin1Char('W'))}, {"isRead", false}});
    service.on(QStringLiteral("GET"), kList, fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", list}}));
    ASSERT_NO_FATAL_FAILURE(openTheProfileTab());
    ASSERT_TRUE(tapUntil(find(QStringLiteral("profileBell")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("AppNotificationListRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("AppNotificationListRoute")));
    ASSERT_TRUE(waitUntil([&] { return centre() && centre()->phase() == QStringLiteral("list"); }));
    view->resize(400, 860);
    QQuickItem *row = find(QStringLiteral("notificationRow_h/../x"));
    ASSERT_NE(row, nullptr);
    QQuickItem *title = find(QStringLiteral("notificationRowTitle"), row);
    EXPECT_EQ(title->property("text").toString(), markup);
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(waitUntil([&] { return row->width() <= 400 - 2 * 16; })) << "a long text wraps inside the row: " << row->width();
    grabThemes(QStringLiteral("notifications"), QStringLiteral("hostile"), {400});

    // A link that would be refused offers nothing to tap: no pill, and the
    // details say "Got it".
    EXPECT_EQ(find(QStringLiteral("notificationRowAction_file"), nullptr, 0), nullptr);
    EXPECT_EQ(find(QStringLiteral("notificationRowAction_h/../x"), nullptr, 0), nullptr);
    ASSERT_TRUE(tapUntil(row, [&] { return dialog(QStringLiteral("appNotificationDetails"), 0) != nullptr; }));
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsTitle"))->property("text").toString(), markup);
    QQuickItem *frame = dialog(QStringLiteral("appNotificationDetailsFrame"));
    ASSERT_TRUE(waitUntil([&] { return frame->height() > 0; }));
    EXPECT_LE(frame->height(), view->height() * 0.82 + 0.5) << "a long message scrolls inside the dialog";
    EXPECT_LE(frame->width(), 400);
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsStamp"))->property("text").toString(),
              QStringLiteral("Just now \u2022 01 Jan 2999, 05:30 AM")) << "a time to come reads as now";
    grabThemes(QStringLiteral("notifications"), QStringLiteral("hostile_details"), {400});
    EXPECT_EQ(dialog(QStringLiteral("notificationDetailsAction"), 0), nullptr);
    ASSERT_TRUE(tapUntil(dialog(QStringLiteral("notificationDetailsGotIt")),
                         [&] { return dialog(QStringLiteral("appNotificationDetails"), 0) == nullptr; }));
    test_env::awaitFrames(3);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("AppNotificationListRoute"));
    EXPECT_TRUE(launcher.launched.isEmpty()) << launcher.launched.join(' ').toStdString();
}

TEST_F(NotificationRoad, SigningOutWhileTheCentreLoadsLeavesNothingOfIt)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    QPointer<AppNotificationListState> held = centre();
    fake_api::HeldReplies slow;
    const QJsonObject other{{"state", 200},
                            {"data", QJsonArray{QJsonObject{{"id", "late"}, {"title", "Late"}, {"isRead", false}}}}};
    service.on(QStringLiteral("GET"), kList, slow(fake_api::Reply::json(other), fake_api::Reply::json(other)));
    held->refresh();
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    const auto writes = [&] {
        int count = 0;
        for (const auto &request : service.requests()) count += request.method == QLatin1String("POST") && request.path.startsWith(kList);
        return count;
    };
    const int posts = writes();

    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitUntil([&] { return held.isNull(); })) << "the centre outlived the sign-out";
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kList).constLast().answeredStatus == 200; }));
    test_env::awaitFrames(3);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("PhoneNumberRoute"));
    EXPECT_EQ(writes(), posts);
}

TEST_F(NotificationRoad, SigningOutWithTheDetailsOpenLeavesNoDialogBehind)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    ASSERT_TRUE(tapUntil(find(QStringLiteral("notificationRow_note-batch-cgl")),
                         [&] { return dialog(QStringLiteral("appNotificationDetails"), 0) != nullptr; }));
    QPointer<QQuickItem> details = dialog(QStringLiteral("appNotificationDetails"));

    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitUntil([&] { return details.isNull() || !details->isVisible(); })) << "the dialog outlived the sign-out";
    test_env::awaitFrames(3);
    EXPECT_EQ(dialog(QStringLiteral("appNotificationDetails"), 0), nullptr);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("PhoneNumberRoute"));
    EXPECT_EQ(appRouter().depth(), 1) << "no modal route of the dialog is left";
}

TEST_F(NotificationRoad, TheCentreAndItsDetailsFollowTheStudentsTextSize)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    const double scale = ThemeSettings::instance().deviceTextScale();
    const auto restoreScale = qScopeGuard([&] { ThemeSettings::instance().setDeviceTextScale(scale); });
    view->resize(400, 860);
    ThemeSettings::instance().setDeviceTextScale(2.5);
    // The first row, with its action.
    const QString first = AppNotificationListState::keysOf(centre()->list()).constFirst();
    QQuickItem *row = find(QStringLiteral("notificationRow_") + first);
    ASSERT_NE(row, nullptr);
    QQuickItem *title = find(QStringLiteral("notificationRowTitle"), row);
    ASSERT_TRUE(waitUntil([&] { const int px = title->property("font").value<QFont>().pixelSize(); return px >= 37 && px <= 38; }))
        << title->property("font").value<QFont>().pixelSize();
    // The action pill stays inside its row, however long its text grows.
    QQuickItem *pill = find(QStringLiteral("notificationRowAction_") + first, row);
    ASSERT_NE(pill, nullptr);
    ASSERT_TRUE(waitUntil([&] { return row->width() <= 400 - 2 * 16; }));
    const QRectF inRow = pill->mapRectToItem(row, QRectF(0, 0, pill->width(), pill->height()));
    EXPECT_LE(inRow.right(), row->width() + 0.5);
    EXPECT_GE(pill->height(), 37) << "tall enough for its text";
    EXPECT_GE(pill->width(), 120) << "wide enough for some of it";
    grabThemes(QStringLiteral("notifications"), QStringLiteral("centre_text_2_5"), {400});

    ASSERT_TRUE(tapUntil(row, [&] { return dialog(QStringLiteral("appNotificationDetails"), 0) != nullptr; }));
    QQuickItem *frame = dialog(QStringLiteral("appNotificationDetailsFrame"));
    QQuickItem *stamp = dialog(QStringLiteral("notificationDetailsStamp"));
    QQuickItem *heading = dialog(QStringLiteral("notificationDetailsTitle"));
    ASSERT_TRUE(waitUntil([&] { return heading->property("font").value<QFont>().pixelSize() == 45; }));
    EXPECT_LE(frame->height(), view->height() * 0.82 + 0.5);
    const QRectF stampInFrame = stamp->mapRectToItem(frame, QRectF(0, 0, stamp->width(), stamp->height()));
    EXPECT_LE(stampInFrame.right(), frame->width() + 0.5) << "the time wraps inside the dialog";
    EXPECT_GE(dialog(QStringLiteral("notificationDetailsCategory"))->height(), 12 * 2.5 + 8) << "the category's label fits its chip";
    grabThemes(QStringLiteral("notifications"), QStringLiteral("details_text_2_5"), {400});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return dialog(QStringLiteral("appNotificationDetails"), 0) == nullptr; }));
}

TEST_F(NotificationRoad, ADoubleClickOnARowLeavesItsDetailsOpen)
{
    ASSERT_NO_FATAL_FAILURE(openTheCentre());
    QQuickItem *row = find(QStringLiteral("notificationRow_note-batch-cgl"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(click(row)) << "the list has settled";
    ASSERT_TRUE(waitUntil([&] { return dialog(QStringLiteral("appNotificationDetails"), 0) != nullptr; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return dialog(QStringLiteral("appNotificationDetails"), 0) == nullptr; }));

    // A student used to double-clicking: the second click neither closes
    // what the first one opened nor taps the button that came under it.
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(waitUntil([&] { return dialog(QStringLiteral("appNotificationDetails"), 0) != nullptr; }));
    test_env::awaitFrames(5);
    EXPECT_NE(dialog(QStringLiteral("appNotificationDetails"), 0), nullptr);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("AppNotificationListRoute")) << "the course did not open";
}
