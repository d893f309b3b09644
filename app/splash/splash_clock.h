#pragma once

#include "splash/splash_motion.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;

// Every value of a splash frame, computed from the elapsed time alone.
struct SplashFrameValues {
    double bird = 0;          // glide progress, eased
    double baseOpacity = 0, baseScale = 0.93;
    double sunOpacity = 0, sunScale = 0.94;
    double textOpacity = 0;
    double haloOpacity = 0, sunglowOpacity = 0;
    double shinePos = 1.5, shineOpacity = 0;
    double dawnOpacity = 0, dawnScale = 0;
    double dayOpacity = 0, dayScale = 0;
    double floorStrength = 0;
    double light = 0;

    static SplashFrameValues at(const SealTimeline &timeline, double elapsedMs);
};

// Drives one splash animation: a single forward pass of fixed length on an
// injectable clock, then `done` once. Under reduced motion the last frame is
// shown at once and `done` follows 600 ms later.
class SplashClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY introChanged)
    Q_PROPERTY(double elapsedMs READ elapsedMs NOTIFY frameChanged)
    Q_PROPERTY(double bird READ bird NOTIFY frameChanged)
    Q_PROPERTY(double baseOpacity READ baseOpacity NOTIFY frameChanged)
    Q_PROPERTY(double baseScale READ baseScale NOTIFY frameChanged)
    Q_PROPERTY(double sunOpacity READ sunOpacity NOTIFY frameChanged)
    Q_PROPERTY(double sunScale READ sunScale NOTIFY frameChanged)
    Q_PROPERTY(double textOpacity READ textOpacity NOTIFY frameChanged)
    Q_PROPERTY(double haloOpacity READ haloOpacity NOTIFY frameChanged)
    Q_PROPERTY(double sunglowOpacity READ sunglowOpacity NOTIFY frameChanged)
    Q_PROPERTY(double shinePos READ shinePos NOTIFY frameChanged)
    Q_PROPERTY(double shineOpacity READ shineOpacity NOTIFY frameChanged)
    Q_PROPERTY(double dawnOpacity READ dawnOpacity NOTIFY frameChanged)
    Q_PROPERTY(double dawnScale READ dawnScale NOTIFY frameChanged)
    Q_PROPERTY(double dayOpacity READ dayOpacity NOTIFY frameChanged)
    Q_PROPERTY(double dayScale READ dayScale NOTIFY frameChanged)
    Q_PROPERTY(double floorStrength READ floorStrength NOTIFY frameChanged)
    Q_PROPERTY(double light READ light NOTIFY frameChanged)
public:
    static constexpr qint64 reducedMotionPauseMs = 600;
    static constexpr qint64 tickMs = 16;

    explicit SplashClock(QObject *parent = nullptr);
    SplashClock(Clock &clock, QObject *parent = nullptr);

    // The clock every SplashClock created from QML uses (tests set a manual one).
    static void setDefaultClock(Clock *clock);

    bool intro() const { return m_intro; }
    void setIntro(bool intro);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    double durationMs() const { return timeline().totalMs; }
    const SealTimeline &timeline() const;

    Q_INVOKABLE void start();
    // Shows the frame at a fixed time without running (screenshots).
    Q_INVOKABLE void showFrameAt(double elapsedMs);
    bool isDone() const { return m_done; }

    double elapsedMs() const { return m_elapsed; }
    double bird() const { return m_frame.bird; }
    double baseOpacity() const { return m_frame.baseOpacity; }
    double baseScale() const { return m_frame.baseScale; }
    double sunOpacity() const { return m_frame.sunOpacity; }
    double sunScale() const { return m_frame.sunScale; }
    double textOpacity() const { return m_frame.textOpacity; }
    double haloOpacity() const { return m_frame.haloOpacity; }
    double sunglowOpacity() const { return m_frame.sunglowOpacity; }
    double shinePos() const { return m_frame.shinePos; }
    double shineOpacity() const { return m_frame.shineOpacity; }
    double dawnOpacity() const { return m_frame.dawnOpacity; }
    double dawnScale() const { return m_frame.dawnScale; }
    double dayOpacity() const { return m_frame.dayOpacity; }
    double dayScale() const { return m_frame.dayScale; }
    double floorStrength() const { return m_frame.floorStrength; }
    double light() const { return m_frame.light; }

signals:
    void introChanged();
    void reduceMotionChanged();
    void frameChanged();
    void done();

private:
    void tick();
    void finish();

    Clock &m_clock;
    QDateTime m_startedAt;
    bool m_intro = false;
    bool m_reduceMotion = false;
    bool m_started = false;
    bool m_done = false;
    double m_elapsed = 0;
    SplashFrameValues m_frame;
};
