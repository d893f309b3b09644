/*
 * Wraps a note audio player as the narration of one page and adds what that player's state alone
 * doesn't tell: whether a source has loaded, and whether to pause as soon as it starts. The
 * player's signals update both flags before being passed on to QML. Seeking and skipping do
 * nothing until the source has played once.
 */
#include "screens/editorial/editorial_narration.h"

#include "screens/video_player/notes/note_audio_player.h"

#include <algorithm>

EditorialNarration::EditorialNarration(QObject *parent) : QObject(parent), m_player(new NoteAudioPlayer(this))
{
    connect(m_player, &NoteAudioPlayer::audioPathChanged, this, &EditorialNarration::sourceChanged);
    connect(m_player, &NoteAudioPlayer::stateChanged, this, [this] {
        // Loaded once the source played; a source that failed leaves it unloaded.
        if (!m_player->starting() && m_player->playing()) m_loaded = true;
        // The wish to pause is used up as soon as starting ends, even by a failed start, so it
        // can't stop a later play. tap() toggles, hence the check that it really plays.
        if (m_pauseOnStart && !m_player->starting()) {
            m_pauseOnStart = false;
            if (playing()) m_player->tap();
        }
        // A paused narration still has a length and stays loaded; with no length either, there is
        // no source to seek in.
        if (!m_player->starting() && !m_player->playing() && !m_player->completed() && m_player->durationMs() <= 0)
            m_loaded = false;
        emit stateChanged();
        emit progressChanged();
    });
    connect(m_player, &NoteAudioPlayer::progressChanged, this, &EditorialNarration::progressChanged);
}

QString EditorialNarration::source() const { return m_player->audioPath(); }

void EditorialNarration::setSource(const QString &source) { m_player->setAudioPath(source); }

bool EditorialNarration::playing() const { return m_player->playing() && !m_player->completed(); }

bool EditorialNarration::loading() const { return m_player->starting(); }

qint64 EditorialNarration::positionMs() const
{
    // The end of the narration reads as its start: the next press plays it from there.
    if (m_player->completed()) return 0;
    // The upper bound is kept at 0 or more because std::clamp needs its bounds in order.
    return std::clamp<qint64>(m_player->positionMs(), 0, std::max<qint64>(0, m_player->durationMs()));
}

qint64 EditorialNarration::durationMs() const { return std::max<qint64>(0, m_player->durationMs()); }

void EditorialNarration::playPause()
{
    if (loading()) return;
    m_pauseOnStart = false;
    m_player->tap();
}

void EditorialNarration::pause()
{
    if (loading()) m_pauseOnStart = true;
    else if (playing()) m_player->tap();
}

void EditorialNarration::skip(int seconds)
{
    if (!m_loaded) return;
    seek(skipTarget(positionMs(), durationMs(), seconds));
}

void EditorialNarration::seek(qint64 positionMs)
{
    if (!m_loaded) return;
    m_player->seek(positionMs);
}

qint64 EditorialNarration::skipTarget(qint64 positionMs, qint64 durationMs, int seconds)
{
    // Widened before the multiplication so that large skips don't overflow an int. From 55000 of
    // 60000, 10 seconds forward lands on 60000; from 4000, 10 back lands on 0.
    return std::clamp<qint64>(positionMs + qint64(seconds) * 1000, 0, std::max<qint64>(0, durationMs));
}

QString EditorialNarration::format(qint64 ms)
{
    // Part seconds are cut off, not rounded: 59999 ms reads 00:59.
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(total / 60, 2, 10, QLatin1Char('0')).arg(total % 60, 2, 10, QLatin1Char('0'));
}

#include "moc_editorial_narration.cpp"
