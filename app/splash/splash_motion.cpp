/*
 * Turns elapsed milliseconds into animation values for both splash variants. A window of a
 * timeline maps the time to a progress from 0 to 1, a track finds the keyed segment for that
 * progress, and the track's curve eases the step between the two keys. The tables are constant and
 * built on first use, so the same time gives the same value in whatever order frames are asked
 * for. The colour helpers at the end blend, fade and build the matrix for brightness and
 * saturation.
 */
#include "splash/splash_motion.h"

#include <cmath>

// Input outside 0 to 1 is clamped and the ends are exact, so an overshooting curve still starts at
// 0 and lands on 1. In between, the curve parameter u is found from the x controls a and c, then y
// is read from b and d. For easeInOut at t = 0.5 the search settles at u = 0.5, and y is 0.375 +
// 0.125 = 0.5.
double Cubic::transform(double t) const
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // With both control points on the diagonal x equals y for every u, so the search can be left
    // out.
    if (isLinear()) return t;
    // Solve x(u) = t by bisection: x is monotone for control x values in
    // [0, 1], which every curve of the splash has; y may overshoot.
    auto bez = [](double p1, double p2, double u) {
        const double v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    double lo = 0, hi = 1, u = t;
    // Sixty halvings narrow the range to about 1e-18, at the limit of a double, in a fixed number
    // of steps.
    for (int i = 0; i < 60; ++i) {
        u = (lo + hi) / 2;
        if (bez(a, c, u) < t) lo = u;
        else hi = u;
    }
    return bez(b, d, u);
}

// Positions must ascend and values must have the same length. Outside the keys the first or last
// value holds; an empty track gives 0. Brighten::bright at x = 0.09 lies halfway through its first
// segment, 0 to 0.18, and its curve is linear, so the result is 0.34 + 0.10 * 0.5 = 0.39.
double Track::at(double x) const
{
    if (positions.isEmpty()) return 0;
    if (x <= positions.first()) return values.first();
    for (int i = 0; i + 1 < positions.size(); ++i) {
        const double a = positions[i], b = positions[i + 1];
        if (b < x) continue;
        const double e = a == b ? 1.0 : (x - a) / (b - a);
        return values[i] + (values[i + 1] - values[i]) * curve.transform(e);
    }
    return values.last();
}

// For the window {1500, 2125} a time of 1750 gives 250 / 625 = 0.4. A window of no length jumps
// from 0 to 1 without dividing by zero.
double Win::progress(double t) const
{
    if (t <= start) return 0;
    if (t >= end) return 1;
    return (t - start) / (end - start);
}

// Times are milliseconds from the start of the animation, and windows overlap on purpose of the
// sequence: the text starts at 2063 while the sun rises until 2250. The last windows end at
// totalMs, so a later end needs a larger totalMs too.
const SealTimeline &SealTimeline::intro()
{
    static const SealTimeline timeline = [] {
        SealTimeline t;
        t.totalMs = 6600;
        t.curve = {0.33, 0.3, 0.3, 1};
        t.bird = {0, 1500};
        t.base = {1500, 2125};
        t.sunRise = {1500, 2250};
        t.text = {2063, 3001};
        t.shine = {3000, 3875};
        t.halo = {3125, 4000};
        t.sunglow = {3250, 4125};
        t.dawn = Win{4000, 5600};
        t.sunBrighten = {4000, 6400};
        t.day = {5000, 6600};
        t.floor = {5000, 6600};
        t.dayglow = Win{5000, 6600};
        t.light = Win{5000, 6600};
        return t;
    }();
    return timeline;
}

// The shorter run leaves dawn, dayglow and light empty, so code that reads these windows must test
// them first.
const SealTimeline &SealTimeline::returning()
{
    static const SealTimeline timeline = [] {
        SealTimeline t;
        t.totalMs = 2500;
        t.curve = {0.3, 0.34, 0.3, 1};
        t.bird = {0, 1100};
        t.base = {950, 1350};
        t.sunRise = {1100, 1550};
        t.text = {1300, 1800};
        t.sunBrighten = {1500, 2100};
        t.halo = {1550, 2050};
        t.sunglow = {1600, 2100};
        t.shine = {1700, 2150};
        t.day = {2000, 2500};
        t.floor = {2000, 2500};
        return t;
    }();
    return timeline;
}

namespace {
// Each list is shared by several tracks, whose values must match it in number; a new key needs a
// value in every track that uses the list.
const QList<double> kBirdPositions{0, 0.22, 0.4, 0.55, 0.7, 0.84, 0.93, 1};
const QList<double> kBrightenPositions{0, 0.18, 0.36, 0.54, 0.7, 0.84, 0.93, 1};
const QList<double> kEmanatePositions{0, 0.08, 0.16, 0.24, 0.32, 0.4, 0.48, 0.56, 0.64, 0.72, 0.8, 0.88, 0.96, 1};
const QList<double> kFlapPositions{0, 0.08, 0.17, 0.25, 0.33, 0.4, 0.48, 0.56, 0.64, 0.72, 0.79, 0.86, 0.92, 0.96, 1};
const Cubic kDawnCurve{0.3, 0.1, 0.3, 1};
const Cubic kDayCurve{0.45, 0, 0.25, 1};
const Cubic kEmergeCurve{0.22, 0.78, 0.26, 1};
const Cubic kShineCurve{0.36, 0.1, 0.24, 1};
const Cubic kRiseCurve{0.4, 0.1, 0.25, 1};
// The second number, above 1, makes this curve pass its target shortly before the end and then
// settle back.
const Cubic kLandCurve{0.22, 1.16, 0.36, 1};
const Cubic kLiftCurve{0.22, 0.78, 0.26, 1};
const Cubic kMedallionCurve{0.24, 1.3, 0.4, 1};
} // namespace

// Offsets end at 0, scale at 1 and rotation at 0, so the bird comes to rest in its own place.
// Opacity is full after the first 12 % of the glide.
BirdFrames::BirdFrames(const Cubic &curve)
    : opacity{{0, 0.12, 1}, {0, 1, 1}, curve},
      tx{kBirdPositions, {-0.095, -0.115, -0.095, -0.065, -0.04, -0.0175, -0.005, 0}, curve},
      ty{kBirdPositions, {-0.29, -0.22, -0.165, -0.13, -0.085, -0.04, -0.013, 0}, curve},
      scale{kBirdPositions, {0.46, 0.53, 0.61, 0.69, 0.78, 0.88, 0.95, 1}, curve},
      rotDeg{kBirdPositions, {-6, -5, -4, -3, -2, -1, -0.4, 0}, curve}
{
}

// The variable arguments let brace lists with commas through the macro. A table that names no
// curve gets the linear default of Cubic. Tables copy the key lists above, so they must not be
// requested from another file's static initialiser, which may run before those lists exist.
#define ZV_TRACK(name, ...)                                                                                  \
    const Track &name()                                                                                      \
    {                                                                                                        \
        static const Track track{__VA_ARGS__};                                                               \
        return track;                                                                                        \
    }

namespace Fade {
ZV_TRACK(easeOut, {0, 1}, {0, 1}, Cubic::easeOut())
ZV_TRACK(linear, {0, 1}, {0, 1}, Cubic::linear())
} // namespace Fade
namespace Dawn {
ZV_TRACK(scale, {0, 1}, {0.14, 1}, kDawnCurve)
ZV_TRACK(opacity, {0, 0.25, 0.6, 1}, {0, 0.75, 0.95, 1}, kDawnCurve)
} // namespace Dawn
namespace Day {
ZV_TRACK(scale, {0, 0.3, 0.65, 1}, {0.22, 0.42, 0.75, 1}, kDayCurve)
ZV_TRACK(opacity, {0, 0.3, 0.65, 1}, {0, 0.7, 0.95, 1}, kDayCurve)
} // namespace Day
namespace Emerge {
ZV_TRACK(opacity, {0, 1}, {0, 1}, kEmergeCurve)
ZV_TRACK(scale, {0, 1}, {0.93, 1}, kEmergeCurve)
} // namespace Emerge
namespace Shine {
// The band travels from 1.5 to -0.9 and is transparent at both ends, so its start and stop do not
// show.
ZV_TRACK(pos, {0, 1}, {1.5, -0.9}, kShineCurve)
ZV_TRACK(opacity, {0, 0.12, 0.88, 1}, {0, 1, 1, 0}, kShineCurve)
} // namespace Shine
namespace Rise {
// The closing values of sat, bright, scale and ty (0.85, 0.34, 0.96, 0.15) are the opening values
// of Brighten. Change them in pairs, or the sun jumps where one set takes over from the other.
ZV_TRACK(opacity, {0, 0.42, 1}, {0, 1, 1}, kRiseCurve)
ZV_TRACK(sat, {0, 1}, {0.8, 0.85}, kRiseCurve)
ZV_TRACK(bright, {0, 1}, {0.26, 0.34}, kRiseCurve)
ZV_TRACK(scale, {0, 1}, {0.94, 0.96}, kRiseCurve)
ZV_TRACK(ty, {0, 1}, {0.18, 0.15}, kRiseCurve)
} // namespace Rise
namespace Brighten {
// Saturation and brightness peak at 1.03 and 1.09 at position 0.93 before settling on 1.
ZV_TRACK(sat, kBrightenPositions, {0.85, 0.88, 0.92, 0.95, 0.98, 1, 1.03, 1})
ZV_TRACK(bright, kBrightenPositions, {0.34, 0.44, 0.57, 0.72, 0.86, 0.98, 1.09, 1})
ZV_TRACK(scale, kBrightenPositions, {0.96, 0.966, 0.973, 0.98, 0.987, 0.993, 0.997, 1})
ZV_TRACK(ty, kBrightenPositions, {0.15, 0.122, 0.092, 0.062, 0.038, 0.018, 0.007, 0})
} // namespace Brighten
namespace Emanate {
ZV_TRACK(opacity, {0, 0.08, 1}, {0, 1, 1})
ZV_TRACK(ty, kEmanatePositions,
         {0.92, 0.7345, 0.5746, 0.4385, 0.3248, 0.2316, 0.1574, 0.1003, 0.0583, 0.0296, 0.0119, 0.003, 0.0002, 0})
ZV_TRACK(tx, kEmanatePositions,
         {-0.31, -0.2724, -0.2366, -0.2026, -0.1705, -0.1404, -0.1125, -0.0868, -0.0636, -0.0431, -0.0256, -0.0116,
          -0.0021, 0})
ZV_TRACK(scale, kEmanatePositions,
         {0.3, 0.412, 0.515, 0.607, 0.689, 0.761, 0.823, 0.875, 0.918, 0.952, 0.976, 0.992, 0.999, 1})
} // namespace Emanate
namespace Flap {
ZV_TRACK(rotDeg, kFlapPositions, {84, -14, 80, -12, 66, 46, 41, 70, -6, 48, 12, 28, 10, 4, 0})
ZV_TRACK(sx, kFlapPositions,
         {0.952, 0.956, 0.96, 0.964, 0.968, 0.971, 0.975, 0.979, 0.983, 0.987, 0.99, 0.993, 0.996, 0.998, 1})
ZV_TRACK(sy, kFlapPositions, {0.08, 0.08, 0.085, 0.09, 0.095, 0.1, 0.11, 0.12, 0.14, 0.17, 0.24, 0.38, 0.6, 0.83, 1})
} // namespace Flap
namespace TextFx {
// Tracks on the landing and medallion curves exceed their end value for a moment, opacity
// included, so such an opacity needs op() before use. The credit keeps its inset of 0.76 while it
// fades in over the first fifth, and only then opens to 0.
ZV_TRACK(light, {0, 1}, {0, 1}, Cubic::easeInOut())
ZV_TRACK(sweepPos, {0, 1}, {0, 1}, Cubic::easeInOut())
ZV_TRACK(sweepGlow, {0, 0.32, 0.5, 0.68, 1}, {0, 0.5, 1, 0.5, 0}, Cubic::easeInOut())
ZV_TRACK(landOpacity, {0, 1}, {0, 1}, kLandCurve)
ZV_TRACK(landScale, {0, 1}, {0.84, 1}, kLandCurve)
ZV_TRACK(landY, {0, 1}, {11, 0}, kLandCurve)
ZV_TRACK(liftOpacity, {0, 1}, {0, 1}, kLiftCurve)
ZV_TRACK(liftY, {0, 1}, {9, 0}, kLiftCurve)
ZV_TRACK(settleOpacity, {0, 1}, {0, 1}, Cubic::easeOut())
ZV_TRACK(settleY, {0, 1}, {6, 0}, Cubic::easeOut())
ZV_TRACK(glintScale, {0, 0.45, 1}, {1, 1.7, 1}, Cubic::easeInOut())
ZV_TRACK(glintU, {0, 0.45, 1}, {0, 0.5, 1}, Cubic::easeInOut())
ZV_TRACK(creditOpacity, {0, 0.2, 1}, {0, 1, 1}, kLiftCurve)
ZV_TRACK(creditInsetRight, {0, 0.2, 1}, {0.76, 0.76, 0}, kLiftCurve)
ZV_TRACK(medallionOpacity, {0, 1}, {0, 1}, kMedallionCurve)
ZV_TRACK(medallionScale, {0, 1}, {0.38, 1}, kMedallionCurve)
ZV_TRACK(nameOpacity, {0, 1}, {0, 1}, Cubic::easeOut())
ZV_TRACK(nameX, {0, 1}, {-7, 0}, Cubic::easeOut())
ZV_TRACK(inscribe, {0, 1}, {0, 1}, Cubic::easeOut())
ZV_TRACK(fill, {0, 1}, {0, 1})
} // namespace TextFx
#undef ZV_TRACK

namespace splash_colour {

QColor lerp(const QColor &a, const QColor &b, double t)
{
    // The clamp keeps each blended channel between those of a and b, within the range that
    // fromRgbF takes.
    const double u = op(t);
    auto mix = [u](double x, double y) { return x + (y - x) * u; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
}

QColor fade(const QColor &colour, double x)
{
    QColor c = colour;
    c.setAlphaF(float(colour.alphaF() * op(x)));
    return c;
}

QColor lerp3(double u)
{
    static const QColor white = argb(0xFFFFFFFF), pale = argb(0xFFFFE9A8), gold = argb(0xFFA67C1A);
    // Both halves meet at the pale tone: u = 0.25 is midway from white to pale, u = 0.75 midway
    // from pale to gold. Values of u beyond 0 or 1 are held by the clamp in lerp().
    if (u <= 0.5) return lerp(white, pale, u / 0.5);
    return lerp(pale, gold, (u - 0.5) / 0.5);
}

// Rows are the red, green, blue and alpha outputs; the fifth column, the offset, is 0. The colour
// weights of each row add up to b, so greys stay grey at any saturation. With s = 1 the matrix
// only scales by b; with s = 0 the three colour rows are equal and the result is grey.
Matrix brightSat(double b, double s)
{
    return {(0.787 * s + 0.213) * b, (0.715 - 0.715 * s) * b, (0.072 - 0.072 * s) * b, 0, 0,
            (0.213 - 0.213 * s) * b, (0.285 * s + 0.715) * b, (0.072 - 0.072 * s) * b, 0, 0,
            (0.213 - 0.213 * s) * b, (0.715 - 0.715 * s) * b, (0.928 * s + 0.072) * b, 0, 0,
            0,                       0,                       0,                       1, 0};
}

} // namespace splash_colour
