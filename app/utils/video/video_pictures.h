#pragma once

#include <QMutex>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <QQuickPaintedItem>
#include <memory>

#include "utils/video/desktop_video_controller.h"

// What a picture drawn on the render thread tells its item on the GUI thread:
// the item may be gone by the time the render thread speaks.
class PictureNews {
public:
    explicit PictureNews(QObject *item) : m_item(item) {}
    // Queued to the item's `signal`, unless the item is gone.
    void tell(const char *signal);
    void forget();

private:
    QMutex m_lock;
    QObject *m_item;
};

// The picture drawn by the engine's software renderer: shows on every
// scene-graph backend (the offscreen software one of grabs included).
class SoftwareVideoPicture : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit SoftwareVideoPicture(QQuickItem *parent = nullptr);
    ~SoftwareVideoPicture() override;

    void setController(DesktopVideoController *controller);
    void paint(QPainter *painter) override;

signals:
    void framed();

private:
    QPointer<DesktopVideoController> m_controller;
    QMetaObject::Connection m_frames;
    std::shared_ptr<PictureNews> m_news;
    bool m_framed = false;
};

// The picture drawn by the engine's OpenGL renderer into a framebuffer of the
// scene graph's own context (an OpenGL scene graph only).
class OpenGlVideoPicture : public QQuickFramebufferObject {
    Q_OBJECT

public:
    explicit OpenGlVideoPicture(QQuickItem *parent = nullptr);
    ~OpenGlVideoPicture() override;

    void setController(DesktopVideoController *controller);
    DesktopVideoController *controller() const { return m_controller; }
    Renderer *createRenderer() const override;

signals:
    void framed();
    // The engine could not draw with this context.
    void failed();

private:
    QPointer<DesktopVideoController> m_controller;
    QMetaObject::Connection m_frames;
    std::shared_ptr<PictureNews> m_news;

    friend class OpenGlVideoRenderer;
};
