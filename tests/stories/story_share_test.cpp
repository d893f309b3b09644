// A student's own story: the request the form sends, the number the
// interview sheet shows, the one failure type of the story requests, the
// choice of the saved state and city, and the form, the share flow and the
// interview request against the loopback service.
#include "network/network_fixture.h"
#include "repository/onboarding_repository.h"
#include "repository/story_request_exception.h"
#include "screens/testimonials/create_testimonial_form.h"
#include "screens/testimonials/share_story_flow.h"
#include "support/held_replies.h"
#include "support/test_paths.h"
#include "utils/photos/app_helper.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/home_view_model.h"
#include "view_model/onboarding_view_model.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace story_share_test {

using Reply = fake_api::Reply;

// Reads the fixture at the same path the loopback service answers with, so the place choices can
// be tested without a request. A file that does not open fails the expectation but does not stop
// the test: the empty bytes then parse to an empty object.
QList<StateCityData> sampleStates()
{
    QFile file(test_paths::data("/service/api/locations/states-with-cities.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return GetStateCityListResponse::fromJson(QJsonDocument::fromJson(file.readAll()).object()).dataList;
}

} // namespace story_share_test

using namespace story_share_test;

// The expected text is compared byte for byte, so a changed key order, an id written as a string
// or an extra key fails it. The post goes out under three keys and each place id under two, and
// all of them must agree.
TEST(StoryRequestMap, KeysInTheServicesOrderWithTheIdsAsIntegers)
{
    StateCityData state;
    state.id = 9;
    state.name = QStringLiteral("Uttar Pradesh");
    CityData city;
    city.id = 41;
    city.name = QStringLiteral("Lucknow");
    struct Case {
        const char *rank;
        const char *year;
        QByteArray expected;
    } cases[] = {
        {" AIR 12 ", " 2025 ",
         R"({"userId":"u-1","review":"Daily mocks","exam":"SSC CGL","year":"2025","name":"Asha Verma","post":"Tax Assistant",)"
         R"("postSelectedFor":"Tax Assistant","post_selected_for":"Tax Assistant","state":"Uttar Pradesh","city":"Lucknow",)"
         R"("stateId":9,"cityId":41,"state_id":9,"city_id":41,"rank":"AIR 12"})"},
        // No rank key for a blank rank; a year with letters goes as typed.
        {"   ", "20x6",
         R"({"userId":"u-1","review":"Daily mocks","exam":"SSC CGL","year":"20x6","name":"Asha Verma","post":"Tax Assistant",)"
         R"("postSelectedFor":"Tax Assistant","post_selected_for":"Tax Assistant","state":"Uttar Pradesh","city":"Lucknow",)"
         R"("stateId":9,"cityId":41,"state_id":9,"city_id":41})"},
    };
    for (const Case &c : cases) {
        // The blanks around each value are deliberate: spaces at either end and a newline before
        // the experience must be gone from the body, while the space inside "Daily mocks" stays.
        const StoryFields fields{.name = QStringLiteral("  Asha Verma "), .exam = QStringLiteral(" SSC CGL"),
                                 .post = QStringLiteral("Tax Assistant  "), .year = QString::fromUtf8(c.year),
                                 .rank = QString::fromUtf8(c.rank), .experience = QStringLiteral("\nDaily mocks ")};
        EXPECT_EQ(story_form::requestMap(QStringLiteral("u-1"), fields, state, city).toJson(), c.expected) << c.rank;
    }
}

// Starts from a story that passes and takes away one thing at a time, so that each refusal has a
// single cause.
TEST(StoryRequestMap, EveryRequiredFieldAndARealPlaceMakeItComplete)
{
    StoryLocations places = StoryLocations::arrived(sampleStates(), {.stateId = 9, .cityId = 41});
    const StoryFields full{.name = "Asha", .exam = "SSC CGL", .post = "Tax Assistant", .year = "2025", .rank = "", .experience = "Mocks"};
    EXPECT_TRUE(story_form::complete(full, places)) << "the rank is optional";
    // One blank for each required text, mixing empty strings, spaces and a tab, since text that is
    // blank after trimming counts as missing. The rank has no entry because it may be empty.
    const std::function<void(StoryFields &)> blanks[] = {
        [](StoryFields &f) { f.name = "  "; }, [](StoryFields &f) { f.exam = ""; }, [](StoryFields &f) { f.post = "\t"; },
        [](StoryFields &f) { f.year = " "; }, [](StoryFields &f) { f.experience = ""; }};
    for (const auto &blank : blanks) {
        // A fresh copy for each blank keeps the blank before it from causing the refusal.
        StoryFields fields = full;
        blank(fields);
        EXPECT_FALSE(story_form::complete(fields, places));
    }
    StoryLocations noCity = places;
    // The argument is a row of the list, not a state id. Row 0 is the placeholder, so row 1 is a
    // real state; choosing it puts the city back to its placeholder, and a state alone does not
    // complete the story.
    noCity.chooseState(1);
    EXPECT_FALSE(story_form::complete(full, noCity));
    EXPECT_FALSE(story_form::complete(full, StoryLocations::initial()));
}

// Just the ten-digit number is split five and five behind +91. The twelve-digit 919876543210
// already carries the 91 and stays as written, as do shorter numbers. Zero and negative numbers
// give no label at all, which differs from an empty one.
TEST(InterviewMobileLabel, TenDigitsGroupedOtherLengthsAsWritten)
{
    const std::pair<qint64, std::optional<QString>> cases[] = {
        {9876543210, QStringLiteral("+91 98765 43210")},
        {919876543210, QStringLiteral("919876543210")},
        {987654321, QStringLiteral("987654321")},
        {1, QStringLiteral("1")},
        {0, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto &[mobile, label] : cases) EXPECT_EQ(InterviewRequest::mobileLabelFor(mobile), label) << mobile;
}

// The failures are passed as exception pointers, so one call to from() must tell their types apart
// and bring each down to a status and a text that can be shown.
TEST(StoryRequestExceptionTexts, FromEachShapeOfFailure)
{
    // Builds the failure of a call that was answered: a status together with a body, which may be
    // an object or plain text. The case without an answer is built by hand below, as it has no
    // response to carry.
    const auto transport = [](int status, ResponseBody body) {
        return std::make_exception_ptr(TransportError(TransportErrorKind::badResponse, QStringLiteral("bad"), {},
                                                      TransportResponse{.statusCode = status, .body = std::move(body)}));
    };
    struct Case {
        const char *name;
        std::exception_ptr failure;
        // Empty when no status is known, as after a refused connection, so that case cannot be
        // mistaken for an answer with a status of zero.
        std::optional<int> status;
        QString text;
    } cases[] = {
        {"status kept", std::make_exception_ptr(ApiStatusException(404, QStringLiteral("No story yet"))), 404, "No story yet"},
        {"status without words", std::make_exception_ptr(ApiStatusException(std::nullopt, QString())), std::nullopt,
         "Something went wrong"},
        {"answer's msg first", transport(422, QJsonValue(QJsonObject{{"message", "Other"}, {"msg", "Photo too large"}})), 422,
         "Photo too large"},
        {"else its message", transport(500, QJsonValue(QJsonObject{{"message", "Upload failed"}})), 500, "Upload failed"},
        {"a body that is no object", transport(502, QStringLiteral("<html>Bad gateway</html>")), 502, "Something went wrong"},
        {"no answer at all",
         std::make_exception_ptr(TransportError(TransportErrorKind::connectionError, QStringLiteral("refused"))), std::nullopt,
         "Something went wrong"},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")), std::nullopt, "Something went wrong"},
    };
    for (const Case &c : cases) {
        const StoryRequestException story = StoryRequestException::from(c.failure);
        EXPECT_EQ(story.statusCode(), c.status) << c.name;
        EXPECT_EQ(story.text(), c.text) << c.name;
        // what() must give the same words as text(), so code that catches the failure as a plain
        // std::exception reads the same message.
        EXPECT_EQ(QString::fromUtf8(story.what()), c.text) << c.name;
    }
}

// State and city are each looked up by id first and by name second. In the first case the ids 9
// and 42 win over the names Bihar and Patna, which belong to another place.
TEST(StoryLocationsChoice, TheSavedPlaceByIdElseByNameElseThePlaceholders)
{
    struct Case {
        const char *name;
        StoryLocations::Saved saved;
        const char *state;
        const char *city;
    } cases[] = {
        {"by id", {.stateId = 9, .stateName = "Bihar", .cityId = 42, .cityName = "Patna"}, "Uttar Pradesh", "Kanpur Nagar"},
        {"by name, any case, trimmed", {.stateId = -1, .stateName = "  odisha ", .cityId = -1, .cityName = "CUTTACK"}, "Odisha", "Cuttack"},
        {"an unknown id falls to the name", {.stateId = 77, .stateName = "Bihar", .cityId = 78, .cityName = "patna"}, "Bihar", "Patna"},
        {"no match", {.stateId = 77, .stateName = "Goa", .cityId = 1, .cityName = "Panaji"}, "Select State", "Select City"},
        {"state only", {.stateId = 5, .stateName = "", .cityId = -1, .cityName = "Lucknow"}, "Bihar", "Select City"},
        {"nothing saved", {}, "Select State", "Select City"},
    };
    for (const Case &c : cases) {
        // The city is sought among the chosen state's cities alone. In the "state only" case id 5
        // gives Bihar, and the saved name Lucknow is not found there although it is a city of
        // Uttar Pradesh, so the city stays on its placeholder.
        const StoryLocations places = StoryLocations::arrived(sampleStates(), c.saved);
        EXPECT_EQ(places.state.name, c.state) << c.name;
        EXPECT_EQ(places.city.name, c.city) << c.name;
        // Three states from the fixture and the placeholder, which keeps row 0 whether or not a
        // saved state was found.
        EXPECT_EQ(places.states.size(), 4) << c.name;
        EXPECT_EQ(places.states.first().name, "Select State") << c.name;
    }
    EXPECT_EQ(StoryLocations::arrived({}, {.stateId = 9}).states.size(), 1) << "an empty list leaves the placeholder";
}

// Choices are made by row, and the city list follows the state: a city of the former state must
// not survive a change, or the request would pair ids that do not belong together.
TEST(StoryLocationsChoice, AStateChangeResetsTheCityAndThePlaceholderLeavesOnlyIts)
{
    StoryLocations places = StoryLocations::arrived(sampleStates(), {.stateId = 9, .cityId = 41});
    ASSERT_EQ(places.city.name, "Lucknow");
    places.chooseState(3);
    EXPECT_EQ(places.state.name, "Odisha");
    EXPECT_EQ(places.city.name, "Select City");
    // The placeholder and Odisha's two cities, which makes row 2 the second real city.
    ASSERT_EQ(places.cities.size(), 3);
    places.chooseCity(2);
    EXPECT_EQ(places.city.name, "Cuttack");
    // Going back to row 0 undoes the choice: both ids return to -1 and the city list shrinks to
    // its placeholder, so no city can be picked without a state.
    places.chooseState(0);
    EXPECT_EQ(places.state.id, -1);
    ASSERT_EQ(places.cities.size(), 1);
    EXPECT_EQ(places.cities.first().name, "Select City");
    EXPECT_EQ(places.city.id, -1);
}

namespace story_share_test {

// The desktop's file dialog cannot be driven here: it "picks" a drawn file.
class DrawnPicker : public PhotoPicker {
public:
    // The path the next pick gives. Empty stands for a dialog the student cancelled.
    std::optional<QString> next;
    int picks = 0;
    // The arguments are ignored and nothing is awaited, so the task is already done when the
    // caller receives it. The value of next at the time of the call decides the result; set it
    // before the flow starts.
    QCoro::Task<std::optional<QString>> pickImage(bool, int, QSize) override
    {
        ++picks;
        std::optional<QString> picked = next;
        co_return picked;
    }
};

// Toasts, the photo picker, the repository and the view model are reached through shared
// instances. SetUp points them at members of this fixture and TearDown undoes that, since a
// pointer left behind would outlive the test it belongs to.
class StoryShare : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // Dropped before the test and again after it, so that nothing these instances hold passes
        // from one test to the next. The tests that expect a form to be waiting for the state list
        // need such a fresh start.
        OnboardingRepository::resetInstance();
        OnboardingViewModel::resetInstance();
        ToastController::instance().reset();
        // A clock the test holds, so real time passing during a slow wait does not count for the
        // toasts.
        ToastController::instance().setClock(&toastClock);
        ToastController::instance().attachHost(&toastHost);
        // A snack bar replaces the one before it: each is noted as it comes.
        QObject::connect(&ToastController::instance(), &QAbstractItemModel::rowsInserted, &toastHost,
                         [this](const QModelIndex &, int first, int last) {
                             // Both ends of the range are included, hence the <=. The signal comes
                             // after the rows are in the model, so their entries can be read here.
                             for (int row = first; row <= last; ++row)
                                 seen << ToastController::instance().entries().at(row).message;
                         });
        // Hands over the picker that was in place, which TearDown puts back before this fixture's
        // own picker is destroyed.
        previousPicker = PhotoPicker::setInstance(&picker);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        photo = folder.filePath(QStringLiteral("me.jpg"));
        // A real image on disk, as the uploads need a file to read, and its name me.jpg is what
        // the recorded requests are checked for. If saving fails, the assertion keeps the test
        // body from running at all.
        ASSERT_TRUE(image.save(photo));
        // The usual answer for the list of places. A test that needs another one registers it
        // again for the same path before it creates a form.
        service.on("GET", "/api/locations/states-with-cities", Reply::fixture("service/api/locations/states-with-cities.json"));
    }
    void TearDown() override
    {
        PhotoPicker::setInstance(previousPicker);
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        // toastClock is a member and goes with the fixture, so the shared controller must not keep
        // pointing at it.
        ToastController::instance().setClock(nullptr);
        OnboardingRepository::resetInstance();
        OnboardingViewModel::resetInstance();
        NetworkTest::TearDown();
    }
    // Call this before creating a form or an interview request: both show the saved user's details
    // as soon as they exist. An id of -1 or an empty name stands for a detail that was not saved.
    // It returns once the saving has finished.
    void saveUser(qint64 stateId, const QString &state, qint64 cityId, const QString &city, qint64 mobile = 9876543210)
    {
        UserDetailsData user;
        user.userId = QStringLiteral("u-1");
        user.firstName = QStringLiteral("Asha");
        user.lastName = QStringLiteral("Verma");
        user.mobile = mobile;
        user.stateId = stateId;
        user.state = state;
        user.cityId = cityId;
        user.city = city;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    // Each message shown since SetUp, in order, including those a later snack bar has replaced.
    // Comparing the whole list therefore also proves that nothing else was said.
    QStringList toasts() const { return seen; }
    // Runs the event loop until the condition holds, which lets replies and signals arrive
    // meanwhile. After 15 seconds it gives false, so a reply that never comes fails the test
    // instead of hanging it.
    static bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 15000); }
    // Leaves out what the form has from elsewhere: the name and the place come from the saved
    // user. Rank and photo are optional and are set by the tests that need them.
    static void fill(CreateTestimonialForm &form)
    {
        form.setExam(QStringLiteral("SSC CGL"));
        form.setPost(QStringLiteral("Tax Assistant"));
        form.setYear(QStringLiteral("2025"));
        form.setExperience(QStringLiteral("Daily mocks"));
    }
    QList<fake_api::RecordedRequest> submissions() const { return service.requestsTo("/api/testimonials/submit"); }

    ManualClock toastClock;
    QObject toastHost;
    QStringList seen;
    DrawnPicker picker;
    PhotoPicker *previousPicker = nullptr;
    QTemporaryDir folder;
    QString photo;
};

} // namespace story_share_test

TEST_F(StoryShare, TheStoryRequestsAnswersAndTheirFailures)
{
    HomeViewModel &home = HomeViewModel::getInstance();
    // Keeps the keys as inserted, whereas a QJsonObject would sort them. The check of the sent
    // body against toJson() depends on that.
    OrderedJsonObject story;
    story.insert(QStringLiteral("userId"), QStringLiteral("u-1"));
    story.insert(QStringLiteral("review"), QStringLiteral("Mocks"));
    story.insert(QStringLiteral("stateId"), 9);
    // One answer per call, in this order: accepted with a 201, refused by the state inside the
    // body, and failed by the HTTP status itself. The three calls below must stay in step with it.
    service.onSequence("POST", "/api/testimonials/submit",
                       {Reply::json(QJsonObject{{"state", 201}, {"msg", "With our team"}}, 201),
                        Reply::json(QJsonObject{{"state", 400}, {"msg", "Name is required"}}),
                        Reply::json(QJsonObject{{"message", "Server is resting"}, {"msg", "second"}}, 503)});
    EXPECT_EQ(test_env::wait(home.submitStory(story)), "With our team") << "201 counts";
    EXPECT_EQ(submissions().at(0).body, story.toJson()) << "sent in its own order";
    EXPECT_EQ(submissions().at(0).header("content-type"), "application/json");
    // The reply names no HTTP error, so the refusal shows in the body's state alone. It must still
    // end as an exception carrying that 400 and the service's words.
    const auto refused = network_test::as<StoryRequestException>(network_test::failureOf(home.submitStory(story)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 400);
    EXPECT_EQ(refused->text(), "Name is required");
    const auto failed = network_test::as<StoryRequestException>(network_test::failureOf(home.submitStory(story)));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->statusCode(), 503);
    // Here message wins over msg, the reverse of the failed photo upload further down. The two
    // kinds of call read the body in different orders, so changing one must not change the other.
    EXPECT_EQ(failed->text(), "Server is resting") << "a failed JSON call: the body's message first";

    // With a photo: a form of the fields in order, then the file.
    service.on("POST", "/api/testimonials/submit", Reply::json(QJsonObject{{"state", 200}}));
    EXPECT_EQ(test_env::wait(home.submitStory(story, photo)), "") << "no message is the empty text";
    const fake_api::RecordedRequest form = submissions().last();
    // Compared as sets: this checks which parts were sent, not their order. The photo is one part
    // more than the three fields of the story.
    EXPECT_EQ(QSet<QString>(form.formPartNames.begin(), form.formPartNames.end()),
              QSet<QString>({"userId", "review", "stateId", "photo"}));
    EXPECT_EQ(form.formFields.value("userId"), "u-1");
    // Form fields are text, so the integer 9 arrives as "9".
    EXPECT_EQ(form.formFields.value("stateId"), "9");
    EXPECT_EQ(form.formParts.value("photo").fileName, "me.jpg");

    service.on("POST", "/api/testimonials/mine/photo",
               Reply::json(QJsonObject{{"state", 404}, {"message", "No story"}, {"msg", "Share your story first"}}, 404));
    const auto noStory = network_test::as<StoryRequestException>(network_test::failureOf(home.addStoryPhoto(photo)));
    ASSERT_TRUE(noStory);
    EXPECT_EQ(noStory->statusCode(), 404);
    EXPECT_EQ(noStory->text(), "Share your story first") << "a failed upload: the body's msg first";
    EXPECT_EQ(service.requestsTo("/api/testimonials/mine/photo").at(0).formPartNames, QStringList({"photo"}));

    service.on("POST", "/api/testimonials/interview-requests", Reply::json(QJsonObject{{"state", 200}, {"msg", "Call booked"}}));
    EXPECT_EQ(test_env::wait(home.requestInterview()), "Call booked");
    // The body is an empty object: the request does not name the user or the number in it.
    EXPECT_EQ(service.requestsTo("/api/testimonials/interview-requests").at(0).json(), QJsonObject());
}

// Each round saves another user and opens a new form, so the same list is matched by ids, by names
// in another case with stray spaces, and by names it does not have.
TEST_F(StoryShare, TheFormPicksTheSavedPlaceOnceTheListArrives)
{
    struct Case {
        const char *name;
        qint64 stateId;
        const char *state;
        qint64 cityId;
        const char *city;
        const char *shownState;
        const char *shownCity;
    } cases[] = {
        {"ids", 9, "", 41, "", "Uttar Pradesh", "Lucknow"},
        {"names", -1, " uttar PRADESH ", -1, "kanpur nagar", "Uttar Pradesh", "Kanpur Nagar"},
        {"unknown", -1, "Goa", -1, "Panaji", "Select State", "Select City"},
    };
    for (const Case &c : cases) {
        saveUser(c.stateId, QString::fromUtf8(c.state), c.cityId, QString::fromUtf8(c.city));
        CreateTestimonialForm form;
        // Only the first form waits: the list is kept once it came.
        if (&c == &cases[0]) {
            // Checked right after construction, before the event loop has run, so the list cannot
            // have come yet and the state must be locked.
            EXPECT_TRUE(form.loadingPlaces());
            EXPECT_FALSE(form.stateEnabled());
        }
        // The name is joined from the saved first and last name and does not wait for the list.
        EXPECT_EQ(form.name(), "Asha Verma") << c.name;
        ASSERT_TRUE(waitUntil([&] { return !form.loadingPlaces(); })) << c.name;
        EXPECT_EQ(form.stateName(), c.shownState) << c.name;
        EXPECT_EQ(form.cityName(), c.shownCity) << c.name;
        // The city opens for a real state alone; in the "unknown" round both sides are false.
        EXPECT_EQ(form.cityEnabled(), form.stateChosen()) << c.name;
    }
    EXPECT_EQ(service.requestsTo("/api/locations/states-with-cities").size(), 1) << "one list, kept for every form";
}

TEST_F(StoryShare, AFailedListLeavesOnlyThePlaceholdersSilently)
{
    service.on("GET", "/api/locations/states-with-cities", Reply::json(QJsonObject{{"msg", "down"}}, 500));
    // The saved place is complete and valid, which shows that without a list to match against,
    // neither its ids nor its names are taken over.
    saveUser(9, "Uttar Pradesh", 41, "Lucknow");
    CreateTestimonialForm form;
    ASSERT_TRUE(waitUntil([&] { return !form.loadingPlaces(); }));
    // The state is unlocked once the loading is over, even after a failure, though its list holds
    // nothing but the placeholder.
    EXPECT_TRUE(form.stateEnabled());
    EXPECT_FALSE(form.cityEnabled());
    EXPECT_EQ(form.stateOptions().size(), 1);
    EXPECT_EQ(form.stateName(), "Select State");
    EXPECT_EQ(form.cityName(), "Select City");
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(StoryShare, TheFormSendsOnlyACompleteStoryAndKeepsItWhenRefused)
{
    // Ids without names: the state and city names in the sent body can then come from the list
    // alone.
    saveUser(9, "", 41, "");
    service.onSequence("POST", "/api/testimonials/submit",
                       {Reply::json(QJsonObject{{"state", 422}, {"msg", "Tell us a little more"}}),
                        Reply::json(QJsonObject{{"state", 201}, {"msg", ""}}, 201)});
    CreateTestimonialForm form;
    QSignalSpy submitted(&form, &CreateTestimonialForm::submitted);
    ASSERT_TRUE(waitUntil([&] { return !form.loadingPlaces(); }));
    fill(form);
    // Three spaces count as a missing year. The form answers with a toast and sends nothing, so
    // the first recorded submission below is the one with the corrected year.
    form.setYear(QStringLiteral("   "));
    form.submit();
    EXPECT_EQ(toasts(), QStringList({"Please fill all fields"}));
    form.setYear(QStringLiteral("twenty25"));
    form.setRank(QStringLiteral("All India Rank 12 in the final list"));
    // "All India Rank 12 in the" is exactly 24 characters long, so the cut falls before the space
    // and " final list" is lost.
    EXPECT_EQ(form.rank(), "All India Rank 12 in the") << "at most 24 characters";

    form.submit();
    // Set by submit() itself before any reply can arrive, so the wait below cannot end on a
    // request that has not begun.
    EXPECT_TRUE(form.submitting());
    ASSERT_TRUE(waitUntil([&] { return !form.submitting(); }));
    EXPECT_EQ(toasts().last(), "Tell us a little more");
    EXPECT_EQ(submitted.size(), 0);
    EXPECT_EQ(form.exam(), "SSC CGL") << "a refusal keeps everything";
    const QJsonObject sent = submissions().at(0).json();
    EXPECT_EQ(sent.value("year"), "twenty25") << "sent as typed";
    EXPECT_EQ(sent.value("rank"), "All India Rank 12 in the");
    EXPECT_EQ(sent.value("state_id"), 9);
    EXPECT_EQ(sent.value("city"), "Lucknow");

    // Sent again without filling anything in: this passes only because the refusal left the fields
    // as they were.
    form.submit();
    ASSERT_TRUE(waitUntil([&] { return submitted.size() == 1; }));
    // The second reply has an empty msg, so the form falls back on its own words. A message from
    // the service would be shown instead, as the next test does with "Got it".
    EXPECT_EQ(toasts().last(), "Testimonial submitted successfully!");
    EXPECT_EQ(submissions().size(), 2);
}

TEST_F(StoryShare, AFormClosedWhileSendingStillSaysWhatHappened)
{
    saveUser(9, "", 41, "");
    // Keeps the replies back until open() is called, giving the test a moment in which the request
    // is known to be under way.
    fake_api::HeldReplies slow;
    service.on("POST", "/api/testimonials/submit",
               slow(Reply::json(QJsonObject{{"state", 201}, {"msg", "Got it"}}, 201), Reply::json(QJsonObject{{"state", 201}}, 201)));
    auto form = std::make_unique<CreateTestimonialForm>();
    ASSERT_TRUE(waitUntil([&] { return !form->loadingPlaces(); }));
    fill(*form);
    form->submit();
    // The form may go only after the service has the request. Destroyed earlier, it would test a
    // story that was perhaps never sent.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    form.reset();
    slow.open();
    // The outcome must reach the student through the shared toasts, since the form that asked no
    // longer exists.
    EXPECT_TRUE(waitUntil([&] { return toasts().contains("Got it"); }));
}

// The test plays the screen's part: it takes the path from openDialog, opens the form with it and
// reports back with dialogClosed. A 404 from the upload is what turns the photo into a new story.
TEST_F(StoryShare, APhotoWithoutAStoryLeadsToTheFormWithThatPhoto)
{
    saveUser(9, "", 41, "");
    service.on("POST", "/api/testimonials/mine/photo",
               Reply::json(QJsonObject{{"state", 404}, {"msg", "Share your selection first"}}, 404));
    service.on("POST", "/api/testimonials/submit", Reply::json(QJsonObject{{"state", 201}, {"msg", "Story in"}}, 201));
    picker.next = photo;
    QObject context;
    ShareStoryFlow flow;
    flow.setContext(&context);
    QSignalSpy dialogs(&flow, &ShareStoryFlow::openDialog);
    QSignalSpy finished(&flow, &ShareStoryFlow::finished);
    flow.choose(QStringLiteral("photo"));
    ASSERT_TRUE(waitUntil([&] { return dialogs.size() == 1; }));
    EXPECT_EQ(toasts(), QStringList({"Share your selection first"}));
    EXPECT_EQ(dialogs.at(0).at(0).toString(), photo);
    // Opening the dialog is a step on the way, not the end: the flow stays open until it hears how
    // the dialog closed.
    EXPECT_TRUE(finished.isEmpty());

    // The dialog opens with the photo, and the story goes with it.
    CreateTestimonialForm form;
    form.setPhoto(dialogs.at(0).at(0).toString());
    QSignalSpy submitted(&form, &CreateTestimonialForm::submitted);
    ASSERT_TRUE(waitUntil([&] { return !form.loadingPlaces(); }));
    fill(form);
    form.submit();
    ASSERT_TRUE(waitUntil([&] { return submitted.size() == 1; }));
    const fake_api::RecordedRequest sent = submissions().at(0);
    // Fourteen fields, the keys of the request map without its rank, and one file make 15.
    EXPECT_EQ(sent.formPartNames.size(), 15) << "the fields of a story without a rank, and the photo";
    EXPECT_EQ(sent.formParts.value("photo").fileName, "me.jpg");
    EXPECT_EQ(sent.formFields.value("post_selected_for"), "Tax Assistant");
    EXPECT_EQ(sent.formFields.value("city_id"), "41");
    flow.dialogClosed(true);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
}

TEST_F(StoryShare, EveryOtherEndOfTheShareFlowGivesFalse)
{
    service.on("POST", "/api/testimonials/mine/photo", Reply::json(QJsonObject{{"state", 200}, {"msg", "Photo added"}}));
    QObject context;
    // Runs one flow from the choice to its end and gives the value it finished with. The optional
    // step stands for the sheet or dialog that the screen reports as closed.
    const auto run = [&](const QVariant &choice, const std::function<void(ShareStoryFlow &)> &then = {}) {
        auto flow = std::make_unique<ShareStoryFlow>();
        flow->setContext(&context);
        // Both spies are attached before choose(), because a flow may end within that call and its
        // signal would be missed.
        QSignalSpy finished(flow.get(), &ShareStoryFlow::finished);
        QSignalSpy dialogs(flow.get(), &ShareStoryFlow::openDialog);
        flow->choose(choice);
        if (then) then(*flow);
        EXPECT_TRUE(waitUntil([&] { return finished.size() == 1; })) << choice.toString().toStdString();
        EXPECT_EQ(dialogs.size(), choice == QStringLiteral("submit") ? 1 : 0);
        // A flow that never finished counts as true here, so the EXPECT_FALSE around the run fails
        // as well instead of passing on a missing answer.
        return finished.isEmpty() ? true : finished.at(0).at(0).toBool();
    };
    EXPECT_FALSE(run(QVariant())) << "dismissed";
    picker.next.reset();
    EXPECT_FALSE(run(QStringLiteral("photo"))) << "a cancelled pick";
    EXPECT_TRUE(toasts().isEmpty()) << "silently";
    // A cancelled pick must end the flow before any upload begins.
    EXPECT_TRUE(service.requestsTo("/api/testimonials/mine/photo").isEmpty());
    picker.next = photo;
    // Even a successful upload ends with false. The true in the test before this one came from a
    // dialog closed after a story was sent.
    EXPECT_FALSE(run(QStringLiteral("photo"))) << "a photo taken";
    EXPECT_EQ(toasts(), QStringList({"Photo added"}));
    EXPECT_FALSE(run(QStringLiteral("interview"), [](ShareStoryFlow &flow) { flow.interviewClosed(false); }));
    EXPECT_FALSE(run(QStringLiteral("submit"), [](ShareStoryFlow &flow) { flow.dialogClosed(false); }));
}

// The screen that opened the sheet went (a sign-out takes it away at once)
// while the photo was on its way: the flow ends, and tells that screen
// nothing.
TEST_F(StoryShare, AFlowWhoseScreenWentWhilstItsPhotoWasOnItsWayEndsWithoutAWordToIt)
{
    fake_api::HeldReplies slow;
    service.on("POST", "/api/testimonials/mine/photo",
               slow(Reply::json(QJsonObject{{"state", 200}, {"msg", "Photo added"}}),
                    Reply::json(QJsonObject{{"state", 200}, {"msg", "Photo added"}})));
    picker.next = photo;
    auto context = std::make_unique<QObject>();
    ShareStoryFlow flow;
    flow.setContext(context.get());
    // Two signals tell the two meanings apart: finished carries the answer for the screen, ended
    // says merely that the flow is over. With the screen gone, the second must come without the
    // first.
    QSignalSpy finished(&flow, &ShareStoryFlow::finished);
    QSignalSpy ended(&flow, &ShareStoryFlow::ended);
    flow.choose(QStringLiteral("photo"));
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    // Destroys the screen's object while the upload is held, after the service is known to have
    // the request and before its answer is let go.
    context.reset();
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(flow.isFinished());
}

TEST_F(StoryShare, TheInterviewRequestOneAtATimeWithItsAnswerOrItsError)
{
    fake_api::HeldReplies slow;
    // The first call gets the 500 and the next one the 200, whose empty msg brings out the
    // built-in thanks.
    service.on("POST", "/api/testimonials/interview-requests",
               slow(Reply::json(QJsonObject{{"message", "Try again later"}}, 500), Reply::json(QJsonObject{{"state", 200}, {"msg", ""}})));
    saveUser(-1, "", -1, "");
    InterviewRequest call;
    EXPECT_EQ(call.mobileLabel(), "+91 98765 43210");
    call.request();
    EXPECT_TRUE(call.requesting());
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    // Asked again while the first request is still held, this call must be dropped. Three calls to
    // request() on this object thus make two requests, the count checked below.
    call.request();
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return !call.requesting(); }));
    EXPECT_EQ(call.error(), "Try again later");
    EXPECT_EQ(call.doneMessage(), "");
    call.request();
    EXPECT_EQ(call.error(), "") << "a new try clears the error";
    ASSERT_TRUE(waitUntil([&] { return !call.requesting(); }));
    EXPECT_EQ(call.doneMessage(), "Thanks! Our team will call you soon.");
    EXPECT_EQ(call.reachableText(), "Keep +91 98765 43210 reachable.");
    EXPECT_EQ(service.requestsTo("/api/testimonials/interview-requests").size(), 2) << "one request at a time";

    // A mobile of -1 gives no label, and then request() must not even start: requesting() stays
    // false and the count of requests stays at two.
    saveUser(-1, "", -1, "", -1);
    InterviewRequest noNumber;
    EXPECT_EQ(noNumber.mobileLabel(), "");
    noNumber.request();
    EXPECT_FALSE(noNumber.requesting());
    EXPECT_EQ(service.requestsTo("/api/testimonials/interview-requests").size(), 2);
}
