/*
 * Implements one-shot cancellation on a state held through m_state. cancel() records the reason
 * and runs the listeners synchronously; derived() links a child that follows its parent, while
 * cancelling the child leaves the parent untouched. Nothing here locks, so tokens sharing a state
 * need to stay on one thread.
 */
#include "network/cancel_token.h"

QString cancelReasonText(const CancelReason &reason)
{
    if (const auto *page = std::get_if<PageLeftCancellation>(&reason)) return page->toString();
    return std::get<QString>(reason);
}

CancelToken::CancelToken() : m_state(std::make_shared<State>()) {}

// Unhooks a derived token from its parent, so a long-lived parent does not collect listeners of
// finished children.
CancelToken::State::~State()
{
    if (const auto from = parent.lock()) from->listeners.erase(parentListener);
}

void CancelToken::cancel(CancelReason reason)
{
    if (m_state->cancelled) return;
    // Set before the listeners run: a nested cancel() returns at once, and a listener added
    // meanwhile is called immediately.
    m_state->cancelled = true;
    m_state->reason = std::move(reason);
    // Listeners may add or remove listeners (or drop the last other copy of
    // this token): run a detached list and keep the state alive meanwhile.
    const std::shared_ptr<State> keep = m_state;
    auto listeners = std::move(keep->listeners);
    keep->listeners.clear();
    for (auto &[id, listener] : listeners) listener(keep->reason);
}

bool CancelToken::isCancelled() const { return m_state->cancelled; }

const CancelReason &CancelToken::reason() const { return m_state->reason; }

CancelToken::ListenerId CancelToken::onCancel(std::function<void(const CancelReason &)> listener) const
{
    const ListenerId id = m_state->nextId++;
    // Too late to register: the listener runs before this returns, and its id refers to no stored
    // entry.
    if (m_state->cancelled) {
        listener(m_state->reason);
        return id;
    }
    m_state->listeners.emplace(id, std::move(listener));
    return id;
}

void CancelToken::removeListener(ListenerId id) const { m_state->listeners.erase(id); }

CancelToken CancelToken::derived() const
{
    CancelToken child;
    if (m_state->cancelled) {
        child.cancel(m_state->reason);
        return child;
    }
    // Held weakly, so the parent's listener does not keep a dropped child alive.
    std::weak_ptr<State> weakChild = child.m_state;
    child.m_state->parentListener = onCancel([weakChild](const CancelReason &reason) {
        if (const auto state = weakChild.lock()) {
            CancelToken token;
            token.m_state = state;
            token.cancel(reason);
        }
    });
    child.m_state->parent = m_state;
    return child;
}
