#include "core/constants/settings.h"
#include "support/test_env.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST(Settings, EnvironmentOverridesTheCompiledValue)
{
    {
        const test_env::ScopedSetting host("ZOLVANI_API_HOST_URL", "http://127.0.0.1:1234/");
        EXPECT_EQ(Settings::apiHostUrl(), "http://127.0.0.1:1234/");
        EXPECT_EQ(Settings::apiRoot(), "http://127.0.0.1:1234/api/");
    }
    EXPECT_NE(Settings::apiHostUrl(), "http://127.0.0.1:1234/");
}

TEST(Settings, TenantNumberDefaultsTo781)
{
    EXPECT_EQ(Settings::customerIdNumber(), 781);
    EXPECT_EQ(Settings::platformName(), "macOS");
}

// The class downloads fetch their files on a thread of their own, which
// reads the request deadline while the window's thread looks settings up,
// some for the first time, and reloads them after a change.
TEST(Settings, ReadOnTwoThreadsAtOnceGiveTheirValues)
{
    const qint64 deadline = Settings::requestDeadlineMs();
    const QString root = Settings::apiRoot();
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread files([&] {
        while (!done)
            if (Settings::requestDeadlineMs() != deadline) ++wrong;
    });
    for (int i = 0; i < 20000; ++i) {
        Settings::reload();
        if (Settings::apiRoot() != root || Settings::customerIdNumber() != 781 || Settings::htmlDepthLimit() <= 0) ++wrong;
        (void)Settings::apiAnswerLimitBytes();
        (void)Settings::pictureLimitBytes();
        (void)Settings::socketMessageLimitBytes();
    }
    done = true;
    files.join();
    EXPECT_EQ(wrong, 0);
}
