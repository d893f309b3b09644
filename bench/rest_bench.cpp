// The program at rest beside a bare Qt Quick window showing the same
// animation, both on the X display the benchmark runs under (xvfb-run), each
// with the scene graph the program's rule chooses there (on Xvfb's software
// OpenGL: the software scene graph; QSG_RHI_BACKEND=opengl in the bench's
// environment keeps both on OpenGL), started in turn in one run so that the
// machine's load falls on both alike. For each screen (the sign-in screen, the
// home tab, a test's question page): the CPU-seconds spent
// over a stretch at rest (ZOLVANI_REST_SECONDS, 20 by default; for the home
// tab rounded to whole turns of its carousel), the frames
// drawn meanwhile, and the frames drawn while the window is unmapped (what a
// minimise does to an X window). Frames are counted from the line each window
// prints on stderr for every frame it shows (ZOLVANI_REPORT_FRAMES), which
// every render loop gives. ZOLVANI_REST_LOG names a file that receives
// what both print on stderr, for a trace of a run (QSG_RENDERER_DEBUG=render
// adds each frame's batches).
#include "program_launch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <benchmark/benchmark.h>

using program_launch::application;
using program_launch::freshHome;
using program_launch::storeSession;

namespace {

struct Rest {
    QString drawnWith;
    double cpuSeconds = 0;
    int frames = 0;
    int framesUnmapped = 0;
    double cpuSecondsUnmapped = 0;
};

// A program started on the display, read as it runs.
class Watched {
public:
    Watched(const QString &program, QProcessEnvironment env, const QStringList &arguments = {})
    {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZOLVANI_REPORT_FRAMES"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZOLVANI_REPORT_STARTUP"), QStringLiteral("1"));
        // Neither quits by itself while it is measured.
        env.insert(QStringLiteral("ZOLVANI_IDLE_SETTLE_MS"), QStringLiteral("3600000"));
        m_process.setProcessEnvironment(env);
        m_process.start(program, arguments);
        m_process.waitForStarted();
    }
    ~Watched()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Reads what the program printed for `ms` milliseconds.
    void runFor(qint64 ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(100, ms - t.elapsed()))));
            read();
        }
    }
    bool waitForFirstFrame()
    {
        QElapsedTimer t;
        t.start();
        while (!m_firstFrame && t.elapsed() < 60000 && m_process.state() == QProcess::Running) runFor(100);
        return m_firstFrame;
    }
    int frames() const { return m_frames; }
    // The scene graph the window drew its first frame with.
    QString drawnWith() const
    {
        const qsizetype at = m_out.indexOf("drawn=");
        if (at < 0) return {};
        const qsizetype end = m_out.indexOf('\n', at);
        return QString::fromLatin1(m_out.mid(at + 6, end < 0 ? -1 : end - at - 6)).trimmed();
    }
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly)) return 0;
        const QByteArray line = stat.readAll();
        // Fields after the command name, which may hold spaces: utime, stime are 14 and 15.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    bool unmap()
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--pid"), QString::number(m_process.processId())});
        if (!search.waitForFinished(10000) || search.exitCode() != 0) return false;
        const QList<QByteArray> windows = search.readAllStandardOutput().trimmed().split('\n');
        for (const QByteArray &window : windows)
            if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowunmap"), QString::fromLatin1(window)}) != 0)
                return false;
        return !windows.isEmpty();
    }

private:
    void read()
    {
        m_out += m_process.readAllStandardOutput();
        const QByteArray err = m_process.readAllStandardError();
        if (!qEnvironmentVariableIsEmpty("ZOLVANI_REST_LOG")) {
            QFile log(qEnvironmentVariable("ZOLVANI_REST_LOG"));
            if (log.open(QIODevice::Append)) log.write(err);
        }
        m_err += err;
        if (!m_firstFrame && m_out.contains("first-frame")) m_firstFrame = true;
        qsizetype end;
        while ((end = m_err.indexOf('\n')) >= 0) {
            if (m_err.left(end) == "frame swapped") ++m_frames;
            m_err.remove(0, end + 1);
        }
    }

    QProcess m_process;
    QByteArray m_out, m_err;
    bool m_firstFrame = false;
    int m_frames = 0;
};

// The stretch at rest; with `periodMs`, rounded to a whole number of the
// animation's periods (at least one), so that the program and the bare window
// see as many turns whatever the phase at which their stretches begin.
qint64 restMs(qint64 periodMs = 0)
{
    const int seconds = qEnvironmentVariableIntValue("ZOLVANI_REST_SECONDS");
    const qint64 ms = 1000LL * (seconds > 0 ? seconds : 20);
    if (periodMs <= 0) return ms;
    return std::max<qint64>(1, (ms + periodMs / 2) / periodMs) * periodMs;
}

// Lets the screen settle after its first frame (the splash hands over, the
// first answers arrive), then measures a stretch at rest and a stretch unmapped.
std::optional<Rest> measure(const QString &program, const QProcessEnvironment &env,
                            const QStringList &arguments = {}, qint64 periodMs = 0)
{
    Watched run(program, env, arguments);
    if (!run.waitForFirstFrame()) {
        std::fprintf(stderr, "no first frame from %s\n", qPrintable(program));
        return std::nullopt;
    }
    run.runFor(8000);
    Rest rest;
    rest.drawnWith = run.drawnWith();
    const double cpu = run.cpuSeconds();
    const int frames = run.frames();
    run.runFor(restMs(periodMs));
    rest.cpuSeconds = run.cpuSeconds() - cpu;
    rest.frames = run.frames() - frames;
    if (!run.unmap()) {
        std::fprintf(stderr, "could not unmap the window of %s\n", qPrintable(program));
        return std::nullopt;
    }
    run.runFor(1000); // the frame in flight when it was unmapped
    const int beforeUnmapped = run.frames();
    const double cpuBeforeUnmapped = run.cpuSeconds();
    run.runFor(5000);
    rest.framesUnmapped = run.frames() - beforeUnmapped;
    rest.cpuSecondsUnmapped = run.cpuSeconds() - cpuBeforeUnmapped;
    return rest;
}

void report(benchmark::State &state, const char *screen, const Rest &program, const Rest &bare,
            qint64 periodMs = 0)
{
    // A comparison across two scene graphs would measure the scene graphs.
    if (program.drawnWith != bare.drawnWith) {
        std::printf("%s: the program drew with %s, the bare window with %s\n", screen, qPrintable(program.drawnWith),
                    qPrintable(bare.drawnWith));
        state.SkipWithError("the program and the bare window drew with different scene graphs");
        return;
    }
    state.SetLabel(program.drawnWith.toStdString());
    const double ratio = bare.cpuSeconds > 0 ? program.cpuSeconds / bare.cpuSeconds : 0;
    state.counters["program_cpu_s"] = program.cpuSeconds;
    state.counters["bare_cpu_s"] = bare.cpuSeconds;
    state.counters["cpu_ratio"] = ratio;
    state.counters["program_frames"] = program.frames;
    state.counters["bare_frames"] = bare.frames;
    state.counters["program_frames_unmapped"] = program.framesUnmapped;
    state.counters["program_cpu_s_unmapped"] = program.cpuSecondsUnmapped;
    std::printf("%s drawn with %s (program) and %s (bare window)\n", screen, qPrintable(program.drawnWith),
                qPrintable(bare.drawnWith));
    std::printf("%s at rest over %.1f s: program %.2f CPU-s, %d frames; bare %.2f CPU-s, %d frames; ratio %.2f; "
                "while unmapped for 5 s: program %d frames %.2f CPU-s, bare %d frames %.2f CPU-s\n",
                screen, restMs(periodMs) / 1000.0, program.cpuSeconds, program.frames, bare.cpuSeconds, bare.frames, ratio,
                program.framesUnmapped, program.cpuSecondsUnmapped, bare.framesUnmapped, bare.cpuSecondsUnmapped);
    std::fflush(stdout);
}

bool onDisplay(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X display: run it under xvfb-run -a -s \"-screen 0 1280x800x24\"");
        return false;
    }
    return true;
}

QProcessEnvironment bareScene(const QTemporaryDir &home, const char *scene)
{
    QProcessEnvironment env = freshHome(home);
    env.insert(QStringLiteral("ZOLVANI_BARE_SCENE"), QString::fromLatin1(scene));
    return env;
}

} // namespace

// Signed out: the sign-in screen and its moving line of exam names.
static void BM_SignInAtRest(benchmark::State &state)
{
    application();
    if (!onDisplay(state)) return;
    for (auto _ : state) {
        QTemporaryDir home, bareHome;
        const auto program = measure(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani"), freshHome(home));
        const auto bare = measure(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani_bare_window"),
                                  bareScene(bareHome, "BareTicker"));
        if (!program || !bare) {
            state.SkipWithError(!program ? "the program did not show its window" : "the bare window did not show");
            break;
        }
        report(state, "sign-in", *program, *bare);
    }
}
BENCHMARK(BM_SignInAtRest)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Signed in against the loopback sample service: the home tab, whose banner
// cover flow turns on by itself every 4.5 s, beside a bare window whose cover
// flow of the same pictures turns at the same pace. The stretch at rest is a
// whole number of turns.
static void homeTabAtRest(benchmark::State &state, const char *screen, const char *bareSceneName)
{
    application();
    if (!onDisplay(state)) return;
    const program_launch::SampleService service;
    if (service.url().isEmpty()) {
        state.SkipWithError("the loopback service did not start");
        return;
    }
    const QString serviceUrl = service.url();
    for (auto _ : state) {
        QTemporaryDir home, bareHome;
        QProcessEnvironment env = freshHome(home);
        storeSession(env);
        env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), serviceUrl);
        const qint64 turnPeriodMs = 4500;
        const auto program = measure(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani"), env, {}, turnPeriodMs);
        const auto bare = measure(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani_bare_window"),
                                  bareScene(bareHome, bareSceneName), {}, turnPeriodMs);
        if (!program || !bare) {
            state.SkipWithError(!program ? "the program did not show its window" : "the bare window did not show");
            break;
        }
        report(state, screen, *program, *bare, turnPeriodMs);
    }
}

// Each bare card one opaque picture: what the sight costs at the least.
static void BM_HomeTabAtRest(benchmark::State &state) { homeTabAtRest(state, "home tab", "BareCarousel"); }
BENCHMARK(BM_HomeTabAtRest)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Each bare card the home's card in plain items (frame, body, bar, shade):
// what the program adds to the same sight drawn the plain way.
static void BM_HomeTabAtRestBesideFramedCards(benchmark::State &state)
{
    homeTabAtRest(state, "home tab beside framed cards", "BareFramedCarousel");
}
BENCHMARK(BM_HomeTabAtRestBesideFramedCards)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Signed in, a test opened by its link at start: its question page, whose
// clock counts down once a second, beside a bare window whose clock does the same.
static void BM_QuestionPageAtRest(benchmark::State &state)
{
    application();
    if (!onDisplay(state)) return;
    const program_launch::SampleService service;
    if (service.url().isEmpty()) {
        state.SkipWithError("the loopback service did not start");
        return;
    }
    const QString serviceUrl = service.url();
    const QStringList testLink{
        QStringLiteral("http://127.0.0.1/start-test-ranking-old/ssc-cgl-tier1-mock-01?packageId=pkg-ssc-cgl")};
    for (auto _ : state) {
        QTemporaryDir home, bareHome;
        QProcessEnvironment env = freshHome(home);
        storeSession(env);
        env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), serviceUrl);
        const auto program = measure(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani"), env, testLink);
        const auto bare = measure(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani_bare_window"),
                                  bareScene(bareHome, "BareCountdown"));
        if (!program || !bare) {
            state.SkipWithError(!program ? "the program did not show its window" : "the bare window did not show");
            break;
        }
        report(state, "question page", *program, *bare);
    }
}
BENCHMARK(BM_QuestionPageAtRest)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
