#pragma once

// What the benchmarks of the two HLS downloaders share: a stream of random
// segments on a loopback server, the plain parallel fetch they are set
// against, and the rounds that run both in turns.
#include "support/fake_api_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include <unistd.h>

namespace hls_bench {

template <class Condition>
void waitUntil(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Fetches every address, `parallel` at a time, into files of `folder`; the nanoseconds it took.
inline qint64 plainParallelFetch(const QStringList &urls, const QString &folder, int parallel)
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
            while (running < parallel && next < urls.size()) startOne();
        });
    };
    while (running < parallel && next < urls.size()) startOne();
    waitUntil([&] { return done == urls.size(); });
    const qint64 elapsed = clock.nsecsElapsed();
    network.clearConnectionCache();
    return elapsed;
}

// Runs one download of the playlist into the folder; the nanoseconds it took.
using Download = std::function<qint64(const QString &playlistUrl, const QString &folder)>;

// One stream of `segments` segments of `segmentBytes`, fetched both ways in
// each round, in turns, so a busy moment of the machine falls on both alike;
// prints the median ratio of the rounds with its spread.
inline void measure(const char *name, int segments, int segmentBytes, int rounds, int parallel, const Download &download)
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
    std::vector<double> plainRates, downloadRates, ratios, extraMs;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir plainDir, downloadDir;
        const QString playlistUrl = server.baseUrl() + QStringLiteral("/hls/index.m3u8");
        const QString downloadRoot = downloadDir.filePath(QStringLiteral("downloads"));
        qint64 plain = 0, downloaded = 0;
        // Each run starts with nothing dirty in the page cache: otherwise the
        // second pays for writing back the first one's files.
        const auto runPlain = [&] {
            ::sync();
            plain = plainParallelFetch(urls, plainDir.path(), parallel);
        };
        const auto runDownload = [&] {
            ::sync();
            downloaded = download(playlistUrl, downloadRoot);
        };
        if (round % 2 == 0) {
            runPlain();
            runDownload();
        } else {
            runDownload();
            runPlain();
        }
        plainRates.push_back(megabytes / (double(plain) / 1e9));
        downloadRates.push_back(megabytes / (double(downloaded) / 1e9));
        ratios.push_back(downloadRates.back() / plainRates.back());
        extraMs.push_back(double(downloaded - plain) / 1e6);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    std::printf("%s segments=%dx%dKiB parallel=%d rounds=%d plain_parallel=%.1f MiB/s download=%.1f MiB/s (medians) "
                "ratio median=%.2f min=%.2f max=%.2f download_extra_ms median=%.1f\n",
                name, segments, segmentBytes / 1024, parallel, rounds, median(plainRates), median(downloadRates),
                median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), median(extraMs));
    std::fflush(stdout);
}

} // namespace hls_bench
