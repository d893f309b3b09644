#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

// Records a voice note: the capture device's sound, encoded as AAC-LC at
// 128 kbit/s, 44.1 kHz, two channels, in an MPEG-4 audio file (.m4a),
// through FFmpeg's libraries (libavdevice, libavcodec, libavformat). The raw
// sound is taken as it comes: no automatic gain, echo cancellation or noise
// suppression.
//
// The capture runs on a thread of its own. A source that ends by itself
// (a file, a generated signal) finishes the recording at its end.
class VoiceNoteRecorder : public QObject {
    Q_OBJECT
public:
    // Where the sound comes from: an FFmpeg input format and its device or
    // address ("pulse" with "default" is the desktop's microphone).
    struct Source {
        QString format;
        QString device;
    };

    explicit VoiceNoteRecorder(QObject *parent = nullptr);
    ~VoiceNoteRecorder() override;

    // The desktop's capture devices, in order of preference.
    static QList<Source> desktopSources();
    // The desktop has no per-application microphone permission: recording
    // may start when a capture device can be opened at all.
    static bool hasPermission();

    // Starts recording into `path`; completes once the device is open.
    // Throws std::runtime_error when no source could be opened.
    QCoro::Task<> start(QString path, QList<Source> sources = desktopSources());
    // Ends the recording and completes once the file is whole.
    QCoro::Task<> stop();
    bool isRecording() const { return m_thread != nullptr; }
    // The source ran out (a file, a generated signal): stop() completes at once.
    bool sourceEnded() const;
    // How much sound the current recording holds so far.
    qint64 recordedMs() const;
    // The failure of the last recording, empty when it went well.
    QString lastError() const;

signals:
    // The capture thread ended (by stop() or at the source's end).
    void captureEnded();

private:
    struct Session;
    std::shared_ptr<Session> m_session;
    QThread *m_thread = nullptr;
};
