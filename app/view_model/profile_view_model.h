#pragma once

#include "response/profile/profile_dashboard_records.h"
#include "response/profile/timetable_records.h"
#include "utils/time/clock.h"
#include "core/async/shared_request.h"
#include "response/test_catalogue/catalogue_records.h"
#include "model/user/user_models.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <optional>

class ProfileRepository;

// The signed-in student's profile data that lives across screens: its own
// copy of the user as the service last sent it, the dashboard and the counts
// of today's classes (none before the first read and after sign-out), and
// the updates of the profile that other features ask for.
class ProfileViewModel : public QObject {
    Q_OBJECT
public:
    static ProfileViewModel &getInstance();

    const std::optional<UserDetailsData> &user() const { return m_user; }
    std::optional<TodayClassCounts> todayClassCounts() const { return m_todayClassCounts; }
    const std::optional<ProfileDashboard> &dashboard() const { return m_dashboard; }

    // Reads the user from the service; callers while a read runs share it.
    // Without a signed-in user it ends at once. Fails when the read fails.
    QCoro::Task<> refreshUserData();
    // Forgets the user, the dashboard and today's counts (a new sign-in).
    void clearUserData();
    // Sends the signed-in user's identity with the given changes, after the
    // running user read, so names, e-mail and mobile are the service's, and
    // keeps the answer. Without a signed-in user it sends nothing. Fails with
    // the service's message, or "Something went wrong".
    QCoro::Task<> updateCachedUser(std::optional<QStringList> categoryIds, std::optional<QString> examPreparingFor,
                                   std::optional<QString> language);
    // The exams a student picked: their names kept at once, then the
    // profile (the ids when every exam has one, else the first one's name).
    QCoro::Task<> saveExams(QList<CategoryItem> exams);
    // The edit profile screen's save: the form of the signed-in user with the
    // given values (absent ones are not sent). The name is split at its first
    // blank. The answer's user is stored, its zones merged and the user read
    // again in the background; answers the service's message. Fails when no
    // user was read, with the service's message, or "Something went wrong".
    QCoro::Task<QString> updateUserProfile(QString name, QString email, qint64 mobile, std::optional<QString> picture,
                                           std::optional<QString> category,
                                           std::optional<QMap<QString, QString>> zones, std::optional<qint64> cityId,
                                           std::optional<QString> dob, std::optional<QList<CategoryItem>> exams,
                                           std::optional<QString> fatherName, std::optional<QString> gender,
                                           std::optional<qint64> stateId);
    // The student's packages with their zones, in the service's order.
    QCoro::Task<QList<MyPackageZone>> getMyPackageZones();
    // Sets the signed-in user's password; answers the service's message.
    // Without a signed-in user it fails with "Something went wrong".
    QCoro::Task<QString> updateUserProfilePassword(QString newPassword);

    // Account deletion. Nothing on this device is touched here: the caller
    // signs out once the service has confirmed.
    // The deletion OTP sent with the leaving reason; answers the number the
    // service names, or none. Fails with ApiStatusException (or a text).
    QCoro::Task<std::optional<QString>> sendDeleteOtp(std::optional<QString> reason);
    // The OTP's verification deletes the account; answers the service's
    // message ("" without one).
    QCoro::Task<QString> deleteAccountWithOtp(QString otp);
    // The deletion confirmed by the password, sent untrimmed; answers the
    // service's message.
    QCoro::Task<QString> deleteAccount(QString password, std::optional<QString> reason);

    // Reads the dashboard unless the last read began less than a minute ago
    // (`force` reads anyway). Never fails: a failure is logged, the last
    // dashboard stays and the next call reads again.
    QCoro::Task<> refreshDashboard(bool force = false);

    // Reads today's timetable (the local calendar day) and publishes its
    // counts. Never fails: a failure is logged and the counts stay.
    QCoro::Task<> refreshTodayClasses();
    // The classes of each day, asked all at once, in the order of `days`;
    // none without a signed-in user. Fails with the first failure that arrived.
    QCoro::Task<QList<std::pair<QDate, QList<TimetableData>>>> getClassesOn(QList<QDate> days);
    // Today's classes in the service's order; none without a signed-in user.
    QCoro::Task<QList<TimetableData>> getTodayClasses();

    // Tests: forget what was read; the clock of the dashboard's minute.
    void resetForTest() { clearUserData(); }
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

signals:
    void todayClassCountsChanged();
    void dashboardChanged();

private:
    explicit ProfileViewModel(ProfileRepository &repository);
    void clear();

    QCoro::Task<bool> readUserData();

    ProfileRepository &m_repository;
    std::optional<UserDetailsData> m_user;
    SharedRequest<bool> m_userRefresh;
    std::optional<TodayClassCounts> m_todayClassCounts;
    // The latest read of today's classes: an older one's late answer is dropped.
    quint64 m_todayClassesRead = 0;
    std::optional<ProfileDashboard> m_dashboard;
    // When the last dashboard read began; none before the first and after a failure.
    std::optional<QDateTime> m_dashboardFetchedAt;
    Clock *m_clock = &Clock::system();
    // Raised at sign-out, so that a read of the last student lands nowhere.
    quint64 m_generation = 0;
    // Raised when an update's answer is stored: a read begun before it
    // carries the older record and lands nowhere.
    quint64 m_userWrites = 0;
    void storedUpdatedUser();
    SignOutRegistry::Registration m_signOut;
};
