#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace obx {

namespace detail {
// Logs an error that reached a stream whose listener gave no error handler.
void unhandledStreamError(std::exception_ptr error);
} // namespace detail

// The handle of one listener. Cancelling it, or destroying it, ends the
// listening; a value already on its way is then dropped.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription &&other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto c = std::exchange(m_cancel, {})) c();
    }
    bool isActive() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// A lazy stream of values: nothing runs until a listener subscribes. Values
// and errors reach the listener on the event loop of the thread it listened on.
template <class T>
class Stream {
public:
    using DataHandler = std::function<void(const T &)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using ListenFn = std::function<Subscription(DataHandler, ErrorHandler)>;

    Stream() = default;
    explicit Stream(ListenFn listen) : m_listen(std::move(listen)) {}

    // Without an error handler, an error is logged and the stream goes on.
    [[nodiscard]] Subscription listen(DataHandler onData, ErrorHandler onError = {}) const
    {
        return m_listen ? m_listen(std::move(onData), std::move(onError)) : Subscription();
    }

    // A stream of f(value); an exception thrown by f reaches the error handler.
    template <class F>
    auto map(F f) const -> Stream<std::remove_cvref_t<std::invoke_result_t<F, const T &>>>
    {
        using R = std::remove_cvref_t<std::invoke_result_t<F, const T &>>;
        ListenFn source = m_listen;
        return Stream<R>([source, f](typename Stream<R>::DataHandler onData,
                                     typename Stream<R>::ErrorHandler onError) {
            auto errors = std::make_shared<typename Stream<R>::ErrorHandler>(std::move(onError));
            return source(
                [f, onData, errors](const T &value) {
                    std::exception_ptr failure;
                    try {
                        onData(f(value));
                        return;
                    } catch (...) {
                        failure = std::current_exception();
                    }
                    if (*errors) (*errors)(failure);
                    else detail::unhandledStreamError(failure);
                },
                [errors](std::exception_ptr e) {
                    if (*errors) (*errors)(e);
                    else detail::unhandledStreamError(e);
                });
        });
    }

private:
    ListenFn m_listen;
};

} // namespace obx
