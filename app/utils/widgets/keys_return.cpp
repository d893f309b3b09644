#include "utils/widgets/keys_return.h"

#include <QQuickWindow>

namespace {

// `item` is `root` or lies in it.
bool within(const QQuickItem *item, const QQuickItem *root)
{
    return item && root && (item == root || root->isAncestorOf(item));
}

QStringList placeOf(const QQuickItem *item)
{
    QStringList place;
    if (!item || item->objectName().isEmpty()) return place;
    for (const QQuickItem *at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty()) place.append(at->objectName());
    return place;
}

// Where the keys may go: shown, in the scope and not in what lets them go.
bool canTake(const QQuickItem *item, const QQuickItem *scope, const QQuickItem *taker)
{
    return item && item->isVisible() && within(item, scope) && !within(item, taker);
}

QQuickItem *findNamed(QQuickItem *root, const QStringList &place, const QQuickItem *taker)
{
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        // Hidden branches hold nothing the keys could go to.
        if (!child->isVisible() || child == taker) continue;
        if (child->objectName() == place.first() && placeOf(child) == place) return child;
        if (QQuickItem *found = findNamed(child, place, taker)) return found;
    }
    return nullptr;
}

} // namespace

void KeysReturn::keep(QQuickItem *focused, QQuickItem *taker)
{
    if (focused && within(focused, taker)) return;
    forget();
    if (!focused) return;
    m_item = focused;
    m_place = placeOf(focused);
    for (QQuickItem *at = focused->parentItem(); at; at = at->parentItem()) m_holders.append(at);
    // Controls keep how they got the keys, and show their ring by it.
    const QVariant reason = focused->property("focusReason");
    m_reason = reason.isValid() ? Qt::FocusReason(reason.toInt()) : Qt::OtherFocusReason;
}

QQuickItem *KeysReturn::rebuilt(QQuickItem *scope, QQuickItem *taker) const
{
    if (m_place.isEmpty()) return nullptr;
    QQuickItem *found = scope->objectName() == m_place.first() && placeOf(scope) == m_place
                            ? scope
                            : findNamed(scope, m_place, taker);
    return canTake(found, scope, taker) ? found : nullptr;
}

QQuickItem *KeysReturn::target(QQuickItem *scope, QQuickItem *taker) const
{
    if (!scope) return nullptr;
    if (canTake(m_item, scope, taker)) return m_item;
    if (QQuickItem *again = rebuilt(scope, taker)) return again;
    QQuickItem *shown = nullptr;
    for (const QPointer<QQuickItem> &holder : m_holders) {
        if (!canTake(holder, scope, taker)) continue;
        if (holder->activeFocusOnTab()) return holder;
        if (!shown) shown = holder;
    }
    return shown ? shown : scope;
}

Qt::FocusReason KeysReturn::reasonFor(QQuickItem *target) const
{
    if (!target) return Qt::OtherFocusReason;
    return target == m_item || (!m_place.isEmpty() && placeOf(target) == m_place) ? m_reason : Qt::OtherFocusReason;
}

bool KeysReturn::giveBack(QQuickItem *scope, QQuickItem *taker) const
{
    QQuickItem *to = target(scope, taker);
    if (!to) return false;
    to->forceActiveFocus(reasonFor(to));
    return true;
}

bool keysStillWith(QQuickItem *taker)
{
    QQuickWindow *window = taker ? taker->window() : nullptr;
    if (!window) return false;
    QQuickItem *held = window->activeFocusItem();
    return !held || within(held, taker) || held->isAncestorOf(taker);
}
