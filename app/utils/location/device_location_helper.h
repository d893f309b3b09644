#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

// Where the device is, as far as sign-up needs it.
struct DetectedLocation {
    double latitude = 0;
    double longitude = 0;
    std::optional<QString> stateName;
    // Locality, then district, then sub-locality; blanks left out.
    QStringList cityCandidates;
};

enum class LocationDetectFailure { serviceDisabled, permissionDenied, permissionDeniedForever, notFound };
QString toText(LocationDetectFailure failure);

class LocationDetectException : public std::exception {
public:
    explicit LocationDetectException(LocationDetectFailure failure) : m_failure(failure) {}
    LocationDetectFailure failure() const { return m_failure; }
    const char *what() const noexcept override;

private:
    LocationDetectFailure m_failure;
};

using LatLng = std::pair<double, double>;

// The device's position service, as the detection needs it.
class GeolocationService {
public:
    enum class Permission { denied, deniedForever, whileInUse, always, unableToDetermine };
    virtual ~GeolocationService() = default;
    // Both may throw when the platform cannot be asked.
    virtual QCoro::Task<bool> servicesEnabled() = 0;
    virtual QCoro::Task<Permission> permission() = 0;
    virtual QCoro::Task<Permission> requestPermission() = 0;
    virtual QCoro::Task<std::optional<LatLng>> lastKnownPosition() = 0;
    // Throws when no position can be had.
    virtual QCoro::Task<LatLng> currentPosition() = 0;
};

// Place names of a position and positions of a place text.
class Geocoder {
public:
    struct Placemark {
        QString administrativeArea;
        QString subAdministrativeArea;
        QString locality;
        QString subLocality;
    };
    virtual ~Geocoder() = default;
    // False when there is no geocoder to ask: nothing can be named then.
    virtual bool configured() const { return true; }
    // Both throw on failure.
    virtual QCoro::Task<QList<Placemark>> placemarksOf(double latitude, double longitude) = 0;
    virtual QCoro::Task<QList<LatLng>> positionsOf(QString place) = 0;
};

class DeviceLocationHelper {
public:
    static DeviceLocationHelper &getInstance();
    // Tests: the platform services (null restores the program's own).
    static void setServicesForTest(std::shared_ptr<GeolocationService> location, std::shared_ptr<Geocoder> geocoder);

    // Whether a detection can name a place at all (a geocoder is set).
    bool canDetect() const;
    // Fails only with LocationDetectException.
    QCoro::Task<DetectedLocation> detect();
    // Never fails.
    QCoro::Task<std::optional<LatLng>> coordinatesOf(QString place);

    // The place mark's names in candidate order (kept as given, blanks left out).
    static QStringList cityCandidatesOf(const Geocoder::Placemark &mark);

private:
    DeviceLocationHelper();
    std::shared_ptr<GeolocationService> m_location;
    std::shared_ptr<Geocoder> m_geocoder;
};
