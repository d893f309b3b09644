/*
 * Turns logind's sleep announcements into sleepChanged, passing on only changes of state.
 * watchSystemBus() has to succeed once before announcements from the bus reach announce().
 */
#include "utils/provider/system_sleep.h"

#include "utils/logging/logging_manager.h"

#include <QDBusConnection>

SystemSleep &SystemSleep::instance()
{
    static SystemSleep sleep;
    return sleep;
}

bool SystemSleep::watchSystemBus()
{
    // A second subscription would deliver each announcement twice. After a failure m_watching
    // stays false, so a later call tries again.
    if (m_watching) return true;
    QDBusConnection bus = QDBusConnection::systemBus();
    m_watching = bus.isConnected()
                 && bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                this, SLOT(announce(bool)));
    if (!m_watching) LoggingManager::logWarning(QStringLiteral("No announcements of sleep: the system bus is not reachable"));
    return m_watching;
}

void SystemSleep::announce(bool goingToSleep)
{
    if (goingToSleep == m_asleep) return;
    m_asleep = goingToSleep;
    LoggingManager::logDebug(goingToSleep ? QStringLiteral("The system goes to sleep") : QStringLiteral("The system woke"));
    emit sleepChanged(goingToSleep);
}

#include "moc_system_sleep.cpp"
