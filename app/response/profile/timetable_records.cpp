/*
 * Reads the classes of a timetable, counts them as live, scheduled or ended, and works out how far
 * one was watched and where to resume it. Dates stay texts in the record and are parsed only when
 * needed, so a malformed date does not fail the reading. Counting looks at the stream status first
 * and at the clock only if the status leaves the matter open. Progress and resuming choose the
 * position by the same rule, so a change to one concerns the other.
 */
#include "response/profile/timetable_records.h"

#include "utils/json/json_reader.h"

#include <algorithm>

namespace timetable_records {

std::optional<QDateTime> dateTimeOf(const std::optional<QString> &text)
{
    if (!text) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
    // A second try for texts the first format rejects. In both, a text without an offset is taken
    // as local time.
    if (!parsed.isValid()) parsed = QDateTime::fromString(text->trimmed(), Qt::ISODate);
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

} // namespace timetable_records

TimetableData TimetableData::fromJson(const QJsonObject &json)
{
    TimetableData d;
    d.classId = json::optText(json, QStringLiteral("classId"));
    d.courseId = json::optText(json, QStringLiteral("courseId"));
    d.courseTitle = json::optText(json, QStringLiteral("courseTitle"));
    d.title = json::optText(json, QStringLiteral("title"));
    d.teacherName = json::optText(json, QStringLiteral("teacherName"));
    d.image = json::optText(json, QStringLiteral("image"));
    d.classLink = json::optText(json, QStringLiteral("class_link"));
    d.startDate = json::optText(json, QStringLiteral("startDate"));
    d.endDate = json::optText(json, QStringLiteral("endDate"));
    d.isFree = json::optFlag(json, QStringLiteral("isFree"));
    d.isChat = json::optFlag(json, QStringLiteral("isChat"));
    d.isAccessible = json::optFlag(json, QStringLiteral("isAccessible"));
    d.streamStatus = roomStatusFromJson(json.value(QStringLiteral("streamStatus")));
    d.hasPlayback = json::flag(json, QStringLiteral("hasPlayback"));
    d.isYoutubeRedirect = json::flag(json, QStringLiteral("isYoutubeRedirect"));
    d.duration = json::optInt(json, QStringLiteral("duration"));
    d.videoPosition = json::optInt(json, QStringLiteral("videoPosition"));
    d.watchTime = json::optInt(json, QStringLiteral("watchTime"));
    d.watchStatus = json::optText(json, QStringLiteral("watchStatus"));
    // Sent by the service, kept by nobody; still checked for their kind.
    (void)json::optText(json, QStringLiteral("courseClassId"));
    (void)json::optFlag(json, QStringLiteral("isLive"));
    (void)json::optFlag(json, QStringLiteral("isBlinking"));
    (void)json::optText(json, QStringLiteral("accessType"));
    return d;
}

std::optional<QDateTime> TimetableData::endOrStart() const
{
    // An end date that is missing or cannot be parsed falls back to the start date.
    if (const auto end = timetable_records::dateTimeOf(endDate)) return end;
    return timetable_records::dateTimeOf(startDate);
}

TodayClassCounts::Kind TodayClassCounts::kindOf(const TimetableData &c, const QDateTime &now)
{
    // A class without a status is treated as preparing, which leaves the decision to the clock
    // below.
    switch (c.streamStatus.value_or(RoomStatus::preparing)) {
    case RoomStatus::live:
    case RoomStatus::reconnecting: return Kind::live;
    case RoomStatus::processing:
    case RoomStatus::ended: return Kind::ended;
    case RoomStatus::preparing: break;
    }
    const auto at = c.endOrStart();
    if (!at) return Kind::uncounted;
    // The moment itself already counts as ended: with an end of 10:00, a class is scheduled at
    // 09:59 and ended at 10:00.
    return now >= *at ? Kind::ended : Kind::scheduled;
}

TodayClassCounts TodayClassCounts::from(const QList<TimetableData> &classes, const QDateTime &now)
{
    TodayClassCounts counts;
    for (const TimetableData &c : classes) {
        switch (kindOf(c, now)) {
        case Kind::live: ++counts.live; break;
        case Kind::scheduled: ++counts.scheduled; break;
        case Kind::ended: ++counts.ended; break;
        case Kind::uncounted: break;
        }
    }
    return counts;
}

namespace {

bool watchedThrough(const std::optional<QString> &status)
{
    // A missing status equals neither text and so counts as not watched.
    return status == QLatin1String("watched") || status == QLatin1String("completed");
}

} // namespace

std::optional<double> TimetableData::watchProgress() const
{
    // Also keeps the division below from a zero divisor. It comes before the status check, so even
    // a watched class has no progress without a duration.
    if (!duration || *duration < 1) return std::nullopt;
    if (watchedThrough(watchStatus)) return 1.0;
    // A position below 1 gives way to the watch time: position 0, watch time 40 and duration 200
    // make 0.2.
    const qint64 position = videoPosition.value_or(0) >= 1 ? *videoPosition : watchTime.value_or(0);
    // The clamp keeps a position past the end at 1.0, as with 250 of 200.
    return std::clamp(double(position) / double(*duration), 0.0, 1.0);
}

std::optional<qint64> TimetableData::resumeAt() const
{
    const qint64 position = videoPosition.value_or(0) >= 1 ? *videoPosition : watchTime.value_or(0);
    if (position <= 0 || watchedThrough(watchStatus)) return std::nullopt;
    // The last two percent count as finished: with a duration of 1000, 979 is resumed and 980 is
    // not. Without a known duration the position is returned as it is.
    if (duration.value_or(0) > 0 && double(position) >= 0.98 * double(*duration)) return std::nullopt;
    return position;
}
