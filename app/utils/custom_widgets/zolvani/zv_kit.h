#pragma once

#include "utils/widgets/keys_return.h"

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

enum class ZvExamGroup { ssc, railway, state, skills };

// "ZvExamGroup." and the value name.
QString zvExamGroupText(ZvExamGroup group);
std::optional<ZvExamGroup> zvExamGroupOf(const std::optional<QString> &slug, const std::optional<QString> &name);

struct ZvGlyph {
    QString icon; // ligature name of the Material Icons Round font
    QColor color;
};
ZvGlyph zvMainCategoryGlyph(const std::optional<QString> &slug, const std::optional<QString> &name);

QColor zvAvatarColor(qint64 seed);
QString zvInitials(const QString &name);

// The error view's text for what a failed load produced.
namespace ZvLoadError {
QString messageFor(std::exception_ptr error);
QString messageFor(const QVariant &error);
}

namespace ZvTimerPill {
QString format(double seconds);
}

// One row of the picker sheet: the item's index in the caller's list.
struct ZvPickerRow {
    int index = 0;
    QString label;
    bool selected = false;
    bool operator==(const ZvPickerRow &) const = default;
};
// Rows in display order: items labelled like the selected one first, then
// the rest, each group in list order; filtered by the trimmed, lower-cased
// query as a substring of the lower-cased label.
QList<ZvPickerRow> zvPickerRows(const QStringList &labels, const std::optional<QString> &selectedLabel,
                                const QString &query);
constexpr int zvPickerSearchFrom = 12;

// Which answer each button of the confirm sheet carries.
struct ZvConfirmLayout {
    bool softConfirms = false;   // left, soft button
    bool primaryConfirms = false; // right, filled button
    bool primaryDanger = false;
};
ZvConfirmLayout zvConfirmLayout(bool confirmIsPrimary, bool destructive);
// Only an explicit true confirms; the scrim, a drag or a plain pop give none.
bool zvConfirmResult(const QVariant &sheetResult);

struct ZvButtonColors {
    QColor background;
    QColor foreground;
};
ZvButtonColors zvPrimaryButtonColors(bool dark, bool brand, bool danger, bool loading);

// The decisions and texts of the kit, for QML.
class ZvKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString initials(const QString &name) const { return zvInitials(name); }
    // Text from the service set inside a styled line: its own marks show as
    // written, never as markup.
    Q_INVOKABLE QString escaped(const QString &plain) const { return plain.toHtmlEscaped(); }
    Q_INVOKABLE QColor avatarColor(qint64 seed) const { return zvAvatarColor(seed); }
    // The group's value name ("ssc", ...) or "" for no group.
    Q_INVOKABLE QString examGroupOf(const QVariant &slug, const QVariant &name) const;
    // {icon, color} of the category's group.
    Q_INVOKABLE QVariantMap mainCategoryGlyph(const QVariant &slug, const QVariant &name) const;
    Q_INVOKABLE QString loadErrorMessage(const QVariant &error) const { return ZvLoadError::messageFor(error); }
    Q_INVOKABLE QString timerText(double seconds) const { return ZvTimerPill::format(seconds); }

    Q_INVOKABLE bool pickerShowsSearch(int count, int searchFrom) const { return count >= searchFrom; }
    // [{index, label, selected}] for the picker's list.
    Q_INVOKABLE QVariantList pickerRows(const QStringList &labels, const QVariant &selectedLabel,
                                        const QString &query) const;
    Q_INVOKABLE QString pickerNoMatches(const QString &query) const;
    // [{value, label, selected}] for the option sheet, headed by the "all" row when given.
    Q_INVOKABLE QVariantList optionRows(const QVariantList &options, const QVariant &selected,
                                        const QVariant &allLabel) const;

    // {softConfirms, primaryConfirms, primaryDanger}
    Q_INVOKABLE QVariantMap confirmLayout(bool confirmIsPrimary, bool destructive) const;
    Q_INVOKABLE bool confirmResult(const QVariant &sheetResult) const { return zvConfirmResult(sheetResult); }

    // {background, foreground}
    Q_INVOKABLE QVariantMap primaryButtonColors(bool dark, bool brand, bool danger, bool loading) const;
    Q_INVOKABLE QString iconButtonLabel(const QString &label, int activeCount) const;
    Q_INVOKABLE QString quickTileLabel(const QString &title, const QString &subtitle, const QString &badge) const;
    Q_INVOKABLE QString sectionActionText(const QString &actionLabel) const { return actionLabel + QStringLiteral(" \u203A"); }
    Q_INVOKABLE QString shortcutCounter(int picked, int limit) const;
    Q_INVOKABLE QString shortcutLimitText(int limit) const;
    // The header's subtitle goes under the whole row.
    Q_INVOKABLE bool headerWideSubtitle(bool subtitleUnderRow, bool hasBelowTitle, const QString &subtitle) const
    {
        return subtitleUnderRow && !hasBelowTitle && !subtitle.isEmpty();
    }
    // The sheet an element sits in (the frame's owner), or null.
    Q_INVOKABLE QObject *sheetOf(QQuickItem *item) const;
    Q_INVOKABLE double quickTileHeight(double textScale) const { return (14 * textScale + 11 * textScale) * 1.2 + 78 + 1; }
    // `scope` forgets which of its items last had the keys, so the next Tab
    // into it gives them to the scope itself rather than to that item.
    Q_INVOKABLE void forgetKeysWithin(QQuickItem *scope) const;
    // Tab going round a sheet's own controls: the keys go to the first (or
    // the last) control below `root` that Tab reaches, leaving out what is
    // hidden or disabled and the `ends` (the stops that hand the keys round).
    Q_INVOKABLE void keysRoundTo(QQuickItem *root, bool first, const QVariantList &ends) const;
    // Puts `item` just before its sibling `next` among their parent's
    // children, which is also the order Tab walks them in.
    Q_INVOKABLE void stackBefore(QQuickItem *item, QQuickItem *next) const
    {
        if (item && next && item != next && item->parentItem() == next->parentItem()) item->stackBefore(next);
    }
    // Whether the keyboard is on something shown in the window of `item`: a
    // focused control that was hidden or is being destroyed leaves it on
    // nothing a student sees. Read here, where the window's focus item is
    // current, rather than through an item a script held on to.
    Q_INVOKABLE bool keysOnShownItem(QQuickItem *item) const;
    // Whether the window's keyboard is on `root` or inside it.
    Q_INVOKABLE bool holdsKeys(QQuickItem *root) const;
    // The same, and everything from the focused item up to `root` is shown:
    // not hidden, and not a question's page other than the current one (an
    // item with a `questionIndex` whose `current` is false).
    Q_INVOKABLE bool keysShownWithin(QQuickItem *root) const;
    // How far the end of row `index` of `view` (a ListView) lies below the
    // view's bottom edge (negative when above it); infinity while the row
    // is not built.
    Q_INVOKABLE double rowEndBelowView(QQuickItem *view, int index) const;
    // The property `name` of the row of `view` (a ListView) built at `y` of
    // its content, else `fallback`.
    Q_INVOKABLE QVariant rowValueAt(QQuickItem *view, double y, const QString &name, const QVariant &fallback) const;
    // A sheet takes the keyboard while it is open: `taker` gets the keys,
    // and what held them is kept in the value returned, which the sheet
    // hands to giveKeysBack when it closes. `kept` is the value of this
    // opening so far: a second call finds the keys in the sheet already.
    Q_INVOKABLE QVariant takeKeys(QQuickItem *taker, const QVariant &kept) const;
    // The same for a popup (a sheet, dialog or menu in the window's overlay),
    // which takes the keys itself as it opens: where they are now is kept,
    // and they stay there until then. When nothing but the window's root
    // holds them, `orElse` (the control a menu was tapped open from) is kept
    // in their place.
    Q_INVOKABLE QVariant keepKeys(QObject *taker, const QVariant &kept, QQuickItem *orElse = nullptr) const;
    // The keys go back where takeKeys or keepKeys found them (see
    // KeysReturn): within the popup they were in when it is still open, else
    // within the page that holds `taker` (an item or a popup); unless
    // something else (a dialog over the sheet) took them meanwhile.
    Q_INVOKABLE void giveKeysBack(QObject *taker, const QVariant &kept) const;
    // Calls `callback` once the event loop has taken its next turn, unless
    // `owner` is gone by then. A screen builds its body there after asking
    // for its data: the network starts a request only on the loop's turn,
    // so a body built at once would be built before the request leaves.
    Q_INVOKABLE void nextTurn(QObject *owner, const QJSValue &callback) const;
    // Starts `animation` (any QML animation) over; for a student who asked
    // for less motion it ends at once instead, its end values set.
    Q_INVOKABLE void play(QObject *animation) const;
};

// The page that holds `item` (the root of its route's screen), else the
// window's root item. An item of a popup lies in the window's overlay: its
// page is the one of the popup's owner, else the page on top of the window.
QQuickItem *zvPageOf(QQuickItem *item);

// What takes the keyboard inside `content` is scrolled into the sight of
// `flickable`, `margin` px clear of its edges, so its focus ring shows
// (ZvKeysInSight does so as the keys move).
void zvScrollIntoSight(QQuickItem *flickable, QQuickItem *content, QQuickItem *focused, double margin);
// The box `across` (in the coordinates of `flickable`'s content) is scrolled
// sideways into its sight, `margin` px clear of its edges.
void zvScrollAcrossIntoSight(QQuickItem *flickable, const QRectF &across, double margin);
// The same for a list: the row that holds `focused` inside `view` (a
// ListView) is brought into sight by its index, which also builds the rows
// after it, so Tab goes on down the list.
void zvRowIntoSight(QQuickItem *view, QQuickItem *focused);
// A list that builds its rows again (its model refreshed) drops the keys of
// the row that had them onto itself. Called as the keys move within `view`:
// the row or control that takes them is kept, and when they land on a bare
// part of the view instead, they go back to the one built in the kept one's
// place once the rows are there. Returns what to keep for the next call;
// nothing once the keys left the view.
QVariant zvKeepKeysInRows(QQuickItem *view, QQuickItem *focused, const QVariant &kept);

// The controls Tab reaches below `root`, in the order of the visual tree.
QList<QQuickItem *> zvTabStops(QQuickItem *root, const QList<QQuickItem *> &leftOut);

// The hint shown for 2.2 s when the host refuses a pick over the limit.
class ZvShortcutLimitHint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
public:
    static constexpr int showMs = 2200;
    explicit ZvShortcutLimitHint(QObject *parent = nullptr);

    bool visible() const { return m_visible; }
    Q_INVOKABLE void refuse();
    Q_INVOKABLE void accept();
    // For tests: the hint's timer, to end it without waiting.
    QTimer &timerForTest() { return m_timer; }

signals:
    void visibleChanged();

private:
    void hide();
    bool m_visible = false;
    QTimer m_timer;
};
