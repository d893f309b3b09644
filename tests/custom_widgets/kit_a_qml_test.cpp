// The second half of the kit rendered offscreen: the podium and rows of the
// leaderboard, ring statistics, option lists, exam pickers and grids, and the
// tests-mode switch, chips and picker over the loopback service.
#include "../design/qml_support.h"
#include "../network/network_fixture.h"
#include "core/router/app_router.h"
#include "repository/zv_tests_mode_repository.h"
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"
#include "support/coro_wait.h"

#include <gtest/gtest.h>

using tests_mode::ZvTestsScreen;
using M = ZvTestsMode;

namespace {

using qml_scene::click;
using qml_scene::settle;

// Elements may stay in the scene while hidden, so finding one by name does not prove it is shown.
// isVisible() is also false when an ancestor is hidden, which makes this the test of what the user
// sees.
QList<QQuickItem *> visibleItems(const QmlWindow &w, const QString &name)
{
    QList<QQuickItem *> out;
    for (QQuickItem *item : w.items(name))
        if (item->isVisible()) out << item;
    return out;
}

// Left to right (then top to bottom).
QList<QQuickItem *> byPosition(QList<QQuickItem *> items)
{
    // Tops that differ by at most 1 count as one line, and then x decides. An item at (20, 10.6)
    // thus comes before one at (50, 10), although it starts slightly lower.
    std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
        const QPointF pa = a->mapToScene({0, 0}), pb = b->mapToScene({0, 0});
        return pa.y() + 1 < pb.y() || (std::abs(pa.y() - pb.y()) <= 1 && pa.x() < pb.x());
    });
    return items;
}

// Writes the QML source of a board with the given number of entries, and with the user's own line
// if withMe is set. The count must stay within the five names below.
QByteArray leaderboardPage(int count, bool withMe)
{
    QByteArray entries;
    const char *names[] = {"Asha Kumari", "Rahul", "Meena Singh", "Vikram", "Zoya"};
    // Entry 3 becomes rank 4, "Vikram", score 50 - 9 = 41, and is the one marked as the user's
    // own; boards with fewer entries have no such mark. The comma after the last entry is allowed
    // in a JavaScript array.
    for (int i = 0; i < count; ++i)
        entries += QStringLiteral("{rank: %1, name: \"%2\", subtitle: \"\", score: \"%3\", scoreSuffix: \"/50\", isMe: %4},")
                       .arg(i + 1).arg(names[i]).arg(50 - 3 * i).arg(i == 3 ? "true" : "false").toUtf8();
    // The own line is wrapped in parentheses so that QML reads the braces as an object and not as
    // a block of statements.
    return "import QtQuick\nimport Zolvani\nItem {\n ZvLeaderboard { objectName: \"board\"; width: 400; title: \"Top rankers\";"
           " emptyText: \"No one has attempted yet\"; entries: [" + entries + "]; "
           + (withMe ? "me: ({rank: \"#1,204\", score: \"31\", hint: \"Attempt a test to get ranked\", lead: \"This week\"})" : "")
           + " }\n}\n";
}

class KitAQml : public ::testing::Test {
protected:
    // Fonts come before any window, since text widths decide the layout that is measured later.
    // Motion is reduced after the reset, which would otherwise undo it, so that positions are not
    // read halfway through an animation.
    void SetUp() override
    {
        AppFonts::load();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
    }
    // The settings and the router are shared by the whole process. A text scale set in one test
    // would otherwise change the sizes seen by the next.
    void TearDown() override
    {
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
    }
};

} // namespace

TEST_F(KitAQml, PodiumWithOneToFourEntries)
{
    // Names are listed as they stand on the screen, so the runner-up comes first as soon as there
    // are two entries. The last column counts the plain rows under the podium, which begin with
    // the fourth entry.
    const struct { int count; QStringList podium; int rows; } cases[] = {
        {1, {"Asha Kumari"}, 0},
        {2, {"Rahul", "Asha Kumari"}, 0},
        {3, {"Rahul", "Asha Kumari", "Meena Singh"}, 0},
        {4, {"Rahul", "Asha Kumari", "Meena Singh"}, 1},
    };
    for (const auto &c : cases) {
        QmlWindow w(leaderboardPage(c.count, false));
        ASSERT_TRUE(w.root);
        settle();
        QStringList names;
        auto nameItems = visibleItems(w, "zvLeaderboardPodiumName");
        // Sorted by x alone. byPosition() looks at the height first, and the winner's lifted card
        // would then upset the order from left to right.
        std::sort(nameItems.begin(), nameItems.end(), [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x(); });
        for (QQuickItem *n : nameItems) names << n->property("text").toString();
        EXPECT_EQ(names, c.podium) << c.count;
        // Students' names are shown as written, never read as markup.
        for (QQuickItem *n : nameItems) EXPECT_EQ(n->property("textFormat").toInt(), int(Qt::PlainText));
        // Only the winner is crowned and lifted; the cards stand on one line otherwise.
        const auto crowns = visibleItems(w, "zvLeaderboardCrown");
        ASSERT_EQ(crowns.size(), 1);
        auto cards = visibleItems(w, "zvLeaderboardPodiumCard");
        std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x(); });
        // Checked before the cards are indexed below; the sorted list holds the runner-up at 0,
        // the winner at 1 and the third at 2.
        ASSERT_EQ(cards.size(), c.podium.size());
        if (c.count >= 2) {
            const QRectF second = cards[0]->mapRectToScene(cards[0]->boundingRect());
            const QRectF first = cards[1]->mapRectToScene(cards[1]->boundingRect());
            // The winner's card ends 3 above its neighbour, is wider by the podium weights 12 to
            // 11, and is also the taller one.
            EXPECT_NEAR(first.bottom(), second.bottom() - 3, 0.5);
            EXPECT_NEAR(first.width() / second.width(), 12.0 / 11.0, 0.01);
            EXPECT_GT(first.height(), second.height());
        }
        if (c.count >= 3) {
            const QRectF second = cards[0]->mapRectToScene(cards[0]->boundingRect());
            const QRectF third = cards[2]->mapRectToScene(cards[2]->boundingRect());
            EXPECT_NEAR(third.bottom(), second.bottom(), 0.5);
        }
        const auto rows = visibleItems(w, "zvLeaderboardRow");
        EXPECT_EQ(rows.size(), c.rows) << c.count;
        if (!rows.isEmpty()) {
            // The fourth entry is the only row: no rule under it; it is the
            // signed-in user's, so it is tinted.
            EXPECT_EQ(findItems(rows[0], "zvLeaderboardRowName").value(0)->property("text").toString(), "Vikram");
            EXPECT_EQ(findItems(rows[0], "zvLeaderboardRowName").value(0)->property("textFormat").toInt(), int(Qt::PlainText));
            EXPECT_FALSE(findItems(rows[0], "zvLeaderboardRowRule").value(0)->isVisible());
            // The tint follows isMe, which the page sets for this entry, not the position in the
            // list.
            EXPECT_EQ(rows[0]->property("color").value<QColor>(), QColor("#FFF6D8"));
        }
        // The page does give an empty text, so its absence shows that the entries suppress it. The
        // own line is missing because the page was built without one.
        EXPECT_TRUE(visibleItems(w, "zvLeaderboardEmpty").isEmpty());
        EXPECT_TRUE(visibleItems(w, "zvLeaderboardMe").isEmpty());
    }
}

TEST_F(KitAQml, EmptyBoardAndTheOwnLine)
{
    {
        QmlWindow w(leaderboardPage(0, true));
        settle();
        EXPECT_EQ(visibleItems(w, "zvLeaderboardEmpty").value(0)->property("text").toString(), "No one has attempted yet");
        // Looked up with items() and not visibleItems(): the podium exists on an empty board and
        // is merely hidden.
        EXPECT_FALSE(w.items("zvLeaderboardPodium").value(0)->isVisible());
        const auto me = visibleItems(w, "zvLeaderboardMe");
        ASSERT_EQ(me.size(), 1);
        // The own line was given no name, so the fallback "You" has to appear.
        EXPECT_EQ(findItems(me[0], "zvLeaderboardYou").value(0)->property("text").toString(), "You");
        QStringList values;
        // Sorting by place turns the two values into a fixed order, rank before score.
        for (QQuickItem *v : byPosition(findItems(me[0], "zvLeaderboardMeValue"))) values << v->property("text").toString();
        EXPECT_EQ(values, (QStringList{"#1,204", "31"}));
        // The lead comes first in bold and the hint follows the separator. Only the two ends are
        // compared, which leaves the colour in between to the theme.
        const QString hint = findItems(me[0], "zvLeaderboardMeHint").value(0)->property("text").toString();
        EXPECT_TRUE(hint.startsWith("<b>")) << hint.toStdString();
        EXPECT_TRUE(hint.endsWith(" \u00B7 Attempt a test to get ranked")) << hint.toStdString();
    }
    {
        // Without the empty text and the own line: the header alone.
        QmlWindow w("import QtQuick\nimport Zolvani\nItem { ZvLeaderboard { objectName: \"board\"; width: 400; title: \"Top\" } }\n");
        settle();
        EXPECT_TRUE(visibleItems(w, "zvLeaderboardEmpty").isEmpty());
        EXPECT_TRUE(visibleItems(w, "zvLeaderboardMe").isEmpty());
        EXPECT_TRUE(visibleItems(w, "zvLeaderboardPodiumCard").isEmpty());
        EXPECT_FALSE(visibleItems(w, "zvLeaderboardTitle").isEmpty());
    }
}

TEST_F(KitAQml, ScoreSuffixAndRankNumeralIgnoresTextScale)
{
    QmlWindow w(leaderboardPage(4, false));
    settle();
    QStringList suffixes;
    for (QQuickItem *s : visibleItems(w, "zvLeaderboardScoreSuffix")) suffixes << s->property("text").toString();
    EXPECT_TRUE(suffixes.contains("/50"));

    QmlWindow small("import QtQuick\nimport Zolvani\nItem { ZvRankNumeral { rank: 10; size: 76 } }\n");
    settle();
    // The painter is measured at the normal text scale first, to have numbers to compare with
    // after the change.
    const double before = small.items("zvRankNumeralPainter").value(0)->implicitHeight();
    const double widthBefore = small.items("zvRankNumeralPainter").value(0)->implicitWidth();
    // Set before the second window is built, so the numeral is laid out under the doubled scale
    // from the start. It must still come out the same size.
    ThemeSettings::instance().setDeviceTextScale(2.0);
    QmlWindow big("import QtQuick\nimport Zolvani\nItem { ZvRankNumeral { rank: 10; size: 76 } }\n");
    settle();
    EXPECT_DOUBLE_EQ(big.items("zvRankNumeralPainter").value(0)->implicitHeight(), before);
    EXPECT_DOUBLE_EQ(big.items("zvRankNumeralPainter").value(0)->implicitWidth(), widthBefore);
    // Ties the element to the helper: the painter is as wide as the measured digits plus 2, to
    // within 1.
    EXPECT_NEAR(widthBefore, ZvRankNumeral::widthOf(10) + 2, 1.0);
}

TEST_F(KitAQml, RingStatTexts)
{
    QmlWindow w(R"QML(
import QtQuick
import QtQuick.Layouts
import Zolvani
RowLayout {
    width: 400
    RingStat { objectName: "a"; label: "Accuracy"; value: 1; total: 8 }
    RingStat { objectName: "b"; label: "Score"; value: 150; total: 100; caption: "this week" }
    RingStat { objectName: "c"; label: "Rank"; centerText: "12345"; percent: 40 }
}
)QML");
    ASSERT_TRUE(w.root);
    settle();
    // An empty caption in a row means that the caption item must be hidden, not that it shows an
    // empty text.
    struct Expect { const char *name; double percent; QString center; double size; QString caption; };
    // In "a" 1 of 8 is 12.5, so the ring fills to 13 while the centre keeps the value 1. In "b"
    // the ring stops at 100 but the centre still says 150. In "c" the percent is given, the five
    // characters shrink the centre to 11, and without a total there is no caption.
    const Expect cases[] = {
        {"a", 13, "1", 13, "(out of 8)"},
        {"b", 100, "150", 13, "this week"},
        {"c", 40, "12345", 11, ""},
    };
    for (const auto &c : cases) {
        QQuickItem *stat = w.find<QQuickItem>(c.name);
        // Stops here if the name is not found, as the lookups below start from this item.
        ASSERT_TRUE(stat) << c.name;
        EXPECT_DOUBLE_EQ(findItems(stat, "ringStatPainter").value(0)->property("percent").toDouble(), c.percent) << c.name;
        QQuickItem *center = findItems(stat, "ringStatCenter").value(0);
        EXPECT_EQ(center->property("text").toString(), c.center);
        EXPECT_DOUBLE_EQ(center->property("font").value<QFont>().pixelSize(), c.size) << c.name;
        QQuickItem *caption = findItems(stat, "ringStatCaption").value(0);
        EXPECT_EQ(caption->isVisible(), !c.caption.isEmpty()) << c.name;
        if (!c.caption.isEmpty()) EXPECT_EQ(caption->property("text").toString(), c.caption);
        // Three side by side share the row evenly.
        EXPECT_NEAR(stat->width(), 400.0 / 3, 6) << c.name;
    }
}

TEST_F(KitAQml, RadarStillWhenInactive)
{
    QmlWindow w(R"QML(
import QtQuick
import Zolvani
Item { RadarRipple { objectName: "radar"; active: false; avatars: RadarAvatars { size: 200 } } }
)QML");
    settle();
    QQuickItem *radar = w.find<QQuickItem>("radar");
    ASSERT_TRUE(radar);
    // An inactive radar must rest at progress 0, the frame whose ripples stand at 0, R/3 and 2R/3.
    EXPECT_DOUBLE_EQ(radar->property("progress").toDouble(), 0);
    // The radar itself is given no size; it takes the 200 from its avatars.
    EXPECT_DOUBLE_EQ(radar->width(), 200);
    EXPECT_EQ(w.items("radarAvatar").size(), 4);
}

namespace {
// The handler records the pick and then sets selected, on which the feedback depends. It assigns a
// new array made by concat, because a push into the old one would not signal a change of the
// property. With the right answer at 2, a pick of any other option shows a wrong state as well.
const char *const optionsPage = R"QML(
import QtQuick
import Zolvani
Column {
    property var picks: []
    width: 400
    ZvQuestionOptionList {
        objectName: "list"
        count: 4
        feedback: "instant"
        correctIndex: 2
        selectable: true
        optionContent: Component { ZvQuestionOptionText { text: "Option " + optionIndex } }
        onSelect: (index) => { parent.picks = parent.picks.concat([index]); selected = index }
    }
}
)QML";
}

TEST_F(KitAQml, InstantFeedbackTakesOnePick)
{
    QmlWindow w(optionsPage);
    ASSERT_TRUE(w.root);
    settle();
    auto options = byPosition(w.items("zvQuestionOption"));
    ASSERT_EQ(options.size(), 4);
    for (QQuickItem *o : options) EXPECT_TRUE(o->isEnabled());
    // Option 0 is a wrong answer, so one click brings out both the wrong and the correct state.
    click(w, options[0]);
    EXPECT_EQ(w.root->property("picks").toList(), QVariantList{0});
    // Looked up again after the pick, so that the states are read from the items now in the scene.
    options = byPosition(w.items("zvQuestionOption"));
    QStringList states, tags;
    for (QQuickItem *o : options) {
        states << o->property("state_").toString();
        tags << o->property("tag").toString();
        EXPECT_FALSE(o->isEnabled());
    }
    // The same result as the row for instant feedback with pick 0 and answer 2 in the table of
    // stateOf.
    EXPECT_EQ(states, (QStringList{"wrong", "idle", "correct", "idle"}));
    EXPECT_EQ(tags, (QStringList{"Your answer", "", "Correct", ""}));
    // A second click must leave no trace: picks would read [0, 1] if the list still took it.
    click(w, options[1]);
    EXPECT_EQ(w.root->property("picks").toList(), QVariantList{0});
}

TEST_F(KitAQml, OptionsByKeyboard)
{
    QmlWindow w(optionsPage);
    // Key events and active focus need an active window, and settle() gives the activation time to
    // arrive.
    w.window->requestActivate();
    settle();
    // The first Tab reaches option 0, the second option 1.
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    settle();
    const auto options = byPosition(w.items("zvQuestionOption"));
    EXPECT_TRUE(options[1]->hasActiveFocus());
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    settle();
    // Return works as a tap does and reports the index of the focused option once.
    EXPECT_EQ(w.root->property("picks").toList(), QVariantList{1});
}

TEST_F(KitAQml, ExamPickerSelectionTapsAndKeys)
{
    // The "All" entry reports null, which the page turns into "all" so that it differs from
    // "none", the state before any pick. The second label is blank on purpose, to bring out the
    // "?" mark.
    QmlWindow w(R"QML(
import QtQuick
import Zolvani
Item {
    property var picked: "none"
    width: 400
    ZvExamPicker {
        objectName: "picker"
        width: 400
        items: [{key: "ssc", label: "SSC CGL"}, {key: "rail", label: "  "}]
        selectedKey: "nothing-like-it"
        onSelect: (key) => parent.picked = key === null ? "all" : key
    }
}
)QML");
    ASSERT_TRUE(w.root);
    settle();
    const auto emblems = byPosition(w.items("zvExamEmblem"));
    // Two items and the "All" entry in front of them, which the picker adds by itself.
    ASSERT_EQ(emblems.size(), 3);
    // A key that matches nothing selects nothing, not even "All".
    for (QQuickItem *e : emblems) EXPECT_FALSE(e->property("selected").toBool());
    QStringList labels, marks;
    for (QQuickItem *e : emblems) labels << findItems(e, "zvExamEmblemLabel").value(0)->property("text").toString();
    EXPECT_EQ(labels, (QStringList{"All", "SSC CGL", "  "}));
    // Three emblems but two marks: the "All" entry shows no letter.
    for (QQuickItem *m : visibleItems(w, "zvExamEmblemMark")) marks << m->property("text").toString();
    EXPECT_EQ(marks, (QStringList{"S", "?"}));
    // Few entries sit in the middle.
    const QRectF first = emblems[0]->mapRectToScene(emblems[0]->boundingRect());
    const QRectF last = emblems[2]->mapRectToScene(emblems[2]->boundingRect());
    // The space left of the first emblem equals the space right of the last one within the width
    // of 400.
    EXPECT_NEAR(first.left() - 0, 400 - last.right(), 1.0);

    // Tapping reports the key and nothing more; the page does not set selectedKey in its handler.
    click(w, emblems[1]);
    EXPECT_EQ(w.root->property("picked").toString(), "ssc");
    click(w, emblems[0]);
    EXPECT_EQ(w.root->property("picked").toString(), "all");

    w.window->requestActivate();
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    // The third Tab lands on "rail", after "All" and "ssc". Key_Enter is the key on the number
    // pad, a different code from Key_Return, and must work as well.
    QTest::keyClick(w.window.get(), Qt::Key_Enter);
    settle();
    EXPECT_EQ(w.root->property("picked").toString(), "rail");

    // Without items the "All" entry stands selected when nothing is chosen.
    QmlWindow empty("import QtQuick\nimport Zolvani\nItem { ZvExamPicker { width: 400; boxed: true } }\n");
    settle();
    // With no items the picker still has its "All" entry, and an absent selectedKey matches the
    // absent key of that entry.
    ASSERT_EQ(empty.items("zvExamEmblem").size(), 1);
    EXPECT_TRUE(empty.items("zvExamEmblem").value(0)->property("selected").toBool());
    // The boxed form marks the selected emblem with a check.
    EXPECT_TRUE(visibleItems(empty, "zvExamEmblemCheck").size() == 1);
}

TEST_F(KitAQml, ExamGroupGridColumnsRowsAndHeights)
{
    // The grid has to fill in cardIndex for each card; left at 0, no card would get the long name.
    // That name makes card 1 the one that sets the height of the first row, and its null countText
    // must hide the count.
    const QByteArray page = R"QML(
import QtQuick
import Zolvani
ZvExamGroupGrid {
    objectName: "grid"
    itemCount: 5
    itemDelegate: Component {
        ZvExamGroupCard {
            property int cardIndex: 0
            objectName: "card"
            slug: ""
            name: cardIndex === 1 ? "Staff Selection Commission Combined Graduate Level with a long name" : "SSC " + cardIndex
            countText: cardIndex === 0 ? "12 test series" : null
        }
    }
}
)QML";
    // Five cards make 3 rows in two columns, 2 rows in three and a single row in five.
    const struct { int width; int columns; int rows; } cases[] = {{400, 2, 3}, {560, 3, 2}, {1100, 5, 1}};
    for (const auto &c : cases) {
        // The window's width is what the grid has to work with, so a new window is made for each
        // case.
        QmlWindow w(page, QSize(c.width, 700));
        ASSERT_TRUE(w.root);
        settle();
        EXPECT_EQ(w.root->property("columns").toInt(), c.columns) << c.width;
        EXPECT_EQ(w.items("zvExamGroupRow").size(), c.rows) << c.width;
        const auto cards = byPosition(w.items("card"));
        ASSERT_EQ(cards.size(), 5) << c.width;
        // Equal widths, also in a short last row; every card of a row as tall as its tallest.
        const double cellWidth = (c.width - (c.columns - 1) * 12.0) / c.columns;
        for (QQuickItem *card : cards) {
            EXPECT_NEAR(card->width(), cellWidth, 0.5) << c.width;
            EXPECT_GE(card->height(), 132) << c.width;
        }
        // With at least two columns, cards 0 and 1 always share the first row, so the short name
        // must stretch to the height of the long one.
        EXPECT_DOUBLE_EQ(cards[0]->height(), cards[1]->height()) << c.width;
        // The long name must fit: the card may not be lower than its content asks for.
        EXPECT_GT(cards[1]->height(), cards[1]->implicitHeight() - 0.5);
        EXPECT_FALSE(findItems(cards[1], "zvExamGroupCardCount").value(0)->isVisible());
    }
}

namespace {

class KitATestsMode : public network_test::NetworkTest {
protected:
    // The base class goes first, as the answers are registered with its service. The PUT answer is
    // the same for all tests here, while the GET answer is left to each test.
    void SetUp() override
    {
        NetworkTest::SetUp();
        AppFonts::load();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
        repo().resetForTest();
        service.on("PUT", "/api/zv-tests/modes", fake_api::Reply::json(QJsonObject{{"state", 200}}));
    }
    // settle() lets pending work run out while the repository and the service still exist. The
    // base is torn down last, the reverse of SetUp.
    void TearDown() override
    {
        settle();
        repo().resetForTest();
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    static ZvTestsModeRepository &repo() { return ZvTestsModeRepository::getInstance(); }
    // Registers what the service answers to GET and reads it at once, so the repository is up to
    // date when this returns.
    void serve(const QJsonObject &data)
    {
        service.on("GET", "/api/zv-tests/modes", fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", data}}));
        test_env_load();
    }
    void test_env_load()
    {
        // The repository is handed over as a parameter, which is kept in the coroutine's frame; a
        // capture would live in the lambda object instead. Loading for series is enough for the
        // tests of pyq too, since one answer carries the entries of all screens.
        auto run = [](ZvTestsModeRepository &r) -> QCoro::Task<> { co_await r.load(ZvTestsScreen::series); };
        test_env::wait(run(repo()));
    }
    // Reading and storing use the same path, so the requests have to be told apart by method.
    int puts() const
    {
        int n = 0;
        for (const auto &r : service.requestsTo("/api/zv-tests/modes")) n += r.method == "PUT";
        return n;
    }
};

// The page starts at "pending", which means that no callback has come; "nothing" means one came
// without a mode. ask() opens the picker directly, while resolve() opens it only if the mode is
// not known yet. The two New-only blocks belong to different screens, so one can hide while the
// other stays.
const char *const modesPage = R"QML(
import QtQuick
import Zolvani
Column {
    id: page
    property var resolved: "pending"
    width: 400
    ZvTestsModeSwitch { objectName: "switch"; screenKey: "pyq" }
    ZvTestsModeChips { objectName: "chips"; screenKey: "pyq" }
    ZvTestsModeChips { objectName: "inlineChips"; screenKey: "pyq"; inline: true }
    ZvTestsNewOnly { objectName: "newOnly"; screenKey: "pyq"; Rectangle { width: 80; height: 20; color: "red" } }
    ZvTestsNewOnly { objectName: "newOnlyChapter"; screenKey: "chapter"; Rectangle { width: 80; height: 20 } }
    function ask() { ZvTestsModePicker.show(page, "pyq", function(mode) { page.resolved = mode === undefined ? "nothing" : mode }) }
    function resolve() { ZvTestsModePicker.resolve(page, function(mode) { page.resolved = mode === undefined ? "nothing" : mode }) }
}
)QML";

} // namespace

TEST_F(KitATestsMode, SwitchAndChipsFollowTheStore)
{
    // The page is built before anything is loaded, so the checks below show that the elements
    // follow later changes of the store and do not just read it once.
    QmlWindow w(modesPage);
    ASSERT_TRUE(w.root);
    settle();
    // Nothing known: no switch, no chips, the New-only content shows.
    EXPECT_FALSE(w.find<QQuickItem>("switch")->isVisible());
    EXPECT_FALSE(w.find<QQuickItem>("chips")->isVisible());
    EXPECT_TRUE(w.find<QQuickItem>("newOnly")->isVisible());

    // Switchable but not chosen yet: still nothing to switch.
    serve({{"pyq", QJsonObject{{"canSwitch", true}}}});
    settle();
    EXPECT_FALSE(w.find<QQuickItem>("switch")->isVisible());

    // Forgets the first answer, so that the next load starts from nothing known.
    repo().resetForTest();
    serve({{"pyq", QJsonObject{{"canSwitch", true}, {"mode", "old"}}}});
    settle();
    EXPECT_TRUE(w.find<QQuickItem>("switch")->isVisible());
    EXPECT_DOUBLE_EQ(w.find<QQuickItem>("switch")->height(), 32);
    // Old tests are chosen for pyq, so its New-only block goes. The chapter screen has no entry in
    // the answer and keeps showing the new tests.
    EXPECT_FALSE(w.find<QQuickItem>("newOnly")->isVisible());
    EXPECT_TRUE(w.find<QQuickItem>("newOnlyChapter")->isVisible());
    // The divider belongs to the inline form and must not appear in the other one.
    EXPECT_TRUE(findItems(w.find<QQuickItem>("inlineChips"), "zvTestsModeChipsDivider").value(0)->isVisible());
    EXPECT_FALSE(findItems(w.find<QQuickItem>("chips"), "zvTestsModeChipsDivider").value(0)->isVisible());

    auto segments = byPosition(w.items("zvTestsModeSegment"));
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0]->property("label").toString(), "Old");
    EXPECT_TRUE(segments[0]->property("selected").toBool());

    // The current one again: no call.
    click(w, segments[0]);
    // Choosing the mode that already holds must cost no request.
    EXPECT_EQ(puts(), 0);
    // The other one: stored at once, shown by every element, sent.
    click(w, segments[1]);
    // Read right after the click, without waiting for the PUT: the store changes first and the
    // request follows.
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::pyq), (ZvTestsScreenMode{true, M::fresh}));
    segments = byPosition(w.items("zvTestsModeSegment"));
    EXPECT_TRUE(segments[1]->property("selected").toBool());
    const auto chips = byPosition(findItems(w.find<QQuickItem>("chips"), "zvTestsModeChip"));
    ASSERT_EQ(chips.size(), 2);
    EXPECT_TRUE(chips[1]->property("selected").toBool());
    EXPECT_TRUE(w.find<QQuickItem>("newOnly")->isVisible());
    // The request goes out asynchronously, so up to 50 rounds are allowed for it. The check after
    // the loop then wants exactly one.
    for (int i = 0; i < 50 && puts() == 0; ++i) settle();
    EXPECT_EQ(puts(), 1);

    // A chip works like a segment, also by keyboard.
    w.window->requestActivate();
    // Chip 0 is "Old" while the mode is now new, so Return on it really changes something.
    chips[0]->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::pyq).mode, M::old);
}

TEST_F(KitATestsMode, ResolveAsksWithThePickerSheet)
{
    // Registered without serve(), so nothing is loaded yet and resolve() has to fetch the modes
    // itself. The entry may switch but has no mode, the one case in which the user is asked.
    service.on("GET", "/api/zv-tests/modes",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"series", QJsonObject{{"canSwitch", true}}}}}}));
    QmlWindow w(modesPage);
    ASSERT_TRUE(w.root);
    QMetaObject::invokeMethod(w.root, "resolve");
    // The sheet can open only after the answer has arrived, so the loop waits for its first
    // option, at most 50 rounds.
    for (int i = 0; i < 50 && w.items("zvTestsModeOptionOld").isEmpty(); ++i) settle();
    ASSERT_FALSE(w.items("zvTestsModeOptionOld").isEmpty());
    EXPECT_EQ(w.items("zvSheetTitle").value(0)->property("text").toString(), "Which Test Series do you want to see?");
    // The close button exists but is hidden, as the question has to be answered.
    EXPECT_FALSE(w.items("zvSheetClose").value(0)->isVisible());
    EXPECT_EQ(findItems(w.items("zvTestsModeOptionOld").value(0), "zvTestsModeOptionTitle").value(0)->property("text").toString(),
              "Old Test Series");
    // Neither the scrim nor Escape ends it.
    QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(200, 10));
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(w.items("zvTestsModeOptionOld").isEmpty());
    // Still "pending": the callback has not run, not even with an undefined mode.
    EXPECT_EQ(w.root->property("resolved").toString(), "pending");

    click(w, w.items("zvTestsModeOptionOld").value(0));
    for (int i = 0; i < 20 && w.root->property("resolved").toString() == "pending"; ++i) settle();
    EXPECT_EQ(w.root->property("resolved").toString(), "old");
    // On this path the answer is also stored, under series and with the right to switch kept.
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::series), (ZvTestsScreenMode{true, M::old}));
    EXPECT_TRUE(w.items("zvTestsModeOptionOld").isEmpty());

    // Known now: no sheet the second time.
    w.root->setProperty("resolved", "pending");
    QMetaObject::invokeMethod(w.root, "resolve");
    for (int i = 0; i < 20 && w.root->property("resolved").toString() == "pending"; ++i) settle();
    EXPECT_EQ(w.root->property("resolved").toString(), "old");
    EXPECT_TRUE(w.items("zvTestsModeOptionOld").isEmpty());
}

TEST_F(KitATestsMode, PickerAnswersByKeyboardAndStoresNothingItself)
{
    QmlWindow w(modesPage);
    ASSERT_TRUE(w.root);
    w.window->requestActivate();
    // Opens the picker without resolve(), so no modes are loaded and none are needed.
    QMetaObject::invokeMethod(w.root, "ask");
    settle();
    // The title names the screen it was opened for, here pyq.
    EXPECT_EQ(w.items("zvSheetTitle").value(0)->property("text").toString(), "Which Previous Year Papers do you want to see?");
    // The keyboard is on the first answer as the sheet opens; Tab takes it on.
    EXPECT_TRUE(w.items("zvTestsModeOptionOld").value(0)->hasActiveFocus());
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(w.items("zvTestsModeOptionNew").value(0)->hasActiveFocus());
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    settle();
    // The answer reaches the callback as the stored key "new", not as the name of the enum value.
    EXPECT_EQ(w.root->property("resolved").toString(), "new");
    EXPECT_TRUE(w.items("zvTestsModeOptionNew").isEmpty());
    // The caller stores the answer; the picker itself sent nothing.
    EXPECT_EQ(puts(), 0);
    // Compares the whole entry, so the right to switch must be untouched as well as the mode.
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::pyq), ZvTestsScreenMode::fallback());
}
