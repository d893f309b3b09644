/*
 * Steers the glass tier by measured render times and reads and writes benchmark results as JSON.
 * LiquidGlassWindowFrameTimings stamps frames on the render thread and posts them in batches to
 * its own thread. LiquidGlassAdaptiveQuality picks the frames that count, gathers them into
 * windows of 30 and scores each window's 90th percentile against the frame budget. A tier change
 * stays pending, with scoring halted, until applied() or reset() clears it. After a step down, a
 * trial compares the new times with the slow ones and keeps the lower tier or goes back. The
 * benchmark functions share no state with the controller.
 */
#include "liquid_glass_adaptive.h"

#include "liquid_glass_shader.h"

#include <QGuiApplication>
#include <QJsonValue>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------

LiquidGlassWindowFrameTimings::LiquidGlassWindowFrameTimings(QQuickWindow *window, QObject *parent)
    : LiquidGlassFrameTimingSource(parent), m_window(window)
{
    m_clock.start();
    // The render signals come from the render thread; the batch crosses to
    // this object's thread under the mutex.
    connect(window, &QQuickWindow::beforeRendering, this, &LiquidGlassWindowFrameTimings::beginFrame,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::afterRendering, this, &LiquidGlassWindowFrameTimings::endFrame,
            Qt::DirectConnection);
}

void LiquidGlassWindowFrameTimings::beginFrame()
{
    QMutexLocker lock(&m_mutex);
    m_start = m_clock.nsecsElapsed() / 1000;
}

void LiquidGlassWindowFrameTimings::endFrame()
{
    bool full = false;
    {
        QMutexLocker lock(&m_mutex);
        // Frames are numbered from 1 in the order they finish. Times are microseconds since the
        // constructor started the clock.
        m_batch.append({++m_frame, m_start, m_clock.nsecsElapsed() / 1000});
        full = m_batch.size() >= 10;
    }
    // Until deliver() runs, the batch keeps growing and every further frame posts another call.
    // The first call takes them all, and a later one may find the list empty.
    if (full) QMetaObject::invokeMethod(this, &LiquidGlassWindowFrameTimings::deliver, Qt::QueuedConnection);
}

void LiquidGlassWindowFrameTimings::deliver()
{
    QList<LiquidGlassFrameTiming> batch;
    {
        QMutexLocker lock(&m_mutex);
        // The swap keeps the lock short, so the render thread does not wait while listeners work
        // through the batch.
        batch.swap(m_batch);
    }
    if (!batch.isEmpty()) emit timingsReported(batch);
}

// ---------------------------------------------------------------------------

QString LiquidGlassAdaptiveChange::toString() const
{
    // All seven texts go into one arg() call, so a percent sign inside an inserted text is not
    // taken for a place marker.
    return QStringLiteral("LiquidGlassAdaptiveChange(%1 → %2%3, ceiling: %4, floor: %5, p90: %6ms of %7ms)")
        .arg(tierName(from), tierName(to),
             reverted ? QStringLiteral(" (step down undone: no faster)") : QString(),
             tierName(ceiling), tierName(floor), QString::number(p90Ms, 'f', 2),
             QString::number(budgetMs, 'f', 2));
}

// The list must already be sorted. With 30 samples p is 26.1, so the result is sorted[26] plus a
// tenth of the gap to sorted[27]. An empty list gives 0.
qreal percentile90(const QList<qreal> &sorted)
{
    if (sorted.isEmpty()) return 0;
    const qreal p = (sorted.size() - 1) * 0.9;
    const int lo = int(std::floor(p));
    const int hi = int(std::ceil(p));
    if (lo == hi) return sorted.at(lo);
    return sorted.at(lo) + (sorted.at(hi) - sorted.at(lo)) * (p - lo);
}

qreal meanOf(const QList<qreal> &values)
{
    if (values.isEmpty()) return 0;
    qreal sum = 0;
    for (qreal v : values) sum += v;
    return sum / values.size();
}

qreal frameBudgetMs(qreal refreshRate)
{
    // 60 Hz gives 16.67 ms and 120 Hz gives 8.33 ms.
    return 1000.0 / (refreshRate > 0 ? refreshRate : 60.0);
}

namespace {
// Returns 0 for an unknown rate, which frameBudgetMs() turns into 60 Hz.
qreal firstWindowRefreshRate()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty() || !windows.first()->screen()) return 0;
    return windows.first()->screen()->refreshRate();
}
} // namespace

LiquidGlassAdaptiveQuality::LiquidGlassAdaptiveQuality(LiquidGlassTier tier, LiquidGlassTier ceiling,
                                                       LiquidGlassTier floor, QObject *parent)
    : QObject(parent), m_tier(tier), m_ceiling(ceiling), m_floor(floor),
      m_refreshRate(firstWindowRefreshRate)
{
    reset(ceiling, floor, tier);
}

LiquidGlassAdaptiveQuality::~LiquidGlassAdaptiveQuality() { stop(); }

// Also drops a pending change and an open trial. The subscription stays, so a running controller
// carries on with the new bounds.
void LiquidGlassAdaptiveQuality::reset(LiquidGlassTier ceiling, LiquidGlassTier floor,
                                       LiquidGlassTier tier)
{
    m_ceiling = ceiling;
    // A floor above the ceiling is lowered to it, because std::clamp on the next line requires its
    // low bound not to exceed its high one.
    m_floor = std::min(floor, ceiling);
    m_tier = std::clamp(tier, m_floor, m_ceiling);
    m_pending = false;
    m_lastChange.reset();
    m_trial.reset();
    resetWindows(10);
}

void LiquidGlassAdaptiveQuality::start(LiquidGlassFrameTimingSource *source)
{
    if (m_running || !source) return;
    m_running = true;
    m_subscription = connect(source, &LiquidGlassFrameTimingSource::timingsReported, this,
                             &LiquidGlassAdaptiveQuality::onFrameTimings);
    // Paired with releaseListener() in stop(). The m_running guards in both keep the pair balanced
    // when either is called twice.
    LiquidGlassFrameActivity::retainListener();
}

// Keeps the tier, its bounds, a pending change and an open trial; only the collected windows go. A
// trial left open gathers its two windows afresh after a restart.
void LiquidGlassAdaptiveQuality::stop()
{
    if (!m_running) return;
    m_running = false;
    disconnect(m_subscription);
    LiquidGlassFrameActivity::releaseListener();
    resetWindows(20);
}

void LiquidGlassAdaptiveQuality::applied()
{
    // Without a pending change the call does nothing, so a repeated one cannot discard a
    // half-filled window.
    if (!m_pending) return;
    m_pending = false;
    resetWindows(10);
}

void LiquidGlassAdaptiveQuality::setRefreshRateProvider(std::function<qreal()> provider)
{
    m_refreshRate = std::move(provider);
}

qreal LiquidGlassAdaptiveQuality::budget() const
{
    // Asked anew for each scored window, so a changed refresh rate counts from the next window on.
    // An empty provider leads to 60 Hz.
    return frameBudgetMs(m_refreshRate ? m_refreshRate() : 0);
}

// Leaves m_trial alone: change() calls this right after a trial has been opened, and the trial
// must survive it.
void LiquidGlassAdaptiveQuality::resetWindows(int framesToSkip)
{
    m_framesToSkip = framesToSkip;
    m_samples.clear();
    m_slowWindows.clear();
    m_trialWindows.clear();
    m_fastWindows = 0;
}

void LiquidGlassAdaptiveQuality::onFrameTimings(const QList<LiquidGlassFrameTiming> &timings)
{
    if (!running() || m_pending) return;
    const bool atMinimal = m_tier == LiquidGlassTier::minimal;
    // With the ceiling at the lowest tier no step is possible either way. An open trial still
    // needs its frames to reach a verdict.
    if (atMinimal && !m_trial && m_ceiling == LiquidGlassTier::minimal) return;

    for (const LiquidGlassFrameTiming &timing : timings) {
        const std::optional<int> glass = LiquidGlassFrameActivity::glassCount(timing.frameNumber);
        // A frame with no count on record differs from one with a count of zero: it is dropped
        // even at the lowest tier.
        if (!glass) continue;
        // At the lowest tier every frame counts, so headroom for a step up shows.
        if (*glass == 0 && !atMinimal) continue;
        // Only frames that passed the tests above use up the skip.
        if (m_framesToSkip > 0) {
            --m_framesToSkip;
            continue;
        }
        m_samples.append(qreal(timing.rasterFinishMicros - timing.rasterStartMicros) / 1000.0);
        if (m_samples.size() >= windowSize) {
            scoreWindow();
            // The remaining frames of this batch were drawn before the new tier took effect.
            if (m_pending) return;
        }
    }
}

// Scores one full window. An open trial takes the window for itself, so it adds to neither the
// slow nor the fast run.
void LiquidGlassAdaptiveQuality::scoreWindow()
{
    QList<qreal> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    m_samples.clear();
    const qreal p90 = percentile90(sorted);
    const qreal frameBudget = budget();

    if (m_trial) {
        m_trialWindows.append(p90);
        if (m_trialWindows.size() < 2) return;
        const qreal m = meanOf(m_trialWindows);
        // Copied and cleared first, because change() emits changed() and its listeners should find
        // the trial closed.
        const Trial trial = *m_trial;
        m_trial.reset();
        // The lower tier must save at least 15 percent. If the slow windows averaged 20 ms, the
        // limit is 17 ms: a trial mean of 18 ms goes back, one of 16 ms stays. Going back makes
        // the restored tier the floor as well.
        if (m > 0.85 * trial.slowP90Ms) {
            // The step down bought nothing; that tier is never left downwards again.
            change(trial.previousTier, trial.previousCeiling, trial.previousTier, frameBudget, m, true);
        } else {
            // The tier stays as it is, so no frames are skipped and no applied() is awaited.
            resetWindows(0);
            emit changed();
        }
        return;
    }

    const qreal ratio = p90 / frameBudget;
    // With a budget of 16.67 ms, a p90 above that is slow and one below 7.5 ms is fast. A value in
    // between ends both runs, so only consecutive windows add up.
    if (ratio > 1) {
        m_slowWindows.append(p90);
        m_fastWindows = 0;
    } else if (ratio >= 0.45) {
        m_slowWindows.clear();
        m_fastWindows = 0;
    } else {
        ++m_fastWindows;
        m_slowWindows.clear();
    }

    if (m_slowWindows.size() >= 2 && m_tier > m_floor) {
        const qreal m = meanOf(m_slowWindows);
        // Saved before change() overwrites the tier and the ceiling, since an undo needs both old
        // values.
        m_trial = Trial{m_ceiling, m, m_tier};
        const LiquidGlassTier lower = lowerTier(m_tier);
        // The ceiling drops along with the tier, which blocks the step up below. Only an undone
        // trial or reset() raises it again.
        change(lower, lower, m_floor, frameBudget, m, false);
    } else if (m_fastWindows >= stepUpWindows && m_tier < m_ceiling) {
        // Takes ten fast windows in a row, 300 counted frames, and opens no trial.
        change(higherTier(m_tier), m_ceiling, m_floor, frameBudget, p90, false);
    }
}

// The old tier is recorded before it is overwritten, and all state is set before the signal goes
// out, so a listener may call applied() from inside its handler.
void LiquidGlassAdaptiveQuality::change(LiquidGlassTier to, LiquidGlassTier ceiling,
                                        LiquidGlassTier floor, qreal budget, qreal p90, bool reverted)
{
    m_lastChange = LiquidGlassAdaptiveChange{m_tier, to, ceiling, floor, p90, budget, reverted};
    m_tier = to;
    m_ceiling = ceiling;
    m_floor = floor;
    m_pending = true;
    resetWindows(10);
    emit changed();
}

// ---------------------------------------------------------------------------

namespace {

[[noreturn]] void formatError(const QString &key, const char *expected)
{
    throw LiquidGlassFormatError(
        QStringLiteral("benchmark result: \"%1\" is not %2").arg(key, QLatin1String(expected)).toStdString());
}

// An absent key and an explicit null count alike; the readers then use their fallback, while a
// value of the wrong kind throws.
bool missing(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }

std::optional<LiquidGlassTier> readTier(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (missing(v)) return std::nullopt;
    if (!v.isString()) formatError(key, "a tier name");
    const auto tier = tierNamed(v.toString());
    if (!tier) formatError(key, "a tier name");
    return tier;
}

bool readFlag(const QJsonObject &o, const QString &key, bool fallback)
{
    const QJsonValue v = o.value(key);
    if (missing(v)) return fallback;
    if (!v.isBool()) formatError(key, "a flag");
    return v.toBool();
}

qreal readReal(const QJsonObject &o, const QString &key, qreal fallback)
{
    const QJsonValue v = o.value(key);
    if (missing(v)) return fallback;
    if (!v.isDouble()) formatError(key, "a number");
    return v.toDouble();
}

} // namespace

LiquidGlassBenchmarkResult LiquidGlassBenchmarkResult::fromJson(const QJsonObject &json)
{
    LiquidGlassBenchmarkResult r;
    r.tier = readTier(json, QStringLiteral("tier")).value_or(LiquidGlassTier::high);
    r.measured = readFlag(json, QStringLiteral("measured"), false);
    // JSON numbers are doubles, so a fraction is cut off: 12.9 becomes 12.
    r.frames = qint64(std::trunc(readReal(json, QStringLiteral("frames"), 0)));
    r.medianRasterMs = readReal(json, QStringLiteral("medianRasterMs"), 0);
    r.p90RasterMs = readReal(json, QStringLiteral("p90RasterMs"), 0);
    r.frameBudgetMs = readReal(json, QStringLiteral("frameBudgetMs"), 16.67);
    r.refreshRate = readReal(json, QStringLiteral("refreshRate"), 60);
    r.shaderSupported = readFlag(json, QStringLiteral("shaderSupported"), false);
    r.cap = readTier(json, QStringLiteral("cap"));
    return r;
}

QJsonObject LiquidGlassBenchmarkResult::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("tier"), tierName(tier));
    o.insert(QStringLiteral("measured"), measured);
    o.insert(QStringLiteral("frames"), frames);
    o.insert(QStringLiteral("medianRasterMs"), medianRasterMs);
    o.insert(QStringLiteral("p90RasterMs"), p90RasterMs);
    o.insert(QStringLiteral("frameBudgetMs"), frameBudgetMs);
    o.insert(QStringLiteral("refreshRate"), refreshRate);
    o.insert(QStringLiteral("shaderSupported"), shaderSupported);
    // An absent cap is written as null, which readTier() reads back as no cap.
    o.insert(QStringLiteral("cap"), cap ? QJsonValue(tierName(*cap)) : QJsonValue(QJsonValue::Null));
    return o;
}

QString LiquidGlassBenchmarkResult::toString() const
{
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    QString text = QStringLiteral("LiquidGlassBenchmarkResult(%1, measured: %2, frames: %3, median: %4ms, "
                                  "p90: %5ms, budget: %6ms @ %7Hz, shader: %8")
                       .arg(tierName(tier), flag(measured), QString::number(frames),
                            QString::number(medianRasterMs, 'f', 2), QString::number(p90RasterMs, 'f', 2),
                            QString::number(frameBudgetMs, 'f', 2), QString::number(refreshRate, 'f', 0),
                            flag(shaderSupported));
    if (cap) text += QStringLiteral(", cap: ") + tierName(*cap);
    return text + QLatin1Char(')');
}

#include "moc_liquid_glass_adaptive.cpp"
