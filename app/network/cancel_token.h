#pragma once

#include "network/failures.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <variant>

// Why a request was cancelled: a closed page (the route scope's reason, which
// callers treat as silence) or a plain text (a page's own token, a caller).
using CancelReason = std::variant<PageLeftCancellation, QString>;

QString cancelReasonText(const CancelReason &reason);

// A cancellation token of the HTTP client. Copies share one state: cancelling
// any copy cancels them all, once; later cancels are ignored. Listeners run on
// the thread that cancels (always the UI thread here).
class CancelToken {
public:
    using ListenerId = int;

    CancelToken();

    void cancel(CancelReason reason);
    bool isCancelled() const;
    // The reason given to the first cancel; meaningless before it.
    const CancelReason &reason() const;

    // Called once when the token is cancelled (at once when it already is).
    ListenerId onCancel(std::function<void(const CancelReason &)> listener) const;
    void removeListener(ListenerId id) const;
    // Listeners still waiting for a cancel.
    std::size_t listenerCount() const { return m_state->listeners.size(); }

    // A new token that is cancelled, with the same reason, when this one is.
    // The derived token never keeps this one alive.
    CancelToken derived() const;

    bool operator==(const CancelToken &other) const { return m_state == other.m_state; }

private:
    struct State {
        bool cancelled = false;
        CancelReason reason;
        ListenerId nextId = 1;
        std::map<ListenerId, std::function<void(const CancelReason &)>> listeners;
        // A derived token's hook on the token it came from: removed when the
        // derived token goes, so long-lived page tokens do not collect them.
        std::weak_ptr<State> parent;
        ListenerId parentListener = 0;
        ~State();
    };
    std::shared_ptr<State> m_state;
};
