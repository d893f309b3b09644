#pragma once

#include "model/focus_mode/focus_records.h"

#include <QList>
#include <QString>
#include <array>

// The totals the focus screens show, by local calendar days.
struct FocusStats {
    qint64 totalFocusedSeconds = 0;
    qint64 todayFocusedSeconds = 0;
    int completedSessions = 0;
    int totalSessions = 0;
    int streakDays = 0;
    qint64 totalBlockedAttempts = 0;
    std::array<qint64, 7> last7DaysMinutes{}; // index 6 is today

    // `now` is read once: the day the figures count from.
    static FocusStats from(const QList<FocusSessionRecord> &records, const QDateTime &now);
    bool operator==(const FocusStats &) const = default;
};

// "0m", "<1m", "25m", "2h", "1h 5m".
QString formatFocusDuration(qint64 seconds);
// "04:09", "1:02:03".
QString formatFocusClock(qint64 seconds);
// "9:05 AM", or "09:05" where the desktop's short time format has no AM/PM
// (Linux has no other 24-hour switch than the locale's LC_TIME).
QString formatMinuteOfDay(int minute);
QString formatMinuteOfDay(int minute, bool twentyFourHour);
bool systemUsesTwentyFourHour();
