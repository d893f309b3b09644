/*
 * Reads the educators answer from JSON and turns an educator into a variant map.
 * GetEducatorsResponse::fromJson reads the envelope and runs EducatorsData::fromJson on the
 * entries of `data`; toVariant then works on a finished record, with no shared state.
 */
#include "response/home/get_faculty_list_response.h"

#include "response/course_content/course_reading.h"

namespace get_faculty_list_response {

// The key is inserted even when there is no value, with an invalid QVariant, so a reader of the
// map can tell an absent text from an empty one.
void putText(QVariantMap &map, const char *key, const std::optional<QString> &value)
{
    map.insert(QLatin1String(key), value ? QVariant(*value) : QVariant());
}

// An absent count likewise becomes an invalid QVariant and not 0.
void putCount(QVariantMap &map, const char *key, const std::optional<qint64> &value)
{
    map.insert(QLatin1String(key), value ? QVariant(*value) : QVariant());
}

} // namespace get_faculty_list_response

EducatorsData EducatorsData::fromJson(const QJsonObject &json)
{
    // These values have no field in the record; they are read only so that a wrong kind is
    // noticed.
    for (const char *key : {"bio", "videoUrl", "reach", "createdAt", "updatedAt"})
        course_json::optText(json, QString::fromLatin1(key));
    EducatorsData educator;
    educator.id = course_json::optText(json, QStringLiteral("id"));
    educator.name = course_json::optText(json, QStringLiteral("name"));
    educator.designation = course_json::optText(json, QStringLiteral("designation"));
    educator.subject = course_json::optText(json, QStringLiteral("subject"));
    educator.imageUrl = course_json::optText(json, QStringLiteral("imageUrl"));
    educator.experience = course_json::optText(json, QStringLiteral("experience"));
    educator.description = course_json::optText(json, QStringLiteral("description"));
    educator.classes = course_json::optWhole(json, QStringLiteral("classes"));
    educator.studyMaterial = course_json::optWhole(json, QStringLiteral("studyMaterial"));
    educator.automatedTests = course_json::optWhole(json, QStringLiteral("automatedTests"));
    return educator;
}

// The map has the same ten keys for any educator. A new field needs a line here as well as in
// fromJson, or it will not reach users of the map.
QVariantMap EducatorsData::toVariant() const
{
    namespace g = get_faculty_list_response;
    QVariantMap map;
    g::putText(map, "id", id);
    g::putText(map, "name", name);
    g::putText(map, "designation", designation);
    g::putText(map, "subject", subject);
    g::putText(map, "imageUrl", imageUrl);
    g::putText(map, "experience", experience);
    g::putText(map, "description", description);
    g::putCount(map, "classes", classes);
    g::putCount(map, "studyMaterial", studyMaterial);
    g::putCount(map, "automatedTests", automatedTests);
    return map;
}

GetEducatorsResponse GetEducatorsResponse::fromJson(const QJsonObject &json)
{
    GetEducatorsResponse response;
    response.status = course_json::optWhole(json, QStringLiteral("status"));
    response.message = course_json::optText(json, QStringLiteral("message"));
    // The list is not optional in the record, so callers can loop over it without a test.
    response.data = course_json::list<EducatorsData>(json, QStringLiteral("data"), &EducatorsData::fromJson);
    return response;
}
