#pragma once

#include "screens/downloaded_videos/cubit/downloads_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// One line of a hub list: a download, or a course group or a revision
// section header, which the state holder describes whole.
struct DownloadLine {
    QString key;
    // Group and header lines: what they show.
    QVariantMap shown;
    // Download lines: the row is described only when a view asks for it.
    std::optional<DownloadEntry> entry;
    // Revision lines name their course and are wrapped with their section.
    bool inRevision = false;
    QString section;

    // What the delegate reads as `row`.
    QVariantMap view() const;
    bool operator==(const DownloadLine &) const = default;
};

// The lines of one page of the downloads hub, for a view that makes its
// delegates only for the lines in sight: a download's row is described when
// the view asks for it, never for the whole list. A new list is taken as the
// changes from the last one, so a row whose texts change (a running
// download, every second) keeps its delegate and the keyboard's focus, and a
// line removed or added leaves the others in place; a new order of the same
// lines (another sort) is a reset. Roles: `row` and `key`.
class DownloadRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the downloads hub")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { RowRole = Qt::UserRole + 1, KeyRole };
    using QAbstractListModel::QAbstractListModel;

    // Lines whose key was seen before in the same list are left out.
    void setLines(QList<DownloadLine> lines);
    // The lines to come, made only once a view asks for them (and from then
    // on at each new source while one watches): a page not shown costs
    // nothing to describe.
    void setSource(std::function<QList<DownloadLine>()> source);
    int count() const { return rowCount(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void takeInOrder(const QList<DownloadLine> &next);
    // Whether anything listens for the changes of the lines.
    bool watched() const;
    // What a view reads first: the lines of the source waiting, if any.
    void takeSource() const;

    mutable QList<DownloadLine> m_lines;
    mutable std::function<QList<DownloadLine>()> m_source;
    mutable bool m_asked = false;
};
