/*
 * Lays out a grid of HtmlFlow cells and draws its border lines. Rows are added first;
 * layoutToWidth then measures the columns, fits them to the width on offer, sizes and places the
 * cells, and stores the column widths and row heights. Painting reads only those stored sizes, so
 * a new row shows in the grid after the next layout. Column measurements are cached until a row is
 * added or a cell reports a change.
 */
#include "utils/html/html_table_block.h"

#include "utils/html/html_flow.h"

#include <QQuickWindow>
#include <QSGRectangleNode>
#include <cmath>

HtmlTableBlock::HtmlTableBlock(int columnCount, QQuickItem *parent)
    : HtmlBoxItem(parent), m_columnCount(columnCount)
{
    // Qt Quick calls updatePaintNode only for items with this flag; without it the grid lines
    // would not appear.
    setFlag(ItemHasContents, true);
}

void HtmlTableBlock::addRow(const std::vector<HtmlFlow *> &cells)
{
    // A short row keeps null in its remaining slots, so every stored row can be indexed up to
    // m_columnCount.
    std::vector<HtmlFlow *> row(size_t(m_columnCount), nullptr);
    for (size_t i = 0; i < cells.size() && i < row.size(); ++i) {
        row[i] = cells[i];
        if (!row[i]) continue;
        row[i]->setParent(this);
        row[i]->setParentItem(this);
        // The cache is dropped before the signal goes on, since a directly connected receiver may
        // lay the table out again at once.
        connect(row[i], &HtmlBoxItem::layoutInvalidated, this, [this] {
            m_measured = false;
            emit layoutInvalidated();
        });
    }
    m_rows.push_back(std::move(row));
    m_measured = false;
}

HtmlFlow *HtmlTableBlock::cell(int row, int column) const
{
    // Null stands both for a position outside the grid and for an empty slot.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columnCount) return nullptr;
    return m_rows[size_t(row)][size_t(column)];
}

void HtmlTableBlock::measureColumns()
{
    if (m_measured) return;
    m_columnMinimum = QList<qreal>(m_columnCount, 2 * horizontalPadding);
    m_columnMaximum = QList<qreal>(m_columnCount, 2 * horizontalPadding);
    for (const auto &row : m_rows) {
        for (int c = 0; c < m_columnCount; ++c) {
            HtmlFlow *cell = row[size_t(c)];
            if (!cell) continue;
            m_columnMinimum[c] = std::max(m_columnMinimum[c], cell->minIntrinsicWidth() + 2 * horizontalPadding);
            m_columnMaximum[c] = std::max(m_columnMaximum[c], cell->maxIntrinsicWidth() + 2 * horizontalPadding);
        }
    }
    // Keeps each maximum at or above its minimum, so shrinking a column never starts from below
    // its narrowest content.
    for (int c = 0; c < m_columnCount; ++c) m_columnMaximum[c] = std::max(m_columnMaximum[c], m_columnMinimum[c]);
    m_measured = true;
}

qreal HtmlTableBlock::minIntrinsicWidth()
{
    measureColumns();
    qreal sum = 0;
    for (qreal w : std::as_const(m_columnMinimum)) sum += w;
    return sum;
}

qreal HtmlTableBlock::maxIntrinsicWidth()
{
    measureColumns();
    qreal sum = 0;
    for (qreal w : std::as_const(m_columnMaximum)) sum += w;
    return sum;
}

QList<qreal> HtmlTableBlock::computeColumnWidths(const QList<qreal> &minimum, const QList<qreal> &maximum,
                                                 qreal target)
{
    const qsizetype n = maximum.size();
    QList<qreal> widths = maximum;
    if (n == 0) return widths;
    qreal total = 0;
    for (qreal w : widths) total += w;
    if (total < target) {
        const qreal extra = (target - total) / qreal(n);
        for (qreal &w : widths) w += extra;
        return widths;
    }
    if (total > target) {
        qreal slack = 0;
        for (qsizetype i = 0; i < n; ++i) slack += std::max<qreal>(0, maximum[i] - minimum[i]);
        const qreal deficit = total - target;
        if (slack <= 0) return widths;
        // Each column gives up the same fraction of its own slack. With minimums 30 and 50,
        // maximums 100 and 60 and a target of 120, the deficit is 40 and the slack 80, so the
        // share is 0.5 and the widths become 65 and 55.
        const qreal share = std::min<qreal>(1, deficit / slack);
        for (qsizetype i = 0; i < n; ++i) widths[i] -= std::max<qreal>(0, maximum[i] - minimum[i]) * share;
    }
    return widths;
}

qreal HtmlTableBlock::layoutToWidth(qreal width)
{
    measureColumns();
    const qreal target = std::max(width, minIntrinsicWidth());
    m_columnWidths = computeColumnWidths(m_columnMinimum, m_columnMaximum, target);
    m_rowHeights.clear();
    qreal y = 0;
    for (const auto &row : m_rows) {
        qreal rowHeight = 2 * verticalPadding;
        for (int c = 0; c < m_columnCount; ++c) {
            if (HtmlFlow *cell = row[size_t(c)]) {
                const qreal inner = std::max<qreal>(0, m_columnWidths[c] - 2 * horizontalPadding);
                rowHeight = std::max(rowHeight, cell->layoutToWidth(inner) + 2 * verticalPadding);
            }
        }
        qreal x = 0;
        for (int c = 0; c < m_columnCount; ++c) {
            if (HtmlFlow *cell = row[size_t(c)]) cell->setPosition(QPointF(x + horizontalPadding, y + verticalPadding));
            x += m_columnWidths[c];
        }
        m_rowHeights << rowHeight;
        y += rowHeight;
    }
    qreal total = 0;
    for (qreal w : std::as_const(m_columnWidths)) total += w;
    setSize(QSizeF(total, y));
    // Asked for explicitly because column boundaries can move while the total size stays the same,
    // and an unchanged size triggers no repaint.
    update();
    return y;
}

QSGNode *HtmlTableBlock::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    delete oldNode;
    if (width() <= 0 || height() <= 0 || !window()) return nullptr;
    // #9E9E9E at 40 % opacity, one logical pixel, on every cell boundary.
    QColor line(0x9E, 0x9E, 0x9E);
    line.setAlphaF(0.4f);
    auto *root = new QSGNode;
    auto addLine = [&](const QRectF &rect) {
        QSGRectangleNode *node = window()->createRectangleNode();
        node->setRect(rect);
        node->setColor(line);
        root->appendChildNode(node);
    };
    const qreal w = width();
    const qreal h = height();
    qreal x = 0;
    // One more line than there are columns, to close the right edge.
    for (int c = 0; c <= m_columnCount; ++c) {
        // Lines are centred on their boundary, but the outer ones are pushed inside the item: at a
        // width of 200 the first starts at 0 and the last at 199, not at -0.5 and 199.5.
        addLine(QRectF(std::clamp<qreal>(x - 0.5, 0, w - 1), 0, 1, h));
        if (c < m_columnWidths.size()) x += m_columnWidths[c];
    }
    qreal y = 0;
    for (int r = 0; r <= m_rowHeights.size(); ++r) {
        addLine(QRectF(0, std::clamp<qreal>(y - 0.5, 0, h - 1), w, 1));
        if (r < m_rowHeights.size()) y += m_rowHeights[r];
    }
    return root;
}

#include "moc_html_table_block.cpp"
