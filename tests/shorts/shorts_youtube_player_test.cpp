// A YouTube short in the site's embedded player, in the real web engine,
// with a stand-in for the site's player script served on loopback: a video
// of one second that reports playing (1), ended (0) and cued (5).
#include "../design/qml_support.h"
#include "support/fake_api_service.h"
#include "support/web_engine_setup.h"

#include "core/router/page_route_observer.h"
#include "screens/shorts/shorts_youtube_player_state.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace shorts_youtube_player_test {

const QByteArray kFakeApi = R"js(
window.YT = { Player: function (id, options) {
    var self = this, state = -1, time = 0, end = null;
    function report(s) { state = s; options.events.onStateChange({ data: s }); }
    self.playVideo = function () {
        if (state === 0) time = 0;
        report(1);
        clearTimeout(end);
        end = setTimeout(function () { time = 1; report(0); }, 1000);
    };
    self.pauseVideo = function () { clearTimeout(end); report(2); };
    self.mute = function () {}; self.unMute = function () {};
    self.getCurrentTime = function () { return time; };
    self.getDuration = function () { return 1; };
    setTimeout(function () {
        options.events.onReady();
        if (options.playerVars.autoplay) self.playVideo(); else report(5);
    }, 0);
} };
onYouTubeIframeAPIReady();
)js";

TEST(ShortsYoutubeLinks, TheSitePlayerTakesTheSiteLinksOnly)
{
    // The host decides as well as the path: the same /shorts/ path and id pass on youtube.com and
    // are refused on vimeo.com. A bare eleven-character id is taken too.
    const QList<std::pair<const char *, bool>> cases{
        {"dQw4w9WgXcQ", true},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true},
        {"https://youtu.be/dQw4w9WgXcQ", true},
        {"https://www.youtube.com/shorts/dQw4w9WgXcQ", true},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ", true},
        {"https://www.youtube.com/live/dQw4w9WgXcQ", true},
        {"https://www.youtube.com/v/dQw4w9WgXcQ", true},
        {"https://vimeo.com/shorts/dQw4w9WgXcQ", false},
        {"https://cdn.example.com/shorts/clip.mp4", false},
        {"", false},
    };
    for (const auto &[link, handled] : cases)
        EXPECT_EQ(ShortsYoutubePlayerState::handles(QString::fromLatin1(link)), handled) << link;
}

class ShortsYoutubePlayerTest : public testing::Test {
protected:
    // The service is shared by the suite, and both routes are set before a window can ask for
    // them.
    static void SetUpTestSuite()
    {
        service = new fake_api::FakeApiService;
        service->on("GET", "/yt/iframe_api", fake_api::Reply::text(kFakeApi, "text/javascript"));
        // A real JPEG is made in memory so that the cover has something to decode. 90 by 160 has
        // the same 9:16 shape as the 360 by 640 window.
        QImage thumb(90, 160, QImage::Format_RGB32);
        thumb.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        thumb.save(&buffer, "JPEG");
        service->on("GET", "/thumbs/dQw4w9WgXcQ/hqdefault.jpg", fake_api::Reply::text(jpeg, "image/jpeg"));
    }
    static void TearDownTestSuite() { delete service; }

    // Builds the player from QML text with its script and thumbnail pointed at the loopback
    // service. An ASSERT in here leaves this helper alone and not the calling test. The two
    // connections are made after the window exists, so commands and starts hold what is emitted
    // from then on.
    void make(bool active)
    {
        window = std::make_unique<QmlWindow>(
            "import QtQuick\nimport Zolvani\nShortsYoutubePlayer {\n url: \"https://www.youtube.com/shorts/dQw4w9WgXcQ\"\n"
            " active: " + QByteArray(active ? "true" : "false") + "\n apiScript: \"" + service->baseUrl().toUtf8()
                + "/yt/iframe_api\"\n thumbnail: \"" + service->baseUrl().toUtf8() + "/thumbs/dQw4w9WgXcQ/hqdefault.jpg\"\n}",
            QSize(360, 640));
        ASSERT_TRUE(window->root);
        holder = window->root->findChild<ShortsYoutubePlayerState *>();
        ASSERT_TRUE(holder);
        // The holder learns which page it sits on. The tests later name the same page as the one
        // being covered or shown again.
        holder->updateDependencies(page, QString(), nullptr);
        QObject::connect(holder, &ShortsYoutubePlayerState::command, [this](const QString &c) { commands.append(c); });
        QObject::connect(holder, &ShortsYoutubePlayerState::started, [this] { ++starts; });
    }
    // value(0) gives null while no such item exists, so this can be polled during loading.
    QQuickItem *site() const
    {
        return findItems(qobject_cast<QQuickItem *>(window->root), QStringLiteral("siteVideoPlayer")).value(0);
    }
    QQuickItem *cover() const
    {
        return findItems(qobject_cast<QQuickItem *>(window->root), QStringLiteral("shortsYoutubeCover")).value(0);
    }
    // A missing item counts as not playing.
    bool sitePlaying() const { return site() && site()->property("playing").toBool(); }
    // Spins the event loop, which the web engine needs to make progress, and returns as soon as
    // the condition holds. The 30 seconds are the limit for a slow engine start.
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 30000); }

    static inline fake_api::FakeApiService *service = nullptr;
    RouteInfo page{.name = QStringLiteral("ShortsRoute"), .key = 9201};
    RouteInfo over{.name = QStringLiteral("CurrentAffairsRoute"), .key = 9202};
    std::unique_ptr<QmlWindow> window;
    ShortsYoutubePlayerState *holder = nullptr;
    QStringList commands;
    int starts = 0;
};

TEST_F(ShortsYoutubePlayerTest, AWantedShortLoopsAtItsEndAndTheCoverLeavesAfterTheFirstPlaying)
{
    make(true);
    ASSERT_TRUE(cover());
    EXPECT_DOUBLE_EQ(cover()->opacity(), 1.0);
    ASSERT_TRUE(waitFor([&] { return !service->requestsTo("/thumbs/dQw4w9WgXcQ/hqdefault.jpg").isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return holder->startedSeen(); }));
    // Ended: the player asks the site to play it again.
    ASSERT_TRUE(waitFor([&] { return commands.count(QStringLiteral("play")) >= 2; }));
    EXPECT_TRUE(waitFor([&] { return sitePlaying(); }));
    // The replay makes the site report playing a second time, yet started is emitted once for the
    // short.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(waitFor([&] { return cover()->opacity() == 0.0 && !cover()->isVisible(); }));
    EXPECT_TRUE(holder->progress().isValid());
}

TEST_F(ShortsYoutubePlayerTest, ACuedShortWaitsForThePageAndACoveringPageStopsItsReplay)
{
    make(false);
    // Cued without the page's wish: nothing plays and the cover stays.
    ASSERT_TRUE(waitFor([&] { return site() && site()->property("ready").toBool(); }));
    // Muting may send a command of its own, so the next check looks for play by name and not for
    // an empty list.
    holder->mute();
    EXPECT_FALSE(commands.contains(QStringLiteral("play")));
    EXPECT_FALSE(holder->startedSeen());
    EXPECT_FALSE(holder->progress().isValid());
    EXPECT_DOUBLE_EQ(cover()->opacity(), 1.0);

    holder->play();
    ASSERT_TRUE(waitFor([&] { return holder->startedSeen() && sitePlaying(); }));

    // Covered: paused; the site playing on its own is paused again.
    pageRouteObserver().didPush(over, &page);
    ASSERT_TRUE(waitFor([&] { return !sitePlaying(); }));
    // Counted after the pause has taken hold, so a later play command would show as a difference.
    const int plays = commands.count(QStringLiteral("play"));
    // Starts the site directly, past the holder, so the start itself adds no play command.
    QMetaObject::invokeMethod(site(), "play");
    // Two pauses are expected: one for the covering page and one in answer to the site's own
    // start.
    ASSERT_TRUE(waitFor([&] { return commands.count(QStringLiteral("pause")) >= 2 && !sitePlaying(); }));
    EXPECT_EQ(commands.count(QStringLiteral("play")), plays) << "no replay while covered";

    // Shown again: it plays, since the page still wants it.
    pageRouteObserver().didPop(over, &page);
    ASSERT_TRUE(waitFor([&] { return sitePlaying(); }));
    // The page no longer wants it: a covering page and its leaving keep it paused.
    holder->pause();
    ASSERT_TRUE(waitFor([&] { return !sitePlaying(); }));
    // The push and pop below follow each other without a wait, and the count must be the same
    // after both.
    const int playsBefore = commands.count(QStringLiteral("play"));
    pageRouteObserver().didPush(over, &page);
    pageRouteObserver().didPop(over, &page);
    EXPECT_EQ(commands.count(QStringLiteral("play")), playsBefore);
    EXPECT_EQ(starts, 1);
}

TEST(ShortsYoutubeNoId, WithoutAVideoIdEveryOperationDoesNothing)
{
    // The holder runs without a window or QML engine, so the test sets the properties and then
    // calls componentComplete() itself, in the order QML would.
    ShortsYoutubePlayerState holder;
    holder.setUrl(QStringLiteral("https://www.youtube.com/shorts/"));
    holder.setActive(true);
    holder.componentComplete();
    QSignalSpy commands(&holder, &ShortsYoutubePlayerState::command);
    holder.play();
    holder.pause();
    holder.mute();
    holder.unmute();
    // Even a playing report from the site must not produce a command or a valid progress when
    // there is no id.
    holder.onSiteState(ShortsYoutubePlayerState::Playing);
    EXPECT_EQ(commands.size(), 0);
    EXPECT_TRUE(holder.videoId().isEmpty());
    EXPECT_FALSE(holder.progress().isValid());
}

} // namespace shorts_youtube_player_test
