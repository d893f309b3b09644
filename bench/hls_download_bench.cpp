// Download throughput of the HLS download manager against a plain parallel
// fetch of the same segments, both from a loopback server. Each round runs
// both, in turns, so that a busy moment of the machine falls on both alike;
// prints the median ratio of the rounds with its spread (goal: at least 0.9).
#include "hls_bench_stream.h"
#include "hls_download/hls_download_manager.h"

namespace hls_download_bench {

qint64 managerDownload(const QString &url, const QString &root)
{
    HlsDownloadManager manager(root);
    QElapsedTimer clock;
    clock.start();
    auto started = manager.startDownload(url, QStringLiteral("bench"), QString(), QStringLiteral("480p"));
    hls_bench::waitUntil([&] {
        const auto state = manager.registry().value(QStringLiteral("bench")).state;
        return state == HlsDownloadState::completed || state == HlsDownloadState::failed;
    });
    const qint64 elapsed = clock.nsecsElapsed();
    if (manager.registry().value(QStringLiteral("bench")).state != HlsDownloadState::completed) {
        std::fprintf(stderr, "download failed\n");
        std::exit(1);
    }
    return elapsed;
}

} // namespace hls_download_bench

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Small segments show the fixed cost of a download (playlist read, atomic
    // registry writes); segments of a class video are nearer the larger size.
    // The tiny stream is nearly all fixed cost: its extra time is that cost.
    hls_bench::measure("hls_download", 12, 4 * 1024, 41, 6, hls_download_bench::managerDownload);
    for (int bytes : {256 * 1024, 1024 * 1024})
        hls_bench::measure("hls_download", 120, bytes, 15, 6, hls_download_bench::managerDownload);
    return 0;
}
