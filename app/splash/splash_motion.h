#pragma once

#include <QList>
#include <optional>

// A cubic Bézier easing through (0, 0) and (1, 1).
struct Cubic {
    double a = 0, b = 0, c = 1, d = 1;
    double transform(double t) const;

    static Cubic linear() { return {0, 0, 1, 1}; }
    static Cubic easeOut() { return {0, 0, 0.58, 1}; }
    static Cubic easeIn() { return {0.42, 0, 1, 1}; }
    static Cubic easeInOut() { return {0.42, 0, 0.58, 1}; }
};

// Keyed values with the curve applied inside each segment, so a multi-key
// track eases into and out of every key.
struct Track {
    QList<double> positions;
    QList<double> values;
    Cubic curve;
    double at(double x) const;
};

struct Win {
    double start = 0;
    double end = 1;
    double progress(double t) const;
};

struct SealTimeline {
    double totalMs = 0;
    Cubic curve;
    Win bird, base, sunRise, sunBrighten, text, halo, sunglow, shine, day, floor;
    std::optional<Win> dawn, dayglow, light;

    static const SealTimeline &intro();
    static const SealTimeline &returning();
};

namespace tracks {
const Track &fadeEaseOut();
const Track &fadeLinear();
const Track &dawnScale();
const Track &dawnOpacity();
const Track &dayScale();
const Track &dayOpacity();
const Track &emergeOpacity();
const Track &emergeScale();
const Track &shinePos();
const Track &shineOpacity();
const Track &riseOpacity();
const Track &riseScale();
const Track &emanateOpacity();
} // namespace tracks

inline double op(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
