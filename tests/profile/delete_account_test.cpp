// Deleting the account on the loopback service: the calls and their bodies,
// the two steps' state (OTP reused unless the reason changed, a refusal
// leaving only the password, the countdown, what a deletion blocks), and the
// profile's grievance row by the time the student asked support.
#include "support/toast_texts.h"
#include "../network/network_fixture.h"

#include "network/failures.h"
#include "repository/profile_repository.h"
#include "repository/support_chat_repository.h"
#include "screens/profile/delete_account_state.h"
#include "screens/profile/profile_grievance_state.h"
#include "support/coro_wait.h"
#include "support/held_replies.h"
#include "support/recording_launcher.h"
#include "utils/brand/brand_settings.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/profile_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using fake_api::Reply;

namespace {

// Tests the account deletion and the profile's grievance row without a window, by calling the
// repository, the view model and the two state objects directly. Each test registers replies on
// the loopback service, drives an object and compares the recorded requests, the getters and the
// toasts with what it expects. Held replies keep a request open so that actions can be tried in
// the middle of it, and manual clocks move the countdown and the grievance window without real
// waiting. The view model, the toast controller, the brand settings and the support repository are
// shared by the process, so the two fixtures clear the ones they use around each test.
const QString kSendOtp = QStringLiteral("/api/users/me/delete/send-otp");
const QString kVerifyOtp = QStringLiteral("/api/users/me/delete/verify-otp");
const QString kDelete = QStringLiteral("/api/users/me");

// Processes events while it polls, which lets replies and coroutines go on. After ten seconds it
// gives false and does not fail by itself, so callers put it in an ASSERT or EXPECT.
bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

using support::toasts;

class DeleteAccountTest : public network_test::NetworkTest {
protected:
    // The shared view model is reset before the test as well as after it, so a dashboard read by
    // an earlier test cannot supply the saved-question count.
    void SetUp() override
    {
        NetworkTest::SetUp();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        ProfileViewModel::getInstance().resetForTest();
    }
    void TearDown() override
    {
        ToastController::instance().reset();
        ProfileViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    QList<fake_api::RecordedRequest> sent(const QString &path) const { return service.requestsTo(path); }
    QObject toastHost;
    // The status an OTP call failed with, or "-" when it did not fail so.
    static std::pair<std::optional<int>, QString> refusalOf(std::exception_ptr failure)
    {
        // Rethrowing is how the type inside an exception_ptr is found out. No failure and a
        // failure of another type both end in "-", a text no case expects, so they are told apart
        // from a refusal whose status is empty.
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const ApiStatusException &refusal) {
            return {refusal.statusCode(), refusal.message()};
        } catch (...) {
        }
        return {std::nullopt, QStringLiteral("-")};
    }
};

} // namespace

TEST_F(DeleteAccountTest, TheOtpIsSentWithTheReasonAndItsNumberReadInEveryForm)
{
    struct Case {
        const char *name;
        Reply reply;
        std::optional<QString> number;
    };
    // The number given as a JSON number exceeds 32 bits, so it has to be read in a wider type to
    // come out as the same ten digits. A missing number, an empty answer or a list in place of the
    // object is not an error: the call succeeds without a number.
    const Case cases[] = {
        {"a number as text", Reply::json(ok({{"data", QJsonObject{{"mobile", "98XXXXXX10"}}}})), QStringLiteral("98XXXXXX10")},
        {"a number as a number", Reply::json(ok({{"data", QJsonObject{{"mobile", 9876543210LL}}}})), QStringLiteral("9876543210")},
        {"no mobile", Reply::json(ok({{"data", QJsonObject{}}})), std::nullopt},
        {"data a list", Reply::json(ok({{"data", QJsonArray{QJsonObject{{"mobile", "9"}}}}})), std::nullopt},
        {"no data", Reply::json(ok()), std::nullopt},
    };
    ProfileRepository &repository = ProfileRepository::getInstance();
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Registering a reply again replaces the one before it, so each row meets its own answer.
        service.on("POST", kSendOtp, row.reply);
        EXPECT_EQ(test_env::wait(repository.sendDeleteOtp(QStringLiteral("Too expensive"))), row.number);
    }
    const QList<fake_api::RecordedRequest> asked = sent(kSendOtp);
    // One request per row; a retry inside the repository would show up here.
    ASSERT_EQ(asked.size(), 5);
    EXPECT_EQ(asked.first().json(), (QJsonObject{{"reason", "Too expensive"}}));
    test_env::wait(repository.sendDeleteOtp(std::nullopt));
    // A key that was left out would read as undefined, which is not null, so the two checks
    // together fix the exact form sent.
    const QJsonObject none = sent(kSendOtp).last().json();
    EXPECT_TRUE(none.contains("reason") && none.value("reason").isNull()) << "the key stands with null";
}

TEST_F(DeleteAccountTest, OtpCallsFailWithTheAnswersStateAndMessage)
{
    struct Case {
        const char *name;
        Reply reply;
        std::optional<int> status;
        QString message;
    };
    // A refusal counts the same whether it comes as the HTTP status or as the state in the body.
    // Without a msg the general text stands in. A state given as text is not taken as a number, so
    // even "200" makes the call fail without a status, and a numeric msg of 42 is shown as "42".
    const Case cases[] = {
        {"HTTP 400", Reply::status(400, QJsonObject{{"state", 400}, {"msg", "Use your password"}}), 400, "Use your password"},
        {"state 400", Reply::json(QJsonObject{{"state", 400}, {"msg", "Use your password"}}), 400, "Use your password"},
        {"state 500 without msg", Reply::json(QJsonObject{{"state", 500}}), 500, "Something went wrong"},
        {"no state", Reply::json(QJsonObject{{"msg", "Try later"}}), std::nullopt, "Try later"},
        {"state as text", Reply::json(QJsonObject{{"state", "200"}, {"msg", 42}}), std::nullopt, "42"},
    };
    ProfileRepository &repository = ProfileRepository::getInstance();
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        service.on("POST", kSendOtp, row.reply);
        service.on("POST", kVerifyOtp, row.reply);
        // Both calls get the same reply and must report the same status and message, so the two
        // cannot drift apart in how they read an answer.
        const auto sending = refusalOf(network_test::failureOf(repository.sendDeleteOtp(std::nullopt)));
        EXPECT_EQ(sending.first, row.status);
        EXPECT_EQ(sending.second, row.message);
        const auto verifying = refusalOf(network_test::failureOf(repository.verifyDeleteOtp(QStringLiteral("1234"))));
        EXPECT_EQ(verifying.first, row.status);
        EXPECT_EQ(verifying.second, row.message);
    }
    // An answer without msg is still a success; the view model then returns an empty text.
    service.on("POST", kVerifyOtp, Reply::json(QJsonObject{{"state", 200}}));
    EXPECT_EQ(test_env::wait(ProfileViewModel::getInstance().deleteAccountWithOtp(QStringLiteral("0042"))), QString());
    EXPECT_EQ(sent(kVerifyOtp).last().json(), (QJsonObject{{"otp", "0042"}})) << "the code as typed, leading zeros kept";
}

TEST_F(DeleteAccountTest, ThePasswordGoesUntrimmedInTheDeletionBodyAndNoSecretReachesTheLog)
{
    ProfileViewModel &profile = ProfileViewModel::getInstance();
    service.on("DELETE", kDelete, Reply::json(ok({{"msg", "Deleted"}})));
    // The blanks at both ends belong to the password, and trimming them would send a different
    // one.
    EXPECT_EQ(test_env::wait(profile.deleteAccount(QStringLiteral("  s3cret pass "), std::nullopt)), "Deleted");
    EXPECT_EQ(test_env::wait(profile.deleteAccount(QStringLiteral("s3cret"), QStringLiteral("Other"))), "Deleted");
    const QList<fake_api::RecordedRequest> asked = sent(kDelete);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).json(), (QJsonObject{{"password", "  s3cret pass "}})) << "no reason key without a reason";
    EXPECT_EQ(asked.at(1).json(), (QJsonObject{{"password", "s3cret"}, {"reason", "Other"}}));

    // A state of 500 without a msg ends in the general text, here as read from the exception by
    // failures::textOf.
    service.on("DELETE", kDelete, Reply::json(QJsonObject{{"state", 500}}));
    EXPECT_EQ(failures::textOf(network_test::failureOf(profile.deleteAccount(QStringLiteral("s3cret"), std::nullopt))),
              QStringLiteral("Something went wrong"));
    // The failing answer repeats the password, so logging the response body would be caught just
    // like logging the request. The next reply does the same with the code.
    service.on("DELETE", kDelete, Reply::status(500, QJsonObject{{"password", "s3cret"}}));
    EXPECT_TRUE(network_test::failureOf(profile.deleteAccount(QStringLiteral("s3cret"), std::nullopt)));
    service.on("POST", kVerifyOtp, Reply::status(500, QJsonObject{{"otp", "4821"}}));
    EXPECT_TRUE(network_test::failureOf(profile.deleteAccountWithOtp(QStringLiteral("4821"))));

    // Every password used above contains the first searched text, so one search covers them all.
    const QString log = logLines.join(QLatin1Char('\n'));
    EXPECT_FALSE(log.contains(QStringLiteral("s3cret"))) << qPrintable(log);
    EXPECT_FALSE(log.contains(QStringLiteral("4821"))) << qPrintable(log);
}

TEST_F(DeleteAccountTest, AnOtpServesThePageUntilTheReasonChanges)
{
    service.on("POST", kSendOtp, Reply::json(ok({{"data", QJsonObject{}}})));
    DeleteAccountState page;
    page.toggleReason(QStringLiteral("Too expensive"));
    page.goOn();
    // step() could already be 2 at this point without an answer; otpSent() is what says that the
    // service agreed.
    ASSERT_TRUE(waitUntil([&] { return page.otpSent(); }));
    EXPECT_EQ(page.step(), 2);
    EXPECT_EQ(page.subtitle(), QStringLiteral("Step 2 of 2"));
    // The reply carries no number, so the page falls back to a general wording.
    EXPECT_EQ(page.otpSentTo(), QStringLiteral("your mobile number"));
    EXPECT_EQ(page.resendSeconds(), 60);

    page.back();
    EXPECT_EQ(page.step(), 1);
    page.toggleReason(QStringLiteral("Other"));
    page.goOn();
    // The service records a request as soon as it arrives, while sendingOtp() stays true until the
    // answer is handled. Going on after the first part alone would meet a send that is still
    // running.
    ASSERT_TRUE(waitUntil([&] { return sent(kSendOtp).size() == 2 && !page.sendingOtp(); }));
    page.back();
    // Three things that must not cost another code follow each other: going on again with the same
    // reason, switching to the password, and switching back.
    page.goOn();
    page.switchToPassword(true);
    page.switchToPassword(false);
    EXPECT_FALSE(page.sendingOtp());
    EXPECT_EQ(sent(kSendOtp).size(), 2) << "same reason: the OTP sent stands";
    EXPECT_EQ(sent(kSendOtp).at(0).json().value("reason").toString(), QStringLiteral("Too expensive"));
    EXPECT_EQ(sent(kSendOtp).at(1).json().value("reason").toString(), QStringLiteral("Other"));

    // Tapping the chosen chip clears the reason: sent as null.
    page.back();
    page.toggleReason(QStringLiteral("Other"));
    EXPECT_EQ(page.reason(), QString());
    page.goOn();
    // Clearing the reason is a change like any other, from "Other" to none, and so brings a third
    // request.
    ASSERT_TRUE(waitUntil([&] { return sent(kSendOtp).size() == 3 && !page.sendingOtp(); }));
    EXPECT_TRUE(sent(kSendOtp).last().json().value("reason").isNull());

    // Four digits enable the deletion; three do not.
    page.setOtp(QStringLiteral("123"));
    EXPECT_FALSE(page.canSubmit());
    page.setOtp(QStringLiteral("1234"));
    EXPECT_TRUE(page.canSubmit());
}

TEST_F(DeleteAccountTest, AReasonChangedWhileTheOtpIsOnItsWayGetsItsOwnOtp)
{
    fake_api::HeldReplies slow;
    service.on("POST", kSendOtp, slow(Reply::json(ok({{"data", QJsonObject{}}})), Reply::json(ok({{"data", QJsonObject{}}}))));
    DeleteAccountState page;
    page.toggleReason(QStringLiteral("Too expensive"));
    page.goOn();
    // From here the first request is on its way with the old reason, and the student goes back and
    // changes it before any answer comes.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    page.back();
    page.toggleReason(QStringLiteral("Other"));
    page.goOn();
    slow.open();
    // The first answer alone must not settle the page, since it belongs to the old reason. The
    // condition is met only when a second request has been made, answered and accepted.
    ASSERT_TRUE(waitUntil([&] { return sent(kSendOtp).size() == 2 && page.otpSent() && !page.sendingOtp(); }));
    EXPECT_EQ(sent(kSendOtp).last().json().value("reason").toString(), QStringLiteral("Other"));
    // The code that now stands is tied to "Other", so leaving and returning with the same reason
    // asks for nothing more.
    page.back();
    page.goOn();
    EXPECT_FALSE(page.sendingOtp());
    EXPECT_EQ(sent(kSendOtp).size(), 2);
}

TEST_F(DeleteAccountTest, ARefusedOtpLeavesOnlyThePasswordAndOtherFailuresOfferTheResendAtOnce)
{
    // Refused with 400: a toast, password mode for good.
    service.on("POST", kSendOtp, Reply::status(400, QJsonObject{{"state", 400}, {"msg", "Use your password"}}));
    DeleteAccountState refused;
    refused.goOn();
    ASSERT_TRUE(waitUntil([&] { return refused.otpUnavailable(); }));
    EXPECT_TRUE(refused.passwordMode());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Use your password")));
    EXPECT_EQ(refused.confirmTitle(), QStringLiteral("Confirm with your password"));
    // Three ways out of the password mode are tried in a row: the switch, the step back and going
    // on again. None may bring the code back.
    refused.switchToPassword(false);
    refused.back();
    refused.goOn();
    EXPECT_TRUE(refused.passwordMode());
    EXPECT_EQ(sent(kSendOtp).size(), 1) << "no OTP is asked for again";

    // Any other failure: its message under the boxes, the resend offered at once.
    service.on("POST", kSendOtp, Reply::json(QJsonObject{{"state", 500}, {"msg", "SMS gateway is down"}}));
    // Set on the page before the first send, so the countdown started later runs on this clock and
    // moves only when the test advances it.
    ManualClock clock;
    DeleteAccountState failed;
    failed.setClock(&clock);
    failed.goOn();
    ASSERT_TRUE(waitUntil([&] { return !failed.error().isEmpty(); }));
    EXPECT_EQ(failed.error(), QStringLiteral("SMS gateway is down"));
    EXPECT_FALSE(failed.otpSent());
    // A failed send starts no countdown: 0 means the resend can be used at once, without the
    // minute a successful one costs.
    EXPECT_EQ(failed.resendSeconds(), 0);
    EXPECT_FALSE(failed.passwordMode());

    // The resend works; its countdown runs once a second down to 0 and stops.
    service.on("POST", kSendOtp, Reply::json(ok({{"data", QJsonObject{{"mobile", "9876543210"}}}})));
    failed.sendOtp();
    ASSERT_TRUE(waitUntil([&] { return failed.otpSent(); }));
    EXPECT_TRUE(failed.error().isEmpty());
    EXPECT_EQ(failed.otpSentTo(), QStringLiteral("9876543210"));
    EXPECT_EQ(failed.resendSeconds(), 60);
    // The clock moves in milliseconds: one second takes 60 to 59, the next 58 bring it to 1, and
    // one more to 0. The jump of 58 seconds at once checks that each second in between is still
    // counted.
    clock.advance(1000);
    EXPECT_EQ(failed.resendSeconds(), 59);
    clock.advance(58 * 1000);
    EXPECT_EQ(failed.resendSeconds(), 1);
    clock.advance(1000);
    EXPECT_EQ(failed.resendSeconds(), 0);
    EXPECT_EQ(clock.pendingCount(), 0) << "the timer stops at 0";
}

TEST_F(DeleteAccountTest, AWrongOtpClearsTheBoxesAndADeletionBlocksEverythingElse)
{
    service.on("POST", kSendOtp, Reply::json(ok({{"data", QJsonObject{{"mobile", "9876543210"}}}})));
    service.on("POST", kVerifyOtp, Reply::json(QJsonObject{{"state", 400}, {"msg", "Incorrect OTP. Please try again."}}));
    DeleteAccountState page;
    int cleared = 0;
    // Counts the signal that tells the boxes to empty themselves; the state's own text alone would
    // not show that they were told.
    QObject::connect(&page, &DeleteAccountState::otpCleared, [&] { ++cleared; });
    page.goOn();
    ASSERT_TRUE(waitUntil([&] { return page.otpSent(); }));
    // Sending a code may clear the boxes too, so the count starts again here and the 1 below
    // stands for the refusal alone.
    cleared = 0;
    page.setOtp(QStringLiteral("9999"));
    page.submit();
    // Read straight after submit() without a wait, so the page has to be blocked from the moment
    // of the call and not from the first event after it.
    EXPECT_TRUE(page.deleting());
    EXPECT_FALSE(page.canLeave());
    ASSERT_TRUE(waitUntil([&] { return !page.deleting(); }));
    EXPECT_EQ(page.error(), QStringLiteral("Incorrect OTP. Please try again."));
    EXPECT_EQ(page.otp(), QString());
    EXPECT_EQ(cleared, 1);
    // The refusal emptied the code, so the same wrong one cannot be sent again by a second press.
    EXPECT_FALSE(page.canSubmit());
    page.setOtp(QStringLiteral("1"));
    EXPECT_TRUE(page.error().isEmpty()) << "typing again clears the error";

    // While the password deletion is held: no back, no switch, no second deletion.
    fake_api::HeldReplies held;
    service.on("DELETE", kDelete, held(Reply::json(QJsonObject{{"state", 401}, {"msg", "Incorrect password"}}),
                                       Reply::json(QJsonObject{{"state", 401}, {"msg", "Incorrect password"}})));
    page.switchToPassword(true);
    // No password has been entered yet, so this ends in a toast and sends nothing: the first
    // recorded deletion further down already carries the password.
    page.submit();
    EXPECT_TRUE(toasts().contains(QStringLiteral("Enter your password")));
    page.setPassword(QStringLiteral(" pass word "));
    page.submit();
    // The request has reached the service and the answer is held, so each call below meets a
    // deletion that is really running.
    ASSERT_TRUE(waitUntil([&] { return held.calls() == 1; }));
    page.back();
    page.switchToPassword(false);
    page.submit();
    EXPECT_EQ(page.step(), 2);
    EXPECT_TRUE(page.passwordMode());
    // A password is present, so only the running deletion can be what disables the button; it is
    // enabled again after the refusal.
    EXPECT_FALSE(page.canSubmit());
    held.open();
    ASSERT_TRUE(waitUntil([&] { return !page.deleting(); }));
    // Counted after the deletion has ended, so a second one that was merely queued would be
    // noticed.
    EXPECT_EQ(held.calls(), 1) << "one deletion at a time";
    EXPECT_TRUE(toasts().contains(QStringLiteral("Incorrect password")));
    EXPECT_EQ(page.password(), QStringLiteral(" pass word ")) << "the field keeps the password";
    EXPECT_TRUE(page.canSubmit());
    EXPECT_EQ(sent(kDelete).first().json(), (QJsonObject{{"password", " pass word "}}));
}

TEST_F(DeleteAccountTest, TheWarningCountsTheSavedQuestionsOnceTheDashboardTellsThem)
{
    DeleteAccountState page;
    EXPECT_EQ(page.savedLine(), QStringLiteral("Your downloads and saved questions")) << "before any dashboard";
    service.on("GET", "/api/users/me/profile-dashboard",
               Reply::json(ok({{"data", QJsonObject{{"wallet", QJsonObject{{"savedQuestions", 12}}}}}})));
    // Called by hand because no QML engine creates the object here; this is the point at which the
    // page asks for the dashboard.
    page.componentComplete();
    ASSERT_TRUE(waitUntil([&] { return page.savedLine() != QStringLiteral("Your downloads and saved questions"); }));
    EXPECT_EQ(page.savedLine(), QStringLiteral("Your downloads and 12 saved questions"));
}

TEST_F(DeleteAccountTest, TheWarningReadsEveryCountTheServiceMaySend)
{
    // One question takes the singular. Zero, a negative count and a text leave the number out,
    // giving the same line as before any dashboard. A large count is written without separators.
    const std::pair<QJsonValue, QString> cases[] = {
        {1, "Your downloads and 1 saved question"},
        {-4, "Your downloads and saved questions"},
        {0, "Your downloads and saved questions"},
        {"many", "Your downloads and saved questions"},
        {2500000, "Your downloads and 2500000 saved questions"},
    };
    for (const auto &c : cases) {
        const QJsonValue &count = c.first;
        // Drops the dashboard of the previous row; otherwise its count would still be shown and
        // the new page would not start from nothing.
        ProfileViewModel::getInstance().resetForTest();
        service.on("GET", "/api/users/me/profile-dashboard",
                   Reply::json(ok({{"data", QJsonObject{{"wallet", QJsonObject{{"savedQuestions", count}}}}}})));
        const qsizetype before = sent("/api/users/me/profile-dashboard").size();
        DeleteAccountState page;
        page.componentComplete();
        // Three of the rows expect the line that already stands before an answer, so the text
        // check alone could pass at once. Waiting for a further request at least ensures that the
        // dashboard was asked for.
        ASSERT_TRUE(waitUntil([&] { return sent("/api/users/me/profile-dashboard").size() > before; }));
        EXPECT_TRUE(waitUntil([&] { return page.savedLine() == c.second; }))
            << QJsonDocument(QJsonArray{count}).toJson().toStdString() << page.savedLine().toStdString();
    }
}

TEST_F(DeleteAccountTest, NotificationSettingsOpenTheDesktopsPageOrSayWhereToLook)
{
    // A settings program of GNOME's name that writes down how it was started.
    QTemporaryDir programs;
    const QString record = programs.filePath("started-with");
    QFile script(programs.filePath("gnome-control-center"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$@\" > '" + record.toUtf8() + "'\n");
    script.close();
    // The file needs the execute right to be started as a program, and it is closed first so that
    // its content is complete.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // PATH now holds nothing but this folder, so a settings program installed on the machine
    // cannot be started by mistake.
    env.set("PATH", programs.path().toUtf8());
    DeleteAccountState page;
    page.openNotificationSettings();
    // The program runs on its own time, and its file may be missing or still empty on the first
    // polls, so the content is what is waited for.
    ASSERT_TRUE(waitUntil([&] {
        QFile written(record);
        return written.open(QIODevice::ReadOnly) && written.readAll().trimmed() == "notifications";
    }));
    EXPECT_TRUE(toasts().isEmpty());

    // No settings program on this desktop: a toast instead of a dead tap.
    QTemporaryDir none;
    // An empty folder as PATH means no program can be found by name. The toast is expected without
    // a wait, so it has to be shown within the call.
    env.set("PATH", none.path().toUtf8());
    page.openNotificationSettings();
    EXPECT_EQ(toasts(), QStringList{"Turn off Zolvani's notifications in your system settings"});
}

namespace {

// The sample's officer in the brand settings, the grievance window on a
// clock of the test, and the row built at another time.
class GrievanceRowTest : public network_test::NetworkTest {
protected:
    // What an earlier test recorded is forgotten before the test's clock is set, so each test
    // starts with no question asked.
    void SetUp() override
    {
        NetworkTest::SetUp();
        SupportChatRepository::getInstance().forgetGrievance();
        SupportChatRepository::getInstance().setClock(&askedClock);
    }
    // The clock is a member of the fixture while the repository lives on, so the pointer is taken
    // back before the fixture is destroyed.
    void TearDown() override
    {
        SupportChatRepository::getInstance().setClock(nullptr);
        SupportChatRepository::getInstance().forgetGrievance();
        BrandSettingsNotifier::instance().resetForTests();
        LinkLauncher::setInstance(nullptr);
        NetworkTest::TearDown();
    }
    // The second field, the designation, is left empty on purpose of the heading check below, and
    // only the phone differs between tests.
    static void nameOfficer(std::optional<QString> phone)
    {
        BrandSettingsData settings;
        settings.grievanceOfficer = BrandGrievanceOfficer{QStringLiteral("R. Sharma"), QString(),
                                                          QStringLiteral("grievance@zolvani.example"), phone, std::nullopt};
        BrandUtils::applyBrandSettings(settings);
    }
    // A fixed instant in UTC, so neither the day of the run nor the machine's time zone can move
    // the window. Questions are recorded at this time, and the row gets a later one of its own.
    ManualClock askedClock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)};
};

} // namespace

TEST_F(GrievanceRowTest, TheRowOpensADayAfterTheQuestionForOneDay)
{
    nameOfficer(std::nullopt);
    ProfileGrievanceState row;
    EXPECT_TRUE(row.shown());
    // An officer alone makes the row visible; without a question it stays locked and shows no
    // value.
    EXPECT_EQ(row.value(), QString()) << "not asked";
    EXPECT_TRUE(row.locked());
    EXPECT_FALSE(row.sheet().value("asked").toBool());

    SupportChatRepository::getInstance().recordSupportQuestion();
    struct Case {
        const char *name;
        qint64 afterSeconds;
        QString value;
        bool locked;
    };
    // The wait is 24 hours and the window lasts another 24. The remaining time is rounded up: 20
    // seconds become 1 min, and 61 minutes, being more than an hour, become 2h. Both edges are
    // covered: exactly 24 h is open, and exactly 48 h is locked again with no value, as if nothing
    // had been asked.
    const Case cases[] = {
        {"23 h 30", (23 * 60 + 30) * 60, "Opens in 30 min", true},
        {"22 h 59: 61 minutes, in hours", (22 * 60 + 59) * 60, "Opens in 2h", true},
        {"20 s before", 24 * 3600 - 20, "Opens in 1 min", true},
        {"24 h", 24 * 3600, "Open", false},
        {"47 h 59", 48 * 3600 - 60, "Open", false},
        {"48 h", 48 * 3600, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the row's clock moves; the question keeps the time at which it was recorded.
        ManualClock now(askedClock.now().addSecs(c.afterSeconds));
        row.setClock(&now);
        EXPECT_EQ(row.value(), c.value);
        EXPECT_EQ(row.locked(), c.locked);
        const QVariantMap sheet = row.sheet();
        // The sheet shows the officer exactly when the row is unlocked, so the two can never
        // contradict each other.
        EXPECT_EQ(sheet.value("officer").toBool(), !c.locked);
        if (c.value.startsWith("Opens in")) {
            EXPECT_TRUE(sheet.value("asked").toBool());
            // The first nine characters, "Opens in ", are cut off, so "Opens in 30 min" leaves "30
            // min" and the sheet must name the same time as the row.
            EXPECT_EQ(sheet.value("waitLine").toString(), "The grievance officer opens in " + c.value.mid(9));
        }
        // The clock ends with this round of the loop while the row lives on, so the row must let
        // go of it first.
        row.setClock(nullptr);
    }
}

TEST_F(GrievanceRowTest, TheOfficersContactIsRecordedAndOpenedWithoutBlanks)
{
    RecordingLauncher launcher;
    LinkLauncher::setInstance(&launcher);
    nameOfficer(QStringLiteral("+91 80 4000 1234"));
    SupportChatRepository::getInstance().recordSupportQuestion();
    // 25 hours after the question lies within the open window, which the row needs before it
    // offers the officer.
    ManualClock open(askedClock.now().addSecs(25 * 3600));
    ProfileGrievanceState row;
    row.setClock(&open);
    const QVariantMap sheet = row.sheet();
    ASSERT_TRUE(sheet.value("officer").toBool());
    EXPECT_EQ(sheet.value("heading").toString(), QStringLiteral("Grievance officer")) << "an empty designation";
    // The sheet shows the number as the settings give it; only the link opened below has its
    // blanks removed.
    EXPECT_EQ(sheet.value("phone").toString(), QStringLiteral("+91 80 4000 1234"));

    row.call();
    row.email();
    // Both links are opened after the calls have returned, and the list that follows also fixes
    // their order.
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 2; }));
    EXPECT_EQ(launcher.launched, (QStringList{"tel:+918040001234", "mailto:grievance@zolvani.example"}));
    ASSERT_TRUE(SupportChatRepository::getInstance().grievanceNotifier().value());
    EXPECT_TRUE(SupportChatRepository::getInstance().grievanceNotifier().value()->contacted);

    // Nothing opens: only logged, nothing shown.
    launcher.opens = false;
    // This fixture has no toast host of its own, so one is attached here to give an unwanted toast
    // somewhere to appear.
    QObject toastHost;
    ToastController::instance().reset();
    ToastController::instance().attachHost(&toastHost);
    row.email();
    // The launcher records an attempt even when it reports that nothing opened, so the third entry
    // shows that the try was made before the toasts are checked.
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 3; }));
    EXPECT_TRUE(toasts().isEmpty());
}
