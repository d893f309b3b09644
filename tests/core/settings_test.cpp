#include "core/constants/settings.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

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
