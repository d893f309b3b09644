#include "splash/splash_clock.h"
#include "splash/splash_stage.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The burst's bake is the splash's costliest paint step; the window's first
// frame must not wait for it, while the burst, seconds later, still finds it made.
TEST(SplashBake, WaitsForTheFirstFrame)
{
    QQmlEngine engine;
    // Made before the splash, so the splash goes first.
    QQuickWindow window;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import Zolvani\nSplashAnimation { autoStart: false; intro: true }",
                      QUrl(QStringLiteral("qrc:/test/SplashBake.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *stage = qobject_cast<SplashStage *>(root.get());
    ASSERT_TRUE(stage) << qPrintable(component.errorString());
    window.resize(420, 760);
    stage->setParentItem(window.contentItem());
    stage->setSize(QSizeF(420, 760));
    root->property("clock").value<SplashClock *>()->showFrameAt(3000);
    QCoreApplication::processEvents();
    stage->measure();
    EXPECT_TRUE(stage->measured()) << "the glow knows where the seal stands before any frame";
    EXPECT_FALSE(stage->bake()) << "no bake before the first frame";
    EXPECT_EQ(stage->bakesMade(), 0);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stage->bake() != nullptr; })) << "baked once a frame is shown";
}
