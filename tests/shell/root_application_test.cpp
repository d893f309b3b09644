/*
 * Checks the application shell's lifecycle mapping, pause and resume handling, startup order,
 * theme preferences and router observers. The tests built on the fixture replace process-wide
 * hooks with lambdas that count or record calls, then drive the root object directly. Delayed work
 * is stepped through a manual clock, so exact delays can be tested without real waiting. Hooks are
 * installed before the root object is constructed, and the lambdas refer to locals of the test
 * body.
 */
#include <QJSEngine>
#include <QQmlEngine>

#include "core/router/app_router.h"
#include "main/root_application.h"
#include "persistence/shared_preference_manager.h"
#include "splash/splash_clock.h"
#include "support/test_env.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(RootLifecycle, WindowStatesMapOntoTheLifecycle)
{
    using S = LifecycleState;
    // Visibility can override the application state: an active application with a hidden window is
    // paused. The reverse holds too, since a suspended or hidden application is paused even while
    // its window is still Windowed.
    struct Case {
        Qt::ApplicationState app;
        QWindow::Visibility visibility;
        S state;
    } cases[] = {
        {Qt::ApplicationActive, QWindow::Windowed, S::resumed},
        {Qt::ApplicationActive, QWindow::FullScreen, S::resumed},
        // Another window took the focus: a running test must go on.
        {Qt::ApplicationInactive, QWindow::Windowed, S::inactive},
        {Qt::ApplicationInactive, QWindow::Minimized, S::paused},
        {Qt::ApplicationActive, QWindow::Hidden, S::paused},
        {Qt::ApplicationSuspended, QWindow::Windowed, S::paused},
        {Qt::ApplicationHidden, QWindow::Windowed, S::paused},
    };
    for (const Case &c : cases) EXPECT_EQ(root_lifecycle::stateFor(c.app, c.visibility), c.state);
}

class RootApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { RootApplication::hooks() = {}; }
    // Hooks outlive the test, but the locals their lambdas capture by reference do not, so they
    // are emptied before another test can call them.
    void TearDown() override { RootApplication::hooks() = {}; }
    test_env::Sandbox sandbox;
    ManualClock clock;
};

TEST_F(RootApplicationTest, PauseClearsImagesAndResumeRebuildsAfter100ms)
{
    int backgrounded = 0, resumed = 0, rebuilt = 0;
    RootApplication::hooks().onBackgrounded = [&] { ++backgrounded; };
    RootApplication::hooks().onResumed = [&] { ++resumed; };
    RootApplication root(clock);
    QObject::connect(&root, &RootApplication::rebuildRequested, [&] { ++rebuilt; });

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The cache is a shared singleton, so the count of 1 below also relies on it being empty when
    // the test starts.
    DecodedImageCache::instance().insert(QStringLiteral("a"), image);
    // Losing focus alone must neither fire the background hook nor drop images; only the step to
    // paused does both.
    root.setLifecycleState(LifecycleState::inactive);
    EXPECT_EQ(backgrounded, 0);
    EXPECT_EQ(DecodedImageCache::instance().count(), 1);
    root.setLifecycleState(LifecycleState::paused);
    EXPECT_EQ(backgrounded, 1);
    EXPECT_EQ(DecodedImageCache::instance().count(), 0);

    root.setLifecycleState(LifecycleState::resumed);
    EXPECT_EQ(resumed, 1);
    // Pins the delay from both sides: no rebuild at 99 ms, exactly one at 100 ms.
    clock.advance(99);
    EXPECT_EQ(rebuilt, 0);
    clock.advance(1);
    EXPECT_EQ(rebuilt, 1);
}

TEST_F(RootApplicationTest, StartupRunsOnceInOrderAndOpenEventFollowsTheQueue)
{
    QStringList calls;
    std::function<void()> queueDone;
    auto &h = RootApplication::hooks();
    // The splash keeper is not part of the hooks, so TearDown does not restore it. The exchange
    // installs the recorder and keeps the previous callable for the last line of the test.
    const std::function<void()> savedKeeper = std::exchange(
        nativeSplashKeeper(), [&] { calls << QStringLiteral("removeNativeSplash"); });
    h.removeLegacyDownloads = [&] { calls << QStringLiteral("legacy"); };
    h.reconcileDownloads = [&] { calls << QStringLiteral("reconcile"); };
    h.startPdfDownloads = [&] { calls << QStringLiteral("pdf"); };
    h.attachDownloadMigration = [&] { calls << QStringLiteral("migration"); };
    h.initUpdater = [&] { calls << QStringLiteral("updater"); };
    h.reportDevice = [&] { calls << QStringLiteral("device"); };
    h.startAppEvents = [&](std::function<void()> done) {
        calls << QStringLiteral("events");
        // Keeping the callback lets the test decide when the event queue finishes.
        queueDone = done;
    };
    h.recordAppOpen = [&] { calls << QStringLiteral("appOpen"); };

    RootApplication root(clock);
    QStringList steps;
    QObject::connect(&root, &RootApplication::stepStarted, [&](const QString &s) { steps << s; });
    root.runStartupSequence();
    // The second call must add nothing: a repeated step would break both exact list comparisons
    // below.
    root.runStartupSequence();
    EXPECT_EQ(steps, RootApplication::startupStepNames());
    // The updater is absent here because it runs only once the clock advances.
    EXPECT_EQ(calls, (QStringList{"legacy", "reconcile", "pdf", "migration", "device", "events"}));
    clock.advance(1000);
    EXPECT_EQ(calls.last(), QStringLiteral("updater"));
    queueDone();
    EXPECT_EQ(calls.last(), QStringLiteral("appOpen"));
    clock.advance(2000);
    EXPECT_EQ(calls.last(), QStringLiteral("removeNativeSplash"));
    nativeSplashKeeper() = savedKeeper;
}

TEST_F(RootApplicationTest, ThemePreference)
{
    struct Case {
        const char *stored;
        ThemeSettings::ThemeMode mode;
    } cases[] = {
        {"dark", ThemeSettings::ThemeMode::Dark},
        {"", ThemeSettings::ThemeMode::System},
        {"Dark", ThemeSettings::ThemeMode::System},
        {"purple", ThemeSettings::ThemeMode::System},
    };
    for (const Case &c : cases) {
        // Clears the mode left by the previous case, so Dark from the first row cannot leak into
        // the next.
        ThemeSettings::instance().reset();
        SharedPreferenceManager().setString(QStringLiteral("themeMode"), QString::fromLatin1(c.stored));
        // Matching is case-sensitive: "dark" selects Dark, while "Dark" and the unknown "purple"
        // give System.
        RootApplication::reloadUserThemePrefs();
        EXPECT_EQ(ThemeSettings::instance().themeMode(), c.mode) << c.stored;
    }
    ThemeSettings::instance().reset();
    // A device scale below 1 is raised to 1.0, whereas 1.5 passes through unchanged.
    ThemeSettings::instance().setDeviceTextScale(0.8);
    EXPECT_DOUBLE_EQ(ThemeSettings::instance().textScale(), 1.0);
    ThemeSettings::instance().setDeviceTextScale(1.5);
    EXPECT_DOUBLE_EQ(ThemeSettings::instance().textScale(), 1.5);
    ThemeSettings::instance().reset();
}

TEST_F(RootApplicationTest, ObserversPluggedInTheirSlots)
{
    AppRouter router;
    RootApplication::installObservers(router);
    // Walks the slots by index, so a newly added slot is covered once the count includes it; a
    // failure prints the empty slot's index.
    for (std::size_t i = 0; i < kObserverSlotCount; ++i)
        EXPECT_NE(router.observer(ObserverSlot(i)), nullptr) << i;
}
