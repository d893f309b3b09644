#pragma once

#include "analytics/crash_context.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>

class AppRouter;
class Clock;
class QQuickWindow;

// What the root application calls at start and on lifecycle changes. Steps of
// subsystems that arrive later (downloads, device report, the app-event
// queue, the native splash keeper) are plugged in here by their owners; an
// empty hook is skipped.
struct StartupHooks {
    std::function<void()> removeLegacyDownloads;
    std::function<void()> reconcileDownloads;
    std::function<void()> startPdfDownloads;
    std::function<void()> attachDownloadMigration;
    std::function<void()> initUpdater;
    std::function<void()> reportDevice;
    // Starts the app-event queue; `done` must be called when its start-up has
    // ended, also after a failure, so the app-open event follows it.
    std::function<void(std::function<void()> done)> startAppEvents;
    std::function<void()> recordAppOpen;
    std::function<void()> onBackgrounded;
    std::function<void()> onResumed;
    std::function<void()> onDisposed;
};

using LifecycleState = CrashContext::LifecycleState;

namespace root_lifecycle {
// A minimised or hidden main window is paused; losing focus to another window
// is only inactive, so a running test never closes because of a click elsewhere.
LifecycleState stateFor(Qt::ApplicationState appState, QWindow::Visibility visibility);
} // namespace root_lifecycle

// The root application state: plugs the router's observers in, loads the
// theme preference, runs the start-up sequence once after the first frame and
// maps window changes onto the application lifecycle.
class RootApplication : public QObject {
    Q_OBJECT
public:
    static StartupHooks &hooks();
    // The names of the start-up steps in the order they are started.
    static QStringList startupStepNames();

    explicit RootApplication(Clock &clock, QObject *parent = nullptr);
    ~RootApplication() override;

    static void installObservers(AppRouter &router);
    // Theme preference; false keeps the mode in force.
    static bool reloadUserThemePrefs();

    // Starts every step without awaiting any; runs once per instance.
    void runStartupSequence();
    bool startupRan() const { return m_startupRan; }

    void attachWindow(QQuickWindow *window);
    void setLifecycleState(LifecycleState state);
    LifecycleState lifecycleState() const { return m_state; }

signals:
    // The root is rebuilt 100 ms after a return to the foreground.
    void rebuildRequested();
    // Reported for each step as it is started (tests and logs).
    void stepStarted(const QString &name);

private:
    void updateFromWindow();

    Clock &m_clock;
    QPointer<QQuickWindow> m_window;
    LifecycleState m_state = LifecycleState::resumed;
    bool m_startupRan = false;
    bool m_quitting = false;
};
