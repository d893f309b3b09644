#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

class QPainter;

// One pre-rendered burst at full intensity, in whole device pixels of the
// stage, copied one to one for every frame of the burst.
class BurstBake {
public:
    QImage image;
    QPoint origin; // top-left corner in device pixels of the stage
    double pixelRatio = 1;
    QPointF centre;
    double span = 0;
    bool broken = false;

    static bool onWholePixels(QPointF offset, double ratio);
    bool matches(QPointF centre, double span, double ratio) const;
    // A new bake for a stage at `translation` in the window, or none.
    static std::shared_ptr<BurstBake> bake(QPointF translation, QSizeF stageSize, QPointF centre, double ratio,
                                           double span);
    void dispose() { image = QImage(); }
};

// The light behind a splash: dawn disc, day disc, ray burst and vignette,
// all centred on the seal.
struct GlowPainter {
    std::optional<QPointF> centre;
    double dawnOpacity = 0, dawnScale = 0;
    double dayOpacity = 0, dayScale = 0;
    double vignette = 0;
    double burst = 0;
    double span = 0;
    std::shared_ptr<BurstBake> bake;

    void paint(QPainter &p, QSizeF size) const;
    bool shouldRepaint(const GlowPainter &old) const;
    static void paintBurst(QPainter &p, QPointF centre, double span, double intensity);

    // Which way the vignette went in the last paint (for tests).
    enum class VignetteWay { none, bands, circle };
    mutable VignetteWay lastVignette = VignetteWay::none;
    mutable bool lastBurstFromBake = false;

private:
    void disc(QPainter &p, double diameter, double scale, double opacity, const QList<QPair<double, quint32>> &stops) const;
    void paintBurstLayer(QPainter &p) const;
    void vignetteBands(QPainter &p, double diameter, QSizeF size) const;
};

namespace splash_paint {
// Asks a painted layer of the splash to paint again. The splash's first
// frames are black: a layer starts without contents, so no pixmap is made,
// painted or copied for it, and has them from the first time `lit` says it
// shows something.
void repaintOnceLit(QQuickItem &item, const std::function<bool()> &lit);
} // namespace splash_paint
