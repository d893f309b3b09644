#pragma once

#include "liquid_glass_settings.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QUrl>
#include <QVariant>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The glass fragment program, loaded once per process. A failed load is
// reported once and never retried; glass then takes the fallback road.
class LiquidGlassShader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool supported READ isSupported NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool engineSupported READ engineSupported NOTIFY stateChanged)
    Q_PROPERTY(QUrl programUrl READ programUrl CONSTANT)
    Q_PROPERTY(QUrl blurProgramUrl READ blurProgramUrl CONSTANT)
    Q_PROPERTY(QUrl maskProgramUrl READ maskProgramUrl CONSTANT)
    Q_PROPERTY(QUrl haloProgramUrl READ haloProgramUrl CONSTANT)
public:
    using ErrorReporter = std::function<void(const QString &context, const QString &error)>;
    static inline const QString loadContext = QStringLiteral("while loading the Liquid Glass shader");
    static inline const QString assetPath =
        QStringLiteral(":/packages/clearpane/shaders/clearpane.frag.qsb");

    static LiquidGlassShader *instance();
    static LiquidGlassShader *create(QQmlEngine *, QJSEngine *);

    // The program (the compiled shader pack), or an empty array for none.
    QFuture<QByteArray> ensureLoaded();

    // The scene graph can run custom fragment programs (it is not the software renderer).
    static bool engineSupportsShaders();
    bool engineSupported() const { return engineSupportsShaders(); }
    bool isSupported() const { return engineSupportsShaders() && !m_failed; }
    bool isLoaded() const { return !m_program.isEmpty(); }
    QByteArray program() const { return m_program; }

    QUrl programUrl() const;
    QUrl blurProgramUrl() const;
    QUrl maskProgramUrl() const;
    QUrl haloProgramUrl() const;

    // Where load failures go; by default a warning of the "clearpane" category.
    // Returns the previous reporter.
    static ErrorReporter setErrorReporter(ErrorReporter reporter);
    // Tests: another asset, a pretended engine, a fresh process state.
    static void setAssetPathForTesting(const QString &path);
    static void setEngineSupportForTesting(std::optional<bool> supported);
    static void resetForTesting();
    int loadsStarted() const { return m_loadsStarted; }

signals:
    void stateChanged();

private:
    LiquidGlassShader() = default;
    void finishLoad();

    QByteArray m_program;
    std::optional<QFuture<QByteArray>> m_loading;
    std::shared_ptr<QPromise<QByteArray>> m_promise;
    bool m_failed = false;
    int m_loadsStarted = 0;
};

// True for a compiled shader pack of a fragment stage.
bool isFragmentShaderPack(const QByteArray &bytes);

// The glass render objects alive in windows (in the order they appeared),
// and the per-frame glass counts the adaptive quality controller judges
// frames by.
class LiquidGlassFrameActivity {
public:
    static QList<const QObject *> surfaces();

    // Nothing in the library records frames; a host that wants adaptive
    // quality records how many glass surfaces each frame painted.
    static void recordGlassFrame(qint64 frameNumber, int glassCount);
    static std::optional<int> glassCount(qint64 frameNumber);

    static void retainListener();
    static void releaseListener();
    static int listenerCount();
};

// What every glass render object does while it is in a window.
class LiquidGlassSurface {
public:
    static void registerGlassSurface(const QObject *surface);
    static void unregisterGlassSurface(const QObject *surface);
};

// Uniform values of the glass program for one box.
struct LiquidGlassShaderUniforms {
    qreal devicePixelRatio = 1;
    qreal bodyWidth = 0;
    qreal bodyHeight = 0;
    qreal padding = 0;
    qreal cornerRadius = 0;
    qreal thickness = 0;
    qreal refraction = 0;
    qreal chromaticAberration = 0;
    qreal lightAngle = 0;
    qreal lightIntensity = 0;
    qreal saturation = 1;
    QColor tint;
    qreal glaze = 0;
    qreal magnification = 1;
    QPointF origin;

    static LiquidGlassShaderUniforms make(const LiquidGlassSettings &settings, QSizeF box,
                                          std::optional<qreal> radius, qreal padding,
                                          qreal devicePixelRatio, QPointF origin);
};

// A box that shows part of a backdrop item: it keeps the rectangle of the
// backdrop that lies under it, and the box's physical origin in the window,
// current every frame, because a glass surface moves (a list scrolls under a
// bar, a sheet slides) without any of its own properties changing.
class LiquidGlassBackdropBox : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
    Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio RESET resetDevicePixelRatio NOTIFY devicePixelRatioChanged)
    Q_PROPERTY(QPointF origin READ origin NOTIFY originChanged)
    Q_PROPERTY(QRectF sourceRect READ sourceRect NOTIFY sourceRectChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    explicit LiquidGlassBackdropBox(QQuickItem *parent = nullptr);
    ~LiquidGlassBackdropBox() override;

    QQuickItem *backdrop() const { return m_backdrop; }
    void setBackdrop(QQuickItem *backdrop);
    qreal devicePixelRatio() const;
    void setDevicePixelRatio(qreal ratio);
    void resetDevicePixelRatio();
    QPointF origin() const { return m_origin; }
    QRectF sourceRect() const { return m_sourceRect; }
    // Counts the changes that make the box draw again.
    int revision() const { return m_revision; }

    // Re-reads the position; called by the watcher once per frame.
    void track();

signals:
    void backdropChanged();
    void devicePixelRatioChanged();
    void originChanged();
    void sourceRectChanged();
    void revisionChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    // The part of this box (in its own coordinates) the backdrop is read for.
    virtual QRectF readRect() const { return QRectF(0, 0, width(), height()); }
    void bump();

private:
    void attach(QQuickWindow *window);
    void detach();

    QPointer<QQuickItem> m_backdrop;
    std::optional<qreal> m_ratio;
    QPointF m_origin;
    QRectF m_sourceRect;
    bool m_attached = false;
    int m_revision = 0;
};

// The shader road's backdrop: the padded box the glass program paints into.
class LiquidGlassShaderBox : public LiquidGlassBackdropBox {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LiquidGlassSettings settings READ settings WRITE setSettings NOTIFY uniformsChanged)
    Q_PROPERTY(QVariant radius READ radius WRITE setRadius NOTIFY uniformsChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY uniformsChanged)
    Q_PROPERTY(bool paintable READ paintable NOTIFY uniformsChanged)
    Q_PROPERTY(qreal bodyWidth READ bodyWidth NOTIFY uniformsChanged)
    Q_PROPERTY(qreal bodyHeight READ bodyHeight NOTIFY uniformsChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius NOTIFY uniformsChanged)
    Q_PROPERTY(QVector4D tintRgba READ tintRgba NOTIFY uniformsChanged)
    Q_PROPERTY(QPointF physicalOrigin READ origin NOTIFY originChanged)
public:
    explicit LiquidGlassShaderBox(QQuickItem *parent = nullptr);

    LiquidGlassSettings settings() const { return m_settings; }
    void setSettings(const LiquidGlassSettings &settings);
    QVariant radius() const;
    void setRadius(const QVariant &radius);
    qreal padding() const { return m_padding; }
    void setPadding(qreal padding);

    LiquidGlassShaderUniforms uniforms() const;
    // Nothing is drawn for an empty box or before the program is loaded.
    bool paintable() const;
    qreal bodyWidth() const { return uniforms().bodyWidth; }
    qreal bodyHeight() const { return uniforms().bodyHeight; }
    qreal cornerRadius() const { return uniforms().cornerRadius; }
    QVector4D tintRgba() const;

signals:
    void uniformsChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    LiquidGlassSettings m_settings;
    std::optional<qreal> m_radius;
    qreal m_padding = 0;
};

// The lens of the fallback road: the backdrop under the surface, scaled by
// `magnification` about the centre (and blurred where the engine can).
class LiquidGlassLensBox : public LiquidGlassBackdropBox {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal magnification READ magnification WRITE setMagnification NOTIFY lensChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY lensChanged)
public:
    explicit LiquidGlassLensBox(QQuickItem *parent = nullptr);

    qreal magnification() const { return m_magnification; }
    void setMagnification(qreal magnification);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);

    // The part of a box of this size that, stretched over the whole box,
    // scales the backdrop by m about the centre.
    static QRectF lensReadRect(QSizeF box, qreal magnification);

signals:
    void lensChanged();

protected:
    QRectF readRect() const override;

private:
    qreal m_magnification = 1;
    qreal m_blur = 0;
};
