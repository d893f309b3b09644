// Sheets opened for real offscreen: the confirm sheet's answers (the scrim
// gives false), the picker's rows and result, the option sheet and the menu.
#include "../design/qml_support.h"
#include "support/quick_input.h"
#include "core/router/app_router.h"
#include "utils/theme/theme_settings.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// The page the sheets open over. Callbacks leave their result in root's properties, which the
// tests read back with property(). An undefined result is stored as a word ("closed", "all",
// "nothing"), so a sheet closed without a choice can be told from a callback that has not run,
// which leaves "none". The counters show a callback that fires twice. pick() adds a second "Exam
// 1" when count is above 3, to give two items one label.
const char *const host = R"(
import QtQuick
import Zolvani

Item {
    id: root
    property var answer: "none"
    property int answers: 0
    property var picked: "none"
    property var chosen: "none"
    property int chosenCount: 0
    property bool optionsClosed: false
    Item { id: anchorItem; objectName: "anchor"; x: 40; y: 100; width: 120; height: 40 }
    ZvPrimaryButton { objectName: "menuOpener"; x: 40; y: 400; label: "More"; onTap: root.menu3() }
    ZvPrimaryButton { objectName: "confirmOpener"; x: 240; y: 10; label: "Delete"; onTap: root.confirm(true, false) }
    Rectangle { objectName: "behind"; x: 40; y: 480; width: 40; height: 40; activeFocusOnTab: true }

    function confirm(primary, destructive) {
        ZvSheets.confirm(root, "Delete download?", "It will be removed from this device.", "Delete", "Keep",
                         {confirmIsPrimary: primary, destructive: destructive},
                         function(a) { root.answer = a; root.answers++ })
    }
    function pick(count, selectedIndex) {
        const items = []
        for (let i = 0; i < count; ++i) items.push({name: "Exam " + i})
        if (count > 3) items.push({name: "Exam 1"})
        ZvSheets.showPicker(root, function(i) { return i.name }, items, selectedIndex < 0 ? null : items[selectedIndex],
                            "Choose exam", {}, function(item) { root.picked = item === undefined ? "closed" : item.name })
    }
    function options(selected) {
        ZvSheets.showOptions(root, "Language", [{value: "hi", label: "Hindi"}, {value: "en", label: "English"}],
                             selected, function(v) { root.chosen = v === undefined ? "all" : v; root.chosenCount++ },
                             "All languages", function() { root.optionsClosed = true })
    }
    function menuAt(y) { anchorItem.y = y; menu() }
    function statesPicker(selected) {
        const states = ["Bihar", "Uttar Pradesh", "Delhi", "Madhya Pradesh", "Goa"]
        LoginSheets.showSearchPickerSheet(root, function(s) { return s }, states, "Search state",
                                          selected, "Select state",
                                          function(item) { root.picked = item === undefined ? "closed" : item })
    }
    function useLocation() {
        LoginSheets.showUseLocationSheet(root, function(allowed) { root.answer = allowed; root.answers++ })
    }
    function menu3() {
        ZvSheets.optionsMenu(anchorItem, [{icon: "share", title: "Share", subtitle: "", value: "share"},
                                          {icon: "edit", title: "Rename", subtitle: "", value: "rename"},
                                          {icon: "delete", title: "Delete", subtitle: "", value: "delete"}],
                             function(v) { root.chosen = v === undefined ? "nothing" : v; root.chosenCount++ })
    }
    function menu() {
        ZvSheets.optionsMenu(anchorItem, [{icon: "share", title: "Share", subtitle: "Send the link", value: "share"},
                                          {icon: "delete", title: "Delete", subtitle: "Remove it", value: "delete"}],
                             function(v) { root.chosen = v === undefined ? "nothing" : v; root.chosenCount++ })
    }
}
)";

using qml_scene::click;
using qml_scene::settle;

// Gives the labels in the order a student sees them: rows are sorted by their top edge in the
// scene, so the result doesn't hang on the order items() finds them in. Hidden rows are left out,
// which lets an empty list mean that nothing is shown.
QStringList rowLabels(QmlWindow &w, const QString &name)
{
    QList<QQuickItem *> rows = w.items(name);
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
    QStringList out;
    for (QQuickItem *r : rows) if (r->isVisible()) out << r->property("label").toString();
    return out;
}

// A click on the scrim answers false and closes the sheet's modal route.
void scrimCloses(QmlWindow &w, int depth)
{
    // The point has to miss the sheet, so it is taken near the top edge of the window. It is also
    // left of confirmOpener, which starts at x 240.
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(200, 20));
    settle();
    EXPECT_EQ(w.root->property("answer"), QVariant(false));
    EXPECT_EQ(w.root->property("answers").toInt(), 1);
    // depth is the router's depth from before the sheet was opened, so the caller must read it
    // ahead of the call that opens the sheet.
    EXPECT_EQ(appRouter().depth(), depth);
}

// The router and the theme settings are shared by the whole process, so both are put back before a
// test starts: a route or a reduce-motion setting left by an earlier test would change depths and
// timing here. The router is reset again afterwards, when the windows local to the test body are
// already gone.
class KitSheets : public ::testing::Test {
protected:
    void SetUp() override { appRouter().resetForTest(); ThemeSettings::instance().reset(); }
    void TearDown() override { appRouter().resetForTest(); }
};

} // namespace

// Runs the flag combinations against the filled and the soft button. The button's label is checked
// along with its answer, because the flags swap the two: with neither flag the filled button is
// "Keep" and gives false, while confirmIsPrimary or destructive makes it "Delete" and gives true.
TEST_F(KitSheets, ConfirmAnswers)
{
    const struct { bool primary, destructive; const char *button; QVariant answer; QString label; } cases[] = {
        // Neither flag: the filled button is the way back.
        {false, false, "zvConfirmPrimary", false, "Keep"},
        {false, false, "zvConfirmSoft", true, "Delete"},
        {true, false, "zvConfirmPrimary", true, "Delete"},
        {false, true, "zvConfirmPrimary", true, "Delete"},
        {false, true, "zvConfirmSoft", false, "Keep"},
    };
    for (const auto &c : cases) {
        QmlWindow w(host);
        ASSERT_TRUE(w.root);
        // A QML function with untyped parameters takes QVariants, so the arguments must be wrapped
        // as such. A plain bool would match no method, and since the return value isn't looked at,
        // the first sign would be a button that can't be found.
        QMetaObject::invokeMethod(w.root, "confirm", Q_ARG(QVariant, c.primary), Q_ARG(QVariant, c.destructive));
        settle();
        QQuickItem *button = w.items(c.button).value(0);
        ASSERT_TRUE(button) << c.button;
        EXPECT_EQ(button->property("label").toString(), c.label);
        // Follows the destructive flag alone: {true, false} also makes "Delete" the filled button,
        // yet it must not be styled as a danger.
        if (QString(c.button) == "zvConfirmPrimary") EXPECT_EQ(button->property("danger").toBool(), c.destructive);
        // There is no settle() after this, so the checks below count on the answer being in and
        // the sheet being closed when click() returns.
        click(w, button);
        // Compared as a QVariant and not through toBool(): the untouched "none" is a non-empty
        // string and converts to true, so a lost answer would pass wherever true is expected.
        EXPECT_EQ(w.root->property("answer"), c.answer) << c.button << c.primary << c.destructive;
        EXPECT_EQ(w.root->property("answers").toInt(), 1);
        EXPECT_TRUE(w.items("zvConfirmSoft").isEmpty()); // the sheet is gone
    }
}

TEST_F(KitSheets, ScrimGivesFalseAndTheModalRouteCloses)
{
    QmlWindow w(host);
    // Read before the sheet opens, so the test checks the one entry the sheet adds and takes off
    // again, whatever depth the router starts from.
    const int depth = appRouter().depth();
    QMetaObject::invokeMethod(w.root, "confirm", Q_ARG(QVariant, true), Q_ARG(QVariant, false));
    settle();
    EXPECT_EQ(appRouter().depth(), depth + 1);
    ASSERT_NO_FATAL_FAILURE(scrimCloses(w, depth));
}

// A double click on the button that opens a sheet: its second press lands
// on the scrim, and the sheet stays for its question to be read. A click on
// the scrim after that closes it.
TEST_F(KitSheets, TheScrimTakesNoPressOfTheDoubleClickThatOpenedTheSheet)
{
    QmlWindow w(host);
    const int depth = appRouter().depth();
    QQuickItem *opener = w.items("confirmOpener").value(0);
    ASSERT_TRUE(opener);
    // Mouse events take window coordinates, hence the mapping of the button's centre. The opener
    // stands at y 10, so once the first click has raised the sheet, the same point is over the
    // scrim and not over the sheet's own buttons.
    const QPoint at = opener->mapToScene(QPointF(opener->width() / 2, opener->height() / 2)).toPoint();
    QTest::mouseDClick(w.window.get(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_FALSE(w.items("zvConfirmSoft").isEmpty()) << "the sheet is up";
    EXPECT_EQ(w.root->property("answers").toInt(), 0) << "the second press closed the sheet";
    EXPECT_EQ(appRouter().depth(), depth + 1);
    // A separate click must still close the sheet, so the guard may cover the opening double click
    // but not stay on. scrimCloses() expects one answer in total, which also rules out a late one
    // from the double click.
    ASSERT_NO_FATAL_FAILURE(scrimCloses(w, depth));
}

// Covers the short and the long picker, each in its own window so that "picked" starts again from
// "none".
TEST_F(KitSheets, PickerOrderSearchAndResult)
{
    {
        QmlWindow w(host);
        QMetaObject::invokeMethod(w.root, "pick", Q_ARG(QVariant, 3), Q_ARG(QVariant, 2));
        settle();
        // pick(3, 2) makes Exam 0 to Exam 2 with no duplicate, as 3 is not above 3. The chosen
        // Exam 2 moves to the top and the rest keep their order: 2, 0, 1.
        EXPECT_EQ(rowLabels(w, "zvPickerRow"), (QStringList{"Exam 2", "Exam 0", "Exam 1"}));
        EXPECT_FALSE(w.items("zvPickerSearch").value(0)->isVisible());
        QQuickItem *first = nullptr;
        // The row is found by its label, since its place in items() need not be its place on
        // screen.
        for (QQuickItem *r : w.items("zvPickerRow")) if (r->property("label") == "Exam 2") first = r;
        click(w, first);
        EXPECT_EQ(w.root->property("picked").toString(), "Exam 2");
    }
    {
        // 11 items and the duplicate label make 12: the search field shows.
        QmlWindow w(host);
        // The loop makes Exam 0 to Exam 10 and the second "Exam 1" goes on the end. items[1] is
        // the choice passed in, yet both rows named "Exam 1" are expected at the top with a check:
        // a row counts as chosen by its label, not by being the same object.
        QMetaObject::invokeMethod(w.root, "pick", Q_ARG(QVariant, 11), Q_ARG(QVariant, 1));
        settle();
        EXPECT_TRUE(w.items("zvPickerSearch").value(0)->isVisible());
        const QStringList rows = rowLabels(w, "zvPickerRow");
        ASSERT_GE(rows.size(), 2);
        EXPECT_EQ(rows.mid(0, 2), (QStringList{"Exam 1", "Exam 1"}));
        EXPECT_EQ(w.items("zvPickerCheck").size() >= 2, true);

        QQuickItem *query = w.items("zvPickerQuery").value(0);
        ASSERT_TRUE(query);
        // typeText() sends its keys to the window, so the field needs the focus first or the text
        // would go elsewhere.
        query->forceActiveFocus();
        test_env::typeText(w.window.get(), QStringLiteral("zz"));
        settle();
        QQuickItem *none = w.items("zvPickerNoMatches").value(0);
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->isVisible());
        EXPECT_EQ(none->property("text").toString(), "No matches for \"zz\"");

        // Closing without a row keeps the caller's choice: no item.
        click(w, w.items("zvSheetCancel").value(0));
        EXPECT_EQ(w.root->property("picked").toString(), "closed");
    }
}

TEST_F(KitSheets, OptionSheetAllRowAndReselect)
{
    QmlWindow w(host);
    QMetaObject::invokeMethod(w.root, "options", Q_ARG(QVariant, QString("en")));
    settle();
    // The chosen "en" stays in its place below Hindi, unlike in the picker, where the choice moves
    // up. The "All languages" row is put ahead of the options passed in.
    EXPECT_EQ(rowLabels(w, "zvOptionRow"), (QStringList{"All languages", "Hindi", "English"}));
    QList<QQuickItem *> rows = w.items("zvOptionRow");
    QQuickItem *english = nullptr, *all = nullptr;
    for (QQuickItem *r : rows) {
        if (r->property("label") == "English") english = r;
        if (r->property("label") == "All languages") all = r;
    }
    click(w, english);
    EXPECT_EQ(w.root->property("chosen").toString(), "en"); // the current value is reported again
    // The closed callback runs after a choice too, not just when the sheet is dismissed.
    EXPECT_TRUE(w.root->property("optionsClosed").toBool());

    QMetaObject::invokeMethod(w.root, "options", Q_ARG(QVariant, QString("en")));
    settle();
    // The rows are looked up afresh, because the pointer found earlier belongs to the first sheet,
    // which has closed.
    for (QQuickItem *r : w.items("zvOptionRow")) if (r->property("label") == "All languages") all = r;
    click(w, all);
    EXPECT_EQ(w.root->property("chosen").toString(), "all");
    // One report for each of the two openings, the reselected "en" included.
    EXPECT_EQ(w.root->property("chosenCount").toInt(), 2);
}

TEST_F(KitSheets, OptionsMenuSitsBelowTheAnchor)
{
    QmlWindow w(host);
    QMetaObject::invokeMethod(w.root, "menu");
    settle();
    QList<QQuickItem *> items = w.items("zvOptionsMenuItem");
    ASSERT_EQ(items.size(), 2);
    QQuickItem *anchor = w.items("anchor").value(0);
    ASSERT_TRUE(anchor);
    // The menu's surface (the popup item) starts 6 px under the anchor.
    QQuickItem *surface = items.first()->parentItem()->parentItem();
    // Climbs from an entry to the popup's own item. That class is private to Qt Quick, so it is
    // known by its class name; the climb also ends just below the window's content item, so it
    // can't run past the popup into the whole scene.
    while (surface && surface->parentItem() && surface->parentItem() != w.window->contentItem()
           && QString(surface->metaObject()->className()).indexOf("PopupItem") < 0)
        surface = surface->parentItem();
    ASSERT_TRUE(surface);
    // The anchor is at y 100 and 40 high, so in the page's coordinates its lower edge is at 140
    // and the menu starts at 146.
    EXPECT_DOUBLE_EQ(surface->mapToScene({0, 0}).y(), anchor->mapToScene({0, anchor->height()}).y() + 6);
    click(w, items.last());
    EXPECT_EQ(w.root->property("chosen").toString(), "delete");

    QMetaObject::invokeMethod(w.root, "menu");
    settle();
    // A click outside the menu must still report, with no value. "chosen" holds "delete" from the
    // first round, so reading "nothing" shows that the callback ran again.
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(380, 680));
    settle();
    EXPECT_EQ(w.root->property("chosen").toString(), "nothing");
}

// With no room below the control the menu opens above it, inside the window.
TEST_F(KitSheets, OptionsMenuStaysInsideTheWindow)
{
    QmlWindow w(host, QSize(400, 700));
    // The anchor now covers 640 to 680 in a window 700 high. That leaves 20 px below it, 14 after
    // the gap, which is too little for two entries with subtitles. Above it, the menu's lower edge
    // should be at 640 - 6 = 634.
    QMetaObject::invokeMethod(w.root, "menuAt", Q_ARG(QVariant, 640));
    settle();
    QList<QQuickItem *> items = w.items("zvOptionsMenuItem");
    ASSERT_EQ(items.size(), 2);
    QQuickItem *anchor = w.items("anchor").value(0);
    QQuickItem *surface = items.first();
    while (surface->parentItem() && QString(surface->metaObject()->className()).indexOf("PopupItem") < 0)
        surface = surface->parentItem();
    const qreal top = surface->mapToScene({0, 0}).y();
    const qreal bottom = top + surface->height();
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, 700);
    EXPECT_DOUBLE_EQ(bottom, anchor->mapToScene({0, 0}).y() - 6) << "not 6 px above the control";
    EXPECT_EQ(w.items("zvOptionsMenuShadow").size(), 1);
    click(w, items.first());
    EXPECT_EQ(w.root->property("chosen").toString(), "share");
}

// The sign-up picker: filtered by the trimmed query in any letter case, in
// the order given; no list and the no-match line when nothing fits; the
// close button answers nothing.
TEST_F(KitSheets, SignInSearchPickerFiltersAndAnswers)
{
    QmlWindow w(host, QSize(400, 700));
    QMetaObject::invokeMethod(w.root, "statesPicker", Q_ARG(QVariant, QString("Delhi")));
    settle();
    ASSERT_EQ(w.items("loginSearchPicker").size(), 1);
    EXPECT_EQ(w.items("loginPickerTitle").value(0)->property("text").toString(), "Select state");
    // The chosen Delhi keeps its place in the given order here, where the picker from ZvSheets
    // would bring it to the top.
    EXPECT_EQ(rowLabels(w, "loginPickerRow"),
              (QStringList{"Bihar", "Uttar Pradesh", "Delhi", "Madhya Pradesh", "Goa"}));
    int checks = 0;
    // Counts the checks that are visible, as a row may hold a hidden one.
    for (QQuickItem *c : w.items("loginPickerCheck")) checks += c->isVisible();
    EXPECT_EQ(checks, 1);

    QQuickItem *query = w.items("loginPickerQuery").value(0);
    ASSERT_TRUE(query);
    // The text is set directly so that it carries its outer spaces. Trimmed and compared without
    // case, "PRADESH" is found inside "Uttar Pradesh" and "Madhya Pradesh", so a match need not be
    // at the start of the name.
    query->setProperty("text", "  PRADESH ");
    settle();
    EXPECT_EQ(rowLabels(w, "loginPickerRow"), (QStringList{"Uttar Pradesh", "Madhya Pradesh"}));

    query->setProperty("text", " Kerala ");
    settle();
    EXPECT_TRUE(rowLabels(w, "loginPickerRow").isEmpty());
    QQuickItem *none = w.items("loginPickerNoMatches").value(0);
    ASSERT_TRUE(none && none->isVisible());
    // The message quotes the trimmed query, without the spaces around Kerala.
    EXPECT_EQ(none->property("text").toString(), "No matches for \"Kerala\"");
    EXPECT_FALSE(w.items("loginPickerList").value(0)->isVisible());

    click(w, w.items("loginPickerClose").value(0));
    EXPECT_EQ(w.root->property("picked").toString(), "closed");

    // An empty QVariant reaches the script as undefined, so the sheet opens with no state chosen
    // and must still let one be picked.
    QMetaObject::invokeMethod(w.root, "statesPicker", Q_ARG(QVariant, QVariant()));
    settle();
    QQuickItem *goa = nullptr;
    for (QQuickItem *r : w.items("loginPickerRow")) if (r->property("label") == "Goa") goa = r;
    click(w, goa);
    EXPECT_EQ(w.root->property("picked").toString(), "Goa");
}

// "Use your location?": Allow answers true; the secondary button, the close
// button and the scrim answer false.
TEST_F(KitSheets, UseLocationSheetAnswers)
{
    // Paired by index with the expected answers below; nullptr stands for a click on the scrim.
    const char *const buttons[] = {"loginChoicePrimary", "loginChoiceSecondary", "loginChoiceClose", nullptr};
    const bool expected[] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
        QmlWindow w(host, QSize(400, 700));
        QMetaObject::invokeMethod(w.root, "useLocation");
        settle();
        EXPECT_EQ(w.items("loginChoiceTitle").value(0)->property("text").toString(), "Use your location?");
        EXPECT_EQ(w.items("loginChoiceBody").value(0)->property("text").toString(),
                  "Zolvani will set your state and city automatically so you see exams and updates for your area. "
                  "You can change it any time.");
        EXPECT_EQ(w.items("loginChoiceSecondary").value(0)->property("text").toString(), "I'll pick myself");
        EXPECT_EQ(w.items("loginChoicePrimary").value(0)->property("text").toString(), "Allow");
        if (buttons[i]) click(w, w.items(buttons[i]).value(0));
        else { QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(200, 40)); settle(); }
        EXPECT_EQ(w.root->property("answer"), QVariant(expected[i])) << i;
        EXPECT_EQ(w.root->property("answers").toInt(), 1) << i;
    }
}

TEST_F(KitSheets, KeyboardEscapeEnterAndTab)
{
    // Escape answers like the scrim; Enter runs the filled button, whichever
    // answer it carries.
    const struct { Qt::Key key; bool primary; QVariant answer; } cases[] = {
        {Qt::Key_Escape, true, false},
        {Qt::Key_Return, true, true},
        {Qt::Key_Enter, false, false},
    };
    // The second and third cases differ in what the filled button says: with primary set it is
    // "Delete", so Return gives true; without it, it is "Keep", so Enter gives false.
    for (const auto &c : cases) {
        QmlWindow w(host);
        QMetaObject::invokeMethod(w.root, "confirm", Q_ARG(QVariant, c.primary), Q_ARG(QVariant, false));
        settle();
        // The key goes to the window and the test gives nothing the focus, so this passes only if
        // the sheet takes the keyboard itself when it opens.
        QTest::keyClick(w.window.get(), c.key);
        settle();
        EXPECT_EQ(w.root->property("answer"), c.answer) << c.key;
        EXPECT_EQ(w.root->property("answers").toInt(), 1) << c.key;
        EXPECT_TRUE(w.items("zvConfirmSoft").isEmpty()) << c.key;
    }

    // Tab walks the buttons; Enter on a focused button is its click.
    QmlWindow w(R"(
import QtQuick
import Zolvani
Column {
    property string last: ""
    ZvPrimaryButton { objectName: "first"; label: "First"; onTap: parent.last = "first" }
    ZvSoftButton { objectName: "second"; label: "Second"; onTap: parent.last = "second" }
}
)");
    ASSERT_TRUE(w.root);
    // Keyboard focus is active only in an active window, and hasActiveFocus() below depends on
    // that.
    w.window->requestActivate();
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(w.items("first").value(0)->hasActiveFocus());
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(w.items("second").value(0)->hasActiveFocus());
    // With the focus on the soft button, Return must run that one and not the filled button beside
    // it.
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(w.root->property("last").toString(), "second");
}

// The menu by keyboard: it opens on its first entry with the ring shown,
// Up and Down (and Tab) go round the entries without leaving the menu,
// Enter picks, Escape closes, and the opener has the keyboard back.
TEST_F(KitSheets, OptionsMenuByKeyboard)
{
    // The entries are share, rename and delete, starting on share. Three Downs go rename, delete,
    // share, so Return picks share; four Tabs go one further, to rename. Up from share wraps
    // straight to delete.
    const struct {
        const char *what;
        QList<Qt::Key> keys;
        const char *chosen;
    } cases[] = {
        {"Escape", {Qt::Key_Escape}, "nothing"},
        {"Enter on the first", {Qt::Key_Return}, "share"},
        {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}, "rename"},
        {"Up from the first is the last", {Qt::Key_Up, Qt::Key_Enter}, "delete"},
        {"Down round the end", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "share"},
        {"Tab stays in the menu", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, "rename"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QmlWindow w(host);
        w.window->requestActivate();
        QQuickItem *opener = w.items("menuOpener").value(0);
        ASSERT_TRUE(opener);
        // The Tab reason makes this count as keyboard focus, which is what visualFocus shows. The
        // menu is then opened with Return, so the whole path is by keyboard and the ring can be
        // expected on the first entry and, after closing, on the opener.
        opener->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(w.window.get(), Qt::Key_Return);
        settle();
        const QList<QQuickItem *> entries = w.items("zvOptionsMenuItem");
        ASSERT_EQ(entries.size(), 3);
        // Stops the test here, since keys sent with the focus elsewhere would make the later
        // checks meaningless.
        ASSERT_EQ(w.window->activeFocusItem(), entries.first()) << "the first entry has the keyboard";
        EXPECT_TRUE(entries.first()->property("visualFocus").toBool()) << "and shows it";
        for (Qt::Key key : c.keys) {
            QTest::keyClick(w.window.get(), key);
            // Each move is finished before the next key is sent, so a key can't act on the entry
            // that had the focus before.
            settle();
        }
        EXPECT_EQ(w.root->property("chosen").toString(), c.chosen);
        // Closing after a pick must not add a second, empty report on top of the chosen value.
        EXPECT_EQ(w.root->property("chosenCount").toInt(), 1);
        EXPECT_TRUE(w.items("zvOptionsMenuItem").isEmpty());
        EXPECT_EQ(w.window->activeFocusItem(), opener) << "the opener has the keyboard back";
        EXPECT_TRUE(opener->property("visualFocus").toBool());
    }
}
