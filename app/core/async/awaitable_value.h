#pragma once

#include <QTimer>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

// Wait for this one value (or this one moment, with T = void): set once,
// awaited by any number of coroutines. Use it to turn a callback or a signal
// into something a coroutine awaits. Copies share one state, so the callback
// keeps a copy while the coroutine awaits another.
//
// Waiters resume from the event loop, never inside set(), so whoever sets the
// value never runs a waiter's code re-entrantly. A later set() or fail() is
// ignored. Awaiting gives a copy of the value, or rethrows the failure.
template <class T = void>
class AwaitableValue {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct State {
        std::optional<Stored> value;
        std::exception_ptr failure;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    AwaitableValue() : m_state(std::make_shared<State>()) {}

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void set(U value)
    {
        if (m_state->done) return;
        m_state->value = std::move(value);
        settle();
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void set()
    {
        if (m_state->done) return;
        m_state->value = std::monostate{};
        settle();
    }
    void fail(std::exception_ptr failure)
    {
        if (m_state->done) return;
        m_state->failure = std::move(failure);
        settle();
    }
    bool isSet() const { return m_state->done; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
        T await_resume() const
        {
            if (state->failure) std::rethrow_exception(state->failure);
            if constexpr (!std::is_void_v<T>) return T(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{m_state}; }

private:
    void settle()
    {
        m_state->done = true;
        for (std::coroutine_handle<> handle : std::exchange(m_state->waiters, {}))
            QTimer::singleShot(0, [handle] { handle.resume(); });
    }

    std::shared_ptr<State> m_state;
};
