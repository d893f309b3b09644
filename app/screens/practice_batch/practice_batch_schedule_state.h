#pragma once

#include "core/models/paged_list_model.h"
#include "core/router/tab_on_screen.h"
#include "network/api_read_scope.h"
#include "response/practice/practice_batch_records.h"
#include "screens/course_detail/course_pdf_opener.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QAbstractListModel>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <memory>

class PracticeBatchScheduleState;

// The days of a plan for the screen, one role ("day") per day, changed in
// place so a card keeps its place and focus while its day loads.
class PracticeBatchDaysModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The schedule owns its days")
public:
    enum Role { DayRole = Qt::UserRole + 1 };
    explicit PracticeBatchDaysModel(PracticeBatchScheduleState *owner) : m_owner(owner) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{DayRole, "day"}}; }
    // One day changed; -1: all of them.
    void changed(int index);

private:
    PracticeBatchScheduleState *m_owner;
};

// One period of a daily test series ("upcoming", "today", "previous"), ten
// tests a page, with the total the service gives for the period.
class DailyMockPeriodModel : public PagedListModel<PracticeBatchScheduleListItem> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The schedule owns its periods")
    Q_PROPERTY(int total READ total NOTIFY totalChanged)
    Q_PROPERTY(bool pageLoaded READ pageLoaded NOTIFY totalChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
public:
    enum Role { RowRole = Qt::UserRole + 1 };

    DailyMockPeriodModel(PracticeBatchScheduleState *owner, QString tab, QString emptyText);

    int total() const { return m_total; }
    bool pageLoaded() const { return m_pageLoaded; }
    const QString &tab() const { return m_tab; }
    const QString &emptyText() const { return m_emptyText; }
    QHash<int, QByteArray> roleNames() const override;

signals:
    void totalChanged();

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const PracticeBatchScheduleListItem &row) const override { return row.id; }
    QVariant dataOf(const PracticeBatchScheduleListItem &row, int role) const override;

private:
    PracticeBatchScheduleState *m_owner;
    QString m_tab;
    QString m_emptyText;
    int m_total = 0;
    bool m_pageLoaded = false;
};

// The Schedule tab of a study plan or daily test series. A plan shows its
// days, one open at a time, each loading its classes, PDFs and tests when
// first opened; a daily test series shows its three periods page by page.
// Returning from a test, class or PDF opened here loads the open day (or
// the periods) again.
class PracticeBatchScheduleState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool dailyMode READ dailyMode NOTIFY itemChanged)
    Q_PROPERTY(QVariantList days READ days NOTIFY daysChanged)
    Q_PROPERTY(PracticeBatchDaysModel *dayModel READ dayModel CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY daysChanged)
    // The days shown are a window of the plan; these say whether the plan
    // goes on before or after it.
    Q_PROPERTY(bool hasEarlierDays READ hasEarlierDays NOTIFY daysChanged)
    Q_PROPERTY(bool hasLaterDays READ hasLaterDays NOTIFY daysChanged)
    Q_PROPERTY(int period READ period NOTIFY periodChanged)
    Q_PROPERTY(QVariantList periods READ periods NOTIFY periodChanged)
    Q_PROPERTY(DailyMockPeriodModel *periodModel READ periodModel NOTIFY periodChanged)
    Q_PROPERTY(QVariantList periodRows READ periodRows NOTIFY periodChanged)
    Q_PROPERTY(CoursePdfOpener *pdfOpener READ pdfOpener CONSTANT)

public:
    enum Period { upcoming = 0, today = 1, previous = 2 };
    Q_ENUM(Period)

    struct Day {
        QString label;
        QDateTime date;
        bool open = false;
        bool loading = false;
        bool loaded = false;
        QString errorText;
        QList<PracticeBatchScheduleListItem> rows;
        QStringList subjects;
        int subject = 0;
        // Each load of a day takes the schedule's next number; only the
        // latest one's answer is kept, also after the window moved on.
        quint64 generation = 0;
    };

    // The most days shown at once: a whole year, so that a plan of a year or
    // less shows every day, and one with a far-off end (a mistyped year) is
    // never built day by day.
    static constexpr int dayWindow = 366;

    explicit PracticeBatchScheduleState(QObject *parent = nullptr);
    ~PracticeBatchScheduleState() override;

    QVariant item() const { return m_itemValue; }
    void setItem(const QVariant &value);
    bool dailyMode() const;
    QVariantList days() const;
    QVariantMap dayView(int index) const;
    PracticeBatchDaysModel *dayModel() { return &m_dayModel; }
    int selectedIndex() const { return m_selected; }
    int period() const { return m_period; }
    QVariantList periods() const;
    DailyMockPeriodModel *periodModel() const { return m_periods.at(m_period).get(); }
    CoursePdfOpener *pdfOpener() { return &m_pdfOpener; }
    // The days shown, in order, from the plan's day firstShownDay() on.
    const QList<Day> &dayList() const { return m_days; }
    int firstShownDay() const { return m_firstDay; }
    bool hasEarlierDays() const { return m_firstDay > 0; }
    bool hasLaterDays() const { return m_firstDay + m_days.size() < m_dayCount; }
    DailyMockPeriodModel *periodOf(int period) const { return m_periods.at(period).get(); }
    const std::shared_ptr<const PracticeBatchListItem> &batch() const { return m_item; }

    void classBegin() override {}
    void componentComplete() override;

    // Builds the days (a plan) or loads today's period (a daily series).
    Q_INVOKABLE void start();
    // Opens a day's card, closing the others, and loads it unless it has rows.
    Q_INVOKABLE void openDay(int index);
    Q_INVOKABLE void closeDay(int index);
    Q_INVOKABLE void retryDay(int index);
    Q_INVOKABLE void selectSubject(int dayIndex, int subjectIndex);
    Q_INVOKABLE void selectPeriod(int period);
    // Moves the window of days shown a window's length back or on; the
    // nearest day of the new window is brought into view.
    Q_INVOKABLE void showEarlierDays();
    Q_INVOKABLE void showLaterDays();
    // The student has moved on the page (the keys into it, or a scroll of
    // their own) before it was brought to the day it opens on: the page then
    // stays where they are rather than jump to that day.
    Q_INVOKABLE void keepPlace();
    // The next page of the period shown, or the one that failed again.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE int rowColumns(double width) const;
    QVariantList periodRows() const;
    // A row's action: "watch", "pdf", "start", "retry", "solutions" or "analysis".
    Q_INVOKABLE void act(const QString &rowId, const QString &action);

    // Loads a day; `force` loads it again when it has rows.
    QCoro::Task<> loadDay(int index, bool force);

signals:
    void itemChanged();
    void daysChanged();
    void periodChanged();
    // An answer for the day arrived, whether it was kept or was older than
    // the day's latest load.
    void daySettled(int index);
    // Once, when the plan opens on a day after its first: bring that day's
    // card to the top of the page, unless the student moved first.
    void scrollToDay(int index);
    // The student moved after that jump was asked for and before it was
    // made: it is not made.
    void scrollDropped();

protected:
    void reloadAfterPageClosed() override;

private:
    friend class DailyMockPeriodModel;
    std::optional<PracticeBatchScheduleListItem> rowById(const QString &id) const;
    void startTest(const BatchItemMetadata &metadata);
    void openAnalysis(const BatchItemMetadata &metadata);
    void startPeriods();
    void dayChanged(int index);
    // Shows the window of days that begins with the plan's day `first`
    // (or the last window, when fewer days follow it).
    void showDaysFrom(int first);
    QDateTime dayDate(qint64 planDay) const;

    QVariant m_itemValue;
    std::shared_ptr<const PracticeBatchListItem> m_item;
    QList<Day> m_days;
    int m_firstDay = 0;
    int m_dayCount = 0;
    quint64 m_dayLoads = 0;
    int m_selected = -1;
    bool m_started = false;
    bool m_scrollPending = false;
    // The opening's jump was asked for; the page may not have made it yet.
    bool m_openingQueued = false;
    int m_period = today;
    std::array<std::unique_ptr<DailyMockPeriodModel>, 3> m_periods;
    QString m_currentSeriesId;
    ApiCanceler m_canceler{QStringLiteral("PracticeBatchDetailScheduleTabScreen")};
    CoursePdfOpener m_pdfOpener{this};
    PracticeBatchDaysModel m_dayModel{this};
};
