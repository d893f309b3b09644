// The whole program in this process: the real root, splash, router and
// screens, offscreen, against the loopback service with its sample data.
// A stored session reaches the shell; without one the student lands on the
// phone-number screen and signs in by typing a number and a code.
#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "main/app_entry.h"
#include "network/api_manager.h"
#include "network/route_request_scope.h"
#include "persistence/user_data_helper.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "screens/onboarding/sign_in_steps.h"
#include "splash/splash_gate.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/quick_input.h"
#include "support/test_env.h"
#include "utils/theme/theme_settings.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AppStart : public testing::Test {
protected:
    void SetUp() override
    {
        service.serveFolder(QStringLiteral(ZV_SOURCE_DIR "/tests/data/service"));
        qputenv("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
        Settings::reload();
        // The splash then shows its last frame only, so the start is quick.
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
        // Other tests of this program change the registry; the real start registers these.
        app_entry::registerShellScreens();
        sign_in_navigation::registerScreens();
        appRouter().resetForTest();
        SplashNavigator::instance().resetForTest();
        RouteRequestScope::instance().reset();
        ApiManager::resetInstance();
    }

    void TearDown() override
    {
        view.reset();
        appRouter().resetForTest();
        ApiManager::getInstance().networkAccessManager().clearConnectionCache();
        ApiManager::resetInstance();
        ThemeSettings::instance().reset();
        qunsetenv("ZOLVANI_API_HOST_URL");
        Settings::reload();
    }

    void startProgram()
    {
        view = std::make_unique<QQuickView>();
        view->resize(480, 820);
        app_entry::run(*view);
        ASSERT_TRUE(view->rootObject()) << "the root screen did not load";
        view->show();
    }

    bool waitForRoute(const QString &name, int timeoutMs = 20000)
    {
        QElapsedTimer waited;
        waited.start();
        while (appRouter().currentRouteName() != name && waited.elapsed() < timeoutMs) QTest::qWait(20);
        QTest::qWait(100); // the page's own first frame
        return appRouter().currentRouteName() == name;
    }

    // The visible item of that name on the current page.
    QQuickItem *find(const QString &name, int timeoutMs = 5000) const
    {
        QElapsedTimer waited;
        waited.start();
        do {
            auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
            auto *page = host ? host->property("currentPage").value<QQuickItem *>() : nullptr;
            if (QQuickItem *item = test_env::findVisibleItem(page, name)) return item;
            QTest::qWait(20);
        } while (waited.elapsed() < timeoutMs);
        return nullptr;
    }

    void type(QQuickItem *field, const QString &text)
    {
        field->forceActiveFocus();
        test_env::typeText(view.get(), text);
    }

    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    std::unique_ptr<QQuickView> view;
};

} // namespace

TEST_F(AppStart, StoredSessionReachesTheShell)
{
    UserDetailsData user;
    user.userId = QStringLiteral("u-1");
    user.firstName = QStringLiteral("Asha");
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("stored-token")));

    startProgram();
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("SplashRoute"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_EQ(appRouter().depth(), 1);
}

TEST_F(AppStart, WithoutSessionTheStudentSignsInByCodeAndArrivesInTheShell)
{
    startProgram();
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
    startProgram();
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    PhoneNumberStep step;
    step.openLegalDocument(QStringLiteral("Privacy Policy"));
    QQuickItem *header = find(QStringLiteral("zvAccountHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->property("title").toString(), QStringLiteral("Privacy Policy"));
    EXPECT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
}
