#pragma once

// The real program in this process: the composition root, the root screen,
// the splash, the router and the real screens, offscreen, against the
// loopback service serving the sample data. Nothing here installs a hook:
// what the program installs is what the tests see.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "support/picture_reader.h"
#include "analytics/app_events_manager.h"
#include "analytics/app_events_observer.h"
#include "core/constants/settings.h"
#include "core/objectbox/objectbox_service.h"
#include "core/router/app_router.h"
#include "core/router/navigation_host.h"
#include "core/socket/socketio_client.h"
#include "main/app_entry.h"
#include "network/api_manager.h"
#include "network/interceptors.h"
#include "network/route_request_scope.h"
#include "persistence/user_data_helper.h"
#include "repository/course_repository.h"
#include "repository/onboarding_repository.h"
#include "screens/challenge_screen/candidate_match_state.h"
#include "splash/splash_clock.h"
#include "splash/splash_gate.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/download_manager/pdf_vault.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"
#include "support/qml_warnings.h"
#include "support/quick_input.h"
#include "support/skipping_clock.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/layout_choice_prompt.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/theme/app_colors_qml.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/app_language.h"
#include "view_model/books_view_model.h"
#include "view_model/course_list_view_model.h"
#include "view_model/onboarding_view_model.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace program_fixture {

inline const QString kSampleService = test_paths::source("/tests/data/service");

class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The world scripts/run shows: the sample files and the answers that
        // depend on what the student did (pauses, submissions, notes). A
        // test's own routes are added later and win over the world's.
        service.serveFolder(kSampleService);
        world.emplace(service, worldOptions);
        apiHost.emplace("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
        // The quiz-challenge host is served from challenge/ of the sample folder.
        challengeHost.emplace("ZOLVANI_CHALLENGE_HOST_URL", (service.baseUrl() + QStringLiteral("/challenge")).toUtf8());
        mathHost.emplace("ZOLVANI_MATH_WORKOUT_HOST_URL", (service.baseUrl() + QStringLiteral("/maths")).toUtf8());
        Settings::reload();
        // The splash then shows its last frame only, so the start is quick;
        // its hold on that frame, a pause for the student's eye, passes
        // without idle time here.
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
        SplashClock::setDefaultClock(&splashClock());
        // A lost connection is tried again at once: the back-off between
        // attempts passes in order, without idle time.
        SocketIoClient::setDefaultClock(&socketClock());
        // The challenge's versus scene and countdown pass in order, without
        // idle time.
        CandidateMatchState::setDefaultClock(&matchClock());
        // A toast stays up until a test lets its time pass (passToastTime):
        // a check of its text never races its end.
        ToastController::instance().setClock(&toastClock());
        ObjectBoxService::setDirectoryOverride(storeRoot.filePath(QStringLiteral("objectbox")));
        resetProcessState();
    }

    void TearDown() override
    {
        // The program's QML says nothing while it runs: a warning is a
        // binding loop, a missing type or a failed load the student may see.
        EXPECT_TRUE(qmlWarnings.lines().isEmpty()) << qPrintable(qmlWarnings.lines().join(QLatin1Char('\n')));
        if (view) picture_reader::awaitStarted(*view->engine());
        view.reset();
        // A page that closed with the window stores what it still held (a
        // reading language chosen a moment ago) once the service has it: in
        // this test's store, not in the next one's.
        EXPECT_TRUE(waitUntil([] { return app_language::savesUnderWay() == 0; }, 20000)) << "a language save did not end";
        app_entry::shutDown();
        ApiManager::getInstance().networkAccessManager().clearConnectionCache();
        resetProcessState();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
        ThemeSettings::instance().reset();
        SplashClock::setDefaultClock(nullptr);
        splashClock().reset();
        SocketIoClient::setDefaultClock(nullptr);
        socketClock().reset();
        CandidateMatchState::setDefaultClock(nullptr);
        matchClock().reset();
        ToastController::instance().reset();
        ToastController::instance().setClock(nullptr);
        apiHost.reset();
        challengeHost.reset();
        mathHost.reset();
        Settings::reload();
    }

    static test_env::SkippingClock &splashClock()
    {
        static test_env::SkippingClock clock;
        return clock;
    }

    static test_env::SkippingClock &socketClock()
    {
        static test_env::SkippingClock clock;
        return clock;
    }

    static test_env::SkippingClock &matchClock()
    {
        static test_env::SkippingClock clock;
        return clock;
    }

    static ManualClock &toastClock()
    {
        static ManualClock clock;
        return clock;
    }

    // The lifetime of every toast on display passes (a minute is longer than
    // any of them stays): they close as they do for the student.
    static void passToastTime() { toastClock().advance(60000); }

    // What one process keeps between tests, back to a fresh start.
    static void resetProcessState()
    {
        appRouter().resetForTest();
        appEventsObserver().reset();
        SplashNavigator::instance().resetForTest();
        RouteRequestScope::instance().reset();
        UnauthorizedInterceptor::resetShared();
        ApiManager::resetInstance();
        // Before the store closes: the manager's rows live there.
        PdfDownloadManager::resetInstance();
        HlsVideoDownloadManager::resetInstance();
        DesktopPdfStore::resetForTests();
        AppEventsManager::resetInstance();
        ObjectBoxService::resetInstance();
        OnboardingViewModel::resetInstance();
        OnboardingRepository::resetInstance();
        // Its shared requests may still wait on the network manager just
        // reset, whose answers never come: a later test would join them.
        CourseListViewModel::getInstance().reset();
        // The library's lists and shared loads belong to the test before.
        BooksViewModel::getInstance().clearData();
        // Addresses of classes fetched ahead point at the test before's
        // service, gone by now: a class played from them would not load.
        CourseRepository::getInstance().clearPrefetched();
        LayoutChoicePrompt::instance().forgetWaiting();
    }

    void startProgram()
    {
        view = std::make_unique<QQuickView>();
        view->resize(480, 820);
        app_entry::run(*view);
        ASSERT_TRUE(view->rootObject()) << "the root screen did not load";
        view->show();
    }

    // The route is on top and a frame has shown its page.
    bool waitForRoute(const QString &name, int timeoutMs = 20000)
    {
        const auto reached = [&] { return appRouter().currentRouteName() == name; };
        return waitUntil(reached, timeoutMs) && nextFrame() && reached();
    }

    // A frame the window draws from now on (none comes while it is hidden).
    bool nextFrame()
    {
        if (!view || !view->isExposed()) return true;
        bool drawn = false;
        const auto watch = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] { drawn = true; });
        view->update();
        const bool shown = waitUntil([&] { return drawn; });
        QObject::disconnect(watch);
        return shown;
    }

    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
    {
        return test_env::waitFor(condition, timeoutMs);
    }

    QQuickItem *currentPage() const
    {
        auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        return host ? host->property("currentPage").value<QQuickItem *>() : nullptr;
    }

    // Starts a mock test that allows both layouts from the page on top, as a
    // test list's start button does: the layout choice opens.
    void startTestOfBothLayouts(const QString &testId) const
    {
        TestLaunch launch;
        launch.context = currentPage();
        launch.pattern = TestPattern::both;
        launch.testId = testId;
        launch.testType = QStringLiteral("mock");
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    }

    // The visible item of that name under `root` (the current page by default).
    // The wait ends when it shows; its limit, the route's, only bounds a
    // failure: on two loaded cores a sheet made for the first time (its QML
    // compiled then) took longer than five seconds to show.
    QQuickItem *find(const QString &name, QQuickItem *root = nullptr, int timeoutMs = 20000) const
    {
        QQuickItem *found = nullptr;
        waitUntil([&] { return (found = test_env::findVisibleItem(root ? root : currentPage(), name)); }, timeoutMs);
        return found;
    }

    // Draws the whole window again once the theme's fade has ended (the
    // root's page colour, which the window clears to, is the theme's; a page
    // may have a colour of its own): the
    // software renderer repaints only what it marked dirty, and a size change
    // makes it draw everything; cached layers draw a frame late.
    void repaint()
    {
        QObject *root = view->rootObject();
        if (QObject *colors = qmlAttachedPropertiesObject<AppColorsQml>(root, false))
            EXPECT_TRUE(waitUntil([&] {
                return root->property("pageColor").value<QColor>().rgba() == colors->property("surface").value<QColor>().rgba()
                       && view->color().rgba() == colors->property("surface").value<QColor>().rgba();
            })) << "the theme's fade did not end";
        const QSize size = view->size();
        view->resize(size + QSize(1, 0));
        view->resize(size);
        int frames = 0;
        const auto counter = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] { ++frames; });
        waitUntil([&] {
            view->update();
            return frames >= 3;
        }, 3000);
        QObject::disconnect(counter);
    }

    // The frames the window draws in `ms` once the page has come to rest:
    // none while nothing a student can see moves.
    int framesAtRest(int ms = 700)
    {
        atRest();
        QTest::qWait(300); // the last frames of what has just moved
        int frames = 0;
        const auto counter = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] { ++frames; });
        QTest::qWait(ms);
        QObject::disconnect(counter);
        return frames;
    }

    // Saves the window light and dark at each width (860 px high) as
    // build/…/grabs/<area>/<name>_<width>_light.png and _dark.png, then
    // gives the window its size back.
    void grabThemes(const QString &area, const QString &name, std::initializer_list<int> widths)
    {
        const QSize size = view->size();
        for (const int width : widths) {
            view->resize(width, 860);
            grabThemes(area, QStringLiteral("%1_%2").arg(name).arg(width));
        }
        view->resize(size);
        repaint();
    }

    // Saves the window light and dark as build/…/grabs/<area>/<name>_light.png
    // and _dark.png, and leaves the light theme on.
    void grabThemes(const QString &area, const QString &name)
    {
        for (const bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            repaint();
            const QString file = test_grabs::path(area, name + (dark ? "_dark" : "_light"));
            EXPECT_TRUE(test_grabs::save(view->grabWindow(), file)) << file.toStdString();
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        repaint();
    }

    void type(QQuickItem *field, const QString &text)
    {
        field->forceActiveFocus();
        test_env::typeText(view.get(), text);
    }

    // Takes the row `key` ("copyText", "saveImage", …) of the share dialog
    // once it is up, by keyboard: the dialog hands the keys to its first row,
    // Down walks the rows, Enter takes one. True once the dialog has gone.
    bool chooseShareRow(const QString &key)
    {
        const QString wanted = QStringLiteral("shareRow_") + key;
        if (!find(wanted, view->contentItem(), 20000)) return false;
        if (!waitUntil([&] {
                const QQuickItem *focused = view->activeFocusItem();
                return focused && focused->objectName().startsWith(QStringLiteral("shareRow_"));
            }))
            return false;
        for (int step = 0; step < 6; ++step) {
            const QQuickItem *focused = view->activeFocusItem();
            if (focused && focused->objectName() == wanted) {
                QTest::keyClick(view.get(), Qt::Key_Return);
                return waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("shareDialog")); });
            }
            QTest::keyClick(view.get(), Qt::Key_Down);
        }
        return false;
    }

    // Clicks the middle of `item` once it has stopped moving (sheets slide in).
    bool click(QQuickItem *item) { return test_env::clickSettled(view.get(), item); }

    // The page stack at rest: no page sliding in or out (it takes no input
    // meanwhile).
    bool atRest(int timeoutMs = 5000)
    {
        auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        // A page that waits for its first answers is not on the stack yet
        // (at most a moment): the stack is at rest once it is.
        auto *controller = host ? host->findChild<NavigationHostController *>() : nullptr;
        return waitUntil([&] {
            return host && !host->property("busy").toBool() && !(controller && controller->holding());
        }, timeoutMs);
    }

    // The route is on top and its page has finished sliding in.
    bool arrive(const QString &route, int timeoutMs = 20000)
    {
        return waitForRoute(route, timeoutMs) && atRest(timeoutMs);
    }

    // Taps `item` and waits for `done`; a tap that a list took for the start
    // of a drag is repeated once. A toast over the item's place lets the tap through.
    bool tapUntil(QQuickItem *item, const std::function<bool()> &done, int timeoutMs = 8000)
    {
        if (!item) return false;
        // The stack takes no taps while a page comes or goes (the shell
        // fading in after start-up too): tap once it has settled.
        atRest();
        for (int attempt = 0; attempt < 2; ++attempt) {
            click(item);
            if (waitUntil(done, attempt == 0 ? 3000 : timeoutMs)) return true;
        }
        return false;
    }

    // The page stack takes no input while a page slides in or out: a
    // student's tap then is lost too, so tap once it has settled.
    void tapSettled(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointer<QQuickItem> alive = item;
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        ASSERT_TRUE(waitUntil([&] { return host && !host->property("busy").toBool(); }, 20000));
        ASSERT_TRUE(alive) << "the item went before it could be tapped";
        ASSERT_TRUE(click(item)) << "the item went before it could be tapped";
    }

    // Taps the visible item named `name` on the current page, once the page
    // has settled, until `done`, for taps that may be repeated (a tab). The
    // item is looked up again for each try: a row a later answer builds again
    // (a tab that arrives) takes away the item found before it.
    bool tapNamedUntil(const QString &name, const std::function<bool()> &done, int timeoutMs = 8000)
    {
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > timeoutMs) return false;
            if (!waitUntil([&] { return host && !host->property("busy").toBool(); }, 5000)) return false;
            const QPointer<QQuickItem> item = find(name, nullptr, 1000);
            if (item) test_env::scrollIntoView(item);
            if (item && click(item)) waitUntil(done, 1500);
        }
        return true;
    }

    // Opens the shell's section `index` (2 is the tests tab) by its tile.
    // The tile's tap does not always reach its handler in an offscreen
    // window; its state holder then takes the same call the tap makes.
    void openSection(int index)
    {
        QQuickItem *tile = find(QStringLiteral("sectionTile%1").arg(index));
        ASSERT_NE(tile, nullptr);
        click(tile);
        if (!tile->property("current").toBool()) {
            QObject *frame = nullptr;
            for (QObject *child : find(QStringLiteral("homeScreen"))->children())
                if (QLatin1String(child->metaObject()->className()) == QLatin1String("HomeFrameState")) frame = child;
            ASSERT_NE(frame, nullptr);
            QMetaObject::invokeMethod(frame, "selectTile", Q_ARG(int, index));
        }
        ASSERT_TRUE(waitUntil([&] { return tile->property("current").toBool(); }));
    }

    // From the phone-number screen, through the code screen, into the shell.
    void signInByCode(const QString &mobile, const QString &code)
    {
        ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"))) << appRouter().currentRouteName().toStdString();
        QQuickItem *entry = find(QStringLiteral("entry_input_field"));
        ASSERT_NE(entry, nullptr);
        type(entry, mobile);
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitForRoute(QStringLiteral("AuthenticationRoute")));
        QQuickItem *codeField = find(QStringLiteral("login_otp_input"));
        ASSERT_NE(codeField, nullptr);
        type(codeField, code);
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew"))) << appRouter().currentRouteName().toStdString();
    }

    void storeSession(const QString &userId, const QString &firstName, const QString &token)
    {
        UserDetailsData user;
        user.userId = userId;
        user.firstName = firstName;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        test_env::wait(UserDataHelper::getInstance().saveAuthToken(token));
    }

    // The requests the service received on `path` whose body holds `text`.
    int requestsHolding(const QString &path, const QByteArray &text) const
    {
        int count = 0;
        for (const fake_api::RecordedRequest &request : service.requestsTo(path))
            if (request.body.contains(text)) ++count;
        return count;
    }

    test_env::Sandbox sandbox;
    QTemporaryDir storeRoot;
    // Before the service: its routes call into the world until the service
    // has stopped, so the world goes after it.
    std::optional<fake_api::SampleWorld> world;
    // Set before SetUp: a road that plays classes gives the made media.
    fake_api::SampleWorld::Options worldOptions;
    fake_api::FakeApiService service;
    std::optional<test_env::ScopedEnv> apiHost;
    std::optional<test_env::ScopedEnv> challengeHost;
    std::optional<test_env::ScopedEnv> mathHost;
    std::unique_ptr<QQuickView> view;
    test_env::QmlWarnings qmlWarnings;
};

} // namespace program_fixture
