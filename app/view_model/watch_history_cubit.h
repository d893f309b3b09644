#pragma once

#include "core/models/paged_list_model.h"
#include "repository/watch_history_repository.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The watched classes, page by page with the service's cursor, a row per
// class (a class a later page brings again is shown once). Reloads quietly,
// keeping the rows, when the player saved progress, unless the list is off
// screen, in which case it is marked stale for later.
class WatchHistoryCubit : public PagedListModel<WatchHistoryItem> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageSize MEMBER m_pageSize NOTIFY pageSizeChanged)
public:
    // `entry`: the row as the cells read it (title, progress, labels).
    enum Roles { EntryRole = Qt::UserRole + 1 };

    explicit WatchHistoryCubit(QObject *parent = nullptr);
    ~WatchHistoryCubit() override;

    QHash<int, QByteArray> roleNames() const override { return {{EntryRole, "entry"}}; }
    void setIsShowing(std::function<bool()> isShowing) { m_isShowing = std::move(isShowing); }

    // The first page; `quiet` keeps the rows shown (and a failure silent)
    // until it arrives.
    Q_INVOKABLE void load(bool quiet = false);
    Q_INVOKABLE void refreshIfStale();
    // Stops following the player's saves.
    Q_INVOKABLE void close();

    // Labels of a row, also used by the home tab's cards.
    static QString timeLeftLabel(const WatchHistoryItem &item); // empty: no label
    static QString durationText(int seconds);
    static QString courseTitleOf(const WatchHistoryItem &item);
    Q_INVOKABLE static int columnsFor(double width);

signals:
    void pageSizeChanged();

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const WatchHistoryItem &item) const override { return item.classItem.id; }
    QVariant dataOf(const WatchHistoryItem &item, int role) const override;
    bool keepRowsAfterFailedRefresh(std::exception_ptr failure) override;

private:
    void onChanged();
    void lookUpCourseTitles(const QList<WatchHistoryItem> &items);

    WatchHistoryRepository &m_repository;
    int m_pageSize = 20;
    std::function<bool()> m_isShowing;
    // The cursor of the page after the rows shown. Each first page starts a
    // new run; a page of an older run leaves the cursor alone.
    std::optional<QString> m_nextCursor;
    quint64 m_cursorRun = 0;
    bool m_markedStale = false;
    QMetaObject::Connection m_changes;
};
