#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <optional>

class QQuickWindow;

// Which scene graph the windows draw with. On a machine whose OpenGL is a
// rasteriser running on the processor (a virtual machine, no GPU driver, a
// broken one), Qt Quick's OpenGL renderer redraws the whole window on every
// frame in software; its software scene graph repaints only what changed, at
// a small part of the cost. Everywhere else Qt chooses, as it always did.
namespace graphics_backend {

// What the platform's OpenGL says it is.
struct OpenGlRenderer {
    QString renderer; // GL_RENDERER
    QString vendor;   // GL_VENDOR
};

enum class Choice {
    QtDefault, // Qt's own choice
    Software,  // the software scene graph
};

enum class Reason {
    Environment,       // the user (or a test) already chose a backend
    NoOpenGl,          // no context could be made: software where Qt would draw with OpenGL
    SoftwareRasteriser,
    HardwareRenderer,
};

struct Decision {
    Choice choice = Choice::QtDefault;
    Reason reason = Reason::HardwareRenderer;
};

// True when the renderer strings name a rasteriser that runs on the processor.
bool isSoftwareRasteriser(const OpenGlRenderer &gl);

// True when a variable of `env` already chooses the scene graph or its
// renderer: that choice wins.
bool environmentChooses(const QProcessEnvironment &env);

// The decision from the environment and, when it does not choose, what the
// probe found (nothing: no OpenGL).
Decision decide(const QProcessEnvironment &env, const std::optional<OpenGlRenderer> &gl);

// Asks the platform's OpenGL which renderer it is, on an offscreen surface;
// reuses the application's shared context when there is one. Needs the
// QGuiApplication.
std::optional<OpenGlRenderer> probe();

struct Applied {
    Decision decision;
    std::optional<OpenGlRenderer> gl;
    qint64 probeUs = -1; // -1: not probed
};

// Decides from the process environment, probing only when it does not
// choose, and applies a software choice. Call before the first window.
Applied applyBeforeFirstWindow();

// One line for the start-up report: `graphics choice=... reason=... probe_us=... renderer="..."`.
QString reportLine(const Applied &applied);

// The scene graph `window` draws with: opengl, software, vulkan, ...
QString drawnWith(const QQuickWindow &window);

// With ZOLVANI_REPORT_FRAMES set, prints "frame swapped" on stderr for each
// frame `window` shows, for the benchmarks that count frames whatever the
// render loop. Off by default: nothing is connected.
void reportFramesIfAsked(QQuickWindow &window);

} // namespace graphics_backend
