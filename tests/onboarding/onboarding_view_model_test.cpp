// The sign-in roads through the onboarding view model against the loopback
// service: what is sent, what is stored and in which order, the resend
// countdown on a manual clock, and that no secret reaches the log.
#include "support/test_paths.h"
#include "support/test_env.h"
#include "onboarding/onboarding_fixture.h"

#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"

#include <QSignalSpy>

using namespace onboarding_test;
using fake_api::Reply;

namespace {

// Ten-digit numbers exceed the range of a 32-bit int, hence qint64. The tests expect this one to
// be found and the next one to be unknown.
constexpr qint64 kKnownMobile = 9876543210;
constexpr qint64 kNewMobile = 9123456780;
const QString kCode = QStringLiteral("4821");
// The spaces at both ends are intentional. The request bodies below are compared with this exact
// string, so a password trimmed on its way to the service fails the test.
const QString kPassword = QStringLiteral(" S3cret pass ");

// Extends the shared fixture with ready-made accounts and with readers for what a sign-in leaves
// behind: the stored token, the signed-in user and the header of the next request.
class ViewModelTest : public OnboardingTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the inherited one, so the base must be called by hand, and
        // first, because the lines below add to what it prepared.
        OnboardingTest::SetUp();
        // Strings that the tear-down check looks for in the log. The trimmed password is also part
        // of the untrimmed one, so logging either form is caught.
        secrets << kCode << kPassword.trimmed() << QStringLiteral("tok-otp-1") << QStringLiteral("tok-pass-1")
                << QStringLiteral("pre-auth-1") << QStringLiteral("tok-reg-1");
        // Supplies the answers that most tests rely on without registering them. A test that needs
        // a different answer registers the same path again.
        knowAccounts();
    }

    // Reading the token is asynchronous, so the helper waits for it. The result is an empty string
    // when no token is stored.
    static QString storedToken() { return test_env::wait(UserDataHelper::getInstance().getAuthToken()); }
    // Gives an empty string when nobody is signed in, so a comparison fails plainly and no empty
    // optional is dereferenced.
    static QString signedInUserId()
    {
        const auto &user = UserDataHelper::getInstance().user();
        return user ? user->userId : QString();
    }

    // The Authorization header the client now sends.
    QString nextAuthorization()
    {
        // The header is observed on a real request to a path of its own, so the probe does not
        // disturb the request counts of the endpoints under test.
        service.on("GET", "/api/probe", Reply::json(envelope(200)));
        test_env::wait(api().makeGetCall(QStringLiteral("probe")));
        // The last request is taken because a test may probe more than once, as the password cases
        // do in their loop.
        return service.requestsTo("/api/probe").last().header("Authorization");
    }
};

} // namespace

// Roads --------------------------------------------------------------------------

TEST_F(ViewModelTest, ExistingMobileSignsInWithACode)
{
    service.on("POST", "/api/users/mobile-login",
               Reply::json(envelope(200, "Login successful", userJson("u-7", "tok-otp-1"))));

    EXPECT_TRUE(run(vm().checkIfUserExists(kKnownMobile, false)));
    // Finding the account marks this visit as a login. That decides later how a refusal is worded
    // and whether a running countdown still applies.
    EXPECT_EQ(vm().comingFrom(), OnboardingViewModel::Login);
    EXPECT_EQ(run(vm().sendVerificationCodeIfNeeded()), "OTP sent");
    // The countdown must be seen running here, or the later check that the sign-in stopped it
    // would prove nothing.
    EXPECT_TRUE(vm().isResendTimerRunning());

    EXPECT_EQ(run(vm().otpLogin(kCode)), "Login successful");
    EXPECT_EQ(signedInUserId(), "u-7");
    EXPECT_EQ(storedToken(), "tok-otp-1");
    // The zone arrives with the login data, so the sign-in has to store it along with the user and
    // the token.
    EXPECT_EQ(UserDataHelper::getInstance().getPackageZone("p-1"), "z-north");
    EXPECT_FALSE(vm().isResendTimerRunning()) << "a code sign-in ends the countdown";
    // The lists are joined into one string, so a failure prints both of them whole and also shows
    // an unexpected extra event.
    EXPECT_EQ(events.names.join(", ").toStdString(), (QStringList{"login otp"}).join(", ").toStdString());
    EXPECT_EQ(nextAuthorization(), "Bearer tok-otp-1");
    EXPECT_EQ(service.requestsTo("/api/users/mobile-login").first().json(),
              (QJsonObject{{"mobile", kKnownMobile}, {"otp", kCode}}));
}

TEST_F(ViewModelTest, ExistingAccountsSignInWithAPassword)
{
    struct Case {
        const char *name;
        OnboardingViewModel::UserEntry entry;
        bool isEmail;
        QJsonObject data;
        QJsonObject expectedBody;
        QString expectedToken;
    };
    // In the first case the user carries "tok-pass-1" and the data carries "pre-auth-1", and the
    // latter must become the bearer token. In the second there is no pre-authentication token, so
    // the user's own is used. The e-mail address is trimmed, the password is not.
    const QList<Case> cases = {
        {"mobile account, pre-authentication token kept as the bearer token", kKnownMobile, false,
         QJsonObject{{"user", userJson("u-7", "tok-pass-1")}, {"preAuthToken", "pre-auth-1"}},
         QJsonObject{{"mobile", kKnownMobile}, {"password", kPassword}, {"logged_in_via", "mobile"}, {"customer_id", 781}},
         QStringLiteral("pre-auth-1")},
        {"e-mail account, trimmed, still logged in via mobile", QStringLiteral("  asha@example.com "), true,
         QJsonObject{{"user", userJson("u-8", "tok-pass-1")}},
         QJsonObject{{"email", "asha@example.com"}, {"password", kPassword}, {"logged_in_via", "mobile"}, {"customer_id", 781}},
         QStringLiteral("tok-pass-1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded requests so that first() below finds this case's login and not the
        // previous one's. The routes remain, and the account check still needs them.
        service.clearRecords();
        service.on("POST", "/api/users/login", Reply::json(envelope(200, "Welcome back", c.data)));

        EXPECT_TRUE(run(vm().checkIfUserExists(c.entry, c.isEmail)));
        EXPECT_EQ(run(vm().passwordLogin(kPassword)), "Welcome back");

        const QJsonObject body = service.requestsTo("/api/users/login").first().json();
        EXPECT_EQ(body, c.expectedBody);
        EXPECT_TRUE(body.value("customer_id").isDouble()) << "the tenant number is a JSON integer";
        EXPECT_EQ(storedToken(), c.expectedToken);
        EXPECT_EQ(nextAuthorization(), "Bearer " + c.expectedToken);
    }
    // The events are not cleared between the cases, so one per sign-in adds up to two.
    EXPECT_EQ(events.names.join(", ").toStdString(), ((QStringList{"login password", "login password"})).join(", ").toStdString());
}

TEST_F(ViewModelTest, UnknownNumberGoesOnToSignUpAndRegisters)
{
    // The sign-up body reports the platform name in two fields. Fixing it here makes the
    // comparison independent of the machine that runs the test.
    const test_env::ScopedSetting platform("ZOLVANI_PLATFORM_NAME", "TestOS");
    // The draft is set before the account check, because that check decides whether it is kept or
    // emptied.
    vm().setSignUpDraft(SignUpDraft{.fullName = QStringLiteral("Asha")});

    EXPECT_FALSE(run(vm().checkIfUserExists(kNewMobile, false)));
    EXPECT_EQ(vm().comingFrom(), OnboardingViewModel::Register);
    EXPECT_TRUE(vm().signUpDraft()) << "the draft stays for the sign-up screen";

    service.on("GET", "/api/users/verifyOtp/*", Reply::json(envelope(200, "OTP verified")));
    EXPECT_EQ(run(vm().sendVerificationCode()), "OTP sent");
    EXPECT_EQ(run(vm().otpVerifyOtp(kCode)), "OTP verified");
    // The number is not passed to otpVerifyOtp. It comes from the entry remembered by the account
    // check.
    EXPECT_EQ(service.requests().last().rawPath, "/api/users/verifyOtp/4821/9123456780/0");
    // The breadcrumb records that a code was submitted but contains no part of the code itself.
    EXPECT_TRUE(crashes.breadcrumbs.contains("auth: otp submitted"));

    service.on("POST", "/api/users/register", Reply::json(envelope(200, "Registered", userJson("u-9", "tok-reg-1"))));
    // No mobile number is given here, yet the body below carries kNewMobile, since the number
    // entered at the account check is used.
    vm().registerStandardUser(QStringLiteral("Asha  Rani Devi"), QStringLiteral("asha.new@example.com"),
                              std::nullopt, 9, 41, std::nullopt);
    EXPECT_TRUE(run(vm().registerUser(kPassword)));

    const QJsonObject body = service.requestsTo("/api/users/register").first().json();
    // The name is split at its first gap: "Asha  Rani Devi" gives "Asha" and "Rani Devi", with the
    // double space gone. A missing referral code is sent as an explicit null, so the key is
    // present in the body either way.
    const QJsonObject expected{{"first_name", "Asha"},      {"last_name", "Rani Devi"},
                               {"email", "asha.new@example.com"}, {"mobile", kNewMobile},
                               {"password", kPassword},     {"state_id", 9},
                               {"city_id", 41},             {"otp_verify", 1},
                               {"referred_by_code", QJsonValue::Null}, {"customer_id", 781},
                               {"signup_device", "TestOS"}, {"reg_type", "TestOS"}};
    EXPECT_EQ(body, expected);
    // Without this, the details of a finished registration would turn up again in the next sign-up
    // form.
    EXPECT_FALSE(vm().signUpDraft()) << "a registration empties the draft";
    EXPECT_EQ(signedInUserId(), "u-9");
    EXPECT_EQ(storedToken(), "tok-reg-1");
    EXPECT_EQ(events.names.join(", ").toStdString(), (QStringList{"register"}).join(", ").toStdString());
}

// Counterpart of the sign-up test: a draft is of no use once the number turns out to have an
// account, so the check itself drops it.
TEST_F(ViewModelTest, FindingTheAccountEmptiesTheSignUpDraft)
{
    vm().setSignUpDraft(SignUpDraft{.fullName = QStringLiteral("Asha")});
    EXPECT_TRUE(run(vm().checkIfUserExists(kKnownMobile, false)));
    EXPECT_FALSE(vm().signUpDraft());
}

TEST_F(ViewModelTest, NewAccountRefusedAsAnotherUsersNumberIsToldToLogIn)
{
    // Registering the path again replaces the prepared answer with a refusal.
    service.on("GET", "/api/users/sendOtp/9123456780",
               Reply::json(envelope(409, "Mobile already exists with different user")));
    run(vm().checkIfUserExists(kNewMobile, false));
    // The service's wording is replaced because this visit came in as a registration. The account
    // check on the line above is what sets that, so it has to run first.
    EXPECT_EQ(failureTextOf(vm().sendVerificationCode()), "Already registered logging in");

    // The same refusal while signing in passes unchanged.
    service.on("GET", "/api/users/sendOtp/9876543210",
               Reply::json(envelope(409, "Mobile already exists with different user")));
    run(vm().checkIfUserExists(kKnownMobile, false));
    EXPECT_EQ(failureTextOf(vm().sendVerificationCode()), "Mobile already exists with different user");
}

TEST_F(ViewModelTest, RefusedSignInsShowTheReasonAndStoreNothing)
{
    struct Case {
        const char *name;
        bool byCode;
        Reply reply;
        QString expected;
    };
    // The same kinds of refusal are tried on both roads: in an envelope, as an HTTP error and as a
    // lost connection. The text shown must be the service's own where there is one.
    const QList<Case> cases = {
        {"wrong password", false, Reply::json(envelope(400, "Incorrect password")), "Incorrect password"},
        {"wrong password as HTTP 401", false, Reply::status(401, QJsonObject{{"message", "Invalid credentials"}}),
         "Invalid credentials"},
        {"wrong code", true, Reply::json(envelope(400, "Invalid OTP")), "Invalid OTP"},
        {"wrong code as HTTP 400", true, Reply::status(400, QJsonObject{{"message", "Invalid OTP"}}), "Invalid OTP"},
        {"expired code session", true, Reply::status(401, QJsonObject{{"message", "Session expired, request a new OTP"}}),
         "Session expired, request a new OTP"},
        {"network down (password)", false, Reply::closeConnection(), "Check internet connection"},
        {"network down (code)", true, Reply::closeConnection(), "Check internet connection"},
    };
    // The number and the countdown are set up once for all the cases. No refusal may disturb them,
    // so they need no renewal inside the loop.
    run(vm().checkIfUserExists(kKnownMobile, false));
    run(vm().sendVerificationCode());
    QStringList notes;
    // Installed after the preparation, so the list would hold nothing but steps taken by the
    // refused sign-ins. It must stay empty.
    services->note = [&](const QString &step) { notes << step; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.on("POST", c.byCode ? "/api/users/mobile-login" : "/api/users/login", c.reply);
        const QString failure = c.byCode ? failureTextOf(vm().otpLogin(kCode)) : failureTextOf(vm().passwordLogin(kPassword));
        EXPECT_EQ(failure, c.expected);
        EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
        EXPECT_EQ(storedToken(), "");
        // A flag left set after a failure would block every further attempt, and the next case
        // would then fail with an empty text.
        EXPECT_FALSE(vm().signingIn());
    }
    EXPECT_TRUE(notes.isEmpty()) << notes.join(", ").toStdString();
    EXPECT_TRUE(events.names.isEmpty());
    // An HTTP 401 usually means an expired session, but on a login it means wrong details and must
    // not set off a renewal.
    EXPECT_TRUE(service.requestsTo("/api/users/refresh-token").isEmpty()) << "nobody was signed in to renew";
    EXPECT_TRUE(signOuts.isEmpty());
    // The manual clock is never advanced in this test, so the countdown could have ended only by
    // being stopped.
    EXPECT_TRUE(vm().isResendTimerRunning()) << "a refused code leaves the countdown running";
}

TEST_F(ViewModelTest, ARefusedCodeCheckShowsTheReason)
{
    // The code travels in the address of this request: a refusal must not
    // carry it into the log (checked for every test at tear-down).
    service.onSequence("GET", "/api/users/verifyOtp/*",
                       {Reply::status(400, QJsonObject{{"message", "Invalid OTP"}}), Reply::closeConnection()});
    // The account check comes first because the code check takes its number from it.
    run(vm().checkIfUserExists(kNewMobile, false));
    EXPECT_EQ(failureTextOf(vm().otpVerifyOtp(kCode)), "Invalid OTP");
    EXPECT_EQ(failureTextOf(vm().otpVerifyOtp(kCode)), "Check internet connection");
    // The flag has to fall after a failure as well as after a success, or the user could not
    // submit a corrected code.
    EXPECT_FALSE(vm().verifyingCode());
}

TEST_F(ViewModelTest, AnAcceptedSignInWithoutAMessageStillSucceeds)
{
    // The reply is built by hand to leave out the msg key altogether. The missing text must read
    // as an empty message and not turn an accepted sign-in into a failure.
    service.on("POST", "/api/users/login", Reply::json(QJsonObject{{"state", 200}, {"data", userJson("u-7", "tok-pass-1")}}));
    service.on("GET", "/api/users/verifyOtp/*", Reply::json(QJsonObject{{"state", 200}}));
    run(vm().checkIfUserExists(kKnownMobile, false));
    EXPECT_EQ(run(vm().passwordLogin(kPassword)), "");
    EXPECT_EQ(signedInUserId(), "u-7");
    EXPECT_EQ(run(vm().otpVerifyOtp(kCode)), "");
}

TEST_F(ViewModelTest, DetailsReadBeforeTheyWereEnteredFailWithoutAText)
{
    // No account check has run, so there is no number to send to. The failure is of a kind that
    // carries no text for the user.
    const std::exception_ptr code = failureOf(vm().sendVerificationCode());
    ASSERT_TRUE(code);
    EXPECT_FALSE(as<TextFailure>(code));
    // The countdown must not start for a code that was never sent, or the user would wait sixty
    // seconds for nothing.
    EXPECT_EQ(vm().resendCountdown(), 0) << "the resend action is offered at once";

    const std::exception_ptr reset = failureOf(vm().forgotPasswordEmail());
    ASSERT_TRUE(reset);
    EXPECT_FALSE(as<TextFailure>(reset));
    // The missing address is noticed before anything is sent, so no reset request with an empty
    // e-mail goes out.
    EXPECT_TRUE(service.requestsTo("/api/users/forgot-password").isEmpty());
}

// A previous session's token is still in the client when the user signs in again.
class ExpiredSessionTest : public ViewModelTest {
protected:
    // Overrides the fixture's hook, so the client starts out with an old bearer token and not
    // without one.
    QString initialToken() const override { return QStringLiteral("stale-token"); }
};

TEST_F(ExpiredSessionTest, SignInReplacesTheStaleTokenWithoutARenewal)
{
    // The 401 meets a client that does hold a token, the situation in which a renewal or a forced
    // sign-out would be tempting. Neither may happen on a login request.
    service.onSequence("POST", "/api/users/mobile-login",
                       {Reply::status(401, QJsonObject{{"message", "Session expired"}}),
                        Reply::json(envelope(200, "Login successful", userJson("u-7", "tok-otp-1")))});
    run(vm().checkIfUserExists(kKnownMobile, false));
    EXPECT_EQ(failureTextOf(vm().otpLogin(kCode)), "Session expired");
    EXPECT_TRUE(service.requestsTo("/api/users/refresh-token").isEmpty());
    EXPECT_TRUE(signOuts.isEmpty());

    run(vm().otpLogin(kCode));
    // The stale token must be gone from the client itself and not just from storage, which is why
    // the header of a real request is examined.
    EXPECT_EQ(nextAuthorization(), "Bearer tok-otp-1");
}

// Countdown --------------------------------------------------------------------

TEST_F(ViewModelTest, CountdownShowsSixtyAtOnceAndZeroSixtySecondsLater)
{
    run(vm().checkIfUserExists(kKnownMobile, false));
    QList<int> shown;
    // Connected before the code is sent, so no change is missed. The receiver is a plain lambda
    // that writes into a local list.
    QObject::connect(&vm(), &OnboardingViewModel::resendCountdownChanged, [&](int s) { shown << s; });
    run(vm().sendVerificationCode());
    // The full time is visible as soon as the request has finished, before the clock has moved.
    EXPECT_EQ(vm().resendCountdown(), 60);

    // One second short of the end: 60 - 59 leaves 1 and the timer still runs. The next single
    // second must both show 0 and stop it.
    manualClock->advanceSeconds(59);
    EXPECT_EQ(vm().resendCountdown(), 1);
    EXPECT_TRUE(vm().isResendTimerRunning());
    manualClock->advanceSeconds(1);
    EXPECT_EQ(vm().resendCountdown(), 0);
    EXPECT_FALSE(vm().isResendTimerRunning());
    EXPECT_EQ(manualClock->waiting(), 0) << "the timer is gone once 0 is shown";

    QList<int> expected;
    // Each second is reported once, from 59 down to 0, which makes sixty values. The starting 60
    // is readable from the property but is not among the recorded changes.
    for (int s = 59; s >= 0; --s) expected << s;
    EXPECT_EQ(shown, expected);
}

TEST_F(ViewModelTest, NoNewCodeWhileTheCountdownRunsForTheSameNumberAndPurpose)
{
    run(vm().checkIfUserExists(kKnownMobile, false));
    EXPECT_EQ(run(vm().sendVerificationCodeIfNeeded()), "OTP sent");
    // Twenty seconds gone leaves forty, the number the repeated request below must neither restart
    // nor hide.
    manualClock->advanceSeconds(20);

    // An empty optional means that nothing was sent because the earlier code still counts. It is
    // not a failure and differs from an empty message.
    EXPECT_EQ(run(vm().sendVerificationCodeIfNeeded()), std::nullopt);
    EXPECT_EQ(service.requestsTo("/api/users/sendOtp/9876543210").size(), 1);
    EXPECT_EQ(vm().resendCountdown(), 40) << "the step shows the time that is left";

    // 20 + 40 reaches exactly sixty seconds, the first moment at which a new code may be sent
    // without an explicit request.
    manualClock->advanceSeconds(40);
    EXPECT_EQ(run(vm().sendVerificationCodeIfNeeded()), "OTP sent");
    EXPECT_EQ(service.requestsTo("/api/users/sendOtp/9876543210").size(), 2);

    // The countdown from the previous send is still at its full 60, so this also shows that the
    // explicit call does not consult it.
    EXPECT_EQ(run(vm().sendVerificationCode()), "OTP sent") << "an explicit resend always sends";
    EXPECT_EQ(service.requestsTo("/api/users/sendOtp/9876543210").size(), 3);
    EXPECT_EQ(vm().resendCountdown(), 60);
}

TEST_F(ViewModelTest, AnotherNumberOrPurposeGetsItsCodeAtOnce)
{
    run(vm().checkIfUserExists(kKnownMobile, false));
    run(vm().sendVerificationCodeIfNeeded());
    // With ten seconds gone, fifty are left for the first number. That countdown must not hold
    // back a code for another one.
    manualClock->advanceSeconds(10);

    run(vm().checkIfUserExists(kNewMobile, false));
    EXPECT_EQ(run(vm().sendVerificationCodeIfNeeded()), "OTP sent") << "another number";
    manualClock->advanceSeconds(10);

    // Same number, but the account now counts as new: another purpose.
    service.on("GET", "/api/users/checkMobileExist/9123456780",
               Reply::json(envelope(200, "ok", QJsonObject{{"exists", true}})));
    run(vm().checkIfUserExists(kNewMobile, false));
    EXPECT_EQ(run(vm().sendVerificationCodeIfNeeded()), "OTP sent") << "another purpose";
    // Both requests for this number were sent within one countdown, which is allowed only because
    // their purposes differ.
    EXPECT_EQ(service.requestsTo("/api/users/sendOtp/9123456780").size(), 2);
}

TEST_F(ViewModelTest, RefusedCodeRequestOffersResendAtOnce)
{
    service.on("GET", "/api/users/sendOtp/9876543210", Reply::json(envelope(429, "Try again later")));
    run(vm().checkIfUserExists(kKnownMobile, false));
    EXPECT_EQ(failureTextOf(vm().sendVerificationCode()), "Try again later");
    // No code went out, so there is nothing to wait for and the count stays at 0.
    EXPECT_EQ(vm().resendCountdown(), 0);
    EXPECT_EQ(vm().resendSeconds(), 0);
    EXPECT_FALSE(vm().isResendTimerRunning());
}

// Double submission ------------------------------------------------------------

TEST_F(ViewModelTest, ASecondSubmissionWhileTheFirstRunsSendsNothing)
{
    // The 150 ms delay keeps the first login unanswered while the two further attempts are made.
    service.on("POST", "/api/users/login",
               Reply::json(envelope(200, "Welcome back", userJson("u-7", "tok-pass-1"))).after(std::chrono::milliseconds(150)));
    run(vm().checkIfUserExists(kKnownMobile, false));

    // The task runs up to its first wait as soon as it is called, so signingIn is already true
    // before anything awaits it. This closes the gap in which a second tap could slip through.
    auto first = vm().passwordLogin(kPassword);
    EXPECT_TRUE(vm().signingIn());
    const std::exception_ptr second = failureOf(vm().passwordLogin(kPassword));
    // The refusal is a TextFailure with an empty text, so the interface has a failure to handle
    // but nothing to display.
    ASSERT_TRUE(as<TextFailure>(second));
    EXPECT_EQ(as<TextFailure>(second)->text(), "") << "the second tap shows nothing";
    // Both kinds of sign-in are guarded by the same running attempt; otherwise two sessions could
    // be stored over each other.
    EXPECT_EQ(failureTextOf(vm().otpLogin(kCode)), "") << "nor may a code sign-in overlap";

    EXPECT_EQ(run(std::move(first)), "Welcome back");
    EXPECT_FALSE(vm().signingIn());
    // Counted after the first login has finished, so a second request that was merely late would
    // be seen too.
    EXPECT_EQ(service.requestsTo("/api/users/login").size(), 1);
    EXPECT_TRUE(service.requestsTo("/api/users/mobile-login").isEmpty());
}

TEST_F(ViewModelTest, QmlRequestsReportByIdAndRefuseASecondTap)
{
    service.on("GET", "/api/users/sendOtp/9876543210",
               Reply::json(envelope(200, "OTP sent")).after(std::chrono::milliseconds(100)));
    run(vm().checkIfUserExists(kKnownMobile, false));
    // The spies are attached before any request is made, so an early signal cannot be lost.
    QSignalSpy finished(&vm(), &OnboardingViewModel::requestFinished);
    QSignalSpy failed(&vm(), &OnboardingViewModel::requestFailed);

    const int id = vm().requestVerificationCode();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(vm().sendingCode());
    // 0 is never a real request id, as the first call shows by returning more than 0. It tells the
    // caller that no signal will follow.
    EXPECT_EQ(vm().requestVerificationCode(), 0);
    // Not refused like the second tap: it receives an id of its own and must finish as well,
    // though the code is still being sent.
    const int ifNeeded = vm().requestVerificationCodeIfNeeded();
    ASSERT_TRUE(finished.wait(2000));
    while (finished.size() < 2) ASSERT_TRUE(finished.wait(2000));

    // Results are collected by id because the order in which the two requests finish is not part
    // of the contract.
    QMap<int, QVariant> results;
    for (const QList<QVariant> &signal : finished) results.insert(signal[0].toInt(), signal[1]);
    EXPECT_EQ(results.value(id), "OTP sent");
    EXPECT_TRUE(results.contains(ifNeeded));
    // An invalid QVariant stands for "no code was needed" and can be told from a valid but empty
    // message.
    EXPECT_FALSE(results.value(ifNeeded).isValid()) << "nothing sent: null";
    EXPECT_EQ(service.requestsTo("/api/users/sendOtp/9876543210").size(), 1);

    service.on("POST", "/api/users/login", Reply::malformedJson());
    const int login = vm().requestPasswordLogin(kPassword);
    ASSERT_TRUE(failed.wait(2000));
    // The failure reports the id that the request returned, so the interface can match it to the
    // action that started it.
    EXPECT_EQ(failed.first()[0].toInt(), login);
    EXPECT_EQ(failed.first()[1].toString(), "Something went wrong");
}

// Storing the session ------------------------------------------------------------

TEST_F(ViewModelTest, SessionIsStoredInItsFixedOrder)
{
    // A way of signing in and the exact list of steps it must leave behind, compared as a whole so
    // that a missing, extra or moved step fails.
    struct Case {
        const char *name;
        std::function<QCoro::Task<>()> signIn;
        QStringList expected;
    };
    // Each step notes what was already stored when it ran: the user, the
    // package zone and (where the step can wait for the secret store, or
    // from the client's header) the token.
    const QStringList password = {
        "clearProfileUser [user - zones -]",
        "saveUserData [user u-7 zones -]",
        "deleteDownloadsIfUserChanged u-7 [user u-7 zones z-north] token -",
        "client rebuilt [user u-7 zones z-north] Bearer tok-pass-1",
        "refreshProfile [user u-7 zones z-north] token tok-pass-1, countdown running",
        "event login password",
        "reportDevice",
    };
    // Differs from the password road in two places: the zones are stored after the downloads step,
    // which still shows "zones -", and the countdown has stopped by the time the profile is
    // refreshed.
    const QStringList code = {
        "clearProfileUser [user - zones -]",
        "saveUserData [user u-7 zones -]",
        "deleteDownloadsIfUserChanged u-7 [user u-7 zones -] token -",
        "client rebuilt [user u-7 zones z-north] Bearer tok-otp-1",
        "refreshProfile [user u-7 zones z-north] token tok-otp-1, countdown stopped",
        "event login otp",
        "reportDevice",
    };
    // Stores the zones as late as the code road does, but leaves the countdown running like the
    // password road.
    const QStringList registration = {
        "clearProfileUser [user - zones -]",
        "saveUserData [user u-7 zones -]",
        "deleteDownloadsIfUserChanged u-7 [user u-7 zones -] token -",
        "client rebuilt [user u-7 zones z-north] Bearer tok-reg-1",
        "refreshProfile [user u-7 zones z-north] token tok-reg-1, countdown running",
        "event register",
        "reportDevice",
    };
    // The inner lambda is a coroutine and takes the view model as a parameter, not as a capture.
    // Captures live in the lambda object, which is gone once the outer call returns, while
    // parameters are kept in the coroutine's own frame.
    const QList<Case> cases = {
        {"password", [] { return [](OnboardingViewModel &m) -> QCoro::Task<> {
             auto t = m.passwordLogin(kPassword); co_await t; }(vm()); }, password},
        {"code", [] { return [](OnboardingViewModel &m) -> QCoro::Task<> {
             auto t = m.otpLogin(kCode); co_await t; }(vm()); }, code},
        {"registration", [] { return [](OnboardingViewModel &m) -> QCoro::Task<> {
             m.registerStandardUser(QStringLiteral("Asha"), QStringLiteral("asha@example.com"), std::nullopt, 9, 41,
                                    QStringLiteral("REF1"));
             auto t = m.registerUser(kPassword); co_await t; }(vm()); }, registration},
    };
    service.on("POST", "/api/users/login", Reply::json(envelope(200, "ok", userJson("u-7", "tok-pass-1"))));
    service.on("POST", "/api/users/mobile-login", Reply::json(envelope(200, "ok", userJson("u-7", "tok-otp-1"))));
    service.on("POST", "/api/users/register", Reply::json(envelope(200, "ok", userJson("u-7", "tok-reg-1"))));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Signs out before each case, so the first step finds no user and no zones left by the
        // case before it.
        test_env::wait(UserDataHelper::getInstance().logOutUser());
        run(vm().checkIfUserExists(kKnownMobile, false));
        // Starts a fresh countdown, without which "running" and "stopped" in the expected lists
        // could not be told apart.
        run(vm().sendVerificationCode());

        // Declared after the preparation, so the sign-out and the code request are not recorded as
        // steps.
        QStringList notes;
        // Reads what is stored at the moment of the call, not at the end. That is what turns the
        // notes into a record of order: the same text changes from "[user - zones -]" to "[user
        // u-7 zones z-north]" as the sign-in proceeds.
        auto stored = [] {
            const auto &user = UserDataHelper::getInstance().user();
            const ZoneChoices *zones = UserDataHelper::getInstance().zones().find(ZoneScope::package);
            return QStringLiteral(" [user %1 zones %2]")
                .arg(user ? user->userId : QStringLiteral("-"),
                     zones && zones->contains("p-1") ? zones->value("p-1") : QStringLiteral("-"));
        };
        auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; };
        // Adds to each step what matters for its place in the order: the token for the downloads
        // step, the token and countdown for the refresh, and nothing for the device report.
        services->note = [&](const QString &step) {
            QString line = step;
            if (step.startsWith("deleteDownloads"))
                line += stored() + " token " + orDash(services->tokenAtStep);
            else if (step == "refreshProfile")
                line += stored() + " token " + orDash(services->tokenAtStep) + ", countdown "
                    + (vm().isResendTimerRunning() ? "running" : "stopped");
            else if (step != "reportDevice")
                line += stored();
            notes << line;
        };
        // Saving the user has no step of its own in the services, so it is noticed by the change
        // signal. The condition leaves out changes made while nobody is signed in.
        const auto userChanged = QObject::connect(&UserDataHelper::getInstance(), &UserDataHelper::revisionChanged, [&] {
            if (UserDataHelper::getInstance().isUserLoggedIn()) notes << "saveUserData" + stored();
        });
        // The token is read from the headers of the newly built client, so the note shows what the
        // client will send and not what was stored.
        const auto clientBuilt = QObject::connect(&api(), &ApiManager::clientBuilt, [&] {
            QByteArray authorization;
            for (const auto &[name, value] : api().client()->options().headers)
                if (name.toLower() == "authorization") authorization = value;
            notes << "client rebuilt" + stored() + " " + QString::fromUtf8(authorization);
        });
        events.onEvent = [&](const QString &name) { notes << "event " + name; };

        test_env::wait(c.signIn());
        // Joined by line breaks, the two texts are shown by GoogleTest as a line-by-line
        // difference when they do not match.
        EXPECT_EQ(notes.join("\n").toStdString(), c.expected.join("\n").toStdString());

        // The handlers refer to variables of this pass through the loop. They have to be removed
        // before the pass ends, or a later signal would write into objects that no longer exist.
        QObject::disconnect(userChanged);
        QObject::disconnect(clientBuilt);
        services->note = [](const QString &) {};
        events.onEvent = nullptr;
    }
}

TEST_F(ViewModelTest, AFailedProfileRefreshDoesNotFailTheSignIn)
{
    // Makes the refresh fail after the user and token have been stored, the point at which a
    // passed-on error would report a failed login to a user who is in fact signed in.
    services->refreshFails = true;
    QStringList steps;
    services->note = [&](const QString &step) { steps << step; };
    service.on("POST", "/api/users/login", Reply::json(envelope(200, "Welcome back", userJson("u-7", "tok-pass-1"))));
    run(vm().checkIfUserExists(kKnownMobile, false));
    EXPECT_EQ(run(vm().passwordLogin(kPassword)), "Welcome back");
    // Waits with a running event loop until the refresh has been noted, for at most twenty
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.contains("refreshProfile"); }, 20000));
    // The replaced function wrote into a list local to this test, so it is taken out before that
    // list goes away.
    services->note = [](const QString &) {};
    EXPECT_TRUE(steps.contains("reportDevice")) << "the steps after the refresh still ran";
    EXPECT_TRUE(events.names.contains("login password"));
    // Stops the test if nobody is signed in, because the next line dereferences the user.
    ASSERT_TRUE(UserDataHelper::getInstance().isUserLoggedIn());
    EXPECT_EQ(UserDataHelper::getInstance().user()->userId, "u-7");
    EXPECT_EQ(run(UserDataHelper::getInstance().getAuthToken()), "tok-pass-1") << "the student stays signed in";
}

// Registration details, reset and look-ups --------------------------------------

TEST_F(ViewModelTest, FullNameSplitsIntoFirstAndLastName)
{
    struct Case {
        QString fullName;
        QString first;
        std::optional<QString> last;
    };
    // The name is cut at its first gap. A single word leaves the last name absent, not empty, and
    // a leading space puts the cut before the first letter, so " Asha" gives an empty first name
    // and "Asha" as the last.
    const QList<Case> cases = {
        {QStringLiteral("Asha  Rani Devi"), QStringLiteral("Asha"), QStringLiteral("Rani Devi")},
        {QStringLiteral("Asha"), QStringLiteral("Asha"), std::nullopt},
        {QStringLiteral(" Asha"), QString(), QStringLiteral("Asha")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fullName.toStdString());
        vm().registerStandardUser(c.fullName, QString(), std::nullopt, 1, 2, std::nullopt);
        EXPECT_EQ(vm().firstName(), c.first);
        EXPECT_EQ(vm().lastName(), c.last);
    }
}

TEST_F(ViewModelTest, TheEntryAddressOfAnEmailUserWinsOverATypedOne)
{
    // An e-mail entry was already checked with the service, so it must not be replaced by whatever
    // is typed into the form later.
    run(vm().checkIfUserExists(QStringLiteral("asha@example.com"), true));
    vm().registerStandardUser(QStringLiteral("Asha"), QStringLiteral("other@example.com"), kNewMobile, 1, 2, std::nullopt);
    EXPECT_EQ(vm().email(), "asha@example.com");
    // The entry was an address and held no number, so the typed number is taken.
    EXPECT_EQ(vm().mobile(), kNewMobile);

    // A new check with a number replaces the e-mail entry. The typed address then counts, and the
    // earlier one must not linger.
    run(vm().checkIfUserExists(kNewMobile, false));
    vm().registerStandardUser(QStringLiteral("Asha"), QStringLiteral("typed@example.com"), std::nullopt, 1, 2, std::nullopt);
    EXPECT_EQ(vm().email(), "typed@example.com");
}

TEST_F(ViewModelTest, PasswordResetAndLinkedEmailUseTheEntry)
{
    service.on("POST", "/api/users/forgot-password", Reply::json(envelope(200, "Mail sent")));
    service.on("GET", "/api/users/linked-email/*",
               Reply::json(envelope(200, "ok", QJsonObject{{"exists", true}, {"maskedEmail", "as***@example.com"}})));

    run(vm().checkIfUserExists(kKnownMobile, false));
    // The call takes no argument. The number comes from the entry of the preceding check, and the
    // later calls in this test find their identifier the same way.
    EXPECT_EQ(run(vm().getLinkedEmail()), "as***@example.com");
    EXPECT_TRUE(run(vm().sendOtpOnEmail()));

    run(vm().checkIfUserExists(QStringLiteral("asha@example.com"), true));
    run(vm().getLinkedEmail());
    EXPECT_TRUE(run(vm().forgotPasswordEmail()));

    // The lookups of both identifiers are added together: one for the number and one for the
    // address make two, so neither entry was used twice.
    const QList<fake_api::RecordedRequest> lookups = service.requestsTo("/api/users/linked-email/9876543210")
        + service.requestsTo("/api/users/linked-email/asha@example.com");
    EXPECT_EQ(lookups.size(), 2);
    const QList<fake_api::RecordedRequest> resets = service.requestsTo("/api/users/forgot-password");
    ASSERT_EQ(resets.size(), 2);
    // The two resets share one address but not one body: the entry's number goes alone, while the
    // e-mail reset names the address.
    EXPECT_EQ(resets[0].json(), (QJsonObject{{"mobile", kKnownMobile}}));
    EXPECT_EQ(resets[1].json().value("email"), "asha@example.com");
}

TEST_F(ViewModelTest, NearbyLearnersAreNotAskedOnceTheMapIsHidden)
{
    service.on("GET", "/api/users/peers-near", Reply::json(QJsonObject{{"state", 200}, {"hidden", true}}));
    // Attached before the first call, so the single change to hidden is counted.
    QSignalSpy hidden(&vm(), &OnboardingViewModel::loginMapHiddenChanged);
    EXPECT_EQ(run(vm().getLocalPeers(41, 9)), std::nullopt);
    EXPECT_TRUE(vm().loginMapHidden());
    EXPECT_EQ(hidden.size(), 1);
    // Another city and state, still no request: the hidden flag applies to the map as a whole and
    // not to the place that was asked about.
    EXPECT_EQ(run(vm().getLocalPeers(7, 3)), std::nullopt);
    EXPECT_EQ(service.requestsTo("/api/users/peers-near").size(), 1);

    vm().resetLoginMap();
    EXPECT_FALSE(vm().loginMapHidden());
    // Asking again is allowed after the reset. The service still answers hidden, and the count of
    // 2 shows that it was really reached.
    run(vm().getLocalPeers(7, 3));
    EXPECT_EQ(service.requestsTo("/api/users/peers-near").size(), 2);
}

// Device key ---------------------------------------------------------------------

TEST_F(ViewModelTest, EachProcessMakesAndStoresANewDeviceKey)
{
    // Two runs of 25 letters or digits joined by an underscore, 51 characters in all.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{25}_[A-Za-z0-9]{25}$"));
    const QString first = vm().deviceKey();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    // Read through a separate preference object, which shows that the key was stored and not just
    // kept in the view model.
    EXPECT_EQ(SharedPreferenceManager().getString(DeviceKey::preferenceKey), first);

    // Dropping the instance stands in for a new start of the program. The stored key is replaced
    // and not read back, so the two differ.
    OnboardingViewModel::resetInstance();
    const QString second = vm().deviceKey();
    secrets << second;
    EXPECT_NE(second, first);
    EXPECT_EQ(SharedPreferenceManager().getString(DeviceKey::preferenceKey), second);
}

TEST_F(ViewModelTest, SignOutRenewsOnlyAMissingDeviceKey)
{
    const QString current = vm().deviceKey();
    // The stored key is present, so this call must leave it alone.
    DeviceKey::renewIfMissing();
    EXPECT_EQ(SharedPreferenceManager().getString(DeviceKey::preferenceKey), current);

    // Emptying the preferences removes the key along with everything else, and the next call has
    // to put a new one in its place.
    SharedPreferenceManager().clear();
    DeviceKey::renewIfMissing();
    const QString renewed = SharedPreferenceManager().getString(DeviceKey::preferenceKey);
    secrets << renewed;
    // 25 + 1 + 25 characters, the same form as the key made at the start.
    EXPECT_EQ(renewed.size(), 51);
    EXPECT_NE(renewed, current);
    // The stored key and the one in use now differ. The new one does not reach the running view
    // model, so requests of one run keep a single key.
    EXPECT_EQ(vm().deviceKey(), current) << "this process keeps the key it started with";
}

// Sample data ----------------------------------------------------------------------

TEST_F(ViewModelTest, TheSampleServiceDataCarriesEveryRoad)
{
    // The folder the fake service program serves for local runs.
    service.clearRoutes();
    // The built-in routes were removed just before, so every answer below comes from the folder. A
    // missing or outdated sample file fails here first.
    service.serveFolder(test_paths::data("/service"));
    secrets << QStringLiteral("local-session-token");

    EXPECT_TRUE(run(vm().checkIfUserExists(kKnownMobile, false)));
    EXPECT_EQ(run(vm().sendVerificationCodeIfNeeded()), "OTP sent successfully");
    EXPECT_EQ(run(vm().otpLogin(QStringLiteral("1234"))), "Login successful");
    // A second sign-in right after the first, with no sign-out between them, must work as well,
    // since the first attempt has ended.
    EXPECT_EQ(run(vm().passwordLogin(kPassword)), "Login successful");
    EXPECT_EQ(run(vm().getLinkedEmail()), "as***@example.com");
    EXPECT_TRUE(run(vm().sendOtpOnEmail()));

    EXPECT_TRUE(run(vm().checkIfUserExists(QStringLiteral("asha@example.com"), true)));
    EXPECT_TRUE(run(vm().forgotPasswordEmail()));

    EXPECT_FALSE(run(vm().checkIfUserExists(kNewMobile, false)));
    EXPECT_EQ(run(vm().sendVerificationCode()), "OTP sent successfully");
    EXPECT_EQ(run(vm().otpVerifyOtp(QStringLiteral("1234"))), "OTP verified");
    EXPECT_EQ(run(vm().getStatesWithDistricts()).dataList.size(), 3);
    // The optional is dereferenced directly, so the sample must not mark the map as hidden.
    EXPECT_EQ(run(vm().getLocalPeers(41, 9))->peers.size(), 3);
    vm().registerStandardUser(QStringLiteral("New Learner"), QStringLiteral("new.learner@example.com"),
                              std::nullopt, 9, 41, std::nullopt);
    // The registration uses the number from the last account check, so the steps from that check
    // onwards have to stay in this order.
    EXPECT_TRUE(run(vm().registerUser(kPassword)));
    EXPECT_EQ(run(vm().getExamMainCategories()).size(), 2);
    EXPECT_TRUE(run(repo().saveDeviceInfo(QJsonObject{{"deviceType", "macos"}})));
    // Probed last, after a code login, a password login and a registration, so it shows the token
    // the client is left with at the end.
    EXPECT_EQ(nextAuthorization(), "Bearer local-session-token");
}
