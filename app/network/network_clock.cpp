/*
 * Tells wall-clock time, which jumps when the system clock is set, and waits by suspending the
 * calling coroutine, without blocking its thread.
 */
#include "network/network_clock.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QTimer>

qint64 NetworkClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

QCoro::Task<> NetworkClock::sleep(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

std::shared_ptr<NetworkClock> NetworkClock::system()
{
    static const auto clock = std::make_shared<NetworkClock>();
    return clock;
}
