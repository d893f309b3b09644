// The whole program in this process: the real root, splash, router and
// screens, offscreen, against the loopback service with its sample data.
// A stored session reaches the shell; without one the student lands on the
// phone-number screen and signs in by typing a number and a code.
#include "screens/onboarding/sign_in_steps.h"
#include "support/program_fixture.h"

namespace app_start_test {

class AppStart : public program_fixture::ProgramTest {};

TEST_F(AppStart, StoredSessionReachesTheShell)
{
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("SplashRoute"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_EQ(appRouter().depth(), 1);
}

TEST_F(AppStart, WithoutSessionTheStudentSignsInByCodeAndArrivesInTheShell)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"))) << appRouter().currentRouteName().toStdString();

    QQuickItem *entry = find(QStringLiteral("entry_input_field"));
    ASSERT_NE(entry, nullptr);
    type(entry, QStringLiteral("9876543210"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("AuthenticationRoute")));

    QQuickItem *code = find(QStringLiteral("login_otp_input"));
    ASSERT_NE(code, nullptr);
    type(code, QStringLiteral("4821"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("LoginSuccessRoute")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_EQ(appRouter().depth(), 1);

    auto token = UserDataHelper::getInstance().getAuthToken();
    EXPECT_FALSE(test_env::wait(std::move(token)).isEmpty());
}

TEST_F(AppStart, TermsLinkOfThePhoneNumberScreenOpensTheLegalPage)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    PhoneNumberStep step;
    step.openLegalDocument(QStringLiteral("Privacy Policy"));
    QQuickItem *header = find(QStringLiteral("zvAccountHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->property("title").toString(), QStringLiteral("Privacy Policy"));
    EXPECT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
}

} // namespace app_start_test
