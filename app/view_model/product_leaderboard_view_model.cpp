#include "view_model/product_leaderboard_view_model.h"

#include "core/models/paged_list_model.h"
#include "network/cancel_token.h"
#include "persistence/user_data_helper.h"
#include "repository/practice_batch_repository.h"

#include <QPointer>
#include <QSet>

ProductLeaderboardViewModel::ProductLeaderboardViewModel(QString productId, bool dailyMock, QObject *parent)
    : QObject(parent), m_productId(std::move(productId)), m_dailyMock(dailyMock)
{
}

ProductLeaderboardViewModel::~ProductLeaderboardViewModel()
{
    if (m_token) m_token->cancel(CancelReason{QStringLiteral("The leaderboard closed")});
}

QCoro::Task<> ProductLeaderboardViewModel::loadInitial()
{
    if (m_state == State::loading) co_return;
    m_state = State::loading;
    m_errorText.clear();
    m_moreErrorText.clear();
    m_loadingMore = false;
    m_entries.clear();
    m_me.reset();
    m_page = 0;
    m_hasMore = true;
    emit changed();
    co_await fetch(1);
}

QCoro::Task<> ProductLeaderboardViewModel::loadMore()
{
    if (m_loadingMore || !m_hasMore || m_state != State::success) co_return;
    const QPointer<ProductLeaderboardViewModel> self(this);
    m_loadingMore = true;
    m_moreErrorText.clear();
    emit changed();
    co_await fetch(m_page + 1);
    if (!self) co_return;
    m_loadingMore = false;
    emit changed();
}

QCoro::Task<> ProductLeaderboardViewModel::fetch(int page)
{
    const quint64 generation = ++m_generation;
    if (m_token) m_token->cancel(CancelReason{QStringLiteral("A newer leaderboard request")});
    m_token = CancelToken();
    const QPointer<ProductLeaderboardViewModel> self(this);
    std::optional<ProductLeaderboardData> data;
    std::exception_ptr failure;
    try {
        auto loading = PracticeBatchRepository::getInstance().getProductLeaderboard(*m_token, page, m_productId, m_dailyMock,
                                                                                    MyDevice::userId());
        data = co_await loading;
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer request, or a closed tab, owns what is shown now.
    if (!self || generation != m_generation) co_return;
    if (failure) {
        const QString text = PagedListModelBase::describeFailure(failure);
        if (page == 1) {
            m_errorText = text;
            m_state = State::error;
        } else {
            m_moreErrorText = text;
        }
        emit changed();
        co_return;
    }
    m_page = page;
    m_total = data->total;
    m_hasMore = data->hasMore && !data->entries.isEmpty();
    if (page == 1 || data->me) m_me = data->me;
    QSet<QString> seen;
    for (const ProductLeaderboardEntry &row : std::as_const(m_entries))
        if (row.userId && !row.userId->isEmpty()) seen.insert(*row.userId);
    for (const ProductLeaderboardEntry &row : std::as_const(data->entries)) {
        if (row.userId && !row.userId->isEmpty()) {
            if (seen.contains(*row.userId)) continue;
            seen.insert(*row.userId);
        }
        m_entries << row;
    }
    m_state = State::success;
    emit changed();
}

bool ProductLeaderboardViewModel::isMe(const ProductLeaderboardEntry &row) const
{
    if (!m_me) return false;
    if (m_me->userId && !m_me->userId->isEmpty() && row.userId && !row.userId->isEmpty()) return *m_me->userId == *row.userId;
    return m_me->rank > 0 && m_me->rank == row.rank;
}
