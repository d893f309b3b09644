#pragma once

#include "liquid_glass_settings.h"

// The two looks by their short names, as the glass tests use them.
inline constexpr GlassBrightness light = GlassBrightness::light;
inline constexpr GlassBrightness dark = GlassBrightness::dark;
