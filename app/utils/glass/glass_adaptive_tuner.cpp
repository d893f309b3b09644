/*
 * Keeps a quality controller in step with the glass preferences. start() loads the preferences,
 * remembers the benchmark found there and then subscribes, so that sync() resets the controller
 * just when a later benchmark differs from the remembered one. A pending tuned tier gets its
 * chance when the application becomes active and when a route is pushed.
 */
#include "utils/glass/glass_adaptive_tuner.h"

#include "utils/logging/logging_manager.h"

#include <QCoroFuture>
#include <QGuiApplication>

GlassBenchmarkRunner::GlassBenchmarkRunner()
{
    // Lifecycle changes are heard and ignored: there is no benchmark to run.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState) {});
}

GlassBenchmarkRunner &GlassBenchmarkRunner::getInstance()
{
    static GlassBenchmarkRunner *runner = new GlassBenchmarkRunner;
    return *runner;
}

namespace {
GlassAdaptiveTuner *&tunerSlot()
{
    static GlassAdaptiveTuner *tuner = nullptr;
    return tuner;
}
} // namespace

GlassAdaptiveTuner &GlassAdaptiveTuner::getInstance()
{
    auto *&tuner = tunerSlot();
    if (!tuner) tuner = new GlassAdaptiveTuner;
    return *tuner;
}

void GlassAdaptiveTuner::resetInstance()
{
    // Deleting the tuner also drops its connections; the cleared slot lets the next getInstance()
    // build a fresh, unstarted one.
    delete tunerSlot();
    tunerSlot() = nullptr;
}

QCoro::Task<> GlassAdaptiveTuner::start()
{
    if (m_started) co_return;
    // Set before the first suspension, so that a second call during the load cannot subscribe
    // twice. It stays set after a failure too.
    m_started = true;
    try {
        GlassPreferences &preferences = GlassPreferences::getInstance();
        co_await preferences.load();
        // Taken before sync() runs, so that the benchmark just loaded does not count as a change.
        m_lastBenchmark = preferences.benchmark();
        connect(&preferences, &GlassPreferences::changed, this, &GlassAdaptiveTuner::sync);
        connect(&GlassBenchmarkRunner::getInstance(), &GlassBenchmarkRunner::changed, this,
                &GlassAdaptiveTuner::sync);
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                &GlassAdaptiveTuner::onApplicationStateChanged);
        sync();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("GlassAdaptiveTuner.start failed"), std::current_exception());
    }
}

void GlassAdaptiveTuner::sync()
{
    const GlassPreferences &preferences = GlassPreferences::getInstance();
    if (preferences.benchmark() != m_lastBenchmark) {
        m_lastBenchmark = preferences.benchmark();
        if (m_controller) {
            const LiquidGlassTier tier = preferences.tunedTier().value_or(
                m_lastBenchmark ? m_lastBenchmark->tier : LiquidGlassTier::minimal);
            m_controller->reset(preferences.tunedCeiling(),
                                preferences.tunedFloor().value_or(LiquidGlassTier::minimal), tier);
        }
    }
    if (m_controller) m_controller->stop();
}

void GlassAdaptiveTuner::applyPending()
{
    // The tier is applied first: it takes effect even without a controller, which is told only of
    // a real change.
    if (GlassPreferences::getInstance().applyTunedTier() && m_controller) m_controller->applied();
}

void GlassAdaptiveTuner::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) applyPending();
}

void GlassTierObserver::didPush() const { GlassAdaptiveTuner::getInstance().applyPending(); }

#include "moc_glass_adaptive_tuner.cpp"
