#pragma once

#include "utils/html/html_box_item.h"

#include <QList>
#include <vector>

class HtmlFlow;

// The question renderer's own table grid: one slot per cell (spans are not
// interpreted), every row as many slots as the widest row, each slot padded
// 4 logical pixels left and right and 6 above and below, thin grey lines on
// every side. Columns are as wide as their widest cell and share extra
// width equally; they shrink towards their narrowest content when the table
// must fit, and the table grows wider than asked only when even that does
// not fit.
class HtmlTableBlock : public HtmlBoxItem {
    Q_OBJECT
public:
    static constexpr qreal horizontalPadding = 4;
    static constexpr qreal verticalPadding = 6;

    HtmlTableBlock(int columnCount, QQuickItem *parent = nullptr);

    int columnCount() const { return m_columnCount; }
    int rowCount() const { return int(m_rows.size()); }
    // `cells` holds one entry per column; null for a slot the row lacks.
    void addRow(const std::vector<HtmlFlow *> &cells);
    HtmlFlow *cell(int row, int column) const;
    QList<qreal> columnWidths() const { return m_columnWidths; }

    qreal layoutToWidth(qreal width) override;
    qreal minIntrinsicWidth() override;
    qreal maxIntrinsicWidth() override;

    // Column widths for a table given `target` width: the widest cells'
    // widths, plus an equal share of what is left, or shrunk towards the
    // narrowest contents (never below them) when they do not fit.
    static QList<qreal> computeColumnWidths(const QList<qreal> &minimum, const QList<qreal> &maximum, qreal target);

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;

private:
    void measureColumns();

    int m_columnCount;
    std::vector<std::vector<HtmlFlow *>> m_rows;
    QList<qreal> m_columnMinimum;
    QList<qreal> m_columnMaximum;
    bool m_measured = false;
    QList<qreal> m_columnWidths;
    QList<qreal> m_rowHeights;
};
