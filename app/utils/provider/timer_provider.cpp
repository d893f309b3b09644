/*
 * Holds the one timer object that C++ and QML share, and emits on each tick even when the seconds
 * are unchanged.
 */
#include "utils/provider/timer_provider.h"

#include <QJSEngine>

TimerProvider &TimerProvider::instance()
{
    static TimerProvider *provider = new TimerProvider();
    return *provider;
}

TimerProvider *TimerProvider::create(QQmlEngine *, QJSEngine *)
{
    // Keeps the QML engine from deleting an instance that C++ still refers to.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void TimerProvider::timerTick(int seconds)
{
    m_remainingSeconds = seconds;
    emit changed();
}

#include "moc_timer_provider.cpp"
