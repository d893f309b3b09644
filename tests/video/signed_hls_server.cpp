/*
 * Serves HLS streams through the fake API service: ffmpeg makes the files once per process, the
 * playback route mints signed addresses, and the media route checks the token in the first path
 * segment before handing out a file. With the signature in the path, relative names in a playlist
 * resolve under the same prefix, so segment requests carry the token as well. Valid tokens are
 * kept under m_lock; the expiry is written into the address but not compared here, so tests end a
 * token's life through expireAllButLast. Recorded files can also be refused or failed a set number
 * of times by name suffix.
 */
#include "video/signed_hls_server.h"

#include "support/ffmpeg_run.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <algorithm>

namespace signed_hls {

namespace {
// Runs ffmpeg in a folder of its own, kept for the process; the stream is
// what the test process serves.
QString madeByFfmpeg(QTemporaryDir &dir, const QStringList &arguments)
{
    // Ends the whole test process, since no stream could be made without the folder.
    if (!dir.isValid()) qFatal("no folder for the test stream: %s", qPrintable(dir.errorString()));
    test_ffmpeg::make(dir.path(), arguments);
    return dir.path();
}
} // namespace

const QString &streamFolder()
{
    // Static, so the folder outlives each test's server and is removed when the process ends. It
    // is declared before the path below, whose one-time initialiser writes into it.
    static QTemporaryDir dir;
    // Ten seconds at 10 frames a second with a key frame every 10 frames cut into ten one-second
    // segments, seg000.ts to seg009.ts, for each of three heights: 240, 180 and 120. Scene-cut key
    // frames are switched off to keep the cuts even.
    static const QString folder = madeByFfmpeg(dir,
                     {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=10:duration=10",
                      "-filter_complex",
                      "[0:v]split=3[a][b][c];[a]scale=320:240[a1];[b]scale=240:180[b1];[c]scale=160:120[c1]",
                      "-map", "[a1]", "-map", "[b1]", "-map", "[c1]", "-c:v", "libx264", "-preset", "ultrafast",
                      "-g", "10", "-keyint_min", "10", "-sc_threshold", "0", "-b:v:0", "200k", "-b:v:1", "120k",
                      "-b:v:2", "60k", "-f", "hls", "-hls_time", "1", "-hls_playlist_type", "vod",
                      "-hls_segment_filename", "v%v/seg%03d.ts", "-master_pl_name", "master.m3u8",
                      "-var_stream_map", "v:0 v:1 v:2", "v%v/index.m3u8"});
    return folder;
}

const QString &liveFolder()
{
    static QTemporaryDir dir;
    // 120 seconds give seg000.ts to seg119.ts, the number kSegments in serveLive relies on. The
    // playlist ffmpeg writes is not served; serveLive composes its own.
    static const QString folder = madeByFfmpeg(dir,
                     {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=120",
                      "-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-keyint_min", "10", "-sc_threshold", "0",
                      "-b:v", "60k", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0", "-hls_segment_filename",
                      "seg%03d.ts", "index.m3u8"});
    return folder;
}

SignedHlsServer::SignedHlsServer(fake_api::FakeApiService &service, std::function<qint64()> nowSeconds,
                                 int lifetimeSeconds)
    : m_service(service), m_now(std::move(nowSeconds)), m_lifetime(lifetimeSeconds),
      m_liveSince(QDateTime::currentMSecsSinceEpoch())
{
    streamFolder();
    // The routes capture this, so no request may reach them once the server object is gone.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/*"), [this](const fake_api::RecordedRequest &request) {
        // Registered first, so every more precise route wins over it.
        if (!request.path.startsWith(QLatin1String("/bcdn_token="))) return fake_api::Reply::status(404);
        // Counted before the token is checked, so refused requests are included.
        ++m_mediaRequests;
        // /bcdn_token=<t>&expires=<e>/media/<file>
        const QString signature = request.path.section(QLatin1Char('/'), 1, 1);
        // From /bcdn_token=tok1&expires=9/media/v0/seg003.ts the signature is
        // bcdn_token=tok1&expires=9, the token tok1 and the file v0/seg003.ts.
        const QString token = signature.section(QLatin1Char('&'), 0, 0).mid(QStringLiteral("bcdn_token=").size());
        const bool live = request.path.section(QLatin1Char('/'), 2, 2) == QLatin1String("live");
        const QString file = request.path.section(live ? QStringLiteral("/live/") : QStringLiteral("/media/"), 1);
        {
            // The lock ends with this block because serveMedia takes m_lock itself; holding it
            // across that call would deadlock.
            QMutexLocker lock(&m_lock);
            if (m_refuseAll || !m_valid.contains(token)) {
                ++m_refusals;
                return fake_api::Reply::text("Forbidden", "text/plain", 403);
            }
        }
        return live ? serveLive(file) : serveMedia(file);
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/classes/*"), [this](const fake_api::RecordedRequest &request) {
        if (!request.path.endsWith(QLatin1String("/playback"))) return fake_api::Reply::status(404);
        QString token;
        {
            QMutexLocker lock(&m_lock);
            token = QStringLiteral("tok%1").arg(++m_serial);
            m_valid.insert(token);
            m_lastToken = token;
        }
        const qint64 expires = m_now() + m_lifetime;
        // The signature is in the query here. The player has to move it into the path first: as it
        // stands, this address gets a 404 from the media route.
        const QString url = m_service.baseUrl() + QStringLiteral("/media/master.m3u8?token=") + token
            + QStringLiteral("&expires=") + QString::number(expires);
        return fake_api::Reply::json(QJsonObject{{"state", 200},
                                                 {"data", QJsonObject{{"url", url}, {"expiresAt", expires}}}});
    });
    // The same files without a token; refuse and fail still apply, as they sit in serveMedia.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/plain/*"), [this](const fake_api::RecordedRequest &request) {
        ++m_mediaRequests;
        return serveMedia(request.path.mid(QStringLiteral("/plain/").size()));
    });
}

fake_api::Reply SignedHlsServer::serveMedia(const QString &file)
{
    {
        QMutexLocker lock(&m_lock);
        for (auto it = m_refuse.begin(); it != m_refuse.end(); ++it) {
            // A suffix such as seg003.ts matches that segment in all three variants, and they
            // share one count. Refusals are looked at before failures, so where both match, the
            // 403s are used up before the first 500.
            if (it.value() > 0 && file.endsWith(it.key())) {
                --it.value();
                ++m_refusals;
                return fake_api::Reply::text("Forbidden", "text/plain", 403);
            }
        }
        for (auto it = m_fail.begin(); it != m_fail.end(); ++it) {
            if (it.value() > 0 && file.endsWith(it.key())) {
                --it.value();
                return fake_api::Reply::text("Server error", "text/plain", 500);
            }
        }
    }
    if (file.isEmpty() || file.contains(QLatin1String(".."))) return fake_api::Reply::status(404);
    QFile source(streamFolder() + QLatin1Char('/') + file);
    if (!source.open(QIODevice::ReadOnly)) return fake_api::Reply::status(404);
    const QByteArray type = file.endsWith(QLatin1String(".m3u8")) ? "application/vnd.apple.mpegurl" : "video/mp2t";
    fake_api::Reply reply = fake_api::Reply::text(source.readAll(), type);
    // Only files that are found are delayed; refusals, errors and the live stream answer at once.
    if (m_mediaDelayMs > 0) reply.after(std::chrono::milliseconds(int(m_mediaDelayMs)));
    return reply;
}

void SignedHlsServer::expireAllButLast()
{
    QMutexLocker lock(&m_lock);
    // With tok1 and tok2 issued, only tok2 stays valid, and a player still on tok1 gets 403 for
    // its next file.
    m_valid = {m_lastToken};
}

QString SignedHlsServer::issueToken()
{
    QMutexLocker lock(&m_lock);
    // The serial is shared with the playback route, so no two addresses of one server carry the
    // same token.
    const QString token = QStringLiteral("tok%1").arg(++m_serial);
    m_valid.insert(token);
    m_lastToken = token;
    return token;
}

// Already in the path form and not requested through the API, so mintCount does not see it.
QString SignedHlsServer::issueAddress()
{
    const QString token = issueToken();
    return m_service.baseUrl() + QStringLiteral("/bcdn_token=") + token + QStringLiteral("&expires=")
        + QString::number(m_now() + m_lifetime) + QStringLiteral("/media/master.m3u8");
}

QString SignedHlsServer::issueLiveAddress()
{
    // Made before anyone holds the address: a request must not wait on ffmpeg.
    liveFolder();
    const QString token = issueToken();
    return m_service.baseUrl() + QStringLiteral("/bcdn_token=") + token + QStringLiteral("&expires=")
        + QString::number(m_now() + m_lifetime) + QStringLiteral("/live/index.m3u8");
}

void SignedHlsServer::holdOffTheAir(bool off)
{
    // The air starts when the class goes on it, with its first segments.
    if (!off) m_liveSince = QDateTime::currentMSecsSinceEpoch();
    // Cleared after the start time is set, so a playlist request in between cannot compute the
    // window from the old start.
    m_offTheAir = off;
}

fake_api::Reply SignedHlsServer::serveLive(const QString &file)
{
    constexpr qint64 kSegments = 120;
    constexpr qint64 kWindow = 5;
    if (file == QLatin1String("index.m3u8")) {
        ++m_livePlaylistRequests;
        // A playlist with no segments and no end marker tells the player that the stream is live
        // and to ask again.
        if (m_offTheAir)
            return fake_api::Reply::text("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n",
                                         "application/vnd.apple.mpegurl");
        // Four segments are on the air at once, then one more every second.
        const qint64 aired = (QDateTime::currentMSecsSinceEpoch() - m_liveSince) / 1000;
        // At 0 s the window is segments 0 to 3, at 10 s it is 9 to 13. From 116 s on it stays at
        // 115 to 119, the last files there are.
        const qint64 last = std::min(aired + 3, kSegments - 1);
        const qint64 first = std::max<qint64>(0, last - kWindow + 1);
        // The sequence number must be that of the first listed segment: a player uses it to match
        // segments between reloads as the window slides.
        QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:"
            + QByteArray::number(first) + "\n";
        for (qint64 i = first; i <= last; ++i)
            playlist += "#EXTINF:1.000000,\n" + QStringLiteral("seg%1.ts").arg(i, 3, 10, QLatin1Char('0')).toUtf8() + "\n";
        return fake_api::Reply::text(playlist, "application/vnd.apple.mpegurl");
    }
    // Any segment on disk is answered, whether or not the window lists it at the moment.
    if (!file.startsWith(QLatin1String("seg")) || file.contains(QLatin1Char('/'))) return fake_api::Reply::status(404);
    QFile source(liveFolder() + QLatin1Char('/') + file);
    if (!source.open(QIODevice::ReadOnly)) return fake_api::Reply::status(404);
    return fake_api::Reply::text(source.readAll(), "video/mp2t");
}

void SignedHlsServer::fail(const QString &suffix, int times)
{
    QMutexLocker lock(&m_lock);
    // A second call for the same suffix replaces the remaining count and does not add to it; 0
    // switches the failure off.
    m_fail.insert(suffix, times);
}

void SignedHlsServer::refuse(const QString &suffix, int times)
{
    QMutexLocker lock(&m_lock);
    m_refuse.insert(suffix, times);
}

int SignedHlsServer::mintCount(const QString &classId) const
{
    // Read from the service's request record, which keeps growing during a test, so compare it
    // with an earlier reading.
    return int(m_service.requestsTo(QStringLiteral("/api/classes/") + classId + QStringLiteral("/playback")).size());
}

QString SignedHlsServer::lastIssuedToken() const
{
    QMutexLocker lock(&m_lock);
    return m_lastToken;
}

} // namespace signed_hls
