/*
 * Fetches one leaderboard page at a time and turns its entries into rows with a key for the paged
 * list. The token in m_token ties the requests together: fetching a page or destroying the model
 * cancels the request before it. The own row and the total travel with the page as a closure, so
 * they change when the page is applied and not when it is fetched.
 */
#include "view_model/product_leaderboard_view_model.h"

#include "persistence/user_data_helper.h"
#include "repository/practice_batch_repository.h"

ProductLeaderboardViewModel::ProductLeaderboardViewModel(QString productId, bool dailyMock, QObject *parent)
    : PagedListModel(parent), m_productId(std::move(productId)), m_dailyMock(dailyMock)
{
}

ProductLeaderboardViewModel::~ProductLeaderboardViewModel()
{
    if (m_token) m_token->cancel(CancelReason{QStringLiteral("The leaderboard closed")});
}

QCoro::Task<ProductLeaderboardViewModel::Page> ProductLeaderboardViewModel::fetchPage(int pageNumber)
{
    // Pages are asked one at a time; one still running belongs to a list
    // that was reloaded since.
    if (m_token) m_token->cancel(CancelReason{QStringLiteral("A newer leaderboard request")});
    m_token = CancelToken();
    auto loading = PracticeBatchRepository::getInstance().getProductLeaderboard(*m_token, pageNumber, m_productId, m_dailyMock,
                                                                                MyDevice::userId());
    const ProductLeaderboardData data = co_await loading;
    Page page;
    for (int i = 0; i < data.entries.size(); ++i) {
        const ProductLeaderboardEntry &entry = data.entries.at(i);
        const bool hasId = entry.userId && !entry.userId->isEmpty();
        // The third entry of page 2, when it has no id, gets the key "#2:2", as places count from
        // zero.
        page.rows.append({entry, hasId ? *entry.userId : QStringLiteral("#%1:%2").arg(pageNumber).arg(i)});
    }
    // A page without entries ends the list even if the service reports more, so paging cannot go
    // on over empty pages.
    page.hasMore = data.hasMore && !data.entries.isEmpty();
    const std::optional<ProductLeaderboardEntry> me = data.me;
    const qint64 total = data.total;
    // The closure runs after this coroutine's locals are gone, so it holds its own copies of both
    // values. A first page without an own row clears m_me.
    page.apply = [this, pageNumber, me, total] {
        m_total = total;
        // A later page that leaves out the own row keeps the one known.
        if (pageNumber == 1 || me) m_me = me;
    };
    co_return page;
}

bool ProductLeaderboardViewModel::isMe(const ProductLeaderboardEntry &row) const
{
    if (!m_me) return false;
    // When both ids are known they alone decide, so another student who shares the rank is not
    // marked. A rank of zero or less matches nobody.
    if (m_me->userId && !m_me->userId->isEmpty() && row.userId && !row.userId->isEmpty()) return *m_me->userId == *row.userId;
    return m_me->rank > 0 && m_me->rank == row.rank;
}

#include "moc_product_leaderboard_view_model.cpp"
