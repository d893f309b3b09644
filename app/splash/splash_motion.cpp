#include "splash/splash_motion.h"

#include <cmath>

double Cubic::transform(double t) const
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Solve x(u) = t for the curve parameter by bisection: robust for every
    // control point in the unit square, and exact enough for drawing.
    auto bez = [](double p1, double p2, double u) {
        const double v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    double lo = 0, hi = 1, u = t;
    for (int i = 0; i < 60; ++i) {
        u = (lo + hi) / 2;
        if (bez(a, c, u) < t) lo = u;
        else hi = u;
    }
    return bez(b, d, u);
}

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

double Win::progress(double t) const
{
    if (t <= start) return 0;
    if (t >= end) return 1;
    return (t - start) / (end - start);
}

const SealTimeline &SealTimeline::intro()
{
    static const SealTimeline timeline = [] {
        SealTimeline t;
        t.totalMs = 6600;
        t.curve = {0.3, 0.34, 0.3, 1};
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

namespace tracks {
#define ZV_TRACK(name, ...)                                                                                  \
    const Track &name()                                                                                      \
    {                                                                                                        \
        static const Track track{__VA_ARGS__};                                                               \
        return track;                                                                                        \
    }
ZV_TRACK(fadeEaseOut, {0, 1}, {0, 1}, Cubic::easeOut())
ZV_TRACK(fadeLinear, {0, 1}, {0, 1}, Cubic::linear())
ZV_TRACK(dawnScale, {0, 1}, {0.14, 1}, Cubic{0.3, 0.1, 0.3, 1})
ZV_TRACK(dawnOpacity, {0, 0.25, 0.6, 1}, {0, 0.75, 0.95, 1}, Cubic{0.3, 0.1, 0.3, 1})
ZV_TRACK(dayScale, {0, 0.3, 0.65, 1}, {0.22, 0.42, 0.75, 1}, Cubic{0.45, 0, 0.25, 1})
ZV_TRACK(dayOpacity, {0, 0.3, 0.65, 1}, {0, 0.7, 0.95, 1}, Cubic{0.45, 0, 0.25, 1})
ZV_TRACK(emergeOpacity, {0, 1}, {0, 1}, Cubic{0.22, 0.78, 0.26, 1})
ZV_TRACK(emergeScale, {0, 1}, {0.93, 1}, Cubic{0.22, 0.78, 0.26, 1})
ZV_TRACK(shinePos, {0, 1}, {1.5, -0.9}, Cubic{0.36, 0.1, 0.24, 1})
ZV_TRACK(shineOpacity, {0, 0.12, 0.88, 1}, {0, 1, 1, 0}, Cubic{0.36, 0.1, 0.24, 1})
ZV_TRACK(riseOpacity, {0, 0.42, 1}, {0, 1, 1}, Cubic{0.4, 0.1, 0.25, 1})
ZV_TRACK(riseScale, {0, 1}, {0.94, 0.96}, Cubic{0.4, 0.1, 0.25, 1})
ZV_TRACK(emanateOpacity, {0, 0.08, 1}, {0, 1, 1}, Cubic::linear())
#undef ZV_TRACK
} // namespace tracks
