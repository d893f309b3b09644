#include "graphics_backend.h"
#include "host_plugins.h"
#include "core/channels/plugin_registry.h"
#include "main/app_entry.h"
#include "core/router/pending_links.h"
#include "main_window.h"
#include "single_instance.h"
#ifdef ZOLVANI_TOUR_PROBE
#include "tour_probe.h"
#endif
#include "web_engine_sandbox.h"

#include "core/router/app_router.h"
#include "utils/private_files/private_files.h"
#include "utils/qml_cache/qml_cache.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QQuickView>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {
// The start-up benchmark's figure of memory: the resident set, in KiB.
long long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}
} // namespace

int main(int argc, char *argv[])
{
    // Before any thread or file: nothing the program writes is readable by
    // another user of the computer.
    private_files::restrictNewFiles();
    QElapsedTimer sinceStart;
    sinceStart.start();
    const QString sandboxWarning = web_engine_sandbox::turnOffForRoot(::geteuid());
    if (!sandboxWarning.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(sandboxWarning));
    QGuiApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Zolvani"));
    QGuiApplication::setApplicationName(QStringLiteral("Zolvani"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZOLVANI_HOST_VERSION));
    QGuiApplication::setQuitOnLastWindowClosed(true);
    app_entry::installLogging();

    const QStringList links = app.arguments().mid(1);
    SingleInstance instance;
    if (!instance.claim(links)) return 0;
    // What an earlier version left readable to others becomes the user's
    // alone, beside the start: a walk over many kept video segments takes
    // tens of milliseconds.
    QThreadPool::globalInstance()->start([] { private_files::mendOwnFolders(); });
    // Before the first engine: a kept unit cut short would crash it.
    qml_cache::dropBroken(qml_cache::folder());

    // Before the first window: the scene graph is chosen once per process.
    const graphics_backend::Applied graphics = graphics_backend::applyBeforeFirstWindow();
    const bool reportStartup = qEnvironmentVariableIsSet("ZOLVANI_REPORT_STARTUP")
                               || qEnvironmentVariableIsSet("ZOLVANI_EXIT_AFTER_FIRST_FRAME");
    if (reportStartup) {
        std::printf("%s\n", qPrintable(graphics_backend::reportLine(graphics)));
        std::fflush(stdout);
    }

    QQuickView view;
    graphics_backend::reportFramesIfAsked(view);
    view.setTitle(QStringLiteral("Zolvani"));
    main_window::setUp(view);

    PluginRegistry registry;
    host_plugins::registerHostFacilities(registry);

    app_entry::handleForwardedArguments(links);
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &view,
                     [&view](const QStringList &arguments) {
                         app_entry::handleForwardedArguments(arguments);
                         view.showNormal();
                         view.raise();
                         view.requestActivate();
                     });

    // The start-up benchmark's first-frame reports are connected before the
    // root is attached: the root starts its own start-up steps from the same
    // signal, and the report must give the moment the frame was shown, not
    // the moment those steps were started.
    if (qEnvironmentVariableIsSet("ZOLVANI_EXIT_AFTER_FIRST_FRAME")) {
        // For the start-up benchmark: report resident memory at the first frame and quit.
        QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&sinceStart, &view] {
            std::printf("first-frame rss_kib=%lld ms=%lld drawn=%s\n", residentKiB(), sinceStart.elapsed(),
                        qPrintable(graphics_backend::drawnWith(view)));
            std::fflush(stdout);
            QCoreApplication::quit();
        }, Qt::SingleShotConnection);
    }
    if (qEnvironmentVariableIsSet("ZOLVANI_REPORT_STARTUP")) {
        // Resident memory at the first frame; again once idle, below.
        QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&sinceStart, &view] {
            std::printf("first-frame rss_kib=%lld ms=%lld drawn=%s\n", residentKiB(), sinceStart.elapsed(),
                        qPrintable(graphics_backend::drawnWith(view)));
            std::fflush(stdout);
        }, Qt::SingleShotConnection);
    }
    app_entry::run(view);
    if (qEnvironmentVariableIsSet("ZOLVANI_EXIT_AFTER_SPLASH")) {
        // For the start-up benchmark: report the page the splash hands over to, and when.
        QObject::connect(&appRouter(), &AppRouter::stackChanged, &app, [&sinceStart] {
            const QString route = appRouter().currentRouteName();
            if (route.isEmpty() || route == QLatin1String("SplashRoute")) return;
            std::printf("after-splash route=%s ms=%lld\n", qPrintable(route), sinceStart.elapsed());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    if (qEnvironmentVariableIsSet("ZOLVANI_REPORT_STARTUP")) {
        const int settleMs = qEnvironmentVariableIntValue("ZOLVANI_IDLE_SETTLE_MS");
        auto left = std::make_shared<bool>(false);
        QObject::connect(&appRouter(), &AppRouter::stackChanged, &app, [&sinceStart, settleMs, left] {
            const QString route = appRouter().currentRouteName();
            if (*left || route.isEmpty() || route == QLatin1String("SplashRoute")) return;
            *left = true;
            QTimer::singleShot(settleMs > 0 ? settleMs : 3000, qApp, [&sinceStart, route] {
                std::printf("idle route=%s rss_kib=%lld ms=%lld\n", qPrintable(route), residentKiB(),
                            sinceStart.elapsed());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        });
    }
#ifdef ZOLVANI_TOUR_PROBE
    tour_probe::installIfAsked(view);
#endif
    view.show();
    return app.exec();
}
