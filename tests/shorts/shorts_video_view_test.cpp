// The looping video player on screen: its surface at the clip's own upright
// ratio, the spinner until the first picture, and a tap that pauses and plays.
#include "../design/qml_support.h"
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"
#include "support/test_paths.h"

#include "screens/shorts/shorts_playback.h"
#include "screens/shorts/shorts_video_player_state.h"

#include <QTest>
#include <gtest/gtest.h>

namespace shorts_video_view_test {

TEST(ShortsVideoView, ThePictureShowsUprightAndATapPausesAndPlays)
{
    fake_api::FakeApiService service;
    // Declared after the service it refers to, so it is destroyed before it at the end of the
    // test.
    fake_api::SampleWorld world(service, {test_paths::binary("/" ZV_SAMPLE_MEDIA)});
    enum Start { active, playedWhileLoading, preloaded };
    // Both later starts create an inactive player. They differ in when play is called: at once,
    // while the clip loads, or only after the wait for initialization below.
    for (Start start : {active, playedWhileLoading, preloaded}) {
        const bool preloadedStart = start != active;
        SCOPED_TRACE(start == active ? "active" : start == preloaded ? "preloaded, then played" : "played while loading");
        // A new window and player are built in each round, in a square box so that an upright clip
        // has to leave room at its sides.
        QmlWindow window("import QtQuick\nimport Zolvani\nShortsVideoPlayer {\n url: \"" + service.baseUrl().toUtf8()
                             + "/media/shorts/clip.mp4\"\n active: " + QByteArray(preloadedStart ? "false" : "true") + "\n}",
                         QSize(640, 640));
        ASSERT_TRUE(window.root);
        auto *holder = window.root->findChild<ShortsVideoPlayerState *>();
        ASSERT_TRUE(holder);
        if (start == playedWhileLoading) holder->play();
        if (start == preloaded) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return holder->playback()->initialized(); }, 30000));
            holder->play();
        }
        QQuickItem *surface = window.items(QStringLiteral("shortsVideoSurface")).value(0);
        ASSERT_TRUE(surface);
        // Playing is wanted but no picture has arrived yet, so this has to be checked before the
        // waits below let the clip start.
        EXPECT_TRUE(holder->showSpinner());
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder->isPlaying(); }, 30000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return surface->property("hasFrame").toBool(); }, 20000)) << "no picture";
        EXPECT_FALSE(holder->showSpinner());
        // 180 x 320 fitted upright into a square box.
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder->aspectRatio() > 0; }, 20000));
        // The height limits the fit: 640 / 320 = 2, so the width is 180 x 2 = 360. One pixel of
        // tolerance allows for rounding.
        EXPECT_NEAR(surface->width(), 360, 1);
        EXPECT_NEAR(surface->height(), 640, 1);

        // The middle of the window lies on the picture.
        QTest::mouseClick(window.window.get(), Qt::LeftButton, {}, QPoint(320, 320));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->isPlaying(); }, 20000));
        // This shows that the tap withdrew the wish to play; a mere stall would also make
        // isPlaying false.
        EXPECT_FALSE(holder->wantsPlay());
        QTest::mouseClick(window.window.get(), Qt::LeftButton, {}, QPoint(320, 320));
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder->isPlaying(); }, 20000));
    }
}

} // namespace shorts_video_view_test
