// The push set-up of this desktop: no push service, so the token is none at
// once and nothing else starts.
#include "core/router/route_arg_types.h"
#include "support/coro_wait.h"
#include "utils/logging/logging_manager.h"
#include "utils/notifications/push_notification.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace push_notification_test {

TEST(PushNotificationSetUp, TheTokenIsNoneAtOnceAndTheSkipIsSaid)
{
    QStringList info;
    const auto previous = LoggingManager::setSink([&](LogLevel level, const QString &line) {
        if (level == LogLevel::info) info << line;
    });
    const auto restore = qScopeGuard([&] {
        LoggingManager::setSink(previous);
        PushNotification::resetInstance();
    });
    PushNotification::resetInstance();

    PushNotification &push = PushNotification::getInstance();
    QCoro::Task<std::optional<QString>> token = push.token();
    // Complete before any event was handled: nobody waits for it.
    EXPECT_TRUE(token.isReady());
    EXPECT_EQ(test_env::wait(std::move(token)), std::nullopt);
    EXPECT_FALSE(push.messagingStarted());
    ASSERT_EQ(info.filter(QStringLiteral("push messaging set-up skipped on Linux")).size(), 1) << info.join('\n').toStdString();

    // The same instance, set up once.
    EXPECT_EQ(&PushNotification::getInstance(), &push);
    EXPECT_EQ(test_env::wait(PushNotification::getInstance().token()), std::nullopt);
    EXPECT_EQ(info.filter(QStringLiteral("skipped")).size(), 1);
    EXPECT_EQ(PushNotification::receivedRevision().value(), 0);
}

} // namespace push_notification_test
