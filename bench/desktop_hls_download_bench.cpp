// Download throughput of the program's own HLS downloader against a plain
// fetch of the same segments with the same parallelism (its two transfers),
// both from a loopback server; prints the median ratio of the rounds with its
// spread (goal: at least 0.9 at class-video segment sizes).
#include "hls_bench_stream.h"
#include "utils/download_manager/desktop_hls_downloader.h"

#include <QCoro/QCoroTask>
#include <QTimer>

namespace desktop_hls_download_bench {

qint64 download(const QString &url, const QString &root)
{
    DesktopHlsDownloader downloader({root});
    QString state;
    QObject::connect(&downloader, &DesktopHlsDownloader::events, &downloader,
                     [&state](const QVariantMap &event) { state = event.value(QStringLiteral("state")).toString(); });
    QElapsedTimer clock;
    clock.start();
    auto started = downloader.invokeMethod(QStringLiteral("startDownload"),
                                           {{QStringLiteral("contentId"), QStringLiteral("bench")},
                                            {QStringLiteral("url"), url},
                                            {QStringLiteral("qualityLabel"), QStringLiteral("480p")}});
    hls_bench::waitUntil([&] { return state == QLatin1String("completed") || state == QLatin1String("failed"); });
    const qint64 elapsed = clock.nsecsElapsed();
    if (state != QLatin1String("completed")) {
        std::fprintf(stderr, "download failed\n");
        std::exit(1);
    }
    return elapsed;
}

} // namespace desktop_hls_download_bench

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A class video's segment of 6 s at 0.7 to 2.5 Mbit/s holds 0.5 to 2 MiB.
    for (int bytes : {512 * 1024, 1024 * 1024, 2048 * 1024})
        hls_bench::measure("desktop_hls_download", 120, bytes, 15, 2, desktop_hls_download_bench::download);

    // While a class plays, the thread that runs the downloader also lays out
    // and draws the player's frames: here 6 ms of every 16 ms go to that,
    // for both ways of fetching alike.
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, &frames, [] {
        QElapsedTimer busy;
        busy.start();
        while (busy.nsecsElapsed() < 6'000'000) {
        }
    });
    frames.start(16);
    hls_bench::measure("desktop_hls_download_while_playing", 61, 1024 * 1024, 15, 2, desktop_hls_download_bench::download);
    return 0;
}
