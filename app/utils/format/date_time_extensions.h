#pragma once

#include <QDateTime>
#include <QString>

// Dates shown and scheduled in India Standard Time whatever the device's zone.
namespace DateTimeExtensions {

// The India Standard Time view of a value. A UTC value is shifted by
// +5:30, and so is a value with its own offset, taken to UTC first. A local
// value's wall-clock reading is taken as a UTC reading first (so a local
// 10:00 reads 15:30 on every device). The result is UTC,
// so format() prints India Standard Time. Callers holding a real instant
// (the current time) convert it to UTC before asking.
QDateTime asIst(const QDateTime &value);

// The value's own calendar fields, formatted with a CLDR date pattern
// ("d MMM yyyy", "hh:mm a", "dd MMM 'at' hh:mm a" ...) in English (US).
QString format(const QDateTime &value, const QString &pattern);

// The value converted to the device's local time zone, then formatted.
QString formatInLocal(const QDateTime &value, const QString &pattern);

} // namespace DateTimeExtensions

// CLDR date-pattern formatting in the English (United States) conventions:
// y yy yyyy, M MM MMM MMMM (and L), d dd, E EEE EEEE, h hh H HH k K, m mm,
// s ss, S.. (fraction), a, and literal text in single quotes ('' is a quote).
QString formatCldrPattern(const QDate &date, const QTime &time, const QString &pattern);
