#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class OnScreen;
class QQuickItem;
class QQuickWindow;

// QML: `OnScreen.shown` on an item is true while some of it can be seen: its
// window is shown and not minimised, it is visible, no item above it is fully transparent, and part of it lies in
// the window and inside every clipping item above it (a list or a scroll
// view), and not wholly under an opaque cover drawn over it. An endless
// animation runs only while it is shown: one that ticks below the fold of a
// page, under a card that stands over the page's scrolling content, or on a
// page covered by another, repaints the window many times a second for
// nothing a student sees.
//
// `OnScreen.covers: true` marks an opaque item drawn over other content (a
// card that stays while the page scrolls beneath it, a sheet). A rounded one
// covers what lies within its rounded shape (its `radius` property is read
// for it); one of a translucent `color` covers nothing.
class OnScreenQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnScreen)
    QML_UNCREATABLE("OnScreen is used through its attached properties")
    QML_ATTACHED(OnScreen)
public:
    static OnScreen *qmlAttachedProperties(QObject *object);
};

class OnScreen : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool covers READ covers WRITE setCovers NOTIFY coversChanged)
public:
    explicit OnScreen(QObject *item);
    ~OnScreen() override;

    bool shown() const { return m_shown; }
    bool covers() const { return m_covers; }
    void setCovers(bool covers);
    QQuickItem *item() const { return m_item; }

    // Whether some of `item` can be seen in its window now.
    static bool isShown(const QQuickItem *item);
    // The window it is judged in, and judging it there now.
    QQuickWindow *window() const { return m_window; }
    void judge();

signals:
    void shownChanged();
    void coversChanged();

private:
    void watch(QQuickWindow *window);
    void askForFrame();
    void take(bool shown);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    bool m_shown = false;
    bool m_covers = false;
};
