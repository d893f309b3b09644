/*
 * Starts the desktop's own settings program, at a page where one is named, by trying known
 * programs in order through the shared helper startFirst. When none starts, the notification
 * opener also shows a toast, while the privacy opener just returns false.
 */
#include "utils/permissions/system_settings.h"

#include "utils/private_files/private_files.h"
#include "utils/toast/toast_utils.h"

#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Starts the first program of `candidates` found on this machine.
bool startFirst(const QList<QPair<QString, QStringList>> &candidates)
{
    // Lives until the function returns, so it spans every start below.
    const private_files::UserMaskForStartedPrograms userMask;
    for (const auto &[program, arguments] : candidates) {
        const QString path = QStandardPaths::findExecutable(program);
        // A program that is found but fails to start does not end the search; the next candidate
        // is tried.
        if (!path.isEmpty() && QProcess::startDetached(path, arguments)) return true;
    }
    return false;
}

} // namespace

SystemSettings &SystemSettings::instance()
{
    static SystemSettings *settings = new SystemSettings;
    return *settings;
}

bool SystemSettings::openPrivacy()
{
    return startFirst({{QStringLiteral("gnome-control-center"), {QStringLiteral("privacy")}},
                       {QStringLiteral("systemsettings"), {}}});
}

bool SystemSettings::openNotificationSettings()
{
    if (startFirst({{QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}},
                    {QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}}}))
        return true;
    ToastUtils::showToast(QStringLiteral("Turn notifications off in your desktop's settings"));
    return false;
}
