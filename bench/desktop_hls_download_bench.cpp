// Download throughput of the program's own HLS downloader against a plain
// fetch of the same segments with the same parallelism (its two transfers),
// both from a loopback server; prints the median ratio of the rounds with its
// interval and the noise of the machine beside it (goal: at least 0.9 at
// class-video segment sizes), also while the thread is busy as by a playing
// class and while the class player really plays a class in this process.
#include "hls_bench_stream.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/video/desktop_video_controller.h"
#include "utils/video/video_render_slot.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <string>

namespace desktop_hls_download_bench {

// The thread the program's downloader fetches its files on, and the plain
// fetch set against it too; null: this thread, as the program did before.
QThread *transferThread = nullptr;

qint64 download(const QString &url, const QString &root)
{
    DesktopHlsDownloader::Options options{root};
    options.transferThread = transferThread;
    DesktopHlsDownloader downloader(options);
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

// A class as the service streams one: 640x360 at 25 frames a second with its
// sound, in segments of 4 s, made by ffmpeg into `folder` and served below
// /class/ by `server`. Returns its playlist's address.
QString serveClass(fake_api::FakeApiService &server, const QString &folder)
{
    QProcess ffmpeg;
    ffmpeg.setWorkingDirectory(folder);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=120", "-f",
                  "lavfi", "-i", "sine=frequency=440:duration=120", "-c:v", "libx264", "-preset", "ultrafast", "-g",
                  "50", "-b:v", "800k", "-c:a", "aac", "-b:a", "64k", "-f", "hls", "-hls_time", "4",
                  "-hls_playlist_type", "vod", "-hls_segment_filename", "seg%03d.ts", "index.m3u8"});
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        std::exit(1);
    }
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        QFile in(file.filePath());
        in.open(QIODevice::ReadOnly);
        const bool playlist = file.suffix() == QLatin1String("m3u8");
        server.on(QStringLiteral("GET"), QStringLiteral("/class/") + file.fileName(),
                  fake_api::Reply::text(in.readAll(), playlist ? "application/vnd.apple.mpegurl" : "video/mp2t"));
    }
    return server.baseUrl() + QStringLiteral("/class/index.m3u8");
}

} // namespace desktop_hls_download_bench

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A word given names the cases to run (those whose name holds it, as
    // printed: "while_playing[files_on=own").
    const std::string only = argc > 1 ? argv[1] : "";
    const auto wanted = [&only](const std::string &name) { return name.find(only) != std::string::npos; };
    // Each case twice, side by side: the files fetched on a thread of their
    // own as the program does (the plain fetch too, on the same thread), and
    // on this thread, as it did before.
    QThread files;
    files.start();
    // Each case repeats past its 15 rounds, up to `maxRounds`, until its
    // interval tells a pass from a gap.
    const auto measure = [&files, &wanted](const std::string &name, int segments, int bytes, int maxRounds = 60) {
        const std::string own = name + "[files_on=own_thread]", here = name + "[files_on=this_thread]";
        desktop_hls_download_bench::transferThread = &files;
        if (wanted(own))
            hls_bench::measure(own.c_str(), segments, bytes, 15, 2, desktop_hls_download_bench::download, &files,
                               maxRounds);
        desktop_hls_download_bench::transferThread = nullptr;
        if (wanted(here))
            hls_bench::measure(here.c_str(), segments, bytes, 15, 2, desktop_hls_download_bench::download, nullptr,
                               maxRounds);
    };
    // A class video's segment of 6 s at 0.7 to 2.5 Mbit/s holds 0.5 to 2 MiB.
    for (int bytes : {512 * 1024, 1024 * 1024, 2048 * 1024}) measure("desktop_hls_download", 120, bytes);

    {
        // While a class plays, the thread that runs the downloader also lays
        // out and draws the player's frames: here 6 ms of every 16 ms go to
        // that, for both ways of fetching alike.
        QTimer frames;
        frames.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frames, &QTimer::timeout, &frames, [] {
            QElapsedTimer busy;
            busy.start();
            while (busy.nsecsElapsed() < 6'000'000) {
            }
        });
        frames.start(16);
        measure("desktop_hls_download_while_busy", 61, 1024 * 1024);
    }

    // The class player itself, playing a class from another loopback server
    // in this process (its sound on the null output) and drawing each of its
    // frames in software at the window's size on this thread, as the player
    // screen does, while both ways of fetching run.
    if (!wanted("desktop_hls_download_while_playing[files_on=own_thread]")
        && !wanted("desktop_hls_download_while_playing[files_on=this_thread]")) {
        files.quit();
        files.wait();
        return 0;
    }
    qputenv("ZOLVANI_AUDIO_OUTPUT", "null");
    QTemporaryDir classFolder;
    fake_api::FakeApiService media;
    const QString classUrl = desktop_hls_download_bench::serveClass(media, classFolder.path());
    int drawn = 0;
    DesktopVideoController *playerOf = nullptr;
    DesktopVideoController player([&playerOf](const QString &event, const QVariantMap &arguments) {
        const qint64 duration = arguments.value(QStringLiteral("duration")).toLongLong();
        // The class starts again from its beginning when it ends (from the
        // event loop: this is the player's own report).
        if (event == QLatin1String("onPlaybackStateUpdate") && !arguments.value(QStringLiteral("isPlaying")).toBool()
            && duration > 0 && arguments.value(QStringLiteral("position")).toLongLong() >= duration - 500)
            QTimer::singleShot(0, playerOf, [&playerOf] {
                playerOf->invokeMethod(QStringLiteral("seekTo"), {{QStringLiteral("positionMs"), 0}});
                playerOf->invokeMethod(QStringLiteral("play"));
            });
        return QVariant();
    });
    playerOf = &player;
    // How far the class's own clock moved (its restarts left out): a class
    // that plays smoothly moves a second of it a second.
    double played = 0, lastPosition = 0;
    QObject::connect(&player, &DesktopVideoController::frameReady, &player, [&] {
        if (!player.renderFrame(QSize(1280, 720)).isNull()) ++drawn;
        const double position = player.position();
        if (position > lastPosition && position - lastPosition < 1.0) played += position - lastPosition;
        lastPosition = position;
    });
    player.renderFrame(QSize(1280, 720)); // the render context exists before the open, as under the view
    player.invokeMethod(QStringLiteral("loadUrl"), {{QStringLiteral("url"), classUrl}});
    hls_bench::waitUntil([&] { return drawn >= 25; });
    if (drawn < 25) {
        std::fprintf(stderr, "the class did not play\n");
        return 1;
    }
    QElapsedTimer playing;
    playing.start();
    const int drawnBefore = drawn;
    const quint64 newBefore = player.renderSlot()->framesDrawn();
    const double playedBefore = played;
    // Each frame drawn here and the player's threads come at moments of
    // their own against runs of a twentieth of a second: this case repeats
    // until its interval tells a pass from a gap (or 90 rounds have run).
    measure("desktop_hls_download_while_playing", 61, 1024 * 1024, 90);
    const double seconds = double(playing.elapsed()) / 1000.0;
    std::printf("desktop_hls_download_while_playing frames drawn=%.1f per second, new ones=%.1f (the class has 25) "
                "played=%.2f s per second over %.1f s\n",
                double(drawn - drawnBefore) / seconds, double(player.renderSlot()->framesDrawn() - newBefore) / seconds,
                (played - playedBefore) / seconds, seconds);
    player.dispose();
    files.quit();
    files.wait();
    return 0;
}
