// The push set-up of this desktop: no push service, so the token is none at
// once and nothing else starts.
#include "core/router/route_arg_types.h"
#include "support/coro_wait.h"
#include "utils/notifications/push_notification.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace push_notification_test {

TEST(PushNotificationSetUp, TheTokenIsNoneAtOnceAndNothingStarts)
{
    const auto restore = qScopeGuard([] { PushNotification::resetInstance(); });
    PushNotification::resetInstance();

    PushNotification &push = PushNotification::getInstance();
    QCoro::Task<std::optional<QString>> token = push.token();
    // Complete before any event was handled: nobody waits for it.
    EXPECT_TRUE(token.isReady());
    EXPECT_EQ(test_env::wait(std::move(token)), std::nullopt);
    EXPECT_FALSE(push.messagingStarted());

    // The same instance, set up once.
    EXPECT_EQ(&PushNotification::getInstance(), &push);
    QCoro::Task<std::optional<QString>> again = PushNotification::getInstance().token();
    EXPECT_TRUE(again.isReady());
    EXPECT_EQ(test_env::wait(std::move(again)), std::nullopt);
    EXPECT_FALSE(push.messagingStarted());
    EXPECT_EQ(PushNotification::receivedRevision().value(), 0);
}

} // namespace push_notification_test
