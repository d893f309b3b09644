// The main of every test executable: a home folder of the process's own,
// the Qt application object, test-mode standard paths (so nothing touches the
// user's own folders), then the tests.
#include "main/session_token_source.h"
#include "support/crash_report.h"
#include "support/output_watch.h"
#include "support/settle_watch.h"
#include "support/test_env.h"
#include "support/test_paths.h"
#include "utils/theme/app_fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

void ignoreStraySignal(int) {}

} // namespace

int main(int argc, char **argv)
{
    // A stray SIGUSR1 is not this process's to die of. Nothing here sends
    // it, yet twice a suite with no display ended on one while many suites
    // came and went: an X server started the way xvfb-run starts it sends
    // one to the pid its parent had, and pids are handed out again within
    // minutes on a busy machine. A handler rather than ignoring it: exec
    // resets a handler, so the programs the tests start keep the default.
    struct sigaction stray {};
    stray.sa_handler = ignoreStraySignal;
    stray.sa_flags = SA_RESTART;
    sigemptyset(&stray.sa_mask);
    sigaction(SIGUSR1, &stray, nullptr);
    // First, while the process has one thread: the watch forks.
    output_watch::start();
    test_env::isolateProcessHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZOLVANI_SECRET_BACKEND", "file");
    // No test, nor a program it starts, reaches a session bus it did not
    // start itself (support/notification_server names its own). Left to
    // itself, D-Bus autolaunches a bus on an X display through dbus-launch,
    // which at the display's end sends that bus SIGTERM, sleeps 3 s and
    // sends SIGKILL to the same pid, reaped long before: on a machine busy
    // enough to hand the pid out again within those seconds, a test running
    // beside was killed.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QStandardPaths::setTestModeEnabled(true);
    // The engine compiles the program's QML on first use and keeps it in its
    // disk cache; in the process's own home that cache dies with the process,
    // and every suite compiled every screen again. A folder of the build
    // serves every process of one test program (each unit is written whole
    // under a temporary name, and a changed QML file is compiled again). Not
    // one for all programs: a unit one program kept failed the engine's check
    // in another, which compiled it again and wrote over it, and programs
    // running side by side did so to each other at every page they opened.
    if (qEnvironmentVariableIsEmpty("QML_DISK_CACHE_PATH")) {
        const QString cache = test_paths::binary("/tests/qml-disk-cache/") + QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
        QDir().mkpath(cache);
        qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(cache));
    }
    QCoreApplication::setOrganizationName(QStringLiteral("ZolvaniTests"));
    QCoreApplication::setApplicationName(QStringLiteral("ZolvaniTests"));
    testing::InitGoogleTest(&argc, argv);
    crash_report::install();
    settle_watch::install();
    test_env::beforeApplication();
    QGuiApplication app(argc, argv);
    // Every screen under test letters with the bundled fonts, as the program's
    // do once its first frame is up.
    AppFonts::load();
    // The network's requests in every test go out with the program's own
    // token source, as they do after the program's assembly.
    composition_root::installTokenSource();
    // From here on the environment is the tests' to change, and each test
    // puts back what it changed.
    test_env::watchEnvironment();
    int result = RUN_ALL_TESTS();
    if (const int outside = settle_watch::metOutsideTests()) {
        std::fprintf(stderr, "\n%d place(s) did not settle while no test ran (see the lines above)\n", outside);
        result = 1;
    }
    const QStringList environmentLeaks = test_env::environmentLeaks();
    const QStringList leaked = output_watch::finish();
    if (!environmentLeaks.isEmpty()) {
        std::fprintf(stderr, "\n%lld test(s) left the environment changed:\n",
                     static_cast<long long>(environmentLeaks.size()));
        for (const QString &line : environmentLeaks) std::fprintf(stderr, "  %s\n", qPrintable(line));
    }
    if (leaked.isEmpty()) return environmentLeaks.isEmpty() ? result : 1;
    std::fprintf(stderr, "\n%lld printed line(s) carried what the log scrubber removes (shown scrubbed):\n",
                 static_cast<long long>(leaked.size()));
    for (const QString &line : leaked.mid(0, 50)) std::fprintf(stderr, "  %s\n", qPrintable(line));
    return 1;
}
