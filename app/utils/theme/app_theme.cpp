/*
 * Builds the light and dark themes from fixed constants. AppTheme::_build() picks a small palette
 * for the brightness, lays brand and palette colours over some roles of the generated tonal-spot
 * scheme, adapts the Material type scale and then fills the component colours. Later steps read
 * the results of earlier ones, so the palette and the font family have to be set first. No state
 * is kept here: ThemeScope::data() calls light() and dark() once each and holds on to both
 * results.
 */
#include "utils/theme/app_theme.h"

#include "utils/theme/app_colors.h"

namespace {

using colour::argb;

// The few colours most of a theme is derived from. paletteFor() fills them by position, and as all
// are QColor, a changed order here would compile and silently swap colours.
struct Palette {
    QColor baseSurface, raisedSurface, ink, mutedInk, hairline, outline;
};

Palette paletteFor(bool dark)
{
    // The last two values carry an alpha in the top byte: 0x14 is 20/255, about 8 % white for the
    // hairline, and 0x1F is 31/255, about 12 % for the outline.
    if (dark)
        return {argb(0xFF1C1C1F), argb(0xFF2A2A2E), argb(0xFFF5F3EE), argb(0xFFB4B2A9),
                argb(0x14FFFFFF), argb(0x1FFFFFFF)};
    return {argb(0xFFFFFFFF), argb(0xFFF4F3F0), argb(0xFF16140F), argb(0xFF8A857B),
            argb(0x1416140F), argb(0x1F16140F)};
}

// Family and colour stay unset here; the loop in AppTheme::_build() gives them to the styles.
TextStyleSpec style(double size, int weight, double spacing, double height)
{
    TextStyleSpec s;
    s.pixelSize = size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.lineHeight = height;
    return s;
}

// The Material Design 3 type scale (sizes, weights, tracking, line heights).
TextTheme material3TypeScale()
{
    TextTheme t;
    // The line height is written as target pixels over size: 64.0 / 57 is about 1.123, which gives
    // 57 px text a 64 px line. The .0 matters, as 64 / 57 in integers would be 1.
    t.displayLarge = style(57, 400, -0.25, 64.0 / 57);
    t.displayMedium = style(45, 400, 0, 52.0 / 45);
    t.displaySmall = style(36, 400, 0, 44.0 / 36);
    t.headlineLarge = style(32, 400, 0, 40.0 / 32);
    t.headlineMedium = style(28, 400, 0, 36.0 / 28);
    t.headlineSmall = style(24, 400, 0, 32.0 / 24);
    t.titleLarge = style(22, 400, 0, 28.0 / 22);
    t.titleMedium = style(16, 500, 0.15, 24.0 / 16);
    t.titleSmall = style(14, 500, 0.1, 20.0 / 14);
    t.bodyLarge = style(16, 400, 0.5, 24.0 / 16);
    t.bodyMedium = style(14, 400, 0.25, 20.0 / 14);
    t.bodySmall = style(12, 400, 0.4, 16.0 / 12);
    t.labelLarge = style(14, 500, 0.1, 20.0 / 14);
    t.labelMedium = style(12, 500, 0.5, 16.0 / 12);
    t.labelSmall = style(11, 500, 0.5, 16.0 / 11);
    return t;
}

} // namespace

// The tonal-spot scheme of the seed #FFD400 (HCT hue 95.42, chroma 63.92,
// tone 86.18), Material Design 3 dynamic colour in its 2021 rules, standard
// contrast. Palettes: primary (hue, 36), secondary (hue, 16), tertiary
// (hue + 60, 24), neutral (hue, 6), neutral variant (hue, 8), error (25, 84);
// each role is the tone the 2021 role table assigns it in that palette.
// Computed once with @material/material-color-utilities 0.3.0 by
// app/utils/theme/tonal_scheme.mjs (`node app/utils/theme/tonal_scheme.mjs`);
// a test recomputes it and compares with these constants.
ColorScheme ColorScheme::tonalSpotOfSeed(bool dark)
{
    ColorScheme s;
    s.dark = dark;
    // Both branches set the same 32 roles, and several colours trade places between them: 705D0D
    // is primary here and inversePrimary in the dark branch, and FCE186 and 554500 swap as the
    // primary container and its text.
    if (!dark) {
        s.primary = argb(0xFF705D0D);
        s.onPrimary = argb(0xFFFFFFFF);
        s.primaryContainer = argb(0xFFFCE186);
        s.onPrimaryContainer = argb(0xFF554500);
        s.inversePrimary = argb(0xFFDEC56D);
        s.secondary = argb(0xFF675E40);
        s.onSecondary = argb(0xFFFFFFFF);
        s.secondaryContainer = argb(0xFFF0E2BB);
        s.onSecondaryContainer = argb(0xFF4F462A);
        s.tertiary = argb(0xFF45664D);
        s.onTertiary = argb(0xFFFFFFFF);
        s.tertiaryContainer = argb(0xFFC6ECCC);
        s.onTertiaryContainer = argb(0xFF2D4E36);
        s.error = argb(0xFFBA1A1A);
        s.onError = argb(0xFFFFFFFF);
        s.errorContainer = argb(0xFFFFDAD6);
        s.onErrorContainer = argb(0xFF93000A);
        s.surface = argb(0xFFFFF8EF);
        s.onSurface = argb(0xFF1E1B13);
        s.surfaceDim = argb(0xFFE0D9CC);
        s.surfaceBright = argb(0xFFFFF8EF);
        s.surfaceContainerLowest = argb(0xFFFFFFFF);
        s.surfaceContainerLow = argb(0xFFFAF3E5);
        s.surfaceContainer = argb(0xFFF5EDDF);
        s.surfaceContainerHigh = argb(0xFFEFE7DA);
        s.surfaceContainerHighest = argb(0xFFE9E2D4);
        s.onSurfaceVariant = argb(0xFF4B4639);
        s.outline = argb(0xFF7D7767);
        s.outlineVariant = argb(0xFFCEC6B4);
        s.inverseSurface = argb(0xFF343027);
        s.onInverseSurface = argb(0xFFF8F0E2);
        s.surfaceTint = argb(0xFF705D0D);
    } else {
        s.primary = argb(0xFFDEC56D);
        s.onPrimary = argb(0xFF3B2F00);
        s.primaryContainer = argb(0xFF554500);
        s.onPrimaryContainer = argb(0xFFFCE186);
        s.inversePrimary = argb(0xFF705D0D);
        s.secondary = argb(0xFFD3C6A1);
        s.onSecondary = argb(0xFF373016);
        s.secondaryContainer = argb(0xFF4F462A);
        s.onSecondaryContainer = argb(0xFFF0E2BB);
        s.tertiary = argb(0xFFABD0B1);
        s.onTertiary = argb(0xFF163721);
        s.tertiaryContainer = argb(0xFF2D4E36);
        s.onTertiaryContainer = argb(0xFFC6ECCC);
        s.error = argb(0xFFFFB4AB);
        s.onError = argb(0xFF690005);
        s.errorContainer = argb(0xFF93000A);
        s.onErrorContainer = argb(0xFFFFDAD6);
        s.surface = argb(0xFF16130B);
        s.onSurface = argb(0xFFE9E2D4);
        s.surfaceDim = argb(0xFF16130B);
        s.surfaceBright = argb(0xFF3C392F);
        s.surfaceContainerLowest = argb(0xFF100E07);
        s.surfaceContainerLow = argb(0xFF1E1B13);
        s.surfaceContainer = argb(0xFF221F17);
        s.surfaceContainerHigh = argb(0xFF2D2A21);
        s.surfaceContainerHighest = argb(0xFF38342B);
        s.onSurfaceVariant = argb(0xFFCEC6B4);
        s.outline = argb(0xFF979080);
        s.outlineVariant = argb(0xFF4B4639);
        s.inverseSurface = argb(0xFFE9E2D4);
        s.onInverseSurface = argb(0xFF343027);
        s.surfaceTint = argb(0xFFDEC56D);
    }
    s.shadow = argb(0xFF000000);
    s.scrim = argb(0xFF000000);
    return s;
}

ThemeData AppTheme::light() { return _build(false); }
ThemeData AppTheme::dark() { return _build(true); }

ThemeData AppTheme::_build(bool dark)
{
    const Palette p = paletteFor(dark);
    ThemeData t;
    t.dark = dark;
    t.fontFamily = fontFamily();
    t.baseSurface = p.baseSurface;
    t.raisedSurface = p.raisedSurface;
    t.ink = p.ink;
    t.mutedInk = p.mutedInk;
    t.hairline = p.hairline;
    t.outline = p.outline;

    // Eleven roles are replaced below, which has to happen after the generated scheme is copied
    // in. The containers, the tertiary and inverse roles and surfaceTint are among those that keep
    // their generated tones, so in the light theme primary becomes FFD400 while surfaceTint stays
    // 705D0D.
    ColorScheme scheme = ColorScheme::tonalSpotOfSeed(dark);
    scheme.surface = p.baseSurface;
    scheme.primary = brandYellow;
    // A constant and not p.ink: the yellow is the same in both themes, while the ink turns near
    // white in the dark one.
    scheme.onPrimary = argb(0xFF16140F);
    scheme.secondary = brandAmber;
    scheme.onSecondary = argb(0xFF16140F);
    scheme.error = errorRed;
    scheme.onError = argb(0xFFFFFFFF);
    scheme.onSurface = p.ink;
    scheme.onSurfaceVariant = p.mutedInk;
    scheme.outline = p.outline;
    scheme.outlineVariant = p.hairline;
    t.colorScheme = scheme;

    TextTheme text = material3TypeScale();
    text.displayLarge.weight = 900;
    text.displayMedium.weight = 800;
    text.headlineLarge.weight = 800;
    // This replaces the whole style, family and colour included, so it has to come before the loop
    // below. 18 px times 1.2 makes a 21.6 px line.
    text.titleLarge = style(18, 700, -0.27, 1.2);
    text.titleMedium.pixelSize = 17;
    text.titleMedium.weight = 700;
    text.titleMedium.lineHeight = 1.25;
    text.titleSmall.pixelSize = 15;
    text.titleSmall.weight = 700;
    // Pointers let the loop change the members of text itself rather than copies. A style added to
    // TextTheme has to be listed here too, or it keeps an empty family and an invalid colour.
    for (TextStyleSpec *s : {&text.displayLarge, &text.displayMedium, &text.displaySmall,
                             &text.headlineLarge, &text.headlineMedium, &text.headlineSmall,
                             &text.titleLarge, &text.titleMedium, &text.titleSmall, &text.bodyLarge,
                             &text.bodyMedium, &text.bodySmall, &text.labelLarge, &text.labelMedium,
                             &text.labelSmall}) {
        s->family = t.fontFamily;
        s->color = p.ink;
    }
    t.textTheme = text;

    t.scaffoldBackground = p.baseSurface;
    t.dividerColor = p.hairline;
    t.iconColor = p.ink;
    t.splashColor = AppColors::withOpacity(p.ink, 0.06);
    t.highlightColor = AppColors::withOpacity(p.ink, 0.03);
    t.appBarBackground = p.baseSurface;
    t.appBarForeground = p.ink;
    // The glyph is given as a ligature name, which becomes an icon only in the icon family set
    // next; that name has to match AppFonts::iconsRound().
    t.backButtonGlyph = QStringLiteral("arrow_back_ios_new");
    t.backButtonIconFamily = QStringLiteral("Material Icons Round");
    t.backButtonIconSize = 20;
    t.dialogBackground = p.baseSurface;
    t.datePickerBackground = p.baseSurface;
    t.datePickerHeaderBackground = p.baseSurface;
    t.datePickerHeaderForeground = p.ink;
    t.datePickerDivider = p.hairline;
    // In the light theme a card has the same white as the page, so only its hairline border sets
    // it apart.
    t.cardColor = dark ? p.raisedSurface : p.baseSurface;
    t.cardBorderColor = p.hairline;
    t.filledButtonBackground = p.ink;
    // The fill is the ink, which is dark in the light theme and light in the dark one, so the
    // label colour has to flip the other way.
    t.filledButtonForeground = dark ? argb(0xFF16140F) : argb(0xFFFFFFFF);
    t.outlinedButtonBorder = p.outline;
    t.outlinedButtonForeground = p.ink;
    t.textButtonForeground = p.ink;
    t.elevatedButtonForeground = p.ink;
    t.inputFill = p.baseSurface;
    t.inputHintColor = dark ? argb(0xFFB4B2A9) : argb(0xFF9A958C);
    t.inputBorderColor = p.hairline;
    t.inputFocusedBorderColor = p.ink;
    t.chipBackground = p.raisedSurface;
    t.chipSelected = brandYellow;
    t.chipBorder = p.hairline;
    t.chipLabel = p.ink;
    t.bottomNavBackground = p.baseSurface;
    t.bottomNavSelected = p.ink;
    t.bottomNavUnselected = p.mutedInk;
    // The bar is dark in both themes: the ink colour in the light one, the raised surface in the
    // dark one. Its text is therefore light in both.
    t.snackBarBackground = dark ? argb(0xFF2A2A2E) : argb(0xFF16140F);
    t.snackBarText = dark ? argb(0xFFF5F3EE) : argb(0xFFFFFFFF);
    t.progressColor = brandAmber;
    t.progressTrack = p.raisedSurface;
    t.tabIndicator = brandAmber;
    t.tabSelectedLabel = p.ink;
    t.tabUnselectedLabel = p.mutedInk;
    t.cursorColor = p.ink;
    t.selectionColor = AppColors::withOpacity(brandYellow, 0.35);
    t.selectionHandleColor = brandAmber;
    return t;
}

#include "moc_app_theme.cpp"
