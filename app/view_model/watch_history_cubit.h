#pragma once

#include "repository/watch_history_repository.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>

enum class WatchHistoryStatus { loading, done, failed };

struct WatchHistoryState {
    WatchHistoryStatus status = WatchHistoryStatus::loading;
    QString error; // the failure text of the last load
    QList<WatchHistoryItem> items;
    std::optional<QString> nextCursor;
    bool hasMore = false;
    bool loadingMore = false;

    WatchHistoryState copyWith(bool loadingMore, std::optional<QString> nextCursor,
                               std::optional<QList<WatchHistoryItem>> items = std::nullopt,
                               std::optional<bool> hasMore = std::nullopt) const;
    bool operator==(const WatchHistoryState &other) const;
};

// The watched classes, page by page with the service's cursor. The newest
// full load wins: an answer of an older load, or of a next page asked before
// it, is dropped. Reloads quietly when the player saved progress, unless the
// list is off screen, in which case it is marked stale for later.
class WatchHistoryCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QVariantList items READ itemViews NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(int pageSize MEMBER m_pageSize NOTIFY pageSizeChanged)
public:
    explicit WatchHistoryCubit(QObject *parent = nullptr);
    ~WatchHistoryCubit() override;

    const WatchHistoryState &state() const { return m_state; }
    QString statusName() const;
    QString error() const { return m_state.error; }
    QVariantList itemViews() const;
    bool hasMore() const { return m_state.hasMore; }
    bool loadingMore() const { return m_state.loadingMore; }
    void setIsShowing(std::function<bool()> isShowing) { m_isShowing = std::move(isShowing); }

    Q_INVOKABLE void load(bool quiet = false);
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void refreshIfStale();
    Q_INVOKABLE void close();

    QCoro::Task<> loadTask(bool quiet);
    QCoro::Task<> loadMoreTask();

    // Labels of a row, also used by the home tab's cards.
    static QString timeLeftLabel(const WatchHistoryItem &item); // empty: no label
    static QString durationText(int seconds);
    static QString courseTitleOf(const WatchHistoryItem &item);
    Q_INVOKABLE static int columnsFor(double width);

signals:
    void stateChanged();
    void pageSizeChanged();

private:
    void emitState(WatchHistoryState state);
    void onChanged();
    void lookUpCourseTitles(const QList<WatchHistoryItem> &items);

    WatchHistoryRepository &m_repository;
    WatchHistoryState m_state;
    int m_pageSize = 20;
    std::function<bool()> m_isShowing;
    int m_requestGeneration = 0;
    bool m_markedStale = false;
    bool m_closed = false;
    QMetaObject::Connection m_changes;
};
