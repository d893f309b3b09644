#pragma once

#include "utils/video/desktop_video_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The picture of a DesktopVideoController in the scene. Where the window's
// scene graph draws with OpenGL, the engine draws with the same context into
// a framebuffer; elsewhere (the offscreen software scene graph of grabs, other
// graphics APIs), or when the engine cannot draw with that context, its
// software renderer draws. `fit` is "contain", "cover" or "fill"; `renderer`
// says which draws: "opengl", "software", or "" while out of a window.
class DesktopVideoSurface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DesktopVideoController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)
    Q_PROPERTY(QString renderer READ renderer NOTIFY rendererChanged)

public:
    explicit DesktopVideoSurface(QQuickItem *parent = nullptr);

    DesktopVideoController *controller() const { return m_controller; }
    void setController(DesktopVideoController *controller);
    QString fit() const { return m_fit; }
    void setFit(const QString &fit);
    bool hasFrame() const { return m_hasFrame; }
    QString renderer() const { return m_renderer; }

signals:
    void controllerChanged();
    void fitChanged();
    void hasFrameChanged();
    void rendererChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void applyFit();
    void choosePicture();
    void showPicture(const QString &renderer);
    void onFramed();
    void fallBackToSoftware();
    // Played time without a new frame drawn, while this surface shows.
    void watchDrawing();
    bool isShowing() const;

    QPointer<DesktopVideoController> m_controller;
    QQuickItem *m_picture = nullptr;
    QString m_renderer;
    QString m_fit = QStringLiteral("contain");
    bool m_hasFrame = false;
    // This surface's engine could not draw with the window's context.
    bool m_openGlFailed = false;
    QMetaObject::Connection m_positions;
    QMetaObject::Connection m_opens;
    quint64 m_framesSeen = 0;
    double m_lastPosition = 0;
    double m_playedUndrawn = 0;
};
