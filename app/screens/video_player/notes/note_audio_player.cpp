#include "screens/video_player/notes/note_audio_player.h"

#include "utils/logging/logging_manager.h"
#include "utils/sound/sfx_player.h"

#include <QUrl>
#include <algorithm>
#include <clocale>
#include <cstring>
#include <mpv/client.h>

namespace note_audio_detail {
enum : uint64_t { observeTime = 1, observeDuration = 2 };
}

NoteAudioPlayer::NoteAudioPlayer(QObject *parent) : QObject(parent) {}

NoteAudioPlayer::~NoteAudioPlayer()
{
    if (mpv_handle *handle = std::exchange(m_mpv, nullptr)) {
        mpv_set_wakeup_callback(handle, nullptr, nullptr);
        mpv_terminate_destroy(handle);
    }
}

void NoteAudioPlayer::setAudioPath(const QString &path)
{
    if (path == m_audioPath) return;
    m_audioPath = path;
    emit audioPathChanged();
}

QString NoteAudioPlayer::sourceOf(const QString &audioPath)
{
    if (isRemote(audioPath)) return audioPath;
    const QUrl url(audioPath);
    return url.isLocalFile() ? url.toLocalFile() : audioPath;
}

void NoteAudioPlayer::ensurePlayer()
{
    if (m_mpv) return;
    // mpv refuses to start under a locale with another decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *handle = mpv_create();
    if (!handle) return;
    mpv_set_option_string(handle, "vo", "null");
    mpv_set_option_string(handle, "video", "no");
    mpv_set_option_string(handle, "audio-display", "no");
    mpv_set_option_string(handle, "terminal", "no");
    mpv_set_option_string(handle, "idle", "yes");
    // A finished note stays loaded, so "Replay" and seeking keep working.
    mpv_set_option_string(handle, "keep-open", "yes");
    mpv_set_option_string(handle, "ao", SfxPlayer::audioOutput().toUtf8().constData());
    if (mpv_initialize(handle) < 0) {
        LoggingManager::logError(QStringLiteral("AudioPlayerWidget could not start the audio player"));
        mpv_terminate_destroy(handle);
        return;
    }
    mpv_observe_property(handle, note_audio_detail::observeTime, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle, note_audio_detail::observeDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle, 3, "eof-reached", MPV_FORMAT_FLAG);
    mpv_set_wakeup_callback(
        handle,
        [](void *ctx) { QMetaObject::invokeMethod(static_cast<NoteAudioPlayer *>(ctx), "drainEvents", Qt::QueuedConnection); },
        this);
    m_mpv = handle;
}

bool NoteAudioPlayer::enginePaused() const
{
    int paused = 0;
    if (m_mpv) mpv_get_property(m_mpv, "pause", MPV_FORMAT_FLAG, &paused);
    return paused != 0;
}

void NoteAudioPlayer::setPaused(bool paused)
{
    if (!m_mpv) return;
    int flag = paused ? 1 : 0;
    mpv_set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &flag);
}

void NoteAudioPlayer::playFromStart()
{
    ensurePlayer();
    if (!m_mpv || m_audioPath.isEmpty()) return;
    m_starting = true;
    emit stateChanged();
    setPaused(false);
    const QByteArray source = sourceOf(m_audioPath).toUtf8();
    const char *command[] = {"loadfile", source.constData(), "replace", nullptr};
    mpv_command_async(m_mpv, 0, command);
}

void NoteAudioPlayer::tap()
{
    if (m_playing) {
        setPaused(true);
        m_playing = false;
    } else if (m_completed) {
        playFromStart();
        m_playing = true;
        m_completed = false;
    } else if (m_mpv && enginePaused()) {
        setPaused(false);
        m_playing = true;
    } else {
        playFromStart();
        m_playing = true;
    }
    emit stateChanged();
}

void NoteAudioPlayer::seek(qint64 positionMs)
{
    if (!m_mpv || m_duration < 1000) return;
    const QByteArray seconds = QByteArray::number(double(std::clamp<qint64>(positionMs, 0, m_duration)) / 1000.0, 'f', 3);
    const char *command[] = {"seek", seconds.constData(), "absolute", nullptr};
    mpv_command_async(m_mpv, 0, command);
}

void NoteAudioPlayer::drainEvents()
{
    while (m_mpv) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            m_starting = false;
            emit stateChanged();
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                LoggingManager::logError(QStringLiteral("AudioPlayerWidget could not play the voice note"));
                m_starting = false;
                m_playing = false;
                emit stateChanged();
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            if (property->format == MPV_FORMAT_DOUBLE) {
                const qint64 ms = qint64(*static_cast<double *>(property->data) * 1000.0);
                if (event->reply_userdata == note_audio_detail::observeTime) m_position = ms;
                else if (event->reply_userdata == note_audio_detail::observeDuration) m_duration = ms;
                emit progressChanged();
            } else if (property->format == MPV_FORMAT_FLAG && std::strcmp(property->name, "eof-reached") == 0
                       && *static_cast<int *>(property->data)) {
                m_playing = false;
                m_completed = true;
                m_starting = false;
                m_position = m_duration;
                emit stateChanged();
                emit progressChanged();
            }
            break;
        }
        default: break;
        }
    }
}
