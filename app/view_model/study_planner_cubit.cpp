/*
 * Holds the state of the study planner's two screens, building a plan and following one, and
 * derives the figures they show from it. copyWith makes a new state from a partial change, and
 * emitState stores and signals it only if it differs and the cubit is still open. The builder
 * loads exams, then the syllabus, and createPlan sends the choices on. openPlan resets the state
 * and then follows the repository through two watches, one for the plan and one for the selected
 * day's tasks. Coroutines that wait hold a guard and their own reference to the repository, since
 * the cubit may be destroyed meanwhile.
 */
#include "view_model/study_planner_cubit.h"

#include "core/objectbox/objectbox_service.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include <QPointer>
#include <algorithm>

namespace {

// An empty optional means "leave the field alone". A field that is itself optional is cleared by
// passing a present value that is empty inside, as backToBuild does.
template <class T>
void take(T &field, const std::optional<T> &value)
{
    if (value) field = *value;
}


} // namespace

StudyPlannerState StudyPlannerState::copyWith(const Change &c) const
{
    StudyPlannerState s = *this;
    take(s.status, c.status);
    take(s.errorMessage, c.errorMessage);
    take(s.exams, c.exams);
    take(s.exam, c.exam);
    take(s.days, c.days);
    take(s.mains, c.mains);
    take(s.include, c.include);
    take(s.syllabus, c.syllabus);
    take(s.syllabusLoading, c.syllabusLoading);
    take(s.selectedChapters, c.selectedChapters);
    take(s.expandedSubjects, c.expandedSubjects);
    take(s.revealedSubjects, c.revealedSubjects);
    take(s.creating, c.creating);
    take(s.createdPlan, c.createdPlan);
    take(s.plan, c.plan);
    take(s.progress, c.progress);
    take(s.selectedDay, c.selectedDay);
    take(s.tasks, c.tasks);
    take(s.tasksLoading, c.tasksLoading);
    take(s.completing, c.completing);
    return s;
}

const StudyPlannerState &StudyPlannerState::initial()
{
    static const StudyPlannerState state;
    return state;
}

QSet<int> StudyPlannerState::completedDays() const
{
    // As a set, a day recorded twice counts once in progressFraction.
    return progress ? QSet<int>(progress->completedDays.begin(), progress->completedDays.end()) : QSet<int>();
}

int StudyPlannerState::doneTasks() const
{
    return int(std::count_if(tasks.begin(), tasks.end(), [](const PlannerTask &t) { return t.done; }));
}

double StudyPlannerState::progressFraction() const
{
    // Keeps the division below from meeting zero. With 3 of 12 days done the result is 0.25.
    if (!plan || plan->days <= 0) return 0;
    return std::clamp(double(completedDays().size()) / double(plan->days), 0.0, 1.0);
}

int StudyPlannerState::daysLeft() const
{
    const int total = plan ? int(plan->days) : 0;
    // Without progress the plan counts as being on day 1. A 30-day plan on day 12 has 18 days
    // left. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    return std::clamp(total - (progress ? progress->currentDay : 1), 0, std::max(total, 0));
}

QDateTime StudyPlannerState::dateOf(int day, const QDateTime &now) const
{
    if (!plan) return now;
    // Day 1 is the start date itself, hence the minus one. Whole dates are added and the time is
    // set to midnight, so the hour at which the plan began plays no part.
    return QDateTime(plan->startDate.date().addDays(day - 1), QTime(0, 0));
}

QDateTime StudyPlannerState::endDate(const QDateTime &now) const
{
    // A 30-day plan from 1 March ends on 30 March. A plan with fewer than one day ends on its
    // start date.
    return dateOf(plan && plan->days >= 1 ? int(plan->days) : 1, now);
}

std::optional<int> StudyPlannerState::dayOn(const QDate &date) const
{
    if (!plan) return std::nullopt;
    // The reverse of dateOf: with a start on 1 March, 3 March is day 3, and the day before the
    // start comes out as 0 and has no plan day.
    const qint64 n = plan->startDate.date().daysTo(date) + 1;
    if (n < 1 || n > plan->days) return std::nullopt;
    return int(n);
}

PlannerDayStatus StudyPlannerState::statusOf(int day) const
{
    // Tested before the current day, so today's entry turns to done as soon as it is completed.
    // After that, days before the current one are missed and later ones upcoming.
    if (completedDays().contains(day)) return PlannerDayStatus::done;
    const int current = progress ? progress->currentDay : 1;
    if (day == current) return PlannerDayStatus::today;
    return day < current ? PlannerDayStatus::missed : PlannerDayStatus::upcoming;
}

int StudyPlannerState::selectedIn(const PlannerSubject &subject) const
{
    return int(std::count_if(subject.chapters.begin(), subject.chapters.end(),
                             [this](const PlannerChapter &c) { return isSelected(c); }));
}

int StudyPlannerState::selectedCount() const
{
    int n = 0;
    for (const PlannerSubject &s : syllabus) n += selectedIn(s);
    return n;
}

int StudyPlannerState::totalChapters() const
{
    int n = 0;
    for (const PlannerSubject &s : syllabus) n += int(s.chapters.size());
    return n;
}

int StudyPlannerState::estimatedTasks() const
{
    int n = 0;
    for (const PlannerSubject &s : syllabus)
        for (const PlannerChapter &c : s.chapters)
            if (isSelected(c)) n += c.tasksFor(include);
    return n;
}

QString StudyPlannerState::estimate() const
{
    // Chapters are asked for before task types, so with neither picked the hint names the
    // chapters.
    if (selectedCount() == 0) return QStringLiteral("Pick at least one chapter");
    if (include.isEmpty()) return QStringLiteral("Pick what to include");
    return QStringLiteral("~%1 tasks over %2 days").arg(estimatedTasks()).arg(days);
}

QList<PlannerChapter> StudyPlannerState::visibleChaptersOf(const PlannerSubject &subject) const
{
    if (isRevealed(subject)) return subject.chapters;
    QList<PlannerChapter> shown;
    // Selected chapters are always shown, and only the first four others join them, in syllabus
    // order. Of ten chapters with the last two selected, six are shown: the first four and the two
    // selected.
    int unselected = 0;
    for (const PlannerChapter &c : subject.chapters) {
        if (isSelected(c)) shown.append(c);
        else if (unselected++ < 4) shown.append(c);
    }
    return shown;
}

StudyPlannerCubit::StudyPlannerCubit(std::shared_ptr<StudyPlannerRepository> repository, QObject *parent)
    : QObject(parent), m_repository(std::move(repository))
{
}

// The watch callbacks hold a bare this, so they must be cancelled before the object goes.
StudyPlannerCubit::~StudyPlannerCubit() { close(); }

QCoro::Task<std::unique_ptr<StudyPlannerCubit>> StudyPlannerCubit::create()
{
    ObjectBoxService *service = co_await ObjectBoxService::init();
    co_return std::make_unique<StudyPlannerCubit>(std::make_shared<StudyPlannerRepository>(LocalCache(*service)));
}

void StudyPlannerCubit::emitState(StudyPlannerState next)
{
    // Dropping equal states spares listeners a signal without a change; after close no state gets
    // in at all.
    if (m_closed || next == m_state) return;
    m_state = std::move(next);
    emit stateChanged();
}

std::optional<PlannerExam> StudyPlannerCubit::pickExam(const QList<PlannerExam> &exams)
{
    if (exams.isEmpty()) return std::nullopt;
    const auto &user = UserDataHelper::getInstance().user();
    const QString type = user ? user->examType.trimmed().toLower() : QString();
    // The user's exam type is matched to an exam name without regard to case, so " Abc " finds
    // "ABC". With no type or no match the first exam is taken.
    if (!type.isEmpty())
        for (const PlannerExam &exam : exams)
            if (exam.name.toLower() == type) return exam;
    return exams.first();
}

QCoro::Task<> StudyPlannerCubit::loadBuilder()
{
    // Starting from a fresh state drops the earlier choices and any open plan.
    StudyPlannerState fresh;
    fresh.status = StudyPlannerStatus::loading;
    emitState(fresh);
    const QPointer<StudyPlannerCubit> guard(this);
    // This copy of the shared pointer keeps the repository alive through the wait even if the
    // cubit is destroyed. The guard then tells whether members may still be touched.
    const auto repository = m_repository;
    QList<PlannerExam> exams;
    try {
        exams = co_await repository->getExams();
    } catch (...) {
        if (!guard) co_return;
        LoggingManager::logError(QStringLiteral("StudyPlannerCubit.loadBuilder failed"), std::current_exception());
        change({.status = StudyPlannerStatus::error, .errorMessage = QStringLiteral("Couldn't load the planner.")});
        co_return;
    }
    if (!guard || m_closed) co_return;
    // The builder becomes ready with its exams before the syllabus arrives; that part has its own
    // loading flag.
    change({.status = StudyPlannerStatus::ready, .exams = exams, .exam = pickExam(exams)});
    co_await loadSyllabus();
}

QCoro::Task<> StudyPlannerCubit::loadSyllabus()
{
    if (!m_state.exam) co_return;
    // Each load takes a new number, and an answer whose number is no longer the newest is dropped.
    // Switching exam or mains quickly therefore cannot let a slow older syllabus replace the newer
    // one.
    const int request = ++m_syllabusRequest;
    change({.syllabusLoading = true});
    const QPointer<StudyPlannerCubit> guard(this);
    const auto repository = m_repository;
    QList<PlannerSubject> syllabus;
    try {
        syllabus = co_await repository->getSyllabus(m_state.mains && m_state.exam->hasMains);
    } catch (...) {
        // An outdated failure is dropped too, or it would empty the syllabus that a newer request
        // has brought.
        if (!guard || m_closed || request != m_syllabusRequest) co_return;
        LoggingManager::logError(QStringLiteral("StudyPlannerCubit._loadSyllabus failed"), std::current_exception());
        change({.syllabus = QList<PlannerSubject>(), .syllabusLoading = false, .selectedChapters = QSet<QString>()});
        co_return;
    }
    if (!guard || m_closed || request != m_syllabusRequest) co_return;
    QSet<QString> chapterIds, subjectIds;
    for (const PlannerSubject &s : syllabus) {
        subjectIds.insert(s.id);
        for (const PlannerChapter &c : s.chapters) chapterIds.insert(c.id);
    }
    // Selected and revealed ids that the new syllabus lacks are dropped: with a and b selected and
    // a syllabus of b and c, only b stays. Expanded ids are united instead, so every loaded
    // subject starts open. The sets are copied first because intersect and unite change the set
    // they are called on.
    change({.syllabus = syllabus,
            .syllabusLoading = false,
            .selectedChapters = QSet<QString>(m_state.selectedChapters).intersect(chapterIds),
            .expandedSubjects = QSet<QString>(m_state.expandedSubjects).unite(subjectIds),
            .revealedSubjects = QSet<QString>(m_state.revealedSubjects).intersect(subjectIds)});
}

void StudyPlannerCubit::selectExam(const PlannerExam &exam)
{
    if (m_state.exam && m_state.exam->id == exam.id) return;
    // Chapter and subject choices belong to the old exam and are cleared. Mains stays on only if
    // it was on and the new exam has it.
    change({.exam = exam,
            .mains = exam.hasMains && m_state.mains,
            .selectedChapters = QSet<QString>(),
            .expandedSubjects = QSet<QString>(),
            .revealedSubjects = QSet<QString>()});
    loadSyllabus();
}

void StudyPlannerCubit::setMains(bool value)
{
    // Forced to false before the comparison, so asking for mains on an exam without it neither
    // changes the state nor reloads.
    if (!m_state.exam || !m_state.exam->hasMains) value = false;
    if (value == m_state.mains) return;
    change({.mains = value});
    loadSyllabus();
}

void StudyPlannerCubit::setDays(int value) { change({.days = std::clamp(value, minDays, maxDays)}); }

void StudyPlannerCubit::toggleInclude(PlannerTaskType type)
{
    QList<PlannerTaskType> include = m_state.include;
    // removeOne tells whether the type was there. A type switched off and on again moves to the
    // end of the list.
    if (!include.removeOne(type)) include.append(type);
    change({.include = include});
}

namespace {
QSet<QString> flipped(QSet<QString> set, const QString &member)
{
    // remove returns false when the member was absent, which is the case for adding it. The set is
    // a copy, so the current state is not altered.
    if (!set.remove(member)) set.insert(member);
    return set;
}
} // namespace

void StudyPlannerCubit::toggleChapter(const QString &id) { change({.selectedChapters = flipped(m_state.selectedChapters, id)}); }
void StudyPlannerCubit::toggleExpanded(const QString &id) { change({.expandedSubjects = flipped(m_state.expandedSubjects, id)}); }
void StudyPlannerCubit::toggleRevealed(const QString &id) { change({.revealedSubjects = flipped(m_state.revealedSubjects, id)}); }

void StudyPlannerCubit::selectAll(bool select)
{
    // Ids are gathered from the whole syllabus, including chapters that visibleChaptersOf holds
    // back. With select false the empty set clears the selection.
    QSet<QString> ids;
    if (select)
        for (const PlannerSubject &s : m_state.syllabus)
            for (const PlannerChapter &c : s.chapters) ids.insert(c.id);
    change({.selectedChapters = ids});
}

QCoro::Task<bool> StudyPlannerCubit::createPlan()
{
    // The exam is tested here because it is dereferenced below.
    if (!m_state.exam || !m_state.canCreate()) co_return false;
    change({.creating = true});
    StudyPlanConfig request{.examId = m_state.exam->id,
                            .days = m_state.days,
                            .mains = m_state.mains && m_state.exam->hasMains,
                            .include = m_state.include,
                            .chapterIds = {}};
    // Walking the syllabus gives the chapter ids in its order, which the unordered set of selected
    // ids could not. The request is complete before the wait, so later toggles do not alter it.
    for (const PlannerSubject &s : m_state.syllabus)
        for (const PlannerChapter &c : s.chapters)
            if (m_state.isSelected(c)) request.chapterIds.append(c.id);
    const QPointer<StudyPlannerCubit> guard(this);
    const auto repository = m_repository;
    try {
        StudyPlan plan = co_await repository->createPlan(std::move(request));
        if (!guard) co_return false;
        change({.creating = false, .createdPlan = std::optional<StudyPlan>(std::move(plan))});
        co_return true;
    } catch (...) {
        if (!guard) co_return false;
        LoggingManager::logError(QStringLiteral("StudyPlannerCubit.createPlan failed"), std::current_exception());
        // The choices stay in the state, so the user can try again.
        change({.creating = false});
        co_return false;
    }
}

void StudyPlannerCubit::backToBuild() { change({.createdPlan = std::optional<StudyPlan>()}); }

QCoro::Task<> StudyPlannerCubit::openPlan(QString planId)
{
    StudyPlannerState fresh;
    fresh.status = StudyPlannerStatus::loading;
    emitState(fresh);
    const std::optional<StudyPlan> plan = m_repository->getPlan(planId);
    if (!plan) {
        change({.status = StudyPlannerStatus::error, .errorMessage = QStringLiteral("This plan is no longer on this device.")});
        co_return;
    }
    // The plan is shown from what the repository holds now, with day 1 selected; the watches below
    // bring later changes.
    change({.status = StudyPlannerStatus::ready,
            .plan = plan,
            .progress = m_repository->progressOf(*plan),
            .selectedDay = 1});
    // Only one plan is followed at a time, so the watch of the plan opened before ends here.
    m_planWatch.cancel();
    // Without this test a closed cubit would start a watch that close has already had its turn to
    // cancel.
    if (m_closed) co_return;
    m_planWatch = m_repository->watchPlan(planId).listen([this](const std::optional<StudyPlan> &value) {
        // Progress is worked out again with each new plan, so the two always match. An empty value
        // is ignored and leaves the last known plan on screen.
        if (value) change({.plan = value, .progress = m_repository->progressOf(*value)});
    });
    watchDay(m_state.selectedDay);
}

void StudyPlannerCubit::watchDay(int day)
{
    if (!m_state.plan || m_closed) return;
    // Cancelled first, so tasks of the day left behind cannot arrive under the new one.
    m_dayWatch.cancel();
    // Set before listening starts: a list delivered at once would clear the flag, and setting it
    // afterwards would leave it on.
    change({.tasksLoading = true});
    m_dayWatch = m_repository->watchDay(m_state.plan->id, day).listen(
        [this](const QList<PlannerTask> &tasks) { change({.tasks = tasks, .tasksLoading = false}); },
        [this](std::exception_ptr error) {
            LoggingManager::logError(QStringLiteral("StudyPlannerCubit._watchDay failed"), error);
            change({.tasks = QList<PlannerTask>(), .tasksLoading = false});
        });
}

void StudyPlannerCubit::selectDay(int day)
{
    // Choosing the selected day again would only restart its watch. Days run from 1 to the plan's
    // length, both included.
    if (!m_state.plan || day == m_state.selectedDay || day < 1 || day > m_state.plan->days) return;
    change({.selectedDay = day});
    watchDay(day);
}

void StudyPlannerCubit::toggleTask(const PlannerTask &task)
{
    // Only the repository is written to. The task list in the state changes when the day's watch
    // delivers a new one.
    if (m_state.plan) m_repository->setTaskDone(m_state.plan->id, task.id, !task.done);
}

QCoro::Task<bool> StudyPlannerCubit::completeDay()
{
    if (!m_state.plan || !m_state.canCompleteDay()) co_return false;
    change({.completing = true});
    const QPointer<StudyPlannerCubit> guard(this);
    const auto repository = m_repository;
    try {
        // Progress is not set here either; it reaches the state through the plan watch begun in
        // openPlan.
        co_await repository->completeDay(m_state.plan->id, m_state.selectedDay);
    } catch (...) {
        if (!guard) co_return false;
        LoggingManager::logError(QStringLiteral("StudyPlannerCubit.completeDay failed"), std::current_exception());
        change({.completing = false});
        co_return false;
    }
    if (!guard) co_return false;
    change({.completing = false});
    co_return true;
}

void StudyPlannerCubit::close()
{
    m_planWatch.cancel();
    m_dayWatch.cancel();
    // Never set back, so closing is final. The destructor calls close again after an explicit
    // call, so it must stay harmless to repeat.
    m_closed = true;
}

#include "moc_study_planner_cubit.cpp"
