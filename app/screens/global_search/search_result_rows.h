#pragma once

#include "view_model/global_search_view_model.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The three runs of a text around the first case-insensitive match of the
// query; none when the query is empty or not in the text.
struct HighlightRuns {
    QString before;
    QString match;
    QString after;
};
std::optional<HighlightRuns> highlightRuns(const QString &text, const QString &query);

// What a test hit's card shows, read from its meta.
struct SearchTestCard {
    qint64 minutes = 0;
    qint64 questions = 0;
    std::optional<qint64> marks;
    qint64 attempts = 0;
    qint64 allowed = 100;
    bool paused = false;
    bool attempted = false;

    static SearchTestCard of(const SearchResultItem &hit);
    // "Resume", "Re-attempt" or "Start now".
    QString actionLabel() const;
    // "20 Q · 15 min", or with marks "20 Q · 40 marks · 15 min".
    QString sizeLine() const;
    // The action label leads the row of an attempted test only while it can
    // still be taken (paused, or attempts left).
    bool actionInRow() const { return paused || attempts < allowed; }
};

// The body of a search with hits, one list: the count line, then per kind
// (in the order kinds first occur) its header and its cards.
class SearchResultRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search screen")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { KindRole = Qt::UserRole + 1, RowRole };
    using QAbstractListModel::QAbstractListModel;

    // Rebuilds only when the hits, the query or the section facets changed,
    // so the list keeps its place while the screen's other state moves.
    void show(const QList<SearchResultItem> &hits, const QString &query, const GlobalSearchViewModel &viewModel);
    const SearchResultItem *hitAt(int row) const;
    QVariantMap rowAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row).view : QVariantMap(); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Row {
        QVariantMap view;
        std::optional<SearchResultItem> hit;
    };
    QList<Row> m_rows;
    QJsonArray m_shownKey;
};
