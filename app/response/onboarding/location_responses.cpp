/*
 * Reads the places offered at sign-up and the learners near one of them. The state answer nests
 * two levels: GetStateCityListResponse holds states and each state holds its cities, with
 * objectList turning both arrays into records. The toString methods follow the same nesting
 * through listText. LocalPeersResponse uses objectList for its peers in the same way.
 */
#include "response/onboarding/location_responses.h"

#include "response/onboarding/account_responses.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace {

// A list whose every element must be an object; absent reads as empty.
template<typename Record>
QList<Record> objectList(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    // Absent is harmless, but any other kind that is not an array throws, so an empty result never
    // hides a malformed one.
    if (json::isAbsent(value)) return {};
    if (!value.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    QList<Record> records;
    for (const QJsonValue &element : value.toArray()) {
        // A null element throws as well. Records read before it are discarded with the local list.
        if (!element.isObject())
            throw json::JsonTypeError(QStringLiteral("'%1' should hold objects").arg(key));
        records << Record::fromJson(element.toObject());
    }
    return records;
}

// Needs a toString on T. An empty list gives "[]", two items give "[first, second]".
template<typename T>
QString listText(const QList<T> &list)
{
    QStringList parts;
    for (const T &item : list) parts << item.toString();
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

CityData CityData::fromJson(const QJsonObject &json)
{
    CityData city;
    // A place without an id takes the value that stands for no choice, instead of 0, which could
    // be taken for a real id.
    city.id = json::optWholeInt(json, QStringLiteral("id")).value_or(-1);
    city.name = json::text(json, QStringLiteral("name"));
    city.latitude = json::optReal(json, QStringLiteral("latitude"));
    city.longitude = json::optReal(json, QStringLiteral("longitude"));
    return city;
}

// Coordinates are left out, so two cities that differ only in position print alike although
// operator== tells them apart.
QString CityData::toString() const
{
    return QStringLiteral("CityData{id: ") + QString::number(id) + QStringLiteral(", name: ") + name
        + QLatin1Char('}');
}

StateCityData StateCityData::fromJson(const QJsonObject &json)
{
    StateCityData state;
    state.id = json::optWholeInt(json, QStringLiteral("id")).value_or(-1);
    state.name = json::text(json, QStringLiteral("name"));
    // The key is singular although it holds a list. A state without it is kept, with no cities.
    state.cityList = objectList<CityData>(json, QStringLiteral("city"));
    state.latitude = json::optReal(json, QStringLiteral("latitude"));
    state.longitude = json::optReal(json, QStringLiteral("longitude"));
    return state;
}

// The city texts are embedded whole, for example "StateCityData{id: 2, name: North, cityList:
// [CityData{id: 4, name: Hill}]}".
QString StateCityData::toString() const
{
    return QStringLiteral("StateCityData{id: ") + QString::number(id) + QStringLiteral(", name: ") + name
        + QStringLiteral(", cityList: ") + listText(cityList) + QLatin1Char('}');
}

GetStateCityListResponse GetStateCityListResponse::fromJson(const QJsonObject &json)
{
    GetStateCityListResponse response;
    // A missing state becomes -1, which keeps it apart from a state of 0 that was really sent.
    response.state = json::optWholeInt(json, QStringLiteral("state")).value_or(-1);
    response.msg = json::text(json, QStringLiteral("msg"));
    response.dataList = objectList<StateCityData>(json, QStringLiteral("data"));
    return response;
}

QString GetStateCityListResponse::toString() const
{
    return QStringLiteral("GetStateCityListResponse{state: ") + QString::number(state)
        + QStringLiteral(", msg: ") + msg + QStringLiteral(", dataList: ") + listText(dataList)
        + QLatin1Char('}');
}

LocalPeer LocalPeer::fromJson(const QJsonObject &json)
{
    LocalPeer peer;
    peer.name = json::text(json, QStringLiteral("name"));
    // Both spellings of the key are accepted, the underscore form listed first. With neither,
    // avatarUrl stays unset.
    const QJsonValue avatar = json::firstPresent(json, {QStringLiteral("avatar_url"), QStringLiteral("avatarUrl")});
    if (!json::isAbsent(avatar)) {
        if (!avatar.isString()) throw json::JsonTypeError(QStringLiteral("'avatar_url' should be text"));
        peer.avatarUrl = avatar.toString();
    }
    return peer;
}

LocalPeersResponse LocalPeersResponse::fromJson(const QJsonObject &json)
{
    LocalPeersResponse response;
    // Taken as sent and not compared with the peers read next, so it must not serve as an index
    // bound for that list.
    response.count = json::integer(json, QStringLiteral("count"), 0);
    response.peers = objectList<LocalPeer>(json, QStringLiteral("peers"));
    response.latitude = json::optReal(json, QStringLiteral("latitude"));
    response.longitude = json::optReal(json, QStringLiteral("longitude"));
    return response;
}
