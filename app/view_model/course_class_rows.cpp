/*
 * Supplies what a course's class rows show (progress, start time, title, completion) and carries
 * out the completion toggle. The text and test helpers only read the item. toggleCompletion
 * changes it, and only after the service confirms, while ClassMarking wraps that call to hold the
 * busy state of the row being marked.
 */
#include "view_model/course_class_rows.h"

#include "utils/responsive/responsive.h"

#include "repository/course_repository.h"
#include "utils/format/date_time_extensions.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"
#include "view_model/course_detail_view_model.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace course_class_rows {

// None when the duration is missing or not positive, which also avoids dividing by zero. A missing
// position counts as 0, and one past the end is held at 1.
std::optional<double> watchedFraction(const ClassItem &item)
{
    if (!item.duration || *item.duration <= 0) return std::nullopt;
    return std::clamp(double(item.videoPosition.value_or(0)) / *item.duration, 0.0, 1.0);
}

QString watchedPercent(const ClassItem &item)
{
    // Rounds to the nearest whole number: position 150 of 600 gives 0.25 and "25%". An unknown
    // duration gives an empty text, not "0%".
    const std::optional<double> fraction = watchedFraction(item);
    if (!fraction) return {};
    return QString::number(std::lround(*fraction * 100)) + QLatin1Char('%');
}

QString startText(const ClassItem &item)
{
    if (!item.startDate) return {};
    return DateTimeExtensions::formatInLocal(*item.startDate, QStringLiteral("dd MMM yyyy \u00b7 hh:mm a"));
}

QString plainTitle(const ClassItem &item) { return FormattingUtils::parseHtmlString(item.title).trimmed(); }

bool hasPdf(const ClassItem &item) { return !item.classPdf.isEmpty() || !item.pdfUrl.value_or(QString()).isEmpty(); }

bool isCompleted(const ClassItem &item) { return item.isCompleted || item.isManualCompleted; }

// A class without a start date counts as begun.
bool hasBegun(const ClassItem &item) { return !item.startDate || *item.startDate <= QDateTime::currentDateTime(); }

QString markingText(bool target)
{
    return target ? QStringLiteral("Marking as complete...") : QStringLiteral("Marking as incomplete...");
}

QCoro::Task<> toggleCompletion(QPointer<QObject> context, QString courseId, ClassItemPtr item,
                               std::function<void()> changed, std::function<void()> finished, TellOutcome tell)
{
    if (!item) co_return;
    // Fixed before the request, so the call, the flags and the message agree even if the item
    // changes during the wait.
    const bool target = !isCompleted(*item);
    auto &viewModel = CourseDetailViewModel::getInstance();
    const QString userId = courseOwnUserId();
    bool confirmed = false;
    try {
        auto pending = target ? viewModel.markClassAsComplete(userId, courseId, item->id)
                              : viewModel.markClassAsUnComplete(userId, courseId, item->id);
        confirmed = co_await pending;
    } catch (...) {
        // A thrown error leaves confirmed false, so it ends in the same error message as a
        // refusal.
        LoggingManager::logError(QStringLiteral("Mark class complete/uncomplete failed"), std::current_exception());
    }
    // The callbacks may reach into the context, so none of them runs once it is gone.
    if (!context) co_return;
    // Runs on success and failure alike, before the outcome is told, so the busy state does not
    // outlast the request.
    if (finished) finished();
    if (!tell) {
        tell = [](const QString &kind, const QString &text) {
            const auto shown = kind == QLatin1String("error")     ? ToastController::Kind::Error
                               : kind == QLatin1String("success") ? ToastController::Kind::Success
                                                                  : ToastController::Kind::Info;
            ToastController::instance().show(shown, nullptr, text);
        };
    }
    if (!confirmed) {
        tell(QStringLiteral("error"), QStringLiteral("Couldn't update class. Please try again."));
        co_return;
    }
    // isCompleted() is true if either flag is set, so both are written; clearing one alone could
    // leave the class complete.
    item->isManualCompleted = target;
    item->isCompleted = target;
    if (changed) changed();
    tell(target ? QStringLiteral("success") : QStringLiteral("info"),
         target ? QStringLiteral("Successfully marked as Complete") : QStringLiteral("Successfully marked as UnComplete"));
}

// A non-empty classId means a marking is running, and a second start is ignored until it ends.
void ClassMarking::start(QObject *owner, const QString &courseId, const ClassItemPtr &item,
                         std::function<void()> changed, std::function<void()> notify, TellOutcome tell)
{
    if (!classId.isEmpty() || !item) return;
    // Id and text are set before the toggle starts, because its end clears them; set afterwards,
    // they could stay and block later markings.
    classId = item->id;
    text = markingText(!isCompleted(*item));
    notify();
    // Runs only while `owner`, and with it this marking, lives.
    auto ended = [this, notify] {
        classId.clear();
        text.clear();
        notify();
    };
    toggleCompletion(owner, courseId, item, std::move(changed), std::move(ended), std::move(tell));
}

int sheetPageSize(QSizeF window) { return Responsive::isTablet(window) ? 50 : 20; }

} // namespace course_class_rows
