/*
 * Runs one TeX engine for the whole program: it starts the engine on demand, shares one request
 * among those who want the same formula, and keeps finished SVG in a bounded cache. Requests are
 * sent only after a start has succeeded; answers, timeouts and lost pages all end in
 * `finishInFlight`, which fills the cache and calls the waiters. When the application resumes,
 * `recover` pings the page and `reload` loads it again if no good answer comes. `m_epoch` changes
 * at shutdown and reset, so recovery callbacks from before then do nothing.
 */
#include "utils/math/tex_rendering_service.h"

#include "utils/logging/logging_manager.h"
#include "utils/math/tex_engine_module.h"

#include <QGuiApplication>
#include <QPromise>
#include <QQuickWindow>
#include <QTimer>
#include <stdexcept>

namespace {

// Rendered SVG kept per formula text: a paper of a few hundred formulas
// fits many times over.
constexpr qsizetype svgCacheLimitBytes = 8 * 1024 * 1024;

class TexEngineFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

TexRenderingService &TexRenderingService::instance()
{
    static TexRenderingService *service = new TexRenderingService(qApp);
    return *service;
}

TexRenderingService *TexRenderingService::create(QQmlEngine *, QJSEngine *)
{
    TexRenderingService *service = &instance();
    // Without this the QML engine would take ownership of the object and delete it, although C++
    // code shares it.
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

TexRenderingService::TexRenderingService(QObject *parent) : QObject(parent)
{
    m_monotonic.start();
    m_engineFactory = [] { return tex_engine_module::createWebEngine(); };
}

TexRenderingService::~TexRenderingService() = default;

// Elapsed time rather than wall-clock time, so a change of the system clock does not disturb the
// reload throttle. A clock given by a test takes precedence.
qint64 TexRenderingService::now() const { return m_clock ? m_clock() : m_monotonic.elapsed(); }

void TexRenderingService::createEngine()
{
    // The engine outlives a failed start, so a retry calls `start` on the same object, and its
    // signals must not be connected twice.
    if (m_engine) return;
    m_engine = m_engineFactory();
    connect(m_engine.get(), &TexEngine::startFinished, this, &TexRenderingService::onStartFinished);
    connect(m_engine.get(), &TexEngine::rendered, this, &TexRenderingService::onRendered);
    connect(m_engine.get(), &TexEngine::pageLost, this, [this] {
        // A ping sent to the page before it went will never be answered.
        if (m_pingOutcome) m_pingOutcome(false);
        failAllInFlight(QStringLiteral("the TeX engine page was lost"));
    });
}

QFuture<void> TexRenderingService::ensureStarted()
{
    // Callers share one future while a start is running and after it succeeded. A failed start
    // clears `m_start`, so the next call tries again.
    if (m_start) return *m_start;
    createEngine();
    m_startPromise = std::make_shared<QPromise<void>>();
    m_startPromise->start();
    m_start = m_startPromise->future();
    // Copied before the engine starts: an engine that reported failure at once would clear
    // `m_start` inside `start`.
    QFuture<void> future = *m_start;
    m_startTimeout = new QTimer(this);
    m_startTimeout->setSingleShot(true);
    connect(m_startTimeout, &QTimer::timeout, this,
            [this] { onStartFinished(QStringLiteral("the TeX engine did not start in time")); });
    m_startTimeout->start(m_timing.startTimeoutMs);
    m_engine->start();
    static const bool cleanupRegistered = [] {
        // The web engine cleans up in a post routine of the application,
        // registered when the page was made; ours comes later, so it runs
        // first and the page goes before the web engine does.
        qAddPostRoutine([] { instance().shutdown(); });
        return true;
    }();
    Q_UNUSED(cleanupRegistered)
    return future;
}

void TexRenderingService::onStartFinished(const QString &error)
{
    if (!m_startPromise) return; // a late answer of a start that already ended
    // Taking the promise out marks this start as ended. Timeout and engine both report here, and
    // whichever comes second finds no promise.
    std::shared_ptr<QPromise<void>> promise = std::move(m_startPromise);
    if (m_startTimeout) {
        m_startTimeout->deleteLater();
        m_startTimeout = nullptr;
    }
    if (error.isEmpty()) {
        const bool wasReady = m_ready;
        // Set before the promise finishes, so that continuations can already request formulas.
        m_ready = true;
        if (!m_resumeListenerInstalled) {
            m_resumeListenerInstalled = true;
            if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
                // Resuming means coming back from hidden or suspended; losing
                // the focus to another window is not a pause.
                auto previous = std::make_shared<Qt::ApplicationState>(app->applicationState());
                connect(app, &QGuiApplication::applicationStateChanged, this,
                        [this, previous](Qt::ApplicationState state) {
                            const bool resumed = state == Qt::ApplicationActive
                                && (*previous == Qt::ApplicationHidden || *previous == Qt::ApplicationSuspended);
                            *previous = state;
                            if (resumed) recover();
                        });
            }
        }
        promise->finish();
        if (!wasReady) emit readyChanged();
        return;
    }
    // Cleared before the promise fails, so that a continuation asking for a start gets a new
    // attempt and not this failed future.
    m_start.reset();
    auto failure = std::make_exception_ptr(TexEngineFailure(error.toStdString()));
    LoggingManager::logError(QStringLiteral("TeX rendering server start failed"), failure);
    promise->setException(failure);
    promise->finish();
}

void TexRenderingService::prewarm()
{
    // The failure is already logged in `onStartFinished`; the empty handler only consumes the
    // exception.
    ensureStarted().onFailed(this, [](const std::exception &) {});
}

void TexRenderingService::recover()
{
    // `m_recovering` stays set from the ping through a possible reload until `finishRecovery`, so
    // a second resume in the meantime starts nothing.
    if (!m_ready || m_recovering || !m_engine) return;
    m_recovering = true;
    auto answered = std::make_shared<bool>(false);
    const quint64 epoch = m_epoch;
    auto *ping = new QTimer(this);
    ping->setSingleShot(true);
    auto outcome = [this, answered, epoch, ping](bool alive) {
        if (*answered || epoch != m_epoch) return;
        *answered = true;
        m_pingOutcome = nullptr;
        ping->deleteLater();
        if (alive) finishRecovery();
        else reload();
    };
    m_pingOutcome = outcome;
    connect(ping, &QTimer::timeout, this, [outcome] { outcome(false); });
    ping->start(m_timing.pingTimeoutMs);
    // The timer is also the context of the evaluation: once it is deleted, a late answer is
    // dropped. Anything but the value 1 counts as a dead page.
    m_engine->evaluate(QStringLiteral("1"), ping, [outcome](bool ok, const QVariant &value) {
        outcome(ok && value.toInt() == 1);
    });
}

void TexRenderingService::finishRecovery() { m_recovering = false; }

void TexRenderingService::reload()
{
    const qint64 at = now();
    // Counted from the last attempt, whether it succeeded or not. With a throttle of 1000 ms and a
    // reload at 5000, a call at 5600 only ends the recovery, without `reloadFinished`, while one
    // at 6000 reloads.
    if (m_lastReload && at - *m_lastReload < m_timing.reloadThrottleMs) {
        finishRecovery();
        return;
    }
    m_lastReload = at;
    CrashReporter::breadcrumb(QStringLiteral("tex"), QStringLiteral("reloading the TeX engine page"));

    // Requests sent to the old page will never be answered by the new one.
    failAllInFlight(QStringLiteral("the TeX engine page is reloading"));

    const quint64 epoch = m_epoch;
    // Owns the timeout and is the context of both connections, so deleting it ends the whole wait.
    auto *watch = new QObject(this);
    auto *timeout = new QTimer(watch);
    timeout->setSingleShot(true);
    auto done = [this, watch, epoch](const QString &error) {
        if (epoch != m_epoch) return;
        watch->deleteLater();
        if (!error.isEmpty()) {
            LoggingManager::logError(QStringLiteral("TeX engine reload failed"),
                                     std::make_exception_ptr(TexEngineFailure(error.toStdString())));
            finishRecovery();
            emit reloadFinished(false);
            return;
        }
        bumpGenerationTwice();
    };
    // `deleteLater` takes effect only back in the event loop, so the other signal can still
    // arrive; the flag lets the first one decide.
    auto finished = std::make_shared<bool>(false);
    connect(m_engine.get(), &TexEngine::pageFinished, watch, [done, finished](const QUrl &, bool ok) {
        if (*finished) return;
        *finished = true;
        done(ok ? QString() : QStringLiteral("the TeX engine page failed to load"));
    });
    connect(timeout, &QTimer::timeout, watch, [done, finished] {
        if (*finished) return;
        *finished = true;
        done(QStringLiteral("the TeX engine page did not finish loading within the time limit"));
    });
    timeout->start(m_timing.reloadTimeoutMs);
    // Called after the connections are made, so a page that finishes or fails quickly is not
    // missed.
    m_engine->load(m_engine->pageUrl());
}

void TexRenderingService::bumpGenerationTwice()
{
    ++m_generation;
    emit generationChanged();
    // One frame with every formula showing its fallback (and dropping its
    // request), then formulas are built again against the reloaded page.
    const quint64 epoch = m_epoch;
    auto *wait = new QObject(this);
    // Can be called by several windows and by the timer. The property lets only the first call
    // through, since `wait` lives on until the event loop deletes it.
    auto finish = [this, wait, epoch] {
        if (epoch != m_epoch || wait->property("done").toBool()) return;
        wait->setProperty("done", true);
        wait->deleteLater();
        ++m_generation;
        emit generationChanged();
        finishRecovery();
        emit reloadFinished(true);
    };
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // `afterFrameEnd` can be emitted on the render thread; the queued connection brings
        // `finish` back to this one.
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible())
            connect(quick, &QQuickWindow::afterFrameEnd, wait, finish, Qt::QueuedConnection);
    }
    // Covers the case where no window is visible or none draws a frame; otherwise the recovery
    // would never end.
    QTimer::singleShot(m_timing.frameWaitMs, wait, finish);
}

std::optional<QString> TexRenderingService::cachedSvg(const QString &tex) const
{
    auto it = m_svgCache.constFind(tex);
    if (it == m_svgCache.cend()) return std::nullopt;
    return *it;
}

// Does not look in the cache; that is what `cachedSvg` is for. Before the engine is ready, `done`
// is called with an error from within this call.
void TexRenderingService::requestSvg(const QString &tex, QObject *context, SvgCallback done)
{
    // A destroyed context and one never given both read as null later, so whether there was one is
    // noted here.
    Waiter waiter{QPointer<QObject>(context), context != nullptr, std::move(done)};
    // The same text joins the running request and its timeout, so a late joiner may wait less than
    // the full time.
    if (auto existing = m_inFlightByTex.constFind(tex); existing != m_inFlightByTex.cend()) {
        m_inFlight[*existing].waiters.append(std::move(waiter));
        return;
    }
    if (!m_engine || !m_ready) {
        if (waiter.done) waiter.done({}, QStringLiteral("the TeX engine has not started"));
        return;
    }
    const int id = m_nextRequestId++;
    InFlight flight;
    flight.tex = tex;
    flight.waiters.append(std::move(waiter));
    flight.timeout = new QTimer(this);
    flight.timeout->setSingleShot(true);
    connect(flight.timeout, &QTimer::timeout, this,
            [this, id] { finishInFlight(id, {}, QStringLiteral("the TeX engine did not answer in time")); });
    flight.timeout->start(m_timing.formulaTimeoutMs);
    // Both entries are in place before the engine is asked, so even an immediate answer finds its
    // request.
    m_inFlight.insert(id, std::move(flight));
    m_inFlightByTex.insert(tex, id);
    m_engine->requestSvg(id, tex);
}

void TexRenderingService::onRendered(int id, const QString &svg, const QString &error)
{
    // An empty SVG without an error is made an error here, so it never enters the cache as a
    // result.
    finishInFlight(id, svg, svg.isEmpty() && error.isEmpty() ? QStringLiteral("empty SVG") : error);
}

void TexRenderingService::finishInFlight(int id, const QString &svg, const QString &error)
{
    auto it = m_inFlight.find(id);
    // The request has already ended, for instance by its timeout before a late answer came.
    if (it == m_inFlight.end()) return;
    InFlight flight = std::move(*it);
    // Removed from both maps before any waiter is called: a callback may request the same text
    // again, and must then start a new request instead of joining this ended one.
    m_inFlight.erase(it);
    m_inFlightByTex.remove(flight.tex);
    if (flight.timeout) flight.timeout->deleteLater();
    if (error.isEmpty() && !m_svgCache.contains(flight.tex)) {
        m_svgCache.insert(flight.tex, svg);
        m_svgCacheOrder.append(flight.tex);
        // Two bytes per UTF-16 unit; the keys are not counted. An SVG of 20,000 characters takes
        // 40,000 bytes, so about 209 of that size fit. The oldest insertion goes first, however
        // often it was read, and the newest stays even if it exceeds the limit alone.
        m_svgCacheBytes += svg.size() * 2;
        while (m_svgCacheBytes > svgCacheLimitBytes && m_svgCacheOrder.size() > 1) {
            const QString oldest = m_svgCacheOrder.takeFirst();
            m_svgCacheBytes -= m_svgCache.take(oldest).size() * 2;
        }
    }
    for (const Waiter &waiter : flight.waiters) {
        if (waiter.hasContext && !waiter.context) continue; // its element is gone: cancelled
        if (waiter.done) waiter.done(error.isEmpty() ? svg : QString(), error);
    }
}

void TexRenderingService::failAllInFlight(const QString &error)
{
    // Works on a copy of the ids, since the waiters' callbacks may add or end requests. An id that
    // ended meanwhile is ignored by `finishInFlight`.
    const QList<int> ids = m_inFlight.keys();
    for (int id : ids) finishInFlight(id, {}, error);
}

void TexRenderingService::shutdown()
{
    // Raised first, so that a ping or reload still pending cannot act while the engine is taken
    // down.
    ++m_epoch;
    failAllInFlight(QStringLiteral("the application is closing"));
    m_engine.reset();
}

void TexRenderingService::resetForTesting(EngineFactory factory, Clock clock, Timing timing)
{
    ++m_epoch;
    // Unlike in `shutdown`, the waiters are dropped without being called.
    for (auto &flight : m_inFlight)
        if (flight.timeout) flight.timeout->deleteLater();
    m_inFlight.clear();
    m_inFlightByTex.clear();
    m_svgCache.clear();
    m_svgCacheOrder.clear();
    m_svgCacheBytes = 0;
    if (m_startTimeout) m_startTimeout->deleteLater();
    m_startTimeout = nullptr;
    // Whoever holds the future of an unfinished start gets a failure instead of waiting forever.
    if (m_startPromise) {
        m_startPromise->setException(std::make_exception_ptr(TexEngineFailure("reset")));
        m_startPromise->finish();
    }
    m_startPromise.reset();
    m_start.reset();
    m_engine.reset();
    m_engineFactory = factory ? std::move(factory) : EngineFactory([] { return tex_engine_module::createWebEngine(); });
    m_clock = std::move(clock);
    m_timing = timing;
    m_recovering = false;
    m_pingOutcome = nullptr;
    m_lastReload.reset();
    const bool wasReady = m_ready;
    m_ready = false;
    m_generation = 0;
    // The signals come last, so their handlers see the fully reset state.
    emit generationChanged();
    if (wasReady) emit readyChanged();
}

TexReadyGate::TexReadyGate(QObject *parent) : QObject(parent) {}

// Takes over the service's readiness once and then holds it: a later reset of the service does not
// turn the gate back to false.
void TexReadyGate::componentComplete()
{
    TexRenderingService &service = TexRenderingService::instance();
    m_ready = service.isReady();
    if (m_ready) {
        // Bindings made while the element was being created read false.
        emit readyChanged();
        return;
    }
    // The service's signal, not a continuation bound to this gate: a gate
    // destroyed before the engine has started must not be called back
    // (Qt asserts on a continuation whose context is gone).
    connect(&service, &TexRenderingService::readyChanged, this, [this] {
        if (m_ready || !TexRenderingService::instance().isReady()) return;
        m_ready = true;
        emit readyChanged();
    });
    // Called after connecting, so the ready signal of this start cannot be missed. If the start
    // fails, the gate stays closed until a later one succeeds.
    service.prewarm();
}

#include "moc_tex_rendering_service.cpp"
