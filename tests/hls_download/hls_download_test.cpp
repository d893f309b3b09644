// Whole downloads of a real stream on loopback: complete and playable
// offline, refused and retried segments, and a run killed in the middle that
// the next run finishes without fetching again what was already there.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "core/channels/method_channel.h"
#include "hls_download/hls_download_manager.h"
#include "hls_stream_fixture.h"
#include "support/coro_wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace hls_download_test {

// Drives a real HlsDownloadManager through its named channels against a stream server on loopback.
// start() asks for a download, progress events gather in events, and settle() runs the event loop
// until the registry shows an end state. Requests go by channel name and not through the manager
// pointer, so a manager has to be attached before start() is used. Tests that act out a restart
// replace manager halfway and attach the new one.
class HlsDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder does not exist yet; the manager creates it when it is constructed.
        root = dir.filePath("downloads");
        manager = std::make_unique<HlsDownloadManager>(root);
        manager->attach(false);
        EventChannel::named("hls_download_progress").listen(&listener, [this](const QVariant &e) {
            events.append(e.toMap());
        });
    }
    void TearDown() override
    {
        // The callback captures this and appends to events, so it is cut off before the manager
        // goes and nothing is recorded while the manager shuts down.
        EventChannel::named("hls_download_progress").cancel();
        manager.reset();
    }

    // Returns when the channel call is answered, which is before the download ends, so follow it
    // with settle(). The query string puts a recognisable text in the address for the log check to
    // search for.
    void start(const QString &id, const QString &quality)
    {
        test_env::wait(MethodChannels::instance().invoke(
            "hls_download", "startDownload",
            QVariantMap{{"url", server.masterUrl() + "?token=secret-signature"}, {"contentId", id}, {"qualityLabel", quality}}));
    }

    // Waits for the download to leave the running states.
    HlsDownloadState settle(const QString &id, int timeoutMs = 60000)
    {
        // The caller checks the state it ends in.
        (void)QTest::qWaitFor([&] {
            // value() gives a default entry for an unknown id, so polling adds nothing to the
            // registry.
            const auto state = manager->registry().value(id).state;
            return state == HlsDownloadState::completed || state == HlsDownloadState::failed;
        }, timeoutMs);
        // Read once more after the wait: on a timeout this is still a running state, and the
        // caller's comparison fails and shows it.
        return manager->registry().value(id).state;
    }

    QStringList statesOf(const QString &id) const { return hls_fixture::statesOf(events, id); }

    // Members are destroyed in reverse order, so the manager goes before the folder it writes to
    // and the server it reads from.
    hls_fixture::StreamServer server;
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<HlsDownloadManager> manager;
    QObject listener;
    QList<QVariantMap> events;
};

// Counts the segments in the fixture's own files, so the expectations follow the length of the
// stream instead of a fixed number.
int segmentCount(const QString &variant)
{
    return QDir(hls_fixture::streamFolder() + "/" + variant).entryList({"seg*.ts"}, QDir::Files).size();
}

} // namespace hls_download_test

using hls_download_test::HlsDownload;

TEST_F(HlsDownload, QualitiesAreTheHeightsTallestFirst)
{
    // The three variants in this order are v0, v1 and v2 on the server; the other tests rely on
    // that when they count requests by path.
    const QVariant labels = test_env::wait(MethodChannels::instance().invoke(
        "hls_download", "getQualities", QVariantMap{{"url", server.masterUrl()}}));
    EXPECT_EQ(labels.toStringList(), (QStringList{"240p", "180p", "120p"}));
}

TEST_F(HlsDownload, QualitiesOfAMissingPlaylistFail)
{
    // The list holds one status for each coming request to that path. When it is used up, the path
    // is served normally again.
    server.failWith("missing.m3u8", {404});
    try {
        test_env::wait(MethodChannels::instance().invoke("hls_download", "getQualities",
                                                         QVariantMap{{"url", server.url("missing.m3u8")}}));
        // Reached only if the call did not throw. FAIL() returns from the test, so the catch block
        // does not see it.
        FAIL();
    } catch (const ChannelError &e) {
        EXPECT_EQ(e.code(), "QUALITIES_ERROR");
        EXPECT_EQ(e.message(), "playlist: HTTP 404 Not Found");
    }
}

TEST_F(HlsDownload, DownloadsTheChosenRenditionAndPlaysItOffline)
{
    hls_fixture::LogCapture log;
    // No rendition has this height. The choice falls to 180p, because 240 is above 200 and 180 is
    // the tallest that is not.
    start("class-1", "200p");
    EXPECT_EQ(settle("class-1"), HlsDownloadState::completed);
    const HlsDownloadEntry entry = manager->registry().value("class-1");
    EXPECT_DOUBLE_EQ(entry.percent, 1.0);
    EXPECT_GT(entry.bytesDownloaded, 10000);
    // After completion the total is the number of bytes received, so the two must agree exactly.
    EXPECT_EQ(entry.totalBytes, entry.bytesDownloaded);
    EXPECT_EQ(statesOf("class-1"), (QStringList{"queued", "downloading", "completed"}));
    for (const QVariantMap &e : events) {
        EXPECT_GE(e["percentDownloaded"].toDouble(), 0.0);
        EXPECT_LE(e["percentDownloaded"].toDouble(), 1.0);
    }

    // 200p asked: the tallest below it, the 180 rendition, and only that one.
    const int segments = hls_download_test::segmentCount("v1");
    EXPECT_EQ(server.requestCount("v1/index.m3u8"), 1);
    // Counts are never negative, so a sum of zero means that neither of the other playlists was
    // asked for.
    EXPECT_EQ(server.requestCount("v0/index.m3u8") + server.requestCount("v2/index.m3u8"), 0);
    // One key request serves all the segments of the rendition.
    EXPECT_EQ(server.requestCount("v1/key.bin"), 1);
    for (int i = 0; i < segments; ++i)
        EXPECT_EQ(server.requestCount(QString("v1/seg%1.ts").arg(i, 3, 10, QLatin1Char('0'))), 1) << i;

    // Kept in a variable because the path is still needed after the entry has been deleted.
    const QString playlist = manager->localPlaylist("class-1");
    ASSERT_FALSE(playlist.isEmpty());
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray local = file.readAll();
    // A single remote address left in the playlist, for a segment or for the key, would make
    // offline playback depend on the network.
    EXPECT_FALSE(local.contains("http")) << local.constData();
    // The encryption line survives the rewriting: segments stay encrypted on disk and the player
    // decrypts them with the local key.
    EXPECT_TRUE(local.contains("METHOD=AES-128"));
    // The plan is needed only while segments are missing, so a completed download has none.
    EXPECT_FALSE(QFile::exists(QFileInfo(playlist).dir().filePath("plan.json")));
    // The slash matters: without it a sibling folder such as downloads2 would pass as well.
    EXPECT_TRUE(QFileInfo(playlist).absolutePath().startsWith(root + "/"));

    // The signed address never reached a line.
    for (const QString &line : log.lines()) EXPECT_FALSE(line.contains("secret-signature")) << line.toStdString();

    // The server is gone: the copy plays from disk alone.
    server.service().clearRoutes();
    QString error;
    const QImage frame = hls_fixture::firstFrame(playlist, &error);
    ASSERT_FALSE(frame.isNull()) << error.toStdString();
    test_grabs::save(frame, QStringLiteral("hls_download"), QStringLiteral("offline_frame"));
    QSet<QRgb> colours;
    // Samples each eighth pixel both ways, which is enough to tell a picture from a flat colour. A
    // height of 180 gives the rows 0, 8 up to 176, so 23 of them.
    for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8) colours.insert(frame.pixel(x, y));
    EXPECT_GT(colours.size(), 8); // the test pattern, not a blank picture

    // Deleting removes the files and the entry.
    test_env::wait(MethodChannels::instance().invoke("hls_download", "deleteDownload", QVariantMap{{"contentId", "class-1"}}));
    // Checked straight after the call, so the files must be gone by the time deleteDownload
    // answers.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(playlist).absolutePath()));
    EXPECT_EQ(events.last(), hlsRemovedEventMap("class-1"));
}

TEST_F(HlsDownload, ASeparateAudioRenditionIsKeptBesideTheVideo)
{
    // The audio has a playlist of its own here, so the download has to fetch two media playlists
    // and join them with a local master.
    test_env::wait(MethodChannels::instance().invoke(
        "hls_download", "startDownload",
        QVariantMap{{"url", server.url("alt/master.m3u8")}, {"contentId", "alt"}, {"qualityLabel", "120p"}}));
    EXPECT_EQ(settle("alt"), HlsDownloadState::completed);
    EXPECT_EQ(server.requestCount("alt/slo/index.m3u8"), 1);
    EXPECT_EQ(server.requestCount("alt/shi/index.m3u8"), 0);
    EXPECT_EQ(server.requestCount("alt/saudio/index.m3u8"), 1);
    EXPECT_EQ(server.requestCount("alt/saudio/seg000.ts"), 1);
    const QString playlist = manager->localPlaylist("alt");
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray master = file.readAll();
    // Both names are relative, so the master finds its neighbours wherever the folder lies. A
    // download without separate audio has no need of this extra level.
    EXPECT_TRUE(master.contains("URI=\"audio.m3u8\"")) << master.constData();
    EXPECT_TRUE(master.contains("\nvideo.m3u8\n")) << master.constData();
    EXPECT_FALSE(master.contains("http"));
    QString error;
    EXPECT_FALSE(hls_fixture::firstFrame(playlist, &error).isNull()) << error.toStdString();
}

TEST_F(HlsDownload, ARefusedSegmentFailsAtOnceAndServerTroubleIsRetried)
{
    // Just one refusal is queued, so a second try would succeed and the download would complete.
    // The failed state and the count of 1 together prove that a 403 is not retried.
    server.failWith("v2/seg003.ts", {403});
    start("refused", "120p");
    EXPECT_EQ(settle("refused"), HlsDownloadState::failed);
    EXPECT_EQ(server.requestCount("v2/seg003.ts"), 1);
    EXPECT_EQ(statesOf("refused").last(), "failed");
    // A task that has ended is no longer active; only its registry entry remains.
    EXPECT_EQ(manager->activeTask("refused"), nullptr);
    // The refusal is not hidden by a poll: the state stays failed.
    EXPECT_EQ(manager->registry().value("refused").state, HlsDownloadState::failed);

    // The refused run already fetched v2/index.m3u8, so without clearing, the count of 2 expected
    // below would be 3.
    server.service().clearRecords();
    // Two refusals and then the segment itself make three requests. The playlist gets the same
    // treatment: one refusal and one success make two.
    server.failWith("v2/seg005.ts", {503, 503});
    server.failWith("v2/index.m3u8", {503});
    start("retried", "120p");
    EXPECT_EQ(settle("retried"), HlsDownloadState::completed);
    EXPECT_EQ(server.requestCount("v2/seg005.ts"), 3);
    EXPECT_EQ(server.requestCount("v2/index.m3u8"), 2);
    EXPECT_FALSE(manager->localPlaylist("retried").isEmpty());

    // Server trouble that does not end is given up after a bounded number of tries.
    server.service().clearRecords();
    // There must be at least kMaxAttempts refusals here. If the limit were raised above six, the
    // seventh try would get the segment and the download would complete.
    server.failWith("v2/seg001.ts", {503, 503, 503, 503, 503, 503});
    start("given-up", "120p");
    EXPECT_EQ(settle("given-up"), HlsDownloadState::failed);
    EXPECT_EQ(server.requestCount("v2/seg001.ts"), HlsDownloadTask::kMaxAttempts);
}

TEST_F(HlsDownload, AFileVariantOrAnEndlessSegmentFailsAndLeavesNothing)
{
    const QString base = server.service().baseUrl();
    // The variant points at a local file. The download must fail on it and must not copy the file
    // into its folder.
    server.service().on("GET", "/odd/master.m3u8",
                        fake_api::Reply::text("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=2x120\nfile:///etc/passwd\n"));
    test_env::wait(MethodChannels::instance().invoke("hls_download", "startDownload",
                                                     QVariantMap{{"url", base + "/odd/master.m3u8"}, {"contentId", "odd"}}));
    EXPECT_EQ(settle("odd"), HlsDownloadState::failed);
    // last() on an empty list is undefined, so the list is checked with an assertion first.
    ASSERT_FALSE(statesOf("odd").isEmpty());
    EXPECT_EQ(statesOf("odd").last(), "failed");
    EXPECT_EQ(server.service().requestsTo("/odd/master.m3u8").size(), 1) << "the master list is not asked again";
    QStringList oddFiles;
    // Searches the whole tree under the root, so the check does not depend on how the download's
    // folder is named.
    for (QDirIterator it(root, {"*.ts", "*.part", "*.m3u8"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        oddFiles.append(it.next());
    EXPECT_TRUE(oddFiles.isEmpty()) << oddFiles.join(' ').toStdString();

    // A segment of two seconds that never ends: cut off at its cap, nothing left behind.
    server.service().on("GET", "/big/index.m3u8",
                        fake_api::Reply::text("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" + (base + "/big/s.ts").toUtf8()
                                              + "\n#EXT-X-ENDLIST\n"));
    // 32 << 20 is 33,554,432 bytes, far more than a two-second segment needs, so the cap is passed
    // well before the body ends.
    server.service().on("GET", "/big/s.ts", fake_api::Reply::text(QByteArray(32 << 20, 'x'), "video/mp2t"));
    test_env::wait(MethodChannels::instance().invoke("hls_download", "startDownload",
                                                     QVariantMap{{"url", base + "/big/index.m3u8"}, {"contentId", "big"}}));
    EXPECT_EQ(settle("big"), HlsDownloadState::failed);
    // Going over the cap counts as final, unlike a 503: the same segment would be too large again.
    EXPECT_EQ(server.service().requestsTo("/big/s.ts").size(), 1);
    QStringList files;
    for (QDirIterator it(root, {"*.ts", "*.part"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) files.append(it.next());
    EXPECT_TRUE(files.isEmpty()) << files.join(' ').toStdString();
}

TEST_F(HlsDownload, StartingAnIdAgainReplacesTheEarlierDownload)
{
    // The delay keeps the first download running long enough to be replaced in the middle.
    server.setDelay(std::chrono::milliseconds(40));
    start("again", "240p");
    HlsDownloadTask *first = manager->activeTask("again");
    ASSERT_NE(first, nullptr);
    // The new task may be made in the old one's memory once it is gone.
    const QPointer<HlsDownloadTask> firstAlive(first);
    // Taken now, because first may be gone after the second start. Both downloads use this folder,
    // since they share the content id.
    const QString folder = first->folder();
    // Waits for finished segments of the first rendition, so that the second start has something
    // to clear away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(folder).entryList({"v_seg*.ts"}, QDir::Files).size() >= 2; }, 30000));
    start("again", "120p");
    HlsDownloadTask *second = manager->activeTask("again");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(firstAlive.isNull() || second != first);
    EXPECT_EQ(settle("again"), HlsDownloadState::completed);
    // Only the second rendition's files are left.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(files.filter(".part").size(), 0);
    // Files of the first rendition that were not removed or overwritten would push this above the
    // count for v2.
    EXPECT_EQ(files.filter("seg").size(), hls_download_test::segmentCount("v2")) << files.join(",").toStdString();
}

TEST_F(HlsDownload, PauseAndResumeGoOnWithoutFetchingAgain)
{
    server.setDelay(std::chrono::milliseconds(30));
    start("paused", "120p");
    const QString folder = manager->activeTask("paused")->folder();
    // The pattern ends in .ts, so a segment still being written under a .part name is not counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(folder).entryList({"v_seg*.ts"}, QDir::Files).size() >= 3; }, 30000));
    test_env::wait(MethodChannels::instance().invoke("hls_download", "pauseDownload", QVariantMap{{"contentId", "paused"}}));
    EXPECT_EQ(manager->registry().value("paused").state, HlsDownloadState::paused);
    // Listed after the pause has been answered, so it holds what was complete at that moment.
    const QStringList present = QDir(folder).entryList({"v_seg*.ts"}, QDir::Files);
    server.service().clearRecords();
    test_env::wait(MethodChannels::instance().invoke("hls_download", "resumeDownload", QVariantMap{{"contentId", "paused"}}));
    EXPECT_EQ(settle("paused"), HlsDownloadState::completed);
    for (const QString &name : present) {
        // Turns the local name into the server's: v_seg7.ts gives 7, padded to 007, so
        // v2/seg007.ts. It must follow both naming schemes, because a path that was never
        // requested also counts 0.
        const QString remote = "v2/seg" + name.mid(QString("v_seg").size()).section('.', 0, 0).rightJustified(3, '0') + ".ts";
        EXPECT_EQ(server.requestCount(remote), 0) << remote.toStdString();
    }
}

TEST_F(HlsDownload, AKilledRunIsFinishedByTheNextWithoutFetchingPresentSegments)
{
    // Two managers on one folder would both write its registry and session files.
    manager.reset(); // the child owns the folder until it is killed
    // Slow enough that the kill lands with segments still to come.
    server.setDelay(std::chrono::milliseconds(150));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With the program name these four arguments make the five that the child requires, in its
    // order: folder, address, content id, quality.
    child.start(test_paths::binary("/" ZV_HLS_DOWNLOAD_CHILD),
                {root, server.masterUrl() + "?token=secret-signature", "class-9", "240p"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QString folder;
    // Lists the finished segments of the child's download. The folder name is looked up once it
    // appears; until then the list is empty and the wait goes on. Taking the first match is
    // enough, as the child starts a single download.
    const auto present = [&] {
        if (folder.isEmpty()) {
            const QStringList dirs = QDir(root).entryList({"c_*"}, QDir::Dirs);
            if (dirs.isEmpty()) return QStringList();
            folder = root + "/" + dirs.first();
        }
        return QDir(folder).entryList({"v_seg*.ts"}, QDir::Files);
    };
    const int total = hls_download_test::segmentCount("v0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return present().size() >= 4; }, 60000));
    // The child gets no chance to save or tidy up, so the next run has just what was on disk at
    // this moment.
    child.kill();
    // The list below is taken after the process has ended, so no further segment can appear in it.
    child.waitForFinished(10000);
    const QStringList before = present();
    // If the child had already finished, there would be nothing left for the next run to prove.
    ASSERT_LT(before.size(), total);
    // What the killed run had sent lands before the count starts.
    ASSERT_TRUE(server.service().awaitConnectionsDone());
    server.service().clearRecords();
    server.setDelay(std::chrono::milliseconds(0));

    manager = std::make_unique<HlsDownloadManager>(root);
    manager->attach(false);
    // No start() comes before this: the manager took the task up again from the files in the
    // folder.
    ASSERT_NE(manager->activeTask("class-9"), nullptr);
    EXPECT_EQ(manager->registry().value("class-9").state, HlsDownloadState::downloading);
    EXPECT_EQ(settle("class-9"), HlsDownloadState::completed);
    // Neither the playlists nor a segment already on disk was fetched again.
    EXPECT_EQ(server.requestCount("master.m3u8"), 0);
    for (const QString &name : before) {
        const QString remote = "v0/seg" + name.mid(QString("v_seg").size()).section('.', 0, 0).rightJustified(3, '0') + ".ts";
        EXPECT_EQ(server.requestCount(remote), 0) << remote.toStdString();
    }
    int fetched = 0;
    for (int i = 0; i < total; ++i) fetched += server.requestCount(QString("v0/seg%1.ts").arg(i, 3, 10, QLatin1Char('0')));
    // Exact in both directions. With 10 segments and 4 on disk, 6 requests are expected: fewer
    // means a gap, more means a repeat. A segment cut off by the kill counts among the missing
    // ones.
    EXPECT_EQ(fetched, total - before.size());
    QString error;
    EXPECT_FALSE(hls_fixture::firstFrame(manager->localPlaylist("class-9"), &error).isNull()) << error.toStdString();
}

TEST_F(HlsDownload, APausedDownloadStaysPausedAcrossARestart)
{
    server.setDelay(std::chrono::milliseconds(30));
    start("held", "120p");
    const QString folder = manager->activeTask("held")->folder();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(folder).entryList({"v_seg*.ts"}, QDir::Files).size() >= 2; }, 30000));
    test_env::wait(MethodChannels::instance().invoke("hls_download", "pauseDownload", QVariantMap{{"contentId", "held"}}));
    const QStringList present = QDir(folder).entryList({"v_seg*.ts"}, QDir::Files);

    manager = std::make_unique<HlsDownloadManager>(root); // the next run of the program
    manager->attach(false);
    HlsDownloadTask *task = manager->activeTask("held");
    ASSERT_NE(task, nullptr);
    // The suspension belongs to the stored task as well as to the entry, so the new manager
    // restores it without going on by itself.
    EXPECT_EQ(task->state(), HlsDownloadTask::State::suspended);
    EXPECT_EQ(manager->registry().value("held").state, HlsDownloadState::paused);
    server.service().clearRecords();
    test_env::wait(MethodChannels::instance().invoke("hls_download", "resumeDownload", QVariantMap{{"contentId", "held"}}));
    EXPECT_EQ(settle("held"), HlsDownloadState::completed);
    // Resuming needs neither playlist again, so what to fetch must have been stored before the
    // restart.
    EXPECT_EQ(server.requestCount("master.m3u8") + server.requestCount("v2/index.m3u8"), 0);
    // With an empty list the loop below would check nothing.
    EXPECT_GE(present.size(), 2);
    for (const QString &name : present) {
        const QString remote = "v2/seg" + name.mid(QString("v_seg").size()).section('.', 0, 0).rightJustified(3, '0') + ".ts";
        EXPECT_EQ(server.requestCount(remote), 0) << remote.toStdString();
    }
}
