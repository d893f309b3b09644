#include "main/app_entry.h"

#include "analytics/app_events.h"
#include "analytics/app_events_manager.h"
#include "analytics/device_report.h"
#include "core/router/app_router.h"
#include "core/socket/socket_event.h"
#include "model/channel/chat_models.h"
#include "core/router/screen_registry.h"
#include "main/pending_links.h"
#include "main/root_application.h"
#include "utils/haptics/app_haptics.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/time/clock.h"
#include "utils/logging/logging_manager.h"
#include "utils/logout/logout_utils.h"

#include <QQmlEngine>
#include <QQuickView>

namespace app_entry {

QUrl rootQmlUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/main/Main.qml")); }

void registerShellScreens()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    const QString base = QStringLiteral("qrc:/qt/qml/Zolvani/");
    registry.registerScreen(QStringLiteral("SplashRoute"), QUrl(base + QStringLiteral("splash/SplashScreen.qml")));
    registry.registerScreen(QStringLiteral("MainRouteNew"),
                            QUrl(base + QStringLiteral("screens/main_screen_new/MainScreenNew.qml")));
    registry.registerScreen(QStringLiteral("HomeRoute"), QUrl(base + QStringLiteral("screens/home_screen/HomeScreen.qml")));
    registry.registerScreen(QStringLiteral("StandaloneCourseRoute"),
                            QUrl(base + QStringLiteral("screens/home_screen/standalone/StandaloneCoursePage.qml")));
    registry.registerScreen(QStringLiteral("StandaloneLearnRoute"),
                            QUrl(base + QStringLiteral("screens/home_screen/standalone/StandaloneLearnPage.qml")));
    registry.registerScreen(
        QStringLiteral("CourseNestedHomeRoute"),
        QUrl(base + QStringLiteral("screens/home_screen/nested_tabs/course_nested_tabs/CourseNestedHomeTab.qml")));
    // Plain pages, opened by their screen's name.
    registry.registerScreen(QStringLiteral("LegalDocumentScreen"),
                            QUrl(base + QStringLiteral("screens/legal/LegalDocumentScreen.qml")));
}

void installRecordReaders()
{
    socket_events::setMessageCheck(&Message::isReadable);
}

namespace {

// The start-up steps of the subsystems that are built, plugged into the root.
void plugStartupHooks()
{
    StartupHooks &hooks = RootApplication::hooks();
    hooks.reconcileDownloads = [] { LogoutUtils::checkDownloadsOwnerAtStart(); };
    hooks.reportDevice = [] { DeviceInfoReporter::report(); };
    hooks.startAppEvents = [](std::function<void()> done) {
        // init() never fails its caller; the app-open event follows it either way.
        AppEventsManager::getInstance().init().then([done = std::move(done)] { done(); });
    };
    hooks.recordAppOpen = [] { AppEvents::appOpen(); };
    hooks.onBackgrounded = [] { AppEventsManager::getInstance().onAppBackgrounded(); };
    hooks.onResumed = [] { AppEventsManager::getInstance().onAppResumed(); };
    hooks.onDisposed = [] { AppEventsManager::getInstance().dispose(); };
}

} // namespace

RootApplication &prepareRoot()
{
    static RootApplication *root = [] {
        plugStartupHooks();
        installRecordReaders();
        AppHaptics::install();
        auto *created = new RootApplication(Clock::system(), qApp);
        RootApplication::installObservers(appRouter());
        // A stored mode that names no mode keeps the system mode in force.
        RootApplication::reloadUserThemePrefs();
        DecodedImageCache::instance().setLimits(DecodedImageCache::defaultMaximumBytes,
                                                DecodedImageCache::defaultMaximumCount);
        registerShellScreens();
        return created;
    }();
    return *root;
}

void run(QQuickView &view)
{
    RootApplication &root = prepareRoot();
    // A token that cannot be renewed ends the session through the shared sign-out.
    LogoutUtils::installSessionExpiredHandler();
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(rootQmlUrl());
    for (const QQmlError &error : view.errors()) LoggingManager::logError(error.toString());
    root.attachWindow(&view);
    appRouter().start();
}

void handleForwardedArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments) PendingLinks::instance().offer(argument);
}

} // namespace app_entry
