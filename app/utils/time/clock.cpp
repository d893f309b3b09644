#include "utils/time/clock.h"

#include <QMutex>
#include <QTimer>
#include <QHash>

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

    TimerId callLater(qint64 ms, QObject *context, std::function<void()> action) override
    {
        auto *timer = new QTimer();
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        TimerId id;
        {
            const QMutexLocker lock(&m_lock);
            id = m_nextId++;
            m_timers.insert(id, timer);
        }
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, guard, hasContext, action = std::move(action)] {
            QTimer *t = take(id);
            if (t) t->deleteLater();
            if (hasContext && !guard) return;
            action();
        });
        timer->start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
        return id;
    }

    void cancel(TimerId id) override
    {
        if (QTimer *t = take(id)) {
            t->stop();
            t->deleteLater();
        }
    }

private:
    QTimer *take(TimerId id)
    {
        const QMutexLocker lock(&m_lock);
        return m_timers.take(id);
    }

    // Used from every thread that has an event loop (the class downloads
    // fetch their files on a thread of their own); a call is cancelled on
    // the thread that made it.
    QMutex m_lock;
    TimerId m_nextId = 1;
    QHash<TimerId, QTimer *> m_timers;
};

} // namespace

Clock &Clock::system()
{
    static SystemClock *clock = new SystemClock();
    return *clock;
}

ManualClock::ManualClock(QDateTime start) : m_now(start.toUTC()) {}

Clock::TimerId ManualClock::callLater(qint64 ms, QObject *context, std::function<void()> action)
{
    const TimerId id = m_nextId++;
    m_pending.emplace(id, Pending{m_now.addMSecs(std::max<qint64>(0, ms)), QPointer<QObject>(context),
                                  context != nullptr, std::move(action)});
    return id;
}

void ManualClock::cancel(TimerId id) { m_pending.erase(id); }

void ManualClock::advance(qint64 ms)
{
    const QDateTime target = m_now.addMSecs(ms);
    for (;;) {
        auto next = m_pending.end();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
            if (it->second.due <= target && (next == m_pending.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_pending.end()) break;
        Pending p = std::move(next->second);
        m_pending.erase(next);
        if (p.due > m_now) m_now = p.due;
        if (p.hasContext && !p.context) continue;
        p.action();
    }
    m_now = target;
}
