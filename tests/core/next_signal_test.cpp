// Awaiting a signal: a sender that emits twice in one turn, and one that goes
// away while it is awaited.
#include "core/async/next_signal.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Sender : QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void value(int v);
    void pair(int a, QString b);
    void ping();
};

} // namespace

TEST(NextSignal, TwoEmitsInOneTurnResumeTheWaiterOnceAndTheNextWaiterGetsTheNextEmit)
{
    Sender sender;
    std::vector<int> heard;
    bool done = false;
    auto listen = [&]() -> QCoro::Task<> {
        heard.push_back(co_await nextSignal(&sender, &Sender::value));
        heard.push_back(co_await nextSignal(&sender, &Sender::value));
        done = true;
    };
    auto task = listen();
    emit sender.value(1);
    emit sender.value(2); // queued for the first waiter too; that waiter has ended when it arrives
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 20000));
    QCoreApplication::processEvents(); // the stale second call is delivered now
    EXPECT_EQ(heard, std::vector<int>{1});
    emit sender.value(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST(NextSignal, ArgumentsComeAsATupleAndNoArgumentsAsNothing)
{
    Sender sender;
    std::tuple<int, QString> got;
    bool pinged = false;
    auto listen = [&]() -> QCoro::Task<> {
        got = co_await nextSignal(&sender, &Sender::pair);
        co_await nextSignal(&sender, &Sender::ping);
        pinged = true;
    };
    auto task = listen();
    emit sender.pair(7, QStringLiteral("seven"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::get<0>(got) == 7; }, 20000));
    EXPECT_EQ(std::get<1>(got), QStringLiteral("seven"));
    emit sender.ping();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pinged; }, 20000));
}

TEST(NextSignal, ASenderGoneBeforeItEmitsNeverResumesTheWaiter)
{
    auto sender = std::make_unique<Sender>();
    bool resumed = false;
    auto listen = [&](Sender *s) -> QCoro::Task<> {
        co_await nextSignal(s, &Sender::value);
        resumed = true;
    };
    auto task = listen(sender.get());
    emit sender->value(1); // queued, then dropped with its receiver
    sender.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(resumed);
    auto none = listen(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(resumed);
}

#include "next_signal_test.moc"
