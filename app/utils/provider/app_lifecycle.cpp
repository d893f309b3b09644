/*
 * Holds the current lifecycle state and tells listeners about real changes only: publishing the
 * state already held emits nothing.
 */
#include "utils/provider/app_lifecycle.h"

AppLifecycle &AppLifecycle::instance()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static AppLifecycle *lifecycle = new AppLifecycle();
    return *lifecycle;
}

void AppLifecycle::publish(State state)
{
    if (state == m_state) return;
    // Stored before the signal, so a listener that reads state() sees the new value.
    m_state = state;
    emit stateChanged(state);
}

QString AppLifecycle::name(State state)
{
    switch (state) {
    case State::resumed: return QStringLiteral("AppLifecycleState.resumed");
    case State::inactive: return QStringLiteral("AppLifecycleState.inactive");
    case State::hidden: return QStringLiteral("AppLifecycleState.hidden");
    case State::paused: return QStringLiteral("AppLifecycleState.paused");
    case State::detached: return QStringLiteral("AppLifecycleState.detached");
    }
    return {};
}

#include "moc_app_lifecycle.cpp"
