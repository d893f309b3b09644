// The real sign-in screens, loaded through the router and shown offscreen
// against the loopback service: typing a number and a code ends on the
// welcome step and then the shell. Every step is grabbed in light and dark.
#include "onboarding/onboarding_fixture.h"

#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "support/quick_input.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace onboarding_test;

namespace {

QUrl testQml(const char *file)
{
    return QUrl::fromLocalFile(QStringLiteral(ZV_SOURCE_DIR "/tests/onboarding_screens/qml/") + QString::fromLatin1(file));
}

class SignInScreensTest : public OnboardingTest {
protected:
    void SetUp() override
    {
        OnboardingTest::SetUp();
        service.serveFolder(QStringLiteral(ZV_SOURCE_DIR "/tests/data/service"));
        sign_in_navigation::setClock(manualClock);
        sign_in_navigation::registerScreens();
        ScreenRegistry::instance().registerScreen(QStringLiteral("MainRouteNew"), testQml("StubPage.qml"));
        ScreenRegistry::instance().registerScreen(QStringLiteral("EnterUserDetailsRoute"), testQml("StubPage.qml"));
        AppRouter::instance().resetForTest();
        ToastController::instance().reset();

        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setSource(testQml("SignInRoot.qml"));
        ASSERT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
        view->resize(480, 820);
        view->show();
        host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("host"));
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(sign_in_navigation::replaceAllWith(QStringLiteral("PhoneNumberRoute")));
        settle();
    }
    void TearDown() override
    {
        view.reset();
        AppRouter::instance().resetForTest();
        ScreenRegistry::instance().unregisterScreen(QStringLiteral("MainRouteNew"));
        ScreenRegistry::instance().unregisterScreen(QStringLiteral("EnterUserDetailsRoute"));
        sign_in_navigation::setClock(nullptr);
        OnboardingTest::TearDown();
    }

    void settle(int ms = 40)
    {
        QTest::qWait(ms);
        for (int i = 0; i < 200 && host->property("busy").toBool(); ++i) QTest::qWait(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool waitForRoute(const QString &name)
    {
        for (int i = 0; i < 400 && AppRouter::instance().currentRouteName() != name; ++i) QTest::qWait(10);
        settle();
        return AppRouter::instance().currentRouteName() == name;
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    // A shown item first (stages live in loaders); else a hidden one, so a
    // test can check that it is hidden.
    QQuickItem *find(const char *name) const
    {
        QQuickItem *page = current();
        if (!page) return nullptr;
        if (QQuickItem *shown = test_env::findVisibleItem(page, QString::fromLatin1(name))) return shown;
        return page->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    void type(QQuickItem *field, const QString &text)
    {
        field->forceActiveFocus();
        test_env::typeText(view.get(), text);
    }
    // Saves the window in light and dark under build/…/grabs/sign_in.
    void grabBoth(const char *name, int settleMs = 650)
    {
        const QString dir = QStringLiteral(ZV_BINARY_DIR "/grabs/sign_in");
        QDir().mkpath(dir);
        for (bool dark : {false, true}) {
            view->rootObject()->setProperty("dark", dark);
            settle(settleMs);
            const QString file = dir + QLatin1Char('/') + QString::fromLatin1(name) +
                                 (dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png"));
            EXPECT_TRUE(view->grabWindow().save(file)) << file.toStdString();
        }
        view->rootObject()->setProperty("dark", false);
        settle(20);
    }

    std::unique_ptr<QQuickView> view;
    QQuickItem *host = nullptr;
};

} // namespace

TEST_F(SignInScreensTest, MobileNumberAndCodeReachTheWelcomeStepAndThenTheShell)
{
    auto *entry = find("entry_input_field");
    ASSERT_NE(entry, nullptr);
    auto *button = find("continue_button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    grabBoth("1_phone_empty");

    // Whitespace never enters the field; a ten-digit number enables Continue.
    type(entry, QStringLiteral("98765 43210"));
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("9876543210"));
    EXPECT_TRUE(button->isEnabled());
    grabBoth("2_phone_typed");

    view->resize(1100, 760);
    settle(100);
    // The screen itself is the split.
    QQuickItem *split = current();
    EXPECT_TRUE(split->property("brandBeside").toBool());
    auto *brand = find("login_brand_pane");
    ASSERT_NE(brand, nullptr);
    EXPECT_TRUE(brand->isVisible());
    EXPECT_NEAR(brand->width(), 550, 1);
    grabBoth("3_phone_wide");
    view->resize(480, 820);
    settle(100);
    EXPECT_FALSE(split->property("brandBeside").toBool());

    entry->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("AuthenticationRoute")));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/checkMobileExist/9876543210")).size(), 1);

    // The mobile account starts on the code step, which has a code sent.
    auto *otpInput = find("login_otp_input");
    ASSERT_NE(otpInput, nullptr);
    for (int i = 0; i < 200 && service.requestsTo(QStringLiteral("/api/users/sendOtp/9876543210")).isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/sendOtp/9876543210")).size(), 1);
    grabBoth("4_otp_step");

    secrets << QStringLiteral("4821");
    type(otpInput, QStringLiteral("4821"));
    for (int i = 0; i < 400 && !find("otp_verified_badge"); ++i) QTest::qWait(10);
    ASSERT_NE(find("otp_verified_badge"), nullptr);
    // The badge starts the celebration once it is on screen.
    {
        QQuickItem *badge = find("otp_verified_badge");
        const bool motion = !ThemeSettings::instance().reduceMotion();
        for (int i = 0; i < 50 && motion && !badge->property("celebrated").toBool(); ++i) QTest::qWait(10);
        EXPECT_EQ(badge->property("celebrated").toBool(), motion);
    }
    EXPECT_EQ(AppRouter::instance().currentRouteName(), QStringLiteral("AuthenticationRoute"));
    grabBoth("5_otp_verified");

    manualClock->advance(std::chrono::milliseconds(900));
    ASSERT_TRUE(waitForRoute(QStringLiteral("LoginSuccessRoute")));
    EXPECT_EQ(AppRouter::instance().depth(), 1) << "nothing of the sign-in screens stays below";
    grabBoth("6_welcome", 800);

    // Back is refused on the welcome step.
    EXPECT_FALSE(AppRouter::instance().maybePop());

    manualClock->advance(std::chrono::milliseconds(1800));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_EQ(AppRouter::instance().depth(), 1);
}

TEST_F(SignInScreensTest, EmailAccountSignsInByPasswordAndCanOpenTheReset)
{
    auto *entry = find("entry_input_field");
    ASSERT_NE(entry, nullptr);
    type(entry, QStringLiteral("asha@example.com"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("AuthenticationRoute")));

    auto *identifier = find("password_identifier");
    ASSERT_NE(identifier, nullptr);
    EXPECT_EQ(identifier->property("text").toString(), QStringLiteral("asha@example.com"));
    // Reached from the phone-number screen, the password field has the
    // keyboard: typing goes there without a click.
    {
        auto *field = find("password_field");
        ASSERT_NE(field, nullptr);
        for (int i = 0; i < 100 && !field->hasActiveFocus(); ++i) QTest::qWait(10);
        EXPECT_TRUE(field->hasActiveFocus());
        test_env::typeText(view.get(), QStringLiteral("abc"));
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("abc"));
        field->setProperty("text", QString());
    }
    auto *useOtp = find("use_otp_button");
    ASSERT_NE(useOtp, nullptr);
    EXPECT_FALSE(useOtp->isVisible()) << "an e-mail account has no OTP link";
    grabBoth("7_password_step");

    auto *forgot = find("forgot_password_link");
    ASSERT_NE(forgot, nullptr);
    QMetaObject::invokeMethod(forgot, "clicked");
    ASSERT_TRUE(waitForRoute(QStringLiteral("ForgotPasswordScreen")));
    grabBoth("8_reset_confirm");

    auto *send = find("reset_send_button");
    ASSERT_NE(send, nullptr);
    QMetaObject::invokeMethod(send, "activated");
    for (int i = 0; i < 400 && !find("email_resend_countdown"); ++i) QTest::qWait(10);
    ASSERT_NE(find("email_resend_countdown"), nullptr);
    settle(300);
    grabBoth("9_reset_email_sent");

    // A password typed with blanks around it is sent as typed.
    AppRouter::instance().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("AuthenticationRoute")));
    auto *password = find("password_field");
    ASSERT_NE(password, nullptr);
    secrets << QStringLiteral(" pa55 word ");
    type(password, QStringLiteral(" pa55 word "));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("LoginSuccessRoute")));
    const auto logins = service.requestsTo(QStringLiteral("/api/users/login"));
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins.first().json().value(QStringLiteral("password")).toString(), QStringLiteral(" pa55 word "));
}
