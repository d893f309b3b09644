// The class-video download manager over the program's own downloader, a real
// object store in a temporary folder and streams made by ffmpeg served on
// loopback: tiles, stored rows, restarts over the same folders, and taps that
// come together.
#include "core/objectbox/objectbox_service.h"
#include "core/async/awaitable_value.h"
#include "data/local/local_cache.h"
#include "persistence/user_data_helper.h"
#include "support/coro_wait.h"
#include "support/test_paths.h"
#include "support/test_env.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "hls_stream_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <unistd.h>
#include <gtest/gtest.h>

namespace hls_video_manager_test {

class VideoManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(dir.filePath("objectbox"));
        root = dir.filePath("hls_downloads");
        open();
    }
    void TearDown() override
    {
        close();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
    }

    // The program starting over the same folders.
    void open()
    {
        DesktopHlsDownloader::Options options{root, std::chrono::milliseconds(50), std::chrono::milliseconds(200)};
        options.transferThread = downloads;
        downloader = std::make_unique<DesktopHlsDownloader>(options);
        manager = std::make_unique<HlsVideoDownloadManager>(
            *downloader, HlsVideoDownloadManager::Options{dir.path(), [this](QString classId) -> QCoro::Task<QString> {
                                                              minted << classId;
                                                              if (mintHeld) co_await *mintHeld;
                                                              if (mintFails) throw std::runtime_error("offline");
                                                              co_return stream + "?token=fresh";
                                                          }});
        test_env::wait(manager->ready());
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager->downloadData().has_value(); }, 20000));
    }
    void close()
    {
        manager.reset();
        downloader.reset();
    }
    bool start(const QString &id, const QString &quality = "120p")
    {
        return test_env::wait(manager->startDownload(QString("Number &amp; System"), QString("Class " + id), stream, id,
                                                     quality, "https://cdn.example/banner.png", "course-1",
                                                     QDateTime::fromMSecsSinceEpoch(1700000000000)));
    }
    HlsTaskStatus statusOf(const QString &id) const
    {
        const auto tile = manager->taskFor(id);
        return tile ? tile->status : HlsTaskStatus::removed;
    }
    bool settle(const QString &id, HlsTaskStatus status, int timeoutMs = 60000)
    {
        return QTest::qWaitFor([&] { return statusOf(id) == status; }, timeoutMs);
    }
    QList<HlsDownloadMetaEntity> rows() const { return LocalCache(ObjectBoxService::instance()).getHlsDownloadMetas(); }
    QVariantList registry() { return test_env::wait(downloader->invokeMethod("getDownloads")).toList(); }
    // Files, the downloader's registry, the stored row and the tile all
    // agree: either the class is downloaded whole, or nothing of it is left.
    void expectConsistent(const QString &id, bool present)
    {
        const QString folder = root + "/" + id;
        EXPECT_EQ(QFileInfo::exists(folder), present) << id.toStdString();
        EXPECT_EQ(registry().size(), present ? 1 : 0) << id.toStdString();
        EXPECT_EQ(rows().size(), present ? 1 : 0) << id.toStdString();
        EXPECT_EQ(manager->taskFor(id).has_value(), present) << id.toStdString();
        if (present) {
            EXPECT_EQ(statusOf(id), HlsTaskStatus::completed);
            EXPECT_TRUE(QFileInfo::exists(folder + "/master.m3u8"));
            EXPECT_EQ(rows().first().contentId, id);
        }
    }

    test_env::Sandbox sandbox;
    hls_fixture::StreamServer server;
    QTemporaryDir dir;
    QString root;
    QString stream = server.url("alt/master.m3u8");
    QStringList minted;
    bool mintFails = false;
    std::optional<AwaitableValue<void>> mintHeld; // set: each address waits for it
    QThread *downloads = nullptr; // where the downloads run; null: this thread
    std::unique_ptr<DesktopHlsDownloader> downloader;
    std::unique_ptr<HlsVideoDownloadManager> manager;
};

QCoro::Task<bool> deleting(HlsVideoDownloadManager &manager, HlsDownloadTaskTileData tile)
{
    co_await manager.deleteDownload(std::move(tile));
    co_return true;
}

} // namespace hls_video_manager_test

using hls_video_manager_test::VideoManager;

TEST(VideoManagerTexts, SpeedTimeLeftTitlesAndStates)
{
    struct Speed {
        qint64 bps;
        const char *text;
    };
    for (const Speed &c : {Speed{0, ""}, Speed{1023, "1 KB/s"}, Speed{1536, "2 KB/s"}, Speed{1048575, "1024 KB/s"},
                           Speed{1048576, "1.0 MB/s"}, Speed{5 * 1048576 + 524288, "5.5 MB/s"}})
        EXPECT_EQ(HlsVideoDownloadManager::formatSpeed(c.bps), c.text) << c.bps;

    struct Left {
        qint64 speed, done, total;
        const char *text;
    };
    for (const Left &c : {Left{1, 0, 59, "59s"}, Left{1, 0, 60, "1m"}, Left{1, 0, 3599, "59m"}, Left{1, 0, 3600, "1.0h"},
                          Left{0, 0, 100, ""}, Left{10, 100, 100, ""}, Left{10, 0, 0, ""}, Left{1000, 500, 2000, "1s"}})
        EXPECT_EQ(HlsVideoDownloadManager::estimateTimeRemaining(c.speed, c.done, c.total), c.text) << c.total;

    EXPECT_EQ(HlsVideoDownloadManager::normaliseTitle(QString::fromUtf8("  Ratio\u00a0and  PROPORTION\t")), "ratio and proportion");
    EXPECT_EQ(HlsVideoDownloadManager::normaliseTitle("<b>Ratio</b> &amp; more"), "ratio & more");
    EXPECT_EQ(HlsVideoDownloadManager::parseState("paused"), HlsTaskStatus::paused);
    EXPECT_EQ(HlsVideoDownloadManager::parseState("needsSpace"), HlsTaskStatus::unknown);
    EXPECT_EQ(HlsQualityOption::fromMap({{"quality", "720p"}}), (HlsQualityOption{"720p", 0.0}));
}

TEST_F(VideoManager, ADownloadIsShownQueuedAtOnceAndSurvivesARestartAsCompletedWithItsSize)
{
    int publications = 0;
    QObject::connect(manager.get(), &HlsVideoDownloadManager::downloadDataChanged, [&] { ++publications; });
    ASSERT_TRUE(start("c1"));
    ASSERT_TRUE(settle("c1", HlsTaskStatus::completed));
    EXPECT_GT(publications, 2);

    const HlsDownloadTaskTileData tile = *manager->taskFor("c1");
    EXPECT_EQ(tile.className, "Class c1");
    EXPECT_EQ(tile.courseName, "Number & System");
    EXPECT_EQ(tile.courseId, "course-1");
    EXPECT_EQ(tile.uploadedAtMillis, 1700000000000);
    EXPECT_GT(tile.totalBytes, 10000);
    EXPECT_DOUBLE_EQ(tile.progress, 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->storedRow("c1")->durationMs > 0; }, 20000));
    const HlsDownloadMetaEntity row = rows().first();
    EXPECT_EQ(row.sizeBytes, tile.totalBytes);
    EXPECT_GT(row.downloadedAtMillis, 0);
    EXPECT_EQ(row.quality, "120p");
    EXPECT_EQ(manager->downloadData()->tasksByCourse.size(), 1);
    EXPECT_TRUE(manager->isDownloaded("c1", std::nullopt));
    EXPECT_TRUE(manager->hasDownload("c1"));

    close();
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->taskFor("c1").has_value(); }, 20000));
    const HlsDownloadTaskTileData again = *manager->taskFor("c1");
    EXPECT_EQ(again.status, HlsTaskStatus::completed);
    EXPECT_EQ(again.totalBytes, tile.totalBytes);
    EXPECT_EQ(again.className, "Class c1");
    EXPECT_GT(again.durationMs, 0);
    EXPECT_NEAR(manager->downloadData()->usedByAppMb, double(tile.bytesDownloaded) / 1048576.0, 1e-9);
    EXPECT_GT(manager->downloadData()->totalDiskMb, 0.0);

    // Started again: the completion of the old download no longer holds.
    server.setDelay(std::chrono::milliseconds(100));
    ASSERT_TRUE(start("c1"));
    EXPECT_EQ(manager->storedRow("c1")->downloadedAtMillis, 0);
    server.setDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(settle("c1", HlsTaskStatus::completed));

    test_env::wait(manager->deleteDownload(*manager->taskFor("c1")));
    expectConsistent("c1", false);
}

// A resume waits for its fresh address; a pause tapped meanwhile is the
// student's last word and is not overtaken when the address arrives.
TEST_F(VideoManager, APauseTappedWhileAResumeWaitsForItsAddressKeepsTheClassPaused)
{
    server.setDelay(std::chrono::milliseconds(80));
    ASSERT_TRUE(start("c3"));
    test_env::wait(manager->pauseDownload("c3"));
    ASSERT_TRUE(settle("c3", HlsTaskStatus::paused));
    server.setDelay(std::chrono::milliseconds(0));

    mintHeld.emplace();
    QCoro::Task<> resuming = manager->resumeDownload("c3");
    test_env::wait(manager->pauseDownload("c3"));
    AwaitableValue<void>(*mintHeld).set();
    test_env::wait(std::move(resuming));
    mintHeld.reset();
    EXPECT_EQ(registry().first().toMap()["state"].toString(), QString("paused"));
    EXPECT_EQ(statusOf("c3"), HlsTaskStatus::paused);

    // Resumed afresh, it ends whole.
    test_env::wait(manager->resumeDownload("c3"));
    ASSERT_TRUE(settle("c3", HlsTaskStatus::completed));
}

TEST_F(VideoManager, PauseResumeWithAFreshAddressAndRetryFromTheStoredRow)
{
    server.setDelay(std::chrono::milliseconds(80));
    ASSERT_TRUE(start("c2"));
    ASSERT_TRUE(settle("c2", HlsTaskStatus::downloading));
    // A running tile tells its speed and what is left once a tick came.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager->taskFor("c2")->networkSpeedAsString.isEmpty(); }, 20000));
    test_env::wait(manager->pauseDownload("c2"));
    ASSERT_TRUE(settle("c2", HlsTaskStatus::paused));
    EXPECT_TRUE(manager->hasDownload("c2"));

    // Offline: resumed with the address it had.
    mintFails = true;
    test_env::wait(manager->resumeDownload("c2"));
    EXPECT_EQ(minted, QStringList{"c2"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusOf("c2") != HlsTaskStatus::paused; }, 20000));
    test_env::wait(manager->pauseDownload("c2"));
    ASSERT_TRUE(settle("c2", HlsTaskStatus::paused));
    mintFails = false;
    server.setDelay(std::chrono::milliseconds(0));
    const qsizetype before = server.service().requests().size();
    test_env::wait(manager->resumeDownload("c2"));
    ASSERT_TRUE(settle("c2", HlsTaskStatus::completed));
    bool fresh = false;
    for (const auto &request : server.service().requests().mid(before)) fresh |= request.query.queryItemValue("token") == "fresh";
    EXPECT_TRUE(fresh);

    // Retry: nothing without a row; with one, its quality and a fresh address.
    minted.clear();
    test_env::wait(manager->retryDownload("unknown"));
    EXPECT_TRUE(minted.isEmpty());
    test_env::wait(manager->retryDownload("c2"));
    EXPECT_EQ(minted, QStringList{"c2"});
    ASSERT_TRUE(settle("c2", HlsTaskStatus::completed));
    EXPECT_EQ(manager->storedRow("c2")->quality, "120p");
}

TEST_F(VideoManager, AStartTheDownloaderRefusesShowsNoTileAndAnswersFalse)
{
    ASSERT_TRUE(start("a/1"));
    ASSERT_TRUE(settle("a/1", HlsTaskStatus::completed));
    // Shares the folder of "a/1": refused by the downloader.
    EXPECT_FALSE(start("a_1"));
    EXPECT_FALSE(manager->taskFor("a_1").has_value());
    EXPECT_EQ(manager->downloadCount(), 1);
}

TEST_F(VideoManager, DeleteAndStartTappedTogetherEndAsTheLaterTapSays)
{
    struct Case {
        const char *name;
        bool deleteFirst;
    };
    for (const Case &c : {Case{"delete-then-start", true}, Case{"start-then-delete", false}}) {
        SCOPED_TRACE(c.name);
        const QString id = c.name;
        server.setDelay(std::chrono::milliseconds(60));
        ASSERT_TRUE(start(id));
        ASSERT_TRUE(settle(id, HlsTaskStatus::downloading));
        const HlsDownloadTaskTileData tile = *manager->taskFor(id);
        const auto tap = [&](bool isDelete) {
            return isDelete ? hls_video_manager_test::deleting(*manager, tile)
                            : manager->startDownload(QString("Course"), QString("Again"), stream, id, "120p");
        };
        // Both asked before either has ended.
        QCoro::Task<bool> first = tap(c.deleteFirst);
        QCoro::Task<bool> second = tap(!c.deleteFirst);
        EXPECT_TRUE(test_env::wait(std::move(first)));
        EXPECT_TRUE(test_env::wait(std::move(second)));
        server.setDelay(std::chrono::milliseconds(0));
        if (c.deleteFirst) ASSERT_TRUE(settle(id, HlsTaskStatus::completed));
        // Nothing keeps running into a folder that is gone.
        QTest::qWait(300);
        expectConsistent(id, c.deleteFirst);
        if (c.deleteFirst) test_env::wait(manager->deleteDownload(*manager->taskFor(id)));
        expectConsistent(id, false);
    }
}

TEST_F(VideoManager, DeletingEverythingTakesFilesRowsAndTiles)
{
    ASSERT_TRUE(start("x1"));
    ASSERT_TRUE(start("x2"));
    ASSERT_TRUE(settle("x1", HlsTaskStatus::completed));
    ASSERT_TRUE(settle("x2", HlsTaskStatus::completed));
    EXPECT_EQ(manager->downloadData()->tasksByCourse.first().tiles.size(), 2);
    test_env::wait(manager->deleteAllDownloads());
    EXPECT_FALSE(manager->hasAnyDownload());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(registry().isEmpty());
    EXPECT_TRUE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(manager->downloadData()->tasksByCourse.isEmpty());
}

// A change of user whose wipe could not delete the files of one class must
// hear of it, as of rows that could not be cleared: it records the new owner
// only after a wipe that took everything, and otherwise tries again.
TEST_F(VideoManager, DeletingEverythingFailsWhenAClassCannotBeDeletedAndTheNextTryTakesIt)
{
    ASSERT_TRUE(start("stuck"));
    ASSERT_TRUE(start("free"));
    ASSERT_TRUE(settle("stuck", HlsTaskStatus::completed));
    ASSERT_TRUE(settle("free", HlsTaskStatus::completed));
    const QString pinned = root + "/stuck/video/seg_00001.ts";
    // A file that cannot be removed: immutable for root, a read-only folder for anyone else.
    const bool asRoot = ::geteuid() == 0;
    const auto pin = [&](bool on) {
        if (asRoot) return QProcess::execute("chattr", {on ? "+i" : "-i", pinned}) == 0;
        return QFile::setPermissions(root + "/stuck/video", on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    if (!pin(true)) GTEST_SKIP() << "no way to make a file undeletable here";
    auto unpin = qScopeGuard([&] { pin(false); });
    EXPECT_ANY_THROW(test_env::wait(manager->deleteAllDownloads()));
    // The others went all the same.
    EXPECT_FALSE(QFileInfo::exists(root + "/free"));
    pin(false);
    unpin.dismiss();

    test_env::wait(manager->deleteAllDownloads());
    EXPECT_TRUE(registry().isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(manager->hasAnyDownload());
}

// A start asked while its address was still on its way, overtaken by a wipe
// of everything or by a sign-out: the address arrives to nothing.
TEST_F(VideoManager, AStartOvertakenByAWipeOrASignOutWritesNothing)
{
    test_env::Sandbox sandbox;
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"everything deleted", [&] { test_env::wait(manager->deleteAllDownloads()); }},
        {"signed out", [] { test_env::wait(UserDataHelper::getInstance().logOutUser()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AwaitableValue<QString> address;
        QCoro::Task<bool> starting = manager->startDownload(
            QString("Course"), QString("Held"), [](AwaitableValue<QString> arriving) -> QCoro::Task<QString> {
                co_return co_await arriving;
            }(address), "held", "120p");
        c.meanwhile();
        address.set(stream);
        EXPECT_FALSE(test_env::wait(std::move(starting)));
        expectConsistent("held", false);
        // Asked afresh, the same class downloads.
        ASSERT_TRUE(start("held"));
        ASSERT_TRUE(settle("held", HlsTaskStatus::completed));
        test_env::wait(manager->deleteAllDownloads());
    }
}

// A sign-out wipes every download while the plan of one is on its way (its
// playlist not yet answered), the downloads on a thread of their own as in
// the program: nothing of the class stays, the playlist that lands later
// starts nothing, and the class asked again downloads whole.
TEST_F(VideoManager, EverythingDeletedWhileAPlanIsOnItsWayLeavesNothingAndTheClassDownloadsAfresh)
{
    close();
    QThread thread;
    thread.start();
    const auto stop = qScopeGuard([&] {
        close();
        thread.quit();
        thread.wait();
    });
    downloads = &thread;
    open();
    struct Held {
        std::mutex mutex;
        std::condition_variable changed;
        bool asked = false, open = false, answered = false;
    };
    const auto held = std::make_shared<Held>();
    const auto letGo = [held] {
        const std::lock_guard lock(held->mutex);
        held->open = true;
        held->changed.notify_all();
    };
    const auto openAtTheEnd = qScopeGuard(letGo);
    server.service().on("GET", "/hls/alt/slo/index.m3u8", [held](const fake_api::RecordedRequest &) {
        std::unique_lock lock(held->mutex);
        held->asked = true;
        held->changed.wait(lock, [&] { return held->open; });
        held->answered = true;
        QFile playlist(hls_fixture::streamFolder() + "/alt/slo/index.m3u8");
        (void)playlist.open(QIODevice::ReadOnly);
        return fake_api::Reply::text(playlist.readAll(), "application/vnd.apple.mpegurl");
    });
    const auto locked = [held](auto read) {
        const std::lock_guard lock(held->mutex);
        return read(*held);
    };

    ASSERT_TRUE(start("w1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return locked([](Held &h) { return h.asked; }); }, 30000));
    test_env::wait(manager->deleteAllDownloads());
    letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return locked([](Held &h) { return h.answered; }); }, 30000));
    // What the downloader might still send after the answer landed.
    qsizetype settled = -1;
    while (settled != server.service().requests().size()) {
        settled = server.service().requests().size();
        QTest::qWait(300);
    }
    for (const auto &request : server.service().requests()) EXPECT_FALSE(request.path.endsWith(".ts")) << request.path.toStdString();
    expectConsistent("w1", false);

    ASSERT_TRUE(start("w1"));
    ASSERT_TRUE(settle("w1", HlsTaskStatus::completed));
    expectConsistent("w1", true);
}

TEST_F(VideoManager, ADownloadRunningAtAKillShowsPausedAndResumesWithoutFetchingWhatArrived)
{
    close(); // the child owns the folder until it is killed
    server.setDelay(std::chrono::milliseconds(150));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(test_paths::binary("/" ZV_HLS_OFFLINE_CHILD), {root, stream, "k1", "240p"});
    ASSERT_TRUE(child.waitForStarted(10000));
    const auto present = [&] { return QDir(root + "/k1/video").entryList({"seg_*.ts"}, QDir::Files); };
    // A child that died on its own ends the wait at once, with what it said.
    ASSERT_TRUE(QTest::qWaitFor([&] { return present().size() >= 2 || child.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().constData();
    child.kill(); // SIGKILL, sent only while Qt still owns the child
    child.waitForFinished(10000);
    const QStringList before = present();
    server.setDelay(std::chrono::milliseconds(0));
    // What the killed child had sent may still be landing.
    ASSERT_TRUE(server.service().awaitConnectionsDone());
    const qsizetype settled = server.service().requests().size();

    open();
    ASSERT_TRUE(settle("k1", HlsTaskStatus::paused, 10000));
    EXPECT_TRUE(manager->hasDownload("k1"));
    test_env::wait(manager->resumeDownload("k1"));
    EXPECT_EQ(minted, QStringList{"k1"});
    ASSERT_TRUE(settle("k1", HlsTaskStatus::completed));
    for (const QString &name : before) {
        const QString remote = QString("alt/shi/seg%1.ts").arg(name.mid(4, 5).toInt(), 3, 10, QLatin1Char('0'));
        for (const auto &request : server.service().requests().mid(settled))
            EXPECT_NE(request.path, "/hls/" + remote) << remote.toStdString();
    }
}
