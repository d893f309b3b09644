// The password reset's stages, its one-request-at-a-time rule and the
// e-mail resend cooldown, against the loopback service on a manual clock.
#include "support/test_paths.h"
#include "onboarding/onboarding_fixture.h"
#include "support/recording_launcher.h"

#include "core/router/app_router.h"
#include "screens/onboarding/password_reset_flow.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "utils/links/link_launcher.h"
#include "utils/toast/toast_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace onboarding_test;
using fake_api::Reply;

namespace {

// Each test builds a PasswordResetFlow for an account that was just looked up, calls it as the
// screen would, and reads back its stage, method, countdown, toasts or the current route. Requests
// finish in the event loop, so a test calls settle() before it checks their outcome. Timed steps
// move only when manualClock is advanced, which keeps the checks independent of real time. The
// router, toast controller, link launcher and sign-in clock are shared by the whole process, so
// SetUp prepares them and TearDown puts them back.
class PasswordResetTest : public OnboardingTest {
protected:
    void SetUp() override
    {
        OnboardingTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        sign_in_navigation::setClock(manualClock);
        AppRouter::instance().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // setInstance() hands back the launcher it replaces; TearDown needs that pointer to
        // restore it. Until then links go to the recorder.
        m_previousLauncher = LinkLauncher::setInstance(&launcher);
    }
    void TearDown() override
    {
        // The flow goes first, while the launcher, toast host and clock it was made with are still
        // in place.
        flow.reset();
        LinkLauncher::setInstance(m_previousLauncher);
        // toastHost dies with this fixture, so the process-wide controller must let go of it here.
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        AppRouter::instance().resetForTest();
        sign_in_navigation::setClock(nullptr);
        OnboardingTest::TearDown();
    }

    void enterMobile()
    {
        ASSERT_TRUE(run(vm().checkIfUserExists(qint64(9876543210), false)));
        makeFlow(false);
    }
    void enterEmail()
    {
        ASSERT_TRUE(run(vm().checkIfUserExists(QStringLiteral("asha@example.com"), true)));
        makeFlow(true);
    }
    void makeFlow(bool fromEmail)
    {
        flow = std::make_unique<PasswordResetFlow>();
        // The account kind is set before start(). The tests then find Otp chosen for a mobile
        // account and Email for an e-mail one.
        flow->setFromEmail(fromEmail);
        flow->start();
    }
    // Runs the event loop until the flow is idle again.
    void settle()
    {
        // Returns at once when no request runs, otherwise as soon as both flags are down, with ten
        // seconds as the limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !flow->sending() && !flow->verifying(); }, 10000)) << "the flow stayed busy";
        // What the answer's end posted (a stage change, a toast) runs too.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &entry : ToastController::instance().entries()) texts << entry.message;
        return texts;
    }

    QObject toastHost;
    RecordingLauncher launcher;
    std::unique_ptr<PasswordResetFlow> flow;

private:
    LinkLauncher *m_previousLauncher = nullptr;
};

} // namespace

TEST_F(PasswordResetTest, MobileUserGetsTheCodeAndSignsInAfterTheConfirmation)
{
    enterMobile();
    EXPECT_EQ(flow->method(), PasswordResetFlow::Otp);
    // The linked address arrives some time after start(), and already masked, so the test waits
    // for it before comparing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow->linkedEmailReady(); }, 10000));
    EXPECT_EQ(flow->linkedEmail(), QStringLiteral("as***@example.com"));

    // The spy must exist before the send: entering the code stage emits the first clearCode, and
    // the refused code below emits the second.
    QSignalSpy cleared(flow.get(), &PasswordResetFlow::clearCode);
    flow->sendChosen();
    // sending() is true before the event loop has run, so a second action is already held off when
    // sendChosen() returns.
    EXPECT_TRUE(flow->sending());
    EXPECT_FALSE(flow->goBack()) << "nothing goes back while a request runs";
    settle();
    EXPECT_EQ(flow->stage(), PasswordResetFlow::EnterOtp);
    EXPECT_EQ(cleared.count(), 1);

    // A refused code empties the entry and stays on the code stage.
    service.on("POST", "/api/users/mobile-login", Reply::json(envelope(400, "Invalid OTP"), 400));
    secrets << QStringLiteral("7731");
    flow->verifyOtp(QStringLiteral("7731"));
    settle();
    EXPECT_EQ(flow->stage(), PasswordResetFlow::EnterOtp);
    EXPECT_FALSE(flow->verified());
    EXPECT_EQ(cleared.count(), 2);

    // Drops the refusal set above and serves the folder again, so the next code gets the folder's
    // answer.
    service.clearRoutes();
    service.serveFolder(test_paths::source("/tests/data/service"));
    secrets << QStringLiteral("4821");
    flow->verifyOtp(QStringLiteral("4821"));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow->verified(); }, 10000));
    EXPECT_NE(AppRouter::instance().currentRouteName(), QStringLiteral("LoginSuccessRoute"))
        << "the badge stays for 900 ms first";
    manualClock->advance(std::chrono::milliseconds(900));
    EXPECT_EQ(AppRouter::instance().currentRouteName(), QStringLiteral("LoginSuccessRoute"));
    // A depth of one shows that the welcome route replaced the stack, leaving no reset page to go
    // back to.
    EXPECT_EQ(AppRouter::instance().depth(), 1);
}

TEST_F(PasswordResetTest, EmailCooldownCountsThirtySecondsAndRestartsOnEverySend)
{
    enterEmail();
    EXPECT_EQ(flow->method(), PasswordResetFlow::Email);
    flow->chooseMethod(PasswordResetFlow::Otp);
    EXPECT_EQ(flow->method(), PasswordResetFlow::Email) << "an e-mail user has only the e-mail method";

    flow->sendChosen();
    settle();
    ASSERT_EQ(flow->stage(), PasswordResetFlow::EmailSent);
    EXPECT_EQ(flow->resendSeconds(), 30);
    EXPECT_EQ(flow->resendCountdownText(), QStringLiteral("00:30"));
    EXPECT_TRUE(toasts().isEmpty()) << "the first send needs no confirmation toast";

    // The countdown follows the clock second by second: 30 - 25 = 5, then 5 - 4 = 1, then 0.
    manualClock->advanceSeconds(25);
    EXPECT_EQ(flow->resendCountdownText(), QStringLiteral("00:05"));
    manualClock->advanceSeconds(4);
    EXPECT_EQ(flow->resendSeconds(), 1);
    manualClock->advanceSeconds(1);
    EXPECT_EQ(flow->resendSeconds(), 0);
    manualClock->advanceSeconds(5);
    EXPECT_EQ(flow->resendSeconds(), 0) << "the cooldown stops at zero";
    // Nothing is left waiting on the clock once zero is reached, so the ticking has ended and is
    // not merely hidden.
    EXPECT_EQ(manualClock->waiting(), 0);

    // Resending from the inbox stage confirms with a toast and restarts at 30.
    flow->sendPasswordEmail();
    settle();
    EXPECT_EQ(flow->resendSeconds(), 30);
    EXPECT_TRUE(toasts().contains(
        QStringLiteral("We have sent a mail to your registered mail address with temporary password")));

    // Back to the first stage and send again: one cooldown, restarted at 30.
    manualClock->advanceSeconds(10);
    // goBack() returns false when the flow stepped back by itself, and true when the caller has to
    // close the screen.
    EXPECT_FALSE(flow->goBack());
    EXPECT_EQ(flow->stage(), PasswordResetFlow::Confirm);
    EXPECT_EQ(flow->resendSeconds(), 20) << "going back does not cancel the cooldown";
    flow->sendChosen();
    settle();
    EXPECT_EQ(flow->resendSeconds(), 30);
    manualClock->advanceSeconds(1);
    // With two cooldowns running, this one second would take off two and leave 28.
    EXPECT_EQ(flow->resendSeconds(), 29) << "the replaced cooldown no longer ticks";
    // The order matters: && runs goBack() first, so stage() is read after the step back.
    EXPECT_TRUE(flow->goBack() == false && flow->stage() == PasswordResetFlow::Confirm);
    EXPECT_TRUE(flow->goBack()) << "at the first stage the screen closes";
}

TEST_F(PasswordResetTest, MailThatWasNotSentKeepsTheStageAndSays)
{
    // A mobile account may pick either method, so choosing Email takes effect here.
    enterMobile();
    flow->chooseMethod(PasswordResetFlow::Email);
    EXPECT_EQ(flow->method(), PasswordResetFlow::Email);

    // The 400 stands only in the envelope; no HTTP status is passed, unlike for the refused code.
    // The flow must read the failure from the body.
    service.on("POST", "/api/users/forgot-password", Reply::json(envelope(400, "no address")));
    flow->sendChosen();
    settle();
    EXPECT_EQ(flow->stage(), PasswordResetFlow::Confirm);
    EXPECT_FALSE(flow->sending());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Couldn't send the email. Please contact support.")));
}

TEST_F(PasswordResetTest, OpenEmailAppUsesAMailtoLinkAndSaysWhenNothingOpens)
{
    enterEmail();
    // No mail has been sent at this point: opening the mail app does not depend on the stage.
    flow->openEmailApp();
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(QUrl(launcher.launched.first()).scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(toasts().isEmpty());

    // The recorder now reports that nothing opened, which is what brings up the toast.
    launcher.opens = false;
    flow->openEmailApp();
    EXPECT_TRUE(toasts().contains(QStringLiteral("Couldn't open your email app")));
}
