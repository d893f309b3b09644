// The glass surface: which road it takes, what it paints, and how the solid
// road looks on screen.
#include "glass_scene.h"
#include "liquid_glass_painters.h"
#include "liquid_glass_scope.h"
#include "liquid_glass_shader.h"
#include "liquid_glass_surface.h"

#include <gtest/gtest.h>

namespace {

using Plan = LiquidGlassSurfacePlan;

// Fills in the three values these tests share and leaves the rest of the input at its defaults; a
// test then sets the fields it is about, such as shaderReady or elevation.
Plan::Input input(const LiquidGlassSettings &settings, const LiquidGlassQuality &quality,
                  GlassBrightness brightness = light)
{
    Plan::Input in;
    in.settings = settings;
    in.quality = quality;
    in.brightness = brightness;
    return in;
}

} // namespace

TEST(GlassSurfacePlan, MinimalQualityTakesTheSolidRoadOverThePageColour)
{
    const QColor page(0x12, 0x12, 0x14);
    const LiquidGlassQuality quality = LiquidGlassQuality::minimal().copyWith(page, page);
    Plan::Input in = input(LiquidGlassSettings::frost(0.6, dark), quality, dark);
    // Program and backdrop are both on offer, so it is the quality that forces the solid road
    // here, not something lacking.
    in.shaderReady = true;
    in.backdropAvailable = true;
    const Plan plan = Plan::make(in);
    EXPECT_EQ(plan.road, LiquidGlassRoad::solid);
    EXPECT_FALSE(plan.lens);
    EXPECT_EQ(plan.over, page);
    // The expected tint has alpha ff and channels raised from the page's 12, 12, 14 to 3f, 3f, 41:
    // the result is a single opaque colour, so nothing behind the surface can show.
    EXPECT_EQ(plan.settings.tint.name(QColor::HexArgb), QLatin1String("#ff3f3f41"));
    // Blur 0 and magnification 1 are the values that change nothing, as there is no backdrop left
    // to treat on this road.
    EXPECT_EQ(plan.settings.blur, 0);
    EXPECT_EQ(plan.settings.magnification, 1);
}

TEST(GlassSurfacePlan, SolidInsideSolidBlendsOverTheOuterSurface)
{
    Plan::Input in = input(LiquidGlassSettings::frost(0.6), LiquidGlassQuality::minimal());
    // With an enclosing solid colour set, that colour becomes the base of the blend in place of
    // the quality's own.
    in.enclosingSolid = QColor(Qt::red);
    EXPECT_EQ(Plan::make(in).over, QColor(Qt::red));
}

TEST(GlassSurfacePlan, ShadowsByElevationAndPress)
{
    struct Row {
        const char *name;
        // An absent elevation and 0.0 are different cases: the first keeps the look's own shadow,
        // the second asks for none.
        std::optional<qreal> elevation;
        bool sunken;
        GlassBrightness brightness;
        bool dropShadow;
    };
    const Row rows[] = {
        {"no elevation uses the look's shadow", std::nullopt, false, light, true},
        {"elevation 0 removes it", 0.0, false, light, false},
        {"elevation 6", 6.0, false, dark, true},
        {"sunken light", 6.0, true, light, false},
        {"sunken dark", 6.0, true, dark, false},
    };
    const LiquidGlassSettings look = LiquidGlassSettings::frost(0.6);
    for (const Row &row : rows) {
        Plan::Input in = input(look, LiquidGlassQuality::minimal(), row.brightness);
        in.elevation = row.elevation;
        in.sunken = row.sunken;
        const Plan plan = Plan::make(in);
        EXPECT_EQ(plan.dropShadow.has_value(), row.dropShadow) << row.name;
        // A sunken surface trades its drop shadow for an inner one, even when an elevation of 6 is
        // given with it.
        EXPECT_EQ(plan.innerShadow, row.sunken) << row.name;
        if (!row.elevation && row.dropShadow) EXPECT_EQ(plan.dropShadow, look.shadow) << row.name;
        if (row.elevation && row.dropShadow)
            EXPECT_EQ(plan.dropShadow, LiquidGlassElevation::shadowFor(row.brightness, *row.elevation));
        // Checked on every row, sunken or not, because the colour follows brightness alone.
        // fromRgba keeps the alpha byte (0x80 is about 50 %, 0x2E about 18 %), which the plain
        // QColor(QRgb) constructor would drop.
        EXPECT_EQ(plan.innerShadowColor,
                  QColor::fromRgba(row.brightness == dark ? 0x80000000 : 0x2E000000)) << row.name;
    }
}

TEST(GlassSurfacePlan, ShaderRoadNeedsTheProgramAndReachesBeyondTheSurface)
{
    Plan::Input in = input(LiquidGlassSettings::frost(0.6), LiquidGlassQuality::unrestricted());
    in.backdropAvailable = true;
    in.shaderReady = true;
    Plan plan = Plan::make(in);
    EXPECT_EQ(plan.road, LiquidGlassRoad::shader);
    // The sum is about 37.14, so rounding to the nearest pixel would give 37 and cut the reach
    // short; it has to round up.
    EXPECT_EQ(plan.shaderPad, 38); // 9.6 × 1.119 + 26.4, rounded up
    in.settings = LiquidGlassSettings::clearLook(light);
    EXPECT_EQ(Plan::make(in).shaderPad, 23);

    // Without the program: the fallback road with the lens.
    in.shaderReady = false;
    // The input still holds the clear look set above, so the 1.18 checked below shows that this
    // road keeps the look's magnification, where the solid road resets it to 1.
    plan = Plan::make(in);
    EXPECT_EQ(plan.road, LiquidGlassRoad::fallback);
    EXPECT_TRUE(plan.lens);
    EXPECT_EQ(plan.settings.magnification, 1.18);

    // A quality without backdrop filters: neither shader nor lens.
    in.shaderReady = true;
    // The program is made ready again first, so the missing lens and shader can be put down to
    // this flag alone.
    in.quality.allowBackdrop = false;
    plan = Plan::make(in);
    EXPECT_EQ(plan.road, LiquidGlassRoad::fallback);
    EXPECT_FALSE(plan.lens);
}

TEST(GlassShape, NoRadiusIsACapsule)
{
    // With no radius given, the result is half the height: 56 / 2 = 28. A given radius of 16 is
    // returned as it is.
    EXPECT_EQ(glassCornerRadius(300, 56, std::nullopt), 28);
    EXPECT_EQ(glassCornerRadius(300, 56, 16.0), 16);
    const QPainterPath capsule = glassShape(QSizeF(300, 56), std::nullopt);
    EXPECT_TRUE(capsule.contains(QPointF(150, 28)));
    // The left cap is a circle of radius 28 around (28, 28). The point (2, 2) lies about 36.8 from
    // that centre, so it is outside; (28, 2) lies 26 away, so it is inside.
    EXPECT_FALSE(capsule.contains(QPointF(2, 2)));
    EXPECT_TRUE(capsule.contains(QPointF(28, 2)));
}

TEST(GlassFallbackPaint, DarkSolidTintGetsAFaintSheenAndASoftRim)
{
    LiquidGlassSettings s = LiquidGlassSettings::frost(0.6, dark);
    s.lightIntensity = 0.5;
    s.tint = QColor(0x1C, 0x1C, 0x1E);
    FallbackPaintPlan plan = FallbackPaintPlan::make(s, {200, 50}, true);
    EXPECT_TRUE(plan.darkSolid);
    // QColor stores alpha in 16-bit steps, so the value read back is close to 0.025 but not exact.
    // The rim stops below are compared as doubles and need no such tolerance.
    EXPECT_NEAR(plan.sheenColor.alphaF(), 0.05 * 0.5, 1e-4);
    EXPECT_EQ(plan.rimColor, QColor(0xE5, 0xE5, 0xEA));
    // A dark solid tint scales each rim stop by a further 0.3: the first is 0.85 × 0.5 × 0.3 =
    // 0.1275, against 0.425 for the white tint below.
    EXPECT_DOUBLE_EQ(plan.rimStops[0], 0.85 * 0.5 * 0.3);
    EXPECT_DOUBLE_EQ(plan.rimStops[1], 0.25 * 0.5 * 0.3);
    EXPECT_DOUBLE_EQ(plan.rimStops[2], 0.6 * 0.5 * 0.3);
    EXPECT_EQ(plan.fill, s.tint);

    // Just the tint changes; the light intensity stays 0.5, so the stronger sheen and the white
    // rim come from the tint no longer being dark.
    s.tint = QColor(Qt::white);
    plan = FallbackPaintPlan::make(s, {200, 50}, true);
    EXPECT_FALSE(plan.darkSolid);
    EXPECT_NEAR(plan.sheenColor.alphaF(), 0.22 * 0.5, 1e-4);
    EXPECT_EQ(plan.rimColor, QColor(Qt::white));
    EXPECT_DOUBLE_EQ(plan.rimStops[0], 0.85 * 0.5);

    // See-through glass fills at 90 % of its tint; the sheen comes from the light's side.
    s.tint = QColor::fromRgbF(1, 1, 1, 0.5);
    plan = FallbackPaintPlan::make(s, {200, 50}, false);
    EXPECT_NEAR(plan.fill.alphaF(), 0.45, 1e-4);
    // Both coordinates grow from start to end and y points down in Qt, so with this look the sheen
    // runs from upper left to lower right.
    EXPECT_LT(plan.sheenFrom.x(), plan.sheenTo.x());
    EXPECT_LT(plan.sheenFrom.y(), plan.sheenTo.y());
}

namespace {

// A glass surface under the app's minimal quality over a busy backdrop.
QByteArray solidGlassScene(const char *backdropColour)
{
    // The stripe colour is spliced into the QML between quotes, so it must be a bare colour such
    // as #E53935. Stripes start every 36 pixels and are 18 wide, which leaves page-coloured gaps
    // between them.
    return QByteArray(R"(
        LiquidGlassQualityScope {
            quality: LiquidGlassKit.withSolidColors(LiquidGlassKit.minimalQuality(), "#F2F2F7", "#000000")
            Rectangle { id: page; anchors.fill: parent; color: "#F2F2F7"
                Repeater { model: 12
                    Rectangle { x: index * 36; width: 18; height: parent.height; color: ")")
        + backdropColour + R"(" }
                }
            }
            LiquidGlass {
                objectName: "glass"
                x: 60; y: 100; width: 300; height: 56
                settings: LiquidGlassKit.frost(0.6, false)
                elevation: 6
                backdrop: page
                Text {
                    text: "Inside"; color: "black"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
            }
        })";
}

} // namespace

TEST(GlassSurfaceOnScreen, SolidRoadHidesTheBackdropCompletely)
{
    // One picture per stripe colour, compared after the loop. The corner point (73, 101) is (13,
    // 1) within the glass, about 30.9 from the cap's centre with a radius of 28, so it lies
    // outside the body and on the stripe that starts at 72.
    QImage pictures[2];
    const char *colours[] = {"#E53935", "#1E88E5"};
    for (int i = 0; i < 2; ++i) {
        GlassScene scene;
        ASSERT_TRUE(scene.load(solidGlassScene(colours[i])));
        auto *glass = scene.find(QStringLiteral("glass"));
        ASSERT_TRUE(glass);
        auto *look = glass->property("look").value<LiquidGlassLook *>();
        ASSERT_TRUE(look);
        EXPECT_TRUE(look->solid());
        EXPECT_FALSE(look->lens());
        // The marker has to be active and carry the very tint the look paints, and that tint has
        // to be fully opaque.
        auto *marker = scene.find<LiquidGlassSolidSurface>(QStringLiteral("solidMarker"));
        ASSERT_TRUE(marker);
        EXPECT_TRUE(marker->active());
        EXPECT_EQ(marker->color(), look->tint());
        EXPECT_EQ(look->tint().alphaF(), 1.0f);
        pictures[i] = scene.grab();
        if (i == 0) scene.save(QStringLiteral("surface_solid_light"));
    }
    // Inside the body (away from the rim) the two backdrops look the same.
    for (QPoint p : {QPoint(150, 128), QPoint(300, 140), QPoint(90, 110)})
        EXPECT_EQ(pictures[0].pixel(p), pictures[1].pixel(p)) << p.x() << "," << p.y();
    // Outside it they do not.
    EXPECT_NE(pictures[0].pixel(QPoint(5, 20)), pictures[1].pixel(QPoint(5, 20)));
    // The capsule's corner shows the backdrop.
    EXPECT_NE(pictures[0].pixel(QPoint(73, 101)), pictures[1].pixel(QPoint(73, 101)));
}

TEST(GlassSurfaceOnScreen, UnrestrictedGlassWithoutProgramUsesTheLens)
{
    GlassScene scene;
    ASSERT_TRUE(scene.load(R"(
        Item {
            Rectangle { id: page; anchors.fill: parent; color: "orange" }
            LiquidGlass {
                objectName: "glass"
                x: 60; y: 100; width: 300; height: 56
                settings: LiquidGlassKit.clearLook(false)
                backdrop: page
            }
        })"));
    auto *look = scene.find(QStringLiteral("glass"))->property("look").value<LiquidGlassLook *>();
    EXPECT_FALSE(look->shaderRoad());
    EXPECT_FALSE(look->solid());
    EXPECT_TRUE(look->lens());
    // Found by type under the root, as the scene gives the lens box no name of its own.
    auto *lens = scene.root()->findChild<LiquidGlassLensBox *>();
    ASSERT_TRUE(lens);
    EXPECT_DOUBLE_EQ(lens->magnification(), 1.18);
    // The clear glass lets the backdrop through.
    const QImage picture = scene.grab();
    // The centre of the glass: 60 + 300 / 2 and 100 + 56 / 2. Orange is (255, 165, 0), so high red
    // with low blue means the backdrop still dominates, while the limits leave room for a light
    // tint.
    const QColor centre = picture.pixelColor(210, 128);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.blue(), 120);
}
