// The edit profile page's state on the loopback service: what counts as a
// change, the form a save sends (which keys, and when), the checks before
// it, the photo's limit; and the date-of-birth sheet's rules.
#include "support/toast_texts.h"
#include "../network/network_fixture.h"

#include "repository/onboarding_repository.h"
#include "screens/profile/dob_sheet_state.h"
#include "screens/profile/edit_profile_state.h"
#include "utils/permissions/system_settings.h"
#include "utils/photos/app_helper.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/profile_view_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using fake_api::Reply;

namespace {

// Used both to script the service's answer and to count the forms that arrived, so a save stopped
// by a check shows as a count that hasn't moved.
const QString kUpdate = QStringLiteral("/api/users/update-user");

// The ids must agree with storedStudent(), which lives in state 9 and city 41. The order is
// deliberate for the picker test: "bihar" comes second and in lower case, and the state with id -1
// has to be left out of the picker.
QJsonObject statesReply()
{
    const auto city = [](int id, const char *name) { return QJsonObject{{"id", id}, {"name", name}}; };
    return {{"state", 200},
            {"data", QJsonArray{QJsonObject{{"id", 9}, {"name", "Uttar Pradesh"},
                                            {"city", QJsonArray{city(42, "Kanpur Nagar"), city(41, "Lucknow")}}},
                                QJsonObject{{"id", 5}, {"name", "bihar"}, {"city", QJsonArray{city(21, "Patna")}}},
                                QJsonObject{{"id", -1}, {"name", "Unknown"}, {"city", QJsonArray{}}}}}};
}

// Each package covers one case: pkg-a has a stored zone that is in its list, pkg-b stores
// "z-gone", which its list lacks, and pkg-c has no zones. The view model returns all three, while
// the page shows rows for the first two.
QJsonObject zonesReply()
{
    const auto zone = [](const char *id, const char *name) { return QJsonObject{{"zoneId", id}, {"zoneName", name}}; };
    return {{"state", 200},
            {"data", QJsonArray{QJsonObject{{"packageId", "pkg-a"}, {"packageName", "SSC CGL Mocks"}, {"zoneId", "z-n"},
                                            {"zones", QJsonArray{zone("z-n", "North"), zone("z-s", "South")}}},
                                QJsonObject{{"packageId", "pkg-b"}, {"packageName", "NTPC Pack"}, {"zoneId", "z-gone"},
                                            {"zones", QJsonArray{zone("z-p", "Patna")}}},
                                QJsonObject{{"packageId", "pkg-c"}, {"packageName", "No zones"}, {"zones", QJsonArray{}}}}}};
}

// The baseline that edits are compared with. A test that needs another profile copies this one,
// changes a field and stores the copy before opening a page.
UserDetailsData storedStudent()
{
    UserDetailsData user;
    user.userId = QStringLiteral("u-1");
    user.firstName = QStringLiteral("Asha");
    user.lastName = QStringLiteral("Verma");
    user.email = QStringLiteral("asha.verma@example.com");
    user.mobile = 9876543210;
    user.state = QStringLiteral("Uttar Pradesh");
    user.city = QStringLiteral("Lucknow");
    // These two ids are looked up in statesReply(), so the numbers and the two place names above
    // have to change together.
    user.stateId = 9;
    user.cityId = 41;
    user.fatherName = QStringLiteral("Ramesh Verma");
    user.dob = QStringLiteral("2001-04-30");
    user.category = QStringLiteral("OBC (NCL)");
    user.gender = QStringLiteral("Female");
    return user;
}

using support::toasts;

// Runs the event loop while it waits, which the loopback replies need in order to arrive. It
// returns as soon as the condition holds, so 15000 ms is a ceiling and not a delay; the result has
// to be checked by the caller.
bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 15000); }

// A gallery that hands back one prepared file.
class OneFilePicker : public PhotoPicker {
public:
    explicit OneFilePicker(QString path) : m_path(std::move(path)) {}
    // Ignores the flag and the size it is given and hands back the path from the constructor. The
    // quality is noted first, so a test can tell what was asked for and how often.
    QCoro::Task<std::optional<QString>> pickImage(bool, int quality, QSize) override
    {
        qualities << quality;
        co_return m_path;
    }
    // One entry for each call: a list equal to {45} proves both the requested quality and that the
    // picker was asked once.
    QList<int> qualities;

private:
    QString m_path;
};

// Gives each test the same stored student and a service that answers the three requests the page
// makes. The view model, the repository and the toast controller are singletons that outlive a
// test, so they are reset at both ends.
class EditProfileTest : public network_test::NetworkTest {
protected:
    // The base class comes first because it prepares the service used below. The answers and the
    // student have to be in place before a page is built, since building one starts its loads.
    void SetUp() override
    {
        NetworkTest::SetUp();
        OnboardingRepository::resetInstance();
        ProfileViewModel::getInstance().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        service.on("GET", "/api/locations/states-with-cities", Reply::json(statesReply()));
        service.on("GET", "/api/users/me/package-zones", Reply::json(zonesReply()));
        // The id in the answer has to be the stored student's "u-1"; an answer with another id is
        // refused, as a later test shows.
        service.on("POST", kUpdate, Reply::json(QJsonObject{{"state", 200}, {"msg", "Profile updated"},
                                                            {"data", QJsonObject{{"id", "u-1"}, {"first_name", "Asha"}}}}));
        store(storedStudent());
    }
    void TearDown() override
    {
        // The pickers are locals of a test body and are gone by now, so the registered pointer is
        // cleared before anything else is taken down.
        PhotoPicker::setInstance(nullptr);
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        ProfileViewModel::getInstance().resetForTest();
        OnboardingRepository::resetInstance();
        // Last, in the reverse of the order in SetUp(), so the resets above still run with the
        // base fixture in place.
        NetworkTest::TearDown();
    }
    // Blocks until the save has finished, so a page opened on the next line starts from this
    // profile.
    static void store(const UserDetailsData &user) { test_env::wait(UserDataHelper::getInstance().saveUserData(user)); }

    // A page whose three loads have landed.
    std::unique_ptr<EditProfileState> openPage(bool withZones = true)
    {
        auto page = std::make_unique<EditProfileState>();
        // "items" appears in the picker once the state list has arrived; before that the map is
        // empty. Two zone rows are expected from three packages because pkg-c has no zones to
        // choose from.
        EXPECT_TRUE(waitFor([&] {
            return page->statePicker().contains("items") && (!withZones || page->zoneRows().size() == 2);
        }));
        // Asking for the state picker too early goes with a "States are still loading" toast, and
        // the polling above does ask early. Clearing here leaves a test with the toasts of its own
        // steps.
        ToastController::instance().reset();
        return page;
    }
    // Saves and waits for the outcome; the form sent, or none.
    std::optional<QHash<QString, QByteArray>> saveAndSend(EditProfileState &page)
    {
        // The count is taken before the save, so forms sent earlier in the same test don't matter.
        const qsizetype before = service.requestsTo(kUpdate).size();
        page.save();
        // save() sets saving() before it returns when the checks pass. If it is still false here,
        // a check stopped the save and there is no outcome to wait for.
        if (!page.saving()) return std::nullopt;
        EXPECT_TRUE(waitFor([&] { return !page.saving(); }));
        const auto sent = service.requestsTo(kUpdate);
        // Exactly one more form is accepted: none or two also give nullopt, so a double send fails
        // the caller's assertion.
        if (sent.size() != before + 1) return std::nullopt;
        return sent.last().formFields;
    }
    QObject toastHost;
    // Makes a file of exactly this size by resizing an empty one; it isn't a real picture, as the
    // limit is about bytes. The size is part of the name, which keeps the two files of the photo
    // test apart.
    QString photoOf(qint64 bytes)
    {
        const QString path = sandbox.path() + QStringLiteral("/photo-%1.jpg").arg(bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(bytes);
        return path;
    }
};

} // namespace

TEST(EditProfileLabels, MobileAndEmail)
{
    // Ten digits, counted after trimming, are grouped five and five behind +91. Eleven digits or
    // five come back as they are, and an empty number stays empty instead of showing a lone
    // prefix.
    const std::pair<QString, QString> mobiles[] = {{"9876543210", "+91 98765 43210"},
                                                   {" 9876543210 ", "+91 98765 43210"},
                                                   {"98765432101", "98765432101"},
                                                   {"12345", "12345"},
                                                   {"", ""}};
    for (const auto &[mobile, label] : mobiles) EXPECT_EQ(EditProfileState::mobileLabelFor(mobile), label) << mobile.toStdString();
}

// Each case opens its own page, so edits don't add up. Nothing is saved in between, so the stored
// student stays the same for all of them.
TEST_F(EditProfileTest, WhatCountsAsAChange)
{
    struct Case {
        const char *what;
        std::function<void(EditProfileState &)> edit;
        bool changed;
    };
    // Names are compared without their outer blanks, and zone, date and category by value. Picking
    // a city or exams counts as a change even when the value is the same, while picking the stored
    // state leaves the form unchanged: pickCity(41) gives true, pickState(9) gives false.
    const Case cases[] = {
        {"nothing", [](EditProfileState &) {}, false},
        {"a trailing blank on the name", [](EditProfileState &p) { p.setName("Asha Verma "); }, false},
        {"one more letter", [](EditProfileState &p) { p.setName("Asha Vermaa"); }, true},
        {"the father's name cleared", [](EditProfileState &p) { p.setFatherName(""); }, true},
        {"blanks around the father's name", [](EditProfileState &p) { p.setFatherName(" Ramesh Verma "); }, false},
        {"another state", [](EditProfileState &p) { p.pickState(5); }, true},
        {"the stored city again", [](EditProfileState &p) { p.pickCity(41); }, true},
        {"another state, then the stored one", [](EditProfileState &p) { p.pickState(5); p.pickState(9); }, false},
        {"the stored state while it is in effect", [](EditProfileState &p) { p.pickState(9); }, false},
        {"the same exams picked", [](EditProfileState &p) { p.setPickedExams({}); }, true},
        {"the stored zone", [](EditProfileState &p) { p.pickZone("pkg-a", "z-n"); }, false},
        {"another zone", [](EditProfileState &p) { p.pickZone("pkg-a", "z-s"); }, true},
        {"the stored birth date", [](EditProfileState &p) { p.pickDob("2001-04-30"); }, false},
        {"another birth date", [](EditProfileState &p) { p.pickDob("2001-05-01"); }, true},
        {"the stored category", [](EditProfileState &p) { p.pickCategory("OBC (NCL)"); }, false},
        {"another category", [](EditProfileState &p) { p.pickCategory("EWS"); }, true},
        {"another gender", [](EditProfileState &p) { p.pickGender("Other"); }, true},
    };
    for (const Case &c : cases) {
        auto page = openPage();
        c.edit(*page);
        EXPECT_EQ(page->hasChanges(), c.changed) << c.what;
        // While no save is running, leaving is free exactly when nothing has changed.
        EXPECT_EQ(page->canLeave(), !c.changed) << c.what;
    }
}

TEST_F(EditProfileTest, ShowsTheStoredProfileAndItsPlaces)
{
    auto page = openPage();
    EXPECT_EQ(page->name(), QStringLiteral("Asha Verma"));
    EXPECT_EQ(page->mobileLabel(), QStringLiteral("+91 98765 43210"));
    // The label has a zero-width space before the @, a place where a long address can wrap. It
    // belongs to the label alone: the form test expects the address without it.
    EXPECT_EQ(page->emailLabel(), QStringLiteral("asha.verma\u200B@example.com"));
    EXPECT_EQ(page->dobLabel(), QStringLiteral("30 April 2001"));
    EXPECT_EQ(page->stateLabel(), QStringLiteral("Uttar Pradesh"));
    EXPECT_EQ(page->cityLabel(), QStringLiteral("Lucknow"));

    // The picker lists states by name, without the unknown one.
    const QVariantMap states = page->statePicker();
    EXPECT_EQ(states.value("title").toString(), QStringLiteral("Select state"));
    QStringList names;
    for (const QVariant &row : states.value("items").toList()) names << row.toMap().value("name").toString();
    // The order ignores case. By character code "Uttar Pradesh" would come first, since a capital
    // U sorts before a small b.
    EXPECT_EQ(names, (QStringList{"bihar", "Uttar Pradesh"}));
    EXPECT_EQ(page->cityPicker().value("subtitle").toString(), QStringLiteral("Cities in Uttar Pradesh."));

    // Another state clears the city; the stored one brings its city back.
    page->pickState(5);
    // State 5 has a single city, yet it isn't chosen for the student: the label is empty until a
    // city is picked.
    EXPECT_EQ(page->cityLabel(), QString());
    page->pickState(9);
    EXPECT_EQ(page->cityLabel(), QStringLiteral("Lucknow"));

    // Zones: the stored one by name; one no longer offered shows none.
    const QVariantList zones = page->zoneRows();
    EXPECT_EQ(zones.at(0).toMap().value("zoneName").toString(), QStringLiteral("North"));
    // The service still names "z-gone" for this package, but its list has just "z-p", so the row
    // shows an empty name and not the raw id.
    EXPECT_EQ(zones.at(1).toMap().value("zoneName").toString(), QString());
    EXPECT_EQ(page->zonePicker("pkg-a").value("selected").toMap().value("id").toString(), QStringLiteral("z-n"));
}

TEST_F(EditProfileTest, ThePlacesWaitForTheStateList)
{
    // Replaces the answer from SetUp(), and has to do so before the page is built and sends its
    // request.
    service.on("GET", "/api/locations/states-with-cities", Reply::status(500));
    // Built directly, since openPage() would wait for picker items that don't come when this
    // request fails.
    EditProfileState page;
    // The zone rows still arrive, so a failed state list doesn't hold up the other loads.
    ASSERT_TRUE(waitFor([&] { return page.zoneRows().size() == 2; }));
    EXPECT_EQ(page.stateLabel(), QStringLiteral("Uttar Pradesh")) << "the stored text stands in";
    EXPECT_EQ(page.cityLabel(), QStringLiteral("Lucknow"));
    // The picker is asked before the toast is looked for: the empty map and the message belong to
    // the same early request.
    EXPECT_TRUE(page.statePicker().isEmpty());
    EXPECT_TRUE(toasts().contains(QStringLiteral("States are still loading")));
}

TEST_F(EditProfileTest, TypedTextOutlivesLaterLoads)
{
    auto page = openPage();
    page->setName("Asha R");
    page->setFatherName("R. Verma");
    UserDetailsData changed = storedStudent();
    changed.firstName = QStringLiteral("Someone");
    changed.fatherName = QStringLiteral("Else");
    // The stored student changes under an open page that already holds typed text. Both fields
    // must keep what was typed and not take "Someone" or "Else".
    store(changed);
    EXPECT_EQ(page->name(), QStringLiteral("Asha R"));
    EXPECT_EQ(page->fatherName(), QStringLiteral("R. Verma"));
}

TEST_F(EditProfileTest, TheFormSentByCase)
{
    struct Case {
        const char *what;
        std::function<void()> before; // with the stored profile
        std::function<void(EditProfileState &)> edit;
        // Keys that must be in the form with exactly these bytes. A key named neither here nor in
        // the absent list isn't checked, so a case lists just what it is about.
        QHash<QString, QByteArray> present;
        QStringList absent;
    };
    // Resets the optional details to "never set", which differs from empty: a father's name the
    // student cleared is sent as an empty field, one that was never set is left out of the form.
    const auto storeBare = [] {
        UserDetailsData bare = storedStudent();
        bare.fatherName.reset();
        bare.dob.reset();
        bare.category.reset();
        bare.gender.reset();
        store(bare);
    };
    // A name is split at its first gap, after trimming: "  Asha  Rani Verma " becomes "Asha" and
    // "Rani Verma". A single word sends an empty last_name rather than none. Places, zones, exams
    // and the photo join the form when they were touched; in the zone case pkg-a gets its stored
    // zone back, so the JSON holds pkg-b alone.
    const Case cases[] = {
        {"a new name: the stored details again, no place",
         {},
         [](EditProfileState &p) { p.setName("  Asha  Rani Verma "); },
         {{"user_id", "u-1"}, {"first_name", "Asha"}, {"last_name", "Rani Verma"}, {"email", "asha.verma@example.com"},
          {"mobile", "9876543210"}, {"dob", "2001-04-30"}, {"fatherName", "Ramesh Verma"}, {"category", "OBC (NCL)"},
          {"gender", "Female"}},
         {"state_id", "city_id", "user_zones", "category_ids", "examPreparingFor", "profile"}},
        {"a one-word name",
         {},
         [](EditProfileState &p) { p.setName("Asha"); },
         {{"first_name", "Asha"}, {"last_name", ""}},
         {}},
        {"the stored city again: both ids",
         {},
         [](EditProfileState &p) { p.pickCity(41); },
         {{"state_id", "9"}, {"city_id", "41"}},
         {}},
        {"another state and its city",
         {},
         [](EditProfileState &p) { p.pickState(5); p.pickCity(21); },
         {{"state_id", "5"}, {"city_id", "21"}},
         {}},
        {"the father's name cleared",
         {},
         [](EditProfileState &p) { p.setFatherName("  "); },
         {{"fatherName", ""}},
         {}},
        {"never-set details stay out",
         storeBare,
         [](EditProfileState &p) { p.setName("Asha V"); },
         {{"last_name", "V"}},
         {"fatherName", "dob", "category", "gender"}},
        {"a changed zone only",
         {},
         [](EditProfileState &p) { p.pickZone("pkg-b", "z-p"); p.pickZone("pkg-a", "z-n"); },
         {{"user_zones", R"({"packages":{"pkg-b":"z-p"}})"}},
         {}},
        {"exams with the service's ids",
         {},
         [](EditProfileState &p) {
             // Both exams carry service ids here, so they go as a JSON array in the order picked.
             // The next case has "ssc-cgl" and "upsc" instead, and then the first exam's name is
             // sent under another key.
             p.setPickedExams({{"64f1c2a9e3b7d81f2a6c9a01", "SSC CGL", "m1", {}}, {"64f1c2a9e3b7d81f2a6c9a03", "RRB NTPC", "m2", {}}});
         },
         {{"category_ids", R"(["64f1c2a9e3b7d81f2a6c9a01","64f1c2a9e3b7d81f2a6c9a03"])"}},
         {"examPreparingFor"}},
        {"exams without ids: the first one's name",
         {},
         [](EditProfileState &p) { p.setPickedExams({{"ssc-cgl", "SSC CGL", "", {}}, {"upsc", "UPSC", "", {}}}); },
         {{"examPreparingFor", "SSC CGL"}},
         {"category_ids"}},
    };
    for (const Case &c : cases) {
        // The case before has saved and its answer may have touched the stored student, so the
        // full profile is stored again. The case's own setup has to come after this and before the
        // page opens.
        store(storedStudent());
        if (c.before) c.before();
        auto page = openPage();
        c.edit(*page);
        const auto form = saveAndSend(*page);
        // Must be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(form) << c.what;
        for (auto it = c.present.cbegin(); it != c.present.cend(); ++it) {
            // Checked apart from the value: value() gives an empty array for a missing key, so an
            // expected empty field such as last_name would match even if it was never sent.
            EXPECT_TRUE(form->contains(it.key())) << c.what << ": " << it.key().toStdString();
            EXPECT_EQ(form->value(it.key()), it.value()) << c.what << ": " << it.key().toStdString();
        }
        for (const QString &key : c.absent) EXPECT_FALSE(form->contains(key)) << c.what << ": " << key.toStdString();
    }
}

TEST_F(EditProfileTest, ChecksBeforeSendingInOrder)
{
    struct Case {
        const char *what;
        std::function<void(UserDetailsData &)> stored;
        std::function<void(EditProfileState &)> edit;
        QString message;
    };
    // Each case passes the checks that come before its own, so the message shows which check
    // stopped it. A mobile of 0 stands for no number. Picking state 5 clears the city, which leads
    // to the last message.
    const Case cases[] = {
        {"no name", {}, [](EditProfileState &p) { p.setName("   "); }, "Name can't be empty"},
        {"no e-mail", [](UserDetailsData &u) { u.email.clear(); }, [](EditProfileState &p) { p.setName("X"); },
         "Email can't be empty"},
        {"no mobile", [](UserDetailsData &u) { u.mobile = 0; }, [](EditProfileState &p) { p.setName("X"); },
         "Phone can't be empty"},
        {"a state without its city", {}, [](EditProfileState &p) { p.pickState(5); }, "Please select a city"},
    };
    for (const Case &c : cases) {
        UserDetailsData user = storedStudent();
        if (c.stored) c.stored(user);
        store(user);
        auto page = openPage();
        c.edit(*page);
        // Cleared after the edit, so the message found below comes from the save.
        ToastController::instance().reset();
        EXPECT_FALSE(saveAndSend(*page)) << c.what;
        EXPECT_TRUE(toasts().contains(c.message)) << c.what << ": " << toasts().join(" | ").toStdString();
    }
    // Confirms from the service's side that nothing was sent: an empty result above could also
    // mean an unexpected number of forms.
    EXPECT_TRUE(service.requestsTo(kUpdate).isEmpty());
}

TEST_F(EditProfileTest, ASaveIsSentOnceAndThenLeaves)
{
    // Declared before the page so that it is destroyed after it, as the page is given a pointer to
    // it.
    ManualClock clock;
    auto page = openPage();
    page->setClock(&clock);
    QSignalSpy leave(page.get(), &EditProfileState::leave);
    page->setName("Asha V");
    page->save();
    // The second call comes while the first is still under way and has to be ignored; the count
    // below stays at 1.
    page->save();
    EXPECT_TRUE(page->canLeave()) << "leaving while saving asks nothing";
    ASSERT_TRUE(waitFor([&] { return !page->saving(); }));
    EXPECT_EQ(service.requestsTo(kUpdate).size(), 1);
    EXPECT_TRUE(leave.isEmpty());
    // The page asks to be left 600 ms after the outcome. Time moves by hand here, so both sides of
    // the limit are tested exactly: nothing at 599, one signal at 600.
    clock.advance(599);
    EXPECT_TRUE(leave.isEmpty());
    clock.advance(1);
    EXPECT_EQ(leave.size(), 1);
}

TEST_F(EditProfileTest, ASecondTapWhileTheSavedPageClosesSendsNothing)
{
    ManualClock clock;
    auto page = openPage();
    // This clock is never advanced, which holds the page in the moment between a finished save and
    // its closing.
    page->setClock(&clock);
    page->pickState(5);
    page->pickCity(21);
    ASSERT_TRUE(saveAndSend(*page));
    // The form was already sent, so saving is off during this pause, and calling save() directly
    // must not get past that either.
    EXPECT_FALSE(page->canSave());
    page->save();
    EXPECT_FALSE(page->saving());
    EXPECT_EQ(service.requestsTo(kUpdate).size(), 1);
}

TEST_F(EditProfileTest, AFailedSaveKeepsTheForm)
{
    // The refusal is both the HTTP status and the state in the body, and its text comes under
    // "message", where the successful answer uses "msg".
    service.on("POST", kUpdate, Reply::json(QJsonObject{{"state", 422}, {"message", "Name is too short"}}, 422));
    auto page = openPage();
    page->setName("Asha V");
    // A returned form means that it was sent, not that it was accepted.
    ASSERT_TRUE(saveAndSend(*page));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Name is too short"))) << toasts().join(" | ").toStdString();
    EXPECT_EQ(page->name(), QStringLiteral("Asha V"));
    // The edit still counts as unsaved, so the student can correct it or be asked before leaving.
    EXPECT_FALSE(page->canLeave());
}

TEST_F(EditProfileTest, AnAnswerAboutAnotherStudentIsRefused)
{
    service.on("POST", kUpdate, Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"},
                                                        {"data", QJsonObject{{"id", "u-2"}, {"first_name", "Other"}}}}));
    auto page = openPage();
    page->setName("Asha V");
    ASSERT_TRUE(saveAndSend(*page));
    // The stored name must not become "Other". The page treats the answer as a failure, so the
    // edit stays open and a general message is shown.
    EXPECT_EQ(UserDataHelper::getInstance().user()->firstName, QStringLiteral("Asha"));
    EXPECT_FALSE(page->canLeave());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Something went wrong")));
}

TEST_F(EditProfileTest, APhotoUpToFiveMegabytes)
{
    auto page = openPage();
    // One byte over the limit is refused and, further down, exactly the limit is accepted, so the
    // limit itself is included.
    OneFilePicker tooLarge(photoOf(EditProfileState::maxPhotoBytes + 1));
    PhotoPicker::setInstance(&tooLarge);
    page->choosePhoto();
    ASSERT_TRUE(waitFor([&] { return toasts().contains(QStringLiteral("Pick a photo up to 5 MB")); }));
    EXPECT_FALSE(page->pendingPhoto());
    // Choosing a photo asks the picker for quality 45, and asks once.
    EXPECT_EQ(tooLarge.qualities, QList<int>{45});

    OneFilePicker justFits(photoOf(EditProfileState::maxPhotoBytes));
    PhotoPicker::setInstance(&justFits);
    page->choosePhoto();
    ASSERT_TRUE(waitFor([&] { return page->pendingPhoto().has_value(); }));
    EXPECT_TRUE(page->hasChanges());
    const auto form = saveAndSend(*page);
    ASSERT_TRUE(form);
    // The photo travels as a file part of the multipart form, not among the text fields. Its size
    // must equal the whole file, and it needs a file name.
    const auto part = service.requestsTo(kUpdate).last().formParts.value("profile");
    EXPECT_EQ(part.body.size(), EditProfileState::maxPhotoBytes);
    EXPECT_FALSE(part.fileName.isEmpty());

    page->dropPendingPhoto();
    EXPECT_FALSE(page->pendingPhoto());
}

TEST(DobSheet, DaysOfMonths)
{
    // Covers the leap year rule: 2000 is divisible by 400 and has 29 days in February, 1900 is
    // divisible by 100 but not by 400 and has 28.
    const std::tuple<int, int, int> months[] = {{2000, 2, 29}, {2024, 2, 29}, {1900, 2, 28}, {2023, 2, 28},
                                                {2023, 4, 30}, {2023, 12, 31}};
    for (const auto &[year, month, days] : months) EXPECT_EQ(DobSheetState::daysIn(year, month), days) << year << "-" << month;
    // The age goes up on the birthday itself: 23 on 14 June 2024, 24 one day later.
    EXPECT_EQ(DobSheetState::ageOn(QDate(2000, 6, 15), QDate(2024, 6, 14)), 23);
    EXPECT_EQ(DobSheetState::ageOn(QDate(2000, 6, 15), QDate(2024, 6, 15)), 24);
}

TEST(DobSheet, ADayIsShownClampedButKept)
{
    // Today is fixed, since both the list of years and the age line depend on it.
    ManualClock clock(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::LocalTime));
    DobSheetState sheet;
    sheet.setClock(&clock);
    EXPECT_EQ(sheet.dayLabel(), QString());
    EXPECT_EQ(sheet.ageLine(), QStringLiteral(" "));
    EXPECT_EQ(sheet.date(), std::nullopt);
    // With no month picked all 31 days are offered. The years run from the newest, 2025 on this
    // clock, down to 1950.
    EXPECT_EQ(sheet.days().size(), 31);
    EXPECT_EQ(sheet.years().first().toMap().value("id").toInt(), 2025);
    EXPECT_EQ(sheet.years().last().toMap().value("id").toInt(), 1950);

    // The picked 31 is kept and shown as 30 in April, then as 31 again once May is chosen. Storing
    // the shortened day would lose it.
    sheet.pickDay(31);
    sheet.pickMonth(4);
    sheet.pickYear(2001);
    EXPECT_EQ(sheet.dayLabel(), QStringLiteral("30"));
    EXPECT_EQ(sheet.dateText(), QStringLiteral("2001-04-30"));
    EXPECT_EQ(sheet.days().size(), 30);
    sheet.pickMonth(5);
    EXPECT_EQ(sheet.dayLabel(), QStringLiteral("31"));
    EXPECT_EQ(sheet.ageLine(), QStringLiteral("You are 23 years old.")) << "the birthday is later this year";

    // The same rule in February: day 29 gives the 28th in 2023 and the 29th again in 2024.
    sheet.pickDay(29);
    sheet.pickMonth(2);
    sheet.pickYear(2023);
    EXPECT_EQ(sheet.dateText(), QStringLiteral("2023-02-28"));
    sheet.pickYear(2024);
    EXPECT_EQ(sheet.dateText(), QStringLiteral("2024-02-29"));
}

TEST(DobSheet, TodayIsTheLatestDate)
{
    // One second past midnight, so comparing times of day instead of dates could wrongly put today
    // in the future.
    ManualClock clock(QDateTime(QDate(2025, 3, 10), QTime(0, 0, 1), Qt::LocalTime));
    DobSheetState sheet;
    sheet.setClock(&clock);
    sheet.setInitialDate("2025-03-10");
    EXPECT_EQ(sheet.monthLabel(), QStringLiteral("March"));
    EXPECT_EQ(sheet.ageLine(), QStringLiteral("You are 0 years old."));
    EXPECT_EQ(sheet.dateText(), QStringLiteral("2025-03-10"));
    sheet.pickDay(11);
    EXPECT_EQ(sheet.ageLine(), QStringLiteral("That date is in the future."));
    // A future date gives no text, so the sheet has nothing to hand over; the age line says why.
    EXPECT_EQ(sheet.dateText(), QString());
}

TEST_F(EditProfileTest, PackageZonesAsTheServiceSendsThem)
{
    struct Case {
        const char *what;
        QJsonObject reply;
        int packages;
        QString failure;
    };
    // The state inside the body decides whether it is a refusal. Data of the wrong shape counts as
    // an empty list, not as a failure. All three packages are expected, since hiding the one
    // without zones is left to the page.
    const Case cases[] = {
        {"a list", zonesReply(), 3, "<no failure>"},
        {"data that is not a list", QJsonObject{{"state", 200}, {"data", QJsonObject{{"packageId", "x"}}}}, 0, "<no failure>"},
        {"a refusal with its text", QJsonObject{{"state", 403}, {"msg", "Not enrolled"}}, 0, "Not enrolled"},
        {"a refusal without one", QJsonObject{{"state", 500}}, 0, "Something went wrong"},
    };
    for (const Case &c : cases) {
        service.on("GET", "/api/users/me/package-zones", Reply::json(c.reply));
        QList<MyPackageZone> packages;
        // The lambda is kept in a variable because a coroutine reads its captures from the lambda
        // object, which therefore has to outlive the run.
        const auto read = [&]() -> QCoro::Task<> { packages = co_await ProfileViewModel::getInstance().getMyPackageZones(); };
        EXPECT_EQ(network_test::textOf(network_test::failureOf(read())), c.failure) << c.what;
        EXPECT_EQ(packages.size(), c.packages) << c.what;
    }
}

TEST_F(EditProfileTest, NotificationSettingsOpenTheDesktopsOwnPage)
{
    const QString bin = sandbox.path() + QStringLiteral("/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // PATH is narrowed to an empty directory for the length of this test, so a settings program
    // installed on the machine is neither found nor started.
    test_env::ScopedEnv path("PATH", bin.toUtf8());
    EXPECT_FALSE(system_settings::open(system_settings::Page::notifications)) << "no settings program here";

    // A settings program that notes what it was asked to open.
    const QString asked = sandbox.path() + QStringLiteral("/asked.txt");
    QFile program(bin + QStringLiteral("/systemsettings"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script writes its arguments to a file. It names /bin/sh in full, as PATH leads to the
    // test's own directory alone.
    program.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(asked).toUtf8());
    // Closed before it is run: this writes out the content, and Linux refuses to execute a file
    // that is open for writing.
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(system_settings::open(system_settings::Page::notifications));
    // Existing isn't enough: the shell creates the file before echo writes into it, so an early
    // read could find it empty.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(asked) && QFileInfo(asked).size() > 0; }));
    QFile answer(asked);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    EXPECT_EQ(answer.readAll().trimmed(), QByteArray("kcm_notifications"));
}
