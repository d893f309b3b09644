// A bare Qt Quick window: one view, one QML file. It chooses its scene graph
// by the program's rule and reports what the program's host reports (the
// choice, first frame, resident memory then and after a settling time), so
// the start-up benchmark can set the two side by side.
#include "graphics_backend.h"
#include "main_window.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace bare_window {
long long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    return statm.readAll().split(' ').value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}
} // namespace bare_window

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QGuiApplication app(argc, argv);
    // The program's own rule for the scene graph, so the two draw alike.
    const graphics_backend::Applied graphics = graphics_backend::applyBeforeFirstWindow();
    std::printf("%s\n", qPrintable(graphics_backend::reportLine(graphics)));
    QQuickView view;
    graphics_backend::reportFramesIfAsked(view);
    // The program's own window size on this screen: a screen lower than
    // 900 gives the program a lower window, and the two draw as many pixels.
    QScreen *screen = QGuiApplication::primaryScreen();
    view.resize(main_window::contentSize(screen ? std::optional(screen->availableGeometry()) : std::nullopt));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // ZOLVANI_BARE_SCENE names another scene of this folder (BareTicker: the
    // sign-in screen's moving line alone), for the at-rest comparisons.
    const QString scene = qEnvironmentVariable("ZOLVANI_BARE_SCENE", QStringLiteral("BareWindow"));
    view.setSource(QUrl(QStringLiteral("qrc:/bare_window/%1.qml").arg(scene)));
    const int settleMs = qEnvironmentVariableIntValue("ZOLVANI_IDLE_SETTLE_MS");
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&sinceStart, settleMs, &view] {
        std::printf("first-frame rss_kib=%lld ms=%lld drawn=%s\n", bare_window::residentKiB(), sinceStart.elapsed(),
                    qPrintable(graphics_backend::drawnWith(view)));
        std::fflush(stdout);
        QTimer::singleShot(settleMs > 0 ? settleMs : 3000, qApp, [&sinceStart] {
            std::printf("idle rss_kib=%lld ms=%lld\n", bare_window::residentKiB(), sinceStart.elapsed());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }, Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
