#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRandomGenerator>
#include <QRectF>
#include <QVariantAnimation>
#include <functional>
#include <optional>

// One confetti piece, fixed when the effect starts.
struct ConfettiParticle {
    QPointF origin;   // logical pixels, y downward
    QPointF velocity; // pixels per second
    QColor color;
    double size = 0;
    double rotation = 0; // radians
    double spin = 0;     // radians per second
    bool round = false;
};

// Where a piece is at one moment of its effect, or none when it is off screen.
struct ConfettiPose {
    QPointF position;
    double angle = 0;
    double opacity = 1;
};

class ConfettiLayer;

// Short, self-removing confetti over the whole window: a small burst out of
// an element, or a celebration from two cannons at the bottom corners. The
// pieces never take pointer input, several effects can play at once, and
// nothing plays when the reduce-motion setting is on.
class ConfettiOverlay {
public:
    static constexpr int burstMs = 900;
    static constexpr double burstGravity = 900;
    static constexpr int celebrateMs = 2400;
    static constexpr double celebrateGravity = 1400;

    static const QList<QColor> &colors();

    using Factory = std::function<QList<ConfettiParticle>(QSizeF layerSize, QRandomGenerator &random)>;

    // `rect` in window coordinates (normally the tapped element's bounds).
    // Returns the layer that plays, or null when nothing plays.
    static ConfettiLayer *burst(const QQuickItem *context, const QRectF &rect);
    static ConfettiLayer *celebrate(const QQuickItem *context);

    static QList<ConfettiParticle> burstParticles(const QRectF &rect, QRandomGenerator &random);
    static QList<ConfettiParticle> cannonParticles(QSizeF size, QRandomGenerator &random);

    // The pose of a piece at progress t (0..1) of an effect.
    static std::optional<ConfettiPose> poseAt(const ConfettiParticle &p, double t, double durationSeconds,
                                              double gravity, QSizeF layerSize);

private:
    static ConfettiLayer *_show(const QQuickItem *context, Factory factory, int durationMs, double gravity);
};

// The painted layer of one effect; it removes itself once when it ends.
class ConfettiLayer : public QQuickPaintedItem {
    Q_OBJECT
public:
    ConfettiLayer(ConfettiOverlay::Factory factory, int durationMs, double gravity, QQuickItem *parent);

    void paint(QPainter *painter) override;
    double progress() const { return m_progress; }
    void setProgress(double t);
    const QList<ConfettiParticle> &particles() const { return m_particles; }
    QVariantAnimation *animation() const { return m_animation; }
    QRandomGenerator &random() { return m_random; }

signals:
    void removed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void remove();

    ConfettiOverlay::Factory m_factory;
    int m_durationMs;
    double m_gravity;
    QRandomGenerator m_random;
    QList<ConfettiParticle> m_particles;
    bool m_made = false;
    bool m_removed = false;
    double m_progress = 0;
    QVariantAnimation *m_animation;
};
