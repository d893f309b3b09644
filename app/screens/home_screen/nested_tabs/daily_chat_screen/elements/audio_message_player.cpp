/*
 * Each row compares its own id with the clip loaded in the shared player and derives all it shows
 * from that. Player signals are passed on as one changed signal, on which the bindings read the
 * values afresh.
 */
#include "screens/home_screen/nested_tabs/daily_chat_screen/elements/audio_message_player.h"

#include "utils/format/playback_time.h"
#include "utils/sound/chat_audio_player.h"
#include "utils/toast/toast_utils.h"

#include <algorithm>

AudioMessagePlayer::AudioMessagePlayer(QObject *parent) : QObject(parent)
{
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    for (auto signal : {&ChatAudioPlayer::currentIdChanged, &ChatAudioPlayer::playerStateChanged,
                        &ChatAudioPlayer::positionChanged, &ChatAudioPlayer::durationChanged})
        connect(&player, signal, this, &AudioMessagePlayer::changed);
    // Every row hears of every failure; the id check leaves the toast to the row concerned.
    connect(&player, &ChatAudioPlayer::failed, this, [this](const QString &id) {
        if (id == m_audioId) ToastUtils::showToast(failedText);
    });
}

void AudioMessagePlayer::setAudioId(const QString &id)
{
    if (id == m_audioId) return;
    m_audioId = id;
    emit inputsChanged();
    // A new id can change whether this row is the current one, and with it every derived value. A
    // new path cannot, so setAudioPath omits this signal.
    emit changed();
}

void AudioMessagePlayer::setAudioPath(const QString &path)
{
    if (path == m_audioPath) return;
    m_audioPath = path;
    emit inputsChanged();
}

bool AudioMessagePlayer::isCurrent() const { return !m_audioId.isEmpty() && ChatAudioPlayer::instance().isCurrent(m_audioId); }

bool AudioMessagePlayer::busy() const
{
    const auto state = ChatAudioPlayer::instance().processingState();
    return isCurrent() && (state == ChatAudioPlayer::Processing::loading || state == ChatAudioPlayer::Processing::buffering);
}

bool AudioMessagePlayer::playing() const
{
    const ChatAudioPlayer &player = ChatAudioPlayer::instance();
    // A clip that has run to its end counts as not playing, even if the player still reports
    // playing.
    return isCurrent() && player.playing() && player.processingState() != ChatAudioPlayer::Processing::completed;
}

qint64 AudioMessagePlayer::totalMs() const
{
    // A negative length becomes 0, which also keeps canSeek() false.
    return isCurrent() ? std::max<qint64>(0, ChatAudioPlayer::instance().durationMs()) : 0;
}

qint64 AudioMessagePlayer::progressMs() const
{
    // Capped at the length: position 5200 of 5000 gives 5000.
    return isCurrent() ? std::min(ChatAudioPlayer::instance().positionMs(), totalMs()) : 0;
}

QString AudioMessagePlayer::elapsedText() const { return PlaybackTime::formatMs(progressMs()); }
QString AudioMessagePlayer::totalText() const { return PlaybackTime::formatMs(totalMs()); }

void AudioMessagePlayer::toggle()
{
    if (m_audioPath.trimmed().isEmpty()) {
        ToastUtils::showToast(noSourceText);
        return;
    }
    if (!ChatAudioPlayer::instance().toggle(m_audioId, m_audioPath)) ToastUtils::showToast(failedText);
}

void AudioMessagePlayer::seek(qint64 positionMs)
{
    // canSeek() ensures a length above 0, so the clamp's bounds are in order; seeking to 42000 in
    // a 30000 ms clip goes to 30000.
    if (canSeek()) ChatAudioPlayer::instance().seek(std::clamp<qint64>(positionMs, 0, totalMs()));
}

#include "moc_audio_message_player.cpp"
