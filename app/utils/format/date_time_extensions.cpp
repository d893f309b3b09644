#include "utils/format/date_time_extensions.h"

#include <QTimeZone>

namespace {

constexpr qint64 istOffsetSeconds = 19800; // 5 h 30 min

const char *const monthsShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const monthsLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char *const daysShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const daysLong[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};

QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

QString field(QChar letter, int count, const QDate &date, const QTime &time)
{
    switch (letter.unicode()) {
    case 'y': {
        const int year = date.year();
        if (count == 2) return padded(year % 100, 2);
        return padded(year, count);
    }
    case 'M':
    case 'L': {
        const int month = date.month();
        if (count >= 5) return QString(QLatin1Char(monthsLong[month - 1][0]));
        if (count == 4) return QString::fromLatin1(monthsLong[month - 1]);
        if (count == 3) return QString::fromLatin1(monthsShort[month - 1]);
        return padded(month, count);
    }
    case 'd': return padded(date.day(), count);
    case 'E': {
        const int day = date.dayOfWeek() - 1;
        if (count >= 4) return QString::fromLatin1(daysLong[day]);
        return QString::fromLatin1(daysShort[day]);
    }
    case 'h': {
        int hour = time.hour() % 12;
        if (hour == 0) hour = 12;
        return padded(hour, count);
    }
    case 'H': return padded(time.hour(), count);
    case 'K': return padded(time.hour() % 12, count);
    case 'k': return padded(time.hour() == 0 ? 24 : time.hour(), count);
    case 'm': return padded(time.minute(), count);
    case 's': return padded(time.second(), count);
    case 'S': {
        // Fractional seconds, cut to the requested number of digits.
        QString digits = padded(time.msec(), 3);
        while (digits.size() < count) digits.append(QLatin1Char('0'));
        return digits.left(count);
    }
    case 'a': return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    default: return QString(count, letter);
    }
}

} // namespace

QString formatCldrPattern(const QDate &date, const QTime &time, const QString &pattern)
{
    QString out;
    const int n = int(pattern.size());
    for (int i = 0; i < n;) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            if (i + 1 < n && pattern.at(i + 1) == QLatin1Char('\'')) {
                out.append(QLatin1Char('\''));
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n) {
                if (pattern.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && pattern.at(j + 1) == QLatin1Char('\'')) {
                        out.append(QLatin1Char('\''));
                        j += 2;
                        continue;
                    }
                    break;
                }
                out.append(pattern.at(j));
                ++j;
            }
            i = j + 1;
            continue;
        }
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            int j = i;
            while (j < n && pattern.at(j) == c) ++j;
            out.append(field(c, j - i, date, time));
            i = j;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

namespace DateTimeExtensions {

QDateTime asIst(const QDateTime &value)
{
    if (!value.isValid()) return {};
    QDateTime utc;
    switch (value.timeSpec()) {
    case Qt::UTC:
        utc = value;
        break;
    case Qt::OffsetFromUTC:
    case Qt::TimeZone:
        // A value that carries its own offset ("…T10:00:00+05:30") is an
        // instant, as a parsed text with an offset is a UTC value: no wall clock.
        utc = value.toUTC();
        break;
    case Qt::LocalTime:
        utc = QDateTime(value.date(), value.time(), Qt::UTC);
        break;
    }
    return utc.addSecs(istOffsetSeconds);
}

QString format(const QDateTime &value, const QString &pattern)
{
    if (!value.isValid()) return {};
    return formatCldrPattern(value.date(), value.time(), pattern);
}

QString formatInLocal(const QDateTime &value, const QString &pattern)
{
    if (!value.isValid()) return {};
    const QDateTime local = value.toLocalTime();
    return formatCldrPattern(local.date(), local.time(), pattern);
}

} // namespace DateTimeExtensions
