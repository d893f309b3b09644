#pragma once

#include "response/notes_records.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The player screen's keeper of one class's notes, shared by every notes
// panel the screen builds (side panel, stacked layout), so notes loaded once
// survive rebuilds and layout switches. The list object itself is shared:
// a panel changes it in place.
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
    // Without a notification, as after a load: the panel that loaded it
    // already shows the list.
    void store(const QString &classId, SharedNoteList notes);
    // Tells the listeners that the held list changed in place.
    void notify() { emit changed(); }
    void clear();

signals:
    void changed();

private:
    QString m_classId;
    SharedNoteList m_notes;
};
