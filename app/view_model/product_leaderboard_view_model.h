#pragma once

#include "network/cancel_token.h"
#include "response/practice/practice_batch_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

// The leaderboard of one study plan or daily test series, page by page:
// each student listed once (at the first place the service listed them),
// the student's own row, and the first page's or a further page's failure.
// Only the latest request counts: a new load cancels the running one, and
// an answer that arrives after it is dropped.
class ProductLeaderboardViewModel : public QObject {
    Q_OBJECT
public:
    enum class State { idle, loading, success, error };

    ProductLeaderboardViewModel(QString productId, bool dailyMock, QObject *parent = nullptr);
    ~ProductLeaderboardViewModel() override;

    State state() const { return m_state; }
    const QList<ProductLeaderboardEntry> &entries() const { return m_entries; }
    const std::optional<ProductLeaderboardEntry> &me() const { return m_me; }
    qint64 total() const { return m_total; }
    bool hasMore() const { return m_hasMore; }
    bool loadingMore() const { return m_loadingMore; }
    const QString &errorText() const { return m_errorText; }
    const QString &moreErrorText() const { return m_moreErrorText; }

    QCoro::Task<> loadInitial();
    QCoro::Task<> loadMore();
    // The student's own row: by id where both have one, else by a known rank.
    bool isMe(const ProductLeaderboardEntry &row) const;

signals:
    void changed();

private:
    QCoro::Task<> fetch(int page);

    QString m_productId;
    bool m_dailyMock;
    State m_state = State::idle;
    QList<ProductLeaderboardEntry> m_entries;
    std::optional<ProductLeaderboardEntry> m_me;
    qint64 m_total = 0;
    int m_page = 0;
    bool m_hasMore = true;
    bool m_loadingMore = false;
    QString m_errorText;
    QString m_moreErrorText;
    quint64 m_generation = 0;
    std::optional<CancelToken> m_token;
};
