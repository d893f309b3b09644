// The sign-up state, the exam picker's state and the device location,
// against the loopback service (and its geocoder), without a window.
#include "support/test_paths.h"
#include "onboarding/onboarding_fixture.h"
#include "support/held_replies.h"
#include "support/answers_taken.h"

#include "core/async/awaitable_value.h"
#include "core/constants/settings.h"
#include "persistence/user_data_helper.h"
#include "view_model/profile_view_model.h"
#include "screens/onboarding/exam_picker_state.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "screens/onboarding/sign_up_flow.h"
#include "utils/location/device_location_helper.h"
#include "utils/location/platform_location.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QTest>

namespace sign_up_flow_test {

// The device's position service cannot run here: a scripted one.
class ScriptedPosition : public GeolocationService {
public:
    // The defaults describe a device that answers at once: service on, permission given and a last
    // position known. Detection then needs neither a permission request nor a new fix, and a test
    // changes just the field it is about.
    bool enabled = true;
    bool permissionThrows = false;
    Permission current = Permission::whileInUse;
    Permission answer = Permission::whileInUse;
    std::optional<LatLng> last = LatLng{26.85, 80.95};
    // Both counters go up when the call is made, so a test can tell that a step was skipped or has
    // been reached.
    int requests = 0;
    int fixes = 0;

    QCoro::Task<bool> servicesEnabled() override { co_return enabled; }
    QCoro::Task<Permission> permission() override
    {
        // Thrown inside a coroutine, the error is kept in the task and surfaces where the caller
        // awaits it, not at the call.
        if (permissionThrows) throw std::runtime_error("no bus");
        co_return current;
    }
    QCoro::Task<Permission> requestPermission() override
    {
        ++requests;
        co_return answer;
    }
    QCoro::Task<std::optional<LatLng>> lastKnownPosition() override { co_return last; }
    QCoro::Task<LatLng> currentPosition() override
    {
        // The new fix differs from the last known position, so a result shows which of the two was
        // used.
        ++fixes;
        co_return LatLng{25.6, 85.1};
    }
};

// A desktop with a position source that has no fix at hand: the fix comes
// when the test gives it.
class WaitingPosition : public ScriptedPosition {
public:
    // currentPosition() stays suspended on this value until the test calls set(), which holds a
    // detection open for as long as the test needs.
    AwaitableValue<LatLng> fix;
    // Having no last position forces the detection on to currentPosition().
    QCoro::Task<std::optional<LatLng>> lastKnownPosition() override { co_return std::nullopt; }
    QCoro::Task<LatLng> currentPosition() override
    {
        // Counted before the wait, so fixes == 1 tells the test that the detection has got as far
        // as asking the device.
        ++fixes;
        co_return co_await fix;
    }
};

// Builds a reverse-geocoding answer with one feature, its place names nested under properties and
// then geocoding, as the GeocodeJSON format has them.
QJsonObject reverseAnswer(const QString &state, const QString &city, const QString &county)
{
    return QJsonObject{{"features", QJsonArray{QJsonObject{
                                        {"properties", QJsonObject{{"geocoding", QJsonObject{{"state", state}, {"city", city}, {"county", county}}}}}}}}};
}

class SignUpFlowTest : public onboarding_test::OnboardingTest {
protected:
    // The base fixture comes first because the service and the environment used here belong to it.
    // The geocoder address points at the same loopback service, so its requests can be counted
    // next to the API's.
    void SetUp() override
    {
        OnboardingTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        env.set("ZOLVANI_GEOCODER_URL", (service.baseUrl() + QStringLiteral("/geo")).toUtf8());
        // The settings have to be read again after a change of the environment, or the earlier
        // geocoder address would stay in use.
        Settings::reload();
        DeviceLocationHelper::setServicesForTest(position, nullptr);
        // With the manual clock, timed steps move when a test advances it, which lets the tests
        // check the last millisecond before a step.
        sign_in_navigation::setClock(manualClock);
        // The toast controller is one instance for the whole process, so toasts left by an earlier
        // test are cleared before the host is attached.
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    // Undoes the shared settings before the base fixture goes down. The toast host is a member of
    // this fixture, so it must be detached before the fixture is destroyed.
    void TearDown() override
    {
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        DeviceLocationHelper::setServicesForTest(nullptr, nullptr);
        sign_in_navigation::setClock(nullptr);
        OnboardingTest::TearDown();
    }

    // The entry of the phone-number screen: a new mobile number.
    void enterNewNumber() { ASSERT_FALSE(run(vm().checkIfUserExists(qint64(9123456780), false))); }
    // Waits in real time for network answers, up to 5 seconds, while the event loop runs. It does
    // not move the manual clock.
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }
    // Returns the texts in the controller's order. Comparing the whole list also catches an extra
    // toast, not just a missing one.
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &entry : ToastController::instance().entries()) texts << entry.message;
        return texts;
    }
    // Fills the three details that make the first step valid for a new number. The referral is
    // left out, since it may stay unset.
    void fillDetails(SignUpFlow &flow)
    {
        flow.setName(QStringLiteral("New Learner"));
        flow.setEmail(QStringLiteral("new.learner@example.com"));
        flow.setPassword(QStringLiteral("secret12"));
    }

    // Shared with the location helper, so a test can change its fields after SetUp and the next
    // detection sees them.
    std::shared_ptr<ScriptedPosition> position = std::make_shared<ScriptedPosition>();
    QObject toastHost;
};

} // namespace sign_up_flow_test

using sign_up_flow_test::SignUpFlowTest;

TEST_F(SignUpFlowTest, ErrorsShowOnlyForLeftInputsButContinueFollowsValidity)
{
    enterNewNumber();
    SignUpFlow flow;
    flow.start();
    EXPECT_FALSE(flow.detailsValid());
    EXPECT_TRUE(flow.shownErrors().isEmpty());
    // Leaving the name input shows the name's error alone, while the password's error stays back
    // until its input is left or the step is submitted.
    flow.touch(QStringLiteral("name"));
    EXPECT_EQ(flow.shownErrors().value("name").toString(), QStringLiteral("Enter your full name"));
    EXPECT_FALSE(flow.shownErrors().contains("password"));
    // Submitting shows the errors of inputs that were not left yet, and the step does not move on.
    flow.submitDetails();
    EXPECT_EQ(flow.shownErrors().value("password").toString(), QStringLiteral("Create a password"));
    EXPECT_FALSE(flow.shownErrors().contains("mobile")) << "the mobile input is not asked for";
    fillDetails(flow);
    flow.setReferral(QStringLiteral("ab"));
    EXPECT_FALSE(flow.detailsValid()) << "a short referral blocks even while its input is hidden";
    flow.setReferral(QString());
    EXPECT_TRUE(flow.detailsValid());
    // Valid details alone do not advance the flow; the step changes when the student continues.
    EXPECT_EQ(flow.step(), 1);
}

TEST_F(SignUpFlowTest, AnAddressTheServiceKnowsIsRefusedUntilChanged)
{
    enterNewNumber();
    SignUpFlow flow;
    flow.start();
    fillDetails(flow);
    // This address is well formed, so the refusal can come from the service's answer alone and not
    // from the local check.
    flow.setEmail(QStringLiteral("asha@example.com"));
    flow.continueDetails();
    // Both conditions are needed: checkingEmail() is also false before a check has begun, so the
    // error is what shows that the answer has arrived.
    ASSERT_TRUE(waitFor([&] { return !flow.checkingEmail() && flow.shownErrors().contains("email"); }));
    EXPECT_EQ(flow.shownErrors().value("email").toString(), QStringLiteral("This email is already registered. Use another email"));
    EXPECT_EQ(flow.step(), 1);
    EXPECT_FALSE(flow.detailsValid());
    // Changing the address lifts the refusal at once, before the service is asked about the new
    // one. Continuing then moves on to step 2.
    flow.setEmail(QStringLiteral("new.learner@example.com"));
    EXPECT_TRUE(flow.detailsValid());
    flow.continueDetails();
    ASSERT_TRUE(waitFor([&] { return flow.step() == 2; }));
}

TEST_F(SignUpFlowTest, TheDraftComesBackWithItsStateAndDistrict)
{
    enterNewNumber();
    {
        // The first flow lives in its own block and is destroyed before the second one starts.
        // What the second shows must therefore come from the draft kept by the view model.
        SignUpFlow first;
        first.start();
        fillDetails(first);
        first.setReferral(QStringLiteral("FRIEND1"));
        // The states come from the service, so they have to be loaded before one can be picked by
        // id.
        test_env::wait(first.statesLoaded());
        ASSERT_EQ(first.states().size(), 3);
        EXPECT_EQ(first.states().first().toMap().value("name").toString(), QStringLiteral("Bihar")) << "sorted by name";
        // State 9 is Uttar Pradesh and district 41 is Lucknow, as the second flow's caption
        // confirms below.
        first.pickState(9);
        first.pickCity(41);
        EXPECT_TRUE(first.mapDistrictMode()) << "the district's own coordinates place the map";
    }
    ASSERT_TRUE(vm().signUpDraft().has_value());
    SignUpFlow second;
    second.start();
    EXPECT_EQ(second.name(), QStringLiteral("New Learner"));
    EXPECT_EQ(second.email(), QStringLiteral("new.learner@example.com"));
    EXPECT_EQ(second.password(), QStringLiteral("secret12"));
    // A draft with a referral brings its input back open, so the student can see the code that
    // will be sent.
    EXPECT_TRUE(second.showReferral());
    // The typed details are back right after start(), while the state and district are checked
    // once the list they are looked up in has loaded.
    test_env::wait(second.statesLoaded());
    EXPECT_EQ(second.selectedState().value("id").toLongLong(), 9);
    EXPECT_EQ(second.selectedCity().value("id").toLongLong(), 41);
    EXPECT_EQ(second.caption(), QStringLiteral("Lucknow, Uttar Pradesh"));
}

TEST_F(SignUpFlowTest, AFailedRegistrationTakesTheCodeBackAndTheNextCodeVerifiesAgain)
{
    enterNewNumber();
    // The first registration is refused with 400 and the second succeeds, so one flow goes through
    // both outcomes.
    service.onSequence("POST", "/api/users/register",
                       {fake_api::Reply::json(envelope(400, "Registration closed")),
                        fake_api::Reply::fixture(QStringLiteral("service/api/users/register.POST.json"))});
    secrets << QStringLiteral("secret12") << QStringLiteral("1234");
    SignUpFlow flow;
    flow.start();
    fillDetails(flow);
    flow.continueDetails();
    ASSERT_TRUE(waitFor([&] { return flow.step() == 2; }));
    test_env::wait(flow.statesLoaded());
    flow.pickState(9);
    flow.pickCity(42);
    flow.continueLocation();
    ASSERT_TRUE(waitFor([&] { return flow.step() == 3; }));

    // Back and Continue again while the countdown runs sends no second code.
    flow.goBack();
    EXPECT_EQ(flow.step(), 2);
    // The manual clock has not been advanced since the first code was sent. Reaching step 3 again
    // must leave the count of sendOtp requests at one.
    flow.continueLocation();
    ASSERT_TRUE(waitFor([&] { return flow.step() == 3; }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/sendOtp/9123456780")).size(), 1);

    // The spy is set up before the code is verified, so the signal cannot be missed.
    QSignalSpy cleared(&flow, &SignUpFlow::clearOtp);
    flow.verifyOtp(QStringLiteral("1234"));
    // busy() and verifying() are also false before the attempt gets going, so the clearOtp signal
    // is what proves that it ran and failed.
    ASSERT_TRUE(waitFor([&] { return !flow.busy() && !flow.verifying() && cleared.size() > 0; }));
    EXPECT_FALSE(flow.verified()) << "the verified mark is taken back";
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/register")).size(), 1);
    EXPECT_EQ(flow.step(), 3);

    // The same code is entered again. The earlier successful verification must not be reused,
    // which is why two verifyOtp requests are expected before the second registration.
    flow.verifyOtp(QStringLiteral("1234"));
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(QStringLiteral("/api/users/register")).size() == 2; }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/verifyOtp/1234/9123456780/0")).size(), 2) << "verified again";
    const QJsonObject body = service.requestsTo(QStringLiteral("/api/users/register")).last().json();
    // The single name input is split for the service: "New Learner" is sent with the first name
    // "New".
    EXPECT_EQ(body.value("first_name").toString(), QStringLiteral("New"));
    EXPECT_EQ(body.value("city_id").toInteger(), 42);
    // The flow must already be waiting on the manual clock before the clock is advanced. Advancing
    // too early would pass the 900 ms before anything waits for them, and the flow would stay
    // busy.
    ASSERT_TRUE(waitFor([&] { return manualClock->waiting() > 0 && flow.busy(); }));
    EXPECT_TRUE(flow.busy()) << "\"Creating your account\" stays for 900 ms";
    manualClock->advance(std::chrono::milliseconds(900));
    ASSERT_TRUE(waitFor([&] { return !flow.busy(); }));
    // A completed registration removes the draft, so a later sign-up does not start with this
    // student's details.
    EXPECT_FALSE(vm().signUpDraft().has_value());
}

TEST_F(SignUpFlowTest, DetectionFailuresBecomeToastsAndLeaveTheChoice)
{
    enterNewNumber();
    // current is what the device reports when first asked, and answer is what the student replies
    // to the permission request. throws makes the first question itself fail.
    struct Case {
        bool enabled;
        GeolocationService::Permission current, answer;
        bool throws;
        const char *toast;
    };
    using P = GeolocationService::Permission;
    // The first row has permission but the service off, so the service is what stops it. The third
    // starts as denied, asks, and gets deniedForever, which leads to the toast about Settings
    // instead of the plain denial. The last row stands for an unexpected error.
    const Case cases[] = {
        {false, P::whileInUse, P::whileInUse, false, "Turn on location services to detect your location"},
        {true, P::denied, P::denied, false, "Location permission denied. Pick your state and city instead"},
        {true, P::denied, P::deniedForever, false, "Location is blocked for Zolvani. Enable it from Settings or pick manually"},
        {true, P::whileInUse, P::whileInUse, true, "Couldn't detect your location. Pick your state and city instead"},
    };
    for (const Case &c : cases) {
        // Without this reset the toasts of the earlier rows would still be in the list and the
        // comparison with a single text would fail.
        ToastController::instance().reset();
        position->enabled = c.enabled;
        position->current = c.current;
        position->answer = c.answer;
        position->permissionThrows = c.throws;
        SignUpFlow flow;
        flow.start();
        flow.detectLocation();
        flow.detectLocation(); // a second tap while detecting does nothing
        ASSERT_TRUE(waitFor([&] { return !flow.detecting(); }));
        // A list of exactly one toast also shows that the second tap did not start a second
        // detection.
        EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(c.toast)});
        EXPECT_FALSE(flow.hasState());
    }
}

TEST_F(SignUpFlowTest, DetectionMatchesTheStateThroughTheTableAndTheDistrictByPrefix)
{
    enterNewNumber();
    // The geocoder says "Kanpur" while the service's district is called "Kanpur Nagar", so an
    // exact comparison of names would find nothing.
    service.on("GET", "/geo/reverse", fake_api::Reply::json(sign_up_flow_test::reverseAnswer("Uttar Pradesh", "Kanpur", "")));
    SignUpFlow flow;
    flow.start();
    flow.detectLocation();
    ASSERT_TRUE(waitFor([&] { return !flow.detecting(); }));
    EXPECT_EQ(position->fixes, 0) << "a last known position needs no new fix";
    EXPECT_EQ(flow.selectedCity().value("name").toString(), QStringLiteral("Kanpur Nagar"));
    EXPECT_TRUE(flow.detectedAutomatically());
    // 26.85 is the latitude of the scripted last position, so the map follows the device even
    // though a district was matched.
    EXPECT_DOUBLE_EQ(flow.mapLatitude(), 26.85) << "the device position places the map";
    const QUrlQuery query = service.requestsTo(QStringLiteral("/geo/reverse")).first().query;
    EXPECT_EQ(query.queryItemValue("format"), QStringLiteral("geocodejson"));

    // The new answer replaces the earlier one for the same path. No state is called Atlantis, so
    // this detection gets a place it cannot match.
    service.on("GET", "/geo/reverse", fake_api::Reply::json(sign_up_flow_test::reverseAnswer("Atlantis", "", "")));
    // The list is emptied so that the comparison below sees the second detection's toast alone.
    ToastController::instance().reset();
    flow.detectLocation();
    ASSERT_TRUE(waitFor([&] { return !flow.detecting(); }));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Couldn't match your location. Pick your state and city instead")});
    EXPECT_EQ(flow.selectedCity().value("name").toString(), QStringLiteral("Kanpur Nagar")) << "the choice stays";
}

TEST_F(SignUpFlowTest, GeocoderFailsCleanlyWithoutAnAddressOrAnAnswer)
{
    env.set("ZOLVANI_GEOCODER_URL", QByteArray());
    Settings::reload();
    // Looking up coordinates reports failure as a missing value, while detect() below throws with
    // a reason. Callers have to handle the two differently.
    EXPECT_FALSE(test_env::wait(DeviceLocationHelper::getInstance().coordinatesOf(QStringLiteral("Patna, Bihar, India"))));
    EXPECT_TRUE(service.requests().isEmpty()) << "nothing is asked without a geocoder";
    try {
        test_env::wait(DeviceLocationHelper::getInstance().detect());
        // Without this line the test would pass silently if detect() returned normally.
        ADD_FAILURE() << "detection without a geocoder succeeded";
    } catch (const LocationDetectException &e) {
        EXPECT_EQ(e.failure(), LocationDetectFailure::notFound);
    }

    env.set("ZOLVANI_GEOCODER_URL", (service.baseUrl() + QStringLiteral("/geo")).toUtf8());
    Settings::reload();
    // An answer without features is a valid reply that found nothing: one request is made and no
    // coordinates come back.
    service.on("GET", "/geo/search", fake_api::Reply::json(QJsonObject{{"features", QJsonArray{}}}));
    EXPECT_FALSE(test_env::wait(DeviceLocationHelper::getInstance().coordinatesOf(QStringLiteral("Nowhere"))));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/geo/search")).size(), 1);
    // A reply that cannot be parsed ends the same way as an empty one, without an exception
    // reaching the caller.
    service.on("GET", "/geo/search", fake_api::Reply::malformedJson());
    EXPECT_FALSE(test_env::wait(DeviceLocationHelper::getInstance().coordinatesOf(QStringLiteral("Patna"))));

    Geocoder::Placemark mark;
    // A locality of blanks counts as missing, so the district name is the one candidate left.
    mark.locality = QStringLiteral("  ");
    mark.subAdministrativeArea = QStringLiteral("Khordha");
    EXPECT_EQ(DeviceLocationHelper::cityCandidatesOf(mark), QStringList{QStringLiteral("Khordha")});
    // GeoJSON puts the longitude first: [85.1, 25.6] must become latitude 25.6 and longitude 85.1.
    EXPECT_EQ(HttpGeocoder::positionsFrom(QJsonObject{{"features", QJsonArray{QJsonObject{
                                                           {"geometry", QJsonObject{{"coordinates", QJsonArray{85.1, 25.6}}}}}}}}),
              (QList<LatLng>{{25.6, 85.1}}));
    // Here the longitude is not a number and a latitude of 500 lies outside the range of -90 to
    // 90, so the feature is dropped instead of yielding a wrong position.
    EXPECT_TRUE(HttpGeocoder::positionsFrom(QJsonObject{{"features", QJsonArray{QJsonObject{
                                                            {"geometry", QJsonObject{{"coordinates", QJsonArray{"x", 500}}}}}}}})
                    .isEmpty());
}

TEST_F(SignUpFlowTest, PickerPreselectsByIdOrNameAndSavesInDisplayOrder)
{
    ExamPickerState picker;
    // Names match regardless of case and surrounding spaces, ids match as they are, and the blank
    // entry matches nothing. Three entries therefore give two picked exams, SSC GD and RRB NTPC.
    picker.setPreselected({QStringLiteral("  ssc GD "), QStringLiteral("64f1c2a9e3b7d81f2a6c9a03"), QStringLiteral("  ")});
    picker.load();
    ASSERT_TRUE(waitFor([&] { return picker.loaded(); }));
    EXPECT_EQ(picker.pickedCount(), 2);
    QVariantList groups = picker.groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups.at(0).toMap().value("open").toBool()) << "the first group starts open";
    EXPECT_FALSE(groups.at(1).toMap().value("open").toBool());

    picker.toggleGroup(QStringLiteral("railway-exams"));
    groups = picker.groups();
    EXPECT_FALSE(groups.at(0).toMap().value("open").toBool()) << "opening one group closes the other";
    EXPECT_TRUE(groups.at(1).toMap().value("open").toBool());
    // Tapping the open group closes it, which leaves both groups closed before the search below.
    picker.toggleGroup(QStringLiteral("railway-exams"));
    EXPECT_FALSE(picker.groups().at(1).toMap().value("open").toBool());

    // Tapped in reverse display order.
    picker.toggleExam(QStringLiteral("64f1c2a9e3b7d81f2a6c9a01"));
    QStringList order;
    // The picks were made as SSC GD, RRB NTPC and then SSC CGL, but the result follows the order
    // of the list on screen.
    for (const CategoryItem &exam : picker.pickedInOrder()) order << exam.name;
    EXPECT_EQ(order, (QStringList{"SSC CGL", "SSC GD", "RRB NTPC"}));

    // The search ignores case and drops groups without a match. The railway group was closed just
    // before, so it is the search that holds it open, and it cannot be tapped shut meanwhile.
    picker.setQuery(QStringLiteral("rrb"));
    groups = picker.groups();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_TRUE(groups.at(0).toMap().value("open").toBool());
    EXPECT_FALSE(groups.at(0).toMap().value("tappable").toBool());
    // The spaces around the query are trimmed, as the text for no match shows.
    picker.setQuery(QStringLiteral(" Exams "));
    EXPECT_TRUE(picker.groups().isEmpty()) << "group names are not searched";
    EXPECT_EQ(picker.noMatchText(), QStringLiteral("No exam matches \"Exams\""));
    picker.setQuery(QString());

    // All three exams are picked at this point, so toggling each one removes it. With nothing
    // picked the student cannot continue.
    for (const char *id : {"64f1c2a9e3b7d81f2a6c9a01", "64f1c2a9e3b7d81f2a6c9a02", "64f1c2a9e3b7d81f2a6c9a03"})
        picker.toggleExam(QString::fromLatin1(id));
    EXPECT_FALSE(picker.canContinue());
    EXPECT_EQ(picker.cornerBadges().size(), 2);
}

TEST_F(SignUpFlowTest, PickerOffersSkipAfterAFailedLoad)
{
    // The first load fails and the second gets the real list, so the same picker goes through a
    // failure and a retry.
    service.onSequence("GET", "/api/main-categories/with-categories",
                       {fake_api::Reply::json(envelope(500, "down")),
                        fake_api::Reply::fixture(QStringLiteral("service/api/main-categories/with-categories.json"))});
    ExamPickerState picker;
    picker.setPreselected({QStringLiteral("SSC CGL")});
    picker.load();
    ASSERT_TRUE(waitFor([&] { return picker.loadFailed(); }));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Couldn't load the exam list")});
    EXPECT_FALSE(picker.loaded());
    // The preselection was set once, before the failed load, and must still be there when the
    // retry brings the exams it refers to.
    picker.load();
    ASSERT_TRUE(waitFor([&] { return picker.loaded(); }));
    EXPECT_FALSE(picker.loadFailed());
    EXPECT_EQ(picker.pickedCount(), 1) << "the preselection runs after the retry";
}

TEST_F(SignUpFlowTest, TheOfferAndTheDistrictPickerWaitTheirTimeAndAHiddenMapStaysHidden)
{
    enterNewNumber();
    service.on("GET", "/api/users/peers-near", fake_api::Reply::json(QJsonObject{{"state", 200}, {"hidden", true}}));
    SignUpFlow flow;
    // The spies are attached before start(), so a signal sent too early would be counted as well.
    QSignalSpy offers(&flow, &SignUpFlow::offerLocation);
    QSignalSpy cityPickers(&flow, &SignUpFlow::openCityPicker);
    flow.start();
    fillDetails(flow);
    flow.continueDetails();
    ASSERT_TRUE(waitFor([&] { return flow.step() == 2; }));
    test_env::wait(flow.statesLoaded());
    // At 349 ms nothing may have been offered yet; one more millisecond completes the 350.
    manualClock->advance(std::chrono::milliseconds(349));
    EXPECT_EQ(offers.size(), 0);
    manualClock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(offers.size(), 1) << "the location offer comes 350 ms after arriving without a state";

    flow.pickState(13);
    // A repeated pick must not start a second timer or restart the first, so exactly one request
    // for the district picker comes at 1100 ms.
    flow.pickState(13); // the same state again changes nothing
    manualClock->advance(std::chrono::milliseconds(1099));
    EXPECT_EQ(cityPickers.size(), 0);
    manualClock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(cityPickers.size(), 1);
    EXPECT_TRUE(flow.mapHasFocus()) << "a state without coordinates takes the table's centre";
    EXPECT_DOUBLE_EQ(flow.mapLatitude(), 20.5);
    // A state alone does not switch the map to district mode; that takes a district with a
    // position.
    EXPECT_FALSE(flow.mapDistrictMode());

    // Khordha has no coordinates, and the service hides the map: no geocoding.
    flow.pickCity(301);
    // The hidden flag arrives with the answer about peers, so the checks below wait for it first.
    // Checking for geocoder requests earlier would prove little.
    ASSERT_TRUE(waitFor([&] { return vm().loginMapHidden(); }));
    EXPECT_TRUE(flow.mapPeers().isEmpty());
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/geo/search")).isEmpty());
    EXPECT_EQ(flow.caption(), QStringLiteral("Khordha, Odisha"));

    // Leaving and coming back clears the flag for the new screen.
    SignUpFlow again;
    // The flag lives in the shared view model and outlasts a single flow, so start() has to clear
    // it. Otherwise a new sign-up would open with the map already hidden.
    again.start();
    EXPECT_FALSE(vm().loginMapHidden());
}

// Saving the picked exams stores the profile the service answers with; an
// answer that carries the id under another key is still this user's, and
// the session must not lose its id (the tests tab asks with it).
// The answer to saving the exams is the signed-in student's record: one
// without the id keeps the signed-in id, and one naming another student is
// a failure that replaces nobody.
TEST_F(SignUpFlowTest, SavingTheExamsKeepsTheSignedInStudent)
{
    // refused says whether the save must fail. The "user_id" key is not read as the record's id,
    // so "elsewhere" is treated like a missing id, while a different "id" is a real mismatch.
    const struct {
        const char *name;
        QJsonObject data;
        bool refused;
    } cases[] = {
        {"the id under another key", QJsonObject{{"user_id", "elsewhere"}, {"first_name", "Other"}}, false},
        {"no id at all", QJsonObject{{"first_name", "Other"}}, false},
        {"the signed-in id", QJsonObject{{"id", "u-signed-in"}, {"first_name", "Other"}}, false},
        {"another student's id", QJsonObject{{"id", "u-from-service"}, {"first_name", "Other"}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UserDetailsData user;
        user.userId = QStringLiteral("u-signed-in");
        user.firstName = QStringLiteral("New");
        // The signed-in user is stored afresh for each case, because an accepted answer in the
        // case before has changed the first name to "Other".
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        service.on("POST", "/api/users/update-user",
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "Profile updated"}, {"data", c.data}}));
        CategoryItem exam;
        exam.id = QStringLiteral("64f1c2a9e3b7d81f2a6c9a01");
        exam.name = QStringLiteral("SSC CGL");
        EXPECT_EQ(bool(network_test::failureOf(ProfileViewModel::getInstance().saveExams({exam}))), c.refused);
        ASSERT_TRUE(UserDataHelper::getInstance().user().has_value());
        EXPECT_EQ(UserDataHelper::getInstance().user()->userId, "u-signed-in");
        // The first name shows whether the answer was stored: "Other" after an accepted one, and
        // still "New" after the refused one.
        EXPECT_EQ(UserDataHelper::getInstance().user()->firstName, c.refused ? "New" : "Other");
        // The request carries the signed-in id in the refused case too, so the refusal comes from
        // the answer and not from what was asked.
        EXPECT_EQ(service.requestsTo("/api/users/update-user").last().formFields.value("user_id"), "u-signed-in");
    }
}

// The profile answer arrives after the session changed hands (the student
// left and another number signed in): it belongs to the user who asked and
// must not be stored over the one now signed in.
TEST_F(SignUpFlowTest, AProfileAnswerForAnEarlierSessionIsDropped)
{
    UserDetailsData first;
    first.userId = QStringLiteral("u-first");
    first.firstName = QStringLiteral("First");
    test_env::wait(UserDataHelper::getInstance().saveUserData(first));
    // Holds the answer back until open() is called, which leaves room to change the session while
    // the request is under way.
    fake_api::HeldReplies slow;
    service.on("POST", "/api/users/update-user",
               slow(fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "Profile updated"},
                                                      {"data", QJsonObject{{"first_name", "First"}}}}),
                    fake_api::Reply::status(500)));
    CategoryItem exam;
    exam.id = QStringLiteral("64f1c2a9e3b7d81f2a6c9a01");
    exam.name = QStringLiteral("SSC CGL");
    // The task is kept and not awaited yet, so the save is still running while the second student
    // signs in.
    auto saving = ProfileViewModel::getInstance().saveExams({exam});
    // The request must have reached the service before the session changes, or it might be made
    // for the second student instead.
    ASSERT_TRUE(waitFor([&] { return slow.calls() == 1; }));
    UserDetailsData second;
    second.userId = QStringLiteral("u-second");
    second.firstName = QStringLiteral("Second");
    test_env::wait(UserDataHelper::getInstance().saveUserData(second));
    slow.open();
    // Waiting for the save to finish makes sure that the late answer has been dealt with before
    // the stored user is checked. That answer names no id, and such an answer is normally
    // accepted, so comparing ids cannot be what drops it.
    test_env::wait(std::move(saving));
    ASSERT_TRUE(UserDataHelper::getInstance().user().has_value());
    EXPECT_EQ(UserDataHelper::getInstance().user()->userId, "u-second");
    EXPECT_EQ(UserDataHelper::getInstance().user()->firstName, "Second");
}

// Without a geocoder nothing can be named: detection is neither offered nor
// run, and the pickers are the way.
TEST_F(SignUpFlowTest, WithoutAGeocoderDetectionIsNotOffered)
{
    enterNewNumber();
    env.set("ZOLVANI_GEOCODER_URL", QByteArray());
    Settings::reload();
    SignUpFlow flow;
    QSignalSpy offers(&flow, &SignUpFlow::offerLocation);
    flow.start();
    EXPECT_FALSE(flow.detectionOffered());
    fillDetails(flow);
    flow.continueDetails();
    ASSERT_TRUE(waitFor([&] { return flow.step() == 2; }));
    test_env::wait(flow.statesLoaded());
    // 2000 ms is well past the 350 ms after which the offer would come, so its absence is not a
    // matter of timing.
    manualClock->advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(offers.size(), 0);
    // A direct call is ignored as well: it leaves no running detection, no toast and no request
    // behind.
    flow.detectLocation();
    EXPECT_FALSE(flow.detecting());
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/geo/reverse")).isEmpty());

    env.set("ZOLVANI_GEOCODER_URL", (service.baseUrl() + QStringLiteral("/geo")).toUtf8());
    Settings::reload();
    // The offer follows the current settings, so the flow that is already running sees the
    // geocoder without being started again.
    EXPECT_TRUE(flow.detectionOffered());
}

// The device looks for a fix the student need not wait for: picking the
// place meanwhile stops the detection, and its late answer changes nothing.
TEST_F(SignUpFlowTest, PickingByHandWhileTheDeviceLooksDropsItsLateAnswer)
{
    enterNewNumber();
    auto waiting = std::make_shared<sign_up_flow_test::WaitingPosition>();
    // Replaces the fixture's position source for this test; TearDown removes it again.
    DeviceLocationHelper::setServicesForTest(waiting, nullptr);
    service.on("GET", "/geo/reverse", fake_api::Reply::json(sign_up_flow_test::reverseAnswer("Uttar Pradesh", "Kanpur", "")));
    SignUpFlow flow;
    flow.start();
    test_env::wait(flow.statesLoaded());
    // Created before the detection starts, so that it can notice the geocoder's answer whenever it
    // comes.
    test_env::AnswersTaken taken;
    flow.detectLocation();
    // Once a fix has been asked for, the detection is suspended in the device's wait, which is the
    // moment to stop it.
    ASSERT_TRUE(waitFor([&] { return waiting->fixes == 1; }));
    EXPECT_TRUE(flow.detecting());
    flow.stopDetecting();
    EXPECT_FALSE(flow.detecting());
    flow.pickState(5);
    // Setting the fix wakes the stopped detection, and its request to the geocoder is still made.
    // What must be dropped is the result.
    waiting->fix.set(LatLng{26.45, 80.33});
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(QStringLiteral("/geo/reverse")).size() == 1; }));
    // Seeing the request at the service is not enough: the answer must also have come back to the
    // program. Otherwise the checks below could pass before the late answer had a chance to change
    // anything.
    ASSERT_TRUE(taken.waitFor(QStringLiteral("/geo/reverse"), 1)) << "the place reached the program";
    // The late answer names Uttar Pradesh while state 5, picked by hand, is Bihar, so an
    // overwritten choice would show here.
    EXPECT_EQ(flow.selectedState().value("name").toString(), QStringLiteral("Bihar")) << "the hand's pick stands";
    EXPECT_FALSE(flow.detectedAutomatically());
    EXPECT_FALSE(flow.detecting());
    EXPECT_TRUE(toasts().isEmpty());
}
