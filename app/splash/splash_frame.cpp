/*
 * Computes what the splash shows at a time t, keeping nothing between calls but constants built
 * once, so frames can be asked for in any order. Each value takes the same two steps: a window
 * turns t into progress, then a curve turns progress into an opacity, scale, offset or colour.
 * Windows decide when something moves and curves decide how. SealFrame reads its windows from the
 * timeline passed in, while IntroFrame carries its own in milliseconds, so a change to the intro's
 * timing may need both.
 */
#include "splash/splash_frame.h"

// Both sets are built on the first call and reused. The timeline is compared by address, so a copy
// of the intro timeline would get the returning bird.
const BirdFrames &SealFrame::birdFor(const SealTimeline &timeline)
{
    static const BirdFrames intro(SealTimeline::intro().curve);
    static const BirdFrames returning(SealTimeline::returning().curve);
    return &timeline == &SealTimeline::intro() ? intro : returning;
}

SealFrame SealFrame::at(const SealTimeline &tl, const BirdFrames &bird, double t)
{
    SealFrame f;
    auto p = [t](const Win &w) { return w.progress(t); };
    if (tl.dayglow) f.dayglow = op(Fade::linear().at(p(*tl.dayglow)));
    f.halo = op(Fade::easeOut().at(p(tl.halo)));
    f.sunglow = op(Fade::easeOut().at(p(tl.sunglow)));

    f.baseOpacity = op(Emerge::opacity().at(p(tl.base)));
    f.baseScale = Emerge::scale().at(p(tl.base));

    const double c = p(tl.sunRise);
    f.sunOpacity = op(Rise::opacity().at(c));
    // Two phases drive the same four sun fields, and the second takes over at the very start of
    // its window, even if the rise has not ended. The sun's opacity stays with the rise
    // throughout.
    if (t >= tl.sunBrighten.start) {
        const double b = p(tl.sunBrighten);
        f.sunTy = Brighten::ty().at(b);
        f.sunScale = Brighten::scale().at(b);
        f.sunBright = Brighten::bright().at(b);
        f.sunSat = Brighten::sat().at(b);
    } else {
        f.sunTy = Rise::ty().at(c);
        f.sunScale = Rise::scale().at(c);
        f.sunBright = Rise::bright().at(c);
        f.sunSat = Rise::sat().at(c);
    }

    // Flight and wing flap share one progress value, which keeps them in step when the bird's
    // window is moved.
    const double x = p(tl.bird);
    f.birdOpacity = op(bird.opacity.at(x));
    f.birdTx = bird.tx.at(x);
    f.birdTy = bird.ty.at(x);
    f.birdScale = bird.scale.at(x);
    f.birdRotDeg = bird.rotDeg.at(x);
    f.flapDeg = Flap::rotDeg().at(x);
    f.flapSx = Flap::sx().at(x);
    f.flapSy = Flap::sy().at(x);

    const double e = p(tl.text);
    f.textOpacity = op(Emanate::opacity().at(e));
    f.textScale = Emanate::scale().at(e);
    f.textTx = Emanate::tx().at(e);
    f.textTy = Emanate::ty().at(e);

    const double s = p(tl.shine);
    f.shineOpacity = op(Shine::opacity().at(s));
    f.shinePos = Shine::pos().at(s);
    return f;
}

StageFrame StageFrame::intro(double t)
{
    const SealTimeline &tl = SealTimeline::intro();
    StageFrame f;
    const double pDawn = tl.dawn->progress(t);
    const double pDay = tl.day.progress(t);
    f.light = TextFx::light().at(tl.light->progress(t));
    // A product of a rise with the dawn and a fall over 5400 to 6400, so the burst is 0 whenever
    // either factor is.
    f.burst = Cubic::easeOut().transform(pDawn) * (1 - Cubic::easeIn().transform(Win{5400, 6400}.progress(t)));
    f.dawnOpacity = Dawn::opacity().at(pDawn);
    f.dawnScale = Dawn::scale().at(pDawn);
    f.dayOpacity = Day::opacity().at(pDay);
    f.dayScale = Day::scale().at(pDay);
    f.vignette = Fade::easeOut().at(tl.light->progress(t));
    f.floor = Fade::linear().at(tl.floor.progress(t));
    f.darkStatusIcons = f.dayOpacity > 0.5;
    return f;
}

StageFrame StageFrame::returning(double t)
{
    const SealTimeline &tl = SealTimeline::returning();
    StageFrame f;
    f.dayOpacity = Day::opacity().at(tl.day.progress(t));
    f.dayScale = Day::scale().at(tl.day.progress(t));
    f.floor = Fade::linear().at(tl.floor.progress(t));
    // Here the light follows the day layer directly, so colours and background change together.
    // Fields not set in this function keep their defaults.
    f.light = f.dayOpacity;
    f.darkStatusIcons = f.dayOpacity > 0.5;
    return f;
}

Lift Lift::over(const Win &window, double t)
{
    const double b = window.progress(t);
    Lift l;
    l.opacity = op(TextFx::liftOpacity().at(b));
    // The offset is 0 while the text is invisible, whatever the curve gives.
    l.y = l.opacity > 0 ? TextFx::liftY().at(b) : 0;
    return l;
}

IntroFrame IntroFrame::at(double t)
{
    IntroFrame f;
    auto p = [t](double a, double b) { return Win{a, b}.progress(t); };
    f.light = TextFx::light().at(p(5000, 6600));
    const Lift headline = Lift::over({1813, 2438}, t);
    f.headlineOpacity = headline.opacity;
    f.headlineY = headline.y;
    const Lift ticker = Lift::over({2625, 3188}, t);
    f.tickerOpacity = ticker.opacity;
    f.tickerY = ticker.y;

    // Names land about 313 ms apart, but their sweeps start only about 63 ms apart. The third is
    // still landing (until 3750) when its sweep begins at 3563, so the two progress values drive
    // separate fields.
    static const Win landing[3] = {{2750, 3125}, {3063, 3438}, {3375, 3750}};
    static const Win sweeping[3] = {{3438, 4001}, {3500, 4063}, {3563, 4126}};
    for (int i = 0; i < 3; ++i) {
        const double a = landing[i].progress(t), b = sweeping[i].progress(t);
        Name &n = f.names[size_t(i)];
        n.opacity = op(TextFx::landOpacity().at(a));
        n.scale = TextFx::landScale().at(a);
        n.y = TextFx::landY().at(a);
        n.sweepPos = TextFx::sweepPos().at(b);
        n.glow = TextFx::sweepGlow().at(b);
    }
    // Each dot starts settling 250 ms after the name of the same index starts landing: 2750 gives
    // 3000, and 3063 gives 3313.
    static const Win settling[2] = {{3000, 3250}, {3313, 3563}};
    static const Win glinting[2] = {{3563, 4063}, {3625, 4125}};
    for (int i = 0; i < 2; ++i) {
        const double c = settling[i].progress(t), e = glinting[i].progress(t);
        Dot &d = f.dots[size_t(i)];
        d.colour = splash_colour::lerp3(TextFx::glintU().at(e));
        d.scale = TextFx::glintScale().at(e);
        d.y = TextFx::settleY().at(c);
        d.opacity = op(TextFx::settleOpacity().at(c));
    }

    const double c = p(1688, 2376), e = p(1688, 2188), g = p(2000, 2438);
    f.creditOpacity = op(TextFx::creditOpacity().at(c));
    // The curve gives the share hidden from the right, so an inset of 0.25 reveals 0.75. The clamp
    // keeps an overshooting curve within 0 to 1.
    f.creditReveal = 1 - qBound(0.0, TextFx::creditInsetRight().at(c), 1.0);
    f.medallionOpacity = op(TextFx::medallionOpacity().at(e));
    f.medallionScale = TextFx::medallionScale().at(e);
    f.nameOpacity = op(TextFx::nameOpacity().at(g));
    f.nameX = TextFx::nameX().at(g);
    f.mottoOpacity = op(TextFx::inscribe().at(p(2188, 2751)));
    // Held at 0.001 or more, so the fill never has zero extent, even before its window opens at
    // 300.
    f.loaderFill = qBound(0.001, TextFx::fill().at(p(300, 4000)), 1.0);
    return f;
}
