/*
 * Each test gets a stored user, a fresh media server and a window whose root is a navigation host;
 * pages are then found by object name under the host's current page. SetUp clears the shared
 * registry, router and prefetched courses before the window exists. TearDown destroys the window
 * first, so its pages go while the routes and screens they came from are still there.
 */
#pragma once

// The class player reached the way a student reaches it: the router's page
// host in a window, a signed-in student, and the loopback media server that
// signs and serves the stream.
#include "../design/qml_support.h"
#include "support/grabs.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "persistence/user_data_helper.h"
#include "repository/course_repository.h"
#include "utils/playback/playback_state.h"
#include "utils/theme/theme_settings.h"
#include "video/signed_hls_server.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace player_host {

class PlayerHostTest : public network_test::NetworkTest {
protected:
    std::unique_ptr<signed_hls::SignedHlsServer> media;
    std::unique_ptr<QmlWindow> window;
    // Borrowed from the window: not to be used once window is reset.
    QQuickItem *host = nullptr;

    void SetUp() override
    {
        NetworkTest::SetUp();
        UserDetailsData user;
        user.userId = QStringLiteral("u-1");
        user.mobile = 9876543210;
        // The spaces around the address are deliberate: the watermark test expects them trimmed.
        user.email = QStringLiteral("  asha@example.test ");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        CourseRepository::getInstance().clearPrefetched();
        // Real time, so the expiry written into an address lies ahead of the wall clock.
        media = std::make_unique<signed_hls::SignedHlsServer>(service, [] { return QDateTime::currentSecsSinceEpoch(); });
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
    QQuickItem *find(const char *name) const
    {
        const auto found = findItems(current(), QString::fromLatin1(name));
        return found.isEmpty() ? nullptr : found.first();
    }
    // Null until the page has built its player, so tests poll it inside qWaitFor before using the
    // result.
    AppropriateVideoPlayerState *playerState() const
    {
        QQuickItem *player = find("classVideoPlayer");
        return player ? player->findChild<AppropriateVideoPlayerState *>() : nullptr;
    }
    // Saves the window under build/…/grabs/video for review.
    void shot(const QString &name)
    {
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("video"), name));
    }
};

} // namespace player_host
