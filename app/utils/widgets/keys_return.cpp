#include "utils/widgets/keys_return.h"

#include <QQuickWindow>

bool liesWithin(const QQuickItem *item, const QQuickItem *root)
{
    return item && root && (item == root || root->isAncestorOf(item));
}

namespace {

QStringList placeOf(const QQuickItem *item)
{
    QStringList place;
    if (!item || item->objectName().isEmpty()) return place;
    for (const QQuickItem *at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty()) place.append(at->objectName());
    return place;
}

// Where the keys may go: shown, enabled, in the scope and not in what lets
// them go.
bool canTake(const QQuickItem *item, const QQuickItem *scope, const QQuickItem *taker)
{
    return item && item->isVisible() && item->isEnabled() && liesWithin(item, scope) && !liesWithin(item, taker);
}

QQuickItem *findNamed(QQuickItem *root, const QStringList &place, const QQuickItem *taker)
{
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        // Hidden or disabled branches hold nothing the keys could go to.
        if (!child->isVisible() || !child->isEnabled() || child == taker) continue;
        if (child->objectName() == place.first() && placeOf(child) == place) return child;
        if (QQuickItem *found = findNamed(child, place, taker)) return found;
    }
    return nullptr;
}

} // namespace

void KeysReturn::keep(QQuickItem *focused, QQuickItem *taker)
{
    if (focused && liesWithin(focused, taker)) return;
    forget();
    if (!focused) return;
    for (QQuickItem *at = focused; at; at = at->parentItem()) m_levels.append({at, placeOf(at)});
    // Controls keep how they got the keys, and show their ring by it.
    const QVariant reason = focused->property("focusReason");
    m_reason = reason.isValid() ? Qt::FocusReason(reason.toInt()) : Qt::OtherFocusReason;
}

QQuickItem *KeysReturn::shownAt(const Level &level, QQuickItem *scope, QQuickItem *taker) const
{
    if (canTake(level.item, scope, taker)) return level.item;
    if (level.place.isEmpty()) return nullptr;
    QQuickItem *found = placeOf(scope) == level.place ? scope : findNamed(scope, level.place, taker);
    return canTake(found, scope, taker) ? found : nullptr;
}

QQuickItem *KeysReturn::target(QQuickItem *scope, QQuickItem *taker) const
{
    if (!scope) return nullptr;
    if (m_levels.isEmpty()) return scope;
    if (QQuickItem *again = shownAt(m_levels.first(), scope, taker)) return again;
    QQuickItem *shown = nullptr;
    for (qsizetype i = 1; i < m_levels.size(); ++i) {
        QQuickItem *holder = shownAt(m_levels.at(i), scope, taker);
        if (!holder) continue;
        // A holder the student can see the ring of, before a bare container.
        if (holder->activeFocusOnTab()) return holder;
        if (!shown) shown = holder;
    }
    return shown ? shown : scope;
}

QQuickItem *KeysReturn::nearest(const std::function<bool(QQuickItem *)> &picks) const
{
    for (const Level &level : m_levels)
        if (level.item && picks(level.item)) return level.item;
    return nullptr;
}

Qt::FocusReason KeysReturn::reasonFor(QQuickItem *target) const
{
    if (!target || m_levels.isEmpty()) return Qt::OtherFocusReason;
    const Level &first = m_levels.first();
    const bool same = target == first.item || (!first.place.isEmpty() && placeOf(target) == first.place);
    return same ? m_reason : Qt::OtherFocusReason;
}

bool KeysReturn::giveBack(QQuickItem *scope, QQuickItem *taker) const
{
    QQuickItem *to = target(scope, taker);
    if (!to) return false;
    const Qt::FocusReason reason = reasonFor(to);
    const bool already = to->hasActiveFocus();
    to->forceActiveFocus(reason);
    // A popup beneath took the keys back itself as the one above closed, for
    // no reason: the control shows its ring by the one it had.
    if (already && to->property("focusReason").isValid()) to->setProperty("focusReason", int(reason));
    return true;
}

bool keysStillWith(QQuickItem *taker)
{
    QQuickWindow *window = taker ? taker->window() : nullptr;
    if (!window) return false;
    QQuickItem *held = window->activeFocusItem();
    return !held || liesWithin(held, taker) || held->isAncestorOf(taker);
}
