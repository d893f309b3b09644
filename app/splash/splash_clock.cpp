#include "splash/splash_clock.h"

#include "utils/time/clock.h"

namespace {
Clock *g_defaultClock = nullptr;
}

SplashFrameValues SplashFrameValues::at(const SealTimeline &tl, double t)
{
    SplashFrameValues v;
    auto p = [t](const Win &w) { return w.progress(t); };
    v.bird = tl.curve.transform(p(tl.bird));
    v.baseOpacity = tracks::emergeOpacity().at(p(tl.base));
    v.baseScale = tracks::emergeScale().at(p(tl.base));
    v.sunOpacity = tracks::riseOpacity().at(p(tl.sunRise));
    v.sunScale = t < tl.sunBrighten.start ? tracks::riseScale().at(p(tl.sunRise))
                                          : 0.96 + 0.04 * tl.curve.transform(p(tl.sunBrighten));
    v.textOpacity = tracks::emergeOpacity().at(p(tl.text));
    v.haloOpacity = tracks::fadeEaseOut().at(p(tl.halo));
    v.sunglowOpacity = tracks::fadeEaseOut().at(p(tl.sunglow));
    v.shinePos = tracks::shinePos().at(p(tl.shine));
    v.shineOpacity = tracks::shineOpacity().at(p(tl.shine));
    if (tl.dawn) {
        v.dawnOpacity = tracks::dawnOpacity().at(p(*tl.dawn));
        v.dawnScale = tracks::dawnScale().at(p(*tl.dawn));
    }
    v.dayOpacity = tracks::dayOpacity().at(p(tl.day));
    v.dayScale = tracks::dayScale().at(p(tl.day));
    v.floorStrength = tracks::fadeLinear().at(p(tl.floor));
    v.light = tl.light ? Cubic::easeInOut().transform(p(*tl.light)) : v.dayOpacity;
    return v;
}

SplashClock::SplashClock(QObject *parent)
    : SplashClock(g_defaultClock ? *g_defaultClock : Clock::system(), parent)
{
}

SplashClock::SplashClock(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_frame = SplashFrameValues::at(timeline(), 0);
}

void SplashClock::setDefaultClock(Clock *clock) { g_defaultClock = clock; }

const SealTimeline &SplashClock::timeline() const
{
    return m_intro ? SealTimeline::intro() : SealTimeline::returning();
}

void SplashClock::setIntro(bool intro)
{
    if (m_intro == intro) return;
    m_intro = intro;
    emit introChanged();
    showFrameAt(m_elapsed);
}

void SplashClock::setReduceMotion(bool on)
{
    if (m_reduceMotion == on) return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}

void SplashClock::showFrameAt(double elapsedMs)
{
    m_elapsed = qBound(0.0, elapsedMs, durationMs());
    m_frame = SplashFrameValues::at(timeline(), m_elapsed);
    emit frameChanged();
}

void SplashClock::start()
{
    if (m_started) return;
    m_started = true;
    if (m_reduceMotion) {
        showFrameAt(durationMs());
        m_clock.callLater(reducedMotionPauseMs, this, [this] { finish(); });
        return;
    }
    m_startedAt = m_clock.now();
    showFrameAt(0);
    m_clock.callLater(tickMs, this, [this] { tick(); });
}

void SplashClock::tick()
{
    showFrameAt(double(m_startedAt.msecsTo(m_clock.now())));
    if (m_elapsed >= durationMs()) return finish();
    m_clock.callLater(tickMs, this, [this] { tick(); });
}

void SplashClock::finish()
{
    if (m_done) return;
    m_done = true;
    emit done();
}
