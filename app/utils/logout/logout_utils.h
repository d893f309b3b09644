#pragma once

#include "utils/logout/logout_preferences.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

// What survives a change of user on one device. Part of Utils.
//
// Sign-out tries every clean-up step, logs what failed and goes on: the
// session is always cleared and the phone-number screen always shown. The
// device's own settings (the glass keys) stay, and so do the downloads
// unless the account was deleted; the downloads' owner is remembered so the
// next sign-in of somebody else wipes them.
class LogoutUtils {
public:
    static inline const QString reasonUser = QStringLiteral("user");
    static inline const QString reasonAccountDeleted = QStringLiteral("account_deleted");
    static inline const QString reasonSessionExpired = QStringLiteral("session_expired");

    // Completes when the phone-number screen has been asked for; never fails.
    // Each step runs whatever the others did; the names of those that failed
    // come back (each is logged too).
    static QCoro::Task<QStringList> logoutUser(QString reason = reasonUser);
    // After every sign-in and at start: wipes the downloads when another user
    // owns them, then records this user as their owner. Never fails.
    static QCoro::Task<> deleteDownloadsIfUserChanged(QString userId);
    // The start-up check: the stored user (once loaded) against the owner.
    static QCoro::Task<> checkDownloadsOwnerAtStart();
    // A new device key: 25 letters or digits, "_", 25 letters or digits.
    static QString getUniqueKey();

    // Lets the HTTP client sign out with "session_expired" when the token
    // cannot be renewed.
    static void installSessionExpiredHandler();
};
