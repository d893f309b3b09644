#include "main/app_entry.h"

#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "main/composition_root.h"
#include "core/router/pending_links.h"
#include "main/root_application.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>

namespace app_entry_root {
QPointer<RootApplication> &slot()
{
    static QPointer<RootApplication> root;
    return root;
}
} // namespace app_entry_root

namespace app_entry {

QUrl rootQmlUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/main/Main.qml")); }

void registerShellScreens() { ScreenRegistry::instance().registerRecordedScreens(); }

RootApplication &prepareRoot()
{
    QPointer<RootApplication> &root = app_entry_root::slot();
    if (!root) {
        root = new RootApplication(Clock::system(), qApp);
        RootApplication::installObservers(appRouter());
        // A stored mode that names no mode keeps the system mode in force.
        RootApplication::reloadUserThemePrefs();
    }
    return *root;
}

void shutDown() { delete app_entry_root::slot().data(); }

void run(QQuickView &view)
{
    // Before the first screen loads, so that nothing it does finds a seam empty.
    composition_root::assemble();
    RootApplication &root = prepareRoot();
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(rootQmlUrl());
    for (const QQmlError &error : view.errors()) LoggingManager::logError(error.toString());
    root.attachWindow(&view);
    appRouter().start();
}

void handleForwardedArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments) PendingLinks::instance().offer(argument);
}

} // namespace app_entry
