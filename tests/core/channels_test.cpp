/*
 * Registers a coroutine handler on the shared MethodChannels instance and checks the ways a call
 * can end: with a value, a ChannelError, or ChannelNotImplemented for a name with no handler.
 */
#include "support/coro_wait.h"
#include "core/channels/method_channel.h"

#include <gtest/gtest.h>

TEST(MethodChannels, RepliesOnceWithAValueAnErrorOrNotImplemented)
{
    auto &channels = MethodChannels::instance();
    channels.setHandler("echo", [](const QString &method, const QVariant &args) -> QCoro::Task<QVariant> {
        if (method == "fail") throw ChannelError("BAD", "refused");
        co_return QVariantList{method, args};
    });
    EXPECT_EQ(test_env::wait(channels.invoke("echo", "say", 5)), (QVariantList{"say", 5}));
    try {
        test_env::wait(channels.invoke("echo", "fail"));
        FAIL();
    } catch (const ChannelError &e) {
        EXPECT_EQ(e.code(), "BAD");
        EXPECT_EQ(e.message(), "refused");
    }
    EXPECT_THROW(test_env::wait(channels.invoke("nobody", "x")), ChannelNotImplemented);
    // The instance outlives this test, so the handler must be taken off again.
    channels.removeHandler("echo");
}
