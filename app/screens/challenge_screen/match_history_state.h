#pragma once

#include "core/models/paged_list_model.h"
#include "core/router/tab_on_screen.h"
#include "response/challenge_models/match_history_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

// One past match as the list keeps it: the record and what tells it apart
// (its room; without one, its place in the service's answer).
struct MatchHistoryRow {
    MatchHistoryItem item;
    QString key;
};

// How a past match ended for the student.
enum class MatchResult { won, lost, draw, inProgress };

// The student's past matches from the challenge host, ten at a time; a
// page shorter than ten is the last.
class MatchHistoryList final : public PagedListModel<MatchHistoryRow> {
    Q_OBJECT
public:
    static constexpr int pageSize = 10;

    enum Role { MatchRole = Qt::UserRole };

    explicit MatchHistoryList(QString userId, QObject *parent = nullptr);
    QHash<int, QByteArray> roleNames() const override { return {{MatchRole, "match"}}; }
    // A match read for the student: the result and which side is theirs.
    static MatchResult resultOf(const MatchHistoryItem &item, const QString &userId);
    static QVariantMap cardOf(const MatchHistoryItem &item, const QString &userId);

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const MatchHistoryRow &row) const override { return row.key; }
    QVariant dataOf(const MatchHistoryRow &row, int role) const override;
    QString failureText(std::exception_ptr failure) const override;

private:
    QString m_userId;
};

// The past challenges page: the loaded matches as cards for the student
// (won, lost, draw or still in progress), the totals of what is loaded, and
// the student's rank. Opening the report of a match still in progress
// reloads the list, the rank and the opener's figures on the way back.
class MatchHistoryState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool sfxEnabled READ sfxEnabled WRITE setSfxEnabled NOTIFY changed)
    // The rank the opener already has (a number), or nothing.
    Q_PROPERTY(QVariant knownRank READ knownRank WRITE setKnownRank NOTIFY changed)
    // A RouteCallback<QVariant> told when the figures may have changed.
    Q_PROPERTY(QVariant changeCallback READ changeCallback WRITE setChangeCallback NOTIFY changed)
    // "loading", "error", "empty" or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    // A further page failed: the footer's "Try again" (retryMore) asks again.
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed)
    // [{label, result ("won", "lost", "draw", "inProgress"), mine, theirs,
    //   myPicture, theirPicture, spoken, solutions}]
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // The same cards as a list model (role "match"), which grows by a page
    // without rebuilding the cards already shown, so the focus stays put.
    Q_PROPERTY(QObject *matches READ matches NOTIFY matchesChanged)
    Q_PROPERTY(qint64 rank READ rank NOTIFY changed)
    Q_PROPERTY(int won READ won NOTIFY changed)
    Q_PROPERTY(int lost READ lost NOTIFY changed)
    Q_PROPERTY(int drawn READ drawn NOTIFY changed)
    Q_PROPERTY(QString summarySpoken READ summarySpoken NOTIFY changed)

public:
    using Result = MatchResult;

    explicit MatchHistoryState(QObject *parent = nullptr);
    ~MatchHistoryState() override;

    bool sfxEnabled() const { return m_sfx; }
    void setSfxEnabled(bool on);
    QVariant knownRank() const { return m_knownRank; }
    void setKnownRank(const QVariant &rank);
    QVariant changeCallback() const { return m_onChange; }
    void setChangeCallback(const QVariant &callback);

    void classBegin() override {}
    void componentComplete() override;
    void start();
    void onTabShown(bool afterPageClosed) override;

    QString phase() const;
    QString errorText() const;
    bool loadingMore() const;
    bool loadMoreFailed() const { return m_list && m_list->loadMoreFailed(); }
    QVariantList cards() const;
    qint64 rank() const { return m_rank; }
    int won() const { return count(Result::won); }
    int lost() const { return count(Result::lost); }
    int drawn() const { return count(Result::draw); }
    QString summarySpoken() const;
    Result resultOf(const MatchHistoryItem &item) const;
    MatchHistoryList *list() const { return m_list.get(); }
    QObject *matches() const { return m_list.get(); }
    bool rankLoading() const { return m_rankRuns > 0; }

    // The list's offset and its largest offset, as it scrolls.
    Q_INVOKABLE void scrolledTo(qreal offset, qreal maxOffset);
    Q_INVOKABLE void retryMore()
    {
        if (m_list) m_list->retryLoadMore();
    }
    // Try again after a failed first page.
    Q_INVOKABLE void retry();
    // Pulled down: the opener hears of it, and the list and rank load afresh.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openAnalysis(int index);
    Q_INVOKABLE void openSolutions(int index);

signals:
    void changed();
    void matchesChanged();

private:
    void reloadAll();
    QCoro::Task<> fetchRank();
    void tellOpener() const;
    int count(Result result) const;
    const MatchHistoryItem *itemAt(int index) const;
    std::shared_ptr<const ChallengeRoomModel> roomOf(const MatchHistoryItem &item);

    bool m_started = false;
    bool m_sfx = true;
    QVariant m_knownRank;
    QVariant m_onChange;
    QString m_currentUserId;
    std::unique_ptr<MatchHistoryList> m_list;
    // Wide: a rank past the range of int is shown as sent, not wrapped.
    qint64 m_rank = 0;
    int m_rankRuns = 0;
    quint64 m_rankAsks = 0;
    bool m_needsRefresh = false;
};
