/*
 * Resolves the application's colours by role for light or dark mode, and holds the colour
 * arithmetic behind the derived ones. Fixed roles choose between two constants, while accent fills
 * and accent text are computed from a colour the caller passes in. In dark mode that path goes
 * through HslColor: darkTint() makes a dark fill, and accentText() lightens the accent until it is
 * readable on that same fill. The functions keep no changing state, so a colour must be asked for
 * again when the theme changes.
 */
#include "utils/theme/app_colors.h"

#include "utils/theme/theme_scope.h"

#include <algorithm>
#include <cmath>

namespace {

using colour::argb;
QColor pick(ThemeContext c, quint32 light, quint32 dark) { return argb(c.dark ? dark : light); }

// Dart-style modulo: the result has the sign of the divisor.
double floorMod(double value, double divisor)
{
    // std::fmod keeps the sign of the value: for -0.5 and 6 it gives -0.5, which becomes 5.5. The
    // correction holds for positive divisors, and the callers here pass 6 and 2. NaN passes
    // through unchanged.
    const double r = std::fmod(value, divisor);
    return r < 0 ? r + divisor : r;
}

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. The clamp absorbs small overshoots
// from the HSL arithmetic.
int channel(double unit) { return std::clamp(int(std::lround(unit * 255.0)), 0, 255); }

} // namespace

// Takes a snapshot of the brightness; the returned value does not follow later theme changes.
ThemeContext ThemeContext::of(const QObject *place) { return {ThemeScope::isDarkAt(place)}; }

QColor MaterialSwatch::shade(int value) const
{
    static constexpr std::array<int, 10> keys{50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == value) return shades[i];
    // A number that is not one of the ten keys, such as 450, gives an invalid QColor rather than
    // the nearest shade.
    return {};
}

QColor AppColors::surface(ThemeContext c) { return pick(c, 0xFFFFFFFF, 0xFF1C1C1F); }
QColor AppColors::containerColor(ThemeContext c) { return pick(c, 0xFFFFFFFF, 0xFF2A2A2E); }
// An alias: changing containerColor changes cards too.
QColor AppColors::card(ThemeContext c) { return containerColor(c); }
QColor AppColors::backgroundColor(ThemeContext c) { return pick(c, 0xFFEEF1F7, 0xFF1C1C1F); }
QColor AppColors::pageWarm(ThemeContext c) { return pick(c, 0xFFF7F6F3, 0xFF1C1C1F); }
QColor AppColors::sectionBand(ThemeContext c) { return pick(c, 0xFFF1F2F4, 0xFF131316); }
QColor AppColors::testBar(ThemeContext c) { return pick(c, 0xFF151F42, 0xFF2A2A2E); }
QColor AppColors::textPrimary(ThemeContext c) { return pick(c, 0xFF16140F, 0xFFF5F3EE); }
QColor AppColors::textSecondary(ThemeContext c) { return pick(c, 0xFF8A857B, 0xFFB4B2A9); }
// Differs from textSecondary in light mode only; the dark values are the same.
QColor AppColors::textSecondaryStrong(ThemeContext c) { return pick(c, 0xFF5E5A52, 0xFFB4B2A9); }
QColor AppColors::textTertiary(ThemeContext c)
{
    return c.dark ? withOpacity(argb(0xFFB4B2A9), 0.7) : argb(0xFF9A958C);
}
// The alpha comes first: 0x14 is 20 of 255, about 8 percent of a near-black or white.
QColor AppColors::borderLight(ThemeContext c) { return pick(c, 0x1416140F, 0x14FFFFFF); }
// Fully transparent in light mode, so the border shows in dark mode only.
QColor AppColors::containerBorderColor(ThemeContext c) { return pick(c, 0x00000000, 0x14FFFFFF); }
QColor AppColors::divider(ThemeContext c)
{
    // 0.06 of 255 is 15.3, stored as 15, which is the same alpha as the 0x0F of the light form.
    return c.dark ? withOpacity(Qt::white, 0.06) : argb(0x0F000000);
}
QColor AppColors::progressBg(ThemeContext c)
{
    return c.dark ? withOpacity(Qt::white, 0.08) : argb(0x0F000000);
}
QColor AppColors::chipBg(ThemeContext c)
{
    return c.dark ? withOpacity(Qt::white, 0.08) : argb(0x0D000000);
}
QColor AppColors::softBg(ThemeContext c)
{
    return c.dark ? withOpacity(Qt::white, 0.05) : argb(0x08000000);
}
QColor AppColors::accentBlue(ThemeContext c) { return pick(c, 0xFF0066EB, 0xFF60A5FA); }
QColor AppColors::accentGreen(ThemeContext c) { return pick(c, 0xFF16A34A, 0xFF4ADE80); }
QColor AppColors::accentRed(ThemeContext c) { return pick(c, 0xFFEB231E, 0xFFFF6B6B); }
QColor AppColors::accentAmber(ThemeContext c) { return pick(c, 0xFFEA9100, 0xFFFFB84D); }
QColor AppColors::accentViolet(ThemeContext c) { return pick(c, 0xFF5B21B6, 0xFFC9A3FF); }
QColor AppColors::tintBlue(ThemeContext c) { return pick(c, 0xFFE6F0FF, 0xFF121C2E); }
QColor AppColors::tintGreen(ThemeContext c) { return pick(c, 0xFFE6F7EC, 0xFF12261A); }
QColor AppColors::tintRed(ThemeContext c) { return pick(c, 0xFFFFE9E8, 0xFF2A1414); }
QColor AppColors::tintAmber(ThemeContext c) { return pick(c, 0xFFFFF4E0, 0xFF2A1F10); }
QColor AppColors::tintViolet(ThemeContext c) { return pick(c, 0xFFF1ECFF, 0xFF1E1630); }
QColor AppColors::chatBackground(ThemeContext c) { return pick(c, 0xFFF8FAFC, 0xFF0A0E1E); }
QColor AppColors::chatDoodleTint(ThemeContext c)
{
    return c.dark ? withOpacity(Qt::white, 0.14) : withOpacity(argb(0xFF0F172A), 0.12);
}
QColor AppColors::chatTextPrimary(ThemeContext c) { return pick(c, 0xFF0F172A, 0xFFFFFFFF); }
QColor AppColors::chatTextSecondary(ThemeContext c) { return pick(c, 0xFF64748B, 0xFF94A3B8); }
QColor AppColors::incoming(ThemeContext c) { return pick(c, 0xFFFFFFFF, 0xFF1E2433); }
QColor AppColors::incomingBorder(ThemeContext c)
{
    return c.dark ? withOpacity(Qt::white, 0.08) : argb(0x12000000);
}

QList<BoxShadow> AppColors::shadow(ThemeContext c)
{
    if (c.dark) return {};
    return {BoxShadow{argb(0x0F000000), QPointF(0, 2), 6, 0}};
}

QColor AppColors::chatLink(ThemeContext c, bool mine)
{
    // The user's own bubble is the same strong blue in both modes, so the
    // flag is decided before the brightness.
    if (mine) return argb(0xFFBAE6FD);
    // The same pair as accentBlue.
    return pick(c, 0xFF0066EB, 0xFF60A5FA);
}

QColor AppColors::iconBg(const QColor &color, ThemeContext c)
{
    // The opacity replaces the alpha that `color` came with, so an already translucent accent is
    // not thinned further.
    return withOpacity(color, c.dark ? 0.20 : 0.12);
}

QColor AppColors::tagBg(const QColor &color, ThemeContext c) { return iconBg(color, c); }

// Keeps the hue, limits the saturation and fixes the lightness, so different accents give equally
// dark, opaque fills. Pure red (255, 0, 0) becomes (53, 29, 29).
static QColor darkTint(const QColor &color)
{
    HslColor hsl = HslColor::fromColor(color);
    // A saturation that cannot be compared (NaN) falls back to the cap.
    hsl.saturation = std::isnan(hsl.saturation) ? 0.3 : std::min(hsl.saturation, 0.3);
    hsl.lightness = 0.16;
    hsl.alpha = 1.0;
    return hsl.toColor();
}

QColor AppColors::accentTint(const QColor &color, ThemeContext c)
{
    // The light tint is translucent and lets what is behind it show; the dark one is opaque.
    if (!c.dark) return withOpacity(color, 0.12);
    return darkTint(color);
}

QColor AppColors::accentText(const QColor &color, ThemeContext c)
{
    if (!c.dark) return color;
    const QRgb rgba = color.rgba();
    // These accents have fixed dark counterparts that bypass the contrast search. The comparison
    // includes alpha, so only the fully opaque forms match.
    if (rgba == 0xFF1E7A47 || rgba == 0xFF1E9E5A) return argb(0xFF4FD08A);
    if (rgba == 0xFF8A6420) return argb(0xFFFFD400);

    // The fill accentTint() gives in dark mode, so contrast is measured against what the text is
    // meant to stand on.
    const QColor background = darkTint(color);
    const HslColor base = HslColor::fromColor(color);
    QColor candidate = color;
    double lightness = base.lightness;
    // Bounded: each step raises the lightness by 0.04 and 0.9 ends the loop.
    for (;;) {
        // Tested before any change: an accent that already reaches 4.5 to 1, the WCAG AA ratio for
        // normal text, is returned as it came.
        if (contrastRatio(candidate, background) >= 4.5) return candidate;
        // At this lightness the candidate is returned even if it falls short of the ratio. The
        // test also keeps the clamp below from darkening a colour that starts above 0.9.
        if (lightness >= 0.9) return candidate;
        // From 0.40, twelve steps reach 0.88 and the thirteenth is cut to 0.9. Each candidate is
        // rebuilt from the unrounded base, so 8-bit rounding does not add up.
        lightness = std::clamp(lightness + 0.04, 0.0, 0.9);
        candidate = HslColor{base.alpha, base.hue, base.saturation, lightness}.toColor();
    }
}

// Built on the first call and kept, so the reference stays valid; `primary` equals shade 500.
const MaterialSwatch &AppColors::green()
{
    static const MaterialSwatch swatch{
        argb(0xFF4CAF50),
        {argb(0xFFE8F5E9), argb(0xFFC8E6C9), argb(0xFFA5D6A7), argb(0xFF81C784), argb(0xFF66BB6A),
         argb(0xFF4CAF50), argb(0xFF43A047), argb(0xFF388E3C), argb(0xFF2E7D32), argb(0xFF1B5E20)}};
    return swatch;
}

QColor AppColors::withOpacity(const QColor &color, double opacity)
{
    QColor out = color.toRgb();
    out.setAlpha(channel(std::clamp(opacity, 0.0, 1.0)));
    return out;
}

double AppColors::relativeLuminance(const QColor &color)
{
    auto linear = [](int channel8) {
        const double c = channel8 / 255.0;
        // Undoes the sRGB gamma curve, which is a straight line near black and a power curve above
        // it.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double AppColors::contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The order of the arguments does not matter. White against black gives 1.05 / 0.05 = 21,
    // equal colours give 1, and the 0.05 also keeps black from causing a division by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

HslColor HslColor::fromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const double r = rgb.red() / 255.0;
    const double g = rgb.green() / 255.0;
    const double b = rgb.blue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;

    double hue = 0;
    // The equality tests are exact because `max` is a copy of one of the channels. A grey other
    // than black matches r with delta 0, and the resulting NaN is caught below. For r 1, g 0, b
    // 0.5 the quotient -0.5 wraps to 5.5, giving 330 degrees.
    if (max == 0.0) hue = 0;
    else if (max == r) hue = 60.0 * floorMod((g - b) / delta, 6);
    else if (max == g) hue = 60.0 * (((b - r) / delta) + 2);
    else hue = 60.0 * (((r - g) / delta) + 4);
    if (std::isnan(hue)) hue = 0; // grey: no hue

    const double lightness = (max + min) / 2.0;
    // Black gives 0 / 0: a saturation that cannot be compared counts as full.
    double saturation = lightness == 1.0 ? 0.0 : delta / (1.0 - std::abs(2.0 * lightness - 1.0));
    saturation = std::isnan(saturation) ? 1.0 : std::clamp(saturation, 0.0, 1.0);
    return {rgb.alpha() / 255.0, hue, saturation, lightness};
}

QColor HslColor::toColor() const
{
    // Chroma is the distance between the largest and smallest channel, `secondary` places the
    // middle one, and `match` lifts all three to the wanted lightness. Hue 30 at saturation 1 and
    // lightness 0.5 gives 1, 0.5 and 0, so (255, 128, 0).
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double secondary = chroma * (1.0 - std::abs(floorMod(hue / 60.0, 2.0) - 1.0));
    const double match = lightness - chroma / 2.0;

    double r = 0, g = 0, b = 0;
    // Each 60-degree sector decides which channel is largest and which is in the middle; the third
    // stays 0. A hue of 360 lands in the last branch with `secondary` 0 and gives the same red as
    // 0.
    if (hue < 60.0) { r = chroma; g = secondary; }
    else if (hue < 120.0) { r = secondary; g = chroma; }
    else if (hue < 180.0) { g = chroma; b = secondary; }
    else if (hue < 240.0) { g = secondary; b = chroma; }
    else if (hue < 300.0) { r = secondary; b = chroma; }
    else { r = chroma; b = secondary; }
    return QColor(channel(r + match), channel(g + match), channel(b + match), channel(alpha));
}
