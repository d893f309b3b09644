#include "utils/video/video_pictures.h"

#include "utils/video/video_render_slot.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QQuickOpenGLUtils>

void PictureNews::tell(const char *signal)
{
    QMutexLocker locker(&m_lock);
    if (m_item) QMetaObject::invokeMethod(m_item, signal, Qt::QueuedConnection);
}

void PictureNews::forget()
{
    QMutexLocker locker(&m_lock);
    m_item = nullptr;
}

SoftwareVideoPicture::SoftwareVideoPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_news(std::make_shared<PictureNews>(this))
{
    setOpaquePainting(true);
    setFillColor(Qt::black);
}

SoftwareVideoPicture::~SoftwareVideoPicture() { m_news->forget(); }

void SoftwareVideoPicture::setController(DesktopVideoController *controller)
{
    if (m_controller == controller) return;
    disconnect(m_frames);
    m_controller = controller;
    if (controller) m_frames = connect(controller, &DesktopVideoController::frameReady, this, [this] { update(); });
    update();
}

void SoftwareVideoPicture::paint(QPainter *painter)
{
    if (!m_controller) return;
    const QSize size = (QSizeF(width(), height())).toSize();
    const QImage frame = m_controller->renderFrame(size);
    if (frame.isNull()) return;
    painter->drawImage(QPointF(0, 0), frame);
    if (!m_framed) {
        m_framed = true;
        // paint() may run on the render thread; the item hears it on its own.
        m_news->tell("framed");
    }
}

// Lives on the render thread: made, used and deleted there with the scene
// graph's OpenGL context current, which is where the engine's OpenGL render
// context must be made and freed.
class OpenGlVideoRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit OpenGlVideoRenderer(std::shared_ptr<PictureNews> news) : m_news(std::move(news)) {}
    ~OpenGlVideoRenderer() override
    {
        if (m_slot) m_slot->releaseOpenGl(this);
    }

protected:
    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *picture = static_cast<OpenGlVideoPicture *>(item);
        std::shared_ptr<VideoRenderSlot> slot = picture->controller() ? picture->controller()->renderSlot() : nullptr;
        if (slot == m_slot) return;
        if (m_slot) m_slot->releaseOpenGl(this);
        m_slot = std::move(slot);
        m_attached = false;
        m_framed = false;
    }

    void render() override
    {
        QOpenGLFramebufferObject *target = framebufferObject();
        if (!m_slot || m_failed || !target) return clear();
        if (!m_attached) {
            switch (m_slot->attachOpenGl(this, &OpenGlVideoRenderer::resolve, QOpenGLContext::currentContext())) {
            case VideoRenderSlot::Attach::failed:
                m_failed = true;
                m_news->tell("failed");
                return clear();
            case VideoRenderSlot::Attach::busy:
                // Another picture of this player lets go of it on a later frame.
                update();
                return clear();
            case VideoRenderSlot::Attach::attached:
                m_attached = true;
                break;
            }
        }
        const bool drawn = m_slot->renderOpenGl(this, int(target->handle()), target->size());
        // The engine leaves its own OpenGL state behind; the scene graph
        // expects its own.
        QQuickOpenGLUtils::resetOpenGLState();
        if (drawn && !m_framed) {
            m_framed = true;
            m_news->tell("framed");
        }
    }

private:
    static void *resolve(void *context, const char *name)
    {
        auto *gl = static_cast<QOpenGLContext *>(context);
        return gl ? reinterpret_cast<void *>(gl->getProcAddress(name)) : nullptr;
    }

    void clear()
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }

    std::shared_ptr<PictureNews> m_news;
    std::shared_ptr<VideoRenderSlot> m_slot;
    bool m_attached = false;
    bool m_failed = false;
    bool m_framed = false;
};

OpenGlVideoPicture::OpenGlVideoPicture(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_news(std::make_shared<PictureNews>(this))
{
}

OpenGlVideoPicture::~OpenGlVideoPicture() { m_news->forget(); }

void OpenGlVideoPicture::setController(DesktopVideoController *controller)
{
    if (m_controller == controller) return;
    disconnect(m_frames);
    m_controller = controller;
    // The engine's update notice reaches the controller queued on the GUI
    // thread; the picture asks for a frame from there.
    if (controller) m_frames = connect(controller, &DesktopVideoController::frameReady, this, [this] { update(); });
    update();
}

QQuickFramebufferObject::Renderer *OpenGlVideoPicture::createRenderer() const
{
    return new OpenGlVideoRenderer(m_news);
}

#include "moc_video_pictures.cpp"
