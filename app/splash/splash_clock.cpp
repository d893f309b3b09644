/*
 * Runs a splash from its first frame to `done`, with elapsed time as the only input to each
 * picture. start() asks the loader for the images and sets a time limit; the last arrival or the
 * limit, whichever is first, leads to precacheOver(), which takes the launch screen down, asks for
 * the seal images to keep, and begins the pass. From there tick() re-arms itself until the
 * duration is reached and finish() emits the signal. Choices that shape the pass, the intro and
 * the duration, are refused once started.
 */
#include "splash/splash_clock.h"

#include "splash/splash_art.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <cmath>

namespace {
Clock *g_defaultClock = nullptr;
}

std::function<void()> &nativeSplashKeeper()
{
    static std::function<void()> keeper;
    return keeper;
}

void removeNativeSplash()
{
    try {
        if (const auto &keeper = nativeSplashKeeper()) keeper();
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("Could not remove the native splash"));
    }
}

SplashClock::ImageLoader SplashClock::artLoader()
{
    // Waiting here would hold the first frame (which is black) until the
    // pictures are drawn: the clock starts once they have arrived instead.
    return [](const QString &name, QObject *context, std::function<void(const QImage &)> deliver) {
        splash_art::whenDrawn(name, splash_art::kImagePx, context, std::move(deliver));
    };
}

SplashClock::SplashClock(QObject *parent)
    : SplashClock(g_defaultClock ? *g_defaultClock : Clock::system(), {}, parent)
{
}

SplashClock::SplashClock(Clock &clock, ImageLoader loader, QObject *parent)
    : QObject(parent), m_clock(clock), m_loader(loader ? std::move(loader) : artLoader())
{
    // Gives the frame properties valid values before start(); it matches m_intro, which begins
    // false.
    m_stage = StageFrame::returning(0);
}

SplashClock::~SplashClock()
{
    // The launch screen must not outlive a splash torn down while preparing.
    if (m_started && !m_precacheOver) removeNativeSplash();
    // The seal's pictures are drawn for the splash alone: once it is gone,
    // the megabytes they hold go back rather than stay for the whole run.
    if (m_started) splash_art::release(precacheAssets(), splash_art::kImagePx);
}

void SplashClock::setDefaultClock(Clock *clock) { g_defaultClock = clock; }

const SealTimeline &SplashClock::timeline() const
{
    return m_intro ? SealTimeline::intro() : SealTimeline::returning();
}

// An override of 0 or below counts as none, so the timeline's own total applies.
double SplashClock::durationMs() const { return m_durationOverride > 0 ? m_durationOverride : timeline().totalMs; }

void SplashClock::setDurationMs(double ms)
{
    if (m_durationOverride == ms || m_started) return;
    m_durationOverride = ms;
    emit durationChanged();
}

QStringList SplashClock::precacheAssets() const
{
    return m_intro ? splash_art::introImages() : splash_art::sealImages();
}

void SplashClock::setIntro(bool intro)
{
    if (m_intro == intro || m_started) return;
    m_intro = intro;
    emit introChanged();
    emit durationChanged();
    // Recomputes the stage from the other timeline and clamps the elapsed time to its duration.
    showFrameAt(m_elapsed);
}

void SplashClock::setReduceMotion(bool on)
{
    // Still accepted after start(), but run() reads it once, so a change during the pass does not
    // alter that pass.
    if (m_reduceMotion == on) return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}

void SplashClock::showFrameAt(double elapsedMs)
{
    m_elapsed = qBound(0.0, elapsedMs, durationMs());
    m_stage = m_intro ? StageFrame::intro(m_elapsed) : StageFrame::returning(m_elapsed);
    emit frameChanged();
}

void SplashClock::start()
{
    if (m_started) return;
    m_started = true;
    showFrameAt(0);
    const QStringList names = precacheAssets();
    // The count and the timer are set before the first request because a loader may deliver at
    // once, which can bring precacheOver() about inside the loop.
    m_precachePending = int(names.size());
    m_precacheTimer = m_clock.callLater(precacheLimitMs, this, [this] { precacheOver(); });
    for (const QString &name : names) {
        // One flag per name, since a loader may deliver twice: with two names pending, a repeat of
        // the first would otherwise bring the count to 0 before the second came. A null image
        // counts as arrived too, so a failed picture does not hold up the start.
        auto arrived = std::make_shared<bool>(false);
        m_loader(name, this, [this, arrived](const QImage &) {
            if (*arrived) return;
            *arrived = true;
            if (--m_precachePending == 0) precacheOver();
        });
    }
}

void SplashClock::precacheOver()
{
    // Pictures that arrive after the limit can still bring the count to 0; this keeps them from
    // starting a second pass.
    if (m_precacheOver) return;
    m_precacheOver = true;
    m_clock.cancel(m_precacheTimer);
    removeNativeSplash();
    holdImages();
    run();
}

void SplashClock::holdImages()
{
    for (const QString &name : splash_art::sealImages()) {
        m_loader(name, this, [this, name](const QImage &image) {
            if (image.isNull()) return;
            // The map is copied, extended and swapped in, so a copy taken earlier stays unchanged.
            // Images may land while the pass is running.
            SplashImageMap next = m_images;
            next.insert(name, image);
            m_images = std::move(next);
            ++m_imagesRevision;
            emit imagesChanged();
        });
    }
}

void SplashClock::run()
{
    if (m_reduceMotion) {
        showFrameAt(durationMs());
        m_clock.callLater(reducedMotionPauseMs, this, [this] { finish(); });
        return;
    }
    m_running = true;
    // Taken only now, so time spent waiting for pictures is not cut from the animation.
    m_startedAt = m_clock.now();
    showFrameAt(0);
    m_clock.callLater(tickMs, this, [this] { tick(); });
}

void SplashClock::tick()
{
    // The pass lasts the duration to the nearest whole millisecond; the
    // elapsed values still end exactly at the duration.
    const double passMs = std::max(1.0, std::round(durationMs()));
    // Progress comes from the clock, not from counting ticks, so a late tick skips ahead instead
    // of lengthening the pass. With a duration of 1000.4, passMs is 1000: 500 ms in shows 500.2,
    // and 1000 ms in shows 1000.4.
    const double value = std::min(1.0, double(m_startedAt.msecsTo(m_clock.now())) / passMs);
    showFrameAt(value * durationMs());
    if (value >= 1) {
        m_running = false;
        return finish();
    }
    m_clock.callLater(tickMs, this, [this] { tick(); });
}

void SplashClock::finish()
{
    if (m_done) return;
    m_done = true;
    emit done();
}

#include "moc_splash_clock.cpp"
