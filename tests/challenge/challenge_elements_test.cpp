// The challenge page elements offscreen: avatars that fall back to initials
// or a person, the answer tile's spoken label, the section chips that hide
// for one section, and the rings and arcs the painters draw.
#include "../design/qml_support.h"

#include "screens/challenge_screen/challenge_painters.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <cmath>

namespace challenge_elements_test {

// Searches all descendants, not just direct children, and gives null when nothing matches. The
// tests below use the result at once, so the object names in their QML text must stay the same as
// the names looked up.
QQuickItem *named(QObject *root, const QString &name) { return root->findChild<QQuickItem *>(name); }

TEST(ChallengeElements, AvatarsFallBackToInitialsOrAPerson)
{
    AppFonts::load();
    ThemeSettings::instance().reset();
    QmlWindow w(R"qml(
import QtQuick
import Zolvani
Column {
    ChallengeAvatar { objectName: "named"; name: "asha rao"; url: "" }
    ChallengeAvatar { objectName: "blank"; name: "   "; url: "http://127.0.0.1:9/none.png" }
    ChallengeAvatarSquare { objectName: "square"; width: 120; height: 120; name: "Ravi"; slot: 2 }
    ChallengeSectionChips { objectName: "one"; width: 300; names: ["Quant"] }
    ChallengeSectionChips { objectName: "two"; width: 300; names: ["Quant", "Reasoning"] }
    ChallengeOption { objectName: "option"; width: 300; letter: "B"; state_: "selected"
                      badges: [{label: "Correct", tone: "green", icon: ""}, {label: "You", tone: "green", icon: ""}] }
})qml", QSize(400, 700));
    // Fatal on purpose: every lookup below starts from the root item.
    ASSERT_TRUE(w.root);
    qml_scene::settle();
    // One capital letter is taken from each word, so "asha rao" gives "AR"; the one-word "Ravi"
    // further down gives just "R".
    EXPECT_EQ(named(named(w.root, "named"), "challengeAvatarInitials")->property("text").toString(), "AR");
    // A name of nothing but spaces has no letters to take, so the text becomes the word "person"
    // instead of staying empty.
    EXPECT_EQ(named(named(w.root, "blank"), "challengeAvatarInitials")->property("text").toString(), "person");
    EXPECT_TRUE(named(named(w.root, "blank"), "challengeAvatarInitials")->isVisible()) << "a failing picture keeps the fallback";
    EXPECT_EQ(named(named(w.root, "square"), "challengeAvatarSquareInitials")->property("text").toString(), "R");
    EXPECT_FALSE(named(w.root, "one")->isVisible());
    EXPECT_TRUE(named(w.root, "two")->isVisible());
    QQuickItem *option = named(w.root, "option");
    // Accessible.name is an attached property, which plain property() cannot read; the item's QML
    // context is needed to resolve the name. The label is the letter followed by the badge labels
    // in their order, and the selected state adds nothing to it.
    EXPECT_EQ(QQmlProperty(option, "Accessible.name", qmlContext(option)).read().toString(), "Option B, Correct, You");
}

// A player's name comes from the other side of the match: markup in it is
// shown as typed, so it takes the room of its tags, and loads nothing.
TEST(ChallengeElements, NamesWithMarkupShowAsTyped)
{
    AppFonts::load();
    ThemeSettings::instance().reset();
    QmlWindow w(R"qml(
import QtQuick
import Zolvani
Column {
    ChallengeDisplayText { objectName: "plain"; text: "ASHA"; size: 24 }
    ChallengeDisplayText { objectName: "tagged"; text: "<B>ASHA</B><IMG SRC='HTTP://127.0.0.1:9/X.PNG'>"; size: 24 }
})qml", QSize(400, 300));
    ASSERT_TRUE(w.root);
    qml_scene::settle();
    const double plain = named(w.root, "plain")->implicitWidth();
    const double tagged = named(w.root, "tagged")->implicitWidth();
    // A zero width here would let the comparison below pass for nearly anything.
    ASSERT_GT(plain, 0);
    // As typed the second text has 47 characters against 4, far beyond three times the width; read
    // as markup, only the same four letters would be left.
    EXPECT_GT(tagged, plain * 3) << "the tags were read as markup";
}

TEST(ChallengeElements, WaveRingsGrowAndFadeAThirdApart)
{
    const auto rings = challenge_paint::waveRings(0.0);
    ASSERT_EQ(rings.size(), 3);
    EXPECT_DOUBLE_EQ(rings[0].radius, 44);
    EXPECT_DOUBLE_EQ(rings[0].strokeWidth, 2.2);
    EXPECT_DOUBLE_EQ(rings[0].opacity, 0.45);
    // The second ring is a third of the way along: 2.2 - 1.2 / 3 = 1.8.
    EXPECT_NEAR(rings[1].strokeWidth, 2.2 - 1.2 / 3, 1e-9);
    EXPECT_GT(rings[2].radius, rings[1].radius);
    EXPECT_LT(rings[2].opacity, rings[1].opacity);
}

TEST(ChallengeElements, DonutArcsStartAtTheTopWithGapsBetweenSegments)
{
    // With a total of zero there are no shares to work out, so no arc is drawn.
    EXPECT_TRUE(challenge_paint::donutArcs({0, 0, 0}).isEmpty());
    const auto whole = challenge_paint::donutArcs({3, 0, 0});
    ASSERT_EQ(whole.size(), 1);
    EXPECT_DOUBLE_EQ(whole[0].start, -M_PI / 2);
    // A lone segment closes the full circle, with no gap cut from it.
    EXPECT_DOUBLE_EQ(whole[0].span, 2 * M_PI);
    const auto three = challenge_paint::donutArcs({2, 1, 1});
    ASSERT_EQ(three.size(), 3);
    EXPECT_NEAR(three[0].start, -M_PI / 2 + 0.03, 1e-9);
    // Two of four is half the circle, a sweep of pi. Each end gives up 0.03, so the arc starts
    // 0.03 late and spans pi - 0.06.
    EXPECT_NEAR(three[0].span, M_PI - 0.06, 1e-9);
    // The next arc is placed after the first one's full share, -pi/2 + pi = pi/2, and then its own
    // 0.03 gap.
    EXPECT_NEAR(three[1].start, M_PI / 2 + 0.03, 1e-9);
    EXPECT_EQ(three[2].segment, 2);
}

} // namespace challenge_elements_test
