#include "utils/notifications/push_notification.h"

#include "core/router/route_arg_types.h"
#include "utils/logging/logging_manager.h"

#include <QSysInfo>
#include <memory>

PushNotification::PushNotification() { startPushMessaging(); }

namespace {
std::unique_ptr<PushNotification> &pushInstance()
{
    static std::unique_ptr<PushNotification> instance;
    return instance;
}
} // namespace

PushNotification &PushNotification::getInstance()
{
    auto &instance = pushInstance();
    if (!instance) instance.reset(new PushNotification);
    return *instance;
}

void PushNotification::resetInstance() { pushInstance().reset(); }

void PushNotification::startPushMessaging()
{
    // No push client exists for this desktop, so there is nothing to start
    // and nothing that could fail: the token is none at once, and nobody
    // waiting for it waits long.
#if defined(Q_OS_MACOS)
    const QString system = QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    const QString system = QStringLiteral("Linux");
#else
    const QString system = QSysInfo::prettyProductName();
#endif
    LoggingManager::logInfo(QStringLiteral("PushNotification: push messaging set-up skipped on %1").arg(system));
    m_token.set(std::nullopt);
}

QCoro::Task<std::optional<QString>> PushNotification::token()
{
    if (m_source) co_return co_await m_source();
    co_return co_await m_token;
}

PushNotification::TokenSource PushNotification::setTokenSource(TokenSource source)
{
    return std::exchange(m_source, std::move(source));
}

IntNotifier &PushNotification::receivedRevision()
{
    static IntNotifier revision;
    return revision;
}
