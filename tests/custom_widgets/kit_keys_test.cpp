// Where the keyboard goes back when a sheet (or the page host's sink) lets
// it go, on real items in an offscreen window: the item that had it, the one
// built in its place, the nearest holder still shown, or the page.
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/widgets/keys_return.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>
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

} // namespace kit_keys_test
