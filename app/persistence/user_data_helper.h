#pragma once

#include "model/user/user_models.h"
#include "persistence/shared_preference_manager.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

// The one holder of the signed-in user: kept in memory, mirrored into the
// preference store so that the sign-in survives a restart, with the zone
// choices, the picked exam names and the bearer token beside it. `revision`
// counts changes of the user as the screens see it.
class UserDataHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    static UserDataHelper &getInstance();
    // Forgets the instance; the next getInstance() loads from storage again.
    static void resetInstance();

    // Completes when the initial load has finished.
    QCoro::Task<> loaded();
    bool isLoaded() const { return m_loaded; }
    int revision() const { return m_revision; }

    void loadDataFromStorage();
    QCoro::Task<> saveUserData(UserDetailsData userDetailsData);
    // The record as an info line may show it: no name, contact or place.
    static QString describeForLog(const UserDetailsData &record);
    QCoro::Task<QString> getAuthToken();
    QCoro::Task<> saveAuthToken(std::optional<QString> token);

    bool isUserLoggedIn() const;
    // Counts sign-outs: work that started before one (a token renewal) can
    // tell that the session it worked for is gone.
    int sessionGeneration() const { return m_sessionGeneration; }
    const std::optional<UserDetailsData> &user() const { return m_user; }
    QString getUserName() const;
    QList<CategoryItem> currentExams() const;
    QStringList currentExamNames() const;
    QString examsLabel() const { return examsLabelFor(currentExamNames()); }
    static QString examsLabelFor(const QStringList &names);
    const QStringList &selectedExamNames() const { return m_selectedExamNames; }
    void saveSelectedExamNames(const QStringList &names);

    std::optional<QString> getZone(ZoneScope scope, const QString &itemId) const;
    std::optional<QString> getPackageZone(const QString &packageId) const
    {
        return getZone(ZoneScope::package, packageId);
    }
    void saveZone(const QString &itemId, ZoneScope scope, const QString &zoneId);
    void saveUserZones(const UserZones &zones);
    void mergeUserZones(const UserZones &zones);
    const UserZones &zones() const { return m_zones; }

    QCoro::Task<> logOutUser();

signals:
    void revisionChanged();
    void loadFinished();

private:
    UserDataHelper();
    QString signature() const;
    void notifyIfChanged(const QString &before);
    void writeUserZones();
    QString extrasOf() const; // compact JSON text
    void readStoredUser();

    SharedPreferenceManager m_preferences;
    std::optional<UserDetailsData> m_user;
    UserZones m_zones;
    QStringList m_selectedExamNames;
    bool m_loaded = false;
    int m_revision = 0;
    int m_sessionGeneration = 0;
};

// Where a feature only needs the signed-in user's id.
struct MyDevice {
    static std::optional<QString> userId();
};
