#pragma once

#include "splash/splash_motion.h"

#include <QColor>
#include <array>

// What each layer of the seal shows at one instant.
struct SealFrame {
    struct Layer {
        double opacity = 0; // already passed through op(); 0 leaves the layer out
    };
    double dayglow = 0; // stays 0 without a dayglow window
    double halo = 0;
    double sunglow = 0;
    double baseOpacity = 0, baseScale = 1;
    // The sun: from the Rise tracks until sunBrighten starts, then from Brighten.
    double sunOpacity = 0, sunScale = 1, sunTy = 0, sunBright = 1, sunSat = 1;
    double birdOpacity = 0, birdTx = 0, birdTy = 0, birdScale = 1, birdRotDeg = 0;
    double flapDeg = 0, flapSx = 1, flapSy = 1;
    double textOpacity = 0, textScale = 1, textTx = 0, textTy = 0;
    double shineOpacity = 0, shinePos = 0;

    static SealFrame at(const SealTimeline &timeline, const BirdFrames &bird, double elapsedMs);
    static const BirdFrames &birdFor(const SealTimeline &timeline);
};

// The values the stage and the bottom elements take at one instant.
struct StageFrame {
    double dawnOpacity = 0, dawnScale = 0;
    double dayOpacity = 0, dayScale = 0;
    double vignette = 0;
    double burst = 0;
    double floor = 0;
    double light = 0; // the company line's share of the day look
    bool darkStatusIcons = false;

    static StageFrame intro(double elapsedMs);
    static StageFrame returning(double elapsedMs);
};

// The intro's own elements at one instant (offsets in logical pixels).
struct IntroFrame {
    double light = 0;
    double headlineOpacity = 0, headlineY = 0;
    double tickerOpacity = 0, tickerY = 0;
    struct Name {
        double opacity = 0, scale = 1, y = 0, sweepPos = 0, glow = 0;
    };
    std::array<Name, 3> names;
    struct Dot {
        QColor colour;
        double opacity = 0, scale = 1, y = 0;
    };
    std::array<Dot, 2> dots;
    double creditOpacity = 0, creditReveal = 0; // reveal: share of the pill's width shown
    double medallionOpacity = 0, medallionScale = 1;
    double nameOpacity = 0, nameX = 0;
    double mottoOpacity = 0;
    double loaderFill = 0.001;

    static IntroFrame at(double elapsedMs);
};

// The lift of the intro's text blocks: hidden without the move before it starts.
struct Lift {
    double opacity = 0, y = 0;
    static Lift over(const Win &window, double elapsedMs);
};
