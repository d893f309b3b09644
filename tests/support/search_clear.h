#pragma once

// The clear button of a search field, walked as a student does: it shows
// once the field holds text, Tab reaches it with its focus ring (and Shift+Tab
// goes back), and Enter, Space and a click each empty the field and give the
// keys back to it.
#include "support/quick_input.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>

namespace support {

// `emptied` is the screen's own state after a clear (its query empty, its
// list whole again).
inline void walkSearchClear(QQuickWindow *window, QQuickItem *field, const QString &clearName, QQuickItem *root,
                            const std::function<bool()> &emptied = [] { return true; })
{
    ASSERT_NE(field, nullptr);
    enum class Way { enter, space, click };
    for (const Way way : {Way::enter, Way::space, Way::click}) {
        SCOPED_TRACE(way == Way::enter ? "Enter" : way == Way::space ? "Space" : "click");
        field->forceActiveFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(test_env::waitFor([&] { return window->activeFocusItem() == field; }));
        test_env::typeText(window, QStringLiteral("abc"));
        ASSERT_TRUE(test_env::waitFor([&] { return field->property("text").toString() == QLatin1String("abc"); }));
        QQuickItem *clear = nullptr;
        ASSERT_TRUE(test_env::waitFor([&] { return (clear = test_env::findVisibleItem(root, clearName)) != nullptr; }))
            << "no clear button while the field holds text";
        if (way == Way::click) {
            ASSERT_TRUE(test_env::clickSettled(window, clear));
        } else {
            for (int step = 0; step < 4 && window->activeFocusItem() != clear; ++step) QTest::keyClick(window, Qt::Key_Tab);
            ASSERT_EQ(window->activeFocusItem(), clear) << "Tab does not reach the clear button";
            EXPECT_TRUE(clear->property("visualFocus").toBool()) << "no focus ring";
            // Shift+Tab goes back to the field, and Tab on to the button again.
            QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(window->activeFocusItem(), field) << "Shift+Tab does not go back to the field";
            QTest::keyClick(window, Qt::Key_Tab);
            ASSERT_EQ(window->activeFocusItem(), clear) << "Tab does not come back to the clear button";
            QTest::keyClick(window, way == Way::enter ? Qt::Key_Return : Qt::Key_Space);
        }
        ASSERT_TRUE(test_env::waitFor([&] { return field->property("text").toString().isEmpty() && emptied(); }));
        EXPECT_FALSE(clear->isVisible()) << "the clear button stays without text";
        EXPECT_EQ(window->activeFocusItem(), field) << "the keys did not go back to the field";
    }
}

} // namespace support
