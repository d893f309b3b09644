#pragma once

#include "utils/video/desktop_video_controller.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The picture of a DesktopVideoController in the scene, drawn by the media
// engine's software renderer so that it shows on every scene-graph backend
// (the offscreen software one of grabs included). `fit` is "contain",
// "cover" or "fill".
class DesktopVideoSurface : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DesktopVideoController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    explicit DesktopVideoSurface(QQuickItem *parent = nullptr);

    DesktopVideoController *controller() const { return m_controller; }
    void setController(DesktopVideoController *controller);
    QString fit() const { return m_fit; }
    void setFit(const QString &fit);
    bool hasFrame() const { return m_hasFrame; }

    void paint(QPainter *painter) override;

signals:
    void controllerChanged();
    void fitChanged();
    void hasFrameChanged();

private:
    void applyFit();

    QPointer<DesktopVideoController> m_controller;
    QMetaObject::Connection m_frames;
    QString m_fit = QStringLiteral("contain");
    bool m_hasFrame = false;
};
