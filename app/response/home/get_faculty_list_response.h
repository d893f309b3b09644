#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One educator of the home tab's educators strip and of the educator
// profile page (GET "faculty").
struct EducatorsData {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> designation;
    std::optional<QString> subject;
    std::optional<QString> imageUrl;
    std::optional<QString> experience;
    std::optional<QString> description;
    std::optional<qint64> classes;
    std::optional<qint64> studyMaterial;
    std::optional<qint64> automatedTests;

    // Throws json::JsonTypeError for a value of the wrong kind.
    static EducatorsData fromJson(const QJsonObject &json);
    QVariantMap toVariant() const;
};

struct GetEducatorsResponse {
    std::optional<qint64> status;
    std::optional<QString> message;
    QList<EducatorsData> data;

    static GetEducatorsResponse fromJson(const QJsonObject &json);
};
