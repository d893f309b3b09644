// Cold start of the whole program to the first frame of its main window
// (offscreen), and its resident memory at that moment. Each iteration starts
// a fresh process, which prints its figures when the first frame is drawn.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_ColdStartToFirstFrame(benchmark::State &state)
{
    int argc = 0;
    static QCoreApplication app(argc, nullptr);
    const QString program = QStringLiteral(ZV_BINARY_DIR "/bin/zolvani");
    double rssKiB = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(program, {});
        if (!process.waitForFinished(60000)) {
            state.SkipWithError("the program did not draw a frame within 60 s");
            process.kill();
            break;
        }
        const QByteArray out = process.readAllStandardOutput();
        const int at = out.indexOf("first-frame rss_kib=");
        if (at < 0) {
            state.SkipWithError("the program did not report its first frame");
            break;
        }
        rssKiB = out.mid(at + 20).trimmed().split('\n').first().toDouble();
    }
    state.counters["rss_MiB"] = rssKiB / 1024.0;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();
