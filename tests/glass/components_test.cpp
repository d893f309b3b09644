// The pill, the pad and the halo.
#include "glass_scene.h"
#include "liquid_glass_kit.h"
#include "liquid_glass_painters.h"
#include "liquid_glass_surface.h"

#include <QSignalSpy>
#include <QStyleHints>
#include <gtest/gtest.h>

namespace {

// Gives null for a missing surface or one without a look, so a test can assert on the result
// alone.
LiquidGlassLook *lookOf(QQuickItem *surface)
{
    return surface ? surface->property("look").value<LiquidGlassLook *>() : nullptr;
}
} // namespace

TEST(GlassHaloRules, StrengthFadesWithTheTint)
{
    // Pairs of tint opacity and expected strength, which follow 1 - 1.4 × opacity held between 0
    // and 1: 0.5 gives 0.3, 0.75 would give -0.05 and becomes 0, and -1 would give 2.4 and becomes
    // 1. The row 1 / 1.4 is the point where the halo just vanishes.
    const std::pair<qreal, qreal> rows[] = {{0, 1}, {0.5, 0.3}, {0.75, 0}, {1 / 1.4, 0}, {1, 0}, {-1, 1}};
    for (auto [opacity, strength] : rows)
        EXPECT_NEAR(LiquidGlassHaloRules::strengthForTint(opacity), strength, 1e-9) << opacity;

    const auto shadows = LiquidGlassHaloRules::shadows(QColor(Qt::white), 1);
    // The tolerance allows for QColor storing its channels as 16-bit integers, so 0.95 does not
    // come back exactly.
    EXPECT_NEAR(shadows[0].color.alphaF(), 0.95, 1e-4);
    EXPECT_NEAR(shadows[1].color.alphaF(), 0.85, 1e-4);
    EXPECT_NEAR(shadows[2].color.alphaF(), 0.6, 1e-4);
    EXPECT_EQ(shadows[2].blurRadius, 14);
    EXPECT_EQ(LiquidGlassHaloRules::defaultColor(dark), QColor(0x1C, 0x1C, 0x1E));

    // The sigma is the halo blur scaled by its strength, 12 × 0.4 = 4.8. At minimal quality it is
    // 0 whatever the strength.
    EXPECT_NEAR(LiquidGlassHaloRules::backdropSigma(12, 0.4, LiquidGlassQuality::unrestricted()), 4.8, 1e-9);
    EXPECT_EQ(LiquidGlassHaloRules::backdropSigma(12, 0.4, LiquidGlassQuality::minimal()), 0);
}

TEST(GlassPillRules, PressedTintSinksTowardsGreyOrBlack)
{
    LiquidGlassSettings look = LiquidGlassSettings::frost(0.6, light);
    look.tint = QColor::fromRgbF(1, 1, 1, 0.76f);
    const QColor pressedLight = LiquidGlassPillRules::pressedSettings(look, light).tint;
    // In light mode the tint goes 22% of the way to opaque, 0.76 + 0.24 × 0.22 = 0.8128, and its
    // colour goes the same share towards a grey: red falls from 1 to about 0.9025.
    EXPECT_NEAR(pressedLight.alphaF(), 0.76 + (1 - 0.76) * 0.22, 1e-4);
    EXPECT_NEAR(pressedLight.redF(), 1 + (0x8E / 255.0 - 1) * 0.22, 1e-4);
    EXPECT_NEAR(pressedLight.blueF(), 1 + (0x93 / 255.0 - 1) * 0.22, 1e-4);

    // A faint tint is first raised to the floor of its brightness.
    look.tint = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.2f);
    const QColor pressedDark = LiquidGlassPillRules::pressedSettings(look, dark).tint;
    // The alpha of 0.2 is first lifted to 0.5, then goes 35% of the way to opaque: 0.675. The
    // colour goes the same 35% towards black, so 0.1 becomes 0.065.
    EXPECT_NEAR(pressedDark.alphaF(), 0.5 + 0.5 * 0.35, 1e-4);
    EXPECT_NEAR(pressedDark.redF(), 0.1 * 0.65, 1e-4);
    EXPECT_EQ(LiquidGlassPillRules::pressedSettings(look, dark).blur, look.blur);

    // On the app's solid glass the tint is opaque, so no halo.
    EXPECT_EQ(LiquidGlassPillRules::haloStrength(look, LiquidGlassQuality::minimal()), 0);
    EXPECT_EQ(LiquidGlassPillRules::haloStrength(LiquidGlassSettings::clearLook(light),
                                                 LiquidGlassQuality::unrestricted()), 1);
}

namespace {

// The first pill sits in a scope of minimal quality and is therefore solid, the second is outside
// it and see-through over `page`. onTapped goes up two parents, through the scope to the root
// item, where the tests read `taps`. The tests press at fixed window points, so moving or resizing
// solidPill means changing those too.
const QByteArray kPillScene = R"(
    Item {
        property int taps: 0
        Rectangle { id: page; anchors.fill: parent; color: "#335" }
        LiquidGlassQualityScope {
            anchors.fill: parent
            quality: LiquidGlassKit.minimalQuality()
            LiquidGlassPill {
                objectName: "solidPill"
                x: 20; y: 20; width: 180; height: 56
                text: "Solid"
                onTapped: parent.parent.taps++
            }
        }
        LiquidGlassPill {
            objectName: "clearPill"
            x: 220; y: 20; width: 180; height: 56
            text: "A rather long label that cannot fit in one line of this pill"
            settings: LiquidGlassKit.clearLook(false)
            backdrop: page
        }
    })";

} // namespace

TEST(GlassPillOnScreen, HaloOnlyOnSeeThroughGlass)
{
    GlassScene scene;
    ASSERT_TRUE(scene.load(kPillScene));
    // Both pills have a child named pillHalo, so each is looked up inside its own pill and not in
    // the whole scene.
    auto *solidHalo = scene.find(QStringLiteral("solidPill"))->findChild<QQuickItem *>(QStringLiteral("pillHalo"));
    auto *clearHalo = scene.find(QStringLiteral("clearPill"))->findChild<QQuickItem *>(QStringLiteral("pillHalo"));
    ASSERT_TRUE(solidHalo && clearHalo);

    EXPECT_FALSE(solidHalo->property("active").toBool());
    EXPECT_FALSE(solidHalo->findChild<QQuickItem *>(QStringLiteral("haloGlow"))->isVisible());

    EXPECT_TRUE(clearHalo->property("active").toBool());
    // Clear glass gives the full strength of 1, and the glow and shadow numbers below are the ones
    // that belong to it.
    EXPECT_DOUBLE_EQ(clearHalo->property("strength").toReal(), 1);
    auto *glow = clearHalo->findChild<QQuickItem *>(QStringLiteral("haloGlow"));
    EXPECT_TRUE(glow->isVisible());
    EXPECT_DOUBLE_EQ(glow->property("intensity").toReal(), 0.85);
    EXPECT_DOUBLE_EQ(glow->property("glowRadius").toReal(), 0.85);
    const QVariantList shadows = clearHalo->property("shadows").toList();
    // Asserted, not just expected, since an element of the list is read next.
    ASSERT_EQ(shadows.size(), 3);
    EXPECT_NEAR(shadows[0].value<LiquidGlassShadow>().color.alphaF(), 0.95, 1e-4);
}

TEST(GlassPillOnScreen, LongTextIsCutToOneLine)
{
    GlassScene scene;
    ASSERT_TRUE(scene.load(kPillScene));
    auto *label = scene.find(QStringLiteral("clearPill"))->findChild<QQuickItem *>(QStringLiteral("pillLabel"));
    ASSERT_TRUE(label);
    // A label that wrapped would also fit the width, so the cut text and the single line are
    // checked separately.
    EXPECT_TRUE(label->property("truncated").toBool());
    EXPECT_EQ(label->property("lineCount").toInt(), 1);
    EXPECT_LE(label->width(), 180);
}

TEST(GlassPillOnScreen, PressSinksTheSurfaceAndReleaseTaps)
{
    GlassScene scene;
    QQuickItem *root = scene.load(kPillScene);
    ASSERT_TRUE(root);
    auto *pill = scene.find(QStringLiteral("solidPill"));
    auto *surface = pill->findChild<QQuickItem *>(QStringLiteral("pillSurface"));
    LiquidGlassLook *look = lookOf(surface);
    ASSERT_TRUE(look);
    // Taken before the press, to compare with both the pressed and the released state.
    const QColor restingTint = look->tint();
    EXPECT_TRUE(look->hasDropShadow());

    // The middle of solidPill: 20 + 180 / 2 = 110 and 20 + 56 / 2 = 48.
    const QPoint centre(110, 48);
    QTest::mousePress(&scene.window(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(pill->property("pressed").toBool());
    EXPECT_TRUE(look->innerShadow());
    // Pressing swaps the shadows: the outer one goes and the inner one appears, and the release
    // turns this round.
    EXPECT_FALSE(look->hasDropShadow());
    EXPECT_TRUE(surface->findChild<QQuickItem *>(QStringLiteral("innerShadow"))->isVisible());
    EXPECT_NE(look->tint(), restingTint);
    // The solid tint is already opaque, so pressing changes its colour while its alpha stays at 1.
    EXPECT_EQ(look->tint().alphaF(), 1.0f);
    // The scale does not have to be there at once, unlike the tint and the shadows, so the test
    // waits for it. The wait ends as soon as 0.99 is reached; 20 seconds is the limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(surface->scale(), 0.99); }, 20000));
    // Saved before the release, as the picture is meant to show the pressed pill.
    scene.save(QStringLiteral("pill_library_pressed"));

    QTest::mouseRelease(&scene.window(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(pill->property("pressed").toBool());
    // The tap is counted on release, by the handler in the scene that raises `taps` on the root.
    EXPECT_EQ(root->property("taps").toInt(), 1);
    EXPECT_EQ(look->tint(), restingTint);
    EXPECT_TRUE(look->hasDropShadow());
}

TEST(GlassPillOnScreen, DraggingOffReleasesWithoutTapping)
{
    GlassScene scene;
    QQuickItem *root = scene.load(kPillScene);
    ASSERT_TRUE(root);
    auto *pill = scene.find(QStringLiteral("solidPill"));
    QTest::mousePress(&scene.window(), Qt::LeftButton, {}, QPoint(110, 48));
    ASSERT_TRUE(pill->property("pressed").toBool());
    // The distance at which a press becomes a drag belongs to the platform, so the steps are built
    // from it: each goes 5 pixels further than the threshold.
    const int threshold = QGuiApplication::styleHints()->startDragDistance();
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(&scene.window(), QPoint(110 + step * (threshold + 5), 48 + step * 30));
    // The pill lets go while the button is still down. The first move already ends at y = 78,
    // below the pill's lower edge at 76.
    EXPECT_FALSE(pill->property("pressed").toBool());
    // Released where the last move ended, 48 + 4 × 30 = 168, so the pointer makes no further jump.
    QTest::mouseRelease(&scene.window(), Qt::LeftButton, {}, QPoint(110 + 4 * (threshold + 5), 168));
    EXPECT_EQ(root->property("taps").toInt(), 0);
}

TEST(GlassPadOnScreen, HeaderAboveBodyInsideThePadding)
{
    GlassScene scene;
    ASSERT_TRUE(scene.load(R"(
        LiquidGlassQualityScope {
            quality: LiquidGlassKit.minimalQuality()
            LiquidGlassPad {
                objectName: "pad"
                x: 20; y: 20; width: 300
                title: "Free content"
                Rectangle { objectName: "body"; implicitHeight: 80; color: "#40FF0000" }
            }
        })"));
    auto *pad = scene.find(QStringLiteral("pad"));
    auto *title = scene.find(QStringLiteral("padTitle"));
    auto *body = scene.find(QStringLiteral("body"));
    ASSERT_TRUE(pad && title && body);
    // The pad is given no height and takes it from its content: 16 above the title, 4 between
    // title and body, the body's implicit height of 80 and 6 below. The title's own height depends
    // on the font, so it is read, not written as a number.
    EXPECT_DOUBLE_EQ(pad->height(), 16 + title->height() + 4 + 80 + 6);
    const QPointF titleAt = title->mapToItem(pad, QPointF(0, 0));
    const QPointF bodyAt = body->mapToItem(pad, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(titleAt.y(), 16);
    EXPECT_DOUBLE_EQ(bodyAt.y(), 16 + title->height() + 4);
    // The body starts at the pad's left edge and gets its full width of 300; it sets no width
    // itself, so the pad must do so.
    EXPECT_DOUBLE_EQ(bodyAt.x(), 0);
    EXPECT_DOUBLE_EQ(body->width(), 300);
    LiquidGlassLook *look = lookOf(pad->findChild<QQuickItem *>(QStringLiteral("padSurface")));
    EXPECT_EQ(look->dropShadow(), *LiquidGlassElevation::shadowFor(light, 10));
}

TEST(GlassHaloOnScreen, BackdropBlurFollowsTheQuality)
{
    GlassScene scene;
    ASSERT_TRUE(scene.load(R"(
        Item {
            Rectangle { id: page; anchors.fill: parent; color: "teal" }
            LiquidGlassHalo {
                objectName: "free"
                width: 100; height: 40
                strength: 0.4; haloBlur: 12; backdrop: page
                Text { text: "Free" }
            }
            LiquidGlassQualityScope {
                anchors.fill: parent
                quality: LiquidGlassKit.minimalQuality()
                LiquidGlassHalo {
                    objectName: "pinned"
                    width: 100; height: 40
                    strength: 0.4; haloBlur: 12; backdrop: page
                    Text { text: "Pinned" }
                }
            }
        })"));
    // Both halos have the same numbers, 12 × 0.4 = 4.8, so the 0 of the second can come only from
    // the scope around it.
    EXPECT_NEAR(scene.find(QStringLiteral("free"))->property("blurSigma").toReal(), 4.8, 1e-9);
    EXPECT_EQ(scene.find(QStringLiteral("pinned"))->property("blurSigma").toReal(), 0);
}

// Shadow pictures are shared between painters drawn from the same numbers;
// a painter whose numbers differ never gets another's picture.
TEST(GlassShadowPictures, EqualShadowsLookAlikeAndAChangedOneIsDrawnAnew)
{
    GlassScene scene;
    QQuickItem *root = scene.load(R"(
Item {
    LiquidGlassShadowPainter { objectName: "left"; x: 10; y: 40; width: 180; height: 120 }
    LiquidGlassShadowPainter { objectName: "right"; x: 220; y: 40; width: 180; height: 120 }
}
)");
    ASSERT_TRUE(root);
    auto *left = scene.find<LiquidGlassShadowPainter>(QStringLiteral("left"));
    auto *right = scene.find<LiquidGlassShadowPainter>(QStringLiteral("right"));
    ASSERT_TRUE(left && right);
    LiquidGlassShadow red;
    red.color = QColor(255, 0, 0, 255);
    red.blurRadius = 12;
    red.spreadRadius = 2;
    left->setShadow(red);
    right->setShadow(red);
    // Read after setShadow(), because the room around the body depends on the blur and spread of
    // the shadow.
    const qreal e = left->extent();
    // Just outside the body's left edge, half way down: inside the shadow.
    const QPoint probe(int(e) - 3, 60);
    // The probe is a point within the item, so the same offset can be read from either painter by
    // mapping it to the scene first.
    const auto at = [&](const QImage &shot, QQuickItem *item) { return shot.pixelColor(item->mapToScene(probe).toPoint()); };
    // Kept outside the waits, so the checks after each wait look at the very picture that ended
    // it.
    QImage shot;
    // The picture may take more than one frame to appear. White has green at 255 and a red shadow
    // lowers it, so a value below 230 tells that the shadow is there.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shot = scene.grab();
        return at(shot, left).green() < 230;
    }, 20000)) << "the shadow never showed";
    // Both painters have the same size and the same shadow, so the same point within each must
    // have exactly the same colour.
    EXPECT_EQ(at(shot, left), at(shot, right));
    EXPECT_GT(at(shot, left).red(), at(shot, left).blue() + 20) << "a red shadow over white";

    // A copy that differs in colour alone, so a picture shared by size, blur and spread without
    // the colour would be caught here.
    LiquidGlassShadow blue = red;
    blue.color = QColor(0, 0, 255, 255);
    right->setShadow(blue);
    // The right painter may go on showing red for a few frames, so this waits until blue clearly
    // leads there.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shot = scene.grab();
        return at(shot, right).blue() > at(shot, right).red() + 20;
    }, 20000)) << "the changed shadow kept the old picture";
    // Checked in the same shot in which the right one has turned blue, so the change has had its
    // chance to spill over to the left.
    EXPECT_GT(at(shot, left).red(), at(shot, left).blue() + 20) << "the other keeps its own";

    scene.save(QStringLiteral("shadow_pictures"));
}
