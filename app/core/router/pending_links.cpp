/*
 * Queues accepted links in arrival order, duplicates included, until take() empties the list.
 */
#include "core/router/pending_links.h"
#include "utils/links/web_address.h"

PendingLinks &PendingLinks::instance()
{
    static PendingLinks links;
    return links;
}

bool PendingLinks::offer(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!web_address::isWebAddress(url)) return false;
    m_links.append(url);
    // Comes after the append, so a directly connected slot can already take this link.
    emit linkArrived();
    return true;
}

QList<QUrl> PendingLinks::take() { return std::exchange(m_links, {}); }

#include "moc_pending_links.cpp"
