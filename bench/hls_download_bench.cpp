// Download throughput of the HLS download manager against a plain parallel
// fetch of the same segments, both from a loopback server. Prints the best of
// a few rounds of each and their ratio (goal: at least 0.9).
#include "hls_download/hls_download_manager.h"
#include "support/fake_api_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace hls_download_bench {

constexpr int kSegments = 120;

template <class Condition>
void waitUntil(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Fetches every address, six at a time, into files of `folder`.
qint64 plainParallelFetch(const QStringList &urls, const QString &folder)
{
    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    int next = 0, running = 0, done = 0;
    std::function<void()> startOne = [&] {
        const int index = next++;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(urls[index])));
        ++running;
        auto file = std::make_shared<QFile>(folder + QStringLiteral("/plain%1.ts").arg(index));
        file->open(QIODevice::WriteOnly);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file] { file->write(reply->readAll()); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, file] {
            file->write(reply->readAll());
            file->close();
            reply->deleteLater();
            --running;
            ++done;
            while (running < 6 && next < urls.size()) startOne();
        });
    };
    while (running < 6 && next < urls.size()) startOne();
    waitUntil([&] { return done == urls.size(); });
    const qint64 elapsed = clock.nsecsElapsed();
    network.clearConnectionCache();
    return elapsed;
}

qint64 managerDownload(const QString &url, const QString &root)
{
    HlsDownloadManager manager(root);
    QElapsedTimer clock;
    clock.start();
    auto started = manager.startDownload(url, QStringLiteral("bench"), QString(), QStringLiteral("480p"));
    waitUntil([&] {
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

// One stream of `segmentBytes`-sized segments, fetched both ways.
void measure(int segmentBytes)
{
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    QStringList urls;
    fake_api::FakeApiService server;
    for (int i = 0; i < kSegments; ++i) {
        QByteArray bytes(segmentBytes, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), segmentBytes / 4);
        const QString path = QStringLiteral("/hls/seg%1.ts").arg(i);
        server.on(QStringLiteral("GET"), path, fake_api::Reply::text(bytes, "video/mp2t"));
        playlist += "#EXTINF:2,\nseg" + QByteArray::number(i) + ".ts\n";
        urls.append(server.baseUrl() + path);
    }
    playlist += "#EXT-X-ENDLIST\n";
    server.on(QStringLiteral("GET"), QStringLiteral("/hls/index.m3u8"),
              fake_api::Reply::text(playlist, "application/vnd.apple.mpegurl"));

    qint64 bestPlain = std::numeric_limits<qint64>::max(), bestManager = bestPlain;
    for (int round = 0; round < 9; ++round) {
        QTemporaryDir plainDir, managerDir;
        bestPlain = std::min(bestPlain, plainParallelFetch(urls, plainDir.path()));
        bestManager = std::min(bestManager, managerDownload(server.baseUrl() + QStringLiteral("/hls/index.m3u8"),
                                                            managerDir.filePath(QStringLiteral("downloads"))));
    }
    const double megabytes = double(kSegments) * segmentBytes / (1024.0 * 1024.0);
    const double plainRate = megabytes / (double(bestPlain) / 1e9);
    const double managerRate = megabytes / (double(bestManager) / 1e9);
    std::printf("hls_download segments=%dx%dKiB plain_parallel=%.1f MiB/s (%.1f ms) manager=%.1f MiB/s (%.1f ms) ratio=%.2f\n",
                kSegments, segmentBytes / 1024, plainRate, bestPlain / 1e6, managerRate, bestManager / 1e6,
                managerRate / plainRate);
    std::fflush(stdout);
}

} // namespace hls_download_bench

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Small segments show the fixed cost of a download (playlist read, atomic
    // registry writes); segments of a class video are nearer the larger size.
    for (int bytes : {256 * 1024, 1024 * 1024}) hls_download_bench::measure(bytes);
    return 0;
}
