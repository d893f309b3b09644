/*
 * Drives the offline player page. start() creates the controller and looks up the local playlist,
 * whose path goes to the player as a loadFile command. Commands leave through send(), and the
 * player's reports come back through onPlayerEvent, which updates the playing flag, the error
 * message or the orientation. The content id has to be set before start(), which works only once
 * and loads nothing for an empty id.
 */
#include "screens/downloaded_videos/offline_player_state.h"

#include "core/async/owned_task.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "utils/video/desktop_video_controller.h"

OfflinePlayerState::OfflinePlayerState(QObject *parent) : QObject(parent)
{
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, &OfflinePlayerState::onLifecycle);
}

OfflinePlayerState::~OfflinePlayerState()
{
    // start() gives the controller no parent, so it is freed here. The QPointer is null when the
    // player was never started or is already destroyed.
    if (m_controller) {
        m_controller->dispose();
        delete m_controller.data();
    }
}

// Only stores the id: a change after start() has looked up the download does not switch what
// plays.
void OfflinePlayerState::setContentId(const QString &id)
{
    if (m_contentId == id) return;
    m_contentId = id;
    emit contentIdChanged();
}

QString OfflinePlayerState::plainTitle() const { return FormattingUtils::removeWebTextChar(m_title); }

QString OfflinePlayerState::messageFor(const QString &code)
{
    if (code == QLatin1String("OFFLINE_ASSET_MISSING") || code == QLatin1String("NOT_DOWNLOADED")
        || code == QLatin1String("NEEDS_REDOWNLOAD"))
        return QStringLiteral("This download is no longer on the device. Download it again to watch offline.");
    if (code == QLatin1String("CORRUPT")) return QStringLiteral("This download is damaged. Delete it and download it again.");
    // showPlaybackError takes an empty text as nothing to show.
    return {};
}

void OfflinePlayerState::start()
{
    // Never reset: a second run would overwrite m_controller and leave the first player without an
    // owner.
    if (m_started) return;
    m_started = true;
    // The callback holds a QPointer, not this, so a report that arrives after destruction is
    // answered with an empty value.
    const QPointer<OfflinePlayerState> self(this);
    m_controller = new DesktopVideoController([self](const QString &method, const QVariantMap &arguments) -> QVariant {
        if (!self) return {};
        return self->onPlayerEvent(method, arguments);
    });
    emit controllerChanged();
    // The coroutine runs on after its Task is dropped; nobody waits for it, so it has to handle
    // its own failures.
    auto playing = playLocalFile();
    Q_UNUSED(playing);
}

QCoro::Task<> OfflinePlayerState::playLocalFile()
{
    if (m_contentId.isEmpty()) co_return;
    DesktopHlsDownloader &downloader = m_downloader ? *m_downloader : DesktopHlsDownloader::instance();
    const auto asked = co_await settle(this, downloader.localPlaylistPath(m_contentId));
    if (asked.failure)
        LoggingManager::logError(QStringLiteral("Failed to play offline media: the downloads cannot be read"), asked.failure);
    // The page may have closed during the wait. The logging above touches no member, but
    // everything below does, so this check must stay ahead of it.
    if (asked.ownerGone) co_return;
    // A lookup without a value and one that found no download both end as nullopt and show the
    // same message.
    const std::optional<QString> path = asked.value ? *asked.value : std::nullopt;
    if (!path) {
        LoggingManager::logDebug(QStringLiteral("No finished desktop download for ") + m_contentId);
        // Said, rather than a black picture that never starts.
        showPlaybackError(QStringLiteral("OFFLINE_ASSET_MISSING"));
        co_return;
    }
    m_playingFile = *path;
    emit playingFileChanged();
    send(QStringLiteral("loadFile"), {{QStringLiteral("filePath"), *path}});
}

void OfflinePlayerState::send(const QString &method, const QVariantMap &arguments)
{
    if (!m_controller) return;
    // A command that throws is logged and goes no further, so callers carry on as if it had been
    // sent.
    try {
        m_controller->invokeMethod(method, arguments);
    } catch (const std::exception &e) {
        LoggingManager::logError(QStringLiteral("Failed to send %1 command: ").arg(method) + QString::fromUtf8(e.what()));
    }
}

QVariant OfflinePlayerState::onPlayerEvent(const QString &method, const QVariantMap &arguments)
{
    if (method == QLatin1String("onFullscreen")) {
        toggleRotation();
    } else if (method == QLatin1String("onPlaybackStateUpdate")) {
        // A report without isPlaying counts as not playing.
        const bool playing = arguments.value(QStringLiteral("isPlaying")).toBool();
        if (playing != m_isPlaying) {
            m_isPlaying = playing;
            emit playingChanged();
        }
    } else if (method == QLatin1String("onError")) {
        const QVariant code = arguments.value(QStringLiteral("code"));
        // A code that is not a string is ignored and changes nothing on the page.
        if (code.typeId() == QMetaType::QString) showPlaybackError(code.toString());
    }
    return {};
}

void OfflinePlayerState::showPlaybackError(const QString &code)
{
    const QString message = messageFor(code);
    // An unknown code leaves a message that is already shown in place.
    if (message.isEmpty() || message == m_errorMessage) return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void OfflinePlayerState::onWindowShape(bool landscape)
{
    // Once the student has rotated by hand, window changes are ignored for the rest of this
    // object's life.
    if (m_userRotated) return;
    setOrientation(!landscape);
}

void OfflinePlayerState::toggleRotation()
{
    m_userRotated = true;
    setOrientation(!m_portrait);
}

void OfflinePlayerState::setOrientation(bool portrait)
{
    // The page starts in portrait, so a first report of a portrait window sends the player
    // nothing.
    if (m_portrait == portrait) return;
    m_portrait = portrait;
    emit orientationChanged();
    send(QStringLiteral("onOrientationChanged"), {{QStringLiteral("isLandscape"), !portrait}});
}

void OfflinePlayerState::onLifecycle(AppLifecycle::State state)
{
    using State = AppLifecycle::State;
    if (state == State::inactive || state == State::hidden || state == State::paused) {
        // Several background states can follow one another. Only the first may record m_isPlaying:
        // by the next one the pause may have taken effect, and playback would not come back.
        if (m_pausedByLifecycle) return;
        m_pausedByLifecycle = true;
        m_wasPlaying = m_isPlaying;
        send(QStringLiteral("pause"));
    } else if (state == State::resumed && m_pausedByLifecycle) {
        m_pausedByLifecycle = false;
        if (m_wasPlaying) send(QStringLiteral("play"));
    }
}

#include "moc_offline_player_state.cpp"
