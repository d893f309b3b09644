/*
 * Records a push that arrived in the background and then decides whether the program shows it
 * itself. handleBackgroundPush narrows the cases down one by one and passes what remains to
 * showPushNotification, which joins content, channel, buttons and payload into one
 * LocalNotification for the notifier. Message and data are taken by value because both functions
 * are coroutines.
 */
#include "utils/notifications/background_push.h"

#include "analytics/app_events.h"
#include "utils/notifications/notification_cta.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace notifications {

namespace {

// An absent key gives no value, whereas a key that holds an empty text gives that empty text, so
// the recorded event keeps the two apart.
std::optional<QString> dataText(const QVariantMap &data, const QString &key)
{
    if (!data.contains(key)) return std::nullopt;
    return data.value(key).toString();
}

} // namespace

QCoro::Task<bool> handleBackgroundPush(PushMessage message, DesktopNotifier &notifier)
{
    // The notifier is only a reference and may be destroyed during a co_await; this pointer then
    // turns null and is tested before the next use.
    const QPointer<DesktopNotifier> alive(&notifier);
    LoggingManager::logDebug(QStringLiteral("Background push %1, timer: %2")
                                 .arg(message.messageId.value_or(QStringLiteral("(no id)")),
                                      dataText(message.data, QStringLiteral("type")) == QLatin1String("timer")
                                          ? QStringLiteral("yes")
                                          : QStringLiteral("no")));
    co_await AppEvents::notificationReceivedInBackground(
        message.messageId, dataText(message.data, QStringLiteral("openPage")),
        message.notification ? message.notification->title : std::nullopt);

    // A message with a notification part is shown by the system itself.
    if (message.notification) co_return false;
    if (parseRequestedActions(message.data).isEmpty()) co_return false;
    const std::optional<NotificationContent> content = NotificationContent::from(message);
    if (!content || !alive) co_return false;
    // False when no notification server answers. The pointer is read after the wait has ended, so
    // it also covers a notifier destroyed meanwhile.
    if (!co_await initializeLocalNotifications(notifier) || !alive) co_return false;
    co_return (co_await showPushNotification(*content, message.data, notifier)).has_value();
}

QCoro::Task<std::optional<uint>> showPushNotification(NotificationContent content, QVariantMap data,
                                                      DesktopNotifier &notifier)
{
    LocalNotification notification;
    notification.content = content;
    notification.channel = resolveNotificationChannel(data, content.title);
    notification.buttons = buildAndroidActions(parseRequestedActions(data), data);
    // The whole data map travels along as compact JSON, so the response to a tap carries it back.
    notification.payload =
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact));
    co_return co_await notifier.show(std::move(notification));
}

} // namespace notifications
