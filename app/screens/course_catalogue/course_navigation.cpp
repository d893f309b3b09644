/*
 * Decides whether a card's course is already the student's and opens its page accordingly.
 */
#include "screens/course_catalogue/course_navigation.h"

#include "analytics/app_events.h"
#include "core/router/app_router.h"

namespace course_navigation {

// A missing key reads as false, so an empty map is not owned; enrolment alone counts only for a
// free course.
bool hasCourse(const QVariantMap &course)
{
    if (course.value(QStringLiteral("isPaid")).toBool()) return true;
    return course.value(QStringLiteral("isFree")).toBool() && course.value(QStringLiteral("isEnrolled")).toBool();
}

void openDetails(const QVariantMap &course, int position, const QString &source)
{
    const QString id = course.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) return;
    // An empty source skips only the click record; a negative position, such as -1, is recorded as
    // none.
    if (!source.isEmpty())
        AppEvents::courseClick(id, source, position >= 0 ? std::optional<qint64>(position) : std::nullopt);
    appRouter().pushNamed(QStringLiteral("NewBatchDetailsRoute"),
                          {{QStringLiteral("courseId"), id},
                           {QStringLiteral("courseName"), course.value(QStringLiteral("title")).toString()},
                           {QStringLiteral("initialTabIndex"), hasCourse(course) ? 1 : 0}});
}

} // namespace course_navigation
