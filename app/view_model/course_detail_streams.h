#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>

// A value stream that hands its latest event to every new listener. An event
// is a value (null included) or an error text; screens tell "not loaded yet"
// (nothing), "loading" (null), "failed" (error) and "empty" (empty list)
// apart.
template<class T>
class ReplayStream {
public:
    struct Event {
        std::optional<T> value; // none: null
        std::optional<QString> error;
        bool isError() const { return error.has_value(); }
    };
    using Listener = std::function<void(const Event &)>;

    ReplayStream() = default;
    explicit ReplayStream(std::optional<T> initial) { m_latest = Event{std::move(initial), std::nullopt}; }

    void add(std::optional<T> value) { emitEvent(Event{std::move(value), std::nullopt}); }
    void addNull() { emitEvent(Event{std::nullopt, std::nullopt}); }
    void addError(const QString &error) { emitEvent(Event{std::nullopt, error}); }

    // Back to "nothing yet" (sign-out); listeners stay and hear the next event.
    void clear() { m_latest.reset(); }

    const std::optional<Event> &latest() const { return m_latest; }
    std::optional<T> value() const { return m_latest ? m_latest->value : std::nullopt; }

    int listen(Listener listener)
    {
        const int id = m_nextId++;
        m_listeners.emplace(id, listener);
        if (m_latest) listener(*m_latest);
        return id;
    }
    void cancel(int id) { m_listeners.erase(id); }

private:
    void emitEvent(Event event)
    {
        m_latest = event;
        const auto listeners = m_listeners;
        for (const auto &[id, listener] : listeners) listener(event);
    }

    std::optional<Event> m_latest;
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
};
