#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// Awaits the next emission of `signal` from `sender`, resuming from the event
// loop (never inside the emit). The result is the signal's one argument, a
// tuple of its arguments, or nothing.
//
//     const auto [playId, ok] = co_await nextSignal(this, &SfxPlayer::started);
//
// Unlike awaiting a signal through QCoro, a signal emitted twice in one turn
// is safe: Qt may still deliver a queued call after its connection was cut,
// and here that late call finds no one waiting and does nothing (through
// QCoro it resumed a coroutine frame that had already ended). As with QCoro,
// a sender that is gone before it emits never resumes the waiter.
namespace next_signal_detail {

template <class... Args>
struct Result {
    using type = std::tuple<std::remove_cvref_t<Args>...>;
};
template <class Arg>
struct Result<Arg> {
    using type = std::remove_cvref_t<Arg>;
};
template <>
struct Result<> {
    using type = void;
};

template <class Sender, class Signal, class Value>
class Awaiter {
    using Stored = std::conditional_t<std::is_void_v<Value>, bool, Value>;
    struct State {
        std::coroutine_handle<> waiting;
        std::optional<Stored> value;
        QMetaObject::Connection connection;
    };

public:
    Awaiter(Sender *sender, Signal signal) : m_sender(sender), m_signal(signal), m_state(std::make_shared<State>()) {}
    Awaiter(const Awaiter &) = delete;
    Awaiter &operator=(const Awaiter &) = delete;
    ~Awaiter()
    {
        m_state->waiting = {};
        QObject::disconnect(m_state->connection);
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        // A sender already gone leaves the waiter suspended, as a destroyed
        // sender while waiting does.
        if (!m_sender) return true;
        m_state->waiting = handle;
        m_state->connection = QObject::connect(
            m_sender.data(), m_signal, m_sender.data(),
            [state = m_state](const auto &...args) {
                if (!state->waiting) return;
                QObject::disconnect(state->connection);
                if constexpr (std::is_void_v<Value>) state->value.emplace(true);
                else if constexpr (sizeof...(args) == 1) state->value.emplace(args...);
                else state->value.emplace(std::make_tuple(args...));
                std::exchange(state->waiting, {}).resume();
            },
            Qt::QueuedConnection);
        return true;
    }
    Value await_resume()
    {
        if constexpr (!std::is_void_v<Value>) return std::move(*m_state->value);
    }

private:
    QPointer<Sender> m_sender;
    Signal m_signal;
    std::shared_ptr<State> m_state;
};

} // namespace next_signal_detail

template <class Sender, class Owner, class... Args>
    requires std::is_base_of_v<Owner, Sender>
QCoro::Task<typename next_signal_detail::Result<Args...>::type> nextSignal(Sender *sender,
                                                                          void (Owner::*signal)(Args...))
{
    using Value = typename next_signal_detail::Result<Args...>::type;
    if constexpr (std::is_void_v<Value>) co_await next_signal_detail::Awaiter<Sender, decltype(signal), Value>(sender, signal);
    else co_return co_await next_signal_detail::Awaiter<Sender, decltype(signal), Value>(sender, signal);
}
