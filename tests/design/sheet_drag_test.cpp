// Sheets dragged for real offscreen: the product sheet closes when dragged
// down and slides back otherwise; the header-drag sheet resizes from its
// list, never closes from it, and a cancelled drag settles.
#include "qml_support.h"
#include "core/router/app_router.h"
#include "utils/effects/header_drag_sheet.h"
#include "utils/theme/theme_settings.h"

#include <QCoreApplication>
#include <functional>
#include <QPointingDevice>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace sheet_drag_test {

void settle()
{
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A mouse drag of `steps` moves of `step` px each, `delay` ms apart (the
// velocity the handlers see follows the delay).
void drag(QmlWindow &w, QPoint from, int steps, int step, int delay)
{
    QTest::mousePress(w.window.get(), Qt::LeftButton, {}, from, 1);
    QPoint p = from;
    for (int i = 0; i < steps; ++i) {
        p.ry() += step;
        QTest::mouseMove(w.window.get(), p, delay);
    }
    QTest::mouseRelease(w.window.get(), Qt::LeftButton, {}, p, delay);
    settle();
}

// A touch drag down by `distance` that the system then cancels once
// `delivered` says the moves have all arrived.
void cancelledTouchDrag(QmlWindow &w, QPoint from, int distance, const std::function<bool()> &delivered)
{
    // A device of its own: the system still counts the cancelled touch as
    // down on it, and the next drag must not inherit that.
    QPointingDevice *device = QTest::createTouchDevice();
    QTest::touchEvent(w.window.get(), device).press(0, from, w.window.get());
    for (int y = 10; y <= distance; y += 10)
        QTest::touchEvent(w.window.get(), device).move(0, from + QPoint(0, y), w.window.get());
    // The window holds back the last touch move until a frame, and a cancel
    // does not drop it: a move delivered after the cancel would start a new
    // drag that never ends. Deliver every move first, as they came first.
    (void)QTest::qWaitFor([&] {
        w.window->grabWindow();
        return delivered();
    }, 5000);
    QTouchEvent cancel(QEvent::TouchCancel, device);
    QCoreApplication::sendEvent(w.window.get(), &cancel);
    settle();
}

const char *const sheetHost = R"(
import QtQuick
import Zolvani
Item {
    id: root
    property var result: "open"
    property int results: 0
    function open(dismissible) {
        ZvSheets.show(root, body, {}, {dismissible: dismissible},
                      function(r) { if (!root) return; root.result = r === undefined ? "none" : r; root.results++ })
    }
    Component {
        id: body
        Column {
            spacing: 8
            Rectangle { objectName: "sheetBody"; width: parent.width; height: 240; color: "#EEE" }
        }
    }
}
)";

} // namespace sheet_drag_test

class SheetDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
    }
    void TearDown() override { appRouter().resetForTest(); }
};

TEST_F(SheetDrag, ProductSheetClosesWhenDraggedDown)
{
    using namespace sheet_drag_test;
    struct Case {
        const char *name;
        bool dismissible;
        int steps, step, delay;
        bool closes;
    } cases[] = {
        {"short slow drag slides back", true, 6, 10, 60, false},
        {"past half its height closes", true, 16, 10, 60, true},
        {"a fast fling closes", true, 4, 20, 5, true},
        {"not dismissible stays", false, 16, 10, 60, false},
        {"not dismissible ignores a fling", false, 4, 20, 5, false},
    };
    for (const Case &c : cases) {
        QmlWindow w(sheetHost, QSize(400, 700));
        ASSERT_TRUE(w.root);
        QMetaObject::invokeMethod(w.root, "open", Q_ARG(QVariant, c.dismissible));
        settle();
        QQuickItem *body = w.items(QStringLiteral("sheetBody")).value(0);
        ASSERT_TRUE(body) << c.name;
        const QPoint start = body->mapToScene(QPointF(body->width() / 2, 20)).toPoint();
        const double restY = body->mapToScene(QPointF(0, 0)).y();
        drag(w, start, c.steps, c.step, c.delay);
        if (!c.closes) {
            // The slide back takes 180 ms; a loaded machine may stretch that.
            (void)QTest::qWaitFor([&] {
                QQuickItem *b = w.items(QStringLiteral("sheetBody")).value(0);
                return !b || b->mapToScene(QPointF(0, 0)).y() == restY;
            }, 5000);
            settle();
        }
        EXPECT_EQ(w.root->property("results").toInt(), c.closes ? 1 : 0) << c.name;
        if (c.closes) {
            EXPECT_EQ(w.root->property("result").toString(), QStringLiteral("none")) << "closed without a value";
        } else {
            ASSERT_TRUE(w.items(QStringLiteral("sheetBody")).value(0)) << c.name;
            EXPECT_DOUBLE_EQ(body->mapToScene(QPointF(0, 0)).y(), restY) << c.name << ": back in place";
        }
    }
}

TEST(HeaderDragSheetRules, ListDrag)
{
    HeaderDragSheetController c;
    c.setAttached(true);
    c.setAvailableHeight(1000);
    struct Case {
        double extent;
        double delta;
        bool atTop;
        double extentAfter;
        double rest;
    } cases[] = {
        {0.8, -100, false, 0.9, 0},      // up: the sheet grows first
        {0.9, -100, false, 0.95, -50},   // up to its maximum, the rest scrolls the list
        {0.95, -100, false, 0.95, -100}, // at the maximum the list scrolls
        {0.8, 100, true, 0.7, 0},        // down at the list's top: the sheet shrinks
        {0.45, 100, true, 0.4, 0},       // never below the minimum, never pushed down
        {0.4, 300, true, 0.4, 300},      // at the minimum the list keeps it (and stays at its top)
        {0.8, 100, false, 0.8, 100},     // down inside the list: the list scrolls
    };
    for (const Case &k : cases) {
        c.setExtent(k.extent);
        EXPECT_NEAR(c.listDrag(k.delta, k.atTop), k.rest, 1e-9) << k.extent << " " << k.delta;
        EXPECT_NEAR(c.extent(), k.extentAfter, 1e-9) << k.extent << " " << k.delta;
        EXPECT_DOUBLE_EQ(c.offset(), 0);
    }
    HeaderDragSheetController unattached;
    EXPECT_DOUBLE_EQ(unattached.listDrag(-50, true), -50);
    EXPECT_DOUBLE_EQ(unattached.extent(), 0.8);
}

namespace sheet_drag_test {
const char *const headerSheet = R"(
import QtQuick
import Zolvani
HeaderDragSheet {
    id: sheet
    property int closes: 0
    onCloseRequested: closes++
    Column {
        width: parent.width
        height: parent.height
        SheetDragHeader {
            objectName: "header"
            width: parent.width; height: 60
            Rectangle { anchors.fill: parent; color: "#DDD" }
        }
        SheetDragList {
            objectName: "listArea"
            width: parent.width; height: parent.height - 60
            ListView {
                objectName: "list"
                anchors.fill: parent
                model: 60
                clip: true
                delegate: Rectangle { width: ListView.view.width; height: 40; color: index % 2 ? "#FFF" : "#EEE" }
            }
        }
    }
}
)";
} // namespace sheet_drag_test

TEST_F(SheetDrag, HeaderSheetListResizesAndNeverCloses)
{
    using namespace sheet_drag_test;
    QmlWindow w(headerSheet, QSize(400, 800));
    ASSERT_TRUE(w.root);
    settle();
    auto *controller = w.root->property("controller").value<HeaderDragSheetController *>();
    ASSERT_TRUE(controller);
    QQuickItem *list = w.items(QStringLiteral("list")).value(0);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->property("interactive").toBool()) << "the sheet drives its list";
    QQuickItem *area = w.items(QStringLiteral("listArea")).value(0);

    // Up: the sheet grows to its maximum, then the list scrolls.
    drag(w, area->mapToScene(QPointF(200, 300)).toPoint(), 20, -15, 20);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.95);
    EXPECT_GT(list->property("contentY").toDouble(), 0);
    // Down: the list scrolls back to its top, then the sheet shrinks to its
    // minimum; even a long fast drag never closes it.
    drag(w, area->mapToScene(QPointF(200, 10)).toPoint(), 28, 24, 2);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 0);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.4);
    EXPECT_DOUBLE_EQ(controller->offset(), 0);
    EXPECT_EQ(w.root->property("closes").toInt(), 0);

    // The list takes no wheel of its own: the wheel moves it as a drag does,
    // the sheet first, and never closes the sheet.
    auto wheel = [&](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            const QPointF at = area->mapToScene(QPointF(200, 100));
            QWheelEvent event(at, w.window->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w.window.get(), &event);
            test_env::awaitFrames(1);
        }
    };
    wheel(-30);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.95);
    EXPECT_GT(list->property("contentY").toDouble(), 0);
    wheel(60);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 0);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.4);
    EXPECT_DOUBLE_EQ(controller->offset(), 0);
    EXPECT_EQ(w.root->property("closes").toInt(), 0);
}

TEST_F(SheetDrag, HeaderSheetCancelledDragSettlesAndAReleaseCloses)
{
    using namespace sheet_drag_test;
    QmlWindow w(headerSheet, QSize(400, 800));
    ASSERT_TRUE(w.root);
    settle();
    auto *controller = w.root->property("controller").value<HeaderDragSheetController *>();
    controller->setExtent(0.4);
    settle();
    QQuickItem *header = w.items(QStringLiteral("header")).value(0);
    ASSERT_TRUE(header);
    // Pushed 150 px below the minimum, then cancelled: back up, still open.
    cancelledTouchDrag(w, header->mapToScene(QPointF(200, 30)).toPoint(), 160,
                       [&] { return controller->offset() >= 159; });
    // The settle animation takes 180 ms; a loaded machine may stretch that.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return controller->offset() == 0;
    }, 20000))
        << "offset stayed at " << controller->offset();
    settle();
    EXPECT_EQ(w.root->property("closes").toInt(), 0);
    // The same drag released slowly closes.
    drag(w, header->mapToScene(QPointF(200, 30)).toPoint(), 16, 10, 60);
    EXPECT_EQ(w.root->property("closes").toInt(), 1);
}
