/*
 * Finds the device's position and names it, and turns a place text into coordinates, through a
 * position service and a geocoder that tests can replace. Detection runs in two stages, the
 * permission check and then position with naming, and a failure in either leaves as a
 * LocationDetectException. The replacements sit in process-wide slots that are read when a call
 * starts, and an empty slot means the helper's own service.
 */
#include "utils/location/device_location_helper.h"

#include "utils/location/platform_location.h"
#include "utils/logging/logging_manager.h"

namespace {

// Returned by reference, so that setServicesForTest can assign through it.
std::shared_ptr<GeolocationService> &locationOverride()
{
    static std::shared_ptr<GeolocationService> slot;
    return slot;
}

std::shared_ptr<Geocoder> &geocoderOverride()
{
    static std::shared_ptr<Geocoder> slot;
    return slot;
}

// `error` must not be null, since rethrowing a null pointer is undefined; both callers pass one
// they have just caught.
QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

QString toText(LocationDetectFailure failure)
{
    switch (failure) {
    case LocationDetectFailure::serviceDisabled: return QStringLiteral("LocationDetectFailure.serviceDisabled");
    case LocationDetectFailure::permissionDenied: return QStringLiteral("LocationDetectFailure.permissionDenied");
    case LocationDetectFailure::permissionDeniedForever:
        return QStringLiteral("LocationDetectFailure.permissionDeniedForever");
    case LocationDetectFailure::notFound: return QStringLiteral("LocationDetectFailure.notFound");
    }
    return {};
}

// Repeats the texts of toText as literals: the pointer has to stay valid after the call, which the
// bytes of a temporary QString would not. A new failure needs its text in both places.
const char *LocationDetectException::what() const noexcept
{
    switch (m_failure) {
    case LocationDetectFailure::serviceDisabled: return "LocationDetectFailure.serviceDisabled";
    case LocationDetectFailure::permissionDenied: return "LocationDetectFailure.permissionDenied";
    case LocationDetectFailure::permissionDeniedForever: return "LocationDetectFailure.permissionDeniedForever";
    case LocationDetectFailure::notFound: return "LocationDetectFailure.notFound";
    }
    return "LocationDetectFailure";
}

DeviceLocationHelper &DeviceLocationHelper::getInstance()
{
    static DeviceLocationHelper instance;
    return instance;
}

DeviceLocationHelper::DeviceLocationHelper()
    : m_location(std::make_shared<QtGeolocationService>()), m_geocoder(std::make_shared<HttpGeocoder>())
{
}

// Sets both slots each time, so passing a service for one and null for the other restores that
// other one.
void DeviceLocationHelper::setServicesForTest(std::shared_ptr<GeolocationService> location,
                                              std::shared_ptr<Geocoder> geocoder)
{
    locationOverride() = std::move(location);
    geocoderOverride() = std::move(geocoder);
}

// Trimming only decides whether a name is blank. Equal names are not merged: locality "Pune" in
// sub-administrative area "Pune" gives "Pune" twice.
QStringList DeviceLocationHelper::cityCandidatesOf(const Geocoder::Placemark &mark)
{
    QStringList candidates;
    for (const QString &name : {mark.locality, mark.subAdministrativeArea, mark.subLocality})
        if (!name.trimmed().isEmpty()) candidates << name;
    return candidates;
}

bool DeviceLocationHelper::canDetect() const
{
    return (geocoderOverride() ? geocoderOverride() : m_geocoder)->configured();
}

QCoro::Task<DetectedLocation> DeviceLocationHelper::detect()
{
    // Own references, held across every suspension, so a replacement set meanwhile does not
    // destroy a service this call still uses.
    const std::shared_ptr<GeolocationService> location = locationOverride() ? locationOverride() : m_location;
    const std::shared_ptr<Geocoder> geocoder = geocoderOverride() ? geocoderOverride() : m_geocoder;

    GeolocationService::Permission permission = GeolocationService::Permission::unableToDetermine;
    std::exception_ptr checkFailure;
    try {
        auto enabled = location->servicesEnabled();
        if (!co_await enabled) throw LocationDetectException(LocationDetectFailure::serviceDisabled);
        auto reading = location->permission();
        permission = co_await reading;
        // Only a plain denial is worth asking about; deniedForever goes straight to its own
        // failure below.
        if (permission == GeolocationService::Permission::denied) {
            auto asking = location->requestPermission();
            permission = co_await asking;
        }
    } catch (const LocationDetectException &) {
        // Lets serviceDisabled from the try block through; the catch-all below would turn it into
        // notFound.
        throw;
    } catch (...) {
        checkFailure = std::current_exception();
    }
    if (checkFailure) {
        // logError also hands the failure to the crash reporter, while a failed fix further down
        // is only a warning.
        LoggingManager::logError(QStringLiteral("Location permission check failed"), checkFailure);
        throw LocationDetectException(LocationDetectFailure::notFound);
    }
    using P = GeolocationService::Permission;
    if (permission == P::deniedForever) throw LocationDetectException(LocationDetectFailure::permissionDeniedForever);
    if (permission == P::denied || permission == P::unableToDetermine)
        throw LocationDetectException(LocationDetectFailure::permissionDenied);

    std::exception_ptr findFailure;
    DetectedLocation detected;
    try {
        // A known position spares the wait for a new fix. currentPosition throws when it has none,
        // so `position` is set once this block is passed.
        auto last = location->lastKnownPosition();
        std::optional<LatLng> position = co_await last;
        if (!position) {
            auto current = location->currentPosition();
            position = co_await current;
        }
        detected.latitude = position->first;
        detected.longitude = position->second;
        // A geocoder that throws ends the detection as notFound although the coordinates are
        // known; an empty answer does not, and returns them without names.
        auto naming = geocoder->placemarksOf(detected.latitude, detected.longitude);
        const QList<Geocoder::Placemark> marks = co_await naming;
        if (!marks.isEmpty()) {
            const Geocoder::Placemark &first = marks.first();
            if (!first.administrativeArea.isEmpty()) detected.stateName = first.administrativeArea;
            detected.cityCandidates = cityCandidatesOf(first);
        }
    } catch (...) {
        findFailure = std::current_exception();
    }
    if (findFailure) {
        LoggingManager::logWarning(QStringLiteral("Location detect failed: ") + errorText(findFailure));
        throw LocationDetectException(LocationDetectFailure::notFound);
    }
    co_return detected;
}

// `place` is taken by value because the coroutine still reads it after suspending, for the log
// line. A place without a match and a failed request both give nullopt, but only the failure is
// logged.
QCoro::Task<std::optional<LatLng>> DeviceLocationHelper::coordinatesOf(QString place)
{
    const std::shared_ptr<Geocoder> geocoder = geocoderOverride() ? geocoderOverride() : m_geocoder;
    std::exception_ptr failure;
    try {
        auto finding = geocoder->positionsOf(place);
        const QList<LatLng> positions = co_await finding;
        if (positions.isEmpty()) co_return std::nullopt;
        co_return positions.first();
    } catch (...) {
        failure = std::current_exception();
    }
    LoggingManager::logInfo(QStringLiteral("Geocoding '") + place + QStringLiteral("' failed: ") + errorText(failure));
    co_return std::nullopt;
}
