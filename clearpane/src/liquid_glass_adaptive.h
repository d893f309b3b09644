#pragma once

#include "liquid_glass_settings.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <functional>
#include <stdexcept>

class QQuickWindow;

// How long the engine took to rasterise one frame.
struct LiquidGlassFrameTiming {
    qint64 frameNumber = 0;
    qint64 rasterStartMicros = 0;
    qint64 rasterFinishMicros = 0;
};

// Delivers frame timings in batches on the UI thread.
class LiquidGlassFrameTimingSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void timingsReported(const QList<LiquidGlassFrameTiming> &timings);
};

// Frame timings of one window: the render pass of each frame, measured on
// the render thread and handed to the UI thread every few frames.
class LiquidGlassWindowFrameTimings : public LiquidGlassFrameTimingSource {
    Q_OBJECT
public:
    explicit LiquidGlassWindowFrameTimings(QQuickWindow *window, QObject *parent = nullptr);

private:
    void beginFrame();
    void endFrame();
    void deliver();

    QPointer<QQuickWindow> m_window;
    QElapsedTimer m_clock;
    QMutex m_mutex;
    QList<LiquidGlassFrameTiming> m_batch;
    qint64 m_frame = 0;
    qint64 m_start = 0;
};

class LiquidGlassAdaptiveChange {
public:
    LiquidGlassTier from = LiquidGlassTier::minimal;
    LiquidGlassTier to = LiquidGlassTier::minimal;
    LiquidGlassTier ceiling = LiquidGlassTier::minimal;
    LiquidGlassTier floor = LiquidGlassTier::minimal;
    qreal p90Ms = 0;
    qreal budgetMs = 0;
    bool reverted = false; // undoes a step down

    QString toString() const;
    friend bool operator==(const LiquidGlassAdaptiveChange &, const LiquidGlassAdaptiveChange &) = default;
};

// 90th percentile of an ascending list, interpolating between neighbours.
qreal percentile90(const QList<qreal> &sorted);
qreal meanOf(const QList<qreal> &values);
// 1000 / rate, with 60 Hz where the rate is unknown or not positive.
qreal frameBudgetMs(qreal refreshRate);

// Tunes the glass tier to the device while the app runs: steps down when
// glass frames keep missing their budget, tries the step and undoes it when
// it brought no real gain, steps up after a long run of fast frames. Every
// change waits for its owner's `applied` before frames count again.
class LiquidGlassAdaptiveQuality : public QObject {
    Q_OBJECT
public:
    static constexpr int windowSize = 30;
    static constexpr int stepUpWindows = 10;

    struct Trial {
        LiquidGlassTier previousCeiling;
        qreal slowP90Ms;
        LiquidGlassTier previousTier;
    };

    explicit LiquidGlassAdaptiveQuality(LiquidGlassTier tier = LiquidGlassTier::ultra,
                                        LiquidGlassTier ceiling = LiquidGlassTier::ultra,
                                        LiquidGlassTier floor = LiquidGlassTier::minimal,
                                        QObject *parent = nullptr);
    ~LiquidGlassAdaptiveQuality() override;

    LiquidGlassTier tier() const { return m_tier; }
    LiquidGlassTier ceiling() const { return m_ceiling; }
    LiquidGlassTier floor() const { return m_floor; }
    std::optional<LiquidGlassAdaptiveChange> lastChange() const { return m_lastChange; }
    std::optional<Trial> trial() const { return m_trial; }
    bool running() const { return m_running; }
    bool pending() const { return m_pending; }
    int framesToSkip() const { return m_framesToSkip; }

    void reset(LiquidGlassTier ceiling, LiquidGlassTier floor, LiquidGlassTier tier);
    // Subscribes to the timings; a running controller is not started twice.
    void start(LiquidGlassFrameTimingSource *source);
    void stop();
    // The owner confirms that the pending change is in effect.
    void applied();

    // The display's refresh rate (Hz) for the frame budget; by default that
    // of the screen of the first window.
    void setRefreshRateProvider(std::function<qreal()> provider);

    void onFrameTimings(const QList<LiquidGlassFrameTiming> &timings);

signals:
    // After every change (an undo included) and when a step down passes its trial.
    void changed();

private:
    void resetWindows(int framesToSkip);
    void scoreWindow();
    void change(LiquidGlassTier to, LiquidGlassTier ceiling, LiquidGlassTier floor, qreal budget,
                qreal p90, bool reverted);
    qreal budget() const;

    LiquidGlassTier m_tier;
    LiquidGlassTier m_ceiling;
    LiquidGlassTier m_floor;
    std::optional<LiquidGlassAdaptiveChange> m_lastChange;
    bool m_running = false;
    QMetaObject::Connection m_subscription;
    bool m_pending = false;
    int m_framesToSkip = 10;
    QList<qreal> m_samples;
    QList<qreal> m_slowWindows;
    int m_fastWindows = 0;
    std::optional<Trial> m_trial;
    QList<qreal> m_trialWindows;
    std::function<qreal()> m_refreshRate;
};

class LiquidGlassFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A device benchmark of glass rendering, as stored.
class LiquidGlassBenchmarkResult {
public:
    LiquidGlassTier tier = LiquidGlassTier::high;
    bool measured = false;
    qint64 frames = 0;
    qreal medianRasterMs = 0;
    qreal p90RasterMs = 0;
    qreal frameBudgetMs = 16.67;
    qreal refreshRate = 60;
    bool shaderSupported = false;
    std::optional<LiquidGlassTier> cap;

    // Throws LiquidGlassFormatError for a value of the wrong kind or an unknown tier name.
    static LiquidGlassBenchmarkResult fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    QString toString() const;

    friend bool operator==(const LiquidGlassBenchmarkResult &, const LiquidGlassBenchmarkResult &) = default;
};
