// Cold start of the whole program (offscreen), each iteration a fresh
// process in a fresh home folder:
// - to the first frame of its main window (the splash), with the resident
//   memory at that moment;
// - with a stored session, against the loopback sample service, to the
//   moment the splash hands over to the tab shell.
// The program prints its own figures (time since main() began); the
// benchmark's wall time also counts the process start.
#include "program_launch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>
#include <cstdio>
#include <benchmark/benchmark.h>

using program_launch::application;
using program_launch::field;
using program_launch::freshHome;
using program_launch::storeSession;

namespace {

// Runs the program to its report line; empty on failure.
QString runToReport(const QProcessEnvironment &env, const char *marker)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani"), {});
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith(marker)) return QString::fromUtf8(line);
    return {};
}

} // namespace

static void BM_ColdStartToFirstFrame(benchmark::State &state)
{
    application();
    double rssKiB = 0, ms = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcessEnvironment env = freshHome(home);
        env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        const QString report = runToReport(env, "first-frame");
        if (report.isEmpty()) {
            state.SkipWithError("the program did not report its first frame");
            break;
        }
        rssKiB = field(report, "rss_kib");
        ms = field(report, "ms");
    }
    state.counters["rss_MiB"] = rssKiB / 1024.0;
    state.counters["first_frame_ms"] = ms;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same start in a home that was started once before: the engine finds
// the QML it compiled then in its disk cache. Against the cold start above,
// the difference is what compiling the first screen's QML costs a first
// start (and the first start after an update).
static void BM_WarmStartToFirstFrame(benchmark::State &state)
{
    application();
    QTemporaryDir home;
    QProcessEnvironment env = freshHome(home);
    env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    if (runToReport(env, "first-frame").isEmpty()) {
        state.SkipWithError("the first start did not report its first frame");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const QString report = runToReport(env, "first-frame");
        if (report.isEmpty()) {
            state.SkipWithError("the program did not report its first frame");
            break;
        }
        ms.push_back(field(report, "ms"));
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["first_frame_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_WarmStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

static void BM_StoredSessionToShell(benchmark::State &state)
{
    application();
    const program_launch::SampleService service;
    if (service.url().isEmpty()) {
        state.SkipWithError("the loopback service did not start");
        return;
    }
    const QString serviceUrl = service.url();
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        QProcessEnvironment env = freshHome(home);
        storeSession(env);
        env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), serviceUrl);
        env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_SPLASH"), QStringLiteral("1"));
        state.ResumeTiming();
        const QString report = runToReport(env, "after-splash");
        if (!report.contains(QLatin1String("route=MainRouteNew"))) {
            state.SkipWithError(qPrintable(QStringLiteral("the start did not reach the shell: ") + report));
            break;
        }
        ms = field(report, "ms");
    }
    state.counters["to_shell_ms"] = ms;
}
BENCHMARK(BM_StoredSessionToShell)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The program beside a bare Qt Quick window (one view, one QML file), both
// offscreen with a fresh home, started in turn in the same run so that the
// machine's load falls on both alike. Each reports its first frame (timed
// here from the launch) and its resident memory then and once idle (the program: after the splash has
// handed over to the shell and a settling time); the medians and the
// program/bare ratios are the counters.
namespace startup_pair {

struct Figures {
    double firstFrameMs = 0, firstFrameKiB = 0, idleKiB = 0;
};

std::optional<Figures> run(const QString &program, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    process.start(program, {});
    // The first frame is timed from the launch, as the student waits for it:
    // the dynamic loader's work before main() counts too.
    Figures f;
    bool first = false, idle = false;
    QByteArray pending;
    while (!idle && sinceLaunch.elapsed() < 60000) {
        if (!process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning) break;
        pending += process.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            if (line.startsWith(QLatin1String("first-frame"))) {
                f.firstFrameMs = double(sinceLaunch.elapsed());
                f.firstFrameKiB = field(line, "rss_kib");
                first = true;
            } else if (line.startsWith(QLatin1String("idle"))) {
                f.idleKiB = field(line, "rss_kib");
                idle = true;
            }
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return first && idle ? std::optional(f) : std::nullopt;
}

// The resident set the program may hold once signed in with the home tab
// shown, as a multiple of the bare window's in the same run. Measured at
// 3.3 times in an optimised build (116.5 MiB against 35.4 MiB, offscreen)
// and 3.6 in a debug one (its unoptimised code pages in some 30 MiB); the
// budget leaves about 20 MiB for what is still to come, so that a student's
// machine with 4 GiB, a browser and an office suite open keeps the program
// resident. A benchmark of a debug build reports, but is held to it too.
constexpr double kIdleResidentBudget = 3.9;
// Set when a run went over the budget: the benchmark then exits non-zero.
bool overBudget = false;

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace startup_pair

static void BM_ProgramAgainstBareWindow(benchmark::State &state)
{
    application();
    const program_launch::SampleService service;
    if (service.url().isEmpty()) {
        state.SkipWithError("the loopback service did not start");
        return;
    }
    const QString serviceUrl = service.url();
    std::vector<double> programMs, programKiB, programIdle, bareMs, bareKiB, bareIdle;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcessEnvironment env = freshHome(home);
        storeSession(env);
        env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), serviceUrl);
        env.insert(QStringLiteral("ZOLVANI_REPORT_STARTUP"), QStringLiteral("1"));
        const auto program = startup_pair::run(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani"), env);
        QTemporaryDir bareHome;
        const auto bare = startup_pair::run(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani_bare_window"), freshHome(bareHome));
        if (!program || !bare) {
            state.SkipWithError(!program ? "the program did not report its start" : "the bare window did not report");
            break;
        }
        programMs.push_back(program->firstFrameMs);
        programKiB.push_back(program->firstFrameKiB);
        programIdle.push_back(program->idleKiB);
        bareMs.push_back(bare->firstFrameMs);
        bareKiB.push_back(bare->firstFrameKiB);
        bareIdle.push_back(bare->idleKiB);
    }
    if (programMs.empty()) return;
    using startup_pair::median;
    const double pMs = median(programMs), bMs = median(bareMs);
    const double pKiB = median(programKiB), bKiB = median(bareKiB);
    const double pIdle = median(programIdle), bIdle = median(bareIdle);
    state.counters["program_first_frame_ms"] = pMs;
    state.counters["bare_first_frame_ms"] = bMs;
    state.counters["first_frame_ratio"] = bMs > 0 ? pMs / bMs : 0;
    state.counters["program_rss_first_frame_MiB"] = pKiB / 1024;
    state.counters["bare_rss_first_frame_MiB"] = bKiB / 1024;
    state.counters["rss_first_frame_ratio"] = bKiB > 0 ? pKiB / bKiB : 0;
    state.counters["program_rss_idle_MiB"] = pIdle / 1024;
    state.counters["bare_rss_idle_MiB"] = bIdle / 1024;
    state.counters["rss_idle_ratio"] = bIdle > 0 ? pIdle / bIdle : 0;
    std::printf("first frame: program %.0f ms, bare %.0f ms, ratio %.2f\n"
                "resident at first frame: program %.1f MiB, bare %.1f MiB, ratio %.2f\n"
                "resident when idle: program %.1f MiB, bare %.1f MiB, ratio %.2f\n",
                pMs, bMs, bMs > 0 ? pMs / bMs : 0, pKiB / 1024, bKiB / 1024, bKiB > 0 ? pKiB / bKiB : 0,
                pIdle / 1024, bIdle / 1024, bIdle > 0 ? pIdle / bIdle : 0);
    const double idleRatio = bIdle > 0 ? pIdle / bIdle : 0;
    state.counters["rss_idle_budget"] = startup_pair::kIdleResidentBudget;
    std::printf("resident after sign-in with the home shown: program %.1f MiB, bare %.1f MiB, ratio %.2f, "
                "budget %.2f (%.1f MiB)\n",
                pIdle / 1024, bIdle / 1024, idleRatio, startup_pair::kIdleResidentBudget,
                startup_pair::kIdleResidentBudget * bIdle / 1024);
    if (idleRatio > startup_pair::kIdleResidentBudget) {
        std::fprintf(stderr, "error: the program's resident set after sign-in (%.1f MiB) is over its budget of "
                             "%.2f times the bare window's (%.1f MiB)\n",
                     pIdle / 1024, startup_pair::kIdleResidentBudget, startup_pair::kIdleResidentBudget * bIdle / 1024);
        startup_pair::overBudget = true;
        state.SkipWithError("the resident set after sign-in is over its budget");
    }
    std::fflush(stdout);
}
BENCHMARK(BM_ProgramAgainstBareWindow)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return startup_pair::overBudget ? 1 : 0;
}
