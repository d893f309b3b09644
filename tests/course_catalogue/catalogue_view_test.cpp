#include "design/qml_support.h"

#include <QQuickItem>

// A header that grows after the list laid it out (its folders arrive, the
// page's own header fills in) is shown whole from its top, not left half
// scrolled out above the list; once the student scrolled, it stays put.
TEST(CatalogueView, AHeaderThatGrowsLaterIsShownFromItsTopUntilTheStudentScrolls)
{
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        CourseCatalogueView {
            id: root
            property real grown: 40
            header: Component { Rectangle { objectName: "grownHeader"; implicitHeight: root.grown; color: "teal" } }
            courses: Array.from({ length: 30 }, (_, i) => ({ id: "c" + i, title: "Course " + i }))
        }
    )");
    ASSERT_TRUE(w.root);
    qml_scene::settle();
    auto *list = w.find<QQuickItem>(QStringLiteral("courseCatalogueList"));
    ASSERT_TRUE(list);
    const auto headerTop = [&] {
        QQuickItem *header = w.items(QStringLiteral("grownHeader")).value(0);
        return header ? header->mapToItem(list, QPointF(0, 0)).y() : -1.0;
    };
    ASSERT_EQ(headerTop(), 0);

    w.root->setProperty("grown", 320);
    qml_scene::settle();
    EXPECT_EQ(headerTop(), 0) << "the grown header was left scrolled out above the list";

    // The student scrolled: the list keeps where they went.
    list->setProperty("movedByUser", true);
    list->setProperty("contentY", list->property("originY").toReal() + 200);
    w.root->setProperty("grown", 360);
    qml_scene::settle();
    EXPECT_LT(headerTop(), -100) << "the list jumped back to the top under the student";
}
