/*
 * Reads the notification list from JSON into typed records and picks the chip each record is shown
 * under. Field values go through the json helpers, and the steps added here settle page names,
 * older key names, times and study-plan references. Errors are thrown and not caught here, so one
 * bad record stops the reading of the whole list. The chip depends on two fields of a finished
 * record, the live flag and the page.
 */
#include "utils/notifications/notification_data.h"

#include "utils/json/json_reader.h"

#include <QMetaEnum>

namespace {

// An unknown page is not an error: it reads as none, and the record is kept. The emptiness test
// must stay ahead of at(0), which needs at least one character.
std::optional<Pages> exactPage(const std::optional<QString> &name)
{
    if (!name) return std::nullopt;
    bool known = false;
    const int value = QMetaEnum::fromType<Pages>().keyToValue(name->toLatin1().constData(), &known);
    // keyToValue also reads "Pages::Course" and numbers: only the bare name counts.
    if (!known || name->contains(QLatin1Char(':')) || name->isEmpty() || !name->at(0).isLetter()) return std::nullopt;
    return Pages(value);
}

// The first key whose text is not empty, else the second.
std::optional<QString> textOrAlias(const QJsonObject &json, const QString &key, const QString &alias)
{
    const std::optional<QString> first = json::optText(json, key);
    // Read even when the first key wins, so a value of the wrong type under the alias fails the
    // record too.
    const std::optional<QString> second = json::optText(json, alias);
    if (first && !first->isEmpty()) return first;
    // With the first key empty and the alias "7" the result is "7". With no alias the empty text
    // itself is returned, so callers can still meet an empty value and not just none.
    return second ? second : first;
}

std::optional<QDateTime> isoTime(const QJsonObject &json, const QString &key)
{
    const std::optional<QString> text = json::optText(json, key);
    // A missing time is allowed, but a text that is there must parse: an empty string is refused
    // like any other malformed time.
    if (!text) return std::nullopt;
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!time.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO-8601 time").arg(key));
    return time;
}

} // namespace

std::optional<QString> NotificationData::_idOf(const QJsonValue &value)
{
    QJsonValue ref = value;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // {"id": " 12 "} has no practice_batch_id, so id is taken and gives "12". An object with
        // neither key leaves the reference undefined, which ends as none.
        ref = object.value(QStringLiteral("practice_batch_id"));
        if (json::isAbsent(ref)) ref = object.value(QStringLiteral("id"));
    }
    QString text = json::isAbsent(ref) ? QString() : json::textForm(ref);
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

NotificationData NotificationData::fromJson(const QJsonObject &json)
{
    NotificationData n;
    n.id = json::optText(json, QStringLiteral("id"));
    n.title = json::optText(json, QStringLiteral("title"));
    n.message = json::optText(json, QStringLiteral("message"));
    n.image = json::optText(json, QStringLiteral("image"));
    n.isRead = json::optFlag(json, QStringLiteral("isRead"));
    n.sentAt = isoTime(json, QStringLiteral("sentAt"));
    n.openPage = exactPage(json::optText(json, QStringLiteral("openPage")));
    n.redirectCourseId = textOrAlias(json, QStringLiteral("redirectCourseId"), QStringLiteral("courseId"));
    n.redirectCourseTitle = textOrAlias(json, QStringLiteral("redirectCourseTitle"), QStringLiteral("courseName"));
    n.classId = json::optText(json, QStringLiteral("classId"));
    n.className = json::optText(json, QStringLiteral("className"));
    n.classLink = json::optText(json, QStringLiteral("classLink"));
    n.isLiveClass = json::flag(json, QStringLiteral("isLiveClass"));
    n.isChatClass = json::flag(json, QStringLiteral("isChatClass"));
    n.isClassMarkedAsComplete = json::flag(json, QStringLiteral("isClassMarkedAsComplete"));
    n.externalLink = json::optText(json, QStringLiteral("externalLink"));
    n.studyPlanId = _idOf(json::firstPresent(
        json, {QStringLiteral("redirectStudyPlanId"), QStringLiteral("studyPlanId"), QStringLiteral("studyPlan")}));
    std::optional<QString> tab = textOrAlias(json, QStringLiteral("redirectTab"), QStringLiteral("tab"));
    // Normalised once here, because execute() hands the tab on to page navigation as it is. A tab
    // of spaces becomes an empty text, not none.
    if (tab) tab = tab->trimmed().toLower();
    n.tab = tab;
    return n;
}

GetNotificationListResponse GetNotificationListResponse::fromJson(const QJsonObject &json)
{
    GetNotificationListResponse response;
    // A missing state reads as 0 and a missing list as empty, so callers need not tell them apart
    // from sent values.
    response.state = json::optInt(json, QStringLiteral("state")).value_or(0);
    response.data = json::optObjectList(json, QStringLiteral("data"), &NotificationData::fromJson).value_or(QList<NotificationData>());
    return response;
}

NotificationCategory NotificationCategoryHelper::getCategory(const NotificationData &n)
{
    const auto category = [](const char *label, const char *icon, const char *accent) {
        return NotificationCategory{QString::fromLatin1(label), QString::fromLatin1(icon), QColor(QLatin1String(accent))};
    };
    // Tested before the page, so a live class whose page is Class gets the red LIVE CLASS chip and
    // not the blue CLASS one.
    if (n.isLiveClass) return category("LIVE CLASS", "sensors", "#EB231E");
    // A record without a page is treated as General, which has no case of its own and so falls to
    // NOTICE, as do the other pages not named below.
    switch (n.openPage.value_or(Pages::General)) {
    case Pages::Class: return category("CLASS", "play_circle", "#2E6BCB");
    case Pages::Course: return category("BATCH", "school", "#2E6BCB");
    case Pages::Channel: return category("COMMUNITY", "forum", "#7C3AED");
    case Pages::ExternalLink: return category("LINK", "link", "#0EA5E9");
    case Pages::Courses: return category("COURSES", "school", "#2E6BCB");
    case Pages::Practice: return category("PRACTICE", "emoji_events", "#16A34A");
    case Pages::StudyPlan: return category("STUDY PLAN", "event_note", "#4338CA");
    case Pages::Library: return category("LIBRARY", "menu_book", "#0EA5E9");
    case Pages::Blog: return category("UPDATE", "campaign", "#7C3AED");
    case Pages::Festora: return category("FESTORA", "celebration", "#EA9100");
    default: return category("NOTICE", "notifications_none", "#2E6BCB");
    }
}
