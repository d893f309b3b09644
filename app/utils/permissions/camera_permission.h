#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

// Whether the program may use the camera, in the states a scanner page tells
// apart. A desktop has no per-program camera grant: the camera is ours when
// one exists and opens. So:
// - restricted: the machine has no camera;
// - denied: there is one and the program has not tried it yet;
// - granted: it opened;
// - permanentlyDenied: it exists but would not open (another program holds
//   it, or the system's device permissions refuse it): asking again from here
//   changes nothing, the system's settings do.
// limited and provisional never occur on a desktop.
class CameraPermission : public QObject {
    Q_OBJECT
public:
    enum class Status { granted, denied, permanentlyDenied, restricted, limited, provisional };
    Q_ENUM(Status)

    // How the desktop's camera is reached: Qt Multimedia in the program;
    // tests, which have no camera, put a stand-in in its place.
    class Access {
    public:
        virtual ~Access() = default;
        virtual bool hasCamera() = 0;
        // Opens the default camera and closes it again; true when it opened.
        virtual QCoro::Task<bool> tryOpen() = 0;
        // Opens the system's settings where devices are allowed; false when
        // this desktop has no such page.
        virtual bool openSystemSettings() = 0;
    };

    static CameraPermission &instance();
    explicit CameraPermission(std::unique_ptr<Access> access = {}, QObject *parent = nullptr);
    ~CameraPermission() override;

    void setAccess(std::unique_ptr<Access> access);

    // The status now. Once the camera was refused, reading tries it again,
    // so allowing it in the system's settings shows on the next read.
    QCoro::Task<Status> status();
    // Tries the camera and gives the outcome.
    QCoro::Task<Status> request();
    bool openSettings();

    static QString name(Status status);

private:
    std::unique_ptr<Access> m_access;
    bool m_tried = false;
    bool m_opened = false;
};
