/*
 * Turns a notification's time into display text, either an age relative to a given moment or an
 * Indian wall-clock stamp, with English month names whatever the system language.
 */
#include "utils/notifications/notification_time_helper.h"

#include "utils/time/clock.h"

#include <QLocale>
#include <QTimeZone>

namespace {
QString unitsAgo(qint64 count, const char *one, const char *many)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many) + QStringLiteral(" ago");
}
} // namespace

QString NotificationTimeHelper::formatRelativeTime(const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time || !time->isValid()) return {};
    // Positive for a past time; the divisions below drop remainders, so 7199 s reads as "1 hr
    // ago".
    const qint64 seconds = time->secsTo(now);
    if (seconds < 60) return QStringLiteral("Just now");
    if (seconds < 3600) return unitsAgo(seconds / 60, "min", "mins");
    if (seconds < 86400) return unitsAgo(seconds / 3600, "hr", "hrs");
    // Days are spans of 24 hours, not calendar dates: 47 hours ago is "Yesterday", while 23 hours
    // ago stays "23 hrs ago".
    const qint64 days = seconds / 86400;
    if (days == 1) return QStringLiteral("Yesterday");
    if (days < 7) return QString::number(days) + QStringLiteral(" days ago");
    return QLocale(QLocale::English).toString(time->toLocalTime(), QStringLiteral("dd MMM"));
}

QString NotificationTimeHelper::formatRelativeTime(const std::optional<QDateTime> &time)
{
    return formatRelativeTime(time, Clock::system().now());
}

QString NotificationTimeHelper::formatToIST(const std::optional<QDateTime> &time)
{
    if (!time || !time->isValid()) return {};
    QDateTime utc;
    if (time->timeSpec() == Qt::LocalTime) {
        // The wall-clock fields read as UTC; parts of a second dropped.
        const QTime clock = time->time();
        utc = QDateTime(time->date(), QTime(clock.hour(), clock.minute(), clock.second()), Qt::UTC);
    } else {
        utc = time->toUTC();
    }
    // The value stays marked as UTC while its fields move 5 h 30 min ahead, so 18:45 on 5 January
    // prints as 12:15 AM on the 6th.
    const QDateTime india = utc.addSecs(19800);
    return QLocale(QLocale::English).toString(india, QStringLiteral("dd MMM yyyy, hh:mm AP"));
}
