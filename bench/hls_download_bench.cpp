// Download throughput of the HLS download manager against a plain parallel
// fetch of the same segments, both from a loopback server. Each round runs
// both, in turns, so that a busy moment of the machine falls on both alike;
// prints the median ratio of the rounds with its spread (goal: at least 0.9).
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
#include <algorithm>
#include <cstdio>
#include <vector>
#include <unistd.h>

namespace hls_download_bench {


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

// One stream of `segments` segments of `segmentBytes`, fetched both ways in each round.
void measure(int segments, int segmentBytes, int rounds)
{
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    QStringList urls;
    fake_api::FakeApiService server;
    for (int i = 0; i < segments; ++i) {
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

    const double megabytes = double(segments) * segmentBytes / (1024.0 * 1024.0);
    std::vector<double> plainRates, managerRates, ratios, extraMs;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir plainDir, managerDir;
        const QString playlistUrl = server.baseUrl() + QStringLiteral("/hls/index.m3u8");
        const QString managerRoot = managerDir.filePath(QStringLiteral("downloads"));
        qint64 plain = 0, manager = 0;
        // Each run starts with nothing dirty in the page cache: otherwise the
        // second pays for writing back the first one's files.
        const auto runPlain = [&] {
            ::sync();
            plain = plainParallelFetch(urls, plainDir.path());
        };
        const auto runManager = [&] {
            ::sync();
            manager = managerDownload(playlistUrl, managerRoot);
        };
        if (round % 2 == 0) {
            runPlain();
            runManager();
        } else {
            runManager();
            runPlain();
        }
        plainRates.push_back(megabytes / (double(plain) / 1e9));
        managerRates.push_back(megabytes / (double(manager) / 1e9));
        ratios.push_back(managerRates.back() / plainRates.back());
        extraMs.push_back(double(manager - plain) / 1e6);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    std::printf("hls_download segments=%dx%dKiB rounds=%d plain_parallel=%.1f MiB/s manager=%.1f MiB/s (medians) "
                "ratio median=%.2f min=%.2f max=%.2f manager_extra_ms median=%.1f\n",
                segments, segmentBytes / 1024, rounds, median(plainRates), median(managerRates), median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                median(extraMs));
    std::fflush(stdout);
}

} // namespace hls_download_bench

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Small segments show the fixed cost of a download (playlist read, atomic
    // registry writes); segments of a class video are nearer the larger size.
    // The tiny stream is nearly all fixed cost: its extra time is that cost.
    hls_download_bench::measure(12, 4 * 1024, 41);
    for (int bytes : {256 * 1024, 1024 * 1024}) hls_download_bench::measure(120, bytes, 15);
    return 0;
}
