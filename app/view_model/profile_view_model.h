#pragma once

#include "response/profile/profile_dashboard_records.h"
#include "response/profile/timetable_records.h"
#include "utils/time/clock.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

class ProfileRepository;

// The signed-in student's profile data that lives across screens: the
// dashboard and the counts of today's classes (none before the first read
// and after sign-out).
class ProfileViewModel : public QObject {
    Q_OBJECT
public:
    static ProfileViewModel &getInstance();

    std::optional<TodayClassCounts> todayClassCounts() const { return m_todayClassCounts; }
    const std::optional<ProfileDashboard> &dashboard() const { return m_dashboard; }

    // Reads the dashboard unless the last read began less than a minute ago
    // (`force` reads anyway). Never fails: a failure is logged, the last
    // dashboard stays and the next call reads again.
    QCoro::Task<> refreshDashboard(bool force = false);

    // Reads today's timetable (the local calendar day) and publishes its
    // counts. Never fails: a failure is logged and the counts stay.
    QCoro::Task<> refreshTodayClasses();
    // Today's classes in the service's order; none without a signed-in user.
    QCoro::Task<QList<TimetableData>> getTodayClasses();

    // Tests: forget what was read; the clock of the dashboard's minute.
    void resetForTest() { clear(); }
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

signals:
    void todayClassCountsChanged();
    void dashboardChanged();

private:
    explicit ProfileViewModel(ProfileRepository &repository);
    void clear();

    ProfileRepository &m_repository;
    std::optional<TodayClassCounts> m_todayClassCounts;
    std::optional<ProfileDashboard> m_dashboard;
    // When the last dashboard read began; none before the first and after a failure.
    std::optional<QDateTime> m_dashboardFetchedAt;
    Clock *m_clock = &Clock::system();
    // Raised at sign-out, so that a read of the last student lands nowhere.
    quint64 m_generation = 0;
    SignOutRegistry::Registration m_signOut;
};
