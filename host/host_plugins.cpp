#include "host_plugins.h"

#include "core/channels/method_channel.h"
#include "core/channels/plugin_registry.h"
#include "generated_plugin_registrant.h"
#include "hls_download/hls_download_manager.h"
#include "utils/app_info/app_facts.h"
#include "utils/connectivity/connectivity.h"
#include "utils/links/link_launcher.h"

namespace host_plugins {

namespace {

ChannelNotImplemented unknownMethod(const char *channel, const QString &method)
{
    return ChannelNotImplemented(QString::fromLatin1(channel) + QLatin1Char('.') + method);
}

std::optional<QUrl> urlArgument(const QVariant &arguments)
{
    const QVariant value = arguments.toMap().value(QStringLiteral("url"));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
    return url;
}

} // namespace

void registerPackageInfo(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("package_info"), [](const QString &method, const QVariant &) -> QCoro::Task<QVariant> {
            if (method != QLatin1String("getAll")) throw unknownMethod("package_info", method);
            QVariantMap info;
            info.insert(QStringLiteral("appName"), co_await AppFactsUtils::getAppName());
            info.insert(QStringLiteral("version"), co_await AppFactsUtils::getAppVersion());
            info.insert(QStringLiteral("packageName"), co_await AppFactsUtils::getPackageName());
            co_return info;
        });
}

void registerUrlLauncher(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("url_launcher"), [](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            const bool launch = method == QLatin1String("launch");
            if (!launch && method != QLatin1String("canLaunch")) throw unknownMethod("url_launcher", method);
            const std::optional<QUrl> url = urlArgument(arguments);
            if (!url) throw ChannelError(QStringLiteral("INVALID_ARG"), QStringLiteral("url is required"));
            // Never a local file or a program: only what the desktop opens as a link.
            static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                                QStringLiteral("tel"), QStringLiteral("sms")};
            if (!allowed.contains(url->scheme().toLower())) co_return false;
            co_return launch ? LinkLauncher::instance().launch(*url, true) : LinkLauncher::instance().canLaunch(*url);
        });
}

void registerConnectivity(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("connectivity"), [](const QString &method, const QVariant &) -> QCoro::Task<QVariant> {
            if (method != QLatin1String("check")) throw unknownMethod("connectivity", method);
            QStringList kinds;
            for (ConnectivityResult result : ConnectivityUtils::platformResults())
                kinds.append(result == ConnectivityResult::none ? QStringLiteral("none") : QStringLiteral("other"));
            co_return kinds;
        });
}

void registerHostFacilities(PluginRegistry &registry)
{
    registerGeneratedPlugins(registry);
    HlsDownloadManager::shared().attach(false);
}

} // namespace host_plugins
