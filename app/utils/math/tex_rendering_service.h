#pragma once

#include "utils/math/tex_engine.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// Time limits of the TeX service (tests shorten them).
struct TexServiceTiming {
    int reloadThrottleMs = 20000;
    int reloadTimeoutMs = 15000;
    int startTimeoutMs = 30000;
    int pingTimeoutMs = 5000;
    int formulaTimeoutMs = 10000;
    int frameWaitMs = 100;
};

// Starts the TeX engine once (screens may start it early with prewarm),
// notices when its page has died and reloads it, at most once every 20 s,
// and tells every formula through `generation` when to drop and rebuild:
// odd means "show the fallback text", even means "show formulas".
class TexRenderingService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    using Clock = std::function<qint64()>; // monotonic milliseconds
    using EngineFactory = std::function<std::unique_ptr<TexEngine>()>;
    using SvgCallback = std::function<void(const QString &svg, const QString &error)>;

    using Timing = TexServiceTiming;

    static TexRenderingService &instance();
    static TexRenderingService *create(QQmlEngine *, QJSEngine *);

    // The one start of the engine, shared by every caller; made again after
    // a failed start.
    QFuture<void> ensureStarted();
    // Starts the engine early and ignores a failure.
    Q_INVOKABLE void prewarm();
    // Pings the page and reloads it when it does not answer; does nothing
    // before the first start or while a recovery runs.
    Q_INVOKABLE void recover();

    int generation() const { return m_generation; }
    bool isReady() const { return m_ready; }
    bool isRecovering() const { return m_recovering; }

    // The formula element's side: the SVG of a formula rendered before
    // (kept per formula text), or a request whose answer is delivered to
    // `done` unless `context` is destroyed first (which cancels it).
    std::optional<QString> cachedSvg(const QString &tex) const;
    void requestSvg(const QString &tex, QObject *context, SvgCallback done);

    TexEngine *engine() const { return m_engine.get(); }

    // Ends the engine page (the application is closing).
    void shutdown();

    // Tests: a fresh service state with another engine, clock and timing.
    void resetForTesting(EngineFactory factory, Clock clock = {}, Timing timing = {});

signals:
    void generationChanged();
    void readyChanged();
    // A reload attempt finished (ok false: failed or timed out).
    void reloadFinished(bool ok);

private:
    explicit TexRenderingService(QObject *parent = nullptr);
    ~TexRenderingService() override;

    struct Waiter {
        QPointer<QObject> context;
        bool hasContext = false;
        SvgCallback done;
    };
    struct InFlight {
        QString tex;
        QList<Waiter> waiters;
        QTimer *timeout = nullptr;
    };

    void createEngine();
    void onStartFinished(const QString &error);
    void onRendered(int id, const QString &svg, const QString &error);
    void failAllInFlight(const QString &error);
    void finishInFlight(int id, const QString &svg, const QString &error);
    void reload();
    void finishRecovery();
    void bumpGenerationTwice();
    qint64 now() const;

    EngineFactory m_engineFactory;
    std::unique_ptr<TexEngine> m_engine;
    Clock m_clock;
    Timing m_timing;
    QElapsedTimer m_monotonic;

    std::optional<QFuture<void>> m_start;
    std::shared_ptr<QPromise<void>> m_startPromise;
    QTimer *m_startTimeout = nullptr;
    bool m_ready = false;
    bool m_resumeListenerInstalled = false;
    bool m_recovering = false;
    std::function<void(bool alive)> m_pingOutcome; // the ping in flight, if any
    std::optional<qint64> m_lastReload;
    int m_generation = 0;
    quint64 m_epoch = 0; // invalidates callbacks of a previous test state

    int m_nextRequestId = 1;
    QHash<int, InFlight> m_inFlight;
    QHash<QString, int> m_inFlightByTex;
    // SVG text per formula; bounded by total size.
    QHash<QString, QString> m_svgCache;
    QList<QString> m_svgCacheOrder;
    qsizetype m_svgCacheBytes = 0;
};

// A gate for content that needs the engine: `ready` copies the service's
// flag when the gate is created and, when it was not ready, starts the
// engine and turns true once it has started (a failure leaves it false).
class TexReadyGate : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
public:
    explicit TexReadyGate(QObject *parent = nullptr);
    bool isReady() const { return m_ready; }
    void classBegin() override {}
    void componentComplete() override;
signals:
    void readyChanged();
private:
    bool m_ready = false;
};
