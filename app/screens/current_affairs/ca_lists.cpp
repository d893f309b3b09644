/*
 * Turns typed text into a date or month to search for, and dates into short English titles. The
 * parser lets each piece of the query fill a year, month or day slot, then settles a missing year
 * against the day passed in as today. Whatever depends on today takes it as an argument instead of
 * reading the clock.
 */
#include "screens/current_affairs/ca_lists.h"

#include <QLocale>
#include <QRegularExpression>

std::optional<CaVideoSearch> caParseVideoSearch(const QString &query, QDate today)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,./-]+"));
    static const QStringList months = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                       QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                       QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    std::optional<int> year, month, day;
    // A later piece replaces an earlier one of its kind: "5 6 Mar" leaves day 6.
    for (const QString &piece : query.toLower().split(separators, Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int value = piece.toInt(&isNumber);
        if (isNumber) {
            if (piece.size() == 4) year = value;
            else if (value >= 1 && value <= 31) day = value;
            continue;
        }
        if (piece.size() < 3) continue;
        // The first three letters decide, so "march" and "mar" both give index 2, month 3.
        const int index = int(months.indexOf(piece.left(3)));
        if (index >= 0) month = index + 1;
    }
    if (!month) return std::nullopt;
    int y = year.value_or(today.year());
    if (!day) {
        // With today 10 Mar 2025, "Aug" would start on 1 Aug 2025, which is still to come, so it
        // becomes August 2024; "Mar" has begun and stays in 2025.
        if (!year && QDate(y, *month, 1) > today) --y;
        // The calendar has no year 0: "0000" names no month to search.
        const QDate first(y, *month, 1);
        if (!first.isValid()) return std::nullopt;
        return CaVideoSearch{std::nullopt, first};
    }
    QDate date(y, *month, *day);
    if (!date.isValid()) return std::nullopt;
    if (!year && date > today) {
        // The same day of an earlier year; 29 February only comes in a leap
        // year, so it is the last one before this year's.
        do {
            --y;
            date = QDate(y, *month, *day);
        } while (!date.isValid());
    }
    return CaVideoSearch{date, std::nullopt};
}

QString caEnglishDate(QDate date, const QString &pattern) { return QLocale(QLocale::English).toString(date, pattern); }

namespace {
QString dayMonth(QDate date) { return caEnglishDate(date, QStringLiteral("d MMM")); }
} // namespace

QString caDayTitle(QDate date, QDate today)
{
    if (date == today) return QStringLiteral("Today · ") + dayMonth(date);
    if (date == today.addDays(-1)) return QStringLiteral("Yesterday · ") + dayMonth(date);
    return dayMonth(date);
}

QString caQuizTitle(QDate date, QDate today)
{
    if (date == today) return QStringLiteral("Today's quiz");
    if (date == today.addDays(-1)) return QStringLiteral("Yesterday's quiz");
    return dayMonth(date) + QStringLiteral(" quiz");
}
