// Renders the leaderboard, rank numerals, rings, radar, option lists, exam
// pickers and grid and the tests-mode controls offscreen, narrow and wide, in
// both themes, to <build>/gallery/kit-a-*.png for review.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "../design/qml_support.h"
#include "../network/network_fixture.h"
#include "core/router/app_router.h"
#include "repository/zv_tests_mode_repository.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"
#include "support/coro_wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

namespace {

const char *const page = R"QML(
import QtQuick
import QtQuick.Layouts
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    readonly property bool wide: width > 700
    readonly property real panel: wide ? 350 : 376
    readonly property var people: [
        {rank: 1, name: "Asha Kumari", subtitle: "Delhi", score: "48.5", scoreSuffix: "/50", isMe: false},
        {rank: 2, name: "Rahul Verma", subtitle: "", score: "46", scoreSuffix: "/50", isMe: false},
        {rank: 3, name: "Meena Singh Rathore", subtitle: "Jaipur", score: "45.25", scoreSuffix: "/50", isMe: false},
        {rank: 4, name: "Vikram", subtitle: "Patna", score: "44", scoreSuffix: "pts", isMe: true},
        {rank: 5, name: "Zoya Khan", subtitle: "", score: "41", scoreSuffix: "pts", isMe: false}
    ]
    Flow {
        x: 12; y: 12
        width: root.width - 24
        spacing: 12
        Column {
            width: root.panel; spacing: 12
            ZvLeaderboard {
                width: root.panel
                title: "Top rankers this week"
                entries: root.people
                me: ({rank: "#1,204", score: "31", hint: "Attempt a test to get ranked", lead: "SSC CGL"})
                trailing: Component { ZvDropdown { value: "Weekly"; items: ["Weekly", "Monthly"] } }
            }
            ZvLeaderboard {
                width: root.panel
                flat: true
                title: "Batch leaderboard"
                entries: root.people.slice(0, 2)
            }
            ZvLeaderboard {
                width: root.panel
                title: "Live test ranks"
                entries: []
                emptyText: "No one has attempted yet"
                me: ({rank: "\u2013", score: "\u2013", hint: "Attempt a test to get ranked"})
            }
        }
        Column {
            width: root.panel; spacing: 12
            Rectangle {
                width: root.panel; height: 110; radius: 16
                gradient: Gradient {
                    GradientStop { position: 0; color: "#3B6FD8" }
                    GradientStop { position: 1; color: "#C2185B" }
                }
                Row {
                    x: 14; y: 17; spacing: 14
                    ZvRankNumeral { rank: 1; size: 76 }
                    ZvRankNumeral { rank: 7; size: 76 }
                    ZvRankNumeral { rank: 10; size: 76; frost: 1 }
                }
            }
            Rectangle {
                width: root.panel; height: rings.implicitHeight + 24; radius: 16; color: AppColors.containerColor
                RowLayout {
                    id: rings
                    x: 8; y: 12; width: parent.width - 16
                    RingStat { label: "Accuracy"; value: 1; total: 8; color: "#1E9E5A" }
                    RingStat { label: "Attempted"; value: 150; total: 100; color: "#2E6BCB" }
                    RingStat { label: "Rank"; centerText: "12,345"; percent: 40; color: "#E8A500"; caption: "of 90,210" }
                    RingStat { label: "Streak"; value: 0; color: "#C2185B" }
                }
            }
            Rectangle {
                width: root.panel; height: 220; radius: 16; color: AppColors.containerColor
                RadarRipple { anchors.centerIn: parent; active: false; avatars: RadarAvatars { size: 200 } }
            }
            ZvExamPicker {
                width: root.panel
                items: [{key: "ssc", label: "SSC CGL"}, {key: "chsl", label: "SSC CHSL"}, {key: "rrb", label: "RRB NTPC Graduate"}, {key: "x", label: " "}]
                selectedKey: "chsl"
            }
            ZvExamPicker { width: root.panel; boxed: true; items: [{key: "ssc", label: "SSC CGL"}] }
        }
        Column {
            width: root.panel; spacing: 10
            ZvQuestionOptionList {
                width: root.panel
                count: 4
                feedback: "review"
                selected: 1
                correctIndex: 2
                optionContent: Component { ZvQuestionOptionText { text: ["Mahatma Gandhi", "Jawaharlal Nehru", "B. R. Ambedkar, who chaired the drafting committee", "Sardar Patel"][optionIndex] } }
            }
            ZvExplanationBox {
                width: root.panel
                title: "Solution"
                ZvExplanationText { text: "Dr B. R. Ambedkar chaired the Drafting Committee of the Constituent Assembly." }
            }
            ZvQuestionOptionList {
                width: root.panel
                count: 2
                feedback: "never"
                selected: 0
                selectable: true
                optionContent: Component { ZvQuestionOptionText { text: optionIndex === 0 ? "Picked, correctness hidden" : "Another option" } }
            }
            Rectangle {
                width: root.panel; height: modes.implicitHeight + 20; radius: 16; color: AppColors.containerColor
                Column {
                    id: modes
                    x: 10; y: 10; width: parent.width - 20; spacing: 8
                    Row { spacing: 10
                        Text { text: "Previous Year Papers"; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; anchors.verticalCenter: parent.verticalCenter }
                        ZvTestsModeSwitch { screenKey: "pyq" } }
                    ZvTestsModeChips { screenKey: "pyq"; x: -16 ; width: parent.width + 32 }
                    Row { ZvTestsModeChips { screenKey: "pyq"; inline: true }
                          ZvChoiceChip { label: "All packages"; selected: true } }
                    ZvTestsNewOnly { screenKey: "series"; ZvHeaderPill { label: "My Journey" } }
                }
            }
        }
    }
}
)QML";

// Seven cards, a number that leaves the last row of an even grid unfilled. The delegate looks up
// its row by cardIndex, so itemCount has to match the length of the list. The rows mix a name long
// enough to need wrapping or cutting, missing counts (null) and empty slugs, so that the pictures
// show a card without these as well.
const char *const gridPage = R"QML(
import QtQuick
import Zolvani
Rectangle {
    color: AppColors.surface
    ZvExamGroupGrid {
        x: 12; y: 12; width: parent.width - 24; height: parent.height - 24
        itemCount: 7
        itemDelegate: Component {
            ZvExamGroupCard {
                property int cardIndex: 0
                readonly property var data: [
                    {slug: "ssc-exams", name: "SSC", count: "24 test series"},
                    {slug: "railway-exams", name: "Railway Exams (RRB NTPC, Group D, ALP)", count: "18 test series"},
                    {slug: "state-level-exams", name: "State Level Exams", count: null},
                    {slug: "skills", name: "Skills", count: "3 test series"},
                    {slug: "", name: "Banking", count: "9 test series"},
                    {slug: "", name: "Teaching", count: null},
                    {slug: "", name: "Defence", count: "2 test series"}][cardIndex]
                slug: data.slug; name: data.name; countText: data.count
            }
        }
    }
}
)QML";

// The picker is opened by a function rather than on load, so the test can ask for it once the
// window stands. The page behind it holds a single line of text, which shows how the sheet lies
// over its page.
const char *const sheetPage = R"QML(
import QtQuick
import Zolvani
Rectangle {
    id: root
    color: AppColors.surface
    Text { x: 16; y: 16; text: "Test series"; color: AppColors.textPrimary; font.pixelSize: 18 }
    function ask() { ZvTestsModePicker.show(root, "series", null) }
}
)QML";


// Brings the window to rest before the picture is taken. Handling one event can post another, as
// when a loaded item lays itself out, so the queue is worked through several times. The wait for
// two frames then lets the result be drawn; grabbing sooner could catch a half-built page.
QImage settled(QmlWindow &w)
{
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    test_env::awaitFrames(2);
    return w.window->grabWindow();
}

// Runs each test once per theme: the parameter is true for dark. The theme, the router and the
// mode repository are shared by the whole process, so they are reset on both sides of a test.
class KitAGallery : public network_test::NetworkTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The fonts are loaded before a window exists, so that its texts are measured and drawn
        // with them from the start.
        AppFonts::load();
        appRouter().resetForTest();
        // The reset comes before the two settings below, as it would undo them if it came later.
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true); // still frames
        // Chosen before the test creates its page, so the first frame already has the right
        // colours.
        ThemeSettings::instance().setThemeMode(dark() ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        auto &repo = ZvTestsModeRepository::getInstance();
        repo.resetForTest();
        // Just the "pyq" screen is answered, as one that can switch and stands on its new mode.
        // The other screen key used by the pages, "series", is absent from the reply.
        service.on("GET", "/api/zv-tests/modes",
                   fake_api::Reply::json(QJsonObject{{"state", 200},
                                                     {"data", QJsonObject{{"pyq", QJsonObject{{"canSwitch", true}, {"mode", "new"}}}}}}));
        // The repository is passed as a parameter and not captured: a coroutine keeps its
        // parameters in its own frame, while captures live in the lambda object. The reference
        // stays valid because the repository is a singleton.
        auto load = [](ZvTestsModeRepository &r) -> QCoro::Task<> { co_await r.load(tests_mode::ZvTestsScreen::pyq); };
        // The load is finished before a window is made, so the mode controls are built with the
        // answer in hand and the picture does not depend on when the reply comes.
        test_env::wait(load(repo));
    }
    void TearDown() override
    {
        // The fixture's own parts are put back first and the base class goes last, the reverse of
        // SetUp().
        ZvTestsModeRepository::getInstance().resetForTest();
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    bool dark() const { return GetParam(); }
    // Part of each picture's file name. Without it the dark run would overwrite the pictures of
    // the light one.
    QString suffix() const { return dark() ? QStringLiteral("-dark") : QStringLiteral("-light"); }
};

} // namespace

TEST_P(KitAGallery, Elements)
{
    // The narrow window is much taller because the three columns stand under each other there;
    // side by side they need about half the height.
    for (const auto &[width, height, name] : {std::tuple{400, 2900, "narrow"}, std::tuple{1100, 1500, "wide"}}) {
        QmlWindow w(page, QSize(width, height));
        // Without a root item the page did not load, and the steps after this need one.
        ASSERT_TRUE(w.root);
        const QImage shot = settled(w);
        ASSERT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), QStringLiteral("kit-a-elements-%1").arg(name) + suffix()));
        // Checks that the theme reached the page. The point lies 2 px inside the bottom right
        // corner, where the background shows: at width 400 it is x = 398, and the panels end at 12
        // + 376 = 388. A panel that reached this corner would break the check.
        EXPECT_EQ(QColor(shot.pixel(width - 2, height - 2)).rgb(),
                  dark() ? QColor("#1C1C1F").rgb() : QColor("#FFFFFF").rgb());
        // Two items of this name are expected at both widths, although the page puts mode controls
        // for "pyq" in three places.
        EXPECT_EQ(w.items("zvTestsModeSegment").size(), 2);
    }
}

TEST_P(KitAGallery, ExamGroupGrid)
{
    // The height is the same for both widths, so the narrow picture shows what the grid does with
    // less room across.
    for (const auto &[width, name] : {std::pair{400, "narrow"}, std::pair{1100, "wide"}}) {
        QmlWindow w(gridPage, QSize(width, 800));
        ASSERT_TRUE(w.root);
        const QImage shot = settled(w);
        ASSERT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), QStringLiteral("kit-a-exam-grid-%1").arg(name) + suffix()));
    }
}

TEST_P(KitAGallery, TestsModePicker)
{
    for (const auto &[width, name] : {std::pair{400, "narrow"}, std::pair{1100, "wide"}}) {
        QmlWindow w(sheetPage, QSize(width, 700));
        ASSERT_TRUE(w.root);
        // Called by name, so the function in the page above must keep the name "ask". Whether the
        // call worked shows in the last check, which looks for an option of the opened picker.
        QMetaObject::invokeMethod(w.root, "ask");
        const QImage shot = settled(w);
        // Saved before the option is looked for, so there is a picture to look at even when that
        // check fails.
        ASSERT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), QStringLiteral("kit-a-tests-mode-picker-%1").arg(name) + suffix()));
        EXPECT_FALSE(w.items("zvTestsModeOptionNew").isEmpty());
    }
}

// The function turns the parameter into the last part of the test name, as in
// Themes/KitAGallery.Elements/Dark, where the default would be a bare number. Names must differ
// between the parameters.
INSTANTIATE_TEST_SUITE_P(Themes, KitAGallery, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });
