// Whether the scene still makes objects in steps: true from the moment an
// asynchronous Loader starts until what it makes is all there, and false for
// an item of no engine.
#include "support/test_env.h"
#include "utils/responsive/scene_making.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <gtest/gtest.h>
#include <memory>

TEST(SceneMaking, BusyWhileAnAsynchronousLoaderMakesItsItems)
{
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.resize(200, 200);
    view.show();
    QQmlComponent component(view.engine());
    // Enough items that the loader cannot make them all in one step.
    component.setData(R"(
        import QtQuick
        Item {
            width: 200; height: 200
            Loader {
                objectName: "loader"
                asynchronous: true
                active: false
                sourceComponent: Column {
                    Repeater { model: 2000; Rectangle { width: 10; height: 10 } }
                }
            }
        }
    )",
                      QUrl(QStringLiteral("qrc:/scene_making_test.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(root);
    root->setParentItem(view.contentItem());
    auto *loader = root->findChild<QQuickItem *>(QStringLiteral("loader"));
    ASSERT_TRUE(loader);

    EXPECT_FALSE(SceneMaking::busy(root.get())) << "nothing is being made yet";
    loader->setProperty("active", true);
    EXPECT_TRUE(SceneMaking::busy(root.get())) << "the loader has begun";
    ASSERT_TRUE(test_env::waitFor([&] { return loader->property("item").value<QObject *>() != nullptr; }));
    EXPECT_FALSE(SceneMaking::busy(root.get())) << "what it made is all there";

    QQuickItem loose;
    EXPECT_FALSE(SceneMaking::busy(&loose)) << "an item of no engine";
    EXPECT_FALSE(SceneMaking::busy(nullptr));
}
