#pragma once

#include "utils/notifications/desktop_notifier.h"
#include "utils/notifications/notification_content.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace notifications {

// A push message that arrived while the program was in the background: it is
// recorded, and a data-only message that asks for actions is shown by the
// program itself. True when a notification was shown.
QCoro::Task<bool> handleBackgroundPush(PushMessage message, DesktopNotifier &notifier);

// Shows one notification of a message's content, with its channel and buttons.
QCoro::Task<std::optional<uint>> showPushNotification(NotificationContent content, QVariantMap data,
                                                      DesktopNotifier &notifier);

} // namespace notifications
