#include "utils/sound/chat_audio_player.h"

#include "network/http_client.h"
#include "utils/links/web_address.h"
#include "utils/logging/logging_manager.h"
#include "utils/video/mpv_sound.h"

#include <QUrl>
#include <cstring>
#include <mpv/client.h>

ChatAudioPlayer &ChatAudioPlayer::instance()
{
    static ChatAudioPlayer *player = new ChatAudioPlayer;
    return *player;
}

ChatAudioPlayer::~ChatAudioPlayer() { mpv_sound::destroy(std::exchange(m_mpv, nullptr)); }

bool ChatAudioPlayer::ensureEngine()
{
    if (m_mpv) return true;
    // A finished clip stays loaded, so it can play again from its start.
    m_mpv = mpv_sound::create(QStringLiteral("ChatAudioPlayer"), this, {{"keep-open", "yes"}});
    if (m_mpv) mpv_observe_property(m_mpv, 1, "eof-reached", MPV_FORMAT_FLAG);
    return m_mpv != nullptr;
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

bool ChatAudioPlayer::toggle(const QString &id, const QString &source)
{
    if (m_currentId == id && m_mpv) {
        if (m_playing) {
            setPaused(true);
            setState(false, m_processing);
            return true;
        }
        if (m_processing == Processing::completed) {
            const char *seek[] = {"seek", "0", "absolute", nullptr};
            mpv_command(m_mpv, seek);
        }
        setPaused(false);
        setState(true, m_processing == Processing::completed ? Processing::ready : m_processing);
        return true;
    }
    const QUrl url(source.trimmed(), QUrl::StrictMode);
    // Only a sound on the web: the engine would open any protocol it knows.
    if (!web_address::isWebAddress(url) || !url.userInfo().isEmpty() || insecureAddressProblem(url)) {
        LoggingManager::logWarning(QStringLiteral("ChatAudioPlayer refused a clip address that is not on the web"));
        return false;
    }
    if (!ensureEngine()) return false;
    m_currentId = id;
    emit currentIdChanged();
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
    const char *load[] = {"loadfile", address.constData(), "replace", nullptr};
    if (mpv_command(m_mpv, load) < 0) {
        if (m_currentId == id) {
            m_currentId.reset();
            emit currentIdChanged();
        }
        setState(false, Processing::idle);
        return false;
    }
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
    m_currentId.reset();
    emit currentIdChanged();
    if (m_mpv) {
        const char *stopCommand[] = {"stop", nullptr};
        mpv_command(m_mpv, stopCommand);
    }
    setState(false, Processing::idle);
}

void ChatAudioPlayer::drainEvents()
{
    while (m_mpv) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            if (m_currentId) setState(m_playing, Processing::ready);
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                LoggingManager::logWarning(QStringLiteral("ChatAudioPlayer could not play ") + currentIdText());
                m_currentId.reset();
                emit currentIdChanged();
                setState(false, Processing::idle);
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            if (property->format == MPV_FORMAT_FLAG && std::strcmp(property->name, "eof-reached") == 0
                && *static_cast<int *>(property->data))
                setState(false, Processing::completed);
            break;
        }
        default: break;
        }
    }
}
