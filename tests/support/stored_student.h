#pragma once

// A student who signed in before, stored as the sign-in stores them in the
// program's data folder (`appData`, <data home>/Zolvani/Zolvani), for a
// program started on that folder. The stores of this process are left
// unconfigured again afterwards.
#include "persistence/preference_store.h"
#include "persistence/secret_store.h"
#include "persistence/user_data_helper.h"

#include <QCoro/QCoroTask>
#include <QDir>

namespace stored_student {

inline void store(const QString &appData, const QString &userId, const QString &firstName, const QString &token)
{
    QDir().mkpath(appData);
    PreferenceStore::setFilePath(appData + QStringLiteral("/preferences.json"));
    SecretStore::configure(SecretStore::Backend::file, appData + QStringLiteral("/secrets"));
    UserDataHelper::resetInstance();
    UserDetailsData user;
    user.userId = userId;
    user.firstName = firstName;
    QCoro::waitFor(UserDataHelper::getInstance().saveUserData(user));
    QCoro::waitFor(UserDataHelper::getInstance().saveAuthToken(token));
    UserDataHelper::resetInstance();
    PreferenceStore::resetInstance();
}

} // namespace stored_student
