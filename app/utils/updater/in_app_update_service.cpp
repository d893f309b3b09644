/*
 * Keeps one process-wide updater object, shared by C++ and QML, whose operations finish at once.
 */
#include "utils/updater/in_app_update_service.h"

#include <QJSEngine>

InAppUpdateService &InAppUpdateService::instance()
{
    static InAppUpdateService *service = new InAppUpdateService();
    return *service;
}

InAppUpdateService *InAppUpdateService::create(QQmlEngine *, QJSEngine *)
{
    // Otherwise the QML engine would take ownership and delete the object that instance() still
    // returns.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void InAppUpdateService::init()
{
    m_initialised = true;
    checkForUpdate();
}

QCoro::Task<> InAppUpdateService::startFlexibleUpdate() { co_return; }

#include "moc_in_app_update_service.cpp"
