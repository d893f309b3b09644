#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The records of the class-notes service. A required key that is missing or
// of another kind fails the whole record (json::JsonTypeError), and with it
// the answer that carries it.
struct NoteData {
    QString userId;
    QString classId;
    std::optional<QString> content;
    std::optional<QString> title;
    QDateTime createdAt;
    QDateTime updatedAt;
    QString id;
    std::optional<QString> mediaUrl;
    std::optional<QString> mediaType; // "image" or "audio"
    std::optional<qint64> positionSeconds;

    static NoteData fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The list a notes panel and its holder share: changes made in place by one
// are seen by the other.
using SharedNoteList = std::shared_ptr<QList<NoteData>>;

struct NoteListResponse {
    QList<NoteData> notes; // a missing or null list reads as empty
    static NoteListResponse fromJson(const QJsonObject &json);
};

struct NoteResponse {
    QString message;
    NoteData note;
    static NoteResponse fromJson(const QJsonObject &json);
};
