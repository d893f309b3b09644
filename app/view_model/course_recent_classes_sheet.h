#pragma once

#include "response/course_content/class_records.h"
#include "view_model/course_class_rows.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

// The rows the recent-classes sheet shows, exactly as the pages delivered
// them (the service's cursor keeps pages apart; nothing is de-duplicated).
class CourseRecentClassesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { IdRole = Qt::UserRole + 1, TitleRole, ImageRole, StartRole, LiveRole, HasPdfRole, CompletedRole,
                 WatchLabelRole, StartTextRole, ProgressRole, ProgressTextRole, BegunRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<ClassItemPtr> &rows() const { return m_rows; }

    void replace(const QList<ClassItemPtr> &rows);
    void append(const QList<ClassItemPtr> &rows);
    // Removes every row of the class.
    void removeClass(const QString &classId);
    void rowChanged(const QString &classId);

private:
    QList<ClassItemPtr> m_rows;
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
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool refreshingInPlace() const { return m_refreshingInPlace; }
    bool failed() const { return m_failed; }
    bool busy() const { return m_loading || m_loadingMore || m_refreshingInPlace; }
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
    QCoro::Task<std::optional<ClassTabData>> ask(int limit, std::optional<QString> cursor);
    QCoro::Task<> fetchClasses(bool isRefresh, bool inPlace);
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
    std::optional<QString> m_nextCursor;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_refreshingInPlace = false;
    bool m_failed = false;
    std::optional<TabCounts> m_tabCounts;
    quint64 m_generation = 0;
    int m_statusListener = 0;
    std::optional<bool> m_lastStatus;
};
