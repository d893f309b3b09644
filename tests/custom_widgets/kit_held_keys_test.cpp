// A key held down on a button, card, pill, day, field or start button is one
// press: its repeats (which arrive as release and press pairs) send nothing
// more, and the next fresh press acts again.
#include "kit_b_qml_support.h"

#include "core/router/app_router.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace kit_b;

namespace {

// Each control is built from a line of QML in a window of its own, given the keyboard focus and
// sent key events, and its signal handler counts into the root's `taps`. One held key with four
// repeats must leave the count at 1, and a second short press must bring it to 2. The router and
// the theme settings are shared by the whole process, so the fixture resets them before and after
// the test; motion is reduced after the reset, which would otherwise come last.
class KitHeldKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppFonts::load();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
    }
    void TearDown() override
    {
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
    }
};

// The key pressed, held through `repeats` repeats as the desktop sends
// them, and let go.
void holdKey(QQuickWindow *window, Qt::Key key, int repeats)
{
    // Any key but Space carries a carriage return as its text, so Return and Enter differ only in
    // their key code.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < repeats; ++i) {
        // A repeat is a release followed by a press, both flagged as auto-repeat. With 4 repeats
        // the window gets 1 + 8 + 1 = 10 events, and only the first press and the last release are
        // unflagged.
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

// The shown, enabled item of that name; the selected one where the items
// are days.
QQuickItem *target(QmlWindow &w, const QString &name)
{
    QQuickItem *found = nullptr;
    for (QQuickItem *item : w.items(name)) {
        if (!item->isVisible() || !item->isEnabled()) continue;
        // An item without a `selected` property reads as false here, so for plain buttons the
        // first shown, enabled one is returned after the loop.
        if (item->property("selected").toBool()) return item;
        if (!found) found = item;
    }
    return found;
}

} // namespace

TEST_F(KitHeldKeys, AHeldKeyActsOnceAndAFreshPressActsAgain)
{
    const struct Case {
        const char *what;
        const char *element;
        // The item that gets the keys, which may lie inside the element: the week strip is created
        // whole, but one of its days or its arrow is focused.
        const char *focus;
        Qt::Key key;
    } cases[] = {
        {"exam group card", R"(ZvExamGroupCard { objectName: "it"; width: 200; slug: "ssc"; name: "SSC"; onTap: root.taps++ })",
         "it", Qt::Key_Return},
        {"outlined pill", R"(ZvOutlinedPill { objectName: "it"; label: "Share"; glyph: "share"; onTap: root.taps++ })", "it",
         Qt::Key_Enter},
        {"outlined pill by Space", R"(ZvOutlinedPill { objectName: "it"; label: "Share"; glyph: "share"; onTap: root.taps++ })",
         "it", Qt::Key_Space},
        {"week strip day",
         R"(ZvWeekStrip { width: 400; firstDate: new Date(Date.now() - 21 * 86400000); selectedDay: new Date(); onSelect: root.taps++ })",
         "zvWeekDay", Qt::Key_Return},
        {"week strip arrow",
         R"(ZvWeekStrip { width: 400; firstDate: new Date(Date.now() - 42 * 86400000); selectedDay: new Date(); onWeekChanged: root.taps++ })",
         "zvWeekPrevious", Qt::Key_Return},
        {"result processing retry", R"(ResultProcessingView { anchors.fill: parent; onRetry: root.taps++ })",
         "resultProcessingRetry", Qt::Key_Return},
        {"dialog text button", R"(DialogTextButton { objectName: "it"; text: "OK"; onClicked: root.taps++ })", "it",
         Qt::Key_Space},
        {"start button", R"(ChallengeStartButton { objectName: "it"; onTapped: root.taps++ })", "it", Qt::Key_Space},
        {"text field", R"(TextInput { objectName: "it"; width: 200; height: 40; TapKeys.enabled: true; onAccepted: root.taps++ })",
         "it", Qt::Key_Return},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray qml = QByteArray("import QtQuick\nimport Zolvani\nItem {\n id: root\n property int taps: 0\n ")
                               + c.element + "\n}\n";
        // A new window for each case starts `taps` at 0 again.
        QmlWindow w(qml, QSize(420, 400));
        ASSERT_TRUE(w.root);
        settle();
        QQuickItem *item = target(w, QString::fromLatin1(c.focus));
        ASSERT_TRUE(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(item->hasActiveFocus());

        holdKey(w.window.get(), c.key, 4);
        settle();
        EXPECT_EQ(w.root->property("taps").toInt(), 1) << "the repeats of a held key act again";

        // A later press is a press of its own.
        target(w, QString::fromLatin1(c.focus))->forceActiveFocus(Qt::TabFocusReason);
        // No repeats: one press and one release. The count isn't reset in between, so 2 means
        // exactly one more action.
        holdKey(w.window.get(), c.key, 0);
        settle();
        EXPECT_EQ(w.root->property("taps").toInt(), 2);
    }
}
