// The shader road on a real OpenGL scene graph (runs under Xvfb with Mesa).
#include "glass_scene.h"
#include "liquid_glass_shader.h"
#include "liquid_glass_surface.h"
#include "support/quick_input.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Pastes `look` as QML source into both the pill and the pad, so it must be a whole expression
// such as LiquidGlassKit.frost(0.6, true). `dark` sets the scope and the page colour; the
// brightness inside `look` is a separate value, and the callers here pass the two in agreement.
QByteArray shaderScene(const char *look, bool dark)
{
    // The leading QByteArray makes each + join text instead of adding to a literal's pointer. The
    // page with the stripes is a sibling of the glass, so the backdrop does not contain the glass
    // drawn over it.
    return QByteArray(R"(
        LiquidGlassQualityScope {
            dark: )") + (dark ? "true" : "false") + R"(
            Item {
                id: page
                anchors.fill: parent
                Rectangle { anchors.fill: parent; color: parent.parent.dark ? "#101218" : "#F2F2F7" }
                Repeater {
                    model: 14
                    Rectangle {
                        x: index * 32 - 40; y: -20; width: 14; height: 360; rotation: 20
                        color: ["#E53935", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"][index % 5]
                    }
                }
            }
            LiquidGlassPill {
                objectName: "pill"
                x: 24; y: 24; width: 170; height: 56
                text: "Daily quiz"
                settings: )" + look + R"(
                backdrop: page
            }
            LiquidGlassPad {
                objectName: "pad"
                x: 24; y: 110; width: 372
                title: "  Free content"
                settings: )" + look + R"(
                backdrop: page
                Text { text: "  Solved papers and quizzes"; color: parent ? "#1C1C1E" : "black"; height: 60 }
            }
        })";
}

// Reads the look object the scene itself is using, through the surface's `look` property. Both the
// item and the named child must exist, as neither pointer is checked here.
LiquidGlassLook *lookOf(QQuickItem *item, const char *surface)
{
    return item->findChild<QQuickItem *>(QLatin1String(surface))->property("look").value<LiquidGlassLook *>();
}

} // namespace

TEST(GlassShaderRoad, CompiledProgramPaintsTheBackdropThroughTheGlass)
{
    GlassScene scene;
    ASSERT_TRUE(scene.load(shaderScene("LiquidGlassKit.frost(0.35, false)", false)));
    ASSERT_TRUE(LiquidGlassShader::engineSupportsShaders());
    auto *pill = scene.find(QStringLiteral("pill"));
    LiquidGlassLook *look = lookOf(pill, "pillSurface");
    // The road may change some time after the scene has loaded, so this polls for up to 20 seconds
    // before the program item is looked up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return look->shaderRoad(); }, 20000));
    EXPECT_TRUE(LiquidGlassShader::instance()->isLoaded());

    auto *program = pill->findChild<QQuickItem *>(QStringLiteral("glassProgram"));
    ASSERT_TRUE(program);
    // Qt reports Compiled only when it builds the program itself; a program
    // its shader cache already holds (a later scene in the same process)
    // stays Uncompiled while it draws. A failed build says Error.
    QSignalSpy frames(&scene.window(), &QQuickWindow::frameSwapped);
    // Asks for a frame, since a still scene need not draw another. The spy is already connected,
    // so the swap is not missed.
    scene.window().update();
    ASSERT_TRUE(frames.wait(5000)) << "no frame was drawn";
    // ShaderEffect numbers its states Compiled 0, Uncompiled 1 and Error 2; the status is read as
    // a plain property, hence the number.
    constexpr int shaderEffectError = 2;
    EXPECT_NE(program->property("status").toInt(), shaderEffectError)
        << program->property("log").toString().toStdString();
    EXPECT_TRUE(program->isVisible());

    // The glass is neither empty nor opaque: colours of the stripes come through, softened.
    test_env::awaitFrames(3);
    const QImage picture = scene.grab();
    scene.save(QStringLiteral("shader_road_light"));
    int saturated = 0;
    // Walks a row 16 pixels below the pill's top edge: x = 40, 44 and so on to 176 makes 35
    // samples. At least 4 must be clearly coloured, and at least one must not be.
    for (int x = 40; x < 180; x += 4) {
        const QColor c = picture.pixelColor(x, 40);
        if (c.hsvSaturationF() > 0.15) ++saturated;
    }
    EXPECT_GT(saturated, 3);
    EXPECT_LT(saturated, 35);

    GlassScene darkScene;
    ASSERT_TRUE(darkScene.load(shaderScene("LiquidGlassKit.frost(0.6, true)", true)));
    LiquidGlassLook *darkLook = lookOf(darkScene.find(QStringLiteral("pad")), "padSurface");
    ASSERT_TRUE(QTest::qWaitFor([&] { return darkLook->shaderRoad(); }, 20000));
    test_env::awaitFrames(3);
    darkScene.save(QStringLiteral("shader_road_dark"));
}

// The app's own road on the scene graph it really runs on: opaque glass with
// its content, masked to the rounded body.
TEST(GlassShaderRoad, AppSolidGlassOnOpenGL)
{
    // The two runs differ in stripe colour alone, so a pixel that differs between the pictures
    // means backdrop showing through. The images outlive the scenes, which end with each pass.
    QImage pictures[2];
    const char *stripes[] = {"#E53935", "#1E88E5"};
    for (int i = 0; i < 2; ++i) {
        GlassScene scene;
        ASSERT_TRUE(scene.load(QByteArray(R"(
            GlassQualityHost {
                dark: true
                pageColor: "#101218"
                Item {
                    Rectangle { anchors.fill: parent; color: "#101218" }
                    Repeater { model: 14
                        Rectangle { x: index * 32; width: 16; height: 300; color: ")") + stripes[i] + R"(" }
                    }
                    ZvGlassPill { objectName: "pill"; x: 24; y: 24; width: 170; height: 56; text: "Daily quiz" }
                    ZvGlassPad {
                        x: 24; y: 110; width: 372
                        title: "Free content"
                        Text { text: "Solved papers"; color: "#C8C8D0"; height: 40 }
                    }
                }
            })"));
        auto *pill = scene.find(QStringLiteral("pill"));
        LiquidGlassLook *look = lookOf(pill, "pillSurface");
        EXPECT_TRUE(look->solid());
        test_env::awaitFrames(3);
        pictures[i] = scene.grab();
        if (i == 0) scene.save(QStringLiteral("app_glass_dark_opengl"));
    }
    // Inside the bodies the backdrop never shows; the text is drawn.
    for (QPoint p : {QPoint(40, 70), QPoint(180, 40), QPoint(300, 160), QPoint(50, 170)})
        EXPECT_EQ(pictures[0].pixel(p), pictures[1].pixel(p)) << p.x() << "," << p.y();
    // Row 52 is the middle of the pill (24 + 56 / 2). Equal pictures would also result if the text
    // were missing, so more than 5 of these 100 pixels must be near white.
    int bright = 0;
    for (int x = 60; x < 160; ++x)
        if (qGray(pictures[0].pixel(x, 52)) > 200) ++bright;
    EXPECT_GT(bright, 5);
}
