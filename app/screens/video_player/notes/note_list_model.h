#pragma once

#include <QAbstractListModel>
#include <QVariantMap>

// The note cards of a notes panel, one row per note keyed by its id. Rows
// are updated in place, inserted and removed one by one, so a card (and a
// voice note playing in it) survives changes to the other notes.
class NoteListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NoteRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{NoteRole, "note"}}; }

    // Each row a map with at least "id".
    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }

private:
    QList<QVariantMap> m_rows;
};
