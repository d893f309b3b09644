#pragma once

#include "core/models/paged_list_model.h"
#include "network/cancel_token.h"
#include "response/practice/practice_batch_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

// A row of a leaderboard with what identifies it in the list: the student's
// id, or its page and place for a row without one (such rows are never
// taken for each other).
struct ProductLeaderboardRow {
    ProductLeaderboardEntry entry;
    QString key;
};

// The leaderboard of one study plan or daily test series, page by page:
// each student listed once (at the first place the service listed them),
// and the student's own row. Only the latest request counts: a new load
// cancels the running one, and an answer that arrives after it is dropped.
class ProductLeaderboardViewModel : public PagedListModel<ProductLeaderboardRow> {
    Q_OBJECT
public:
    ProductLeaderboardViewModel(QString productId, bool dailyMock, QObject *parent = nullptr);
    ~ProductLeaderboardViewModel() override;

    QList<ProductLeaderboardEntry> entries() const { return rowsOf(&ProductLeaderboardRow::entry); }
    const std::optional<ProductLeaderboardEntry> &me() const { return m_me; }
    qint64 total() const { return m_total; }
    // The student's own row: by id where both have one, else by a known rank.
    bool isMe(const ProductLeaderboardEntry &row) const;
    QHash<int, QByteArray> roleNames() const override { return {}; }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const ProductLeaderboardRow &row) const override { return row.key; }
    QVariant dataOf(const ProductLeaderboardRow &, int) const override { return {}; }

private:
    QString m_productId;
    bool m_dailyMock;
    std::optional<ProductLeaderboardEntry> m_me;
    qint64 m_total = 0;
    std::optional<CancelToken> m_token;
};
