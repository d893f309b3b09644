/*
 * Puts the host's native services behind named method channels. Each register function installs
 * one coroutine handler on the shared MethodChannels instance; the handler matches the method
 * name, checks the arguments, calls the service and turns the outcome into plain variant values. A
 * name a handler does not know leaves it as a thrown ChannelNotImplemented, and unusable arguments
 * as a ChannelError with the code INVALID_ARG. The helpers at the top do the type checks and
 * conversions, so the handlers reach a service only with values that passed them. Registration
 * runs first at start-up, then the download manager is attached.
 */
#include "host_plugins.h"

#include "core/channels/method_channel.h"
#include "core/channels/plugin_registry.h"
#include "generated_plugin_registrant.h"
#include "hls_download/hls_download_manager.h"
#include "persistence/preference_store.h"
#include "utils/app_info/app_facts.h"
#include "utils/connectivity/connectivity.h"
#include "utils/links/link_launcher.h"
#include "utils/location/platform_location.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/display_wake_lock.h"
#include "utils/share/share_utils.h"

#include <QCoreApplication>
#include <cmath>

namespace host_plugins {

namespace {

// Builds the exception but leaves the throw to the caller, so the compiler sees the branch end
// there. The text joins both names: channel "share" with method "open" gives "share.open".
ChannelNotImplemented unknownMethod(const char *channel, const QString &method)
{
    return ChannelNotImplemented(QString::fromLatin1(channel) + QLatin1Char('.') + method);
}

// Arguments that are not a map convert to an empty map, so they end as a missing url rather than
// as a separate error.
std::optional<QUrl> urlArgument(const QVariant &arguments)
{
    const QVariant value = arguments.toMap().value(QStringLiteral("url"));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    // Strict parsing refuses malformed text that the default tolerant mode would repair, such as a
    // lone percent sign rewritten as %25. Relative text like "page/1" parses but has no scheme, so
    // the next check drops it.
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
    return url;
}

ChannelError invalidArgument(const QString &message)
{
    return ChannelError(QStringLiteral("INVALID_ARG"), message);
}

// The type is tested before converting because QVariant would also turn the text "12" into 12 and
// true into 1. A missing key yields an invalid variant, which fails the same test.
std::optional<double> numberArgument(const QVariantMap &arguments, const QString &key)
{
    const QVariant value = arguments.value(key);
    const int type = value.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong) return std::nullopt;
    const double number = value.toDouble();
    // NaN has to stop here: it compares false with everything, so a later range test such as
    // abs(x) > 90 would let it through.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// LatLng is a plain pair with latitude first and longitude second; swapping them would still
// compile.
QVariantMap positionMap(const LatLng &position)
{
    return {{QStringLiteral("latitude"), position.first}, {QStringLiteral("longitude"), position.second}};
}

QString permissionText(GeolocationService::Permission permission)
{
    switch (permission) {
    case GeolocationService::Permission::denied: return QStringLiteral("denied");
    case GeolocationService::Permission::deniedForever: return QStringLiteral("deniedForever");
    case GeolocationService::Permission::whileInUse: return QStringLiteral("whileInUse");
    case GeolocationService::Permission::always: return QStringLiteral("always");
    // Leaves the switch instead of returning, so this case and a value outside the enumerators
    // share the final return. Without a default label the compiler can warn when a new enumerator
    // is not handled.
    case GeolocationService::Permission::unableToDetermine: break;
    }
    return QStringLiteral("unableToDetermine");
}

QString shareStatusText(ShareStatus status)
{
    switch (status) {
    case ShareStatus::success: return QStringLiteral("success");
    case ShareStatus::dismissed: return QStringLiteral("dismissed");
    // Same pattern as permissionText: what is neither success nor dismissed is reported as
    // unavailable.
    case ShareStatus::unavailable: break;
    }
    return QStringLiteral("unavailable");
}

// The kinds the store keeps; anything else would come back as text.
std::optional<QVariant> preferenceValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QString:
    case QMetaType::Double:
    case QMetaType::QStringList:
        return value;
    // Integers are widened to 64 bits so the store sees one integer kind; an unsigned 4000000000
    // keeps its value. Unsigned 64-bit numbers are not listed and fall to the default, since they
    // may not fit.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return QVariant(value.toLongLong());
    // A generic list is accepted only if each item is text. One number among the texts rejects the
    // whole list instead of dropping or converting that item; an empty list becomes an empty
    // string list.
    case QMetaType::QVariantList: {
        QStringList texts;
        for (const QVariant &item : value.toList()) {
            if (item.typeId() != QMetaType::QString) return std::nullopt;
            texts.append(item.toString());
        }
        return QVariant(texts);
    }
    // Also catches the invalid variant of an absent value, so setValue without a "value" entry is
    // an error and stores nothing.
    default:
        return std::nullopt;
    }
}

// Throws instead of returning an optional, so handlers can use the result inline and no store call
// happens without a key. The type test keeps a number such as 5 from becoming the key "5".
QString requiredKey(const QVariantMap &arguments)
{
    const QVariant key = arguments.value(QStringLiteral("key"));
    if (key.typeId() != QMetaType::QString || key.toString().isEmpty()) throw invalidArgument(QStringLiteral("key is required"));
    return key.toString();
}

} // namespace

void registerPackageInfo(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("package_info"), [](const QString &method, const QVariant &) -> QCoro::Task<QVariant> {
            // Thrown inside a coroutine, the error is kept in the task and surfaces when the task
            // is awaited, not at the call of the handler.
            if (method != QLatin1String("getAll")) throw unknownMethod("package_info", method);
            // The three facts are awaited one after another, and the reply exists only once all
            // have arrived; if one throws, no partial map is returned.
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
            // Both methods share the same argument and scheme checks; this flag only picks the
            // final call.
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
            // Replies with one entry per result, without merging duplicates: two working
            // connections give "other" twice, and an empty result list gives an empty reply.
            for (ConnectivityResult result : ConnectivityUtils::platformResults())
                kinds.append(result == ConnectivityResult::none ? QStringLiteral("none") : QStringLiteral("other"));
            co_return kinds;
        });
}

void registerGeocoding(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("geocoding"), [](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            const QVariantMap map = arguments.toMap();
            // Lives in the coroutine frame, so it survives the suspensions below. Each call gets
            // its own geocoder.
            HttpGeocoder geocoder;
            if (method == QLatin1String("placemarkFromCoordinates")) {
                const auto latitude = numberArgument(map, QStringLiteral("latitude"));
                const auto longitude = numberArgument(map, QStringLiteral("longitude"));
                // The emptiness tests must come first, because reading an empty optional is
                // undefined. The limits are inclusive: 90 and -180 pass, while 90.5 gets the same
                // error as a missing value.
                if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
                    throw invalidArgument(QStringLiteral("latitude and longitude are required"));
                QList<Geocoder::Placemark> marks;
                try {
                    marks = co_await geocoder.placemarksOf(*latitude, *longitude);
                } catch (...) {
                    // std::current_exception is only meaningful inside the catch block, so the
                    // description is taken here. Whatever the geocoder threw reaches the caller
                    // under this one code.
                    throw ChannelError(QStringLiteral("GEOCODING_FAILED"), LoggingManager::describe(std::current_exception()));
                }
                // No match is not a failure: an empty result goes back as an empty list.
                QVariantList list;
                for (const Geocoder::Placemark &mark : std::as_const(marks))
                    list.append(QVariantMap{{QStringLiteral("administrativeArea"), mark.administrativeArea},
                                            {QStringLiteral("subAdministrativeArea"), mark.subAdministrativeArea},
                                            {QStringLiteral("locality"), mark.locality},
                                            {QStringLiteral("subLocality"), mark.subLocality}});
                co_return list;
            }
            if (method == QLatin1String("locationFromAddress")) {
                const QVariant address = map.value(QStringLiteral("address"));
                // Trimming serves only this test, which refuses an address of blanks; the geocoder
                // receives the text as it was given.
                if (address.typeId() != QMetaType::QString || address.toString().trimmed().isEmpty())
                    throw invalidArgument(QStringLiteral("address is required"));
                QList<LatLng> positions;
                try {
                    positions = co_await geocoder.positionsOf(address.toString());
                } catch (...) {
                    throw ChannelError(QStringLiteral("GEOCODING_FAILED"), LoggingManager::describe(std::current_exception()));
                }
                QVariantList list;
                for (const LatLng &position : std::as_const(positions)) list.append(positionMap(position));
                co_return list;
            }
            throw unknownMethod("geocoding", method);
        });
}

void registerGeolocation(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("geolocator"), [](const QString &method, const QVariant &) -> QCoro::Task<QVariant> {
            // The method name is a reference, and a branch that awaits finishes without reading it
            // again. Keep that when adding methods, or copy the name first, since the caller's
            // string may not outlive a suspension.
            QtGeolocationService location;
            if (method == QLatin1String("isLocationServiceEnabled")) co_return co_await location.servicesEnabled();
            if (method == QLatin1String("checkPermission")) co_return permissionText(co_await location.permission());
            if (method == QLatin1String("requestPermission"))
                co_return permissionText(co_await location.requestPermission());
            if (method == QLatin1String("getLastKnownPosition")) {
                const std::optional<LatLng> last = co_await location.lastKnownPosition();
                // An unknown last position is a null reply rather than an error. Both arms are
                // spelled as QVariant because the conditional needs a common type.
                co_return last ? QVariant(positionMap(*last)) : QVariant();
            }
            if (method == QLatin1String("getCurrentPosition")) {
                LatLng position;
                try {
                    // Only this method gives failures a channel code of its own; exceptions from
                    // the other calls pass through unchanged.
                    position = co_await location.currentPosition();
                } catch (...) {
                    throw ChannelError(QStringLiteral("POSITION_UNAVAILABLE"), LoggingManager::describe(std::current_exception()));
                }
                co_return positionMap(position);
            }
            throw unknownMethod("geolocator", method);
        });
}

void registerShare(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("share"), [](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            if (method != QLatin1String("share")) throw unknownMethod("share", method);
            const QVariantMap map = arguments.toMap();
            const QVariant text = map.value(QStringLiteral("text"));
            if (text.typeId() != QMetaType::QString || text.toString().isEmpty())
                throw invalidArgument(QStringLiteral("text is required"));
            // The subject is optional: a missing one converts to empty text and is passed on,
            // unlike the text above, which must be present and non-empty.
            const QString subject = map.value(QStringLiteral("subject")).toString();
            co_return shareStatusText(ShareSheet::instance().share(text.toString(), subject, subject));
        });
}

void registerPreferences(const PluginRegistrar &)
{
    MethodChannels::instance().setHandler(
        QStringLiteral("shared_preferences"), [](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            PreferenceStore &store = PreferenceStore::instance();
            const QVariantMap map = arguments.toMap();
            if (method == QLatin1String("getAll")) {
                QVariantMap all;
                for (const QString &key : store.keys()) all.insert(key, store.value(key));
                co_return all;
            }
            if (method == QLatin1String("setValue")) {
                const QString key = requiredKey(map);
                // Runs after the key check, so a call with both entries wrong reports the key. An
                // absent value becomes an invalid variant and is refused below.
                const std::optional<QVariant> value = preferenceValue(map.value(QStringLiteral("value")));
                if (!value) throw invalidArgument(QStringLiteral("value must be text, a number, a flag or a list of texts"));
                co_return store.set(key, *value);
            }
            // requiredKey throws before remove is entered, so a missing key cannot reach the
            // store.
            if (method == QLatin1String("remove")) co_return store.remove(requiredKey(map));
            throw unknownMethod("shared_preferences", method);
        });
}

void registerKeepAwake(const PluginRegistrar &)
{
    // One lock for the process; the channel only ever holds or releases it.
    static DisplayWakeLock *lock = new DisplayWakeLock(qApp);
    // The handler reaches the lock without capturing it, as it is a static. It must be registered
    // after the application object exists, because qApp is null until then and the lock is created
    // only once.
    MethodChannels::instance().setHandler(
        QStringLiteral("wakelock"), [](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            if (method == QLatin1String("isEnabled")) co_return lock->held();
            if (method != QLatin1String("toggle")) throw unknownMethod("wakelock", method);
            const QVariant enable = arguments.toMap().value(QStringLiteral("enable"));
            // Demands a real flag, since QVariant would convert the text "no" to true. A wrong
            // type throws and leaves the lock as it was.
            if (enable.typeId() != QMetaType::Bool) throw invalidArgument(QStringLiteral("enable is required"));
            if (enable.toBool()) lock->acquire(QStringLiteral("Requested by the application"));
            else lock->release();
            // An empty variant means done without a result; a caller that wants the state asks
            // isEnabled.
            co_return QVariant();
        });
}

void registerHostFacilities(PluginRegistry &registry)
{
    registerGeneratedPlugins(registry);
    HlsDownloadManager::shared().attach(false);
}

} // namespace host_plugins
