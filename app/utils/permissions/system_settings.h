#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Opens a page of the desktop's own settings program. Desktops have no page
// per program, so each opener names the page of the desktops it knows.
class SystemSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SystemSettings &instance();
    static SystemSettings *create(QQmlEngine *, QJSEngine *) { return &instance(); }

    // Where devices such as the camera are allowed; false when this desktop
    // has no settings program we know.
    static bool openPrivacy();
    // Where notifications are turned off; without a settings program a
    // toast says where to look, so the tap is never lost.
    Q_INVOKABLE bool openNotificationSettings();

private:
    SystemSettings() = default;
};
