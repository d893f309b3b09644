#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class PlannerTaskType { video, pdf, test, revision };
QString plannerTaskTypeName(PlannerTaskType type);
std::optional<PlannerTaskType> plannerTaskTypeByName(const QString &name);

// One item of a plan day's work.
struct PlannerTask {
    QString id;
    PlannerTaskType type = PlannerTaskType::video;
    QString title;
    std::optional<qint64> minutes;
    std::optional<QString> subject;
    std::optional<qint64> pages;
    std::optional<qint64> questions;
    bool done = false;
    std::optional<QString> contentId;

    // "45 min · 24 pages · 20 questions · Subject", from the parts present.
    QString meta() const;
    bool operator==(const PlannerTask &) const = default;
};

// A generated and stored study plan. Day numbers run from 1 to `days`;
// `firstDayTasks` are the tasks of day 1, in day order.
struct StudyPlan {
    QString id;
    QString examId;
    QString examName;
    qint64 days = 1;
    QDateTime startDate;
    bool mains = false;
    qint64 chapters = 0;
    qint64 videos = 0;
    qint64 pdfs = 0;
    qint64 tests = 0;
    qint64 tasksPerDay = 0;
    qint64 minutesPerDay = 0;
    QList<int> completedDays;
    QList<PlannerTask> firstDayTasks;

    bool operator==(const StudyPlan &) const = default;
};
