#include "core/router/pending_links.h"

PendingLinks &PendingLinks::instance()
{
    static PendingLinks links;
    return links;
}

bool PendingLinks::offer(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    m_links.append(url);
    emit linkArrived();
    return true;
}

QList<QUrl> PendingLinks::take() { return std::exchange(m_links, {}); }
