#pragma once

#include "response/notes_records.h"
#include "screens/video_player/notes/class_notes_holder.h"
#include "screens/video_player/notes/note_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppropriateVideoPlayerState;

// The state of one class notes panel: the student's saved notes of a class
// (loaded from the notes service, or taken from the player's holder when it
// already keeps them), deleting them, seeking the video to a note, and the
// unsaved note of the add-note sheet with its one attachment (a picked
// photo, a board snap of the current frame, or a voice recording).
//
// Inputs are fixed for the life of the panel. Work that outlives the panel
// (a load, a delete, an upload) still reaches the holder: the coroutines
// keep what they need and check that the panel is still there.
class NotesPanelState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString classId MEMBER m_classId NOTIFY inputsChanged)
    Q_PROPERTY(QString userId MEMBER m_userId NOTIFY inputsChanged)
    // The playback element (AppropriateVideoPlayer) or its state; may be none.
    Q_PROPERTY(QObject *playerKey READ playerKey WRITE setPlayerKey NOTIFY inputsChanged)
    Q_PROPERTY(bool isYoutube MEMBER m_isYoutube NOTIFY inputsChanged)
    Q_PROPERTY(bool collapsible MEMBER m_collapsible NOTIFY inputsChanged)
    Q_PROPERTY(ClassNotesHolder *notesHolder READ notesHolder WRITE setNotesHolder NOTIFY inputsChanged)

    Q_PROPERTY(QVariantList notes READ notesView NOTIFY notesChanged)
    // The same notes as a list model for the cards.
    Q_PROPERTY(QAbstractListModel *noteModel READ noteModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY notesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY notesChanged)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY notesChanged)

    Q_PROPERTY(bool saving READ saving NOTIFY draftChanged)
    Q_PROPERTY(bool snapping READ snapping NOTIFY draftChanged)
    Q_PROPERTY(QString draftText READ draftText WRITE setDraftText NOTIFY draftChanged)
    Q_PROPERTY(bool attachPosition READ attachPosition WRITE setAttachPosition NOTIFY draftChanged)
    // -1 while the sheet has no position (a live class, no player).
    Q_PROPERTY(int sheetPositionSeconds READ sheetPositionSeconds NOTIFY draftChanged)
    Q_PROPERTY(QString sheetPositionText READ sheetPositionText NOTIFY draftChanged)
    Q_PROPERTY(QString photoPath READ photoPath NOTIFY draftChanged)
    Q_PROPERTY(QString boardSnapPath READ boardSnapPath NOTIFY draftChanged)
    Q_PROPERTY(QString audioNotePath READ audioNotePath NOTIFY draftChanged)
    // "Photo", "Board snap", "Voice note", or empty without an attachment.
    Q_PROPERTY(QString attachmentTitle READ attachmentTitle NOTIFY draftChanged)
    Q_PROPERTY(bool canSnapBoard READ canSnapBoard NOTIFY draftChanged)
    // Why the last save did not go through; empty after a save or a new attempt.
    Q_PROPERTY(QString saveError READ saveError NOTIFY draftChanged)

public:
    explicit NotesPanelState(QObject *parent = nullptr);
    ~NotesPanelState() override;

    void classBegin() override {}
    void componentComplete() override;

    // "0:59", "10:05", "1:02:05".
    Q_INVOKABLE static QString formatNotePosition(int seconds);
    // The media type an image file is sent with.
    Q_INVOKABLE static QString imageMediaType(const QString &filePath);
    // A picked photo larger than 1920 on a side, scaled down into a new JPEG
    // beside it (the picker's own copy is removed); else the same path.
    static QString limitPhotoSize(const QString &path);
    static constexpr int kMaxPhotoSide = 1920;
    static constexpr int kPhotoQuality = 45;

    QObject *playerKey() const { return m_playerKey; }
    void setPlayerKey(QObject *key);
    ClassNotesHolder *notesHolder() const { return m_holder; }
    void setNotesHolder(ClassNotesHolder *holder);

    QVariantList notesView() const;
    QAbstractListModel *noteModel() { return &m_model; }
    int count() const { return m_notes ? int(m_notes->size()) : 0; }
    bool loading() const { return m_loading; }
    bool collapsed() const;
    bool saving() const { return m_saving; }
    bool snapping() const { return m_snapping; }
    QString draftText() const { return m_draftText; }
    void setDraftText(const QString &text);
    bool attachPosition() const { return m_attachPosition; }
    void setAttachPosition(bool attach);
    int sheetPositionSeconds() const { return m_positionFuture.value_or(-1); }
    QString sheetPositionText() const { return m_positionFuture ? formatNotePosition(*m_positionFuture) : QString(); }
    QString photoPath() const { return m_photo; }
    QString boardSnapPath() const { return m_boardSnap; }
    QString audioNotePath() const { return m_audioNote; }
    QString attachmentTitle() const;
    QString saveError() const { return m_saveError; }
    bool canSnapBoard() const { return !m_isYoutube && m_photo.isEmpty() && m_audioNote.isEmpty(); }
    SharedNoteList shownNotes() const { return m_notes; }

    Q_INVOKABLE void toggleCollapsed();
    Q_INVOKABLE void seekTo(int seconds);
    Q_INVOKABLE void deleteNote(const QString &noteId);
    // Takes the position the sheet offers; the screen then shows the sheet.
    Q_INVOKABLE void openAddNoteSheet();
    Q_INVOKABLE void pickPhoto();
    // A picture the student chose (a local path or file URL).
    Q_INVOKABLE void setPhoto(const QString &pathOrUrl);
    Q_INVOKABLE void snapTheBoard();
    Q_INVOKABLE void removeAttachment();
    // Saves the unsaved note; emits noteSaved on success.
    Q_INVOKABLE void saveNote();
    // The voice flow: pause the class video for recording (true when it was
    // playing), then hand over the recorded file or nothing.
    Q_INVOKABLE bool pauseVideoForRecording();
    Q_INVOKABLE void recordingFinished(const QString &path, bool videoWasPlaying);

    // Awaitable forms, for the screen's coroutines and tests.
    QCoro::Task<bool> saveNoteAsync();
    QCoro::Task<> snapTheBoardAsync();

signals:
    void inputsChanged();
    void notesChanged();
    void draftChanged();
    void noteSaved();

private:
    AppropriateVideoPlayerState *player() const;
    bool isLive() const;
    void rebuild();
    void onHolderChanged();
    void setSaveError(const QString &message);
    void discardBoardSnap();
    void discardAudioNote();
    void resetNoteDraft();
    static void deleteFileQuietly(const QString &path);
    static QString screenshotsFolder();

    static QCoro::Task<bool> postNewNote(NotesPanelState *self, QString text, QString audio, QString image);

    QString m_classId;
    QString m_userId;
    QPointer<QObject> m_playerKey;
    bool m_isYoutube = false;
    bool m_collapsible = false;
    QPointer<ClassNotesHolder> m_holder;

    SharedNoteList m_notes = std::make_shared<QList<NoteData>>();
    NoteListModel m_model;
    bool m_loading = false;
    mutable std::optional<bool> m_collapsed;

    QString m_draftText;
    QString m_photo;
    QString m_boardSnap;
    QString m_audioNote;
    std::optional<int> m_positionFuture;
    bool m_attachPosition = true;
    bool m_saving = false;
    bool m_snapping = false;
    bool m_completed = false;
    QString m_saveError;
};
