#pragma once

#include "utils/navigation/pages.h"
#include "utils/notifications/notification_data.h"
#include "utils/notifications/notification_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

class Clock;

// What a tapped notification, or one of its buttons, opens: a link, a page
// of the program, or a call; and the reports of opens and clicks.
namespace notifications {

// A tapped notification (its body, or a button when `actionId` is given).
// The same response again within 10 s of the last one is ignored.
void onNotificationResponse(const NotificationResponse &response);
void onNotificationResponse(const NotificationResponse &response, const Clock &clock);
// A tap the system delivered while the program was not running: only logged.
void onBackgroundNotificationResponse(const NotificationResponse &response);
void handleNotificationAction(const QString &actionId, const QVariantMap &payload);

// True when the response is new: never seen, or last seen more than 10 s ago.
// Every call, a repeat too, stores its time, so taps less than 10 s apart
// keep being ignored.
bool markHandled(const NotificationResponse &response, const Clock &clock);
// A fresh process's table (tests).
void forgetHandledResponses();

// Opens the payload's link, else its page (Course when it names none), and
// records the tap under `eventRoute`, else the link or the page's name.
void openNotificationTarget(const QVariantMap &payload, const std::optional<QString> &eventRoute = std::nullopt);
// True when the payload holds a usable link, whether or not it could open.
// The product's own links open inside the program, and are dropped while the
// splash is up; others go to the desktop.
bool openNotificationLink(const QVariantMap &payload);
// The payload's link: trimmed; without a scheme an https address. Only
// http and https addresses with a host, mailto and tel are usable; others
// are logged without their query.
std::optional<QUrl> notificationLinkUri(const QVariantMap &payload);
// Whether notificationLinkUri would take this link; nothing is logged.
bool isUsableLink(const QString &text);
// Opens the page now, or keeps it for the splash to open after a signed-in start.
void navigateOrDefer(Pages page, const QVariantMap &payload);

// The open and click reports: only for a payload with a notification id and
// while a student is signed in; they never fail.
QCoro::Task<> trackNotificationOpen(QVariantMap payload);
QCoro::Task<> trackNotificationClick(QVariantMap payload, QString action);

// What this needs of the analytics above it; installed by the composition root.
struct Hooks {
    std::function<void(const QString &route)> notificationClicked;
};
Hooks &hooks();

} // namespace notifications

// What an in-app notification of the centre offers and opens.
class NotificationRedirectHelper {
public:
    // The action text, or none when the notification offers nothing.
    static std::optional<QString> getActionLabel(const NotificationData &notification);
    static bool hasAction(const NotificationData &notification) { return getActionLabel(notification).has_value(); }
    // Whether execute would open something.
    static bool canRedirect(const NotificationData &notification);
    static void execute(const NotificationData &notification);
};
