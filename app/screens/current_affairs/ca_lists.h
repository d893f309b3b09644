#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// What a typed search of the video list names: one date, or one month (its
// first day). Never both.
struct CaVideoSearch {
    std::optional<QDate> date;
    std::optional<QDate> month;
    bool operator==(const CaVideoSearch &) const = default;
};

// Reads "15 Sep", "5/jan/2023", "August", "2024 march"; none when no month
// name is given or the day does not exist. Without a year, a date or month
// after today means the last one before it.
std::optional<CaVideoSearch> caParseVideoSearch(const QString &query, QDate today);

// A date in English month and day names ("d MMM yyyy" gives "5 Mar 2025").
QString caEnglishDate(QDate date, const QString &pattern);

// "Today · 5 Mar", "Yesterday · 4 Mar", "3 Mar".
QString caDayTitle(QDate date, QDate today);
// "Today's quiz", "Yesterday's quiz", "3 Mar quiz".
QString caQuizTitle(QDate date, QDate today);

// Consecutive items of one month, in order: (first day of the month, items).
template <typename T>
QList<std::pair<QDate, QList<T>>> caByMonth(const QList<T> &items, const std::function<QDate(const T &)> &dateOf)
{
    QList<std::pair<QDate, QList<T>>> groups;
    for (const T &item : items) {
        const QDate d = dateOf(item);
        if (!groups.isEmpty() && groups.last().first.year() == d.year() && groups.last().first.month() == d.month())
            groups.last().second.append(item);
        else
            groups.append({QDate(d.year(), d.month(), 1), {item}});
    }
    return groups;
}
