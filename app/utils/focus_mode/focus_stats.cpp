#include "utils/focus_mode/focus_stats.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTime>

FocusStats FocusStats::from(const QList<FocusSessionRecord> &records, const QDateTime &now)
{
    FocusStats stats;
    const QDate today = now.toLocalTime().date();
    QHash<QDate, qint64> perDay;
    QSet<QDate> completedDays;
    for (const FocusSessionRecord &r : records) {
        // A session past midnight counts wholly on the day it started.
        const QDate day = r.startedAt.toLocalTime().date();
        perDay[day] += r.focusedSeconds;
        if (r.completed) {
            completedDays.insert(day);
            ++stats.completedSessions;
        }
        stats.totalBlockedAttempts += r.blockedAttempts;
        stats.totalFocusedSeconds += r.focusedSeconds;
    }
    for (QDate cursor = completedDays.contains(today) ? today : today.addDays(-1); completedDays.contains(cursor);
         cursor = cursor.addDays(-1))
        ++stats.streakDays;
    stats.todayFocusedSeconds = perDay.value(today);
    stats.totalSessions = int(records.size());
    for (int i = 6; i >= 0; --i) stats.last7DaysMinutes[6 - i] = perDay.value(today.addDays(-i)) / 60;
    return stats;
}

QString formatFocusDuration(qint64 seconds)
{
    if (seconds < 60) return seconds <= 0 ? QStringLiteral("0m") : QStringLiteral("<1m");
    const qint64 hours = seconds / 3600, minutes = seconds % 3600 / 60;
    if (hours == 0) return QString::number(minutes) + QLatin1Char('m');
    if (minutes == 0) return QString::number(hours) + QLatin1Char('h');
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

QString formatFocusClock(qint64 seconds)
{
    const qint64 s = std::max<qint64>(0, seconds);
    const qint64 hours = s / 3600, minutes = s % 3600 / 60, secs = s % 60;
    const QString tail = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(secs, 2, 10, QLatin1Char('0'));
    return hours < 1 ? tail : QString::number(hours) + QLatin1Char(':') + tail;
}

bool systemUsesTwentyFourHour()
{
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    return !format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString formatMinuteOfDay(int minute, bool twentyFourHour)
{
    const int hour = ((minute / 60) % 24 + 24) % 24, ofHour = ((minute % 60) + 60) % 60;
    const QTime time(hour, ofHour);
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, twentyFourHour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
}

QString formatMinuteOfDay(int minute) { return formatMinuteOfDay(minute, systemUsesTwentyFourHour()); }
