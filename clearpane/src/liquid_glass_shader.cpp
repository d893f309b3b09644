/*
 * Reads and checks the main glass shader pack, keeps the list of glass items in windows with their
 * per-frame counts, and implements the items that follow a backdrop. ensureLoaded() hands out a
 * shared future, finishLoad() settles it on a later event loop turn, and stateChanged then makes
 * the shader boxes re-evaluate their uniforms. A backdrop box joins the position watcher and the
 * surface list when it enters a window and leaves both in detach(); in between, track() refreshes
 * its origin and source rectangle. Process-wide state sits in function-local statics, built on
 * first use.
 */
#include "liquid_glass_shader.h"

#include "liquid_glass_surface.h"

#include <QDataStream>
#include <QFile>
#include <QLoggingCategory>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QVector4D>
#include <utility>

Q_LOGGING_CATEGORY(lcClearPane, "clearpane")

namespace {

// An empty path and an unset engineSupport both mean that the real value is used.
struct ShaderTestState {
    QString assetPath;
    std::optional<bool> engineSupport;
};

ShaderTestState &testState()
{
    static ShaderTestState state;
    return state;
}

LiquidGlassShader::ErrorReporter &errorReporter()
{
    static LiquidGlassShader::ErrorReporter reporter;
    return reporter;
}

void reportError(const QString &context, const QString &error)
{
    // An empty std::function tests false, so setting an empty reporter brings back the warning
    // below.
    if (const auto &reporter = errorReporter()) {
        reporter(context, error);
        return;
    }
    qCWarning(lcClearPane).noquote() << "Error" << context << ":" << error;
}

// Returns the pointer by reference so that instance() can fill it on first use.
LiquidGlassShader *&instanceSlot()
{
    static LiquidGlassShader *shader = nullptr;
    return shader;
}

} // namespace

bool isFragmentShaderPack(const QByteArray &bytes)
{
    // A shader pack is a compressed stream that opens with its format version
    // and the stage it was compiled for (4 is the fragment stage).
    if (bytes.size() < 8) return false;
    const QByteArray raw = qUncompress(bytes);
    // The two 32-bit integers read below take exactly eight bytes. Corrupt input makes qUncompress
    // return an empty array, which is turned away here as well.
    if (raw.size() < 8) return false;
    QDataStream in(raw);
    in.setVersion(QDataStream::Qt_5_10);
    qint32 version = 0;
    qint32 stage = -1;
    in >> version >> stage;
    return in.status() == QDataStream::Ok && version >= 1 && version < 64 && stage == 4;
}

LiquidGlassShader *LiquidGlassShader::instance()
{
    auto *&shader = instanceSlot();
    if (!shader) shader = new LiquidGlassShader;
    return shader;
}

LiquidGlassShader *LiquidGlassShader::create(QQmlEngine *, QJSEngine *)
{
    LiquidGlassShader *shader = instance();
    // Without this the QML engine would own the singleton and delete it on its own destruction,
    // leaving instance() with a dangling pointer for C++ callers and other engines.
    QQmlEngine::setObjectOwnership(shader, QQmlEngine::CppOwnership);
    return shader;
}

bool LiquidGlassShader::engineSupportsShaders()
{
    if (testState().engineSupport) return *testState().engineSupport;
    // graphicsApi() answers what was requested, not what runs: the software
    // backend, asked for or fallen back to, shows only in the backend name.
    const QString backend = QQuickWindow::sceneGraphBackend();
    if (!backend.isEmpty() && backend != QLatin1String("rhi")) return false;
    // sceneGraphBackend() reflects this variable only after a QQuickWindow has been constructed,
    // so it is read directly for calls that come earlier.
    const QString requested = qEnvironmentVariable("QT_QUICK_BACKEND");
    if (!requested.isEmpty() && requested != QLatin1String("rhi")) return false;
    return QSGRendererInterface::isApiRhiBased(QQuickWindow::graphicsApi());
}

QFuture<QByteArray> LiquidGlassShader::ensureLoaded()
{
    if (isLoaded()) return QtFuture::makeReadyFuture(m_program);
    // An engine without shader support and an earlier failure both give a finished future with an
    // empty array, so callers need no separate error path.
    if (!engineSupportsShaders() || m_failed) return QtFuture::makeReadyFuture(QByteArray());
    // Callers that arrive during a load share its future, so one read serves them all and
    // m_loadsStarted rises once.
    if (m_loading) return *m_loading;

    ++m_loadsStarted;
    m_promise = std::make_shared<QPromise<QByteArray>>();
    m_promise->start();
    m_loading = m_promise->future();
    // Never on the caller's stack: surfaces ask while they are being built.
    QTimer::singleShot(0, this, &LiquidGlassShader::finishLoad);
    return *m_loading;
}

void LiquidGlassShader::finishLoad()
{
    const QString path = testState().assetPath.isEmpty() ? assetPath : testState().assetPath;
    QFile file(path);
    QByteArray bytes;
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
    } else {
        bytes = file.readAll();
        if (!isFragmentShaderPack(bytes)) error = QStringLiteral("%1 is not a fragment shader pack").arg(path);
    }
    auto promise = std::move(m_promise);
    // The pending state is cleared and the outcome stored before the promise finishes. A
    // continuation or error reporter that calls ensureLoaded() again therefore gets the program,
    // or an empty array after a failure, and not the future that is still being settled.
    m_loading.reset();
    if (error.isEmpty()) {
        m_program = bytes;
        promise->addResult(m_program);
    } else {
        m_failed = true;
        reportError(loadContext, error);
        // A failure is delivered as an ordinary empty result; a promise destroyed unfinished would
        // cancel the future instead.
        promise->addResult(QByteArray());
    }
    promise->finish();
    emit stateChanged();
}

QUrl LiquidGlassShader::programUrl() const
{
    // The qrc: form of the resource that assetPath names with a leading colon. finishLoad() reads
    // and checks this pack alone; the blur, mask and halo packs are just addressed by URL.
    return QUrl(QStringLiteral("qrc:/packages/clearpane/shaders/clearpane.frag.qsb"));
}
QUrl LiquidGlassShader::blurProgramUrl() const
{
    return QUrl(QStringLiteral("qrc:/packages/clearpane/shaders/clearpane_blur.frag.qsb"));
}
QUrl LiquidGlassShader::maskProgramUrl() const
{
    return QUrl(QStringLiteral("qrc:/packages/clearpane/shaders/clearpane_mask.frag.qsb"));
}
QUrl LiquidGlassShader::haloProgramUrl() const
{
    return QUrl(QStringLiteral("qrc:/packages/clearpane/shaders/clearpane_halo.frag.qsb"));
}

LiquidGlassShader::ErrorReporter LiquidGlassShader::setErrorReporter(ErrorReporter reporter)
{
    return std::exchange(errorReporter(), std::move(reporter));
}

void LiquidGlassShader::setAssetPathForTesting(const QString &path) { testState().assetPath = path; }

void LiquidGlassShader::setEngineSupportForTesting(std::optional<bool> supported)
{
    testState().engineSupport = supported;
}

void LiquidGlassShader::resetForTesting()
{
    // The asset path and engine support overrides stay in place; an empty path and std::nullopt
    // passed to their setters clear them.
    LiquidGlassShader *shader = instance();
    shader->m_program.clear();
    shader->m_loading.reset();
    shader->m_promise.reset();
    shader->m_failed = false;
    shader->m_loadsStarted = 0;
    emit shader->stateChanged();
}

// ---------------------------------------------------------------------------

namespace {

struct FrameActivityState {
    QList<const QObject *> surfaces; // insertion order
    // Keyed by frame number; recording the same frame again replaces its count.
    QHash<qint64, int> glassCounts;
    int listeners = 0;
};

FrameActivityState &activity()
{
    static FrameActivityState state;
    return state;
}

} // namespace

void LiquidGlassSurface::registerGlassSurface(const QObject *surface)
{
    // Keeps one entry per surface, at the place of its first registration.
    if (!activity().surfaces.contains(surface)) activity().surfaces.append(surface);
}

void LiquidGlassSurface::unregisterGlassSurface(const QObject *surface)
{
    activity().surfaces.removeAll(surface);
}

QList<const QObject *> LiquidGlassFrameActivity::surfaces() { return activity().surfaces; }

void LiquidGlassFrameActivity::recordGlassFrame(qint64 frameNumber, int glassCount)
{
    activity().glassCounts.insert(frameNumber, glassCount);
}

std::optional<int> LiquidGlassFrameActivity::glassCount(qint64 frameNumber)
{
    const auto it = activity().glassCounts.constFind(frameNumber);
    // A frame that was not recorded gives none, which is distinct from a recorded count of 0.
    if (it == activity().glassCounts.constEnd()) return std::nullopt;
    return *it;
}

void LiquidGlassFrameActivity::retainListener() { ++activity().listeners; }

void LiquidGlassFrameActivity::releaseListener()
{
    // Surplus releases stop at 0. With two listeners the first release leaves 1 and keeps the
    // counts; the second reaches 0 and drops them.
    if (activity().listeners >= 1) --activity().listeners;
    if (activity().listeners == 0) activity().glassCounts.clear();
}

int LiquidGlassFrameActivity::listenerCount() { return activity().listeners; }

// ---------------------------------------------------------------------------

LiquidGlassShaderUniforms LiquidGlassShaderUniforms::make(const LiquidGlassSettings &s, QSizeF box,
                                                          std::optional<qreal> radius, qreal padding,
                                                          qreal devicePixelRatio, QPointF origin)
{
    LiquidGlassShaderUniforms u;
    u.devicePixelRatio = devicePixelRatio;
    // Padding is taken off both sides and the result held at 0. A 120 x 60 box with padding 10 has
    // a 100 x 40 body and, with no radius given, a corner radius of 20; with padding 40 the height
    // would be -20 and becomes 0.
    u.bodyWidth = std::max(0.0, box.width() - 2 * padding);
    u.bodyHeight = std::max(0.0, box.height() - 2 * padding);
    u.padding = padding;
    u.cornerRadius = glassCornerRadius(u.bodyWidth, u.bodyHeight, radius);
    u.thickness = s.thickness;
    u.refraction = s.refraction;
    // Aberration, light intensity and glaze are held to 0..1, so an intensity of 1.4 arrives as 1;
    // the other settings pass through unchanged.
    u.chromaticAberration = qBound(0.0, s.chromaticAberration, 1.0);
    u.lightAngle = s.lightAngle;
    u.lightIntensity = qBound(0.0, s.lightIntensity, 1.0);
    u.saturation = s.saturation;
    u.tint = s.tint;
    u.glaze = qBound(0.0, s.glaze, 1.0);
    u.magnification = s.magnification;
    // Unlike the lengths above, the origin a shader box passes in is already multiplied by the
    // device pixel ratio.
    u.origin = origin;
    return u;
}

// ---------------------------------------------------------------------------

namespace {

// Checks every tracked box once per frame of its window.
class GlassPositionWatcher : public QObject {
public:
    static GlassPositionWatcher &instance()
    {
        static GlassPositionWatcher watcher;
        return watcher;
    }

    void add(LiquidGlassBackdropBox *box, QQuickWindow *window)
    {
        if (!m_boxes.contains(box)) m_boxes.append(box);
        // Each window is connected once, however many boxes it holds, and stays connected after
        // its boxes leave. Dropping a destroyed window from the set lets a new window that reuses
        // the address be connected again.
        if (!m_windows.contains(window)) {
            m_windows.insert(window);
            connect(window, &QQuickWindow::afterAnimating, this, &GlassPositionWatcher::onFrame);
            connect(window, &QObject::destroyed, this,
                    [this, window] { m_windows.remove(window); });
        }
    }
    void remove(LiquidGlassBackdropBox *box) { m_boxes.removeAll(box); }

private:
    void onFrame()
    {
        // A frame of any watched window re-reads all boxes, whichever window they are in. track()
        // emits signals whose handlers may destroy or detach boxes, so the loop walks a copy and
        // checks that each box is still listed before touching it.
        const QList<LiquidGlassBackdropBox *> snapshot = m_boxes;
        for (LiquidGlassBackdropBox *box : snapshot)
            if (m_boxes.contains(box)) box->track();
    }

    QList<LiquidGlassBackdropBox *> m_boxes;
    QSet<QQuickWindow *> m_windows;
};

} // namespace

LiquidGlassBackdropBox::LiquidGlassBackdropBox(QQuickItem *parent) : QQuickItem(parent) {}

// The watcher and the surface list hold raw pointers, so the box must leave both before it dies.
LiquidGlassBackdropBox::~LiquidGlassBackdropBox() { detach(); }

void LiquidGlassBackdropBox::setBackdrop(QQuickItem *backdrop)
{
    if (m_backdrop == backdrop) return;
    m_backdrop = backdrop;
    emit backdropChanged();
    track();
}

qreal LiquidGlassBackdropBox::devicePixelRatio() const
{
    // An explicit ratio wins over the window's; with neither, the ratio is 1.
    if (m_ratio) return *m_ratio;
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

void LiquidGlassBackdropBox::setDevicePixelRatio(qreal ratio)
{
    if (m_ratio && *m_ratio == ratio) return;
    m_ratio = ratio;
    emit devicePixelRatioChanged();
    // The ratio affects drawing even where track() sees no change: a box at scene position (0, 0)
    // keeps origin (0, 0) at any ratio. When the origin does change, track() bumps a second time.
    bump();
    track();
}

void LiquidGlassBackdropBox::resetDevicePixelRatio()
{
    if (!m_ratio) return;
    m_ratio.reset();
    emit devicePixelRatioChanged();
    bump();
    track();
}

void LiquidGlassBackdropBox::bump()
{
    ++m_revision;
    emit revisionChanged();
}

void LiquidGlassBackdropBox::track()
{
    // Outside a window the last origin and source rectangle are kept.
    if (!m_attached) return;
    // Scene position in physical pixels: (10, 20) at ratio 2 gives (20, 40).
    const QPointF origin = mapToScene(QPointF(0, 0)) * devicePixelRatio();
    // m_backdrop is a QPointer, so a destroyed backdrop reads as null and gives an empty
    // rectangle.
    const QRectF source = m_backdrop ? mapRectToItem(m_backdrop, readRect()) : QRectF();
    bool changed = false;
    if (origin != m_origin) {
        m_origin = origin;
        emit originChanged();
        changed = true;
    }
    if (source != m_sourceRect) {
        m_sourceRect = source;
        emit sourceRectChanged();
        changed = true;
    }
    // One bump covers both changes and comes last, so handlers of revisionChanged see the new
    // origin and source rectangle together.
    if (changed) bump();
}

void LiquidGlassBackdropBox::attach(QQuickWindow *window)
{
    // Must be set before track(), which returns at once for a detached box.
    m_attached = true;
    GlassPositionWatcher::instance().add(this, window);
    LiquidGlassSurface::registerGlassSurface(this);
    track();
}

void LiquidGlassBackdropBox::detach()
{
    // Makes repeated calls harmless: both a scene change and the destructor come through here.
    if (!m_attached) return;
    m_attached = false;
    GlassPositionWatcher::instance().remove(this);
    LiquidGlassSurface::unregisterGlassSurface(this);
}

void LiquidGlassBackdropBox::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange) {
        // Runs for every scene change, so a box that moves straight from one window to another is
        // registered afresh. The window is null when the box leaves a scene.
        detach();
        if (data.window) attach(data.window);
        // Without an explicit ratio the value comes from the window, which has just changed.
        if (!m_ratio) emit devicePixelRatioChanged();
    }
    QQuickItem::itemChange(change, data);
}

void LiquidGlassBackdropBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    track();
}

// ---------------------------------------------------------------------------

LiquidGlassShaderBox::LiquidGlassShaderBox(QQuickItem *parent) : LiquidGlassBackdropBox(parent)
{
    // paintable() depends on the program being loaded, so its arrival must be announced through
    // uniformsChanged.
    connect(LiquidGlassShader::instance(), &LiquidGlassShader::stateChanged, this,
            &LiquidGlassShaderBox::uniformsChanged);
    connect(this, &LiquidGlassBackdropBox::devicePixelRatioChanged, this,
            &LiquidGlassShaderBox::uniformsChanged);
}

void LiquidGlassShaderBox::setSettings(const LiquidGlassSettings &settings)
{
    if (m_settings == settings) return;
    m_settings = settings;
    bump();
    emit uniformsChanged();
}

QVariant LiquidGlassShaderBox::radius() const
{
    return m_radius ? QVariant(*m_radius) : QVariant();
}

void LiquidGlassShaderBox::setRadius(const QVariant &radius)
{
    // Null or undefined from QML clears the radius, and the corner is then derived from the body
    // size. The number 0 is kept as an explicit radius.
    const std::optional<qreal> value = radius.isNull() || !radius.isValid()
        ? std::nullopt
        : std::optional<qreal>(radius.toReal());
    if (m_radius == value) return;
    m_radius = value;
    bump();
    emit uniformsChanged();
}

void LiquidGlassShaderBox::setPadding(qreal padding)
{
    if (m_padding == padding) return;
    m_padding = padding;
    bump();
    emit uniformsChanged();
}

LiquidGlassShaderUniforms LiquidGlassShaderBox::uniforms() const
{
    return LiquidGlassShaderUniforms::make(m_settings, size(), m_radius, m_padding,
                                           devicePixelRatio(), origin());
}

bool LiquidGlassShaderBox::paintable() const
{
    return width() > 0 && height() > 0 && LiquidGlassShader::instance()->isLoaded();
}

QVector4D LiquidGlassShaderBox::tintRgba() const
{
    const QColor t = m_settings.tint;
    return QVector4D(float(t.redF()), float(t.greenF()), float(t.blueF()), float(t.alphaF()));
}

void LiquidGlassShaderBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    LiquidGlassBackdropBox::geometryChange(newGeometry, oldGeometry);
    // A resize changes the body size even if origin and source rectangle stay the same, as they do
    // with no backdrop. A pure move is left to track().
    if (newGeometry.size() != oldGeometry.size()) {
        bump();
        emit uniformsChanged();
    }
}

// ---------------------------------------------------------------------------

LiquidGlassLensBox::LiquidGlassLensBox(QQuickItem *parent) : LiquidGlassBackdropBox(parent) {}

void LiquidGlassLensBox::setMagnification(qreal magnification)
{
    if (m_magnification == magnification) return;
    m_magnification = magnification;
    emit lensChanged();
    // Magnification changes readRect(), so the source rectangle must be recomputed; blur does not,
    // so setBlur() skips this.
    track();
}

void LiquidGlassLensBox::setBlur(qreal blur)
{
    if (m_blur == blur) return;
    m_blur = blur;
    emit lensChanged();
}

QRectF LiquidGlassLensBox::lensReadRect(QSizeF box, qreal m)
{
    // Written as a negation so that NaN, like zero and negative values, falls back to 1.
    if (!(m > 0)) m = 1;
    const QPointF c(box.width() / 2, box.height() / 2);
    // A 100 x 40 box at m = 2 reads 50 x 20 around the centre (50, 20), which is the rectangle at
    // (25, 10). Below 1 the rectangle reaches outside the box: m = 0.5 reads 200 x 80 from (-50,
    // -20).
    const QSizeF read(box.width() / m, box.height() / m);
    return QRectF(c.x() - read.width() / 2, c.y() - read.height() / 2, read.width(), read.height());
}

QRectF LiquidGlassLensBox::readRect() const { return lensReadRect(size(), m_magnification); }

#include "moc_liquid_glass_shader.cpp"
