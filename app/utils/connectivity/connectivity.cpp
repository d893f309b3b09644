/*
 * Decides whether the device is online, first from the platform's reachability and then, if that
 * shows no network, by resolving the API host's name. The lookup races its answer against a timer,
 * and a waiter object on the coroutine's frame records whichever comes first. The results source
 * and the clock sit in static slots that can be replaced.
 */
#include "utils/connectivity/connectivity.h"

#include "core/constants/settings.h"

#include "core/async/next_signal.h"
#include <QHostInfo>
#include <QNetworkInformation>
#include <QUrl>

namespace {

std::function<QList<ConnectivityResult>()> &resultsSource()
{
    static std::function<QList<ConnectivityResult>()> source;
    return source;
}

// Returns a reference to the pointer itself, so setClock can assign through it; null means the
// system clock.
Clock *&lookupClock()
{
    static Clock *clock = nullptr;
    return clock;
}

} // namespace

void HostLookupWaiter::finish(bool resolved)
{
    // Only the first outcome counts. A late answer or timeout neither changes the result nor emits
    // again.
    if (m_done) return;
    m_done = true;
    m_resolved = resolved;
    emit finished(resolved);
}

QList<ConnectivityResult> ConnectivityUtils::platformResults()
{
    // Loading scans the plugins: try once, and keep the answer.
    static const bool loaded = QNetworkInformation::instance()
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    // No usable backend reads as no network, which sends isInternet on to the name lookup and does
    // not settle the answer.
    if (!loaded) return {ConnectivityResult::none};
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info) return {ConnectivityResult::none};
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online: return {ConnectivityResult::other};
    default: return {ConnectivityResult::none};
    }
}

QCoro::Task<bool> ConnectivityUtils::lookupHost(QString host, qint64 timeoutMs, Clock &clock)
{
    if (host.isEmpty()) co_return false;
    HostLookupWaiter waiter;
    const int lookupId = QHostInfo::lookupHost(host, &waiter, [&waiter](const QHostInfo &info) {
        // A lookup without an error but with an empty address list still counts as unresolved.
        waiter.finish(info.error() == QHostInfo::NoError && !info.addresses().isEmpty());
    });
    const Clock::TimerId timer = clock.callLater(timeoutMs, &waiter, [&waiter] { waiter.finish(false); });
    // If the waiter had already finished, its signal would be past and awaiting it would never
    // end.
    if (!waiter.done()) co_await nextSignal(&waiter, &HostLookupWaiter::finished);
    // Both callbacks refer to the local waiter, so whichever is still pending is called off before
    // the frame goes away.
    clock.cancel(timer);
    QHostInfo::abortHostLookup(lookupId);
    co_return waiter.resolved();
}

QCoro::Task<bool> ConnectivityUtils::isInternet()
{
    const QList<ConnectivityResult> results = resultsSource() ? resultsSource()() : platformResults();
    // One network entry is enough; an empty list behaves like "none" and leads to the lookup.
    for (ConnectivityResult r : results)
        if (r != ConnectivityResult::none) co_return true;
    const QString host = QUrl(Settings::apiHostUrl()).host();
    Clock &clock = lookupClock() ? *lookupClock() : Clock::system();
    co_return co_await lookupHost(host, lookupTimeoutMs, clock);
}

void ConnectivityUtils::setResultsSource(std::function<QList<ConnectivityResult>()> source)
{
    resultsSource() = std::move(source);
}

void ConnectivityUtils::setClock(Clock *clock) { lookupClock() = clock; }

#include "moc_connectivity.cpp"
