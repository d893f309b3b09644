#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A tag shown on a study-plan card.
struct PracticeBatchTag {
    QString text;
    QString textColor;

    // Throws json::JsonTypeError when either text is missing or not text.
    static PracticeBatchTag fromJson(const QJsonObject &json);
};

// One study plan or daily test series ("daily-mock") of the lists; held by
// reference, so the one mutable flag is seen everywhere the item is.
struct PracticeBatchListItem {
    QString type;
    QString practiceBatchId;
    QString image;
    QString practiceBatchName;
    QString practiceBatchShortDescription;
    QString practiceBatchDescription;
    QList<PracticeBatchTag> practiceBatchTags;
    QDateTime startDate;
    QDateTime endDate;
    qint64 pdfCount = 0;
    std::optional<QString> pdfUrl;
    mutable bool isExpanded = false;

    // Throws json::JsonTypeError for a missing required value (id, name,
    // dates), a value of the wrong kind or a date that is not ISO-8601.
    static PracticeBatchListItem fromJson(const QJsonObject &json);
};
