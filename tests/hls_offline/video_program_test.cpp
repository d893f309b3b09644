// The program's own assembly with a class video: a student downloads a class
// whose address the course repository minted, the program starts again over
// the same store and shows it completed with its size, it plays with the
// service stopped, and the owner check keeps it for the same student and
// takes it away when another one signs in. A start whose address is still on
// its way when the student signs out starts nothing.
#include "support/program_fixture.h"
#include "support/held_replies.h"

#include "data/local/local_cache.h"
#include "persistence/shared_preference_manager.h"
#include "repository/course_repository.h"
#include "screens/downloaded_videos/offline_player_state.h"
#include "screens/video_player/class_download_state.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/logout/logout_utils.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/video/desktop_video_controller.h"
#include "hls_stream_fixture.h"

#include "core/async/awaitable_value.h"

#include <QTimer>

namespace video_program_test {

const QString kUserA = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
const QString kUserB = QStringLiteral("5b7e0c11d2a94f3e8c6a7b02");
const QString kClass = QStringLiteral("class-div-1");

class VideoProgram : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        service.on("GET", "/api/classes/" + kClass + "/playback", playback());
    }
    void TearDown() override
    {
        test_env::wait(HlsVideoDownloadManager::instance().deleteAllDownloads());
        ProgramTest::TearDown();
    }
    void restart()
    {
        view.reset();
        app_entry::shutDown();
        resetProcessState();
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    QList<HlsDownloadMetaEntity> rows() const { return LocalCache(ObjectBoxService::instance()).getHlsDownloadMetas(); }
    fake_api::Reply playback() const
    {
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", streams.url("alt/master.m3u8")}}}});
    }

    hls_fixture::StreamServer streams;
};

// Lets the held address go while sign-out is under way, and waits until the
// start that asked for it has ended.
QCoro::Task<> answerMeanwhile(fake_api::HeldReplies &held, ClassDownloadState &sheet)
{
    AwaitableValue<void> ended;
    const QMetaObject::Connection watching = QObject::connect(&sheet, &ClassDownloadState::changed, [&sheet, ended]() mutable {
        if (!sheet.busy()) ended.set();
    });
    // A start that never ends fails the test below rather than hanging it.
    QTimer::singleShot(std::chrono::seconds(60), &sheet, [ended]() mutable { ended.set(); });
    held.open();
    co_await ended;
    QObject::disconnect(watching);
}

} // namespace video_program_test

using video_program_test::kClass;
using video_program_test::kUserA;
using video_program_test::VideoProgram;

TEST_F(VideoProgram, ADownloadedClassSurvivesARestartPlaysOfflineAndBelongsToItsStudent)
{
    storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    SharedPreferenceManager().setString(QStringLiteral("downloadsOwnerUserId"), kUserA);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    HlsVideoDownloadManager &manager = HlsVideoDownloadManager::instance();
    test_env::wait(manager.ready());
    const QString url = test_env::wait(CourseRepository::getInstance().getPlaybackUrl(kClass, std::nullopt, ApiReadScope::unscoped)).url;
    ASSERT_TRUE(test_env::wait(manager.startDownload(QString("SSC Foundation 2026"), QString("Divisibility rules"), url, kClass,
                                                     "120p", {}, "ssc-foundation-2026")));
    ASSERT_TRUE(waitUntil([&] {
        const auto tile = manager.taskFor(kClass);
        return tile && tile->status == HlsTaskStatus::completed;
    }, 60000));
    const qint64 size = manager.taskFor(kClass)->totalBytes;
    EXPECT_GT(size, 10000);

    // The program starts again over the same store.
    ASSERT_NO_FATAL_FAILURE(restart());
    HlsVideoDownloadManager &again = HlsVideoDownloadManager::instance();
    ASSERT_TRUE(waitUntil([&] { return again.taskFor(kClass).has_value(); }, 20000));
    EXPECT_EQ(again.taskFor(kClass)->status, HlsTaskStatus::completed);
    EXPECT_EQ(again.taskFor(kClass)->totalBytes, size);
    EXPECT_EQ(again.taskFor(kClass)->className, "Divisibility rules");
    EXPECT_EQ(again.downloadData()->tasksByCourse.first().courseName, "SSC Foundation 2026");

    // Opened from the player's download sheet, it plays with the service stopped.
    streams.service().clearRoutes();
    streams.service().clearRecords();
    ClassDownloadState sheet;
    sheet.setProperty("classId", kClass);
    sheet.setProperty("className", "Divisibility rules");
    EXPECT_EQ(sheet.sheetView(), "none"); // no course given: this page offers no download
    ASSERT_TRUE(sheet.watchOffline());
    QQuickItem *page = find(QStringLiteral("offlinePlayerScreen"));
    ASSERT_TRUE(page);
    auto *player = page->findChild<OfflinePlayerState *>(QStringLiteral("offlinePlayerState"));
    ASSERT_TRUE(player);
    ASSERT_TRUE(waitUntil([&] { return player->controller() && player->controller()->duration() > 0; }, 30000));
    EXPECT_TRUE(player->errorMessage().isEmpty());
    EXPECT_TRUE(streams.service().requests().isEmpty());
    ASSERT_TRUE(appRouter().pop());

    // The same student again keeps it; another one takes it away.
    const QString folder = DesktopHlsDownloader::instance().root() + "/" + kClass;
    test_env::wait(LogoutUtils::deleteDownloadsIfUserChanged(kUserA));
    EXPECT_TRUE(again.taskFor(kClass).has_value());
    EXPECT_TRUE(QFileInfo::exists(folder));
    EXPECT_EQ(rows().size(), 1);
    test_env::wait(LogoutUtils::deleteDownloadsIfUserChanged(video_program_test::kUserB));
    EXPECT_FALSE(again.hasAnyDownload());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(SharedPreferenceManager().getString(QStringLiteral("downloadsOwnerUserId")), video_program_test::kUserB);
}

TEST_F(VideoProgram, AStartAskedBeforeSignOutStartsNothingAfterIt)
{
    struct Case {
        const char *name;
        QString reason;
    };
    const Case cases[] = {
        {"signed out", LogoutUtils::reasonUser},
        // The downloads are wiped first: the start must not come back after it.
        {"account deleted", LogoutUtils::reasonAccountDeleted},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
        SharedPreferenceManager().setString(QStringLiteral("downloadsOwnerUserId"), kUserA);
        view.reset();
        app_entry::shutDown();
        resetProcessState();
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        test_env::wait(HlsVideoDownloadManager::instance().ready());

        ClassDownloadState sheet;
        sheet.setProperty("classId", kClass);
        sheet.setProperty("className", "Divisibility rules");
        sheet.setProperty("courseName", "SSC Foundation 2026");
        sheet.setProperty("courseId", "ssc-foundation-2026");
        sheet.openSheet();
        ASSERT_TRUE(waitUntil([&] { return sheet.sheetView() == "qualities"; }, 30000)) << sheet.sheetView().toStdString();

        // The start's address is held until sign-out has closed the session
        // (and, for a deleted account, wiped the downloads).
        fake_api::HeldReplies held;
        service.on("GET", "/api/classes/" + kClass + "/playback", held(playback(), playback()));
        QSignalSpy infos(&sheet, &ClassDownloadState::info);
        sheet.startDownload();
        ASSERT_TRUE(waitUntil([&] { return held.calls() == 1; }));
        const SignOutRegistry::Registration meanwhile = SignOutRegistry::instance().addStep(
            QStringLiteral("the held address"), [&] { return video_program_test::answerMeanwhile(held, sheet); });
        test_env::wait(LogoutUtils::logoutUser(row.reason));

        EXPECT_FALSE(sheet.busy());
        EXPECT_EQ(infos.size() == 1 ? infos.first().first().toString() : QString(), "Couldn't start the download, please try again");
        EXPECT_FALSE(HlsVideoDownloadManager::instance().taskFor(kClass).has_value());
        EXPECT_FALSE(HlsVideoDownloadManager::instance().storedRow(kClass).has_value());
        EXPECT_TRUE(rows().isEmpty());
        const QVariantList entries = test_env::wait(DesktopHlsDownloader::instance().invokeMethod("getDownloads", {})).toList();
        EXPECT_TRUE(entries.isEmpty()) << entries.size() << " download(s) in the downloader";
        EXPECT_FALSE(QFileInfo::exists(DesktopHlsDownloader::instance().root() + "/" + kClass));
        test_env::wait(HlsVideoDownloadManager::instance().deleteAllDownloads());
    }
}
