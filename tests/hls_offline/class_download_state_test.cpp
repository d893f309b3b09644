// The class player's download tile and sheet, driven through their state
// holder against the loopback service (minting the class's address), the
// program's own downloader and a real object store: qualities, the start,
// progress, the finished download, and a start that started nothing.
#include "../design/qml_support.h"
#include "../network/network_fixture.h"
#include "support/grabs.h"
#include "utils/theme/theme_settings.h"
#include "core/objectbox/objectbox_service.h"
#include "screens/video_player/class_download_state.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "view_model/live_class/chat_provider.h"
#include "hls_stream_fixture.h"
#include "support/fake_service/sample_world.h"
#include "support/test_paths.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace qml_grab {

// A QML page grabbed at several widths in both themes, for looking at.
struct Page {
    // Loads the page in a 400x800 window; grab() may then be called repeatedly with other sizes
    // and themes.
    explicit Page(const char *qml) : window(QByteArray(qml), QSize(400, 800)) {}
    // The theme is shared by the whole program, so a dark grab must not carry over into the next
    // test.
    ~Page() { ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light); }
    // Theme and size are set before settle(), so that bindings and layout have caught up when the
    // picture is taken. A picture that cannot be saved fails the test but does not stop it.
    void grab(QSize size, bool dark, const QString &name)
    {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        window.window->resize(size);
        // The page lays itself out by the root item's width, so that is set together with the
        // window's.
        if (auto *item = qobject_cast<QQuickItem *>(window.root)) item->setSize(QSizeF(size));
        qml_scene::settle();
        EXPECT_TRUE(test_grabs::save(window.window->grabWindow(), QStringLiteral("hls_offline"), name)) << name.toStdString();
    }
    QmlWindow window;
};

} // namespace qml_grab

namespace class_download_state_test {

// Gives each test an empty object store, a new downloader and two servers: `service` from the base
// class for the API, and `streams` for the media. Both `store` and `streams` are members, so they
// outlive TearDown(), which still needs them to delete downloads.
class ClassDownload : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The store is dropped before its folder changes, and the downloader before it is asked
        // for again, so that neither goes on with the last test's data. ready() is awaited because
        // the tests use the downloader at once.
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(store.filePath("objectbox"));
        HlsVideoDownloadManager::resetInstance();
        test_env::wait(HlsVideoDownloadManager::instance().ready());
    }
    void TearDown() override
    {
        // Downloads are deleted while downloader and store still exist; the store goes only after
        // the downloader that uses it, and the folder override last.
        test_env::wait(HlsVideoDownloadManager::instance().deleteAllDownloads());
        HlsVideoDownloadManager::resetInstance();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
        NetworkTest::TearDown();
    }
    // Makes the API hand out the shared-audio stream as the class's address. Calling it after
    // another reply was set for the same class takes that reply's place.
    void serve(const QString &classId)
    {
        service.on("GET", "/api/classes/" + classId + "/playback",
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", streams.url("alt/master.m3u8")}}}}));
    }
    // Fills in all that downloadable() asks for, so a test can spoil one property at a time. The
    // class name holds an HTML entity on purpose: the download has to show it decoded.
    std::unique_ptr<ClassDownloadState> holder(const QString &classId)
    {
        auto state = std::make_unique<ClassDownloadState>();
        state->setProperty("classId", classId);
        state->setProperty("className", "Ratio &amp; proportion");
        state->setProperty("courseName", "SSC Foundation");
        state->setProperty("courseId", "course-1");
        return state;
    }

    QTemporaryDir store;
    hls_fixture::StreamServer streams;
};

} // namespace class_download_state_test

using class_download_state_test::ClassDownload;

// Units are steps of 1024: 734003200 / 1048576 = 700. Small values keep one decimal, 700 does not.
// Of 1000 free, 900 still fits and 910 does not, so a reserve has to stay free.
TEST(ClassDownloadTexts, SizesAndTheStorageCheck)
{
    EXPECT_EQ(ClassDownloadState::formatBytes(734003200), "700 MB");
    EXPECT_EQ(ClassDownloadState::formatBytes(5242880), "5.0 MB");
    EXPECT_EQ(ClassDownloadState::formatBytes(2147483648), "2.0 GB");
    EXPECT_TRUE(ClassDownloadState::tooBigFor(1000, 910));
    EXPECT_FALSE(ClassDownloadState::tooBigFor(1000, 900));
}

TEST_F(ClassDownload, OnlyARecordedClassOfACourseCanBeDownloaded)
{
    struct Case {
        const char *name;
        const char *property;
        QVariant value;
    };
    for (const Case &c : {Case{"live", "isLive", true}, Case{"streaming site", "isYoutube", true},
                          Case{"address refused", "playbackDenied", true}, Case{"no course id", "courseId", ""},
                          Case{"no course name", "courseName", ""}, Case{"no class name", "className", ""}}) {
        auto state = holder("c-none");
        // Checked before the change too, so the refusal can only come from the one property set
        // next.
        EXPECT_TRUE(state->downloadable()) << c.name;
        state->setProperty(c.property, c.value);
        EXPECT_FALSE(state->downloadable()) << c.name;
        EXPECT_EQ(state->sheetView(), "none") << c.name;
        // Opening the sheet must not even ask for the address: the state stays idle.
        state->openSheet();
        EXPECT_EQ(state->fetchState(), ClassDownloadState::Fetch::idle) << c.name;
    }
}

// Follows one download from the closed sheet to the finished file, with the tile and the sheet
// checked at each stage.
TEST_F(ClassDownload, QualitiesThenTheDownloadThenDone)
{
    serve("c-1");
    auto state = holder("c-1");
    QSignalSpy started(state.get(), &ClassDownloadState::started);
    EXPECT_EQ(state->tileLabel(), "Download");
    EXPECT_EQ(state->tileTone(), "off");
    state->openSheet();
    // Still checking when openSheet() returns: the answer only arrives once the event loop runs,
    // in the wait below.
    EXPECT_EQ(state->sheetView(), "checking");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "qualities"; }, 30000)) << state->sheetView().toStdString();
    // Opening again fetches nothing more.
    state->openSheet();
    EXPECT_EQ(service.requestsTo("/api/classes/c-1/playback").size(), 1);
    const QVariantList rows = state->qualities();
    // The stream has three renditions, but the audio one is no quality to choose. The first row is
    // selected beforehand.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].toMap()["selected"].toBool());
    // Choosing one row has to clear the other. The second is taken so that the stored quality
    // below shows the choice was used, not the default.
    state->selectQuality(1);
    EXPECT_TRUE(state->qualities()[1].toMap()["selected"].toBool());
    EXPECT_FALSE(state->qualities()[0].toMap()["selected"].toBool());
    EXPECT_FALSE(state->notEnoughStorage());

    // Slows each segment a little, so that the running state lasts long enough to be seen; it is
    // lifted again once the progress text has appeared.
    streams.setDelay(std::chrono::milliseconds(40));
    state->startDownload();
    ASSERT_TRUE(started.wait(20000));
    EXPECT_EQ(started.first().at(1).toString(), "Ratio & proportion");
    EXPECT_EQ(service.requestsTo("/api/classes/c-1/playback").size(), 2); // a fresh address for the start
    EXPECT_EQ(state->tileTone(), "gold");
    EXPECT_EQ(state->sheetView(), "progress");
    EXPECT_EQ(HlsVideoDownloadManager::instance().storedRow("c-1")->quality, rows[1].toMap()["label"].toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->progressDetail().contains(" of "); }, 30000));
    streams.setDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->tileLabel() == "Downloaded"; }, 60000));
    EXPECT_EQ(state->tileTone(), "green");
    EXPECT_EQ(state->sheetView(), "downloaded");
}

// The two ids differ only in a character that cannot stand in a folder name, so both lead to the
// same folder. The first is started through the downloader itself and holds it.
TEST_F(ClassDownload, AStartThatStartedNothingIsAFailureWithoutTheRevisionQuestion)
{
    serve("lesson/1");
    serve("lesson_1");
    ASSERT_TRUE(test_env::wait(HlsVideoDownloadManager::instance().startDownload(
        QString("Course"), QString("Other"), streams.url("alt/master.m3u8"), "lesson/1", "120p")));
    // Its folder would be the other class's: the downloader starts nothing.
    auto state = holder("lesson_1");
    QSignalSpy started(state.get(), &ClassDownloadState::started);
    QSignalSpy info(state.get(), &ClassDownloadState::info);
    state->openSheet();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "qualities"; }, 30000));
    state->startDownload();
    // Once the message has come the outcome is settled, so started() can be checked as absent.
    // busy() must be false again, or the user could not try once more.
    ASSERT_TRUE(info.wait(20000));
    EXPECT_EQ(info.first().first().toString(), "Couldn't start the download, please try again");
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(state->tileLabel(), "Download");
    EXPECT_FALSE(state->busy());
}

// The sample classes the program shows on loopback, behind signed addresses:
// two qualities sharing a separate sound track, and a stream of one quality
// addressed by its media playlist.
TEST_F(ClassDownload, EachQualityOfTheSampleClassesShowsItsSize)
{
    fake_api::SampleWorld world{service, {.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA)}};
    // The number is how many rows the sheet must list for that class.
    for (const auto &[classId, qualities] : {std::pair{"class-div-1", 2}, {"class-div-2", 1}}) {
        auto state = holder(classId);
        state->openSheet();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "qualities"; }, 30000))
            << classId << ": " << state->sheetView().toStdString();
        const QVariantList rows = state->qualities();
        ASSERT_EQ(rows.size(), qualities) << classId;
        for (const QVariant &row : rows) {
            const QString size = row.toMap()["size"].toString();
            // "1.2 MB" without its last three characters is "1.2", above 0. An empty size fails
            // the first half, "0.0 MB" the second.
            EXPECT_TRUE(size.endsWith(" MB") && size.chopped(3).toDouble() > 0)
                << classId << " " << row.toMap()["label"].toString().toStdString() << ": \"" << size.toStdString() << '"';
        }
    }
}

// The first address request is refused and the sheet shows the error. serve() then replaces the
// refusal, and the same holder must get from the error to the qualities without being made anew.
TEST_F(ClassDownload, AFailedQualityListingOffersRetry)
{
    service.on("GET", "/api/classes/c-3/playback", fake_api::Reply::status(503));
    auto state = holder("c-3");
    state->openSheet();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "error"; }, 30000));
    serve("c-3");
    state->fetchQualities();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "qualities"; }, 30000));
}

namespace class_download_state_test {

// Tile and sheet hang on one state object, which the test finds by its objectName. The class id
// has to match the one served and started in the test. The tile is 400 / 3 = 133 wide on the
// narrow page and stops at 180 on the wide one.
const char *const sheetPage = R"(
import QtQuick
import Zolvani

Rectangle {
    color: AppColors.surface
    ClassDownloadState {
        id: download
        objectName: "download"
        classId: "grab-1"
        className: "Ratio &amp; proportion: shortcuts for the exam"
        courseName: "SSC Foundation 2026"
        courseId: "course-1"
    }
    PlayerActionTile {
        objectName: "tile"
        x: 16; y: 12
        width: Math.min(180, parent.width / 3)
        icon: download.tileIcon
        label: download.tileLabel
        tone: download.tileTone
    }
    ClassDownloadSheet {
        objectName: "sheet"
        y: 96
        width: parent.width
        download: download
    }
}
)";

} // namespace class_download_state_test

// Takes one page through queued, running, paused, failed, completed and not downloaded, in that
// order, as each state is reached from the one before. The downloads are started through the
// manager, so the holder has to follow a download it did not start itself.
TEST_F(ClassDownload, TheSheetInEachStateOfADownload)
{
    serve("grab-1");
    qml_grab::Page page(class_download_state_test::sheetPage);
    auto *state = page.window.find<ClassDownloadState>("download");
    ASSERT_TRUE(state);
    HlsVideoDownloadManager &manager = HlsVideoDownloadManager::instance();
    // Two widths in two themes make four pictures a state, named like download-queued-400-dark.
    const auto shoot = [&](const char *name) {
        for (const int width : {400, 1300})
            for (const bool dark : {false, true}) page.grab(QSize(width, 800), dark, QString("download-%1-%2-%3").arg(name).arg(width).arg(dark ? "dark" : "light"));
    };

    // Queued: the playlists take their time.
    streams.setDelay(std::chrono::milliseconds(1500));
    ASSERT_TRUE(test_env::wait(manager.startDownload(QString("SSC Foundation 2026"), state->property("className").toString(),
                                                     streams.url("alt/master.m3u8"), "grab-1", "240p")));
    EXPECT_EQ(state->tileLabel(), "Downloading");
    EXPECT_EQ(state->sheetView(), "progress");
    // Before there is progress to show the value is -1, not 0.
    EXPECT_DOUBLE_EQ(state->progressValue(), -1.0);
    shoot("queued");

    // Running, with its speed and what is left; slow enough to stay so while it is grabbed.
    streams.setDelay(std::chrono::milliseconds(1200));
    // The grabs need all of it at once: running, a time left and more than 5 percent done. A
    // status check alone could pass before there are figures to show.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto task = manager.taskFor("grab-1");
        return task && task->status == HlsTaskStatus::downloading && !task->timeRemainingAsString.isEmpty() && task->progress > 0.05;
    }, 60000));
    EXPECT_TRUE(state->progressDetail().contains(" of ")) << state->progressDetail().toStdString();
    EXPECT_TRUE(state->tileLabel().endsWith('%'));
    shoot("running");

    test_env::wait(manager.pauseDownload("grab-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->isPaused(); }, 20000));
    EXPECT_EQ(state->tileLabel(), "Paused");
    EXPECT_EQ(state->progressTitle(), "Download paused");
    shoot("paused");

    // Failed: started again, the server refuses its segments.
    streams.setDelay(std::chrono::milliseconds(0));
    // Gives the same replies to the 240p picture and the sound, with numbers padded as in
    // seg007.ts. Forty is more than this three-second stream has; names without a file do no harm.
    const auto refuse = [&](QList<int> statuses) {
        for (const char *track : {"alt/shi", "alt/saudio"})
            for (int i = 0; i < 40; ++i) streams.failWith(QString("%1/seg%2.ts").arg(track).arg(i, 3, 10, QLatin1Char('0')), statuses);
    };
    // Set before the new start, so that its first segment requests meet it. Each file refuses
    // once; a second request for it would get the bytes.
    refuse({403});
    // The paused download is removed first, so the next start begins anew and has segments to ask
    // for.
    test_env::wait(manager.deleteDownload(*manager.taskFor("grab-1")));
    ASSERT_TRUE(test_env::wait(manager.startDownload(QString("SSC Foundation 2026"), state->property("className").toString(),
                                                     streams.url("alt/master.m3u8"), "grab-1", "240p")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "failed"; }, 60000)) << state->sheetView().toStdString();
    EXPECT_EQ(state->tileLabel(), "Retry");
    shoot("failed");

    // Tried again: completed.
    refuse({});
    state->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "downloaded"; }, 60000)) << state->sheetView().toStdString();
    EXPECT_EQ(state->tileLabel(), "Downloaded");
    shoot("completed");

    // Before any download: the qualities.
    test_env::wait(manager.deleteDownload(*manager.taskFor("grab-1")));
    state->openSheet();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sheetView() == "qualities"; }, 30000));
    shoot("qualities");
}
