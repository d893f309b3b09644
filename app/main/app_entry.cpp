#include "main/app_entry.h"
#include "view_model/attempt_pdf_view_model.h"

#include "view_model/test_attempt_submission.h"
#include "persistence/shared_preference_manager.h"
#include "screens/home_screen/standalone/channel_walkthrough.h"

#include "core/router/app_router.h"
#include "core/socket/socket_event.h"
#include "model/channel/chat_models.h"
#include "core/router/screen_registry.h"
#include "main/composition_root.h"
#include "core/router/pending_links.h"
#include "main/root_application.h"
#include "splash/splash_art.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/provider/system_sleep.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "utils/provider/test_resume_memo.h"
#include "utils/provider/timer_provider.h"
#include "utils/theme/app_fonts.h"
#include "utils/time/clock.h"
#include "view_model/test_series_view_model.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>
#include <malloc.h>

namespace app_entry_root {
QPointer<RootApplication> &slot()
{
    static QPointer<RootApplication> root;
    return root;
}
} // namespace app_entry_root

namespace app_entry {

QUrl rootQmlUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/main/Main.qml")); }

void registerShellScreens() { ScreenRegistry::instance().registerRecordedScreens(); }

void installRecordReaders()
{
    socket_events::setMessageCheck(&Message::isReadable);
}

void installTestEngine()
{
    // Made now so that its sign-out clearing is registered before anyone signs in.
    TestSeriesViewModel::getInstance();
    TimerProvider::instance();
    // Both layouts end an attempt through the one submission.
    TestSubmission::submit() = [](TestSubmitRequest request) { return TestAttemptSubmission::submit(std::move(request)); };
    // A finished attempt not yet recorded by the service outlives a sign-out:
    // it is offered again when the same student signs back in and opens the test.
    SharedPreferenceManager::keepOnClear(TestAttemptSubmission::pendingKeyPrefix());
    // So does an attempt the program was killed in (a session that expires
    // after the restart signs the student out): each is filed under its student.
    SharedPreferenceManager::keepOnClear(TestAttemptSnapshot::keyPrefix());
    // The channel's walkthrough is shown once per device, not once per student.
    SharedPreferenceManager::keepOnClear(ChannelWalkthrough::seenKey());
    // The PDF jobs are made now so that their sign-out clearing stands from the start.
    AttemptPdfViewModel::getInstance();
    // A test offered in both layouts resumes in the layout that paused it.
    TestLayoutLaunch::hooks().readResumeMemo = [](QString key) -> QCoro::Task<std::optional<TestPattern>> {
        const std::optional<TestResumeMemo> memo = TestResumeMemo::read(key);
        co_return memo ? memo->pattern : std::nullopt;
    };
}

RootApplication &prepareRoot()
{
    QPointer<RootApplication> &root = app_entry_root::slot();
    if (!root) {
        root = new RootApplication(Clock::system(), qApp);
        RootApplication::installObservers(appRouter());
        // A stored mode that names no mode keeps the system mode in force.
        RootApplication::reloadUserThemePrefs();
    }
    return *root;
}

void installLogging() { LoggingManager::installQtMessageHandler(); }

void holdLargeBlocksApart()
{
    // By default the allocator raises the size it maps apart to that of the
    // largest block it has freed, so after the first page image or video
    // frame those blocks land in the heaps of the threads that drew them,
    // and the holes they leave there are kept: a session that opens and
    // closes screens grew by megabytes each round. A fixed bar keeps them
    // apart, and each is handed back whole when it is freed; the free top of
    // a heap is handed back past a fixed size too, which the raised bar had
    // lifted along with it before this ran.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
}

void shutDown() { delete app_entry_root::slot().data(); }

void run(QQuickView &view)
{
    installLogging();
    holdLargeBlocksApart();
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine's loader thread reads the root's types and imports (type
    // registration, the controls' plug-ins) while this thread assembles the
    // services and registers the fonts; setSource below finds them loaded.
    // Nothing is created before the seams are filled.
    std::unique_ptr<QQmlComponent> preload =
        std::make_unique<QQmlComponent>(view.engine(), rootQmlUrl(), QQmlComponent::Asynchronous);
    // Before the first screen loads, so that nothing it does finds a seam empty.
    composition_root::assemble();
    RootApplication &root = prepareRoot();
    // The splash's clock asks for its seal as it is made, before that frame.
    // A window that goes without showing a frame lets them go undrawn: its
    // exit does not wait on drawings nobody will see.
    splash_art::holdDrawings();
    QObject::connect(&view, &QObject::destroyed, qApp, [] { splash_art::dropHeldDrawings(); });
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(rootQmlUrl());
    preload.reset();
    for (const QQmlError &error : view.errors()) LoggingManager::logError(error.toString());
    root.attachWindow(&view);
    // The frame may be swapped on the render thread: the view's context makes
    // this run on the view's own thread.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&view] {
        // The splash's first moments are black: its seal is drawn from these
        // once that frame is up, on threads that yield to this one and the
        // loader's (five megabytes and the threads' time the first frame does
        // not wait for); the splash's clock starts once they are in.
        splash_art::prefetch(splash_art::sealImages(), splash_art::kImagePx);
        splash_art::startHeldDrawings();
        // A machine going to sleep pauses a running test's clock and keeps
        // its attempt. No test runs before this frame, and the system bus's
        // connection (its thread, its library's pages) need not come first.
        SystemSleep::instance().watchSystemBus();
        // The first frame shows no text: the bundled fonts are registered
        // now, before the splash (made once that frame is up) letters with them.
        AppFonts::load();
        if (QObject *item = view.rootObject()) item->setProperty("firstFrameShown", true);
    }, Qt::SingleShotConnection);
    appRouter().start();
}

void handleForwardedArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments) PendingLinks::instance().offer(argument);
}

} // namespace app_entry
