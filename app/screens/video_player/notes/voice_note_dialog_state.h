#pragma once

#include "screens/video_player/notes/voice_note_recorder.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The voice-note dialogs: "Tap to Record" starts a recording into a new file
// of the documents folder; the recording dialog counts the seconds and ends
// with Discard (the file goes, the dialog stays for another attempt) or
// Save (the dialog closes with the file).
class VoiceNoteDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
public:
    explicit VoiceNoteDialogState(QObject *parent = nullptr);
    ~VoiceNoteDialogState() override;

    bool recording() const { return m_recording; }
    bool busy() const { return m_busy; }
    int elapsedSeconds() const { return m_elapsed; }
    // Minutes and seconds, each at least two digits: 100 minutes read 100:00.
    static QString formatElapsed(int seconds);
    QString elapsedText() const { return formatElapsed(m_elapsed); }
    // "my_audio_<milliseconds>.m4a" in the application's documents folder.
    static QString getFilePath();
    QString filePath() const { return m_path; }
    qint64 recordedMs() const { return m_recorder ? m_recorder->recordedMs() : 0; }

    Q_INVOKABLE void tapToRecord();
    Q_INVOKABLE void discard();
    Q_INVOKABLE void save();
    // One second of the ticker.
    Q_INVOKABLE void tick();

    QCoro::Task<> startRecording(QList<VoiceNoteRecorder::Source> sources = VoiceNoteRecorder::desktopSources());
    QCoro::Task<> discardAsync();
    // The recorded file, once it is whole.
    QCoro::Task<QString> saveAsync();

signals:
    void changed();
    void saved(const QString &path);

private:
    std::unique_ptr<VoiceNoteRecorder> m_recorder = std::make_unique<VoiceNoteRecorder>();
    QTimer m_ticker;
    QString m_path;
    int m_elapsed = 0;
    bool m_recording = false;
    bool m_busy = false;
};
