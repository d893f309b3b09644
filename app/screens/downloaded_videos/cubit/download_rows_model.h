#pragma once

#include "screens/downloaded_videos/cubit/downloads_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The download of a line, held as its place in a list that all the lines
// of a page share: a page of thousands of downloads, described again at
// each change (a running download's every second), copies none of them.
class LineEntry {
public:
    LineEntry() = default;
    LineEntry(std::nullopt_t) {}
    // One of its own (a test's, or a line made alone).
    LineEntry(const DownloadEntry &entry) : m_list{entry}, m_at(0) {}
    LineEntry(QList<DownloadEntry> list, qsizetype at) : m_list(std::move(list)), m_at(at) {}

    explicit operator bool() const { return m_at >= 0; }
    const DownloadEntry &operator*() const { return m_list.at(m_at); }
    const DownloadEntry *operator->() const { return &m_list.at(m_at); }
    bool operator==(const LineEntry &other) const
    {
        if (!*this || !other) return !*this == !other;
        // The same place of the same list is the same download.
        return (m_list.constData() == other.m_list.constData() && m_at == other.m_at) || **this == *other;
    }

private:
    QList<DownloadEntry> m_list;
    qsizetype m_at = -1;
};

// One line of a hub list: a download, or a course group or a revision
// section header, which the state holder describes whole.
struct DownloadLine {
    QString key;
    // Group and header lines: what they show.
    QVariantMap shown;
    // Download lines: the row is described only when a view asks for it.
    LineEntry entry;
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
