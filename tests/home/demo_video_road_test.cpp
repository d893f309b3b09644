// A course's free demo in the whole program against the sample service: the
// home's "Watch demo" plays the demo's stream in the class player (its time
// moving), and a YouTube demo whose site player cannot be
// fetched says so in the player with a Retry instead of a black picture.
#include "core/router/app_router.gr.h"
#include "support/program_fixture.h"
#include "support/web_engine_setup.h"
#include "utils/playback/demo_video.h"
#include "utils/playback/playback_state.h"
#include "utils/video/desktop_video_controller.h"
#include "utils/video/desktop_video_surface.h"
#include "video/picture_checks.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/course_list_view_model.h"
#include "view_model/live_class/chat_provider.h"
#include "view_model/home_view_model.h"

#include <mpv/client.h>

namespace demo_video_road_test {

class DemoVideoRoad : public program_fixture::ProgramTest {
protected:
    DemoVideoRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The site's player script stands on loopback, where it is missing:
        // the same for the player as a machine without a connection.
        service.on("GET", "/yt/iframe_api", fake_api::Reply::text("Not found", "text/plain", 404));
        siteScript.emplace("ZOLVANI_SITE_PLAYER_SCRIPT_URL", (service.baseUrl() + QStringLiteral("/yt/iframe_api")).toUtf8());
        Settings::reload();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        siteScript.reset();
        Settings::reload();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }
    AppropriateVideoPlayerState *playerState()
    {
        QQuickItem *player = find(QStringLiteral("classVideoPlayer"), nullptr, 20000);
        return player ? player->findChild<AppropriateVideoPlayerState *>() : nullptr;
    }
    // Scrolls the home page until `item` is wholly in view.
    void scrollHomeTo(QQuickItem *item)
    {
        QQuickItem *scroll = find(QStringLiteral("homeScroll"));
        ASSERT_TRUE(scroll && item);
        QQuickItem *content = scroll->property("contentItem").value<QQuickItem *>();
        const auto inView = [&] {
            const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal most = std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height());
            scroll->setProperty("contentY", std::clamp<qreal>(top - 40, 0, most));
            repaint();
            const qreal y = item->mapToScene(QPointF(0, 0)).y();
            return y >= 0 && y + item->height() <= view->height();
        };
        ASSERT_TRUE(waitUntil([&] { return inView() && inView(); }));
    }

    std::optional<test_env::ScopedEnv> siteScript;
};

TEST_F(DemoVideoRoad, TheHomesWatchDemoPlaysTheDemoInTheClassPlayer)
{
    QQuickItem *pill = find(QStringLiteral("homeContinuePill1"), nullptr, 20000);
    ASSERT_NE(pill, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollHomeTo(pill));
    ASSERT_TRUE(tapUntil(pill, [] { return appRouter().currentRouteName() == "VideoPlayerRoute"; }));
    const VideoPlayerRouteArgs *args = appRouter().topPage()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->classId, "demo-bank-1");
    EXPECT_EQ(*args->className, "Puzzles in ten minutes");

    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->isYoutube());
    ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
    EXPECT_EQ(service.requestsTo("/api/classes/demo-bank-1/playback").size(), 1);
    // Its stream arrives and its time moves on.
    DesktopVideoController *controller = state->controller();
    ASSERT_TRUE(waitUntil([&] { return controller->duration() > 0; }, 30000)) << controller->errorText().toStdString();
    const double first = controller->position();
    ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > first + 1.0; }, 30000))
        << controller->position();
    // Its picture shows: the test pattern's colours, not a black box.
    auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), nullptr, 0));
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(waitUntil([&] { return surface->hasFrame(); }, 30000)) << surface->renderer().toStdString();
    const QRect area = surface->mapRectToScene(surface->boundingRect()).toAlignedRect();
    EXPECT_TRUE(waitUntil([&] { return picture_checks::colourfulBands(view->grabWindow(), area) >= 4; }, 30000));
    EXPECT_FALSE(find(QStringLiteral("playbackErrorView"), nullptr, 0));
    EXPECT_FALSE(find(QStringLiteral("videoErrorOverlay"), nullptr, 0));
}

TEST_F(DemoVideoRoad, AYoutubeDemoThatCannotPlaySaysWhyAndRetries)
{
    appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("ssc-foundation-2026"),
                                           .courseName = QStringLiteral("SSC Foundation 2026"),
                                           .initialTabIndex = 0}));
    ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
    QQuickItem *card = find(QStringLiteral("demoVideoCard"), nullptr, 20000);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tapUntil(card, [] { return appRouter().currentRouteName() == "VideoPlayerRoute"; }));
    EXPECT_EQ(*appRouter().topPage()->record.argsAs<VideoPlayerRouteArgs>()->classId, "demo-div");

    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isYoutube());
    QQuickItem *text = find(QStringLiteral("playbackErrorText"), nullptr, 30000);
    ASSERT_NE(text, nullptr) << "the site player's fetches: " << service.requestsTo("/yt/iframe_api").size();
    EXPECT_EQ(text->property("text").toString(), "Check internet connection");
    EXPECT_EQ(state->urlState(), AppropriateVideoPlayerState::UrlState::error);
    EXPECT_FALSE(state->isPlaying());
    EXPECT_TRUE(service.requestsTo("/api/classes/demo-div/playback").isEmpty()) << "a YouTube demo mints no address";

    // Retry fetches the site's player again; still missing, the reason stays.
    const qsizetype fetches = service.requestsTo("/yt/iframe_api").size();
    QQuickItem *retry = find(QStringLiteral("playbackRetryButton"));
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(tapUntil(retry, [&] { return service.requestsTo("/yt/iframe_api").size() > fetches; }, 30000));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *again = find(QStringLiteral("playbackErrorText"), nullptr, 0);
        return again && again->property("text").toString() == "Check internet connection";
    }, 30000));
}

// A YouTube demo whose site player failed leaves by its back arrow, in a
// narrow window and in a wide one, without asking whether to leave a class
// that is not playing.
TEST_F(DemoVideoRoad, AFailedYoutubeDemoLeavesByItsBackArrow)
{
    // The site's player declines the video (removed, or not embeddable).
    const QByteArray refusing = R"js(
window.YT = { Player: function (id, options) {
    setTimeout(function () { options.events.onError({ data: 150 }); }, 0);
} };
onYouTubeIframeAPIReady();
)js";
    struct Case {
        const char *name;
        int width;
        fake_api::Reply script;
        QString shown;
        bool byKeyboard = false;
    };
    const Case cases[] = {
        {"missing, narrow", 400, fake_api::Reply::text("Not found", "text/plain", 404), QStringLiteral("Check internet connection")},
        {"missing, wide", 1500, fake_api::Reply::text("Not found", "text/plain", 404), QStringLiteral("Check internet connection")},
        {"refused", 480, fake_api::Reply::text(refusing, "text/javascript"), QStringLiteral("Unable to play this class right now.")},
        {"missing, by keyboard", 480, fake_api::Reply::text("Not found", "text/plain", 404),
         QStringLiteral("Check internet connection"), true},
    };
    const QSize size = view->size();
    const auto restore = qScopeGuard([&] { view->resize(size); });
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        service.on("GET", "/yt/iframe_api", row.script);
        view->resize(row.width, size.height());
        appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("ssc-foundation-2026"),
                                               .courseName = QStringLiteral("SSC Foundation 2026"),
                                               .initialTabIndex = 0}));
        ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
        QQuickItem *card = find(QStringLiteral("demoVideoCard"), nullptr, 20000);
        ASSERT_TRUE(tapUntil(card, [] { return appRouter().currentRouteName() == "VideoPlayerRoute"; }));
        ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
        QQuickItem *text = find(QStringLiteral("playbackErrorText"), nullptr, 30000);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), row.shown);

        QQuickItem *back = find(QStringLiteral("playerBackButton"));
        ASSERT_NE(back, nullptr);
        if (row.byKeyboard) {
            // Tab reaches the arrow with its ring; Enter acts on it.
            view->requestActivate();
            for (int step = 0; step < 60 && view->activeFocusItem() != back; ++step) QTest::keyClick(view.get(), Qt::Key_Tab);
            ASSERT_EQ(view->activeFocusItem(), back) << "Tab never reached the back arrow";
            EXPECT_TRUE(back->property("visualFocus").toBool());
            QTest::keyClick(view.get(), Qt::Key_Return);
        }
        // Nothing plays, so there is no place to lose: the page goes at once.
        const auto left = [] { return appRouter().currentRouteName() == "NewBatchDetailsRoute"; };
        ASSERT_TRUE(row.byKeyboard ? waitUntil(left, 20000) : tapUntil(back, left, 20000))
            << "the back arrow did not leave the player";
        EXPECT_FALSE(find(QStringLiteral("zvConfirmTitle"), view->contentItem(), 0));
        ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

// The course overview's demo card by keyboard: Tab reaches it with its ring,
// Enter and Space each play the demo, and a demo, which has no class chat
// (even one whose record says otherwise), asks for no room and no token.
TEST_F(DemoVideoRoad, TheOverviewsDemoCardPlaysByKeyboardWithoutAClassChat)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Space");
        appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("bank-po-sprint"),
                                               .courseName = QStringLiteral("Bank PO Sprint"),
                                               .initialTabIndex = 0}));
        ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
        QQuickItem *card = find(QStringLiteral("demoVideoCard"), nullptr, 20000);
        ASSERT_NE(card, nullptr);
        view->requestActivate();
        for (int step = 0; step < 40 && view->activeFocusItem() != card; ++step) QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_EQ(view->activeFocusItem(), card) << "Tab never reached the demo card";
        EXPECT_TRUE(card->property("visualFocus").toBool());
        QQuickItem *ring = nullptr;
        for (QQuickItem *child : card->childItems())
            if (QLatin1String(child->metaObject()->className()).startsWith(QLatin1String("ZvFocusRing"))) ring = child;
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible()) << "the focus ring shows";

        service.clearRecords();
        QTest::keyClick(view.get(), key);
        ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute")));
        const VideoPlayerRouteArgs *args = appRouter().topPage()->record.argsAs<VideoPlayerRouteArgs>();
        ASSERT_NE(args, nullptr);
        EXPECT_EQ(*args->classId, "demo-bank-1");
        EXPECT_FALSE(args->isChat);

        AppropriateVideoPlayerState *state = playerState();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
        DesktopVideoController *controller = state->controller();
        const double first = controller->position();
        ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > first + 1.0; }, 30000))
            << controller->position();
        // By now the page has long passed its first frame, where a class
        // opens its room.
        EXPECT_TRUE(service.requestsTo("/api/classes/demo-bank-1/realtime-token").isEmpty());
        EXPECT_TRUE(service.requestsTo("/api/classes/demo-bank-1").isEmpty()) << "the room's state";
        EXPECT_TRUE(service.requestsTo("/api/users/me/chat-bans").isEmpty());
        EXPECT_TRUE(ChatProvider::getInstance().roomId().isEmpty());
        EXPECT_FALSE(ChatProvider::getInstance().isChatUnavailable());
        EXPECT_FALSE(find(QStringLiteral("chatRetry"), nullptr, 0));
        // The next key's course page comes over this player, which pauses.
    }
}

// A machine without a sound device: the recorded class plays on, silent,
// whichever outputs the program is told to try (none that exists, ALSA with
// no card, or its own list), and the student sees its picture, no error.
TEST_F(DemoVideoRoad, ARecordedClassPlaysSilentlyWithoutASoundDevice)
{
    for (const char *outputs : {"no-such-output", "alsa", ""}) {
        SCOPED_TRACE(outputs);
        test_env::ScopedEnv audio("ZOLVANI_AUDIO_OUTPUT", *outputs ? std::optional<QByteArray>(outputs) : std::nullopt);
        playDemoVideo(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint"),
                      DemoVideoLink{.id = QStringLiteral("demo-bank-1"), .title = QStringLiteral("Puzzles in ten minutes"),
                                    .url = QStringLiteral("https://media.zolvani.com/demos/bank-po-puzzles/master.m3u8")});
        ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
        AppropriateVideoPlayerState *state = playerState();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
        DesktopVideoController *controller = state->controller();
        ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > 1.0; }, 30000))
            << controller->position() << " " << controller->errorText().toStdString();
        // The sound track is still in play, on whichever output opened.
        char *output = mpv_get_property_string(controller->handle(), "current-ao");
        EXPECT_TRUE(output && *output);
        mpv_free(output);
        auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), nullptr, 0));
        ASSERT_NE(surface, nullptr);
        const QRect area = surface->mapRectToScene(surface->boundingRect()).toAlignedRect();
        EXPECT_TRUE(waitUntil([&] { return picture_checks::colourfulBands(view->grabWindow(), area) >= 4; }, 30000));
        EXPECT_FALSE(controller->hasError());
        EXPECT_FALSE(find(QStringLiteral("playbackErrorView"), nullptr, 0));
        EXPECT_FALSE(find(QStringLiteral("videoErrorOverlay"), nullptr, 0));
    }
}

} // namespace demo_video_road_test
