/*
 * Declares the value types that carry a theme into QML, and the class that makes the two themes.
 * ThemeData holds a ColorScheme and a TextTheme by value, and TextTheme holds TextStyleSpec
 * values, so a binding can read down a chain such as textTheme.titleLarge.pixelSize. The types are
 * plain data without change signals; a switch between light and dark shows up as a different
 * ThemeData from ThemeScope::data(). The colours are filled in by app_theme.cpp, while the
 * component measures have their defaults here and are the same in both themes.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The colour roles of a Material Design 3 colour scheme.
struct ColorScheme {
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it can still be
    // copied. The macro ends in a private section, which is why public: is needed again before the
    // fields. MEMBER with CONSTANT lets QML read a field but not write it, and a field without a
    // Q_PROPERTY line is not visible there.
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary MEMBER tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor onError MEMBER onError CONSTANT)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer CONSTANT)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim CONSTANT)
    Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant CONSTANT)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface CONSTANT)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint CONSTANT)
public:
    bool dark = false;
    // A default-made QColor is invalid, so a role has no usable colour until it is assigned.
    // tonalSpotOfSeed() assigns every role; one added here needs a value in both of its branches,
    // or after them if the two schemes share it.
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    // In the generated schemes surface equals surfaceBright when light and surfaceDim when dark.
    // AppTheme::_build() then replaces surface but not the other two, so a finished light theme
    // has FFFFFF beside FFF8EF.
    QColor surface, onSurface, surfaceDim, surfaceBright;
    // From lowest to highest these grow darker in the light scheme (FFFFFF to E9E2D4) and lighter
    // in the dark one (100E07 to 38342B), so a higher step stands out more from the lowest in
    // both.
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    // A finished theme has the palette's mutedInk, outline and hairline in these three. The last
    // two are then translucent, where the generated tones are opaque.
    QColor onSurfaceVariant, outline, outlineVariant;
    QColor inverseSurface, onInverseSurface, shadow, scrim, surfaceTint;

    // The Material Design 3 tonal-spot scheme of the brand seed #FFD400,
    // before the theme's own overrides (see app_theme.cpp).
    static ColorScheme tonalSpotOfSeed(bool dark);
};

// One text style: pixel size, weight (100..900), letter spacing in pixels and
// line height as a multiple of the size.
struct TextStyleSpec {
    // QML requires the names of value types to start in lower case, hence textStyleSpec for the
    // C++ type TextStyleSpec.
    Q_GADGET
    QML_VALUE_TYPE(textStyleSpec)
    Q_PROPERTY(QString family MEMBER family CONSTANT)
    Q_PROPERTY(double pixelSize MEMBER pixelSize CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing CONSTANT)
    Q_PROPERTY(double lineHeight MEMBER lineHeight CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
public:
    // Empty until AppTheme::_build() stamps the theme's family on the style; color below likewise
    // starts out invalid.
    QString family;
    double pixelSize = 14;
    int weight = 400;
    // Absolute, so it does not follow a change of size: titleMedium keeps its 0.15 when the theme
    // takes it from 16 to 17 px.
    double letterSpacing = 0;
    // Being a multiple, this does follow the size: 20/14 makes a 20 px line at 14 px, and about
    // 21.4 px once titleSmall is raised to 15 px.
    double lineHeight = 1.0;
    QColor color;
};

// The fifteen text styles of Material Design 3.
struct TextTheme {
    Q_GADGET
    QML_VALUE_TYPE(textTheme)
    Q_PROPERTY(TextStyleSpec displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(TextStyleSpec displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(TextStyleSpec displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(TextStyleSpec headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(TextStyleSpec headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(TextStyleSpec headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(TextStyleSpec titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(TextStyleSpec titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(TextStyleSpec titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(TextStyleSpec bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(TextStyleSpec bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(TextStyleSpec bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(TextStyleSpec labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(TextStyleSpec labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(TextStyleSpec labelSmall MEMBER labelSmall CONSTANT)
public:
    TextStyleSpec displayLarge, displayMedium, displaySmall;
    TextStyleSpec headlineLarge, headlineMedium, headlineSmall;
    // The titles depart most from the Material scale: the theme draws them at 18, 17 and 15 px,
    // all at weight 700, where the scale has 22, 16 and 14 px at 400 or 500.
    TextStyleSpec titleLarge, titleMedium, titleSmall;
    TextStyleSpec bodyLarge, bodyMedium, bodySmall;
    TextStyleSpec labelLarge, labelMedium, labelSmall;
};

// A whole theme: the colour scheme, the text styles and the settings of the
// product's components. Built only by AppTheme.
struct ThemeData {
    // A new setting needs a field and a Q_PROPERTY line, and a colour also needs an assignment in
    // AppTheme::_build(), without which it stays invalid in both themes. ThemeScope::data()
    // returns this struct by value, so each call copies all of it.
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(ColorScheme colorScheme MEMBER colorScheme CONSTANT)
    Q_PROPERTY(TextTheme textTheme MEMBER textTheme CONSTANT)
    Q_PROPERTY(QColor baseSurface MEMBER baseSurface CONSTANT)
    Q_PROPERTY(QColor raisedSurface MEMBER raisedSurface CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor mutedInk MEMBER mutedInk CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground CONSTANT)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QColor splashColor MEMBER splashColor CONSTANT)
    Q_PROPERTY(QColor highlightColor MEMBER highlightColor CONSTANT)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT)
    Q_PROPERTY(QString backButtonGlyph MEMBER backButtonGlyph CONSTANT)
    Q_PROPERTY(QString backButtonIconFamily MEMBER backButtonIconFamily CONSTANT)
    Q_PROPERTY(double backButtonIconSize MEMBER backButtonIconSize CONSTANT)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground CONSTANT)
    Q_PROPERTY(QColor datePickerBackground MEMBER datePickerBackground CONSTANT)
    Q_PROPERTY(QColor datePickerHeaderBackground MEMBER datePickerHeaderBackground CONSTANT)
    Q_PROPERTY(QColor datePickerHeaderForeground MEMBER datePickerHeaderForeground CONSTANT)
    Q_PROPERTY(QColor datePickerDivider MEMBER datePickerDivider CONSTANT)
    Q_PROPERTY(QColor cardColor MEMBER cardColor CONSTANT)
    Q_PROPERTY(double cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(QColor cardBorderColor MEMBER cardBorderColor CONSTANT)
    Q_PROPERTY(double cardBorderWidth MEMBER cardBorderWidth CONSTANT)
    Q_PROPERTY(QColor filledButtonBackground MEMBER filledButtonBackground CONSTANT)
    Q_PROPERTY(QColor filledButtonForeground MEMBER filledButtonForeground CONSTANT)
    Q_PROPERTY(int filledButtonLabelWeight MEMBER filledButtonLabelWeight CONSTANT)
    Q_PROPERTY(QColor outlinedButtonBorder MEMBER outlinedButtonBorder CONSTANT)
    Q_PROPERTY(QColor outlinedButtonForeground MEMBER outlinedButtonForeground CONSTANT)
    Q_PROPERTY(int outlinedButtonLabelWeight MEMBER outlinedButtonLabelWeight CONSTANT)
    Q_PROPERTY(double buttonLabelSize MEMBER buttonLabelSize CONSTANT)
    Q_PROPERTY(double buttonPaddingHorizontal MEMBER buttonPaddingHorizontal CONSTANT)
    Q_PROPERTY(double buttonPaddingVertical MEMBER buttonPaddingVertical CONSTANT)
    Q_PROPERTY(double pillRadius MEMBER pillRadius CONSTANT)
    Q_PROPERTY(QColor textButtonForeground MEMBER textButtonForeground CONSTANT)
    Q_PROPERTY(QColor elevatedButtonForeground MEMBER elevatedButtonForeground CONSTANT)
    Q_PROPERTY(QColor inputFill MEMBER inputFill CONSTANT)
    Q_PROPERTY(double inputPaddingHorizontal MEMBER inputPaddingHorizontal CONSTANT)
    Q_PROPERTY(double inputPaddingVertical MEMBER inputPaddingVertical CONSTANT)
    Q_PROPERTY(double inputHintSize MEMBER inputHintSize CONSTANT)
    Q_PROPERTY(QColor inputHintColor MEMBER inputHintColor CONSTANT)
    Q_PROPERTY(QColor inputBorderColor MEMBER inputBorderColor CONSTANT)
    Q_PROPERTY(double inputBorderWidth MEMBER inputBorderWidth CONSTANT)
    Q_PROPERTY(QColor inputFocusedBorderColor MEMBER inputFocusedBorderColor CONSTANT)
    Q_PROPERTY(double inputFocusedBorderWidth MEMBER inputFocusedBorderWidth CONSTANT)
    Q_PROPERTY(double inputGapPadding MEMBER inputGapPadding CONSTANT)
    Q_PROPERTY(QColor chipBackground MEMBER chipBackground CONSTANT)
    Q_PROPERTY(QColor chipSelected MEMBER chipSelected CONSTANT)
    Q_PROPERTY(QColor chipBorder MEMBER chipBorder CONSTANT)
    Q_PROPERTY(QColor chipLabel MEMBER chipLabel CONSTANT)
    Q_PROPERTY(double chipLabelSize MEMBER chipLabelSize CONSTANT)
    Q_PROPERTY(int chipLabelWeight MEMBER chipLabelWeight CONSTANT)
    Q_PROPERTY(QColor bottomNavBackground MEMBER bottomNavBackground CONSTANT)
    Q_PROPERTY(QColor bottomNavSelected MEMBER bottomNavSelected CONSTANT)
    Q_PROPERTY(QColor bottomNavUnselected MEMBER bottomNavUnselected CONSTANT)
    Q_PROPERTY(QColor snackBarBackground MEMBER snackBarBackground CONSTANT)
    Q_PROPERTY(QColor snackBarText MEMBER snackBarText CONSTANT)
    Q_PROPERTY(double snackBarTextSize MEMBER snackBarTextSize CONSTANT)
    Q_PROPERTY(double snackBarRadius MEMBER snackBarRadius CONSTANT)
    Q_PROPERTY(QColor progressColor MEMBER progressColor CONSTANT)
    Q_PROPERTY(QColor progressTrack MEMBER progressTrack CONSTANT)
    Q_PROPERTY(QColor tabIndicator MEMBER tabIndicator CONSTANT)
    Q_PROPERTY(QColor tabSelectedLabel MEMBER tabSelectedLabel CONSTANT)
    Q_PROPERTY(QColor tabUnselectedLabel MEMBER tabUnselectedLabel CONSTANT)
    Q_PROPERTY(QColor cursorColor MEMBER cursorColor CONSTANT)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor CONSTANT)
    Q_PROPERTY(QColor selectionHandleColor MEMBER selectionHandleColor CONSTANT)
public:
    bool dark = false;
    // Names Poppins alone. Devanagari letters come from Mukta through the substitution that
    // AppFonts::makeThemeFontDefault() registers under that name.
    QString fontFamily;
    ColorScheme colorScheme;
    TextTheme textTheme;
    // The palette the component colours are mostly taken from. In a built theme outline and
    // hairline have the same values as colorScheme.outline and colorScheme.outlineVariant.
    QColor baseSurface, raisedSurface, ink, mutedInk, hairline, outline;
    QColor scaffoldBackground, dividerColor, iconColor, splashColor, highlightColor;
    QColor appBarBackground, appBarForeground;
    QString backButtonGlyph, backButtonIconFamily;
    // AppTheme::_build() assigns 20 as well, so changing the default here alone has no effect on
    // the built themes.
    double backButtonIconSize = 20;
    QColor dialogBackground;
    QColor datePickerBackground, datePickerHeaderBackground, datePickerHeaderForeground,
        datePickerDivider;
    QColor cardColor;
    // AppTheme::_build() leaves this and the other sizes, widths and weights below alone, so the
    // defaults given here are the values in both themes.
    double cardRadius = 16;
    QColor cardBorderColor;
    double cardBorderWidth = 1;
    QColor filledButtonBackground, filledButtonForeground;
    int filledButtonLabelWeight = 800;
    QColor outlinedButtonBorder, outlinedButtonForeground;
    int outlinedButtonLabelWeight = 700;
    double buttonLabelSize = 13;
    double buttonPaddingHorizontal = 18;
    double buttonPaddingVertical = 12;
    // Fully rounded ends: any radius at least half the height.
    double pillRadius = 999;
    QColor textButtonForeground, elevatedButtonForeground;
    QColor inputFill;
    double inputPaddingHorizontal = 14;
    double inputPaddingVertical = 10;
    double inputHintSize = 13;
    QColor inputHintColor, inputBorderColor;
    double inputBorderWidth = 1;
    // Focus shows in two ways: the border goes from the hairline colour to the full ink, and its
    // width from 1 to 1.5.
    QColor inputFocusedBorderColor;
    double inputFocusedBorderWidth = 1.5;
    double inputGapPadding = 4;
    QColor chipBackground, chipSelected, chipBorder, chipLabel;
    double chipLabelSize = 12;
    int chipLabelWeight = 700;
    QColor bottomNavBackground, bottomNavSelected, bottomNavUnselected;
    QColor snackBarBackground, snackBarText;
    double snackBarTextSize = 13;
    double snackBarRadius = 12;
    QColor progressColor, progressTrack;
    QColor tabIndicator, tabSelectedLabel, tabUnselectedLabel;
    // The selection is the brand yellow at 35 % opacity, while the cursor and the handle are
    // opaque.
    QColor cursorColor, selectionColor, selectionHandleColor;
};

// The two themes of the application. Bottom sheets have no size limits, so a
// sheet may span the whole window width; every setting not made here is the
// Material Design 3 default.
class AppTheme {
public:
    // Each call builds a new ThemeData from scratch. ThemeScope::data() keeps one of each in
    // function statics, so reading a colour does not repeat that work.
    static ThemeData light();
    static ThemeData dark();

    // QColor is a class type, so these need inline to be initialised inside the class; it also
    // leaves one shared object however many sources include the header. The three colours are the
    // same in both themes.
    static inline const QColor brandYellow{0xFF, 0xD4, 0x00};
    static inline const QColor brandAmber{0xE8, 0xA5, 0x00};
    static inline const QColor errorRed{0xE5, 0x48, 0x4D};
    // Has to be spelled as in AppFonts::poppins(), since both the bundled font and its Mukta
    // substitution are looked up by this name.
    static QString fontFamily() { return QStringLiteral("Poppins"); }

private:
    static ThemeData _build(bool dark);
};
