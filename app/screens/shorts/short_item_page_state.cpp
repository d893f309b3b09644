/*
 * Runs one page of the shorts feed, between the feed that hands it inputs and the player its QML
 * creates. Until componentComplete() the active and player inputs are only stored and announced;
 * afterwards their setters go through applyInputs(), which decides whether a player is wanted and
 * starts or stops playback and the progress timer. Likes and story bookmarks are shown at once,
 * then sent by a coroutine that puts the old state back on failure. A page can be given another
 * short while an answer is pending, so those coroutines compare m_shortGeneration before they
 * touch the page.
 */
#include "screens/shorts/short_item_page_state.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "network/failure_text.h"
#include "persistence/user_data_helper.h"
#include "repository/current_affairs_repository.h"
#include "screens/shorts/shorts_overlay_look.h"
#include "screens/shorts/shorts_screen_state.h"
#include "screens/shorts/shorts_video_player_state.h"
#include "screens/shorts/shorts_youtube_player_state.h"
#include "utils/logging/logging_manager.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_utils.h"
#include "view_model/shorts_view_model.h"

ShortItemPageState::ShortItemPageState(QObject *parent) : QObject(parent)
{
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &ShortItemPageState::pollProgress);
    // The same story may be bookmarked elsewhere in the program. A change this page already shows,
    // such as its own tap, is dropped by the last test and emits nothing.
    connect(&CaBookmarkChanges::instance(), &CaBookmarkChanges::changed, this, [this](const QString &storyId, bool saved) {
        if (!m_short.caStory || m_short.caStory->id != storyId || saved == m_storySaved) return;
        m_storySaved = saved;
        emit storyChanged();
    });
}

// The player and the feed may be destroyed before the page; both are held by QPointer, so these
// calls are skipped when either is gone.
ShortItemPageState::~ShortItemPageState()
{
    pause();
    m_progressTimer.stop();
    if (m_feed) m_feed->detachPage(m_pageKey, this);
}

void ShortItemPageState::componentComplete()
{
    m_complete = true;
    setPlayerWanted(m_loadPlayerInput);
    // Marks the current active value as handled, so that a later applyInputs() does not take it
    // for a change and run becameActive() a second time.
    m_wasActive = m_active;
    attach();
    if (m_active) becameActive();
}

void ShortItemPageState::attach()
{
    // Key 0 means that no key has been given yet, and such a page is not registered with the feed.
    if (m_feed && m_pageKey) m_feed->attachPage(m_pageKey, this);
}

void ShortItemPageState::setFeed(ShortsScreenState *feed)
{
    if (feed == m_feed) return;
    if (m_feed) m_feed->detachPage(m_pageKey, this);
    m_feed = feed;
    if (m_complete) attach();
    emit feedChanged();
}

void ShortItemPageState::setPageKey(const QVariant &key)
{
    const quint64 value = key.toULongLong();
    if (value == m_pageKey) return;
    // The feed knows the page under its old key, so it must be detached before m_pageKey is
    // overwritten.
    if (m_feed) m_feed->detachPage(m_pageKey, this);
    m_pageKey = value;
    if (m_complete) attach();
    emit pageKeyChanged();
}

void ShortItemPageState::setShortValue(const QVariant &value)
{
    if (!value.canConvert<ShortsData>()) return;
    setShort(value.value<ShortsData>());
}

void ShortItemPageState::setShort(const ShortsData &shortData)
{
    const bool first = !m_hasShort;
    const bool another = !first && shortData.id != m_short.id;
    m_hasShort = true;
    m_short = shortData;
    // The same id arriving again only refreshes the data: a like, a bookmark or a request in
    // progress stays as the page shows it.
    if (first || another) {
        // The same place now holds another short: its own like and story.
        ++m_shortGeneration;
        m_liked = false;
        m_likeBusy = false;
        m_likeCount = std::max<qint64>(0, m_short.likeCount);
        m_storySaved = savedNow(m_short);
        m_storyBusy = false;
        emit likeChanged();
        emit storyChanged();
    }
    emit shortChanged();
    // Replacing the short leaves active unchanged, so applyInputs() would not ask for the new like
    // status. A page in view asks here; one out of view has its flag cleared and asks in
    // becameActive(). The old video's progress is cleared in both cases.
    if (another) {
        m_likeStatusRequested = false;
        setProgress({});
        if (m_complete && m_active) {
            auto loading = loadLikeStatus();
            Q_UNUSED(loading);
        }
    }
}

void ShortItemPageState::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    emit activeChanged();
    applyInputs();
}

void ShortItemPageState::setLoadPlayerInput(bool load)
{
    if (load == m_loadPlayerInput) return;
    m_loadPlayerInput = load;
    emit loadPlayerChanged();
    applyInputs();
}

void ShortItemPageState::setKeepPlayer(bool keep)
{
    if (keep == m_keepPlayer) return;
    m_keepPlayer = keep;
    emit keepPlayerChanged();
    applyInputs();
}

// Load set gives the page a player. Load cleared with keep set changes nothing, so an existing
// player stays and a missing one is not made. Only with both cleared is the player given up.
void ShortItemPageState::applyInputs()
{
    if (!m_complete) return;
    if (m_loadPlayerInput) setPlayerWanted(true);
    else if (!m_keepPlayer) setPlayerWanted(false);
    if (m_active == m_wasActive) return;
    m_wasActive = m_active;
    if (m_active) {
        becameActive();
        play();
    } else {
        pause();
        m_progressTimer.stop();
    }
}

void ShortItemPageState::becameActive()
{
    // Asked once for each short, even when the request fails; coming back into view does not
    // repeat it.
    if (!m_likeStatusRequested) {
        auto loading = loadLikeStatus();
        Q_UNUSED(loading);
    }
    startProgress();
}

void ShortItemPageState::setPlayerWanted(bool wanted)
{
    if (wanted == m_loadPlayer) return;
    m_loadPlayer = wanted;
    emit playerWantedChanged();
}

QObject *ShortItemPageState::player() const { return m_player.data(); }

void ShortItemPageState::setPlayer(QObject *player)
{
    // An object of another type casts to null, which leaves the page without a player, just as
    // passing null does.
    auto *inputs = qobject_cast<ShortsPlayerInputs *>(player);
    if (inputs == m_player) return;
    m_player = inputs;
    emit playerChanged();
}

bool ShortItemPageState::isYoutube() const { return ShortsYoutubePlayerState::handles(videoUrl()); }

QString ShortItemPageState::chipText() const { return shorts_overlay::chipOf(m_short).text; }

QColor ShortItemPageState::chipColor() const { return shorts_overlay::chipOf(m_short).color; }

// A missing user id becomes an empty string, which the callers test before they send anything.
QString ShortItemPageState::userId() { return MyDevice::userId().value_or(QString()); }

void ShortItemPageState::play()
{
    if (m_player) m_player->play();
}

void ShortItemPageState::pause()
{
    if (m_player) m_player->pause();
}

bool ShortItemPageState::wantsPlay() const { return m_player && m_player->wantsPlay(); }

void ShortItemPageState::togglePlayPause()
{
    if (m_player) m_player->togglePlayPause();
}

void ShortItemPageState::startProgress()
{
    m_progressTimer.start();
    // Polled at once as well, so the progress does not wait 300 ms for the first tick.
    pollProgress();
}

void ShortItemPageState::pollProgress()
{
    // Stays an invalid QVariant when there is no player or it is of neither kind, which clears the
    // progress shown.
    QVariant now;
    if (auto *video = qobject_cast<ShortsVideoPlayerState *>(m_player)) now = video->progress();
    else if (auto *site = qobject_cast<ShortsYoutubePlayerState *>(m_player)) now = site->progress();
    setProgress(now);
}

void ShortItemPageState::setProgress(const QVariant &progress)
{
    if (progress == m_progress) return;
    m_progress = progress;
    emit progressChanged();
}

void ShortItemPageState::onVideoPlaying()
{
    if (!m_playingSeen) {
        m_playingSeen = true;
        emit playingSeenChanged();
    }
    settled();
}

void ShortItemPageState::onPlaybackFailed() { settled(); }

void ShortItemPageState::settled()
{
    // On a later turn: a player may fail while the feed is still handing
    // this page its inputs, and the feed then changes every page's inputs.
    QTimer::singleShot(0, this, [this] {
        if (!m_feed) return;
        const int index = m_feed->currentIndex();
        // Only the page in view settles the feed; which index it is, the feed knows.
        if (m_feed->pageAt(index) == this) m_feed->pagePlaybackSettled(index);
    });
}

void ShortItemPageState::onPlaybackStarted()
{
    auto marking = markWatched();
    Q_UNUSED(marking);
}

QCoro::Task<> ShortItemPageState::markWatched()
{
    const QString user = userId();
    if (user.isEmpty()) {
        LoggingManager::logFatal(QStringLiteral("Shorts: no signed-in user to mark a short watched"));
        co_return;
    }
    const auto marked = co_await settle(this, ShortsViewModel::getInstance().markShortWatched(m_short.id, user));
    // Only a static logger is used after the wait, so this line reads nothing from the page, which
    // may be gone by then.
    if (marked.failure) LoggingManager::logError(QStringLiteral("Failed to mark short watched"));
}

QCoro::Task<> ShortItemPageState::loadLikeStatus()
{
    m_likeStatusRequested = true;
    const QString user = userId();
    if (user.isEmpty()) {
        LoggingManager::logFatal(QStringLiteral("Shorts: no signed-in user for a like status"));
        co_return;
    }
    // Both counters are read before the wait and compared after it. If the student taps like
    // meanwhile, m_likeTaps goes from 0 to 1 and the older answer is dropped instead of undoing
    // the tap.
    const quint64 generation = m_shortGeneration;
    const quint64 taps = m_likeTaps;
    const auto status = co_await settle(this, ShortsViewModel::getInstance().getLikeStatus(m_short.id, user));
    // A failure shows nothing: the short keeps its count and an empty heart.
    if (!status.succeeded() || generation != m_shortGeneration || taps != m_likeTaps) co_return;
    m_liked = status.value->liked;
    m_likeCount = std::max<qint64>(0, status.value->likeCount);
    emit likeChanged();
}

void ShortItemPageState::toggleLike()
{
    if (userId().isEmpty()) {
        LoggingManager::logFatal(QStringLiteral("Shorts: no signed-in user to like a short"));
        return;
    }
    // One like is in flight at a time; a tap made while waiting is ignored, not queued.
    if (m_likeBusy) return;
    ++m_likeTaps;
    const qint64 oldCount = m_likeCount;
    const bool liked = !m_liked;
    m_liked = liked;
    // Unliking at a count of 0 stays at 0 rather than showing -1. The unclamped arithmetic cannot
    // be reversed from that, so oldCount travels with the request to be restored on failure.
    m_likeCount = liked ? oldCount + 1 : std::max<qint64>(0, oldCount - 1);
    m_likeBusy = true;
    emit likeChanged();
    auto sending = sendLike(liked, oldCount);
    Q_UNUSED(sending);
}

QCoro::Task<> ShortItemPageState::sendLike(bool liked, qint64 oldCount)
{
    const quint64 generation = m_shortGeneration;
    const auto sent = co_await settle(this, ShortsViewModel::getInstance().setLike(m_short.id, userId(), liked));
    // ownerGone is tested first because m_shortGeneration belongs to the page. Leaving early for
    // another short does not block its like button, since setShort() has already cleared
    // m_likeBusy.
    if (sent.ownerGone || generation != m_shortGeneration) co_return;
    if (sent.failure) {
        m_liked = !liked;
        m_likeCount = oldCount;
        ToastUtils::handleErrors(sent.failure, this);
    }
    m_likeBusy = false;
    emit likeChanged();
}

void ShortItemPageState::toggleMute()
{
    m_muted = !m_muted;
    emit mutedChanged();
    // The choice is kept in m_muted even while there is no player to tell.
    if (!m_player) return;
    if (m_muted) m_player->mute();
    else m_player->unmute();
}

QString ShortItemPageState::shareText() const
{
    QString base = Settings::productWebUrl();
    // A base address with or without its closing slash gives the same link.
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return m_short.title + QStringLiteral(" — by ") + m_short.teacherName + QLatin1Char('\n') + base
           + QStringLiteral("shorts/") + m_short.id;
}

void ShortItemPageState::share()
{
    const ShareStatus status = ShareSheet::instance().share(shareText(), QString(), QString());
    // Only a missing share target is reported; other outcomes pass silently.
    if (status == ShareStatus::unavailable) ToastUtils::showToast(QStringLiteral("No app found to share"));
}

void ShortItemPageState::readFullStory()
{
    if (!m_short.caStory) return;
    // Paused before the push, so the short does not go on sounding beneath the story's page.
    pause();
    appRouter().push(CurrentAffairsRoute({.initialDate = m_short.caStory->date, .initialStoryId = m_short.caStory->id}));
}

bool ShortItemPageState::savedNow(const ShortsData &shortData)
{
    if (!shortData.caStory) return false;
    // A choice made during this session wins over the flag that came with the short: with false in
    // the data and true in the hash, the story counts as saved.
    const QHash<QString, bool> &chosen = CurrentAffairsRepository::savedThisSession();
    const auto found = chosen.constFind(shortData.caStory->id);
    return found != chosen.cend() ? *found : shortData.caStory->saved;
}

void ShortItemPageState::toggleStorySaved()
{
    if (!m_short.caStory || m_storyBusy) return;
    const bool saved = !m_storySaved;
    m_storySaved = saved;
    m_storyBusy = true;
    emit storyChanged();
    auto sending = sendStorySaved(saved);
    Q_UNUSED(sending);
}

QCoro::Task<> ShortItemPageState::sendStorySaved(bool saved)
{
    const quint64 generation = m_shortGeneration;
    // The repository is a local of the coroutine, so it lives in its frame until the request has
    // finished.
    CurrentAffairsRepository repository(ApiManager::getInstance());
    const auto sent = co_await settle(this, repository.setBookmark(m_short.caStory->id, saved));
    if (sent.ownerGone) co_return;
    if (sent.failure) {
        // The toast is shown even when the page has moved on to another short, but the flag is put
        // back only for the story that was sent.
        if (generation == m_shortGeneration) m_storySaved = !saved;
        ToastUtils::showToast(QStringLiteral("Couldn't update bookmark."));
    } else {
        ToastUtils::showToast(saved ? QStringLiteral("Saved to bookmarks") : QStringLiteral("Removed from bookmarks"));
    }
    if (generation == m_shortGeneration) m_storyBusy = false;
    emit storyChanged();
}

void ShortItemPageState::back()
{
    if (m_feed) m_feed->back();
}

#include "moc_short_item_page_state.cpp"
