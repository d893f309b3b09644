/*
 * Turns the service's answer for the "continue" strip into a heading and the courses that can be
 * shown, each paired with one action. fromData reads the courses one at a time, and actionFor
 * decides whether an entry stays. demoOf serves both that decision and HomeContinueItem::demo, so
 * an item that fromData marks watchDemo has a demo to play.
 */
#include "model/home/home_continue_section.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace home_continue_section {

std::optional<DemoVideo> demoOf(const HomeCourseData &course)
{
    // An empty demo list counts like a missing one and falls through to the intro video.
    if (course.demoVideos && !course.demoVideos->isEmpty()) return course.demoVideos->first();
    return course.introVideo;
}

// A paid course always resumes; otherwise the service's choice, as long as
// the action can run (watching a demo needs a demo).
std::optional<HomeContinueAction> actionFor(const HomeCourseData &course, const std::optional<QString> &asked)
{
    if (course.isPaid) return HomeContinueAction::resume;
    // An empty `asked` equals neither text, so an unpaid course without a request gets no action
    // and fromData drops it.
    if (asked == QLatin1String("resume")) return HomeContinueAction::resume;
    if (asked == QLatin1String("watch_demo") && demoOf(course)) return HomeContinueAction::watchDemo;
    return std::nullopt;
}

} // namespace home_continue_section

std::optional<DemoVideo> HomeContinueItem::demo() const { return home_continue_section::demoOf(course); }

std::optional<HomeContinueSectionData> HomeContinueSectionData::fromData(const QJsonValue &data)
{
    if (!data.isObject()) return std::nullopt;
    const QJsonObject object = data.toObject();
    const QJsonValue courses = object.value(QStringLiteral("courses"));
    if (!courses.isArray()) return std::nullopt;

    HomeContinueSectionData section;
    for (const QJsonValue &element : courses.toArray()) {
        if (!element.isObject()) continue;
        const QJsonObject entry = element.toObject();
        std::optional<HomeCourseData> course;
        // Caught inside the loop, so the entries after an unreadable one are still read.
        try {
            course = HomeCourseData::fromJson(entry);
        } catch (const std::exception &) {
            continue;
        }
        if (course->id.isEmpty() || course->title.trimmed().isEmpty()) continue;
        const QJsonValue asked = entry.value(QStringLiteral("continueAction"));
        const std::optional<QString> askedText =
            json::isAbsent(asked) ? std::nullopt : std::optional<QString>(json::textForm(asked));
        const auto action = home_continue_section::actionFor(*course, askedText);
        if (!action) continue;
        // The course is moved away here, so actionFor has to read it first.
        section.items << HomeContinueItem{std::move(*course), *action};
    }
    const QJsonValue title = object.value(QStringLiteral("title"));
    if (!json::isAbsent(title)) {
        const QString heading = json::textForm(title).trimmed();
        if (!heading.isEmpty()) section.title = heading;
    }
    // A `courses` list that is empty or loses its entries on the way still gives a section, only
    // without items.
    return section;
}
