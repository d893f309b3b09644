/*
 * Checks window-size arithmetic and layout items by calling them directly and comparing exact
 * numbers. The Responsive tests pass plain sizes in, except for the orientation list, which is
 * shared state that one call sets and a later call reads. The items are built on the stack without
 * a window, so the row is laid out by explicit layoutCells() calls.
 */
#include "utils/responsive/responsive.h"

#include <QQuickItem>
#include <gtest/gtest.h>

TEST(Responsive, TabletDrawerAndPalette)
{
    EXPECT_TRUE(Responsive::isTablet({600, 900}));
    // The shorter side decides: 599 by 1400 fails however long the other side is, and 1400 by 600
    // passes just as 600 by 900 does.
    EXPECT_FALSE(Responsive::isTablet({599, 1400}));
    EXPECT_TRUE(Responsive::isTablet({1400, 600}));

    const struct {
        QSizeF window;
        // The tablet widths fit half the window held between 360 and 520: 640 halves to 320 and is
        // raised to 360, 900 gives 450, and 1200 halves to 600 and is cut to 520.
        double drawer;
        int columns;
    } cases[] = {
        {{640, 800}, 360, 5},
        {{900, 800}, 450, 6},
        {{1040, 800}, 520, 7},
        {{1200, 800}, 520, 7},
        {{500, 900}, 304, 5},  // not a tablet: the fallback, five columns
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Responsive::drawerWidth(c.window, 304), c.drawer) << c.window.width();
        EXPECT_EQ(Responsive::paletteColumns(c.window), c.columns) << c.window.width();
    }
    // Off a tablet the fallback comes back unchanged, so even a fractional width compares exactly.
    EXPECT_EQ(Responsive::drawerWidth({500, 900}, 355.15), 355.15);
    EXPECT_EQ(Responsive::testCanvas(), QSizeF(400, 0.69));
}

TEST(Responsive, RotationOnlyOnTablets)
{
    using O = Responsive::Orientation;
    Responsive::allowRotationOnTablet({500, 900});
    EXPECT_EQ(Responsive::preferredOrientations(), QList<O>{O::portraitUp});
    Responsive::allowRotationOnTablet({800, 1200});
    EXPECT_EQ(Responsive::preferredOrientations().size(), 4);
    // The orientation list outlives the call that set it, so the lock is put back and checked
    // before the test ends.
    Responsive::restorePortraitLock();
    EXPECT_EQ(Responsive::preferredOrientations(), QList<O>{O::portraitUp});
}

TEST(DesktopColumns, CountRoundsUpAndClamps)
{
    // Below 720 there is one column. From there the width is divided by 560 and rounded up, with 4
    // as the cap: 1200 / 560 is 2.14, giving 3, while 2400 / 560 is 4.29, which would be 5 but
    // stays 4.
    const std::pair<double, int> cases[] = {{719, 1}, {720, 2}, {1200, 3}, {1800, 4}, {2400, 4}};
    for (const auto &[width, columns] : cases) EXPECT_EQ(DesktopColumns::count(4, width, 560), columns) << width;
    EXPECT_EQ(DesktopColumns::count(6, 720, 640), 2);
    EXPECT_FALSE(DesktopColumns::isWide(719.5));
}

TEST(DesktopColumns, RowKeepsTheCellWidthOfFullRows)
{
    DesktopColumnsRow row;
    row.setWidth(470);
    row.setCount(4);
    QList<QQuickItem *> cells;
    const double heights[] = {40, 90, 60};
    for (double height : heights) {
        auto *cell = new QQuickItem(&row);
        cell->setParentItem(&row);
        cell->setImplicitHeight(height);
        cells.append(cell);
    }
    row.layoutCells();
    // Four columns leave three gaps of 10, so (470 - 30) / 4 = 110, and cells start 120 apart. The
    // row holds three cells, yet the width is still shared among the four columns set by
    // setCount().
    EXPECT_EQ(row.cellWidth(), 110);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i]->x(), i * 120) << i;
        EXPECT_EQ(cells[i]->width(), 110);
        EXPECT_EQ(cells[i]->height(), heights[i]);
    }
    EXPECT_EQ(row.implicitHeight(), 90);
    // With equal heights, each cell takes the tallest one's 90 instead of its own implicit height.
    row.setEqualHeight(true);
    row.layoutCells();
    for (QQuickItem *cell : cells) EXPECT_EQ(cell->height(), 90);
}

TEST(TabVisibilityScope, TickersFollowEveryEnclosingVisibility)
{
    QQuickItem tab;
    QQuickItem page(&tab);
    page.setParentItem(&tab);
    TabVisibilityScope scope;
    scope.setParentItem(&page);
    EXPECT_TRUE(scope.tickersEnabled());
    // The scope is two levels below the hidden item, so it has to follow inherited visibility and
    // not just its direct parent's.
    tab.setVisible(false);
    EXPECT_FALSE(scope.tickersEnabled());
    tab.setVisible(true);
    EXPECT_TRUE(scope.tickersEnabled());
}
