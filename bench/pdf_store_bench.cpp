// The PDF file store's work on a large file (200 MiB by default, set with
// ZV_PDF_BENCH_MB) while a window animates: sealing a download (flush and
// SHA-256), a reading copy, a copy for saving elsewhere, bringing a file
// into the store, and deleting it. Each run reports the longest gap between
// two frames of the window during the work ("longest_gap_ms") and the
// frames drawn ("frames"); the "on the window's thread" run does the same
// hashing where the window lives, for comparison. Aim: the store's runs keep
// their longest gap near one frame while the comparison stalls for the
// whole hash.
#include "utils/download_manager/pdf_vault.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

qint64 benchBytes() { return qEnvironmentVariableIntValue("ZV_PDF_BENCH_MB") > 0 ? qEnvironmentVariableIntValue("ZV_PDF_BENCH_MB") * 1048576LL : 200 * 1048576LL; }

// A window whose content turns all the time, so every frame is asked for.
struct Animated {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QElapsedTimer clock;
    qint64 lastFrame = -1;
    qint64 longestGap = 0;
    int frames = 0;

    Animated()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 320; height: 240; visible: true\n"
                          " Rectangle { anchors.centerIn: parent; width: 120; height: 120; color: \"teal\"\n"
                          "  RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite } } }",
                          QUrl());
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [this] {
            const qint64 now = clock.elapsed();
            if (lastFrame >= 0) longestGap = std::max(longestGap, now - lastFrame);
            lastFrame = now;
            ++frames;
        });
        clock.start();
        settle();
    }
    // Lets the window draw a few frames before a measurement starts.
    void settle()
    {
        const int until = frames + 5;
        QElapsedTimer waited;
        waited.start();
        while (frames < until && waited.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        lastFrame = -1;
        longestGap = 0;
        frames = 0;
    }
    void report(benchmark::State &state)
    {
        state.counters["longest_gap_ms"] = double(longestGap);
        state.counters["frames"] = frames;
    }
};

Animated &animated()
{
    static Animated window;
    return window;
}

// Runs `task` to its end with the event loop turning, so frames are drawn meanwhile.
template <typename T>
void runWithFrames(QCoro::Task<T> task)
{
    bool done = false;
    auto waiter = [](QCoro::Task<T> task, bool &done) -> QCoro::Task<> {
        co_await task;
        done = true;
    }(std::move(task), done);
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

struct Folder {
    QTemporaryDir dir;
    QString big;
    Folder()
    {
        DesktopPdfStore::resetForTests(dir.path());
        big = dir.filePath(QStringLiteral("big.zve"));
        QFile file(big);
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1048576, 'p');
        file.write("%PDF-");
        for (qint64 written = 0; written < benchBytes(); written += block.size()) file.write(block);
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

void BM_SealADownload(benchmark::State &state)
{
    Animated &window = animated();
    const QString path = folder().dir.filePath(QStringLiteral("sealed.part"));
    const QByteArray block(4194304, 's');
    for (auto _ : state) {
        state.PauseTiming();
        PdfVaultWriter writer = QCoro::waitFor(DesktopPdfStore::writerOpen(path, false));
        for (qint64 written = 0; written < benchBytes(); written += block.size())
            QCoro::waitFor(DesktopPdfStore::writerAppend(writer.handle, block));
        window.settle();
        state.ResumeTiming();
        runWithFrames(DesktopPdfStore::writerFinish(writer.handle));
    }
    window.report(state);
}

void BM_ReadingCopy(benchmark::State &state)
{
    Animated &window = animated();
    QCoro::waitFor(DesktopPdfStore::roots());
    window.settle();
    for (auto _ : state) {
        runWithFrames([]() -> QCoro::Task<> {
            const PdfVaultView view = co_await DesktopPdfStore::openView(folder().big);
            co_await DesktopPdfStore::closeView(view.path);
        }());
    }
    window.report(state);
}

void BM_CopyForSavingElsewhere(benchmark::State &state)
{
    Animated &window = animated();
    window.settle();
    for (auto _ : state) runWithFrames(DesktopPdfStore::prepareExport(QStringLiteral("Big notes"), folder().big));
    window.report(state);
}

void BM_BringIntoTheStoreAndDelete(benchmark::State &state)
{
    Animated &window = animated();
    const QString target = folder().dir.filePath(QStringLiteral("imported.zve"));
    window.settle();
    for (auto _ : state) {
        runWithFrames(DesktopPdfStore::encryptExisting(target, folder().big));
        runWithFrames(DesktopPdfStore::deleteFile(target));
    }
    window.report(state);
}

// For comparison: the same hash on the window's thread.
void BM_HashOnTheWindowsThread(benchmark::State &state)
{
    Animated &window = animated();
    window.settle();
    for (auto _ : state) {
        QFile file(folder().big);
        file.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        benchmark::DoNotOptimize(hash.result());
        QCoreApplication::processEvents();
    }
    window.report(state);
}

} // namespace

BENCHMARK(BM_SealADownload)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingCopy)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyForSavingElsewhere)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BringIntoTheStoreAndDelete)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashOnTheWindowsThread)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
