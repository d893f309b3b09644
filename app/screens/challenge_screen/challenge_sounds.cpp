/*
 * Loads clip bytes in the background into m_bytes and plays them from memory. m_afterPlay holds at
 * most one pending continuation, and the clip's end, a failed start, stop and close all release it
 * through runAfterPlay.
 */
#include "screens/challenge_screen/challenge_sounds.h"

#include "core/async/owned_task.h"
#include "persistence/shared_preference_manager.h"
#include "utils/assets/asset_utils.h"
#include "utils/sound/sfx_player.h"

namespace {

// clip and store are taken by value because the coroutine can outlive the call: references to the
// caller's temporaries would dangle after the first suspension.
QCoro::Task<> loadClip(ChallengeSounds *owner, QString clip, std::function<void(QByteArray)> store)
{
    const auto bytes = co_await settle(owner, AssetUtils::getAssetData(QStringLiteral("assets/audio_files/") + clip));
    if (bytes.succeeded()) store(*bytes.value);
}

} // namespace

ChallengeSounds::ChallengeSounds(QStringList clips, QObject *parent)
    : QObject(parent), m_clips(std::move(clips)), m_player(new SfxPlayer(this))
{
    connect(m_player, &SfxPlayer::started, this, [this](quint64, bool ok) {
        if (!ok) runAfterPlay();
    });
}

ChallengeSounds::~ChallengeSounds() = default;

void ChallengeSounds::open()
{
    m_player->openPlayer();
    for (const QString &clip : std::as_const(m_clips))
        loadClip(this, clip, [this, clip](QByteArray bytes) {
            m_bytes.insert(clip, std::move(bytes));
            emit clipLoaded(clip);
        });
}

void ChallengeSounds::stop()
{
    m_player->stopPlayer();
    runAfterPlay();
}

void ChallengeSounds::close()
{
    m_player->closePlayer();
    runAfterPlay();
}

bool ChallengeSounds::isOpen() const { return m_player->isOpen(); }

void ChallengeSounds::play(const QString &clip)
{
    const QByteArray bytes = m_bytes.value(clip);
    if (bytes.isEmpty() || !m_player->isOpen()) return;
    m_player->startPlayer(bytes);
}

void ChallengeSounds::playThen(const QString &clip, std::function<void()> next)
{
    const QByteArray bytes = m_bytes.value(clip);
    if (bytes.isEmpty() || !m_player->isOpen()) {
        m_afterPlay = {};
        if (next) next();
        return;
    }
    // Stored before the start, so a failure reported during startPlayer already finds it.
    m_afterPlay = std::move(next);
    m_player->startPlayer(bytes, [this] { runAfterPlay(); });
}

void ChallengeSounds::runAfterPlay()
{
    // The member is emptied before the call, so next may store a new continuation through playThen
    // without losing it, and a second release finds nothing to run.
    if (const std::function<void()> next = std::exchange(m_afterPlay, {})) next();
}

void ChallengeSounds::switchTo(bool on)
{
    SharedPreferenceManager().setBool(preferenceKey, on);
    if (on) {
        open();
        return;
    }
    stop();
    close();
}

#include "moc_challenge_sounds.cpp"
