#pragma once

#include "response/progress_report/progress_report_records.h"

#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

// The progress report's layout against the window: content up to 1800 wide,
// centred, with at least 16 on each side; wide from 720.
struct ProgressLayout {
    static constexpr double wideFrom = 720;
    static bool isWide(double windowWidth) { return windowWidth >= wideFrom; }
    static double sideInset(double windowWidth);
    static double contentWidth(double windowWidth) { return windowWidth - 2 * sideInset(windowWidth); }
    // Course columns: 1 when narrow, else floor(contentWidth / 420) in 1..3.
    static int courseColumns(double windowWidth);
};

// Numbers as the report prints them.
namespace ProgressText {
// Rounded to n places, exactly n digits after the point (45 → "45.00").
QString fixed(double value, int decimals);
// The correct share: one decimal below 10, none from 10 (7.5%, 46%).
QString share(double percent);
// The "Accuracy" of a grade badge: no decimals when whole, else one.
QString accuracy(double percent);
// A number as the service sent it: 100 as 100, 99.5 as 99.5.
QString asSent(double value);
} // namespace ProgressText

// The user header's derived texts.
namespace ProgressHeader {
// First letters of the first two words by user-perceived character; "S"
// for an empty name and for "Student".
QString initials(const QString &name);
// "Today at 09:07", "Yesterday at 23:30", "Mar 5, 09:07"; empty when the
// text is absent or no date-time.
QString lastLoginPhrase(const std::optional<QString> &text, const QDateTime &now);
// "A".."E", or "—" without an accuracy.
QString grade(std::optional<double> accuracy);
} // namespace ProgressHeader

// The score-by-type chart, as plain geometry.
namespace TypeScoreChart {
QString prettyType(const std::optional<QString> &type);
double niceInterval(double x);
// The nice step after `step` (2 → 2.5, 5 → 10).
double nextNiceStep(double step);

struct Axis {
    double step = 1;
    double minY = 0;
    double maxY = 0;
    bool operator==(const Axis &) const = default;
};
// The most steps one range holds before the step widens: beyond it a
// range of a few thousand from a small spread would draw a grid line for
// every step.
inline constexpr int maxSteps = 50;
// Scores beyond a trillion either way are drawn at it: the span of two
// scores near the largest double is no number, and no axis could hold it.
inline constexpr double valueLimit = 1e12;
double drawnValue(double value);
Axis axisFor(const QList<double> &values);
// The value title of a grid line: whole, else one decimal (0.25 → "0.3").
QString valueTitle(double value);

inline constexpr double axisWidth = 44;
inline constexpr double plotHeight = 164;
inline constexpr double barWidth = 26;
double labelAreaHeight(const QList<QSizeF> &sizes);
double leftOverhang(const QList<QSizeF> &sizes, double width);
// The slot of one bar: (W − overhang − 44) / n in 24..72.
double slotWidth(int count, double overhang, double width);
} // namespace TypeScoreChart

// Courses the student has started: views ≥ 1 or any last-watched text,
// busiest first, then newest.
QList<ProgressCourseItem> coursesInProgress(const QList<ProgressCourseItem> &enrolled);
// The four newest by last-watched text; empty texts never count.
QList<ProgressCourseItem> recentCourses(const QList<ProgressCourseItem> &enrolled);
// "12 views · 4 videos · 3 days ago", "Not started".
QString courseSubtitle(const ProgressCourseItem &course, const QDateTime &now);
