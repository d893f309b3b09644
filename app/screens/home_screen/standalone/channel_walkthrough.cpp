/*
 * Steps through a fixed table of texts, with m_step as the index and -1 for no card. Each move
 * goes through show(), whose one signal makes QML read title, text and anchor again.
 */
#include "screens/home_screen/standalone/channel_walkthrough.h"

#include "persistence/shared_preference_manager.h"

namespace {

struct Step {
    const char *anchor;
    const char *title;
    const char *text;
};

// The order is the order of the tour, and stepCount must match the number of entries.
constexpr Step steps[ChannelWalkthrough::stepCount] = {
    {"channel", "Everything the channel shared",
     "Tap the channel to browse its media, files, links, voice notes and polls in one place."},
    {"search", "Search this channel",
     "Look through every message the channel has posted, right back through its history."},
    {"posts", "The posts",
     "Newest first at the bottom. Tap the arrow beside a post to share it, long-press one to react or copy it, "
     "and tap a PDF to download and read it here."},
};

} // namespace

QString ChannelWalkthrough::title() const
{
    return m_step < 0 ? QString() : QString::fromUtf8(steps[m_step].title);
}

QString ChannelWalkthrough::text() const
{
    return m_step < 0 ? QString() : QString::fromUtf8(steps[m_step].text);
}

QString ChannelWalkthrough::anchor() const
{
    return m_step < 0 ? QString() : QString::fromUtf8(steps[m_step].anchor);
}

void ChannelWalkthrough::maybeStart()
{
    if (m_started) return;
    // Set before the preference is read, so later calls return without reading it again.
    m_started = true;
    const SharedPreferenceManager preferences;
    if (preferences.getBool(seenKey())) return;
    show(0);
    // Stored as soon as the first card shows, so a tour skipped or left halfway does not return.
    preferences.setBool(seenKey(), true);
}

void ChannelWalkthrough::next()
{
    if (m_step < 0) return;
    // Past the last step the index becomes -1, which closes the tour.
    show(m_step + 1 < stepCount ? m_step + 1 : -1);
}

void ChannelWalkthrough::skip()
{
    show(-1);
}

void ChannelWalkthrough::show(int step)
{
    // Skipping while nothing shows therefore emits nothing.
    if (step == m_step) return;
    m_step = step;
    emit stepChanged();
}

#include "moc_channel_walkthrough.cpp"
