// Sign-up on the real screens, offscreen, against the loopback service: a
// new number goes through details, location (found by the device and named
// by the loopback geocoder), the code and the exam picker, and lands in the
// shell with the picked exams saved. Every step is grabbed light and dark.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "onboarding/onboarding_fixture.h"

#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "view_model/profile_view_model.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "screens/onboarding/sign_up_flow.h"
#include "support/quick_input.h"
#include "utils/location/device_location_helper.h"
#include "utils/toast/toast_controller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace sign_up_screens_test {

// Gives the address of a QML file in the source tree's test folder, so these pages are loaded from
// disk and not from the program's resources.
QUrl signInQml(const char *file)
{
    return QUrl::fromLocalFile(test_paths::source("/tests/onboarding_screens/qml/") + QString::fromLatin1(file));
}

// The device's position service cannot run here: it answers with a fixed
// place in Bhubaneswar, or is off.
class FixedPosition : public GeolocationService {
public:
    bool enabled = true;
    QCoro::Task<bool> servicesEnabled() override { co_return enabled; }
    QCoro::Task<Permission> permission() override { co_return Permission::whileInUse; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::whileInUse; }
    // The last known and the current position are the same point, so the geocoder is asked about
    // one place whichever of them the helper uses.
    QCoro::Task<std::optional<LatLng>> lastKnownPosition() override { co_return LatLng{20.2961, 85.8245}; }
    QCoro::Task<LatLng> currentPosition() override { co_return LatLng{20.2961, 85.8245}; }
};

// The program's sign-in services save the picked exams through the profile
// update; the rest stays recorded.
class SavingServices : public onboarding_test::RecordingServices {
public:
    // With this override the picks really travel to the loopback service, and the tests can read
    // the update request and the saved exams afterwards.
    QCoro::Task<> saveExams(QList<CategoryItem> exams) override
    {
        // The task is kept in a local, so it lives in this coroutine's frame until the save has
        // finished.
        auto saving = ProfileViewModel::getInstance().saveExams(std::move(exams));
        co_await saving;
    }
};

// Shows the sign-in pages in a real window, with the position service and the clock replaced. The
// helpers look things up in the host's current page at the time of the call, so after a route
// change they find the new page's items. Time on the manual clock stands still until a test
// advances it, which lets a test look at a page that would otherwise pass by.
class SignUpScreensTest : public onboarding_test::OnboardingTest {
protected:
    void SetUp() override
    {
        OnboardingTest::SetUp();
        vm().setServices(std::make_shared<SavingServices>());
        service.serveFolder(test_paths::source("/tests/data/service"));
        // The loopback geocoder names the position the way the device's
        // geocoder of an old map would: "Orissa".
        service.on("GET", "/geo/reverse",
                   fake_api::Reply::json(QJsonObject{
                       {"type", "FeatureCollection"},
                       {"features", QJsonArray{QJsonObject{
                                        {"properties", QJsonObject{{"geocoding", QJsonObject{{"state", "Orissa"},
                                                                                              {"city", "Bhubaneswar"},
                                                                                              {"county", "Khordha"}}}}}}}}}));
        // The service's address is known at run time, so the variable is set here.
        // Settings::reload() has to follow it, or the geocoder address would not be picked up.
        env.set("ZOLVANI_GEOCODER_URL", (service.baseUrl() + QStringLiteral("/geo")).toUtf8());
        Settings::reload();
        DeviceLocationHelper::setServicesForTest(position, nullptr);

        sign_in_navigation::setClock(manualClock);
        sign_in_navigation::registerScreens();
        // A stub takes the shell's place: these tests need to see the route reached, not the
        // shell's content.
        ScreenRegistry::instance().registerScreen(QStringLiteral("MainRouteNew"), signInQml("StubPage.qml"));
        // The router and the toasts are single instances for the whole process, so what an earlier
        // test left in them is cleared before the window is built.
        AppRouter::instance().resetForTest();
        ToastController::instance().reset();

        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setSource(signInQml("SignInRoot.qml"));
        // A local file loads at once, so the status is final here. The first QML error is printed,
        // which tells more than the null root object that would follow.
        ASSERT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
        view->resize(480, 860);
        view->show();
        host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("host"));
        ASSERT_NE(host, nullptr);
        // The first route is opened once the root and its host exist, since the host is what shows
        // the page. The wait after it makes sure the number field is there before a test types.
        ASSERT_TRUE(sign_in_navigation::replaceAllWith(QStringLiteral("PhoneNumberRoute")));
        ASSERT_TRUE(waitFor([&] { return find("entry_input_field") != nullptr; }));
    }
    void TearDown() override
    {
        // The window goes first, while the router, the clock and the position service that its
        // pages may still use are in place. The replaced parts are then put back, so the next test
        // doesn't inherit them.
        view.reset();
        AppRouter::instance().resetForTest();
        ScreenRegistry::instance().unregisterScreen(QStringLiteral("MainRouteNew"));
        sign_in_navigation::setClock(nullptr);
        DeviceLocationHelper::setServicesForTest(nullptr, nullptr);
        OnboardingTest::TearDown();
    }

    // Waiting keeps the event loop running, which replies, coroutines and animations need in order
    // to move on. A plain sleep would stall them.
    bool waitFor(const std::function<bool()> &condition, int ms = 5000) { return QTest::qWaitFor(condition, ms); }
    bool waitForRoute(const QString &name)
    {
        // The route's name alone is not enough: the host must also have a page and must have
        // finished its busy phase, or a lookup could still reach the page being left.
        return waitFor([&] { return AppRouter::instance().currentRouteName() == name && current() && !host->property("busy").toBool(); });
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    // Gives null when there is no page, no such item, or the item is hidden. Conditions passed to
    // waitFor rely on that, and so do the checks that something has gone.
    QQuickItem *find(const char *name) const
    {
        QQuickItem *page = current();
        return page ? test_env::findVisibleItem(page, QString::fromLatin1(name)) : nullptr;
    }
    SignUpFlow *flow() const { return current() ? current()->findChild<SignUpFlow *>() : nullptr; }
    void type(const char *field, const QString &text)
    {
        QQuickItem *item = find(field);
        ASSERT_NE(item, nullptr) << field;
        // A composite field exposes its inner editor as "input", and that is what has to hold the
        // focus. An item without the property takes the keys itself.
        QQuickItem *input = item->property("input").value<QQuickItem *>();
        (input ? input : item)->forceActiveFocus();
        // Keys are added to what the field already holds, so two calls on one field build up a
        // single text.
        test_env::typeText(view.get(), text);
    }
    void click(const char *name)
    {
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name;
        // Emits the button's signal directly, so an item below the fold or under another one still
        // reacts. This also goes past a disabled state, which is why the tests check isEnabled
        // separately. The lookup needs the full signature "activated()", while invokeMethod takes
        // the bare name.
        QMetaObject::invokeMethod(item, item->metaObject()->indexOfSignal("activated()") >= 0 ? "activated" : "clicked");
    }
    // Saves the window in light and dark under build/…/grabs/sign_up.
    void grabBoth(const char *name)
    {
        const QString dir = test_paths::binary("/grabs/sign_up");
        QDir().mkpath(dir);
        for (bool dark : {false, true}) {
            view->rootObject()->setProperty("dark", dark);
            QQuickItem *canvas = find("india_map_canvas");
            // Pages without a map have no canvas and skip this wait. The result is not checked, so
            // a map that keeps moving delays the picture by up to five seconds but does not fail
            // the test.
            if (canvas) waitFor([&] { return !canvas->property("animating").toBool(); });
            QTest::qWait(300); // lets cross-fades and chips settle for the picture
            const QString file = dir + QLatin1Char('/') + QString::fromLatin1(name) +
                                 (dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png"));
            EXPECT_TRUE(test_grabs::save(view->grabWindow(), file)) << file.toStdString();
        }
        // Back to light, so the steps after a grab start from the same look as those before it.
        view->rootObject()->setProperty("dark", false);
    }

    // Shared with the location helper, which is handed this same object in SetUp, so a change to
    // it here is seen there.
    std::shared_ptr<FixedPosition> position = std::make_shared<FixedPosition>();
    std::unique_ptr<QQuickView> view;
    QQuickItem *host = nullptr;
};

} // namespace sign_up_screens_test

using sign_up_screens_test::SignUpScreensTest;

TEST_F(SignUpScreensTest, NewNumberSignsUpAndLandsInTheShellWithItsExams)
{
    // An unknown number leads to sign-up. From here each step waits for the state the next one
    // depends on, and time on the manual clock moves in just two places, after the account request
    // and after the exams are saved.
    type("entry_input_field", QStringLiteral("9123456780"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("EnterUserDetailsRoute"))) << "an unknown number arrives at sign-up";
    ASSERT_NE(flow(), nullptr);
    EXPECT_EQ(flow()->step(), 1);
    EXPECT_FALSE(find("sign_up_details_continue")->isEnabled());
    grabBoth("1_details_empty");

    type("sign_up_name", QStringLiteral("New Learner"));
    type("sign_up_email", QStringLiteral("new.learner"));
    ASSERT_TRUE(waitFor([&] { return find("sign_up_email_chip_0") != nullptr; }));
    grabBoth("2_details_chips");
    type("sign_up_email", QStringLiteral("@example.com"));
    EXPECT_EQ(find("sign_up_email_chip_0"), nullptr);
    secrets << QStringLiteral("secret12");
    type("sign_up_password", QStringLiteral("secret12"));
    EXPECT_TRUE(find("sign_up_details_continue")->isEnabled());
    grabBoth("3_details_filled");

    click("sign_up_details_continue");
    // The step number can change before the new page part is visible, so the wait asks for both.
    ASSERT_TRUE(waitFor([&] { return flow()->step() == 2 && find("sign_up_state_picker"); }));
    // Leaving the details asks the service once whether the address is taken, and the path shows
    // that both typed pieces were joined.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/checkEmailExist/new.learner@example.com")).size(), 1);
    ASSERT_TRUE(waitFor([&] { return flow()->states().size() == 3; }));
    grabBoth("4_location_empty");

    // The device finds Bhubaneswar; the geocoder says "Orissa", which is Odisha.
    QMetaObject::invokeMethod(flow(), "detectLocation");
    // The district can be set while the detection is still finishing, so both are awaited before
    // the results are read.
    ASSERT_TRUE(waitFor([&] { return flow()->hasCity() && !flow()->detecting(); }));
    EXPECT_EQ(flow()->selectedState().value("name").toString(), QStringLiteral("Odisha"));
    // The geocoder's reply names the city Bhubaneswar and the county Khordha, and the district
    // chosen is Khordha. A match on the city name alone would not lead to this result.
    EXPECT_EQ(flow()->selectedCity().value("name").toString(), QStringLiteral("Khordha"));
    EXPECT_TRUE(flow()->detectedAutomatically());
    EXPECT_EQ(service.requestsTo(QStringLiteral("/geo/reverse")).size(), 1);
    ASSERT_TRUE(waitFor([&] { return flow()->mapPeers().size() == 3; }));
    EXPECT_TRUE(flow()->mapDistrictMode());
    // Peer items count from 0, so number 2 is the third and last of the three peers.
    ASSERT_TRUE(waitFor([&] { return find("india_map_peer_2") != nullptr; }));
    // Two names and 1 other add up to the three peers on the map.
    EXPECT_EQ(find("sign_up_peers_line")->property("text").toString(),
              QStringLiteral("<b>Ravi</b>, <b>Meena</b> and 1 other from Odisha are preparing too"));
    grabBoth("5_location_detected_map");

    click("sign_up_location_continue");
    ASSERT_TRUE(waitFor([&] { return flow()->step() == 3; }));
    // The code is requested once, on leaving the location step.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/sendOtp/9123456780")).size(), 1);
    grabBoth("6_otp");

    secrets << QStringLiteral("1234");
    auto *otp = find("login_otp_input");
    ASSERT_NE(otp, nullptr);
    otp->forceActiveFocus();
    test_env::typeText(view.get(), QStringLiteral("1234"));
    // The fourth digit starts the check by itself; no button is pressed. Verified and busy
    // together mark the moment when the code was accepted and the account is still being made.
    ASSERT_TRUE(waitFor([&] { return flow()->verified() && flow()->busy(); }));
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(QStringLiteral("/api/users/register")).size() == 1; }));
    // "Creating your account" stays for 900 ms however fast the service was:
    // the manual clock has not moved.
    EXPECT_EQ(AppRouter::instance().currentRouteName(), QStringLiteral("EnterUserDetailsRoute"));
    EXPECT_EQ(find("sign_up_progress_text")->property("text").toString(), QStringLiteral("Creating your account"));
    grabBoth("7_creating_account");
    const QJsonObject registration = service.requestsTo(QStringLiteral("/api/users/register")).first().json();
    // The ids sent belong to the detected Odisha and Khordha, so the detected place reaches the
    // registration without being picked by hand.
    EXPECT_EQ(registration.value("state_id").toInteger(), 13);
    EXPECT_EQ(registration.value("city_id").toInteger(), 301);

    // Completes the 900 ms stay on the manual clock, so the test need not wait for it in real
    // time.
    manualClock->advance(std::chrono::milliseconds(900));
    ASSERT_TRUE(waitForRoute(QStringLiteral("ExamPickerRoute")));
    // A depth of 1 means the picker replaced the sign-up pages and was not put on top of them, so
    // the refused pop below has nothing to return to.
    EXPECT_EQ(AppRouter::instance().depth(), 1);
    EXPECT_FALSE(OnboardingViewModel::getInstance().signUpDraft().has_value()) << "no draft after the account was made";
    EXPECT_FALSE(AppRouter::instance().maybePop()) << "no way back from the picker during sign-up";
    ASSERT_TRUE(waitFor([&] { return find("exam_chip_64f1c2a9e3b7d81f2a6c9a01") != nullptr; }));
    grabBoth("8_exam_picker");

    // Railway first, then SSC: the saved list follows the display order.
    click("exam_group_railway-exams");
    // A chip can be found only while it is visible, so each tap on a group is followed by a wait
    // for one of its chips.
    ASSERT_TRUE(waitFor([&] { return find("exam_chip_64f1c2a9e3b7d81f2a6c9a03") != nullptr; }));
    click("exam_chip_64f1c2a9e3b7d81f2a6c9a03");
    click("exam_group_ssc-exams");
    ASSERT_TRUE(waitFor([&] { return find("exam_chip_64f1c2a9e3b7d81f2a6c9a01") != nullptr; }));
    click("exam_chip_64f1c2a9e3b7d81f2a6c9a01");
    EXPECT_TRUE(find("exam_picker_continue")->isEnabled());
    grabBoth("9_exam_picker_picked");
    view->resize(1100, 760);
    grabBoth("10_exam_picker_wide");
    // The narrow size is restored after the wide picture, so the remaining steps run at the size
    // SetUp chose.
    view->resize(480, 860);

    click("exam_picker_continue");
    ASSERT_TRUE(waitForRoute(QStringLiteral("LoginSuccessRoute")));
    const auto updates = service.requestsTo(QStringLiteral("/api/users/update-user"));
    ASSERT_EQ(updates.size(), 1);
    // The field is compared byte for byte as compact JSON. The id ending in a01 comes first
    // although it was tapped last, so the order of taps does not decide the order saved.
    EXPECT_EQ(updates.first().formFields.value(QStringLiteral("category_ids")),
              QByteArray(R"(["64f1c2a9e3b7d81f2a6c9a01","64f1c2a9e3b7d81f2a6c9a03"])"));
    // The success page is timed by the same manual clock, so advancing it 1800 ms brings on the
    // shell.
    manualClock->advance(std::chrono::milliseconds(1800));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // Reads the exams back from the user data, which shows that the save reached the program's own
    // state as well as the service.
    const QList<CategoryItem> saved = UserDataHelper::getInstance().currentExams();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.at(0).name, QStringLiteral("SSC CGL"));
    EXPECT_EQ(saved.at(1).name, QStringLiteral("RRB NTPC"));
}

// Opens the picker as an editor would and leaves it in two ways, saving and closing. No chip is
// tapped, so what comes back is the preselection alone.
TEST_F(SignUpScreensTest, ProfileEditorGetsThePicksBackInDisplayOrderOrNothingOnClose)
{
    struct Case {
        const char *press;
        QStringList expected;
        bool hasResult;
    } cases[] = {{"exam_picker_continue", {QStringLiteral("SSC CGL"), QStringLiteral("RRB NTPC")}, true},
                 {"exam_picker_close", {}, false}};
    for (const Case &c : cases) {
        const PageInfo *page = route_pages::byName(QStringLiteral("ExamPickerRoute"));
        ASSERT_NE(page, nullptr);
        // One pick is given by name, with stray spaces and in lower case, and the other by id;
        // both must be recognised. They are passed with RRB NTPC first, while the result is
        // expected with SSC CGL first.
        const std::optional<PageRouteInfo> record = page->fromProperties(
            {{QStringLiteral("editing"), true},
             {QStringLiteral("preselected"), QStringList{QStringLiteral(" rrb ntpc "), QStringLiteral("64f1c2a9e3b7d81f2a6c9a01")}}},
            {});
        ASSERT_TRUE(record);
        // The optional tells "not answered yet" apart from "answered with nothing": closing still
        // calls the callback, but with an invalid QVariant. The callback writes to this local by
        // reference, so the wait below must see the answer before the loop's turn ends.
        std::optional<QVariant> result;
        ASSERT_TRUE(AppRouter::instance().push(*record, [&](const QVariant &r) { result = r; }));
        ASSERT_TRUE(waitForRoute(QStringLiteral("ExamPickerRoute")));
        ASSERT_TRUE(waitFor([&] { return find("exam_chip_64f1c2a9e3b7d81f2a6c9a01") != nullptr; }));
        EXPECT_EQ(find("exam_picker_continue")->property("text").toString(), QStringLiteral("Save exams"));
        if (c.hasResult) grabBoth("11_exam_picker_editing");
        click(c.press);
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(result->isValid(), c.hasResult);
        QStringList names;
        // An invalid QVariant gives an empty list, so the closing case ends with no names and
        // needs no branch of its own.
        for (const QVariant &exam : result->toList()) names << exam.toMap().value(QStringLiteral("name")).toString();
        EXPECT_EQ(names, c.expected);
        // Requests add up over both turns of the loop, so this also shows that the saving turn
        // sent none.
        EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/users/update-user")).isEmpty()) << "the editor saves, not the picker";
        // The picker has to be gone and the number page back before the next turn pushes it again.
        ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    }
}
