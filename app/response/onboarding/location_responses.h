/*
 * Plain value records for the place lists and nearby learners of sign-up, each filled by its own
 * static fromJson. States own their cities by value, so copying a state brings its cities along.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The places of sign-up: states with their districts, and the learners near a
// district. Id -1 means "nothing chosen".

struct CityData {
    qint64 id = -1;
    QString name;
    // Unset means no position was sent; 0.0 is a valid coordinate and must not stand in for that.
    std::optional<double> latitude;
    std::optional<double> longitude;

    static CityData fromJson(const QJsonObject &json);
    QString toString() const;
    bool operator==(const CityData &) const = default;
};

struct StateCityData {
    qint64 id = -1;
    QString name;
    QList<CityData> cityList;
    std::optional<double> latitude;
    std::optional<double> longitude;

    static StateCityData fromJson(const QJsonObject &json);
    QString toString() const;
    // Compares the whole city list in order as well, so the same cities in another order make two
    // states unequal.
    bool operator==(const StateCityData &) const = default;
};

struct GetStateCityListResponse {
    qint64 state = -1;
    QString msg;
    QList<StateCityData> dataList;

    static GetStateCityListResponse fromJson(const QJsonObject &json);
    QString toString() const;
};

struct LocalPeer {
    QString name;
    std::optional<QString> avatarUrl;

    static LocalPeer fromJson(const QJsonObject &json);
};

// Read from the envelope's `data` object.
struct LocalPeersResponse {
    // The number reported by the service, which may differ from peers.size().
    qint64 count = 0;
    QList<LocalPeer> peers;
    std::optional<double> latitude;
    std::optional<double> longitude;

    static LocalPeersResponse fromJson(const QJsonObject &json);
};
