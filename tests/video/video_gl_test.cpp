// The class player on a real OpenGL scene graph: the engine draws the
// signed stream from the loopback media server with the scene graph's own
// context, hands the engine back to its software renderer when the picture
// leaves the window and takes it again on return, falls back to software
// drawing when it cannot draw with the context, and lets the player go when
// the screen closes. Grabbed in the light and the dark theme for review.
#include "video/player_host_fixture.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "support/web_engine_setup.h"
#include "utils/playback/demo_video.h"
#include "utils/playback/playback_state.h"
#include "utils/theme/theme_settings.h"
#include "utils/video/desktop_video_surface.h"
#include "utils/video/video_render_slot.h"
#include "video/picture_checks.h"
#include "video/signed_hls_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace video_gl_test {

class VideoGlTest : public player_host::PlayerHostTest {
protected:
    // Opens a course's demo video in the class player and waits for its picture.
    DesktopVideoController *openPlayer()
    {
        playDemoVideo(QStringLiteral("course-1"), QStringLiteral("Banking Foundation"),
                      DemoVideoLink::fromMap({{"id", "demo-1"}, {"url", "https://classes.test/demo-1"}}));
        if (!QTest::qWaitFor([&] { return current() && current()->objectName() == QLatin1String("videoPlayerScreen"); }, 5000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return playerState() && playerState()->controller(); }, 10000)) return nullptr;
        DesktopVideoController *controller = playerState()->controller();
        if (!QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > 1.0; }, 20000)) return nullptr;
        return controller;
    }
    DesktopVideoSurface *surface() const { return qobject_cast<DesktopVideoSurface *>(find("videoSurface")); }
    // The colour bands of the video's part of a fresh grab of the window.
    int bandsShown()
    {
        test_env::awaitFrames(2);
        const QImage grab = window->window->grabWindow();
        DesktopVideoSurface *video = surface();
        if (!video) return 0;
        const QRect area = video->mapRectToScene(QRectF(0, 0, video->width(), video->height())).toAlignedRect();
        return picture_checks::colourfulBands(grab, area);
    }
    bool showsColourBars()
    {
        return QTest::qWaitFor([&] { return bandsShown() >= 4; }, 10000);
    }
};

TEST_F(VideoGlTest, TheEngineDrawsWithTheSceneGraphsContext)
{
    ASSERT_EQ(window->window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        DesktopVideoController *controller = openPlayer();
        ASSERT_TRUE(controller);
        DesktopVideoSurface *video = surface();
        ASSERT_TRUE(video);
        EXPECT_EQ(video->renderer(), QStringLiteral("opengl"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return video->hasFrame(); }, 20000));
        // The source opened before the picture took the engine: the video
        // went on through the change of renderer.
        EXPECT_EQ(controller->renderSlot()->api(), VideoRenderSlot::Api::openGl);
        const double at = controller->position();
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > at + 1.0; }, 20000));
        EXPECT_FALSE(controller->hasError());
        EXPECT_TRUE(showsColourBars());
        // The software renderer does not draw while the OpenGL one holds the engine.
        EXPECT_TRUE(controller->renderFrame(QSize(320, 240)).isNull());
        // Screenshots come from the decoded frame, whichever renderer draws.
        const QImage screenshot = QImage::fromData(controller->invokeMethod("screenshot").toByteArray(), "JPEG");
        EXPECT_EQ(screenshot.width(), 320);
        EXPECT_GE(picture_checks::colourfulBands(screenshot), 4);

        // Paused with the controls and the watermark over the picture, for review.
        QQuickItem *view = find("desktopVideoView");
        ASSERT_TRUE(view);
        controller->invokeMethod("pause");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->isPlaying(); }, 20000));
        QMetaObject::invokeMethod(view, "showControls");
        // The bar fades in over 150 ms.
        EXPECT_TRUE(QTest::qWaitFor([&] { return find("videoControls")->opacity() > 0.99; }, 20000));
        EXPECT_TRUE(showsColourBars()) << "a paused picture stays";
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        shot(QStringLiteral("class_player_opengl_") + theme);
        // A narrow window: the framebuffer follows the picture's new size.
        window->window->resize(420, 760);
        host->setSize(QSizeF(420, 760));
        QMetaObject::invokeMethod(view, "showControls");
        EXPECT_TRUE(showsColourBars());
        shot(QStringLiteral("class_player_opengl_narrow_") + theme);
        window->window->resize(960, 640);
        host->setSize(QSizeF(960, 640));
        controller->invokeMethod("play");
    }
}

TEST_F(VideoGlTest, OutOfTheWindowTheSoftwareRendererTakesOverUntilTheReturn)
{
    DesktopVideoController *controller = openPlayer();
    ASSERT_TRUE(controller);
    std::shared_ptr<VideoRenderSlot> slot = controller->renderSlot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot->api() == VideoRenderSlot::Api::openGl; }, 20000));
    QQuickItem *element = find("classVideoPlayer");
    QQuickItem *holder = element->parentItem();
    element->setParentItem(nullptr);
    // The picture's OpenGL render context goes on the render thread with the next frame.
    window->window->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot->api() == VideoRenderSlot::Api::software; }, 20000));
    const double at = controller->position();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > at + 1.0; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->renderFrame(QSize(320, 240)).isNull(); }, 20000));

    element->setParentItem(holder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot->api() == VideoRenderSlot::Api::openGl; }, 20000));
    EXPECT_TRUE(showsColourBars());
    EXPECT_FALSE(controller->hasError());
}

TEST_F(VideoGlTest, APictureThatCannotDrawWithTheContextFallsBackToSoftware)
{
    DesktopVideoController *controller = openPlayer();
    ASSERT_TRUE(controller);
    DesktopVideoSurface *video = surface();
    ASSERT_TRUE(video);
    ASSERT_EQ(video->renderer(), QStringLiteral("opengl"));
    QQuickItem *picture = video->childItems().value(0);
    ASSERT_TRUE(picture);
    // What the OpenGL picture reports when the engine refuses its context.
    QSignalSpy switched(video, &DesktopVideoSurface::rendererChanged);
    ASSERT_TRUE(QMetaObject::invokeMethod(picture, "failed"));
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(video->renderer(), QStringLiteral("software"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->renderSlot()->api() == VideoRenderSlot::Api::software; }, 20000));
    EXPECT_TRUE(showsColourBars()) << "never a black picture";
    const double at = controller->position();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > at + 1.0; }, 20000));
}

TEST_F(VideoGlTest, ClosingTheScreenOrTheWindowLetsThePlayerGo)
{
    DesktopVideoController *first = openPlayer();
    ASSERT_TRUE(first);
    std::weak_ptr<VideoRenderSlot> firstSlot = first->renderSlot();
    DesktopVideoController *second = openPlayer();
    ASSERT_TRUE(second && second != first);
    std::weak_ptr<VideoRenderSlot> secondSlot = second->renderSlot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondSlot.lock()->api() == VideoRenderSlot::Api::openGl; }, 20000));
    QPointer<DesktopVideoController> watched = second;
    ASSERT_TRUE(AppRouter::instance().pop());
    // The player is destroyed once the picture freed its context on the render thread.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        window->window->update();
        return secondSlot.expired();
    }, 20000));
    EXPECT_TRUE(watched.isNull());

    // The window goes with the first player's picture holding its engine.
    ASSERT_FALSE(firstSlot.expired());
    window.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstSlot.expired(); }, 20000));
}

} // namespace video_gl_test
