#pragma once

#include "core/models/paged_list_model.h"
#include "response/challenge_models/challenge_leaderboard_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <memory>
#include <optional>

// One player of the table with the place the list gave them.
struct ChallengeLeaderboardRow {
    LeaderboardUserModel user;
    QString key;
};

// The challenge points table, twenty players a page. Places are counted by
// the list, not taken from the service: rows already loaded + place in the
// page + 1. A further page that failed is asked for again at the same
// offset, so no page is skipped and the places stay right.
class ChallengeLeaderboardList final : public PagedListModel<ChallengeLeaderboardRow> {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;

    using PagedListModel<ChallengeLeaderboardRow>::PagedListModel;
    QHash<int, QByteArray> roleNames() const override { return {}; }
    QList<LeaderboardUserModel> users() const { return rowsOf(&ChallengeLeaderboardRow::user); }
    std::exception_ptr lastFailure() const { return m_lastFailure; }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const ChallengeLeaderboardRow &row) const override { return row.key; }
    QVariant dataOf(const ChallengeLeaderboardRow &, int) const override { return {}; }
    QString failureText(std::exception_ptr failure) const override;

private:
    std::exception_ptr m_lastFailure;
};

// The challenge leaderboard page: the podium and the ranked rows of the
// table, and the student's own row beside them. A load asks for both at
// once; what one of them brought is shown even when the other failed.
class ChallengeLeaderboardState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "loading", "error", "empty" or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    // A further page failed: the footer's "Try again" (retryMore) asks again.
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed)
    // The rows as the kit's leaderboard takes them:
    // [{rank, name, subtitle, avatarUrl, score, scoreSuffix, isMe}].
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // The own row for the kit's line ({rank, score, hint, avatarUrl, name}), or null.
    Q_PROPERTY(QVariant me READ me NOTIFY changed)

public:
    explicit ChallengeLeaderboardState(QObject *parent = nullptr);
    ~ChallengeLeaderboardState() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    QString phase() const;
    QString errorText() const;
    bool loadingMore() const;
    bool loadMoreFailed() const { return m_list && m_list->loadMoreFailed(); }
    QVariantList entries() const;
    QVariant me() const;
    const std::optional<LeaderboardUserModel> &ownRow() const { return m_own; }
    ChallengeLeaderboardList *list() const { return m_list.get(); }
    bool ownLoading() const { return m_ownLoading; }

    // Digits grouped in threes with commas (1,234,567).
    static QString formatNumber(qint64 value);
    // "#" and the grouped rank, or "–" for no rank.
    static QString rankText(qint64 rank);

    Q_INVOKABLE void scrolledTo(qreal offset, qreal maxOffset);
    Q_INVOKABLE void retryMore()
    {
        if (m_list) m_list->retryLoadMore();
    }
    // The first load again (the error view's Try again).
    Q_INVOKABLE void retry() { loadInitialData(); }
    // Pulled down: the table from its first page; the own row stays until a
    // new one arrives.
    Q_INVOKABLE void refresh() { loadInitialData(); }

signals:
    void changed();

private:
    QVariantList buildEntries() const;
    // QML reads a list property again at each element it touches, so the
    // rows are made once per change, not once per read.
    mutable QVariantList m_entries;
    mutable bool m_entriesStale = true;

    void loadInitialData();
    QCoro::Task<> fetchCurrentUser(quint64 load);
    void settleLoad();

    std::unique_ptr<ChallengeLeaderboardList> m_list;
    std::optional<LeaderboardUserModel> m_own;
    std::exception_ptr m_ownFailure;
    bool m_ownLoading = false;
    bool m_loadOpen = false;
    quint64 m_loads = 0;
};
