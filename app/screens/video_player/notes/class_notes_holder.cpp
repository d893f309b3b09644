#include "screens/video_player/notes/class_notes_holder.h"

#include "repository/notes_repository.h"

ClassNotesHolder::ClassNotesHolder(QObject *parent) : QObject(parent)
{
    NotesRepository::getInstance().track(this, [this] { clear(); });
}

ClassNotesHolder::~ClassNotesHolder() { NotesRepository::getInstance().untrack(this); }

SharedNoteList ClassNotesHolder::notesFor(const QString &classId) const
{
    if (!m_notes || m_classId != classId) return nullptr;
    return m_notes;
}

void ClassNotesHolder::store(const QString &classId, SharedNoteList notes)
{
    m_classId = classId;
    m_notes = std::move(notes);
}

void ClassNotesHolder::clear()
{
    m_classId.clear();
    m_notes.reset();
    emit changed();
}
