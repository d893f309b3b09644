#pragma once

#include "model/channel/chat_models.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One item of what a channel shared (a picture, file, link, voice message
// or poll), keeping only what the shared-content tabs show.
struct SharedMessage {
    QString id;
    std::optional<QString> text;
    // Local time; the epoch when the service gave none that reads.
    QDateTime timestamp;
    std::optional<QString> filePath;
    std::optional<QString> thumbnailUrl;
    std::optional<LinkPreview> linkPreview;
    std::optional<PollData> poll;

    // Throws json::JsonTypeError for a present key of the wrong JSON type.
    static SharedMessage fromJson(const QJsonObject &json);

    // The last piece of the path before any query, decoded; "Untitled" without a path.
    QString fileName() const;
    // The capitalised text after the name's last ".", else "FILE".
    QString fileExtension() const;
    bool isPdf() const { return fileExtension() == QLatin1String("PDF"); }
    // The preview's address, else the first web address in the text.
    std::optional<QString> linkUrl() const;
};

// One page of one kind of shared content.
struct SharedContentPage {
    QList<SharedMessage> messages;
    qint64 count = 0;
    // None for an absent or empty cursor.
    std::optional<QString> nextCursor;
    bool hasMore = false;

    static SharedContentPage fromJson(const QJsonObject &json);
};
