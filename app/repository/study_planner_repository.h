#pragma once

#include "core/objectbox/stream.h"
#include "data/local/local_cache.h"
#include "model/planner/planner_records.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <optional>

// The built-in exams, syllabus and plan generator: the planner needs no
// service, everything is made on the device.
namespace PlannerStub {
QList<PlannerExam> exams();
// The four subjects; mains-only chapters only with `mains`. Ids keep their
// place in the full list either way.
QList<PlannerSubject> syllabus(bool mains);

struct GeneratedPlan {
    StudyPlan plan;
    QList<QList<PlannerTask>> days; // day 1 first
};
// `now` is local time: it names the plan and its start day.
GeneratedPlan plan(const StudyPlanConfig &request, const QDateTime &now);
// Where the learner stands on `today`, counted in calendar days so that a
// change of the clocks between the start and today moves nothing.
PlannerProgress progressOf(const StudyPlan &plan, const QDate &today);
} // namespace PlannerStub

// The one entry point of the planner's state holder. The waits stand for
// the service the planner will one day ask; they run on `clock`.
class StudyPlannerRepository {
public:
    static constexpr qint64 examsWaitMs = 250;
    static constexpr qint64 syllabusWaitMs = 350;
    static constexpr qint64 createWaitMs = 600;
    static constexpr qint64 completeWaitMs = 300;

    explicit StudyPlannerRepository(LocalCache cache, Clock &clock = Clock::system());

    QCoro::Task<QList<PlannerExam>> getExams();
    QCoro::Task<QList<PlannerSubject>> getSyllabus(bool mains);
    // Generates, stores, and gives the stored form back.
    QCoro::Task<StudyPlan> createPlan(StudyPlanConfig request);
    std::optional<StudyPlan> getPlan(const QString &planId) const;
    obx::Stream<std::optional<StudyPlan>> watchPlan(const QString &planId) const;
    obx::Stream<QList<PlannerTask>> watchDay(const QString &planId, int day) const;
    PlannerProgress progressOf(const StudyPlan &plan) const;
    QCoro::Task<> completeDay(QString planId, int day);
    void setTaskDone(const QString &planId, const QString &taskId, bool done);

    Clock &clock() const { return *m_clock; }

private:
    LocalCache m_cache;
    Clock *m_clock;
};
