#include "screens/video_player/notes/note_audio_player.h"

#include "utils/logging/logging_manager.h"
#include "screens/video_player/voice_player.h"
#include "utils/sound/audio_source.h"
#include "utils/video/mpv_sound.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mpv/client.h>

namespace note_audio_detail {
enum : uint64_t { observeTime = 1, observeDuration = 2 };
}

NoteAudioPlayer::NoteAudioPlayer(QObject *parent) : QObject(parent) {}

NoteAudioPlayer::~NoteAudioPlayer()
{
    mpv_sound::destroy(std::exchange(m_mpv, nullptr));
}

void NoteAudioPlayer::setAudioPath(const QString &path)
{
    if (path == m_audioPath) return;
    m_audioPath = path;
    emit audioPathChanged();
}

std::optional<QString> NoteAudioPlayer::sourceOf(const QString &audioPath) { return audio_source::playable(audioPath); }

void NoteAudioPlayer::ensurePlayer()
{
    if (m_mpv) return;
    // A finished note stays loaded, so "Replay" and seeking keep working.
    mpv_handle *handle = mpv_sound::create(QStringLiteral("AudioPlayerWidget"), this, {{"keep-open", "yes"}});
    if (!handle) return;
    mpv_observe_property(handle, note_audio_detail::observeTime, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle, note_audio_detail::observeDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle, 3, "eof-reached", MPV_FORMAT_FLAG);
    m_mpv = handle;
}

bool NoteAudioPlayer::enginePaused() const
{
    int paused = 0;
    if (m_mpv) mpv_get_property(m_mpv, "pause", MPV_FORMAT_FLAG, &paused);
    return paused != 0;
}

bool NoteAudioPlayer::engineAtEnd() const
{
    int atEnd = 0;
    if (m_mpv) mpv_get_property(m_mpv, "eof-reached", MPV_FORMAT_FLAG, &atEnd);
    return atEnd != 0;
}

void NoteAudioPlayer::setPaused(bool paused)
{
    if (!m_mpv) return;
    int flag = paused ? 1 : 0;
    mpv_set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &flag);
}

bool NoteAudioPlayer::playFromStart()
{
    ensurePlayer();
    if (!m_mpv || m_audioPath.isEmpty()) return false;
    const std::optional<QString> playable = sourceOf(m_audioPath);
    if (!playable) {
        LoggingManager::logWarning(QStringLiteral("AudioPlayerWidget refused a note's sound outside the web and the app's folders"));
        return false;
    }
    m_starting = true;
    m_startAt.reset();
    m_seeksOnTheWay = 0;
    m_resumeAfterSeek = false;
    emit stateChanged();
    setPaused(false);
    const QByteArray source = playable->toUtf8();
    const char *command[] = {"loadfile", source.constData(), "replace", nullptr};
    mpv_command_async(m_mpv, 0, command);
    return true;
}

void NoteAudioPlayer::tap()
{
    if (m_playing) {
        setPaused(true);
        m_playing = false;
        m_resumeAfterSeek = false;
    } else if (m_completed) {
        m_playing = playFromStart();
        m_completed = false;
    } else if (seeking()) {
        // The engine has not moved to where the bar was left yet: where it
        // lands decides between going on and playing again.
        m_resumeAfterSeek = true;
        m_playing = true;
    } else if (m_mpv && enginePaused() && !engineAtEnd()) {
        setPaused(false);
        m_playing = true;
    } else {
        // Not started yet, or moved to its end on the bar, where the engine
        // holds and would stop again at once: the note plays from its start.
        m_playing = playFromStart();
    }
    emit stateChanged();
}

void NoteAudioPlayer::seek(qint64 positionMs)
{
    if (!m_mpv || m_duration < 1000) return;
    // Moved back from the end, the note waits there: a tap goes on from that
    // point instead of replaying it.
    if (m_completed) {
        setPaused(true);
        m_completed = false;
        emit stateChanged();
    }
    const qint64 target = std::clamp<qint64>(positionMs, 0, m_duration);
    // A note still loading would drop the seek: it is made once loaded.
    if (m_starting) {
        m_startAt = target;
        return;
    }
    sendSeek(target);
}

void NoteAudioPlayer::sendSeek(qint64 positionMs)
{
    const QByteArray seconds = QByteArray::number(double(positionMs) / 1000.0, 'f', 3);
    const char *command[] = {"seek", seconds.constData(), "absolute", nullptr};
    if (mpv_command_async(m_mpv, 0, command) < 0) return;
    ++m_seeksOnTheWay;
    m_seekTarget = positionMs;
}

// Seeks sent one right after the other (a drag on the bar) may each restart
// the playback, or the engine may go straight to the last: the seeking ends
// where the last one lands, not where an earlier one did (the end, where a
// tap would replay the note).
bool NoteAudioPlayer::seekLanded()
{
    if (--m_seeksOnTheWay <= 0) return true;
    double at = 0;
    if (mpv_get_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &at) < 0) return false;
    return std::abs(qint64(at * 1000.0) - m_seekTarget) <= 250;
}

void NoteAudioPlayer::seekDone()
{
    m_seeksOnTheWay = 0;
    if (!std::exchange(m_resumeAfterSeek, false)) {
        // Left at the end by the last seek: the note shows finished, as one
        // played to its end does.
        if (engineAtEnd() && !m_completed) showFinished();
        return;
    }
    if (engineAtEnd()) {
        m_playing = playFromStart();
    } else {
        setPaused(false);
        m_playing = true;
    }
    emit stateChanged();
}

void NoteAudioPlayer::showFinished()
{
    m_playing = false;
    m_completed = true;
    m_starting = false;
    m_position = m_duration;
    emit stateChanged();
    emit progressChanged();
}

void NoteAudioPlayer::drainEvents()
{
    while (m_mpv) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            m_starting = false;
            if (const std::optional<qint64> at = std::exchange(m_startAt, std::nullopt)) sendSeek(*at);
            emit stateChanged();
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            if (seeking() && seekLanded()) seekDone();
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                LoggingManager::logError(QStringLiteral("AudioPlayerWidget could not play the voice note"));
                m_starting = false;
                m_seeksOnTheWay = 0;
                m_resumeAfterSeek = false;
                m_playing = false;
                emit stateChanged();
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            if (property->format == MPV_FORMAT_DOUBLE) {
                const qint64 ms = qint64(*static_cast<double *>(property->data) * 1000.0);
                // The engine may still report the last frame's time after the
                // end: a finished note's bar stays full.
                if (event->reply_userdata == note_audio_detail::observeTime && !m_completed) m_position = ms;
                else if (event->reply_userdata == note_audio_detail::observeDuration) m_duration = ms;
                if (m_completed) m_position = m_duration;
                emit progressChanged();
            } else if (property->format == MPV_FORMAT_FLAG && std::strcmp(property->name, "eof-reached") == 0
                       && *static_cast<int *>(property->data) && !seeking()) {
                // Reached on the way through a drag that goes on past it, the
                // end is no finish: where the last seek lands decides.
                showFinished();
            }
            break;
        }
        default: break;
        }
    }
}

#include "moc_note_audio_player.cpp"
