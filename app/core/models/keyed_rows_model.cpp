/*
 * Turns each full list handed to setRows into the removals, moves, inserts and updates that take
 * the shown rows to it. m_rows and m_keys run in parallel, one key per shown row, and change
 * together inside each begin/end pair, while m_given holds the list as handed in. Rows whose key
 * is gone leave first, then a pass from the top settles one place after another.
 */
#include "core/models/keyed_rows_model.h"

#include <QSet>
#include <QVariantMap>

// A row that is no map, or lacks the member, gets an empty key, so of several such rows only the
// first is shown.
QString KeyedRowsModel::keyOf(const QVariant &row) const { return row.toMap().value(m_keyName).toString(); }

void KeyedRowsModel::setKeyName(const QString &name)
{
    if (name == m_keyName) return;
    m_keyName = name;
    // Other keys: the old rows cannot be matched with the new.
    const QVariantList rows = m_given;
    // Emptying the rows first sends setRows down its reset path, so rows are never matched across
    // two different key names.
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    endResetModel();
    emit keyNameChanged();
    setRows(rows);
}

void KeyedRowsModel::setRows(const QVariantList &rows)
{
    m_given = rows;
    QVariantList next;
    QStringList nextKeys;
    QSet<QString> seen;
    next.reserve(rows.size());
    for (const QVariant &row : rows) {
        const QString key = keyOf(row);
        if (seen.contains(key)) continue;
        seen.insert(key);
        next.append(row);
        nextKeys.append(key);
    }
    if (m_rows.isEmpty() || next.isEmpty()) {
        // Nothing to keep: one change rather than one per row.
        if (m_rows.isEmpty() && next.isEmpty()) return;
        beginResetModel();
        m_rows = next;
        m_keys = nextKeys;
        endResetModel();
        emit rowsChanged();
        return;
    }
    // Runs from the end so that removals leave the lower indexes valid, and takes neighbouring
    // rows in one go: with a b c d shown and a d given, rows 1 to 2 leave together.
    for (int i = int(m_keys.size()) - 1; i >= 0; --i) {
        if (seen.contains(m_keys.at(i))) continue;
        int first = i;
        while (first > 0 && !seen.contains(m_keys.at(first - 1))) --first;
        beginRemoveRows(QModelIndex(), first, i);
        m_rows.remove(first, i - first + 1);
        m_keys.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }
    QSet<QString> shown(m_keys.begin(), m_keys.end());
    // Before each turn, rows 0 to i - 1 already equal those of the new list.
    for (int i = 0; i < next.size(); ++i) {
        const QString &key = nextKeys.at(i);
        if (i < m_keys.size() && m_keys.at(i) == key) {
            if (m_rows.at(i) != next.at(i)) {
                m_rows[i] = next.at(i);
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        if (shown.contains(key)) {
            // The places before i are settled and keys are distinct, so the key can only stand
            // further down. Going from a b c to c a b moves row 2 to 0, after which a and b match
            // where they stand.
            const int from = int(m_keys.indexOf(key, i + 1));
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), i);
            m_rows.move(from, i);
            m_keys.move(from, i);
            endMoveRows();
            if (m_rows.at(i) != next.at(i)) {
                m_rows[i] = next.at(i);
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        // A run of new keys goes in at once.
        int last = i;
        while (last + 1 < next.size() && !shown.contains(nextKeys.at(last + 1))) ++last;
        beginInsertRows(QModelIndex(), i, last);
        for (int n = i; n <= last; ++n) {
            m_rows.insert(n, next.at(n));
            m_keys.insert(n, nextKeys.at(n));
            shown.insert(nextKeys.at(n));
        }
        endInsertRows();
        i = last;
    }
    emit rowsChanged();
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role == RowRole) return m_rows.at(index.row());
    if (role == KeyRole) return m_keys.at(index.row());
    return {};
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const { return {{RowRole, "row"}, {KeyRole, "key"}}; }

#include "moc_keyed_rows_model.cpp"
