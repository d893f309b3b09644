/*
 * Runs the paging state that decides when a page may be asked for and what its outcome changes.
 * Each reload, refresh or forget raises m_generation, and a page is started with the generation of
 * its time, so a late answer can be told apart. An answer that is still current ends in
 * pageArrived or pageFailed, which move the page counter, lower the loading flag and emit
 * pageSettled.
 */
#include "core/models/paged_list_model.h"

#include "network/failures.h"
#include "utils/logging/logging_manager.h"

#include <algorithm>

void PagedListModelBase::reload()
{
    dropEverything();
    // Set before the page starts: an answer that came at once would lower the flag, and raising it
    // afterwards would leave it up.
    setLoading(true);
    startPage(1, m_generation);
}

void PagedListModelBase::refresh()
{
    ++m_generation;
    // The pages shown stay counted until the first page replaces them: a
    // failed refresh that keeps the rows pages on after them, not from the
    // first page again.
    m_refreshing = count() > 0;
    // A further page on its way was just outdated by the new generation and will not lower this
    // flag itself.
    setLoadingMore(false);
    setLoadMoreFailed(false);
    setErrorText(QString());
    setLoading(true);
    startPage(1, m_generation);
}

bool PagedListModelBase::canFetchMore(const QModelIndex &parent) const
{
    // During a refresh m_hasMore can still be true from the old rows, so m_loading has to hold
    // further pages back.
    return !parent.isValid() && m_hasMore && !m_loading && !m_loadingMore && !m_loadMoreFailed;
}

void PagedListModelBase::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent)) return;
    setLoadingMore(true);
    startPage(m_nextPage, m_generation);
}

void PagedListModelBase::retryLoadMore()
{
    if (!m_loadMoreFailed) return;
    // Cleared first, since canFetchMore declines while it is set.
    setLoadMoreFailed(false);
    fetchMore(QModelIndex());
}

void PagedListModelBase::viewEndAt(qreal remaining, qreal offset)
{
    Q_UNUSED(offset);
    if (remaining >= nearEndDistance()) return;
    // fetchMore declines after a failed further page: a wheel turns out
    // many scroll events, each of which would ask a failing service again.
    // A list without a footer to retry from asks once per settled failure.
    if (m_loadMoreFailed && retriesFailedPageOnScroll()) retryLoadMore();
    else fetchMore(QModelIndex());
}

void PagedListModelBase::forget()
{
    dropEverything();
    setLoading(false);
}

void PagedListModelBase::dropEverything()
{
    ++m_generation;
    m_nextPage = 1;
    m_refreshing = false;
    clearRows();
    setLoadingMore(false);
    setLoadMoreFailed(false);
    setHasMore(false);
    setErrorText(QString());
}

void PagedListModelBase::pageArrived(int pageNumber, bool hasMore)
{
    // With three pages shown the counter is 4; a refreshed first page sets it back to 2, as only
    // that page's rows remain.
    m_nextPage = pageNumber + 1;
    if (pageNumber == 1) m_refreshing = false;
    // Set while the loading flag is still up, so a handler of hasMoreChanged cannot start another
    // page before this one has settled.
    setHasMore(hasMore);
    if (pageNumber == 1) setLoading(false);
    else setLoadingMore(false);
    emit pageSettled(pageNumber);
}

void PagedListModelBase::pageFailed(int pageNumber, std::exception_ptr failure)
{
    if (pageNumber == 1) {
        const bool kept = m_refreshing && keepRowsAfterFailedRefresh(failure);
        m_refreshing = false;
        if (!kept) {
            m_nextPage = 1;
            clearRows();
            setHasMore(false);
            setErrorText(failureText(failure));
        }
        setLoading(false);
    } else {
        // Raised before loadingMore falls, so no moment is left in which canFetchMore would allow
        // the failed page. m_nextPage is untouched, and a retry asks for the same page.
        setLoadMoreFailed(true);
        setLoadingMore(false);
    }
    emit pageSettled(pageNumber);
}

void PagedListModelBase::rowsReplaced(bool hasMore, int pages)
{
    // Without a page count the rows stand for at least one page: a counter of 1 becomes 2, and 4
    // stays 4. With pages = 3 it becomes 4.
    m_nextPage = pages > 0 ? pages + 1 : std::max(m_nextPage, 2);
    setLoadMoreFailed(false);
    setHasMore(hasMore);
}

void PagedListModelBase::logFailedRefresh(std::exception_ptr failure)
{
    LoggingManager::logError(QStringLiteral("A quiet refresh of a list failed"), failure);
}

QString PagedListModelBase::describeFailure(std::exception_ptr failure)
{
    try {
        // Rethrown to sort it by type, so the pointer must hold an exception. A TextFailure gives
        // its own text and is not logged here; anything else is logged and gets the general text.
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text();
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("A page of a list failed"), std::current_exception());
    }
    return failures::somethingWentWrong();
}

void PagedListModelBase::setLoading(bool on)
{
    if (m_loading == on) return;
    m_loading = on;
    emit loadingChanged();
}

void PagedListModelBase::setLoadingMore(bool on)
{
    if (m_loadingMore == on) return;
    m_loadingMore = on;
    emit loadingMoreChanged();
}

void PagedListModelBase::setLoadMoreFailed(bool on)
{
    if (m_loadMoreFailed == on) return;
    m_loadMoreFailed = on;
    emit loadMoreFailedChanged();
}

void PagedListModelBase::setHasMore(bool on)
{
    if (m_hasMore == on) return;
    m_hasMore = on;
    emit hasMoreChanged();
}

void PagedListModelBase::setErrorText(const QString &text)
{
    if (m_errorText == text) return;
    m_errorText = text;
    emit errorTextChanged();
}

#include "moc_paged_list_model.cpp"
