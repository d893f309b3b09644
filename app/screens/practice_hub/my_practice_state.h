#pragma once

#include "core/models/paged_list_model.h"
#include "core/router/tab_on_screen.h"
#include "network/api_read_scope.h"
#include "response/practice/practice_history_records.h"
#include "response/test_catalogue/hub_records.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class MyPracticeState;

// A row of the history with its key and the month it is filed under.
struct HistoryRow {
    MyPracticeRow row;
    QString key;
    QString month;
};

// The rows of the practice history, twenty at a time from the number held.
// A row is known by its attempt (the test and when it was taken): a service
// that sends an attempt again, or repeats its page, shows it once. An answer
// with more rows than a page is read a page at a time as the list scrolls,
// before the service is asked for more.
class PracticeHistoryModel final : public PagedListModel<HistoryRow> {
    Q_OBJECT
public:
    explicit PracticeHistoryModel(MyPracticeState *state);
    QHash<int, QByteArray> roleNames() const override { return {}; }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const HistoryRow &row) const override { return row.key; }
    QVariant dataOf(const HistoryRow &, int) const override { return {}; }
    bool keepRowsAfterFailedRefresh(std::exception_ptr failure) override;

private:
    Page pageOf(const MyPracticePage &answer) const;

    MyPracticeState *m_state;
    // The last answer's rows not read yet, and whether the service has more.
    MyPracticePage m_held;
};

// The practice history's cards as the screen lays them out: a month's label,
// then its cards in lines of `columns`, each line made only when a view asks
// for it. A line is {label} or {cards: [card…]} (MyPracticeState::card).
class PracticeHistoryLines final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LineRole = Qt::UserRole + 1 };
    explicit PracticeHistoryLines(const PracticeHistoryModel *rows, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{LineRole, "line"}}; }
    void setColumns(int columns);
    int columns() const { return m_columns; }
    // Lays the lines out again from the rows; lines that stay as they were
    // stay, so a view keeps its place as the list pages.
    void follow();

private:
    struct Line {
        QString label; // a month's label line, else empty
        int first = 0;
        int count = 0;
        bool operator==(const Line &) const = default;
    };
    QList<Line> layout() const;

    const PracticeHistoryModel *m_rows;
    QList<Line> m_lines;
    int m_columns = 1;
};

// The practice history ("My Practice"): every attempted test by month, the
// rings and answer totals, the paused test to continue, the kind chips with
// their counts and a search; each card leads to the attempt's analysis,
// solutions, a new attempt or its PDF.
class MyPracticeState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The kind the page opens on (MyPracticeFilter).
    Q_PROPERTY(int filter READ filter WRITE setInitialFilter NOTIFY changed)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY rowsChanged)
    // The cards in lines of `columns` (PracticeHistoryLines), for a list view.
    Q_PROPERTY(QAbstractItemModel *lines READ lines CONSTANT)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QVariantList rings READ rings NOTIFY changed)
    Q_PROPERTY(QVariantList answerStrip READ answerStrip NOTIFY changed)
    Q_PROPERTY(QVariantMap continueCard READ continueCard NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

public:
    static constexpr int searchDelayMs = 300;

    explicit MyPracticeState(QObject *parent = nullptr);
    ~MyPracticeState() override;
    // The clock of the search delay (the system's unless set); before the
    // first search.
    void setClock(Clock *clock) { m_clock = clock; }

    int filter() const { return int(m_filter); }
    void setInitialFilter(int filter);
    QVariantList chips() const;
    QString searchText() const { return m_typed; }
    QVariantList sections() const;
    QVariantList rings() const;
    QVariantList answerStrip() const;
    QVariantMap continueCard() const;
    QString emptyText() const;
    PracticeHistoryModel *rows() const { return m_rows; }
    PracticeHistoryLines *lines() const { return m_lines; }
    int columns() const { return m_lines->columns(); }
    void setColumns(int columns);
    bool refreshing() const { return m_rows->loading() && m_rows->count() > 0; }
    const QString &query() const { return m_query; }
    MyPracticeFilter currentFilter() const { return m_filter; }

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;

    Q_INVOKABLE void pickFilter(int filter);
    Q_INVOKABLE void onSearch(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void retry() { m_rows->reload(); }
    Q_INVOKABLE void retryMore() { m_rows->retryLoadMore(); }
    // Pull to refresh: the summary and the first page, the rows kept.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void reattempt(int row);
    Q_INVOKABLE void openSolution(int row);
    Q_INVOKABLE void openAnalysis(int row);
    Q_INVOKABLE void resumePaused();
    // The header's "My Journey": the practice journey.
    Q_INVOKABLE void openJourney() const;

    // The decisions on a row, by its test type.
    static bool canReattempt(const MyPracticeRow &row);
    static std::optional<QString> analysisPackageId(const MyPracticeRow &row);
    // What the launcher is given to take the test again, or to resume the paused one.
    struct Launch {
        TestPattern pattern = TestPattern::both;
        QString testId;
        std::optional<QString> categoryId, packageId, batchId, courseId, scopeId;
        QString testType;
        bool isTestGenerator = false;
        bool isPause = false;
        bool withInfo = false;
    };
    static Launch reattemptLaunch(const MyPracticeRow &row);
    static Launch resumeLaunch(const LastPausedTest &paused);

    // What a card shows of a row at `now`.
    static QVariantMap card(const MyPracticeRow &row, int index, const QDateTime &now);
    // The month a row falls in, in India Standard Time; "Earlier" without a date.
    static QString monthOf(const MyPracticeRow &row);
    static QString clockText(qint64 seconds);
    static QString durationText(qint64 seconds);
    static QVariantList ringsFor(const std::optional<PracticeSummaryData> &summary, std::optional<qint64> allCount,
                                 const std::optional<MyPracticeTotals> &totals);

    // Tests: when the program's date is read.
    static void setClockForTest(std::function<QDateTime()> clock);

signals:
    void changed();
    void rowsChanged();
    void columnsChanged();
    // A page arrived: the screen checks whether the list reaches far enough.
    void pageSettled();

private:
    friend class PracticeHistoryModel;
    void noteAnswer(const MyPracticePage &page, MyPracticeFilter filter, const QString &query);
    QCoro::Task<> loadSummary();
    void start(const Launch &launch);
    const MyPracticeRow *rowAt(int index) const;

    ApiCanceler m_canceler{QStringLiteral("MyPracticeScreen")};
    PracticeHistoryModel *m_rows;
    PracticeHistoryLines *m_lines;
    MyPracticeFilter m_filter = MyPracticeFilter::all;
    QString m_typed;
    QString m_query;
    void searchNow();
    void stopSearchTimer();
    Clock *m_clock = nullptr;
    Clock::TimerId m_searchTimer = 0; // 0: no search is due
    QMap<MyPracticeFilter, qint64> m_counts;
    std::optional<MyPracticeTotals> m_totals;
    std::optional<PracticeSummaryData> m_summary;
    bool m_relaunched = false;
    bool m_started = false;
};
