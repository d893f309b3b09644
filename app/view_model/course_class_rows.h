#pragma once

#include "response/course_content/class_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <functional>
#include <optional>

// What the course sheets show of one class row, read the way the course
// page reads its own rows.
namespace course_class_rows {

// The watched share of the class, 0..1; none without a known length.
std::optional<double> watchedFraction(const ClassItem &item);
// The share as a whole percentage ("42%"); empty without a known length.
QString watchedPercent(const ClassItem &item);
// The start in local time ("05 Mar 2025 · 09:30 AM"); empty without one.
QString startText(const ClassItem &item);
// The title without its markup.
QString plainTitle(const ClassItem &item);
bool hasPdf(const ClassItem &item);
bool isCompleted(const ClassItem &item);

// A class that has not begun cannot be rated yet.
bool hasBegun(const ClassItem &item);

// Says the outcome of a marking: kind "success", "info" or "error", and the text.
using TellOutcome = std::function<void(const QString &kind, const QString &text)>;

// Marks the class complete when it is not, not complete when it is, through
// the open course. A confirmed change sets both flags on the record, runs
// `changed` and says so; a refusal or failure says "Couldn't update class.
// Please try again." and changes nothing. `finished` runs first once the
// answer is in, whatever it is. Nothing is said or run once `context` is gone.
// The outcome is said in a toast unless `tell` is given.
QCoro::Task<> toggleCompletion(QPointer<QObject> context, QString courseId, ClassItemPtr item,
                               std::function<void()> changed, std::function<void()> finished = {},
                               TellOutcome tell = {});

// The blocking dialog's text while a class is marked.
QString markingText(bool target);

// One class marked at a time by its owner: the class and the dialog's text
// while the change runs.
struct ClassMarking {
    QString classId;
    QString text;
    // Starts the change of `item` unless one is under way; `notify` runs when
    // the marking starts and when it ends, `changed` after a confirmed change.
    // Both run only while `owner` lives, which holds this marking.
    void start(QObject *owner, const QString &courseId, const ClassItemPtr &item, std::function<void()> changed,
               std::function<void()> notify, TellOutcome tell = {});
};

// Rows a page of the course's class sheets ask for: 50 on a window whose
// shorter side is at least 600 px, else 20. The window's, not the sheet's.
int sheetPageSize(QSizeF window);

} // namespace course_class_rows
