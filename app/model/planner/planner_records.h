#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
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

// One exam the planner can plan for; `hasMains`: the exam has a second
// stage, so mains-only chapters may be planned.
struct PlannerExam {
    QString id;
    QString name;
    bool hasMains = false;
    bool operator==(const PlannerExam &) const = default;
};

struct PlannerChapter {
    QString id;
    QString name;
    bool mainsOnly = false;
    int videos = 0;
    int pdfs = 0;
    int tests = 0;

    // How many tasks the generator makes of this chapter for these kinds.
    int tasksFor(const QList<PlannerTaskType> &include) const;
    bool operator==(const PlannerChapter &) const = default;
};

struct PlannerSubject {
    QString id;
    QString name;
    QList<PlannerChapter> chapters;
    bool operator==(const PlannerSubject &) const = default;
};

// A plan request. `include` keeps the order the kinds were chosen in.
struct StudyPlanConfig {
    QString examId;
    qint64 days = 60;
    bool mains = false;
    QList<PlannerTaskType> include;
    QStringList chapterIds;

    QJsonObject toJson() const;
    bool operator==(const StudyPlanConfig &) const = default;
};

// Where the learner stands in a plan today.
struct PlannerProgress {
    int currentDay = 1;
    int missedDays = 0;
    int streak = 0;
    QList<int> completedDays;
    bool operator==(const PlannerProgress &) const = default;
};

enum class PlannerDayStatus { done, missed, today, upcoming };
enum class StudyPlannerStatus { initial, loading, ready, error };
