/*
 * Plays sounds held in memory by giving each one a made-up address that mpv reads back through
 * stream callbacks. startPlayer registers the bytes, loads their address under a new play number
 * and waits until started() names that number. drainEvents supplies that signal: it links mpv's
 * playlist entries to play numbers and turns mpv's events into started() and finished().
 * openPlayer must come first, since startPlayer does nothing without a handle.
 */
#include "utils/sound/sfx_player.h"

#include "core/async/owned_task.h"
#include "utils/logging/logging_manager.h"
#include "utils/video/mpv_sound.h"

#include "core/async/next_signal.h"
#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <clocale>
#include <cstring>
#include <mpv/client.h>
#include <mpv/stream_cb.h>

namespace {

// The bytes behind "zvsfx://<id>" addresses, read by mpv on its own thread.
struct MemoryStreams {
    // Guards both the map and the counter, as addresses are registered on the caller's thread
    // while mpv looks them up on its own.
    QMutex mutex;
    QHash<QString, QByteArray> bytes;
    quint64 next = 1;
};

MemoryStreams &streams()
{
    static MemoryStreams s;
    return s;
}

// One opened address with its read position. It holds its own QByteArray, which shares the
// registered bytes, so forgetBytes() cannot pull them away from a stream in use.
struct OpenStream {
    QByteArray data;
    qint64 position = 0;
};

int64_t readStream(void *cookie, char *buf, uint64_t nbytes)
{
    auto *s = static_cast<OpenStream *>(cookie);
    const qint64 left = s->data.size() - s->position;
    // A read may come up short: with 10 bytes left and 4096 asked for, 10 are copied, and the next
    // call returns 0, which mpv takes as the end.
    const qint64 n = std::min<qint64>(left, qint64(nbytes));
    if (n <= 0) return 0;
    std::memcpy(buf, s->data.constData() + s->position, size_t(n));
    s->position += n;
    return n;
}

int64_t seekStream(void *cookie, int64_t offset)
{
    auto *s = static_cast<OpenStream *>(cookie);
    // An offset equal to the size is allowed; the next read then reports the end.
    if (offset < 0 || offset > s->data.size()) return MPV_ERROR_GENERIC;
    s->position = offset;
    return offset;
}

int64_t sizeStream(void *cookie) { return static_cast<OpenStream *>(cookie)->data.size(); }

void closeStream(void *cookie) { delete static_cast<OpenStream *>(cookie); }

int openStream(void *, char *uri, mpv_stream_cb_info *info)
{
    QByteArray data;
    {
        QMutexLocker lock(&streams().mutex);
        auto it = streams().bytes.find(QString::fromUtf8(uri));
        if (it == streams().bytes.end()) return MPV_ERROR_LOADING_FAILED;
        data = *it;
    }
    // mpv holds this object from here on and gives it back to closeStream, which deletes it.
    info->cookie = new OpenStream{data, 0};
    info->read_fn = readStream;
    info->seek_fn = seekStream;
    info->size_fn = sizeStream;
    info->close_fn = closeStream;
    return 0;
}

QString registerBytes(const QByteArray &bytes)
{
    QMutexLocker lock(&streams().mutex);
    const QString uri = QStringLiteral("zvsfx://") + QString::number(streams().next++);
    streams().bytes.insert(uri, bytes);
    return uri;
}

void forgetBytes(const QString &uri)
{
    QMutexLocker lock(&streams().mutex);
    streams().bytes.remove(uri);
}

} // namespace

SfxPlayer::SfxPlayer(QObject *parent) : QObject(parent) {}

SfxPlayer::~SfxPlayer()
{
    if (mpv_handle *handle = std::exchange(m_mpv, nullptr)) destroyPlayer(handle);
}

void SfxPlayer::openPlayer()
{
    if (m_mpv) return;
    mpv_handle *handle = mpv_sound::create(QStringLiteral("SfxPlayer"), this);
    if (!handle) return;
    // The protocol has to be known to the handle before any loadfile names it, so it is registered
    // before m_mpv makes the player open.
    mpv_stream_cb_add_ro(handle, "zvsfx", nullptr, openStream);
    m_mpv = handle;
}

void SfxPlayer::destroyPlayer(mpv_handle *handle) { mpv_sound::destroy(handle); }

// An entry that no command reply has linked to a play yet counts as the latest play.
quint64 SfxPlayer::playOfEntry(qint64 entryId) const { return m_entryToPlay.value(entryId, m_playing); }

void SfxPlayer::drainEvents()
{
    // A listener or the finishing callback may close or delete this player
    // (a page that ends with its last sound): nothing of it is touched after
    // it has gone, and a callback is never run from the member that closing
    // clears.
    const QPointer<SfxPlayer> self(this);
    while (self && m_mpv) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
        case MPV_EVENT_COMMAND_REPLY: {
            // startPlayer sent its play number with the command, and the reply brings it back. A
            // refused command is reported as a failed start, so the waiting caller is released.
            const quint64 playId = event->reply_userdata;
            if (event->error < 0) {
                emit started(playId, false);
                break;
            }
            const auto *reply = static_cast<mpv_event_command *>(event->data);
            const mpv_node &result = reply->result;
            if (result.format == MPV_FORMAT_NODE_MAP)
                for (int i = 0; i < result.u.list->num; ++i)
                    if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0
                        && result.u.list->values[i].format == MPV_FORMAT_INT64)
                        m_entryToPlay.insert(result.u.list->values[i].u.int64, playId);
            break;
        }
        case MPV_EVENT_START_FILE:
            m_currentEntry = static_cast<mpv_event_start_file *>(event->data)->playlist_entry_id;
            break;
        case MPV_EVENT_FILE_LOADED: emit started(playOfEntry(m_currentEntry), true); break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            const quint64 play = playOfEntry(end->playlist_entry_id);
            // Looked up first, then removed, so the map does not grow with every effect played.
            m_entryToPlay.remove(end->playlist_entry_id);
            // A file that cannot be opened ends without having loaded, so the failed start is
            // announced here. An effect that was stopped or replaced ends for another reason and
            // emits nothing.
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                emit started(play, false);
            } else if (end->reason == MPV_END_FILE_REASON_EOF) {
                emit finished(play);
                // An earlier effect's end never reaches a newer callback.
                // It runs on a turn of its own, dispatched to the application rather
                // than to this player: a callback that deletes the player would
                // otherwise pull it down under the event that is still delivering
                // to it. A player closed or gone by then runs nothing.
                if (self && play == m_playing && m_whenFinished)
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [self, whenFinished = std::exchange(m_whenFinished, {})] {
                            if (self && self->isOpen()) whenFinished();
                        },
                        Qt::QueuedConnection);
            }
            break;
        }
        default: break;
        }
    }
}

// The sound and the callback are taken by value: they live in the coroutine's frame and outlast
// the caller's own copies across the wait.
QCoro::Task<void> SfxPlayer::startPlayer(QByteArray sound, std::function<void()> whenFinished)
{
    if (!m_mpv || sound.isEmpty()) co_return;
    // A caller still waiting for an earlier effect to start stops waiting.
    if (m_waiting) emit started(std::exchange(m_waiting, 0), true);
    QString uri;
    try {
        // Cleared even when no new callback is given, so the end of this effect cannot run the one
        // left by an earlier effect.
        m_whenFinished = {};
        if (whenFinished) m_whenFinished = std::move(whenFinished);
        const quint64 playId = m_nextPlay++;
        m_playing = playId;
        m_waiting = playId;
        uri = registerBytes(sound);
        const QByteArray uriUtf8 = uri.toUtf8();
        const char *command[] = {"loadfile", uriUtf8.constData(), "replace", nullptr};
        if (mpv_command_async(m_mpv, playId, command) < 0) throw std::runtime_error("loadfile was refused");
        bool ok = false;
        // started() is heard for any effect, so others are skipped: while play 3 waits, a late
        // report for play 2 only goes round the loop again.
        for (;;) {
            const auto heard = co_await settle(this, nextStart());
            if (heard.ownerGone) co_return;
            const auto [id, loaded] = *heard.value;
            if (id == playId) {
                ok = loaded;
                break;
            }
        }
        // A newer startPlayer may have put its own number here by now, and that one must stay.
        if (m_waiting == playId) m_waiting = 0;
        forgetBytes(uri);
        if (!ok) throw std::runtime_error("the sound could not be played");
    } catch (const std::exception &) {
        // Covers a throw before the address was dropped above; removing one that is already gone
        // does nothing.
        forgetBytes(uri);
        LoggingManager::logError(QStringLiteral("SfxPlayer could not play"), std::current_exception());
    }
}

QCoro::Task<std::tuple<quint64, bool>> SfxPlayer::nextStart()
{
    co_return co_await nextSignal(this, &SfxPlayer::started);
}

QCoro::Task<void> SfxPlayer::stopPlayer()
{
    try {
        // Dropped before the stop, so the stopped effect has no callback left to run.
        m_whenFinished = {};
        if (m_mpv) {
            const char *command[] = {"stop", nullptr};
            if (mpv_command(m_mpv, command) < 0) throw std::runtime_error("stop was refused");
        }
    } catch (const std::exception &) {
        LoggingManager::logError(QStringLiteral("SfxPlayer could not stop"), std::current_exception());
    }
    co_return;
}

QCoro::Task<void> SfxPlayer::closePlayer()
{
    // Emptied first: from here isOpen() is false, so a finishing callback still queued does not
    // run, and the loop in drainEvents ends.
    mpv_handle *handle = std::exchange(m_mpv, nullptr);
    m_whenFinished = {};
    // Reported as started although it may not have been, so that the waiting startPlayer returns
    // without logging an error.
    if (m_waiting) emit started(std::exchange(m_waiting, 0), true);
    // Entry numbers belong to one mpv instance, and a player opened later must not find the old
    // links.
    m_entryToPlay.clear();
    try {
        if (handle) destroyPlayer(handle);
    } catch (const std::exception &) {
        LoggingManager::logError(QStringLiteral("SfxPlayer could not close"), std::current_exception());
    }
    co_return;
}

#include "moc_sfx_player.cpp"
