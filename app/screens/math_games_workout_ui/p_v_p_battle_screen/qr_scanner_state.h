#pragma once

#include "core/router/tab_on_screen.h"
#include "utils/permissions/camera_permission.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The room-code scanner page: the camera permission read when the page opens
// and on every return to the foreground (asked for when never tried), the
// page that status shows, and the one detection that closes the page with
// its text.
class QrScannerState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The status's name, empty until the first read answered.
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // "loading", "scanner", "disabled" (refused for good), "required".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(bool scanned READ scanned NOTIFY changed)

public:
    explicit QrScannerState(QObject *parent = nullptr);
    ~QrScannerState() override;

    QString status() const;
    QString view() const;
    bool scanned() const { return m_scanned; }

    void classBegin() override {}
    void componentComplete() override;

    // The codes of one camera frame, in reading order: the first with a text
    // closes the page with that text, once.
    Q_INVOKABLE void codesDetected(const QStringList &codes);
    // "Allow Camera": asks again and shows the answer.
    Q_INVOKABLE void allowCamera();
    // "Open Settings"; tells the student where to go when the desktop has no
    // settings program to open.
    Q_INVOKABLE void openSettings();

signals:
    void changed();

private:
    QCoro::Task<void> check(bool ask);

    std::optional<CameraPermission::Status> m_status;
    bool m_scanned = false;
    quint64 m_generation = 0;
};
