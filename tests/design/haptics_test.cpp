/*
 * Checks when a tap gives haptic feedback by swapping the feedback sink for a counter and feeding
 * pointer events to a small page. Most cases call the pointer handler directly with made-up times,
 * and one goes through the installed event filter. Others drive the observer's list of pages,
 * which silences feedback while a test screen is on top. Sink, pointers and page list are
 * process-wide, so the fixture resets them around each case.
 */
#include "qml_support.h"
#include "utils/haptics/app_haptics.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointingDevice>

namespace {

using PointerKind = AppHaptics::PointerKind;

// A page with a window-wide tap catcher and a small button on it.
class Taps : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppHaptics::resetPointers();
        AppHapticsObserver::reset();
        // Returns the sink it replaces, which is kept for TearDown.
        previous = AppHaptics::setFeedbackSink([this] { ++ticks; });
    }
    void TearDown() override
    {
        // The counting sink captures this fixture, so it has to be gone before the fixture is.
        AppHaptics::setFeedbackSink(previous);
        AppHapticsObserver::reset();
    }
    // Plays one press and release of pointer 1 on the made-up clock. With the clock at 1000 and a
    // hold of 400, the press is at 1000, the release at 1400 and the next tap starts at 2400. A
    // move is sent halfway through only when moveBy is not zero.
    void tap(QPointF at, qint64 heldMs, QPointF moveBy = {})
    {
        AppHaptics::handlePointer(window(), PointerKind::down, 1, at, clockMs);
        if (!moveBy.isNull()) AppHaptics::handlePointer(window(), PointerKind::move, 1, at + moveBy, clockMs + heldMs / 2);
        clockMs += heldMs;
        AppHaptics::handlePointer(window(), PointerKind::up, 1, at + moveBy, clockMs);
        clockMs += 1000;
    }
    QQuickWindow *window() { return page.window.get(); }

    // The taps aim at fixed points: 60,40 is in the button, 240,240 in the plain box and 60,450 in
    // the list. Moving an item means moving those too.
    QmlWindow page{R"(
        import QtQuick
        Item {
            MouseArea { objectName: "catcher"; anchors.fill: parent }
            Rectangle {
                x: 20; y: 20; width: 120; height: 40
                MouseArea { objectName: "button"; anchors.fill: parent }
            }
            Rectangle { objectName: "plainBox"; x: 200; y: 200; width: 80; height: 80 }
            Flickable { x: 20; y: 400; width: 200; height: 100; contentHeight: 300 }
        })"};
    int ticks = 0;
    qint64 clockMs = 1000;
    AppHaptics::Sink previous;
};

} // namespace

TEST_F(Taps, ShortTapsOnSmallTappablesTick)
{
    tap({60, 40}, 400);
    EXPECT_EQ(ticks, 1);
    tap({60, 40}, 600); // held too long
    EXPECT_EQ(ticks, 1);
    // The release at 80,40 is still over the button, so it is the distance of 20 that rules it
    // out. The next tap moves about 14.1 and counts.
    tap({60, 40}, 100, {20, 0}); // dragged away
    EXPECT_EQ(ticks, 1);
    tap({60, 40}, 100, {10, 10}); // within the slop
    EXPECT_EQ(ticks, 2);
    tap({240, 240}, 100); // only the page-wide catcher there
    EXPECT_EQ(ticks, 2);
    tap({60, 450}, 100); // a list drags, it is not a tap target
    EXPECT_EQ(ticks, 2);
}

TEST_F(Taps, CancelAndUpWithoutDown)
{
    // Press and release are 20 ms apart on the same spot, so only the cancel keeps pointer 7 from
    // ticking. Pointer 8 was never pressed.
    AppHaptics::handlePointer(window(), PointerKind::down, 7, {60, 40}, 0);
    AppHaptics::handlePointer(window(), PointerKind::cancel, 7, {60, 40}, 10);
    AppHaptics::handlePointer(window(), PointerKind::up, 7, {60, 40}, 20);
    AppHaptics::handlePointer(window(), PointerKind::up, 8, {60, 40}, 20);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Taps, InstalledFilterSeesWindowEventsOnce)
{
    AppHaptics::install();
    // A filter added twice would see each event twice and could count two ticks.
    AppHaptics::install(); // a second install adds nothing
    auto send = [&](QEvent::Type type, QPointF at, ulong ms) {
        QMouseEvent e(type, at, at, window()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        // The event is built by hand, so its time is set here; the two calls below make a hold of
        // 100 ms.
        e.setTimestamp(ms);
        QCoreApplication::sendEvent(window(), &e);
    };
    send(QEvent::MouseButtonPress, {60, 40}, 5000);
    send(QEvent::MouseButtonRelease, {60, 40}, 5100);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Taps, NoTicksWhileATestScreenIsOnTop)
{
    // The test component sits two levels below the page root, so the root's own type is not enough
    // to recognise the page.
    QmlWindow testPage(R"(
        import QtQuick
        Item {
            component StartTestScreenTestRanking: Item {}
            Item { StartTestScreenTestRanking { objectName: "test" } }
        })");
    QObject home, dialogOver;
    AppHapticsObserver::didPush(&home);
    tap({60, 40}, 100);
    EXPECT_EQ(ticks, 1);

    AppHapticsObserver::didPush(testPage.root);
    EXPECT_TRUE(AppHapticsObserver::testPlayerOnTop());
    // The tap still goes to the fixture's window and button; just the page list has changed.
    tap({60, 40}, 100);
    EXPECT_EQ(ticks, 1);

    AppHapticsObserver::didStartExit(testPage.root); // the pop animates: no longer present
    EXPECT_FALSE(AppHapticsObserver::testPlayerOnTop());
    AppHapticsObserver::didPop(testPage.root);
    tap({60, 40}, 100);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Taps, ReplacedRouteKeepsItsPlace)
{
    QObject a, b, c, d;
    AppHapticsObserver::didPush(&a);
    AppHapticsObserver::didPush(&b);
    AppHapticsObserver::didPush(&c);
    // The new page takes the slot of the old one: a, b, c becomes a, d, c. With no old page given,
    // as below, the new one goes to the end.
    AppHapticsObserver::didReplace(&d, &b);
    EXPECT_EQ(AppHapticsObserver::pages(), (QList<QObject *>{&a, &d, &c}));
    QObject e;
    AppHapticsObserver::didReplace(&e, nullptr);
    EXPECT_EQ(AppHapticsObserver::pages(), (QList<QObject *>{&a, &d, &c, &e}));
    AppHapticsObserver::didRemove(&a);
    EXPECT_EQ(AppHapticsObserver::pages(), (QList<QObject *>{&d, &c, &e}));
}

TEST(TestScreens, RecognisedByTypeName)
{
    QmlWindow w(R"(
        import QtQuick
        Item {
            component NewTestRankingStartTestScreen: Item {}
            component NewTestSolutionScreen: Item {}
            NewTestRankingStartTestScreen { objectName: "a" }
            NewTestSolutionScreen { objectName: "b" }
        })");
    // The type names decide, not the object names, and a name that merely starts with NewTest is
    // not enough.
    EXPECT_TRUE(AppHapticsObserver::isTestScreen(w.find<QQuickItem>("a")));
    EXPECT_FALSE(AppHapticsObserver::isTestScreen(w.find<QQuickItem>("b")));
}
