// The kit's keeper of the keyboard's control in sight, in a real window: a
// page and a list with a header, both longer than their views, walked by Tab.
#include "../design/qml_support.h"
#include "support/quick_input.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <functional>

namespace kit_keys_in_sight_test {

// A button above the page, outside it; the page: a section that grows
// above its controls, a column of buttons below the fold and a strip of
// chips wider than the page; beside it a list whose header holds a button.
const char *const pageAndList = R"(
import QtQuick
import QtQuick.Templates as T
import Zolvani

Item {
    T.Button { objectName: "above"; width: 100; height: 40 }
    Flickable {
        id: page
        objectName: "page"
        y: 60
        width: 300; height: 300
        contentWidth: column.width; contentHeight: column.height
        clip: true
        Column {
            id: column
            Rectangle { objectName: "lateSection"; width: 10; height: 0 }
            Repeater { model: 12; T.Button { objectName: "button" + index; width: 200; height: 60 } }
            Row { Repeater { model: 8; T.Button { objectName: "chip" + index; width: 120; height: 40 } } }
        }
    }
    ZvKeysInSight { flickable: page }
    ListView {
        id: list
        objectName: "list"
        x: 320; y: 60
        width: 300; height: 200
        clip: true
        header: T.Button { objectName: "listHeader"; width: 200; height: 60 }
        model: 10
        delegate: T.Button { required property int index; objectName: "row" + index; width: 200; height: 60 }
    }
    ZvKeysInSight { flickable: list }
}
)";

// The window is up and has the keys, as a student's is once clicked into.
bool activated(const QmlWindow &w)
{
    if (!w.root) return false;
    w.window->requestActivate();
    return QTest::qWaitForWindowActive(w.window.get());
}

// The name of what has the keys in `w`.
std::string focusNameIn(const QmlWindow &w)
{
    QQuickItem *focused = w.window->activeFocusItem();
    return focused ? focused->objectName().toStdString() : std::string("nothing");
}

// Tab (with `modifiers`) until `name` has the keys, at most `stops` times:
// the control that has them then, or nothing.
QQuickItem *tabUntil(const QmlWindow &w, const QString &name, int stops, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int stop = 0; stop < stops; ++stop) {
        QTest::keyClick(w.window.get(), Qt::Key_Tab, modifiers);
        qml_scene::settle();
        QQuickItem *focused = w.window->activeFocusItem();
        if (focused && focused->objectName() == name) return focused;
    }
    return nullptr;
}

class KeysInSight : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(activated(w));
        page = named("page");
        list = named("list");
        ASSERT_TRUE(page && list);
    }
    QQuickItem *named(const QString &name) const { return w.items(name).value(0); }
    QQuickItem *focused() const { return w.window->activeFocusItem(); }
    std::string focusName() const { return focusNameIn(w); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(w.window.get(), key, modifiers);
        qml_scene::settle();
    }
    // Tab until `name` has the keys.
    bool tabTo(const QString &name)
    {
        for (int stop = 0; stop < 40 && focusName() != name.toStdString(); ++stop) key(Qt::Key_Tab);
        return focusName() == name.toStdString();
    }
    static double contentY(QQuickItem *flickable) { return flickable->property("contentY").toDouble(); }
    // The whole of `item` lies inside the view of `flickable`.
    static bool inSight(QQuickItem *flickable, QQuickItem *item)
    {
        const QRectF box = item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
        return box.top() >= -0.5 && box.bottom() <= flickable->height() + 0.5 && box.left() >= -0.5
               && box.right() <= flickable->width() + 0.5;
    }
    bool following(QQuickItem *flickable) const
    {
        for (QQuickItem *keeper : w.root->findChildren<QQuickItem *>())
            if (keeper->inherits("ZvKeysInSight") && keeper->property("flickable").value<QQuickItem *>() == flickable)
                return keeper->property("following").toBool();
        return false;
    }
    QmlWindow w{pageAndList, QSize(640, 420)};
    QQuickItem *page = nullptr;
    QQuickItem *list = nullptr;
};

// Every stop Tab reaches in either view is wholly in its sight, down the
// page and sideways along its strip, and the list's header above its origin
// on the way back; the button outside the views leaves both where they are.
TEST_F(KeysInSight, TabBringsEveryStopIntoSightBothWays)
{
    int stops = 0;
    QStringList reached;
    for (const bool back : {false, true}) {
        for (int step = 0; step < 34; ++step) {
            const double pageAt = contentY(page), listAt = contentY(list);
            key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QQuickItem *item = focused();
            ASSERT_NE(item, nullptr);
            if (item->objectName() == QLatin1String("above")) {
                EXPECT_EQ(contentY(page), pageAt) << "the page moved for a control outside it";
                EXPECT_EQ(contentY(list), listAt) << "the list moved for a control outside it";
                continue;
            }
            QQuickItem *view = page->isAncestorOf(item) ? page : list;
            ASSERT_TRUE(view->isAncestorOf(item)) << focusName();
            ++stops;
            reached << item->objectName();
            EXPECT_TRUE(inSight(view, item)) << focusName() << (back ? " going back" : " going down");
        }
    }
    EXPECT_GE(stops, 60);
    for (const char *far : {"button11", "chip7", "row9", "listHeader"})
        EXPECT_TRUE(reached.contains(QLatin1String(far))) << far << " was never reached";
}

// A section arriving late above the control moves the page along with it,
// until the page is scrolled some other way; the next Tab is followed again.
// The page put back inside its end by the content shrinking is no scroll.
TEST_F(KeysInSight, ContentGrowingAboveIsFollowedUntilThePageIsScrolledOtherwise)
{
    const struct {
        const char *meanwhile;
        std::function<void(QQuickWindow *, QQuickItem *page, QQuickItem *section)> act; // nullptr: nothing
        bool follows;
    } cases[] = {
        {"nothing", nullptr, true},
        {"the wheel", [](QQuickWindow *window, QQuickItem *page, QQuickItem *) {
             const QPointF at = page->mapToScene(QPointF(250, 150));
             QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(window, &event);
         }, false},
        {"a drag", [](QQuickWindow *window, QQuickItem *page, QQuickItem *) {
             // On the bare side of the page, beside the buttons.
             QPoint at = page->mapToScene(QPointF(250, 100)).toPoint();
             QTest::mousePress(window, Qt::LeftButton, {}, at);
             for (int step = 0; step < 20; ++step) {
                 at.ry() += 5;
                 QTest::mouseMove(window, at);
             }
             QTest::mouseRelease(window, Qt::LeftButton, {}, at);
         }, false},
        // As a section swaps its skeleton for a shorter body before it fills.
        {"the section shrinking under the page's end", [](QQuickWindow *, QQuickItem *, QQuickItem *section) {
             section->setHeight(0);
         }, true},
    };
    QQuickItem *section = named("lateSection");
    ASSERT_NE(section, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        page->forceActiveFocus();
        page->setProperty("contentY", 0);
        section->setHeight(200);
        qml_scene::settle();
        ASSERT_TRUE(tabTo(QStringLiteral("button11"))) << focusName();
        QQuickItem *button = focused();
        ASSERT_TRUE(inSight(page, button));
        ASSERT_TRUE(following(page));
        if (c.act) {
            const double before = contentY(page);
            c.act(w.window.get(), page, section);
            ASSERT_TRUE(test_env::waitFor([&] {
                return contentY(page) != before && !page->property("moving").toBool();
            })) << contentY(page);
        }
        EXPECT_EQ(following(page), c.follows);
        const double leftAt = contentY(page);
        section->setHeight(400);
        qml_scene::settle();
        if (c.follows) {
            EXPECT_TRUE(inSight(page, button)) << "the section pushed the control out of sight";
            EXPECT_TRUE(following(page));
        } else {
            EXPECT_EQ(contentY(page), leftAt) << "the page left where the student scrolled it";
            key(Qt::Key_Tab);
            EXPECT_TRUE(inSight(page, focused())) << "the next Tab was not followed: " << focusName();
        }
    }
}

// A control the student clicked stays where it was clicked, even cut by
// the page's edge; Tab from it is followed.
TEST_F(KeysInSight, AClickedControlIsNotFollowed)
{
    QQuickItem *button = named("button5");
    ASSERT_NE(button, nullptr);
    // Its lower half below the page's edge.
    page->setProperty("contentY", 30);
    qml_scene::settle();
    ASSERT_FALSE(inSight(page, button));
    const double before = contentY(page);
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, button->mapToScene(QPointF(100, 10)).toPoint());
    qml_scene::settle();
    ASSERT_EQ(focused(), button) << focusName();
    EXPECT_FALSE(button->property("visualFocus").toBool());
    EXPECT_EQ(contentY(page), before) << "the page moved under the click";
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "button6");
    EXPECT_TRUE(inSight(page, focused()));
}

// A list that builds its rows as they near its view, of heights it can only
// estimate before, followed by the rows' index.
const char *const builtRows = R"(
import QtQuick
import QtQuick.Templates as T
import Zolvani

Item {
    ListView {
        id: list
        objectName: "rowsList"
        width: 300; height: 160
        clip: true
        // A row ahead is built, so Tab has somewhere to go next.
        cacheBuffer: 60
        model: Array.from({length: 40}, (_, i) => "row" + i)
        delegate: Item {
            required property var modelData
            width: 200; height: 40 + (modelData.length % 3) * 10
            T.Button { objectName: parent.modelData; anchors.fill: parent }
        }
    }
    ZvKeysInSight { flickable: list; rows: true }
}
)";

// Tab walks down to the last row, each in sight though built only as the
// list nears it.
TEST(KeysInSightRows, TabWalksRowsAsTheyAreBuilt)
{
    QmlWindow w(builtRows, QSize(320, 200));
    ASSERT_TRUE(activated(w));
    QQuickItem *list = w.items(QStringLiteral("rowsList")).value(0);
    ASSERT_NE(list, nullptr);
    const auto focusName = [&] { return focusNameIn(w); };
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    qml_scene::settle();
    for (int row = 0; row < 40; ++row) {
        if (row > 0) {
            QTest::keyClick(w.window.get(), Qt::Key_Tab);
            qml_scene::settle();
        }
        ASSERT_EQ(focusName(), "row" + std::to_string(row)) << "Tab left the rows";
        QQuickItem *focused = w.window->activeFocusItem();
        const QRectF box = focused->mapRectToItem(list, QRectF(0, 0, focused->width(), focused->height()));
        EXPECT_TRUE(box.top() >= -0.5 && box.bottom() <= list->height() + 0.5) << focusName();
    }
}

// Controls of a page, the last taller than the page's view.
const char *const tallControl = R"(
import QtQuick
import QtQuick.Templates as T
import Zolvani

Item {
    Flickable {
        id: page
        objectName: "page"
        width: 300; height: 300
        contentHeight: column.height
        clip: true
        Column {
            id: column
            Repeater { model: 4; T.Button { objectName: "button" + index; width: 200; height: 100 } }
            T.Button { objectName: "tall"; width: 200; height: 500 }
        }
    }
    ZvKeysInSight { flickable: page }
}
)";

// A control taller than the view shows its top, where it is read from; a
// view that shrinks under the control keeps it in sight.
TEST(KeysInSightSizes, ATallControlShowsItsTopAndAShrinkingViewKeepsTheControl)
{
    QmlWindow w(tallControl, QSize(320, 320));
    ASSERT_TRUE(activated(w));
    QQuickItem *page = w.items(QStringLiteral("page")).value(0);
    ASSERT_NE(page, nullptr);
    const auto tab = [&](Qt::KeyboardModifiers modifiers, const char *to) {
        return tabUntil(w, QLatin1String(to), 8, modifiers);
    };
    const auto top = [&](QQuickItem *item) { return item->mapToItem(page, QPointF(0, 0)).y(); };
    QQuickItem *button = tab(Qt::NoModifier, "button3");
    ASSERT_NE(button, nullptr);
    page->setHeight(200);
    qml_scene::settle();
    EXPECT_GE(top(button), -0.5);
    EXPECT_LE(top(button) + button->height(), page->height() + 0.5) << "the view shrank over the control";
    page->setHeight(300);
    QQuickItem *tall = tab(Qt::NoModifier, "tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_DOUBLE_EQ(top(tall), 16) << "the tall control shows its top inside the margin";
}

// A page whose section lays its rows out after the page has told its new
// height: the control's place inside the section changes once more in the
// same frame, with the page's height the same.
const char *const lateRows = R"(
import QtQuick
import QtQuick.Templates as T
import Zolvani

Item {
    property bool grown: false
    Flickable {
        id: page
        objectName: "page"
        width: 300; height: 300
        contentHeight: column.height
        clip: true
        Column {
            id: column
            Rectangle { width: 10; height: grown ? 200 : 0 }
            T.Button { objectName: "first"; width: 200; height: 60 }
            Column {
                Item { width: 10; height: page.contentHeight > 500 ? 80 : 0 }
                T.Button { objectName: "deep"; width: 200; height: 60 }
                Item { width: 10; height: page.contentHeight > 500 ? 0 : 80 }
            }
            Item { width: 10; height: 200 }
        }
    }
    ZvKeysInSight { flickable: page }
}
)";

// The page grows above the control with the keys while its section moves the
// control again once laid out: the control ends in sight.
TEST(KeysInSightLayout, AControlASectionMovesAfterThePageGrewStaysInSight)
{
    QmlWindow w(lateRows, QSize(320, 320));
    ASSERT_TRUE(activated(w));
    QQuickItem *page = w.items(QStringLiteral("page")).value(0);
    ASSERT_NE(page, nullptr);
    QQuickItem *deep = tabUntil(w, QStringLiteral("deep"), 4);
    ASSERT_NE(deep, nullptr);
    w.root->setProperty("grown", true);
    qml_scene::settle();
    const QRectF box = deep->mapRectToItem(page, QRectF(0, 0, deep->width(), deep->height()));
    EXPECT_GE(box.top(), -0.5);
    EXPECT_LE(box.bottom(), page->height() + 0.5) << "the control was left where the section first put it";
}

} // namespace kit_keys_in_sight_test
