/*
 * Turns the service's JSON into user, category and zone records, writes zones and categories back,
 * and gives each zone scope its names. A record's `fromJson` reads its own keys and hands nested
 * objects to the smaller parsers: a details response to the user details, and those to the
 * category list and the zones. Zones are read in the fixed order of the scope list, whatever the
 * order in the answer. Missing values mostly become defaults or empty optionals, while a malformed
 * main category list throws. No state is shared beyond constants built on first use.
 */
#include "model/user/user_models.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace json;

namespace zone_scope {

const std::vector<ZoneScope> &all()
{
    // `userZonesFromJson` fills its scopes in this order, and `UserZones` compares its vector in
    // order, so moving an entry changes which records count as equal. A scope left out here would
    // be written by `toJson` but skipped on reading.
    static const std::vector<ZoneScope> scopes = {ZoneScope::package, ZoneScope::studyPlan,
                                                  ZoneScope::liveTest, ZoneScope::course};
    return scopes;
}

QString userZonesKey(ZoneScope scope)
{
    // `toJson` and `userZonesFromJson` share these keys, so a changed spelling makes zones written
    // under the old one read as absent. With no default label, a compiler's switch warnings can
    // point at a new scope that has no key.
    switch (scope) {
    case ZoneScope::package: return QStringLiteral("packages");
    case ZoneScope::studyPlan: return QStringLiteral("study_plans");
    case ZoneScope::liveTest: return QStringLiteral("live_tests");
    case ZoneScope::course: return QStringLiteral("courses");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return {};
}

// Singular and hyphenated, where `userZonesKey` is plural with underscores: `studyPlan` is
// `study-plan` here and `study_plans` there, so neither can stand in for the other.
QString type(ZoneScope scope)
{
    switch (scope) {
    case ZoneScope::package: return QStringLiteral("package");
    case ZoneScope::studyPlan: return QStringLiteral("study-plan");
    case ZoneScope::liveTest: return QStringLiteral("live-test");
    case ZoneScope::course: return QStringLiteral("course");
    }
    return {};
}

QString label(ZoneScope scope)
{
    switch (scope) {
    case ZoneScope::package: return QStringLiteral("package");
    case ZoneScope::studyPlan: return QStringLiteral("study plan");
    case ZoneScope::liveTest: return QStringLiteral("live test");
    case ZoneScope::course: return QStringLiteral("course");
    }
    return {};
}

QString toString(ZoneScope scope)
{
    switch (scope) {
    case ZoneScope::package: return QStringLiteral("ZoneScope.package");
    case ZoneScope::studyPlan: return QStringLiteral("ZoneScope.studyPlan");
    case ZoneScope::liveTest: return QStringLiteral("ZoneScope.liveTest");
    case ZoneScope::course: return QStringLiteral("ZoneScope.course");
    }
    return {};
}

} // namespace zone_scope

// Null means the scope has no entry, which differs from an entry without choices. The pointer
// leads into the vector, so it must not be kept across an `at` that may append.
const ZoneChoices *UserZones::find(ZoneScope scope) const
{
    for (const auto &[s, choices] : scopes)
        if (s == scope) return &choices;
    return nullptr;
}

ZoneChoices &UserZones::at(ZoneScope scope)
{
    for (auto &[s, choices] : scopes)
        if (s == scope) return choices;
    // Growing the vector can move its storage, which ends references and pointers got earlier from
    // `at` and `find`; fetch them again after adding a scope.
    scopes.emplace_back(scope, ZoneChoices{});
    return scopes.back().second;
}

QJsonObject UserZones::toJson() const
{
    QJsonObject root;
    // A QJsonObject sorts its keys, so the order of `scopes` is lost in the output: `courses`
    // comes before `packages` either way. A scope without choices is written as an empty object
    // and is read back as a present, empty scope.
    for (const auto &[scope, choices] : scopes) {
        QJsonObject inner;
        for (auto it = choices.cbegin(); it != choices.cend(); ++it) inner.insert(it.key(), it.value());
        root.insert(zone_scope::userZonesKey(scope), inner);
    }
    return root;
}

static ZoneChoices zoneMap(const QJsonObject &object)
{
    ZoneChoices choices;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isNull() || it.value().isUndefined()) continue;
        const QString zone = textForm(it.value());
        // An item with an empty zone is left out, so a key found in the map has a zone id to give.
        if (zone.isEmpty()) continue;
        choices.insert(it.key(), zone);
    }
    return choices;
}

UserZones userZonesFromJson(const QJsonValue &value)
{
    UserZones zones;
    // Absent, null and wrong-kind values all give no zones rather than an error.
    if (!value.isObject()) return zones;
    const QJsonObject object = value.toObject();
    // Walks the known scopes, not the object's keys, so unknown keys are ignored.
    // `{"courses":{},"packages":{"7":"3"}}` gives package with 7 to 3 first, then course with an
    // empty map.
    for (ZoneScope scope : zone_scope::all()) {
        const QJsonValue inner = object.value(zone_scope::userZonesKey(scope));
        if (inner.isObject()) zones.scopes.emplace_back(scope, zoneMap(inner.toObject()));
    }
    return zones;
}

std::optional<UserZones> userZonesFromJsonOrNull(const std::optional<QJsonValue> &value)
{
    // No value stays no value, while a value of the wrong kind becomes an empty `UserZones`. That
    // keeps "not sent" apart from "sent without choices".
    if (!value) return std::nullopt;
    return userZonesFromJson(*value);
}

CategoryItem CategoryItem::fromJson(const QJsonObject &json,
                                    const std::optional<QString> &mainCategoryId)
{
    CategoryItem item;
    item.id = optTextFormOf(json, {QStringLiteral("cat_id"), QStringLiteral("id")}).value_or(QString());
    item.name = optTextFormOf(json, {QStringLiteral("category_name"), QStringLiteral("cat_name"),
                                     QStringLiteral("name")})
                    .value_or(QString());
    // The parent id in the item itself comes before the one passed in, which serves items nested
    // in a main category that don't repeat it. With neither, the id is empty.
    item.mainCategoryId =
        optTextFormOf(json, {QStringLiteral("main_cat_id"), QStringLiteral("main_category_id")})
            .value_or(mainCategoryId.value_or(QString()));
    item.image = optTextFormOf(json, {QStringLiteral("image"), QStringLiteral("logo")});
    return item;
}

QJsonObject CategoryItem::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("cat_id"), id);
    o.insert(QStringLiteral("category_name"), name);
    o.insert(QStringLiteral("main_cat_id"), mainCategoryId);
    // Written as an explicit null when there is no image, so the key is present either way.
    o.insert(QStringLiteral("image"), image ? QJsonValue(*image) : QJsonValue(QJsonValue::Null));
    return o;
}

bool CategoryItem::hasServerId() const
{
    // Compiled once, on the first call, and reused by later ones.
    static const QRegularExpression serverId(QStringLiteral("^[0-9A-Fa-f]{24}$"));
    return serverId.match(id).hasMatch();
}

MainCategoryItem MainCategoryItem::fromJson(const QJsonObject &json)
{
    MainCategoryItem item;
    item.id = optTextFormOf(json, {QStringLiteral("main_cat_id"), QStringLiteral("id")}).value_or(QString());
    item.name = optTextFormOf(json, {QStringLiteral("main_category"), QStringLiteral("name")})
                    .value_or(QString());
    item.image = optTextFormOf(json, {QStringLiteral("image"), QStringLiteral("logo")});
    const QJsonValue categories = json.value(QStringLiteral("categories"));
    // A missing or non-array `categories` leaves the list empty, but one element that is not an
    // object fails the whole main category. `categoriesFromJson` is milder and skips such
    // elements.
    if (categories.isArray()) {
        for (const QJsonValue &element : categories.toArray()) {
            if (!element.isObject())
                throw JsonTypeError(QStringLiteral("'categories' element should be an object"));
            // `item.id` serves as the fallback parent, so it has to be read before this loop.
            item.categories.append(CategoryItem::fromJson(element.toObject(), item.id));
        }
    }
    return item;
}

static std::optional<QList<CategoryItem>> categoriesFromJson(const QJsonValue &value)
{
    // No array gives no list, and an empty array gives an empty list. No parent id is passed on,
    // so an item that names none keeps an empty `mainCategoryId`.
    if (!value.isArray()) return std::nullopt;
    QList<CategoryItem> list;
    for (const QJsonValue &element : value.toArray())
        if (element.isObject()) list.append(CategoryItem::fromJson(element.toObject()));
    return list;
}

UserDetailModel UserDetailModel::fromJson(const QJsonObject &json)
{
    UserDetailModel m;
    m.userId = text(json, QStringLiteral("user_id"));
    // The fallback key is read only when the first is absent: a stray value of
    // the wrong kind under it must not fail a good record.
    if (auto token = optText(json, QStringLiteral("token"))) m.token = *token;
    else m.token = text(json, QStringLiteral("token_id"));
    m.firstName = text(json, QStringLiteral("first_name"));
    m.lastName = text(json, QStringLiteral("last_name"));
    m.email = text(json, QStringLiteral("email"));
    // Missing numbers become 0 in this record but -1 in `UserDetailsData::fromJson`, so a check
    // for "unknown" depends on which of the two was parsed.
    m.mobile = integer(json, QStringLiteral("mobile"), 0);
    if (auto profile = optText(json, QStringLiteral("profile"))) m.profile = *profile;
    else m.profile = text(json, QStringLiteral("profile_pic"));
    m.stateId = integer(json, QStringLiteral("state_id"), 0);
    m.cityId = integer(json, QStringLiteral("city_id"), 0);
    m.userZones = userZonesFromJson(json.value(QStringLiteral("user_zones")));
    return m;
}

UserDetailsData UserDetailsData::fromJson(const QJsonObject &json)
{
    UserDetailsData d;
    d.examType = text(json, QStringLiteral("exam_type"));
    d.name = text(json, QStringLiteral("name"));
    d.firstName = text(json, QStringLiteral("first_name"));
    d.lastName = text(json, QStringLiteral("last_name"));
    d.email = text(json, QStringLiteral("email"));
    d.mobile = integer(json, QStringLiteral("mobile"), -1);
    d.userId = text(json, QStringLiteral("id"));
    // The two picture keys stay separate here, without the fallback from one to the other that the
    // short record applies.
    d.profile = text(json, QStringLiteral("profile"));
    d.profilePic = text(json, QStringLiteral("profile_pic"));
    const QJsonValue otp = json.value(QStringLiteral("otp_verify"));
    // Kept as raw JSON, so whatever kind the service sends survives. Absence becomes the empty
    // string, the same as the member's default.
    d.otpVerify = isAbsent(otp) ? QJsonValue(QStringLiteral("")) : otp;
    d.state = text(json, QStringLiteral("state"));
    d.city = text(json, QStringLiteral("city"));
    d.stateId = integer(json, QStringLiteral("state_id"), -1);
    d.cityId = integer(json, QStringLiteral("city_id"), -1);
    d.categories = categoriesFromJson(json.value(QStringLiteral("categories")));
    d.language = optText(json, QStringLiteral("language"));
    d.joinedAt = optText(json, QStringLiteral("joined_at"));
    d.emailVerified = optFlag(json, QStringLiteral("email_verified"));
    d.fatherName = optText(json, QStringLiteral("fatherName"));
    d.dob = optText(json, QStringLiteral("dob"));
    d.category = optText(json, QStringLiteral("category"));
    d.gender = optText(json, QStringLiteral("gender"));
    const QJsonValue zones = json.value(QStringLiteral("user_zones"));
    // A missing key must become no value before the call: passed on as it is, it would come back
    // as an empty set of zones instead of none.
    d.userZones = userZonesFromJsonOrNull(isAbsent(zones) ? std::nullopt : std::optional(zones));
    return d;
}

UserDetailsData UserDetailsData::fromUserDataModel(const UserDetailModel &model)
{
    // The token and the zones of the short record are not carried over, and fields it lacks keep
    // their defaults. A 0 from the short record also stays 0 and does not turn into this record's
    // -1.
    UserDetailsData d;
    d.userId = model.userId;
    d.firstName = model.firstName;
    d.lastName = model.lastName;
    d.email = model.email;
    d.mobile = model.mobile;
    d.profile = model.profile;
    d.stateId = model.stateId;
    d.cityId = model.cityId;
    return d;
}

QString UserDetailsData::toString() const
{
    // Each multi-argument `arg` call fills the lowest-numbered places left: the first takes %1 to
    // %9, the second %10 to %14. A new field needs its place and its argument at the same
    // position.
    return QStringLiteral("UserDetailsData{examType: %1, name: %2, firstName: %3, lastName: %4, "
                          "email: %5, mobile: %6, userId: %7, profile: %8, profilePic: %9, "
                          "otpVerify: %10, state: %11, city: %12, stateId: %13, cityId: %14}")
        .arg(examType, name, firstName, lastName, email, QString::number(mobile), userId, profile,
             profilePic)
        .arg(textForm(otpVerify), state, city, QString::number(stateId), QString::number(cityId));
}

GetUserDetailsResponse GetUserDetailsResponse::fromJson(const QJsonObject &json)
{
    GetUserDetailsResponse r;
    r.state = integer(json, QStringLiteral("state"), -1);
    r.msg = text(json, QStringLiteral("msg"));
    // An answer with only `state` and `msg` still parses and leaves `data` empty, so test it
    // before use.
    if (auto data = optObject(json, QStringLiteral("data"))) r.data = UserDetailsData::fromJson(*data);
    return r;
}
