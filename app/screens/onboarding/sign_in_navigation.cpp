#include "screens/onboarding/sign_in_navigation.h"

#include "core/router/app_router.h"
#include "core/router/route_args.h"
#include "core/router/screen_registry.h"
#include "network/network_clock.h"
#include "utils/logging/logging_manager.h"

#include <QUrl>

namespace sign_in_navigation {

namespace {

std::optional<PageRouteInfo> recordOf(const QString &route, const QVariantMap &arguments)
{
    const PageInfo *page = route_pages::byName(route);
    std::optional<PageRouteInfo> record = page ? page->fromProperties(arguments, {}) : std::nullopt;
    if (!record) LoggingManager::logError(QStringLiteral("Sign-in cannot open %1").arg(route));
    return record;
}

std::shared_ptr<NetworkClock> &clockSlot()
{
    static std::shared_ptr<NetworkClock> slot;
    return slot;
}

} // namespace

bool replaceAllWith(const QString &route, const QVariantMap &arguments)
{
    const std::optional<PageRouteInfo> record = recordOf(route, arguments);
    return record && AppRouter::instance().replaceAll({*record});
}

bool push(const QString &route, const QVariantMap &arguments)
{
    const std::optional<PageRouteInfo> record = recordOf(route, arguments);
    return record && AppRouter::instance().push(*record);
}

bool replaceWith(const QString &route, const QVariantMap &arguments)
{
    const std::optional<PageRouteInfo> record = recordOf(route, arguments);
    return record && AppRouter::instance().replace(*record);
}

bool pushPlain(const QString &screen, const QVariantMap &properties)
{
    return AppRouter::instance().pushPlainPage(screen, properties);
}

bool pop()
{
    return AppRouter::instance().pop();
}

std::shared_ptr<NetworkClock> clock()
{
    const std::shared_ptr<NetworkClock> &set = clockSlot();
    return set ? set : NetworkClock::system();
}

void setClock(std::shared_ptr<NetworkClock> clock)
{
    clockSlot() = std::move(clock);
}

void registerScreens() { ScreenRegistry::instance().registerRecordedScreens(); }

namespace {
// The screens are known as soon as the library is loaded.
const bool registered = (registerScreens(), true);
} // namespace

} // namespace sign_in_navigation
