#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QQuickItem;
class QQuickWindow;

// A light tick for every short tap on something tappable, across the whole
// application, without any screen asking for it; none while a test screen is
// the top page. This desktop has no haptic device: the tick goes to a sink
// (nothing by default) so that the decisions stay observable.
class AppHaptics : public QObject {
    Q_OBJECT
public:
    static constexpr double dragSlop = 18.0;  // logical pixels
    static constexpr qint64 maxTapMs = 500;

    // Watches every pointer event of the application; only the first call acts.
    static void install();
    static bool isInstalled();

    enum class PointerKind { down, move, up, cancel };
    // One pointer event of a window, in the window's logical coordinates.
    static void handlePointer(QQuickWindow *window, PointerKind kind, int pointerId, QPointF position,
                              qint64 timestampMs);

    // Whether a position of a window lies on something tappable: the
    // innermost element with a tap action that is smaller than 0.9 of the
    // window's width or 0.8 of its height (larger ones are page-wide
    // catchers and are passed over).
    static bool isTappable(QQuickWindow *window, QPointF position);
    static bool hasTapAction(const QQuickItem *item);

    using Sink = std::function<void()>;
    // Receives each light-impact tick. Returns the previous sink.
    static Sink setFeedbackSink(Sink sink);
    // Tests: forget pointer records.
    static void resetPointers();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Down {
        QPointF position;
        qint64 timeMs = 0;
    };
    static QHash<int, Down> &downs();
};

// Keeps the root navigator's page routes (oldest first) so AppHaptics can
// tell whether a test screen is on top. The router reports every change; a
// route is any object that is, or holds as its `item` property, the page's
// root item. Dialogs and sheets are not reported.
class AppHapticsObserver {
public:
    static constexpr int maxVisited = 4000;

    static void didPush(QObject *route);
    static void didReplace(QObject *newRoute, QObject *oldRoute);
    static void didRemove(QObject *route);
    static void didPop(QObject *route);
    // A route whose exit transition began no longer counts as present.
    static void didStartExit(QObject *route);

    static bool testPlayerOnTop();
    static QList<QObject *> pages();
    static void reset();

    // The test-taking screens of either layout, by QML type name.
    static bool isTestScreen(const QObject *object);
};
