#pragma once

#include "core/models/paged_list_model.h"
#include "network/cancel_token.h"
#include "response/course_content/course_search_records.h"
#include "view_model/course_class_rows.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>

class Clock;
class CourseSearchSheet;

// A test found by the in-course search, read from the entry as the service
// sent it (the first present key counts; an entry that is not an object
// reads as every default).
struct CourseSearchTest {
    QString title;
    QString testId = QStringLiteral("0");
    QString categoryId = QStringLiteral("0");
    bool attempted = false;
    qint64 attemptsUsed = 0;
    qint64 attemptLimit = 1;
    bool paused = false;
    std::optional<QDateTime> start;
    TestPattern pattern = TestPattern::old;

    static CourseSearchTest fromEntry(const QJsonValue &entry);
    // Open when it has no start or its start is not after `now`.
    bool isOpenAt(const QDateTime &now) const { return !start || *start <= now; }
    // The chips of the row: label, icon, tone, filled and the action a tap
    // runs ("start", "solution", "analysis" or none).
    QVariantList chipsAt(const QDateTime &now) const;
    // A tap on the row starts only a test not yet attempted that is open.
    bool rowStartsAt(const QDateTime &now) const { return !attempted && isOpenAt(now); }
};

// One row of the in-course search: a class, or an e-book or test entry kept
// as the service sent it.
struct CourseSearchRow {
    ClassItemPtr classItem;
    QJsonValue entry;
};

// The results of one kind (classes, PDFs or tests). The first page is the
// sheet's shared search; further pages ask for this kind alone, from the
// number of rows shown. A row already shown is not shown again.
class CourseSearchResultsModel : public PagedListModel<CourseSearchRow> {
    Q_OBJECT
public:
    enum Kind { classes, ebooks, tests };
    enum Roles { TitleRole = Qt::UserRole + 1, IdRole, ImageRole, StartRole, LiveRole, HasPdfRole, CompletedRole,
                 WatchLabelRole, AttemptedRole, PausedRole, OpenNowRole, StartTextRole, ProgressRole,
                 ProgressTextRole, ChipsRole, RowStartsRole, BegunRole };
    CourseSearchResultsModel(CourseSearchSheet *sheet, Kind kind);
    QHash<int, QByteArray> roleNames() const override;
    Kind kind() const { return m_kind; }
    // The section key of the kind in requests and answers.
    static QString sectionKey(Kind kind);
    // The identity that de-duplicates rows; rows without one are always kept.
    static std::optional<QString> identityOf(Kind kind, const CourseSearchRow &row);
    static QList<CourseSearchRow> rowsOf(Kind kind, const CourseSearchData &data);
    static bool moreOf(Kind kind, const CourseSearchHasMore &more);
    // The first row with the id, by the kind's identity text.
    int rowOfId(const QString &id) const;
    // Tells the view a row's record changed in place.
    void rowChanged(int row);

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const CourseSearchRow &row) const override;
    QVariant dataOf(const CourseSearchRow &row, int role) const override;

private:
    QPointer<CourseSearchSheet> m_sheet;
    Kind m_kind;
    mutable quint64 m_anonymous = 0;
    bool m_lastMore = false;
};

// The in-course search sheet: one query finds classes, PDFs and tests; tabs
// with their totals; further pages per tab. Texts of two characters or more
// are searched 400 ms after the last edit; an answer of an older search, of
// a closed sheet or for another tab changes nothing.
class CourseSearchSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY changed)
    // The class being marked complete or not, and the blocking dialog's text meanwhile.
    Q_PROPERTY(QString markingClassId READ markingClassId NOTIFY markingChanged)
    Q_PROPERTY(QString markingText READ markingText NOTIFY markingChanged)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(int activeTab READ activeTab WRITE selectTab NOTIFY changed)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QObject *activeModel READ activeModel NOTIFY changed)
public:
    explicit CourseSearchSheet(QObject *parent = nullptr);
    ~CourseSearchSheet() override;

    QString courseId() const { return m_courseId; }
    QString markingClassId() const { return m_marking.classId; }
    QString markingText() const { return m_marking.text; }
    void setCourseId(const QString &courseId);
    QString query() const { return m_query; }
    int activeTab() const { return m_activeTab; }
    QVariantList tabs() const;
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QString hint() const;
    // The centred text of the result area; empty when rows or a spinner show.
    QString message() const;
    CourseSearchResultsModel *model(int kind) const { return m_models.at(kind); }
    QObject *activeModel() const { return m_models.at(m_activeTab); }
    // The page size follows the window the sheet is shown in.
    Q_INVOKABLE void fitToWindow(QSizeF window) { m_pageSize = course_class_rows::sheetPageSize(window); }
    int pageSize() const { return m_pageSize; }
    void setClock(Clock *clock);
    quint64 generation() const { return m_generation; }

    Q_INVOKABLE void onSearchChanged(const QString &text);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void selectTab(int tab);
    // The list's end lies `remaining` pixels below the bottom of its window,
    // whose top is `offset` down the rows: near it, the active tab's next
    // page (a failed one only as the student scrolls on).
    Q_INVOKABLE void loadMore(qreal remaining, qreal offset);
    // Runs the search at once (the debounce's end).
    void performSearch(const QString &query);
    // After the student came back from a class or a test: attempt states
    // and watch positions may have changed.
    Q_INVOKABLE void searchAgain();
    // A class row that may have changed while its class was open.
    Q_INVOKABLE void classReturned(const QString &classId);
    // The completion menu of a class row.
    Q_INVOKABLE void toggleComplete(const QString &classId);
    ClassItemPtr classOf(const QString &classId) const;
    std::optional<CourseSearchTest> testOf(const QString &testId) const;

    // The shared first page of the current search (page 1 of each kind).
    QCoro::Task<CourseSearchData> firstPage(quint64 generation);
    // A further page of a kind; the answer counts only for the same search
    // and the same tab.
    QCoro::Task<std::optional<CourseSearchData>> furtherPage(CourseSearchResultsModel::Kind kind, int offset);

signals:
    void changed();
    void markingChanged();

private:
    void reset();
    void cancelDebounce();
    void cancelFirstPage();
    void applyFirstPage(const CourseSearchData &data, quint64 generation);
    void failFirstPage(quint64 generation, std::exception_ptr failure);
    qint64 rawCount(int kind) const;
    QList<int> availableTabs() const;
    static QCoro::Task<> runFirstPage(CourseSearchSheet *self, quint64 generation, QString query,
                                      CancelToken token);

    QString m_courseId;
    course_class_rows::ClassMarking m_marking;
    QString m_query;
    int m_activeTab = CourseSearchResultsModel::classes;
    bool m_loading = false;
    bool m_failed = false;
    std::optional<CourseSearchTotalCount> m_totals;
    std::optional<CourseSearchHasMore> m_more;
    quint64 m_generation = 0;
    std::optional<CancelToken> m_token;
    // The first page of the current search, shared by the three lists.
    struct Flight;
    std::shared_ptr<Flight> m_flight;
    QList<CourseSearchResultsModel *> m_models;
    Clock *m_clock;
    quint64 m_debounce = 0;
    int m_pageSize = 20;
};
