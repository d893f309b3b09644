/*
 * Drives one mpv handle, created with the first clip, and mirrors what it does as signals. Control
 * goes out through toggle, pause, seek and stop, which set the new state at once. mpv's own
 * account comes back through drainEvents, which corrects state, position and length. Both paths
 * end in setState and setProgress, which emit only on a change, so a repeated report costs
 * listeners nothing.
 */
#include "utils/sound/chat_audio_player.h"

#include "utils/logging/logging_manager.h"
#include "utils/sound/audio_source.h"
#include "utils/video/mpv_sound.h"

#include <cmath>
#include <cstring>
#include <mpv/client.h>

namespace {
// Tags given to mpv with each observed property; drainEvents gets them back as reply_userdata and
// tells the properties apart by them.
enum : uint64_t { observeEnd = 1, observeTime = 2, observeDuration = 3 };
}

ChatAudioPlayer &ChatAudioPlayer::instance()
{
    // Allocated once and never deleted, so no destructor runs among the static objects torn down
    // at exit.
    static ChatAudioPlayer *player = new ChatAudioPlayer;
    return *player;
}

ChatAudioPlayer::~ChatAudioPlayer() { mpv_sound::destroy(std::exchange(m_mpv, nullptr)); }

bool ChatAudioPlayer::ensureEngine()
{
    if (m_mpv) return true;
    // A finished clip stays loaded, so it can play again from its start.
    m_mpv = mpv_sound::create(QStringLiteral("ChatAudioPlayer"), this, {{"keep-open", "yes"}});
    if (!m_mpv) return false;
    mpv_observe_property(m_mpv, observeEnd, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, observeTime, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, observeDuration, "duration", MPV_FORMAT_DOUBLE);
    return true;
}

void ChatAudioPlayer::setPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    if (m_mpv) mpv_set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &flag);
}

void ChatAudioPlayer::setState(bool playing, Processing processing)
{
    if (playing == m_playing && processing == m_processing) return;
    m_playing = playing;
    m_processing = processing;
    emit playerStateChanged();
}

void ChatAudioPlayer::setProgress(qint64 positionMs, std::optional<qint64> durationMs)
{
    // Clamps to the length known before this call: with 5000 known, a reported 5023 is kept as
    // 5000.
    if (m_durationMs && positionMs > *m_durationMs) positionMs = *m_durationMs;
    if (positionMs != m_positionMs) {
        m_positionMs = positionMs;
        emit positionChanged();
    }
    if (durationMs != m_durationMs) {
        m_durationMs = durationMs;
        emit durationChanged();
    }
}

// Resets only what listeners see and leaves the engine alone. The id goes first, so whoever hears
// the state change already finds no clip current.
void ChatAudioPlayer::forgetCurrent()
{
    if (m_currentId) {
        m_currentId.reset();
        emit currentIdChanged();
    }
    setState(false, Processing::idle);
    setProgress(0, std::nullopt);
}

bool ChatAudioPlayer::toggle(const QString &id, const QString &source)
{
    // For the current clip `source` is not looked at again. An unset id equals no string, not even
    // an empty one.
    if (m_currentId == id && m_mpv) {
        if (m_playing) {
            setPaused(true);
            setState(false, m_processing);
            return true;
        }
        // keep-open leaves a finished clip standing at its end, so it has to be rewound before it
        // is unpaused.
        if (m_processing == Processing::completed) {
            const char *seekCommand[] = {"seek", "0", "absolute", nullptr};
            mpv_command(m_mpv, seekCommand);
        }
        setPaused(false);
        setState(true, m_processing == Processing::completed ? Processing::ready : m_processing);
        return true;
    }
    const std::optional<QString> playable = audio_source::playable(source);
    if (!playable) {
        LoggingManager::logWarning(QStringLiteral("ChatAudioPlayer refused a clip that is neither on the web nor a file of its own"));
        stop();
        return false;
    }
    if (!ensureEngine()) {
        stop();
        return false;
    }
    // Set before the load, because drainEvents drops property changes and load reports while no
    // clip is current.
    m_currentId = id;
    emit currentIdChanged();
    setProgress(0, std::nullopt);
    const QByteArray address = playable->toUtf8();
    const char *load[] = {"loadfile", address.constData(), "replace", nullptr};
    if (mpv_command(m_mpv, load) < 0) {
        forgetCurrent();
        return false;
    }
    // mpv's pause setting outlives the file: without this, a clip started after a paused one would
    // load and stay silent.
    setPaused(false);
    setState(true, Processing::loading);
    return true;
}

void ChatAudioPlayer::pause()
{
    if (!m_currentId || !m_playing) return;
    setPaused(true);
    setState(false, m_processing);
}

void ChatAudioPlayer::stop()
{
    if (!m_currentId) return;
    // Listeners see the stopped look before the engine is told.
    forgetCurrent();
    if (m_mpv) {
        const char *stopCommand[] = {"stop", nullptr};
        mpv_command(m_mpv, stopCommand);
    }
}

void ChatAudioPlayer::seek(qint64 positionMs)
{
    if (!m_currentId || !m_mpv) return;
    // mpv takes seconds as text: 1500 ms becomes "1.500".
    const QByteArray seconds = QByteArray::number(double(std::max<qint64>(0, positionMs)) / 1000.0, 'f', 3);
    const char *seekCommand[] = {"seek", seconds.constData(), "absolute", nullptr};
    if (mpv_command(m_mpv, seekCommand) < 0) return;
    setProgress(positionMs, m_durationMs);
    // Leaving the completed state makes the next toggle() resume from the sought position rather
    // than rewind to the start.
    if (m_processing == Processing::completed) setState(m_playing, Processing::ready);
}

void ChatAudioPlayer::drainEvents()
{
    while (m_mpv) {
        // A zero timeout never blocks the thread; the loop runs until mpv has nothing queued.
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            if (m_currentId) setState(m_playing, Processing::ready);
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR && m_currentId) {
                // Copied, since forgetCurrent() clears the id before failed() needs it.
                const QString id = *m_currentId;
                LoggingManager::logWarning(QStringLiteral("ChatAudioPlayer could not play ") + id);
                forgetCurrent();
                emit failed(id);
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            if (!m_currentId) break;
            if (event->reply_userdata == observeEnd && property->format == MPV_FORMAT_FLAG
                && *static_cast<int *>(property->data)) {
                setState(false, Processing::completed);
            } else if (event->reply_userdata == observeTime && property->format == MPV_FORMAT_DOUBLE) {
                setProgress(std::llround(*static_cast<double *>(property->data) * 1000.0), m_durationMs);
            } else if (event->reply_userdata == observeDuration) {
                // mpv reports the length without a value while it is unavailable; that is kept as
                // unknown, and durationMs() then gives -1.
                if (property->format == MPV_FORMAT_DOUBLE)
                    setProgress(m_positionMs, std::llround(*static_cast<double *>(property->data) * 1000.0));
                else setProgress(m_positionMs, std::nullopt);
            }
            break;
        }
        default: break;
        }
    }
}

#include "moc_chat_audio_player.cpp"
