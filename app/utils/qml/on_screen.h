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
// view). An endless animation runs only while it is shown: one that ticks
// below the fold of a page, or on a page covered by another, repaints the
// window many times a second for nothing a student sees.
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
public:
    explicit OnScreen(QObject *item);
    ~OnScreen() override;

    bool shown() const { return m_shown; }

    // Whether some of `item` can be seen in its window now.
    static bool isShown(const QQuickItem *item);
    // The window it is judged in, and judging it there now.
    QQuickWindow *window() const { return m_window; }
    void judge();

signals:
    void shownChanged();

private:
    void watch(QQuickWindow *window);
    void askForFrame();
    void take(bool shown);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    bool m_shown = false;
};
