// A course's free demo in the whole program against the sample service: the
// home's "Watch demo" plays the demo's stream in the class player (its time
// moving), and a YouTube demo whose site player cannot be
// fetched says so in the player with a Retry instead of a black picture.
#include "core/router/app_router.gr.h"
#include "support/held_replies.h"
#include "support/program_fixture.h"
#include "support/web_engine_setup.h"
#include "utils/playback/demo_video.h"
#include "utils/playback/playback_state.h"
#include "utils/video/desktop_video_controller.h"
#include "utils/video/desktop_video_surface.h"
#include "utils/video/video_render_slot.h"
#include "video/picture_checks.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/course_list_view_model.h"
#include "view_model/live_class/chat_provider.h"
#include "view_model/home_view_model.h"

#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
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
    // The engine plays `rate` times as fast. What the checks of a long play
    // wait for is played time, the engine's own clock, so a test waits a
    // fraction of the seconds it would at the student's pace.
    static void playFaster(DesktopVideoController *controller, double rate)
    {
        controller->setRate(rate);
        ASSERT_TRUE(waitUntil([&] { return std::abs(controller->rate() - rate) < 0.01; }));
    }
    // Scrolls the home page until `item` is wholly in view.
    void scrollHomeTo(QQuickItem *item)
    {
        QQuickItem *scroll = find(QStringLiteral("homeScroll"));
        ASSERT_TRUE(scroll && item);
        const auto inView = [&] {
            test_env::scrollContentTo(scroll, test_env::contentTopOf(scroll, item) - 40);
            repaint();
            const qreal y = item->mapToScene(QPointF(0, 0)).y();
            return y >= 0 && y + item->height() <= view->height();
        };
        ASSERT_TRUE(waitUntil([&] { return inView() && inView(); }));
    }

    // The service's playback answer for `classId` is `address`.
    void mintAs(const QString &classId, const QString &address)
    {
        const qint64 expires = QDateTime::currentSecsSinceEpoch() + 3600;
        service.on("GET", QStringLiteral("/api/classes/%1/playback").arg(classId),
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", ""},
                                                     {"data", QJsonObject{{"url", address}, {"expiresAt", expires}}}}));
    }
    // Tab until `item` holds the keys, with its ring showing.
    void tabTo(QQuickItem *item)
    {
        view->requestActivate();
        for (int step = 0; step < 60 && view->activeFocusItem() != item; ++step) QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_EQ(view->activeFocusItem(), item) << "Tab never reached " << item->objectName().toStdString();
        EXPECT_TRUE(item->property("visualFocus").toBool());
    }
    // The player's overlay, saying the video cannot play, with its retry.
    // Opens a course's page on its overview, as a tap on its card would.
    void openCourse(const QString &courseId, const QString &courseName)
    {
        appRouter().push(NewBatchDetailsRoute({.courseId = courseId, .courseName = courseName, .initialTabIndex = 0}));
        ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
    }
    QQuickItem *cannotPlayRetry(int timeoutMs = 30000)
    {
        QQuickItem *retry = find(QStringLiteral("videoRetryButton"), nullptr, timeoutMs);
        if (!retry) return nullptr;
        QQuickItem *text = find(QStringLiteral("videoErrorText"), nullptr, 0);
        EXPECT_TRUE(text && text->property("text").toString() == QStringLiteral("Unable to play this video"));
        QQuickItem *face = retry->property("contentItem").value<QQuickItem *>();
        EXPECT_TRUE(face && face->property("text").toString() == QStringLiteral("Tap to Retry"));
        return retry;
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
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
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
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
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
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint")));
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

// Addresses the class player cannot open, as a service may hand them out:
// each ends in the player's overlay saying the video cannot play, never a
// black box; its retry, reached by Tab, asks again, and the back arrow,
// reached by Tab, leaves without asking whether to leave a class.
TEST_F(DemoVideoRoad, AnAddressThePlayerCannotOpenSaysWhyAndRetriesByKeyboard)
{
    const QString base = service.baseUrl();
    const QByteArray everyRenditionFails = "#EXTM3U\n"
                                           "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360\nhigh/index.m3u8\n"
                                           "#EXT-X-STREAM-INF:BANDWIDTH=300000,RESOLUTION=320x180\nlow/index.m3u8\n";
    const QByteArray oneSegment = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nseg000.ts\n#EXT-X-ENDLIST\n";
    const fake_api::Reply missing = fake_api::Reply::text("Not found", "text/plain", 404);
    struct Served {
        QString path;
        fake_api::Reply reply;
    };
    struct Case {
        const char *name;
        QString address;
        QList<Served> served;
        // The path whose asking shows that the player tried (none: it asks nothing).
        QString asked;
        // The stream answers nothing: the bound on the first picture ends the wait.
        bool silent = false;
    };
    const Case cases[] = {
        {"a scheme of no web address", QStringLiteral("gopher://127.0.0.1/demo.m3u8"), {}, {}},
        {"a file of this machine", QStringLiteral("file:///etc/hostname"), {}, {}},
        {"a bare path", QStringLiteral("demos/intro/master.m3u8"), {}, {}},
        {"missing", base + QStringLiteral("/cdn/missing/master.m3u8"), {{"/cdn/missing/master.m3u8", missing}},
         QStringLiteral("/cdn/missing/master.m3u8")},
        {"not a media file", base + QStringLiteral("/cdn/notes/intro.mp4"),
         {{"/cdn/notes/intro.mp4", fake_api::Reply::text("Chapter 1: divisibility rules.\n", "video/mp4")}},
         QStringLiteral("/cdn/notes/intro.mp4")},
        {"a web page", base + QStringLiteral("/watch?v=ssc2026intro"),
         {{"/watch", fake_api::Reply::text("<!doctype html><html><body><h1>SSC intro</h1></body></html>", "text/html")}},
         QStringLiteral("/watch")},
        {"every rendition fails", base + QStringLiteral("/cdn/renditions/master.m3u8"),
         {{"/cdn/renditions/master.m3u8", fake_api::Reply::text(everyRenditionFails, "application/vnd.apple.mpegurl")},
          {"/cdn/renditions/high/index.m3u8", missing},
          {"/cdn/renditions/low/index.m3u8", missing}},
         QStringLiteral("/cdn/renditions/low/index.m3u8")},
        {"a stream that never answers", base + QStringLiteral("/cdn/silent/index.m3u8"),
         {{"/cdn/silent/index.m3u8", fake_api::Reply::text(oneSegment, "application/vnd.apple.mpegurl")}},
         QStringLiteral("/cdn/silent/seg000.ts"), true},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString classId = QStringLiteral("demo-hostile-%1").arg(++row);
        for (const Served &served : c.served) service.on("GET", served.path, served.reply);
        mintAs(classId, c.address);
        // The silent stream's segment waits for as long as the case lasts.
        fake_api::HeldReplies silent(2);
        ManualClock clock;
        if (c.silent) {
            service.on("GET", c.asked, silent(missing, missing));
            DesktopVideoController::setDefaultClock(&clock);
        }
        const auto restore = qScopeGuard([] { DesktopVideoController::setDefaultClock(nullptr); });
        service.clearRecords();
        playDemoVideo(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint"),
                      DemoVideoLink{.id = classId, .title = QStringLiteral("Puzzles in ten minutes"), .url = c.address});
        ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
        AppropriateVideoPlayerState *state = playerState();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
        DesktopVideoController *controller = state->controller();
        const auto endTheWait = [&](int asked) {
            if (!c.silent) return;
            ASSERT_TRUE(waitUntil([&] { return silent.calls() >= asked; }, 30000));
            EXPECT_EQ(cannotPlayRetry(0), nullptr) << "it says so only once the wait is over";
            clock.advance(DesktopVideoController::kFirstPictureBoundMs);
        };
        ASSERT_NO_FATAL_FAILURE(endTheWait(1));
        QQuickItem *retry = cannotPlayRetry();
        ASSERT_NE(retry, nullptr) << "a black box: " << controller->errorText().toStdString() << " playing "
                                  << controller->isPlaying() << " at " << controller->position();
        EXPECT_FALSE(controller->isPlaying());
        EXPECT_FALSE(find(QStringLiteral("bufferingSpinner"), nullptr, 0)) << "no endless spinner under the reason";
        if (!c.asked.isEmpty()) EXPECT_GE(service.requestsTo(c.asked).size(), 1);

        // Retry by keyboard asks again; the reason comes back with the same failure.
        ASSERT_NO_FATAL_FAILURE(tabTo(retry));
        const qsizetype asked = c.asked.isEmpty() ? 0 : service.requestsTo(c.asked).size();
        QTest::keyClick(view.get(), Qt::Key_Return);
        if (!c.asked.isEmpty())
            ASSERT_TRUE(waitUntil([&] { return service.requestsTo(c.asked).size() > asked; }, 30000));
        ASSERT_NO_FATAL_FAILURE(endTheWait(2));
        ASSERT_NE(cannotPlayRetry(), nullptr);
        EXPECT_EQ(controller->source(), c.address);

        // Nothing plays: the back arrow leaves at once.
        QQuickItem *back = find(QStringLiteral("playerBackButton"));
        ASSERT_NE(back, nullptr);
        ASSERT_NO_FATAL_FAILURE(tabTo(back));
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([] { return appRouter().currentRouteName() == "MainRouteNew"; }, 20000))
            << "the back arrow did not leave the player";
        EXPECT_FALSE(find(QStringLiteral("zvConfirmTitle"), view->contentItem(), 0));
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
        silent.open();
    }
}

// The engine plays on but its picture cannot be drawn (its video output
// gives the surface no frames): the player stops and says so instead of a
// black or frozen picture, and its retry plays again once frames come.
TEST_F(DemoVideoRoad, APictureThatCannotBeDrawnSaysSoInsteadOfABlackBox)
{
    ManualClock clock;
    DesktopVideoController::setDefaultClock(&clock);
    // The player made on this clock is gone before the clock.
    QPointer<DesktopVideoController> made;
    const auto restore = qScopeGuard([&] {
        DesktopVideoController::setDefaultClock(nullptr);
        if (appRouter().currentRouteName() == "VideoPlayerRoute") appRouter().pop();
        EXPECT_TRUE(waitUntil([&] { return made.isNull(); }, 30000));
    });
    // A demo of its own: no other case left a place to resume it from near its end.
    playDemoVideo(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint"),
                  DemoVideoLink{.id = QStringLiteral("demo-undrawn"), .title = QStringLiteral("Puzzles in ten minutes"),
                                .url = QStringLiteral("https://media.zolvani.com/demos/bank-po-puzzles/master.m3u8")});
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
    DesktopVideoController *controller = state->controller();
    made = controller;
    auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), nullptr, 30000));
    ASSERT_NE(surface, nullptr);
    // Past the engine's start, where its picture and sound are in step.
    ASSERT_TRUE(waitUntil([&] { return surface->hasFrame() && controller->isPlaying() && controller->position() > 1.0; }, 60000))
        << controller->position();
    EXPECT_EQ(cannotPlayRetry(0), nullptr);

    // The picture goes where the surface cannot show it. The engine either
    // plays on undrawn or holds its time with the output that takes no
    // frames; while its time stands, the player's clock goes on.
    mpv_set_property_string(controller->handle(), "vo", "null");
    double seen = controller->position();
    ASSERT_TRUE(waitUntil([&] {
        if (controller->hasError()) return true;
        if (controller->position() == seen && controller->isPlaying() && !controller->isBuffering())
            clock.advance(DesktopVideoController::kStandstillMs / 4);
        seen = controller->position();
        return false;
    }, 120000)) << "at " << controller->position() << " playing " << controller->isPlaying();
    QQuickItem *retry = cannotPlayRetry();
    ASSERT_NE(retry, nullptr) << "at " << controller->position() << " playing " << controller->isPlaying();
    EXPECT_FALSE(controller->isPlaying()) << "a class that cannot be seen does not play on unseen";
    const double stoppedAt = controller->position();

    // Frames reach the surface again: Retry plays on from there, drawn.
    mpv_set_property_string(controller->handle(), "vo", "libmpv");
    ASSERT_NO_FATAL_FAILURE(tabTo(retry));
    const quint64 frames = controller->renderSlot()->framesDrawn();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !controller->hasError() && controller->isPlaying() && controller->position() > stoppedAt + 1.0; }, 30000))
        << controller->position() << " " << controller->errorText().toStdString();
    EXPECT_TRUE(waitUntil([&] { return controller->renderSlot()->framesDrawn() > frames; }, 30000));
    EXPECT_FALSE(controller->hasError());
    EXPECT_FALSE(find(QStringLiteral("videoErrorOverlay"), nullptr, 0));
}

// A class of still slides shows a new picture only every few seconds while
// its sound goes on: a picture held that long is drawn, not undrawn, and the
// class plays on past its next slide without the overlay.
TEST_F(DemoVideoRoad, AClassOfStillSlidesPlaysOnWithoutAnAlarm)
{
    QFile clip(test_paths::binary("/" ZV_SAMPLE_MEDIA "/slides/lecture.mp4"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    service.on("GET", "/cdn/slides/lecture.mp4", fake_api::Reply::text(clip.readAll(), "video/mp4"));
    const QString address = service.baseUrl() + QStringLiteral("/cdn/slides/lecture.mp4");
    mintAs(QStringLiteral("demo-slides"), address);
    playDemoVideo(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint"),
                  DemoVideoLink{.id = QStringLiteral("demo-slides"), .title = QStringLiteral("Puzzles in ten minutes"), .url = address});
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
    DesktopVideoController *controller = state->controller();
    auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), nullptr, 30000));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(waitUntil([&] { return surface->hasFrame() && controller->isPlaying(); }, 30000))
        << controller->errorText().toStdString();
    ASSERT_NO_FATAL_FAILURE(playFaster(controller, 3.0));
    // Past the second slide's change: two pictures each held for eight seconds.
    ASSERT_TRUE(waitUntil([&] { return controller->hasError() || controller->position() > 17.0; }, 60000))
        << controller->position();
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString() << " at " << controller->position();
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_GE(controller->renderSlot()->framesDrawn(), 3u);
    EXPECT_EQ(cannotPlayRetry(0), nullptr);
}

// A signed address refused at its first open (it expired on the way) is the
// host's to mend with a fresh one, however long the service takes to mint it:
// the bound on a first picture does not say the video cannot play meanwhile,
// and the fresh address plays without the overlay.
TEST_F(DemoVideoRoad, ARefusedAddressWaitsForItsFreshOneWithoutTheOverlay)
{
    QFile clip(test_paths::binary("/" ZV_SAMPLE_MEDIA "/slides/lecture.mp4"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    service.on("GET", "/cdn/fresh/lecture.mp4", fake_api::Reply::text(clip.readAll(), "video/mp4"));
    service.on("GET", "/cdn/expired/lecture.mp4", fake_api::Reply::text("Forbidden", "text/plain", 403));
    const QString base = service.baseUrl();
    const auto answer = [](const QString &address) {
        return fake_api::Reply::json(QJsonObject{
            {"state", 200}, {"msg", ""},
            {"data", QJsonObject{{"url", address}, {"expiresAt", QDateTime::currentSecsSinceEpoch() + 3600}}}});
    };
    // The first mint answers the expired address; the fresh one waits for the test.
    auto mints = std::make_shared<std::atomic<int>>(0);
    auto gate = std::make_shared<QSemaphore>(0);
    const auto release = qScopeGuard([gate] { gate->release(1 << 20); });
    const fake_api::Reply expired = answer(base + QStringLiteral("/cdn/expired/lecture.mp4"));
    const fake_api::Reply fresh = answer(base + QStringLiteral("/cdn/fresh/lecture.mp4"));
    service.on("GET", "/api/classes/demo-expired/playback", [=](const fake_api::RecordedRequest &) {
        if (mints->fetch_add(1) == 0) return expired;
        gate->acquire();
        return fresh;
    });
    ManualClock clock;
    DesktopVideoController::setDefaultClock(&clock);
    // The player made on this clock is gone before the clock.
    QPointer<DesktopVideoController> made;
    const auto restore = qScopeGuard([&] {
        DesktopVideoController::setDefaultClock(nullptr);
        if (appRouter().currentRouteName() == "VideoPlayerRoute") appRouter().pop();
        EXPECT_TRUE(waitUntil([&] { return made.isNull(); }, 30000));
    });

    playDemoVideo(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint"),
                  DemoVideoLink{.id = QStringLiteral("demo-expired"), .title = QStringLiteral("Puzzles in ten minutes"),
                                .url = base + QStringLiteral("/cdn/expired/lecture.mp4")});
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
    DesktopVideoController *controller = state->controller();
    made = controller;
    ASSERT_TRUE(waitUntil([&] { return mints->load() >= 2; }, 30000)) << "the refusal asked for no fresh address";
    EXPECT_GE(service.requestsTo(QStringLiteral("/cdn/expired/lecture.mp4")).size(), 1);

    // The fresh address is slow in coming: longer than a first picture may take.
    clock.advance(DesktopVideoController::kFirstPictureBoundMs);
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_FALSE(state->cannotPlay());
    EXPECT_EQ(cannotPlayRetry(0), nullptr);

    gate->release(1 << 20);
    ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > 1.0; }, 30000))
        << controller->errorText().toStdString();
    EXPECT_EQ(controller->source(), base + QStringLiteral("/cdn/fresh/lecture.mp4"));
    EXPECT_FALSE(controller->hasError());
    EXPECT_EQ(cannotPlayRetry(0), nullptr);
}

// A quality chosen while the class plays, each way and back: the picture
// goes on in the new one, drawn, and nothing says it cannot play.
TEST_F(DemoVideoRoad, AQualitySwitchWhilePlayingKeepsThePictureDrawn)
{
    playDemoVideo(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint"),
                  DemoVideoLink{.id = QStringLiteral("demo-quality"), .title = QStringLiteral("Puzzles in ten minutes"),
                                .url = QStringLiteral("https://media.zolvani.com/demos/bank-po-puzzles/master.m3u8")});
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
    DesktopVideoController *controller = state->controller();
    auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), nullptr, 30000));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(waitUntil([&] { return surface->hasFrame() && controller->isPlaying() && controller->qualities().size() >= 2; }, 30000));
    ASSERT_NO_FATAL_FAILURE(playFaster(controller, 2.0));
    for (const int height : {controller->qualities().last(), controller->qualities().first(), 0}) {
        SCOPED_TRACE(height);
        controller->selectQuality(height);
        const double from = controller->position();
        const quint64 frames = controller->renderSlot()->framesDrawn();
        ASSERT_TRUE(waitUntil([&] { return controller->hasError() || controller->position() > from + 7.0; }, 60000))
            << controller->position() << " from " << from;
        // From where the student was: a switch that leaps ahead soon leaves the class at its end.
        EXPECT_LT(controller->position(), from + 12.0) << "it leapt ahead from " << from;
        EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
        EXPECT_GT(controller->renderSlot()->framesDrawn(), frames);
        EXPECT_EQ(cannotPlayRetry(0), nullptr);
    }
}

// The window hidden or minimised while a class plays, then shown again: no
// picture is drawn meanwhile, yet nothing says it cannot be drawn, and the
// class plays on drawn once the window is back.
TEST_F(DemoVideoRoad, AWindowHiddenWhilePlayingRaisesNoFalseAlarm)
{
    playDemoVideo(QStringLiteral("bank-po-sprint"), QStringLiteral("Bank PO Sprint"),
                  DemoVideoLink{.id = QStringLiteral("demo-hidden"), .title = QStringLiteral("Puzzles in ten minutes"),
                                .url = QStringLiteral("https://media.zolvani.com/demos/bank-po-puzzles/master.m3u8")});
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
    DesktopVideoController *controller = state->controller();
    auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), nullptr, 30000));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(waitUntil([&] { return surface->hasFrame() && controller->isPlaying(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(playFaster(controller, 3.0));
    const auto shown = qScopeGuard([&] { view->showNormal(); });
    for (const bool minimise : {false, true}) {
        SCOPED_TRACE(minimise ? "minimised" : "hidden");
        const double from = controller->position();
        if (minimise) view->showMinimized();
        else view->hide();
        // Hidden, it either pauses or plays on unseen: neither is a picture that cannot be drawn.
        ASSERT_TRUE(waitUntil([&] {
            return controller->hasError() || !controller->isPlaying()
                || controller->position() > from + DesktopVideoController::kUndrawnPlaySeconds + 2.0;
        }, 60000));
        EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
        view->showNormal();
        view->requestActivate();
        ASSERT_TRUE(waitUntil([&] { return view->isExposed(); }, 20000));
        const double back = controller->position();
        const quint64 frames = controller->renderSlot()->framesDrawn();
        ASSERT_TRUE(waitUntil([&] { return controller->hasError() || (controller->isPlaying() && controller->position() > back + 6.0); }, 60000))
            << controller->position() << " playing " << controller->isPlaying();
        EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
        EXPECT_GT(controller->renderSlot()->framesDrawn(), frames);
        EXPECT_EQ(cannotPlayRetry(0), nullptr);
    }
}

// The SSC course's intro plays in the course page's header; given an address
// the player cannot open (the site's watch page), the header shows why at
// once rather than a black picture behind the banner.
TEST_F(DemoVideoRoad, TheSscIntroPlaysAndAnIntroThatCannotSaysWhy)
{
    for (const bool openable : {true, false}) {
        SCOPED_TRACE(openable ? "its stream" : "a web page");
        if (!openable) {
            service.on("GET", "/watch", fake_api::Reply::text("<!doctype html><html><body>Welcome</body></html>", "text/html"));
            mintAs(QStringLiteral("intro-ssc"), service.baseUrl() + QStringLiteral("/watch?v=ssc2026intro"));
        }
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        QQuickItem *play = find(QStringLiteral("introPlayButton"), nullptr, 20000);
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(tapUntil(play, [&] { return find(QStringLiteral("appropriateVideoPlayer"), nullptr, 0) != nullptr; }));
        QQuickItem *player = find(QStringLiteral("appropriateVideoPlayer"));
        auto *state = player->findChild<AppropriateVideoPlayerState *>();
        ASSERT_NE(state, nullptr);
        EXPECT_FALSE(state->isYoutube());
        ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
        DesktopVideoController *controller = state->controller();
        if (openable) {
            ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > 1.0; }, 30000))
                << controller->errorText().toStdString();
            auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), player, 30000));
            ASSERT_NE(surface, nullptr);
            EXPECT_TRUE(waitUntil([&] { return surface->hasFrame(); }, 30000));
            EXPECT_FALSE(controller->hasError());
            EXPECT_EQ(cannotPlayRetry(0), nullptr);
        } else {
            QQuickItem *retry = cannotPlayRetry();
            ASSERT_NE(retry, nullptr);
            // The banner and its spinner make way for the reason.
            EXPECT_FALSE(find(QStringLiteral("introLoading"), nullptr, 0));
            const qsizetype asked = service.requestsTo(QStringLiteral("/watch")).size();
            ASSERT_TRUE(tapUntil(retry, [&] { return service.requestsTo(QStringLiteral("/watch")).size() > asked; }, 30000));
            EXPECT_NE(cannotPlayRetry(), nullptr);
        }
        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

// The course page's intro by keyboard alone, in a narrow window scrolled
// past its banner and in a wide one: Tab reaches its play button (the page
// brings it back into view, its ring showing), Enter or Space plays it; an
// intro that cannot play shows its reason, whose retry Tab reaches too.
TEST_F(DemoVideoRoad, TheIntroPlaysByKeyboardAlone)
{
    struct Case {
        const char *name;
        int width;
        Qt::Key press;
        bool openable;
    };
    const Case cases[] = {
        {"narrow, by Enter", 400, Qt::Key_Return, true},
        {"wide, by Space", 1300, Qt::Key_Space, true},
        {"narrow, a web page, by Space", 400, Qt::Key_Space, false},
    };
    const QSize size = view->size();
    const auto restore = qScopeGuard([&] { view->resize(size); });
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        if (!row.openable) {
            service.on("GET", "/watch", fake_api::Reply::text("<!doctype html><html><body>Welcome</body></html>", "text/html"));
            mintAs(QStringLiteral("intro-ssc"), service.baseUrl() + QStringLiteral("/watch?v=ssc2026intro"));
        }
        view->resize(row.width, 760);
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        QQuickItem *play = find(QStringLiteral("introPlayButton"), nullptr, 20000);
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(waitUntil([&] { return play->isVisible(); }, 20000));
        EXPECT_EQ(play->property("semanticLabel").toString(), QStringLiteral("Play intro video"));
        if (row.width < 900) {
            // The student has read on below the banner, as far as the page
            // goes: one just come may not be laid out yet, and a scroll past
            // its end is none a student can make.
            QQuickItem *scroll = find(QStringLiteral("coursePageScroll"));
            ASSERT_NE(scroll, nullptr);
            ASSERT_TRUE(waitUntil([&] {
                test_env::scrollContentTo(scroll, scroll->height());
                return play->mapToScene(QPointF(0, play->height())).y() <= 0;
            }));
        }
        ASSERT_NO_FATAL_FAILURE(tabTo(play));
        ASSERT_TRUE(waitUntil([&] {
            const QRectF at = play->mapRectToScene(play->boundingRect());
            return at.top() >= 0 && at.bottom() <= view->height();
        })) << "the page follows the keys to the play button";
        QTest::keyClick(view.get(), row.press);
        ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("appropriateVideoPlayer"), nullptr, 0) != nullptr; }, 20000));
        auto *state = find(QStringLiteral("appropriateVideoPlayer"))->findChild<AppropriateVideoPlayerState *>();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
        DesktopVideoController *controller = state->controller();
        if (row.openable) {
            ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > 1.0; }, 30000))
                << controller->errorText().toStdString();
            EXPECT_EQ(cannotPlayRetry(0), nullptr);
        } else {
            QQuickItem *retry = cannotPlayRetry();
            ASSERT_NE(retry, nullptr);
            ASSERT_NO_FATAL_FAILURE(tabTo(retry));
            const qsizetype asked = service.requestsTo(QStringLiteral("/watch")).size();
            QTest::keyClick(view.get(), Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/watch")).size() > asked; }, 30000));
            EXPECT_NE(cannotPlayRetry(), nullptr);
        }
        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

// Once Enter or Space plays the intro, its play button hides: the keys stay
// with the intro, its ring showing, so Space pauses and plays it and the next
// Tab goes on through the page from the banner rather than from the top.
TEST_F(DemoVideoRoad, TheIntroKeepsTheKeysOnceItPlaysByKeyboard)
{
    for (const Qt::Key press : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(press == Qt::Key_Return ? "Enter" : "Space");
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        QQuickItem *play = find(QStringLiteral("introPlayButton"), nullptr, 20000);
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(waitUntil([&] { return play->isVisible(); }, 20000));
        ASSERT_NO_FATAL_FAILURE(tabTo(play));
        QTest::keyClick(view.get(), press);
        ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("appropriateVideoPlayer"), nullptr, 0) != nullptr; }, 20000));
        EXPECT_FALSE(play->isVisible());

        QQuickItem *keys = find(QStringLiteral("introPlayerFocus"));
        ASSERT_NE(keys, nullptr);
        QQuickItem *holder = view->activeFocusItem();
        ASSERT_NE(holder, nullptr) << "the keys went nowhere";
        EXPECT_TRUE(holder == keys || keys->isAncestorOf(holder)) << holder->metaObject()->className();
        EXPECT_TRUE(keys->property("visualFocus").toBool());
        QQuickItem *ring = nullptr;
        for (QQuickItem *child : keys->childItems())
            if (QLatin1String(child->metaObject()->className()).startsWith(QLatin1String("ZvFocusRing"))) ring = child;
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible()) << "the ring shows where the keys are";

        // The keys reach the intro's own player: Space pauses it and plays it on.
        auto *state = find(QStringLiteral("appropriateVideoPlayer"))->findChild<AppropriateVideoPlayerState *>();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
        DesktopVideoController *controller = state->controller();
        ASSERT_TRUE(waitUntil([&] { return controller->isPlaying() && controller->position() > 0.5; }, 30000))
            << controller->errorText().toStdString();
        QTest::keyClick(view.get(), Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return !controller->isPlaying(); }, 20000)) << "Space did not pause the intro";
        QTest::keyClick(view.get(), Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return controller->isPlaying(); }, 20000)) << "Space did not play the intro on";

        // Tab goes on from the banner. What follows it is read now: rows of
        // the page made since the intro started may stand between.
        QQuickItem *next = view->activeFocusItem()->nextItemInFocusChain(true);
        ASSERT_NE(next, nullptr);
        QTest::keyClick(view.get(), Qt::Key_Tab);
        EXPECT_EQ(view->activeFocusItem(), next) << "Tab started again from the top";
        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }

    // The intro's address is refused: the page goes back to its banner, and
    // the keys to the play button that shows again, its ring showing.
    service.on("GET", "/api/classes/intro-ssc/playback", fake_api::Reply::text("Forbidden", "text/plain", 403));
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    QQuickItem *play = find(QStringLiteral("introPlayButton"), nullptr, 20000);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(waitUntil([&] { return play->isVisible(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(tabTo(play));
    service.clearRecords();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/classes/intro-ssc/playback")).isEmpty(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return play->isVisible() && !find(QStringLiteral("appropriateVideoPlayer"), nullptr, 0); }, 30000));
    EXPECT_EQ(view->activeFocusItem(), play);
    EXPECT_TRUE(play->property("visualFocus").toBool());
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// A narrow course page read on below its playing intro: the banner lies out
// of sight, where nothing draws its picture, yet the intro is not a picture
// that cannot be drawn; it plays on, and shows again when scrolled back.
TEST_F(DemoVideoRoad, AnIntroScrolledOutOfSightPlaysOnWithoutAnAlarm)
{
    const QSize size = view->size();
    const auto restore = qScopeGuard([&] { view->resize(size); });
    view->resize(400, 760);
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    QQuickItem *play = find(QStringLiteral("introPlayButton"), nullptr, 20000);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(tapUntil(play, [&] { return find(QStringLiteral("appropriateVideoPlayer"), nullptr, 0) != nullptr; }));
    auto *state = find(QStringLiteral("appropriateVideoPlayer"))->findChild<AppropriateVideoPlayerState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->controller() != nullptr; }, 30000)) << state->errorMessage().toStdString();
    DesktopVideoController *controller = state->controller();
    auto *surface = qobject_cast<DesktopVideoSurface *>(find(QStringLiteral("videoSurface"), nullptr, 30000));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(waitUntil([&] { return surface->hasFrame() && controller->isPlaying(); }, 30000))
        << controller->errorText().toStdString();

    QQuickItem *scroll = find(QStringLiteral("coursePageScroll"));
    ASSERT_NE(scroll, nullptr);
    const auto outOfSight = [&] { return surface->mapToScene(QPointF(0, surface->height())).y() <= 0; };
    ASSERT_TRUE(waitUntil([&] {
        scroll->setProperty("contentY", scroll->height());
        return outOfSight();
    }));
    ASSERT_NO_FATAL_FAILURE(playFaster(controller, 3.0));
    const double from = controller->position();
    const double past = from + DesktopVideoController::kUndrawnPlaySeconds + 2.0;
    ASSERT_TRUE(waitUntil([&] { return controller->hasError() || !outOfSight() || controller->position() > past; }, 60000))
        << controller->position();
    EXPECT_TRUE(outOfSight());
    EXPECT_FALSE(controller->hasError()) << controller->errorText().toStdString();
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_EQ(cannotPlayRetry(0), nullptr);

    // Back in sight, its picture is drawn again.
    const quint64 frames = controller->renderSlot()->framesDrawn();
    scroll->setProperty("contentY", 0);
    EXPECT_TRUE(waitUntil([&] { return controller->renderSlot()->framesDrawn() > frames; }, 30000));
    EXPECT_FALSE(controller->hasError());
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// The sample railway course's free demo was never fully uploaded (its
// stream names renditions that are not there): its card on the course page
// opens the player, which says it cannot play; Retry asks for the stream
// again, and the back arrow leaves for the course page at once.
TEST_F(DemoVideoRoad, TheSampleRailwayDemoThatCannotPlaySaysWhyRetriesAndLeaves)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("railway-free-starter"), QStringLiteral("Railway Starter (Free)")));
    QQuickItem *card = find(QStringLiteral("demoVideoCard"), nullptr, 20000);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitUntil([&] { return card->isVisible(); }, 20000));
    ASSERT_TRUE(tapUntil(card, [] { return appRouter().currentRouteName() == "VideoPlayerRoute"; }));
    EXPECT_EQ(*appRouter().topPage()->record.argsAs<VideoPlayerRouteArgs>()->classId, "demo-rail-1");

    AppropriateVideoPlayerState *state = playerState();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->isYoutube());
    QQuickItem *retry = cannotPlayRetry();
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(state->controller(), nullptr);
    EXPECT_FALSE(state->controller()->isPlaying());
    const auto streamAsks = [&] {
        qsizetype n = 0;
        for (const fake_api::RecordedRequest &r : service.requests())
            if (r.path.endsWith(QLatin1String("/media/unfinished/master.m3u8"))) ++n;
        return n;
    };
    const auto renditionAsks = [&] {
        qsizetype n = 0;
        for (const fake_api::RecordedRequest &r : service.requests())
            if (r.path.contains(QLatin1String("/media/unfinished/")) && r.path.endsWith(QLatin1String("/index.m3u8"))
                && r.answeredStatus == 404)
                ++n;
        return n;
    };
    EXPECT_GE(streamAsks(), 1);
    EXPECT_GE(renditionAsks(), 1) << "the player looked for the renditions";
    EXPECT_FALSE(find(QStringLiteral("playerFingerprint"), nullptr, 0)) << "nothing drawn over the reason and its retry";

    const qsizetype asked = streamAsks();
    ASSERT_TRUE(tapUntil(retry, [&] { return streamAsks() > asked; }, 30000));
    ASSERT_NE(cannotPlayRetry(), nullptr);
    EXPECT_FALSE(state->controller()->isPlaying());
    EXPECT_FALSE(find(QStringLiteral("playerFingerprint"), nullptr, 0));

    QQuickItem *back = find(QStringLiteral("playerBackButton"));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(tapUntil(back, [] { return appRouter().currentRouteName() == "NewBatchDetailsRoute"; }, 20000));
    EXPECT_FALSE(find(QStringLiteral("zvConfirmTitle"), view->contentItem(), 0)) << "no question about leaving a class";
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

} // namespace demo_video_road_test
