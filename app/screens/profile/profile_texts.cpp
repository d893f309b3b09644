/*
 * Turns raw profile values into the texts and colours the page shows. The functions keep no state
 * and depend only on their arguments, apart from the join date, which also uses the device's time
 * zone. Dates use a fixed US English locale, so the device language does not alter them.
 */
#include "screens/profile/profile_texts.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace profile_texts {

// Gives an empty string for a date that does not parse, which lets the caller hide the line. A
// local time of 15:04 is written "3:04 pm".
QString joinedLabel(const QString &joinedAt)
{
    const QDateTime at = QDateTime::fromString(joinedAt.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid()) return QString();
    const QDateTime local = at.toLocalTime();
    // "ap" writes the marker in lower case and makes "h" count the hours to twelve.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(local, QStringLiteral("d MMMM yyyy 'at' h:mm ap"));
}

// Names two exams and counts the rest: A, B, C, D, E becomes "A · B · +3". Up to two names are
// simply joined, and none gives an empty string.
QString identityExams(const QStringList &names)
{
    const QString joiner = QStringLiteral(" \u00B7 ");
    if (names.size() <= 2) return names.join(joiner);
    return names.mid(0, 2).join(joiner) + joiner + u'+' + QString::number(names.size() - 2);
}

// Live 1, scheduled 2, ended 3 gives "1 live now · 2 more scheduled · 3 ended". With only one
// ended class it reads "1 class earlier today".
QString todayClassesLine(const TodayClassCounts &counts)
{
    QStringList parts;
    if (counts.live > 0) parts << QString::number(counts.live) + QStringLiteral(" live now");
    if (counts.scheduled > 0)
        parts << QString::number(counts.scheduled) + (counts.live == 0 ? QStringLiteral(" scheduled") : QStringLiteral(" more scheduled"));
    if (counts.ended > 0) {
        // Ended classes use the short form only after another part; alone they need the fuller
        // wording to make sense.
        if (!parts.isEmpty()) parts << QString::number(counts.ended) + QStringLiteral(" ended");
        else parts << QString::number(counts.ended) + (counts.ended == 1 ? QStringLiteral(" class") : QStringLiteral(" classes"))
                          + QStringLiteral(" earlier today");
    }
    return parts.isEmpty() ? QStringLiteral("No classes today") : parts.join(QStringLiteral(" \u00B7 "));
}

QString questionsLabel(qint64 count)
{
    // A faulty answer's negative count would read as a debt of questions.
    count = std::max<qint64>(count, 0);
    return count == 1 ? QStringLiteral("1 question") : QString::number(count) + QStringLiteral(" questions");
}

QString streakLabel(int days)
{
    return QString::number(days) + (days == 1 ? QStringLiteral(" day streak") : QStringLiteral(" days streak"));
}

QString monthLabel(const QString &month)
{
    // The input is a year and month, so a first day is added to make a full date: "2031-03"
    // becomes "Mar 2031". Text that does not parse is returned unchanged.
    const QDate date = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return month;
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMM yyyy"));
}

// Every name other than light and dark, "system" included, gets the combined label.
QString themeModeSubtitle(const QString &modeName)
{
    if (modeName == QLatin1String("light")) return QStringLiteral("Light");
    if (modeName == QLatin1String("dark")) return QStringLiteral("Dark");
    return QStringLiteral("Light/Dark");
}

// Matches parts of the key in any letter case, and the first match wins: a key with both "class"
// and "hour" takes the class blue. Unknown keys get the last colour.
QColor activityColor(const QString &key, bool dark)
{
    const QString lower = key.toLower();
    // "present" comes first: a key about present classes takes the presence green.
    const QColor colour = lower.contains(QLatin1String("present")) ? QColor(0x1E7A47)
        : lower.contains(QLatin1String("class"))                   ? QColor(0x2D6BD4)
        : lower.contains(QLatin1String("streak"))                  ? QColor(0xD62828)
        : lower.contains(QLatin1String("hour"))                    ? QColor(0x1B8680)
                                                                   : QColor(0x5A3FC0);
    if (!dark) return colour;
    // Moves a channel 30% of the way to white for dark backgrounds; adding 0.5 rounds, since int()
    // cuts off. 214 gives 214 + 12.3 + 0.5 = 226.8, so 226.
    const auto mix = [](int channel) { return int(channel + (255 - channel) * 0.3 + 0.5); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

QString fullName(const QString &firstName, const QString &lastName)
{
    // The outer trim removes the joining space when either name is empty; two empty names give an
    // empty string.
    return (firstName.trimmed() + u' ' + lastName.trimmed()).trimmed();
}

} // namespace profile_texts
