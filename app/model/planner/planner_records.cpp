#include "model/planner/planner_records.h"

#include <QJsonArray>
#include <QStringList>

namespace {
const char *const kTypeNames[] = {"video", "pdf", "test", "revision"};
}

QString plannerTaskTypeName(PlannerTaskType type) { return QString::fromLatin1(kTypeNames[int(type)]); }

std::optional<PlannerTaskType> plannerTaskTypeByName(const QString &name)
{
    for (int i = 0; i < 4; ++i)
        if (name == QLatin1String(kTypeNames[i])) return static_cast<PlannerTaskType>(i);
    return std::nullopt;
}

QString PlannerTask::meta() const
{
    QStringList parts;
    if (minutes) parts << QString::number(*minutes) + QStringLiteral(" min");
    if (pages) parts << QString::number(*pages) + QStringLiteral(" pages");
    if (questions) parts << QString::number(*questions) + QStringLiteral(" questions");
    if (subject && !subject->isEmpty()) parts << *subject;
    return parts.join(QStringLiteral(" \u00B7 "));
}

int PlannerChapter::tasksFor(const QList<PlannerTaskType> &include) const
{
    return (include.contains(PlannerTaskType::video) ? videos : 0) + (include.contains(PlannerTaskType::pdf) ? pdfs : 0)
         + (include.contains(PlannerTaskType::test) ? tests : 0) + (include.contains(PlannerTaskType::revision) ? 1 : 0);
}

QJsonObject StudyPlanConfig::toJson() const
{
    QJsonArray kinds;
    for (PlannerTaskType type : include) kinds.append(plannerTaskTypeName(type));
    return {{QStringLiteral("exam_id"), examId},
            {QStringLiteral("days"), days},
            {QStringLiteral("mains"), mains},
            {QStringLiteral("include"), kinds},
            {QStringLiteral("chapter_ids"), QJsonArray::fromStringList(chapterIds)}};
}
