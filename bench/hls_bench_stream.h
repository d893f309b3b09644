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
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include <unistd.h>

namespace hls_bench {

// Sleeps between the events, as the program's window thread does: the
// processEvents that takes a time never waits (it returns once nothing is
// pending), and a loop of it would burn one of the machine's cores beside
// the fetch it measures. What finishes on another thread wakes this one
// (wakeWaiter); the timer only bounds a wait that nothing ends.
template <class Condition>
void waitUntil(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    look.start(50);
    while (!done() && clock.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Ends the wait of the main thread for a condition just met on another one.
inline void wakeWaiter() { QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection); }

// Fetches every address, `parallel` at a time, into files of `folder`; the
// nanoseconds it took. On `thread` when given one (with connections of its
// own there), this thread meanwhile going on with its events.
inline qint64 plainParallelFetch(const QStringList &urls, const QString &folder, int parallel, QThread *thread = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> finished{false};
    // Lives where the fetch runs, and goes there.
    auto *context = new QObject();
    if (thread) context->moveToThread(thread);
    auto network = std::make_shared<QNetworkAccessManager *>(nullptr);
    auto fetch = [&urls, &folder, parallel, &finished, network, context] {
        *network = new QNetworkAccessManager(context);
        auto next = std::make_shared<int>(0), running = std::make_shared<int>(0), done = std::make_shared<int>(0);
        auto startOne = std::make_shared<std::function<void()>>();
        *startOne = [=, &urls, &folder, &finished] {
            const int index = (*next)++;
            QNetworkReply *reply = (*network)->get(QNetworkRequest(QUrl(urls[index])));
            ++*running;
            auto file = std::make_shared<QFile>(folder + QStringLiteral("/plain%1.ts").arg(index));
            file->open(QIODevice::WriteOnly);
            QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file] { file->write(reply->readAll()); });
            QObject::connect(reply, &QNetworkReply::finished, reply, [=, &urls, &finished] {
                file->write(reply->readAll());
                file->close();
                reply->deleteLater();
                --*running;
                if (++*done == urls.size()) {
                    finished = true;
                    wakeWaiter();
                    return;
                }
                while (*running < parallel && *next < urls.size()) (*startOne)();
            });
        };
        while (*running < parallel && *next < urls.size()) (*startOne)();
        // Broken at the end, not before: the last reply's slot still holds it.
        QObject::connect(*network, &QObject::destroyed, [startOne] { *startOne = nullptr; });
    };
    if (thread) QMetaObject::invokeMethod(context, fetch, Qt::QueuedConnection);
    else fetch();
    waitUntil([&] { return finished.load(); });
    const qint64 elapsed = clock.nsecsElapsed();
    const auto close = [network, context] {
        (*network)->clearConnectionCache();
        delete context;
    };
    if (thread) QMetaObject::invokeMethod(context, close, Qt::BlockingQueuedConnection);
    else close();
    return elapsed;
}

// Runs one download of the playlist into the folder; the nanoseconds it took.
using Download = std::function<qint64(const QString &playlistUrl, const QString &folder)>;

// The median of `values` with a 95% confidence interval for it that needs no
// assumption about their spread: the k-th smallest and the k-th largest,
// with k the largest for which a fair coin shows fewer than k heads in n
// throws at most 2.5% of the time.
struct Median {
    double value = 0, low = 0, high = 0;
};
inline Median medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return {};
    Median median;
    median.value = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    size_t k = 1;
    double term = std::pow(0.5, double(n)), below = 0; // P(heads = j), P(heads <= j)
    for (size_t j = 0; j < n / 2; ++j) {
        below += term;
        if (below > 0.025) break;
        k = j + 1;
        term = term * double(n - j) / double(j + 1);
    }
    median.low = values[k - 1];
    median.high = values[n - k];
    return median;
}

// One stream of `segments` segments of `segmentBytes`, fetched in each round
// three times: by the download and by two plain fetches, in an order that
// turns through all six, so a busy moment of the machine or a run's place
// after another falls on each alike. The download is set against the mean
// of the round's two plain fetches; the two plain fetches set against each
// other show what the machine's noise alone makes of a ratio. Prints the
// medians with their 95% intervals: a download interval above 0.9 is a
// pass, one below it a real gap, one across it noise too large to tell.
// With `maxRounds` above `rounds`, rounds are added six at a time (one turn
// of the orders) while the download's interval still holds 0.9 and
// `maxRounds` have not run: a noisy case then still ends with a verdict.
inline void measure(const char *name, int segments, int segmentBytes, int rounds, int parallel, const Download &download,
                    QThread *plainThread = nullptr, int maxRounds = 0)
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
    const QString playlistUrl = server.baseUrl() + QStringLiteral("/hls/index.m3u8");

    // Each run starts with nothing dirty in the page cache: otherwise the
    // next one pays for writing back the last one's files.
    const auto plainRun = [&] {
        QTemporaryDir folder;
        ::sync();
        return plainParallelFetch(urls, folder.path(), parallel, plainThread);
    };
    const auto downloadRun = [&] {
        QTemporaryDir folder;
        ::sync();
        return download(playlistUrl, folder.filePath(QStringLiteral("downloads")));
    };
    // The first of each kind also pays for what a process does once (the
    // network's and the engine's first use): not counted.
    plainRun();
    downloadRun();

    static constexpr int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    const double megabytes = double(segments) * segmentBytes / (1024.0 * 1024.0);
    std::vector<double> plainRates, downloadRates, ratios, controls, extraMs;
    const auto undecided = [&] {
        const Median now = medianOf(ratios);
        return now.low < 0.9 && now.high >= 0.9;
    };
    for (int round = 0; round < rounds || (round < maxRounds && (round % 6 != 0 || undecided())); ++round) {
        qint64 times[3] = {}; // the download, the first plain fetch, the second
        for (const int which : kOrders[round % 6]) times[which] = which == 0 ? downloadRun() : plainRun();
        const double plain = double(times[1] + times[2]) / 2.0;
        plainRates.push_back(megabytes / (plain / 1e9));
        downloadRates.push_back(megabytes / (double(times[0]) / 1e9));
        ratios.push_back(plain / double(times[0]));
        controls.push_back(double(times[2]) / double(times[1]));
        extraMs.push_back((double(times[0]) - plain) / 1e6);
    }
    const Median ratio = medianOf(ratios), control = medianOf(controls);
    const char *verdict = ratio.low >= 0.9 ? "pass" : ratio.high < 0.9 ? "gap" : "within_noise";
    std::printf("%s segments=%dx%dKiB parallel=%d rounds=%d plain_parallel=%.1f MiB/s download=%.1f MiB/s (medians) "
                "ratio median=%.2f ci95=[%.2f,%.2f] plain_vs_plain median=%.2f ci95=[%.2f,%.2f] "
                "download_extra_ms median=%.1f verdict=%s\n",
                name, segments, segmentBytes / 1024, parallel, int(ratios.size()), medianOf(plainRates).value,
                medianOf(downloadRates).value, ratio.value, ratio.low, ratio.high, control.value, control.low,
                control.high, medianOf(extraMs).value, verdict);
    std::fflush(stdout);
}

} // namespace hls_bench
