#pragma once

#include "core/async/awaitable_value.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>

// A coroutine's fixed wait on `clock`, so that tests move time instead of
// sleeping.
inline QCoro::Task<> waitOn(Clock &clock, qint64 ms)
{
    AwaitableValue<> due;
    clock.callLater(ms, nullptr, [due]() mutable { due.set(); });
    co_await due;
}
