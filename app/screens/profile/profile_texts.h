#pragma once

#include "response/profile/timetable_records.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The profile page's own wordings, kept apart from its state so that each
// rule can be read and tried on its own.
namespace profile_texts {

// "5 March 2024 at 3:07 pm" in local time; empty when the text is no date.
QString joinedLabel(const QString &joinedAt);
// "A · B", or the first two and " · +N" for the others.
QString identityExams(const QStringList &names);
// "2 live now · 3 more scheduled · 1 ended", "1 class earlier today", "No classes today".
QString todayClassesLine(const TodayClassCounts &counts);
QString questionsLabel(qint64 count);
// "1 day streak", "2 days streak".
QString streakLabel(int days);
// "2025-03" gives "Mar 2025"; anything else stays as it is.
QString monthLabel(const QString &month);
// The Appearance tile's subtitle of a stored mode: "Light/Dark", "Light", "Dark".
QString themeModeSubtitle(const QString &modeName);
// The colour of an activity page by its key, mixed 30 % towards white in a dark theme.
QColor activityColor(const QString &key, bool dark);
// The full name: first and last name, each trimmed, one blank between.
QString fullName(const QString &firstName, const QString &lastName);

} // namespace profile_texts
