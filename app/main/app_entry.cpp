#include "main/app_entry.h"

#include "main/pending_links.h"
#include "utils/logging/logging_manager.h"
#include "utils/logout/logout_utils.h"

#include <QQmlEngine>
#include <QQuickView>

namespace app_entry {

QUrl rootQmlUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/main/Main.qml")); }

void run(QQuickView &view)
{
    // A token that cannot be renewed ends the session through the shared sign-out.
    LogoutUtils::installSessionExpiredHandler();
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(rootQmlUrl());
    for (const QQmlError &error : view.errors()) LoggingManager::logError(error.toString());
}

void handleForwardedArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments) PendingLinks::instance().offer(argument);
}

} // namespace app_entry
