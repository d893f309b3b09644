#include "model/planner/planner_records.h"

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
