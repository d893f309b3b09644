#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The stamps of a notification: how long ago it was sent, and when in India.
class NotificationTimeHelper {
public:
    // "Just now" (also for a time ahead), "5 mins ago", "1 hr ago",
    // "Yesterday", "3 days ago", then "dd MMM"; empty without a time.
    static QString formatRelativeTime(const std::optional<QDateTime> &time, const QDateTime &now);
    static QString formatRelativeTime(const std::optional<QDateTime> &time);
    // "06 Jan 2024, 12:15 AM": India Standard Time (UTC + 5:30). A time sent
    // without a zone is the service's UTC wall clock.
    static QString formatToIST(const std::optional<QDateTime> &time);
};
