/*
 * Holds the window breakpoints and lays out rows of cards. Responsive and DesktopColumns compute
 * from the sizes passed in, apart from one process-wide list of orientations. DesktopColumnsRow
 * collects its changes: a new count, width, child or implicit height of a child asks for a polish,
 * and updatePolish then runs layoutCells once. TabVisibilityScope follows its own effective
 * visibility and hands its size down to its children.
 */
#include "utils/responsive/responsive.h"

#include <cmath>

namespace {
QList<Responsive::Orientation> g_orientations{Responsive::Orientation::portraitUp};
}

double Responsive::shortestSide(QSizeF window) { return std::min(window.width(), window.height()); }

// The shorter side decides, so turning a window leaves the answer as it was: 1000 by 580 is no
// tablet, wide as it is.
bool Responsive::isTablet(QSizeF window) { return shortestSide(window) >= 600; }

double Responsive::drawerWidth(QSizeF window, double fallbackWidth)
{
    if (!isTablet(window)) return fallbackWidth;
    // A width of 600 gives 300, raised to 360; 900 gives 450; 1200 gives 600, cut to 520.
    return std::clamp(window.width() / 2, 360.0, 520.0);
}

int Responsive::paletteColumns(QSizeF window)
{
    if (!isTablet(window)) return 5;
    return std::clamp(int(std::floor(drawerWidth(window, 304) / 72)), 5, 8);
}

void Responsive::allowRotationOnTablet(QSizeF window)
{
    if (!isTablet(window)) return;
    g_orientations = {Orientation::portraitUp, Orientation::portraitDown, Orientation::landscapeLeft,
                      Orientation::landscapeRight};
}

void Responsive::restorePortraitLock() { g_orientations = {Orientation::portraitUp}; }

QList<Responsive::Orientation> Responsive::preferredOrientations() { return g_orientations; }

QSizeF Responsive::testCanvas() { return {kTestCanvasWidth, kTestCanvasRatio}; }

bool DesktopColumns::isWide(double width) { return width >= kWideWidth; }

int DesktopColumns::count(int maxColumns, double width, double targetCellWidth)
{
    if (!isWide(width)) return 1;
    // n cells need n widths but n - 1 gaps, hence the one gap added. Rounding up makes cells
    // narrower than the target rather than wider, unless the cap cuts the count: width 1000 and
    // target 300 give 962 / 310 = 3.1, so 4 columns.
    const int columns = int(std::ceil((width - kPadding + kGap) / (targetCellWidth + kGap)));
    // std::clamp needs its upper bound at or above the lower one; a maxColumns of 1 therefore
    // still gives 2 on a wide window.
    return std::clamp(columns, 2, std::max(2, maxColumns));
}

DesktopColumnsRow::DesktopColumnsRow(QQuickItem *parent) : QQuickItem(parent) {}

void DesktopColumnsRow::setCount(int count)
{
    // cellWidth divides by the count, so it stays at least 1.
    count = std::max(1, count);
    if (m_count == count) return;
    m_count = count;
    polish();
    emit countChanged();
}

void DesktopColumnsRow::setEqualHeight(bool equalHeight)
{
    if (m_equalHeight == equalHeight) return;
    m_equalHeight = equalHeight;
    polish();
    emit equalHeightChanged();
}

double DesktopColumnsRow::cellWidth() const
{
    return std::max(0.0, (width() - DesktopColumns::kGap * (m_count - 1)) / m_count);
}

void DesktopColumnsRow::updatePolish() { layoutCells(); }

void DesktopColumnsRow::layoutCells()
{
    const QList<QQuickItem *> cells = childItems();
    const double cell = cellWidth();
    double tallest = 0;
    for (int i = 0; i < cells.size() && i < m_count; ++i) {
        QQuickItem *item = cells.at(i);
        item->setPosition({i * (cell + DesktopColumns::kGap), 0});
        item->setWidth(cell);
        // The width is set first because it can change the implicit height, as with wrapped text.
        // The implicit height is preferred because height() may be what an earlier layout
        // stretched the cell to.
        tallest = std::max(tallest, item->implicitHeight() > 0 ? item->implicitHeight() : item->height());
    }
    for (int i = 0; i < cells.size(); ++i) {
        QQuickItem *item = cells.at(i);
        // Set on each pass, so cells hidden by a lower count come back when it rises.
        item->setVisible(i < m_count);
        if (i < m_count)
            item->setHeight(m_equalHeight ? tallest : (item->implicitHeight() > 0 ? item->implicitHeight() : item->height()));
    }
    setImplicitHeight(tallest);
}

void DesktopColumnsRow::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &DesktopColumnsRow::cellHeightChanged,
                Qt::UniqueConnection);
        polish();
    } else if (change == ItemChildRemovedChange) {
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void DesktopColumnsRow::cellHeightChanged()
{
    // The row's height is known as soon as its cells are made, not only at
    // the next layout: a list that makes rows as they scroll in measures a
    // new row at once, and would make a screenful more of rows it took for
    // empty.
    double tallest = 0;
    const QList<QQuickItem *> cells = childItems();
    for (int i = 0; i < cells.size() && i < m_count; ++i) tallest = std::max(tallest, cells.at(i)->implicitHeight());
    // Only grows here; a row that has become shorter is corrected by layoutCells.
    if (tallest > implicitHeight()) setImplicitHeight(tallest);
    polish();
}

void DesktopColumnsRow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A change of height alone asks for nothing: the layout sets the implicit height itself and
    // would set itself off again.
    if (newGeometry.width() != oldGeometry.width()) polish();
}

TabVisibilityScope::TabVisibilityScope(QQuickItem *parent) : QQuickItem(parent) {}

void TabVisibilityScope::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // The item's visibility already folds in every enclosing item's.
    if (change == ItemVisibleHasChanged || change == ItemParentHasChanged || change == ItemSceneChange) refresh();
}

void TabVisibilityScope::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (QQuickItem *child : childItems()) child->setSize(newGeometry.size());
}

void TabVisibilityScope::refresh()
{
    const bool enabled = isVisible();
    if (enabled == m_tickersEnabled) return;
    m_tickersEnabled = enabled;
    emit tickersEnabledChanged();
}

#include "moc_responsive.cpp"
