#pragma once

#include "splash/glow_painter.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The full-window stage of a splash frame: the glow painted behind the
// content, where the seal stands, and the life of the burst bake. The seal is
// measured only after frames in which the window size, the pixel ratio or
// bake permission changed. The bake waits for the window's first frame with
// the stage in it: the burst rises seconds later, and the first frame should
// not wait for it. Until a glow first shows, the stage has no contents (the
// black backdrop below it is its whole look), so the first frames make, paint
// and copy no full-window pixmap for it.
class SplashStage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *sealItem READ sealItem WRITE setSealItem NOTIFY sealItemChanged)
    Q_PROPERTY(double dawnOpacity MEMBER m_dawnOpacity WRITE setDawnOpacity NOTIFY glowChanged)
    Q_PROPERTY(double dawnScale MEMBER m_dawnScale WRITE setDawnScale NOTIFY glowChanged)
    Q_PROPERTY(double dayOpacity MEMBER m_dayOpacity WRITE setDayOpacity NOTIFY glowChanged)
    Q_PROPERTY(double dayScale MEMBER m_dayScale WRITE setDayScale NOTIFY glowChanged)
    Q_PROPERTY(double vignette MEMBER m_vignette WRITE setVignette NOTIFY glowChanged)
    Q_PROPERTY(double burst MEMBER m_burst WRITE setBurst NOTIFY glowChanged)
    Q_PROPERTY(bool bakeBurst MEMBER m_bakeBurst WRITE setBakeBurst NOTIFY glowChanged)
    Q_PROPERTY(bool reduceMotion MEMBER m_reduceMotion WRITE setReduceMotion NOTIFY glowChanged)
    Q_PROPERTY(bool measured READ measured NOTIFY measuredChanged)
    Q_PROPERTY(QPointF centre READ centre NOTIFY measuredChanged)
    Q_PROPERTY(double span READ span NOTIFY measuredChanged)
public:
    explicit SplashStage(QQuickItem *parent = nullptr);

    QQuickItem *sealItem() const { return m_seal; }
    void setSealItem(QQuickItem *item);
    void setDawnOpacity(double v) { setGlow(m_dawnOpacity, v); }
    void setDawnScale(double v) { setGlow(m_dawnScale, v); }
    void setDayOpacity(double v) { setGlow(m_dayOpacity, v); }
    void setDayScale(double v) { setGlow(m_dayScale, v); }
    void setVignette(double v) { setGlow(m_vignette, v); }
    void setBurst(double v);
    void setBakeBurst(bool on);
    void setReduceMotion(bool on);

    bool measured() const { return m_centre.has_value(); }
    QPointF centre() const { return m_centre.value_or(QPointF()); }
    double span() const { return m_span; }
    bool bakeAllowed() const { return m_bakeBurst && !m_reduceMotion; }
    // Whether a glow shows at the current values.
    bool lit() const;
    const std::shared_ptr<BurstBake> &bake() const { return m_bake; }
    int bakesMade() const { return m_bakesMade; }
    bool burstDone() const { return m_burstDone; }
    const GlowPainter &lastPainter() const { return m_painter; }

    // Measures the seal now (normally run after a frame).
    Q_INVOKABLE void measure();
    void paint(QPainter *painter) override;

signals:
    void sealItemChanged();
    void glowChanged();
    void measuredChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void setGlow(double &field, double v);
    void repaint();
    void watchFrames();
    void metricsMayHaveChanged();
    void scheduleMeasure();
    std::shared_ptr<BurstBake> bakeFor(QPointF centre, double span);
    std::shared_ptr<BurstBake> currentBake();
    bool translationOnly(QPointF *offset) const;

    QPointer<QQuickItem> m_seal;
    QList<QMetaObject::Connection> m_layoutWatch;
    double m_dawnOpacity = 0, m_dawnScale = 0, m_dayOpacity = 0, m_dayScale = 0, m_vignette = 0, m_burst = 0;
    bool m_bakeBurst = false, m_reduceMotion = false;
    std::optional<QPointF> m_centre;
    double m_span = 0;
    QSizeF m_metricsSize;
    double m_metricsRatio = 0;
    bool m_metricsAllowed = false;
    bool m_measureScheduled = false;
    std::shared_ptr<BurstBake> m_bake;
    // The bake this frame paints with, chosen on the UI thread.
    std::shared_ptr<BurstBake> m_frameBake;
    int m_bakesMade = 0;
    bool m_burstSeen = false, m_burstDone = false;
    bool m_frameShown = false;
    QMetaObject::Connection m_frameWatch;
    GlowPainter m_painter;
};
