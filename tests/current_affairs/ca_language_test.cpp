// The reading language of current affairs: learned when the reader opens,
// switched at once, stored in the profile and on the device 700 ms after the
// last switch, put back when the store fails (unless switched again), and
// stored at once when the reader closes first.
#include "network/network_fixture.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"
#include "screens/current_affairs/current_affairs_screen_state.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/app_language.h"

#include <QSignalSpy>

namespace ca_language_test {

using Reply = fake_api::Reply;

class CaLanguageTest : public network_test::NetworkTest {
protected:
    // Time moves only when a test calls advance(), so the 700 ms wait can be tested to the
    // millisecond.
    ManualClock clock;
    SharedPreferenceManager prefs;
    // Held by pointer so that a test can close the reader with reset() and open another one.
    std::unique_ptr<CurrentAffairsScreenState> screen;
    QObject toastHost;

    void SetUp() override
    {
        NetworkTest::SetUp();
        prefs.setString(app_language::preferenceKey, std::nullopt);
        // The reader opens without a day to show; these tests need only its language.
        service.on("GET", "/api/current-affairs/days/latest", Reply::status(404));
        answerProfileUpdates(200);
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        // Closing the reader may itself start a store, so it comes first, while the service can
        // still answer. The wait below then sees that store too.
        screen.reset();
        // A store the closing started ends before the client goes.
        EXPECT_TRUE(QTest::qWaitFor([] { return app_language::savesUnderWay() == 0; }, 20000));
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
        NetworkTest::TearDown();
    }
    // On 200 the answer repeats the language that was sent, for student u-1, as a profile that
    // took the change would. Other values become the HTTP status of a failed answer. Calling it
    // again replaces the earlier answer, which is how a test turns failure on midway.
    void answerProfileUpdates(int state)
    {
        service.on("POST", "/api/users/update-user", [state](const fake_api::RecordedRequest &request) {
            if (state != 200) return Reply::status(state, QJsonObject{{"message", "offline"}});
            return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"_id", "u-1"}, {"first_name", "Asha"},
                                                                               {"language", QString::fromUtf8(request.formFields.value("language"))}}}});
        });
    }
    // Changes only the language of the signed-in student and waits until the profile is saved. No
    // value stands for a profile that has no language yet.
    void profileLanguage(const std::optional<QString> &code)
    {
        UserDetailsData user = *UserDataHelper::getInstance().user();
        user.language = code;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    void open()
    {
        screen = std::make_unique<CurrentAffairsScreenState>();
        // The clock goes in before componentComplete(), so that whatever the start schedules
        // already runs on it.
        screen->setClock(&clock);
        screen->componentComplete();
        // What the start asked for has come.
        ASSERT_TRUE(test_env::networkAtRest());
    }
    // The codes sent to the profile, in the order they arrived. The profile gets codes such as
    // "hi", while the preference holds names such as "Hindi".
    QStringList sentLanguages() const
    {
        QStringList out;
        for (const auto &r : service.requestsTo("/api/users/update-user")) out << QString::fromUtf8(r.formFields.value("language"));
        return out;
    }
    // Lets the store that is due run to its end (the clock starts it inside
    // advance(); the round trip takes what the machine's load makes it).
    void storeDue(qint64 ms = 700)
    {
        clock.advance(ms);
        ASSERT_TRUE(QTest::qWaitFor([] { return app_language::savesUnderWay() == 0; }, 20000));
        QCoreApplication::processEvents();
    }
};

TEST_F(CaLanguageTest, AFirstVisitAsksAndStoresTheChoice)
{
    // Built by hand instead of through open(), because the spies must be connected before
    // componentComplete() or they could miss a signal the start sends.
    screen = std::make_unique<CurrentAffairsScreenState>();
    screen->setClock(&clock);
    QSignalSpy asked(screen.get(), &CurrentAffairsScreenState::askLanguage);
    QSignalSpy tip(screen.get(), &CurrentAffairsScreenState::showLanguageTip);
    screen->componentComplete();
    ASSERT_TRUE(asked.wait(1000));
    EXPECT_EQ(screen->language(), "English");
    screen->chooseLanguage(QStringLiteral("Hindi"));
    EXPECT_EQ(screen->language(), "Hindi");
    EXPECT_EQ(tip.size(), 1);
    // One millisecond short of the wait nothing may be sent; the next step completes the 700.
    storeDue(699);
    EXPECT_TRUE(sentLanguages().isEmpty());
    storeDue(1);
    EXPECT_EQ(sentLanguages(), QStringList({"hi"}));
    EXPECT_EQ(prefs.getString(app_language::preferenceKey), "Hindi");
}

TEST_F(CaLanguageTest, QuickSwitchesStoreOnlyTheLast)
{
    prefs.setString(app_language::preferenceKey, QStringLiteral("English"));
    // Device and profile agree, so opening has nothing to ask or to send and the cases start from
    // a settled language.
    profileLanguage(QStringLiteral("en"));
    open();
    struct Case { const char *why; QStringList switches; QStringList sent; QString stored; };
    // The cases share one reader and build on each other. The first leaves Hindi in the profile,
    // so the second, which ends on Hindi again, sends nothing; the third starts from Hindi and
    // sends "en".
    const QList<Case> cases = {
        {"three switches", {"Hindi", "English", "Hindi"}, {"hi"}, "Hindi"},
        {"back to the stored language: the device only", {"English", "Hindi"}, {}, "Hindi"},
        {"one switch", {"English"}, {"en"}, "English"},
    };
    for (const Case &c : cases) {
        service.clearRecords();
        for (const QString &value : c.switches) {
            screen->setLanguage(value);
            // 300 ms is less than the wait, so each switch arrives while the last one is still
            // pending and starts the wait over.
            storeDue(300);
        }
        storeDue();
        EXPECT_EQ(sentLanguages(), c.sent) << c.why;
        EXPECT_EQ(prefs.getString(app_language::preferenceKey), c.stored) << c.why;
    }
}

TEST_F(CaLanguageTest, AFailedStoreRevertsUnlessSwitchedAgain)
{
    prefs.setString(app_language::preferenceKey, QStringLiteral("English"));
    profileLanguage(QStringLiteral("en"));
    open();
    answerProfileUpdates(503);
    // The profile refuses this switch from English to Hindi, so the screen and the device must
    // both be back on English.
    screen->switchLanguage();
    storeDue();
    EXPECT_EQ(screen->language(), "English");
    EXPECT_EQ(prefs.getString(app_language::preferenceKey), "English");
    ASSERT_FALSE(ToastController::instance().entries().isEmpty());
    EXPECT_EQ(ToastController::instance().entries().last().message, "Couldn't change the language. Check your connection.");

    // The answer comes after a newer switch: nothing is put back.
    ToastController::instance().reset();
    // The toasts are cleared and the host attached again as in SetUp(), so the list checked at the
    // end holds nothing from the first half.
    ToastController::instance().attachHost(&toastHost);
    fake_api::HeldReplies late;
    service.on("POST", "/api/users/update-user", late(Reply::status(503), Reply::status(503)));
    screen->setLanguage(QStringLiteral("Hindi"));
    // Advances the clock directly: storeDue() would wait for the store to end, and it cannot end
    // while its answer is held.
    clock.advance(700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.calls() == 1; }, 20000));
    screen->setLanguage(QStringLiteral("English"));
    late.open();
    ASSERT_TRUE(QTest::qWaitFor([] { return app_language::savesUnderWay() == 0; }, 20000));
    // Delivers what the finished store has queued, so that a late revert or toast would be there
    // to be seen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->language(), "English");
    // Putting the first switch back would show English as well, so it is the missing toast that
    // proves the failure was passed over.
    EXPECT_TRUE(ToastController::instance().entries().isEmpty());
}

// An answer about another student is a failure: the signed-in student
// stays, and the switch is put back as for any failed store.
TEST_F(CaLanguageTest, AnAnswerNamingAnotherStudentIsRefused)
{
    prefs.setString(app_language::preferenceKey, QStringLiteral("English"));
    profileLanguage(QStringLiteral("en"));
    open();
    // The answer succeeds and even carries the language asked for; only the id differs from the
    // signed-in u-1.
    service.on("POST", "/api/users/update-user",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"id", "u-other"}, {"first_name", "New"},
                                                                            {"last_name", "Learner"}, {"language", "hi"}}}}));
    screen->switchLanguage();
    storeDue();
    EXPECT_EQ(sentLanguages(), QStringList({"hi"}));
    // Neither the id nor the name of the answer may reach the stored student.
    EXPECT_EQ(UserDataHelper::getInstance().user()->userId, "u-1");
    EXPECT_NE(UserDataHelper::getInstance().user()->firstName, "New");
    EXPECT_EQ(screen->language(), "English");
    EXPECT_EQ(prefs.getString(app_language::preferenceKey), "English");
    ASSERT_FALSE(ToastController::instance().entries().isEmpty());
}

TEST_F(CaLanguageTest, ClosingSoonAfterASwitchStoresAtOnce)
{
    prefs.setString(app_language::preferenceKey, QStringLiteral("English"));
    profileLanguage(QStringLiteral("en"));
    open();
    screen->switchLanguage();
    // The clock is never advanced here, so the 700 ms cannot run out: closing alone makes the
    // store happen.
    screen.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prefs.getString(app_language::preferenceKey) == "Hindi"; }, 20000));
    EXPECT_EQ(sentLanguages(), QStringList({"hi"}));
}

TEST_F(CaLanguageTest, TheProfilesLanguageWinsAndADevicesChoiceMovesUp)
{
    prefs.setString(app_language::preferenceKey, QStringLiteral("English"));
    // Blanks and capitals around the code do not matter: " HI " is read as Hindi and wins over the
    // device's English.
    profileLanguage(QStringLiteral(" HI "));
    open();
    EXPECT_EQ(screen->language(), "Hindi");
    // The profile already has its language, so opening sends nothing back to it.
    EXPECT_TRUE(sentLanguages().isEmpty());
    screen.reset();

    // With no language in the profile the device's English is used, and sent up without any switch
    // by the student.
    profileLanguage(std::nullopt);
    open();
    EXPECT_EQ(screen->language(), "English");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentLanguages() == QStringList({"en"}); }, 20000));
}

} // namespace ca_language_test
