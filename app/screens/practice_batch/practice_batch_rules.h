#pragma once

#include "response/practice/practice_batch_records.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QRect>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The rules of a study plan's schedule that do not depend on a screen.
namespace practice_batch_rules {

// Whole 24-hour days from start to end, cut toward zero, plus one; none
// when the end lies before the start.
int dayCount(const QDateTime &start, const QDateTime &end);
// The day a plan opens on: its first day before it starts, its last day
// after it ended, else today.
QDate selectedDay(const QDateTime &start, const QDateTime &end, const QDateTime &now);
// The local date a row opens on, when that is after `today`.
std::optional<QDate> opensOn(const PracticeBatchScheduleListItem &row, const QDate &today);
// A finished test may be taken again: paused or already open, and fewer
// attempts made than allowed (texts that are no whole number count as 0).
bool retryOffered(const BatchItemMetadata &metadata, const std::optional<QDate> &opensOn);
// "All" followed by each subject tag once, in order of first appearance.
QStringList subjectsOf(const QList<PracticeBatchScheduleListItem> &rows);
// Columns of rows for an available width: one below 720 px, else from 2 to 4.
int rowColumns(double width);
// Columns of the study-plan cards: one below 720 px of window, else 2 or 3.
int planColumns(double windowWidth, double availableWidth);
// A daily test's card lays its picture, text and button in one row from
// this card width on.
bool dailyCardWide(double cardWidth);
// The tags a daily test's card shows: trimmed, blank ones left out, the
// first `kShownTagsAtMost` only, so a series sent with hundreds of tags
// still gets a card of a line or two.
inline constexpr int kShownTagsAtMost = 6;
QStringList shownTags(const QStringList &tags);
// The toast when a live test's solutions or analysis are not open yet; none
// when they are.
std::optional<QString> resultsNotOut(const BatchItemMetadata &metadata, const QString &label, const QDateTime &now);

// A plan's description as the overview shows it: sizes in percent go;
// a description with a table gets its table (wider than 200 px) at 270 px,
// a large picture from `uploadPrefix` at 200 by 120, the editor's large
// spans at 11 px, and a style for its paragraphs and cells.
QString overviewHtml(const QString &description, const QString &uploadPrefix);

// A leaderboard number: whole when it has no fraction, else one decimal.
QString leaderboardNumber(double value);
// "1 student", "1,23,456 students".
QString studentsText(qint64 count);

// The colour of a button drawn over `area` of a banner picture: black at
// 87 % over a light part (brightness above 0.45), white otherwise.
QColor toneOver(const QImage &image, const QRect &area);
// The page's left pane from 900 px of window: 32 % of it, 340 to 440 px.
double leftPaneWidth(double windowWidth);

// What a row shows, for the screens: number, plain title and description,
// meta line, trailing action and the actions of a finished test.
QVariantMap rowView(const PracticeBatchScheduleListItem &row, int position, bool dailyMode, const QDateTime &now);

} // namespace practice_batch_rules
