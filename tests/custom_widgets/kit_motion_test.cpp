// Reduce-motion across kinds of motion: a behaviour, an entrance, a drawer's
// slide and an animation started from script each stand at their end at once
// for a student who asked for less motion, and move there for everyone else.
#include "../design/qml_support.h"
#include "support/test_env.h"
#include "utils/theme/theme_settings.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

struct MotionCase {
    const char *what;
    const char *body; // the snippet's content; its root's go() sets the motion off
    const char *name; // the object that moves
    const char *property;
};

const MotionCase motionCases[] = {
    {"a step bar's colour", "LoginStepHeader { width: 360; id: header }\nfunction go() { header.step = 2 }",
     "sign_up_step_bar_2", "color"},
    {"the verified badge's entrance",
     "Loader { id: badge; active: false; sourceComponent: OtpVerifiedBadge { subtitle: 'x' } }\n"
     "function go() { badge.active = true }",
     "otp_verified_badge", "opacity"},
    {"a drawer's slide",
     "T.Drawer { id: drawer; objectName: 'drawer'; width: 200; height: 400\n"
     "    enter: ZvDrawerSlide {}\n"
     "    exit: ZvDrawerSlide {}\n"
     "}\n"
     "function go() { drawer.open() }",
     "drawer", "position"},
    {"an animation started from script",
     "Item { id: box; objectName: 'box' }\n"
     "NumberAnimation { id: glide; target: box; property: 'x'; to: 120; duration: 300 }\n"
     "function go() { ZvKit.play(glide) }",
     "box", "x"},
};

QVariant valueOf(const QmlWindow &w, const MotionCase &c)
{
    // An item in the scene, else an object of the snippet's own (the drawer).
    QObject *moving = w.items(QString::fromLatin1(c.name)).value(0);
    if (!moving) moving = w.find(QString::fromLatin1(c.name));
    return moving ? moving->property(c.property) : QVariant();
}

} // namespace

TEST(KitMotion, UnderReduceMotionEachMotionStandsAtItsEndAndWithoutItMovesThere)
{
    const auto restore = qScopeGuard([] { ThemeSettings::instance().reset(); });
    for (const MotionCase &c : motionCases) {
        const QByteArray qml = QByteArray("import QtQuick\nimport QtQuick.Templates as T\nimport Zolvani\nItem {\n") +
                               c.body + "\n}";
        ThemeSettings::instance().setReduceMotion(true);
        QVariant end;
        {
            QmlWindow still(qml);
            ASSERT_TRUE(still.root) << c.what;
            QMetaObject::invokeMethod(still.root, "go");
            end = valueOf(still, c);
            ASSERT_TRUE(end.isValid()) << c.what;
            qml_scene::settle();
            EXPECT_EQ(valueOf(still, c), end) << c.what << ": at its end at once, and nothing moves after";
        }

        ThemeSettings::instance().setReduceMotion(false);
        QmlWindow moving(qml);
        ASSERT_TRUE(moving.root) << c.what;
        QMetaObject::invokeMethod(moving.root, "go");
        EXPECT_NE(valueOf(moving, c), end) << c.what << ": with motion it is on its way";
        EXPECT_TRUE(QTest::qWaitFor([&] { return valueOf(moving, c) == end; })) << c.what << ": and gets there";
    }
}
