#include "utils/permissions/system_settings.h"

#include "utils/private_files/private_files.h"

#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace system_settings {

bool open(Page page)
{
    const bool notifications = page == Page::notifications;
    const QList<QPair<QString, QStringList>> candidates{
        {QStringLiteral("gnome-control-center"),
         {notifications ? QStringLiteral("notifications") : QStringLiteral("privacy")}},
        {QStringLiteral("systemsettings"), notifications ? QStringList{QStringLiteral("kcm_notifications")} : QStringList{}},
    };
    const private_files::UserMaskForStartedPrograms userMask;
    for (const auto &[program, arguments] : candidates) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty() && QProcess::startDetached(path, arguments)) return true;
    }
    return false;
}

} // namespace system_settings
