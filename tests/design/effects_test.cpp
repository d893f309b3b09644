/*
 * Checks the confetti, the sheet dragged by its header and the pill-shaped toggle, first through
 * their plain calculations and then in small QML windows. The confetti calculations take a seeded
 * random generator, and the ranges are checked rather than single values. Animations are not
 * waited for: the tests set their current time to the end, so the results do not depend on the
 * clock. Reduced motion switches the confetti off, so the tests that need layers on screen reset
 * the theme settings first.
 */
#include "qml_support.h"
#include "utils/effects/confetti.h"
#include "utils/effects/header_drag_sheet.h"
#include "utils/effects/pill_toggle_style.h"
#include "utils/theme/theme_settings.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>

TEST(Confetti, BurstParticles)
{
    QRandomGenerator random(7);
    const auto list = ConfettiOverlay::burstParticles(QRectF(100, 200, 40, 20), random);
    ASSERT_EQ(list.size(), 18);
    for (const auto &p : list) {
        // The particles start at the centre of the given rectangle: 100 + 40 / 2 and 200 + 20 / 2.
        EXPECT_EQ(p.origin, QPointF(120, 210));
        const double speed = std::hypot(p.velocity.x(), p.velocity.y());
        // The speed is recomputed from its x and y parts, so a value drawn as exactly 200 can come
        // out a hair lower; the margin allows for that.
        EXPECT_GE(speed, 200 - 1e-9);
        EXPECT_LT(speed, 420);
        EXPECT_GE(p.size, 4);
        EXPECT_LT(p.size, 7);
        EXPECT_GE(p.spin, -6);
        EXPECT_LT(p.spin, 6);
        EXPECT_TRUE(ConfettiOverlay::colors().contains(p.color));
    }
}

TEST(Confetti, CannonParticles)
{
    QRandomGenerator random(11);
    const auto list = ConfettiOverlay::cannonParticles(QSizeF(1000, 800), random);
    ASSERT_EQ(list.size(), 90);
    int rounds = 0;
    for (int i = 0; i < 90; ++i) {
        const auto &p = list[i];
        // The list is ordered: the first 45 particles belong to the left cannon and the rest to
        // the right one, placed as its mirror image.
        const bool left = i < 45;
        EXPECT_EQ(p.origin, left ? QPointF(60, 800) : QPointF(940, 800));
        // The y axis points down, so negative angles aim upwards. The right cannon's range is the
        // left one's mirrored: -180 + 75 = -105 and -180 + 30 = -150.
        const double angle = std::atan2(p.velocity.y(), p.velocity.x()) * 180 / M_PI;
        if (left) {
            EXPECT_GE(angle, -75 - 1e-6);
            EXPECT_LE(angle, -30 + 1e-6);
        } else {
            EXPECT_LE(angle, -105 + 1e-6);
            EXPECT_GE(angle, -150 - 1e-6);
        }
        const double speed = std::hypot(p.velocity.x(), p.velocity.y());
        EXPECT_GE(speed, 900 - 1e-9);
        EXPECT_LT(speed, 1600);
        EXPECT_GE(p.size, 6);
        EXPECT_LT(p.size, 12);
        rounds += p.round;
    }
    // The shape is random, so only loose bounds hold: both shapes occur, and round ones are fewer
    // than half of the 90.
    EXPECT_GT(rounds, 5);
    EXPECT_LT(rounds, 45);
}

TEST(Confetti, PoseFadeAndEdges)
{
    ConfettiParticle p;
    p.origin = QPointF(100, 100);
    p.velocity = QPointF(10, -100);
    p.rotation = 1;
    p.spin = 2;
    const QSizeF size(400, 400);
    // With s = 1, x is 100 + 10 and y is 100 - 100 + ½ × 100 × 1², where the fourth argument is
    // the gravity. The angle is 1 + 2 × 1 = 3.
    auto pose = ConfettiOverlay::poseAt(p, 0.5, 2.0, 100, size); // s = 1
    ASSERT_TRUE(pose);
    EXPECT_DOUBLE_EQ(pose->position.x(), 110);
    EXPECT_DOUBLE_EQ(pose->position.y(), 100 - 100 + 50);
    EXPECT_DOUBLE_EQ(pose->angle, 3);
    EXPECT_DOUBLE_EQ(pose->opacity, 1);
    // The values fit a linear fade over the last quarter: (1 - 0.875) / 0.25 = 0.5, down to 0 at
    // the end.
    EXPECT_DOUBLE_EQ(ConfettiOverlay::poseAt(p, 0.875, 2.0, 0, size)->opacity, 0.5);
    EXPECT_DOUBLE_EQ(ConfettiOverlay::poseAt(p, 1.0, 2.0, 0, size)->opacity, 0);

    ConfettiParticle falling = p;
    // A particle more than 40 px outside gets no pose: with a height of 400, y = 440 is still
    // drawn and 441 is not. Progress and velocity are zero, so the origin is the position tested.
    falling.origin = QPointF(100, 441);
    falling.velocity = {};
    EXPECT_FALSE(ConfettiOverlay::poseAt(falling, 0, 1, 0, size));
    falling.origin = QPointF(100, 440);
    EXPECT_TRUE(ConfettiOverlay::poseAt(falling, 0, 1, 0, size));
    ConfettiParticle side = falling;
    side.origin = QPointF(-41, 100);
    EXPECT_FALSE(ConfettiOverlay::poseAt(side, 0, 1, 0, size));
    side.origin = QPointF(441, 100);
    EXPECT_FALSE(ConfettiOverlay::poseAt(side, 0, 1, 0, size));
}

TEST(Confetti, LayersPlayIndependentlyAndRemoveThemselves)
{
    ThemeSettings::instance().reset();
    QmlWindow w("import QtQuick\nItem { Rectangle { objectName: \"heart\"; x: 50; y: 60; width: 20; height: 20 } }");
    auto *heart = w.find<QQuickItem>("heart");
    ConfettiLayer *a = ConfettiOverlay::celebrate(heart);
    ConfettiLayer *b = ConfettiOverlay::celebrate(heart);
    ConfettiLayer *c = ConfettiOverlay::burst(heart, QRectF(50, 60, 20, 20));
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(a->particles().size(), 90);
    ASSERT_EQ(c->particles().size(), 18);
    EXPECT_NE(a->particles()[0].velocity, b->particles()[0].velocity); // own random generators
    // The rectangle is read in window coordinates: its centre is (60, 70). Taken relative to the
    // heart, which lies at (50, 60), it would give (110, 130).
    EXPECT_EQ(c->particles()[0].origin, QPointF(60, 70));
    EXPECT_EQ(a->animation()->duration(), 2400);
    EXPECT_EQ(c->animation()->duration(), 900);
    EXPECT_FALSE(a->isEnabled()); // taps go through to what is below
    EXPECT_EQ(a->acceptedMouseButtons(), Qt::NoButton);

    // A QPointer turns null when its object is destroyed, so it can be checked after the layer is
    // gone, where the plain pointer must not be used.
    QPointer<ConfettiLayer> ga(a), gc(c);
    int removals = 0;
    QObject::connect(c, &ConfettiLayer::removed, [&] { ++removals; });
    c->animation()->setCurrentTime(900);
    a->animation()->setCurrentTime(2400);
    // A deletion requested with deleteLater() is carried out only when its event is delivered, and
    // no event loop runs here, so the events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(removals, 1);
    EXPECT_TRUE(gc.isNull());
    EXPECT_TRUE(ga.isNull());
    // The second celebration was not advanced, so it must outlive the other two.
    EXPECT_TRUE(b->isVisible());
}

TEST(Confetti, NothingWithReduceMotion)
{
    ThemeSettings::instance().setReduceMotion(true);
    QmlWindow w("import QtQuick\nItem { Item { objectName: \"x\"; width: 10; height: 10 } }");
    auto *x = w.find<QQuickItem>("x");
    // A null result alone would not prove that nothing was added, so the window's children are
    // counted before and after as well.
    const int before = int(w.window->contentItem()->childItems().size());
    EXPECT_EQ(ConfettiOverlay::burst(x, QRectF(0, 0, 10, 10)), nullptr);
    EXPECT_EQ(ConfettiOverlay::celebrate(x), nullptr);
    EXPECT_EQ(w.window->contentItem()->childItems().size(), before);
    ThemeSettings::instance().reset();
}

namespace {
struct Sheet {
    HeaderDragSheetController c;
    Sheet()
    {
        // With 1000 px available, one pixel is 0.001 of the extent, so the distances in the tests
        // convert at a glance.
        c.setAvailableHeight(1000);
        c.setAttached(true);
        c.setExtent(0.8);
    }
    void finishAnimations()
    {
        for (QPropertyAnimation *a : {c.offsetAnimation(), c.extentAnimation()})
            if (a->state() == QAbstractAnimation::Running) a->setCurrentTime(a->duration());
    }
};
} // namespace

TEST(HeaderDragSheet, DragDownShrinksThenSlidesAndCloses)
{
    Sheet s;
    QSignalSpy closed(&s.c, &HeaderDragSheetController::closeRequested);
    s.c.dragStart();
    s.c.dragUpdate(300); // 0.8 -> 0.5
    EXPECT_DOUBLE_EQ(s.c.extent(), 0.5);
    EXPECT_DOUBLE_EQ(s.c.offset(), 0);
    // Total travel is 480 px: 0.8 - 0.48 = 0.32. The sheet does not shrink below 0.4, and the
    // remaining 0.08 × 1000 px becomes the offset.
    s.c.dragUpdate(180); // working 0.32: sheet at 0.4, pushed 80 px down
    EXPECT_DOUBLE_EQ(s.c.extent(), 0.4);
    EXPECT_NEAR(s.c.offset(), 80, 1e-9);
    s.c.dragEnd(0);
    EXPECT_EQ(closed.count(), 1);
}

TEST(HeaderDragSheet, ShortPushSettlesBackAndUpwardReleaseNeverCloses)
{
    Sheet s;
    QSignalSpy closed(&s.c, &HeaderDragSheetController::closeRequested);
    s.c.dragStart();
    // 0.8 - 0.472 = 0.328, so the push is 72 px. Released slowly this settles back, while the 80
    // px of the test above closes: the limit lies between the two.
    s.c.dragUpdate(472); // 72 px below the minimum
    EXPECT_NEAR(s.c.offset(), 72, 1e-9);
    s.c.dragEnd(10);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(s.c.offsetAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(s.c.offsetAnimation()->duration(), 180);
    EXPECT_EQ(s.c.offsetAnimation()->easingCurve().type(), QEasingCurve::OutCubic);
    s.finishAnimations();
    EXPECT_DOUBLE_EQ(s.c.offset(), 0);

    s.c.dragStart();
    s.c.dragUpdate(600); // 200 px below
    // A negative velocity is an upward release, and it decides against closing even beyond the 80
    // px that close the sheet when released at rest.
    s.c.dragEnd(-50);
    EXPECT_EQ(closed.count(), 0);
    s.finishAnimations();
    EXPECT_DOUBLE_EQ(s.c.offset(), 0);
}

TEST(HeaderDragSheet, Flings)
{
    Sheet s;
    QSignalSpy closed(&s.c, &HeaderDragSheetController::closeRequested);
    s.c.setExtent(0.95);
    s.c.dragStart();
    // The velocity alone closes the sheet: there was no movement and it stood at full height.
    s.c.dragEnd(701);
    EXPECT_EQ(closed.count(), 1);

    s.c.setExtent(0.6);
    s.c.dragStart();
    s.c.dragUpdate(-10);
    s.c.dragEnd(-701);
    // A fast upward release grows the sheet to its maximum through an animation, so the target is
    // read from the animation before it is finished.
    EXPECT_EQ(s.c.extentAnimation()->endValue().toDouble(), 0.95);
    EXPECT_EQ(s.c.extentAnimation()->duration(), 200);
    s.finishAnimations();
    EXPECT_DOUBLE_EQ(s.c.extent(), 0.95);
    EXPECT_EQ(closed.count(), 1);
}

TEST(HeaderDragSheet, NeverBeyondTheMaximumAndInertBeforeLayout)
{
    Sheet s;
    s.c.dragStart();
    s.c.dragUpdate(-500);
    EXPECT_DOUBLE_EQ(s.c.extent(), 0.95);
    s.c.dragUpdate(100); // the working extent was capped: moving down resizes at once
    // 0.95 - 0.1 = 0.85. Had the surplus been kept, the working extent would be 1.3 - 0.1 = 1.2
    // and the sheet would not move yet.
    EXPECT_NEAR(s.c.extent(), 0.85, 1e-9);

    // This controller has neither a height nor an attached sheet. Drags and upward flings do
    // nothing, since pixels cannot be turned into an extent, but a downward fling still asks to
    // close.
    HeaderDragSheetController early;
    QSignalSpy closed(&early, &HeaderDragSheetController::closeRequested);
    early.dragStart();
    early.dragUpdate(400);
    EXPECT_DOUBLE_EQ(early.extent(), 0.8);
    early.dragEnd(-900);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_NE(early.extentAnimation()->state(), QAbstractAnimation::Running);
    early.dragEnd(900);
    EXPECT_EQ(closed.count(), 1);
}

TEST(HeaderDragSheet, DragStartContinuesFromAPushedSheet)
{
    Sheet s;
    s.c.dragStart();
    s.c.dragUpdate(500); // working 0.3, offset 100
    // The new drag must take the offset into its working extent: 0.4 - 100 / 1000 = 0.3, and 50 px
    // up gives 0.35, a push of 50 px. Starting from the extent alone would give 0.45 and no push.
    s.c.dragStart();     // a new drag from where it is
    s.c.dragUpdate(-50);
    EXPECT_DOUBLE_EQ(s.c.extent(), 0.4);
    EXPECT_NEAR(s.c.offset(), 50, 1e-9);
}

TEST(PillToggle, ThumbPlacesAndColours)
{
    const QVariantList two{QVariantMap{{"value", "a"}}, QVariantMap{{"value", "b"}}};
    EXPECT_EQ(PillToggleStyle::thumbIndex(two, "b"), 1);
    EXPECT_EQ(PillToggleStyle::thumbIndex(two, "z"), -1);
    // Alignment runs from -1 at the left to 1 at the right, as 2 × index / (count - 1) - 1. A
    // single item is a case of its own, because that formula would divide by zero; it is centred.
    EXPECT_DOUBLE_EQ(PillToggleStyle::thumbAlignment(0, 2), -1);
    EXPECT_DOUBLE_EQ(PillToggleStyle::thumbAlignment(1, 2), 1);
    EXPECT_DOUBLE_EQ(PillToggleStyle::thumbAlignment(1, 3), 0);
    EXPECT_DOUBLE_EQ(PillToggleStyle::thumbAlignment(2, 3), 1);
    EXPECT_DOUBLE_EQ(PillToggleStyle::thumbAlignment(0, 1), 0);

    EXPECT_EQ(PillToggleStyle::trackFill(false, true).rgba(), 0x99FFFFFFu);
    EXPECT_EQ(PillToggleStyle::trackBorder(false, true).rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(PillToggleStyle::trackFill(false, false).rgba(), 0x0D000000u);
    // The second argument matters only when the first is false: there it changes the fill, here it
    // does not.
    EXPECT_EQ(PillToggleStyle::trackFill(true, true), PillToggleStyle::trackFill(true, false));
    EXPECT_EQ(PillToggleStyle::trackBorder(true, false).rgba(), 0x22FFFFFFu);
    EXPECT_EQ(PillToggleStyle::labelColor(false, true, false).rgba(), 0xFF5E5A52u);
    EXPECT_EQ(PillToggleStyle::labelColor(false, false, false).rgba(), 0xFF8A857Bu);
    EXPECT_EQ(PillToggleStyle::labelColor(false, false, true).rgba(), 0xFF16140Fu);
    EXPECT_EQ(PillToggleStyle::labelColor(true, false, false).rgba(), 0x99FFFFFFu);
    EXPECT_EQ(PillToggleStyle::thumbFill(true).rgba(), 0x2EFFFFFFu);
}

TEST(PillToggle, TapsReportTheValueEvenWhenSelected)
{
    ThemeSettings::instance().reset();
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item {
            property string last
            property int taps
            PillToggle {
                objectName: "toggle"; width: 300
                items: [{value: "my", label: "My courses"}, {value: "free", label: "Free"}, {value: "all", label: "All"}]
                selected: "free"
                onTapped: (value) => { parent.last = value; parent.taps++ }
            }
        })");
    auto *toggle = w.find<QQuickItem>("toggle");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->property("thumbIndex").toInt(), 1);
    // At 300 px for three items each is 100 px wide, so x = 150 hits the selected "free" and x =
    // 250 hits "all". Both must be reported.
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(150, 20));
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(250, 20));
    EXPECT_EQ(w.root->property("taps").toInt(), 2);
    EXPECT_EQ(w.root->property("last").toString(), "all");
    EXPECT_EQ(toggle->property("thumbIndex").toInt(), 1); // the owner decides
    // A value that matches no item has no index, so the thumb is hidden rather than left at its
    // last place.
    toggle->setProperty("selected", "none");
    EXPECT_FALSE(w.items("pillThumb").value(0)->isVisible());
}

TEST(Confetti, FromQml)
{
    ThemeSettings::instance().reset();
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item {
            Rectangle { id: heart; objectName: "heart"; x: 30; y: 40; width: 20; height: 10 }
            function pop() { return ConfettiOverlay.burst(heart) }
            function party() { return ConfettiOverlay.celebrate(heart) }
        })");
    // A function declared in QML without types returns a QVariant, so the return argument must be
    // one too.
    QVariant played;
    QMetaObject::invokeMethod(w.root, "pop", Q_RETURN_ARG(QVariant, played));
    EXPECT_TRUE(played.toBool());
    QMetaObject::invokeMethod(w.root, "party", Q_RETURN_ARG(QVariant, played));
    EXPECT_TRUE(played.toBool());
    QList<ConfettiLayer *> layers;
    // Layers are added to the window's content item, not to the heart, so they are picked out of
    // its children by type.
    for (QQuickItem *child : w.window->contentItem()->childItems())
        if (auto *layer = qobject_cast<ConfettiLayer *>(child)) layers << layer;
    ASSERT_EQ(layers.size(), 2);
    // Called from QML without a rectangle, burst() uses the item's own bounds: 30 + 20 / 2 and 40
    // + 10 / 2.
    EXPECT_EQ(layers[0]->particles().value(0).origin, QPointF(40, 45));
}
