// The whole program in this process: the real root, splash, router and
// screens, offscreen, against the loopback service with its sample data.
// A stored session reaches the shell; without one the student lands on the
// phone-number screen and signs in by typing a number and a code.
#include "core/router/pending_links.h"
#include "screens/onboarding/sign_in_steps.h"
#include "splash/splash_art.h"
#include "support/grabs.h"
#include "support/program_fixture.h"
#include "support/rich_text_keys.h"
#include "view_model/test_ranking_screen_state.h"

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

// A turn of the theme fades the window's colour for a student who likes
// motion; under reduce-motion the new colour is there at once.
TEST_F(AppStart, ATurnOfTheThemeFadesTheWindowOnlyWithMotion)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    QObject *root = view->rootObject();
    QObject *colors = qmlAttachedPropertiesObject<AppColorsQml>(root, false);
    ASSERT_NE(colors, nullptr);
    const auto pageColorIsTheThemes = [&] {
        return root->property("pageColor").value<QColor>() == colors->property("surface").value<QColor>();
    };
    ASSERT_TRUE(waitUntil(pageColorIsTheThemes));

    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Dark);
    EXPECT_TRUE(pageColorIsTheThemes()) << "under reduce-motion the colour changes at once";

    ThemeSettings::instance().setReduceMotion(false);
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    EXPECT_FALSE(pageColorIsTheThemes()) << "with motion the colour fades";
    EXPECT_TRUE(waitUntil(pageColorIsTheThemes));
}

TEST_F(AppStart, ATestOpenedByALinkAtTheStartIsPausedIntoTheShell)
{
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_TRUE(PendingLinks::instance().offer(
        service.baseUrl() + QStringLiteral("/start-test-ranking-old/ssc-cgl-tier1-mock-01?packageId=ssc-cgl-pack")));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("StartTestScreenTestRanking"))) << appRouter().currentRouteName().toStdString();
    StartTestScreenTestRankingState *test = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        test = currentPage() ? currentPage()->findChild<StartTestScreenTestRankingState *>(QStringLiteral("testState")) : nullptr;
        return test && !test->isLoading();
    }));
    ASSERT_TRUE(test->isQuestionAvailable());
    // By keys: the back action asks, Enter pauses; the student lands on a page.
    ASSERT_TRUE(atRest());
    view->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return view->isActive(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QObject *ask = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        ask = currentPage() ? currentPage()->findChild<QObject *>(QStringLiteral("pauseDialog")) : nullptr;
        return ask && ask->property("opened").toBool();
    })) << "the back action did not ask";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew"))) << appRouter().currentRouteName().toStdString();
    EXPECT_EQ(appRouter().depth(), 1);
    QQuickItem *page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // Shown, not left transparent by the fade the test's page cut short.
    EXPECT_TRUE(waitUntil([&] { return page->opacity() == 1.0; }, 20000)) << page->opacity();
    ASSERT_TRUE(atRest());
    test_env::awaitFrames(3);
    EXPECT_TRUE(test_grabs::save(view->grabWindow(), test_grabs::path(QStringLiteral("integration"), QStringLiteral("paused_from_a_link"))));
}

// A window first shown late (started hidden, or on another desktop) plays
// nothing while hidden: its splash and its routing wait for its first frame.
// Once it shows, the splash plays and lets its seal go with it: none of the
// seal's megabytes stay for the rest of the run.
TEST_F(AppStart, AWindowShownLatePlaysItsSplashThenKeepsNoSeal)
{
    view = std::make_unique<QQuickView>();
    view->resize(480, 820);
    app_entry::run(*view);
    ASSERT_TRUE(view->rootObject()) << "the root screen did not load";
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->rootObject()->property("firstFrameShown").toBool());
    EXPECT_NE(appRouter().currentRouteName(), QLatin1String("PhoneNumberRoute")) << "the splash played while hidden";
    const auto noneKept = [] {
        const QStringList names = splash_art::sealImages();
        return std::none_of(names.cbegin(), names.cend(),
                            [](const QString &name) { return splash_art::kept(name, splash_art::kImagePx); });
    };
    view->show();
    ASSERT_TRUE(waitUntil([&] { return view->rootObject()->property("firstFrameShown").toBool(); }, 20000));
    ASSERT_TRUE(waitUntil([] { return appRouter().currentRouteName() == QLatin1String("PhoneNumberRoute"); }, 30000))
        << appRouter().currentRouteName().toStdString();
    EXPECT_TRUE(waitUntil(noneKept, 20000)) << "the seal outlived its splash";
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
    // The header names the page short; the document's own title stands above its text.
    EXPECT_EQ(header->property("title").toString(), QStringLiteral("Privacy"));
    QQuickItem *title = find(QStringLiteral("legalHeroTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Privacy Policy"));
    EXPECT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
}

// From the number's field the keyboard reaches the two legal links under
// it, each opening its own page by Enter, and Tab leaves them for what follows.
TEST_F(AppStart, TheLegalLinksOfThePhoneNumberScreenOpenByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    QQuickWindow *window = view.get();
    const struct {
        const char *address;
        const char *header;
        const char *title;
    } links[] = {{"terms", "Terms", "Terms and Conditions"}, {"privacy", "Privacy", "Privacy Policy"}};
    for (const auto &link : links) {
        SCOPED_TRACE(link.address);
        QQuickItem *legal = find(QStringLiteral("loginLegalLinks"));
        QQuickItem *entry = find(QStringLiteral("entry_input_field"));
        ASSERT_TRUE(legal && entry);
        ASSERT_TRUE(test_env::waitFor([&] { return rich_text_keys::addressesOf(legal) == QStringList{"terms", "privacy"}; }));
        entry->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(rich_text_keys::tabTo(window, legal));
        if (QString::fromLatin1(link.address) == QLatin1String("privacy")) QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_TRUE(test_env::waitFor([&] { return rich_text_keys::onLink(window, legal, link.address); }))
            << rich_text_keys::onLink(window, legal, link.address).message();
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *header = find(QStringLiteral("zvAccountHeader"));
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(test_env::waitFor([&] { return header->property("title").toString() == QLatin1String(link.header); }))
            << header->property("title").toString().toStdString();
        QQuickItem *title = find(QStringLiteral("legalHeroTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QLatin1String(link.title));
        EXPECT_TRUE(appRouter().maybePop());
        ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    }
    // Past the last link Tab goes on to the next control, and Shift+Tab
    // from there comes back to the last link.
    QQuickItem *legal = find(QStringLiteral("loginLegalLinks"));
    find(QStringLiteral("entry_input_field"))->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rich_text_keys::tabTo(window, legal));
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_NE(window->activeFocusItem(), rich_text_keys::linksOf(legal));
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(rich_text_keys::onLink(window, legal, QStringLiteral("privacy")));
}

} // namespace app_start_test
