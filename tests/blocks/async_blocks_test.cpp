/*
 * Runs coroutines against hand-settled values on a live Qt event loop and checks what each waiter
 * sees. A QCoro task runs as soon as it is called, up to its first suspension, so a test starts
 * its callers, checks the state at once, and then settles an AwaitableValue with set() or fail().
 * Waiters go on from the event loop, so the tests spin it with qWaitFor or test_env::wait before
 * they look at results. The tasks stay in named variables, and the lambdas capture locals by
 * reference, so both must outlive the wait.
 */
#include "core/async/awaitable_value.h"
#include "core/async/owned_task.h"
#include "core/async/shared_request.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace async_blocks_test {

QCoro::Task<int> awaitTwice(AwaitableValue<int> value)
{
    const int first = co_await value;
    const int second = co_await value;
    co_return first + second;
}

TEST(AwaitableValue, EveryWaiterGetsTheOneValueFromTheEventLoop)
{
    AwaitableValue<int> value;
    int resumed = 0;
    auto waiter = [&]() -> QCoro::Task<> {
        const int got = co_await value;
        EXPECT_EQ(got, 7);
        ++resumed;
    };
    // Both calls have already reached their co_await when they return, so two waiters are
    // suspended before the value is set.
    auto a = waiter();
    auto b = waiter();
    value.set(7);
    EXPECT_EQ(resumed, 0) << "waiters resumed inside set()";
    value.set(8); // ignored: the value arrives once
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed == 2; }, 20000));
    // 7 + 7 = 14; had set(8) replaced the value, the sum would be 16.
    EXPECT_EQ(test_env::wait(awaitTwice(value)), 14) << "a settled value is ready at once";
}

TEST(AwaitableValue, AFailureIsRethrownToEachWaiterAndVoidWakes)
{
    AwaitableValue<QString> text;
    // The failure is stored before there is a waiter, so the later co_await has to find it and
    // throw.
    text.fail(std::make_exception_ptr(std::runtime_error("refused")));
    auto reading = [&]() -> QCoro::Task<QString> { co_return co_await text; };
    EXPECT_THROW(test_env::wait(reading()), std::runtime_error);

    AwaitableValue<> moment;
    bool woke = false;
    // Named, so the captures outlive the suspended coroutine.
    auto wait = [&]() -> QCoro::Task<> {
        co_await moment;
        woke = true;
    };
    auto waiting = wait();
    moment.set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return woke; }, 20000));
}

struct Loads {
    int started = 0;
    QList<AwaitableValue<int>> answers;
    SharedRequest<int>::Load load()
    {
        return [this]() -> QCoro::Task<int> {
            ++started;
            answers.append(AwaitableValue<int>());
            // Copied before suspending: a later load appends to the list and may move its
            // elements, which would leave a reference dangling. The copy shares its state with the
            // one in the list, which is how the tests answer it.
            const AwaitableValue<int> answer = answers.last();
            co_return co_await answer;
        };
    }
};

TEST(SharedRequest, CallersWhileItRunsShareOneRequest)
{
    const struct {
        const char *name;
        bool keep;
        // Two callers sharing the answer 5 make 10. The third adds 1 from a second load (11), or
        // the kept 5 with no new load (15).
        int startedAfterSecondRound;
        int sumAfterThirdCaller;
    } cases[] = {{"a plain shared request asks again", false, 2, 11},
                 {"a kept answer is served from memory", true, 1, 15}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Loads loads;
        SharedRequest<int> request(loads.load(), c.keep ? SharedRequest<int>::Keep([](const int &) { return true; })
                                                        : SharedRequest<int>::Keep());
        int sum = 0;
        // The right side of += is evaluated first, so sum is read after the wait and neither
        // caller's addition is lost.
        auto caller = [&]() -> QCoro::Task<> { sum += co_await request.get(); };
        auto first = caller();
        auto second = caller();
        ASSERT_EQ(loads.started, 1);
        loads.answers.last().set(5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sum == 10; }, 20000));
        auto third = caller();
        EXPECT_EQ(loads.started, c.startedAfterSecondRound);
        // With a kept answer the last entry is the one already set to 5, so there is nothing to
        // answer.
        if (!c.keep) loads.answers.last().set(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sum == c.sumAfterThirdCaller; }, 20000));
    }
}

TEST(SharedRequest, AFailureReachesEveryCallerAndIsNotKept)
{
    Loads loads;
    // This rule would keep any answer, so a second load can only mean that the failure was not
    // kept.
    SharedRequest<int> request(loads.load(), [](const int &) { return true; });
    int failed = 0;
    auto caller = [&]() -> QCoro::Task<> {
        try {
            co_await request.get();
        } catch (const std::runtime_error &) {
            ++failed;
        }
    };
    auto a = caller();
    auto b = caller();
    loads.answers.last().fail(std::make_exception_ptr(std::runtime_error("offline")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed == 2; }, 20000));
    auto c = caller();
    EXPECT_EQ(loads.started, 2) << "a failure is asked again";
}

TEST(OwnedTask, SaysWhenTheOwnerWentAwayMeanwhile)
{
    AwaitableValue<int> answer;
    auto owner = std::make_unique<QObject>();
    std::optional<Settled<int>> outcome;
    auto run = [&]() -> QCoro::Task<> {
        // The value is passed as a parameter, which is copied into the coroutine's own frame. The
        // owner's pointer is read here, while the owner still exists.
        outcome = co_await settle(owner.get(), [](AwaitableValue<int> a) -> QCoro::Task<int> { co_return co_await a; }(answer));
    };
    auto running = run();
    owner.reset();
    // The work itself ends well with 3, yet the outcome must not count as a success, because its
    // owner was destroyed first.
    answer.set(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
    EXPECT_TRUE(outcome->ownerGone);
    EXPECT_FALSE(outcome->succeeded());

    QObject alive;
    auto failing = []() -> QCoro::Task<> {
        // The short sleep makes the failure come after a suspension instead of during the call.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("refused");
    };
    // The exception is handed over inside the outcome, not thrown out of the wait, so its type is
    // checked by rethrowing it.
    const Settled<void> failed = test_env::wait(settle(&alive, failing()));
    EXPECT_FALSE(failed.ownerGone);
    ASSERT_TRUE(failed.failure);
    EXPECT_THROW(std::rethrow_exception(failed.failure), std::runtime_error);
}

} // namespace async_blocks_test
