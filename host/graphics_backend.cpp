#include "graphics_backend.h"

#include <QElapsedTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>
#include <memory>

namespace graphics_backend {

namespace {

// Words in GL_RENDERER or GL_VENDOR of rasterisers that run on the processor:
// Mesa's llvmpipe (also under zink, "zink (llvmpipe ...)"), softpipe and
// swrast ("Software Rasterizer"), Vulkan's lavapipe behind zink, Google's
// SwiftShader, Windows' WARP ("Microsoft Basic Render Driver") and GDI
// OpenGL ("GDI Generic"), Apple's software renderer.
constexpr const char *kSoftwareWords[] = {
    "llvmpipe",
    "softpipe",
    "swrast",
    "software rasterizer",
    "lavapipe",
    "swiftshader",
    "microsoft basic render driver",
    "gdi generic",
    "apple software renderer",
};

// The variables by which Qt lets a user choose the scene graph or its
// renderer (QMLSCENE_DEVICE is the older name of QT_QUICK_BACKEND).
constexpr const char *kChoosingVariables[] = {
    "QT_QUICK_BACKEND",
    "QMLSCENE_DEVICE",
    "QSG_RHI_BACKEND",
    "QSG_RENDER_LOOP",
};

// Without a working OpenGL: where Qt Quick draws with OpenGL unless told
// otherwise, it does not fall back by itself and the program ends at its
// first window; the software scene graph draws there. Direct3D and Metal,
// Qt's own choice on Windows and Apple's systems, need no OpenGL.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
constexpr Choice kWithoutOpenGl = Choice::QtDefault;
#else
constexpr Choice kWithoutOpenGl = Choice::Software;
#endif

const char *name(Reason reason)
{
    switch (reason) {
    case Reason::Environment: return "environment";
    case Reason::NoOpenGl: return "no-opengl";
    case Reason::SoftwareRasteriser: return "software-rasteriser";
    case Reason::HardwareRenderer: return "hardware-renderer";
    }
    return "";
}

} // namespace

bool isSoftwareRasteriser(const OpenGlRenderer &gl)
{
    const QString renderer = gl.renderer.toLower();
    const QString vendor = gl.vendor.toLower();
    for (const char *word : kSoftwareWords)
        if (renderer.contains(QLatin1String(word)) || vendor.contains(QLatin1String(word))) return true;
    return false;
}

bool environmentChooses(const QProcessEnvironment &env)
{
    for (const char *variable : kChoosingVariables)
        if (!env.value(QLatin1String(variable)).trimmed().isEmpty()) return true;
    return false;
}

Decision decide(const QProcessEnvironment &env, const std::optional<OpenGlRenderer> &gl)
{
    if (environmentChooses(env)) return {Choice::QtDefault, Reason::Environment};
    // A context that names neither its renderer nor its vendor did not draw
    // anything for the probe: it tells nothing of a GPU.
    if (!gl || (gl->renderer.trimmed().isEmpty() && gl->vendor.trimmed().isEmpty()))
        return {kWithoutOpenGl, Reason::NoOpenGl};
    if (isSoftwareRasteriser(*gl)) return {Choice::Software, Reason::SoftwareRasteriser};
    return {Choice::QtDefault, Reason::HardwareRenderer};
}

std::optional<OpenGlRenderer> probe()
{
    // The program's shared context (made by QGuiApplication for the web
    // engine) already loaded the driver: asking it costs a make-current.
    QOpenGLContext *context = QOpenGLContext::globalShareContext();
    std::unique_ptr<QOpenGLContext> own;
    if (!context || !context->isValid()) {
        own = std::make_unique<QOpenGLContext>();
        if (!own->create()) return std::nullopt;
        context = own.get();
    }
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!surface.isValid() || !context->makeCurrent(&surface)) return std::nullopt;
    QOpenGLFunctions *gl = context->functions();
    const auto text = [gl](GLenum which) {
        const GLubyte *s = gl->glGetString(which);
        return s ? QString::fromLatin1(reinterpret_cast<const char *>(s)) : QString();
    };
    OpenGlRenderer found{text(GL_RENDERER), text(GL_VENDOR)};
    context->doneCurrent();
    return found;
}

Applied applyBeforeFirstWindow()
{
    Applied applied;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!environmentChooses(env)) {
        QElapsedTimer timer;
        timer.start();
        applied.gl = probe();
        applied.probeUs = timer.nsecsElapsed() / 1000;
    }
    applied.decision = decide(env, applied.gl);
    if (applied.decision.choice == Choice::Software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return applied;
}

QString reportLine(const Applied &applied)
{
    // The driver's words are quoted on one line read by the benchmarks: a
    // quote or a line break in them must not end the quote or the line.
    QString renderer = applied.gl ? applied.gl->renderer : QString();
    for (QChar &c : renderer) {
        if (c == QLatin1Char('"')) c = QLatin1Char('\'');
        else if (!c.isPrint()) c = QLatin1Char(' ');
    }
    return QStringLiteral("graphics choice=%1 reason=%2 probe_us=%3 renderer=\"%4\"")
        .arg(QLatin1String(applied.decision.choice == Choice::Software ? "software" : "qt-default"),
             QLatin1String(name(applied.decision.reason)), QString::number(applied.probeUs), renderer);
}

QString drawnWith(const QQuickWindow &window)
{
    const QSGRendererInterface *renderer = window.rendererInterface();
    if (!renderer) return QStringLiteral("none");
    switch (renderer->graphicsApi()) {
    case QSGRendererInterface::Software: return QStringLiteral("software");
    case QSGRendererInterface::OpenGL: return QStringLiteral("opengl");
    case QSGRendererInterface::Vulkan: return QStringLiteral("vulkan");
    case QSGRendererInterface::OpenVG: return QStringLiteral("openvg");
    case QSGRendererInterface::Direct3D11: return QStringLiteral("direct3d11");
    case QSGRendererInterface::Metal: return QStringLiteral("metal");
    case QSGRendererInterface::Null: return QStringLiteral("null");
    default: return QStringLiteral("unknown");
    }
}

void reportFramesIfAsked(QQuickWindow &window)
{
    if (!qEnvironmentVariableIsSet("ZOLVANI_REPORT_FRAMES")) return;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [] {
        std::fputs("frame swapped\n", stderr);
    }, Qt::DirectConnection);
}

} // namespace graphics_backend
