#pragma once

#include "utils/glass/glass_preferences.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

// The app's source of benchmark results. No benchmark runs in this program:
// it ignores lifecycle changes and never notifies, but the tuner and the glass
// host listen to it so that a real runner slots in without rewiring.
class GlassBenchmarkRunner : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY changed)
public:
    static GlassBenchmarkRunner &getInstance();
    bool running() const { return false; }

signals:
    void changed();

private:
    GlassBenchmarkRunner();
};

// Drives an adaptive quality controller from the glass preferences. The
// program creates no controller, so starting it only loads the preferences
// and subscribes to them.
class GlassAdaptiveTuner : public QObject {
    Q_OBJECT
public:
    static GlassAdaptiveTuner &getInstance();
    static void resetInstance();

    // Effective once; later calls return at once.
    QCoro::Task<> start();
    void applyPending();

    bool started() const { return m_started; }
    LiquidGlassAdaptiveQuality *controller() const { return m_controller; }
    // Tests: stands in for the controller a benchmarking build would own.
    void setControllerForTesting(LiquidGlassAdaptiveQuality *controller) { m_controller = controller; }

private:
    GlassAdaptiveTuner() = default;
    void sync();
    void onApplicationStateChanged(Qt::ApplicationState state);

    QPointer<LiquidGlassAdaptiveQuality> m_controller;
    std::optional<LiquidGlassBenchmarkResult> m_lastBenchmark;
    bool m_started = false;
};

// Router observer: every route push gives a pending tuned tier its chance.
class GlassTierObserver {
public:
    void didPush() const;
};
