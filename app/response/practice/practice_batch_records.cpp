#include "response/practice/practice_batch_records.h"

#include "utils/json/json_reader.h"

namespace {

QString requiredText(const QJsonObject &json, const QString &key)
{
    const std::optional<QString> value = json::optText(json, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

QDateTime requiredDate(const QJsonObject &json, const QString &key)
{
    const QDateTime when = QDateTime::fromString(requiredText(json, key), Qt::ISODateWithMs);
    if (!when.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO-8601 date-time").arg(key));
    return when;
}

} // namespace

PracticeBatchTag PracticeBatchTag::fromJson(const QJsonObject &json)
{
    return {requiredText(json, QStringLiteral("text")), requiredText(json, QStringLiteral("text_color"))};
}

PracticeBatchListItem PracticeBatchListItem::fromJson(const QJsonObject &json)
{
    PracticeBatchListItem item;
    item.type = json::text(json, QStringLiteral("type"));
    item.practiceBatchId = requiredText(json, QStringLiteral("practice_batch_id"));
    item.image = json::text(json, QStringLiteral("image"));
    item.practiceBatchName = requiredText(json, QStringLiteral("practice_batch_name"));
    item.practiceBatchShortDescription = json::text(json, QStringLiteral("practice_batch_short_description"));
    item.practiceBatchDescription = json::text(json, QStringLiteral("practice_batch_description"));
    const QJsonValue tags = json.value(QStringLiteral("practice_batch_tags"));
    if (!json::isAbsent(tags)) {
        if (!tags.isArray()) throw json::JsonTypeError(QStringLiteral("'practice_batch_tags' should be a list"));
        for (const QJsonValue &tag : tags.toArray()) {
            if (!tag.isObject()) throw json::JsonTypeError(QStringLiteral("a practice batch tag should be an object"));
            item.practiceBatchTags << PracticeBatchTag::fromJson(tag.toObject());
        }
    }
    item.startDate = requiredDate(json, QStringLiteral("start_date"));
    item.endDate = requiredDate(json, QStringLiteral("end_date"));
    item.pdfCount = json::integer(json, QStringLiteral("pdf_count"));
    item.pdfUrl = json::optText(json, QStringLiteral("pdf_url"));
    // Read for their kind only.
    json::optInt(json, QStringLiteral("class_count"));
    json::optInt(json, QStringLiteral("test_count"));
    return item;
}
