/*
 * Implements the position service on Qt Positioning and the geocoder on HTTP requests. Each
 * position call creates its own source and drops it when it ends, so no state passes from one call
 * to the next. A geocoder call builds its address from the setting, awaits the JSON answer and
 * hands it to a static reader. Missing sources, a bad setting and failed fixes surface as
 * exceptions or empty results, which DeviceLocationHelper turns into its own outcomes.
 */
#include "utils/location/platform_location.h"

#include "core/async/awaitable_value.h"
#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/failures.h"

#include <QGeoPositionInfoSource>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

namespace {

// Null when Qt finds no usable source. Created without a parent, so the returned pointer is the
// only owner.
std::unique_ptr<QGeoPositionInfoSource> makePositionSource()
{
    return std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr));
}

// Joins base and endpoint with exactly one slash: a base ending in "/api//" and the endpoint
// "reverse" give "/api/reverse". Throws TextFailure inside the calling coroutine, so the failure
// arrives where that task is awaited.
QString geocoderAddress(const QString &endpoint, const QUrlQuery &query)
{
    QString base = Settings::geocoderUrl().trimmed();
    if (base.isEmpty()) throw TextFailure(QStringLiteral("No geocoder is set"));
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QUrl url(base + QLatin1Char('/') + endpoint);
    // QUrl keeps the scheme in lower case, so a setting that starts with "HTTPS" passes as well.
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw TextFailure(QStringLiteral("The geocoder address is not an http(s) address"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QCoro::Task<bool> QtGeolocationService::servicesEnabled()
{
    co_return makePositionSource() != nullptr;
}

QCoro::Task<GeolocationService::Permission> QtGeolocationService::permission()
{
    // Qt 6.4 has no permission API: the desktop's position service says
    // no by failing with an access error.
    auto source = makePositionSource();
    if (!source) co_return Permission::unableToDetermine;
    // Any error other than AccessError still counts as permitted and shows up later, when a
    // position is asked for.
    co_return source->error() == QGeoPositionInfoSource::AccessError ? Permission::denied : Permission::whileInUse;
}

// Shows no prompt and just reads the state again, so a denial normally stays one.
QCoro::Task<GeolocationService::Permission> QtGeolocationService::requestPermission()
{
    auto reading = permission();
    co_return co_await reading;
}

QCoro::Task<std::optional<LatLng>> QtGeolocationService::lastKnownPosition()
{
    auto source = makePositionSource();
    if (!source) co_return std::nullopt;
    const QGeoPositionInfo info = source->lastKnownPosition();
    if (!info.isValid() || !info.coordinate().isValid()) co_return std::nullopt;
    co_return LatLng{info.coordinate().latitude(), info.coordinate().longitude()};
}

QCoro::Task<LatLng> QtGeolocationService::currentPosition()
{
    // Lives in the coroutine's frame until the fix is settled; destroying it earlier would end the
    // request.
    std::shared_ptr<QGeoPositionInfoSource> source = makePositionSource();
    if (!source) throw std::runtime_error("no position source");
    AwaitableValue<LatLng> fix;
    // The source is also the context object, so both connections end with it.
    QObject::connect(source.get(), &QGeoPositionInfoSource::positionUpdated, source.get(),
                     [fix](const QGeoPositionInfo &info) mutable {
                         if (info.coordinate().isValid())
                             fix.set(LatLng{info.coordinate().latitude(), info.coordinate().longitude()});
                     });
    QObject::connect(source.get(), &QGeoPositionInfoSource::errorOccurred, source.get(),
                     [fix](QGeoPositionInfoSource::Error error) mutable {
                         fix.fail(std::make_exception_ptr(
                             std::runtime_error("position source error " + std::to_string(int(error)))));
                     });
    // Comes after the connections, so that a source answering at once is still heard. Running out
    // of time is reported through errorOccurred, which ends the wait with an exception.
    source->requestUpdate(fixTimeoutMs);
    co_return co_await fix;
}

// Trims as geocoderAddress does, so a setting of blanks counts as no geocoder in both.
bool HttpGeocoder::configured() const { return !Settings::geocoderUrl().trimmed().isEmpty(); }

// Gives one mark per feature, in the answer's order. Members that are missing or of another type
// read as empty text instead of failing, so a mark may have no names at all.
QList<Geocoder::Placemark> HttpGeocoder::placemarksFrom(const QJsonObject &answer)
{
    QList<Placemark> marks;
    for (const QJsonValue &feature : answer.value(QStringLiteral("features")).toArray()) {
        const QJsonObject geocoding =
            feature.toObject().value(QStringLiteral("properties")).toObject().value(QStringLiteral("geocoding")).toObject();
        auto text = [&](const char *key) { return geocoding.value(QLatin1String(key)).toString(); };
        Placemark mark;
        mark.administrativeArea = text("state");
        mark.subAdministrativeArea = text("county").isEmpty() ? text("district") : text("county");
        mark.locality = text("city").isEmpty() ? text("locality") : text("city");
        // Left blank when the district already stands in for a missing county, which would offer
        // it twice as a city candidate. District "Haveli" without a county fills only
        // subAdministrativeArea; with county "Pune" both names are kept.
        mark.subLocality = text("district").isEmpty() || mark.subAdministrativeArea == text("district")
                               ? QString()
                               : text("district");
        marks << mark;
    }
    return marks;
}

// GeoJSON puts longitude first, LatLng latitude first: [73.86, 18.52] becomes {18.52, 73.86}.
QList<LatLng> HttpGeocoder::positionsFrom(const QJsonObject &answer)
{
    QList<LatLng> positions;
    for (const QJsonValue &feature : answer.value(QStringLiteral("features")).toArray()) {
        const QJsonArray coordinates =
            feature.toObject().value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")).toArray();
        if (coordinates.size() < 2 || !coordinates.at(0).isDouble() || !coordinates.at(1).isDouble()) continue;
        const double longitude = coordinates.at(0).toDouble();
        const double latitude = coordinates.at(1).toDouble();
        if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180) continue;
        positions << LatLng{latitude, longitude};
    }
    return positions;
}

QCoro::Task<QList<Geocoder::Placemark>> HttpGeocoder::placemarksOf(double latitude, double longitude)
{
    QUrlQuery query;
    // Fixed notation, because the default format keeps six significant digits and writes 0.00001
    // as "1e-05".
    query.addQueryItem(QStringLiteral("lat"), QString::number(latitude, 'f', 6));
    query.addQueryItem(QStringLiteral("lon"), QString::number(longitude, 'f', 6));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("geocodejson"));
    auto reading = ApiManager::getInstance().makeGetCallWithCustomPath(geocoderAddress(QStringLiteral("reverse"), query));
    co_return placemarksFrom(co_await reading);
}

QCoro::Task<QList<LatLng>> HttpGeocoder::positionsOf(QString place)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), place);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("geocodejson"));
    // One result is enough, as coordinatesOf takes only the first.
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    auto reading = ApiManager::getInstance().makeGetCallWithCustomPath(geocoderAddress(QStringLiteral("search"), query));
    co_return positionsFrom(co_await reading);
}
