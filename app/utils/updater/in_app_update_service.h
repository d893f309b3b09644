#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The store's in-app updater. This platform has no store that updates an
// application from inside it: the status stays idle and the operations
// complete at once without doing anything. The working update offer is the
// tab shell's version check.
class InAppUpdateService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(UpdateStatus status READ status NOTIFY statusChanged)
public:
    enum class UpdateStatus { IDLE, CHECKING, AVAILABLE, DOWNLOADING, DOWNLOADED, INSTALLING, FAILED };
    Q_ENUM(UpdateStatus)

    static InAppUpdateService &instance();
    static InAppUpdateService *create(QQmlEngine *, QJSEngine *);

    UpdateStatus status() const { return m_status; }
    // The root hands over its toast host and asks for an update once, 1 s
    // after the first frame.
    void init();
    bool initialised() const { return m_initialised; }
    Q_INVOKABLE void checkForUpdate() {}
    QCoro::Task<> startFlexibleUpdate();

signals:
    void statusChanged();

private:
    explicit InAppUpdateService(QObject *parent = nullptr) : QObject(parent) {}
    UpdateStatus m_status = UpdateStatus::IDLE;
    bool m_initialised = false;
};
