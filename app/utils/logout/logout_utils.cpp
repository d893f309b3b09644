/*
 * Signs a user out and keeps the downloads tied to their owner. logoutUser runs its steps in
 * sequence through attempt and attemptAsync, which turn an exception into a log line and a name in
 * the shared `failed` list. The order matters: the user id is read before the session is wiped,
 * the downloads owner and the device key are written after it. At the next sign-in or start,
 * deleteDownloadsIfUserChanged compares that owner with the current user.
 */
#include "utils/logout/logout_utils.h"

#include "analytics/app_events.h"
#include "core/objectbox/objectbox_service.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/socket/socket_service.h"
#include "network/api_manager.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include <QRandomGenerator>

namespace {

const QString kLogoutError = QStringLiteral("Error during logout");

// Call this from inside a catch block: elsewhere std::current_exception() is null. A failing
// "token" step adds "token" to the list and logs "Error during logout (token)".
void logStepFailure(const QString &step, QStringList &failed)
{
    failed.append(step);
    LoggingManager::logError(kLogoutError + QStringLiteral(" (") + step + QLatin1Char(')'),
                             std::current_exception());
}

// One step of sign-out: its failure is logged and the next step runs.
template <class F>
void attempt(QStringList &failed, const QString &step, F &&action)
{
    try {
        action();
    } catch (...) {
        logStepFailure(step, failed);
    }
}

// `step` and `action` are taken by value so that they live in the coroutine frame across
// suspensions, along with whatever the action captured. `failed` is a reference, so the list must
// outlive the task; callers await it at once.
QCoro::Task<> attemptAsync(QStringList &failed, QString step, std::function<QCoro::Task<>()> action)
{
    try {
        // Inside the try because a step can throw before it returns a task; an empty std::function
        // throws here too.
        auto running = action();
        co_await running;
    } catch (...) {
        logStepFailure(step, failed);
    }
}

// The session must not survive a failed sign-out of the user store: the
// preferences and the token go in any case.
QCoro::Task<> clearSession(QStringList &failed)
{
    UserDataHelper &users = UserDataHelper::getInstance();
    try {
        auto signingOut = users.logOutUser();
        co_await signingOut;
        // Success ends here and the steps below are the fallback. They stand after the handler
        // because C++ forbids co_await inside a catch block.
        co_return;
    } catch (...) {
        logStepFailure(QStringLiteral("user store"), failed);
    }
    attempt(failed, QStringLiteral("preferences"), [] {
        if (!SharedPreferenceManager().clear()) throw std::runtime_error("The preferences could not be written");
    });
    auto removing = attemptAsync(failed, QStringLiteral("token"), [&users]() { return users.saveAuthToken(std::nullopt); });
    co_await removing;
}

} // namespace

QCoro::Task<QStringList> LogoutUtils::logoutUser(QString reason)
{
    QStringList failed;
    LoggingManager::logInfo(QStringLiteral("Logout started (reason: ") + reason + QLatin1Char(')'));
    const bool accountDeleted = reason == reasonAccountDeleted;
    SharedPreferenceManager preferences;
    SignOutRegistry &registry = SignOutRegistry::instance();

    attempt(failed, QStringLiteral("logout event"), [&] { AppEvents::logout(reason); });

    // Copied before clearSession signs the user out. It stays empty when nobody is signed in, and
    // then no downloads owner is recorded.
    QString userId;
    attempt(failed, QStringLiteral("signed-in user"), [&] {
        if (const auto &user = UserDataHelper::getInstance().user()) userId = user->userId;
    });

    // Before the preferences go, so that nothing is left that names the deleted account.
    if (accountDeleted) {
        for (const SignOutRegistry::Download kind : SignOutRegistry::downloadKinds()) {
            auto deleting = attemptAsync(failed, SignOutRegistry::nameOf(kind),
                                         [&registry, kind] { return registry.deleteDownloads(kind); });
            co_await deleting;
        }
    }

    auto clearing = clearSession(failed);
    co_await clearing;
    // The client still carries the old bearer header; it is rebuilt without one.
    auto rebuilding = attemptAsync(failed, QStringLiteral("http client"),
                                   [] { return ApiManager::getInstance().recreateClientWithAuthToken(); });
    co_await rebuilding;

    // Has to follow clearSession, whose wipe of the preferences would take this key along.
    if (!userId.isEmpty() && !accountDeleted) {
        attempt(failed, QStringLiteral("downloads owner"), [&] {
            if (!preferences.setString(logout_keys::downloadsOwnerUserId, userId))
                throw std::runtime_error("The downloads owner could not be written");
        });
    }

    for (const SignOutRegistry::Named &cache : registry.caches()) attempt(failed, cache.name, cache.clear);

    try {
        ObjectBoxService::instance().clearAll();
    } catch (...) {
        // Bypasses logStepFailure: the failure is still returned to the caller, but logged at
        // debug level without an error object.
        failed.append(QStringLiteral("local store"));
        LoggingManager::logDebug(QStringLiteral("Failed to clear ObjectBox on logout: ")
                                 + LoggingManager::describe(std::current_exception()));
    }

    attempt(failed, QStringLiteral("chat socket"), [] { SocketService::instance().disconnect(); });

    // steps() returns copies, so registrations may come and go while the loop is suspended without
    // disturbing it.
    for (const SignOutRegistry::NamedStep &step : registry.steps()) {
        auto running = attemptAsync(failed, step.name, step.step);
        co_await running;
    }

    // The user store removed the device key with the other preferences.
    attempt(failed, QStringLiteral("device key"), [&] {
        if (preferences.getString(logout_keys::deviceUniqueKey).trimmed().isEmpty()
            && !preferences.setString(logout_keys::deviceUniqueKey, getUniqueKey()))
            throw std::runtime_error("The device key could not be written");
    });

    attempt(failed, QStringLiteral("phone-number screen"), [] {
        if (!appRouter().replaceAll({PhoneNumberRoute()}))
            throw std::runtime_error("The router could not open the phone-number screen");
    });

    LoggingManager::logInfo(QStringLiteral("Logout finished"));
    co_return failed;
}

QCoro::Task<> LogoutUtils::deleteDownloadsIfUserChanged(QString userId)
{
    if (userId.isEmpty()) co_return;
    try {
        SharedPreferenceManager preferences;
        SignOutRegistry &registry = SignOutRegistry::instance();
        const QString owner = preferences.getString(logout_keys::downloadsOwnerUserId);
        // With owner "7" and user "9" the library is reset, the downloads are deleted and "9" is
        // stored. With no owner yet, the library is reset but the downloads stay and pass to "9".
        // With owner "9" only the write is left.
        if (owner != userId) registry.resetLibrary();
        if (!owner.isEmpty() && owner != userId) {
            LoggingManager::logInfo(QStringLiteral("The downloads belong to another user: deleting them"));
            for (const SignOutRegistry::Download kind : SignOutRegistry::downloadKinds()) {
                // Not wrapped per kind as in logoutUser: the first failure skips the other kinds
                // and the write below, so the old owner stays recorded.
                auto deleting = registry.deleteDownloads(kind);
                co_await deleting;
            }
        }
        // Written only once the wipe succeeded, so a failed one is tried again.
        if (!preferences.setString(logout_keys::downloadsOwnerUserId, userId))
            throw std::runtime_error("The downloads owner could not be written");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error reconciling downloads for the signed-in user"),
                                 std::current_exception());
    }
}

QCoro::Task<> LogoutUtils::checkDownloadsOwnerAtStart()
{
    QString userId;
    try {
        UserDataHelper &users = UserDataHelper::getInstance();
        auto loading = users.loaded();
        co_await loading;
        if (users.user()) userId = users.user()->userId;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error reconciling downloads for the signed-in user"),
                                 std::current_exception());
        co_return;
    }
    // With no stored user the id is empty, and the call returns without touching the recorded
    // owner.
    auto checking = deleteDownloadsIfUserChanged(userId);
    co_await checking;
}

QString LogoutUtils::getUniqueKey()
{
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QRandomGenerator *random = QRandomGenerator::global();
    auto part = [&] {
        QString text;
        text.reserve(25);
        // The alphabet has 26 + 26 + 10 = 62 characters and bounded(62) yields 0 to 61, so the
        // index stays in range. The whole key is 25 + 1 + 25 = 51 characters long.
        for (int i = 0; i < 25; ++i) text.append(letters.at(random->bounded(int(letters.size()))));
        return text;
    };
    const QString first = part();
    return first + QLatin1Char('_') + part();
}

void LogoutUtils::installSessionExpiredHandler()
{
    ApiManager::setSessionExpiredHandler([](const QString &reason) {
        // Not awaited: requests under way may still finish meanwhile.
        auto running = logoutUser(reason);
        // QCoro starts the coroutine at once and lets it run on after this task object is
        // destroyed. `reason` was copied into its frame, so the caller's string may go.
        Q_UNUSED(running);
    });
}
