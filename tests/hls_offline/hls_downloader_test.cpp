// Whole downloads of real streams (made by ffmpeg, served on loopback) by
// the program's own downloader: the folder it leaves plays offline, failures
// and retries count as the server saw them, and a run killed in the middle is
// finished by the next start without fetching again what is on disk.
#include "core/constants/settings.h"
#include "support/coro_wait.h"
#include "support/test_paths.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/hls/hls_file_transfer.h"
#include "utils/hls/hls_playlist_fetch.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"
#include "hls_stream_fixture.h"

#include <QDir>
#include <cmath>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QPointer>
#include <QTest>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <unistd.h>
#include <gtest/gtest.h>

namespace hls_downloader_test {

class HlsOffline : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.filePath("hls_downloads");
        open();
    }
    void TearDown() override { downloader.reset(); }

    void open(std::chrono::milliseconds tick = std::chrono::milliseconds(200))
    {
        DesktopHlsDownloader::Options options{root, std::chrono::milliseconds(50), tick};
        options.transferThread = transferThread;
        downloader = std::make_unique<DesktopHlsDownloader>(options);
        QObject::connect(downloader.get(), &DesktopHlsDownloader::events, downloader.get(),
                         [this](const QVariantMap &e) { events.append(e); });
    }

    QVariant call(const QString &method, const QVariantMap &arguments = {})
    {
        return test_env::wait(downloader->invokeMethod(method, arguments));
    }
    void start(const QString &id, const QString &url, const QString &quality)
    {
        call("startDownload", {{"contentId", id}, {"url", url}, {"qualityLabel", quality}, {"title", "ignored"}});
    }
    QVariantMap entry(const QString &id)
    {
        for (const QVariant &e : call("getDownloads").toList())
            if (e.toMap()["contentId"] == id) return e.toMap();
        return {};
    }
    // Waits for the download to leave the running states and gives the state it ended in.
    QString settle(const QString &id, int timeoutMs = 60000)
    {
        (void)QTest::qWaitFor([&] {
            const QString state = entry(id)["state"].toString();
            return state == "completed" || state == "failed";
        }, timeoutMs);
        return entry(id)["state"].toString();
    }
    QStringList statesOf(const QString &id) const { return hls_fixture::statesOf(events, id); }
    // The number of requests the server has taken once every connection
    // made so far is done: what a stopped or killed client had sent may
    // still be arriving.
    qsizetype requestsAtRest()
    {
        EXPECT_TRUE(server.service().awaitConnectionsDone());
        return server.service().requests().size();
    }
    QStringList leftovers() const
    {
        QStringList parts;
        for (QDirIterator it(root, {"*.part"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) parts.append(it.next());
        return parts;
    }

    // Runs the program's downloader in a child process over `dataHome`,
    // which downloads `classId` and quits as `mode` says; it must end by
    // itself, at once and cleanly.
    void runChildThatQuits(const QString &dataHome, const QString &classId, const QString &mode)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(test_paths::binary("/" ZV_HLS_OFFLINE_CHILD), {dataHome, server.masterUrl(), classId, "240p", mode});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForFinished(60000)) << "the program hung at its exit";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAll().constData();
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().constData();
    }

    hls_fixture::StreamServer server;
    QTemporaryDir dir;
    QString root;
    QThread *transferThread = nullptr;
    std::unique_ptr<DesktopHlsDownloader> downloader;
    QList<QVariantMap> events;
};

// Cases run twice: with the files fetched on the downloader's own thread,
// and on a thread of their own, as the program fetches them.
class HlsOfflineFilesOn : public HlsOffline, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        HlsOffline::SetUp();
        if (!GetParam()) return;
        files.start();
        transferThread = &files;
        open();
    }
    void TearDown() override
    {
        HlsOffline::TearDown();
        files.quit();
        files.wait();
    }
    QThread files;
};

int segmentCount(const QString &variant)
{
    return QDir(hls_fixture::streamFolder() + "/" + variant).entryList({"seg*.ts"}, QDir::Files).size();
}

QString remoteSegment(const QString &variant, int i) { return QString("%1/seg%2.ts").arg(variant).arg(i, 3, 10, QLatin1Char('0')); }

QFileDevice::Permissions userOnly(bool folder)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (folder) p |= QFileDevice::ExeOwner;
    return p;
}

QFileDevice::Permissions permissionsOf(const QString &path)
{
    // Qt reports the owner's bits twice (as owner and as this user).
    return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace hls_downloader_test

using hls_downloader_test::HlsOffline;
using hls_downloader_test::HlsOfflineFilesOn;
INSTANTIATE_TEST_SUITE_P(Files, HlsOfflineFilesOn, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "OnTheirOwnThread" : "OnThisThread"; });
using hls_downloader_test::remoteSegment;
using hls_downloader_test::segmentCount;

TEST_P(HlsOfflineFilesOn, DownloadsTheChosenVariantWithItsSeparateAudioAndPlaysItOffline)
{
    hls_fixture::LogCapture log;
    start("class-1", server.url("alt/master.m3u8?token=secret-signature"), "120p");
    ASSERT_EQ(settle("class-1"), "completed");
    EXPECT_EQ(statesOf("class-1"), (QStringList{"queued", "downloading", "completed"}));
    const QVariantMap done = entry("class-1");
    EXPECT_DOUBLE_EQ(done["percentDownloaded"].toDouble(), 1.0);
    EXPECT_GT(done["bytesDownloaded"].toLongLong(), 10000);
    EXPECT_EQ(done["totalBytes"], done["bytesDownloaded"]);
    for (const QVariantMap &e : events) {
        EXPECT_GE(e["percentDownloaded"].toDouble(), 0.0);
        EXPECT_LE(e["percentDownloaded"].toDouble(), 1.0);
    }

    // 120p: the low variant and the audio group's rendition, each file once.
    EXPECT_EQ(server.requestCount("alt/master.m3u8"), 1);
    EXPECT_EQ(server.requestCount("alt/slo/index.m3u8"), 1);
    EXPECT_EQ(server.requestCount("alt/shi/index.m3u8"), 0);
    EXPECT_EQ(server.requestCount("alt/saudio/index.m3u8"), 1);
    const int video = segmentCount("alt/slo"), audio = segmentCount("alt/saudio");
    for (int i = 0; i < video; ++i) EXPECT_EQ(server.requestCount(remoteSegment("alt/slo", i)), 1) << i;
    for (int i = 0; i < audio; ++i) EXPECT_EQ(server.requestCount(remoteSegment("alt/saudio", i)), 1) << i;

    const QString folder = root + "/class-1";
    const std::optional<QString> master = test_env::wait(downloader->localPlaylistPath("class-1"));
    ASSERT_TRUE(master);
    EXPECT_EQ(*master, folder + "/master.m3u8");
    QFile masterFile(*master);
    ASSERT_TRUE(masterFile.open(QIODevice::ReadOnly));
    const QByteArray masterText = masterFile.readAll();
    EXPECT_TRUE(masterText.contains("URI=\"audio/index.m3u8\"")) << masterText.constData();
    EXPECT_TRUE(masterText.endsWith("\nvideo/index.m3u8\n")) << masterText.constData();
    QFile index(folder + "/video/index.m3u8");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray indexText = index.readAll();
    EXPECT_TRUE(indexText.contains("URI=\"key_0.key\"")) << indexText.constData();
    EXPECT_TRUE(indexText.contains("\nseg_00000.ts\n"));
    EXPECT_FALSE(indexText.contains("http"));
    EXPECT_EQ(QDir(folder + "/video").entryList({"seg_*.ts"}, QDir::Files).size(), video);
    EXPECT_EQ(QDir(folder + "/audio").entryList({"seg_*.ts"}, QDir::Files).size(), audio);
    EXPECT_TRUE(leftovers().isEmpty());

    // Keys and the registry are the user's alone.
    using hls_downloader_test::permissionsOf;
    using hls_downloader_test::userOnly;
    EXPECT_EQ(permissionsOf(root), userOnly(true));
    EXPECT_EQ(permissionsOf(folder), userOnly(true));
    EXPECT_EQ(permissionsOf(folder + "/video"), userOnly(true));
    EXPECT_EQ(permissionsOf(folder + "/video/key_0.key"), userOnly(false));
    EXPECT_EQ(permissionsOf(root + "/registry.json"), userOnly(false));

    // The registry: the seven keys of each entry.
    QFile registry(root + "/registry.json");
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(registry.readAll()).object()["class-1"].toObject();
    EXPECT_EQ(stored.keys(), (QStringList{"bytesDownloaded", "contentId", "percent", "qualityLabel", "state", "totalBytes", "url"}));
    EXPECT_EQ(stored["state"], "completed");
    EXPECT_EQ(stored["qualityLabel"], "120p");

    // The signed address never reached a line.
    for (const QString &line : log.lines()) EXPECT_FALSE(line.contains("secret-signature")) << line.toStdString();

    // The service is gone: the folder plays from disk alone.
    server.service().clearRoutes();
    QString error;
    const QImage frame = hls_fixture::firstFrame(*master, &error);
    ASSERT_FALSE(frame.isNull()) << error.toStdString();

    // Deleting removes the files and the entry.
    call("deleteDownload", {{"contentId", "class-1"}});
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(entry("class-1").isEmpty());
    EXPECT_EQ(events.last()["state"], "removed");
}

TEST_F(HlsOffline, ProgressIsMediaTimeAndTheTotalIsExtrapolatedFromIt)
{
    // 100 segments of one second and 1,000 bytes; from the eleventh on the server takes its time.
    QByteArray index = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
    for (int i = 0; i < 100; ++i) index += "#EXTINF:1,\ns" + QByteArray::number(i) + ".ts\n";
    index += "#EXT-X-ENDLIST\n";
    server.service().on("GET", "/prog/*", [index](const fake_api::RecordedRequest &request) {
        if (request.path == "/prog/master.m3u8")
            return fake_api::Reply::text("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=2x120\nindex.m3u8\n");
        if (request.path == "/prog/index.m3u8") return fake_api::Reply::text(index);
        fake_api::Reply reply = fake_api::Reply::text(QByteArray(1000, 's'), "video/mp2t");
        if (request.path.mid(7).section('.', 0, 0).toInt() >= 10) reply.after(std::chrono::milliseconds(2000));
        return reply;
    });
    start("prog", server.service().baseUrl() + "/prog/master.m3u8", "120p");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry("prog")["state"] == "downloading"; }, 30000));
    // Nothing done yet: the total is the declared bandwidth over the duration.
    const auto first = std::find_if(events.cbegin(), events.cend(), [](const QVariantMap &e) { return e["state"] == "downloading"; });
    ASSERT_NE(first, events.cend());
    EXPECT_EQ((*first)["totalBytes"].toLongLong(), 800000 / 8 * 100);
    const auto tenth = [&] {
        for (const QVariantMap &e : events)
            if (e["contentId"] == "prog" && qFuzzyCompare(e["percentDownloaded"].toDouble(), 0.1)) return e;
        return QVariantMap();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tenth().isEmpty(); }, 30000));
    EXPECT_EQ(tenth()["bytesDownloaded"].toLongLong(), 10000);
    EXPECT_EQ(tenth()["totalBytes"].toLongLong(), 100000);
    call("deleteDownload", {{"contentId", "prog"}});
}

TEST_F(HlsOffline, QualitiesOfAStreamTallestFirst)
{
    const QVariantList qualities = call("getQualities", {{"url", server.masterUrl()}}).toList();
    QStringList labels;
    for (const QVariant &q : qualities) {
        labels.append(q.toMap()["quality"].toString());
        EXPECT_GT(q.toMap()["sizeMb"].toDouble(), 0.0);
    }
    EXPECT_EQ(labels, (QStringList{"240p", "180p", "120p"}));
    EXPECT_EQ(call("getQualities", {{"url", server.url("v0/index.m3u8")}}).toList(),
              (QVariantList{QVariantMap{{"quality", "Default"}, {"sizeMb", 0.0}}}));
    server.failWith("v1/index.m3u8", {404});
    std::exception_ptr failure;
    try {
        call("getQualities", {{"url", server.url("v1/index.m3u8")}});
    } catch (const hls::FetchFailure &) {
        failure = std::current_exception();
    }
    ASSERT_TRUE(failure);
    // The log line says why, rather than "unknown error".
    EXPECT_EQ(LoggingManager::describe(failure), "playlist: HTTP 404 Not Found");
}

TEST_F(HlsOffline, AClearFragmentedMp4StreamKeepsItsInitialisationSections)
{
    start("fmp4", server.url("fmp4/master.m3u8"), "240p");
    ASSERT_EQ(settle("fmp4"), "completed");
    EXPECT_EQ(server.requestCount("fmp4/flo/index.m3u8"), 0);
    const QString folder = root + "/fmp4";
    for (const QString &track : {"video", "audio"}) {
        EXPECT_TRUE(QFile::exists(folder + "/" + track + "/init_0.mp4")) << track.toStdString();
        EXPECT_TRUE(QFile::exists(folder + "/" + track + "/seg_00000.m4s")) << track.toStdString();
        QFile index(folder + "/" + track + "/index.m3u8");
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        EXPECT_TRUE(index.readAll().contains("#EXT-X-MAP:URI=\"init_0.mp4\""));
    }
    server.service().clearRoutes();
    QString error;
    EXPECT_FALSE(hls_fixture::firstFrame(folder + "/master.m3u8", &error).isNull()) << error.toStdString();
}

TEST_P(HlsOfflineFilesOn, ARefusedSegmentFailsAtOnceAndServerTroubleIsTriedThreeTimes)
{
    server.failWith("v2/seg003.ts", {403});
    start("refused", server.masterUrl(), "120p");
    EXPECT_EQ(settle("refused"), "failed");
    EXPECT_EQ(server.requestCount("v2/seg003.ts"), 1);
    EXPECT_TRUE(leftovers().isEmpty());
    // Files that arrived stay for the next run, which fetches only the rest.
    QList<int> arrived;
    for (int i = 0; i < segmentCount("v2"); ++i)
        if (QFile::exists(root + QString("/refused/video/seg_%1.ts").arg(i, 5, 10, QLatin1Char('0')))) arrived.append(i);
    EXPECT_FALSE(arrived.isEmpty());

    // Server trouble on a file the next run has to fetch: the refused one,
    // the only file no request of the first run can still be on its way for
    // (its refusal is what ended that run). Others cut off by the failure may
    // still land after this, but none for a file that arrived.
    server.failWith("v2/seg003.ts", {503, 503});
    server.service().clearRecords();
    call("resumeDownload", {{"contentId", "refused"}});
    EXPECT_EQ(settle("refused"), "completed");
    EXPECT_EQ(server.requestCount("v2/seg003.ts"), 3);
    for (const int i : arrived) EXPECT_EQ(server.requestCount(remoteSegment("v2", i)), 0) << "fetched again: " << i;

    // Three times 503: the download fails after its third attempt.
    server.failWith("v2/seg003.ts", {503, 503, 503});
    server.service().clearRecords();
    start("trouble", server.masterUrl(), "120p");
    EXPECT_EQ(settle("trouble"), "failed");
    EXPECT_EQ(server.requestCount("v2/seg003.ts"), 3);
}

TEST_F(HlsOffline, ASegmentThatTakesTooLongIsCutOffAtTheRequestDeadline)
{
    qputenv("ZOLVANI_REQUEST_DEADLINE_MS", "400");
    Settings::reload();
    const auto restore = qScopeGuard([] {
        qunsetenv("ZOLVANI_REQUEST_DEADLINE_MS");
        Settings::reload();
    });
    const QString base = server.service().baseUrl();
    server.service().on("GET", "/slow/index.m3u8",
                        fake_api::Reply::text("#EXTM3U\n#EXTINF:1,\n" + (base + "/slow/s.ts").toUtf8() + "\n#EXT-X-ENDLIST\n"));
    server.service().on("GET", "/slow/s.ts", [](const fake_api::RecordedRequest &) {
        return fake_api::Reply::text(QByteArray(1000, 's'), "video/mp2t").after(std::chrono::milliseconds(1500));
    });
    start("slow", base + "/slow/index.m3u8", "480p");
    EXPECT_EQ(settle("slow"), "failed");
    EXPECT_EQ(server.service().requestsTo("/slow/s.ts").size(), 3);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(HlsOffline, ASegmentCutShortIsTriedAgainAndLeavesNothingBehind)
{
    // A server that promises 5,000 bytes, sends 1,000 and hangs up.
    QTcpServer cutter;
    ASSERT_TRUE(cutter.listen(QHostAddress::LocalHost));
    int served = 0;
    QObject::connect(&cutter, &QTcpServer::newConnection, &cutter, [&] {
        while (QTcpSocket *socket = cutter.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &served] {
                socket->setProperty("asked", socket->property("asked").toByteArray() + socket->readAll());
                if (!socket->property("asked").toByteArray().contains("\r\n\r\n")) return;
                ++served;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nContent-Length: 5000\r\n\r\n" + QByteArray(1000, 'x'));
                socket->disconnectFromHost();
            });
        }
    });
    const QString segment = QString("http://127.0.0.1:%1/s.ts").arg(cutter.serverPort());
    server.service().on("GET", "/short/index.m3u8",
                        fake_api::Reply::text("#EXTM3U\n#EXTINF:1,\n" + segment.toUtf8() + "\n#EXT-X-ENDLIST\n"));
    start("short", server.service().baseUrl() + "/short/index.m3u8", "480p");
    EXPECT_EQ(settle("short"), "failed");
    EXPECT_EQ(served, 3);
    EXPECT_FALSE(QFile::exists(root + "/short/video/seg_00000.ts"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(HlsOffline, AddressesOtherThanHttpAndOversizedFilesAreRefused)
{
    const QString base = server.service().baseUrl();
    server.service().on("GET", "/odd/master.m3u8",
                        fake_api::Reply::text("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=2x120\nfile:///etc/passwd\n"));
    start("odd", base + "/odd/master.m3u8", "120p");
    EXPECT_EQ(settle("odd"), "failed");
    // Nothing of the local file was read into the download's folder.
    QFile named(QStringLiteral("/etc/passwd"));
    const QByteArray local = named.open(QIODevice::ReadOnly) ? named.readAll() : QByteArray();
    for (QDirIterator it(root + "/odd", QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile kept(it.next());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(local.isEmpty() || !kept.readAll().contains(local.left(64))) << kept.fileName().toStdString();
    }

    // A segment of one second may not bring 16 MiB.
    server.service().on("GET", "/big/index.m3u8",
                        fake_api::Reply::text("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + (base + "/big/s.ts").toUtf8()
                                              + "\n#EXT-X-ENDLIST\n"));
    server.service().on("GET", "/big/s.ts", fake_api::Reply::text(QByteArray(16 << 20, 'x'), "video/mp2t"));
    start("big", base + "/big/index.m3u8", "480p");
    EXPECT_EQ(settle("big"), "failed");
    EXPECT_EQ(server.service().requestsTo("/big/s.ts").size(), 1);
    EXPECT_FALSE(QFile::exists(root + "/big/video/seg_00000.ts"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(HlsOffline, AnotherVariantDoesNotReuseTheSegmentsOfTheOldPlan)
{
    start("switch", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("switch"), "completed");
    // Asked again for the tall variant, under a freshly signed address.
    start("switch", server.url("alt/master.m3u8?token=fresh"), "240p");
    ASSERT_EQ(settle("switch"), "completed");
    for (int i = 0; i < segmentCount("alt/shi"); ++i) EXPECT_EQ(server.requestCount(remoteSegment("alt/shi", i)), 1) << i;
    EXPECT_EQ(QFileInfo(root + "/switch/video/seg_00000.ts").size(),
              QFileInfo(hls_fixture::streamFolder() + "/alt/shi/seg000.ts").size());
    // The same plan again: nothing is fetched but the playlists.
    server.service().clearRecords();
    start("switch", server.url("alt/master.m3u8?token=newer"), "240p");
    ASSERT_EQ(settle("switch"), "completed");
    EXPECT_EQ(server.requestCount(remoteSegment("alt/shi", 0)), 0);
    EXPECT_EQ(server.requestCount("alt/shi/index.m3u8"), 1);
}

TEST_F(HlsOffline, AnUnreadableRegistryIsSetAsideAndRebuiltFromTheFolders)
{
    start("asked", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("asked"), "completed");
    downloader.reset();
    QDir().mkpath(root + "/done-1/video");
    QDir().mkpath(root + "/half-2/video");
    for (const QString &file : {"/done-1/master.m3u8", "/done-1/video/seg_00000.ts", "/half-2/video/seg_00000.ts"}) {
        QFile f(root + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bytes");
    }
    QFile broken(root + "/registry.json");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"done-1\": {\"contentId\": \"done-1\", \"st");
    broken.close();
    open();
    EXPECT_EQ(entry("done-1")["state"], "completed");
    EXPECT_EQ(entry("half-2")["state"], "paused");
    EXPECT_EQ(entry("asked")["state"], "completed");
    EXPECT_EQ(entry("half-2")["bytesDownloaded"].toLongLong(), 5);
    EXPECT_TRUE(test_env::wait(downloader->localPlaylistPath("done-1")));
    const QStringList aside = QDir(root).entryList({"registry.json.unreadable-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(root + "/" + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{\"done-1\": {\"contentId\": \"done-1\", \"st");
    // The rebuilt registry is what the next start reads, in the same order.
    downloader.reset();
    open();
    const QVariantList list = call("getDownloads").toList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].toMap()["contentId"], "asked");
    EXPECT_EQ(list[1].toMap()["contentId"], "done-1");
    EXPECT_EQ(list[2].toMap()["state"], "paused");
    // The quality asked comes back from the folder's plan; the address waits for the next start or resume.
    QFile rebuilt(root + "/registry.json");
    ASSERT_TRUE(rebuilt.open(QIODevice::ReadOnly));
    const QJsonObject asked = QJsonDocument::fromJson(rebuilt.readAll()).object()["asked"].toObject();
    EXPECT_EQ(asked["qualityLabel"], "120p");
    EXPECT_EQ(asked["url"], "");
}

TEST_F(HlsOffline, CommandsOnEntriesInStatesThatDoNotTakeThem)
{
    start("done", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("done"), "completed");
    const qsizetype before = events.size();
    call("pauseDownload", {{"contentId", "done"}});
    call("resumeDownload", {{"contentId", "done"}});
    EXPECT_EQ(events.size(), before);
    EXPECT_EQ(entry("done")["state"], "completed");
    try {
        call("resumeDownload", {{"contentId", "nobody"}});
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "No download for contentId=nobody");
    }
    EXPECT_THROW(call("fly"), std::exception);
    // No command takes an empty id, which would name the whole download folder.
    for (const QString method : {"startDownload", "pauseDownload", "resumeDownload", "cancelDownload", "deleteDownload"})
        EXPECT_THROW(call(method, {{"url", server.masterUrl()}}), std::invalid_argument) << method.toStdString();
    EXPECT_TRUE(QFile::exists(root + "/done/master.m3u8"));
    // Only a completed download whose master is on disk has a playlist to play.
    EXPECT_FALSE(test_env::wait(downloader->localPlaylistPath("nobody")));
    QFile::rename(root + "/done/master.m3u8", root + "/done/master.away");
    EXPECT_FALSE(test_env::wait(downloader->localPlaylistPath("done")));
    QFile::rename(root + "/done/master.away", root + "/done/master.m3u8");
    EXPECT_TRUE(test_env::wait(downloader->localPlaylistPath("done")));

    // Deleting an unknown id still says "removed", and writes no registry.
    QFile::remove(root + "/registry.json");
    call("deleteDownload", {{"contentId", "nobody"}});
    EXPECT_EQ(events.last()["contentId"], "nobody");
    EXPECT_EQ(events.last()["state"], "removed");
    EXPECT_FALSE(QFile::exists(root + "/registry.json"));

    // Paused while it runs: it stays paused, with its files.
    server.setDelay(std::chrono::milliseconds(100));
    start("held", server.masterUrl(), "120p");
    // While it runs, the ticks report the speed and a fraction of the media time.
    const auto ticked = [&] {
        for (const QVariantMap &e : events)
            if (e["contentId"] == "held" && e["state"] == "downloading" && e["speedBps"].toLongLong() > 0
                && e["percentDownloaded"].toDouble() > 0 && e["percentDownloaded"].toDouble() < 1)
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(ticked, 30000));
    call("pauseDownload", {{"contentId", "held"}});
    EXPECT_EQ(entry("held")["state"], "paused");
    const qsizetype requests = requestsAtRest();
    QTest::qWait(300);
    EXPECT_EQ(server.service().requests().size(), requests);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_P(HlsOfflineFilesOn, StartingARunningDownloadStartsItAgainWithoutFetchingWhatArrived)
{
    server.setDelay(std::chrono::milliseconds(60));
    start("again", server.masterUrl(), "120p");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(root + "/again/video").entryList({"seg_*.ts"}, QDir::Files).size() >= 3; }, 30000));
    start("again", server.masterUrl() + "?token=fresh", "120p");
    EXPECT_EQ(entry("again")["state"], "queued");
    server.setDelay(std::chrono::milliseconds(0));
    ASSERT_EQ(settle("again"), "completed");
    EXPECT_EQ(statesOf("again"), (QStringList{"queued", "downloading", "queued", "downloading", "completed"}));
    int fetched = 0;
    for (int i = 0; i < segmentCount("v2"); ++i) {
        EXPECT_LE(server.requestCount(remoteSegment("v2", i)), 2) << i;
        fetched += server.requestCount(remoteSegment("v2", i));
    }
    EXPECT_LE(fetched, segmentCount("v2") + 2); // at most the two cut off by the restart came twice
    EXPECT_TRUE(leftovers().isEmpty());

    // Started again and paused before the old run has ended: the new run never starts.
    server.setDelay(std::chrono::milliseconds(60));
    start("twice", server.masterUrl(), "120p");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry("twice")["state"] == "downloading"; }, 30000));
    start("twice", server.masterUrl(), "120p");
    call("pauseDownload", {{"contentId", "twice"}});
    const qsizetype requests = requestsAtRest();
    QTest::qWait(300);
    EXPECT_EQ(entry("twice")["state"], "paused");
    EXPECT_EQ(server.service().requests().size(), requests);
}

TEST_F(HlsOffline, AnIdThatWouldShareAnotherDownloadsFolderIsRefused)
{
    start("lesson/1", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("lesson/1"), "completed");
    for (const QString id : {"lesson_1", "lesson.1", "lesson:1"})
        EXPECT_THROW(start(id, server.url("alt/master.m3u8"), "120p"), std::invalid_argument) << id.toStdString();
    EXPECT_EQ(call("getDownloads").toList().size(), 1);
    EXPECT_EQ(entry("lesson/1")["state"], "completed");
    EXPECT_TRUE(QFile::exists(root + "/lesson_1/master.m3u8"));
    // The same id again is a restart, not a clash.
    start("lesson/1", server.url("alt/master.m3u8"), "120p");
    EXPECT_EQ(settle("lesson/1"), "completed");
}

TEST_F(HlsOffline, TheLastOfTapsThatComeTogetherDecides)
{
    server.setDelay(std::chrono::milliseconds(60));
    start("taps", server.masterUrl(), "120p");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry("taps")["state"] == "downloading"; }, 30000));
    // Resume tapped while the pause still waits for the run to wind down.
    QCoro::Task<QVariant> pausing = downloader->invokeMethod("pauseDownload", {{"contentId", "taps"}});
    QCoro::Task<QVariant> resuming = downloader->invokeMethod("resumeDownload", {{"contentId", "taps"}});
    test_env::wait(std::move(pausing));
    test_env::wait(std::move(resuming));
    EXPECT_NE(entry("taps")["state"].toString(), "paused");
    server.setDelay(std::chrono::milliseconds(0));
    EXPECT_EQ(settle("taps", 30000), "completed");

    // Resumed and deleted together: the delete wins, and the run it cut off is never shown as failed.
    server.setDelay(std::chrono::milliseconds(60));
    start("gone", server.masterUrl(), "120p");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry("gone")["state"] == "downloading"; }, 30000));
    QCoro::Task<QVariant> deleting = downloader->invokeMethod("deleteDownload", {{"contentId", "gone"}});
    QCoro::Task<QVariant> again = downloader->invokeMethod("resumeDownload", {{"contentId", "gone"}});
    test_env::wait(std::move(deleting));
    test_env::wait(std::move(again));
    const qsizetype requests = requestsAtRest();
    EXPECT_TRUE(entry("gone").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + "/gone"));
    EXPECT_EQ(server.service().requests().size(), requests);
    EXPECT_FALSE(statesOf("gone").contains("failed")) << statesOf("gone").join(',').toStdString();
}

TEST_F(HlsOffline, FilesThatATornPlanRecordOrAPowerLossLeftAreFetchedAgain)
{
    start("torn", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("torn"), "completed");
    // A crash left the record unreadable; what the folder holds may be another plan's.
    QFile record(root + "/torn/plan.json");
    ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
    record.write("{\"fingerpr");
    record.close();
    QFile stale(root + "/torn/video/seg_00000.ts");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("another plan's bytes");
    stale.close();
    server.service().clearRecords();
    start("torn", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("torn"), "completed");
    EXPECT_EQ(server.requestCount(remoteSegment("alt/slo", 0)), 1);
    EXPECT_EQ(QFileInfo(root + "/torn/video/seg_00000.ts").size(),
              QFileInfo(hls_fixture::streamFolder() + "/alt/slo/seg000.ts").size());

    // An empty file (its data lost with the power after the rename) is no segment either.
    QFile emptied(root + "/torn/video/seg_00001.ts");
    ASSERT_TRUE(emptied.resize(0));
    server.service().clearRecords();
    start("torn", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("torn"), "completed");
    EXPECT_EQ(server.requestCount(remoteSegment("alt/slo", 0)), 0);
    EXPECT_EQ(server.requestCount(remoteSegment("alt/slo", 1)), 1);
    EXPECT_EQ(QFileInfo(emptied.fileName()).size(), QFileInfo(hls_fixture::streamFolder() + "/alt/slo/seg001.ts").size());
}

// The first files are asked for before the plan's record is written; a
// record that cannot be written still fails the run before any of them is
// put in place, and takes their parts with it.
TEST_F(HlsOffline, APlanRecordThatCannotBeWrittenFailsTheDownloadWithNoFileInPlace)
{
    // A folder where the record goes: the record cannot replace it.
    ASSERT_TRUE(QDir().mkpath(root + "/blocked/plan.json/kept"));
    start("blocked", server.masterUrl(), "240p");
    EXPECT_EQ(settle("blocked"), "failed");
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    QStringList segments;
    for (QDirIterator it(root + "/blocked", {"*.ts"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        segments.append(it.next());
    EXPECT_TRUE(segments.isEmpty()) << segments.join(',').toStdString();
    EXPECT_FALSE(QFile::exists(root + "/blocked/master.m3u8"));
    EXPECT_EQ(statesOf("blocked").filter("failed").size(), 1) << statesOf("blocked").join(',').toStdString();

    // Once the record can be written the same download completes.
    ASSERT_TRUE(QDir(root + "/blocked/plan.json").removeRecursively());
    start("blocked", server.masterUrl(), "240p");
    EXPECT_EQ(settle("blocked"), "completed");
}

TEST_F(HlsOffline, AFullDiskFailsTheDownloadAndLeavesNoPartialFile)
{
    downloader.reset();
    QDir().mkpath(root);
    // A volume of 64 KiB: room for the registry, the key and a few segments.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", root}) != 0)
        GTEST_SKIP() << "no small volume can be mounted here";
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {root}); });
    open();
    start("full", server.masterUrl(), "240p");
    EXPECT_EQ(settle("full"), "failed");
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(QFile::exists(root + "/full/master.m3u8"));
    EXPECT_EQ(statesOf("full").filter("failed").size(), 1) << statesOf("full").join(',').toStdString();
    downloader.reset();
}

// A disk that fills up while a class comes in, on either thread: that class
// fails with nothing half-written, and nothing else is lost: the class kept
// before still plays, the registry still reads, and both stay after a restart.
TEST_P(HlsOfflineFilesOn, AFullDiskFailsTheClassComingInAndLosesNothingKept)
{
    downloader.reset();
    QDir().mkpath(root);
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", root}) != 0)
        GTEST_SKIP() << "no small volume can be mounted here";
    const auto unmount = qScopeGuard([&] {
        downloader.reset();
        QProcess::execute("umount", {root});
    });
    open();
    fake_api::FakeApiService &service = server.service();
    const auto stream = [&](const QString &name, int segments, int size) {
        QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
        for (int i = 0; i < segments; ++i) {
            const QString path = QString("/%1/s%2.ts").arg(name).arg(i);
            service.on("GET", path, fake_api::Reply::text(QByteArray(size, char('a' + i % 26)), "video/mp2t"));
            playlist += "#EXTINF:1,\n" + (service.baseUrl() + path).toUtf8() + "\n";
        }
        service.on("GET", "/" + name + "/index.m3u8", fake_api::Reply::text(playlist + "#EXT-X-ENDLIST\n"));
        return service.baseUrl() + "/" + name + "/index.m3u8";
    };
    const QString kept = stream("kept", 4, 1000);
    const QString big = stream("big", 16, 64 << 10); // four times the volume
    start("kept", kept, "480p");
    ASSERT_EQ(settle("kept"), "completed");
    start("big", big, "480p");
    EXPECT_EQ(settle("big"), "failed");
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(QFile::exists(root + "/big/master.m3u8"));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run ? "after a restart" : "at once");
        EXPECT_EQ(entry("kept")["state"].toString(), "completed");
        EXPECT_EQ(entry("big")["state"].toString(), "failed");
        const std::optional<QString> master = test_env::wait(downloader->localPlaylistPath("kept"));
        ASSERT_TRUE(master);
        for (int i = 0; i < 4; ++i) {
            QFile file(QString("%1/kept/video/seg_%2.ts").arg(root).arg(i, 5, 10, QLatin1Char('0')));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << i;
            EXPECT_TRUE(file.readAll() == QByteArray(1000, char('a' + i))) << i;
        }
        QFile registry(root + "/registry.json");
        ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
        const QJsonObject known = QJsonDocument::fromJson(registry.readAll()).object();
        EXPECT_EQ(known.keys(), (QStringList{"big", "kept"}));
        open();
    }
    // The room the failed class took is given back by its delete.
    call("deleteDownload", {{"contentId", "big"}});
    EXPECT_FALSE(QFileInfo::exists(root + "/big"));
}

TEST_F(HlsOffline, AFolderThatCannotBeMadeFailsEveryCall)
{
    downloader.reset();
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    root = dir.filePath("blocker/hls_downloads"); // below a file: no folder can be made there
    open();
    EXPECT_THROW(call("getDownloads"), std::exception);
    EXPECT_THROW(test_env::wait(downloader->localPlaylistPath("any")), std::exception);
    EXPECT_THROW(call("startDownload", {{"contentId", "any"}, {"url", server.masterUrl()}}), std::exception);
}

TEST_F(HlsOffline, AnEntryWhoseFilesCouldNotBeDeletedIsKept)
{
    start("stuck", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("stuck"), "completed");
    const QString pinned = root + "/stuck/video/seg_00001.ts";
    // A file that cannot be removed: immutable for root, a read-only folder for anyone else.
    const bool asRoot = ::geteuid() == 0;
    const auto pin = [&](bool on) {
        if (asRoot) return QProcess::execute("chattr", {on ? "+i" : "-i", pinned}) == 0;
        return QFile::setPermissions(root + "/stuck/video", on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    if (!pin(true)) GTEST_SKIP() << "no way to make a file undeletable here";
    EXPECT_THROW(call("deleteDownload", {{"contentId", "stuck"}}), std::exception);
    pin(false);
    // What could go went, the master first: no longer whole, resumable.
    EXPECT_EQ(entry("stuck")["state"], "paused");
    EXPECT_FALSE(test_env::wait(downloader->localPlaylistPath("stuck")));
    EXPECT_NE(events.last()["state"], "removed");
    // Still in the registry the next start reads.
    downloader.reset();
    open();
    EXPECT_FALSE(entry("stuck").isEmpty());
    call("deleteDownload", {{"contentId", "stuck"}});
    EXPECT_TRUE(entry("stuck").isEmpty());
}

TEST_F(HlsOffline, AKilledRunIsPausedAfterTheRestartAndResumeFetchesOnlyWhatIsMissing)
{
    downloader.reset(); // the child owns the folder until it is killed
    server.setDelay(std::chrono::milliseconds(150));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Every level, so that no line escapes the check for the signature below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", "zolvani.*=true");
    child.setProcessEnvironment(environment);
    child.start(test_paths::binary("/" ZV_HLS_OFFLINE_CHILD), {root, server.masterUrl() + "?token=secret-signature", "class-9", "240p"});
    ASSERT_TRUE(child.waitForStarted(10000));
    const QString video = root + "/class-9/video";
    const auto present = [&] { return QDir(video).entryList({"seg_*.ts"}, QDir::Files); };
    const int total = segmentCount("v0");
    // A child that died on its own ends the wait at once, with what it said.
    ASSERT_TRUE(QTest::qWaitFor([&] { return present().size() >= 4 || child.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().constData();
    child.kill(); // SIGKILL, sent only while Qt still owns the child
    child.waitForFinished(10000);
    const QByteArray output = child.readAll();
    EXPECT_FALSE(output.contains("secret-signature")) << output.constData();
    // The killed run fetched the rendition asked for (240p), and no other.
    QSet<QString> renditions;
    for (const fake_api::RecordedRequest &request : server.service().requests())
        if (request.path.endsWith(".ts")) renditions.insert(request.path.section('/', 2, -2));
    EXPECT_EQ(renditions, QSet<QString>{"v0"});
    const QStringList before = present();
    ASSERT_LT(before.size(), total);
    server.setDelay(std::chrono::milliseconds(0));
    const qsizetype settled = requestsAtRest();
    const auto sinceRestart = [&](const QString &file) {
        qsizetype count = 0;
        for (const fake_api::RecordedRequest &request : server.service().requests().mid(settled))
            count += request.path == "/hls/" + file;
        return count;
    };

    open();
    EXPECT_EQ(entry("class-9")["state"], "paused");
    EXPECT_FALSE(test_env::wait(downloader->localPlaylistPath("class-9")));
    QTest::qWait(200);
    EXPECT_EQ(server.service().requests().size(), settled); // nothing runs until asked
    call("resumeDownload", {{"contentId", "class-9"}, {"url", server.masterUrl() + "?token=fresh"}});
    EXPECT_EQ(settle("class-9"), "completed");
    for (const QString &name : before) {
        const int i = name.mid(4, 5).toInt();
        EXPECT_EQ(sinceRestart(remoteSegment("v0", i)), 0) << name.toStdString();
    }
    qsizetype fetched = 0;
    for (int i = 0; i < total; ++i) fetched += sinceRestart(remoteSegment("v0", i));
    EXPECT_EQ(fetched, total - before.size());
    EXPECT_TRUE(leftovers().isEmpty());

    // Played with the service stopped: nothing is asked of it.
    server.service().clearRoutes();
    server.service().clearRecords();
    const std::optional<QString> master = test_env::wait(downloader->localPlaylistPath("class-9"));
    ASSERT_TRUE(master);
    QString error;
    EXPECT_FALSE(hls_fixture::firstFrame(*master, &error).isNull()) << error.toStdString();
    EXPECT_TRUE(server.service().requests().isEmpty());
}

// The program quit while its one downloader fetches files on their own
// thread: it ends at once and cleanly, and the next start resumes from what
// it left, with nothing half-written counted. Run several times: an exit
// racing the transfers' thread fails only now and then.
TEST_F(HlsOffline, TheProgramQuitWithFilesOnTheirWayEndsCleanlyAndResumesFromWhatItLeft)
{
    downloader.reset();
    // Slower than the first tick of progress, which the program quits on.
    server.setDelay(std::chrono::milliseconds(250));
    const QString dataHome = dir.filePath("data");
    root = dataHome + "/o/a/hls_downloads";
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(runChildThatQuits(dataHome, "class-q", "quit"));
    }
    server.setDelay(std::chrono::milliseconds(0));
    open();
    EXPECT_EQ(entry("class-q")["state"], "paused");
    call("resumeDownload", {{"contentId", "class-q"}, {"url", server.masterUrl()}});
    EXPECT_EQ(settle("class-q"), "completed");
    EXPECT_TRUE(leftovers().isEmpty());
    const QString video = root + "/class-q/video";
    for (const QFileInfo &file : QDir(video).entryInfoList({"seg_*.ts"}, QDir::Files)) {
        QFile local(file.filePath());
        QFile remote(hls_fixture::streamFolder() + "/" + remoteSegment("v0", file.fileName().mid(4, 5).toInt()));
        ASSERT_TRUE(local.open(QIODevice::ReadOnly) && remote.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_TRUE(local.readAll() == remote.readAll()) << file.fileName().toStdString();
    }
}

// The program quit while the plan of a download was on its way (its
// playlist not answered until the program has gone): it ends at once,
// nothing of the class is written, and the next start finds it paused and
// resumes it whole.
TEST_F(HlsOffline, TheProgramQuitWhileAPlanIsOnItsWayEndsCleanlyAndTheNextStartResumesWhole)
{
    downloader.reset();
    server.holdUntilReleased("master.m3u8");
    const QString dataHome = dir.filePath("data");
    root = dataHome + "/o/a/hls_downloads";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(runChildThatQuits(dataHome, "class-p", "quit-planning"));
    }
    server.release();
    for (const fake_api::RecordedRequest &request : server.service().requests())
        EXPECT_FALSE(request.path.endsWith(".ts")) << request.path.toStdString();
    EXPECT_TRUE(QDir(root + "/class-p/video").entryList({"seg_*"}, QDir::Files).isEmpty());
    QFile registry(root + "/registry.json");
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(registry.readAll()).object()["class-p"].toObject()["state"], "queued");

    open();
    EXPECT_EQ(entry("class-p")["state"], "paused");
    call("resumeDownload", {{"contentId", "class-p"}});
    EXPECT_EQ(settle("class-p"), "completed");
    EXPECT_TRUE(leftovers().isEmpty());
    const std::optional<QString> master = test_env::wait(downloader->localPlaylistPath("class-p"));
    ASSERT_TRUE(master);
    QString error;
    EXPECT_FALSE(hls_fixture::firstFrame(*master, &error).isNull()) << error.toStdString();
}

// The program quit right after the student deleted a download whose files
// were on their way: the delete still ends before the program does, so the
// next start neither lists the class nor keeps any of its files.
TEST_F(HlsOffline, TheProgramQuitWhileADeleteIsOnItsWayStillDeletesTheClass)
{
    downloader.reset();
    server.setDelay(std::chrono::milliseconds(250));
    const QString dataHome = dir.filePath("data");
    root = dataHome + "/o/a/hls_downloads";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(runChildThatQuits(dataHome, "class-d", "quit-deleting"));
        EXPECT_FALSE(QFileInfo::exists(root + "/class-d"));
        QFile registry(root + "/registry.json");
        ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
        EXPECT_FALSE(QJsonDocument::fromJson(registry.readAll()).object().contains("class-d"));
    }
    server.setDelay(std::chrono::milliseconds(0));
    open();
    EXPECT_TRUE(call("getDownloads").toList().isEmpty());
}

TEST_P(HlsOfflineFilesOn, EachConnectionAsksForTheNextFileAsTheLastEndsAndAPauseThenLeavesNoPart)
{
    // Segments answered one at a time, when the test lets the next one go.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        int arrived = 0, released = 0, inside = 0, mostInside = 0;
        bool open = false;
    };
    const auto gate = std::make_shared<Gate>();
    const auto openGate = qScopeGuard([gate] {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    });
    const auto locked = [gate](auto read) {
        const std::lock_guard lock(gate->mutex);
        return read(*gate);
    };
    constexpr int kSegments = 12;
    const QString base = server.service().baseUrl();
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
    for (int i = 0; i < kSegments; ++i) {
        playlist += "#EXTINF:1,\n" + (base + QString("/gated/s%1.ts").arg(i)).toUtf8() + "\n";
        server.service().on("GET", QString("/gated/s%1.ts").arg(i), [gate, i](const fake_api::RecordedRequest &) {
            std::unique_lock lock(gate->mutex);
            const int ticket = ++gate->arrived;
            gate->mostInside = std::max(gate->mostInside, ++gate->inside);
            gate->changed.wait(lock, [&] { return gate->open || gate->released >= ticket; });
            --gate->inside;
            return fake_api::Reply::text(QByteArray(1000, char('a' + i)), "video/mp2t");
        });
    }
    server.service().on("GET", "/gated/index.m3u8", fake_api::Reply::text(playlist + "#EXT-X-ENDLIST\n"));
    const auto arrivedAtLeast = [&](int count) {
        return QTest::qWaitFor([&] { return locked([](Gate &g) { return g.arrived; }) >= count; }, 30000);
    };
    const auto releaseOne = [gate] {
        const std::lock_guard lock(gate->mutex);
        ++gate->released;
        gate->changed.notify_all();
    };

    start("gated", base + "/gated/index.m3u8", "480p");
    // Two files are asked for at once, and each one let go brings the next.
    ASSERT_TRUE(arrivedAtLeast(2));
    for (int step = 1; step <= 5; ++step) {
        releaseOne();
        ASSERT_TRUE(arrivedAtLeast(step + 2)) << step;
        EXPECT_LE(locked([](Gate &g) { return g.mostInside; }), 2) << step;
    }
    const QString video = root + "/gated/video";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(video).entryList({"seg_*.ts"}, QDir::Files).size() == 5; }, 30000));

    // Paused while two files are on their way: neither leaves a part behind.
    call("pauseDownload", {{"contentId", "gated"}});
    EXPECT_EQ(entry("gated")["state"], "paused");
    EXPECT_TRUE(leftovers().isEmpty());
    const QStringList before = QDir(video).entryList({"seg_*.ts"}, QDir::Files);
    EXPECT_EQ(before.size(), 5);

    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    }
    (void)requestsAtRest();
    server.service().clearRecords();
    call("resumeDownload", {{"contentId", "gated"}});
    ASSERT_EQ(settle("gated"), "completed");
    int fetched = 0;
    for (int i = 0; i < kSegments; ++i) {
        const qsizetype count = server.service().requestsTo(QString("/gated/s%1.ts").arg(i)).size();
        EXPECT_LE(count, 1) << i;
        fetched += int(count);
    }
    EXPECT_EQ(fetched, kSegments - 5);
    for (int i = 0; i < kSegments; ++i) {
        QFile file(QString("%1/seg_%2.ts").arg(video).arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << i;
        EXPECT_EQ(file.readAll(), QByteArray(1000, char('a' + i))) << i;
    }
    EXPECT_LE(locked([](Gate &g) { return g.mostInside; }), 2);
    EXPECT_TRUE(leftovers().isEmpty());
}

// The sound's playlist is asked for while the picture's is still on its way;
// the tracks' playlists are in the folder while their files come, and the
// master, which makes the download whole, only once all have come.
TEST_P(HlsOfflineFilesOn, BothTracksPlaylistsAreAskedForTogetherAndOnlyTheMasterWaitsForTheFiles)
{
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool audioAsked = false, audioAskedBeforeVideoAnswered = false, segmentHeld = false, open = false;
    };
    const auto gate = std::make_shared<Gate>();
    const auto openGate = qScopeGuard([gate] {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    });
    const auto file = [](const QString &path) {
        QFile source(hls_fixture::streamFolder() + "/" + path);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << path.toStdString();
        return fake_api::Reply::text(source.readAll(), path.endsWith(".m3u8") ? "application/vnd.apple.mpegurl" : "video/mp2t");
    };
    server.service().on("GET", "/hls/alt/saudio/index.m3u8", [gate, file](const fake_api::RecordedRequest &) {
        const std::lock_guard lock(gate->mutex);
        gate->audioAsked = true;
        gate->changed.notify_all();
        return file("alt/saudio/index.m3u8");
    });
    server.service().on("GET", "/hls/alt/slo/index.m3u8", [gate, file](const fake_api::RecordedRequest &) {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait_for(lock, std::chrono::seconds(30), [&] { return gate->audioAsked || gate->open; });
        gate->audioAskedBeforeVideoAnswered = gate->audioAsked;
        return file("alt/slo/index.m3u8");
    });
    const QString lastVideo = remoteSegment("alt/slo", segmentCount("alt/slo") - 1);
    server.service().on("GET", "/hls/" + lastVideo, [gate, file, lastVideo](const fake_api::RecordedRequest &) {
        std::unique_lock lock(gate->mutex);
        gate->segmentHeld = true;
        gate->changed.notify_all();
        gate->changed.wait(lock, [&] { return gate->open; });
        return file(lastVideo);
    });

    start("together", server.url("alt/master.m3u8"), "120p");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::lock_guard lock(gate->mutex);
        return gate->segmentHeld;
    }, 60000));
    EXPECT_TRUE(gate->audioAskedBeforeVideoAnswered);
    const QString folder = root + "/together";
    EXPECT_EQ(entry("together")["state"], "downloading");
    EXPECT_TRUE(QFile::exists(folder + "/video/index.m3u8"));
    EXPECT_TRUE(QFile::exists(folder + "/audio/index.m3u8"));
    EXPECT_FALSE(QFile::exists(folder + "/master.m3u8"));
    EXPECT_FALSE(test_env::wait(downloader->localPlaylistPath("together")));

    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    }
    ASSERT_EQ(settle("together"), "completed");
    EXPECT_EQ(statesOf("together"), (QStringList{"queued", "downloading", "completed"}));
    EXPECT_TRUE(QFile::exists(folder + "/master.m3u8"));
    EXPECT_EQ(server.requestCount("alt/slo/index.m3u8"), 1);
    EXPECT_EQ(server.requestCount("alt/saudio/index.m3u8"), 1);
}

// A picture playlist that fails fails the download at once, and stops the
// sound's playlist still on its way rather than waiting for its answer.
TEST_F(HlsOffline, AFailedPicturePlaylistDoesNotWaitForTheSoundsPlaylist)
{
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool audioAsked = false, audioAnswered = false, open = false;
    };
    const auto gate = std::make_shared<Gate>();
    const auto openGate = qScopeGuard([gate] {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    });
    server.service().on("GET", "/hls/alt/saudio/index.m3u8", [gate](const fake_api::RecordedRequest &) {
        std::unique_lock lock(gate->mutex);
        gate->audioAsked = true;
        // The picture's playlist may be waiting for this ask already.
        gate->changed.notify_all();
        gate->changed.wait(lock, [&] { return gate->open; });
        gate->audioAnswered = true;
        return fake_api::Reply::status(404);
    });
    server.service().on("GET", "/hls/alt/slo/index.m3u8", [gate](const fake_api::RecordedRequest &) {
        // Answered once the sound's playlist is asked for, so both are on their way.
        std::unique_lock lock(gate->mutex);
        gate->changed.wait_for(lock, std::chrono::seconds(30), [&] { return gate->audioAsked || gate->open; });
        return fake_api::Reply::status(404);
    });

    start("half", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("half"), "failed");
    {
        const std::lock_guard lock(gate->mutex);
        EXPECT_TRUE(gate->audioAsked);
        EXPECT_FALSE(gate->audioAnswered);
    }
    EXPECT_EQ(statesOf("half"), (QStringList{"queued", "failed"}));
    EXPECT_FALSE(QFile::exists(root + "/half/master.m3u8"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(HlsOffline, AFileWhoseServerFallsSilentEndsAsALostConnectionAndLeavesNoPart)
{
    // A server that promises 5,000 bytes, sends 1,000 and then says nothing more.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    QObject::connect(&mute, &QTcpServer::newConnection, &mute, [&] {
        while (QTcpSocket *socket = mute.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->setProperty("asked", socket->property("asked").toByteArray() + socket->readAll());
                if (socket->property("asked").toByteArray().contains("\r\n\r\n"))
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nContent-Length: 5000\r\n\r\n" + QByteArray(1000, 'x'));
            });
        }
    });
    QNetworkAccessManager network;
    const QString target = dir.filePath("silent.ts");
    hls::FileTransfer transfer(network, QUrl(QString("http://127.0.0.1:%1/s.ts").arg(mute.serverPort())), target, 10000, 300);
    transfer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.isFinished(); }, 30000));
    EXPECT_EQ(transfer.result().kind, hls::TransferResult::Kind::network);
    EXPECT_TRUE(transfer.result().worthRetrying());
    EXPECT_EQ(transfer.received(), 1000);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

TEST_F(HlsOffline, SegmentDurationsOutOfAnyRealRangeLeaveProgressAndSizesSound)
{
    // Durations a hostile or broken playlist may state: huge, negative, beyond a double.
    const QString base = server.service().baseUrl();
    const QList<QByteArray> durations = {"1e308", "1e308", "-1e308", "-5", "1e400", "3"};
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1e308\n";
    for (int i = 0; i < durations.size(); ++i) {
        playlist += "#EXTINF:" + durations[i] + ",\n" + (base + QString("/odd/s%1.ts").arg(i)).toUtf8() + "\n";
        server.service().on("GET", QString("/odd/s%1.ts").arg(i), fake_api::Reply::text(QByteArray(500, char('a' + i)), "video/mp2t"));
    }
    server.service().on("GET", "/odd/index.m3u8", fake_api::Reply::text(playlist + "#EXT-X-ENDLIST\n"));
    server.service().on("GET", "/odd/master.m3u8",
                        fake_api::Reply::text("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=9223372036854775807,RESOLUTION=854x480\n"
                                              + (base + "/odd/index.m3u8").toUtf8() + "\n"));

    const QVariantList qualities = call("getQualities", {{"url", base + "/odd/master.m3u8"}}).toList();
    ASSERT_FALSE(qualities.isEmpty());
    for (const QVariant &quality : qualities) {
        const double size = quality.toMap()["sizeMb"].toDouble();
        EXPECT_TRUE(std::isfinite(size) && size >= 0) << size;
    }

    start("odd", base + "/odd/master.m3u8", "480p");
    ASSERT_EQ(settle("odd"), "completed");
    const QStringList states = statesOf("odd");
    EXPECT_TRUE(states.contains("downloading")) << states.join(',').toStdString();
    for (const QVariantMap &event : std::as_const(events)) {
        const double percent = event["percentDownloaded"].toDouble();
        EXPECT_TRUE(percent >= 0.0 && percent <= 1.0) << percent;
        EXPECT_GE(event["totalBytes"].toLongLong(), 0);
        EXPECT_GE(event["bytesDownloaded"].toLongLong(), 0);
    }
    EXPECT_EQ(entry("odd")["totalBytes"].toLongLong(), 500 * durations.size());
    EXPECT_TRUE(leftovers().isEmpty());
}

namespace hls_downloader_test {

// A stream of one-kilobyte segments answered only when the test lets them go
// (or all at once when the gate is opened), on the test's fake service.
class GatedStream {
public:
    GatedStream(fake_api::FakeApiService &service, const QString &name, int segments) : m_state(std::make_shared<State>())
    {
        const QString base = service.baseUrl();
        QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
        for (int i = 0; i < segments; ++i) {
            const QString path = QString("/%1/s%2.ts").arg(name).arg(i);
            playlist += "#EXTINF:1,\n" + (base + path).toUtf8() + "\n";
            service.on("GET", path, [state = m_state, i](const fake_api::RecordedRequest &) {
                std::unique_lock lock(state->mutex);
                const int ticket = ++state->arrived;
                state->changed.wait(lock, [&] { return state->open || state->released >= ticket; });
                return fake_api::Reply::text(QByteArray(1000, char('a' + i % 26)), "video/mp2t");
            });
        }
        service.on("GET", QString("/%1/index.m3u8").arg(name), fake_api::Reply::text(playlist + "#EXT-X-ENDLIST\n"));
        url = base + QString("/%1/index.m3u8").arg(name);
    }
    ~GatedStream() { open(); }
    void open()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->open = true;
        m_state->changed.notify_all();
    }
    // Lets the next `count` requests be answered.
    void release(int count)
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->released += count;
        m_state->changed.notify_all();
    }
    int arrived() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->arrived;
    }
    QString url;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int arrived = 0, released = 0;
        bool open = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace hls_downloader_test

// What a sign-out does to the downloads: each one deleted while two of its
// files are on their way. Nothing of them stays on disk or in the registry,
// also once the answers that were on their way have landed.
TEST_P(HlsOfflineFilesOn, DownloadsDeletedWithFilesOnTheirWayLeaveNothingForTheNextStudent)
{
    hls_downloader_test::GatedStream first(server.service(), "first", 8);
    hls_downloader_test::GatedStream second(server.service(), "second", 8);
    start("first", first.url, "480p");
    start("second", second.url, "480p");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.arrived() >= 2 && second.arrived() >= 2; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(root + "/first/video").exists() && QDir(root + "/second/video").exists(); }, 30000));

    call("deleteDownload", {{"contentId", "first"}});
    call("cancelDownload", {{"contentId", "second"}});
    first.open();
    second.open();
    (void)requestsAtRest();

    EXPECT_TRUE(call("getDownloads").toList().isEmpty());
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"registry.json"});
    QFile registry(root + "/registry.json");
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QJsonDocument::fromJson(registry.readAll()).object().isEmpty());
    EXPECT_EQ(statesOf("first").last(), "removed");
    EXPECT_EQ(statesOf("second").last(), "removed");

    // The same class asked again starts afresh and ends whole.
    server.service().clearRecords();
    start("first", first.url, "480p");
    ASSERT_EQ(settle("first"), "completed");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(server.service().requestsTo(QString("/first/s%1.ts").arg(i)).size(), 1) << i;
    EXPECT_TRUE(leftovers().isEmpty());
}

// Stopped while its plan is on its way, its playlist not yet answered: a
// pause keeps the entry for a resume; a cancel or a delete (what a sign-out
// does to every download) leaves nothing. The playlist that lands afterwards
// starts nothing, and the class asked again ends whole.
TEST_P(HlsOfflineFilesOn, ADownloadStoppedWhileItsPlanIsOnItsWayStartsNothingAndEndsWholeWhenAskedAgain)
{
    constexpr int kSegments = 4;
    struct Case {
        const char *command;
        bool kept;
    };
    for (const Case c : {Case{"pauseDownload", true}, Case{"cancelDownload", false}, Case{"deleteDownload", false}}) {
        SCOPED_TRACE(c.command);
        const QString id = QString("plan-%1").arg(c.command);
        struct Held {
            std::mutex mutex;
            std::condition_variable changed;
            bool asked = false, open = false;
        };
        const auto held = std::make_shared<Held>();
        const auto letGo = [held] {
            const std::lock_guard lock(held->mutex);
            held->open = true;
            held->changed.notify_all();
        };
        const auto openAtTheEnd = qScopeGuard(letGo);
        fake_api::FakeApiService &service = server.service();
        QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
        for (int i = 0; i < kSegments; ++i) {
            const QString path = QString("/%1/s%2.ts").arg(id).arg(i);
            service.on("GET", path, fake_api::Reply::text(QByteArray(1000, char('a' + i)), "video/mp2t"));
            playlist += "#EXTINF:1,\n" + (service.baseUrl() + path).toUtf8() + "\n";
        }
        service.on("GET", "/" + id + "/index.m3u8", [held, playlist](const fake_api::RecordedRequest &) {
            std::unique_lock lock(held->mutex);
            held->asked = true;
            held->changed.notify_all();
            held->changed.wait(lock, [&] { return held->open; });
            return fake_api::Reply::text(playlist + "#EXT-X-ENDLIST\n");
        });
        const QString url = service.baseUrl() + "/" + id + "/index.m3u8";
        const auto segmentsAsked = [&] {
            qsizetype asked = 0;
            for (int i = 0; i < kSegments; ++i) asked += service.requestsTo(QString("/%1/s%2.ts").arg(id).arg(i)).size();
            return asked;
        };
        const auto registered = [&] {
            QFile registry(root + "/registry.json");
            return registry.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(registry.readAll()).object().value(id).toObject()
                                                      : QJsonObject();
        };

        start(id, url, "480p");
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const std::lock_guard lock(held->mutex);
            return held->asked;
        }, 30000));
        call(c.command, {{"contentId", id}});
        EXPECT_EQ(entry(id)["state"].toString(), c.kept ? "paused" : "");
        EXPECT_EQ(statesOf(id).last(), c.kept ? "paused" : "removed");
        letGo();
        (void)requestsAtRest();

        EXPECT_EQ(segmentsAsked(), 0);
        EXPECT_EQ(entry(id)["state"].toString(), c.kept ? "paused" : "");
        EXPECT_EQ(registered().value("state").toString(), c.kept ? "paused" : "");
        EXPECT_TRUE(QDir(root + "/" + id + "/video").entryList(QDir::Files).isEmpty());
        if (!c.kept) EXPECT_FALSE(QFileInfo::exists(root + "/" + id));
        EXPECT_TRUE(leftovers().isEmpty());

        if (c.kept) call("resumeDownload", {{"contentId", id}});
        else start(id, url, "480p");
        ASSERT_EQ(settle(id), "completed");
        EXPECT_EQ(segmentsAsked(), kSegments);
        EXPECT_EQ(entry(id)["bytesDownloaded"].toLongLong(), kSegments * 1000);
        EXPECT_EQ(registered().value("state").toString(), "completed");
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

// Pause, resume and start tapped over and over, none waiting for the one
// before, while files are on their way, and deletes in between: the last
// tap decides, and what
// ends on disk is the class whole, each file once and none half-written.
TEST_P(HlsOfflineFilesOn, TapsInARowWhileFilesAreOnTheirWayEndInTheLastOnesState)
{
    constexpr int kSegments = 10;
    hls_downloader_test::GatedStream stream(server.service(), "storm", kSegments);
    start("storm", stream.url, "480p");
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.arrived() >= 2; }, 30000));
    const QVariantMap id{{"contentId", "storm"}};
    QVariantMap again = id;
    again["url"] = stream.url;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::vector<QCoro::Task<QVariant>> taps;
        for (int i = 0; i < 8; ++i) {
            taps.push_back(downloader->invokeMethod("pauseDownload", id));
            taps.push_back(downloader->invokeMethod(i % 3 ? "resumeDownload" : "startDownload", again));
            stream.release(1);
        }
        taps.push_back(downloader->invokeMethod("pauseDownload", id));
        for (QCoro::Task<QVariant> &tap : taps) (void)test_env::wait(std::move(tap));
        EXPECT_EQ(entry("storm")["state"].toString(), "paused");
        EXPECT_EQ(statesOf("storm").last(), "paused");
        if (round % 2 == 0) continue;
        // Deleted and started afresh, as the class's sheet does once the delete is done.
        call("deleteDownload", id);
        EXPECT_FALSE(QFileInfo::exists(root + "/storm"));
        call("startDownload", again);
    }
    stream.open();
    call("resumeDownload", again);
    ASSERT_EQ(settle("storm"), "completed");
    const QString video = root + "/storm/video";
    const QFileInfoList files = QDir(video).entryInfoList({"seg_*.ts"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), kSegments);
    for (int i = 0; i < kSegments; ++i) {
        QFile file(files[i].filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == QByteArray(1000, char('a' + i))) << i;
    }
    EXPECT_EQ(entry("storm")["bytesDownloaded"].toLongLong(), kSegments * 1000);
    EXPECT_TRUE(leftovers().isEmpty());
}

// Many classes at once from one slow host, on either thread: each ends
// whole, every file asked for once, the progress of each its own.
TEST_P(HlsOfflineFilesOn, ManyClassesAtOnceFromOneSlowHostEachEndWhole)
{
    constexpr int kClasses = 6, kSegments = 6;
    fake_api::FakeApiService &service = server.service();
    QStringList ids;
    for (int c = 0; c < kClasses; ++c) {
        const QString id = QString("many-%1").arg(c);
        QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
        for (int i = 0; i < kSegments; ++i) {
            const QString path = QString("/%1/s%2.ts").arg(id).arg(i);
            // The host takes its time over every file.
            service.on("GET", path, [body = QByteArray(2000 + c, char('a' + i))](const fake_api::RecordedRequest &) {
                QThread::msleep(40);
                return fake_api::Reply::text(body, "video/mp2t");
            });
            playlist += "#EXTINF:1,\n" + (service.baseUrl() + path).toUtf8() + "\n";
        }
        service.on("GET", "/" + id + "/index.m3u8", fake_api::Reply::text(playlist + "#EXT-X-ENDLIST\n"));
        ids.append(id);
    }
    std::vector<QCoro::Task<QVariant>> starts;
    for (const QString &id : ids)
        starts.push_back(downloader->invokeMethod(
            "startDownload", {{"contentId", id}, {"url", service.baseUrl() + "/" + id + "/index.m3u8"}}));
    for (QCoro::Task<QVariant> &started : starts) (void)test_env::wait(std::move(started));
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_EQ(settle(id), "completed");
        const QVariantMap done = entry(id);
        const qint64 size = 2000 + id.section('-', 1).toInt();
        EXPECT_EQ(done["bytesDownloaded"].toLongLong(), kSegments * size);
        EXPECT_EQ(done["totalBytes"].toLongLong(), kSegments * size);
        for (int i = 0; i < kSegments; ++i) {
            EXPECT_EQ(service.requestsTo(QString("/%1/s%2.ts").arg(id).arg(i)).size(), 1) << i;
            EXPECT_EQ(QFileInfo(QString("%1/%2/video/seg_%3.ts").arg(root, id).arg(i, 5, 10, QLatin1Char('0'))).size(), size) << i;
        }
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

// A download that stops between two ticks of its progress (paused, or failed
// on a refused file) tells what its folder holds, not what the last tick saw.
TEST_P(HlsOfflineFilesOn, AStoppedDownloadRecordsWhatItsFolderHolds)
{
    open(std::chrono::hours(1)); // no tick comes while the test runs
    constexpr int kSegments = 6;
    struct Case {
        const char *id;
        bool refuseFourth; // else paused by the student
    };
    for (const Case c : {Case{"paused", false}, Case{"refused", true}}) {
        SCOPED_TRACE(c.id);
        hls_downloader_test::GatedStream stream(server.service(), c.id, kSegments);
        if (c.refuseFourth) server.service().on("GET", QString("/%1/s3.ts").arg(c.id), fake_api::Reply::status(403));
        start(c.id, stream.url, "480p");
        const QString video = root + "/" + c.id + "/video";
        const auto onDisk = [&] { return QDir(video).entryInfoList({"seg_*.ts"}, QDir::Files); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return stream.arrived() >= 2; }, 30000));
        stream.release(3);
        if (c.refuseFourth) {
            ASSERT_EQ(settle(c.id), "failed");
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return onDisk().size() == 3; }, 30000));
            call("pauseDownload", {{"contentId", c.id}});
            ASSERT_EQ(entry(c.id)["state"], "paused");
        }
        stream.open();
        (void)requestsAtRest();

        qint64 bytes = 0;
        for (const QFileInfo &file : onDisk()) bytes += file.size();
        ASSERT_GE(onDisk().size(), 2);
        const QVariantMap now = entry(c.id);
        EXPECT_EQ(now["bytesDownloaded"].toLongLong(), bytes);
        EXPECT_DOUBLE_EQ(now["percentDownloaded"].toDouble(), double(onDisk().size()) / kSegments);
        EXPECT_EQ(events.last()["bytesDownloaded"].toLongLong(), bytes);
        QFile registry(root + "/registry.json");
        ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
        EXPECT_EQ(qint64(QJsonDocument::fromJson(registry.readAll()).object()[c.id].toObject()["bytesDownloaded"].toDouble()), bytes);
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

// A stream that ends before any picture or sound (an empty playlist, or one
// with a key and nothing it opens) is no class to keep: the download fails
// rather than end "completed" with nothing to play.
TEST_F(HlsOffline, AStreamWithoutSegmentsFailsRatherThanCompleteEmpty)
{
    const QString base = server.service().baseUrl();
    struct Case {
        const char *id;
        QByteArray video;
        QByteArray audio; // empty: no separate audio
    };
    const QByteArray one = "#EXTM3U\n#EXTINF:2,\n" + (base + "/hollow/s0.ts").toUtf8() + "\n#EXT-X-ENDLIST\n";
    const Case cases[] = {
        {"bare", "#EXTM3U\n#EXT-X-ENDLIST\n", {}},
        {"keyonly", "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"" + (base + "/hollow/k.key").toUtf8() + "\"\n#EXT-X-ENDLIST\n", {}},
        {"silentaudio", one, "#EXTM3U\n#EXT-X-ENDLIST\n"},
    };
    server.service().on("GET", "/hollow/s0.ts", fake_api::Reply::text(QByteArray(700, 's'), "video/mp2t"));
    server.service().on("GET", "/hollow/k.key", fake_api::Reply::text(QByteArray(16, 'k'), "application/octet-stream"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const QString path = QString("/hollow/%1").arg(c.id);
        server.service().on("GET", path + "/video.m3u8", fake_api::Reply::text(c.video));
        QByteArray master = "#EXTM3U\n";
        if (!c.audio.isEmpty()) {
            server.service().on("GET", path + "/audio.m3u8", fake_api::Reply::text(c.audio));
            master += "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"A\",DEFAULT=YES,URI=\"" + (base + path + "/audio.m3u8").toUtf8() + "\"\n";
        }
        master += "#EXT-X-STREAM-INF:BANDWIDTH=500000,RESOLUTION=854x480" + QByteArray(c.audio.isEmpty() ? "" : ",AUDIO=\"a\"") + "\n"
            + (base + path + "/video.m3u8").toUtf8() + "\n";
        server.service().on("GET", path + "/master.m3u8", fake_api::Reply::text(master));
        start(c.id, base + path + "/master.m3u8", "480p");
        EXPECT_EQ(settle(c.id), "failed");
        EXPECT_FALSE(QFile::exists(root + "/" + c.id + "/master.m3u8"));
        EXPECT_FALSE(test_env::wait(downloader->localPlaylistPath(c.id)));
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

// A file sent in chunks whose server hangs up before the last chunk is not
// whole, whatever it held so far: kept, a resume would take it as done.
TEST_F(HlsOffline, AChunkedFileCutBeforeItsLastChunkIsNotKept)
{
    QTcpServer cutter;
    ASSERT_TRUE(cutter.listen(QHostAddress::LocalHost));
    QObject::connect(&cutter, &QTcpServer::newConnection, &cutter, [&] {
        while (QTcpSocket *socket = cutter.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->setProperty("asked", socket->property("asked").toByteArray() + socket->readAll());
                if (!socket->property("asked").toByteArray().contains("\r\n\r\n")) return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nTransfer-Encoding: chunked\r\n\r\n3e8\r\n"
                              + QByteArray(1000, 'x') + "\r\n");
                socket->disconnectFromHost();
            });
        }
    });
    QNetworkAccessManager network;
    const QString target = dir.filePath("chunked.ts");
    hls::FileTransfer transfer(network, QUrl(QString("http://127.0.0.1:%1/s.ts").arg(cutter.serverPort())), target, 100000, 30000);
    transfer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.isFinished(); }, 30000));
    EXPECT_FALSE(transfer.result().ok());
    EXPECT_TRUE(transfer.result().worthRetrying());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

// A finished download whose folder lost files while the program was closed
// (its delete cut off by the end of the process takes the master first) is
// not offered as whole: it is paused, and a resume fetches what went.
TEST_F(HlsOffline, AFinishedDownloadThatLostItsMasterIsPausedAndResumedWhole)
{
    start("cut", server.url("alt/master.m3u8"), "120p");
    ASSERT_EQ(settle("cut"), "completed");
    downloader.reset();
    const QString video = root + "/cut/video";
    QFile first(video + "/seg_00000.ts");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray whole = first.readAll();
    first.close();
    ASSERT_TRUE(QFile::remove(root + "/cut/master.m3u8"));
    ASSERT_TRUE(QFile::remove(video + "/seg_00000.ts"));

    open();
    EXPECT_EQ(entry("cut")["state"], "paused");
    EXPECT_FALSE(test_env::wait(downloader->localPlaylistPath("cut")));
    (void)requestsAtRest();
    server.service().clearRecords();
    call("resumeDownload", {{"contentId", "cut"}});
    ASSERT_EQ(settle("cut"), "completed");
    EXPECT_TRUE(test_env::wait(downloader->localPlaylistPath("cut")));
    QFile again(video + "/seg_00000.ts");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), whole);
    qsizetype segments = 0;
    for (const fake_api::RecordedRequest &request : server.service().requests())
        if (request.path.endsWith(".ts")) ++segments;
    EXPECT_EQ(segments, 1);
    EXPECT_TRUE(leftovers().isEmpty());
}

namespace hls_downloader_test {

// A slow but steady host on the test's clock: each file is `size` bytes,
// sent a chunk at a time to every answer under way, and every turn of
// chunks moves the clock on by `stepMs`.
class DripHost : public QObject {
public:
    DripHost(ManualClock &clock, qint64 size, qint64 chunk, qint64 stepMs, bool chunked = false)
        : m_clock(clock), m_size(size), m_chunk(chunk), m_stepMs(stepMs), m_chunked(chunked)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onAsked(socket); });
        });
        QObject::connect(&m_turns, &QTimer::timeout, this, [this] { turn(); });
    }
    QString url(const QString &path) const { return QString("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path); }

    int fileRequests = 0;
    int mostAtOnce = 0; // the most files being sent at one time

private:
    struct Answer {
        QPointer<QTcpSocket> socket;
        qint64 left;
    };
    void onAsked(QTcpSocket *socket)
    {
        socket->setProperty("asked", socket->property("asked").toByteArray() + socket->readAll());
        QByteArray asked = socket->property("asked").toByteArray();
        for (qsizetype end; (end = asked.indexOf("\r\n\r\n")) >= 0; asked.remove(0, end + 4)) {
            ++fileRequests;
            socket->write(m_chunked ? QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
                                    : "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_size) + "\r\n\r\n");
            m_answers.append({socket, m_size});
            mostAtOnce = std::max(mostAtOnce, int(m_answers.size()));
            m_turns.start(2);
        }
        socket->setProperty("asked", asked);
    }
    void turn()
    {
        bool sent = false;
        for (Answer &answer : m_answers) {
            // A chunk only once the last one has left: the clock follows what the client can take.
            if (!answer.socket || answer.socket->bytesToWrite() > 0) continue;
            sent = true;
            const qint64 n = std::min(m_chunk, answer.left);
            const QByteArray data(n, 'v');
            answer.socket->write(m_chunked ? QByteArray::number(n, 16) + "\r\n" + data + "\r\n" : data);
            answer.left -= n;
            if (answer.left == 0 && m_chunked) answer.socket->write("0\r\n\r\n");
        }
        m_answers.removeIf([](const Answer &answer) { return !answer.socket || answer.left == 0; });
        if (m_answers.isEmpty()) m_turns.stop();
        if (sent) m_clock.advance(m_stepMs);
    }

    ManualClock &m_clock;
    qint64 m_size, m_chunk, m_stepMs;
    bool m_chunked;
    QTcpServer m_server;
    QTimer m_turns;
    QList<Answer> m_answers;
};

} // namespace hls_downloader_test

// A file far larger than the others on a link that is slow but keeps going
// outlasts the request deadline and still arrives; a link slower than any
// worth waiting for is cut off at a deadline that grew with the file.
TEST_F(HlsOffline, ALargeFileOnASlowSteadyLinkArrivesAndATooSlowOneIsCutOff)
{
    constexpr qint64 kSize = 8 << 20;
    struct Case {
        const char *name;
        qint64 stepMs; // per 64 KiB
        bool chunked; // no length announced: only the playlist's guess tells the size
        qint64 expectedBytes;
        bool arrives;
    };
    const Case cases[] = {
        {"64 KiB/s, announced", 1000, false, 0, true},
        {"64 KiB/s, size from the playlist", 1000, true, kSize, true},
        {"16 KiB/s", 4000, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        hls_downloader_test::DripHost host(clock, kSize, 64 << 10, c.stepMs, c.chunked);
        QNetworkAccessManager network;
        const QString target = dir.filePath(QString("large-%1.ts").arg(c.stepMs));
        QFile::remove(target);
        hls::FileTransfer transfer(network, QUrl(host.url("large.ts")), target, kSize * 2, 60000, c.expectedBytes, clock);
        transfer.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.isFinished(); }, 120000));
        if (c.arrives) {
            // Longer on the clock than the request deadline alone allows.
            ASSERT_TRUE(transfer.result().ok()) << transfer.result().text.toStdString();
            EXPECT_EQ(QFileInfo(target).size(), kSize);
        } else {
            EXPECT_EQ(transfer.result().kind, hls::TransferResult::Kind::network);
            EXPECT_TRUE(transfer.result().text.contains("longer than allowed"));
            EXPECT_LT(transfer.received(), kSize);
            EXPECT_GT(transfer.received(), 0);
            EXPECT_FALSE(QFile::exists(target));
        }
        EXPECT_FALSE(QFile::exists(target + ".part"));
        EXPECT_EQ(host.fileRequests, 1);
    }
}

// More files than one host takes connections: those that wait for a free
// connection have sent nothing, and their wait is not a silence of the link.
TEST_F(HlsOffline, DownloadsQueuedBehindTheConnectionsOfASlowHostAllComplete)
{
    ManualClock clock;
    // 12 MiB at 128 KiB a turn of 2 s: 192 s a file, longer than the 60 s
    // of silence that end a lost connection, three times over.
    constexpr qint64 kSize = 12 << 20;
    hls_downloader_test::DripHost host(clock, kSize, 128 << 10, 2000);
    const QStringList ids{"slow-1", "slow-2", "slow-3", "slow-4"};
    // The playlists come from another host, so every file is asked for at once.
    const QString base = server.service().baseUrl();
    for (const QString &id : ids)
        server.service().on("GET", "/slow-host/" + id + "/index.m3u8",
                            fake_api::Reply::text("#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6,\n" + host.url(id + "/a.ts").toUtf8()
                                                  + "\n#EXTINF:6,\n" + host.url(id + "/b.ts").toUtf8() + "\n#EXT-X-ENDLIST\n"));
    DesktopHlsDownloader slowHost(
        DesktopHlsDownloader::Options{dir.filePath("slow-host"), std::chrono::milliseconds(1), std::chrono::milliseconds(200), &clock});
    // Started together, so that their files are asked for together.
    std::vector<QCoro::Task<QVariant>> starts;
    for (const QString &id : ids)
        starts.push_back(slowHost.invokeMethod("startDownload", {{"contentId", id}, {"url", base + "/slow-host/" + id + "/index.m3u8"}}));
    for (QCoro::Task<QVariant> &started : starts) test_env::wait(std::move(started));
    const auto states = [&] {
        QStringList out;
        for (const QVariant &e : test_env::wait(slowHost.invokeMethod("getDownloads")).toList()) out.append(e.toMap()["state"].toString());
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !states().contains("queued") && !states().contains("downloading"); }, 120000));
    EXPECT_EQ(states().join(',').toStdString(), QStringList(ids.size(), "completed").join(',').toStdString());
    // Every file asked for once, and not all at once: some waited for a connection.
    EXPECT_EQ(host.fileRequests, 2 * ids.size());
    EXPECT_LT(host.mostAtOnce, 2 * ids.size());
    for (const QString &id : ids)
        EXPECT_EQ(QFileInfo(dir.filePath("slow-host/" + id + "/video/seg_00001.ts")).size(), kSize);
}
