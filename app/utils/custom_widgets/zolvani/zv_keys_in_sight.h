#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Keeps the control that takes the keyboard inside `flickable` in its sight,
// `margin` px clear of its edges, down the page and sideways, so a student
// walking the page by Tab always sees where the keys are. Only what lies in
// `content` (the flickable's content unless a screen names a part of it) is
// followed: a header above the page or another column is left to its own.
// A control that took the keys by a click (its visual focus is false) stays
// where the student clicked it; an item with no visual focus of its own (a
// card taking the keys itself) is followed, having nothing to tell a click
// from Tab.
//
// Content that grows above the control afterwards (a section arriving late),
// or a view that shrinks under it, moves the page along with it until the
// page is scrolled another way: the wheel, a drag or a key the control
// leaves to the page. A control taller than the view shows its top.
//
// With `rows`, `flickable` is a list that places the rows it has not built
// by estimate: the row with the keys is positioned by its index, which also
// builds the rows after it so Tab goes on down the list, and rows built again
// (the model refreshed) take the keys back.
//
// A control inside `whole` (a banner that moves at its own pace under the
// page) brings all of `whole` into sight rather than only itself.
//
// A keeper that is not enabled follows nothing (a dialog over the page has
// the keys).
class ZvKeysInSight : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY marginChanged)
    Q_PROPERTY(QQuickItem *whole READ whole WRITE setWhole NOTIFY wholeChanged)
    Q_PROPERTY(bool rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(bool following READ following NOTIFY followingChanged)
public:
    explicit ZvKeysInSight(QQuickItem *parent = nullptr);

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);
    QQuickItem *content() const { return m_content; }
    void setContent(QQuickItem *content);
    double margin() const { return m_margin; }
    void setMargin(double margin);
    QQuickItem *whole() const { return m_whole; }
    void setWhole(QQuickItem *whole);
    bool rows() const { return m_rows; }
    void setRows(bool rows);
    // Whether the page still moves with the control that has the keys.
    bool following() const { return m_following; }

signals:
    void flickableChanged();
    void contentChanged();
    void marginChanged();
    void wholeChanged();
    void rowsChanged();
    void followingChanged();
    // The keeper scrolled the flickable to the control.
    void moved();

private slots:
    void onKeysMoved();
    void onContentGrew();
    void onViewResized();
    void onScrolled();

private:
    void watchWindow(QQuickWindow *window);
    void watchFlickable();
    QQuickItem *followedContent() const;
    void follow();
    // Follows again once the frame has laid the page out.
    void followOnceLaidOut();
    void setFollowing(bool following);

    QPointer<QQuickItem> m_flickable;
    QPointer<QQuickItem> m_content;
    QPointer<QQuickItem> m_whole;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_keysWatch;
    QMetaObject::Connection m_laidOutWatch;
    QList<QMetaObject::Connection> m_flickableWatch;
    double m_margin = 16;
    bool m_rows = false;
    bool m_following = false;
    bool m_scrolling = false;
    // Where the keeper last left the flickable.
    QPointF m_placed;
    // The content height the keeper was last told of.
    double m_knownHeight = 0;
    QVariant m_keptInRows;
};
