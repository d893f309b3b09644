#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <array>

class QObject;

namespace colour {
// A colour written 0xAARRGGBB, the way the design gives its colours.
inline QColor argb(quint32 value) { return QColor::fromRgba(value); }
}

// Where a colour is asked for. Screens resolve it from the theme in effect at
// their place (ThemeContext::of); plain C++ code that already knows the
// brightness builds it directly.
struct ThemeContext {
    bool dark = false;

    static ThemeContext light() { return {false}; }
    static ThemeContext darkTheme() { return {true}; }
    // The theme in effect at an item (or any object below one): the nearest
    // forced theme above it, else the application's theme.
    static ThemeContext of(const QObject *place);
};

struct BoxShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    bool operator==(const BoxShadow &) const = default;
};

// A colour swatch of the Material Design (2014) palette: shades 50 to 900.
struct MaterialSwatch {
    QColor primary;
    std::array<QColor, 10> shades; // 50, 100, 200 ... 900
    QColor shade(int value) const;
};

// The one palette of the application: every colour by role, in the light or
// the dark form depending on the theme in effect where it is asked for.
class AppColors {
public:
    using Token = QColor (*)(ThemeContext);

    static bool isDark(ThemeContext context) { return context.dark; }

    static QColor surface(ThemeContext c);
    static QColor containerColor(ThemeContext c);
    static QColor card(ThemeContext c);
    static QColor backgroundColor(ThemeContext c);
    static QColor pageWarm(ThemeContext c);
    static QColor sectionBand(ThemeContext c);
    static QColor testBar(ThemeContext c);
    static QColor textPrimary(ThemeContext c);
    static QColor textSecondary(ThemeContext c);
    static QColor textSecondaryStrong(ThemeContext c);
    static QColor textTertiary(ThemeContext c);
    static QColor borderLight(ThemeContext c);
    static QColor containerBorderColor(ThemeContext c);
    static QColor divider(ThemeContext c);
    static QColor progressBg(ThemeContext c);
    static QColor chipBg(ThemeContext c);
    static QColor softBg(ThemeContext c);
    static QColor accentBlue(ThemeContext c);
    static QColor accentGreen(ThemeContext c);
    static QColor accentRed(ThemeContext c);
    static QColor accentAmber(ThemeContext c);
    static QColor accentViolet(ThemeContext c);
    static QColor tintBlue(ThemeContext c);
    static QColor tintGreen(ThemeContext c);
    static QColor tintRed(ThemeContext c);
    static QColor tintAmber(ThemeContext c);
    static QColor tintViolet(ThemeContext c);
    static QColor chatBackground(ThemeContext c);
    static QColor chatDoodleTint(ThemeContext c);
    static QColor chatTextPrimary(ThemeContext c);
    static QColor chatTextSecondary(ThemeContext c);
    static QColor incoming(ThemeContext c);
    static QColor incomingBorder(ThemeContext c);
    // Card shadows: one soft shadow in light mode, none at all in dark mode.
    static QList<BoxShadow> shadow(ThemeContext c);

    static QColor chatLink(ThemeContext c, bool mine);
    static QColor iconBg(const QColor &color, ThemeContext c);
    static QColor tagBg(const QColor &color, ThemeContext c);
    // Fill of a tag, badge or chip whose accent is `color`.
    static QColor accentTint(const QColor &color, ThemeContext c);
    // Text and icon colour on accentTint of the same `color`.
    static QColor accentText(const QColor &color, ThemeContext c);

    static const MaterialSwatch &green();

    // The colour with its alpha replaced by `opacity` (0..1, rounded to 8 bits).
    static QColor withOpacity(const QColor &color, double opacity);
    // WCAG 2 relative luminance over sRGB, alpha ignored.
    static double relativeLuminance(const QColor &color);
    static double contrastRatio(const QColor &a, const QColor &b);
};

// The standard HSL model in doubles (hue in degrees, saturation and lightness
// in 0..1); the conversions round each channel to 8 bits only at the end.
struct HslColor {
    double alpha = 1;
    double hue = 0;
    double saturation = 0;
    double lightness = 0;

    static HslColor fromColor(const QColor &color);
    QColor toColor() const;
};
