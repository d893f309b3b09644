// The desktop video controller over real libmpv against loopback HLS: start
// positions, qualities from the stream's variants, seek clamps, refusals
// reported once per source, the stop overlay and its retry, screenshots.
#include "support/fake_api_service.h"
#include "utils/video/desktop_video_controller.h"
#include "utils/video/video_render_slot.h"
#include "video/picture_checks.h"
#include "video/signed_hls_server.h"
#include "support/test_env.h"
#include "support/test_paths.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <mpv/client.h>

namespace desktop_video_controller_test {

struct Event {
    QString method;
    QVariantMap arguments;
};

class ControllerTest : public testing::Test {
protected:
    fake_api::FakeApiService service;
    signed_hls::SignedHlsServer media{service, [] { return QDateTime::currentSecsSinceEpoch(); }};
    QList<Event> events;
    std::unique_ptr<DesktopVideoController> controller = std::make_unique<DesktopVideoController>(
        [this](const QString &method, const QVariantMap &arguments) {
            events.append({method, arguments});
            return QVariant(method == QLatin1String("onFullscreen") ? QStringLiteral("host answered") : QString());
        });

    void TearDown() override { controller.reset(); }

    QList<Event> errors403() const
    {
        QList<Event> found;
        for (const Event &e : events)
            if (e.method == QLatin1String("onError") && e.arguments.value("httpStatusCode").toInt() == 403) found.append(e);
        return found;
    }
    bool waitFor(const std::function<bool()> &condition, int ms = 20000) { return QTest::qWaitFor(condition, ms); }
    bool playingPast(double seconds)
    {
        return waitFor([&] { return controller->isPlaying() && controller->position() > seconds; });
    }
    QString mpvText(const char *property) const
    {
        char *value = mpv_get_property_string(controller->handle(), property);
        const QString text = value ? QString::fromUtf8(value) : QString();
        mpv_free(value);
        return text;
    }
};

TEST_F(ControllerTest, StartsAtThePositionAndOffersTheVariants)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}, {"startAt", 2500}});
    ASSERT_TRUE(playingPast(2.0));
    // Never from the beginning first.
    for (const Event &e : events)
        if (e.method == QLatin1String("onPlaybackStateUpdate") && e.arguments.value("isPlaying").toBool())
            EXPECT_GE(e.arguments.value("position").toLongLong(), 2000);
    EXPECT_EQ(controller->qualities(), (QList<int>{240, 180, 120}));
    EXPECT_FALSE(controller->isLiveStream()) << "a recording";
    // 480 is not offered: the engine's own choice stands, and so does the preference.
    EXPECT_EQ(controller->preferredHeight(), 480);

    controller->selectQuality(180);
    EXPECT_TRUE(waitFor([&] { return mpvText("current-tracks/video/demux-h") == QLatin1String("180"); }));
    // A new address keeps the chosen quality.
    const qint64 before = qint64(controller->position() * 1000);
    controller->invokeMethod("updateUrl", {{"url", media.plainUrl()}});
    EXPECT_TRUE(waitFor([&] {
        return controller->isPlaying() && mpvText("current-tracks/video/demux-h") == QLatin1String("180");
    }));
    EXPECT_GE(controller->position() * 1000, before - 1500) << "the swap jumped back";

    const auto lastWithDuration = [&] {
        return std::find_if(events.rbegin(), events.rend(), [](const Event &e) {
            return e.method == QLatin1String("onPlaybackStateUpdate") && e.arguments.value("duration").toLongLong() > 0;
        });
    };
    // State events come once a second.
    ASSERT_TRUE(waitFor([&] { return lastWithDuration() != events.rend(); }));
    const auto state = lastWithDuration();
    EXPECT_NEAR(state->arguments.value("duration").toLongLong(), 10000, 600);
    EXPECT_TRUE(state->arguments.contains("buffered"));
}

// A class kept at a position past its recording's end plays from the start,
// instead of ending the moment it opens.
TEST_F(ControllerTest, AResumePastTheEndStartsOver)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}, {"startAt", 3600000}});
    EXPECT_TRUE(waitFor([&] {
        return controller->isPlaying() && controller->position() > 1.0 && controller->position() < 8.0;
    })) << controller->position();
    EXPECT_FALSE(controller->hasError());
}

// A class watched to its end and opened again, at its end or just before it,
// plays from the start, and plays on through a quality change.
TEST_F(ControllerTest, AResumeAtTheEndStartsOverAndPlaysOn)
{
    for (const qint64 startAt : {10000, 9990, 9500, 9100}) {
        SCOPED_TRACE(startAt);
        controller = std::make_unique<DesktopVideoController>([](const QString &, const QVariantMap &) { return QVariant(); });
        controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}, {"startAt", startAt}});
        ASSERT_TRUE(waitFor([&] { return controller->isPlaying() && controller->position() > 0.5 && controller->position() < 8.0; }))
            << controller->position() << " playing " << controller->isPlaying();
        controller->selectQuality(controller->qualities().last());
        const double from = controller->position();
        EXPECT_TRUE(waitFor([&] { return controller->isPlaying() && controller->position() > from + 1.0; }))
            << controller->position() << " playing " << controller->isPlaying();
        EXPECT_FALSE(controller->hasError());
    }
}

// Each quality chosen while a recording plays goes on from where the student
// was, in that quality, rather than leaping ahead or ending the class.
TEST_F(ControllerTest, AQualitySwitchWhilePlayingGoesOnFromWhereItWas)
{
    // The sample world's recording, whose sound comes from a playlist of its own.
    const QString folder = test_paths::binary("/" ZV_SAMPLE_MEDIA "/recorded");
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString name = it.filePath().mid(folder.size());
        service.on("GET", "/recorded" + name,
                   fake_api::Reply::text(file.readAll(), name.endsWith(".ts") ? "video/mp2t" : "application/vnd.apple.mpegurl"));
    }
    controller->invokeMethod("loadUrl", {{"url", service.baseUrl() + "/recorded/master.m3u8"}, {"startAt", 0}});
    ASSERT_TRUE(playingPast(1.0));
    ASSERT_GE(controller->qualities().size(), 2);
    for (const int height : {90, 180, 0, 90, 180}) {
        SCOPED_TRACE(height);
        // Switched with much of the recording already read ahead, as a class
        // that has played a while has.
        ASSERT_TRUE(waitFor([&] { return mpvText("demuxer-cache-time").toDouble() > controller->position() + 10.0; }))
            << mpvText("demuxer-cache-time").toStdString();
        const double from = controller->position();
        controller->selectQuality(height);
        ASSERT_TRUE(waitFor([&] {
            return controller->hasError() || controller->position() > from + 3.0
                || (controller->isPlaying() && controller->position() > from + 1.5
                    && (height == 0 || mpvText("current-tracks/video/demux-h") == QString::number(height)));
        })) << controller->position() << " playing " << controller->isPlaying();
        EXPECT_LT(controller->position(), from + 3.0) << "it leapt ahead from " << from;
        EXPECT_TRUE(controller->isPlaying());
        EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    }
}

// A renewed address keeps what the student asked for: swapped in while the
// first load still starts, it plays; swapped in while paused, it stays paused.
TEST_F(ControllerTest, ANewAddressPlaysOnUnlessTheStudentPaused)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
    ASSERT_FALSE(controller->isPlaying());
    controller->invokeMethod("updateUrl", {{"url", media.plainUrl()}});
    ASSERT_TRUE(playingPast(1.0)) << "the swap left the class paused";

    controller->invokeMethod("pause");
    ASSERT_TRUE(waitFor([&] { return !controller->isPlaying(); }));
    controller->invokeMethod("updateUrl", {{"url", media.plainUrl()}});
    // The new file loaded and the engine stands at its first picture: had the
    // swap played, the engine would be running now.
    ASSERT_TRUE(waitFor([&] {
        return controller->isLoaded() && mpvText("seeking") == QLatin1String("no") && !mpvText("playback-time").isEmpty();
    }));
    EXPECT_EQ(mpvText("pause"), QLatin1String("yes")) << "the swap played a paused class";
    EXPECT_EQ(mpvText("core-idle"), QLatin1String("yes")) << "the swap played a paused class";
    EXPECT_FALSE(controller->isPlaying()) << "the swap played a paused class";
}

TEST_F(ControllerTest, SeeksStayInsideTheSource)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}, {"startAt", 0}});
    ASSERT_TRUE(playingPast(0.5));
    controller->invokeMethod("pause");
    controller->invokeMethod("seekTo", {{"positionMs", 4000}});
    EXPECT_TRUE(waitFor([&] { return std::abs(controller->position() - 4.0) < 0.3; }));
    controller->invokeMethod("seekTo", {{"positionMs", -5000}});
    EXPECT_TRUE(waitFor([&] { return controller->position() < 0.3; }));
    // Past the end: the end, which is a normal end with no overlay.
    controller->invokeMethod("seekTo", {{"positionMs", 600000}});
    controller->invokeMethod("play");
    EXPECT_TRUE(waitFor([&] { return controller->position() > 9.0 && !controller->isPlaying(); }));
    EXPECT_FALSE(controller->hasError());
}

TEST_F(ControllerTest, ARefusalIsReportedOncePerSource)
{
    // Two refused segments of the first address, one of the second.
    media.refuse(QStringLiteral("seg002.ts"), 2);
    controller->invokeMethod("loadUrl", {{"url", media.issueAddress()}});
    ASSERT_TRUE(playingPast(3.5));
    ASSERT_GE(media.refusals(), 1);
    ASSERT_EQ(errors403().size(), 1);
    EXPECT_EQ(errors403().first().arguments.value("cause").toString(), QStringLiteral("libmpv"));
    // The signed address never travels with the engine's text.
    EXPECT_FALSE(errors403().first().arguments.value("errorMessage").toString().contains("tok"));
    EXPECT_FALSE(controller->hasError()) << "a refusal is the host's to mend, not the overlay's";

    media.refuse(QStringLiteral("seg006.ts"), 1);
    controller->invokeMethod("updateUrl", {{"url", media.issueAddress()}});
    ASSERT_TRUE(playingPast(7.5));
    EXPECT_EQ(errors403().size(), 2);
}

TEST_F(ControllerTest, AStopBeforeTheEndShowsTheOverlayUntilRetried)
{
    // All but the first seconds of the recording cannot be fetched: the
    // engine runs out long before the end. A slow media server stretches
    // every step of the stop and of the reopening, where the old and the new
    // load meet.
    for (const int delayMs : {0, 120}) {
        SCOPED_TRACE(delayMs);
        media.setMediaDelay(delayMs);
        auto refuseFromTheThirdSecond = [&](int times) {
            for (int segment = 2; segment <= 9; ++segment) media.refuse(QStringLiteral("seg00%1.ts").arg(segment), times);
        };
        refuseFromTheThirdSecond(1000);
        controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
        ASSERT_TRUE(waitFor([&] { return controller->hasError(); }))
            << "position " << controller->position() << " duration " << controller->duration();
        EXPECT_EQ(controller->errorText(), QStringLiteral("Playback stopped unexpectedly"));
        const double stoppedAt = controller->position();
        EXPECT_LT(stoppedAt, 4.0);

        refuseFromTheThirdSecond(0);
        QList<double> playedAt;
        const auto watch = QObject::connect(controller.get(), &DesktopVideoController::positionChanged, [&] {
            if (controller->isPlaying()) playedAt.append(controller->position());
        });
        controller->retry();
        EXPECT_FALSE(controller->hasError());
        // Played on from the stop, not from the beginning nor from the end.
        EXPECT_TRUE(playingPast(stoppedAt + 0.6)) << "stopped at " << stoppedAt << ", now "
                                                  << controller->position() << " playing " << controller->isPlaying();
        QObject::disconnect(watch);
        ASSERT_FALSE(playedAt.isEmpty());
        EXPECT_GE(*std::min_element(playedAt.cbegin(), playedAt.cend()), stoppedAt - 1.0)
            << "the reopened recording played from " << playedAt.first();
        EXPECT_FALSE(controller->hasError());
        // The end of the recording is a normal end: its last second, played
        // to the end after a seek rather than in real time.
        controller->seekToSeconds(9.0);
        EXPECT_TRUE(waitFor([&] { return controller->position() > 9.0 && !controller->isPlaying(); }));
        EXPECT_FALSE(controller->hasError());
    }
}

TEST_F(ControllerTest, VocabularyScreenshotAndFullscreen)
{
    try {
        controller->invokeMethod("rewind");
        FAIL() << "an unknown method must fail";
    } catch (const MissingVideoMethod &e) {
        EXPECT_STREQ(e.what(), "DesktopVideoController does not implement 'rewind'");
    }
    EXPECT_TRUE(controller->invokeMethod("screenshot").isNull()) << "no frame before a source";
    controller->invokeMethod("onOrientationChanged", {{"isLandscape", true}});
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
    ASSERT_TRUE(playingPast(0.5));
    const QByteArray jpeg = controller->invokeMethod("screenshot").toByteArray();
    ASSERT_GT(jpeg.size(), 100);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    const QImage image = QImage::fromData(jpeg, "JPEG");
    EXPECT_EQ(image.width(), 320);

    controller->invokeMethod("mute");
    EXPECT_TRUE(waitFor([&] { return controller->volume() == 0; }));
    controller->invokeMethod("unmute");
    EXPECT_TRUE(waitFor([&] { return controller->volume() == 100; }));

    EXPECT_EQ(controller->requestHostFullscreenToggle().toString(), QStringLiteral("host answered"));
    controller->onFullscreenChanged(true);
    ASSERT_FALSE(events.isEmpty());
    const auto last = std::find_if(events.rbegin(), events.rend(), [](const Event &e) {
        return e.method == QLatin1String("onFullscreenChanged");
    });
    ASSERT_NE(last, events.rend());
    EXPECT_TRUE(last->arguments.value("isFullscreen").toBool());
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

TEST_F(ControllerTest, DownloadedFilesPlayAndRetryLocally)
{
    controller->invokeMethod("loadFile", {{"filePath", signed_hls::streamFolder() + QStringLiteral("/master.m3u8")}});
    ASSERT_TRUE(playingPast(0.5));
    controller->retry();
    ASSERT_TRUE(playingPast(1.5)) << "a retry keeps the local protocols of a downloaded file";
    EXPECT_FALSE(controller->hasError());
}

TEST_F(ControllerTest, AStreamedPlaylistCannotReachLocalFiles)
{
    // A playlist from the network naming a file on this machine.
    const QString local = signed_hls::streamFolder() + QStringLiteral("/v0/seg000.ts");
    service.on("GET", "/evil/index.m3u8",
               fake_api::Reply::text("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nfile://" + local.toUtf8()
                                         + "\n#EXT-X-ENDLIST\n",
                                     "application/vnd.apple.mpegurl"));
    controller->invokeMethod("loadUrl", {{"url", service.baseUrl() + QStringLiteral("/evil/index.m3u8")}});
    bool played = false;
    QObject::connect(controller.get(), &DesktopVideoController::positionChanged, [&] {
        if (controller->position() > 0.2) played = true;
    });
    ASSERT_TRUE(waitFor([&] { return controller->hasError(); }));
    EXPECT_FALSE(played);
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

TEST_F(ControllerTest, AnOpenGlRendererThatCannotStartLeavesTheSoftwareOneDrawing)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
    ASSERT_TRUE(playingPast(0.5));
    std::shared_ptr<VideoRenderSlot> slot = controller->renderSlot();
    ASSERT_EQ(slot->api(), VideoRenderSlot::Api::software);
    // A driver that offers none of the functions the engine draws with.
    const auto resolveNothing = [](void *, const char *) -> void * { return nullptr; };
    const int picture = 0;
    EXPECT_EQ(slot->attachOpenGl(&picture, resolveNothing, nullptr), VideoRenderSlot::Attach::failed);
    EXPECT_EQ(slot->api(), VideoRenderSlot::Api::software);
    EXPECT_FALSE(slot->renderOpenGl(&picture, 0, QSize(320, 240)));
    // The video went on and the software renderer draws it.
    const double at = controller->position();
    EXPECT_TRUE(playingPast(at + 1.0));
    EXPECT_TRUE(waitFor([&] { return picture_checks::colourfulBands(controller->renderFrame(QSize(320, 240))) >= 4; }));
    for (const Event &e : events) EXPECT_NE(e.method, QStringLiteral("onError"));
    EXPECT_FALSE(controller->hasError());

    // Disposed, the player goes at once: no OpenGL picture holds it.
    controller->dispose();
    EXPECT_EQ(slot->api(), VideoRenderSlot::Api::none);
    EXPECT_FALSE(controller->renderSlot());
    EXPECT_TRUE(controller->renderFrame(QSize(320, 240)).isNull());
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

// A class with a sound track, where no sound output can be opened (the test
// machines have no sound device, and the output asked for does not exist):
// the picture moves and the position advances, silently.
TEST_F(ControllerTest, AClassWithSoundPlaysSilentlyWhereNoSoundOutputOpens)
{
    static QTemporaryDir dir;
    // The sound is a rendition of its own beside the picture's, as the service sends classes.
    const QString file = dir.filePath(QStringLiteral("master.m3u8"));
    if (!QFile::exists(file)) {
        QProcess ffmpeg;
        ffmpeg.setWorkingDirectory(dir.path());
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=6", "-f",
                      "lavfi", "-i", "sine=frequency=440:duration=6", "-map", "0:v", "-map", "1:a", "-c:v", "libx264",
                      "-preset", "ultrafast", "-g", "10", "-c:a", "aac", "-f", "hls", "-hls_time", "1",
                      "-hls_playlist_type", "vod", "-hls_segment_filename", "r%v/seg%03d.ts", "-master_pl_name",
                      "master.m3u8", "-var_stream_map", "a:0,agroup:sound v:0,agroup:sound", "r%v/index.m3u8"});
        ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().constData();
    }
    // A sound server that is not there and a sound card that does not exist.
    test_env::ScopedEnv server{"PULSE_SERVER", QByteArray("unix:/nonexistent/pulse")};
    test_env::ScopedEnv card{"ALSA_CARD", QByteArray("NoSuchCard")};
    test_env::ScopedEnv output{"ZOLVANI_AUDIO_OUTPUT", QByteArray("pulse,alsa")};
    controller = std::make_unique<DesktopVideoController>([this](const QString &method, const QVariantMap &arguments) {
        events.append({method, arguments});
        return QVariant();
    });
    controller->invokeMethod("loadFile", {{"filePath", file}});
    ASSERT_TRUE(waitFor([&] { return controller->isPlaying() && controller->position() > 0.3; }, 20000))
        << "position " << controller->position();
    const QImage early = controller->currentFrame();
    ASSERT_TRUE(waitFor([&] { return controller->position() > 2.5; }, 20000))
        << "the class stood still at " << controller->position();
    const QImage later = controller->currentFrame();
    ASSERT_FALSE(early.isNull());
    ASSERT_FALSE(later.isNull());
    EXPECT_NE(early, later) << "the picture did not move";
    EXPECT_FALSE(controller->hasError());
    // The sound track plays on, on the null output, as the clock of the picture.
    EXPECT_EQ(mpvText("current-ao"), "null");
    EXPECT_FALSE(mpvText("current-tracks/audio/id").isEmpty()) << "the sound track was dropped";
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

// The software renderer draws at any size a surface may have: widths whose
// lines are no whole number of 64-byte blocks, odd ones and wide ones.
TEST_F(ControllerTest, TheSoftwareRendererDrawsAtEverySurfaceWidth)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
    ASSERT_TRUE(playingPast(0.5));
    ASSERT_EQ(controller->renderSlot()->api(), VideoRenderSlot::Api::software);
    for (const QSize size : {QSize(320, 240), QSize(480, 270), QSize(333, 187), QSize(641, 361), QSize(1279, 719)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        QImage frame;
        EXPECT_TRUE(waitFor([&] {
            frame = controller->renderFrame(size);
            return !frame.isNull() && picture_checks::colourfulBands(frame) >= 4;
        }));
        EXPECT_EQ(frame.size(), size);
    }
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

// The engine hands a frame over well ahead of its time; the notice that it
// is there comes only a moment before that time (a busy machine only makes
// it later), so the draw it asks for has nothing to wait for in the engine
// and the thread that draws stays free. The frames keep coming and drawing.
TEST_F(ControllerTest, AFrameIsToldAtItsTimeSoItsDrawingNeverWaitsInTheEngine)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
    ASSERT_TRUE(playingPast(0.5));
    qint64 earliest = 0; // the most a notice came ahead of its frame's time, in microseconds
    QObject::connect(controller.get(), &DesktopVideoController::frameReady, controller.get(), [&] {
        earliest = std::max(earliest, controller->renderSlot()->microsecondsUntilNextFrame());
        controller->renderFrame(QSize(320, 240));
    });
    const quint64 before = controller->renderSlot()->framesDrawn();
    ASSERT_TRUE(waitFor([&] { return controller->renderSlot()->framesDrawn() >= before + 15; }))
        << "frames drawn " << controller->renderSlot()->framesDrawn() - before;
    // The lead the picture is given to reach the screen, and the timer's millisecond.
    EXPECT_LE(earliest, 11000);
    EXPECT_GT(controller->position(), 0.5);
    EXPECT_FALSE(controller->hasError());
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

// Videos whose own size is odd, full HD or 4K draw at every surface width a
// window can give the player (from 320 to 1600, with a 16:9 height and an
// odd one), as a continuous resize of the window asks for them: each width
// for the odd video, an odd step through them for the large ones.
TEST_F(ControllerTest, VideosOfAnySizeDrawAtEverySurfaceWidth)
{
    // Thirty seconds of each: the pictures are drawn paused near the start,
    // and a shorter video could reach its end on a busy machine before the
    // pause is heard, leaving nothing to draw.
    static QTemporaryDir dir;
    for (const QSize video : {QSize(333, 187), QSize(1920, 1080), QSize(3840, 2160)}) {
        const QString name = QStringLiteral("%1x%2").arg(video.width()).arg(video.height());
        SCOPED_TRACE(name.toStdString());
        const QString file = dir.filePath(name + QStringLiteral(".mp4"));
        if (!QFile::exists(file)) {
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         {"-loglevel", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=2:duration=30").arg(name),
                          "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", file});
            ASSERT_TRUE(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().constData();
        }
        controller->invokeMethod("loadFile", {{"filePath", file}});
        ASSERT_TRUE(playingPast(0.2));
        ASSERT_EQ(controller->renderSlot()->api(), VideoRenderSlot::Api::software);
        controller->invokeMethod("pause", {});
        // The clock can pass 0.2 s before the engine has handed its output a
        // picture; a surface draws on the notice of one, so this waits for it too.
        ASSERT_TRUE(waitFor([&] { return !controller->renderFrame(QSize(320, 180)).isNull(); }));
        // Every width of a run of 128 (each remainder a row's alignment can
        // leave), then every thirteenth up to the widest window.
        const int every = video.width() > 1000 ? 0 : 128;
        for (int width = 320; width <= 1600; width += width < 320 + every ? 1 : 13) {
            for (const QSize size : {QSize(width, width * 9 / 16), QSize(width, width * 9 / 16 | 1)}) {
                const QImage frame = controller->renderFrame(size);
                ASSERT_EQ(frame.size(), size) << width;
                // The test pattern's colours at every few widths (the check reads the whole picture).
                if (width % 7 == 0) EXPECT_GE(picture_checks::colourfulBands(frame), 4) << width;
            }
        }
    }
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

// A picture that cannot be shown stops the class (paused, with the overlay),
// and Retry plays on from there, however soon it comes after the stop: even
// before the engine has told of the pause the stop asked for, the retry's
// own playing is not taken for that pause.
TEST_F(ControllerTest, ARetryRightAfterAnUnshowablePictureStopPlaysOn)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
    ASSERT_TRUE(playingPast(1.0));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        controller->reportUndrawnPicture();
        ASSERT_TRUE(controller->hasError());
        EXPECT_FALSE(controller->isPlaying());
        const double stoppedAt = controller->position();
        controller->retry();
        EXPECT_FALSE(controller->hasError());
        ASSERT_TRUE(waitFor([&] { return controller->hasError() || playingPast(stoppedAt + 1.0); }))
            << "stopped at " << stoppedAt << ", now " << controller->position() << " playing " << controller->isPlaying()
            << " engine paused " << mpvText("pause").toStdString();
        EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    }
}

} // namespace desktop_video_controller_test

namespace desktop_video_controller_test {

// Frames told on a timer keep coming at every speed, through a quality
// switch, and for each seek of a paused class (whose frame is due at once):
// a notice held for a frame the seek threw away must not hold back the
// sought picture, and no frame is told long before its time.
TEST_F(ControllerTest, FramesAreToldAtEverySpeedAcrossAQualitySwitchAndForEachPausedSeek)
{
    controller->invokeMethod("loadUrl", {{"url", media.plainUrl()}});
    ASSERT_TRUE(playingPast(0.5));
    qint64 earliest = 0;
    QObject::connect(controller.get(), &DesktopVideoController::frameReady, controller.get(), [&] {
        earliest = std::max(earliest, controller->renderSlot()->microsecondsUntilNextFrame());
        controller->renderFrame(QSize(320, 240));
    });
    const auto drawsOn = [&](quint64 frames) {
        const quint64 before = controller->renderSlot()->framesDrawn();
        return waitFor([&] { return controller->renderSlot()->framesDrawn() >= before + frames; });
    };
    for (const double rate : {2.0, 0.5, 1.0}) {
        SCOPED_TRACE(rate);
        controller->setRate(rate);
        const double from = controller->position();
        EXPECT_TRUE(drawsOn(8));
        EXPECT_TRUE(waitFor([&] { return controller->position() > from + 0.3; }));
    }
    controller->selectQuality(180);
    EXPECT_TRUE(waitFor([&] { return mpvText("current-tracks/video/demux-h") == QLatin1String("180"); }));
    EXPECT_TRUE(drawsOn(8));

    controller->invokeMethod("pause", {});
    ASSERT_TRUE(waitFor([&] { return !controller->isPlaying(); }));
    for (const int target : {6000, 1500, 8000, 3000, 3200, 500}) {
        SCOPED_TRACE(target);
        const quint64 before = controller->renderSlot()->framesDrawn();
        controller->invokeMethod("seekTo", {{"positionMs", target}});
        EXPECT_TRUE(waitFor([&] {
            return std::abs(controller->position() * 1000 - target) < 600 && controller->renderSlot()->framesDrawn() > before;
        })) << controller->position();
    }
    EXPECT_LE(earliest, 11000);
    EXPECT_FALSE(controller->hasError());
}

} // namespace desktop_video_controller_test
