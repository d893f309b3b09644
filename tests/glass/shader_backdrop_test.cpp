// Loading the glass program and the boxes that read the backdrop.
#include "glass_scene.h"
#include "liquid_glass_shader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests the loading of the compiled glass program and the items that sample the backdrop. The
// shader is a shared instance that remembers its outcome, so the fixture resets it around each
// test, collects error reports in a list and undoes its overrides afterwards. A load is started by
// ensureLoaded(), finishes through the event loop and is shared by its callers, whether it
// succeeds or fails. The remaining tests need no fixture: they check the uniform arithmetic, the
// lens rectangle and when a box repaints or follows a move.
class ShaderLoadTest : public testing::Test {
protected:
    ShaderLoadTest()
    {
        LiquidGlassShader::resetForTesting();
        // The callback writes to this fixture, so the destructor has to put the previous reporter
        // back before the list is gone.
        previousReporter = LiquidGlassShader::setErrorReporter([this](const QString &context, const QString &error) {
            reports << context + QStringLiteral(": ") + error;
        });
    }
    ~ShaderLoadTest() override
    {
        LiquidGlassShader::setErrorReporter(std::move(previousReporter));
        LiquidGlassShader::setEngineSupportForTesting(std::nullopt);
        LiquidGlassShader::setAssetPathForTesting({});
        // Reset after the overrides are removed, so a later load starts from the normal settings.
        LiquidGlassShader::resetForTesting();
    }

    QByteArray await(QFuture<QByteArray> future)
    {
        // Waiting runs the event loop, which the load needs in order to finish. A failed wait is
        // reported after 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 20000));
        return future.result();
    }

    // Taken before the constructor body resets the shader, so a reset has to keep the same
    // instance.
    LiquidGlassShader &shader = *LiquidGlassShader::instance();
    QStringList reports;
    LiquidGlassShader::ErrorReporter previousReporter;
};

} // namespace

TEST_F(ShaderLoadTest, SoftwareRendererHasNoProgramAndNoError)
{
    LiquidGlassShader::setEngineSupportForTesting(false);
    QFuture<QByteArray> future = shader.ensureLoaded();
    // Without engine support the answer is known at once: an empty program, no load started and
    // nothing reported, because this is not an error.
    EXPECT_TRUE(future.isFinished());
    EXPECT_TRUE(future.result().isEmpty());
    EXPECT_FALSE(shader.isSupported());
    EXPECT_EQ(shader.loadsStarted(), 0);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ShaderLoadTest, TwoCallersShareOneLoadOfTheCompiledProgram)
{
    // Forces support on, so the test does not depend on the renderer it runs with.
    LiquidGlassShader::setEngineSupportForTesting(true);
    QFuture<QByteArray> first = shader.ensureLoaded();
    QFuture<QByteArray> second = shader.ensureLoaded();
    EXPECT_FALSE(first.isFinished()); // never on the caller's stack
    const QByteArray a = await(first);
    const QByteArray b = await(second);
    // The second call came while the first load was pending and joined it.
    EXPECT_EQ(shader.loadsStarted(), 1);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(isFragmentShaderPack(a));
    EXPECT_TRUE(shader.isLoaded());
    EXPECT_TRUE(shader.isSupported());
    // Once loaded, the answer is immediate.
    EXPECT_TRUE(shader.ensureLoaded().isFinished());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ShaderLoadTest, BrokenAssetIsReportedOnceAndNeverRetried)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clearpane.frag.qsb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("void main() {}"); // source text, not a compiled pack
    // Closed before loading, so the text has reached the disk.
    file.close();
    LiquidGlassShader::setEngineSupportForTesting(true);
    LiquidGlassShader::setAssetPathForTesting(path);

    EXPECT_TRUE(await(shader.ensureLoaded()).isEmpty());
    // Exactly one report must exist before first() is read.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(QStringLiteral("while loading the Liquid Glass shader")));
    EXPECT_FALSE(shader.isSupported());

    // The failure is remembered: the next call finishes at once, with no new load and no second
    // report. Support stays false although the engine was said to have it.
    EXPECT_TRUE(shader.ensureLoaded().isFinished());
    EXPECT_EQ(shader.loadsStarted(), 1);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_FALSE(shader.isSupported());
}

TEST(ShaderUniforms, BodyIsTheBoxLessItsPadding)
{
    const LiquidGlassSettings s = LiquidGlassSettings::frost(0.6);
    struct Row {
        QSizeF box;
        qreal padding;
        std::optional<qreal> radius;
        qreal w, h, r;
    };
    // The padding comes off both sides: 200 - 2 * 24 = 152. A height of 30 - 40 would be negative
    // and becomes 0. With no radius given, the corner is half the shorter side, 52 / 2 = 26.
    const Row rows[] = {
        {{100, 30}, 20, std::nullopt, 60, 0, 0},
        {{200, 100}, 24, std::nullopt, 152, 52, 26},
        {{200, 100}, 24, 12.0, 152, 52, 12},
    };
    for (const Row &row : rows) {
        const auto u = LiquidGlassShaderUniforms::make(s, row.box, row.radius, row.padding, 2, {});
        EXPECT_DOUBLE_EQ(u.bodyWidth, row.w);
        EXPECT_DOUBLE_EQ(u.bodyHeight, row.h);
        EXPECT_DOUBLE_EQ(u.cornerRadius, row.r);
        EXPECT_DOUBLE_EQ(u.padding, row.padding);
        EXPECT_DOUBLE_EQ(u.devicePixelRatio, 2);
    }
    LiquidGlassSettings wild = s;
    wild.chromaticAberration = 3;
    wild.lightIntensity = -1;
    wild.glaze = 2;
    const auto u = LiquidGlassShaderUniforms::make(wild, {10, 10}, std::nullopt, 0, 1, {});
    // Values outside 0 to 1 are clamped when the uniforms are made, so 3 becomes 1 and -1 becomes
    // 0.
    EXPECT_EQ(u.chromaticAberration, 1);
    EXPECT_EQ(u.lightIntensity, 0);
    EXPECT_EQ(u.glaze, 1);
}

TEST(LensBox, ReadsTheCentreShrunkByTheMagnification)
{
    // 100 / 1.25 = 80 and 40 / 1.25 = 32, centred by insets of 10 and 4. Stretched back to the
    // full box, that area appears 1.25 times larger.
    EXPECT_EQ(LiquidGlassLensBox::lensReadRect({100, 40}, 1.25), QRectF(10, 4, 80, 32));
    EXPECT_EQ(LiquidGlassLensBox::lensReadRect({100, 40}, 1), QRectF(0, 0, 100, 40));
}

TEST(ShaderBox, EqualSettingsDoNotRepaint)
{
    LiquidGlassShaderBox box;
    box.setSize({120, 60});
    box.setSettings(LiquidGlassSettings::frost(0.6));
    const int revision = box.revision();
    box.setSettings(LiquidGlassSettings::frost(0.6)); // a new but equal value
    box.setPadding(box.padding());
    // An invalid QVariant stands for no radius, which is also the starting state, so nothing
    // changes.
    box.setRadius(QVariant());
    EXPECT_EQ(box.revision(), revision);
    box.setSettings(LiquidGlassSettings::frost(0.7));
    EXPECT_GT(box.revision(), revision);
}

// The box follows its place on screen frame by frame, with no property of
// its own changing, and keeps the backdrop rectangle under it current.
TEST(ShaderBox, FollowsAMoveByTheNextFrame)
{
    GlassScene scene;
    QQuickItem *root = scene.load(R"(
        Item {
            Rectangle { id: page; objectName: "page"; width: 400; height: 300; color: "teal" }
            Item {
                objectName: "mover"
                x: 30; y: 40
                LiquidGlassShaderBox {
                    objectName: "box"
                    width: 100; height: 50
                    backdrop: page
                    devicePixelRatio: 2
                }
            }
        })");
    ASSERT_TRUE(root);
    auto *box = scene.find<LiquidGlassShaderBox>(QStringLiteral("box"));
    auto *mover = scene.find<QQuickItem>(QStringLiteral("mover"));
    ASSERT_TRUE(box && mover);
    // The origin is in device pixels, (30, 40) times the ratio of 2, while sourceRect stays in the
    // backdrop's own units.
    EXPECT_EQ(box->origin(), QPointF(60, 80));
    EXPECT_EQ(box->sourceRect(), QRectF(30, 40, 100, 50));
    EXPECT_TRUE(LiquidGlassFrameActivity::surfaces().contains(box));

    mover->setX(40);
    // The box itself does not change, so its new origin of 40 * 2 = 80 is only picked up with a
    // frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->origin().x() == 80; }, 20000));
    EXPECT_EQ(box->sourceRect().x(), 40);

    // The backdrop moving under a still box (a list scrolling under a bar) counts too.
    scene.find<QQuickItem>(QStringLiteral("page"))->setY(-25);
    // The page moved up by 25, so the box at y = 40 now covers the page from 65.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->sourceRect().y() == 65; }, 20000));

    // Leaving the item tree must also take the box off the list of active surfaces.
    box->setParentItem(nullptr);
    EXPECT_FALSE(LiquidGlassFrameActivity::surfaces().contains(box));
    box->setParentItem(mover);
}
