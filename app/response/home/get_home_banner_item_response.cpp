/*
 * Reads the home banner answer from JSON, including the class, course, plan, book or test package
 * a banner may point to. GetHomeBannerItemListResponse::fromJson runs BannerItem::fromJson on the
 * entries of `data`, and that passes nested objects to the readers of their own types. Some
 * targets go through json::optObject, others through objectOrNothing, which ignores a value that
 * is not an object. Errors are thrown as json::JsonTypeError and not caught here.
 */
#include "response/home/get_home_banner_item_response.h"

#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"

namespace {

// An absent date gives no value, but a text that does not parse throws, so a mistyped end date is
// not taken for a banner without an end.
std::optional<QDateTime> bannerDate(const QJsonObject &json, const QString &key)
{
    const std::optional<QString> text = json::optText(json, key);
    if (!text) return std::nullopt;
    // Without a zone suffix the time is local.
    const QDateTime when = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!when.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO-8601 date-time").arg(key));
    return when;
}

// A member read only when it holds an object; anything else is no value.
std::optional<QJsonObject> objectOrNothing(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

} // namespace

ClassInfo ClassInfo::fromJson(const QJsonObject &json)
{
    ClassInfo info;
    info.id = json::optText(json, QStringLiteral("id"));
    info.title = json::optText(json, QStringLiteral("title"));
    info.isChat = json::optFlag(json, QStringLiteral("isChat"));
    // These values are not stored; the reads only check their kind.
    for (const char *key : {"description", "teacherName", "image", "class_link"})
        json::optText(json, QString::fromLatin1(key));
    return info;
}

BannerItem BannerItem::fromJson(const QJsonObject &json)
{
    // A missing id is Undefined and so fails the same test as a number would. The id is checked
    // but not copied into the banner.
    if (!json.value(QStringLiteral("id")).isString())
        throw json::JsonTypeError(QStringLiteral("a banner needs a text 'id'"));
    // The results of these six reads are dropped; they only check the kinds of values the banner
    // does not carry.
    json::optText(json, QStringLiteral("description"));
    json::optFlag(json, QStringLiteral("isActive"));
    json::optInt(json, QStringLiteral("priority"));
    json::optText(json, QStringLiteral("viewCount"));
    json::optFlag(json, QStringLiteral("isLiked"));
    json::optFlag(json, QStringLiteral("isLikeEnabled"));

    BannerItem banner;
    banner.title = json::text(json, QStringLiteral("title"));
    banner.mobileBannerImage = json::optText(json, QStringLiteral("mobileBannerImage"));
    banner.startDate = bannerDate(json, QStringLiteral("startDate"));
    banner.endDate = bannerDate(json, QStringLiteral("endDate"));
    if (const auto classInfo = json::optObject(json, QStringLiteral("classId")))
        banner.classId = ClassInfo::fromJson(*classInfo);
    if (const auto course = json::optObject(json, QStringLiteral("courseId")))
        banner.courseId = HomeCourseData::fromJson(*course);
    // Copies of the banner share this one plan through the pointer, and const keeps any of them
    // from changing it for the others.
    if (const auto plan = json::optObject(json, QStringLiteral("studyPlanId")))
        banner.studyPlanId = std::make_shared<const PracticeBatchListItem>(PracticeBatchListItem::fromJson(*plan));
    banner.redirectTo = json::optText(json, QStringLiteral("redirectTo"));
    banner.externalUrl = json::optText(json, QStringLiteral("externalUrl"));
    banner.openPage = json::optText(json, QStringLiteral("openPage"));
    // From here on a value that is not an object counts as absent: a `bookId` of "b1" leaves the
    // banner without a book instead of failing it. An object that is there still goes through its
    // reader.
    if (const auto pageData = objectOrNothing(json, QStringLiteral("pageData"))) banner.pageData = pageData->toVariantMap();
    if (const auto book = objectOrNothing(json, QStringLiteral("bookId"))) banner.bookId = LibraryItem::fromJson(*book);
    if (const auto package = objectOrNothing(json, QStringLiteral("testSeriesId")))
        banner.testSeriesId = TestSeriesModel::fromJson(*package);
    if (const auto series = objectOrNothing(json, QStringLiteral("seriesId"))) {
        banner.seriesId = MongoSeriesModel::fromJson(*series);
        // The package id comes from the raw series object, under `package` or `packageId`, so it
        // is set only when `seriesId` holds an object.
        banner.seriesPackageId = json::optTextFormOf(*series, {QStringLiteral("package"), QStringLiteral("packageId")});
    }
    return banner;
}

GetHomeBannerItemListResponse GetHomeBannerItemListResponse::fromJson(const QJsonObject &json)
{
    GetHomeBannerItemListResponse response;
    response.state = json::integer(json, QStringLiteral("state"));
    response.message = json::text(json, QStringLiteral("message"));
    response.data = course_json::list<BannerItem>(json, QStringLiteral("data"), &BannerItem::fromJson);
    return response;
}
