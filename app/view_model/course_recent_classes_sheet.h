#pragma once

#include "core/models/paged_list_model.h"
#include "response/course_content/class_records.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

class Clock;
class CourseDetailViewModel;

// The classes of one period of the open course, paged by the service's
// cursor. A page asked for before the tab, the watch filter or the search
// changed is dropped (the list reloads and raises its generation).
class CourseRecentClassesModel : public PagedListModel<ClassItemPtr> {
    Q_OBJECT
public:
    enum Roles { IdRole = Qt::UserRole + 1, TitleRole, ImageRole, StartRole, LiveRole, HasPdfRole, CompletedRole,
                 WatchLabelRole };
    using Fetch = std::function<QCoro::Task<std::optional<ClassTabData>>(std::optional<QString> cursor)>;
    CourseRecentClassesModel(QObject *parent, Fetch fetch);
    QHash<int, QByteArray> roleNames() const override;
    const std::optional<TabCounts> &tabCounts() const { return m_tabCounts; }
    // Hides every row of the class.
    void removeClass(const QString &classId);
    bool isHidden(const QString &classId) const { return m_hidden.contains(classId); }

signals:
    void tabCountsChanged();
    void hiddenChanged();

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const ClassItemPtr &row) const override { return row->id; }
    QVariant dataOf(const ClassItemPtr &row, int role) const override;
    void clearRows() override;

private:
    quint64 m_epoch = 0;
    QSet<QString> m_hidden;
    Fetch m_fetch;
    std::optional<QString> m_cursor;
    std::optional<TabCounts> m_tabCounts;
};

// The recent-classes sheet: tabs Upcoming, Live and Previous, the watch
// chips (not on Upcoming, which always asks for every class), a title search
// 350 ms after the last edit, and the tab badges of the first page.
class CourseRecentClassesSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(int watch READ watch NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QStringList tabBadges READ tabBadges NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QObject *model READ shown CONSTANT)
    Q_PROPERTY(QObject *pages READ model CONSTANT)
public:
    enum DateFilter { upcoming, today, previous };
    enum WatchFilter { all, notWatched, partiallyWatched, watched };
    Q_ENUM(DateFilter)
    Q_ENUM(WatchFilter)

    explicit CourseRecentClassesSheet(QObject *parent = nullptr);
    ~CourseRecentClassesSheet() override;

    int tab() const { return m_tab; }
    int watch() const { return m_watch; }
    QString query() const { return m_query; }
    QStringList tabBadges() const;
    QString message() const;
    CourseRecentClassesModel *model() const { return m_model; }
    // The rows on screen: the pages without the classes that left the list.
    QAbstractItemModel *shown() const { return m_shown; }
    Q_INVOKABLE void setPageSize(int size) { m_pageSize = size; }
    void setClock(Clock *clock);

    // Opens the sheet: the first page of the Live tab, not-watched classes.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setFilters(int tab, int watch);
    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void selectWatch(int watch);
    Q_INVOKABLE void clearFilters() { setFilters(m_tab, all); }
    Q_INVOKABLE void onSearchChanged(const QString &text);
    Q_INVOKABLE void submitSearch(const QString &text);
    Q_INVOKABLE void retry() { m_model->reload(); }
    Q_INVOKABLE void loadMore() { m_model->fetchMore(QModelIndex()); }
    // After the class's completion changed: it leaves a list it no longer belongs to.
    void classCompletionChanged(const ClassItemPtr &item);

    static QString tabWire(int tab);
    static QString watchWire(int watch);

signals:
    void changed();

private:
    void applyQuery(const QString &trimmed);
    QCoro::Task<std::optional<ClassTabData>> fetch(std::optional<QString> cursor);

    int m_tab = today;
    int m_watch = notWatched;
    QString m_query;
    int m_pageSize = 20;
    Clock *m_clock;
    quint64 m_debounce = 0;
    CourseRecentClassesModel *m_model;
    QAbstractItemModel *m_shown;
};
