#include "screens/video_player/notes/voice_note_dialog_state.h"

#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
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
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString VoiceNoteDialogState::getFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    // Two recordings within one millisecond must not share a file.
    QString path;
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
    QPointer<VoiceNoteDialogState> self(this);
    m_elapsed = 0;
    m_busy = true;
    m_path = getFilePath();
    emit changed();
    try {
        co_await m_recorder->start(m_path, sources);
    } catch (const std::exception &e) {
        if (!self) co_return;
        LoggingManager::logError(QStringLiteral("_showRecordingDialogBox failed: ") + QString::fromUtf8(e.what()));
        ToastUtils::showToast(QStringLiteral("Allow microphone access for this app in System Settings to record notes."));
        QFile::remove(m_path);
        m_busy = false;
        emit changed();
        co_return;
    }
    if (!self) co_return;
    m_busy = false;
    m_recording = true;
    m_ticker.start();
    emit changed();
}

void VoiceNoteDialogState::discard() { discardAsync(); }

QCoro::Task<> VoiceNoteDialogState::discardAsync()
{
    if (!m_recording || m_busy) co_return;
    QPointer<VoiceNoteDialogState> self(this);
    m_ticker.stop();
    m_busy = true;
    emit changed();
    co_await m_recorder->stop();
    if (!self) co_return;
    QFile::remove(m_path);
    m_recording = false;
    m_busy = false;
    m_elapsed = 0;
    emit changed();
}

void VoiceNoteDialogState::save()
{
    [](QPointer<VoiceNoteDialogState> self) -> QCoro::Task<> {
        const QString path = co_await self->saveAsync();
        if (self && !path.isEmpty()) emit self->saved(path);
    }(QPointer<VoiceNoteDialogState>(this));
}

QCoro::Task<QString> VoiceNoteDialogState::saveAsync()
{
    if (!m_recording || m_busy) co_return QString();
    QPointer<VoiceNoteDialogState> self(this);
    m_ticker.stop();
    m_busy = true;
    emit changed();
    co_await m_recorder->stop();
    if (!self) co_return QString();
    m_recording = false;
    m_busy = false;
    emit changed();
    co_return m_path;
}
