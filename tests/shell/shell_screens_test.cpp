/*
 * Loads the splash and the main screen from inline QML into windows of a given size, then checks
 * their geometry, state and grabbed pixels. The splash is created with autoStart false, so its
 * time moves only through showAt, which puts one instant on the clock and lets the stage measure
 * before anything is read. Two tests also save their grabs as PNG files beside the test program.
 * ThemeSettings is one shared instance, so tests that change it reset it when they finish.
 */
#include "../design/qml_support.h"
#include "main/app_entry.h"
#include "splash/splash_clock.h"
#include "splash/splash_stage.h"
#include "support/grabs.h"
#include "support/test_env.h"
#include "utils/theme/theme_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {
// Starts from the program's own folder, so the result does not depend on the working directory.
// mkpath creates missing parents and accepts a folder that is already there, which lets each call
// repeat it.
QString shotPath(const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screens/shell");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Returns the first item found under that name and ignores later ones; the result is null when
// nothing matches.
QQuickItem *one(QObject *root, const char *name)
{
    const auto found = findItems(qobject_cast<QQuickItem *>(root), QString::fromLatin1(name));
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

namespace {
QByteArray splashQml(bool intro)
{
    return QByteArrayLiteral("import Zolvani\nSplashAnimation { autoStart: false; intro: ") + (intro ? "true" : "false") +
           " }";
}

SplashStage *stageOf(QmlWindow &w) { return qobject_cast<SplashStage *>(w.root); }

// The root must be a splash whose clock property holds a SplashClock, because the pointer is used
// directly. Read the stage's measurements or bake only after this returns.
void showAt(QmlWindow &w, double t)
{
    auto *clock = w.root->property("clock").value<SplashClock *>();
    clock->showFrameAt(t);
    QCoreApplication::processEvents(); // the stage measures after the frame
}
} // namespace

TEST(ShellScreens, SplashFramesAtFixedTimes)
{
    struct Case {
        bool intro;
        int t;
    } cases[] = {{false, 0},    {false, 600},  {false, 1100}, {false, 1400}, {false, 1800}, {false, 2100},
                 {false, 2500}, {true, 0},     {true, 1000},  {true, 2000},  {true, 3000},  {true, 3600},
                 {true, 4500},  {true, 5200},  {true, 6000},  {true, 6600}};
    for (const Case &c : cases) {
        // A new window for each instant keeps anything the stage holds on to from one frame out of
        // the next case.
        QmlWindow w(splashQml(c.intro), QSize(420, 760));
        ASSERT_TRUE(w.root);
        showAt(w, c.t);
        SplashStage *stage = stageOf(w);
        ASSERT_TRUE(stage);
        EXPECT_TRUE(stage->measured());
        QImage shot = w.window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(test_grabs::save(shot, shotPath(QStringLiteral("splash_%1_%2").arg(c.intro ? "intro" : "returning").arg(c.t))));
        // The stage is black at the start and the day disc whitens it at the end.
        const QColor corner = shot.pixelColor(5, 5);
        if (c.t == 0) EXPECT_EQ(corner, QColor(Qt::black));
        // These are the last instants of the two animations. Lightness runs from 0 to 255, so a
        // value above 200 asks for a nearly white corner without fixing the exact shade.
        if (c.t == (c.intro ? 6600 : 2500)) EXPECT_GT(corner.lightness(), 200);
        // The shine stays on the seal: outside its square nothing lights up.
        if (c.t == (c.intro ? 3600 : 1900)) EXPECT_EQ(shot.pixelColor(5, 380), QColor(Qt::black));
    }
}

TEST(ShellScreens, SplashSealSizeAndPlace)
{
    struct Case {
        bool intro;
        QSize window;
        // The expected side is 0.64 of the window's width, but no more than 248: a width of 360
        // gives 230.4, while 420 would give 268.8 and stays at 248.
        double side;
    } cases[] = {{false, {420, 760}, 248}, {false, {360, 640}, 0.64 * 360}, {true, {420, 760}, 248},
                 {true, {900, 700}, 248}};
    for (const Case &c : cases) {
        QmlWindow w(splashQml(c.intro), c.window);
        ASSERT_TRUE(w.root);
        showAt(w, 0);
        QQuickItem *seal = one(w.root, "sealStack");
        ASSERT_TRUE(seal);
        EXPECT_DOUBLE_EQ(seal->width(), c.side);
        SplashStage *stage = stageOf(w);
        ASSERT_TRUE(stage->measured());
        const QPointF middle = seal->mapToScene(QPointF(seal->width() / 2, seal->height() / 2));
        // An item's width ignores scaling, while mapToScene includes it. The intro's column may be
        // scaled, so its factor has to be multiplied into the expected span and offset.
        const double fit = c.intro ? one(w.root, "introColumn")->scale() : 1.0;
        EXPECT_NEAR(stage->span(), c.side * fit, 1e-6);
        EXPECT_NEAR(stage->centre().x(), middle.x(), 1e-6);
        // The glow's centre lies above the middle of the seal by 0.049 of its shown side, which is
        // about 12.15 pixels for 248 at scale 1.
        EXPECT_NEAR(stage->centre().y(), middle.y() - 0.049 * c.side * fit, 1e-6);
        // The returning seal stands a little above the middle: in a 760 high window (760 - 248) /
        // 2 is 256, and 0.937 of that gives about 239.9.
        if (!c.intro) EXPECT_NEAR(seal->y(), (c.window.height() - c.side) / 2 * (1 - 0.063), 1e-6);
    }
    // A short window scales the intro's column down as a whole.
    QmlWindow shortWindow(splashQml(true), QSize(420, 520));
    showAt(shortWindow, 0);
    EXPECT_LT(one(shortWindow.root, "introColumn")->scale(), 1.0);
}

TEST(ShellScreens, IntroBurstIsBakedOnceAndDroppedAfterIt)
{
    QmlWindow w(splashQml(true), QSize(420, 760));
    ASSERT_TRUE(w.root);
    SplashStage *stage = stageOf(w);
    showAt(w, 3000);
    ASSERT_TRUE(stage->bake()) << "baked ahead of the burst";
    // A bake made before the layout settled is replaced once; after that the
    // same bake serves every frame.
    const int made = stage->bakesMade();
    EXPECT_LE(made, 2);
    for (double t : {4200.0, 4800.0, 5500.0, 6000.0}) {
        showAt(w, t);
        // The flag read next is set while painting, so the grab forces a paint of this instant
        // first.
        w.window->grabWindow();
        EXPECT_TRUE(stage->lastPainter().lastBurstFromBake) << t;
    }
    EXPECT_EQ(stage->bakesMade(), made) << "the same bake serves every frame";
    showAt(w, 6500);
    EXPECT_TRUE(stage->burstDone());
    EXPECT_FALSE(stage->bake());
    showAt(w, 5000); // the burst rises again: the bake does not come back
    // Measuring again gives the stage another chance to bake. The null bake and the unchanged
    // count together show that none was made, not even one dropped straight away.
    stage->measure();
    EXPECT_FALSE(stage->bake());
    EXPECT_EQ(stage->bakesMade(), made);

    // The returning splash never bakes; neither does the intro under reduced motion.
    QmlWindow returning(splashQml(false), QSize(420, 760));
    showAt(returning, 1000);
    EXPECT_FALSE(stageOf(returning)->bake());
    // Set before the window is created, so the splash is under reduced motion from its first
    // frame.
    ThemeSettings::instance().setReduceMotion(true);
    QmlWindow reduced(splashQml(true), QSize(420, 760));
    showAt(reduced, 3000);
    EXPECT_FALSE(stageOf(reduced)->bake());
    EXPECT_EQ(stageOf(reduced)->bakesMade(), 0);
    ThemeSettings::instance().reset();
}

TEST(ShellScreens, SidebarOrBarByWidthInBothThemes)
{
    test_env::Sandbox sandbox;
    app_entry::registerShellScreens();
    // The widths stand on both sides of each switch: from 719 to 720 the bottom bar gives way to
    // an 84 wide sidebar, and from 1099 to 1100 that sidebar widens to 232.
    struct Case {
        int width;
        bool sidebar;
        double sidebarWidth;
    } cases[] = {{719, false, 0}, {720, true, 84}, {1099, true, 84}, {1100, true, 232}};
    for (bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const Case &c : cases) {
            QmlWindow w("import Zolvani\nMainScreenNew { checkForUpdateOnStart: false }", QSize(c.width, 760));
            ASSERT_TRUE(w.root);
            QQuickItem *sidebar = one(w.root, "desktopNavSidebar");
            QQuickItem *bar = one(w.root, "floatingBottomNavBar");
            ASSERT_TRUE(sidebar && bar);
            EXPECT_EQ(sidebar->isVisible(), c.sidebar) << c.width;
            EXPECT_EQ(bar->isVisible(), !c.sidebar) << c.width;
            // Checked for the hidden sidebar too: at 719 it must have no width, not merely be
            // invisible.
            EXPECT_DOUBLE_EQ(sidebar->width(), c.sidebarWidth) << c.width;
            // The mark is looked up at each width, so it must exist in the item tree even while it
            // is hidden.
            EXPECT_EQ(one(w.root, "sidebarMark")->isVisible(), c.width >= 1100);
            EXPECT_TRUE(one(w.root, "homeScreen")) << "the home frame fills the first tab";
            QImage shot = w.window->grabWindow();
            EXPECT_TRUE(test_grabs::save(shot, shotPath(QStringLiteral("shell_%1_%2").arg(c.width).arg(dark ? "dark" : "light"))));
        }
    }
    ThemeSettings::instance().reset();
}
