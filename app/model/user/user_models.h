#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

// The scopes for which a user picks a zone (a regional list of cut-offs and ranks).
enum class ZoneScope { package, studyPlan, liveTest, course };

namespace zone_scope {
const std::vector<ZoneScope> &all();
QString userZonesKey(ZoneScope scope); // key in `user_zones` and in the stored choices
QString type(ZoneScope scope);         // name in the zone-saving request
QString label(ZoneScope scope);        // name shown after a choice
QString toString(ZoneScope scope);     // "ZoneScope.package"
} // namespace zone_scope

// Item id to zone id, per scope. Scope order is kept as inserted.
using ZoneChoices = QMap<QString, QString>;
struct UserZones {
    std::vector<std::pair<ZoneScope, ZoneChoices>> scopes;

    const ZoneChoices *find(ZoneScope scope) const;
    ZoneChoices &at(ZoneScope scope); // created at the end when absent
    bool isEmpty() const { return scopes.empty(); }
    QJsonObject toJson() const;
    bool operator==(const UserZones &) const = default;
};

UserZones userZonesFromJson(const QJsonValue &value);
std::optional<UserZones> userZonesFromJsonOrNull(const std::optional<QJsonValue> &value);

struct CategoryItem {
    QString id;
    QString name;
    QString mainCategoryId;
    std::optional<QString> image;

    static CategoryItem fromJson(const QJsonObject &json,
                                 const std::optional<QString> &mainCategoryId = std::nullopt);
    QJsonObject toJson() const;
    // True for the service's own ids: exactly 24 hexadecimal digits.
    bool hasServerId() const;
    bool operator==(const CategoryItem &other) const { return id == other.id; }
};
inline size_t qHash(const CategoryItem &c, size_t seed = 0) { return qHash(c.id, seed); }

struct MainCategoryItem {
    QString id;
    QString name;
    std::optional<QString> image;
    QList<CategoryItem> categories;

    static MainCategoryItem fromJson(const QJsonObject &json);
    bool operator==(const MainCategoryItem &other) const { return id == other.id; }
};

struct BasicModel {
    int id = 0;
    QString name;
    bool operator==(const BasicModel &) const = default;
};

// The short user record of login, registration and OTP login answers.
struct UserDetailModel {
    QString userId;
    QString token;
    QString firstName;
    QString lastName;
    QString email;
    qint64 mobile = 0;
    QString profile;
    qint64 stateId = 0;
    qint64 cityId = 0;
    UserZones userZones;

    static UserDetailModel fromJson(const QJsonObject &json);
};

// The full profile as the user-details endpoint returns it and as the
// signed-in user store keeps it.
struct UserDetailsData {
    QString examType;
    QString name;
    QString firstName;
    QString lastName;
    QString email;
    qint64 mobile = -1;
    QString userId;
    QString profile;
    QString profilePic;
    QJsonValue otpVerify = QStringLiteral("");
    QString state;
    QString city;
    qint64 stateId = -1;
    qint64 cityId = -1;
    // Profile extras, kept together by the signed-in user store.
    std::optional<QList<CategoryItem>> categories;
    std::optional<QString> language;
    std::optional<QString> joinedAt;
    std::optional<bool> emailVerified;
    std::optional<QString> fatherName;
    std::optional<QString> dob;
    std::optional<QString> category;
    std::optional<QString> gender;
    std::optional<UserZones> userZones;

    static UserDetailsData fromJson(const QJsonObject &json);
    static UserDetailsData fromUserDataModel(const UserDetailModel &model);
    // One line for logs.
    QString toString() const;
};

struct GetUserDetailsResponse {
    qint64 state = -1;
    QString msg;
    std::optional<UserDetailsData> data;

    static GetUserDetailsResponse fromJson(const QJsonObject &json);
};
