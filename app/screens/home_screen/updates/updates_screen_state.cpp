/*
 * Switches tabs by name, ignoring unknown names and repeats, and remembers that the notice tab has
 * been opened.
 */
#include "screens/home_screen/updates/updates_screen_state.h"

void UpdatesScreenState::select(const QString &tab)
{
    if (tab != QLatin1String("exam") && tab != QLatin1String("notice")) return;
    if (tab == m_tab) return;
    m_tab = tab;
    if (tab == QLatin1String("notice")) m_noticeOpened = true;
    emit changed();
}

#include "moc_updates_screen_state.cpp"
