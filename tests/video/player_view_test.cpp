// The class player reached the way a student reaches it (a course's demo
// video through the router), playing a signed stream from the loopback media
// server: picture, controls, fingerprint, keyboard, menus; grabbed in the
// light and the dark theme for review.
#include "video/player_host_fixture.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "utils/playback/demo_video.h"
#include "utils/playback/player_fingerprint.h"
#include "utils/playback/playback_state.h"
#include "utils/theme/theme_settings.h"
#include "utils/video/desktop_video_surface.h"
#include "utils/video/video_render_slot.h"
#include "video/signed_hls_server.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace player_view_test {

class PlayerViewTest : public player_host::PlayerHostTest {
protected:
    void press(int key)
    {
        QTest::keyClick(window->window.get(), Qt::Key(key));
    }
};

TEST_F(PlayerViewTest, DemoVideoPlaysInTheClassPlayer)
{
    QPointer<DesktopVideoController> covered;
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        const int mintsBefore = media->mintCount(QStringLiteral("demo-1"));
        playDemoVideo(QStringLiteral("course-1"), QStringLiteral("Banking Foundation"),
                      DemoVideoLink::fromMap({{"id", "demo-1"}, {"url", "https://classes.test/demo-1"}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return current() && current()->objectName() == QLatin1String("videoPlayerScreen"); }, 20000));
        EXPECT_EQ(current()->property("className").toString(), QStringLiteral("Banking Foundation"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return playerState() && playerState()->controller(); }, 20000));
        DesktopVideoController *controller = playerState()->controller();
        // The page pushed over the first player paused it.
        if (covered) EXPECT_TRUE(QTest::qWaitFor([&] { return !covered->isPlaying(); }, 20000));
        covered = controller;
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > 1.5; }, 20000));
        EXPECT_EQ(media->mintCount(QStringLiteral("demo-1")), mintsBefore + 1);
        auto *surface = qobject_cast<DesktopVideoSurface *>(find("videoSurface"));
        ASSERT_TRUE(surface);
        ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFrame(); }, 20000));
        // The offscreen software scene graph: the engine's software renderer draws.
        EXPECT_EQ(surface->renderer(), QStringLiteral("software"));
        EXPECT_EQ(controller->renderSlot()->api(), VideoRenderSlot::Api::software);

        QQuickItem *view = find("desktopVideoView");
        ASSERT_TRUE(view);
        view->forceActiveFocus();
        // Keyboard: pause, volume steps and mute that restores 100.
        press(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->isPlaying(); }, 20000));
        controller->setVolume(30);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->volume() == 30; }, 20000));
        press(Qt::Key_M);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->volume() == 0; }, 20000));
        press(Qt::Key_M);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->volume() == 100; }, 20000));
        press(Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->volume() == 95; }, 20000));
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->volume() == 100; }, 20000));
        const double at = controller->position();
        press(Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->position() < 0.5; }, 20000)) << "from " << at;

        // The controls of a recorded class: no live button, speed and quality menus.
        QMetaObject::invokeMethod(view, "showControls");
        EXPECT_TRUE(view->property("controlsShown").toBool());
        // The bar fades in over 150 ms.
        EXPECT_TRUE(QTest::qWaitFor([&] { return find("forward10Button")->isVisible(); }, 20000));
        EXPECT_TRUE(find("speedMenuButton")->isVisible());
        EXPECT_TRUE(find("qualityMenuButton")->isVisible());
        EXPECT_FALSE(find("goLiveButton")->isVisible());
        EXPECT_EQ(controller->qualities(), (QList<int>{240, 180, 120}));

        // The watermark shows the student's number and trimmed e-mail.
        QQuickItem *mark = find("fingerprintText");
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->property("text").toString(), QStringLiteral("9876543210\nasha@example.test"));

        QMetaObject::invokeMethod(view, "showControls");
        controller->invokeMethod("seekTo", {{"positionMs", 3000}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(controller->position() - 3.0) < 0.4; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            window->window->update();
            return mark->opacity() > 0.99;
        }, 20000));
        window->window->requestUpdate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return surface->hasFrame(); }, 20000));
        shot(dark ? QStringLiteral("class_player_dark") : QStringLiteral("class_player_light"));
        // Paused, the screen saver may run again; playing holds it off.
        EXPECT_FALSE(controller->keepsDisplayAwake());
        // Playing when the next page comes over it.
        press(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying(); }, 20000));
        EXPECT_TRUE(controller->keepsDisplayAwake());

        // Taken out of the window, the element plans no renewal; back in, it does.
        AppropriateVideoPlayerState *state = playerState();
        QQuickItem *element = find("classVideoPlayer");
        ASSERT_TRUE(state && element && state->renewalPlanned());
        QQuickItem *holder = element->parentItem();
        element->setParentItem(nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->inTree(); }, 20000));
        EXPECT_FALSE(state->renewalPlanned());
        element->setParentItem(holder);
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->inTree(); }, 20000));
        EXPECT_TRUE(state->renewalPlanned());
    }
}

TEST(PlayerFingerprint, LinesSizeAndMovesOnlyWhileHidden)
{
    test_env::Sandbox sandbox;
    UserDetailsData user;
    user.userId = QStringLiteral("u-2");
    user.mobile = 0;
    user.email = QStringLiteral("a@b.test");
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    EXPECT_EQ(PlayerFingerprintState::readLines(), QStringList{"a@b.test"});
    user.email = QStringLiteral("   ");
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    ManualClock clock;
    {
        PlayerFingerprintState none(&clock, nullptr);
        EXPECT_FALSE(none.hasLines());
        EXPECT_EQ(clock.pendingCount(), 0) << "no lines, no timers";
    }
    EXPECT_DOUBLE_EQ(PlayerFingerprintState::textSize(1000, 700), 17.0);
    EXPECT_DOUBLE_EQ(PlayerFingerprintState::textSize(300, 900), 8.5);
    EXPECT_NEAR(PlayerFingerprintState::textSize(500, 600), 12.0, 1e-9);

    user.mobile = 9000000001;
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    PlayerFingerprintState mark(&clock, nullptr);
    ASSERT_TRUE(mark.hasLines());
    for (int round = 0; round < 5; ++round) {
        const double x = mark.spotX(), y = mark.spotY();
        EXPECT_TRUE(x >= -0.8 && x < 0.8 && y >= -0.75 && y < 0.75);
        // Every 12 s: the first round starts at the creation, the others 400 ms after a tick.
        clock.advance(round == 0 ? 11999 : 11599);
        EXPECT_TRUE(mark.shown());
        clock.advance(1);
        EXPECT_FALSE(mark.shown());
        EXPECT_EQ(mark.spotX(), x) << "moves only once invisible";
        clock.advance(400);
        EXPECT_TRUE(mark.shown());
    }
}

} // namespace player_view_test

namespace player_view_test {

// A class whose stream stops being served part way says so on the player,
// never a black box, and its retry is reached by Tab with its ring and
// answers Enter, asking for the stream again.
TEST_F(PlayerViewTest, AStreamThatFailsMidwaySaysSoAndRetriesByKeyboard)
{
    // The engine reads ahead the whole short stream: its later files fail from the start.
    for (int segment = 3; segment <= 9; ++segment) media->fail(QStringLiteral("seg00%1.ts").arg(segment), 1000);
    playDemoVideo(QStringLiteral("course-1"), QStringLiteral("Banking Foundation"),
                  DemoVideoLink::fromMap({{"id", "demo-1"}, {"url", "https://classes.test/demo-1"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return playerState() && playerState()->controller(); }, 20000));
    DesktopVideoController *controller = playerState()->controller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isPlaying() && controller->position() > 0.5; }, 20000));
    QQuickItem *retry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        retry = find("videoRetryButton");
        return retry && retry->isVisible();
    }, 30000)) << "no reason shown at " << controller->position() << " error " << controller->hasError() << " "
                << controller->errorText().toStdString() << " playing " << controller->isPlaying() << " url "
                << playerState()->property("urlState").toString().toStdString() << " "
                << playerState()->errorMessage().toStdString() << " controller " << (playerState()->controller() == controller)
                << " duration " << controller->duration();
    EXPECT_TRUE(find("videoErrorOverlay")->isVisible());
    window->window->requestActivate();
    for (int step = 0; step < 60 && window->window->activeFocusItem() != retry; ++step)
        QTest::keyClick(window->window.get(), Qt::Key_Tab);
    ASSERT_EQ(window->window->activeFocusItem(), retry) << "Tab never reached the retry";
    EXPECT_TRUE(retry->property("visualFocus").toBool());
    const int requests = media->mediaRequests();
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return media->mediaRequests() > requests; }, 20000));
    // The keys go back to the player, whose Space and arrows act again.
    EXPECT_EQ(window->window->activeFocusItem(), find("desktopVideoView"));
}

} // namespace player_view_test
