/*
 * Holds what the planner pages show as one comparable value inside a QObject. A partial update
 * goes through change(), which lays a Change over the current state with copyWith() and hands the
 * full result to emitState(). Pages read it back through state() and listen to stateChanged().
 * Counts, flags and dates that follow from the stored fields are const methods of the state, so
 * there is no second copy to keep in step.
 */
#pragma once

#include "repository/study_planner_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <memory>
#include <optional>

// The planner's whole state, replaced whole on every change.
struct StudyPlannerState {
    StudyPlannerStatus status = StudyPlannerStatus::initial;
    QString errorMessage;
    QList<PlannerExam> exams;
    std::optional<PlannerExam> exam;
    int days = 60;
    bool mains = false;
    QList<PlannerTaskType> include{PlannerTaskType::video, PlannerTaskType::pdf, PlannerTaskType::test};
    QList<PlannerSubject> syllabus;
    bool syllabusLoading = false;
    QSet<QString> selectedChapters;
    QSet<QString> expandedSubjects;
    QSet<QString> revealedSubjects;
    bool creating = false;
    std::optional<StudyPlan> createdPlan;
    std::optional<StudyPlan> plan;
    std::optional<PlannerProgress> progress;
    int selectedDay = 1;
    QList<PlannerTask> tasks;
    bool tasksLoading = false;
    bool completing = false;

    // The fields to replace; for the four optional records a given
    // std::nullopt inside clears the field.
    struct Change {
        std::optional<StudyPlannerStatus> status;
        std::optional<QString> errorMessage;
        std::optional<QList<PlannerExam>> exams;
        // Assigning a bare std::nullopt empties the outer optional and so means "leave as it is".
        // To clear the exam, assign an empty std::optional<PlannerExam>, which fills the outer
        // optional with an empty inner one.
        std::optional<std::optional<PlannerExam>> exam;
        std::optional<int> days;
        std::optional<bool> mains;
        std::optional<QList<PlannerTaskType>> include;
        std::optional<QList<PlannerSubject>> syllabus;
        std::optional<bool> syllabusLoading;
        std::optional<QSet<QString>> selectedChapters;
        std::optional<QSet<QString>> expandedSubjects;
        std::optional<QSet<QString>> revealedSubjects;
        std::optional<bool> creating;
        std::optional<std::optional<StudyPlan>> createdPlan;
        std::optional<std::optional<StudyPlan>> plan;
        std::optional<std::optional<PlannerProgress>> progress;
        std::optional<int> selectedDay;
        std::optional<QList<PlannerTask>> tasks;
        std::optional<bool> tasksLoading;
        std::optional<bool> completing;
    };
    StudyPlannerState copyWith(const Change &change) const;
    // The state of a holder not made yet.
    static const StudyPlannerState &initial();
    // A field added to the state joins this comparison by itself, but change() can set it only
    // once Change has a matching optional.
    bool operator==(const StudyPlannerState &) const = default;

    QSet<int> completedDays() const;
    bool isSelectedDayComplete() const { return completedDays().contains(selectedDay); }
    int doneTasks() const;
    // The empty test matters: with no tasks loaded, 0 done of 0 would otherwise count as a
    // finished day.
    bool allTasksDone() const { return !tasks.isEmpty() && doneTasks() == tasks.size(); }
    // Refused while a completion is running or the tasks are still loading, so one day is not
    // completed twice or judged by a list that is about to be replaced.
    bool canCompleteDay() const { return allTasksDone() && !isSelectedDayComplete() && !completing && !tasksLoading; }
    double progressFraction() const;
    int daysLeft() const;
    int missedDays() const { return progress ? progress->missedDays : 0; }
    // Local midnight of the day; `now` without a plan.
    QDateTime dateOf(int day, const QDateTime &now) const;
    QDateTime endDate(const QDateTime &now) const;
    // The plan day that falls on `date`, counted in calendar days.
    std::optional<int> dayOn(const QDate &date) const;
    PlannerDayStatus statusOf(int day) const;
    bool isSelected(const PlannerChapter &chapter) const { return selectedChapters.contains(chapter.id); }
    int selectedIn(const PlannerSubject &subject) const;
    int selectedCount() const;
    int totalChapters() const;
    // An empty syllabus is not "all selected", although 0 equals 0.
    bool allSelected() const { return totalChapters() > 0 && selectedCount() == totalChapters(); }
    int estimatedTasks() const;
    QString estimate() const;
    bool canCreate() const
    {
        // The number of days and the mains flag are not looked at here; both have a value from the
        // start.
        return exam && selectedCount() > 0 && !include.isEmpty() && !creating && !syllabusLoading;
    }
    bool isExpanded(const PlannerSubject &subject) const { return expandedSubjects.contains(subject.id); }
    bool isRevealed(const PlannerSubject &subject) const { return revealedSubjects.contains(subject.id); }
    QList<PlannerChapter> visibleChaptersOf(const PlannerSubject &subject) const;
};

// The state holder behind every planner page: building a plan and following
// a stored one. Each page makes its own and closes it as it goes.
class StudyPlannerCubit : public QObject {
    Q_OBJECT
public:
    explicit StudyPlannerCubit(std::shared_ptr<StudyPlannerRepository> repository, QObject *parent = nullptr);
    ~StudyPlannerCubit() override;

    // Opens the local store, and a holder over it at the initial state.
    static QCoro::Task<std::unique_ptr<StudyPlannerCubit>> create();

    // This refers to the live member, so code that needs the values of one moment across a
    // co_await must copy them first.
    const StudyPlannerState &state() const { return m_state; }
    StudyPlannerRepository &repository() const { return *m_repository; }
    bool isClosed() const { return m_closed; }

    QCoro::Task<> loadBuilder();
    void selectExam(const PlannerExam &exam);
    void setMains(bool value);
    void setDays(int value);
    void toggleInclude(PlannerTaskType type);
    void toggleChapter(const QString &chapterId);
    void toggleExpanded(const QString &subjectId);
    void toggleRevealed(const QString &subjectId);
    void selectAll(bool select);
    QCoro::Task<bool> createPlan();
    void backToBuild();

    // The id is taken by value because the coroutine's frame must keep it after the caller's
    // string is gone.
    QCoro::Task<> openPlan(QString planId);
    void selectDay(int day);
    void toggleTask(const PlannerTask &task);
    QCoro::Task<bool> completeDay();

    void close();

    static constexpr int minDays = 7;
    static constexpr int maxDays = 1000;

signals:
    void stateChanged();

private:
    void emitState(StudyPlannerState next);
    // The change is laid over m_state as it stands at the call, so fields set by others during an
    // await are kept.
    void change(const StudyPlannerState::Change &change) { emitState(m_state.copyWith(change)); }
    QCoro::Task<> loadSyllabus();
    void watchDay(int day);
    static std::optional<PlannerExam> pickExam(const QList<PlannerExam> &exams);

    std::shared_ptr<StudyPlannerRepository> m_repository;
    StudyPlannerState m_state;
    int m_syllabusRequest = 0;
    obx::Subscription m_planWatch;
    obx::Subscription m_dayWatch;
    bool m_closed = false;
};
