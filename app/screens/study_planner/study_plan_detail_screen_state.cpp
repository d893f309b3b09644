/*
 * Supplies the day-by-day plan page and its calendar sheet with texts, rows and grid cells
 * computed from the planner state at each read. User actions go to the cubit and do nothing while
 * there is none; completing a day also waits for the result and shows a toast. The calendar
 * borrows the page's state and keeps only the page pointer and the month on show.
 */
#include "screens/study_planner/study_plan_detail_screen_state.h"
#include "core/async/owned_task.h"

#include "screens/study_planner/planner_look.h"
#include "screens/study_planner/study_planner_screen_state.h"
#include "utils/toast/toast_utils.h"

#include <QLocale>
#include <QPointer>
#include <cmath>

namespace {

// Indexed by the value of statusOf() in cells(), so the order must match that enum.
const char *const kStatusNames[] = {"done", "missed", "today", "upcoming"};

// A fixed locale keeps month names in English, like the other texts, whatever the system language.
QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

} // namespace

// begin() reads the id when the cubit is adopted, so it has to be set by then.
void StudyPlanDetailScreenState::setPlanId(const QString &id)
{
    if (id == m_planId) return;
    m_planId = id;
    emit planIdChanged();
}

QString StudyPlanDetailScreenState::title() const
{
    return state().plan ? state().plan->examName + QStringLiteral(" \u00B7 Custom plan") : QStringLiteral("Study plan");
}

QString StudyPlanDetailScreenState::subtitle() const
{
    if (!state().plan) return {};
    return PlannerLook::countText(state().plan->chapters, QStringLiteral("chapter")) + QStringLiteral(" \u00B7 ")
         + QString::number(state().plan->days) + QStringLiteral(" days plan");
}

QString StudyPlanDetailScreenState::percentText() const
{
    // Rounds to the nearest whole percent: 0.666 reads 67%, and 0.996 already reads 100%.
    return QString::number(std::lround(fraction() * 100)) + QLatin1Char('%');
}

QString StudyPlanDetailScreenState::streakText() const
{
    return PlannerLook::countText(state().progress ? state().progress->streak : 0, QStringLiteral("day"));
}

bool StudyPlanDetailScreenState::selectedIsToday() const
{
    // Without progress, day 1 stands in for the current day, as it does in the calendar's
    // subtitle.
    return state().selectedDay == (state().progress ? state().progress->currentDay : 1);
}

QString StudyPlanDetailScreenState::taskLine() const
{
    if (tasksLoading()) return QStringLiteral("Loading tasks\u2026");
    return PlannerLook::countText(taskCount(), QStringLiteral("task"))
         + (selectedIsToday() ? QStringLiteral(" today") : QStringLiteral(" that day")) + QStringLiteral(" \u00B7 ")
         + QString::number(doneCount()) + QStringLiteral(" done");
}

QString StudyPlanDetailScreenState::heading() const
{
    return selectedIsToday() ? QStringLiteral("Today's tasks") : QStringLiteral("Day %1 tasks").arg(selectedDay());
}

QString StudyPlanDetailScreenState::headingCount() const
{
    return QStringLiteral("%1 of %2 done").arg(doneCount()).arg(taskCount());
}

QVariantList StudyPlanDetailScreenState::taskRows() const
{
    QVariantList rows;
    for (const PlannerTask &task : state().tasks) rows << StudyPlannerScreenState::taskRow(task);
    return rows;
}

QVariantList StudyPlanDetailScreenState::completedDayList() const
{
    QVariantList days;
    if (state().progress)
        for (int d : state().progress->completedDays) days << d;
    return days;
}

QString StudyPlanDetailScreenState::footerCaption() const
{
    const StudyPlannerState &s = state();
    // A completed day is tested first, because its tasks may all be done too and the next text
    // would ask to finish it again.
    if (s.isSelectedDayComplete()) return QStringLiteral("Day %1 is done. See you tomorrow!").arg(s.selectedDay);
    if (s.allTasksDone()) return QStringLiteral("All tasks done \u2014 you can finish the day!");
    if (!s.tasks.isEmpty())
        return QStringLiteral("Complete all ") + PlannerLook::countText(s.tasks.size(), QStringLiteral("task"))
             + QStringLiteral(" to finish the day");
    return QStringLiteral("Nothing to finish on this day");
}

QString StudyPlanDetailScreenState::footerLook() const
{
    const StudyPlannerState &s = state();
    if (s.isSelectedDayComplete()) return QStringLiteral("complete");
    // Tested before ready, so the button does not look available while a completion is still
    // running.
    if (s.completing) return QStringLiteral("busy");
    if (s.canCompleteDay()) return QStringLiteral("ready");
    return QStringLiteral("locked");
}

QString StudyPlanDetailScreenState::footerLabel() const
{
    return state().isSelectedDayComplete() ? QStringLiteral("Day %1 complete").arg(selectedDay())
                                           : QStringLiteral("Mark Day %1 Complete").arg(selectedDay());
}

void StudyPlanDetailScreenState::selectDay(int day)
{
    if (cubit()) cubit()->selectDay(day);
}

void StudyPlanDetailScreenState::toggleTask(const QString &taskId)
{
    if (!cubit()) return;
    // The cubit takes the whole task, so the id is looked up in the current list and an unknown id
    // does nothing. Returning at once also ends the loop before a state change could disturb the
    // list.
    for (const PlannerTask &task : state().tasks)
        if (task.id == taskId) return cubit()->toggleTask(task);
}

void StudyPlanDetailScreenState::completeDay()
{
    if (cubit() && canComplete()) runComplete();
}

QCoro::Task<> StudyPlanDetailScreenState::runComplete()
{
    // Taken before the wait, since another day may be selected meanwhile and the toast must name
    // the one being completed.
    const int day = selectedDay();
    const auto outcome = co_await settle(this, cubit()->completeDay());
    if (outcome.ownerGone) co_return; // the page closed: the store has it, nobody to tell
    // The value is read only after success is known; a stored false shows the failure text just
    // like an error.
    const bool done = outcome.succeeded() && *outcome.value;
    ToastUtils::showToast(done ? QStringLiteral("Day %1 complete").arg(day)
                               : QStringLiteral("Couldn't mark the day complete. Try again."));
}

double StudyPlanDetailScreenState::stripTarget(int day, double maxExtent)
{
    // Day 5 gives 4 * 78 - 16 = 296, cut to 200 if maxExtent is 200; day 1 gives -16 and becomes
    // 0. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    const double target = std::max(0.0, (day - 1) * stripPitch - stripEndSpace);
    return std::clamp(target, 0.0, std::max(0.0, maxExtent));
}

// ---- the calendar sheet -------------------------------------------------------------

const StudyPlannerState &StudyPlanCalendarState::state() const { return m_page ? m_page->state() : StudyPlannerState::initial(); }

void StudyPlanCalendarState::setPage(StudyPlanDetailScreenState *page)
{
    if (page == m_page) return;
    // Assigned before state() is called below, so the month comes from the new page, or from the
    // initial state when the page is null.
    m_page = page;
    const QDate selected = state().dateOf(state().selectedDay, QDateTime::currentDateTime()).date();
    // Months are held as their 1st day, here and in first() and last(), so comparing dates
    // compares whole months.
    m_month = QDate(selected.year(), selected.month(), 1);
    emit changed();
}

void StudyPlanCalendarState::shift(int step)
{
    // Paging stops at the months holding the plan's first and last day; a step of 0 passes but
    // leaves the month as it is.
    if ((step < 0 && !canGoBack()) || (step > 0 && !canGoForward())) return;
    m_month = m_month.addMonths(step);
    emit changed();
}

QDate StudyPlanCalendarState::first() const
{
    const QDate d = state().dateOf(1, QDateTime::currentDateTime()).date();
    return QDate(d.year(), d.month(), 1);
}

QDate StudyPlanCalendarState::last() const
{
    const QDate d = state().endDate(QDateTime::currentDateTime()).date();
    return QDate(d.year(), d.month(), 1);
}

QString StudyPlanCalendarState::title() const { return english().toString(m_month, QStringLiteral("MMMM yyyy")); }

QString StudyPlanCalendarState::subtitle() const
{
    const StudyPlannerState &s = state();
    const QDateTime now = QDateTime::currentDateTime();
    return QStringLiteral("Day %1 of %2 \u00B7 %3 \u2013 %4")
        .arg(s.progress ? s.progress->currentDay : 1)
        .arg(s.plan ? s.plan->days : 0)
        .arg(english().toString(s.dateOf(1, now).date(), QStringLiteral("d MMM yyyy")),
             english().toString(s.endDate(now).date(), QStringLiteral("d MMM yyyy")));
}

StudyPlanCalendarState::Grid StudyPlanCalendarState::gridOf(const QDate &month)
{
    Grid g;
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday. A 31-day month starting on a Wednesday
    // has offset 2 and (2 + 31 + 6) / 7 = 5 rows; a 30-day one starting on a Sunday has offset 6
    // and needs 6.
    g.offset = month.dayOfWeek() - 1;
    g.daysInMonth = month.daysInMonth();
    g.rows = (g.offset + g.daysInMonth + 6) / 7;
    return g;
}

QVariantList StudyPlanCalendarState::cells() const
{
    const StudyPlannerState &s = state();
    const Grid g = gridOf(m_month);
    QVariantList out;
    for (int i = 0; i < g.rows * 7; ++i) {
        // With offset 2, cell 0 gives -1 and stays blank, while cell 2 gives the 1st.
        const int date = i - g.offset + 1;
        // Starts with every key at its empty value, so padding cells and dates outside the plan
        // have the same shape as plan days.
        QVariantMap cell{{QStringLiteral("key"), QString::number(i)}, {QStringLiteral("date"), 0},
                         {QStringLiteral("planDay"), 0}, {QStringLiteral("status"), QString()},
                         {QStringLiteral("selected"), false}};
        if (date >= 1 && date <= g.daysInMonth) {
            cell.insert(QStringLiteral("date"), date);
            if (const auto day = s.dayOn(QDate(m_month.year(), m_month.month(), date))) {
                cell.insert(QStringLiteral("planDay"), *day);
                cell.insert(QStringLiteral("status"), QString::fromLatin1(kStatusNames[int(s.statusOf(*day))]));
                cell.insert(QStringLiteral("selected"), *day == s.selectedDay);
            }
        }
        out << cell;
    }
    return out;
}

#include "moc_study_plan_detail_screen_state.cpp"
