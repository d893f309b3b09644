#pragma once

// A clock on which nothing waits: a delayed call runs on the next turn of
// the event loop, and "now" jumps to the time it was due. The calls keep
// the order of their due times, so a pause of the program (the splash's
// hold on its last frame) passes as it would, only without the idle time.
#include "utils/time/clock.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <utility>

namespace test_env {

class SkippingClock : public Clock {
public:
    QDateTime now() const override { return Clock::system().now().addMSecs(m_skippedMs); }

    TimerId callLater(qint64 ms, QObject *context, std::function<void()> action) override
    {
        const TimerId id = m_nextId++;
        m_pending.emplace(std::pair(m_skippedMs + std::max<qint64>(0, ms), id),
                          Pending{QPointer<QObject>(context), context != nullptr, std::move(action)});
        QTimer::singleShot(0, &m_turns, [this] { runNext(); });
        return id;
    }

    void cancel(TimerId id) override
    {
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
            if (it->first.second == id) {
                m_pending.erase(it);
                return;
            }
    }

    // Calls that wait, for a fixture that starts afresh.
    void reset()
    {
        m_pending.clear();
        m_held = false;
    }

    // While held, nothing falls due: a test keeps a pause going (a connection
    // left down) for as long as it needs, then lets the calls run in order.
    void hold() { m_held = true; }
    void release()
    {
        m_held = false;
        for (std::size_t i = 0; i < m_pending.size(); ++i) QTimer::singleShot(0, &m_turns, [this] { runNext(); });
    }

private:
    struct Pending {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> action;
    };

    void runNext()
    {
        if (m_held || m_pending.empty()) return;
        auto first = m_pending.begin();
        m_skippedMs = std::max(m_skippedMs, first->first.first);
        Pending due = std::move(first->second);
        m_pending.erase(first);
        if (due.hasContext && !due.context) return;
        due.action();
    }

    QObject m_turns;
    bool m_held = false;
    qint64 m_skippedMs = 0;
    TimerId m_nextId = 1;
    // By due time, then by order of asking.
    std::map<std::pair<qint64, TimerId>, Pending> m_pending;
};

} // namespace test_env
