#pragma once

#include "response/notes_records.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

// What one "add" call sends. Field order on the wire is userId, content,
// positionSeconds, image, audio: the service reads them in that order.
struct NoteUpload {
    QString userId;
    QString content;
    std::optional<int> positionSeconds;
    QString imagePath; // empty: none
    QString audioPath; // empty: none
};

// The client of the class-notes service, which lives on a host of its own
// (Settings::classNotesUrl). Calls go through the shared HTTP client with
// the full address.
class NotesRepository : public QObject {
    Q_OBJECT
public:
    static NotesRepository &getInstance();

    static QString loadAddress(const QString &classId, const QString &userId);
    static QString addAddress(const QString &classId);
    static QString deleteAddress(const QString &noteId, const QString &userId);
    // The media type of a picture by its name's extension (after the last
    // ".", any case); "image/jpeg" for anything unknown or no extension.
    static QByteArray imageMediaType(const QString &filePath);

    // The raw answer: the panel logs it before reading it.
    QCoro::Task<QJsonObject> fetchNotes(QString classId, QString userId);
    // Throws TransportError for a failed upload, JsonTypeError for an answer
    // that cannot be read.
    QCoro::Task<NoteResponse> addNote(QString classId, NoteUpload upload);
    QCoro::Task<QJsonObject> deleteNote(QString noteId, QString userId);

    // Keepers of notes (the players' holders) empty themselves at sign-out.
    void track(QObject *keeper, std::function<void()> clear);
    void untrack(QObject *keeper);

private:
    NotesRepository();
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_keepers;
    SignOutRegistry::Registration m_signOut;
};
