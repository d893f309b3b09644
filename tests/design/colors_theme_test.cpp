/*
 * Pins the colour tokens, the two built themes, the stored theme mode, the theme seen at a given
 * place in a QML tree, and the bundled fonts. The colour tests are plain calls that take a light
 * or dark context, so they need no window. The scope tests load small QML scenes, change the
 * settings singleton and read back what the bindings computed. That singleton is shared by the
 * whole process, so a test that uses it puts it into a known state first and resets it at the end.
 * The expected values are written out here rather than derived, so a deliberate palette change has
 * to be made in this file too.
 */
#include "support/test_paths.h"
#include "persistence/shared_preference_manager.h"
#include "qml_support.h"
#include "support/test_env.h"
#include "utils/theme/app_colors.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/app_theme.h"
#include "utils/theme/theme_scope.h"
#include "utils/theme/theme_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>

namespace {

// Shared by the colour tests as the two possible inputs of a token. They are built during static
// initialisation, before main runs, so making a context must not depend on the application object.
const ThemeContext light = ThemeContext::light();
const ThemeContext dark = ThemeContext::darkTheme();

// Formats as #AARRGGBB with the alpha first, so a wrong opacity fails as visibly as a wrong hue,
// and a failed comparison prints a readable colour instead of raw bytes.
std::string hex(const QColor &c) { return QString::asprintf("#%08X", c.rgba()).toStdString(); }

} // namespace

TEST(ColorTokens, LightAndDarkValues)
{
    // Each row holds a token function and its value in both themes, with the alpha in the top
    // byte. For example, the dark textTertiary 0xB3B4B2A9 has alpha 179, about 0.70, over the same
    // RGB as the dark textSecondary. A new token is covered only once it has a row here.
    const struct {
        const char *name;
        AppColors::Token token;
        quint32 light, dark;
    } table[] = {
        {"surface", AppColors::surface, 0xFFFFFFFF, 0xFF1C1C1F},
        {"containerColor", AppColors::containerColor, 0xFFFFFFFF, 0xFF2A2A2E},
        {"card", AppColors::card, 0xFFFFFFFF, 0xFF2A2A2E},
        {"backgroundColor", AppColors::backgroundColor, 0xFFEEF1F7, 0xFF1C1C1F},
        {"pageWarm", AppColors::pageWarm, 0xFFF7F6F3, 0xFF1C1C1F},
        {"sectionBand", AppColors::sectionBand, 0xFFF1F2F4, 0xFF131316},
        {"testBar", AppColors::testBar, 0xFF151F42, 0xFF2A2A2E},
        {"textPrimary", AppColors::textPrimary, 0xFF16140F, 0xFFF5F3EE},
        {"textSecondary", AppColors::textSecondary, 0xFF8A857B, 0xFFB4B2A9},
        {"textSecondaryStrong", AppColors::textSecondaryStrong, 0xFF5E5A52, 0xFFB4B2A9},
        {"textTertiary", AppColors::textTertiary, 0xFF9A958C, 0xB3B4B2A9},
        {"borderLight", AppColors::borderLight, 0x1416140F, 0x14FFFFFF},
        {"containerBorderColor", AppColors::containerBorderColor, 0x00000000, 0x14FFFFFF},
        {"divider", AppColors::divider, 0x0F000000, 0x0FFFFFFF},
        {"progressBg", AppColors::progressBg, 0x0F000000, 0x14FFFFFF},
        {"chipBg", AppColors::chipBg, 0x0D000000, 0x14FFFFFF},
        {"softBg", AppColors::softBg, 0x08000000, 0x0DFFFFFF},
        {"accentBlue", AppColors::accentBlue, 0xFF0066EB, 0xFF60A5FA},
        {"accentGreen", AppColors::accentGreen, 0xFF16A34A, 0xFF4ADE80},
        {"accentRed", AppColors::accentRed, 0xFFEB231E, 0xFFFF6B6B},
        {"accentAmber", AppColors::accentAmber, 0xFFEA9100, 0xFFFFB84D},
        {"accentViolet", AppColors::accentViolet, 0xFF5B21B6, 0xFFC9A3FF},
        {"tintBlue", AppColors::tintBlue, 0xFFE6F0FF, 0xFF121C2E},
        {"tintGreen", AppColors::tintGreen, 0xFFE6F7EC, 0xFF12261A},
        {"tintRed", AppColors::tintRed, 0xFFFFE9E8, 0xFF2A1414},
        {"tintAmber", AppColors::tintAmber, 0xFFFFF4E0, 0xFF2A1F10},
        {"tintViolet", AppColors::tintViolet, 0xFFF1ECFF, 0xFF1E1630},
        {"chatBackground", AppColors::chatBackground, 0xFFF8FAFC, 0xFF0A0E1E},
        {"chatDoodleTint", AppColors::chatDoodleTint, 0x1F0F172A, 0x24FFFFFF},
        {"chatTextPrimary", AppColors::chatTextPrimary, 0xFF0F172A, 0xFFFFFFFF},
        {"chatTextSecondary", AppColors::chatTextSecondary, 0xFF64748B, 0xFF94A3B8},
        {"incoming", AppColors::incoming, 0xFFFFFFFF, 0xFF1E2433},
        {"incomingBorder", AppColors::incomingBorder, 0x12000000, 0x14FFFFFF},
    };
    for (const auto &row : table) {
        // The expected number goes through QColor and hex() as well, so both sides are formatted
        // alike, and the row's name tells which token failed.
        EXPECT_EQ(hex(row.token(light)), hex(QColor::fromRgba(row.light))) << row.name;
        EXPECT_EQ(hex(row.token(dark)), hex(QColor::fromRgba(row.dark))) << row.name;
    }
}

TEST(ColorTokens, ShadowsLinksAndSwatch)
{
    // The size is asserted, not merely expected, because first() on an empty list is invalid. Dark
    // mode gives an empty list rather than a transparent shadow.
    ASSERT_EQ(AppColors::shadow(light).size(), 1);
    EXPECT_EQ(AppColors::shadow(light).first(), (BoxShadow{QColor::fromRgba(0x0F000000), QPointF(0, 2), 6, 0}));
    EXPECT_TRUE(AppColors::shadow(dark).isEmpty());

    // With true the link colour is the same in both themes; with false it equals the accentBlue
    // token of the theme, #0066EB or #60A5FA.
    EXPECT_EQ(hex(AppColors::chatLink(light, true)), "#FFBAE6FD");
    EXPECT_EQ(hex(AppColors::chatLink(dark, true)), "#FFBAE6FD");
    EXPECT_EQ(hex(AppColors::chatLink(light, false)), "#FF0066EB");
    EXPECT_EQ(hex(AppColors::chatLink(dark, false)), "#FF60A5FA");

    EXPECT_EQ(hex(AppColors::green().primary), "#FF4CAF50");
    EXPECT_EQ(hex(AppColors::green().shade(50)), "#FFE8F5E9");
    EXPECT_EQ(hex(AppColors::green().shade(900)), "#FF1B5E20");
    // Equal addresses mean that green() hands out a reference to one lasting object, not a swatch
    // built anew for each call.
    EXPECT_EQ(&AppColors::green(), &AppColors::green());
}

TEST(ColorTokens, IconAndTagBackgrounds)
{
    const QColor c = QColor::fromRgba(0xFF0066EB);
    EXPECT_EQ(AppColors::iconBg(c, light).alpha(), 31); // 0.12 × 255 = 30.6
    EXPECT_EQ(AppColors::iconBg(c, dark).alpha(), 51);  // 0.20 × 255
    EXPECT_EQ(AppColors::tagBg(c, dark), AppColors::iconBg(c, dark));
    // rgb() reports the colour as opaque whatever its alpha, so this compares the red, green and
    // blue channels alone: only the opacity may differ from the input.
    EXPECT_EQ(AppColors::iconBg(c, dark).rgb(), c.rgb());
}

TEST(ColorTokens, AccentTint)
{
    // Light: the colour at 0.12, whatever its alpha was.
    EXPECT_EQ(hex(AppColors::accentTint(QColor::fromRgba(0x800066EB), light)), "#1F0066EB");
    // Dark: hue kept, saturation capped at 0.3, lightness 0.16, opaque.
    const struct {
        // Worked for the first row: hue kept, saturation 1 cut to 0.3, lightness 0.16. The largest
        // channel is 0.16 + 0.16 × 0.3 = 0.208, or 53 (0x35), and the smallest is 0.112, or 29
        // (0x1D). Grey has no saturation, so its three channels are 0.16 × 255 = 41 (0x29).
        quint32 in, out;
    } cases[] = {
        {0xFF0066EB, 0xFF1D2735}, // saturated blue
        {0x800066EB, 0xFF1D2735}, // alpha ignored
        {0xFF808080, 0xFF292929}, // grey stays grey
        {0xFF2F4F4F, 0xFF1E3333}, // saturation 0.25 kept
    };
    for (const auto &c : cases) {
        const QColor tint = AppColors::accentTint(QColor::fromRgba(c.in), dark);
        EXPECT_EQ(tint.alpha(), 255);
        EXPECT_EQ(hex(tint), hex(QColor::fromRgba(c.out))) << hex(QColor::fromRgba(c.in));
        const HslColor hsl = HslColor::fromColor(tint);
        // The tint has been rounded to 8 bits per channel, so reading it back as HSL is slightly
        // off. The saturation gets the wider margin because at this low lightness one channel step
        // shifts it much more.
        EXPECT_NEAR(hsl.lightness, 0.16, 0.003);
        EXPECT_LE(hsl.saturation, 0.3 + 0.01);
    }
}

TEST(ColorTokens, AccentText)
{
    // In dark mode a few colours have a fixed replacement instead of a computed one: this brown
    // becomes the yellow #FFD400, and two different greens both become #4FD08A. In light mode the
    // brown comes back as it was.
    EXPECT_EQ(hex(AppColors::accentText(QColor::fromRgba(0xFF8A6420), dark)), "#FFFFD400");
    EXPECT_EQ(hex(AppColors::accentText(QColor::fromRgba(0xFF8A6420), light)), "#FF8A6420");
    EXPECT_EQ(hex(AppColors::accentText(QColor::fromRgba(0xFF1E7A47), dark)), "#FF4FD08A");
    EXPECT_EQ(hex(AppColors::accentText(QColor::fromRgba(0xFF1E9E5A), dark)), "#FF4FD08A");
    // A translucent #8A6420 is not the remapped colour.
    EXPECT_NE(hex(AppColors::accentText(QColor::fromRgba(0x808A6420), dark)), "#FFFFD400");

    // Already readable on its dark tint: unchanged.
    const QColor readable = QColor::fromRgba(0xFF60A5FA);
    EXPECT_EQ(AppColors::accentText(readable, dark), readable);

    // A dark colour is lightened in 0.04 steps until readable, never past 0.9.
    for (quint32 rgba : {0xFF0066EBu, 0xFF5B21B6u, 0xFF151F42u, 0xFF000000u, 0xFF3A0000u}) {
        // These inputs check the rule rather than fixed results: the output is no darker than the
        // input, stays under the ceiling, and stops at the first step that reads well on its own
        // tint.
        const QColor in = QColor::fromRgba(rgba);
        const QColor out = AppColors::accentText(in, dark);
        const QColor tint = AppColors::accentTint(in, dark);
        const double lIn = HslColor::fromColor(in).lightness;
        const double lOut = HslColor::fromColor(out).lightness;
        EXPECT_GE(lOut, lIn - 1e-9) << hex(in);
        EXPECT_LE(lOut, 0.9 + 0.003) << hex(in);
        const double steps = (lOut - lIn) / 0.04;
        // Even from black, 0.9 / 0.04 is 22.5, so the search ends within 23 steps; the half step
        // on top absorbs rounding.
        EXPECT_LE(steps, 23.5) << hex(in);
        // There are two ways to stop: a contrast of at least 4.5 against the tint, or the 0.9
        // ceiling, where a lower contrast is accepted.
        EXPECT_TRUE(AppColors::contrastRatio(out, tint) >= 4.5 || lOut >= 0.9 - 0.003) << hex(in);
        // One step less would not have been readable.
        if (lOut - lIn > 0.02) {
            // Rebuilds the colour one step earlier from the input's hue and saturation. The guard
            // of 0.02, half a step, leaves out colours that were not lightened and so have no
            // earlier step.
            HslColor before = HslColor::fromColor(in);
            before.lightness = lOut - 0.04;
            EXPECT_LT(AppColors::contrastRatio(before.toColor(), tint), 4.5) << hex(in);
        }
    }
        // #0066EB has lightness 0.46 and stops at about 0.62, four steps up. Black climbs sixteen
        // steps to 0.64 and ends as a fully saturated red, because lightening changes the
        // lightness but keeps the hue and saturation that the conversion gave it.
        EXPECT_EQ(hex(AppColors::accentText(QColor::fromRgba(0xFF0066EB), dark)), "#FF3E92FF");
    EXPECT_EQ(hex(AppColors::accentText(QColor::fromRgba(0xFF000000), dark)), "#FFFF4747");
}

TEST(ColorTokens, ContrastAndHsl)
{
    // The extremes of the contrast formula: (1 + 0.05) / (0 + 0.05) = 21 for black and white, and
    // 1 for a colour against itself.
    EXPECT_NEAR(AppColors::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(AppColors::contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    // Converting to HSL and back must give the identical colour. QColor's equality includes the
    // alpha, which is why a translucent value is in the list.
    for (quint32 rgba : {0xFF0066EBu, 0xFFFFD400u, 0xFF16140Fu, 0xFF808080u, 0x80123456u}) {
        const QColor c = QColor::fromRgba(rgba);
        EXPECT_EQ(HslColor::fromColor(c).toColor(), c) << hex(c);
    }
    // Opacity is rounded to the nearest step, not cut off: 0.06 × 255 = 15.3 gives 15, while 0.05
    // × 255 = 12.75 gives 13.
    EXPECT_EQ(AppColors::withOpacity(Qt::white, 0.06).alpha(), 15);
    EXPECT_EQ(AppColors::withOpacity(Qt::white, 0.05).alpha(), 13);
}

TEST(Themes, BuilderSettings)
{
    const ThemeData l = AppTheme::light();
    const ThemeData d = AppTheme::dark();
    EXPECT_FALSE(l.dark);
    EXPECT_TRUE(d.dark);
    EXPECT_EQ(l.fontFamily, "Poppins");
    // Filled buttons: near-black with white text; light ink with dark text.
    EXPECT_EQ(hex(l.filledButtonBackground), "#FF16140F");
    EXPECT_EQ(hex(l.filledButtonForeground), "#FFFFFFFF");
    EXPECT_EQ(hex(d.filledButtonBackground), "#FFF5F3EE");
    EXPECT_EQ(hex(d.filledButtonForeground), "#FF16140F");
    // Cards: white with a hairline border; #2A2A2E in dark mode.
    EXPECT_EQ(hex(l.cardColor), "#FFFFFFFF");
    EXPECT_EQ(hex(l.cardBorderColor), "#1416140F");
    EXPECT_EQ(hex(d.cardColor), "#FF2A2A2E");
    EXPECT_EQ(l.cardRadius, 16);
    // Overrides of the generated scheme.
    for (const ThemeData *t : {&l, &d}) {
        // The accents and the error colours are the same in both themes, which is why one loop
        // serves the two.
        EXPECT_EQ(hex(t->colorScheme.primary), "#FFFFD400");
        EXPECT_EQ(hex(t->colorScheme.onPrimary), "#FF16140F");
        EXPECT_EQ(hex(t->colorScheme.secondary), "#FFE8A500");
        EXPECT_EQ(hex(t->colorScheme.error), "#FFE5484D");
        EXPECT_EQ(hex(t->colorScheme.onError), "#FFFFFFFF");
        // These roles must equal the theme's own fields. If one side were changed alone, code
        // reading the scheme and code reading the theme would draw different colours.
        EXPECT_EQ(t->colorScheme.surface, t->baseSurface);
        EXPECT_EQ(t->colorScheme.onSurface, t->ink);
        EXPECT_EQ(t->colorScheme.outlineVariant, t->hairline);
        EXPECT_EQ(t->colorScheme.onSurfaceVariant, t->mutedInk);
        EXPECT_EQ(t->textTheme.displayLarge.weight, 900);
        EXPECT_EQ(t->textTheme.titleLarge.pixelSize, 18);
        EXPECT_EQ(t->textTheme.titleMedium.pixelSize, 17);
        EXPECT_EQ(t->textTheme.titleSmall.pixelSize, 15);
        EXPECT_EQ(t->textTheme.bodyMedium.pixelSize, 14);
        // The yellow of the primary role at alpha 0x59, which is 89 of 255 or about 0.35.
        EXPECT_EQ(hex(t->selectionColor), "#59FFD400");
    }
    // The palette equals the colour tokens.
    EXPECT_EQ(l.ink, AppColors::textPrimary(light));
    // AppTheme and AppColors are two ways to the same colours, so the fields are compared with the
    // tokens directly and not with another copy of the numbers.
    EXPECT_EQ(d.ink, AppColors::textPrimary(dark));
    EXPECT_EQ(d.baseSurface, AppColors::surface(dark));
    EXPECT_EQ(l.hairline, AppColors::borderLight(light));
    EXPECT_EQ(hex(l.snackBarBackground), "#FF16140F");
    EXPECT_EQ(hex(d.snackBarText), "#FFF5F3EE");
}

// The seed's scheme was computed once with the reference implementation of
// Material colour; recompute it and compare every role.
TEST(Themes, TonalSchemeMatchesTheReferenceImplementation)
{
    // Without node or the npm package the test is skipped, not failed, so a run on such a machine
    // says nothing about the tonal scheme.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString script = test_paths::source("/app/utils/theme/tonal_scheme.mjs");
    if (node.isEmpty() || !QFile::exists(test_paths::source("/node_modules/@material/material-color-utilities")))
        GTEST_SKIP() << "node or the pinned npm packages are missing (run scripts/setup)";
    QProcess p;
    p.setWorkingDirectory(test_paths::source(""));
    p.start(node, {script});
    // waitForFinished also returns false when the process could not be started, so this one check
    // covers a failed start and a script that runs beyond 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
    // The script prints one JSON object per line, and two lines are expected. The brightness value
    // in each object selects the scheme it is compared with.
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray &line : lines) {
        const QJsonObject roles = QJsonDocument::fromJson(line).object();
        const ColorScheme s = ColorScheme::tonalSpotOfSeed(roles.value("brightness").toString() == "dark");
        const QMetaObject &meta = ColorScheme::staticMetaObject;
        int compared = 0;
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            // The script and the gadget name this role differently. Without the mapping the lookup
            // would find no property, and the role would be skipped instead of compared.
            QString name = it.key() == "inverseOnSurface" ? QStringLiteral("onInverseSurface") : it.key();
            const int index = meta.indexOfProperty(name.toUtf8().constData());
            // A key with no property of that name is passed over silently; the count after the
            // loop is what notices if a role drops out this way.
            if (index < 0) continue;
            const QColor mine = meta.property(index).readOnGadget(&s).value<QColor>();
            // QColor::name() gives #rrggbb without the alpha, so the opacity of a role is not part
            // of this comparison.
            EXPECT_EQ(mine.name().toLower(), it.value().toString()) << name.toStdString();
            ++compared;
        }
        // Guards the lookup by name: renaming or removing a property of ColorScheme would
        // otherwise shrink the comparison and still pass.
        EXPECT_EQ(compared, 34);
    }
}

TEST(Themes, StoredThemeMode)
{
    using M = ThemeSettings::ThemeMode;
    EXPECT_EQ(ThemeSettings::parseThemeMode(""), M::System);
    EXPECT_EQ(ThemeSettings::parseThemeMode("system"), M::System);
    EXPECT_EQ(ThemeSettings::parseThemeMode("light"), M::Light);
    EXPECT_EQ(ThemeSettings::parseThemeMode("dark"), M::Dark);
    // Matching is case-sensitive, and an unknown word gives no value rather than System. That lets
    // a caller tell an unreadable setting from a choice of System and keep the mode in force.
    EXPECT_FALSE(ThemeSettings::parseThemeMode("Dark").has_value());
    EXPECT_FALSE(ThemeSettings::parseThemeMode("night").has_value());

    ThemeSettings &s = ThemeSettings::instance();
    // Reset first as well as last: a failed ASSERT returns from a test at once, so its closing
    // reset may not have run.
    s.reset();
    // After a reset the mode follows the platform, so a dark platform alone gives dark. An
    // explicit mode then wins in both directions: Light on a dark platform, Dark on a light one.
    s.setPlatformDark(true);
    EXPECT_TRUE(s.dark());
    s.setThemeMode(M::Light);
    EXPECT_FALSE(s.dark());
    s.setThemeMode(M::Dark);
    s.setPlatformDark(false);
    EXPECT_TRUE(s.dark());
    s.reset();
}

TEST(Themes, StoredPreferenceDecidesTheMode)
{
    // Declared before the preferences, so it is destroyed after them and is in place for each
    // write below.
    test_env::Sandbox sandbox;
    ThemeSettings &s = ThemeSettings::instance();
    s.reset();
    SharedPreferenceManager prefs;
    prefs.setString("themeMode", QString("dark"));
    // The preference is not watched here: writing it changes nothing until reloadStoredMode() is
    // called. The result tells whether the stored value could be used, and false leaves the mode
    // alone.
    EXPECT_TRUE(s.reloadStoredMode());
    EXPECT_EQ(s.themeMode(), ThemeSettings::ThemeMode::Dark);
    prefs.setString("themeMode", QString("Light")); // other letter case: the mode in force stays
    EXPECT_FALSE(s.reloadStoredMode());
    EXPECT_EQ(s.themeMode(), ThemeSettings::ThemeMode::Dark);
    // With nullopt in place of a string the reload succeeds again and the mode returns to System.
    prefs.setString("themeMode", std::nullopt);
    EXPECT_TRUE(s.reloadStoredMode());
    EXPECT_EQ(s.themeMode(), ThemeSettings::ThemeMode::System);
    s.reset();
}

TEST(Themes, TextScaleFloor)
{
    ThemeSettings &s = ThemeSettings::instance();
    s.reset();
    // The application's scale is the device's, but not below 1.0: 0.85 is raised to 1.0, and 1.3
    // passes through.
    s.setDeviceTextScale(0.85);
    EXPECT_DOUBLE_EQ(s.textScale(), 1.0);
    s.setDeviceTextScale(1.3);
    EXPECT_DOUBLE_EQ(s.textScale(), 1.3);
    s.reset();
}

// How the scope tests start: the light theme, the desktop's text at 85 %.
static ThemeSettings &lightWithDesktopScaleBelowOne()
{
    // 0.85 is chosen because it lies below the floor: the application's scale reads 1.0 while the
    // system's reads 0.85, so a test can tell which of the two an item sees. At 1.0 or above they
    // would be equal. The caller must reset the settings when it is done.
    ThemeSettings &settings = ThemeSettings::instance();
    settings.reset();
    settings.setThemeMode(ThemeSettings::ThemeMode::Light);
    settings.setDeviceTextScale(0.85);
    return settings;
}

TEST(ThemeScopes, ForcedDarkSubtreeAndSystemTextScale)
{
    // The settings are fixed before the scene loads, so the bindings are first evaluated against a
    // known theme and scale.
    ThemeSettings &settings = lightWithDesktopScaleBelowOne();
    QmlWindow w(R"(
        import QtQuick
        import QtQuick.Templates as T
        import Zolvani
        Item {
            Text { objectName: "outside"; color: AppColors.textPrimary; property real seenScale: AppTheme.textScale }
            Item {
                objectName: "panel"
                AppTheme.forced: AppTheme.Dark
                Item { Text { objectName: "inside"; color: AppColors.textPrimary } }
                T.Popup { objectName: "panelPopup"; contentItem: Text { objectName: "inPopup"; color: AppColors.textPrimary } }
            }
            SystemTextScale { Text { objectName: "systemScaled"; property real seenScale: AppTheme.textScale } }
        })");
    ASSERT_TRUE(w.root);
    auto color = [&](const char *name) { return w.find<QQuickItem>(name)->property("color").value<QColor>().rgba(); };
    // Returns the scale an item sees, not a size in pixels.
    auto px = [&](const char *name) { return w.find<QQuickItem>(name)->property("seenScale").toDouble(); };
    EXPECT_EQ(color("outside"), 0xFF16140Fu);
    EXPECT_EQ(color("inside"), 0xFFF5F3EEu);
    EXPECT_DOUBLE_EQ(px("outside"), 1.0);
    EXPECT_DOUBLE_EQ(px("systemScaled"), 0.85);

    // The popup's content follows the place that declared it.
    QObject *popup = w.root->findChild<QObject *>("panelPopup");
    ASSERT_TRUE(popup);
    // An open popup's content sits in the window's overlay, outside the panel's visual tree.
    // Following parent items from there would not meet the forced panel, so the dark theme has to
    // come from the popup's declaration.
    QMetaObject::invokeMethod(popup, "open");
    auto *inPopup = popup->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(inPopup);
    EXPECT_EQ(inPopup->property("color").value<QColor>().rgba(), 0xFFF5F3EEu);

    // The application's theme changes flow down; the forced panel stays dark.
    settings.setThemeMode(ThemeSettings::ThemeMode::Dark);
    EXPECT_EQ(color("outside"), 0xFFF5F3EEu);
    EXPECT_EQ(color("inside"), 0xFFF5F3EEu);
    settings.setThemeMode(ThemeSettings::ThemeMode::Light);
    EXPECT_EQ(color("outside"), 0xFF16140Fu);

    // Above the floor the two scales agree, so SystemTextScale makes no difference at 1.3.
    settings.setDeviceTextScale(1.3);
    EXPECT_DOUBLE_EQ(px("outside"), 1.3);
    EXPECT_DOUBLE_EQ(px("systemScaled"), 1.3);
    settings.reset();
}

// Only the top of a window listens to the settings; every scope below hears
// of a change from the one above, however deep, and an item out of any tree
// reads the settings as they are when it is asked and follows its new place.
TEST(ThemeScopes, ChangesReachDeepItemsAndItemsMovedOrLeftOutOfTheTree)
{
    ThemeSettings &settings = lightWithDesktopScaleBelowOne();
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item {
            Item { Item { Item {
                Text { objectName: "deep"; color: AppColors.textPrimary; property bool calm: AppTheme.reduceMotion }
            } } }
            Item { objectName: "panel"; AppTheme.forced: AppTheme.Dark }
            Text { objectName: "mover"; color: AppColors.textPrimary }
            SystemTextScale { Item { Text { objectName: "systemScaled"; property real seenScale: AppTheme.textScale } } }
        })");
    ASSERT_TRUE(w.root);
    auto *deep = w.find<QQuickItem>("deep");
    auto *mover = w.find<QQuickItem>("mover");
    auto *panel = w.find<QQuickItem>("panel");
    ASSERT_TRUE(deep && mover && panel);
    auto color = [](QQuickItem *item) { return item->property("color").value<QColor>().rgba(); };
    // These hide the contexts of the same names at the top of the file: here they are the two
    // values of textPrimary that the items are compared with.
    constexpr QRgb light = 0xFF16140Fu, dark = 0xFFF5F3EEu;

    // A third setting takes the same route down as the theme and the scale. It is switched both
    // ways, so a value that is raised once and then stuck would fail.
    settings.setReduceMotion(true);
    EXPECT_TRUE(deep->property("calm").toBool());
    settings.setReduceMotion(false);
    EXPECT_FALSE(deep->property("calm").toBool());
    settings.setThemeMode(ThemeSettings::ThemeMode::Dark);
    EXPECT_EQ(color(deep), dark);
    settings.setThemeMode(ThemeSettings::ThemeMode::Light);
    EXPECT_EQ(color(deep), light);

    // The desktop's scale moves below 1.0, where the application's own stays.
    settings.setDeviceTextScale(0.9);
    EXPECT_DOUBLE_EQ(w.find<QQuickItem>("systemScaled")->property("seenScale").toDouble(), 0.9);

    // Out of the tree while the theme changes, then into a dark panel and out to a light place.
    QQuickItem *home = mover->parentItem();
    // Clears only the visual parent; the item is still owned by its QObject parent and stays
    // alive.
    mover->setParentItem(nullptr);
    settings.setThemeMode(ThemeSettings::ThemeMode::Dark);
    // Asks the scope directly instead of reading the color property, since a binding on a detached
    // item need not have run again yet.
    EXPECT_TRUE(ThemeScope::isDarkAt(mover));
    settings.setThemeMode(ThemeSettings::ThemeMode::Light);
    EXPECT_FALSE(ThemeScope::isDarkAt(mover));
    // Being placed must refresh the bindings by itself: no setting changes between this move and
    // the check, only the item's place.
    mover->setParentItem(panel);
    EXPECT_EQ(color(mover), dark);
    mover->setParentItem(home);
    EXPECT_EQ(color(mover), light);
    // After the moves the item must still be connected to its new surroundings, not just correct
    // at the moment it was placed.
    settings.setThemeMode(ThemeSettings::ThemeMode::Dark);
    EXPECT_EQ(color(mover), dark);
    settings.reset();
}

// A setting changed and changed back while an item is out of the tree
// leaves what its scope resolved last as it was; what was read in between
// (a binding that ran again for another reason, an item made below it) saw
// the change, and is told once the item is placed.
TEST(ThemeScopes, WhatWasReadOutOfTheTreeFollowsThePlaceItComesTo)
{
    ThemeSettings &settings = ThemeSettings::instance();
    struct Case {
        const char *name;
        // Each undo returns to the exact state in which the scene was loaded, so comparing the
        // values before and after shows no difference. Only a record of what was read in between
        // can reveal that something is stale.
        std::function<void()> change, undo;
    } cases[] = {
        {"theme", [&] { settings.setThemeMode(ThemeSettings::ThemeMode::Dark); },
         [&] { settings.setThemeMode(ThemeSettings::ThemeMode::Light); }},
        {"text scale", [&] { settings.setDeviceTextScale(1.4); }, [&] { settings.setDeviceTextScale(1.0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.reset();
        settings.setThemeMode(ThemeSettings::ThemeMode::Light);
        QmlWindow w(R"(
            import QtQuick
            import Zolvani
            Item {
                Item { objectName: "home" }
                Text {
                    objectName: "mover"
                    property bool strong: false
                    color: strong ? AppColors.textPrimary : AppColors.textSecondary
                    font.pixelSize: (strong ? 14 : 12) * AppTheme.textScale
                    Loader {
                        objectName: "later"
                        active: false
                        sourceComponent: Text { color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale }
                    }
                }
            })");
        ASSERT_TRUE(w.root);
        auto *mover = w.find<QQuickItem>("mover");
        auto *later = w.find<QQuickItem>("later");
        ASSERT_TRUE(mover && later);
        // The order is the point: detach, change, read, undo, then place. Switching strong makes
        // the mover's colour and font bindings run again, and activating the Loader makes a new
        // item below it, both while the change is in force. In the text scale case each computes
        // 14 × 1.4 = 19.6, and must be back at 14 once placed.
        mover->setParentItem(nullptr);
        c.change();
        mover->setProperty("strong", true);
        later->setProperty("active", true);
        c.undo();
        mover->setParentItem(w.find<QQuickItem>("home"));
        // Fetched after placing; it is the item that was created while its parent was out of the
        // tree, so it has never seen the original settings.
        auto *made = later->property("item").value<QQuickItem *>();
        ASSERT_TRUE(made);
        for (QQuickItem *item : {mover, made}) {
            EXPECT_EQ(item->property("color").value<QColor>().rgba(), 0xFF16140Fu);
            EXPECT_EQ(item->property("font").value<QFont>().pixelSize(), 14);
        }
    }
    settings.reset();
}

TEST(ThemeScopes, ColorsFromCppFollowThePlace)
{
    ThemeSettings::instance().reset();
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item { Item { objectName: "side"; AppTheme.forced: AppTheme.Dark; Item { objectName: "deep" } } Item { objectName: "plain" } })");
    // The deep item forces nothing itself, so its context must come from the parent; the plain
    // item beside that parent must not be affected.
    EXPECT_TRUE(ThemeContext::of(w.find<QQuickItem>("deep")).dark);
    EXPECT_FALSE(ThemeContext::of(w.find<QQuickItem>("plain")).dark);
    EXPECT_EQ(AppColors::textPrimary(ThemeContext::of(w.find<QQuickItem>("deep"))).rgba(), 0xFFF5F3EEu);
    ThemeSettings::instance().reset();
}

// Every element that names no family is drawn in the theme's family, and
// text in Poppins falls back to Mukta rather than to a system face.
TEST(Fonts, TheThemeFamilyIsTheDefaultOfEveryScreen)
{
    // The result is not used; the call makes sure that the singleton exists before the
    // application's font is read.
    ThemeSettings::instance();
    EXPECT_EQ(QGuiApplication::font().families().value(0), AppFonts::poppins());
    EXPECT_TRUE(QFont::substitutes(AppFonts::poppins()).contains(AppFonts::mukta(), Qt::CaseInsensitive));
    QmlWindow w(R"(
        import QtQuick
        import QtQuick.Controls
        Item {
            Text { objectName: "plainText"; text: "Log in" }
            Label { objectName: "label"; text: "Mobile number" }
            TextField { objectName: "field"; text: "98765" }
        })");
    for (const char *name : {"plainText", "label", "field"}) {
        auto *item = w.find<QQuickItem>(name);
        ASSERT_TRUE(item) << name;
        const QFont font = item->property("font").value<QFont>();
        // QFontInfo reports the font that was actually matched, not the one requested, so a silent
        // substitution would show up here.
        EXPECT_EQ(QFontInfo(font).family(), AppFonts::poppins()) << name;
    }
}

TEST(Fonts, BundledFamiliesLoadWithTheirScripts)
{
    const QStringList families = AppFonts::load();
    for (const QString &f : {AppFonts::poppins(), AppFonts::mukta(), AppFonts::iconsFilled(), AppFonts::iconsRound(),
                             AppFonts::iconsOutlined()})
        EXPECT_TRUE(families.contains(f)) << f.toStdString();

    // One file per weight holds every script, so mixed texts stay in the family.
    QFile poppins(":/assets/fonts/Poppins_700Bold.ttf");
    ASSERT_TRUE(poppins.open(QIODevice::ReadOnly));
    // A QRawFont made from the file's bytes has no fallback fonts, so supportsCharacter answers
    // for this file alone. Through a QFont, another family could supply the missing glyph and hide
    // the gap.
    const QRawFont bold(poppins.readAll(), 16);
    EXPECT_TRUE(bold.supportsCharacter(QChar(0x20B9))); // rupee sign
    EXPECT_TRUE(bold.supportsCharacter(QChar(0x0915))); // Devanagari ka
    QFile mukta(":/assets/fonts/Mukta_400Regular.ttf");
    ASSERT_TRUE(mukta.open(QIODevice::ReadOnly));
    const QRawFont regular(mukta.readAll(), 16);
    EXPECT_TRUE(regular.supportsCharacter(QChar(0x0915)));
    EXPECT_TRUE(regular.supportsCharacter(QChar('A')));
    // Covers the nine standard weights, including the 900 that displayLarge uses; none of them may
    // resolve to another family.
    for (int weight : {100, 200, 300, 400, 500, 600, 700, 800, 900}) {
        QFont f(AppFonts::poppins());
        f.setWeight(QFont::Weight(weight));
        EXPECT_EQ(QFontInfo(f).family(), AppFonts::poppins()) << weight;
    }
}
