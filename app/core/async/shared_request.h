#pragma once

#include "core/async/awaitable_value.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

// One request in flight, shared: callers that ask while it runs all await
// the same request. What happens after it settled is `keep`'s choice: a
// result it accepts is served from memory from then on (a read remembered
// for the session); without `keep`, or for a failure or a result it refuses,
// the next call asks again.
//
// The request runs on its own state, not on the owner, so an owner dropped
// while a request runs leaves nothing dangling; forget() makes the next call
// ask again while the running request still answers its own callers.
template <class T>
class SharedRequest {
public:
    using Load = std::function<QCoro::Task<T>()>;
    using Keep = std::function<bool(const T &)>;

    explicit SharedRequest(Load load, Keep keep = {}) : m_state(std::make_shared<State>())
    {
        m_state->load = std::move(load);
        m_state->keep = std::move(keep);
    }

    QCoro::Task<T> get()
    {
        std::shared_ptr<Flight> flight = m_state->inFlight;
        if (!flight) {
            flight = std::make_shared<Flight>();
            m_state->inFlight = flight;
            run(m_state, flight);
        }
        const AwaitableValue<T> arrival = flight->arrival;
        co_return co_await arrival;
    }

    void forget() { m_state->inFlight.reset(); }
    // Running, or settled and kept.
    bool isRemembered() const { return m_state->inFlight != nullptr; }

private:
    struct Flight {
        AwaitableValue<T> arrival;
    };
    struct State {
        Load load;
        Keep keep;
        std::shared_ptr<Flight> inFlight;
    };

    static QCoro::Task<> run(std::shared_ptr<State> state, std::shared_ptr<Flight> flight)
    {
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            auto pending = state->load();
            value.emplace(co_await pending);
        } catch (...) {
            failure = std::current_exception();
        }
        const bool kept = !failure && state->keep && state->keep(*value);
        // Only the request that settled is forgotten, never a newer one.
        if (!kept && state->inFlight == flight) state->inFlight.reset();
        if (failure) flight->arrival.fail(failure);
        else flight->arrival.set(std::move(*value));
    }

    std::shared_ptr<State> m_state;
};
