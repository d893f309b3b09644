#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

// The time source of the analytics: "now" and delayed calls, so that tests
// move time forward instead of waiting 30 s for a flush or half an hour for a
// new session.
class EventClock {
public:
    using TimerId = quint64;

    virtual ~EventClock() = default;
    // Local time.
    virtual QDateTime now() const;
    // Calls `action` once after `ms`, unless cancelled first or `context` is
    // destroyed first. Returns a non-zero id.
    virtual TimerId callLater(qint64 ms, QObject *context, std::function<void()> action);
    virtual void cancel(TimerId id);

    static std::shared_ptr<EventClock> system();

private:
    QHash<TimerId, QPointer<QObject>> m_timers;
    TimerId m_lastId = 0;
};
