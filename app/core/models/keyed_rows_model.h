#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A list of rows given whole (maps, as state holders publish them) that a
// view shows lazily, one delegate per row, kept by the row's key: each new
// list is taken as the changes from the last (rows whose key went are
// removed, new keys inserted, rows that moved are moved, changed rows
// updated in place), so a row whose texts change every second keeps its
// delegate and with it the keyboard's focus. A key seen twice keeps its
// first row. Roles: `row` (the map) and `key`.
class KeyedRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    // The member of each row that names it.
    Q_PROPERTY(QString keyName READ keyName WRITE setKeyName NOTIFY keyNameChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)

public:
    enum Roles { RowRole = Qt::UserRole + 1, KeyRole };
    using QAbstractListModel::QAbstractListModel;

    QVariantList rows() const { return m_given; }
    void setRows(const QVariantList &rows);
    QString keyName() const { return m_keyName; }
    void setKeyName(const QString &name);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void rowsChanged();
    void keyNameChanged();

private:
    QString keyOf(const QVariant &row) const;

    QString m_keyName = QStringLiteral("key");
    // As given, repeats included: another key name reads them again.
    QVariantList m_given;
    QVariantList m_rows;
    QStringList m_keys;
};
