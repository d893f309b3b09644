/*
 * Keeps the state of the video page and its class room: orientation, side panel, keyboard height,
 * room status and playback address. Changes of the chat provider arrive as signals and are
 * compared with the last seen values, so only real changes reach the page. While the player still
 * has content ahead, a new address and certain room statuses wait until onCaughtUp(). Holding the
 * room begins with startChat() and ends once, in releaseRoom().
 */
#include "screens/video_player/video_player_screen_state.h"

#include "analytics/app_events.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/course_repository.h"
#include "utils/playback/playback_state.h"
#include "utils/playback/youtube_links.h"
#include "view_model/live_class/chat_pictures.h"
#include "view_model/live_class/chat_provider.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <algorithm>

VideoPlayerScreenState::VideoPlayerScreenState(QObject *parent) : QObject(parent)
{
    if (QInputMethod *input = QGuiApplication::inputMethod()) {
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &VideoPlayerScreenState::readInputMethod);
        connect(input, &QInputMethod::visibleChanged, this, &VideoPlayerScreenState::readInputMethod);
        // Read once now, since a keyboard that is already open sends no signal until it changes.
        readInputMethod();
    }
}

VideoPlayerScreenState::~VideoPlayerScreenState() { releaseRoom(); }

void VideoPlayerScreenState::releaseRoom()
{
    // The destructor calls this too, so a second call must do nothing. The flag also stops a late
    // startChat() from taking the room again.
    if (m_roomReleased) return;
    m_roomReleased = true;
    // The pictures belong to the room: they go only with a room this page held.
    if (ChatProvider::getInstance().release(roomOwner())) ChatPictures::instance().cache().clear();
}

void VideoPlayerScreenState::readInputMethod()
{
    const QInputMethod *input = QGuiApplication::inputMethod();
    // A floating panel that covers nothing reports an empty rectangle.
    setKeyboardHeight(input && input->isVisible() ? qMax<qreal>(0, input->keyboardRectangle().height()) : 0);
}

void VideoPlayerScreenState::setKeyboardHeight(qreal height)
{
    height = qMax<qreal>(0, height);
    // One is added to both sides because qFuzzyCompare does not work against zero, and zero is the
    // usual height when the keyboard is hidden.
    if (qFuzzyCompare(height + 1, m_keyboardHeight + 1)) return;
    m_keyboardHeight = height;
    emit keyboardChanged();
}

void VideoPlayerScreenState::loadRoomState()
{
    if (m_isDemo || m_classId.isEmpty()) return;
    ChatProvider::getInstance().loadRoomState(m_classId);
}

void VideoPlayerScreenState::startChat()
{
    // Called after the first frame: the page may have closed meanwhile.
    if (m_roomReleased || m_isDemo) return;
    ChatProvider::getInstance().start(m_classId, m_isLive, roomOwner());
    if (m_isLive) AppEvents::liveClassJoined(m_classId, m_courseId);
}

void VideoPlayerScreenState::setPlayer(QObject *player)
{
    if (m_player == player) return;
    m_player = player;
    emit playerChanged();
}

// Notes are always offered, while the other tabs depend on the class. The order here is the order
// of the list.
QStringList VideoPlayerScreenState::sidePanelTabs() const
{
    QStringList tabs;
    if (m_isChat) tabs << QStringLiteral("chat");
    tabs << QStringLiteral("notes");
    if (!m_courseId.isEmpty() && m_hasTests) tabs << QStringLiteral("test");
    if (m_hasPdfs || hasClassPdfs()) tabs << QStringLiteral("pdf");
    return tabs;
}

void VideoPlayerScreenState::setShowChat(bool show)
{
    if (m_showChat == show) return;
    m_showChat = show;
    emit layoutChanged();
    if (show) emit scrollChatToEnd();
}

QString VideoPlayerScreenState::roomStatusText() const
{
    // The bare value name ("ended"), as the page compares it.
    return m_roomStatus ? roomStatusName(*m_roomStatus).section(QLatin1Char('.'), -1) : QString();
}

QString VideoPlayerScreenState::roomMessage() const
{
    if (!m_roomStatus) return {};
    switch (*m_roomStatus) {
    case RoomStatus::ended:
        // Someone who never saw this room live gets no message about its end.
        return m_hasBeenLive ? QStringLiteral("Class has ended.\nThe recording will be available soon.") : QString();
    case RoomStatus::preparing: return QStringLiteral("Class will be live soon");
    case RoomStatus::processing: return QStringLiteral("Recording will be available soon");
    case RoomStatus::reconnecting: return QStringLiteral("Teacher is reconnecting");
    case RoomStatus::live: return {};
    }
    return {};
}

void VideoPlayerScreenState::begin()
{
    // Reads m_isChat and m_isLive, so both have to be set before this call.
    m_showChat = m_isChat && m_isLive;
    emit layoutChanged();
}

void VideoPlayerScreenState::listenToChat(QObject *provider) { listenTo(qobject_cast<ChatProvider *>(provider)); }

void VideoPlayerScreenState::listenTo(ChatProvider *provider)
{
    if (m_chat == provider) return;
    // Drops all connections from the old provider to this page, the lambdas below included; they
    // would otherwise keep reporting its changes.
    if (m_chat) disconnect(m_chat, nullptr, this, nullptr);
    // Set before the connections are made, because hasClassPdfs(), captured below, reads the
    // room's files through m_chat.
    m_chat = provider;
    if (!provider) return;
    // The present revision and message count are the starting point, so what the room already
    // holds is not taken for news.
    m_seenStreamRevision = provider->streamRevision();
    m_seenChatCount = provider->chatList().size();
    connect(provider, &ChatProvider::changed, this, &VideoPlayerScreenState::onChatListChanged);
    // Files shared in the room join the class's PDFs (and may bring the pdf tab).
    connect(provider, &ChatProvider::changed, this, [this, hadPdfs = hasClassPdfs()]() mutable {
        emit pdfsChanged();
        // The layout is announced only when the first PDF or media item appears or the last one
        // goes; further files change just the list.
        if (hasClassPdfs() == hadPdfs) return;
        hadPdfs = !hadPdfs;
        emit layoutChanged();
    });
    emit pdfsChanged();
    connect(provider, &ChatProvider::changed, this, [this] {
        if (!m_chat) return;
        const QString mode = m_chat->chatMode();
        if (m_seenChatMode != mode) {
            // The first mode seen is only noted; a later change of mode scrolls the chat.
            const bool seenBefore = m_seenChatMode.has_value();
            m_seenChatMode = mode;
            if (seenBefore) emit scrollChatToEnd();
        }
        onChatChanged(m_chat->streamRevision(), m_chat->streamStatus());
    });
}

bool VideoPlayerScreenState::playerHasContentAhead() const
{
    // No player, or one of another type, counts as having nothing ahead, so changes then apply at
    // once.
    const auto *player = qobject_cast<AppropriateVideoPlayerState *>(m_player.data());
    return player && player->hasContentAhead();
}

void VideoPlayerScreenState::refreshPlaybackUrl()
{
    if (auto *player = qobject_cast<AppropriateVideoPlayerState *>(m_player.data())) player->refreshPlaybackUrl();
}

void VideoPlayerScreenState::onChatChanged(int streamRevision, std::optional<RoomStatus> status)
{
    const bool ahead = playerHasContentAhead();
    if (streamRevision != m_seenStreamRevision) {
        m_seenStreamRevision = streamRevision;
        // A new address now would interrupt what is already loaded, so it waits for onCaughtUp().
        if (ahead) m_urlRefreshPending = true;
        else refreshPlaybackUrl();
    }
    // Also cancels a status that was held back. If a live room reports reconnecting while content
    // is ahead, and then live again, m_roomStatus is still live, so the interruption is dropped
    // without being shown.
    if (!status || status == m_roomStatus) {
        m_deferredRoomStatus.reset();
        return;
    }
    // A live viewer behind the live edge keeps watching what is loaded.
    const bool holdBack = m_hasBeenLive && ahead
                          && (*status == RoomStatus::reconnecting || *status == RoomStatus::ended
                              || *status == RoomStatus::processing);
    if (holdBack) m_deferredRoomStatus = status;
    else applyRoomStatus(*status);
}

// The status is taken by value on purpose: onCaughtUp() passes the content of
// m_deferredRoomStatus, which is emptied first.
void VideoPlayerScreenState::applyRoomStatus(RoomStatus status)
{
    m_deferredRoomStatus.reset();
    m_roomStatus = status;
    if (status == RoomStatus::live) m_hasBeenLive = true;
    emit roomChanged();
}

void VideoPlayerScreenState::onCaughtUp()
{
    // A held-back status comes first and cancels the waiting refresh; the address is renewed here
    // only when no status was waiting.
    if (m_deferredRoomStatus) {
        m_urlRefreshPending = false;
        applyRoomStatus(*m_deferredRoomStatus);
    } else if (m_urlRefreshPending) {
        m_urlRefreshPending = false;
        refreshPlaybackUrl();
    }
}

void VideoPlayerScreenState::onPlaybackError(int status)
{
    if (status != 403 && status != 404) return;
    // A refused address cannot be downloaded either: drop the qualities
    // read from it, whatever was fetched since the first refusal.
    if (m_chat) m_chat->setAvailableResolutionList({}, m_classId);
    // The qualities are dropped at every refusal, but the page is told only once.
    if (m_playbackDenied) return;
    m_playbackDenied = true;
    emit roomChanged();
}

void VideoPlayerScreenState::toggleScreenRotation()
{
    LoggingManager::logDebug(QStringLiteral("_isPortrait ") + (m_isPortrait ? QStringLiteral("true") : QStringLiteral("false")));
    applyPlayerMode(!m_isPortrait);
}

void VideoPlayerScreenState::applyPlayerMode(bool portrait)
{
    if (portrait == m_isPortrait) return;
    // The PDF is only shown in portrait: turning to landscape closes it.
    if (!portrait && m_pdfPanel) {
        // Cleared so that this turn does not leave a return to landscape waiting for a later PDF.
        m_restoreLandscapeAfterPdf = false;
        m_pdfPanel.reset();
        emit pdfPanelChanged();
    }
    if (portrait) {
        // An open side panel carries its choice over to portrait: chat stays chat, any other tab
        // hides it. With the side panel closed, m_showChat keeps its value.
        if (m_isChat && m_isSidePanelShowing) m_showChat = m_sidePanelTab == QLatin1String("chat");
        m_isSidePanelShowing = false;
    } else {
        m_isSidePanelShowing = false;
        // Landscape starts with the side panel closed, but the tab it will open on already matches
        // what portrait showed.
        m_sidePanelTab = m_isChat && m_showChat ? QStringLiteral("chat") : QStringLiteral("notes");
    }
    m_isPortrait = portrait;
    // Sent after all fields are set, so listeners do not see a mix of both orientations.
    emit layoutChanged();
}

void VideoPlayerScreenState::setSidePanelShowing(bool showing)
{
    if (m_isSidePanelShowing == showing) return;
    m_isSidePanelShowing = showing;
    emit layoutChanged();
    if (showing && m_sidePanelTab == QLatin1String("chat")) emit scrollChatToEnd();
}

void VideoPlayerScreenState::selectSidePanelTab(const QString &tab)
{
    if (m_sidePanelTab == tab) return;
    m_sidePanelTab = tab;
    emit layoutChanged();
    if (tab == QLatin1String("chat")) emit scrollChatToEnd();
}

void VideoPlayerScreenState::markLeaving()
{
    if (m_isLeaving) return;
    m_isLeaving = true;
    emit leavingChanged();
}

double VideoPlayerScreenState::sidePanelWidth(double windowWidth, double rightPadding)
{
    // The padding is added after the limits: a window of 900 gives 342, one of 600 gives 300
    // instead of 228, and a padding of 20 on the widest panel makes 400.
    return std::clamp(windowWidth * 0.38, 300.0, 380.0) + rightPadding;
}

QString VideoPlayerScreenState::classTitle(const QString &className)
{
    return FormattingUtils::removeWebTextChar(className);
}

bool VideoPlayerScreenState::isYoutubeUrl(const QString &url) { return AppropriateVideoPlayer::isYoutubeUrl(url); }

QString VideoPlayerScreenState::watchUrl(const QString &url) { return AppropriateVideoPlayer::youtubeWatchUrl(url); }

void VideoPlayerScreenState::prefetchPlayback() { CourseRepository::getInstance().prefetchPlaybackUrl(m_classId); }

QString VideoPlayerScreenState::userId() const { return MyDevice::userId().value_or(QString()); }

#include "moc_video_player_screen_state.cpp"
