// A student's road through the class page: a class of the sample course
// opened through the router plays a signed loopback stream, pauses (a watch
// report with its positions), leaves through the leave question (the closing
// report), and the watch history then opens it again where it stopped.
// Grabs of both layouts in both themes are written for review.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "../design/qml_support.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/objectbox/objectbox_service.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "repository/downloads_repository.h"
#include "repository/watch_history_repository.h"
#include "screens/video_player/video_player_screen_state.h"
#include "screens/watch_history/watch_history_opener.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "utils/playback/playback_state.h"
#include "utils/theme/theme_settings.h"
#include "utils/video/desktop_video_surface.h"
#include "video/signed_hls_server.h"
#include "view_model/live_class/chat_provider.h"
#include "view_model/watch_history_cubit.h"
#include "view_model/watch_progress_tracker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace player_screen_road_test {

QJsonObject sampleClass(const QString &classId)
{
    QFile file(test_paths::data("/service/api/topics/topic-number-system/classes.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonArray classes = QJsonDocument::fromJson(file.readAll()).object().value("data").toObject().value("classes").toArray();
    for (const auto &entry : classes)
        if (entry.toObject().value("classId").toString() == classId) return entry.toObject();
    return {};
}

class PlayerScreenRoadTest : public network_test::NetworkTest {
protected:
    // Where the service last heard the student stopped (its handlers run on its own threads).
    std::shared_ptr<std::atomic<qint64>> storedPosition = std::make_shared<std::atomic<qint64>>(-1);
    std::unique_ptr<signed_hls::SignedHlsServer> media;
    std::unique_ptr<QmlWindow> window;
    QQuickItem *host = nullptr;

    void SetUp() override
    {
        NetworkTest::SetUp();
        CourseRepository::getInstance().clearPrefetched();
        media = std::make_unique<signed_hls::SignedHlsServer>(service, [] { return QDateTime::currentSecsSinceEpoch(); });
        service.on("POST", "/api/class-progress", [stored = storedPosition](const fake_api::RecordedRequest &request) {
            const QJsonObject body = request.json();
            if (body.contains("userEndTimeInSeconds")) stored->store(body.value("userEndTimeInSeconds").toInteger());
            return fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}});
        });
        service.on("GET", "/api/class-progress/history", [stored = storedPosition](const fake_api::RecordedRequest &) {
            QJsonArray classes;
            if (stored->load() >= 0) {
                QJsonObject watched = sampleClass(QStringLiteral("class-div-2"));
                watched.insert("videoPosition", stored->load());
                watched.insert("duration", 600);
                watched.insert("course", QJsonObject{{"_id", "ssc-foundation-2026"}, {"title", "SSC Foundation 2026"}});
                classes.append(watched);
            }
            return fake_api::Reply::json(QJsonObject{
                {"state", 200}, {"data", QJsonObject{{"classes", classes}, {"nextCursor", QJsonValue()}, {"hasMore", false}}}});
        });
        ScreenRegistry::instance().clear();
        ScreenRegistry::instance().registerRecordedScreens();
        AppRouter::instance().resetForTest();
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", QSize(960, 640));
        host = qobject_cast<QQuickItem *>(window->root);
    }
    void TearDown() override
    {
        window.reset();
        AppRouter::instance().resetForTest();
        ScreenRegistry::instance().clear();
        ThemeSettings::instance().reset();
        CourseRepository::getInstance().clearPrefetched();
        NetworkTest::TearDown();
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    QQuickItem *find(const QString &name) const
    {
        const auto found = findItems(window->window->contentItem(), name);
        for (QQuickItem *item : found)
            if (item->isVisible()) return item;
        return found.isEmpty() ? nullptr : found.first();
    }
    AppropriateVideoPlayerState *playerState() const
    {
        QQuickItem *player = current() ? findItems(current(), QStringLiteral("classVideoPlayer")).value(0) : nullptr;
        return player ? player->findChild<AppropriateVideoPlayerState *>() : nullptr;
    }
    void shot(const QString &name)
    {
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("player_screen"), name));
    }
    QList<QJsonObject> progressBodies() const
    {
        QList<QJsonObject> bodies;
        for (const auto &request : service.requestsTo("/api/class-progress")) bodies << request.json();
        return bodies;
    }
    bool onPage(const char *name) const { return current() && current()->objectName() == QLatin1String(name); }
    // The sample course's class opened in the player, as its row opens it.
    void openClass(const ClassItem &item)
    {
        AppRouter::instance().push(VideoPlayerRoute({
            .courseName = QStringLiteral("SSC Foundation 2026"),
            .courseId = QStringLiteral("ssc-foundation-2026"),
            .className = item.title,
            .classId = item.id,
            .videoUrl = item.link,
            .isLive = false,
        }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    }
    // Downloads kept in a store of the test's own while the returned guard lives.
    [[nodiscard]] auto downloadsIn(const QTemporaryDir &store)
    {
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(store.filePath("objectbox"));
        HlsVideoDownloadManager::resetInstance();
        return qScopeGuard([] {
            test_env::wait(HlsVideoDownloadManager::instance().deleteAllDownloads());
            HlsVideoDownloadManager::resetInstance();
            ObjectBoxService::resetInstance();
            ObjectBoxService::setDirectoryOverride(std::nullopt);
        });
    }
};

TEST_F(PlayerScreenRoadTest, PlayPauseLeaveAndResumeFromHistory)
{
    // The history page is open underneath, still empty.
    AppRouter::instance().push(WatchHistoryRoute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    auto *history = current()->findChild<WatchHistoryCubit *>();
    ASSERT_TRUE(history);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !history->loading() && history->errorText().isEmpty(); }, 20000));
    EXPECT_TRUE(find(QStringLiteral("watchHistoryEmpty"))->isVisible());
    shot(QStringLiteral("watch_history_empty"));

    const QJsonObject record = sampleClass(QStringLiteral("class-div-2"));
    ASSERT_FALSE(record.isEmpty());
    const ClassItem item = ClassItem::fromJson(record);
    // Opened as the course page opens a class.
    AppRouter::instance().push(VideoPlayerRoute({
        .courseName = QStringLiteral("SSC Foundation 2026"),
        .courseId = QStringLiteral("ssc-foundation-2026"),
        .className = item.title,
        .classId = item.id,
        .videoUrl = item.link,
        .isChat = item.isChat,
        .isLive = false,
        .isMarkedAsComplete = item.isManualCompleted,
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return playerState() && playerState()->controller(); }, 20000));
    DesktopVideoController *controller = playerState()->controller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > 3.2; }, 20000));
    auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface")));
    ASSERT_TRUE(surface);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFrame(); }, 20000))
        << surface->isVisible() << " " << surface->width() << "x" << surface->height() << " " << surface->opacity();

    // Pausing sends the period watched so far, with where playback stands.
    playerState()->pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->isPlaying(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progressBodies().size() >= 1; }, 20000));
    const QJsonObject paused = progressBodies().first();
    EXPECT_EQ(paused.value("classId").toString(), item.id);
    EXPECT_EQ(paused.value("courseId").toString(), QStringLiteral("ssc-foundation-2026"));
    const qint64 stoppedAt = qint64(controller->position());
    // Where it was paused (past 3.2 s), not where the last once-a-second reading was.
    EXPECT_GE(paused.value("userEndTimeInSeconds").toInteger(), 3);
    EXPECT_LE(paused.value("userEndTimeInSeconds").toInteger(), stoppedAt);

    // The chrome below the video, then landscape with its side panel, in both themes.
    ASSERT_TRUE(find(QStringLiteral("markDoneTile")));
    EXPECT_EQ(find(QStringLiteral("markDoneTile"))->property("label").toString(), QStringLiteral("Mark done"));
    auto *state = current()->findChild<VideoPlayerScreenState *>();
    ASSERT_TRUE(state);
    EXPECT_EQ(current()->property("userId").toString(), QStringLiteral("u-1"));
    for (bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->window->isExposed(); }));
        shot(QStringLiteral("portrait_") + theme);
        state->toggleScreenRotation();
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("sidePanelOpenButton"))->isVisible(); }, 20000));
        shot(QStringLiteral("landscape_") + theme);
        state->setSidePanelShowing(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("sidePanel"))->isVisible(); }, 20000));
        EXPECT_TRUE(find(QStringLiteral("notesTabSlot")));
        shot(QStringLiteral("landscape_panel_") + theme);
        // The view's keys still work beside the open panel.
        find(QStringLiteral("desktopVideoView"))->forceActiveFocus();
        const int volume = controller->volume();
        QTest::keyClick(window->window.get(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->volume() == volume - 5; }, 20000));
        QTest::keyClick(window->window.get(), Qt::Key_Up);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->volume() == volume; }, 20000));
        // Escape leaves landscape before it would leave the page.
        QTest::keyClick(window->window.get(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->isPortrait(); }, 20000));
        EXPECT_TRUE(onPage("videoPlayerScreen"));
    }
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);

    // Watching on for a while gives the closing report a period of its own
    // (a page left within a second of the last report has nothing new to send).
    playerState()->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > stoppedAt + 2; }, 20000));

    // Back asks first; "Leave" closes the page and sends the closing report.
    const int changesBefore = WatchHistoryRepository::getInstance().changes();
    const int reportsBefore = int(progressBodies().size());
    AppRouter::instance().maybePop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("zvConfirmTitle")) != nullptr; }, 20000));
    QQuickItem *title = find(QStringLiteral("zvConfirmTitle"));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Leave the class?"));
    shot(QStringLiteral("leave_question"));
    QMetaObject::invokeMethod(title->parentItem(), "confirm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !onPage("videoPlayerScreen"); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return WatchHistoryRepository::getInstance().changes() == changesBefore + 1; }, 20000));
    ASSERT_GT(progressBodies().size(), reportsBefore);
    EXPECT_GT(progressBodies().last().value("userEndTimeInSeconds").toInteger(), stoppedAt);

    // Back on the history page, which reloads by itself: the class is there where it stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->rows().size() == 1; }, 20000));
    EXPECT_EQ(history->rows().first().classItem.videoPosition, storedPosition->load());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("historyTimeLeft")) != nullptr; }, 20000));
    EXPECT_EQ(find(QStringLiteral("historyTimeLeft"))->property("text").toString(),
              WatchHistoryCubit::timeLeftLabel(history->rows().first()));
    for (bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        shot(QStringLiteral("watch_history_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);

    WatchHistoryOpener().open(history, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    EXPECT_EQ(current()->property("initialPosition").toLongLong(), storedPosition->load() * 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return playerState() && playerState()->controller(); }, 20000));
    DesktopVideoController *resumed = playerState()->controller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed->isPlaying() && resumed->position() > 0.5; }, 20000));
    EXPECT_GE(resumed->position(), double(storedPosition->load()) - 0.5);
}

} // namespace player_screen_road_test

namespace player_screen_road_test {

TEST_F(PlayerScreenRoadTest, HistoryEntriesOpenByTheirRules)
{
    AppRouter::instance().push(WatchHistoryRoute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    auto *history = current()->findChild<WatchHistoryCubit *>();
    ASSERT_TRUE(history);
    struct Case {
        const char *name;
        QJsonObject extra;
        bool opens;
        qint64 startMs; // -1: from the beginning
    };
    const QList<Case> cases{
        {"preparing", {{"streamStatus", "preparing"}}, false, -1},
        {"processing", {{"streamStatus", "processing"}}, false, -1},
        {"no recording", {{"hasPlayback", false}, {"streamStatus", QJsonValue()}}, false, -1},
        {"early position", {{"videoPosition", 10}}, true, 10000},
        {"nearly the end", {{"videoPosition", 590}}, true, -1},
        {"ended with a recording", {{"streamStatus", "ended"}, {"videoPosition", 0}}, true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = sampleClass(QStringLiteral("class-div-2"));
        json.insert("duration", 600);
        json.insert("videoPosition", 0);
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it) json.insert(it.key(), it.value());
        WatchHistoryOpener::openWatchHistoryClass(history, WatchHistoryItem::fromJson(json));
        if (!c.opens) {
            EXPECT_TRUE(onPage("watchHistoryScreen"));
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
        const QVariant start = current()->property("initialPosition");
        if (c.startMs < 0) EXPECT_FALSE(start.isValid() && start.toLongLong() > 0) << start.toLongLong();
        else EXPECT_EQ(start.toLongLong(), c.startMs);
        // Leaving was confirmed: the page lets itself be closed.
        current()->findChild<VideoPlayerScreenState *>()->markLeaving();
        AppRouter::instance().maybePop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    }
}

// Pages of two classes never fill the window: the screen asks for the next
// page by itself until the service has no more, without a scroll.
TEST_F(PlayerScreenRoadTest, AShortHistoryPagesOnUntilTheServiceHasNoMore)
{
    service.on("GET", "/api/class-progress/history", [](const fake_api::RecordedRequest &request) {
        const int at = request.query.queryItemValue("cursor").isEmpty() ? 0 : request.query.queryItemValue("cursor").toInt();
        QJsonArray classes;
        for (int i = 0; i < 2; ++i) {
            QJsonObject watched = sampleClass(QStringLiteral("class-div-2"));
            watched.insert("classId", QStringLiteral("history-%1-%2").arg(at).arg(i));
            watched.insert("duration", 600);
            classes.append(watched);
        }
        const bool more = at < 2;
        return fake_api::Reply::json(QJsonObject{
            {"state", 200},
            {"data", QJsonObject{{"classes", classes}, {"nextCursor", more ? QJsonValue(QString::number(at + 1)) : QJsonValue()},
                                 {"hasMore", more}}}});
    });
    AppRouter::instance().push(WatchHistoryRoute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    auto *history = current()->findChild<WatchHistoryCubit *>();
    ASSERT_TRUE(history);
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->count() == 6; }, 20000)) << history->count();
    EXPECT_FALSE(history->hasMore());
    const auto asked = service.requestsTo(QStringLiteral("/api/class-progress/history"));
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(2).query.queryItemValue("cursor"), "2");
}

} // namespace player_screen_road_test

namespace player_screen_road_test {

// A live viewer behind the live edge: the end of the class and two stream
// restarts wait until the loaded video has been played, then the end is
// shown and no address is fetched again.
TEST_F(PlayerScreenRoadTest, RoomEndWaitsForTheLoadedVideo)
{
    AppRouter::instance().push(VideoPlayerRoute({
        .courseId = QStringLiteral("ssc-foundation-2026"),
        .className = QStringLiteral("Divisibility rules, part 2"),
        .classId = QStringLiteral("class-div-2"),
        .videoUrl = QString(),
        .isLive = false,
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    auto *state = current()->findChild<VideoPlayerScreenState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return playerState() && playerState()->controller(); }, 20000));
    // The room's news arrive from here instead of the (unreachable) chat server.
    state->listenTo(nullptr);
    state->onChatChanged(0, RoomStatus::live);
    ASSERT_TRUE(state->hasBeenLive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return playerState()->hasContentAhead(); }, 20000));
    const int mints = media->mintCount(QStringLiteral("class-div-2"));

    state->onChatChanged(1, RoomStatus::ended);
    state->onChatChanged(2, RoomStatus::ended);
    EXPECT_EQ(state->roomMessage(), QString());
    EXPECT_EQ(state->deferredRoomStatus(), RoomStatus::ended);
    EXPECT_TRUE(state->urlRefreshPending());

    ASSERT_TRUE(QTest::qWaitFor([&] { return state->roomMessage() != QString(); }, 30000))
        << playerState()->hasContentAhead() << " at " << playerState()->controller()->position() << " playing " << playerState()->controller()->isPlaying();
    EXPECT_EQ(state->roomMessage(), QStringLiteral("Class has ended.\nThe recording will be available soon."));
    EXPECT_FALSE(state->urlRefreshPending());
    EXPECT_EQ(media->mintCount(QStringLiteral("class-div-2")), mints);
    EXPECT_TRUE(find(QStringLiteral("roomStatusText"))->isVisible());
    EXPECT_EQ(state->roomStatusText(), QStringLiteral("ended"));
    shot(QStringLiteral("class_ended"));
}


// "Mark done" on the page reaches the opener's callback given with the route.
TEST_F(PlayerScreenRoadTest, MarkDoneTellsTheOpener)
{
    service.on("POST", "/api/course-progress/mark-class-as-complete",
               fake_api::Reply::json(QJsonObject{
                   {"message", "ok"},
                   {"data", QJsonObject{{"manualCompleted", true}, {"userId", "u-1"}, {"classId", "class-div-2"},
                                        {"courseId", "ssc-foundation-2026"}, {"userStartTime", "2026-12-16T10:00:00Z"},
                                        {"userEndTime", "2026-12-16T11:00:00Z"}, {"duration", 3600}}}}));
    QList<bool> told;
    AppRouter::instance().push(VideoPlayerRoute({
        .courseId = QStringLiteral("ssc-foundation-2026"),
        .className = QStringLiteral("Divisibility rules, part 2"),
        .classId = QStringLiteral("class-div-2"),
        .videoUrl = QString(),
        .isLive = false,
        .onMarkAsCompleteChanged = RouteCallback<bool>([&told](bool complete) { told.append(complete); }),
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    // The page's notes come from the loopback notes service, once for both panels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("/api/v1/room/class-div-2/notes").isEmpty(); }, 20000));
    EXPECT_EQ(service.requestsTo("/api/v1/room/class-div-2/notes").size(), 1);
    auto *tracker = current()->findChild<WatchProgressTracker *>(QStringLiteral("watchProgressTracker"));
    ASSERT_TRUE(tracker);
    tracker->toggleComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 20000));
    EXPECT_EQ(told, QList<bool>{true});
    EXPECT_TRUE(tracker->isMarkedComplete());

    // By keyboard alone: Tab reaches the tile, Enter turns it back.
    service.on("POST", "/api/course-progress/mark-class-as-uncomplete",
               fake_api::Reply::json(QJsonObject{
                   {"message", "ok"},
                   {"data", QJsonObject{{"manualCompleted", false}, {"userId", "u-1"}, {"classId", "class-div-2"},
                                        {"courseId", "ssc-foundation-2026"}, {"userStartTime", "2026-12-16T10:00:00Z"},
                                        {"userEndTime", "2026-12-16T11:00:00Z"}, {"duration", 3600}}}}));
    QQuickItem *tile = find(QStringLiteral("markDoneTile"));
    ASSERT_TRUE(tile);
    window->window->requestActivate();
    for (int press = 0; press < 60 && !tile->hasActiveFocus(); ++press) QTest::keyClick(window->window.get(), Qt::Key_Tab);
    ASSERT_TRUE(tile->hasActiveFocus()) << "Tab never reached Mark done";
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 20000));
    EXPECT_EQ(told, (QList<bool>{true, false}));

    // Tab goes on to "Add note"; Enter opens the sheet and Escape closes it.
    QQuickItem *addNote = find(QStringLiteral("addNoteButton"));
    ASSERT_TRUE(addNote);
    for (int press = 0; press < 60 && !addNote->hasActiveFocus(); ++press) QTest::keyClick(window->window.get(), Qt::Key_Tab);
    ASSERT_TRUE(addNote->hasActiveFocus()) << "Tab never reached Add note";
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("addNoteSheet")) && find(QStringLiteral("addNoteSheet"))->isVisible(); }, 20000));
    QTest::keyClick(window->window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find(QStringLiteral("addNoteSheet")) || !find(QStringLiteral("addNoteSheet"))->isVisible(); }, 20000));
    EXPECT_TRUE(onPage("videoPlayerScreen"));
}

// "Up next": the opener takes the closing page's result and opens the next
// class at once, before the closed page is destroyed. The closed page's
// clean-up must not leave the room the next page has joined.
TEST_F(PlayerScreenRoadTest, UpNextLeavesTheNextClassesRoomStanding)
{
    const ClassItem item = ClassItem::fromJson(sampleClass(QStringLiteral("class-div-2")));
    auto next = std::make_shared<ClassListItem>();
    next->classId = QStringLiteral("class-div-3");
    next->className = QStringLiteral("Divisibility by 3 and 9");
    ChatProvider &chat = ChatProvider::getInstance();
    const auto stackBusy = [&] { return host->property("busy").toBool(); };
    // The page the class was opened from.
    AppRouter::instance().push(WatchHistoryRoute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    QVariant result;
    AppRouter::instance().push(
        VideoPlayerRoute({.className = item.title, .classId = item.id, .videoUrl = item.link, .isChat = true,
                          .isLive = false, .nextClassList = {next}}),
        [&](const QVariant &r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat.roomId() == item.id && !stackBusy(); }, 20000));
    auto *first = current();
    QVariant ignored;
    ASSERT_TRUE(QMetaObject::invokeMethod(first, "openNextClass", Q_RETURN_ARG(QVariant, ignored)));
    // The opener goes on as soon as the page has closed.
    ASSERT_EQ(result.toString(), QStringLiteral("openNext"));
    ASSERT_TRUE(AppRouter::instance().push(VideoPlayerRoute(
        {.className = next->className, .classId = next->classId, .videoUrl = item.link, .isChat = true, .isLive = false})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat.roomId() == next->classId; }, 20000));
    // The first page goes once the pages have stopped moving.
    QPointer<QQuickItem> closed(first);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !closed && !stackBusy();
    }, 20000));
    EXPECT_EQ(chat.roomId(), next->classId) << "the next class's room is still joined";

    // Its own page's closing leaves it.
    AppRouter::instance().pop();
    EXPECT_TRUE(chat.roomId().isEmpty());
}

// The next class of the course is offered under the video; tapping "Watch"
// closes the page with the result that asks the opener to play it.
TEST_F(PlayerScreenRoadTest, UpNextHandsTheNextClassBack)
{
    const QJsonObject record = sampleClass(QStringLiteral("class-div-2"));
    ASSERT_FALSE(record.isEmpty());
    const ClassItem item = ClassItem::fromJson(record);
    auto next = std::make_shared<ClassListItem>();
    next->classId = QStringLiteral("class-div-3");
    next->className = QStringLiteral("<p>Divisibility by 3 and 9: digit sums</p>");
    next->isLive = true;
    const auto stackBusy = [&] {
        for (QQuickItem *child : host->findChildren<QQuickItem *>())
            if (child->inherits("QQuickStackView") && child->property("busy").toBool()) return true;
        return false;
    };
    // The page the class was opened from stays underneath.
    AppRouter::instance().push(WatchHistoryRoute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    QVariant result;
    bool closed = false;
    for (const bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        AppRouter::instance().push(VideoPlayerRoute({
            .courseName = QStringLiteral("SSC Foundation 2026"),
            .courseId = QStringLiteral("ssc-foundation-2026"),
            .className = item.title,
            .classId = item.id,
            .videoUrl = item.link,
            .isChat = false,
            .isLive = false,
            .nextClassList = {next},
        }), [&](const QVariant &r) { result = r; closed = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("upNextCard")) && find(QStringLiteral("upNextCard"))->isVisible(); }, 20000));
        // The page has slid in before it is looked at.
        ASSERT_TRUE(QTest::qWaitFor([&] { return current()->property("transitionComplete").toBool() && !stackBusy(); }, 20000));
        EXPECT_EQ(find(QStringLiteral("upNextTitle"))->property("text").toString(), QStringLiteral("Divisibility by 3 and 9: digit sums"));
        EXPECT_TRUE(find(QStringLiteral("upNextPlaySquare"))->isVisible()) << "no picture: the play square";
        EXPECT_TRUE(find(QStringLiteral("upNextLive"))->isVisible());
        auto *chrome = qobject_cast<QQuickItem *>(find(QStringLiteral("classChrome")));
        ASSERT_TRUE(chrome);
        QMetaObject::invokeMethod(chrome, [chrome] { chrome->setProperty("contentY", std::max(0.0, chrome->property("contentHeight").toDouble() - chrome->height())); });
        QCoreApplication::processEvents();
        shot(dark ? QStringLiteral("up_next_dark") : QStringLiteral("up_next_light"));
        QQuickItem *watch = find(QStringLiteral("upNextWatch"));
        ASSERT_TRUE(watch);
        const QPointF centre = watch->mapToScene(QPointF(watch->width() / 2, watch->height() / 2));
        QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
        closed = false;
        result.clear();
    }

    // Without a next class there is no card.
    AppRouter::instance().push(VideoPlayerRoute({.className = item.title, .classId = item.id, .videoUrl = item.link, .isLive = false}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen") && !stackBusy(); }, 20000));
    EXPECT_FALSE(findItems(current(), QStringLiteral("upNextCard")).first()->isVisible());
    EXPECT_FALSE(findItems(current(), QStringLiteral("upNextHeader")).first()->isVisible());
}

} // namespace player_screen_road_test

namespace player_screen_road_test {

// Clicks the middle of `item` once it has stopped moving (sheets slide in).
void click(QQuickWindow *window, QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    QPointF last(-1, -1);
    (void)QTest::qWaitFor([&] {
        const QPointF now = item->mapToScene(QPointF(0, 0));
        const bool still = now == last;
        last = now;
        return still;
    }, 5000);
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

TEST_F(PlayerScreenRoadTest, ClassPdfOpensBesideTheVideoAndThenFullScreen)
{
    QFile sample(test_paths::data("/service/files/pdf-divisibility-notes.pdf"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray pdfBytes = sample.readAll();
    service.on("GET", "/api/classes/class-div-1/pdfs/pdf-divisibility-notes/access", [this](const fake_api::RecordedRequest &) {
        return fake_api::Reply::json(QJsonObject{
            {"state", 200},
            {"data", QJsonObject{{"url", service.baseUrl() + "/files/pdf-divisibility-notes.pdf?Signature=sample"},
                                 {"expiresAt", 1797436800}, {"fileName", "divisibility-notes.pdf"}}}});
    });
    service.on("GET", "/files/pdf-divisibility-notes.pdf", fake_api::Reply::text(pdfBytes, "application/pdf"));

    const ClassItem item = ClassItem::fromJson(player_screen_road_test::sampleClass(QStringLiteral("class-div-1")));
    ASSERT_EQ(item.classPdf.size(), 2);
    QList<std::shared_ptr<const ClassPdf>> pdfs;
    for (const ClassPdf &pdf : item.classPdf) pdfs.append(std::make_shared<const ClassPdf>(pdf));
    // A page underneath, which back would return to.
    AppRouter::instance().push(WatchHistoryRoute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("watchHistoryScreen"); }, 20000));
    AppRouter::instance().push(VideoPlayerRoute({
        .courseName = QStringLiteral("<p>SSC Foundation 2026</p>"),
        .courseId = QStringLiteral("ssc-foundation-2026"),
        .className = item.title,
        .classId = item.id,
        .videoUrl = item.link,
        .isLive = false,
        .classPdfs = pdfs,
        .classDate = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC),
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage("videoPlayerScreen"); }, 20000));
    auto *state = current()->findChild<VideoPlayerScreenState *>();
    ASSERT_TRUE(state);

    // Two PDFs: the tile lists them; the first row opens beside the video.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("classPdfTile")) && find(QStringLiteral("classPdfTile"))->isVisible(); }, 20000));
    click(window->window.get(), find(QStringLiteral("classPdfTile")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("classPdfRow_1")) != nullptr; }, 20000));
    EXPECT_EQ(find(QStringLiteral("classPdfRow_1"))->property("subtitle").toString(), QStringLiteral("Class PDF 2 of 2"));
    shot(QStringLiteral("class_pdf_list"));
    // The row's own tap: a click could land on the scrim while the sheet still slides in.
    QMetaObject::invokeMethod(find(QStringLiteral("classPdfRow_0")), "tap");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("classPdfListSheet")) == nullptr || !find(QStringLiteral("classPdfListSheet"))->isVisible(); }, 20000))
        << "the list closes before the PDF opens";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->isPdfPanelOpen(); }, 20000));
    QQuickItem *body = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        body = find(QStringLiteral("pdfPanelBody"));
        return body && body->property("body").toString() == QLatin1String("file");
    }, 20000)) << (body ? body->property("body").toString().toStdString() : "no panel");
    EXPECT_EQ(find(QStringLiteral("pdfPanelTitle"))->property("text").toString(), item.classPdf.first().title);
    EXPECT_FALSE(find(QStringLiteral("portraitPanel"))->isVisible());

    // Below the video on a narrow window, beside it on a wide one.
    for (int width : {400, 1300}) {
        window->window->resize(width, 800);
        host->setSize(QSizeF(width, 800));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return qFuzzyCompare(current()->width(), qreal(width)) && !host->property("busy").toBool()
                   && qFuzzyIsNull(current()->mapToScene(QPointF(0, 0)).x());
        }, 20000));
        QQuickItem *area = find(QStringLiteral("pdfArea"));
        EXPECT_EQ(area->x(), width >= 720 ? width / 2 : 0) << width;
        // The page is fitted to the panel's new width, not left at the old one.
        QQuickItem *pages = find(QStringLiteral("pdfPagesFlick"));
        ASSERT_TRUE(pages);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(pages->width(), area->width()); }, 20000)) << pages->width();
        const QList<QQuickItem *> shown = findItems(pages, QStringLiteral("pdfPage"));
        ASSERT_FALSE(shown.isEmpty());
        for (QQuickItem *page : shown) {
            EXPECT_GT(page->width(), 0.9 * pages->width()) << width;
            EXPECT_LE(page->mapToItem(pages, QPointF(page->width(), 0)).x(), pages->width() + 0.5) << "the page runs off at " << width;
        }
        // Drawn again at the new size.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QList<QQuickItem *> images = findItems(pages, QStringLiteral("pdfPageImage"));
            return !images.isEmpty() && images.first()->property("status").toInt() == 1
                   && qFuzzyCompare(images.first()->width(), shown.first()->width());
        }, 20000)) << width;
        for (bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            (void)QTest::qWaitFor([&] { return window->window->isExposed(); }, 100);
            shot(QStringLiteral("class_pdf_%1_%2").arg(width).arg(dark ? "dark" : "light"));
        }
    }
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);

    // Back closes the PDF and keeps the class.
    AppRouter::instance().maybePop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isPdfPanelOpen(); }, 20000));
    EXPECT_TRUE(onPage("videoPlayerScreen"));

    // In landscape the side panel's pdf tab lists them; a row turns the page
    // to portrait with the PDF open.
    state->toggleScreenRotation();
    state->setSidePanelShowing(true);
    state->selectSidePanelTab(QStringLiteral("pdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("pdfTabSlot")) && find(QStringLiteral("pdfTabSlot"))->isVisible(); }, 20000));
    // The page follows the window, which landscape may have made full screen.
    host->setSize(window->window->size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host->property("busy").toBool() && qFuzzyCompare(current()->width(), host->width()); }, 20000));
    shot(QStringLiteral("class_pdf_side_panel"));
    QQuickItem *sideRow = findItems(find(QStringLiteral("pdfTabSlot")), QStringLiteral("classPdfRow_0")).value(0);
    ASSERT_TRUE(sideRow);
    QMetaObject::invokeMethod(sideRow, "tap");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->isPdfPanelOpen(); }, 20000));
    EXPECT_TRUE(state->isPortrait());

    // Full screen from the panel: the reader gets a freshly minted address.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("pdfPanelFullScreen")) && find(QStringLiteral("pdfPanelFullScreen"))->isVisible(); }, 20000));
    const auto minted = service.requestsTo("/api/classes/class-div-1/pdfs/pdf-divisibility-notes/access").size();
    click(window->window.get(), find(QStringLiteral("pdfPanelFullScreen")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRouter::instance().currentRouteName() == QLatin1String("PdfViewRoute"); }, 20000));
    EXPECT_EQ(service.requestsTo("/api/classes/class-div-1/pdfs/pdf-divisibility-notes/access").size(), minted + 1);
    const auto *args = AppRouter::instance().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(args->title, item.classPdf.first().title);
    EXPECT_EQ(args->courseLabel, QStringLiteral("SSC Foundation 2026"));
    EXPECT_FALSE(state->isPdfPanelOpen());
}

} // namespace player_screen_road_test

// The download tile under the video: tapped, its sheet lists the stream's
// qualities; the download starts, the tile follows its progress and ends
// "Downloaded", and the sheet then leads to the downloads page. The
// revision question after the start, answered "Not now", tags nothing.
using player_screen_road_test::PlayerScreenRoadTest;

TEST_F(PlayerScreenRoadTest, ADownloadFromThePlayerRunsToDownloaded)
{
    const QTemporaryDir store;
    const auto restore = downloadsIn(store);
    const ClassItem item = ClassItem::fromJson(player_screen_road_test::sampleClass(QStringLiteral("class-div-1")));
    ASSERT_NO_FATAL_FAILURE(openClass(item));
    QQuickItem *tile = find(QStringLiteral("downloadTile"));
    ASSERT_TRUE(tile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->isVisible(); }, 20000));
    EXPECT_EQ(tile->property("label").toString(), "Download");
    test_env::clickSettled(window->window.get(), tile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("downloadStartButton")) && find(QStringLiteral("downloadStartButton"))->isVisible(); }, 30000));
    EXPECT_FALSE(findItems(window->window->contentItem(), QStringLiteral("classDownloadSheet")).isEmpty());
    test_env::clickSettled(window->window.get(), find(QStringLiteral("downloadStartButton")));
    // The started class asks to be tagged for revision; "Not now" tags nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("revisionNotNow")) && find(QStringLiteral("revisionNotNow"))->isVisible(); }, 20000));
    test_env::clickSettled(window->window.get(), find(QStringLiteral("revisionNotNow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItems(window->window->contentItem(), QStringLiteral("revisionSheet")).isEmpty(); }, 20000));
    EXPECT_FALSE(test_env::wait(DownloadsRepository::open())->tagFor(item.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->property("label").toString() == "Downloaded"; }, 90000))
        << tile->property("label").toString().toStdString();
    EXPECT_EQ(tile->property("tone").toString(), "green");
    // With the downloads page in the program the sheet leads there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("viewDownloadsButton")) && find(QStringLiteral("viewDownloadsButton"))->isVisible(); }, 20000));
    const auto tileData = HlsVideoDownloadManager::instance().taskFor(item.id);
    ASSERT_TRUE(tileData);
    EXPECT_EQ(tileData->courseName, "SSC Foundation 2026");
    EXPECT_GT(tileData->totalBytes, 0);
}

// The download sheet is as tall as what it shows, at most 480 px and 60 % of
// the window, in a narrow window and a wide one; frame after frame its
// height stays where it came to rest.
TEST_F(PlayerScreenRoadTest, TheDownloadSheetIsAsTallAsItsQualitiesAndStaysSo)
{
    const QTemporaryDir store;
    const auto restore = downloadsIn(store);
    const ClassItem item = ClassItem::fromJson(player_screen_road_test::sampleClass(QStringLiteral("class-div-1")));
    for (const QSize size : {QSize(480, 800), QSize(960, 800)}) {
        SCOPED_TRACE(size.width());
        window.reset();
        AppRouter::instance().resetForTest();
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", size);
        host = qobject_cast<QQuickItem *>(window->root);
        ASSERT_NO_FATAL_FAILURE(openClass(item));
        QQuickItem *tile = find(QStringLiteral("downloadTile"));
        ASSERT_TRUE(tile);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tile->isVisible(); }, 20000));
        test_env::scrollIntoView(tile);
        ASSERT_TRUE(test_env::clickSettled(window->window.get(), tile));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QQuickItem *start = find(QStringLiteral("downloadStartButton"));
            return start && start->isVisible();
        }, 30000));
        QQuickItem *frame = find(QStringLiteral("zvSheetFrame"));
        QQuickItem *content = find(QStringLiteral("classDownloadSheet"));
        ASSERT_TRUE(frame && content);
        QObject *sheet = frame->property("owner").value<QObject *>();
        ASSERT_TRUE(sheet);
        test_env::awaitFrames();
        QSignalSpy moves(sheet, SIGNAL(heightChanged()));
        const double height = sheet->property("height").toDouble();
        test_env::awaitFrames(4);
        EXPECT_EQ(moves.size(), 0) << "the sheet's height keeps changing";
        EXPECT_LE(height, 480);
        EXPECT_LE(height, size.height() * 0.6);
        // Nothing is cut off and nothing stretched: the sheet holds its
        // content's own height, which holds every quality and the button.
        EXPECT_NEAR(content->height(), content->implicitHeight(), 0.5);
        EXPECT_NEAR(height, content->implicitHeight() + 36, 0.5);
        QQuickItem *start = find(QStringLiteral("downloadStartButton"));
        EXPECT_LE(start->mapToItem(content, QPointF(0, start->height())).y(), content->height() + 0.5)
            << "the download button is inside the sheet";
        shot(QStringLiteral("download_sheet_%1").arg(size.width()));
        // A window made shorter while the sheet is up holds it at 60 % of
        // what the window is now, its body scrolling; made tall again, the
        // sheet is as tall as what it shows once more.
        window->window->resize(size.width(), 500);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->property("height").toDouble() <= 500 * 0.6 + 0.5; }, 20000))
            << "the sheet is " << sheet->property("height").toDouble() << " px high in a window of 500 px";
        window->window->resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(sheet->property("height").toDouble() - height) < 0.5; }, 20000))
            << "the sheet is " << sheet->property("height").toDouble() << " px high, not " << height;
    }
}
