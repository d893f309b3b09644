#pragma once

#include "utils/location/device_location_helper.h"

// Qt Positioning where the desktop has a position source (GeoClue on Linux);
// without one, location services count as off.
class QtGeolocationService final : public GeolocationService {
public:
    QCoro::Task<bool> servicesEnabled() override;
    QCoro::Task<Permission> permission() override;
    QCoro::Task<Permission> requestPermission() override;
    QCoro::Task<std::optional<LatLng>> lastKnownPosition() override;
    QCoro::Task<LatLng> currentPosition() override;

    // How long one fix may take before it counts as none. The student
    // waits for it with the pickers beside; a desktop without a fix at
    // hand rarely gets one later.
    static constexpr int fixTimeoutMs = 5000;
};

// A GeocodeJSON geocoder at the address of the geocoderUrl setting
// ("<base>/reverse?lat=..&lon=..&format=geocodejson" and
// "<base>/search?q=..&format=geocodejson&limit=1"). Without an address
// every call fails, so detection ends as not found and forward geocoding
// gives none.
class HttpGeocoder final : public Geocoder {
public:
    bool configured() const override;
    QCoro::Task<QList<Placemark>> placemarksOf(double latitude, double longitude) override;
    QCoro::Task<QList<LatLng>> positionsOf(QString place) override;

    // Readers of the answers, kept apart so they can be checked on their own.
    static QList<Placemark> placemarksFrom(const QJsonObject &answer);
    static QList<LatLng> positionsFrom(const QJsonObject &answer);
};
