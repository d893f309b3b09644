/*
 * Ties the router, the main window and the start-up hooks to one application object. The first
 * swapped frame of the attached window starts a fixed sequence of steps, where work owned by other
 * subsystems runs through the shared hook table. Window visibility and the application state are
 * folded into one lifecycle state, and each change of it is published and runs the matching hooks.
 * The haptics observer depends on the window too: until one is attached it finds no page and
 * reports nothing.
 */
#include "main/root_application.h"

#include "utils/provider/app_lifecycle.h"

#include "analytics/app_events_observer.h"
#include "analytics/crash_route_observer.h"
#include "core/router/app_links_handler.h"
#include "core/router/app_router.h"
#include "core/router/navigation_host.h"
#include "core/router/page_route_observer.h"
#include "core/router/pending_links.h"
#include "network/api_manager.h"
#include "network/route_request_scope.h"
#include "persistence/user_data_helper.h"
#include "splash/splash_clock.h"
#include "utils/glass/glass_adaptive_tuner.h"
#include "utils/haptics/app_haptics.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/logging/logging_manager.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"

#include <QGuiApplication>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {

// The splash and updater delays count from the start-up sequence, so from the first frame, not
// from process start; the rebuild delay counts from each change to resumed.
constexpr qint64 kNativeSplashDelayMs = 3000;
constexpr qint64 kUpdaterDelayMs = 1000;
constexpr qint64 kResumeRebuildDelayMs = 100;

class GlassTierRouteObserver : public RouteObserver {
public:
    void didPush(const RouteInfo &route, const RouteInfo *) override
    {
        if (route.isPageRoute) GlassTierObserver().didPush();
    }
};

// The haptics observer keeps the page items themselves; the navigation host
// builds a page just after the router reports it, so the push is passed on
// once the event loop comes round.
class HapticsRouteObserver : public RouteObserver {
public:
    void didPush(const RouteInfo &route, const RouteInfo *) override
    {
        if (!route.isPageRoute) return;
        // The key is copied because the route is only a reference and the queued call runs after
        // this method has returned.
        const quint64 key = route.key;
        QMetaObject::invokeMethod(
            qApp,
            [this, key] {
                if (QObject *page = pageFor(key)) {
                    m_pages.insert(key, page);
                    AppHapticsObserver::didPush(page);
                }
            },
            Qt::QueuedConnection);
    }
    void didPop(const RouteInfo &route, const RouteInfo *) override { forget(route, &AppHapticsObserver::didPop); }
    void didRemove(const RouteInfo &route, const RouteInfo *) override
    {
        forget(route, &AppHapticsObserver::didRemove);
    }
    void didReplace(const RouteInfo *newRoute, const RouteInfo *oldRoute) override
    {
        if (oldRoute) forget(*oldRoute, &AppHapticsObserver::didRemove);
        if (newRoute) didPush(*newRoute, nullptr);
    }

    QPointer<QQuickItem> root;

private:
    QObject *pageFor(quint64 key) const
    {
        if (!root) return nullptr;
        // Every host under the window's content item is asked, and the first one holding a page
        // for the key wins.
        for (auto *host : root->findChildren<NavigationHostController *>())
            if (QQuickItem *page = host->pageFor(key)) return page;
        return nullptr;
    }
    void forget(const RouteInfo &route, void (*report)(QObject *))
    {
        // A route whose page was never found, or whose page is already destroyed, gives a null
        // pointer here and is not reported. Taking the entry also ensures that a page is reported
        // as gone at most once per push.
        const QPointer<QObject> page = m_pages.take(route.key);
        if (page) report(page);
    }
    QHash<quint64, QPointer<QObject>> m_pages;
};

GlassTierRouteObserver &glassTierRouteObserver()
{
    // A function-local static, because the router is handed the bare address and the object has to
    // outlive that use.
    static GlassTierRouteObserver observer;
    return observer;
}

HapticsRouteObserver &hapticsRouteObserver()
{
    static HapticsRouteObserver observer;
    return observer;
}

void runHook(const std::function<void()> &hook)
{
    // Calling an empty std::function throws, so an unfilled hook has to be caught here.
    if (hook) hook();
}

} // namespace

namespace root_lifecycle {

// setLifecycleState casts between the two enums by number; reordering either one alone would
// publish the wrong state, so it stops the build instead.
static_assert(int(LifecycleState::resumed) == int(AppLifecycle::State::resumed)
                  && int(LifecycleState::inactive) == int(AppLifecycle::State::inactive)
                  && int(LifecycleState::hidden) == int(AppLifecycle::State::hidden)
                  && int(LifecycleState::paused) == int(AppLifecycle::State::paused)
                  && int(LifecycleState::detached) == int(AppLifecycle::State::detached),
              "the screens' lifecycle states are the root's");

LifecycleState stateFor(Qt::ApplicationState appState, QWindow::Visibility visibility)
{
    // Visibility is tested before the application state: a minimised window is paused even while
    // the application still counts as active.
    if (visibility == QWindow::Minimized || visibility == QWindow::Hidden) return LifecycleState::paused;
    switch (appState) {
    case Qt::ApplicationSuspended:
    case Qt::ApplicationHidden:
        return LifecycleState::paused;
    case Qt::ApplicationInactive:
        return LifecycleState::inactive;
    case Qt::ApplicationActive:
        break;
    }
    return LifecycleState::resumed;
}

} // namespace root_lifecycle

StartupHooks &RootApplication::hooks()
{
    static StartupHooks hooks;
    return hooks;
}

QStringList RootApplication::startupStepNames()
{
    // Kept by hand in step with the step() calls in runStartupSequence; a step added, renamed or
    // moved there must change here as well.
    return {QStringLiteral("nativeSplash"),     QStringLiteral("userSession"),
            QStringLiteral("crashContext"),     QStringLiteral("glassTuner"),
            QStringLiteral("legacyDownloads"),  QStringLiteral("reconcileDownloads"),
            QStringLiteral("pdfDownloads"),     QStringLiteral("downloadMigration"),
            QStringLiteral("appLinks"),         QStringLiteral("updater"),
            QStringLiteral("httpClient"),       QStringLiteral("deviceReport"),
            QStringLiteral("appEvents")};
}

RootApplication::RootApplication(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    if (qApp) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &RootApplication::updateFromWindow);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            // Set before the change to detached, so that windows hiding during shutdown cannot
            // move the state back to paused through updateFromWindow.
            m_quitting = true;
            setLifecycleState(LifecycleState::detached);
        });
    }
}

RootApplication::~RootApplication() { runHook(hooks().onDisposed); }

void RootApplication::installObservers(AppRouter &router)
{
    router.setObserver(ObserverSlot::requestScope, &RouteRequestScope::instance());
    router.setObserver(ObserverSlot::pageRoute, &pageRouteObserver());
    router.setObserver(ObserverSlot::appEvents, &appEventsObserver());
    router.setObserver(ObserverSlot::crashRoute, &crashRouteObserver());
    router.setObserver(ObserverSlot::glassTier, &glassTierRouteObserver());
    router.setObserver(ObserverSlot::haptics, &hapticsRouteObserver());
}

bool RootApplication::reloadUserThemePrefs() { return ThemeSettings::instance().reloadStoredMode(); }

void RootApplication::runStartupSequence()
{
    // The flag is raised before any step runs, so a second frame, a second window or a direct call
    // cannot start the sequence again.
    if (m_startupRan) return;
    m_startupRan = true;
    const StartupHooks &h = hooks();
    // The signal goes out before the step's work, so it tells that a step began, not that it
    // succeeded.
    auto step = [this](const char *name) { emit stepStarted(QString::fromLatin1(name)); };

    step("nativeSplash");
    m_clock.callLater(kNativeSplashDelayMs, this, [] { removeNativeSplash(); });
    step("userSession");
    UserDataHelper::getInstance();
    step("crashContext");
    CrashContext::start();
    step("glassTuner");
    GlassAdaptiveTuner::getInstance().start();
    step("legacyDownloads");
    runHook(h.removeLegacyDownloads);
    step("reconcileDownloads");
    runHook(h.reconcileDownloads);
    step("pdfDownloads");
    runHook(h.startPdfDownloads);
    step("downloadMigration");
    runHook(h.attachDownloadMigration);
    step("appLinks");
    AppLinksHandler::instance().init(PendingLinks::instance());
    step("updater");
    // The hook is looked up when the delay ends, so one installed within that second is still
    // used.
    m_clock.callLater(kUpdaterDelayMs, this, [] { runHook(hooks().initUpdater); });
    step("httpClient");
    ApiManager::getInstance();
    step("deviceReport");
    runHook(h.reportDevice);
    step("appEvents");
    if (h.startAppEvents) {
        // The queue may finish after this object is gone; the guarded pointer then drops the
        // app-open event.
        QPointer<RootApplication> self(this);
        h.startAppEvents([self] {
            if (self) runHook(hooks().recordAppOpen);
        });
    } else {
        // With no queue to wait for, the app-open event is recorded at once.
        runHook(h.recordAppOpen);
    }
}

void RootApplication::attachWindow(QQuickWindow *window)
{
    m_window = window;
    if (!window) return;
    hapticsRouteObserver().root = window->contentItem();
    connect(window, &QWindow::visibilityChanged, this, &RootApplication::updateFromWindow);
    // The connection is only known after connect returns, yet the lambda needs it to disconnect
    // itself, so both share it through the pointer.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(window, &QQuickWindow::frameSwapped, this, [this, once] {
        disconnect(*once);
        runStartupSequence();
    });
}

void RootApplication::updateFromWindow()
{
    if (m_quitting) return;
    // Without a window, Windowed stands in, which leaves the application state alone to decide.
    const QWindow::Visibility visibility = m_window ? m_window->visibility() : QWindow::Windowed;
    setLifecycleState(root_lifecycle::stateFor(QGuiApplication::applicationState(), visibility));
}

void RootApplication::setLifecycleState(LifecycleState state)
{
    // The state starts as resumed, so a first update to resumed runs no hook and asks for no
    // rebuild.
    if (state == m_state) return;
    m_state = state;
    // The same states, for the screens that react to them (a running test).
    AppLifecycle::instance().publish(static_cast<AppLifecycle::State>(state));
    switch (state) {
    case LifecycleState::paused:
    case LifecycleState::detached:
        // Going from paused to detached is a change as well, so this hook can run twice in a row
        // and has to bear it.
        runHook(hooks().onBackgrounded);
        DecodedImageCache::instance().clear();
        break;
    case LifecycleState::resumed: {
        // Reached from inactive too: losing and regaining focus runs this hook and requests a
        // rebuild 100 ms later, though onBackgrounded never ran.
        runHook(hooks().onResumed);
        QPointer<RootApplication> self(this);
        m_clock.callLater(kResumeRebuildDelayMs, this, [self] {
            if (self) emit self->rebuildRequested();
        });
        break;
    }
    // Losing focus keeps the decoded images, since the window may still be in view.
    case LifecycleState::inactive:
    case LifecycleState::hidden:
        break;
    }
}

#include "moc_root_application.cpp"
