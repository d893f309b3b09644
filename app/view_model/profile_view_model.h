#pragma once

#include "response/profile/timetable_records.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

class ProfileRepository;

// The signed-in student's profile data that lives across screens: the
// counts of today's classes (none before the first read and after sign-out).
class ProfileViewModel : public QObject {
    Q_OBJECT
public:
    static ProfileViewModel &getInstance();

    std::optional<TodayClassCounts> todayClassCounts() const { return m_todayClassCounts; }

    // Reads today's timetable (the local calendar day) and publishes its
    // counts. Never fails: a failure is logged and the counts stay.
    QCoro::Task<> refreshTodayClasses();
    // Today's classes in the service's order; none without a signed-in user.
    QCoro::Task<QList<TimetableData>> getTodayClasses();

    // Tests: forget the counts.
    void resetForTest() { clear(); }

signals:
    void todayClassCountsChanged();

private:
    explicit ProfileViewModel(ProfileRepository &repository);
    void clear();

    ProfileRepository &m_repository;
    std::optional<TodayClassCounts> m_todayClassCounts;
    // Raised at sign-out, so that a read of the last student lands nowhere.
    quint64 m_generation = 0;
    SignOutRegistry::Registration m_signOut;
};
