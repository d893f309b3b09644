#pragma once

#include "core/models/paged_list_model.h"
#include "response/course_content/class_records.h"
#include "view_model/course_class_rows.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

class CourseRecentClassesSheet;

// The rows the recent-classes sheet shows, exactly as the pages delivered
// them (the service's cursor keeps pages apart; nothing is de-duplicated).
// The sheet fetches the pages.
class CourseRecentClassesModel : public PagedListModel<ClassItemPtr> {
    Q_OBJECT
public:
    enum Roles { IdRole = Qt::UserRole + 1, TitleRole, ImageRole, StartRole, LiveRole, HasPdfRole, CompletedRole,
                 WatchLabelRole, StartTextRole, ProgressRole, ProgressTextRole, BegunRole };
    explicit CourseRecentClassesModel(CourseRecentClassesSheet *sheet);

    QHash<int, QByteArray> roleNames() const override;
    // Removes every row of the class.
    void removeClass(const QString &classId);
    void rowChanged(const QString &classId);

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    // Each delivered row is its own: a class a page brings twice is shown twice.
    QString keyOf(const ClassItemPtr &row) const override { return QString::number(quintptr(row.get()), 16); }
    QVariant dataOf(const ClassItemPtr &row, int role) const override;
    bool keepRowsAfterFailedRefresh(std::exception_ptr failure) override;
    // The sheet says "Couldn't load classes" itself, never the failure's text.
    QString failureText(std::exception_ptr failure) const override;

private:
    CourseRecentClassesSheet *m_sheet;
};

// The recent-classes sheet: tabs Upcoming, Live and Previous, the watch
// chips (not on Upcoming, which always asks for every class), a title
// search 350 ms after the last edit, and the tab badges of the first page.
// Every refreshing fetch raises the generation; a page answered for an
// older generation, or after the sheet closed, changes nothing. While rows
// are shown, filter and search changes reload them in place.
class CourseRecentClassesSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY changed)
    // The class being marked complete or not, and the blocking dialog's text meanwhile.
    Q_PROPERTY(QString markingClassId READ markingClassId NOTIFY markingChanged)
    Q_PROPERTY(QString markingText READ markingText NOTIFY markingChanged)
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(int watch READ watch NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QStringList tabBadges READ tabBadges NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    // A further page failed; retry() asks for it again.
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed)
    Q_PROPERTY(bool refreshingInPlace READ refreshingInPlace NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QObject *model READ model CONSTANT)
public:
    enum DateFilter { upcoming, today, previous };
    enum WatchFilter { all, notWatched, partiallyWatched, watched };
    Q_ENUM(DateFilter)
    Q_ENUM(WatchFilter)

    explicit CourseRecentClassesSheet(QObject *parent = nullptr);
    ~CourseRecentClassesSheet() override;

    QString courseId() const { return m_courseId; }
    QString markingClassId() const { return m_marking.classId; }
    QString markingText() const { return m_marking.text; }
    void setCourseId(const QString &courseId);
    int tab() const { return m_tab; }
    int watch() const { return m_watch; }
    QString query() const { return m_query; }
    QStringList tabBadges() const;
    QString message() const;
    // Before the first page has come (rows shown while a new one is asked
    // for count as refreshing in place).
    bool loading() const;
    bool loadingMore() const { return m_model->loadingMore(); }
    bool loadMoreFailed() const { return m_model->loadMoreFailed(); }
    bool refreshingInPlace() const;
    bool failed() const;
    bool busy() const { return loading() || loadingMore() || refreshingInPlace(); }
    CourseRecentClassesModel *model() const { return m_model; }
    QAbstractItemModel *shown() const { return m_model; }
    const std::optional<QString> &nextCursor() const { return m_nextCursor; }
    // The page size follows the window the sheet is shown in.
    Q_INVOKABLE void fitToWindow(QSizeF window) { m_pageSize = course_class_rows::sheetPageSize(window); }
    void setClock(Clock *clock);

    // Opens the sheet: the first page of the Live tab, not-watched classes.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setFilters(int tab, int watch);
    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void selectWatch(int watch);
    Q_INVOKABLE void clearFilters() { setFilters(m_tab, all); }
    Q_INVOKABLE void onSearchChanged(const QString &text);
    Q_INVOKABLE void submitSearch(const QString &text);
    Q_INVOKABLE void clearSearch() { submitSearch(QString()); }
    Q_INVOKABLE void retry();
    Q_INVOKABLE void loadMore();
    // Reloads the rows on screen behind the list (at least one page).
    Q_INVOKABLE void refreshInPlace();
    // After the student came back from the class.
    Q_INVOKABLE void classReturned(const QString &classId);
    // The completion menu of a row.
    Q_INVOKABLE void toggleComplete(const QString &classId);
    // After the class's completion changed: it leaves a list it no longer belongs to.
    void classCompletionChanged(const ClassItemPtr &item);
    ClassItemPtr classOf(const QString &classId) const;

    // The watch chips' text size, gap and horizontal inset: the first
    // preset whose row fits the width, else the smallest.
    Q_INVOKABLE QVariantMap watchChipPreset(qreal availableWidth, qreal textScale = 1.0) const;

    static QString tabWire(int tab);
    static QString watchWire(int watch);
    static QString watchLabel(int watch);

signals:
    void changed();
    void markingChanged();
    // A new query or filter: the list goes back to its top.
    void scrollToTop();

private:
    void applyQuery(const QString &trimmed);
    void refreshForFilters();
    friend class CourseRecentClassesModel;
    QCoro::Task<std::optional<ClassTabData>> ask(int limit, std::optional<QString> cursor);
    QCoro::Task<CourseRecentClassesModel::Page> fetchPage(int pageNumber);
    QCoro::Task<> runInPlaceRefresh();

    QString m_courseId;
    course_class_rows::ClassMarking m_marking;
    int m_tab = today;
    int m_watch = notWatched;
    QString m_query;
    int m_pageSize = 20;
    Clock *m_clock;
    quint64 m_debounce = 0;
    CourseRecentClassesModel *m_model;
    // The cursor of the page after the rows shown. Every first page and every
    // in-place refresh starts a new generation; an answer of an older one
    // leaves the cursor and the badges alone.
    std::optional<QString> m_nextCursor;
    // A first page was asked for: until then the sheet counts as loading.
    bool m_started = false;
    // Several pages asked for at once to reload the rows shown.
    bool m_gathering = false;
    // A first page asked for while rows were shown failed; they stay.
    bool m_refreshFailed = false;
    std::optional<TabCounts> m_tabCounts;
    quint64 m_generation = 0;
    int m_statusListener = 0;
    std::optional<bool> m_lastStatus;
};
