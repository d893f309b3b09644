// The device token report the shell sends once it starts.
#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "screens/main_screen_new/main_shell.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "utils/notifications/push_notification.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace device_token_test {

using fake_api::Reply;

// Taken by value, so the coroutine owns the token and it outlives the temporary that a source
// lambda passes in.
QCoro::Task<std::optional<QString>> tokenOf(std::optional<QString> token) { co_return token; }

class DeviceToken : public testing::Test {
protected:
    test_env::EnvOverrides env;
    test_env::Sandbox sandbox;
    fake_api::FakeApiService service;
    QList<QPair<LogLevel, QString>> lines;

    // The address is set before the settings are read again, and the client is reset after that,
    // so the next client is built with the fake service's address.
    void SetUp() override
    {
        env.set("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
        Settings::reload();
        ApiManager::resetInstance();
        // The sink captures this fixture, so it must be gone before the fixture is; TearDown puts
        // the earlier sink back.
        m_previousSink = LoggingManager::setSink([this](LogLevel level, const QString &line) { lines.append({level, line}); });
        service.on("POST", "/api/users/fcm-token", Reply::json(QJsonObject{{"state", 200}, {"msg", "saved"}}));
    }
    void TearDown() override
    {
        // The singleton outlives the test: an empty source removes the lambda the test gave, so
        // the next test starts without a token.
        PushNotification::getInstance().setTokenSource({});
        ApiManager::getInstance().networkAccessManager().clearConnectionCache();
        ApiManager::resetInstance();
        LoggingManager::setSink(m_previousSink);
        // The environment goes back first, as the reload after it reads it.
        env.restore();
        Settings::reload();
    }
    static void signIn(const QString &userId)
    {
        UserDetailsData user;
        user.userId = userId;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    QList<fake_api::RecordedRequest> reports() const { return service.requestsTo(QStringLiteral("/api/users/fcm-token")); }
    // Joins the lines of one level, so a single contains check covers the whole run, whichever
    // line holds the text.
    QString logged(LogLevel level) const
    {
        QStringList out;
        for (const auto &[l, line] : lines)
            if (l == level) out << line;
        return out.join(QLatin1Char('\n'));
    }

private:
    LoggingManager::Sink m_previousSink;
};

// No token source is set here, so the outcome is noToken although a user is signed in.
TEST_F(DeviceToken, ThisDesktopHasNoTokenAndSendsNothing)
{
    signIn(QStringLiteral("u-42"));
    EXPECT_EQ(test_env::wait(main_shell::sendDeviceToken()), main_shell::DeviceTokenOutcome::noToken);
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(DeviceToken, SendsTheUserAndTokenWithoutLoggingTheToken)
{
    signIn(QStringLiteral("u-42"));
    PushNotification::getInstance().setTokenSource([] { return tokenOf(QStringLiteral("AAAA:push-secret")); });
    EXPECT_EQ(test_env::wait(main_shell::sendDeviceToken()), main_shell::DeviceTokenOutcome::sent);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(reports().first().body).object(),
              (QJsonObject{{"userId", "u-42"}, {"fcmToken", "AAAA:push-secret"}}));
    // What is written about the call never holds the token itself.
    const QString debug = logged(LogLevel::debug);
    EXPECT_TRUE(debug.contains(QStringLiteral("Sending FCM token to API: "))) << debug.toStdString();
    EXPECT_TRUE(debug.contains(QStringLiteral("FCM token API response: "))) << debug.toStdString();
    // Searches for the part after the colon, so a line holding only the end of the token would
    // fail too.
    EXPECT_FALSE(debug.contains(QStringLiteral("push-secret"))) << debug.toStdString();
}

TEST_F(DeviceToken, StopsWithoutUserOrWhenTheUserChangedMeanwhile)
{
    PushNotification::getInstance().setTokenSource([] { return tokenOf(QStringLiteral("tok")); });
    EXPECT_EQ(test_env::wait(main_shell::sendDeviceToken()), main_shell::DeviceTokenOutcome::noUser);
    EXPECT_TRUE(reports().isEmpty()) << "no user signed in";

    signIn(QStringLiteral("u-1"));
    // The source saves u-2 before it returns its token. The user thus changes from u-1 while
    // sendDeviceToken waits, and the token that arrives must not be reported for either of them.
    PushNotification::getInstance().setTokenSource([]() -> QCoro::Task<std::optional<QString>> {
        UserDetailsData other;
        other.userId = QStringLiteral("u-2");
        co_await UserDataHelper::getInstance().saveUserData(other);
        co_return QStringLiteral("tok");
    });
    EXPECT_EQ(test_env::wait(main_shell::sendDeviceToken()), main_shell::DeviceTokenOutcome::userChanged);
    EXPECT_TRUE(reports().isEmpty()) << "the token arrived for a user no longer signed in";
}

TEST_F(DeviceToken, AFailureIsSaidInTheOutcomeAndNeverThrown)
{
    signIn(QStringLiteral("u-42"));
    // This answer has to take the place of the one SetUp registered for the same route.
    service.on("POST", "/api/users/fcm-token", Reply::status(500));
    PushNotification::getInstance().setTokenSource([] { return tokenOf(QStringLiteral("tok")); });
    EXPECT_EQ(test_env::wait(main_shell::sendDeviceToken()), main_shell::DeviceTokenOutcome::failed);
    // Exactly one request: a failed report is not tried again within the call.
    EXPECT_EQ(reports().size(), 1);
}

} // namespace device_token_test
