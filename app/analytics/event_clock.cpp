#include "analytics/event_clock.h"

#include <QTimer>
#include <algorithm>
#include <limits>

QDateTime EventClock::now() const { return QDateTime::currentDateTime(); }

EventClock::TimerId EventClock::callLater(qint64 ms, QObject *context, std::function<void()> action)
{
    // The timer is the context's child: it goes when the context goes.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    const TimerId id = ++m_lastId;
    m_timers.insert(id, timer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, action = std::move(action)] {
        m_timers.remove(id);
        timer->deleteLater();
        action();
    });
    timer->start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    return id;
}

void EventClock::cancel(TimerId id)
{
    const QPointer<QObject> timer = m_timers.take(id);
    if (timer) timer->deleteLater();
    // A timer stopped now never fires, even before it is deleted.
    if (auto *t = qobject_cast<QTimer *>(timer.data())) t->stop();
}

std::shared_ptr<EventClock> EventClock::system()
{
    static const std::shared_ptr<EventClock> clock = std::make_shared<EventClock>();
    return clock;
}
