// The scroll anchor keeps what the student looks at still when a block above
// the visible area grows because its data arrived, and only then.
#include "support/test_paths.h"
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace scroll_anchor_test {

const QByteArray scene = R"(
import QtQuick
import Zolvani
Flickable {
    id: flick
    width: 300; height: 400
    contentHeight: column.height
    property alias blockHeight: filler.height
    property alias content: anchorBox.content
    Column {
        id: column
        width: 300
        AnalysisScrollAnchor {
            id: anchorBox
            flickable: flick
            content: "a"
            Rectangle { id: filler; width: 300; height: 200 }
        }
        Rectangle { width: 300; height: 2000 }
    }
}
)";

} // namespace scroll_anchor_test

TEST(AnalysisScrollAnchor, ABlockAboveTheViewKeepsTheViewStill)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(scroll_anchor_test::scene, QUrl::fromLocalFile(test_paths::binary("/AnchorScene.qml")));
    std::unique_ptr<QObject> flick(component.create());
    ASSERT_NE(flick, nullptr) << component.errorString().toStdString();

    // Scrolled past the block: new content that grows it moves the view along.
    flick->setProperty("contentY", 500);
    flick->setProperty("content", "b");
    flick->setProperty("blockHeight", 350);
    EXPECT_EQ(flick->property("contentY").toReal(), 650);

    // A height change without new content is left alone.
    flick->setProperty("blockHeight", 300);
    EXPECT_EQ(flick->property("contentY").toReal(), 650);

    // A block that is on screen (its top below the view's top) is not anchored.
    flick->setProperty("contentY", 0);
    flick->setProperty("content", "c");
    flick->setProperty("blockHeight", 500);
    EXPECT_EQ(flick->property("contentY").toReal(), 0);
}
