/*
 * Presents the top-level rows of a flat source model as lines of several cells, for views that lay
 * out one line at a time. No cell is copied: data() reads the source on demand, and only the line
 * count and the resolved role are kept. Row inserts and removals are translated into line changes
 * by followFrom(), while resets, moves and changes of settings go through rebuild().
 */
#include "core/models/column_lines_model.h"

#include <QVariantList>
#include <algorithm>

void ColumnLinesModel::setSource(QAbstractItemModel *source)
{
    if (m_source == source) return;
    // Without this the former source would go on driving this model's lines.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &QAbstractItemModel::rowsInserted, this,
                                 [this](const QModelIndex &parent, int first, int) {
                                     if (!parent.isValid()) followFrom(first, sourceRows());
                                 })
                      << connect(source, &QAbstractItemModel::rowsRemoved, this,
                                 [this](const QModelIndex &parent, int first, int) {
                                     if (!parent.isValid()) followFrom(first, sourceRows());
                                 })
                      << connect(source, &QAbstractItemModel::dataChanged, this,
                                 [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                     const int first = topLeft.row() / m_columns;
                                     const int last = std::min(bottomRight.row() / m_columns, m_lines - 1);
                                     if (first <= last) emit dataChanged(index(first), index(last));
                                 })
                      << connect(source, &QAbstractItemModel::modelReset, this, &ColumnLinesModel::rebuild)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, &ColumnLinesModel::rebuild)
                      << connect(source, &QAbstractItemModel::rowsMoved, this, &ColumnLinesModel::rebuild)
                      << connect(source, &QObject::destroyed, this, [this] { setSource(nullptr); });
    }
    rebuild();
    emit sourceChanged();
}

void ColumnLinesModel::setColumns(int columns)
{
    // At least 1, since the column count is used as a divisor.
    columns = std::max(1, columns);
    if (m_columns == columns) return;
    m_columns = columns;
    rebuild();
    emit columnsChanged();
}

void ColumnLinesModel::setCellRole(const QByteArray &role)
{
    if (m_cellRole == role) return;
    m_cellRole = role;
    rebuild();
    emit cellRoleChanged();
}

int ColumnLinesModel::sourceRows() const { return m_source ? m_source->rowCount() : 0; }

void ColumnLinesModel::rebuild()
{
    beginResetModel();
    // The role number belongs to the source, so it is looked up again on every rebuild; -1 means
    // no source or no role of that name.
    m_sourceRole = m_source ? m_source->roleNames().key(m_cellRole, -1) : -1;
    m_lines = linesFor(sourceRows());
    endResetModel();
}

void ColumnLinesModel::followFrom(int from, int rows)
{
    const int lines = linesFor(rows);
    const int firstChanged = from / m_columns;
    // Only lines present both before and after can be reported as changed; the rest are inserted
    // or removed below. A row that opens a new line at the end reports none.
    const int lastKept = std::min(lines, m_lines) - 1;
    if (firstChanged <= lastKept) emit dataChanged(index(firstChanged), index(lastKept));
    if (lines > m_lines) {
        beginInsertRows(QModelIndex(), m_lines, lines - 1);
        m_lines = lines;
        endInsertRows();
    } else if (lines < m_lines) {
        beginRemoveRows(QModelIndex(), lines, m_lines - 1);
        m_lines = lines;
        endRemoveRows();
    }
}

int ColumnLinesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_lines; }

QVariant ColumnLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_source) return {};
    const int first = index.row() * m_columns;
    if (role == FirstIndexRole) return first;
    if (role != CellsRole) return {};
    QVariantList cells;
    const int end = std::min(first + m_columns, sourceRows());
    for (int row = first; row < end; ++row) cells << m_source->data(m_source->index(row, 0), m_sourceRole);
    return cells;
}

QHash<int, QByteArray> ColumnLinesModel::roleNames() const
{
    return {{CellsRole, "cells"}, {FirstIndexRole, "firstIndex"}};
}

#include "moc_column_lines_model.cpp"
