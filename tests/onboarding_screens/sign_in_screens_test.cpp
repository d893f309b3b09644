// The real sign-in screens, loaded through the router and shown offscreen
// against the loopback service: typing a number and a code ends on the
// welcome step and then the shell. Every step is grabbed in light and dark.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "onboarding/onboarding_fixture.h"

#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "support/quick_input.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"

#include <QDir>
#include <algorithm>
#include <QSet>
#include <cmath>
#include <functional>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace onboarding_test;

namespace {

QUrl testQml(const char *file)
{
    return QUrl::fromLocalFile(test_paths::source("/tests/onboarding_screens/qml/") + QString::fromLatin1(file));
}

class SignInScreensTest : public OnboardingTest {
protected:
    void SetUp() override
    {
        OnboardingTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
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

    // Drawn what the last step changed, with the page stack at rest and the
    // pages it let go deleted.
    void settle()
    {
        test_env::awaitFrames(2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !host->property("busy").toBool(); }, 20000)) << "the page stack never came to rest";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool waitForRoute(const QString &name)
    {
        const bool reached = QTest::qWaitFor([&] { return AppRouter::instance().currentRouteName() == name; }, 10000);
        settle();
        return reached && AppRouter::instance().currentRouteName() == name;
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
    void grabBoth(const char *name)
    {
        for (bool dark : {false, true}) {
            view->rootObject()->setProperty("dark", dark);
            settle();
            const QString file = test_grabs::path(QStringLiteral("sign_in"), QString::fromLatin1(name) + (dark ? "_dark" : "_light"));
            EXPECT_TRUE(test_grabs::save(view->grabWindow(), file)) << file.toStdString();
        }
        view->rootObject()->setProperty("dark", false);
        settle();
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
    settle();
    // The screen itself is the split.
    QQuickItem *split = current();
    EXPECT_TRUE(split->property("brandBeside").toBool());
    auto *brand = find("login_brand_pane");
    ASSERT_NE(brand, nullptr);
    EXPECT_TRUE(brand->isVisible());
    EXPECT_NEAR(brand->width(), 550, 1);
    grabBoth("3_phone_wide");
    view->resize(480, 820);
    settle();
    EXPECT_FALSE(split->property("brandBeside").toBool());

    entry->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("AuthenticationRoute")));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/checkMobileExist/9876543210")).size(), 1);

    // The mobile account starts on the code step, which has a code sent.
    auto *otpInput = find("login_otp_input");
    ASSERT_NE(otpInput, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo(QStringLiteral("/api/users/sendOtp/9876543210")).isEmpty(); }, 20000));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/sendOtp/9876543210")).size(), 1);
    grabBoth("4_otp_step");

    secrets << QStringLiteral("4821");
    type(otpInput, QStringLiteral("4821"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("otp_verified_badge") != nullptr; }, 20000));
    ASSERT_NE(find("otp_verified_badge"), nullptr);
    // The badge starts the celebration once it is on screen.
    {
        QQuickItem *badge = find("otp_verified_badge");
        const bool motion = !ThemeSettings::instance().reduceMotion();
        if (motion) EXPECT_TRUE(QTest::qWaitFor([&] { return badge->property("celebrated").toBool(); }, 20000));
        EXPECT_EQ(badge->property("celebrated").toBool(), motion);
    }
    EXPECT_EQ(AppRouter::instance().currentRouteName(), QStringLiteral("AuthenticationRoute"));
    grabBoth("5_otp_verified");

    manualClock->advance(std::chrono::milliseconds(900));
    ASSERT_TRUE(waitForRoute(QStringLiteral("LoginSuccessRoute")));
    EXPECT_EQ(AppRouter::instance().depth(), 1) << "nothing of the sign-in screens stays below";
    grabBoth("6_welcome");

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
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 20000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("email_resend_countdown") != nullptr; }, 20000));
    ASSERT_NE(find("email_resend_countdown"), nullptr);
    settle();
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

TEST_F(SignInScreensTest, WordmarkBesideOrInTheFormAndTheBrandPaneScrolls)
{
    // Narrow: the form shows the wordmark, its lines fitted to the column.
    QQuickItem *page = current();
    ASSERT_NE(page, nullptr);
    // The form's own wordmark: the one outside the brand pane.
    QQuickItem *formMark = nullptr;
    for (QQuickItem *m : page->findChildren<QQuickItem *>(QStringLiteral("zolvaniWordmark"))) {
        bool inPane = false;
        for (QQuickItem *p = m; p; p = p->parentItem()) inPane = inPane || p->objectName() == QLatin1String("login_brand_pane");
        if (!inPane) formMark = m;
    }
    ASSERT_NE(formMark, nullptr);
    EXPECT_TRUE(formMark->isVisible());
    auto *name = formMark->findChild<QQuickItem *>(QStringLiteral("zolvaniWordmarkName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("ZOLVANI"));
    EXPECT_EQ(name->property("font").value<QFont>().weight(), QFont::Light);
    EXPECT_FALSE(formMark->findChild<QQuickItem *>(QStringLiteral("zolvaniWordmarkTagline"))->property("text").toString().isEmpty());
    EXPECT_LE(formMark->width(), 480);

    // Wide and short: the form's wordmark gives way to the brand pane's, and
    // the pane's column scrolls instead of being cut.
    view->resize(1100, 330);
    settle();
    ASSERT_TRUE(page->property("brandBeside").toBool());
    EXPECT_FALSE(formMark->isVisible());
    EXPECT_DOUBLE_EQ(formMark->height(), 0);
    auto *brand = find("login_brand_pane");
    ASSERT_NE(brand, nullptr);
    auto *scroll = brand->findChild<QQuickItem *>(QStringLiteral("loginBrandPaneScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
    bool paneMark = false;
    for (QQuickItem *m : brand->findChildren<QQuickItem *>(QStringLiteral("zolvaniWordmark"))) paneMark = paneMark || m->isVisible();
    EXPECT_TRUE(paneMark);
    grabBoth("7_phone_wide_short");
    // Tall enough: nothing to scroll.
    view->resize(1100, 900);
    settle();
    EXPECT_DOUBLE_EQ(scroll->property("contentHeight").toDouble(), scroll->height());
    grabBoth("8_phone_wide_tall");
    view->resize(480, 820);
    settle();
}

// The exams ticker moves only while a student can see it move: never under
// reduce-motion, nor while the window is minimised or hidden.
TEST_F(SignInScreensTest, ExamsTickerStandsStillWhereNobodySeesItMove)
{
    const auto moving = [&] {
        for (QObject *motion : current()->findChildren<QObject *>(QStringLiteral("loginExamsTickerMotion")))
            if (motion->property("running").toBool()) return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(moving, 60000));
    const struct {
        const char *how;
        std::function<void()> stop, resume;
    } ways[] = {
        {"reduce-motion", [] { ThemeSettings::instance().setReduceMotion(true); },
         [] { ThemeSettings::instance().setReduceMotion(false); }},
        {"minimised", [&] { view->showMinimized(); }, [&] { view->showNormal(); }},
        {"hidden", [&] { view->hide(); }, [&] { view->show(); }},
    };
    for (const auto &way : ways) {
        way.stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !moving(); }, 60000)) << way.how;
        way.resume();
        EXPECT_TRUE(QTest::qWaitFor(moving, 60000)) << "moving again after " << way.how;
    }
}

// The exams line stands on whole pixels in every frame, so that the window
// draws a frame only when the line has moved: at 28 px/s that is about half
// the frames a display shows, the others would repeat the one before.
TEST_F(SignInScreensTest, ExamsTickerMovesAWholePixelAtATime)
{
    // The screen's own line: the side panel's, for wide windows, is hidden.
    QQuickItem *line = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *each : current()->findChildren<QQuickItem *>(QStringLiteral("loginExamsTickerLine")))
            if (each->isVisible()) line = each;
        return line != nullptr;
    }, 60000));
    QList<qreal> seen;
    const QMetaObject::Connection watch =
        QObject::connect(view.get(), &QQuickWindow::afterAnimating, line, [&] { seen << line->x(); });
    // A dozen places of the line, each seen after the frame's animations ran.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QSet<qreal>(seen.cbegin(), seen.cend()).size() >= 12; }, 60000));
    QObject::disconnect(watch);
    const auto between = std::find_if(seen.cbegin(), seen.cend(), [](qreal x) { return x != std::round(x); });
    EXPECT_EQ(between, seen.cend()) << "the line stood at x = " << *between;
}

TEST_F(SignInScreensTest, ResetMethodPickerOffersEmailThenOtp)
{
    struct Case {
        bool fromEmail;
        QStringList nodes; // left to right
        const char *chosenAtFirst;
    } cases[] = {{false, {QStringLiteral("reset_method_email"), QStringLiteral("reset_method_otp")}, "reset_method_otp"},
                 {true, {QStringLiteral("reset_method_email")}, "reset_method_email"}};
    for (const Case &c : cases) {
        ASSERT_TRUE(sign_in_navigation::pushPlain(
            QStringLiteral("ForgotPasswordScreen"),
            {{QStringLiteral("fromEmail"), c.fromEmail},
             {QStringLiteral("identifier"), c.fromEmail ? QStringLiteral("asha@example.com") : QStringLiteral("98765 43210")}}));
        ASSERT_TRUE(waitForRoute(QStringLiteral("ForgotPasswordScreen")));
        QQuickItem *art = find("reset_illustration");
        ASSERT_NE(art, nullptr);
        // Repeater rows hang below the illustration as items, not as children.
        std::function<QQuickItem *(QQuickItem *, const QString &)> below = [&below](QQuickItem *item, const QString &name) -> QQuickItem * {
            if (item->objectName() == name) return item;
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *found = below(child, name)) return found;
            return nullptr;
        };
        // Order, labels, and the caption and check only on the chosen node.
        double lastX = -1;
        for (const QString &node : c.nodes) {
            auto *column = below(art, node + QStringLiteral("_column"));
            ASSERT_NE(column, nullptr) << node.toStdString();
            EXPECT_GT(column->x(), lastX) << "offered in order, left to right";
            lastX = column->x();
            const bool chosen = node == QLatin1String(c.chosenAtFirst);
            EXPECT_EQ(below(art, node + QStringLiteral("_label"))->property("text").toString(),
                      node.endsWith(QLatin1String("otp")) ? QStringLiteral("OTP on mobile") : QStringLiteral("Password by email"));
            EXPECT_EQ(below(art, node + QStringLiteral("_caption"))->isVisible(), chosen) << node.toStdString();
            EXPECT_EQ(below(art, node + QStringLiteral("_check"))->isVisible(), chosen);
        }
        if (c.nodes.size() == 1) {
            auto *column = below(art, c.nodes.first() + QStringLiteral("_column"));
            EXPECT_NEAR(column->x() + column->width() / 2, art->width() / 2, 1) << "a single node is centred";
        }
        // The illustration stands under the linked e-mail card, above the hint.
        auto *send = find("reset_send_button");
        ASSERT_NE(send, nullptr);
        EXPECT_LT(art->mapToScene({0, art->height()}).y(), send->mapToScene({0, 0}).y());
        if (!c.fromEmail) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return find("linked_email_card")->isVisible(); }, 20000));
            EXPECT_LT(find("linked_email_card")->mapToScene({0, 0}).y(), art->mapToScene({0, 0}).y());
            EXPECT_EQ(send->property("text").toString(), QStringLiteral("Send OTP"));
            grabBoth("10_reset_picker_mobile");
            // A tap on the e-mail node chooses it.
            auto *tap = below(art, QStringLiteral("reset_method_email_tap"));
            ASSERT_NE(tap, nullptr);
            const QPointF centre = tap->mapToScene(QPointF(tap->width() / 2, 20));
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre.toPoint());
            settle();
            EXPECT_TRUE(below(art, QStringLiteral("reset_method_email_caption"))->isVisible());
            EXPECT_FALSE(below(art, QStringLiteral("reset_method_otp_caption"))->isVisible());
            EXPECT_EQ(send->property("text").toString(), QStringLiteral("Send temporary password"));
        }
        AppRouter::instance().pop();
        settle();
    }
}
