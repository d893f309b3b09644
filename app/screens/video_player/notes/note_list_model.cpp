/*
 * Brings the shown rows in line with a new list through the smallest row signals it can, so that
 * views keep the cards that did not change. setRows() first drops the rows whose id is gone, then
 * walks the new list, updating or inserting at each place.
 */
#include "screens/video_player/notes/note_list_model.h"

#include <QSet>
#include <algorithm>

namespace note_list_model_detail {
QString rowId(const QVariantMap &row) { return row.value(QStringLiteral("id")).toString(); }
} // namespace note_list_model_detail

QVariant NoteListModel::data(const QModelIndex &index, int role) const
{
    if (role != NoteRole || !index.isValid() || index.row() >= m_rows.size()) return {};
    return m_rows.at(index.row());
}

void NoteListModel::setRows(const QList<QVariantMap> &rows)
{
    using note_list_model_detail::rowId;
    QSet<QString> wanted;
    for (const QVariantMap &row : rows) wanted.insert(rowId(row));
    // Goes backwards, so a removal does not shift the rows still to be checked.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (wanted.contains(rowId(m_rows.at(i)))) continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // Rows before j already match the new list. From a, b, c to x, a, c: b was removed above, x is
    // inserted, and a and c stay.
    for (int j = 0; j < rows.size(); ++j) {
        if (j < m_rows.size() && rowId(m_rows.at(j)) == rowId(rows.at(j))) {
            if (m_rows.at(j) != rows.at(j)) {
                m_rows[j] = rows.at(j);
                emit dataChanged(index(j), index(j), {NoteRole});
            }
            continue;
        }
        const bool known = std::any_of(m_rows.cbegin() + j, m_rows.cend(),
                                       [&](const QVariantMap &r) { return rowId(r) == rowId(rows.at(j)); });
        if (known) {
            // Reordered (or the same id twice): start over rather than move rows.
            beginResetModel();
            m_rows = rows;
            endResetModel();
            return;
        }
        beginInsertRows({}, j, j);
        m_rows.insert(j, rows.at(j));
        endInsertRows();
    }
}

#include "moc_note_list_model.cpp"
