/*
 * Gives QML access to the shared helpers of Utils. Most methods pass straight through; the others
 * adapt types at the border, turning a caught JavaScript value into a C++ exception, an absent
 * result into an empty string or an invalid colour, and a QML number into a whole one. The object
 * keeps no state between calls, and opening the store page may go on after its method has
 * returned.
 */
#include "utils/qml/utils_qml.h"

#include "network/failures.h"
#include "utils/format/date_time_extensions.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"
#include "utils/utils.h"

#include <QJSEngine>

// The QML engine takes ownership of the new object; with no state to share, each engine can have
// its own.
UtilsQml *UtilsQml::create(QQmlEngine *, QJSEngine *) { return new UtilsQml(); }

QString UtilsQml::showToast(const QString &text) { return Utils::showToast(text); }

void UtilsQml::handleErrors(const QJSValue &error, QObject *context)
{
    if (!ToastController::isMounted(context)) return;
    // Only a JavaScript string becomes a TextFailure; an Error object, null or undefined goes in
    // as a runtime_error carrying its string form.
    std::exception_ptr failure = error.isString()
        ? std::make_exception_ptr(TextFailure(error.toString()))
        : std::make_exception_ptr(std::runtime_error(error.toString().toStdString()));
    Utils::handleErrors(failure, context);
}

bool UtilsQml::isTable(const QString &text) const { return Utils::isTable(text); }
QString UtilsQml::parseHtmlString(const QString &html) const { return Utils::parseHtmlString(html); }
QString UtilsQml::removeWebTextChar(const QString &text) const { return Utils::removeWebTextChar(text); }
bool UtilsQml::isHindi(const QString &language) const { return Utils::isHindi(language); }
bool UtilsQml::checkIsEmail(const QString &text) const { return Utils::checkIsEmail(text); }
QString UtilsQml::normaliseIndianMobile(const QString &text) const
{
    return Utils::normaliseIndianMobile(text).value_or(QString());
}
QString UtilsQml::getNameChar(const QString &name) const { return Utils::getNameChar(name); }
QString UtilsQml::displayTimeAgoFromTimestampDT(const QDateTime &time) const
{
    return Utils::displayTimeAgoFromTimestampDT(time);
}
QString UtilsQml::formatCompactDuration(double seconds) const { return Utils::formatCompactDuration(seconds); }
QString UtilsQml::formatHoursMinutes(double seconds) const { return Utils::formatHoursMinutes(seconds); }
QColor UtilsQml::hexStringToColor(const QString &text) const { return Utils::hexStringToColor(text).value_or(QColor()); }
// Halves round away from zero before grouping: 2.5 becomes 3 and -2.5 becomes -3.
QString UtilsQml::groupIndian(double value) const { return Utils::groupIndian(qint64(std::llround(value))); }
QString UtilsQml::formatIst(const QDateTime &value, const QString &pattern) const
{
    // Converting to UTC first gives asIst the same instant whatever zone the value came in.
    return DateTimeExtensions::format(DateTimeExtensions::asIst(value.toUTC()), pattern);
}

void UtilsQml::shareCourse(const QString &courseId, const QString &courseTitle)
{
    Utils::shareCourse(courseId, courseTitle);
}

void UtilsQml::sharePracticeBatch(const QString &studyPlanId, const QString &studyPlanTitle)
{
    Utils::sharePracticeBatch(studyPlanId, studyPlanTitle);
}

QString UtilsQml::appLogo(bool dark) const
{
    return QStringLiteral("qrc:/") + (dark ? AppImageLinks::darkLogo() : AppImageLinks::lightLogo());
}

void UtilsQml::openStorePage()
{
    // The lambda is a temporary, so captures would be gone once the coroutine suspends; a
    // parameter is copied into the coroutine's frame. Nothing awaits the task, so failures have to
    // be caught inside it.
    [](UtilsQml *) -> QCoro::Task<void> {
        try {
            const QString link = co_await Utils::getAppUrl();
            LinkLauncher::instance().launch(QUrl(link), true);
        } catch (const std::exception &e) {
            LoggingManager::logDebug(QStringLiteral("Could not open the store page: ") + QString::fromUtf8(e.what()));
        }
    }(this);
}

#include "moc_utils_qml.cpp"
