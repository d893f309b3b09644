/*
 * Builds a report of the signed-in user and the window size and posts it. reportNow() waits for
 * the stored user, stops quietly when nobody is signed in or the device is offline, then measures,
 * builds and sends. The sender and the metrics source are process-wide hooks held in
 * function-local statics; while one is empty, postReport() or firstViewMetrics() does its work.
 */
#include "analytics/device_report.h"

#include "analytics/analytics_environment.h"
#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

DeviceInfoReporter::Sender &sender()
{
    static DeviceInfoReporter::Sender current;
    return current;
}

DeviceInfoReporter::MetricsSource &metricsSource()
{
    static DeviceInfoReporter::MetricsSource current;
    return current;
}

// Written by hand so that the keys reach the service in the report's order.
QCoro::Task<bool> postReport(OrderedJsonObject report)
{
    auto posting = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("save-user-track"), report.toJson());
    const QJsonObject answer = co_await posting;
    // An answer with no numeric "state" reads as -1 and so counts as refused.
    co_return answer.value(QStringLiteral("state")).toInt(-1) == 200;
}

// Without a precision argument std::to_chars writes the fewest digits that read back as the same
// double. 64 characters are enough because decimalText() uses the fixed form only from 1e-6 up to
// below 1e21. The text has no terminating null, so its length comes from result.ptr.
QString shortest(double value, std::chars_format format)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, format);
    return QString::fromLatin1(text, result.ptr - text);
}

} // namespace

void DeviceInfoReporter::report()
{
    // A QCoro task starts at once and runs on after its Task object is gone, so dropping it here
    // does not cancel the report. No caller sees the outcome, which is why reportNow() has to
    // catch everything itself.
    auto running = reportNow();
    Q_UNUSED(running);
}

QCoro::Task<> DeviceInfoReporter::reportNow()
{
    try {
        UserDataHelper &users = UserDataHelper::getInstance();
        auto loading = users.loaded();
        // The user is read from storage asynchronously; asking isUserLoggedIn() before this has
        // finished could miss a signed-in user.
        co_await loading;
        if (!users.isUserLoggedIn()) co_return;
        auto checking = AnalyticsEnvironment::isInternet();
        const bool online = co_await checking;
        if (!online) co_return;
        const ViewMetrics metrics = metricsSource() ? metricsSource()() : firstViewMetrics();
        const OrderedJsonObject body = buildReport(UserDataHelper::getInstance().user(), metrics);
        if (sender()) {
            auto sending = sender()(body.toJsonObject());
            co_await sending;
        } else {
            auto sending = postReport(body);
            co_await sending;
        }
    } catch (...) {
        LoggingManager::logError(LogArea::analytics, QStringLiteral("DeviceInfoReporter.report error"), std::current_exception());
    }
}

OrderedJsonObject DeviceInfoReporter::buildReport(const std::optional<UserDetailsData> &user,
                                                  const ViewMetrics &metrics)
{
    // Physical pixels divided by the ratio give the logical size: 1920 x 1080 at 1.5 is reported
    // as "1280.0" and "720.0".
    const double width = metrics.physicalWidth / metrics.devicePixelRatio;
    const double height = metrics.physicalHeight / metrics.devicePixelRatio;
    OrderedJsonObject report;
    // Without a user the contact fields keep their keys and carry an empty text or 0.
    report.insert(QStringLiteral("user_id"), user ? user->userId : QString());
    report.insert(QStringLiteral("email"), user ? user->email : QString());
    report.insert(QStringLiteral("mobile"), user ? user->mobile : qint64(0));
    report.insert(QStringLiteral("deviceWidth"), decimalText(width));
    report.insert(QStringLiteral("deviceHeight"), decimalText(height));
    report.insert(QStringLiteral("devicePixelRatio"), decimalText(metrics.devicePixelRatio));
    report.insert(QStringLiteral("aspectRatio"), decimalText(width / height));
    report.insert(QStringLiteral("customer_id"), Settings::customerIdNumber());
    const OrderedJsonObject platform = platformDeviceDetails();
    for (const QString &key : platform.keys()) report.insert(key, platform.value(key));
    return report;
}

OrderedJsonObject DeviceInfoReporter::platformDeviceDetails()
{
    OrderedJsonObject details;
    details.insert(QStringLiteral("deviceType"), Settings::platformKey());
    return details;
}

QString DeviceInfoReporter::decimalText(double value)
{
    // std::to_chars would write "nan" and "inf", so these values get their texts here. A zero
    // height leads here through the aspect ratio.
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double magnitude = std::fabs(value);
    // Very large and very small numbers are written with an exponent.
    if (magnitude >= 1e21 || (magnitude != 0 && magnitude < 1e-6))
        return shortest(value, std::chars_format::scientific);
    QString text = shortest(value, std::chars_format::fixed);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

ViewMetrics DeviceInfoReporter::firstViewMetrics()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows) {
        if (!window->isVisible()) continue;
        const double ratio = window->devicePixelRatio();
        // Qt gives the window size in logical pixels, while ViewMetrics holds physical ones, so it
        // is multiplied here and buildReport() divides it back.
        return {window->width() * ratio, window->height() * ratio, ratio};
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Ends the report: reportNow() catches this and logs it.
    if (!screen) throw std::runtime_error("No window or screen to measure");
    const double ratio = screen->devicePixelRatio();
    return {screen->size().width() * ratio, screen->size().height() * ratio, ratio};
}

DeviceInfoReporter::Sender DeviceInfoReporter::setSender(Sender newSender)
{
    // Handing back the previous hook lets a caller put it back later.
    return std::exchange(sender(), std::move(newSender));
}

DeviceInfoReporter::MetricsSource DeviceInfoReporter::setMetricsSource(MetricsSource source)
{
    return std::exchange(metricsSource(), std::move(source));
}

QCoro::Task<> AppTracking::requestOnce() { co_return; }
