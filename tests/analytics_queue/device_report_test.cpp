/*
 * Follows a device report from the saved user and the window's metrics to the JSON body that a
 * loopback service receives. SetUp points the shared client at that service and replaces the
 * connectivity check and the metrics source; TearDown undoes this, since those settings outlive a
 * single test. The tests cover the exact body, the cases where nothing is sent, a refusal, and a
 * replaced sender. Two plain tests at the end check number formatting and the tracking request
 * without the fixture.
 */
#include "analytics/analytics_environment.h"
#include "analytics/device_report.h"
#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"

#include <gtest/gtest.h>

using fake_api::Reply;

namespace {

// Wraps a plain value in a task, the form the connectivity check has to return.
QCoro::Task<bool> answer(bool value) { co_return value; }

// The shared client against the loopback service, a window of 480 by 900
// logical pixels at ratio 2.
class DeviceReportTest : public testing::Test {
protected:
    test_env::EnvOverrides env;
    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    // The check reads this on each call, so a test can go offline halfway through.
    bool online = true;

    void SetUp() override
    {
        // Order matters: the variable is set, then the settings read it, then the old client is
        // dropped so that its successor starts from the new host.
        env.set("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
        Settings::reload();
        ApiManager::resetInstance();
        AnalyticsEnvironment::setInternetCheck([this] { return answer(online); });
        DeviceInfoReporter::setMetricsSource([] { return ViewMetrics{960, 1800, 2.0}; });
        service.on("POST", "/api/save-user-track", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}));
    }
    void TearDown() override
    {
        // Runs while the service member is still alive, and before the reset, because it needs the
        // current client.
        ApiManager::getInstance().networkAccessManager().clearConnectionCache();
        ApiManager::resetInstance();
        // The installed check captures this fixture, so it must be gone before the fixture is
        // destroyed.
        AnalyticsEnvironment::setInternetCheck({});
        DeviceInfoReporter::setMetricsSource({});
        env.restore();
        Settings::reload();
    }

    static void signIn(const QString &email)
    {
        UserDetailsData user;
        user.userId = QStringLiteral("u-42");
        user.email = email;
        // Too large for 32 bits, so this also shows that the number passes through the report
        // unshortened.
        user.mobile = 9876543210;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    QList<fake_api::RecordedRequest> reports() const { return service.requestsTo(QStringLiteral("/api/save-user-track")); }
};

TEST_F(DeviceReportTest, SendsTheSignedInUsersWindowAndPlatform)
{
    // An empty email is still sent, as an empty text.
    signIn(QString());
    test_env::wait(DeviceInfoReporter::reportNow());
    ASSERT_EQ(reports().size(), 1);
    // Sizes are in logical pixels: 960 / 2.0 = 480 and 1800 / 2.0 = 900. The aspect ratio is 960 /
    // 1800 = 0.5333333333333333.
    const QJsonObject expected{
        {"user_id", "u-42"},
        {"email", ""},
        {"mobile", 9876543210.0},
        {"deviceWidth", "480.0"},
        {"deviceHeight", "900.0"},
        {"devicePixelRatio", "2.0"},
        {"aspectRatio", "0.5333333333333333"},
        {"customer_id", 781},
        {"deviceType", "macos"},
    };
    EXPECT_EQ(reports()[0].json(), expected);
    // On the wire the keys come in the service's order, not sorted.
    EXPECT_EQ(reports()[0].body.toStdString(),
              "{\"user_id\":\"u-42\",\"email\":\"\",\"mobile\":9876543210,\"deviceWidth\":\"480.0\","
              "\"deviceHeight\":\"900.0\",\"devicePixelRatio\":\"2.0\",\"aspectRatio\":\"0.5333333333333333\","
              "\"customer_id\":781,\"deviceType\":\"macos\"}");
    EXPECT_EQ(reports()[0].header("Content-Type"), "application/json");

    // The order of the keys as the service lists them.
    EXPECT_EQ(DeviceInfoReporter::buildReport(UserDataHelper::getInstance().user(), {960, 1800, 2.0}).keys(),
              (QStringList{"user_id", "email", "mobile", "deviceWidth", "deviceHeight", "devicePixelRatio",
                           "aspectRatio", "customer_id", "deviceType"}));
}

TEST_F(DeviceReportTest, SendsNothingSignedOutOrOffline)
{
    // Online but without a user; the second call below has a user but no connection. The one check
    // at the end covers both.
    test_env::wait(DeviceInfoReporter::reportNow());
    signIn(QStringLiteral("asha@example.com"));
    online = false;
    test_env::wait(DeviceInfoReporter::reportNow());
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(DeviceReportTest, ARefusedReportIsNotRepeatedAndTheNextOneGoesOut)
{
    signIn(QStringLiteral("asha@example.com"));
    service.on("POST", "/api/save-user-track", Reply::status(500, QJsonObject{{"message", "down"}}));
    EXPECT_NO_THROW(test_env::wait(DeviceInfoReporter::reportNow()));
    // The refusal ends quietly after one request, with no retry.
    EXPECT_EQ(reports().size(), 1);

    service.on("POST", "/api/save-user-track", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}));
    test_env::wait(DeviceInfoReporter::reportNow());
    // The list still holds the refused report, so the new one is the second.
    ASSERT_EQ(reports().size(), 2);
    EXPECT_EQ(reports()[1].json().value("email").toString(), "asha@example.com");
}

TEST_F(DeviceReportTest, GoesThroughTheInstalledSender)
{
    signIn(QStringLiteral("asha@example.com"));
    QList<QJsonObject> sent;
    // Stands in for the network send and captures a local list by reference.
    DeviceInfoReporter::setSender([&sent](QJsonObject report) -> QCoro::Task<bool> {
        sent << report;
        co_return true;
    });
    test_env::wait(DeviceInfoReporter::reportNow());
    // Has to happen here: TearDown does not reset the sender, which would otherwise keep a
    // reference to a list that no longer exists.
    DeviceInfoReporter::setSender({});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["email"].toString(), QStringLiteral("asha@example.com"));
    EXPECT_TRUE(reports().isEmpty());
}

// Whole numbers keep a ".0", fractions get just the digits needed to read back the same double,
// and 1e21 switches to an exponent without ".0".
TEST(DecimalText, ShortestTextThatReadsBackTheSameNumber)
{
    const std::pair<double, const char *> cases[] = {
        {480, "480.0"}, {2, "2.0"}, {0.5333333333333333, "0.5333333333333333"}, {1.5, "1.5"},
        {1366.6666666666667, "1366.6666666666667"}, {0, "0.0"}, {1e21, "1e+21"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(DeviceInfoReporter::decimalText(value), QString::fromLatin1(text)) << text;
}

TEST(AppTracking, RequestCompletesAtOnce)
{
    auto request = AppTracking::requestOnce();
    // Checked without waiting, so the task must have finished during the call itself.
    EXPECT_TRUE(request.isReady());
}

} // namespace
