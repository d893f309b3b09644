#pragma once

#include "utils/json/ordered_json.h"
#include "model/user/user_models.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

// The size of the window's first view as the windowing layer reports it.
struct ViewMetrics {
    double physicalWidth = 0;
    double physicalHeight = 0;
    double devicePixelRatio = 1;
};

// Tells the service which screen the signed-in user works on ("save-user-track"):
// the user's id and contacts, the logical size of the window, its pixel ratio
// and the platform. Sent at start and after each sign-in or sign-up; a failed
// report is logged and not repeated.
class DeviceInfoReporter {
public:
    // Posts the report; true when the service's envelope says 200. The
    // onboarding repository installs its saveDeviceInfo here; until then the
    // report goes straight to the shared client.
    using Sender = std::function<QCoro::Task<bool>(QJsonObject report)>;
    using MetricsSource = std::function<ViewMetrics()>;

    // Starts the report and returns at once.
    static void report();
    // The report itself; never fails.
    static QCoro::Task<> reportNow();

    // Keys in the service's order: user_id, email, mobile, deviceWidth,
    // deviceHeight, devicePixelRatio, aspectRatio, customer_id, deviceType.
    static OrderedJsonObject buildReport(const std::optional<UserDetailsData> &user, const ViewMetrics &metrics);
    // The platform's part of the report: "deviceType".
    static OrderedJsonObject platformDeviceDetails();
    // The shortest text that reads back as the same number, ".0" after whole
    // numbers (480 -> "480.0").
    static QString decimalText(double value);
    // The main window, else the primary screen.
    static ViewMetrics firstViewMetrics();

    // Null restores the defaults. Return the previous one.
    static Sender setSender(Sender sender);
    static MetricsSource setMetricsSource(MetricsSource source);
};

// The hook for an operating-system tracking-permission prompt. This platform
// has none: the request completes at once and shows nothing.
class AppTracking {
public:
    static QCoro::Task<> requestOnce();
};
