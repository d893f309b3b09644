// A YouTube class in the site's embedded player, in the real web engine,
// with a stand-in for the site's player script served on loopback: the
// element reads its time and plays, pauses and seeks it.
#include "../design/qml_support.h"
#include "support/fake_api_service.h"
#include "support/web_engine_setup.h"
#include "utils/playback/playback_state.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace site_player_test {

// The parts of the site's player API the page uses; its clock runs four times
// a second while playing.
const QByteArray kFakeApi = R"js(
window.YT = { Player: function (id, options) {
    var self = this, state = -1, time = options.playerVars.start || 0;
    function report(s) { state = s; options.events.onStateChange({ data: s }); }
    self.playVideo = function () { report(1); };
    self.pauseVideo = function () { report(2); };
    self.seekTo = function (seconds) { time = seconds; };
    self.getCurrentTime = function () { return time; };
    setInterval(function () { if (state === 1) time += 0.25; }, 250);
    setTimeout(function () { options.events.onReady(); if (options.playerVars.autoplay) self.playVideo(); }, 0);
} };
onYouTubeIframeAPIReady();
)js";

TEST(SitePlayer, TheElementDrivesAYoutubeClassAndReadsItsTime)
{
    fake_api::FakeApiService service;
    service.on("GET", "/yt/iframe_api", fake_api::Reply::text(kFakeApi, "text/javascript"));
    QmlWindow window("import QtQuick\nimport Zolvani\nAppropriateVideoPlayer {\n"
                     " classId: \"yt-1\"; courseId: \"course-1\"\n"
                     " videoUrl: \"https://youtu.be/dQw4w9WgXcQ\"\n"
                     " initialPositionMs: 20000\n"
                     " siteApiScript: \"" + service.baseUrl().toUtf8() + "/yt/iframe_api\"\n}",
                     QSize(640, 360));
    ASSERT_TRUE(window.root);
    auto *state = window.root->findChild<AppropriateVideoPlayerState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->isYoutube());

    // Autoplay from the start position; the time is read as it goes.
    const auto site = [&] { return findItems(qobject_cast<QQuickItem *>(window.root), QStringLiteral("siteVideoPlayer")).value(0); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->currentPositionSeconds() >= 21; }, 30000))
        << state->currentPositionSeconds() << " site " << (site() ? 1 : 0) << " ready " << (site() ? site()->property("ready").toBool() : false)
        << " requests " << service.requestsTo("/yt/iframe_api").size();
    EXPECT_TRUE(state->isPlaying());

    // A note's "Go to".
    state->seekTo(305000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->currentPositionSeconds() >= 305; }, 20000));
    EXPECT_LT(state->currentPositionSeconds(), 300 + 10);

    // Paused (a covering page, the background): the site's player stops and says so.
    QSignalSpy paused(state, &AppropriateVideoPlayerState::paused);
    state->pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isPlaying(); }, 20000));
    QTest::qWait(1500);
    const int stoppedAt = state->currentPositionSeconds();
    QTest::qWait(1500);
    EXPECT_EQ(state->currentPositionSeconds(), stoppedAt) << "the site's player went on";
    EXPECT_EQ(paused.size(), 1);

    state->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->isPlaying() && state->currentPositionSeconds() > stoppedAt; }, 20000));
}

// A YouTube class the site's player cannot play says why, in the element's
// error view, instead of leaving a black box.
TEST(SitePlayer, AClassTheSitesPlayerCannotPlaySaysWhy)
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
        fake_api::Reply script;
        QString shown;
    };
    const Case cases[] = {
        {"script missing", fake_api::Reply::text("Not found", "text/plain", 404), QStringLiteral("Check internet connection")},
        {"video refused", fake_api::Reply::text(refusing, "text/javascript"), QStringLiteral("Unable to play this class right now.")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        fake_api::FakeApiService service;
        service.on("GET", "/yt/iframe_api", row.script);
        QmlWindow window("import QtQuick\nimport Zolvani\nAppropriateVideoPlayer {\n"
                         " classId: \"yt-1\"; courseId: \"course-1\"\n"
                         " videoUrl: \"https://youtu.be/dQw4w9WgXcQ\"\n"
                         " siteApiScript: \"" + service.baseUrl().toUtf8() + "/yt/iframe_api\"\n}",
                         QSize(640, 360));
        ASSERT_TRUE(window.root);
        auto *state = window.root->findChild<AppropriateVideoPlayerState *>();
        ASSERT_TRUE(state);
        QSignalSpy errors(state, &AppropriateVideoPlayerState::playbackError);
        const auto view = [&] {
            return findItems(qobject_cast<QQuickItem *>(window.root), QStringLiteral("playbackErrorView")).value(0);
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return view() && view()->isVisible(); }, 30000));
        EXPECT_EQ(state->errorMessage(), row.shown);
        EXPECT_FALSE(state->isPlaying());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first().at(1).toString(), row.shown);
        EXPECT_TRUE(findItems(qobject_cast<QQuickItem *>(window.root), QStringLiteral("siteVideoPlayer")).isEmpty())
            << "the failed site player is gone";

        // Retry loads the site's player afresh.
        state->retry();
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/yt/iframe_api").size() == 2; }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 30000));
        EXPECT_EQ(state->errorMessage(), row.shown);
    }
}

} // namespace site_player_test
