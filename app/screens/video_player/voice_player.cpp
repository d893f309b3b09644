/*
 * Holds one mpv handle and at most one message address. play() vets the address and loads it,
 * pause() and seek() queue commands for it, and drainEvents() turns what the engine reports into
 * signals. An empty m_source means there is no message to act on: it is cleared when a load is
 * refused, fails or plays to its end, and pause() and seek() then do nothing.
 */
#include "screens/video_player/voice_player.h"

#include "network/http_client.h"
#include "utils/links/web_address.h"
#include "utils/logging/logging_manager.h"
#include "utils/video/mpv_sound.h"

#include <QUrl>
#include <mpv/client.h>

namespace voice_player_impl {
// These ids come back as reply_userdata and tell drainEvents() which property changed.
enum Observed : uint64_t { timePos = 1, length = 2, paused = 3 };
} // namespace voice_player_impl

VoicePlayer::VoicePlayer(QObject *parent) : QObject(parent)
{
    using namespace voice_player_impl;
    // Nothing is kept loaded after a message ends, and a slow address never holds the sound.
    m_mpv = mpv_sound::create(QStringLiteral("VoicePlayer"), this, {{"keep-open", "no"}, {"cache-pause", "no"}});
    // Without an engine the object still exists but stays inert: play() answers false, and
    // pausing, seeking and draining return at once.
    if (!m_mpv) return;
    mpv_observe_property(m_mpv, timePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, length, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, paused, "pause", MPV_FORMAT_FLAG);
}

VoicePlayer::~VoicePlayer()
{
    // The member is null before the handle goes, so anything that looks at m_mpv during the
    // teardown finds no engine.
    mpv_sound::destroy(std::exchange(m_mpv, nullptr));
}

std::optional<QString> VoicePlayer::refusalOf(const QString &url)
{
    // Strict parsing makes a malformed address invalid instead of repairing it into something the
    // sender did not write.
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // The engine opens many kinds of address; a message from the room may only
    // point at a sound on the web.
    if (!web_address::isWebAddress(parsed)) return QStringLiteral("not a web address");
    // Credentials in the address would go to whatever host it names, and into the engine's messages.
    if (!parsed.userInfo().isEmpty()) return QStringLiteral("carries credentials");
    return insecureAddressProblem(parsed);
}

bool VoicePlayer::play(const QString &url)
{
    if (!m_mpv) return false;
    if (const auto refusal = refusalOf(url)) {
        LoggingManager::logWarning(QStringLiteral("VoicePlayer: refused a voice message address: ") + *refusal);
        return false;
    }
    const QString trimmed = url.trimmed();
    // Resuming needs both the same address and a pause. The same address while it is still playing
    // falls through and starts again from the beginning.
    if (trimmed == m_source && m_paused) {
        command({"set", "pause", "no"});
        m_paused = false;
        return true;
    }
    m_source = trimmed;
    // The old length must not pass for the new message's; duration() stays empty until the engine
    // reports one.
    m_duration.reset();
    // The array is a named local because args points into it while the command runs.
    const QByteArray address = QUrl(trimmed).toString(QUrl::FullyEncoded).toUtf8();
    const char *args[] = {"loadfile", address.constData(), "replace", nullptr};
    // Success here means the load was accepted, not that the sound opened; a later failure arrives
    // through failed().
    if (mpv_command(m_mpv, args) < 0) {
        m_source.clear();
        return false;
    }
    // The engine's pause setting outlives the file it was set on, so a message started after a
    // paused one would otherwise load silently.
    command({"set", "pause", "no"});
    m_paused = false;
    return true;
}

void VoicePlayer::pause()
{
    if (!m_mpv || m_source.isEmpty()) return;
    command({"set", "pause", "yes"});
    m_paused = true;
}

void VoicePlayer::seek(qint64 positionMs)
{
    if (!m_mpv || m_source.isEmpty()) return;
    // The engine takes seconds: 1500 becomes "1.500", and a negative position becomes "0.000".
    command({"seek", QByteArray::number(double(qMax<qint64>(0, positionMs)) / 1000.0, 'f', 3), "absolute"});
}

std::optional<qint64> VoicePlayer::duration() const { return m_duration; }

void VoicePlayer::command(const QList<QByteArray> &args)
{
    std::vector<const char *> raw;
    for (const QByteArray &a : args) raw.push_back(a.constData());
    // The engine finds the end of the arguments by this null. The pointers borrow from args, which
    // outlives the call.
    raw.push_back(nullptr);
    mpv_command_async(m_mpv, 0, raw.data());
}

void VoicePlayer::drainEvents()
{
    using namespace voice_player_impl;
    while (m_mpv) {
        // A zero timeout never blocks, so the loop empties the queue and returns. An event's data
        // is valid until the next wait, so it is read within the same pass.
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) return;
        if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            if (event->reply_userdata == paused && property->format == MPV_FORMAT_FLAG) {
                m_paused = *static_cast<int *>(property->data) != 0;
                continue;
            }
            // A property with no value, such as the time when nothing is loaded, arrives without
            // the double format and has no number to read.
            if (property->format != MPV_FORMAT_DOUBLE) continue;
            const qint64 ms = qRound64(*static_cast<double *>(property->data) * 1000.0);
            if (event->reply_userdata == timePos) {
                emit positionChanged(ms);
            } else if (event->reply_userdata == length && ms > 0) {
                m_duration = ms;
                emit durationChanged(ms);
            }
        } else if (event->event_id == MPV_EVENT_END_FILE) {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            // A stop is the next message replacing this one: no completion.
            if (end->reason == MPV_END_FILE_REASON_EOF) {
                // Cleared before the signal, so a listener that plays the same address again gets
                // a fresh load.
                m_source.clear();
                emit completed();
            } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
                m_source.clear();
                const QString message = QString::fromUtf8(mpv_error_string(end->error));
                LoggingManager::logWarning(QStringLiteral("VoicePlayer: the voice message could not be played: ") + message);
                emit failed(message);
            }
        }
    }
}

#include "moc_voice_player.cpp"
