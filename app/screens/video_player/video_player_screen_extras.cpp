#include "screens/video_player/video_player_screen_state.h"

#include "screens/video_player/voice_player.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"
#include "view_model/live_class/chat_provider.h"

#include <QPointer>
#include <QTimer>

// The voice player, the chat field shared by both layouts, the jumps of the
// chat to its newest message, and the class offered next.

VoicePlayer &VideoPlayerScreenState::voicePlayer()
{
    if (!m_voicePlayer) setupAudioPlayer();
    return *m_voicePlayer;
}

void VideoPlayerScreenState::setupAudioPlayer()
{
    m_voicePlayer = new VoicePlayer(this);
    connect(m_voicePlayer, &VoicePlayer::durationChanged, this, [this](qint64 ms) {
        if (m_voiceDuration == ms) return;
        m_voiceDuration = ms;
        emit voiceChanged();
    });
    // Small steps (and steps back after a seek) are not shown: the bubbles
    // redraw at most about twice a second.
    connect(m_voicePlayer, &VoicePlayer::positionChanged, this, [this](qint64 ms) {
        if (ms - m_voicePosition <= 500) return;
        m_voicePosition = ms;
        emit voiceChanged();
    });
    connect(m_voicePlayer, &VoicePlayer::completed, this, [this] {
        m_voicePlaying = false;
        m_voicePosition = 0;
        emit voiceChanged();
    });
    connect(m_voicePlayer, &VoicePlayer::failed, this, &VideoPlayerScreenState::onVoiceFailed);
}

void VideoPlayerScreenState::onVoiceFailed(const QString &message)
{
    // The engine's failure ends the length, the position and the completion
    // of the sound alike; each is logged under its own name.
    const QString durationError = QStringLiteral("Error in onDurationChanged: ") + message;
    LoggingManager::logDebug(durationError);
    LoggingManager::logError(QStringLiteral("AudioPlayer onDurationChanged error: ") + message);
    LoggingManager::logError(QStringLiteral("AudioPlayer onPositionChanged error: ") + message);
    LoggingManager::logError(QStringLiteral("AudioPlayer onPlayerComplete error: ") + message);
    // Told beside the video, not in its place: a voice message that breaks
    // off must not take the class away for the rest of the visit.
    ToastController::instance().show(ToastController::Kind::Error, nullptr, durationError);
    if (!m_voicePlaying) return;
    m_voicePlaying = false;
    emit voiceChanged();
}

void VideoPlayerScreenState::toggleVoice(const QString &url)
{
    VoicePlayer &player = voicePlayer();
    if (m_voicePlaying) {
        player.pause();
        m_voicePlaying = false;
        emit voiceChanged();
        return;
    }
    if (url.trimmed() != player.source() && (m_voicePosition != 0 || m_voiceDuration != 0)) {
        // Another message: its times start afresh.
        m_voicePosition = 0;
        m_voiceDuration = 0;
        emit voiceChanged();
    }
    if (!player.play(url)) return;
    // The engine learns the length shortly after it opened the sound.
    QTimer::singleShot(300, this, [this] {
        if (const auto duration = m_voicePlayer->duration(); duration && *duration != m_voiceDuration) {
            m_voiceDuration = *duration;
            emit voiceChanged();
        }
    });
    m_voicePlaying = true;
    emit voiceChanged();
}

void VideoPlayerScreenState::seekVoice(qint64 positionMs)
{
    if (!m_voicePlayer) return;
    m_voicePlayer->seek(std::clamp<qint64>(positionMs, 0, qMax<qint64>(0, m_voiceDuration)));
}

void VideoPlayerScreenState::setComposerText(const QString &text)
{
    if (m_composerText == text) return;
    m_composerText = text;
    emit composerTextChanged();
}

bool VideoPlayerScreenState::chatShowing() const
{
    if (m_isPortrait) return m_showChat;
    return m_isSidePanelShowing && m_sidePanelTab == QLatin1String("chat");
}

void VideoPlayerScreenState::onChatListChanged()
{
    if (!m_chat) return;
    // A message the room refused goes back into an empty field; what the
    // student typed since is never overwritten.
    if (const auto draft = m_chat->rejectedDraft(); draft && m_composerText.isEmpty()) {
        m_chat->consumeRejectedDraft();
        setComposerText(*draft);
    }
    const qsizetype count = m_chat->chatList().size();
    if (count == m_seenChatCount) return;
    m_seenChatCount = count;
    if (!chatShowing()) return;
    QTimer::singleShot(500, this, [this] {
        if (chatShowing()) emit scrollChatToEnd();
    });
}

void VideoPlayerScreenState::setNextClassList(const QVariant &list)
{
    const auto items = list.value<QList<std::shared_ptr<const ClassListItem>>>();
    if (items.isEmpty() || !items.first()) setNextClass(std::nullopt);
    else setNextClass(*items.first());
}

void VideoPlayerScreenState::setNextClass(std::optional<ClassListItem> next)
{
    m_upNext = std::move(next);
    emit upNextChanged();
}

QVariantMap VideoPlayerScreenState::upNext() const
{
    if (!m_upNext) return {};
    return {{QStringLiteral("className"), FormattingUtils::removeWebTextChar(m_upNext->className)},
            {QStringLiteral("classId"), m_upNext->classId},
            {QStringLiteral("isLive"), m_upNext->isLive},
            {QStringLiteral("thumbnail"), m_upNext->thumbnail.trimmed()}};
}
