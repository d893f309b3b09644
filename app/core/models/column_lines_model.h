#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The rows of a list model laid out in lines of `columns` cells, for a list
// view that shows several items side by side. It follows the source's
// changes line by line: rows appended to the source fill the last line and
// add lines after it, so the view keeps its place while a list pages.
// Roles: `cells`, the source's `cellRole` value of each cell of the line, and
// `firstIndex`, the source row of the line's first cell.
class ColumnLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QByteArray cellRole READ cellRole WRITE setCellRole NOTIFY cellRoleChanged)

public:
    enum Roles { CellsRole = Qt::UserRole + 1, FirstIndexRole };
    using QAbstractListModel::QAbstractListModel;

    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    QByteArray cellRole() const { return m_cellRole; }
    void setCellRole(const QByteArray &role);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void columnsChanged();
    void cellRoleChanged();

private:
    int linesFor(int rows) const { return (rows + m_columns - 1) / m_columns; }
    int sourceRows() const;
    void rebuild();
    // The source changed from row `from` on, and now has `rows` rows.
    void followFrom(int from, int rows);

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    int m_columns = 1;
    int m_lines = 0;
    int m_sourceRole = -1;
    QByteArray m_cellRole;
};
