/*
 * Does the work behind a set of QML controls: it picks texts, colours and row lists, and moves
 * keyboard focus and scroll positions. Plain functions compute on typed values, and many ZvKit
 * methods only turn loose variants into optionals, call them and pack the result into maps. Focus
 * goes in pairs: takeKeys or keepKeys returns a record of where the keys were, the caller stores
 * it, and giveKeysBack reads it to return them. Views and popups are reached by property, method
 * or class name, so those strings must match Qt Quick's own.
 */
#include "utils/custom_widgets/zolvani/zv_kit.h"

#include <limits>

#include "core/router/navigation_host.h"
#include "network/failures.h"
#include "utils/qml/qml_values.h"
#include "utils/theme/app_theme.h"
#include "utils/theme/theme_settings.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor ink(0x16, 0x14, 0x0F);
const QColor paper(0xF5, 0xF3, 0xEE);
const QColor danger(0xE5, 0x48, 0x4D);

// Lays top over below channel by channel, with alpha as the share of top. The alpha of both inputs
// is ignored and the result is opaque.
QColor over(const QColor &top, double alpha, const QColor &below)
{
    auto mix = [&](double a, double b) { return int(std::lround(a * alpha + b * (1 - alpha))); };
    return QColor(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
}

bool hasWord(const QString &text, const QString &word)
{
    // The text is escaped so that it is matched literally, and the Unicode option lets letters
    // outside ASCII count as part of a word. So "ssc" is found in "ssc cgl" but not in "sscx".
    const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}

} // namespace

// ZvKit::examGroupOf cuts the "ZvExamGroup." prefix off by its length, so each text here has to
// start with exactly that.
QString zvExamGroupText(ZvExamGroup group)
{
    switch (group) {
    case ZvExamGroup::ssc: return QStringLiteral("ZvExamGroup.ssc");
    case ZvExamGroup::railway: return QStringLiteral("ZvExamGroup.railway");
    case ZvExamGroup::state: return QStringLiteral("ZvExamGroup.state");
    case ZvExamGroup::skills: return QStringLiteral("ZvExamGroup.skills");
    }
    return {};
}

// An exact, case-sensitive slug decides first; a slug that is absent or unknown falls through to
// the name. The name tests run in order and the first hit wins, so "State Railway" is railway, not
// state.
std::optional<ZvExamGroup> zvExamGroupOf(const std::optional<QString> &slug, const std::optional<QString> &name)
{
    if (slug) {
        if (*slug == QLatin1String("ssc-exams")) return ZvExamGroup::ssc;
        if (*slug == QLatin1String("railway-exams")) return ZvExamGroup::railway;
        if (*slug == QLatin1String("state-level-exams")) return ZvExamGroup::state;
        if (*slug == QLatin1String("skills")) return ZvExamGroup::skills;
    }
    const QString n = name ? name->toLower() : QString();
    if (hasWord(n, QStringLiteral("ssc"))) return ZvExamGroup::ssc;
    if (n.contains(QLatin1String("railway"))) return ZvExamGroup::railway;
    if (hasWord(n, QStringLiteral("rrb"))) return ZvExamGroup::railway;
    // Matched as a whole word, so that names with "statement" or "estate" in them do not land in
    // this group, while "skill" below may sit anywhere in a word.
    if (hasWord(n, QStringLiteral("state"))) return ZvExamGroup::state;
    if (n.contains(QLatin1String("skill"))) return ZvExamGroup::skills;
    return std::nullopt;
}

// Shares the grouping of zvExamGroupOf, so icon and group cannot disagree. A category with no
// group gets the school icon rather than an empty one.
ZvGlyph zvMainCategoryGlyph(const std::optional<QString> &slug, const std::optional<QString> &name)
{
    const auto group = zvExamGroupOf(slug, name);
    if (!group) return {QStringLiteral("school"), QColor(0x6B, 0x63, 0x56)};
    switch (*group) {
    case ZvExamGroup::ssc: return {QStringLiteral("workspace_premium"), QColor(0xC6, 0x28, 0x28)};
    case ZvExamGroup::railway: return {QStringLiteral("train"), QColor(0xD3, 0x2F, 0x2F)};
    case ZvExamGroup::state: return {QStringLiteral("account_balance"), QColor(0x1E, 0x66, 0xF5)};
    case ZvExamGroup::skills: return {QStringLiteral("auto_awesome"), QColor(0xE2, 0xA4, 0x00)};
    }
    return {};
}

QColor zvAvatarColor(qint64 seed)
{
    static const QColor palette[8] = {
        QColor(0x8E, 0x65, 0x0F), QColor(0x1E, 0x7A, 0x47), QColor(0x2E, 0x6B, 0xCB), QColor(0xC2, 0x55, 0x2A),
        QColor(0x7A, 0x3F, 0xD8), QColor(0xC2, 0x18, 0x5B), QColor(0x1B, 0x86, 0x80), QColor(0x5B, 0x46, 0x36),
    };
    // The remainder first: the absolute value of the most negative seed does
    // not fit, its remainder does, and |x| mod 8 == |x mod 8|.
    const qint64 r = seed % 8;
    // The remainder keeps the seed's sign, so r runs from -7 to 7 and its absolute value stays
    // inside the palette: seed -9 gives -1 and takes entry 1, as seed 9 does.
    return palette[r < 0 ? -r : r];
}

// Takes the first character of at most the first two words, so "mock test one" gives "MT" and a
// blank name gives an empty text.
QString zvInitials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList pieces = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString out;
    for (int i = 0; i < pieces.size() && i < 2; ++i) {
        // Split into whole code points, so a character stored as a surrogate pair is not cut in
        // half. Empty pieces were skipped above, so there is a first point to read.
        const QList<uint> points = pieces.at(i).toUcs4();
        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), 1).toUpper();
    }
    return out;
}

namespace ZvLoadError {

const QString generic = QStringLiteral("Something went wrong try again later");

// The type of a held exception can only be learnt by throwing it again and catching it. The null
// check has to come first, since rethrowing a null pointer is undefined behaviour.
QString messageFor(std::exception_ptr error)
{
    if (!error) return generic;
    try {
        std::rethrow_exception(error);
    } catch (const TextFailure &f) {
        return f.text().isEmpty() ? generic : f.text();
    } catch (const TransportError &e) {
        if (e.kind() == TransportErrorKind::connectionError || e.kind() == TransportErrorKind::connectionTimeout)
            return QStringLiteral("Check internet connection");
        return generic;
    } catch (...) {
        return generic;
    }
}

QString messageFor(const QVariant &error)
{
    // The type is tested as well as the content, because toString would turn a number such as 404
    // into a message.
    if (error.typeId() == QMetaType::QString && !error.toString().isEmpty()) return error.toString();
    return generic;
}

} // namespace ZvLoadError

// Fractions are dropped, and negative, infinite or NaN input reads as zero. Hours appear only when
// there are some, and only then are minutes padded: 65.9 gives "1:05" and 3725 gives "1:02:05".
QString ZvTimerPill::format(double seconds)
{
    const qint64 s = (std::isfinite(seconds) && seconds > 0) ? qint64(std::floor(seconds)) : 0;
    const qint64 h = s / 3600, m = (s % 3600) / 60;
    const QString sec = QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
    if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(sec);
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(sec);
}

// Puts the selected row ahead of the others, which keep their order. Each row carries its index in
// labels, so a choice still maps back after filtering and moving: with A, B, C and C selected the
// indexes come out as 2, 0, 1.
QList<ZvPickerRow> zvPickerRows(const QStringList &labels, const std::optional<QString> &selectedLabel,
                                const QString &query)
{
    const QString q = query.trimmed().toLower();
    QList<ZvPickerRow> first, rest;
    for (int i = 0; i < labels.size(); ++i) {
        const bool selected = selectedLabel && labels.at(i) == *selectedLabel;
        // The selected label is filtered too, so a query it does not contain hides it. An empty
        // query keeps every row.
        if (!q.isEmpty() && !labels.at(i).toLower().contains(q)) continue;
        (selected ? first : rest).append({i, labels.at(i), selected});
    }
    return first + rest;
}

// A destructive action counts as prominent even when confirmIsPrimary is false. The first two
// values are therefore opposites, and the third is true only together with the second.
ZvConfirmLayout zvConfirmLayout(bool confirmIsPrimary, bool destructive)
{
    const bool prominent = confirmIsPrimary || destructive;
    return {!prominent, prominent, prominent && destructive};
}

bool zvConfirmResult(const QVariant &sheetResult)
{
    // Only a real boolean confirms: without the type test, a sheet returning 1 or a text such as
    // "yes" would count as consent.
    return sheetResult.typeId() == QMetaType::Bool && sheetResult.toBool();
}

ZvButtonColors zvPrimaryButtonColors(bool dark, bool brand, bool danger_, bool loading)
{
    ZvButtonColors c;
    // The order is the precedence: danger beats brand, and brand beats the theme.
    if (danger_) c = {danger, Qt::white};
    else if (brand) c = {AppTheme::brandYellow, ink};
    else if (dark) c = {paper, ink};
    else c = {ink, Qt::white};
    if (loading) {
        const QColor container = dark ? QColor(0x2A, 0x2A, 0x2E) : QColor(Qt::white);
        // Fading is done by mixing with the container colour, so the background stays opaque. For
        // the ink button on white, red is 22 * 0.82 + 255 * 0.18, which rounds to 64.
        c.background = over(c.background, 0.82, container);
        c.foreground.setAlphaF(0.70f);
    }
    return c;
}

QString ZvKit::examGroupOf(const QVariant &slug, const QVariant &name) const
{
    const auto group = zvExamGroupOf(qml_values::optionalText(slug), qml_values::optionalText(name));
    // QML gets the bare name, such as "railway", or an empty text when nothing matched.
    return group ? zvExamGroupText(*group).mid(QStringLiteral("ZvExamGroup.").size()) : QString();
}

QVariantMap ZvKit::mainCategoryGlyph(const QVariant &slug, const QVariant &name) const
{
    const ZvGlyph g = zvMainCategoryGlyph(qml_values::optionalText(slug), qml_values::optionalText(name));
    return {{QStringLiteral("icon"), g.icon}, {QStringLiteral("color"), g.color}};
}

QVariantList ZvKit::pickerRows(const QStringList &labels, const QVariant &selectedLabel, const QString &query) const
{
    QVariantList out;
    for (const ZvPickerRow &r : zvPickerRows(labels, qml_values::optionalText(selectedLabel), query))
        out.append(QVariantMap{{QStringLiteral("index"), r.index}, {QStringLiteral("label"), r.label},
                               {QStringLiteral("selected"), r.selected}});
    return out;
}

QString ZvKit::pickerNoMatches(const QString &query) const
{
    return QStringLiteral("No matches for \"%1\"").arg(query.trimmed());
}

QVariantList ZvKit::optionRows(const QVariantList &options, const QVariant &selected, const QVariant &allLabel) const
{
    // No selection belongs to the row for all, which is added only when allLabel has text and
    // carries an invalid variant as its value.
    const bool none = !qml_values::optionalText(selected);
    QVariantList out;
    if (qml_values::optionalText(allLabel))
        out.append(QVariantMap{{QStringLiteral("value"), QVariant()}, {QStringLiteral("label"), allLabel.toString()},
                               {QStringLiteral("selected"), none}});
    for (const QVariant &o : options) {
        const QVariantMap pair = o.toMap();
        const QVariant value = pair.value(QStringLiteral("value"));
        // Testing none as well keeps an option whose own value is null from being marked together
        // with the row for all.
        out.append(QVariantMap{{QStringLiteral("value"), value},
                               {QStringLiteral("label"), pair.value(QStringLiteral("label")).toString()},
                               {QStringLiteral("selected"), !none && value == selected}});
    }
    return out;
}

QVariantMap ZvKit::confirmLayout(bool confirmIsPrimary, bool destructive) const
{
    const ZvConfirmLayout l = zvConfirmLayout(confirmIsPrimary, destructive);
    return {{QStringLiteral("softConfirms"), l.softConfirms},
            {QStringLiteral("primaryConfirms"), l.primaryConfirms},
            {QStringLiteral("primaryDanger"), l.primaryDanger}};
}

QVariantMap ZvKit::primaryButtonColors(bool dark, bool brand, bool danger_, bool loading) const
{
    const ZvButtonColors c = zvPrimaryButtonColors(dark, brand, danger_, loading);
    return {{QStringLiteral("background"), c.background}, {QStringLiteral("foreground"), c.foreground}};
}

QString ZvKit::iconButtonLabel(const QString &label, int activeCount) const
{
    if (activeCount <= 0) return label;
    return QStringLiteral("%1, %2 active").arg(label).arg(activeCount);
}

QString ZvKit::quickTileLabel(const QString &title, const QString &subtitle, const QString &badge) const
{
    QStringList parts{title, subtitle};
    if (!badge.isEmpty()) parts.append(badge.toLower());
    return parts.join(QStringLiteral(", "));
}

// Climbs the visual parents and stops at the nearest frame, so in nested sheets the inner one
// answers. The result is the frame's owner, or null outside any sheet.
QObject *ZvKit::sheetOf(QQuickItem *item) const
{
    for (QQuickItem *p = item; p; p = p->parentItem())
        if (p->objectName() == QLatin1String("zvSheetFrame")) return p->property("owner").value<QObject *>();
    return nullptr;
}

QString ZvKit::shortcutCounter(int picked, int limit) const
{
    return QStringLiteral("%1/%2").arg(picked).arg(limit);
}

QString ZvKit::shortcutLimitText(int limit) const
{
    return QStringLiteral("You can pick up to %1. Remove one to add another.").arg(limit);
}

// Single shot, so one refusal leads to one hide when showMs has passed.
ZvShortcutLimitHint::ZvShortcutLimitHint(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(showMs);
    connect(&m_timer, &QTimer::timeout, this, &ZvShortcutLimitHint::hide);
}

// Stopping and starting the timer gives a repeated refusal the full time again. The signal goes
// out even if the hint is already visible, so listeners hear of each refusal.
void ZvShortcutLimitHint::refuse()
{
    m_timer.stop();
    m_visible = true;
    emit visibleChanged();
    m_timer.start();
}

// Returns early while the hint is hidden, so no change is announced that did not happen. The timer
// is stopped before hiding, or it would fire later and signal a second time.
void ZvShortcutLimitHint::accept()
{
    if (!m_visible) return;
    m_timer.stop();
    hide();
}

void ZvShortcutLimitHint::hide()
{
    m_visible = false;
    emit visibleChanged();
}

namespace {
// Walks depth first, listing an item before its descendants and siblings in child order, not by
// position on screen. An item that is hidden, disabled or left out takes its whole subtree with
// it.
void collectTabStops(QQuickItem *item, const QList<QQuickItem *> &leftOut, QList<QQuickItem *> &out)
{
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (!child->isVisible() || !child->isEnabled() || leftOut.contains(child)) continue;
        if (child->activeFocusOnTab()) out.append(child);
        collectTabStops(child, leftOut, out);
    }
}
} // namespace

QList<QQuickItem *> zvTabStops(QQuickItem *root, const QList<QQuickItem *> &leftOut)
{
    QList<QQuickItem *> stops;
    if (root) collectTabStops(root, leftOut, stops);
    return stops;
}

// Clears the focus that items in an inactive scope still remember, so that the scope does not hand
// the keys to one of them when it becomes active again. While the scope has the active focus
// nothing is touched, as that would drop the live keys.
void ZvKit::forgetKeysWithin(QQuickItem *scope) const
{
    if (!scope || scope->hasActiveFocus()) return;
    QList<QQuickItem *> items = scope->childItems();
    while (!items.isEmpty()) {
        // The list serves as a stack in place of recursion, and items inside nested scopes are
        // visited too.
        QQuickItem *item = items.takeLast();
        if (item->hasFocus()) item->setFocus(false);
        items.append(item->childItems());
    }
}

// Wraps focus round inside root: first means Tab ran off the end, otherwise Backtab ran off the
// start. The focus reason matters because Qt Quick Controls show their visual focus for keyboard
// reasons. Entries of ends, with all they contain, are not candidates, or the wrap could land on
// them.
void ZvKit::keysRoundTo(QQuickItem *root, bool first, const QVariantList &ends) const
{
    QList<QQuickItem *> leftOut;
    for (const QVariant &end : ends)
        if (auto *item = qobject_cast<QQuickItem *>(end.value<QObject *>())) leftOut.append(item);
    const QList<QQuickItem *> stops = zvTabStops(root, leftOut);
    if (stops.isEmpty()) return;
    (first ? stops.first() : stops.last())->forceActiveFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Moves the page by the least that clears the margin. With a view of 400, contentY 0 and margin
// 16, a control from 390 to 430 passes the limit of 384, so contentY becomes 430 + 16 - 400 = 46.
// Both edges are measured in the coordinates of content.
void zvScrollIntoSight(QQuickItem *flickable, QQuickItem *content, QQuickItem *focused, double margin)
{
    if (!flickable || !content || !focused || !flickable->isVisible() || !content->isAncestorOf(focused)) return;
    const double top = focused->mapToItem(content, QPointF(0, 0)).y();
    const double bottom = top + focused->height();
    const double contentY = flickable->property("contentY").toDouble();
    const double height = flickable->height();
    // A list with a header starts above zero: its origin is where the
    // content begins, and the flickable's own margins widen its bounds.
    const double minY = flickable->property("originY").toDouble() - flickable->property("topMargin").toDouble();
    const double maxY = flickable->property("originY").toDouble() + flickable->property("contentHeight").toDouble()
                        - height + flickable->property("bottomMargin").toDouble();
    // All of it is in sight already.
    if (maxY <= minY) return;
    // Inside the margin counts as out of sight: the control's ring would be
    // cut. What is taller than the view shows its top, where it is read from.
    if (top < contentY + margin || bottom - top > height - 2 * margin)
        flickable->setProperty("contentY", std::clamp(top - margin, minY, maxY));
    else if (bottom > contentY + height - margin)
        flickable->setProperty("contentY", std::min(maxY, bottom + margin - height));
}

// The sideways counterpart, taking a rectangle already mapped to the content's coordinates. The
// left edge is tested first, and the right one only when the left is clear. One bound suffices in
// each branch, since a cut left edge asks for a smaller contentX and a cut right edge for a larger
// one.
void zvScrollAcrossIntoSight(QQuickItem *flickable, const QRectF &across, double margin)
{
    if (!flickable || !flickable->isVisible()) return;
    const double left = across.left();
    const double right = across.right();
    const double contentX = flickable->property("contentX").toDouble();
    const double width = flickable->width();
    const double minX = flickable->property("originX").toDouble() - flickable->property("leftMargin").toDouble();
    const double maxX = flickable->property("originX").toDouble() + flickable->property("contentWidth").toDouble()
                        - width + flickable->property("rightMargin").toDouble();
    // Content no wider than the view has nowhere to scroll.
    if (maxX <= minX) return;
    if (left < contentX + margin) flickable->setProperty("contentX", std::max(minX, left - margin));
    else if (right > contentX + width - margin)
        flickable->setProperty("contentX", std::min(maxX, right + margin - width));
}

void zvRowIntoSight(QQuickItem *view, QQuickItem *focused)
{
    QQuickItem *content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content || !focused || !content->isAncestorOf(focused)) return;
    // The middle of the control's height is looked up, which keeps the point off the border
    // between two rows: a control at 120 with height 40 is sought at 140.
    const QPointF at = focused->mapToItem(content, QPointF(0, focused->height() / 2));
    // Stays -1 when the point hits no row or the call does not go through, and then the list is
    // left where it is.
    int index = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, std::max<qreal>(0, at.x())),
                              Q_ARG(qreal, at.y()));
    // The list places its rows by estimate outside those it has built:
    // it positions the row itself rather than being given an offset.
    constexpr int contain = 4; // ListView.Contain
    if (index >= 0) QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, contain));
}

namespace {

// Gives the focused item of the whole window item is in, wherever that lies, or null without a
// window. Callers narrow it down themselves.
QQuickItem *keysOf(QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    return window ? window->activeFocusItem() : nullptr;
}

} // namespace

bool ZvKit::keysOnShownItem(QQuickItem *item) const
{
    QQuickItem *focused = keysOf(item);
    return focused && focused->isVisible();
}

bool ZvKit::holdsKeys(QQuickItem *root) const
{
    QQuickItem *focused = keysOf(root);
    // A focused item is found only if root is not null, so root can be used here without its own
    // check.
    return focused && (focused == root || root->isAncestorOf(focused));
}

// Climbs from the focused item to root, and any hidden item on the way ends the climb with false.
bool ZvKit::keysShownWithin(QQuickItem *root) const
{
    for (QQuickItem *item = keysOf(root); item && item->isVisible(); item = item->parentItem()) {
        if (item == root) return true;
        const QVariant current = item->property("current");
        // A property an item does not have reads as invalid, so this stops only at an item with a
        // questionIndex whose current is false: keys on a question that is not the current one do
        // not count as shown. Root itself is accepted before this test.
        if (item->property("questionIndex").isValid() && current.isValid() && !current.toBool()) return false;
    }
    return false;
}

namespace {

// The view returns null for a row it has not created, so callers must expect null even for an
// index within the model.
QQuickItem *builtRow(QQuickItem *view, int index)
{
    QQuickItem *row = nullptr;
    if (view && index >= 0)
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
    return row;
}

} // namespace

// The result is in pixels: positive while the row's end is below the view, zero or less once it
// has come up. A row ending at 1000 with contentY 500 and height 400 gives 100. An unbuilt row
// gives infinity, so it never passes for one whose end has been reached.
double ZvKit::rowEndBelowView(QQuickItem *view, int index) const
{
    const QQuickItem *row = builtRow(view, index);
    if (!row) return std::numeric_limits<double>::infinity();
    return row->y() + row->height() - (view->property("contentY").toDouble() + view->height());
}

// Here y is in content coordinates, not relative to the visible top. The fallback stands in for a
// missing row only; a row without the named property yields an invalid variant.
QVariant ZvKit::rowValueAt(QQuickItem *view, double y, const QString &name, const QVariant &fallback) const
{
    int index = -1;
    if (view) QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, 0), Q_ARG(qreal, y));
    const QQuickItem *row = builtRow(view, index);
    return row ? row->property(name.toUtf8().constData()) : fallback;
}

namespace {

// The class is private to Qt Quick Controls, so it is recognised by name.
bool isPopupItem(const QObject *object) { return object && object->inherits("QQuickPopupItem"); }

// The item `taker` shows in: an item itself; a popup the one it puts in the
// window's overlay while it is open.
QQuickItem *shownItemOf(QObject *taker)
{
    if (auto *item = qobject_cast<QQuickItem *>(taker)) return item;
    if (!taker) return nullptr;
    for (QObject *child : taker->children())
        if (isPopupItem(child)) return static_cast<QQuickItem *>(child);
    return nullptr;
}

QQuickWindow *windowOf(QObject *taker)
{
    // The shown item's window comes first, as that is where the keys are while a popup is open.
    if (QQuickItem *shown = shownItemOf(taker); shown && shown->window()) return shown->window();
    // A popup not open yet sits nowhere: its window is its parent item's.
    if (taker && !qobject_cast<QQuickItem *>(taker))
        if (auto *parent = taker->property("parent").value<QQuickItem *>()) return parent->window();
    return nullptr;
}

QQuickItem *overlayOf(QQuickWindow *window)
{
    // The overlay is looked for among the direct children of the window's root, and null means
    // there is none.
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    for (QQuickItem *child : children)
        if (child->inherits("QQuickOverlay")) return child;
    return nullptr;
}

// Nothing else took the keys while the closing popup held them: they are in
// it, nowhere, on what holds the overlay (where a popup leaves them as it
// closes), or handed by the popup to the one the keys came from (`layer`).
// A dialog opened over it meanwhile keeps them.
bool keysStillWithPopup(QQuickItem *shown, QQuickWindow *window, QQuickItem *layer)
{
    QQuickItem *held = window->activeFocusItem();
    if (!held || liesWithin(held, shown) || held == window->contentItem()) return true;
    // The arguments are turned round on purpose: this asks whether the overlay lies within the
    // holder, not the holder within the overlay.
    if (QQuickItem *overlay = overlayOf(window); overlay && liesWithin(overlay, held)) return true;
    return liesWithin(held, layer);
}

} // namespace

// Runs callback only after control is back in the event loop, so the handler that asked for it
// finishes first.
void ZvKit::nextTurn(QObject *owner, const QJSValue &callback) const
{
    if (!owner || !callback.isCallable()) return;
    // Posted to the owner: its destruction takes the call with it.
    QMetaObject::invokeMethod(
        owner, [callback]() mutable { callback.call(); }, Qt::QueuedConnection);
}

void ZvKit::play(QObject *animation) const
{
    if (!animation) return;
    // The animation has to be running before complete can act on it. With reduced motion it then
    // jumps straight to its end values instead of being skipped, so the final state is still
    // reached.
    QMetaObject::invokeMethod(animation, "restart");
    if (ThemeSettings::instance().reduceMotion()) QMetaObject::invokeMethod(animation, "complete");
}

QVariant ZvKit::takeKeys(QQuickItem *taker, const QVariant &kept) const
{
    // The record is made before focus moves; afterwards the active item would be the taker itself
    // and the way back would be lost.
    QVariant keys = keepKeys(taker, kept);
    if (taker) taker->forceActiveFocus();
    return keys;
}

// Returns the updated record and changes nothing in kept, so the caller has to store the result.
// Without a taker or a window the earlier record comes back as it was. Here orElse stands in when
// the keys are nowhere useful.
QVariant ZvKit::keepKeys(QObject *taker, const QVariant &kept, QQuickItem *orElse) const
{
    KeysReturn keys = kept.value<KeysReturn>();
    QQuickWindow *window = windowOf(taker);
    if (!taker || !window) return QVariant::fromValue(keys);
    QQuickItem *focused = window->activeFocusItem();
    // The window's root holding them is no place to go back to.
    if (!focused || focused == window->contentItem()) focused = orElse;
    keys.keep(focused, shownItemOf(taker));
    return QVariant::fromValue(keys);
}

// Returns the keys only if they are still with the taker, so focus that has moved on in the
// meantime is not pulled back.
void ZvKit::giveKeysBack(QObject *taker, const QVariant &kept) const
{
    const KeysReturn keys = kept.value<KeysReturn>();
    QQuickItem *shown = shownItemOf(taker);
    QQuickWindow *window = windowOf(taker);
    if (!shown || !window) return;
    // Keys taken from a sheet still open under this popup go back into it:
    // the page beneath lies under its scrim.
    QQuickItem *layer = keys.nearest([&](QQuickItem *at) {
        return isPopupItem(at) && at != shown && at->isVisible() && at->window() == window;
    });
    // An item is asked directly. A popup gets the wider test, since closing may already have moved
    // its keys elsewhere.
    if (qobject_cast<QQuickItem *>(taker)) {
        if (!keysStillWith(shown)) return;
    } else if (!keysStillWithPopup(shown, window, layer)) {
        return;
    }
    // With no open popup to return to, the search is bounded by the page the taker belongs to.
    keys.giveBack(layer ? layer : zvPageOf(shown), shown);
}

// Has three outcomes. Focus outside the view clears the record, and focus on a tab stop replaces
// it with a new one. Focus inside the view but on no tab stop, as when the row that had it is
// gone, queues a return and hands kept back, so the place is not forgotten before the return has
// run.
QVariant zvKeepKeysInRows(QQuickItem *view, QQuickItem *focused, const QVariant &kept)
{
    if (!view || !focused || (focused != view && !view->isAncestorOf(focused))) return {};
    if (focused->activeFocusOnTab()) {
        KeysReturn keys;
        keys.keep(focused, nullptr);
        return QVariant::fromValue(keys);
    }
    const KeysReturn keys = kept.value<KeysReturn>();
    if (keys.isEmpty()) return {};
    // The rows are built again after the model's change: laid out first,
    // so the row in the old one's place is there to take the keys.
    const QPointer<QQuickItem> list = view;
    // Queued on the view, so the model's change is over by the time it runs. The guarded pointer
    // covers the view going away, and the focus is read afresh because it may have moved since.
    QMetaObject::invokeMethod(view, [list, keys] {
        QQuickWindow *window = list ? list->window() : nullptr;
        QQuickItem *held = window ? window->activeFocusItem() : nullptr;
        // Only while nothing else took them meanwhile.
        if (!held || (held != list && !list->isAncestorOf(held)) || held->activeFocusOnTab()) return;
        QMetaObject::invokeMethod(list, "forceLayout");
        keys.giveBack(list);
    }, Qt::QueuedConnection);
    return kept;
}

// Climbs until an object has a route key other than zero; a missing property reads as zero and
// does not count. Popups are crossed through their owner, because their items sit in the window's
// overlay and visual parents would lead past the page.
QQuickItem *zvPageOf(QQuickItem *item)
{
    bool inPopup = false;
    QQuickWindow *window = item ? item->window() : nullptr;
    for (QObject *at = item; at;) {
        if (at->property(kRouteKeyProperty).toULongLong()) return qobject_cast<QQuickItem *>(at);
        if (isPopupItem(at) && at->parent()) {
            // On through the popup to the item that owns it.
            inPopup = true;
            // The popup item's parent is the popup itself, and an item without a window borrows
            // the one of the popup's parent item.
            at = at->parent();
            if (!window)
                if (auto *parent = at->property("parent").value<QQuickItem *>()) window = parent->window();
        } else {
            at = enclosingObject(at);
        }
    }
    // No page was met on the way up. From inside a popup the window's current page is the next
    // choice, then the window's root; null comes back only when no window is known.
    if (!window) return nullptr;
    if (inPopup)
        if (QQuickItem *page = NavigationHostController::currentPageIn(window)) return page;
    return window->contentItem();
}

#include "moc_zv_kit.cpp"
