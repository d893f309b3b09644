// The glass look, the quality tiers and how a quality clamps a look.
#include "glass_looks.h"
#include "liquid_glass_quality.h"
#include "liquid_glass_scope.h"

#include <gtest/gtest.h>

namespace {

// Checks the glass settings as plain values, then how a quality limits them, and last how a
// quality reaches an item. Looks are blended between a clear and a frosted end by an amount from 0
// to 1, and apply() on a quality returns a limited copy of a look. Further tests cover tier names,
// shadows by elevation and the cap by processor count. The last test builds a small item tree and
// moves it between scopes to see its context follow. Most expected numbers can be worked out from
// the two end looks.
void expectSameLook(const LiquidGlassSettings &a, const LiquidGlassSettings &b)
{
    EXPECT_DOUBLE_EQ(a.blur, b.blur);
    EXPECT_DOUBLE_EQ(a.magnification, b.magnification);
    EXPECT_DOUBLE_EQ(a.thickness, b.thickness);
    EXPECT_DOUBLE_EQ(a.refraction, b.refraction);
    EXPECT_DOUBLE_EQ(a.chromaticAberration, b.chromaticAberration);
    EXPECT_DOUBLE_EQ(a.lightAngle, b.lightAngle);
    EXPECT_DOUBLE_EQ(a.lightIntensity, b.lightIntensity);
    EXPECT_DOUBLE_EQ(a.saturation, b.saturation);
    EXPECT_EQ(a.tint, b.tint);
    EXPECT_DOUBLE_EQ(a.glaze, b.glaze);
    EXPECT_EQ(a.shadow, b.shadow);
    // The checks above name the field that differs; this one tests the type's own equality on the
    // same pair.
    EXPECT_EQ(a, b);
}

} // namespace

TEST(GlassLook, FrostAmountIsClampedToTheTwoLooks)
{
    for (auto brightness : {light, dark}) {
        // Amounts outside the range act as its ends: -1 gives the clear look and 2 the frosted
        // one, field for field.
        expectSameLook(LiquidGlassSettings::frost(-1, brightness), LiquidGlassSettings::clearLook(brightness));
        expectSameLook(LiquidGlassSettings::frost(2, brightness), LiquidGlassSettings::frostedLook(brightness));
    }
}

TEST(GlassLook, HalfFrostIsHalfwayBetweenTheLooks)
{
    const LiquidGlassSettings s = LiquidGlassSettings::frost(0.5, light);
    // The light frosted look has a blur of 22, so half the way from 0 is 11. Magnification runs
    // the other way, from 1.18 when clear down to 1, with 1.09 in the middle.
    EXPECT_DOUBLE_EQ(s.blur, 11);
    EXPECT_DOUBLE_EQ(s.refraction, 11);
    EXPECT_DOUBLE_EQ(s.magnification, 1.09);
    EXPECT_DOUBLE_EQ(s.glaze, 0.06);
    // The shadow is optional, so it must be present before its fields are read. It is blended
    // along with the rest.
    ASSERT_TRUE(s.shadow);
    EXPECT_DOUBLE_EQ(s.shadow->dy, 7);
    EXPECT_DOUBLE_EQ(s.shadow->blurRadius, 22);
}

TEST(GlassLook, DefaultFrostInLightModeHasAHalfTransparentWhiteTint)
{
    const LiquidGlassSettings s = LiquidGlassSettings::frost(0.6, light);
    // Full frost has a white tint of alpha 194 of 255. At 0.6 that is 116.4 / 255 = 0.456, and the
    // tolerance is tight enough to fail if the alpha were rounded to a whole 8-bit step.
    EXPECT_NEAR(s.tint.alphaF(), 0.6 * 194 / 255.0, 1e-4);
    EXPECT_EQ(s.tint.red(), 255);
    // 0.6 of the frosted blur of 22.
    EXPECT_DOUBLE_EQ(s.blur, 13.2);
}

TEST(GlassLook, DarkLooksDifferInTintGlazeAndShadow)
{
    const LiquidGlassSettings frosted = LiquidGlassSettings::frostedLook(dark);
    // fromRgba takes the alpha in the top byte, so 0xBF is the opacity and 1C1C1E the colour.
    EXPECT_EQ(frosted.tint, QColor::fromRgba(0xBF1C1C1E));
    EXPECT_DOUBLE_EQ(frosted.glaze, 0.03);
    EXPECT_EQ(frosted.shadow->color, QColor::fromRgba(0x52000000));
    // Clear shadows are black in both themes, but much stronger in the dark one: alpha 0x40
    // against 0x14.
    EXPECT_EQ(LiquidGlassSettings::clearLook(dark).shadow->color, QColor::fromRgba(0x40000000));
    EXPECT_EQ(LiquidGlassSettings::clearLook(light).shadow->color, QColor::fromRgba(0x14000000));
}

TEST(GlassLook, LerpAtTheEndsReturnsTheArgumentsThemselves)
{
    LiquidGlassSettings a = LiquidGlassSettings::clearLook(light);
    a.shadow.reset(); // a shadow-less end must stay shadow-less
    const LiquidGlassSettings b = LiquidGlassSettings::frostedLook(dark);
    expectSameLook(LiquidGlassSettings::lerp(a, b, 0), a);
    // A position below 0 is held at 0 instead of extrapolating past the first look.
    expectSameLook(LiquidGlassSettings::lerp(a, b, -3), a);
    expectSameLook(LiquidGlassSettings::lerp(a, b, 1), b);
}

TEST(GlassLook, EqualityAndHashCoverEveryField)
{
    const LiquidGlassSettings base = LiquidGlassSettings::frost(0.6, light);
    // Equal values must hash alike. The reverse is not checked, because unequal values may share a
    // hash.
    EXPECT_EQ(qHash(base), qHash(LiquidGlassSettings::frost(0.6, light)));
    LiquidGlassSettings other = base;
    other.thickness += 1;
    EXPECT_NE(base, other);
    // Starting again from the base leaves one difference per check, so a failure points at one
    // field.
    other = base;
    // Shadows are compared by content, and below a missing shadow differs from a present one.
    other.shadow->dy += 1;
    EXPECT_NE(base, other);
    other = base;
    other.shadow.reset();
    EXPECT_NE(base, other);
}

TEST(GlassLook, CopyWithKeepsThicknessLightAndShadow)
{
    const LiquidGlassSettings base = LiquidGlassSettings::clearLook(light);
    LiquidGlassSettings::Changes changes;
    // Only blur and tint are set. Fields left unset in the changes keep the base value, as
    // refraction shows at the end.
    changes.blur = 5;
    changes.tint = QColor(Qt::red);
    const LiquidGlassSettings s = base.copyWith(changes);
    EXPECT_DOUBLE_EQ(s.blur, 5);
    EXPECT_EQ(s.tint, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(s.thickness, base.thickness);
    EXPECT_DOUBLE_EQ(s.lightAngle, base.lightAngle);
    EXPECT_EQ(s.shadow, base.shadow);
    EXPECT_DOUBLE_EQ(s.refraction, base.refraction);
}

TEST(GlassTiers, OrderAndNames)
{
    // Tiers are compared with < and so must run from weakest to strongest.
    EXPECT_LT(LiquidGlassTier::minimal, LiquidGlassTier::low);
    EXPECT_LT(LiquidGlassTier::high, LiquidGlassTier::ultra);
    for (const char *name : {"minimal", "low", "medium", "high", "ultra"})
        EXPECT_EQ(tierName(*tierNamed(QString::fromLatin1(name))), QLatin1String(name));
    // Names match by exact case, so "Ultra" is not a tier.
    EXPECT_FALSE(tierNamed(QStringLiteral("Ultra")));
    EXPECT_FALSE(tierNamed(QString()));
}

TEST(GlassQuality, MinimalQualityMakesTheFrostedLookOpaqueWithoutEffects)
{
    const QColor page(0xF2, 0xF2, 0xF7);
    // Gives the page as the solid colour for both brightnesses.
    const LiquidGlassQuality minimal = LiquidGlassQuality::minimal().copyWith(page, page);
    const LiquidGlassSettings look = LiquidGlassSettings::frost(0.6, light);
    const LiquidGlassSettings s = minimal.apply(look, page);

    EXPECT_EQ(s.tint.alphaF(), 1.0f);
    // White at alpha 0.456 laid over the page: red is 242 + 13 * 0.456 = 247.9, or F8, and blue is
    // 247 + 8 * 0.456 = 250.7, or FB. The result is opaque, so nothing of the backdrop shows
    // through.
    EXPECT_EQ(s.tint.name(QColor::HexArgb), QLatin1String("#fff8f8fb"));
    EXPECT_EQ(s.blur, 0);
    EXPECT_EQ(s.refraction, 0);
    EXPECT_EQ(s.chromaticAberration, 0);
    // One is the neutral magnification, where the other switched-off effects use zero.
    EXPECT_EQ(s.magnification, 1.0);
    // The rest of the look is untouched.
    EXPECT_EQ(s.shadow, look.shadow);
    EXPECT_EQ(s.lightIntensity, look.lightIntensity);
    EXPECT_EQ(s.glaze, look.glaze);
}

TEST(GlassQuality, CompositingWhiteOverThePageGivesALighterPage)
{
    const QColor page(0xF2, 0xF2, 0xF7);
    // This quality has no solid colour set by the test; the page passed to apply() is what the
    // tint is laid over.
    const LiquidGlassSettings s =
        LiquidGlassQuality::minimal().apply(LiquidGlassSettings::frost(0.6, light), page);
    const qreal a = 0.6 * 194 / 255.0;
    // Ordinary source-over blending: white contributes a and the page the remaining 1 - a, so red
    // is about 0.972.
    EXPECT_NEAR(s.tint.redF(), a + (0xF2 / 255.0) * (1 - a), 1e-3);
    EXPECT_NEAR(s.tint.blueF(), a + (0xF7 / 255.0) * (1 - a), 1e-3);
}

TEST(GlassQuality, UnrestrictedQualityChangesNothingButTheAberrationCap)
{
    const LiquidGlassQuality unrestricted = LiquidGlassQuality::unrestricted();
    for (qreal amount : {0.0, 0.3, 0.6, 1.0}) {
        const LiquidGlassSettings look = LiquidGlassSettings::frost(amount, dark);
        // The result must equal the input as a whole, so no field may be rewritten even slightly.
        EXPECT_EQ(unrestricted.apply(look), look) << amount;
    }
    LiquidGlassSettings::Changes changes;
    changes.chromaticAberration = 1.5;
    const LiquidGlassSettings strong = LiquidGlassSettings::clearLook(light).copyWith(changes);
    // Aberration is held to at most 1 even here, so 1.5 comes back as 1.0.
    EXPECT_EQ(unrestricted.apply(strong).chromaticAberration, 1.0);
}

TEST(GlassQuality, TintFloorKeepsTheColourChannels)
{
    LiquidGlassQuality floored = LiquidGlassQuality::unrestricted();
    floored.minTintOpacity = 0.3;
    LiquidGlassSettings::Changes changes;
    changes.tint = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.1f);
    const LiquidGlassSettings look = LiquidGlassSettings::clearLook(light).copyWith(changes);

    const QColor tint = floored.apply(look).tint;
    // An alpha of 0.1 is raised to the floor of 0.3, while red and blue keep their values, so the
    // colour is not blended with anything.
    EXPECT_NEAR(tint.alphaF(), 0.3, 1e-4);
    EXPECT_NEAR(tint.redF(), 0.2, 1e-4);
    EXPECT_NEAR(tint.blueF(), 0.6, 1e-4);
    // No page is passed, yet the minimal quality must still return an opaque tint.
    EXPECT_EQ(LiquidGlassQuality::minimal().apply(look).tint.alphaF(), 1.0f);
}

TEST(GlassQuality, MagnificationScaleShrinksTheExcessOverOne)
{
    LiquidGlassQuality half = LiquidGlassQuality::unrestricted();
    half.magnificationScale = 0.5;
    // Only the part above 1 is scaled: 1 + 0.18 * 0.5 = 1.09. Scaling the whole factor would
    // shrink the picture below its natural size.
    EXPECT_DOUBLE_EQ(half.apply(LiquidGlassSettings::clearLook(light)).magnification, 1.09);
}

TEST(GlassQuality, NaNCapLeavesTheValue)
{
    LiquidGlassQuality odd = LiquidGlassQuality::unrestricted();
    // Comparisons with NaN are false, so such a cap must not limit the blur or spread into it: 22
    // stays 22.
    odd.maxBlur = std::numeric_limits<qreal>::quiet_NaN();
    EXPECT_EQ(odd.apply(LiquidGlassSettings::frostedLook(light)).blur, 22);
}

TEST(GlassQuality, QualitiesDifferingOnlyInSolidColourAreUnequal)
{
    const LiquidGlassQuality a = LiquidGlassQuality::minimal();
    // nullopt leaves the dark solid colour as it was; only the light one changes, and that alone
    // makes the qualities unequal.
    const LiquidGlassQuality b = a.copyWith(QColor(Qt::white), std::nullopt);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, LiquidGlassQuality::minimal());
    EXPECT_EQ(qHash(a), qHash(LiquidGlassQuality::minimal()));
    EXPECT_EQ(a.toString(), QStringLiteral("LiquidGlassQuality(minimal)"));
    EXPECT_EQ(LiquidGlassQuality::unrestricted().toString(), QStringLiteral("LiquidGlassQuality(ultra)"));
}

TEST(GlassElevation, ShadowGrowsWithElevationAndIsCapped)
{
    struct Row {
        GlassBrightness brightness;
        qreal elevation;
        qreal opacity;
        qreal dy;
        qreal blur;
    };
    // Offset and blur grow in step with elevation, at 0.75 and 2.5 times: 6 gives 4.5 and 15. The
    // opacities fit 0.05 + 0.009 per unit in light and 0.3 + 0.02 in dark until the caps of 0.22
    // and 0.6 hold them at 40. Offset and blur are not capped there.
    const Row rows[] = {
        {light, 6, 0.104, 4.5, 15}, {dark, 6, 0.42, 4.5, 15},  {light, 10, 0.14, 7.5, 25},
        {dark, 10, 0.5, 7.5, 25},   {light, 40, 0.22, 30, 100}, {dark, 40, 0.6, 30, 100},
    };
    for (const Row &row : rows) {
        const auto shadow = LiquidGlassElevation::shadowFor(row.brightness, row.elevation);
        ASSERT_TRUE(shadow) << row.elevation;
        EXPECT_NEAR(shadow->color.alphaF(), row.opacity, 1e-4) << row.elevation;
        EXPECT_EQ(shadow->color.rgb() & 0xFFFFFF, 0u);
        EXPECT_DOUBLE_EQ(shadow->dx, 0);
        EXPECT_DOUBLE_EQ(shadow->dy, row.dy);
        EXPECT_DOUBLE_EQ(shadow->blurRadius, row.blur);
        EXPECT_DOUBLE_EQ(shadow->spreadRadius, 0);
    }
    // Zero or negative elevation gives no shadow at all, not a transparent one.
    EXPECT_FALSE(LiquidGlassElevation::shadowFor(light, 0));
    EXPECT_FALSE(LiquidGlassElevation::shadowFor(dark, -4));
}

TEST(GlassDeviceHints, CapFollowsTheProcessorCount)
{
    EXPECT_EQ(LiquidGlassDeviceHints::capFor(4), LiquidGlassTier::medium);
    EXPECT_EQ(LiquidGlassDeviceHints::capFor(1), LiquidGlassTier::medium);
    EXPECT_EQ(LiquidGlassDeviceHints::capFor(8), LiquidGlassTier::ultra);
    // An unknown processor count does not lower the cap.
    EXPECT_EQ(LiquidGlassDeviceHints::capFor(std::nullopt), LiquidGlassTier::ultra);

    LiquidGlassDeviceHints::setProcessorCountForTesting([] { return std::optional<int>(4); });
    EXPECT_EQ(LiquidGlassDeviceHints{}.cap(), LiquidGlassTier::medium);
    // The provider is static, so it is removed before other tests run.
    LiquidGlassDeviceHints::setProcessorCountForTesting({});
}

// The markers hand quality, brightness and solid colour down the item tree,
// and follow an item that is moved under another scope after creation.
TEST(GlassContext, FollowsScopesAndSolidSurfacesAcrossReparenting)
{
    LiquidGlassQualityScope outer;
    outer.setQuality(LiquidGlassQuality::minimal());
    outer.setDark(true);
    LiquidGlassQualityScope other;
    QQuickItem page;
    LiquidGlassSolidSurface solid(&page);
    solid.setColor(QColor(Qt::red));
    // The items live on the stack and are destroyed in reverse order, so children go before their
    // parents.
    QQuickItem leaf(&solid);

    LiquidGlassContext *context = LiquidGlassContext::of(&leaf);
    // Outside a scope the context falls back to the unrestricted quality and light brightness,
    // while the solid surface above the leaf is already found.
    EXPECT_EQ(context->quality(), LiquidGlassQuality::unrestricted());
    EXPECT_FALSE(context->dark());
    EXPECT_EQ(context->solidColor(), QColor(Qt::red));

    int qualityChanges = 0;
    QObject::connect(context, &LiquidGlassContext::qualityChanged, [&] { ++qualityChanges; });
    // An ancestor is moved, not the leaf, so the context has to notice changes higher up the tree.
    // The move must signal the new quality once.
    page.setParentItem(&outer);
    EXPECT_EQ(context->quality(), LiquidGlassQuality::minimal());
    EXPECT_TRUE(context->dark());
    EXPECT_EQ(qualityChanges, 1);

    // An equal quality is no change.
    outer.setQuality(LiquidGlassQuality::minimal());
    EXPECT_EQ(qualityChanges, 1);
    // Still minimal, but the solid colours differ, and that counts as a change.
    outer.setQuality(LiquidGlassQuality::minimal().copyWith(QColor(Qt::white), QColor(Qt::black)));
    EXPECT_EQ(qualityChanges, 2);

    // An inactive surface stays in the tree but is treated as absent.
    solid.setActive(false);
    EXPECT_FALSE(context->onSolidSurface());
    solid.setActive(true);
    solid.setColor(QColor(Qt::blue));
    EXPECT_EQ(context->solidColor(), QColor(Qt::blue));

    page.setParentItem(&other);
    EXPECT_EQ(context->quality(), LiquidGlassQuality::unrestricted());
    EXPECT_FALSE(context->dark());
    // Takes the page out of the scope before the stack objects are destroyed.
    page.setParentItem(nullptr);
}
