#include "utils/custom_widgets/zolvani/zv_keys_in_sight.h"

#include "utils/custom_widgets/zolvani/zv_kit.h"

#include <QQuickWindow>
#include <QScopedValueRollback>
#include <cmath>

namespace {

QPointF scrolledTo(QQuickItem *flickable)
{
    return {flickable->property("contentX").toDouble(), flickable->property("contentY").toDouble()};
}

} // namespace

ZvKeysInSight::ZvKeysInSight(QQuickItem *parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &ZvKeysInSight::watchWindow);
}

void ZvKeysInSight::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable) return;
    m_flickable = flickable;
    watchFlickable();
    emit flickableChanged();
    // A screen that swaps its scroller (a tab's list for another) keeps the
    // keys where they are in sight of the new one.
    follow();
}

void ZvKeysInSight::setContent(QQuickItem *content)
{
    if (m_content == content) return;
    m_content = content;
    emit contentChanged();
}

void ZvKeysInSight::setMargin(double margin)
{
    if (qFuzzyCompare(m_margin, margin)) return;
    m_margin = margin;
    emit marginChanged();
}

void ZvKeysInSight::setWhole(QQuickItem *whole)
{
    if (m_whole == whole) return;
    m_whole = whole;
    emit wholeChanged();
}

void ZvKeysInSight::setRows(bool rows)
{
    if (m_rows == rows) return;
    m_rows = rows;
    emit rowsChanged();
}

void ZvKeysInSight::watchWindow(QQuickWindow *window)
{
    if (m_window == window) return;
    disconnect(m_keysWatch);
    disconnect(m_laidOutWatch);
    m_laidOutWatch = {};
    m_window = window;
    if (window) m_keysWatch = connect(window, &QQuickWindow::activeFocusItemChanged, this, &ZvKeysInSight::onKeysMoved);
}

void ZvKeysInSight::watchFlickable()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_flickableWatch)) disconnect(connection);
    m_flickableWatch.clear();
    setFollowing(false);
    m_keptInRows = {};
    if (!m_flickable) return;
    m_knownHeight = m_flickable->property("contentHeight").toDouble();
    // Flickable's type is private to Qt Quick: its signals are reached by name.
    m_flickableWatch.append(connect(m_flickable, SIGNAL(contentHeightChanged()), this, SLOT(onContentGrew())));
    // A view that shrinks (the window made smaller under a sheet) keeps the control in it too.
    m_flickableWatch.append(connect(m_flickable, &QQuickItem::heightChanged, this, &ZvKeysInSight::onViewResized));
    m_flickableWatch.append(connect(m_flickable, SIGNAL(contentYChanged()), this, SLOT(onScrolled())));
    m_flickableWatch.append(connect(m_flickable, SIGNAL(contentXChanged()), this, SLOT(onScrolled())));
}

QQuickItem *ZvKeysInSight::followedContent() const
{
    if (m_content) return m_content;
    return m_flickable ? m_flickable->property("contentItem").value<QQuickItem *>() : nullptr;
}

void ZvKeysInSight::onKeysMoved()
{
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    // Kept on every move within the list, a click's too: it is the row in
    // whose place the keys go back when the rows are built again.
    if (m_rows) m_keptInRows = zvKeepKeysInRows(m_flickable, focused, m_keptInRows);
    follow();
    if (m_following) return;
    // The window may name the new holder before the holder's own focus (and
    // so its visual focus) says so: then once the keys have settled.
    QMetaObject::invokeMethod(this, &ZvKeysInSight::follow, Qt::QueuedConnection);
}

void ZvKeysInSight::onContentGrew()
{
    m_knownHeight = m_flickable ? m_flickable->property("contentHeight").toDouble() : 0;
    if (!m_following) return;
    // A list that builds rows as it scrolls grows while it is being moved
    // here: the control is looked at again once that move is done.
    if (m_scrolling) QMetaObject::invokeMethod(this, &ZvKeysInSight::follow, Qt::QueuedConnection);
    else follow();
    followOnceLaidOut();
}

void ZvKeysInSight::followOnceLaidOut()
{
    // The page tells its new height while its sections are still being laid
    // out: a section placed after it moves the control once more, with the
    // height the same. Positioners lay out after the frame's animations, so
    // the control is looked at again once the frame has laid it out.
    if (!m_window || m_laidOutWatch) return;
    m_laidOutWatch = connect(m_window, &QQuickWindow::afterAnimating, this, [this] {
        disconnect(m_laidOutWatch);
        m_laidOutWatch = {};
        QMetaObject::invokeMethod(this, [this] {
            if (m_following) follow();
        }, Qt::QueuedConnection);
    });
}

void ZvKeysInSight::onViewResized()
{
    if (m_following && !m_scrolling) follow();
}

void ZvKeysInSight::onScrolled()
{
    if (m_scrolling || !m_flickable) return;
    // Content that shrank (a section swapping its skeleton) puts the page
    // back inside its new end before it tells of its new height: that is
    // the flickable keeping to its bounds, and the control is followed on
    // when the height is told.
    if (m_flickable->property("contentHeight").toDouble() != m_knownHeight) return;
    const QPointF at = scrolledTo(m_flickable);
    // The flickable puts a place between pixels on a whole one when its
    // content changes size: that is no scroll of the student's.
    if (std::abs(at.x() - m_placed.x()) < 1 && std::abs(at.y() - m_placed.y()) < 1) return;
    // Scrolled some other way (a drag, the wheel, a key): the page stays there.
    setFollowing(false);
}

void ZvKeysInSight::follow()
{
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    QQuickItem *content = followedContent();
    const QVariant visualFocus = focused ? focused->property("visualFocus") : QVariant();
    const bool followed = isEnabled() && focused && m_flickable && content && content->isAncestorOf(focused)
                          && !(visualFocus.isValid() && !visualFocus.toBool());
    setFollowing(followed);
    if (!followed) return;
    const QPointF from = scrolledTo(m_flickable);
    {
        const QScopedValueRollback<bool> scrolling(m_scrolling, true);
        QQuickItem *shown = m_whole && m_whole->isAncestorOf(focused) ? m_whole.get() : focused;
        if (m_rows) {
            zvRowIntoSight(m_flickable, shown);
        } else {
            zvScrollIntoSight(m_flickable, content, shown, m_margin);
            zvScrollAcrossIntoSight(m_flickable, shown->mapRectToItem(content, QRectF(0, 0, shown->width(), 0)),
                                    m_margin);
        }
    }
    if (!m_flickable) return;
    m_placed = scrolledTo(m_flickable);
    if (m_placed != from) emit moved();
}

void ZvKeysInSight::setFollowing(bool following)
{
    if (m_following == following) return;
    m_following = following;
    emit followingChanged();
}
