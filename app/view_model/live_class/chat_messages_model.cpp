/*
 * Shows a chat as a list model and turns each complete new message list into the smallest row
 * changes it can, so that views keep their position. Rows are matched by key: setMessages removes
 * vanished rows, then updates or inserts along the new order, and falls back to a full reset for
 * repeated keys or a changed order. m_rows and m_keys run in parallel and have to change together.
 */
#include "view_model/live_class/chat_messages_model.h"

#include <QSet>

ChatMessagesModel::ChatMessagesModel(QObject *parent) : QAbstractListModel(parent) {}

int ChatMessagesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ChatMessagesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != MessageRole) return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> ChatMessagesModel::roleNames() const { return {{MessageRole, "message"}}; }

QString ChatMessagesModel::keyOf(const QVariantMap &message)
{
    const QString id = message.value(QStringLiteral("id")).toString();
    if (!id.isEmpty()) return id;
    // Without an id, time, sender and text together identify the message. The last two go into one
    // arg() call, so a "%2" typed in a chat text is not taken for a placeholder.
    return QStringLiteral("\x1f%1\x1f%2\x1f%3")
        .arg(message.value(QStringLiteral("timestamp")).toLongLong())
        .arg(message.value(QStringLiteral("userId")).toString(), message.value(QStringLiteral("text")).toString());
}

void ChatMessagesModel::resetTo(const QList<QVariantMap> &messages, const QStringList &keys)
{
    const int before = int(m_rows.size());
    beginResetModel();
    m_rows = messages;
    m_keys = keys;
    endResetModel();
    if (before != m_rows.size()) emit countChanged();
}

void ChatMessagesModel::setMessages(const QList<QVariantMap> &messages)
{
    QStringList keys;
    keys.reserve(messages.size());
    for (const QVariantMap &message : messages) keys << keyOf(message);
    const QSet<QString> wanted(keys.cbegin(), keys.cend());
    // Repeated keys make matching ambiguous, so the list is replaced whole.
    if (wanted.size() != keys.size()) return resetTo(messages, keys);

    const int before = int(m_rows.size());
    // Rows that went, last first so the positions of the others hold.
    for (int row = int(m_keys.size()) - 1; row >= 0; --row) {
        if (wanted.contains(m_keys.at(row))) continue;
        // Neighbouring vanished rows go in one removal: from a, b, c, d to a, d, e, the rows 1 to
        // 2 leave together.
        int first = row;
        while (first > 0 && !wanted.contains(m_keys.at(first - 1))) --first;
        beginRemoveRows({}, first, row);
        m_rows.remove(first, row - first + 1);
        m_keys.remove(first, row - first + 1);
        endRemoveRows();
        row = first;
    }
    // The rows that stay are in the wanted order, or the order changed.
    const QSet<QString> kept(m_keys.cbegin(), m_keys.cend());
    // Rows before `row` already match the new list. In the example a and d match, and e is
    // inserted at row 2.
    for (int row = 0; row < keys.size();) {
        if (row < m_keys.size() && m_keys.at(row) == keys.at(row)) {
            if (m_rows.at(row) != messages.at(row)) {
                m_rows[row] = messages.at(row);
                emit dataChanged(index(row), index(row), {MessageRole});
            }
            ++row;
            continue;
        }
        // A surviving key that is not at its place means the order changed, as from a, b to b, a;
        // inserting it would show it twice.
        if (kept.contains(keys.at(row))) return resetTo(messages, keys);
        int last = row;
        while (last + 1 < keys.size() && !kept.contains(keys.at(last + 1))) ++last;
        beginInsertRows({}, row, last);
        for (int i = row; i <= last; ++i) {
            m_rows.insert(i, messages.at(i));
            m_keys.insert(i, keys.at(i));
        }
        endInsertRows();
        row = last + 1;
    }
    if (before != m_rows.size()) emit countChanged();
}

#include "moc_chat_messages_model.cpp"
