#pragma once

#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <functional>

// One connectivity result of the platform: no network at all, or some kind
// of network (the interface kind does not matter here).
enum class ConnectivityResult { none, other };

// Whether the device is online. Part of Utils.
class ConnectivityUtils {
public:
    static constexpr qint64 lookupTimeoutMs = 3000;

    // True when the platform reports any network; otherwise when the main API
    // host's name resolves within 3 s. Never fails.
    static QCoro::Task<bool> isInternet();

    // The platform's results: QNetworkInformation's reachability, or "none"
    // where it has no backend.
    static QList<ConnectivityResult> platformResults();
    // True when `host` resolves to at least one address before `timeoutMs`.
    static QCoro::Task<bool> lookupHost(QString host, qint64 timeoutMs, Clock &clock);

    // Tests: replace the platform's results (null restores them) and the clock.
    static void setResultsSource(std::function<QList<ConnectivityResult>()> source);
    static void setClock(Clock *clock);
};

// Ends one host-name lookup: its answer or the time limit, whichever is first.
class HostLookupWaiter : public QObject {
    Q_OBJECT
public:
    void finish(bool resolved);
    bool done() const { return m_done; }
    bool resolved() const { return m_resolved; }

signals:
    void finished(bool resolved);

private:
    bool m_done = false;
    bool m_resolved = false;
};
