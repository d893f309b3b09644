// The offline player's state holder over a real download: it plays the local
// master with the service stopped, says when the download is gone, pauses
// for the background once and plays again only when it played before, and
// stops following the window once the student rotated by hand.
#include "screens/downloaded_videos/offline_player_state.h"
#include "support/coro_wait.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/video/desktop_video_controller.h"
#include "hls_stream_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(OfflinePlayer, MessagesForThePlayersFailureCodes)
{
    const QString gone = "This download is no longer on the device. Download it again to watch offline.";
    struct Case {
        const char *code;
        QString message;
    };
    for (const Case &c : {Case{"OFFLINE_ASSET_MISSING", gone}, Case{"NOT_DOWNLOADED", gone}, Case{"NEEDS_REDOWNLOAD", gone},
                          Case{"CORRUPT", "This download is damaged. Delete it and download it again."},
                          Case{"NETWORK", ""}, Case{"", ""}})
        EXPECT_EQ(OfflinePlayerState::messageFor(c.code), c.message) << c.code;
}

TEST(OfflinePlayer, PlaysAFinishedDownloadWithTheServiceStoppedAndSaysWhenOneIsGone)
{
    hls_fixture::StreamServer server;
    QTemporaryDir dir;
    DesktopHlsDownloader downloader({dir.filePath("hls_downloads")});
    test_env::wait(downloader.invokeMethod("startDownload", {{"contentId", "c-7"}, {"url", server.url("alt/master.m3u8")},
                                                             {"qualityLabel", "120p"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return test_env::wait(downloader.localPlaylistPath("c-7")).has_value(); }, 60000));
    server.service().clearRoutes();
    server.service().clearRecords();

    OfflinePlayerState state;
    state.setDownloader(&downloader);
    state.setContentId("c-7");
    state.setProperty("title", "<p>Ratio and proportion</p>");
    EXPECT_EQ(state.plainTitle(), "Ratio and proportion");
    state.start();
    ASSERT_NE(state.controller(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.controller()->duration() > 0; }, 30000));
    EXPECT_EQ(state.playingFile(), dir.filePath("hls_downloads/c-7/master.m3u8"));
    EXPECT_TRUE(state.errorMessage().isEmpty());
    EXPECT_TRUE(server.service().requests().isEmpty());

    OfflinePlayerState missing;
    missing.setDownloader(&downloader);
    missing.setContentId("never-downloaded");
    missing.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !missing.errorMessage().isEmpty(); }, 20000));
    EXPECT_EQ(missing.errorMessage(), OfflinePlayerState::messageFor("NOT_DOWNLOADED"));

    // An empty id makes the player and loads nothing.
    OfflinePlayerState empty;
    empty.setDownloader(&downloader);
    empty.start();
    EXPECT_NE(empty.controller(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(empty.playingFile().isEmpty());
    EXPECT_TRUE(empty.errorMessage().isEmpty());
}

TEST(OfflinePlayer, BackgroundPausesOnceAndRotationByHandStopsFollowingTheWindow)
{
    using State = AppLifecycle::State;
    OfflinePlayerState state;
    // Playing when the program went to the background: plays again after.
    state.onPlayerEvent("onPlaybackStateUpdate", {{"isPlaying", true}});
    state.onLifecycle(State::inactive);
    EXPECT_TRUE(state.pausedByLifecycle());
    state.onPlayerEvent("onPlaybackStateUpdate", {{"isPlaying", false}});
    state.onLifecycle(State::hidden); // a second step away pauses nothing more
    state.onLifecycle(State::resumed);
    EXPECT_FALSE(state.pausedByLifecycle());

    // Unknown failure codes, and failures without a code, change nothing.
    state.onPlayerEvent("onError", {{"code", "SOMETHING"}});
    state.onPlayerEvent("onError", {{"errorMessage", "boom"}});
    EXPECT_TRUE(state.errorMessage().isEmpty());
    state.onPlayerEvent("onError", {{"code", "CORRUPT"}});
    EXPECT_EQ(state.errorMessage(), OfflinePlayerState::messageFor("CORRUPT"));

    EXPECT_TRUE(state.isPortrait());
    state.onWindowShape(true);
    EXPECT_FALSE(state.isPortrait());
    state.onWindowShape(false);
    EXPECT_TRUE(state.isPortrait());
    state.onPlayerEvent("onFullscreen", {});
    EXPECT_FALSE(state.isPortrait());
    state.onWindowShape(false);
    EXPECT_FALSE(state.isPortrait());
}
