/*
 * Turns taps in the recording dialogs into recorder calls, keeping one recording file at a time. A
 * start picks a fresh path and awaits the recorder; the ticker then counts seconds until a discard
 * or a save stops the recorder. The recording and busy flags guard each of these steps, so calls
 * that arrive in the wrong state do nothing. After each await the owner is checked before members
 * are touched again.
 */
#include "screens/video_player/notes/voice_note_dialog_state.h"

#include "core/async/owned_task.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

VoiceNoteDialogState::VoiceNoteDialogState(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &VoiceNoteDialogState::tick);
}

VoiceNoteDialogState::~VoiceNoteDialogState()
{
    // A recording left without Save is not the student's note.
    if (m_recording) {
        m_ticker.stop();
        // The recorder's destructor ends the capture before the file goes.
        m_recorder.reset();
        QFile::remove(m_path);
    }
}

QString VoiceNoteDialogState::formatElapsed(int seconds)
{
    // A negative count reads 00:00; 3725 gives 62:05, since minutes are not carried into hours.
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString VoiceNoteDialogState::getFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    // Two recordings within one millisecond must not share a file.
    QString path;
    // The empty path forces a first pass; after that the stamp grows by one while the name is
    // taken. If my_audio_1000.m4a exists, my_audio_1001.m4a is tried next. No file is created
    // here.
    for (qint64 stamp = QDateTime::currentMSecsSinceEpoch(); path.isEmpty() || QFile::exists(path); ++stamp)
        path = QDir(folder).filePath(QStringLiteral("my_audio_") + QString::number(stamp) + QStringLiteral(".m4a"));
    return path;
}

void VoiceNoteDialogState::tick()
{
    if (!m_recording) return;
    ++m_elapsed;
    emit changed();
}

void VoiceNoteDialogState::tapToRecord()
{
    if (m_recording || m_busy) return;
    if (!VoiceNoteRecorder::hasPermission()) {
        ToastUtils::showToast(QStringLiteral("Allow microphone access for this app in System Settings to record notes."));
        return;
    }
    startRecording();
}

QCoro::Task<> VoiceNoteDialogState::startRecording(QList<VoiceNoteRecorder::Source> sources)
{
    if (m_recording || m_busy) co_return;
    m_elapsed = 0;
    // Set before the await, so a second tap during the start is turned away.
    m_busy = true;
    m_path = getFilePath();
    emit changed();
    const auto outcome = co_await settle(this, m_recorder->start(m_path, sources));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("_showRecordingDialogBox failed"), outcome.failure);
        ToastUtils::showToast(QStringLiteral("Allow microphone access for this app in System Settings to record notes."));
        // The start can fail after the output was opened, so whatever was written goes too.
        QFile::remove(m_path);
        m_busy = false;
        emit changed();
        co_return;
    }
    m_busy = false;
    m_recording = true;
    // Counting starts only once the recorder runs, so time spent opening the device is not shown.
    m_ticker.start();
    emit changed();
}

void VoiceNoteDialogState::discard() { discardAsync(); }

QCoro::Task<> VoiceNoteDialogState::discardAsync()
{
    if (!m_recording || m_busy) co_return;
    m_ticker.stop();
    m_busy = true;
    emit changed();
    // The recorder finishes the file while stopping, so the file is removed only afterwards.
    const auto stopped = co_await settle(this, m_recorder->stop());
    if (stopped.ownerGone) co_return;
    if (stopped.failure) std::rethrow_exception(stopped.failure);
    QFile::remove(m_path);
    m_recording = false;
    m_busy = false;
    m_elapsed = 0;
    emit changed();
}

void VoiceNoteDialogState::save()
{
    // The state is a parameter, not a capture: the lambda object is gone after this statement,
    // while parameters live on in the coroutine's frame. An empty path means nothing was recorded,
    // and saved is not emitted.
    [](VoiceNoteDialogState *state) -> QCoro::Task<> {
        const auto outcome = co_await settle(state, state->saveAsync());
        if (outcome.succeeded() && !outcome.value->isEmpty()) emit state->saved(*outcome.value);
    }(this);
}

QCoro::Task<QString> VoiceNoteDialogState::saveAsync()
{
    if (!m_recording || m_busy) co_return QString();
    m_ticker.stop();
    m_busy = true;
    emit changed();
    const auto stopped = co_await settle(this, m_recorder->stop());
    if (stopped.ownerGone) co_return QString();
    if (stopped.failure) std::rethrow_exception(stopped.failure);
    // From here the destructor no longer deletes the file; it belongs to whoever receives the
    // path.
    m_recording = false;
    m_busy = false;
    emit changed();
    co_return m_path;
}

#include "moc_voice_note_dialog_state.cpp"
