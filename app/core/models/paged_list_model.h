#pragma once

#include "core/async/owned_task.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

// The paging state every paged list shares: the first page (`loading`),
// further pages (`loadingMore`), a further page that failed
// (`loadMoreFailed`, cleared by retryLoadMore), whether the service has more
// (`hasMore`), and the text of a failed first page (`errorText`; empty when
// the page was closed, which shows nothing).
//
// Views page by canFetchMore/fetchMore. reload() starts again from the first
// page; an answer that belongs to the list before a reload is dropped.
// refresh() asks for the first page while the rows stay shown, and the page
// replaces them in place: rows whose key stands at the same place are
// updated, not removed and inserted, so a view keeps its place.
// Subclass PagedListModel<Row>, not this.
class PagedListModelBase : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY loadingMoreChanged)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY loadMoreFailedChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool loadMoreFailed() const { return m_loadMoreFailed; }
    bool hasMore() const { return m_hasMore; }
    const QString &errorText() const { return m_errorText; }
    virtual int count() const = 0;
    // How many pages the shown rows came in.
    int pagesShown() const { return m_nextPage - 1; }

    // Forgets the rows and asks for the first page.
    Q_INVOKABLE void reload();
    // Asks for the first page again; the rows stay until it arrives.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retryLoadMore();
    // The end of the rows lies `remaining` pixels below the bottom of the
    // view's window (0 or less when they do not fill it), whose top is
    // `offset` pixels down the rows. A view says so as it scrolls and again
    // when a page has settled; within nearEndPixels the next page is asked
    // for, so a first page too short for the window is followed by the next
    // until the window is full. A further page that failed is asked for
    // again only by retryLoadMore (the footer's "Try again"), never by
    // scrolling: every wheel notch would ask a failing service once more.
    Q_INVOKABLE void viewEndAt(qreal remaining, qreal offset);
    static constexpr qreal nearEndPixels = 600;

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The text a failure shows: a TextFailure's own, else the general one.
    static QString describeFailure(std::exception_ptr failure);

signals:
    void loadingChanged();
    void loadingMoreChanged();
    void loadMoreFailedChanged();
    void hasMoreChanged();
    void errorTextChanged();
    void countChanged();
    // A page arrived (or failed); tests and screens that scroll to new rows.
    void pageSettled(int pageNumber);

protected:
    // How near the end the next page is asked for; a list whose Part says
    // otherwise gives its own distance.
    virtual qreal nearEndDistance() const { return nearEndPixels; }
    // A further page that failed is asked again by scrolling rather than by
    // a footer's "Try again", for lists that show no such footer.
    virtual bool retriesFailedPageOnScroll() const { return false; }
    // Forgets the rows and asks for nothing: the list is not loaded.
    void forget();

    // Pages are numbered from 1. The answer is delivered through
    // pageArrived/pageFailed only while `generation` is still current.
    virtual void startPage(int pageNumber, quint64 generation) = 0;
    virtual void clearRows() = 0;

    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    quint64 currentGeneration() const { return m_generation; }
    void pageArrived(int pageNumber, bool hasMore);
    void pageFailed(int pageNumber, std::exception_ptr failure);
    // The rows were replaced whole outside the paging (a quiet reload of
    // what was shown); further pages follow on from them, after `pages`
    // when the caller knows how many pages the rows came in.
    void rowsReplaced(bool hasMore, int pages = 0);
    static void logFailedRefresh(std::exception_ptr failure);

    // A refresh failed while rows were shown: true keeps them (the caller
    // says why elsewhere), false empties the list and shows the failure.
    virtual bool keepRowsAfterFailedRefresh(std::exception_ptr failure)
    {
        Q_UNUSED(failure);
        return false;
    }
    // The text a failed first page shows.
    virtual QString failureText(std::exception_ptr failure) const { return describeFailure(failure); }

private:
    // The rows, the paging and any answer on its way are dropped.
    void dropEverything();
    void setLoading(bool on);
    void setLoadingMore(bool on);
    void setLoadMoreFailed(bool on);
    void setHasMore(bool on);
    void setErrorText(const QString &text);

    quint64 m_generation = 0;
    int m_nextPage = 1;
    bool m_refreshing = false;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_loadMoreFailed = false;
    bool m_hasMore = false;
    QString m_errorText;
};

// A paged list of `Row` records. A subclass says how a page is fetched,
// what identifies a row (a row whose key is already shown is not shown
// again, so a list that shifted between two pages does not repeat rows), and
// what each role reads.
template <class Row>
class PagedListModel : public PagedListModelBase {
public:
    struct Page {
        QList<Row> rows;
        bool hasMore = false;
        // What else the page brings (a total, the student's own row), run
        // only when its rows are taken, so a dropped page changes nothing.
        std::function<void()> apply;
    };

    using PagedListModelBase::PagedListModelBase;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int count() const override { return int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
        return dataOf(m_rows.at(index.row()), role);
    }
    const QList<Row> &rows() const { return m_rows; }
    // One member of every row, in order (the record of rows that carry
    // their key beside it).
    template <class Part>
    QList<Part> rowsOf(Part Row::*part) const
    {
        QList<Part> out;
        out.reserve(m_rows.size());
        for (const Row &row : m_rows) out << row.*part;
        return out;
    }

    // Replaces the rows whole (a quiet reload of the shown list), keeping the
    // view's place where the keys stay where they were.
    void replaceRows(const QList<Row> &rows, bool hasMore, int pages = 0)
    {
        replaceWith(rows);
        m_served = int(rows.size());
        rowsReplaced(hasMore, pages);
    }

    // Asks again for every page shown, up to the first that says there are
    // no more, and puts their rows in place of the shown ones at once (a
    // return to the list after something changed its rows). A failure keeps
    // what is shown; so does a reload meanwhile, whose answer takes
    // precedence. A further page asked for before or meanwhile would leave
    // the pages before it as they were: the refresh starts again once it is
    // in. A second refresh asked for meanwhile (a further return, after more
    // changed) takes the place of the running one, whose answers may be
    // older than that change. For services paged by page number.
    QCoro::Task<> refreshShownPages()
    {
        const int shown = pagesShown();
        if (loading() || shown < 1) co_return;
        if (loadingMore()) {
            m_refreshAfterFurtherPage = true;
            co_return;
        }
        const quint64 refresh = ++m_shownRefreshes;
        const quint64 generation = currentGeneration();
        QList<Row> rows;
        QList<std::function<void()>> applies;
        bool more = false;
        int fetched = 0;
        for (int n = 1; n <= shown; ++n) {
            const auto got = co_await settle(this, fetchPage(n));
            if (got.ownerGone || refresh != m_shownRefreshes) co_return;
            if (got.failure) {
                logFailedRefresh(got.failure);
                co_return;
            }
            rows << got.value->rows;
            if (got.value->apply) applies << got.value->apply;
            more = got.value->hasMore;
            fetched = n;
            if (!more) break;
        }
        if (!isCurrent(generation) || loading()) co_return;
        if (loadingMore() || pagesShown() != shown) {
            auto again = refreshShownPages();
            Q_UNUSED(again);
            co_return;
        }
        for (const auto &apply : std::as_const(applies)) apply();
        replaceRows(rows, more, fetched);
    }

    // Takes out the rows `drop` picks (rows that no longer belong to the list).
    template <class Pick>
    void removeRowsWhere(Pick drop)
    {
        const qsizetype before = m_rows.size();
        for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
            if (!drop(m_rows.at(i))) continue;
            beginRemoveRows(QModelIndex(), i, i);
            m_keys.remove(keyOf(m_rows.at(i)));
            m_rows.removeAt(i);
            endRemoveRows();
        }
        if (m_rows.size() != before) emit countChanged();
    }
    // Tells the views that the rows `changed` picks were changed in place.
    template <class Pick>
    void rowsChangedWhere(Pick changed)
    {
        for (int i = 0; i < m_rows.size(); ++i)
            if (changed(m_rows.at(i))) emit dataChanged(index(i), index(i));
    }

protected:
    virtual QCoro::Task<Page> fetchPage(int pageNumber) = 0;
    virtual QString keyOf(const Row &row) const = 0;
    virtual QVariant dataOf(const Row &row, int role) const = 0;
    // How many rows the service has sent for this list, repeats included:
    // where the next page starts when the service pages by offset.
    int servedCount() const { return m_served; }

    void startPage(int pageNumber, quint64 generation) override
    {
        auto running = runPage(pageNumber, generation);
        Q_UNUSED(running);
    }

    void clearRows() override
    {
        if (m_rows.isEmpty()) return;
        beginResetModel();
        m_rows.clear();
        m_keys.clear();
        m_served = 0;
        endResetModel();
        emit countChanged();
    }

private:
    QCoro::Task<> runPage(int pageNumber, quint64 generation)
    {
        const auto fetched = co_await settle(this, fetchPage(pageNumber));
        if (fetched.ownerGone || !isCurrent(generation)) co_return;
        // A first page brings the list afresh; a further page was what a
        // refresh of the shown pages waited for.
        const bool refreshAfter = std::exchange(m_refreshAfterFurtherPage, false) && pageNumber > 1;
        if (fetched.failure) {
            pageFailed(pageNumber, fetched.failure);
        } else {
            takePage(pageNumber, *fetched.value);
        }
        if (refreshAfter) {
            auto again = refreshShownPages();
            Q_UNUSED(again);
        }
    }

    void takePage(int pageNumber, const Page &page)
    {
        if (page.apply) page.apply();
        bool more = page.hasMore;
        if (pageNumber == 1) {
            replaceWith(page.rows);
            m_served = int(page.rows.size());
        } else {
            // A further page that brings no row not shown yet ends the list,
            // whatever the service says: asking on would bring the same.
            more = append(page.rows) > 0 && more;
            m_served += int(page.rows.size());
        }
        pageArrived(pageNumber, more);
    }

    QList<Row> distinct(const QList<Row> &rows, QSet<QString> &keys) const
    {
        QList<Row> fresh;
        for (const Row &row : rows) {
            const QString key = keyOf(row);
            if (keys.contains(key)) continue;
            keys.insert(key);
            fresh.append(row);
        }
        return fresh;
    }

    // Rows that keep their key and place are changed in place; what follows
    // the first difference is removed and inserted.
    void replaceWith(const QList<Row> &rows)
    {
        QSet<QString> keys;
        const QList<Row> next = distinct(rows, keys);
        qsizetype same = 0;
        while (same < next.size() && same < m_rows.size() && keyOf(next.at(same)) == keyOf(m_rows.at(same))) ++same;
        const qsizetype before = m_rows.size();
        for (qsizetype i = 0; i < same; ++i) m_rows[i] = next.at(i);
        m_keys = keys;
        if (same > 0) emit dataChanged(index(0), index(int(same - 1)));
        if (same < before) {
            beginRemoveRows(QModelIndex(), int(same), int(before - 1));
            m_rows.resize(same);
            endRemoveRows();
        }
        if (same < next.size()) {
            beginInsertRows(QModelIndex(), int(same), int(next.size() - 1));
            m_rows.append(next.mid(same));
            endInsertRows();
        }
        if (before != m_rows.size()) emit countChanged();
    }

    // Returns how many rows were new.
    qsizetype append(const QList<Row> &rows)
    {
        const QList<Row> fresh = distinct(rows, m_keys);
        if (fresh.isEmpty()) return 0;
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + fresh.size() - 1));
        m_rows.append(fresh);
        endInsertRows();
        emit countChanged();
        return fresh.size();
    }

    QList<Row> m_rows;
    QSet<QString> m_keys;
    int m_served = 0;
    quint64 m_shownRefreshes = 0;
    bool m_refreshAfterFurtherPage = false;
};
