#pragma once

#include "response/notes_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The player page's one keeper of a class's notes: it loads them, deletes
// them and takes in saved ones, and every notes panel of the page (side
// panel, stacked layout) shows what it holds. Two panels of one page thus
// make one request and always agree.
class ClassNotesHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString classId READ classId NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
public:
    explicit ClassNotesHolder(QObject *parent = nullptr);
    ~ClassNotesHolder() override;

    QString classId() const { return m_classId; }
    int count() const { return m_notes ? int(m_notes->size()) : 0; }
    // The held list when it belongs to `classId`, else none.
    SharedNoteList notesFor(const QString &classId) const;
    // Whether the notes of `classId` are being loaded.
    bool loading(const QString &classId) const { return m_loadingClass && *m_loadingClass == classId; }
    bool isDeleting(const QString &noteId) const { return m_deletingIds.contains(noteId); }

    // Loads the class's notes unless they are held or on their way. A failed
    // or unreadable load leaves nothing held, so the next panel asks again.
    void load(const QString &classId, const QString &userId);
    QCoro::Task<> loadAsync(QString classId, QString userId);
    // Deletes a held note; a note already being deleted is not asked twice.
    void deleteNote(const QString &noteId, const QString &userId);
    // A note the service saved for the class joins the front of the list.
    void addSaved(const QString &classId, const NoteData &note);
    // Keeps a list read elsewhere for the class.
    void store(const QString &classId, SharedNoteList notes);
    // Forgets everything held, and any load or save still on its way (sign-out).
    void clear();
    // Counts the clears: an answer to a request made before one is not kept.
    quint64 clears() const { return m_clears; }

signals:
    void changed();

private:
    QCoro::Task<> runDelete(QString noteId, QString userId);

    QString m_classId;
    SharedNoteList m_notes;
    std::optional<QString> m_loadingClass;
    QSet<QString> m_deletingIds;
    quint64 m_clears = 0;
};
