/*
 * Builds the HLS streams the download tests run against, serves them on loopback and checks what
 * came out. The first call of streamFolder() has ffmpeg write all the streams, and later calls
 * return the same folder; answer() then reads one file of it for each request. Failures, delay,
 * held names and the gate are set by a test while requests are being answered, so they are read
 * and written under m_lock. LogCapture takes the place of the logging sink for its lifetime, and
 * firstFrame() plays a file with libmpv to see whether it yields a picture.
 */
#include "hls_stream_fixture.h"

#include "support/ffmpeg_run.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QTest>
#include <clocale>
#include <mpv/client.h>
#include <mpv/render.h>

namespace hls_fixture {

namespace {

// Three seconds in two video renditions (320x240, 160x120) sharing one audio
// rendition, made in `folder` with the segment options given.
void sharedAudioStream(const QString &folder, const QStringList &segments, const QString &playlists)
{
    // ffmpeg applies options to the output named after them, so the playlist pattern has to come
    // last. %v takes the names in the stream map: "s%v/index.m3u8" gives saudio, shi and slo.
    test_ffmpeg::make(folder,
                      QStringList{"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=3",
                                  "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-filter_complex",
                                  "[0:v]split=2[a][b];[a]scale=320:240[a1];[b]scale=160:120[b1]", "-map", "[a1]", "-map", "[b1]",
                                  "-map", "1:a", "-c:v", "libx264", "-preset", "ultrafast", "-g", "8", "-sc_threshold", "0",
                                  "-c:a", "aac", "-b:a", "32k", "-f", "hls", "-hls_time", "0.5", "-hls_playlist_type", "vod"}
                          + segments
                          + QStringList{"-master_pl_name", "master.m3u8", "-var_stream_map",
                                        "a:0,agroup:aud,default:yes,name:audio v:0,agroup:aud,name:hi v:1,agroup:aud,name:lo",
                                        playlists});
}

} // namespace

const QString &streamFolder()
{
    // Static, so the folder lasts until the program ends and is then removed. Threads that call
    // during the first run wait until the lambda has returned.
    static QTemporaryDir dir;
    static const QString folder = [] {
        if (!dir.isValid()) qFatal("no folder for the test stream: %s", qPrintable(dir.errorString()));
        const QString root = dir.path();
        QFile key(root + QStringLiteral("/key.bin"));
        key.open(QIODevice::WriteOnly);
        // Sixteen raw bytes, the length AES-128 needs.
        key.write(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
        key.close();
        QFile info(root + QStringLiteral("/keyinfo"));
        info.open(QIODevice::WriteOnly);
        // The first line is the key address written into the playlists, the second the file ffmpeg
        // reads the key from. The address is relative, so a client looks for the key beside each
        // playlist.
        info.write("key.bin\n" + (root + QStringLiteral("/key.bin")).toUtf8() + "\n");
        info.close();
        // Segments can only be cut at keyframes: 90 frames with one every 8 give cuts every 8/15 =
        // 0.53 seconds, so 12 segments. The sound is mapped three times because each variant
        // carries its own copy.
        test_ffmpeg::make(root,
                          {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=6",
                           "-f", "lavfi", "-i", "sine=frequency=440:duration=6", "-filter_complex",
                           "[0:v]split=3[a][b][c];[a]scale=320:240[a1];[b]scale=240:180[b1];[c]scale=160:120[c1]",
                           "-map", "[a1]", "-map", "[b1]", "-map", "[c1]", "-map", "1:a", "-map", "1:a", "-map", "1:a",
                           "-c:v", "libx264", "-preset", "ultrafast", "-g", "8", "-keyint_min", "8", "-sc_threshold", "0",
                           "-b:v:0", "300k", "-b:v:1", "200k", "-b:v:2", "100k", "-c:a", "aac", "-b:a", "32k",
                           "-f", "hls", "-hls_time", "0.5", "-hls_playlist_type", "vod", "-hls_key_info_file", "keyinfo",
                           "-hls_segment_filename", "v%v/seg%03d.ts", "-master_pl_name", "master.m3u8",
                           "-var_stream_map", "v:0,a:0 v:1,a:1 v:2,a:2", "v%v/index.m3u8"});
        // Only ffmpeg needs this file; left here, it would be served like any other in the folder.
        QFile::remove(root + QStringLiteral("/keyinfo"));
        // A second stream whose renditions share one separate audio rendition.
        QDir(root).mkpath(QStringLiteral("alt"));
        QFile altInfo(root + QStringLiteral("/alt/keyinfo"));
        altInfo.open(QIODevice::WriteOnly);
        altInfo.write("key.bin\n" + (root + QStringLiteral("/key.bin")).toUtf8() + "\n");
        altInfo.close();
        sharedAudioStream(root + QStringLiteral("/alt"),
                          {"-hls_key_info_file", "keyinfo", "-hls_segment_filename", "s%v/seg%03d.ts"}, "s%v/index.m3u8");
        QFile::remove(root + QStringLiteral("/alt/keyinfo"));
        // A clear stream of fragmented MP4 (ffmpeg cannot encrypt those) in the same shape.
        QDir(root).mkpath(QStringLiteral("fmp4"));
        sharedAudioStream(root + QStringLiteral("/fmp4"),
                          {"-hls_segment_type", "fmp4", "-hls_fmp4_init_filename", "init.mp4", "-hls_segment_filename",
                           "f%v/seg%03d.m4s"},
                          "f%v/index.m3u8");
        // Each rendition names its key beside its own playlist.
        for (const char *variant : {"v0", "v1", "v2", "alt/saudio", "alt/shi", "alt/slo"})
            QFile::copy(root + QStringLiteral("/key.bin"), root + QLatin1Char('/') + QLatin1String(variant) + QStringLiteral("/key.bin"));
        return root;
    }();
    return folder;
}

StreamServer::StreamServer()
{
    // Made here, on the test's own thread, before the server can be asked
    // for it. Made by the first request instead, on one of the server's
    // threads, it held that request for as long as ffmpeg took, which on a
    // loaded machine is longer than a client waits for an answer.
    streamFolder();
    // Both methods share one handler. It holds `this`, so the server has to stay at its address
    // while the service runs.
    for (const QString method : {QStringLiteral("GET"), QStringLiteral("HEAD")})
        m_service.on(method, QStringLiteral("/hls/*"), [this](const fake_api::RecordedRequest &request) { return answer(request); });
}

// A held answer goes before the service does: its threads never stay blocked.
StreamServer::~StreamServer() { release(); }

// Replaces the file's earlier list. With {503, 403} the first answer is 503, the second 403 and
// the third the file; an empty list ends the failures. The name is the path below /hls/, such as
// "alt/shi/seg000.ts".
void StreamServer::failWith(const QString &file, QList<int> statuses)
{
    QMutexLocker lock(&m_lock);
    m_failures.insert(file, std::move(statuses));
}

// Counts for .ts segments only; playlists, keys and .m4s segments are not slowed. An answer that
// has already read the old delay keeps it.
void StreamServer::setDelay(std::chrono::milliseconds delay)
{
    QMutexLocker lock(&m_lock);
    m_delay = delay;
}

void StreamServer::holdUntilReleased(const QString &file)
{
    QMutexLocker lock(&m_lock);
    m_held.insert(file);
}

void StreamServer::release()
{
    QMutexLocker lock(&m_lock);
    m_held.clear();
    // Far more permits than there can be waiting answers, so all of them wake. The fresh gate
    // keeps the spare permits from letting later held requests through; waiting answers keep the
    // old gate alive through their own pointer.
    m_gate->release(1 << 20);
    m_gate = std::make_shared<QSemaphore>(0);
}

int StreamServer::requestCount(const QString &file) const
{
    return int(const_cast<fake_api::FakeApiService &>(m_service).requestsTo(QStringLiteral("/hls/") + file).size());
}

// A pending failure wins over everything else: it is returned at once, even for a held file, and
// uses up one status. Otherwise the answer waits at the gate if held, then reads the file.
fake_api::Reply StreamServer::answer(const fake_api::RecordedRequest &request)
{
    const QString file = request.path.mid(QStringLiteral("/hls/").size());
    std::chrono::milliseconds delay{0};
    std::shared_ptr<QSemaphore> gate;
    {
        // Delay and gate are copied out here and the waiting is done after unlocking. Waiting
        // under the lock would block release(), which needs it to open the gate.
        QMutexLocker lock(&m_lock);
        auto it = m_failures.find(file);
        if (it != m_failures.end() && !it->isEmpty()) return fake_api::Reply::status(it->takeFirst());
        if (file.endsWith(QLatin1String(".ts"))) delay = m_delay;
        if (m_held.contains(file)) gate = m_gate;
    }
    if (gate) gate->acquire();
    // QFile would follow ".." out of the stream folder.
    if (file.contains(QLatin1String(".."))) return fake_api::Reply::status(404);
    QFile source(streamFolder() + QLatin1Char('/') + file);
    if (!source.open(QIODevice::ReadOnly)) return fake_api::Reply::status(404);
    const QByteArray type = file.endsWith(QLatin1String(".m3u8")) ? "application/vnd.apple.mpegurl"
                                                                   : "application/octet-stream";
    fake_api::Reply reply = fake_api::Reply::text(source.readAll(), type);
    if (delay.count() > 0) reply.after(delay);
    return reply;
}

// The sink keeps `this`, and the one it replaces is kept for the destructor. Captures that overlap
// must end in reverse order, or an ended one's sink is put back.
LogCapture::LogCapture()
{
    m_previous = LoggingManager::setSink([this](LogLevel, const QString &line) { m_lines.append(line); });
}

LogCapture::~LogCapture() { LoggingManager::setSink(m_previous); }

bool LogCapture::contains(const QString &text) const
{
    for (const QString &line : m_lines)
        if (line.contains(text)) return true;
    return false;
}

// Only neighbouring repeats are dropped: queued, running, running, paused, running gives queued,
// running, paused, running. Events of other ids are skipped and do not break a run.
QStringList statesOf(const QList<QVariantMap> &events, const QString &contentId)
{
    QStringList states;
    for (const QVariantMap &e : events)
        if (e[QStringLiteral("contentId")] == contentId && (states.isEmpty() || states.last() != e[QStringLiteral("state")].toString()))
            states.append(e[QStringLiteral("state")].toString());
    return states;
}

// `error` must point to an empty string, as the timeout message is only written when nothing is in
// it yet.
QImage firstFrame(const QString &file, QString *error)
{
    // libmpv refuses to start under another numeric locale, and Qt may have set the user's.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = mpv_create();
    // With this output mpv draws into the render context made below instead of opening a window.
    // Pausing holds it at the first picture.
    mpv_set_option_string(mpv, "vo", "libmpv");
    mpv_set_option_string(mpv, "ao", "null");
    mpv_set_option_string(mpv, "pause", "yes");
    // The copy's keys are local files, which the HLS reader refuses by default.
    mpv_set_option_string(mpv, "demuxer-lavf-o", "allowed_extensions=ALL");
    mpv_initialize(mpv);
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context *render = nullptr;
    if (mpv_render_context_create(&render, mpv, params) < 0) {
        *error = QStringLiteral("no software renderer");
        mpv_terminate_destroy(mpv);
        return {};
    }
    const QByteArray path = file.toUtf8();
    const char *command[] = {"loadfile", path.constData(), nullptr};
    mpv_command(mpv, command);
    QImage image;
    QElapsedTimer clock;
    clock.start();
    bool ready = false;
    // Each wait lasts at most 0.1 seconds and may bring no event; the loop still goes on to ask
    // for a frame. After 30 seconds it gives up.
    while (clock.elapsed() < 30000 && image.isNull()) {
        mpv_event *event = mpv_wait_event(mpv, 0.1);
        if (event->event_id == MPV_EVENT_END_FILE) {
            auto *end = static_cast<mpv_event_end_file *>(event->data);
            *error = QStringLiteral("playback ended: %1").arg(QString::fromUtf8(mpv_error_string(end->error)));
            break;
        }
        // Stays set once seen; render updates before either event are not taken for the first
        // picture.
        if (event->event_id == MPV_EVENT_PLAYBACK_RESTART || event->event_id == MPV_EVENT_VIDEO_RECONFIG) ready = true;
        if (!ready || !(mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME)) continue;
        // Every rendition is scaled to this size. The stride comes from the image because QImage
        // pads its lines to four bytes; here it is 320 * 3 = 960.
        int size[2] = {320, 240};
        QImage frame(size[0], size[1], QImage::Format_RGB888);
        size_t stride = size_t(frame.bytesPerLine());
        mpv_render_param target[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                     {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>("rgb24")},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_render(render, target) >= 0) image = frame;
    }
    if (image.isNull() && error->isEmpty()) *error = QStringLiteral("no frame in time");
    // The render context must go before the player it belongs to.
    mpv_render_context_free(render);
    mpv_terminate_destroy(mpv);
    return image;
}

} // namespace hls_fixture
