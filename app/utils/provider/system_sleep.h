#pragma once

#include <QObject>

// The system's announcements that the machine goes to sleep and wakes
// (logind's PrepareForSleep on the system bus). Going to sleep is the
// application being paused: a running test keeps its attempt on the device
// and lets no exam time pass until the machine is awake again.
class SystemSleep : public QObject {
    Q_OBJECT
public:
    static SystemSleep &instance();

    // Listens to logind; false when there is no system bus to listen on (the
    // program runs on without announcements).
    bool watchSystemBus();
    bool asleep() const { return m_asleep; }

public slots:
    // What logind announces: true before the machine sleeps, false once awake.
    void announce(bool goingToSleep);

signals:
    void sleepChanged(bool goingToSleep);

private:
    bool m_asleep = false;
    bool m_watching = false;
};
