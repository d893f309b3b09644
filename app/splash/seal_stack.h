#pragma once

#include "splash/splash_frame.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "splash/splash_clock.h"

// Paints the seal's layers (day glow, halo, base, sun, bird, lettering, shine,
// sun glow) for one instant. The seal square of `side` sits in the middle of
// the item, which is larger so that the glows are not cut at the square.
class SealPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SplashClock *clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(double elapsedMs READ elapsedMs WRITE setElapsedMs NOTIFY elapsedMsChanged)
    Q_PROPERTY(bool intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)
public:
    explicit SealPainter(QQuickItem *parent = nullptr);

    SplashClock *clock() const { return m_clock; }
    void setClock(SplashClock *clock);
    double elapsedMs() const { return m_elapsed; }
    void setElapsedMs(double ms);
    bool intro() const { return m_intro; }
    void setIntro(bool intro);
    double side() const { return m_side; }
    void setSide(double side);

    const SealTimeline &timeline() const;
    // Whether the seal has anything to show at the current instant.
    bool lit() const;
    // Paints the seal square of side s with its top-left at the origin.
    void paintSeal(QPainter &p, double s, double pixelRatio) const;
    void paint(QPainter *painter) override;

signals:
    void clockChanged();
    void elapsedMsChanged();
    void introChanged();
    void sideChanged();

private:
    // No contents until the seal first lights up.
    void repaint();
    QImage image(const QString &name) const;
    QImage filteredSun(const QImage &sun, double bright, double sat) const;

    QPointer<SplashClock> m_clock;
    double m_elapsed = 0;
    bool m_intro = false;
    double m_side = 248;
    mutable QImage m_sunSource, m_sunFiltered;
    mutable double m_sunBright = -1, m_sunSat = -1;
};
