#pragma once

#include "response/course_content/class_records.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace timetable_records {
// An ISO 8601 date and time; one without a zone is local time. None when it does not read.
std::optional<QDateTime> dateTimeOf(const std::optional<QString> &text);
} // namespace timetable_records

// One class of the student's timetable for a day.
struct TimetableData {
    std::optional<QString> classId;
    std::optional<QString> courseId;
    std::optional<QString> courseTitle;
    std::optional<QString> title;
    std::optional<QString> teacherName;
    std::optional<QString> image;
    std::optional<QString> classLink;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<bool> isFree;
    std::optional<bool> isChat;
    std::optional<bool> isAccessible;
    std::optional<RoomStatus> streamStatus;
    bool hasPlayback = false;
    bool isYoutubeRedirect = false;
    std::optional<qint64> duration;
    std::optional<qint64> videoPosition;
    std::optional<qint64> watchTime;
    std::optional<QString> watchStatus;

    // Fails with json::JsonTypeError on a value of the wrong kind.
    static TimetableData fromJson(const QJsonObject &json);
    // The end time, or the start time when the end does not read; none when
    // neither does. A time without a zone is local time.
    std::optional<QDateTime> endOrStart() const;
    // The fraction watched, 0 to 1; none without a known duration.
    std::optional<double> watchProgress() const;
    // Where playback resumes, in seconds; none for a class not begun,
    // watched, or within the last 2 % of its length.
    std::optional<qint64> resumeAt() const;
};

// How many of the day's classes are live now, still to come and over.
struct TodayClassCounts {
    int live = 0;
    int scheduled = 0;
    int ended = 0;

    enum class Kind { live, scheduled, ended, uncounted };
    // Where one class counts at `now`.
    static Kind kindOf(const TimetableData &c, const QDateTime &now);

    int total() const { return live + scheduled + ended; }
    // A class not yet begun or without a state counts by its time; one
    // without a readable time counts nowhere.
    static TodayClassCounts from(const QList<TimetableData> &classes, const QDateTime &now);
    bool operator==(const TodayClassCounts &) const = default;
};
