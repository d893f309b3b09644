/*
 * Runs one notes panel: it shows the notes kept by a ClassNotesHolder and builds, attaches to and
 * uploads the draft of a new note. Each changed() of the holder leads to rebuild(), which turns
 * the notes into rows for the list model. The draft has at most one attachment, since setting a
 * photo, a board snap or a voice note drops the other two. While m_saving is set the draft is
 * frozen and its files belong to the upload, which may finish after the panel is gone.
 */
#include "screens/video_player/notes/notes_panel_state.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "repository/notes_repository.h"
#include "utils/format/date_time_extensions.h"
#include "utils/logging/logging_manager.h"
#include "utils/photos/app_helper.h"
#include "utils/playback/playback_state.h"
#include "utils/format/playback_time.h"
#include "utils/toast/toast_utils.h"

#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace notes_panel_detail {

// A note marked as audio or image but without a media address counts as text, as there is nothing
// to play or show.
QString noteKind(const NoteData &note)
{
    const bool hasMedia = note.mediaUrl && !note.mediaUrl->isEmpty();
    if (hasMedia && note.mediaType == QLatin1String("audio")) return QStringLiteral("audio");
    if (hasMedia && note.mediaType == QLatin1String("image")) return QStringLiteral("image");
    return QStringLiteral("text");
}

QString kindLabel(const QString &kind)
{
    if (kind == QLatin1String("audio")) return QStringLiteral("AUDIO NOTE");
    if (kind == QLatin1String("image")) return QStringLiteral("IMAGE NOTE");
    return QStringLiteral("TEXT NOTE");
}

} // namespace notes_panel_detail

// Returns the path to use from now on. When a smaller copy is written the input file is deleted,
// so the caller must not go on using the old path.
QString NotesPanelState::limitPhotoSize(const QString &path)
{
    QImageReader reader(path);
    // Turns the picture as its orientation mark says while reading, so that the copy has upright
    // pixels.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || (size.width() <= kMaxPhotoSide && size.height() <= kMaxPhotoSide)) return path;
    // Set before read(), so the picture is scaled as it is decoded. The limit is the same for both
    // sides, so it does not matter whether the size is taken before or after turning.
    reader.setScaledSize(size.scaled(kMaxPhotoSide, kMaxPhotoSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    const QString out = QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + QStringLiteral("_1920.jpg"));
    // If reading or writing fails, the photo is used at its full size rather than lost.
    if (image.isNull() || !image.save(out, "JPG", kPhotoQuality)) return path;
    QFile::remove(path);
    return out;
}

NotesPanelState::NotesPanelState(QObject *parent) : QObject(parent) {}

NotesPanelState::~NotesPanelState()
{
    // From here on a changed() signal must not reach a panel that is being torn down.
    if (m_holder) disconnect(m_holder, nullptr, this, nullptr);
    // During a save the upload owns the files and deletes them when done.
    if (!m_saving) {
        deleteFileQuietly(m_boardSnap);
        deleteFileQuietly(m_audioNote);
    }
}

void NotesPanelState::componentComplete()
{
    m_completed = true;
    // A collapsible panel starts collapsed; read only now that the inputs are set.
    m_collapsed = m_collapsible;
    // A panel on its own keeps its notes itself.
    if (!m_holder) m_holder = new ClassNotesHolder(this);
    // Connected before load(), which emits changed() as soon as a request starts.
    connect(m_holder, &ClassNotesHolder::changed, this, &NotesPanelState::onHolderChanged);
    m_holder->load(m_classId, m_userId);
    // load() emits nothing when the notes are already held or on their way, so the panel takes
    // over the present state itself.
    onHolderChanged();
}

void NotesPanelState::onHolderChanged()
{
    SharedNoteList held = m_holder ? m_holder->notesFor(m_classId) : nullptr;
    // This is the holder's own list, not a copy. An empty one takes its place when nothing is held
    // for this class, so m_notes is set after every call.
    m_notes = held ? held : std::make_shared<QList<NoteData>>();
    m_loading = m_holder && m_holder->loading(m_classId);
    rebuild();
}

void NotesPanelState::setPlayerKey(QObject *key)
{
    if (key == m_playerKey) return;
    m_playerKey = key;
    emit inputsChanged();
}

void NotesPanelState::setNotesHolder(ClassNotesHolder *holder)
{
    // The holder is an input fixed for the panel's life: it is read once
    // the panel is complete.
    if (holder == m_holder || m_completed) return;
    m_holder = holder;
    emit inputsChanged();
}

QString NotesPanelState::formatNotePosition(int seconds) { return PlaybackTime::format(seconds); }

QString NotesPanelState::imageMediaType(const QString &filePath)
{
    return QString::fromLatin1(NotesRepository::imageMediaType(filePath));
}

QVariantList NotesPanelState::notesView() const
{
    using namespace notes_panel_detail;
    QVariantList list;
    if (!m_notes) return list;
    for (const NoteData &note : *m_notes) {
        const QString kind = noteKind(note);
        const QString content = note.content.value_or(QString()).trimmed();
        // A title that equals the content after trimming is left blank in the row, so that the
        // card does not show the same text twice.
        const QString title = note.title.value_or(QString()).trimmed();
        // hasPosition tells a note taken at second 0 from one without a position, as
        // positionSeconds is 0 for both. The deleting flag is part of the row, so a delete that
        // starts or fails updates just that note's card.
        QVariantMap row{
            {QStringLiteral("id"), note.id},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("kindLabel"), kindLabel(kind)},
            {QStringLiteral("created"), DateTimeExtensions::formatInLocal(note.createdAt, QStringLiteral("d MMM, h:mm a"))},
            {QStringLiteral("title"), title.isEmpty() || title == content ? QString() : title},
            {QStringLiteral("content"), content},
            {QStringLiteral("mediaUrl"), note.mediaUrl.value_or(QString())},
            {QStringLiteral("hasPosition"), note.positionSeconds.has_value()},
            {QStringLiteral("positionSeconds"), int(note.positionSeconds.value_or(0))},
            {QStringLiteral("positionText"), note.positionSeconds ? formatNotePosition(int(*note.positionSeconds)) : QString()},
            {QStringLiteral("deleting"), m_holder && m_holder->isDeleting(note.id)},
        };
        list.append(row);
    }
    return list;
}

void NotesPanelState::rebuild()
{
    QList<QVariantMap> rows;
    for (const QVariant &row : notesView()) rows << row.toMap();
    m_model.setRows(rows);
    emit notesChanged();
}

// Until componentComplete() or a toggle sets a value, the panel follows m_collapsible.
bool NotesPanelState::collapsed() const { return m_collapsed.value_or(m_collapsible); }

void NotesPanelState::toggleCollapsed()
{
    if (!m_collapsible) return;
    m_collapsed = !collapsed();
    rebuild();
}

// The key may be the player state itself or an object that holds it in its "state_" property. The
// result is null without a key or when neither fits, so callers check it each time.
AppropriateVideoPlayerState *NotesPanelState::player() const
{
    if (!m_playerKey) return nullptr;
    if (auto *state = qobject_cast<AppropriateVideoPlayerState *>(m_playerKey.data())) return state;
    return qobject_cast<AppropriateVideoPlayerState *>(m_playerKey->property("state_").value<QObject *>());
}

bool NotesPanelState::isLive() const
{
    const AppropriateVideoPlayerState *p = player();
    return p && p->isLive();
}

void NotesPanelState::seekTo(int seconds)
{
    // Widened before multiplying: as an int, the milliseconds would overflow from 2147484 seconds
    // on.
    if (AppropriateVideoPlayerState *p = player()) p->seekTo(qint64(seconds) * 1000);
}

void NotesPanelState::deleteNote(const QString &noteId)
{
    if (m_holder) m_holder->deleteNote(noteId, m_userId);
}

void NotesPanelState::openAddNoteSheet()
{
    // The position is taken when the sheet opens, so the note points to that moment even if the
    // video plays on while the student writes. Clearing it first keeps an earlier position out of
    // a note made in a live class or without a player.
    m_positionFuture.reset();
    if (AppropriateVideoPlayerState *p = player(); p && !isLive()) {
        const int position = p->currentPositionSeconds();
        if (position >= 0) m_positionFuture = position;
    }
    emit draftChanged();
}

void NotesPanelState::setDraftText(const QString &text)
{
    // Text entered during a save would be wiped by resetNoteDraft() once the save succeeds, so it
    // is refused.
    if (m_saving || text == m_draftText) return;
    m_draftText = text;
    emit draftChanged();
}

void NotesPanelState::setSaveError(const QString &message)
{
    if (m_saveError == message) return;
    m_saveError = message;
    emit draftChanged();
}

void NotesPanelState::setAttachPosition(bool attach)
{
    if (m_saving || attach == m_attachPosition) return;
    m_attachPosition = attach;
    emit draftChanged();
}

QString NotesPanelState::attachmentTitle() const
{
    if (!m_photo.isEmpty()) return QStringLiteral("Photo");
    if (!m_boardSnap.isEmpty()) return QStringLiteral("Board snap");
    if (!m_audioNote.isEmpty()) return QStringLiteral("Voice note");
    return {};
}

void NotesPanelState::deleteFileQuietly(const QString &path)
{
    if (!path.isEmpty()) QFile::remove(path);
}

// The member is emptied before the file is deleted, so it never names a missing file and a second
// call does nothing.
void NotesPanelState::discardBoardSnap() { deleteFileQuietly(std::exchange(m_boardSnap, QString())); }
void NotesPanelState::discardAudioNote() { deleteFileQuietly(std::exchange(m_audioNote, QString())); }

void NotesPanelState::pickPhoto()
{
    if (m_saving) return;
    // The panel is passed as a parameter, not captured: a coroutine keeps its parameters, but
    // captures live in the lambda object, which is gone after this statement while the picker is
    // still open.
    [](NotesPanelState *self) -> QCoro::Task<> {
        const auto picked = co_await settle(self, AppHelper::getPhoto(false));
        // A photo picked after the panel went is dropped.
        if (picked.succeeded() && *picked.value) self->setPhoto(limitPhotoSize(**picked.value));
    }(this);
}

void NotesPanelState::setPhoto(const QString &pathOrUrl)
{
    if (m_saving || pathOrUrl.isEmpty()) return;
    const QUrl url(pathOrUrl);
    // A file address becomes a plain path, because the upload and the file calls work with paths;
    // other text is kept as given.
    m_photo = url.isLocalFile() ? url.toLocalFile() : pathOrUrl;
    discardBoardSnap();
    discardAudioNote();
    emit draftChanged();
}

void NotesPanelState::removeAttachment()
{
    if (m_saving) return;
    m_photo.clear();
    discardBoardSnap();
    discardAudioNote();
    emit draftChanged();
}

QString NotesPanelState::screenshotsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("screenshots"));
}

void NotesPanelState::snapTheBoard() { snapTheBoardAsync(); }

QCoro::Task<> NotesPanelState::snapTheBoardAsync()
{
    if (m_saving || m_snapping) co_return;
    m_snapping = true;
    emit draftChanged();
    QString written;
    // The draft is not touched inside this block, so a failed snap leaves the earlier attachment
    // in place.
    try {
        AppropriateVideoPlayerState *p = player();
        const QByteArray bytes = p ? p->takeScreenshot() : QByteArray();
        // Having no player ends here too, as it gives empty bytes.
        if (bytes.isEmpty()) throw std::runtime_error("Failed to capture screenshot");
        QDir().mkpath(screenshotsFolder());
        // Two snaps within one millisecond must not share a file.
        QString path;
        // The empty path makes the first pass run; after that the stamp grows until a name is
        // free. If the file for 1000 exists, the one for 1001 is tried.
        for (qint64 stamp = QDateTime::currentMSecsSinceEpoch(); path.isEmpty() || QFile::exists(path); ++stamp)
            path = QDir(screenshotsFolder()).filePath(QStringLiteral("screenshot_") + QString::number(stamp) + QStringLiteral(".jpg"));
        // QSaveFile puts the file in place only on commit(), so a broken write leaves no partial
        // picture under this name.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error(("Could not write " + path + ": " + file.errorString()).toStdString());
        written = path;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("_captureVideoScreenshot failed"), std::current_exception());
        ToastUtils::showToast(QStringLiteral("Couldn't snap the board"));
        m_snapping = false;
        emit draftChanged();
        co_return;
    }
    m_snapping = false;
    // The old snap is deleted only now that the new one is written.
    discardBoardSnap();
    m_boardSnap = written;
    m_photo.clear();
    discardAudioNote();
    emit draftChanged();
}

// True only if this call paused a playing video, which lets the caller tell recordingFinished()
// whether to start it again.
bool NotesPanelState::pauseVideoForRecording()
{
    AppropriateVideoPlayerState *p = player();
    if (!p || !p->isPlaying()) return false;
    p->pause();
    return true;
}

void NotesPanelState::recordingFinished(const QString &path, bool videoWasPlaying)
{
    if (path.isEmpty()) {
        // Closed without a recording: the class goes on where it was.
        if (videoWasPlaying)
            if (AppropriateVideoPlayerState *p = player()) p->play();
        return;
    }
    // The draft being uploaded cannot take another attachment, so the new recording is deleted
    // instead of being left behind.
    if (m_saving) {
        deleteFileQuietly(path);
        return;
    }
    // For the same path, discarding would delete the very recording that is being attached.
    if (path != m_audioNote) discardAudioNote();
    m_audioNote = path;
    m_photo.clear();
    discardBoardSnap();
    emit draftChanged();
}

void NotesPanelState::saveNote() { saveNoteAsync(); }

QCoro::Task<bool> NotesPanelState::saveNoteAsync()
{
    if (m_saving) co_return false;
    const QString text = m_draftText.trimmed();
    const QString image = !m_photo.isEmpty() ? m_photo : m_boardSnap;
    if (text.isEmpty() && image.isEmpty() && m_audioNote.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Write something first"));
        setSaveError(QStringLiteral("Write something first"));
        co_return false;
    }
    // postNewNote() sets m_saving before its first wait, so a second tap on save is turned away
    // above. After this wait the panel may be gone, so only the local result is used.
    const bool saved = co_await postNewNote(this, text, m_audioNote, image);
    co_return saved;
}

// The text and paths are copies, as the panel may be destroyed during the upload. After the wait,
// self is used only where ownerGone is false.
QCoro::Task<bool> NotesPanelState::postNewNote(NotesPanelState *self, QString text, QString audio, QString image)
{
    // Worked out before the wait, because m_boardSnap cannot be read once the panel is gone.
    const bool imageIsBoardSnap = !image.isEmpty() && image == self->m_boardSnap;
    self->m_saving = true;
    emit self->draftChanged();
    emit self->notesChanged();

    NoteUpload upload{.userId = self->m_userId, .content = text, .imagePath = image, .audioPath = audio};
    if (self->m_attachPosition && self->m_positionFuture) upload.positionSeconds = *self->m_positionFuture;
    // Kept from before the wait, so the saved note joins the class it was written for.
    const QString classId = self->m_classId;
    // The page's holder outlives a panel rebuilt by a layout switch.
    QPointer<ClassNotesHolder> holder = self->m_holder;
    // Compared again after the upload: if the count was 4 on sending and a sign-out made it 5, the
    // note is not added to the list.
    const quint64 holderClears = holder ? holder->clears() : 0;
    self->setSaveError(QString());

    const auto added = co_await settle(self, NotesRepository::getInstance().addNote(classId, upload));
    const bool saved = !added.failure;
    if (saved) {
        ToastUtils::showToast(QStringLiteral("Note saved"));
        // A sign-out while it travelled: the note is not the next student's to see.
        if (holder && holder->clears() == holderClears) holder->addSaved(classId, added.value->note);
        // The toast and the holder's list are served even without the panel; only its own state is
        // skipped.
        if (!added.ownerGone) {
            self->m_collapsed = false;
            // The uploaded files are no longer needed.
            self->resetNoteDraft();
            self->m_saving = false;
            self->rebuild();
            emit self->draftChanged();
            emit self->noteSaved();
        }
    } else {
        const std::exception_ptr error = added.failure;
        LoggingManager::logError(QStringLiteral("_postNewNote failed"), error);
        // Only a transport error that reports a network failure blames the connection; any other
        // error gets the general message.
        bool network = false;
        try {
            std::rethrow_exception(error);
        } catch (const TransportError &transport) {
            network = transport.isNetworkFailure();
        } catch (...) {
        }
        const QString message = network ? QStringLiteral("Couldn't save the note. Check internet connection")
                                        : QStringLiteral("Couldn't save the note. Try again.");
        ToastUtils::showToast(message);
        // The draft and its files are kept on failure, so the student can save the same note
        // again.
        if (!added.ownerGone) {
            // Said in the sheet too, which stands over the window's toasts.
            self->setSaveError(message);
            self->m_saving = false;
            emit self->draftChanged();
            emit self->notesChanged();
        }
    }
    // The destructor left the files alone because m_saving was set, so they are deleted here,
    // whether the save worked or not. A picked photo is not a file the panel made and stays.
    if (added.ownerGone) {
        if (imageIsBoardSnap) deleteFileQuietly(image);
        deleteFileQuietly(audio);
    }
    co_return saved;
}

// Deletes the snap and the recording, so it may run only after the upload has finished with them.
// It emits nothing; the caller announces the change.
void NotesPanelState::resetNoteDraft()
{
    m_positionFuture.reset();
    m_attachPosition = true;
    m_draftText.clear();
    m_photo.clear();
    discardBoardSnap();
    discardAudioNote();
}

#include "moc_notes_panel_state.cpp"
