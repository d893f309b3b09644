// Where the keyboard goes back when a sheet (or the page host's sink) lets
// it go, on real items in an offscreen window: the item that had it, the one
// built in its place, the nearest holder still shown, or the page.
#include "../design/qml_support.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/widgets/keys_return.h"
#include "support/fake_api_service.h"
#include "support/rich_text_keys.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <functional>

namespace kit_keys_test {

QQuickItem *made(QQuickItem *parent, const QString &name, bool tabStop = false)
{
    auto *item = new QQuickItem(parent);
    item->setParentItem(parent);
    item->setObjectName(name);
    item->setSize(QSizeF(40, 20));
    item->setActiveFocusOnTab(tabStop);
    return item;
}

// A page with a list of one row whose chip opened a sheet; an item outside
// the page; all shown.
struct Page {
    QQuickWindow window;
    QQuickItem *page = nullptr, *list = nullptr, *row = nullptr, *chip = nullptr;
    QQuickItem *sheet = nullptr, *sheetChip = nullptr, *outside = nullptr;
    Page()
    {
        window.resize(200, 200);
        page = made(window.contentItem(), QStringLiteral("page"));
        list = made(page, QStringLiteral("list"));
        sheet = made(page, QStringLiteral("sheet"));
        sheetChip = made(sheet, QStringLiteral("sheetChip"), true);
        outside = made(window.contentItem(), QStringLiteral("outside"), true);
        buildRow(QStringLiteral("row_1"));
    }
    // The row as its list builds it: a named row, an unnamed box, the chip.
    void buildRow(const QString &name)
    {
        row = made(list, name, true);
        chip = made(made(row, {}), QStringLiteral("chip"), true);
    }
};

TEST(KeysReturn, WhereTheKeysGoBack)
{
    const struct {
        const char *when;
        std::function<void(Page &)> meanwhile;
        // The item expected, looked up after `meanwhile`.
        std::function<QQuickItem *(Page &)> backTo;
    } cases[] = {
        {"the chip is still shown", [](Page &) {}, [](Page &p) { return p.chip; }},
        {"the row was built again", [](Page &p) { delete p.row; p.buildRow(QStringLiteral("row_1")); },
         [](Page &p) { return p.chip; }},
        {"the list now holds another row", [](Page &p) { delete p.row; p.buildRow(QStringLiteral("row_2")); },
         [](Page &p) { return p.list; }},
        {"the chip was hidden", [](Page &p) { p.chip->setVisible(false); }, [](Page &p) { return p.row; }},
        // It would hold the keys and answer none of them.
        {"the chip was disabled", [](Page &p) { p.chip->setEnabled(false); }, [](Page &p) { return p.row; }},
        {"the chip built again is disabled", [](Page &p) { delete p.row; p.buildRow(QStringLiteral("row_1")); p.chip->setEnabled(false); },
         [](Page &p) { return p.row; }},
        {"its row was hidden", [](Page &p) { p.row->setVisible(false); }, [](Page &p) { return p.list; }},
        {"the chip built again is hidden", [](Page &p) { delete p.row; p.buildRow(QStringLiteral("row_1")); p.chip->setVisible(false); },
         [](Page &p) { return p.row; }},
        {"the whole list went", [](Page &p) { delete p.list; }, [](Page &p) { return p.page; }},
    };
    for (const auto &c : cases) {
        Page p;
        KeysReturn keys;
        keys.keep(p.chip, p.sheet);
        c.meanwhile(p);
        EXPECT_EQ(keys.target(p.page, p.sheet), c.backTo(p)) << c.when;
    }
}

TEST(KeysReturn, WhatIsKeptAndWhatIsLeftOut)
{
    Page p;
    KeysReturn keys;
    keys.keep(p.sheetChip, p.sheet);
    EXPECT_TRUE(keys.isEmpty()) << "what lies in the sheet taking the keys is no place to go back to";
    EXPECT_EQ(keys.target(p.page, p.sheet), p.page);

    keys.keep(p.chip, p.sheet);
    keys.keep(p.sheetChip, p.sheet);
    EXPECT_EQ(keys.item(), p.chip) << "a second taking of the same opening forgot the chip";
    EXPECT_EQ(keys.target(nullptr, p.sheet), nullptr);

    keys.keep(p.outside, p.sheet);
    EXPECT_EQ(keys.target(p.page, p.sheet), p.page) << "the keys left the page";

    // The item is moved into the sheet meanwhile: the sheet is closing.
    keys.keep(p.chip, p.sheet);
    p.chip->setParentItem(p.sheet);
    EXPECT_EQ(keys.target(p.page, p.sheet), p.row) << "the keys went into the closing sheet";

    keys.keep(nullptr, p.sheet);
    EXPECT_TRUE(keys.isEmpty());
}

// A control comes back with the reason it had the keys by (its ring shows
// by it), also when it was built again; a holder or the page come without.
TEST(KeysReturn, TheReasonGoesWithTheItemAndItsNamesake)
{
    Page p;
    p.chip->setProperty("focusReason", int(Qt::TabFocusReason));
    KeysReturn keys;
    keys.keep(p.chip, p.sheet);
    EXPECT_EQ(keys.reasonFor(p.chip), Qt::TabFocusReason);
    EXPECT_EQ(keys.reasonFor(p.row), Qt::OtherFocusReason);
    delete p.row;
    p.buildRow(QStringLiteral("row_1"));
    EXPECT_EQ(keys.reasonFor(p.chip), Qt::TabFocusReason);
    EXPECT_EQ(keys.reasonFor(p.page), Qt::OtherFocusReason);
    EXPECT_EQ(keys.reasonFor(nullptr), Qt::OtherFocusReason);
}

class KeysInAWindow : public testing::Test {
protected:
    void SetUp() override
    {
        p.window.show();
        p.window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p.window));
    }
    Page p;
};

// The sheet gives the keys back only while nothing else took them from it.
TEST_F(KeysInAWindow, TheKeysAreStillWithTheSheetUnlessSomethingElseTookThem)
{
    p.sheetChip->forceActiveFocus();
    EXPECT_TRUE(keysStillWith(p.sheet));
    p.sheet->forceActiveFocus();
    EXPECT_TRUE(keysStillWith(p.sheet));
    p.outside->forceActiveFocus();
    EXPECT_FALSE(keysStillWith(p.sheet)) << "a dialog over the sheet lost its keys";
    // Hidden with the keys, the sheet leaves them with what holds it.
    p.sheetChip->forceActiveFocus();
    p.sheet->setVisible(false);
    EXPECT_TRUE(keysStillWith(p.sheet)) << (p.window.activeFocusItem() ? p.window.activeFocusItem()->objectName().toStdString() : "none");
}

// The kit's calls for a sheet in QML: it takes the keys, keeps where they
// were through a second call, and gives them back to the chip built again
// while it was open, or to the page when nothing is left of it.
TEST_F(KeysInAWindow, TheKitTakesTheKeysAndGivesThemBack)
{
    ZvKit kit;
    for (const bool rowComesBack : {true, false}) {
        p.chip->forceActiveFocus(Qt::TabFocusReason);
        QVariant kept = kit.takeKeys(p.sheet, {});
        EXPECT_TRUE(p.sheet->hasActiveFocus());
        kept = kit.takeKeys(p.sheet, kept);
        delete p.row;
        p.row = p.chip = nullptr;
        if (rowComesBack) p.buildRow(QStringLiteral("row_1"));
        kit.giveKeysBack(p.sheet, kept);
        QQuickItem *expected = rowComesBack ? p.chip : p.list;
        EXPECT_EQ(p.window.activeFocusItem(), expected) << rowComesBack;
        if (!rowComesBack) p.buildRow(QStringLiteral("row_1"));
    }
    // A dialog over the sheet keeps the keys it took.
    QVariant kept = kit.takeKeys(p.sheet, {});
    p.outside->forceActiveFocus();
    kit.giveKeysBack(p.sheet, kept);
    EXPECT_EQ(p.window.activeFocusItem(), p.outside);
    EXPECT_EQ(zvPageOf(p.chip), p.window.contentItem()) << "outside a route the window's root stands for the page";
}

// Sheets of the kit, which lie in the window's overlay rather than in the
// page, each over the one before: a sheet opened from a row of another
// sheet, and a dialog over a sheet.
const char *const sheetsOverSheets = R"(
import QtQuick
import QtQuick.Templates as T
import Zolvani

Item {
    id: root
    property var sheetA: null
    property var sheetB: null
    Rectangle { objectName: "behind"; width: 40; height: 40; activeFocusOnTab: true }
    Component {
        id: aContent
        Column {
            objectName: "aBody"
            ZvPrimaryButton { objectName: "aFirst"; label: "First" }
            ZvPrimaryButton { objectName: "aOpener"; label: "More" }
        }
    }
    Component { id: bContent; Column { ZvPrimaryButton { objectName: "bRow"; label: "Pick" } } }
    function openA() { sheetA = ZvSheets.show(root, aContent, {}, {}, null) }
    function openB() { sheetB = ZvSheets.show(root, bContent, {}, {}, null) }
    function closeA() { sheetA.done(undefined) }
    T.Popup {
        id: dialog
        objectName: "overDialog"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        width: 120; height: 60
        contentItem: Item { objectName: "dialogBody"; focus: true }
    }
    function openDialog() { dialog.open() }
}
)";

class KeysOfSheets : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.root);
        w.window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    }
    void call(const char *name)
    {
        QMetaObject::invokeMethod(w.root, name);
        qml_scene::settle();
    }
    QQuickItem *named(const char *name) const { return w.items(QLatin1String(name)).value(0); }
    // The sheet whose frame holds the keys, or null.
    QObject *sheetWithKeys() const
    {
        for (QQuickItem *at = w.window->activeFocusItem(); at; at = at->parentItem())
            if (at->objectName() == QLatin1String("zvSheetFrame")) return at->property("owner").value<QObject *>();
        return nullptr;
    }
    std::string focusName() const
    {
        QQuickItem *focused = w.window->activeFocusItem();
        return focused ? focused->objectName().toStdString() + " " + focused->metaObject()->className() : "nothing";
    }
    QmlWindow w{sheetsOverSheets};
};

// Escape closes the upper sheet: the keys are back on the row of the sheet
// beneath that opened it, with its ring.
TEST_F(KeysOfSheets, TheRowOfTheSheetBeneathHasTheKeysBack)
{
    call("openA");
    QQuickItem *opener = named("aOpener");
    ASSERT_NE(opener, nullptr);
    opener->forceActiveFocus(Qt::TabFocusReason);
    call("openB");
    ASSERT_EQ(sheetWithKeys(), w.root->property("sheetB").value<QObject *>());
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    qml_scene::settle();
    EXPECT_EQ(w.window->activeFocusItem(), opener) << focusName();
    EXPECT_TRUE(opener->property("visualFocus").toBool()) << "the row's ring is gone";
}

// The row that opened the upper sheet went meanwhile: the keys stay in the
// sheet beneath, which is still open, rather than going to the page under
// its scrim or to nowhere.
TEST_F(KeysOfSheets, WithTheRowGoneTheSheetBeneathKeepsTheKeysNotThePageUnderItsScrim)
{
    call("openA");
    QQuickItem *opener = named("aOpener");
    ASSERT_NE(opener, nullptr);
    opener->forceActiveFocus(Qt::TabFocusReason);
    call("openB");
    opener->setVisible(false);
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    qml_scene::settle();
    EXPECT_EQ(sheetWithKeys(), w.root->property("sheetA").value<QObject *>()) << focusName();
    // Escape still reaches it, and closes it.
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    qml_scene::settle();
    EXPECT_TRUE(w.items(QStringLiteral("aBody")).isEmpty()) << "Escape went nowhere";
}

// A dialog opened over a sheet that then closes keeps the keys it took.
TEST_F(KeysOfSheets, ADialogOverAClosingSheetKeepsTheKeys)
{
    named("behind")->forceActiveFocus(Qt::TabFocusReason);
    call("openA");
    ASSERT_NE(sheetWithKeys(), nullptr);
    call("openDialog");
    ASSERT_EQ(w.window->activeFocusItem(), named("dialogBody")) << focusName();
    call("closeA");
    EXPECT_TRUE(w.items(QStringLiteral("aBody")).isEmpty());
    EXPECT_EQ(w.window->activeFocusItem(), named("dialogBody")) << focusName();
}

// An item of a popup lies in the window's overlay; its page is the one that
// owns the popup, open or closed, and without one the window's root.
TEST(KeysPage, APopupsItemsBelongToThePageThatOwnsThePopup)
{
    QmlWindow w(R"(
import QtQuick
import QtQuick.Templates as T
Item {
    Item {
        objectName: "page"
        // The key the page host sets on each page.
        property int zvRouteKey: 7
        T.Popup { id: owned; objectName: "owned"; parent: T.Overlay.overlay; contentItem: Item { objectName: "inOwned" } }
    }
    T.Popup { id: loose; objectName: "loose"; parent: T.Overlay.overlay; contentItem: Item { objectName: "inLoose" } }
    function openBoth() { owned.open(); loose.open() }
    function closeBoth() { owned.close(); loose.close() }
}
)");
    ASSERT_TRUE(w.root);
    QQuickItem *page = w.items(QStringLiteral("page")).value(0);
    ASSERT_NE(page, nullptr);
    QQuickItem *inOwned = w.find<QQuickItem>(QStringLiteral("inOwned"));
    QQuickItem *inLoose = w.find<QQuickItem>(QStringLiteral("inLoose"));
    ASSERT_TRUE(inOwned && inLoose);
    for (const bool open : {true, false}) {
        QMetaObject::invokeMethod(w.root, open ? "openBoth" : "closeBoth");
        qml_scene::settle();
        EXPECT_EQ(zvPageOf(inOwned), page) << open;
        EXPECT_EQ(zvPageOf(inLoose), w.window->contentItem()) << open;
    }
}

// The kit's menu opened by Enter from a row of the page or of a sheet; the
// rows are built again (or go) while it is open, as a list that refreshed.
const char *const menusFromRows = R"(
import QtQuick
import Zolvani

Item {
    id: root
    property var rows: ["Row"]
    property var chosen: "none"
    property var sheet: null
    Column {
        objectName: "pageBody"
        Repeater { model: root.rows; ZvPrimaryButton { objectName: "pageRow"; label: modelData; onTap: root.menuFrom(this) } }
    }
    Component {
        id: sheetContent
        Column {
            objectName: "sheetBody"
            ZvPrimaryButton { objectName: "sheetFirst"; label: "First" }
            Repeater { model: root.rows; ZvPrimaryButton { objectName: "sheetRow"; label: modelData; onTap: root.menuFrom(this) } }
        }
    }
    function openSheet() { sheet = ZvSheets.show(root, sheetContent, {}, {}, null) }
    function menuFrom(anchor) {
        ZvSheets.optionsMenu(anchor, [{icon: "share", title: "Share", subtitle: "", value: "share"},
                                      {icon: "delete", title: "Delete", subtitle: "", value: "delete"}],
                             function(v) { root.chosen = v === undefined ? "nothing" : v })
    }
    function setRows(count) { rows = count ? ["Row"] : [] }
}
)";

struct MenuWindow {
    QmlWindow w{menusFromRows};
    MenuWindow()
    {
        w.window->requestActivate();
        if (!QTest::qWaitForWindowActive(w.window.get())) ADD_FAILURE() << "the window never took the keys";
    }
    QQuickItem *named(const char *name) const
    {
        for (QQuickItem *item : w.items(QLatin1String(name)))
            if (item->isVisible()) return item;
        return nullptr;
    }
    QQuickItem *focused() const { return w.window->activeFocusItem(); }
    std::string focusName() const
    {
        return focused() ? focused()->objectName().toStdString() + " " + focused()->metaObject()->className() : "nothing";
    }
    bool focusIn(const char *name) const
    {
        for (QQuickItem *at = focused(); at; at = at->parentItem())
            if (at->objectName() == QLatin1String(name)) return true;
        return false;
    }
    void key(Qt::Key key)
    {
        QTest::keyClick(w.window.get(), key);
        qml_scene::settle();
    }
};

// The menu gives the keys back by the kit's rule: to the row built in the
// place of the one that opened it, with its ring; and from a sheet, never to
// the page under the sheet's scrim when nothing is left of the row.
TEST(KeysOfMenus, TheKeysGoBackToTheRowBuiltAgainAndStayInTheSheet)
{
    const struct {
        const char *what;
        bool inSheet;
        bool rowComesBack;
        Qt::Key closeBy;
    } cases[] = {
        {"a row of the page built again, Escape", false, true, Qt::Key_Escape},
        {"a row of the page built again, Enter", false, true, Qt::Key_Return},
        {"a row of a sheet built again", true, true, Qt::Key_Escape},
        {"a row of a sheet gone", true, false, Qt::Key_Escape},
        {"a row of a sheet gone, Enter", true, false, Qt::Key_Return},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MenuWindow m;
        ASSERT_TRUE(m.w.root);
        if (c.inSheet) {
            QMetaObject::invokeMethod(m.w.root, "openSheet");
            qml_scene::settle();
        }
        const char *rowName = c.inSheet ? "sheetRow" : "pageRow";
        QQuickItem *opener = m.named(rowName);
        ASSERT_NE(opener, nullptr);
        // A row built again may be made in the old one's memory.
        const QPointer<QQuickItem> openerAlive(opener);
        opener->forceActiveFocus(Qt::TabFocusReason);
        m.key(Qt::Key_Return);
        ASSERT_EQ(m.focused(), m.named("zvOptionsMenuItem")) << m.focusName();

        QMetaObject::invokeMethod(m.w.root, "setRows", Q_ARG(QVariant, 0));
        if (c.rowComesBack) QMetaObject::invokeMethod(m.w.root, "setRows", Q_ARG(QVariant, 1));
        qml_scene::settle();
        m.key(c.closeBy);
        EXPECT_EQ(m.w.root->property("chosen").toString(), c.closeBy == Qt::Key_Escape ? "nothing" : "share");
        EXPECT_TRUE(m.w.items(QStringLiteral("zvOptionsMenuItem")).isEmpty());

        if (c.rowComesBack) {
            QQuickItem *again = m.named(rowName);
            ASSERT_NE(again, nullptr);
            ASSERT_TRUE(openerAlive.isNull() || again != opener) << "the row was not built again";
            EXPECT_EQ(m.focused(), again) << m.focusName();
            EXPECT_TRUE(again->property("visualFocus").toBool()) << "the row's ring is gone";
        } else {
            EXPECT_TRUE(m.focusIn("zvSheetFrame")) << "the keys left the open sheet for " << m.focusName();
            EXPECT_FALSE(m.focusIn("pageBody"));
            // Escape still reaches the sheet, and closes it.
            m.key(Qt::Key_Escape);
            EXPECT_TRUE(m.w.items(QStringLiteral("sheetBody")).isEmpty()) << "Escape went nowhere";
        }
    }
}

// Tapped open while nothing but the window held the keys, the menu gives
// them to the control it was opened from, not to the window's root where Tab
// and Escape would go nowhere.
TEST(KeysOfMenus, WithNothingHoldingTheKeysTheAnchorHasThemBack)
{
    MenuWindow m;
    ASSERT_TRUE(m.w.root);
    m.w.window->contentItem()->forceActiveFocus();
    ASSERT_EQ(m.focused(), m.w.window->contentItem()) << m.focusName();
    QQuickItem *row = m.named("pageRow");
    ASSERT_NE(row, nullptr);
    QMetaObject::invokeMethod(m.w.root, "menuFrom", Q_ARG(QVariant, QVariant::fromValue<QObject *>(row)));
    qml_scene::settle();
    ASSERT_EQ(m.focused(), m.named("zvOptionsMenuItem")) << m.focusName();
    m.key(Qt::Key_Escape);
    EXPECT_EQ(m.focused(), row) << m.focusName();
    EXPECT_FALSE(row->property("visualFocus").toBool()) << "a ring the student never tabbed to";
}

} // namespace kit_keys_test

namespace kit_keys_test {

// Where the keyboard is, read by the kit from the window: a focused control
// hidden or destroyed leaves it on nothing shown, and a question's page other
// than the current one does not count as the screen holding it.
TEST(KeysWhereTheyAre, TheKitReadsTheWindowsFocusNotAHeldItem)
{
    QmlWindow w(R"(
import QtQuick
Item {
    Item {
        objectName: "screen"
        width: 200; height: 200
        Item {
            objectName: "page"
            property int questionIndex: 1
            property bool current: true
            Item { objectName: "option"; activeFocusOnTab: true; width: 10; height: 10 }
        }
    }
}
)");
    ASSERT_TRUE(w.root);
    ZvKit kit;
    QQuickItem *screen = w.items(QStringLiteral("screen")).value(0);
    QQuickItem *page = w.items(QStringLiteral("page")).value(0);
    QPointer<QQuickItem> option = w.items(QStringLiteral("option")).value(0);
    ASSERT_TRUE(screen && page && option);
    option->forceActiveFocus();
    ASSERT_EQ(w.window->activeFocusItem(), option.data());
    EXPECT_TRUE(kit.keysOnShownItem(screen));
    EXPECT_TRUE(kit.holdsKeys(screen));
    EXPECT_TRUE(kit.keysShownWithin(screen));
    page->setProperty("current", false);
    EXPECT_FALSE(kit.keysShownWithin(screen)) << "a page that left the screen";
    EXPECT_TRUE(kit.holdsKeys(screen));
    page->setProperty("current", true);
    option->setVisible(false);
    EXPECT_FALSE(kit.keysOnShownItem(screen));
    EXPECT_FALSE(kit.keysShownWithin(screen));
    delete option.data();
    // The window moved its keyboard on: the kit reads where to, never the item gone.
    const QQuickItem *now = w.window->activeFocusItem();
    EXPECT_EQ(kit.keysOnShownItem(screen), now && now->isVisible());
    EXPECT_FALSE(kit.keysShownWithin(screen));
    EXPECT_FALSE(kit.keysOnShownItem(nullptr));
}

// A list's rows as the kit reads them: only a row the view has built counts.
TEST(KeysWhereTheyAre, AListsRowsAreReadOnlyWhenBuilt)
{
    QmlWindow w(R"(
import QtQuick
ListView {
    width: 200; height: 100
    model: 50
    delegate: Item { required property int index; property int firstIndex: index * 3; width: 200; height: 40 }
}
)", QSize(200, 100));
    auto *list = qobject_cast<QQuickItem *>(w.root);
    ASSERT_TRUE(list);
    qml_scene::settle();
    ZvKit kit;
    EXPECT_DOUBLE_EQ(kit.rowEndBelowView(list, 2), 20) << "the third row ends 20 px below a 100 px view";
    EXPECT_TRUE(std::isinf(kit.rowEndBelowView(list, 49))) << "the last row is not built";
    EXPECT_EQ(kit.rowValueAt(list, 45, QStringLiteral("firstIndex"), -1).toInt(), 3);
    EXPECT_EQ(kit.rowValueAt(list, 5000, QStringLiteral("firstIndex"), -1).toInt(), -1);
}

} // namespace kit_keys_test

// The links of a rich text, by keyboard, in each kind of text that draws
// them: after the control before the text, Tab reaches each link in order,
// ringed over its words, then the control after; Shift+Tab walks back, and
// Enter hands the link on as a tap does. A text with no link it would open
// is no stop.
TEST(ZvLinkStops, TabWalksTheLinksOfEveryKindOfRichText)
{
    const QString links = QStringLiteral(
        "<p>Start with <a href=\"https://a.in/one\">the first</a> and go on to <b>the <a href=\"mailto:b@a.in\">second "
        "link, long enough to wrap over lines</a></b>.</p><ul><li>Then <a href=\"tel:+911234567\">the third</a>, "
        "<a href=\"javascript:alert(1)\">no script</a> and <a href=\"file:///etc/passwd\">no file</a>.</li></ul>");
    const QStringList addresses{"https://a.in/one", "mailto:b@a.in", "tel:+911234567"};
    const struct {
        const char *kind;
        const char *text;
        QString html;
        QStringList addresses;
    } cases[] = {
        {"rich text", "ZvRichText { objectName: 'text'; width: 220; text: root.html; font.pixelSize: 14 }", links, addresses},
        {"rich text with padding, line height and centred",
         "ZvRichText { objectName: 'text'; width: 260; padding: 8; leftPadding: 20; rightPadding: 20; lineHeight: 1.55;"
         " horizontalAlignment: Text.AlignHCenter; text: root.html; font.pixelSize: 12 }",
         links, addresses},
        {"text edit",
         "TextEdit { objectName: 'text'; width: 220; readOnly: true; activeFocusOnTab: false; textFormat: TextEdit.RichText;"
         " wrapMode: TextEdit.Wrap; text: root.html; font.pixelSize: 14; ZvLinkStops {} }",
         links, addresses},
        {"html view",
         "HtmlQuestionContentView { objectName: 'text'; width: 220; html: root.html; fontSize: 14; opensLinks: true;"
         " ZvLinkStops {} }",
         links, addresses},
        {"styled text of the program's own marks",
         "Text { objectName: 'text'; width: 220; textFormat: Text.StyledText; wrapMode: Text.Wrap; lineHeight: 1.4;"
         " horizontalAlignment: Text.AlignHCenter; font.pixelSize: 15; text: root.html; ZvLinkStops { ownMarks: true } }",
         "By continuing, you agree to our <a href=\"terms\">Terms of Use</a> and<br><a href=\"privacy\">Privacy Policy</a>"
         " and <a href=\"2\"><b>a run of words long enough to wrap</b></a> here",
         {"terms", "privacy", "2"}},
        {"rich text with a table and a picture",
         "ZvRichText { objectName: 'text'; width: 300; text: root.html; font.pixelSize: 13 }",
         "<p>Before the table <img src=\"missing.png\" width=\"40\" height=\"30\"> <a href=\"https://a.in/one\">one</a></p>"
         "<table border=\"1\" cellpadding=\"6\"><tr><td>Year</td><td>Paper</td></tr><tr><td>2024</td><td>"
         "<a href=\"https://a.in/two\">the paper of that year, long enough to wrap in its cell</a></td></tr></table>"
         "<p>After <a href=\"https://a.in/three\">three</a></p>",
         {"https://a.in/one", "https://a.in/two", "https://a.in/three"}},
        {"styled text of many lines, a chat message's",
         "Text { objectName: 'text'; width: 220; textFormat: Text.StyledText; wrapMode: Text.Wrap; font.pixelSize: 15;"
         " text: root.html; ZvLinkStops { ownMarks: true } }",
         "One<br>two<br>three<br>four<br>five<br>six<br>seven<br>eight<br>nine<br>ten lines of words, then "
         "<a href=\"0\"><b>the first link</b></a><br>and<br><a href=\"1\"><b>the second link, long enough to wrap "
         "over lines</b></a> at the end",
         {"0", "1"}},
        {"no link", "ZvRichText { objectName: 'text'; width: 220; text: root.html }", "<p>Only <b>words</b> here.</p>", {}},
        {"only links it would not open", "ZvRichText { objectName: 'text'; width: 220; text: root.html }",
         "<p><a href=\"javascript:alert(1)\">script</a> <a href=\"file:///etc/passwd\">file</a></p>", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const QByteArray qml = QByteArrayLiteral("import QtQuick\nimport Zolvani\nColumn {\n id: root\n property string html\n"
                                                 " Item { objectName: 'before'; width: 20; height: 20; activeFocusOnTab: true }\n ")
                               + c.text
                               + QByteArrayLiteral("\n Item { objectName: 'after'; width: 20; height: 20; activeFocusOnTab: true }\n}\n");
        QmlWindow w(qml, QSize(400, 500));
        ASSERT_TRUE(w.root);
        w.root->setProperty("html", c.html);
        auto *text = w.find<QQuickItem>(QStringLiteral("text"));
        auto *before = w.find<QQuickItem>(QStringLiteral("before"));
        auto *after = w.find<QQuickItem>(QStringLiteral("after"));
        ASSERT_TRUE(text && before && after);
        QWindow *window = w.window.get();
        ASSERT_TRUE(test_env::waitFor([&] {
            qml_scene::settle(1);
            return rich_text_keys::addressesOf(text) == c.addresses && (c.addresses.isEmpty() || rich_text_keys::linksOf(text)->height() > 0);
        }, 10000)) << rich_text_keys::addressesOf(text).join(' ').toStdString();
        const QMetaMethod signal = text->metaObject()->method(text->metaObject()->indexOfSignal("linkActivated(QString)"));
        ASSERT_TRUE(signal.isValid());
        QSignalSpy spy(text, signal);

        before->forceActiveFocus(Qt::TabFocusReason);
        if (c.addresses.isEmpty()) {
            QTest::keyClick(window, Qt::Key_Tab);
            EXPECT_TRUE(after->hasActiveFocus()) << "a text without links is no stop";
            continue;
        }
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_NO_FATAL_FAILURE(rich_text_keys::walkLinks(w.window.get(), text, c.addresses));
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Space);
        ASSERT_EQ(spy.size(), 2);
        EXPECT_EQ(spy.at(0).at(0).toString(), c.addresses.at(0));
        EXPECT_EQ(spy.at(1).at(0).toString(), c.addresses.at(1));
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_TRUE(before->hasActiveFocus()) << "Shift+Tab before the first link goes back to the control before";
    }
}

namespace {

// A window of one rich text between two controls, the text's links found.
struct LinkWindow {
    explicit LinkWindow(const QByteArray &text, const QString &html, QSize size = QSize(400, 500))
        : w(QByteArrayLiteral("import QtQuick\nimport Zolvani\nColumn {\n id: root\n property string html\n"
                              " property real textWidth: 300\n property real size: 14\n"
                              " Item { objectName: 'before'; width: 20; height: 20; activeFocusOnTab: true }\n ")
                + text + QByteArrayLiteral("\n Item { objectName: 'after'; width: 20; height: 20; activeFocusOnTab: true }\n}\n"),
            size)
    {
        if (!w.root) return;
        w.root->setProperty("html", html);
        this->text = w.find<QQuickItem>(QStringLiteral("text"));
        before = w.find<QQuickItem>(QStringLiteral("before"));
    }
    bool ready(int count)
    {
        return text && before && test_env::waitFor([&] {
            qml_scene::settle(1);
            QQuickItem *links = rich_text_keys::linksOf(text);
            return rich_text_keys::addressesOf(text).size() == count && links && links->height() > 0;
        }, 10000);
    }
    QmlWindow w;
    QQuickItem *text = nullptr;
    QQuickItem *before = nullptr;
};

} // namespace

// The words change while a link holds the keys (a message edited, a row
// given to another message): Enter at once opens a link of the new words,
// and the ring moves onto it.
TEST(ZvLinkStops, EnterRightAfterTheWordsChangeOpensALinkOfTheNewWords)
{
    LinkWindow lw("ZvRichText { objectName: 'text'; width: 300; text: root.html; font.pixelSize: 14 }",
                  QStringLiteral("<p>Old words with <a href=\"https://a.in/old\">the old link</a>.</p>"));
    ASSERT_TRUE(lw.ready(1));
    const QMetaMethod signal = lw.text->metaObject()->method(lw.text->metaObject()->indexOfSignal("linkActivated(QString)"));
    QSignalSpy spy(lw.text, signal);
    lw.before->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(lw.w.window.get(), Qt::Key_Tab);
    ASSERT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/old"));
    lw.w.root->setProperty("html", QStringLiteral("<p>New, longer words come first, and then <a href=\"https://a.in/new\">"
                                                  "the new link</a> and <a href=\"https://a.in/next\">the next</a>.</p>"));
    QTest::keyClick(lw.w.window.get(), Qt::Key_Return);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "https://a.in/new");
    EXPECT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/new"));
    QTest::keyClick(lw.w.window.get(), Qt::Key_Tab);
    EXPECT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/next"));
}

// A link far to the right in a table wider than the text: the table's own
// sideways scroller brings it into sight, and the ring sits where it shows.
TEST(ZvLinkStops, ALinkInAWideTableIsScrolledIntoTheTablesSight)
{
    const QString word = QString(60, QLatin1Char('W'));
    LinkWindow lw("HtmlQuestionContentView { objectName: 'text'; width: 220; html: root.html; fontSize: 14; opensLinks: true;"
                  " ZvLinkStops {} }",
                  QStringLiteral("<p><a href=\"https://a.in/near\">near</a></p><table border=\"1\"><tr><td>%1</td>"
                                 "<td><a href=\"https://a.in/far\">far</a></td></tr></table>").arg(word));
    ASSERT_TRUE(lw.ready(2));
    QQuickItem *scroller = nullptr;
    for (QQuickItem *item : lw.text->findChildren<QQuickItem *>())
        if (item->inherits("QQuickFlickable") && item->property("contentWidth").toReal() > item->width() + 1) scroller = item;
    ASSERT_TRUE(scroller) << "the table scrolls sideways";
    lw.before->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rich_text_keys::tabTo(lw.w.window.get(), lw.text, false, 4));
    ASSERT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/near"));
    QTest::keyClick(lw.w.window.get(), Qt::Key_Tab);
    ASSERT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/far"));
    QQuickItem *links = rich_text_keys::linksOf(lw.text);
    const QRectF ring = links->mapRectToScene(QRectF(0, 0, links->width(), links->height()));
    const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
    EXPECT_TRUE(shown.contains(ring)) << "ring at x " << ring.x() << ", the table shows " << shown.left() << " to "
                                      << shown.right();
    // The student scrolls the table back by hand: the ring goes with the
    // link, never left over other words, and the table stays where it was put.
    scroller->setProperty("contentX", 0);
    ASSERT_TRUE(test_env::waitFor([&] {
        qml_scene::settle(1);
        const QRectF now = links->mapRectToScene(QRectF(0, 0, links->width(), links->height()));
        return links->width() == 0 || rich_text_keys::linkUnder(lw.text, links->mapToItem(lw.text, QPointF(links->width() / 2, links->height() / 2))) == "https://a.in/far"
               ? shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(now.center()) : false;
    })) << "the ring stays over " << rich_text_keys::linkUnder(lw.text, links->mapToItem(lw.text, QPointF(links->width() / 2, links->height() / 2))).toStdString();
    EXPECT_EQ(scroller->property("contentX").toReal(), 0);
    QTest::keyClick(lw.w.window.get(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/near"));
    QTest::keyClick(lw.w.window.get(), Qt::Key_Tab);
    ASSERT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/far")) << "Tab brings it back into sight";
}

// A picture of its own size before a link: the ring still rings the link's
// words, not where they would be with a picture of another size.
TEST(ZvLinkStops, APictureBeforeALinkLeavesTheRingOnTheLink)
{
    const QString picture = QUrl::fromLocalFile(test_paths::data("/service/maths/images/cubes.png")).toString();
    LinkWindow lw("ZvRichText { objectName: 'text'; width: 300; text: root.html; font.pixelSize: 14 }",
                  QStringLiteral("<p><img src=\"%1\"> <a href=\"https://a.in/after\">the link after the picture</a></p>"
                                 "<p><img src=\"%1\"></p><p><a href=\"https://a.in/below\">below</a></p>").arg(picture));
    ASSERT_TRUE(lw.ready(2));
    ASSERT_TRUE(test_env::waitFor([&] { qml_scene::settle(1); return lw.text->height() > 150; })) << "the pictures are drawn";
    lw.before->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(lw.w.window.get(), Qt::Key_Tab);
    EXPECT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/after"));
    QTest::keyClick(lw.w.window.get(), Qt::Key_Tab);
    EXPECT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/below"));
}

// A picture of no stated size, served by a web host, before a link: the
// text lays itself out again once the picture is in, and the ring, placed
// before, moves onto the link where it is then drawn (a tall picture moves
// it down, a wide and low one only along its line); it stays on it as the
// text narrows and its words grow.
TEST(ZvLinkStops, TheRingFollowsItsLinkOnceAPictureBeforeItIsIn)
{
    QImage wide(180, 6, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    QByteArray widePng;
    QBuffer buffer(&widePng);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    const struct {
        const char *kind;
        QByteArray png;
    } pictures[] = {{"tall", fake_api::FakeApiService::fixture(QStringLiteral("service/maths/images/cubes.png"))},
                    {"wide and low", widePng}};
    for (const auto &picture : pictures) {
        SCOPED_TRACE(picture.kind);
        fake_api::FakeApiService host;
        // The picture is held back until the ring has been placed without it.
        QSemaphore gate;
        const auto open = qScopeGuard([&] { gate.release(1000); });
        host.on("GET", "/pictures/p.png", [&](const fake_api::RecordedRequest &) {
            gate.acquire();
            return fake_api::Reply::text(picture.png, "image/png");
        });
        LinkWindow lw("ZvRichText { objectName: 'text'; width: root.textWidth; text: root.html; font.pixelSize: root.size }",
                      QStringLiteral("<p>Words <img src=\"%1/pictures/p.png\"> <a href=\"https://a.in/after\">the link</a></p>")
                          .arg(host.baseUrl()));
        ASSERT_TRUE(lw.ready(1));
        lw.before->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(lw.w.window.get(), Qt::Key_Tab);
        ASSERT_TRUE(rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/after"));
        ASSERT_TRUE(test_env::waitFor([&] { return host.requestsTo("/pictures/p.png").size() == 1; }));
        const qreal withoutPicture = lw.text->implicitWidth();

        gate.release();
        ASSERT_TRUE(test_env::waitFor([&] { qml_scene::settle(1); return lw.text->implicitWidth() > withoutPicture + 60; }))
            << "the picture is drawn at its own size";
        const auto onTheLink = [&] {
            return test_env::waitFor([&] {
                qml_scene::settle(1);
                return rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/after");
            });
        };
        ASSERT_TRUE(onTheLink()) << rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/after").message();

        const struct {
            const char *change;
            const char *property;
            int value;
        } changes[] = {{"narrower", "textWidth", 170}, {"wider", "textWidth", 380}, {"larger words", "size", 22}};
        for (const auto &c : changes) {
            SCOPED_TRACE(c.change);
            lw.w.root->setProperty(c.property, c.value);
            EXPECT_TRUE(onTheLink()) << rich_text_keys::onLink(lw.w.window.get(), lw.text, "https://a.in/after").message();
        }
    }
}

// The window narrows, widens and the words grow while a link holds the
// keys: the ring follows the link, in every kind of text, right to left too.
TEST(ZvLinkStops, TheRingFollowsItsLinkThroughResizesAndLargerWords)
{
    const QString links = QStringLiteral(
        "<p>Words before <a href=\"https://a.in/one\">the first link</a> and more words before <b><a "
        "href=\"https://a.in/two\">the second link, long enough to wrap</a></b> and after.</p>");
    const QString rtl = QStringLiteral(
        "<p dir=\"rtl\">\u0645\u0631\u062D\u0628\u0627 \u0628\u0643 <a href=\"https://a.in/one\">\u0627\u0644\u0631\u0627\u0628\u0637 "
        "\u0627\u0644\u0623\u0648\u0644</a> \u062B\u0645 <a href=\"https://a.in/two\">\u0627\u0644\u0631\u0627\u0628\u0637 "
        "\u0627\u0644\u062B\u0627\u0646\u064A \u0627\u0644\u0637\u0648\u064A\u0644</a> \u0648\u062F\u0627\u0639\u0627</p>");
    const struct {
        const char *kind;
        const char *text;
        QString html;
        const char *size;
    } cases[] = {
        {"rich text", "ZvRichText { objectName: 'text'; width: root.textWidth; text: root.html; font.pixelSize: root.size }",
         links, "font.pixelSize"},
        {"rich text right to left",
         "ZvRichText { objectName: 'text'; width: root.textWidth; text: root.html; font.pixelSize: root.size }", rtl,
         "font.pixelSize"},
        {"text edit",
         "TextEdit { objectName: 'text'; width: root.textWidth; readOnly: true; activeFocusOnTab: false;"
         " textFormat: TextEdit.RichText; wrapMode: TextEdit.Wrap; text: root.html; font.pixelSize: root.size; ZvLinkStops {} }",
         links, "font.pixelSize"},
        {"html view",
         "HtmlQuestionContentView { objectName: 'text'; width: root.textWidth; html: root.html; fontSize: root.size;"
         " opensLinks: true; ZvLinkStops {} }",
         links, "fontSize"},
        {"html view zoomed",
         "HtmlQuestionContentView { objectName: 'text'; width: root.textWidth; html: root.html; fontSize: 14;"
         " contentScale: root.size / 14 * 2.5; opensLinks: true; ZvLinkStops {} }",
         links, "fontSize"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        QmlWindow w(QByteArrayLiteral("import QtQuick\nimport Zolvani\nColumn {\n id: root\n property string html\n"
                                      " property real textWidth: 300\n property real size: 14\n"
                                      " Item { objectName: 'before'; width: 20; height: 20; activeFocusOnTab: true }\n ")
                        + c.text + QByteArrayLiteral("\n}\n"),
                    QSize(420, 700));
        ASSERT_TRUE(w.root);
        w.root->setProperty("html", c.html);
        auto *text = w.find<QQuickItem>(QStringLiteral("text"));
        auto *before = w.find<QQuickItem>(QStringLiteral("before"));
        ASSERT_TRUE(text && before);
        ASSERT_TRUE(test_env::waitFor([&] {
            qml_scene::settle(1);
            return rich_text_keys::addressesOf(text).size() == 2;
        }));
        before->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(rich_text_keys::tabTo(w.window.get(), text, false, 3));
        QTest::keyClick(w.window.get(), Qt::Key_Tab);
        ASSERT_TRUE(rich_text_keys::onLink(w.window.get(), text, "https://a.in/two"));
        const struct {
            qreal width;
            qreal size;
        } steps[] = {{150, 14}, {400, 14}, {400, 35}, {200, 35}, {300, 14}};
        // Zoomed content is already large: it grows no further.
        const bool zoomed = QByteArray(c.kind).contains("zoomed");
        for (const auto &step : steps) {
            w.root->setProperty("textWidth", step.width);
            w.root->setProperty("size", zoomed ? 14 : step.size);
            EXPECT_TRUE(test_env::waitFor([&] {
                qml_scene::settle(1);
                return rich_text_keys::onLink(w.window.get(), text, "https://a.in/two");
            })) << "at " << step.width << " px, words of " << step.size << ": "
                << rich_text_keys::onLink(w.window.get(), text, "https://a.in/two").message();
        }
    }
}
