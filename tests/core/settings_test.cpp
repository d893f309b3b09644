#include "core/constants/settings.h"

#include <gtest/gtest.h>

TEST(Settings, EnvironmentOverridesTheCompiledValue)
{
    qputenv("ZOLVANI_API_HOST_URL", "http://127.0.0.1:1234/");
    Settings::reload();
    EXPECT_EQ(Settings::apiHostUrl(), "http://127.0.0.1:1234/");
    EXPECT_EQ(Settings::apiRoot(), "http://127.0.0.1:1234/api/");
    qunsetenv("ZOLVANI_API_HOST_URL");
    Settings::reload();
    EXPECT_NE(Settings::apiHostUrl(), "http://127.0.0.1:1234/");
}

TEST(Settings, TenantNumberDefaultsTo781)
{
    EXPECT_EQ(Settings::customerIdNumber(), 781);
    EXPECT_EQ(Settings::platformName(), "macOS");
}
