// Editing the profile in the whole program against the sample service: the
// page opened from the profile's identity card, walked by keyboard (the
// inputs, the discard question, the date-of-birth and password sheets), and
// saved as one form that closes the page and shows the new name.
#include "support/program_fixture.h"
#include "support/markup_probe.h"

#include "core/router/app_router.gr.h"
#include "screens/main_screen_new/main_shell.h"
#include "screens/onboarding/exam_picker_state.h"
#include "screens/profile/edit_profile_state.h"
#include "utils/logging/logging_manager.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"
#include "view_model/profile_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <functional>

namespace {

// The id stored with the signed-in user before the program starts; the saved form must carry the
// same value in user_id.
const QString kEditingStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
// The tests count the requests to this path: one after a save, none after a discard.
const QString kProfileUpdate = QStringLiteral("/api/users/update-user");

// Fixture for tests that run the whole program. It stores a signed-in user, starts the program and
// drives it through the window, while each log line is gathered in logLines so that a test can
// prove a password was not logged. Its helpers report a missing item as false, null or a marker
// text, and the test itself decides whether that is fatal.
class EditProfileRoad : public program_fixture::ProgramTest {
protected:
    // The base set-up runs first. The view model is a single shared instance, so it is reset here
    // to keep one test's profile out of the next.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ProfileViewModel::getInstance().resetForTest();
        // setSink hands back the sink it replaces, which is kept for TearDown. The lambda holds
        // this fixture's pointer, so it must not stay installed after the fixture is gone.
        m_previousSink = LoggingManager::setSink([this](LogLevel, const QString &line) { logLines << line; });
    }
    void TearDown() override
    {
        // Put back before the base tears the program down, so lines logged during that step go to
        // the former sink and not into this fixture.
        LoggingManager::setSink(m_previousSink);
        ProgramTest::TearDown();
    }

    // The sample student, signed in, on the edit profile page.
    void openEditProfile()
    {
        // The user and the token are stored before startProgram, so the program comes up signed in
        // and lands on the main route. The assertions below return from this helper alone, which
        // is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        UserDetailsData user;
        user.userId = kEditingStudent;
        user.firstName = QStringLiteral("Asha");
        user.lastName = QStringLiteral("Verma");
        user.email = QStringLiteral("asha@example.com");
        // Comes back in two forms: the row shows it as "+91 98765 43210", the saved form sends the
        // bare ten digits.
        user.mobile = 9876543210;
        // The state and city ids stay out of the form until a city is picked; picking Lucknow
        // again sends 9 and 41.
        user.stateId = 9;
        user.cityId = 41;
        user.state = QStringLiteral("Uttar Pradesh");
        user.city = QStringLiteral("Lucknow");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("stored-token")));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        QQuickItem *main = find(QStringLiteral("mainScreenNew"));
        auto *shell = main ? main->findChild<MainShellState *>() : nullptr;
        ASSERT_NE(shell, nullptr);
        // The identity row looked up next is on this tab, so the tab has to be shown first.
        shell->showTab(5);
        // A row that never showed and a tap that went nowhere fail apart,
        // with what the window was doing when the tap was lost.
        const QPointer<QQuickItem> identity = find(QStringLiteral("profileIdentity"));
        ASSERT_NE(identity, nullptr) << "the profile's identity row did not show";
        // The row can be destroyed while the page changes. The failure text is built after the
        // wait has ended, so it reads the row through a QPointer, which turns null when the item
        // dies, and reports "gone or hidden" instead of touching freed memory.
        ASSERT_TRUE(tapUntil(identity, [&] { return appRouter().currentRouteName() == QStringLiteral("EditProfileRoute"); }))
            << "route " << appRouter().currentRouteName().toStdString() << ", stack " << stackState().toStdString()
            << ", row " << (identity && identity->isVisible() ? "shown" : "gone or hidden");
        ASSERT_TRUE(arrive(QStringLiteral("EditProfileRoute")));
        // The sample's zones have arrived.
        ASSERT_NE(find(QStringLiteral("editZone_pkg-ssc-cgl")), nullptr);
    }
    // Whether the page stack was moving or holding for a page's answers.
    QString stackState() const
    {
        // The checks run in order of precedence: no host gives "missing", a moving stack gives
        // "moving" even if it also holds, and a host without a controller counts as "at rest".
        auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        auto *controller = host ? host->findChild<NavigationHostController *>() : nullptr;
        if (!host) return QStringLiteral("missing");
        if (host->property("busy").toBool()) return QStringLiteral("moving");
        return controller && controller->holding() ? QStringLiteral("holding") : QStringLiteral("at rest");
    }
    // Gives an item the focus as a keyboard user would, and returns false for a null item or one
    // that Tab does not reach.
    bool focusByTab(QQuickItem *item)
    {
        // The focus is tested before each press, so an item that already has it costs no press and
        // the loop stops on the item, not one past it. Only forward Tab is sent, so an item
        // earlier in the page is reached when the chain comes round. The limit of 60 ends the loop
        // for an item outside the chain.
        for (int presses = 0; item && presses < 60 && !item->hasActiveFocus(); ++presses)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        return item && item->hasActiveFocus();
    }
    QString rowValue(const QString &rowName)
    {
        QQuickItem *row = find(rowName);
        // Searched inside the row, because the value item has the same object name in different
        // rows.
        QQuickItem *value = row ? find(QStringLiteral("editRowValue"), row) : nullptr;
        return value ? value->property("text").toString() : QStringLiteral("<none>");
    }
    // Searches from the window's content item instead of the page, so sheets shown over the page
    // are found. A null result is how the tests see that a sheet has closed.
    QQuickItem *inSheet(const QString &name) { return find(name, view->contentItem(), 0); }
    // The row of the open picker sheet that reads `label`.
    QQuickItem *pickerRow(const QString &label) const
    {
        // A lambda cannot name itself, so the recursion goes through a std::function captured by
        // reference; it is used only before this method returns. The walk is depth first and stops
        // at the first match.
        const std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *item) -> QQuickItem * {
            // isVisible is also false when a parent is hidden, so rows left in a hidden picker do
            // not match. The label must be equal, not just contained: "1" does not find "31".
            if (item->objectName() == QLatin1String("zvPickerRow") && item->isVisible()
                && item->property("label").toString() == label)
                return item;
            // Goes by visual children, since rows made by a view need not be its QObject children.
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *found = walk(child)) return found;
            return nullptr;
        };
        // Null means that no picker shows this label. The row may also not exist yet because the
        // list makes rows near its visible part, so a label far down needs a scroll first.
        return walk(view->contentItem());
    }
    // Opens the picker of `row` by keyboard (the page follows the focus).
    bool openPicker(QQuickItem *row, const QString &label)
    {
        // Return goes to whatever has the focus, so the key is not sent unless the row got it.
        if (!focusByTab(row)) return false;
        QTest::keyClick(view.get(), Qt::Key_Return);
        // The awaited label has to be among the rows present on opening, or this times out with
        // the picker open.
        return waitUntil([&] { return pickerRow(label) != nullptr; });
    }
    // Opens the picker of `row` and picks `label` in it.
    bool pick(QQuickItem *row, const QString &label)
    {
        // The && order matters: the row is looked up for the tap only after the picker is open.
        // True means the row has gone from view, not that the value was taken, so callers check
        // the value themselves.
        return openPicker(row, label) && tapUntil(pickerRow(label), [&] { return pickerRow(label) == nullptr; });
    }
    // The messages of the toasts held at this moment.
    static QStringList toasts()
    {
        QStringList out;
        for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }

    // Filled by the sink from SetUp on, so it covers the program's start as well as the steps of
    // the test.
    QStringList logLines;

private:
    LoggingManager::Sink m_previousSink;
};

} // namespace

// One long walk in which each step builds on the page left by the one before. The typed name stays
// unsaved through the sheets and the exam picker, so the final form shows that none of them lost
// it.
TEST_F(EditProfileRoad, EditedByKeyboardAndSavedAsOneForm)
{
    ASSERT_NO_FATAL_FAILURE(openEditProfile());
    EXPECT_EQ(rowValue(QStringLiteral("editMobileRow")), QStringLiteral("+91 98765 43210"));
    // A zero-width space stands before the @, giving a long address a place to wrap. It is
    // invisible but part of the text, so the comparison needs it.
    EXPECT_EQ(rowValue(QStringLiteral("editEmailRow")), QStringLiteral("asha\u200B@example.com"));
    EXPECT_EQ(rowValue(QStringLiteral("editCityRow")), QStringLiteral("Lucknow"));
    EXPECT_EQ(rowValue(QStringLiteral("editZone_pkg-ssc-cgl")), QStringLiteral("Northern Region"));
    EXPECT_EQ(rowValue(QStringLiteral("editZone_pkg-rrb-ntpc")), QStringLiteral("—")) << "a zone no longer offered";
    // This pointer is used again for the tap at the end, after the exam picker has opened and
    // closed above the page, so the edit page must stay alive beneath it.
    QQuickItem *save = find(QStringLiteral("editProfileSave"));
    // Nothing has been changed yet.
    EXPECT_FALSE(save->isEnabled());
    grabThemes(QStringLiteral("profile"), QStringLiteral("edit"), {400, 1300});

    // The name, typed: Save comes on, and leaving asks first.
    QQuickItem *name = find(QStringLiteral("editNameInput"));
    ASSERT_TRUE(focusByTab(name));
    // Moves the cursor behind "Verma", so that the typed text is added at the end wherever the
    // focus had put the cursor.
    QTest::keyClick(view.get(), Qt::Key_End);
    test_env::typeText(view.get(), QStringLiteral(" Rani"));
    ASSERT_TRUE(waitUntil([&] { return save->isEnabled(); }));
    EXPECT_EQ(find(QStringLiteral("editNameShown"))->property("text").toString(), QStringLiteral("Asha Verma Rani"));
    QTest::keyClick(view.get(), Qt::Key_Return); // lets the input go
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("zvConfirmTitle")) != nullptr; }));
    EXPECT_EQ(inSheet(QStringLiteral("zvConfirmTitle"))->property("text").toString(), QStringLiteral("Discard changes?"));
    QTest::keyClick(view.get(), Qt::Key_Escape); // keep editing
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("zvConfirmTitle")) == nullptr; }));
    // The second Escape answered the question and did not also leave the page.
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("EditProfileRoute"));

    // The birth date sheet: no date yet, so "Set date" is dimmed; Escape closes it.
    ASSERT_TRUE(focusByTab(find(QStringLiteral("editDobRow"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("dobSheet")) != nullptr; }));
    EXPECT_FALSE(inSheet(QStringLiteral("dobSet"))->isEnabled());
    EXPECT_EQ(find(QStringLiteral("dobDay"), view->contentItem())->property("value").toString(), QStringLiteral("—"));
    grabThemes(QStringLiteral("profile"), QStringLiteral("edit-dob"), {400});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("dobSheet")) == nullptr; }));

    // The password sheet from its row; the new password goes out untrimmed
    // and reaches no log line.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/users/change-password"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", ""}}));
    ASSERT_TRUE(focusByTab(find(QStringLiteral("editChangePassword"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Waits for the field's focus, not just for the sheet: keys typed earlier would go to another
    // item.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *field = inSheet(QStringLiteral("changePasswordField"));
        return field && field->hasActiveFocus();
    }));
    test_env::typeText(view.get(), QStringLiteral("Tr0ub4dor&3 "));
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("changePasswordSheet")) == nullptr; }));
    const auto changes = service.requestsTo(QStringLiteral("/api/users/change-password"));
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(changes.first().body).object().value("newpassword").toString(),
              QStringLiteral("Tr0ub4dor&3"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Password updated")));
    // Filtering by a part of the password also catches a line that holds it cut short or inside a
    // longer text.
    EXPECT_TRUE(logLines.filter(QStringLiteral("Tr0ub4dor")).isEmpty()) << logLines.filter("Tr0ub4dor").join('\n').toStdString();

    // The exams, picked in the exam picker's editing mode, come back as marks.
    ASSERT_TRUE(focusByTab(find(QStringLiteral("editExamsRow"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("ExamPickerRoute")));
    EXPECT_TRUE(appRouter().top()->record.argsAs<ExamPickerRouteArgs>()->editing);
    ExamPickerState *exams = nullptr;
    // Finds the picker's state below the current page; with none there, exams stays null and the
    // next assertion stops the test.
    for (ExamPickerState *candidate : currentPage()->findChildren<ExamPickerState *>()) exams = candidate;
    ASSERT_NE(exams, nullptr);
    // The exams are toggled by id on the state object, so they have to be loaded first.
    ASSERT_TRUE(waitUntil([&] { return exams->loaded(); }));
    exams->toggleExam(QStringLiteral("64f1c2a9e3b7d81f2a6c9a01"));
    exams->toggleExam(QStringLiteral("64f1c2a9e3b7d81f2a6c9a03"));
    exams->continueTapped();
    ASSERT_TRUE(arrive(QStringLiteral("EditProfileRoute")));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editExamsRow"))->property("value").toString().isEmpty(); }))
        << "marks in place of the label";
    auto *edit = currentPage()->findChild<EditProfileState *>();
    ASSERT_NE(edit, nullptr);
    // The two exams toggled above fall into two groups.
    EXPECT_EQ(edit->examGroups().size(), 2);

    // Saved: one form, the page closes and the profile shows the new name.
    ASSERT_TRUE(tapUntil(save, [&] { return service.requestsTo(kProfileUpdate).size() == 1; }));
    const fake_api::RecordedRequest sent = service.requestsTo(kProfileUpdate).first();
    EXPECT_EQ(sent.formFields.value(QStringLiteral("user_id")), kEditingStudent.toUtf8());
    EXPECT_EQ(sent.formFields.value(QStringLiteral("first_name")), QByteArray("Asha"));
    // The single name input is sent as two fields: of "Asha Verma Rani", the first word goes to
    // first_name and the rest to last_name.
    EXPECT_EQ(sent.formFields.value(QStringLiteral("last_name")), QByteArray("Verma Rani"));
    EXPECT_EQ(sent.formFields.value(QStringLiteral("mobile")), QByteArray("9876543210"));
    // The stored state 9 and city 41 are left out because the city picker was not used; the
    // untouched zones are left out in the same way.
    EXPECT_FALSE(sent.formFields.contains(QStringLiteral("state_id"))) << "no city was picked";
    EXPECT_FALSE(sent.formFields.contains(QStringLiteral("user_zones")));
    // The list travels as one form field holding compact JSON text, with the ids in the order they
    // were toggled.
    EXPECT_EQ(sent.formFields.value(QStringLiteral("category_ids")),
              QByteArray(R"(["64f1c2a9e3b7d81f2a6c9a01","64f1c2a9e3b7d81f2a6c9a03"])"));
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    // The route can be back before the profile has its new name, so the text is awaited.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *shown = find(QStringLiteral("profileName"), nullptr, 0);
        return shown && shown->property("text").toString() == QStringLiteral("Asha Verma Rani");
    }));
}

// Guards against the page opening scrolled down, for instance to a field that took the focus.
TEST_F(EditProfileRoad, OpensAtItsTopWithThePhotoAndTheNameInSight)
{
    ASSERT_NO_FATAL_FAILURE(openEditProfile());
    auto *body = qobject_cast<QQuickItem *>(find(QStringLiteral("editProfileBody")));
    QQuickItem *avatar = find(QStringLiteral("editAvatar"));
    ASSERT_TRUE(body && avatar);
    // The position is measured once the name is filled in, as the layout may still move before
    // that.
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editNameShown"))->property("text").toString() == "Asha Verma"; }));
    // Mapped into the list's own coordinates, a negative y would mean the photo begins above the
    // visible part.
    EXPECT_GE(avatar->mapToItem(body, QPointF(0, 0)).y(), 0.0);
    // Compared with originY and not with 0, because a list's content need not begin at 0.
    EXPECT_DOUBLE_EQ(body->property("contentY").toReal(), body->property("originY").toReal());
}

TEST_F(EditProfileRoad, AtTwoAndAHalfTimesTheTextTheTitleAndTheNameStayWhole)
{
    ASSERT_NO_FATAL_FAILURE(openEditProfile());
    // Created before the scale is raised, so that a failing assertion, which returns early, still
    // sets it back to 1. The setting is shared and would otherwise enlarge the text in later
    // tests.
    const auto restore = qScopeGuard([] { ThemeSettings::instance().setDeviceTextScale(1); });
    ThemeSettings::instance().setDeviceTextScale(2.5);
    view->resize(480, 860);
    QQuickItem *title = find(QStringLiteral("editProfileTitle"));
    QQuickItem *logo = find(QStringLiteral("editProfileLogo"));
    QQuickItem *name = find(QStringLiteral("editNameInput"));
    ASSERT_TRUE(title && logo && name);
    // The resize reaches the layout later, so positions are read after the window has its new
    // width.
    ASSERT_TRUE(waitUntil([&] { return qAbs(view->width() - 480) < 1 && logo->isVisible(); }));
    // The title ends before the logo in the middle of the bar.
    EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(), logo->mapToScene(QPointF(0, 0)).x());
    // contentWidth is the width of the drawn text. If it were larger than the item, the title
    // would run past its box; the half pixel allows for rounding.
    EXPECT_LE(title->property("contentWidth").toReal(), title->width() + 0.5);
    // The name's input is as tall as its text.
    EXPECT_GE(name->height() + 0.5, name->implicitHeight());
    grabThemes(QStringLiteral("profile"), QStringLiteral("edit_scale2.5"), {480});
    // Drawn at that size, the mobile number wraps rather than losing digits.
    QQuickItem *mobile = find(QStringLiteral("editRowValue"), find(QStringLiteral("editMobileRow")));
    // truncated is true when a text was cut to fit its box.
    EXPECT_FALSE(mobile->property("truncated").toBool()) << mobile->property("text").toString().toStdString();
    // A long package name leaves its zone room to be read.
    ASSERT_TRUE(waitUntil([&] {
        // The scroll is repeated on each try: the list estimates its end from the rows made so
        // far, so the end can move as more are laid out.
        QQuickItem *body = find(QStringLiteral("editProfileBody"));
        QMetaObject::invokeMethod(body, "positionViewAtEnd");
        return find(QStringLiteral("editZone_pkg-ssc-cgl")) != nullptr;
    }));
    grabThemes(QStringLiteral("profile"), QStringLiteral("edit_zones_scale2.5"), {480});
    QQuickItem *zoneRow = find(QStringLiteral("editZone_pkg-ssc-cgl"));
    QQuickItem *zone = find(QStringLiteral("editRowValue"), zoneRow);
    EXPECT_EQ(zone->property("text").toString(), QStringLiteral("Northern Region"));
    EXPECT_FALSE(zone->property("truncated").toBool());
    // A value squeezed to no width could pass the other checks, so it must also have some width
    // and end inside its row.
    EXPECT_GT(zone->width(), 0.0);
    EXPECT_LE(zone->mapToItem(zoneRow, QPointF(zone->width(), 0)).x(), zoneRow->width());
}

TEST_F(EditProfileRoad, ARefusedPasswordStaysInTheOpenSheetAsTheTextItIs)
{
    // The server's message carries markup on purpose, with an image that rich text would try to
    // load.
    const QString refusal = QStringLiteral("<b>Busy</b><img src=\"http://127.0.0.1:1/x.png\"> try later");
    service.on(QStringLiteral("POST"), QStringLiteral("/api/users/change-password"),
               fake_api::Reply::json(QJsonObject{{"state", 500}, {"message", refusal}}, 500));
    ASSERT_NO_FATAL_FAILURE(openEditProfile());
    ASSERT_TRUE(focusByTab(find(QStringLiteral("editChangePassword"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *field = inSheet(QStringLiteral("changePasswordField"));
        return field && field->hasActiveFocus();
    }));
    test_env::typeText(view.get(), QStringLiteral("secret99"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The text property holds the source text either way, so finding "Busy" here does not tell
    // plain text from markup; the probe below does.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *error = inSheet(QStringLiteral("changePasswordError"));
        return error && error->isVisible() && error->property("text").toString().contains(QStringLiteral("Busy"));
    }));
    // The sheet stays open after the refusal, so the user can try again.
    EXPECT_NE(inSheet(QStringLiteral("changePasswordSheet")), nullptr);
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), {QStringLiteral("<b>Busy</b>")}), QStringList());
    EXPECT_TRUE(logLines.filter(QStringLiteral("secret99")).isEmpty());
}

// Visits the page twice: the first set of picks is discarded, the second is saved, which shows
// that the discard kept nothing and sent nothing.
TEST_F(EditProfileRoad, AZoneAndAPlacePickedAndTheDiscardQuestion)
{
    ASSERT_NO_FATAL_FAILURE(openEditProfile());
    // The zone already stored is no change.
    QQuickItem *zone = find(QStringLiteral("editZone_pkg-ssc-cgl"));
    // Waiting for "Western Region" proves the picker is open while the tap that follows is on the
    // stored zone.
    ASSERT_TRUE(openPicker(zone, QStringLiteral("Western Region")));
    grabThemes(QStringLiteral("profile"), QStringLiteral("edit-zone"), {400});
    ASSERT_TRUE(tapUntil(pickerRow(QStringLiteral("Northern Region")),
                         [&] { return pickerRow(QStringLiteral("Northern Region")) == nullptr; }));
    // Save goes by whether the value differs from the stored one, not by whether a picker was
    // used.
    EXPECT_FALSE(find(QStringLiteral("editProfileSave"))->isEnabled());

    // Another zone, and the stored city picked again: Save comes on.
    ASSERT_TRUE(pick(zone, QStringLiteral("Western Region")));
    EXPECT_EQ(rowValue(QStringLiteral("editZone_pkg-ssc-cgl")), QStringLiteral("Western Region"));
    // The value does not change, but the pick counts: on the second visit, the same pick puts
    // state_id and city_id in the form.
    ASSERT_TRUE(pick(find(QStringLiteral("editCityRow")), QStringLiteral("Lucknow")));
    EXPECT_TRUE(find(QStringLiteral("editProfileSave"))->isEnabled());

    // Leaving asks; "Discard" closes the page without sending anything.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("zvConfirmPrimary")) != nullptr; }));
    ASSERT_TRUE(tapUntil(inSheet(QStringLiteral("zvConfirmPrimary")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("MainRouteNew"); }));
    EXPECT_TRUE(service.requestsTo(kProfileUpdate).isEmpty());

    // Opened again, nothing of the discarded picks is left; saved this time.
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    // The keyboard on the page above left the profile where it was.
    EXPECT_GE(find(QStringLiteral("profileIdentity"))->mapToScene(QPointF(0, 0)).y(), 0);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("profileIdentity")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("EditProfileRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("EditProfileRoute")));
    // This is a new page, so the row is looked up again; the earlier pointer belonged to the
    // closed one.
    zone = find(QStringLiteral("editZone_pkg-ssc-cgl"));
    EXPECT_EQ(rowValue(QStringLiteral("editZone_pkg-ssc-cgl")), QStringLiteral("Northern Region"));
    ASSERT_TRUE(pick(zone, QStringLiteral("Southern Region")));
    ASSERT_TRUE(pick(find(QStringLiteral("editCityRow")), QStringLiteral("Lucknow")));

    // A birth date by keyboard: day 31, then April, shows the 30th.
    ASSERT_TRUE(focusByTab(find(QStringLiteral("editDobRow"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("dobSheet")) != nullptr; }));
    QQuickItem *day = find(QStringLiteral("dobDay"), view->contentItem());
    // The sheet gives the day field the focus by itself; Return sent before that would go
    // elsewhere.
    ASSERT_TRUE(waitUntil([&] { return day->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return pickerRow(QStringLiteral("1")) != nullptr; }));
    QQuickItem *days = inSheet(QStringLiteral("zvPickerList"));
    ASSERT_NE(days, nullptr);
    // The day list has to be scrolled by hand because row 31 does not exist while the top of the
    // list is shown. That is why pick() is not used for the day.
    QMetaObject::invokeMethod(days, "positionViewAtEnd");
    ASSERT_TRUE(waitUntil([&] { return pickerRow(QStringLiteral("31")) != nullptr; }));
    ASSERT_TRUE(tapUntil(pickerRow(QStringLiteral("31")), [&] { return pickerRow(QStringLiteral("31")) == nullptr; }));
    ASSERT_TRUE(pick(find(QStringLiteral("dobMonth"), view->contentItem()), QStringLiteral("April")));
    ASSERT_TRUE(pick(find(QStringLiteral("dobYear"), view->contentItem()), QStringLiteral("2020")));
    // April has 30 days, so the chosen 31 has been brought down to 30 by the time month and year
    // are set.
    EXPECT_EQ(day->property("value").toString(), QStringLiteral("30"));
    // The first eight characters alone are compared, because the age that follows depends on the
    // day the test runs.
    EXPECT_EQ(inSheet(QStringLiteral("dobAge"))->property("text").toString().left(8), QStringLiteral("You are "));
    ASSERT_TRUE(tapUntil(inSheet(QStringLiteral("dobSet")), [&] { return inSheet(QStringLiteral("dobSheet")) == nullptr; }));
    EXPECT_EQ(rowValue(QStringLiteral("editDobRow")), QStringLiteral("30 April 2020"));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("editProfileSave")), [&] { return service.requestsTo(kProfileUpdate).size() == 1; }));
    const fake_api::RecordedRequest sent = service.requestsTo(kProfileUpdate).first();
    // The state was not picked by itself: it is sent along with the city.
    EXPECT_EQ(sent.formFields.value(QStringLiteral("state_id")), QByteArray("9"));
    EXPECT_EQ(sent.formFields.value(QStringLiteral("city_id")), QByteArray("41"));
    // The row reads "30 April 2020", while the form sends the date as year, month and day with
    // zeros filled in.
    EXPECT_EQ(sent.formFields.value(QStringLiteral("dob")), QByteArray("2020-04-30"));
    // Parsed before comparing, so spacing and key order do not matter. Only the changed package is
    // in it, with the zone's id instead of its name; pkg-rrb-ntpc is absent.
    EXPECT_EQ(QJsonDocument::fromJson(sent.formFields.value(QStringLiteral("user_zones"))).object(),
              (QJsonObject{{"packages", QJsonObject{{"pkg-ssc-cgl", "z-south"}}}}));
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// Return on a field of the birth-date sheet opens one picker: one tap on a
// row picks it and leaves no picker behind.
TEST_F(EditProfileRoad, ReturnOnABirthDateFieldOpensOnePickerThatOneTapCloses)
{
    ASSERT_NO_FATAL_FAILURE(openEditProfile());
    ASSERT_TRUE(focusByTab(find(QStringLiteral("editDobRow"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("dobSheet")) != nullptr; }));
    QQuickItem *day = find(QStringLiteral("dobDay"), view->contentItem());
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(waitUntil([&] { return day->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return pickerRow(QStringLiteral("2")) != nullptr; }));
    // A single click in place of the tapUntil used elsewhere, as the claim under test is that one
    // tap is enough.
    ASSERT_TRUE(click(pickerRow(QStringLiteral("2"))));
    // Looks for any picker list, not for row "2": a second picker left behind would be caught even
    // if it stood at another place.
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("zvPickerList")) == nullptr; }))
        << "a picker is left after the pick";
    EXPECT_EQ(day->property("value").toString(), QStringLiteral("2"));
    EXPECT_NE(inSheet(QStringLiteral("dobSheet")), nullptr) << "the pick closed the birth-date sheet too";
}

// Checks that a long list stays cheap: the model has 300 packages, but rows exist for the visible
// part and a little around it.
TEST_F(EditProfileRoad, AHundredTimesThePackagesAreMadeAsTheyScrollIn)
{
    QJsonArray packages;
    for (int i = 0; i < 300; ++i)
        packages.append(QJsonObject{{"packageId", QStringLiteral("pkg-%1").arg(i)},
                                    {"packageName", QStringLiteral("<b>Pack</b> %1").arg(i)},
                                    {"zoneId", "z-1"},
                                    {"zones", QJsonArray{QJsonObject{{"zoneId", "z-1"}, {"zoneName", "North"}},
                                                         QJsonObject{{"zoneId", "z-2"}, {"zoneName", "South"}}}}});
    // Replaces the sample's packages and is set before the program starts, so the page's request
    // meets this reply.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/users/me/package-zones"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", packages}}));
    UserDetailsData user;
    // The user is set up here because openEditProfile waits for the pkg-ssc-cgl row, which this
    // reply does not contain.
    user.userId = kEditingStudent;
    user.firstName = QStringLiteral("Asha");
    user.email = QStringLiteral("asha@example.com");
    user.mobile = 9876543210;
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("stored-token")));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // Pushed directly onto the router; the way through the identity card is covered by the other
    // tests.
    appRouter().push(EditProfileRoute());
    ASSERT_TRUE(arrive(QStringLiteral("EditProfileRoute")));
    auto *list = qobject_cast<QQuickItem *>(find(QStringLiteral("editProfileBody")));
    ASSERT_NE(list, nullptr);
    int made = 0;
    // Walks the visual tree and counts the zone rows that really exist, whether on screen or kept
    // near it.
    const std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
        if (item->objectName().startsWith(QLatin1String("editZone_"))) ++made;
        for (QQuickItem *child : item->childItems()) count(child);
    };
    // The view makes its first rows on its next layout, after the count.
    ASSERT_TRUE(waitUntil([&] {
        // Reset on each try, or the tries would add up: 20 rows counted three times would give 60
        // and fail the limit below.
        made = 0;
        count(list);
        // count is the number of rows in the model, made the number of items built. Both are
        // needed: a full model with no rows yet would pass the limit without proving anything.
        return list->property("count").toInt() == 300 && made > 0;
    }));
    // A view that built everything at once would reach 300.
    EXPECT_LT(made, 60) << "rows are made as they scroll in";
    // A package's name is shown as the text it is.
    QQuickItem *row = find(QStringLiteral("editZone_pkg-0"));
    ASSERT_NE(row, nullptr);
    // The title still holds the tags as characters, so they were neither stripped nor escaped on
    // the way to the row.
    EXPECT_EQ(row->property("title").toString(), QStringLiteral("<b>Pack</b> 0"));
}
