#include "core/models/column_lines_model.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace column_lines_model_test {

// Cells of each line, by the source's display text.
QList<QStringList> linesOf(const ColumnLinesModel &lines)
{
    QList<QStringList> out;
    for (int row = 0; row < lines.rowCount(); ++row) {
        QStringList cells;
        for (const QVariant &cell : lines.data(lines.index(row), ColumnLinesModel::CellsRole).toList())
            cells << cell.toString();
        out << cells;
    }
    return out;
}

void append(QStandardItemModel &source, const QStringList &texts)
{
    for (const QString &text : texts) source.appendRow(new QStandardItem(text));
}

// A page appended to a list in columns fills its last line and adds lines
// after it; the lines above stay as they were, so a view keeps its place.
TEST(ColumnLinesModel, AppendedRowsFillTheLastLineAndAddLines)
{
    QStandardItemModel source;
    append(source, {"a", "b", "c"});
    ColumnLinesModel lines;
    lines.setCellRole("display");
    lines.setColumns(2);
    lines.setSource(&source);
    EXPECT_EQ(linesOf(lines), (QList<QStringList>{{"a", "b"}, {"c"}}));
    EXPECT_EQ(lines.data(lines.index(1), ColumnLinesModel::FirstIndexRole).toInt(), 2);

    QSignalSpy reset(&lines, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&lines, &QAbstractItemModel::dataChanged);
    append(source, {"d", "e", "f"});
    EXPECT_EQ(linesOf(lines), (QList<QStringList>{{"a", "b"}, {"c", "d"}, {"e", "f"}}));
    EXPECT_EQ(reset.size(), 0);
    ASSERT_GE(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1) << "the half line is filled in place";
    ASSERT_GE(inserted.size(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 2) << "new lines come after the last one";

    // A changed row changes its line only.
    changed.clear();
    source.item(4)->setText(QStringLiteral("E"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 2);
    EXPECT_EQ(linesOf(lines).at(2), (QStringList{"E", "f"}));

    // Rows going from the end take their lines with them.
    source.removeRows(3, 3);
    EXPECT_EQ(linesOf(lines), (QList<QStringList>{{"a", "b"}, {"c"}}));

    // Another column count lays the rows out again.
    lines.setColumns(3);
    EXPECT_EQ(linesOf(lines), (QList<QStringList>{{"a", "b", "c"}}));
    lines.setColumns(0);
    EXPECT_EQ(lines.columns(), 1);
    EXPECT_EQ(lines.rowCount(), 3);
}

} // namespace column_lines_model_test
