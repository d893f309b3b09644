#include "response/practice/practice_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace practice_records_detail {
QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &item : value.toArray())
        if (item.isObject()) rows << item.toObject();
    return rows;
}
} // namespace practice_records_detail

AiTestCategory AiTestCategory::fromJson(const QJsonObject &json)
{
    AiTestCategory c;
    c.categoryId = json::optText(json, QStringLiteral("categoryId")).value_or(QString());
    c.categoryName = json::optText(json, QStringLiteral("categoryName")).value_or(QString());
    c.mainCategoryId = json::optText(json, QStringLiteral("mainCategoryId")).value_or(QString());
    c.mainCategoryName = json::optText(json, QStringLiteral("mainCategoryName")).value_or(QString());
    c.isDisabled = json.value(QStringLiteral("isDisabled")) == QJsonValue(true);
    if (c.isDisabled) c.disabledMessage = json::optText(json, QStringLiteral("disabledMessage")).value_or(QString());
    c.json = json;
    return c;
}

AiTestCategory AiTestCategory::withMainCategory(const QString &id, const QString &name) const
{
    AiTestCategory copy = *this;
    copy.mainCategoryId = id;
    copy.mainCategoryName = name;
    return copy;
}

GeneratedAiTestData GeneratedAiTestData::fromJson(const QJsonObject &data)
{
    GeneratedAiTestData d;
    d.seriesId = json::optTextFormOf(data, {QStringLiteral("seriesId"), QStringLiteral("series_id")}).value_or(QString());
    d.totalQuestions = json::optInt(data, QStringLiteral("totalQuestions"));
    d.requestedQuestions = json::optInt(data, QStringLiteral("requestedQuestions"));
    d.toppedUpQuestions = json::optInt(data, QStringLiteral("toppedUpQuestions"));
    d.minutes = json::optInt(data, QStringLiteral("minutes"));
    d.pattern = json::optText(data, QStringLiteral("pattern")).value_or(QString());
    d.packageId = json::optTextFormOf(data, {QStringLiteral("packageId"), QStringLiteral("package_id")}).value_or(QString());
    d.json = data;
    return d;
}

LiveTestListData LiveTestListData::fromJson(const QJsonObject &data)
{
    return {practice_records_detail::objectsOf(data.value(QStringLiteral("live"))),
            practice_records_detail::objectsOf(data.value(QStringLiteral("upcoming"))),
            practice_records_detail::objectsOf(data.value(QStringLiteral("attempted")))};
}

QuizSeriesData QuizSeriesData::fromJson(const QJsonObject &json)
{
    return {json, json::optInt(json, QStringLiteral("isAttempted")).value_or(0)};
}
