#pragma once

#include "screens/study_planner/planner_page_state.h"

#include <QVariantList>

// The day-by-day page of one stored plan over its own planner state
// holder: follows the plan and the selected day's tasks through it and
// gives the page its texts. Ticks and completions go to the store only;
// what the page shows comes back through the holder.
class StudyPlanDetailScreenState : public PlannerPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString planId READ planId WRITE setPlanId NOTIFY planIdChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(int selectedDay READ selectedDay NOTIFY changed)
    Q_PROPERTY(int dayCount READ dayCount NOTIFY changed)
    Q_PROPERTY(QString streakText READ streakText NOTIFY changed)
    Q_PROPERTY(QString taskLine READ taskLine NOTIFY changed)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY changed)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString headingCount READ headingCount NOTIFY changed)
    Q_PROPERTY(bool tasksLoading READ tasksLoading NOTIFY changed)
    // {key, kind, word, title, meta, done, icon, outlined, family} of the selected day.
    Q_PROPERTY(QVariantList taskRows READ taskRows NOTIFY changed)
    Q_PROPERTY(QVariantList completedDays READ completedDayList NOTIFY changed)
    Q_PROPERTY(QString footerCaption READ footerCaption NOTIFY changed)
    // complete, ready, busy or locked: the footer button's look.
    Q_PROPERTY(QString footerLook READ footerLook NOTIFY changed)
    Q_PROPERTY(QString footerLabel READ footerLabel NOTIFY changed)
    Q_PROPERTY(bool canComplete READ canComplete NOTIFY changed)

public:
    explicit StudyPlanDetailScreenState(QObject *parent = nullptr) : PlannerPageState(parent) {}

    Q_INVOKABLE void selectDay(int day);
    Q_INVOKABLE void toggleTask(const QString &taskId);
    Q_INVOKABLE void completeDay();
    // The strip's scroll offset of a day's cell, within the strip's extent.
    Q_INVOKABLE static double stripTarget(int day, double maxExtent);

    static constexpr double stripPitch = 78;
    static constexpr double stripEndSpace = 16;

    QString planId() const { return m_planId; }
    void setPlanId(const QString &id);
    QString title() const;
    QString subtitle() const;
    double fraction() const { return state().progressFraction(); }
    QString percentText() const;
    int selectedDay() const { return state().selectedDay; }
    int dayCount() const { return state().plan ? int(state().plan->days) : 0; }
    QString streakText() const;
    QString taskLine() const;
    int taskCount() const { return int(state().tasks.size()); }
    int doneCount() const { return state().doneTasks(); }
    QString heading() const;
    QString headingCount() const;
    bool tasksLoading() const { return state().tasksLoading; }
    QVariantList taskRows() const;
    QVariantList completedDayList() const;
    QString footerCaption() const;
    QString footerLook() const;
    QString footerLabel() const;
    bool canComplete() const { return state().canCompleteDay(); }

signals:
    void planIdChanged();

protected:
    void begin(StudyPlannerCubit &cubit) override { cubit.openPlan(m_planId); }

private:
    QCoro::Task<> runComplete();
    bool selectedIsToday() const;

    QString m_planId;
};

// The month calendar of an open plan: the month on show, its grid of dates
// with the plan days on them, and the plan's totals. It reads the page's
// holder as it builds and changes nothing.
class StudyPlanCalendarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StudyPlanDetailScreenState *page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    // One row per cell, week by week from Monday: {key, date (0: empty),
    // planDay (0: outside the plan), status, selected}.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(int daysDone READ daysDone NOTIFY changed)
    Q_PROPERTY(int missed READ missed NOTIFY changed)
    Q_PROPERTY(int daysLeft READ daysLeft NOTIFY changed)

public:
    using QObject::QObject;

    StudyPlanDetailScreenState *page() const { return m_page; }
    // Opens on the month of the day selected on the page.
    void setPage(StudyPlanDetailScreenState *page);
    Q_INVOKABLE void shift(int step);

    QDate month() const { return m_month; }
    QString title() const;
    QString subtitle() const;
    bool canGoBack() const { return m_month > first(); }
    bool canGoForward() const { return m_month < last(); }
    QVariantList cells() const;
    int daysDone() const { return int(state().completedDays().size()); }
    int missed() const { return state().missedDays(); }
    int daysLeft() const { return state().daysLeft(); }

    struct Grid {
        int offset = 0; // empty cells before the 1st: Monday-first
        int daysInMonth = 0;
        int rows = 0;
    };
    static Grid gridOf(const QDate &month);

signals:
    void changed();

private:
    const StudyPlannerState &state() const;
    QDate first() const;
    QDate last() const;

    StudyPlanDetailScreenState *m_page = nullptr;
    QDate m_month;
};
