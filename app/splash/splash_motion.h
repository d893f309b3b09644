#pragma once

#include "utils/theme/app_colors.h"

#include <QColor>
#include <QList>
#include <array>
#include <optional>

// The motion vocabulary of both splash animations: easing curves, keyframe
// tracks, time windows, the timelines and the fixed track tables. Everything
// is a pure function of the elapsed time in milliseconds.

// A cubic Bézier easing through (0, 0) and (1, 1); control values above 1
// overshoot.
struct Cubic {
    double a = 0, b = 0, c = 1, d = 1;
    double transform(double t) const;
    bool isLinear() const { return a == b && c == d; }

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

// The five tracks of the gliding bird, built with a timeline's curve.
struct BirdFrames {
    Track opacity, tx, ty, scale, rotDeg;
    explicit BirdFrames(const Cubic &curve);
};

namespace Fade {
const Track &easeOut();
const Track &linear();
} // namespace Fade
namespace Dawn {
const Track &scale();
const Track &opacity();
} // namespace Dawn
namespace Day {
const Track &scale();
const Track &opacity();
} // namespace Day
namespace Emerge {
const Track &opacity();
const Track &scale();
} // namespace Emerge
namespace Shine {
const Track &pos();
const Track &opacity();
} // namespace Shine
namespace Rise {
const Track &opacity();
const Track &sat();
const Track &bright();
const Track &scale();
const Track &ty();
} // namespace Rise
namespace Brighten {
const Track &sat();
const Track &bright();
const Track &scale();
const Track &ty();
} // namespace Brighten
namespace Emanate {
const Track &opacity();
const Track &ty();
const Track &tx();
const Track &scale();
} // namespace Emanate
namespace Flap {
const Track &rotDeg();
const Track &sx();
const Track &sy();
} // namespace Flap

// The intro's text tracks.
namespace TextFx {
const Track &light();
const Track &sweepPos();
const Track &sweepGlow();
const Track &landOpacity();
const Track &landScale();
const Track &landY();
const Track &liftOpacity();
const Track &liftY();
const Track &settleOpacity();
const Track &settleY();
const Track &glintScale();
const Track &glintU();
const Track &creditOpacity();
const Track &creditInsetRight();
const Track &medallionOpacity();
const Track &medallionScale();
const Track &nameOpacity();
const Track &nameX();
const Track &inscribe();
const Track &fill();
} // namespace TextFx

inline double op(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

namespace splash_colour {
// a interpolated towards b by t (per channel, alpha included), t clamped.
QColor lerp(const QColor &a, const QColor &b, double t);
// The colour with its alpha multiplied by op(x).
QColor fade(const QColor &colour, double x);
// White, then pale gold, then gold as u runs 0 → 0.5 → 1.
QColor lerp3(double u);
using colour::argb;

// A 4 × 5 colour matrix that scales brightness by b and sets saturation s.
using Matrix = std::array<double, 20>;
Matrix brightSat(double b, double s);
} // namespace splash_colour
