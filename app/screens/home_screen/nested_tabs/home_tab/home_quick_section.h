#pragma once

#include "model/home/home_quick_shortcut.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The pinned quick shortcuts of the home page and their picker. The picks
// live in the shared home view model (and its stored preference); the open
// picker and the over-limit hint belong to this element alone.
class HomeQuickTilesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Exactly three places, in catalogue order, the missing ones `{}`, so a
    // lone tile keeps a third of the row; empty when nothing is pinned.
    // A place: {key, title, subtitle, icon, color, badge, available}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY picksChanged)
    // The picked keys in catalogue order.
    Q_PROPERTY(QStringList selected READ selected NOTIFY picksChanged)
    // The whole catalogue's keys, in catalogue order.
    Q_PROPERTY(QStringList optionKeys READ optionKeys CONSTANT)
    Q_PROPERTY(ZvShortcutLimitHint *limitHint READ limitHint CONSTANT)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
public:
    static constexpr int places = 3;

    explicit HomeQuickTilesState(QObject *parent = nullptr);
    ~HomeQuickTilesState() override;

    QVariantList tiles() const;
    QStringList selected() const;
    QStringList optionKeys() const;
    // One shortcut of the catalogue, {label, icon, color} in the given
    // theme, asked per chip: a chip that searched a list property read the
    // whole list again at every element it looked at. A key outside the
    // catalogue is shown as its own name.
    Q_INVOKABLE static QVariantMap option(const QString &key, bool dark);
    ZvShortcutLimitHint *limitHint() const { return m_limitHint; }
    bool expanded() const { return m_expanded; }

    Q_INVOKABLE void toggleExpanded();
    // Pins or unpins; a fourth pin is refused with the hint.
    Q_INVOKABLE void toggle(const QString &key);
    // Opens the shortcut's destination; today's classes asks the view for
    // the schedule sheet (scheduleSheetRequested).
    Q_INVOKABLE void open(const QString &key);
    // The one way into a shortcut's screen, shared with every other place
    // that offers the same destinations; false when the program has no
    // screen for it (or for today's classes, which is a sheet of the view).
    static bool openDestination(HomeQuickShortcut::Value value);

    // Whether the program has the destination's screen.
    static bool available(HomeQuickShortcut::Value value);
    // The picks in catalogue order, whatever order they were pinned in.
    static QList<HomeQuickShortcut> sorted(QList<HomeQuickShortcut> picks);

signals:
    void picksChanged();
    void expandedChanged();
    void scheduleSheetRequested();

private:
    QVariantMap placeOf(const HomeQuickShortcut &shortcut) const;

    ZvShortcutLimitHint *m_limitHint;
    bool m_expanded = false;
    QList<HomeQuickShortcut> m_picks;
    int m_listener = -1;
};
