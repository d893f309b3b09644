/*
 * Keeps one class's notes as a shared list and emits changed() whenever the list, the load or a
 * pending delete changes, so that panels read it again. Requests run as coroutines through
 * settle(), and after each wait the code checks that the holder still exists before touching its
 * members. Because the list is shared by pointer, deletes and additions are made in place and show
 * to whoever holds it.
 */
#include "screens/video_player/notes/class_notes_holder.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "repository/notes_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QJsonDocument>

namespace class_notes_detail {

QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace class_notes_detail

ClassNotesHolder::ClassNotesHolder(QObject *parent) : QObject(parent)
{
    // The callback captures this, which is why the destructor untracks the holder.
    NotesRepository::getInstance().track(this, [this] { clear(); });
}

ClassNotesHolder::~ClassNotesHolder() { NotesRepository::getInstance().untrack(this); }

SharedNoteList ClassNotesHolder::notesFor(const QString &classId) const
{
    // A loaded list without notes is still a non-null pointer, so load() treats the class as held
    // and does not ask again.
    if (!m_notes || m_classId != classId) return nullptr;
    return m_notes;
}

void ClassNotesHolder::store(const QString &classId, SharedNoteList notes)
{
    m_classId = classId;
    m_notes = std::move(notes);
    emit changed();
}

void ClassNotesHolder::clear()
{
    m_classId.clear();
    m_notes.reset();
    // This also cancels a running load: loadAsync() finds loading() false when its answer arrives
    // and drops it.
    m_loadingClass.reset();
    m_deletingIds.clear();
    ++m_clears;
    emit changed();
}

void ClassNotesHolder::load(const QString &classId, const QString &userId)
{
    if (notesFor(classId) || loading(classId)) return;
    loadAsync(classId, userId);
}

QCoro::Task<> ClassNotesHolder::loadAsync(QString classId, QString userId)
{
    // Set before the first wait, so a second panel calling load() meanwhile sees the request and
    // makes none.
    m_loadingClass = classId;
    emit changed();
    const auto outcome = co_await settle(this, NotesRepository::getInstance().fetchNotes(classId, userId));
    if (outcome.failure) LoggingManager::logError(QStringLiteral("_fetchPreviousNotes failed"), outcome.failure);
    QJsonObject answer = outcome.value.value_or(QJsonObject());
    LoggingManager::logDebug(QStringLiteral("_fetchPreviousNotes apiResponse ") + class_notes_detail::compactJson(answer));
    SharedNoteList list = std::make_shared<QList<NoteData>>();
    try {
        *list = NoteListResponse::fromJson(answer).notes;
    } catch (const std::exception &e) {
        // One unreadable note spoils the answer: shown as no notes, and
        // nothing is held so the next panel asks again.
        LoggingManager::logError(QStringLiteral("_fetchPreviousNotes unreadable answer: ") + QString::fromUtf8(e.what()));
        answer = {};
    }
    // Loading another class replaces m_loadingClass. If A is asked, then B, the answer for A finds
    // B there and stops without touching B's load.
    if (outcome.ownerGone || !loading(classId)) co_return;
    m_loadingClass.reset();
    if (!answer.isEmpty()) store(classId, list);
    else emit changed();
}

void ClassNotesHolder::deleteNote(const QString &noteId, const QString &userId)
{
    if (m_deletingIds.contains(noteId)) return;
    m_deletingIds.insert(noteId);
    emit changed();
    runDelete(noteId, userId);
}

QCoro::Task<> ClassNotesHolder::runDelete(QString noteId, QString userId)
{
    const auto outcome = co_await settle(this, NotesRepository::getInstance().deleteNote(noteId, userId));
    // The page is gone: nothing to show it on.
    if (outcome.ownerGone) co_return;
    bool ok = false;
    QString failure;
    if (outcome.value) {
        const QJsonObject &answer = *outcome.value;
        LoggingManager::logDebug(QStringLiteral("_deleteNote apiResponse ") + class_notes_detail::compactJson(answer));
        const QJsonValue success = answer.value(QStringLiteral("success"));
        // Only an explicit boolean false counts as a refusal; an answer without "success" is taken
        // as a deletion.
        ok = !(success.isBool() && !success.toBool());
        if (!ok) {
            const QJsonValue message = answer.value(QStringLiteral("message"));
            failure = message.isUndefined() || message.isNull() ? QString() : message.toVariant().toString();
        }
    } else {
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const TextFailure &e) {
            failure = e.text();
        } catch (...) {
        }
    }
    m_deletingIds.remove(noteId);
    // The list may have been cleared or replaced during the request, so it is looked up now and
    // matched by id.
    if (ok && m_notes) m_notes->removeIf([&noteId](const NoteData &n) { return n.id == noteId; });
    emit changed();
    ToastUtils::showToast(ok ? QStringLiteral("Note deleted")
                             : QStringLiteral("Couldn't delete the note. ")
                                   + (failure.isEmpty() ? QStringLiteral("Try again.") : failure));
}

void ClassNotesHolder::addSaved(const QString &classId, const NoteData &note)
{
    SharedNoteList held = notesFor(classId);
    if (!held) {
        // Nothing was loaded (a failed load): the saved note is what there is.
        held = std::make_shared<QList<NoteData>>();
        m_classId = classId;
        m_notes = held;
    }
    // An id already in the list is removed first, so a note never shows twice: saving 2 into 3, 2,
    // 1 gives 2, 3, 1.
    held->removeIf([&note](const NoteData &n) { return n.id == note.id; });
    held->prepend(note);
    emit changed();
}

#include "moc_class_notes_holder.cpp"
