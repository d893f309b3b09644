/*
 * Flattens a profile update into the ordered key and value entries of a multipart form, each value
 * as text. The three identity fields go in even when empty, while email and mobile count as unset
 * when empty or not above zero. Optional texts go in whenever they are set, even when empty.
 */
#include "response/profile/update_profile_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QList<UpdateProfileDataRequest::FormEntry> UpdateProfileDataRequest::toForm() const
{
    QList<FormEntry> form{{QStringLiteral("user_id"), userId},
                          {QStringLiteral("first_name"), firstName},
                          {QStringLiteral("last_name"), lastName}};
    if (!email.isEmpty()) form.append({QStringLiteral("email"), email});
    if (mobile > 0) form.append({QStringLiteral("mobile"), QString::number(mobile)});
    // The true sets the entry's file flag: the value is a path, not the field's content.
    if (profile) form.append({QStringLiteral("profile"), *profile, true});
    const auto add = [&form](const char *key, const std::optional<QString> &value) {
        if (value) form.append({QString::fromLatin1(key), *value});
    };
    add("dob", dob);
    add("examPreparingFor", examPreparingFor);
    if (stateId) form.append({QStringLiteral("state_id"), QString::number(*stateId)});
    if (cityId) form.append({QStringLiteral("city_id"), QString::number(*cityId)});
    add("fatherName", fatherName);
    add("category", category);
    add("gender", gender);
    // An empty list is still sent, as "[]", whereas an empty package map adds no entry.
    if (categoryIds)
        form.append({QStringLiteral("category_ids"),
                     QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(*categoryIds)).toJson(QJsonDocument::Compact))});
    add("language", language);
    if (packages && !packages->isEmpty()) {
        // Package "12" in zone "3" is sent as {"packages":{"12":"3"}}.
        QJsonObject zones;
        for (auto it = packages->cbegin(); it != packages->cend(); ++it) zones.insert(it.key(), it.value());
        form.append({QStringLiteral("user_zones"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("packages"), zones}}).toJson(QJsonDocument::Compact))});
    }
    return form;
}
