#include "utils/notifications/push_notification.h"

#include "utils/logging/logging_manager.h"

namespace {

QCoro::Task<std::optional<QString>> desktopToken()
{
    co_return std::nullopt;
}

} // namespace

PushNotification::PushNotification()
{
    LoggingManager::logDebug(QStringLiteral("PushNotification: no push messaging on this desktop"));
}

PushNotification &PushNotification::getInstance()
{
    static PushNotification instance;
    return instance;
}

QCoro::Task<std::optional<QString>> PushNotification::token()
{
    return m_source ? m_source() : desktopToken();
}

PushNotification::TokenSource PushNotification::setTokenSource(TokenSource source)
{
    return std::exchange(m_source, std::move(source));
}
