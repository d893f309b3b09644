// The answer input as a real QML item offscreen, driven by real key events
// and taps: the keyboard rules, the keypad, the option columns.
#include "../design/qml_support.h"
#include "screens/math_games_workout_ui/test/answer_input_state.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The owner keeps the answer as the game screens do and logs every call.
const char *const inputHost = R"(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    property string answer
    property var log: []
    property alias inputItem: input
    function note(entry) { var l = root.log.slice(); l.push(entry); root.log = l }
    AnswerInputSwitcher {
        id: input
        width: root.width - 32
        x: 16; y: 16
        answer: root.answer
        options: ["12", "15", "18", "12"]
        onNumberTap: key => { root.note("tap " + key); root.answer += key }
        onOptionSelected: text => { root.note("option " + text); root.answer = text }
        onNext: root.note("next")
        onSkip: root.note("skip")
        onDeleteLast: type => {
            root.note("delete " + type)
            if (root.answer === "") return
            root.answer = type === 1 ? "" : root.answer.slice(0, -1)
        }
    }
}
)";

// One key event for send(). The two flags come last so that a plain press needs just {key, text};
// {Qt::Key_7, "7", true} is the auto-repeat of a held key, and {Qt::Key_3, "3", false, true} is a
// release.
struct Press {
    int key;
    QString text;
    bool repeat = false;
    bool release = false;
};

} // namespace

// Call open() before any other helper, because w is null until then. Each open() replaces the
// window, so items and state pointers taken from an earlier one must be looked up again.
class AnswerInput : public testing::Test {
protected:
    std::unique_ptr<QmlWindow> w;
    void open(QSize size = QSize(420, 700))
    {
        // A failed ASSERT in this helper leaves open() alone, not the test that called it.
        w = std::make_unique<QmlWindow>(inputHost, size);
        ASSERT_TRUE(w->root);
        w->window->requestActivate();
        qml_scene::settle();
    }
    // Reached through the host's inputItem alias. Null when the item is missing or its inputState
    // has another type.
    AnswerInputState *state() const
    {
        auto *item = w->root->property("inputItem").value<QObject *>();
        return item ? item->property("inputState").value<AnswerInputState *>() : nullptr;
    }
    // sendEvent delivers synchronously: the QML handlers have run by the time it returns, so log()
    // and answer() can be read straight after without waiting.
    void send(const Press &p)
    {
        QKeyEvent event(p.release ? QEvent::KeyRelease : QEvent::KeyPress, p.key, Qt::NoModifier, p.text, p.repeat);
        QCoreApplication::sendEvent(w->window.get(), &event);
    }
    QStringList log() const { return w->root->property("log").toStringList(); }
    QString answer() const { return w->root->property("answer").toString(); }
    // Writes the host's properties directly, so no handler runs and the preset answer leaves no
    // entry in the log.
    void reset(const QString &answer = {})
    {
        w->root->setProperty("log", QVariantList());
        w->root->setProperty("answer", answer);
    }
};

// Each row checks both the calls made and the answer they leave. The host appends whatever it is
// told, so a key that must be refused has to be stopped before onNumberTap; two points in a row do
// get through and give "1..".
TEST_F(AnswerInput, KeyboardRules)
{
    const QStringList noCalls;
    // With options true, digits pick from the host's list "12", "15", "18", "12": key 2 gives "15"
    // and key 4 gives the second "12". The number after "delete" is the type passed to
    // onDeleteLast; the host clears the answer for 1 and drops one character for any other.
    const struct {
        const char *name;
        bool options;
        QString answerBefore;
        QList<Press> keys;
        QStringList calls;
        QString answerAfter;
    } cases[] = {
        {"digits and points add", false, "", {{Qt::Key_1, "1"}, {Qt::Key_Period, "."}, {Qt::Key_Period, "."}}, {"tap 1", "tap .", "tap ."}, "1.."},
        {"minus leads an empty answer", false, "", {{Qt::Key_Minus, "-"}, {Qt::Key_4, "4"}}, {"tap -", "tap 4"}, "-4"},
        {"minus after anything does nothing", false, "4", {{Qt::Key_Minus, "-"}}, noCalls, "4"},
        {"letters do nothing", false, "", {{Qt::Key_A, "a"}, {Qt::Key_Plus, "+"}}, noCalls, ""},
        {"a held digit counts once", false, "", {{Qt::Key_7, "7"}, {Qt::Key_7, "7", true}}, {"tap 7"}, "7"},
        {"held Enter is one Next", false, "5", {{Qt::Key_Return, "\r"}, {Qt::Key_Return, "\r", true}, {Qt::Key_Return, "\r", true}}, {"next"}, "5"},
        {"keypad Enter is Next too", true, "", {{Qt::Key_Enter, "\r"}}, {"next"}, ""},
        {"releases are ignored", false, "", {{Qt::Key_Return, "\r", false, true}, {Qt::Key_3, "3", false, true}}, noCalls, ""},
        {"held Backspace keeps deleting", false, "123", {{Qt::Key_Backspace, "\b"}, {Qt::Key_Backspace, "\b", true}, {Qt::Key_Backspace, "\b", true}}, {"delete -1", "delete -1", "delete -1"}, ""},
        {"forward Delete deletes", false, "12", {{Qt::Key_Delete, ""}}, {"delete -1"}, "1"},
        {"options: 1 to 4 pick in order", true, "", {{Qt::Key_2, "2"}, {Qt::Key_4, "4"}}, {"option 15", "option 12"}, "12"},
        {"options: 5 and 0 do nothing", true, "", {{Qt::Key_5, "5"}, {Qt::Key_0, "0"}}, noCalls, ""},
        {"options: Backspace clears a picked option", true, "", {{Qt::Key_3, "3"}, {Qt::Key_Backspace, "\b"}}, {"option 18", "delete 1"}, ""},
        {"no key skips", false, "", {{Qt::Key_Space, " "}, {Qt::Key_S, "s"}, {Qt::Key_Escape, ""}}, noCalls, ""},
    };
    for (const auto &c : cases) {
        // Each case starts from a fresh element, as a new question would not:
        // the last input type carries over within one element.
        open();
        // The mode is set before the reset, so the log starts empty whatever the switch did, and
        // the preset answer is in place before the first key.
        state()->setKeypadMode(!c.options);
        reset(c.answerBefore);
        qml_scene::settle(2);
        for (const Press &p : c.keys) send(p);
        EXPECT_EQ(log(), c.calls) << c.name;
        EXPECT_EQ(answer(), c.answerAfter) << c.name;
    }
}

// What Backspace does depends on the last input, not on how the answer came about: "18" is picked
// as an option, but the 5 typed after it turns the next delete into a one-character one.
TEST_F(AnswerInput, TheLastInputCarriesOverAndSwitchingKeepsTheAnswer)
{
    open();
    auto *input = state();
    ASSERT_TRUE(input);
    qml_scene::click(*w, w->items("answerModeOptions").value(0));
    EXPECT_FALSE(input->keypadMode());
    qml_scene::click(*w, w->items("answerOption3").value(0));
    EXPECT_EQ(answer(), "18");
    qml_scene::click(*w, w->items("answerModeKeypad").value(0));
    EXPECT_EQ(answer(), "18") << "switching never changes the answer";
    send({Qt::Key_5, "5"});
    EXPECT_EQ(answer(), "185") << "digits add to a chosen option";
    // From "185", one character less is "18"; a delete of type 1 would have left the answer empty.
    send({Qt::Key_Backspace, "\b"});
    EXPECT_EQ(answer(), "18") << "typed input deletes one character";
}

// Taps on the keypad, where Delete reports type 0 instead of the -1 that the Backspace key gives.
TEST_F(AnswerInput, OnScreenKeys)
{
    open();
    auto *minus = w->items("answerKey-").value(0);
    ASSERT_TRUE(minus);
    EXPECT_TRUE(minus->isEnabled());
    qml_scene::click(*w, w->items("answerKey4").value(0));
    EXPECT_FALSE(minus->isEnabled()) << "a minus only leads";
    // The minus is disabled while the answer is "4", so this click must leave no "tap -" in the
    // log compared below.
    qml_scene::click(*w, minus);
    qml_scene::click(*w, w->items("answerKeyDelete").value(0));
    qml_scene::click(*w, w->items("answerKeySkip").value(0));
    qml_scene::click(*w, w->items("answerKeyNext").value(0));
    EXPECT_EQ(log(), (QStringList{"tap 4", "delete 0", "skip", "next"}));
    // Deleting the 4 emptied the answer, which enables the minus again.
    EXPECT_TRUE(minus->isEnabled());
}

TEST_F(AnswerInput, OptionColumnsFollowTheWidth)
{
    // Four options go from two columns to four between 639 and 640. Wide rows stop at four columns
    // (6 options give 4), and there are no more columns than options (1 gives 1).
    const struct {
        int width;
        int options;
        int columns;
    } cases[] = {{639, 4, 2}, {640, 4, 4}, {1000, 3, 3}, {1000, 6, 4}, {1000, 1, 1}, {400, 3, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(AnswerInputState::optionColumns(c.width, c.options), c.columns) << c.width << " " << c.options;

    // The real grid, with four options, narrow and wide.
    for (const auto &[width, columns] : {std::pair{420, 2}, std::pair{700, 4}}) {
        // The host makes the input 32 narrower than the window, so the window is widened by that
        // much: a 452 window gives the input exactly 420.
        open(QSize(width + 32, 700));
        state()->setKeypadMode(false);
        qml_scene::settle();
        auto *first = w->items("answerOption1").value(0);
        auto *second = w->items("answerOption2").value(0);
        auto *third = w->items("answerOption3").value(0);
        ASSERT_TRUE(first && second && third);
        EXPECT_EQ(second->y() == first->y(), true) << width;
        // The third tile tells the layouts apart: with two columns it wraps to the second row,
        // with four it stays beside the first. The second tile shares the first row in both.
        EXPECT_EQ(third->y() == first->y(), columns == 4) << width;
        // The two tiles that read "12" show as chosen together.
        w->root->setProperty("answer", QStringLiteral(" 12"));
        qml_scene::settle(2);
        // Nothing was tapped here: the tiles follow the answer's text, and the leading space in "
        // 12" does not stop the match.
        EXPECT_TRUE(first->property("chosen").toBool());
        EXPECT_TRUE(w->items("answerOption4").value(0)->property("chosen").toBool());
        EXPECT_FALSE(second->property("chosen").toBool());
    }
}

// Five stops in this order, with no digit key among them. The next test counts its tabs by the
// same order.
TEST_F(AnswerInput, TabReachesTheModeAndActionKeys)
{
    open();
    const auto focusName = [&] {
        QQuickItem *item = w->window->activeFocusItem();
        return item ? item->objectName() : QString();
    };
    QStringList reached;
    for (int i = 0; i < 5; ++i) {
        send({Qt::Key_Tab, "\t"});
        reached << focusName();
    }
    EXPECT_EQ(reached, (QStringList{"answerModeKeypad", "answerModeOptions", "answerKeyDelete", "answerKeySkip", "answerKeyNext"}));
    send({Qt::Key_Return, "\r"});
    EXPECT_EQ(log(), QStringList{"next"});
    // Back to the options switch: Enter there switches, it is no Next.
    for (int i = 0; i < 3; ++i) send({Qt::Key_Backtab, ""});
    // Three steps back from answerKeyNext pass answerKeySkip and answerKeyDelete and end here.
    ASSERT_EQ(focusName(), "answerModeOptions");
    send({Qt::Key_Return, "\r"});
    EXPECT_FALSE(state()->keypadMode());
    EXPECT_EQ(log(), QStringList{"next"});
    send({Qt::Key_2, "2"});
    EXPECT_EQ(answer(), "15") << "digits still pick options from a focused key";
}

TEST_F(AnswerInput, AHeldKeyPressesAFocusedKeyOnce)
{
    // A held key as the system sends it: a press, repeats, then the release
    // (Space repeats as release and press pairs).
    const auto held = [](int key, const QString &text, bool pairs) {
        // Three repeats in between: 5 events for Enter (press, 3 repeats, release) and 8 for
        // Space, where each repeat is a release and a press, both flagged as repeats.
        QList<Press> keys{{key, text}};
        for (int i = 0; i < 3; ++i) {
            if (pairs) keys.append({key, text, true, true});
            keys.append({key, text, true});
        }
        keys.append({key, text, false, true});
        return keys;
    };
    const struct {
        const char *name;
        int tabs;
        QList<Press> keys;
        QStringList calls;
    } cases[] = {
        {"Skip", 4, held(Qt::Key_Return, "\r", false), {"skip"}},
        {"Skip", 4, held(Qt::Key_Space, " ", true), {"skip"}},
        {"Next", 5, held(Qt::Key_Enter, "\r", false), {"next"}},
        {"Delete", 3, held(Qt::Key_Return, "\r", false), {"delete -1"}},
    };
    for (const auto &c : cases) {
        // A fresh window puts the focus back at the start, so the tab count leads to the same key
        // in each case.
        open();
        reset(QStringLiteral("42"));
        qml_scene::settle(2);
        for (int i = 0; i < c.tabs; ++i) send({Qt::Key_Tab, "\t"});
        QQuickItem *focused = w->window->activeFocusItem();
        ASSERT_TRUE(focused) << c.name;
        ASSERT_EQ(focused->objectName(), QStringLiteral("answerKey") + c.name);
        // One call is expected for the whole hold, even on the focused Delete, whereas a held
        // Backspace deletes again at each repeat.
        for (const Press &p : c.keys) send(p);
        // The key code is printed too, as two rows are named Skip.
        EXPECT_EQ(log(), c.calls) << c.name << " " << c.keys.first().key;
    }
}
