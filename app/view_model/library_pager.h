#pragma once

#include "core/models/paged_list_model.h"
#include "model/learn/library_query.h"
#include "model/learn/library_records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What a library list's views read of an item.
namespace library_roles {
enum Role {
    id = Qt::UserRole + 1,
    title,
    tag,
    cover,        // the main cover, else the first further one
    firstCover,   // the first further cover, else the main one
    isFree,
    pdfUrl,
    isDownloadable,
    printed,
    languageLine, // languages and subject label
    hasLanguages,
    samplePdfUrl, // empty without a sample
    languages,    // the language line alone
};
QHash<int, QByteArray> names();
QVariant of(const LibraryItem &item, int role);
} // namespace library_roles

// A list of library items given whole (a tag's e-books as far as loaded).
class LibraryItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the library's view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_items.size());
    }
    int count() const { return int(m_items.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return library_roles::names(); }
    const QList<LibraryItem> &items() const { return m_items; }
    // Rows kept where the new list starts with the old one (a page appended).
    void setItems(const QList<LibraryItem> &items);

signals:
    void countChanged();

private:
    QList<LibraryItem> m_items;
};

// One paged listing of the catalogue by a LibraryQuery, 20 items a page.
// A new search drops the answers of the one before; a further page that
// fails is dropped silently and asked again by the next scroll near the
// end, 300 px before it.
class LibraryPager : public PagedListModel<LibraryItem> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the library's view model")
    Q_PROPERTY(bool listed READ listed NOTIFY listedChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(int total READ total NOTIFY totalChanged)
public:
    static constexpr int pageSize = 20;
    explicit LibraryPager(QObject *parent = nullptr);

    void search(const LibraryQuery &query);
    Q_INVOKABLE void loadMore();
    // The total of the last first page, when it was for this query.
    std::optional<int> totalOf(const LibraryQuery &query) const;
    void clear();

    const std::optional<LibraryQuery> &query() const { return m_query; }
    // A query is set and its first page has arrived.
    bool listed() const { return m_query && m_arrived; }
    // The first page failed (not because its page was closed, which shows
    // nothing: the page is gone).
    bool failed() const { return !errorText().isEmpty(); }
    int total() const { return m_total; }
    // Pages asked for and not yet answered, dropped ones included.
    int pagesInFlight() const { return m_inFlight; }
    QHash<int, QByteArray> roleNames() const override { return library_roles::names(); }

signals:
    void listedChanged();
    void failedChanged();
    void totalChanged();

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const LibraryItem &row) const override { return row.id; }
    QVariant dataOf(const LibraryItem &row, int role) const override { return library_roles::of(row, role); }
    qreal nearEndDistance() const override { return 300; }
    bool retriesFailedPageOnScroll() const override { return true; }

private:
    void setArrived(bool arrived);
    void setTotal(int total);

    std::optional<LibraryQuery> m_query;
    std::optional<LibraryQuery> m_totalQuery;
    int m_total = 0;
    bool m_arrived = false;
    int m_inFlight = 0;
};
