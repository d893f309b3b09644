#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <functional>

// Where the keyboard was before something took it for a while (a sheet
// while it is open, the page host's sink while a page waits for its
// answers), and where the keys go back when that lets them go.
class KeysReturn {
public:
    // Remembers `focused`: how it got the keys, what held it and its place
    // among the named items. Not when it lies in `taker`: a second taking of
    // the same opening finds the keys there, and what held them before the
    // first is what they go back to.
    void keep(QQuickItem *focused, QQuickItem *taker);
    void forget() { *this = {}; }

    // Where the keys go back inside `scope`, never into `taker` nor into
    // anything hidden or disabled (it would take them and answer no key):
    // - the remembered item while it is shown there, else the item shown in
    //   its place (its own and its holders' names the same: a list that
    //   refreshed meanwhile built its rows again);
    // - else the nearest of its former holders still shown there, or built
    //   again in their place, one that Tab reaches first;
    // - else `scope` itself, so Tab and Escape keep working.
    // Null without a scope.
    QQuickItem *target(QQuickItem *scope, QQuickItem *taker = nullptr) const;
    // The remembered item and the one built in its place get the keys as it
    // did (its ring shows as before); anything else for no reason of its own.
    Qt::FocusReason reasonFor(QQuickItem *target) const;
    // Gives the keys to target(scope, taker); false when there is none.
    bool giveBack(QQuickItem *scope, QQuickItem *taker = nullptr) const;

    QQuickItem *item() const { return m_levels.isEmpty() ? nullptr : m_levels.first().item.data(); }
    // The nearest of the remembered item and its former holders that is
    // still there and that `picks` takes, else null.
    QQuickItem *nearest(const std::function<bool(QQuickItem *)> &picks) const;
    bool isEmpty() const { return m_levels.isEmpty(); }

private:
    struct Level {
        QPointer<QQuickItem> item;
        QStringList place; // its name, then its named holders'; empty when it has none
    };
    // The level's item, or the one built in its place, where the keys may go.
    QQuickItem *shownAt(const Level &level, QQuickItem *scope, QQuickItem *taker) const;

    QList<Level> m_levels; // the item, then its holders, nearest first
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
};

// `item` is `root` or lies in it.
bool liesWithin(const QQuickItem *item, const QQuickItem *root);

// Nothing else took the keys from `taker` while it held them: they are in
// it, or with what holds it (where they fall when it hides), or nowhere. A
// dialog opened over it meanwhile keeps them.
bool keysStillWith(QQuickItem *taker);

// Sheets in QML keep it between their opening and their closing.
Q_DECLARE_METATYPE(KeysReturn)
