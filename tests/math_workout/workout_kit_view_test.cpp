// The workout UI kit rendered offscreen: formulas typeset by the real TeX
// engine inline with the text around them, service text left plain, the
// elements' tap and dimming rules, the shared sheets' answers, and grabs of
// a gallery at 400 and 1300 px in both themes (under build/…/grabs/math_workout).
#include "../design/qml_support.h"
#include "support/grabs.h"
#include "support/web_engine_setup.h"
#include "utils/math/tex_rendering_service.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The scene most tests here work on. Properties of the root carry data both ways: a test sets
// mathText and busy, and reads taps and chosen. The controls add different amounts to taps (1 for
// the live button, 10 for the bottom bar, 100 for the dropdown), so the sum tells which of them
// acted. In the raw string a double backslash reaches QML as written and becomes one there.
const char *const gallery = R"(
import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    property int taps: 0
    property var chosen: []
    property string mathText: "What is $$\\frac{1}{2}$$ of 10?"
    property bool busy: false
    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        Column {
            id: column
            width: Math.min(root.width - 32, 720)
            x: (root.width - width) / 2
            spacing: 12
            CommonAppBar { width: parent.width; title: "Speed Maths"; subtitle: "Your Speed Maths report" }
            PracticeBox { objectName: "question"; width: parent.width; text: root.mathText }
            PracticeBox { objectName: "serviceText"; width: parent.width; text: "12 + 7 = ?" }
            PracticeBox { width: parent.width; isAnswer: true; placeholder: "Your answer" }
            PracticeBox { width: parent.width; isAnswer: true; text: "19"; placeholder: "Your answer" }
            WorkoutSectionTitle { title: "History"; subtitle: "Your last rounds" }
            WorkoutSegmented {
                objectName: "segmented"
                width: parent.width
                options: ["1 Week", "1 Month", "6 Months", "1 Year"]
                iconOf: function(o) { return o === "1 Week" ? "bolt" : "" }
                selected: "1 Week"
                onChosen: (o) => root.chosen = root.chosen.concat([o])
            }
            WorkoutDifficultyMeter {
                objectName: "meter"
                width: parent.width
                levels: ["Very Easy", "Easy", "Easy-Mod", "Mod", "Mod-Difficult", "Difficult", "Extremely Difficult"]
                selected: "Mod"
                tone: WorkoutColors.tone(AppColors.tintViolet, AppColors.accentViolet)
                onChosen: (level) => root.chosen = root.chosen.concat([level])
            }
            WorkoutDifficultyMeter { objectName: "unknownMeter"; width: parent.width; levels: ["Easy", "Mod"]; selected: "Legendary" }
            WorkoutDifficultyMeter { objectName: "oneMeter"; width: parent.width; levels: ["Only"]; selected: "Only" }
            Row {
                width: parent.width
                spacing: 10
                WorkoutStatTile { width: (parent.width - 20) / 3; label: "Correct"; value: "7"; valueColor: WorkoutColors.green }
                WorkoutStatTile { width: (parent.width - 20) / 3; label: "Wrong"; value: "2"; valueColor: WorkoutColors.red }
                WorkoutStatTile { width: (parent.width - 20) / 3; label: "Skipped"; value: "1" }
            }
            WorkoutScoreHero { objectName: "hero"; width: parent.width; score: "14"; accuracy: "80"; facts: ["10 questions", " ", "Easy", "01:05"] }
            WorkoutScoreHero { objectName: "bareHero"; width: parent.width; score: "0"; accuracy: "50%"; facts: ["", "  "] }
            WorkoutLabel { text: "Your answers" }
            ZvListCard {
                width: parent.width
                Column {
                    width: parent.width
                    WorkoutAnswerRow { objectName: "skippedRow"; question: "$$\\sqrt{81}$$"; correctAnswer: "9"; skipped: true; time: "00:04" }
                    WorkoutAnswerRow { objectName: "rightRow"; question: "12 + 7"; yourAnswer: "19"; correctAnswer: "19"; isCorrect: true; time: "00:02" }
                    WorkoutAnswerRow { objectName: "wrongRow"; question: "9 x 8"; yourAnswer: "63"; correctAnswer: "72"; time: "00:06"; isLast: true; index: 3 }
                }
            }
            SettingsDropdownTile { width: parent.width; label: "Questions"; value: 20; onTap: root.taps += 100 }
            Row {
                spacing: 12
                WorkoutToneBadge { icon: "emoji_events"; tone: WorkoutColors.tone(AppColors.tintViolet, AppColors.accentViolet) }
                WorkoutToneBadge { icon: "bolt"; tone: WorkoutColors.tone(AppColors.tintRed, AppColors.accentRed) }
                WorkoutCategoryImage { path: "images/none.png" }
            }
            WorkoutMessage { width: parent.width; text: "No history yet. Finish a round to see it here."; icon: "history" }
            ActionButton { objectName: "deadButton"; width: parent.width; label: "Start" }
            ActionButton { objectName: "liveButton"; width: parent.width; label: "Start"; glyph: "play_arrow"; tapAction: function() { root.taps += 1 } }
            CommonBottomNavButton { objectName: "bottomBar"; width: parent.width; label: "Submit"; isLoading: root.busy; tapAction: function() { root.taps += 10 } }
        }
    }
}
)";

// Opens the shared sheets from an otherwise empty page. Every callback appends to a list, so a
// sheet that answered twice, or not at all, would change its length.
const char *const sheetHost = R"(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    property var answers: []
    property var picked: []
    function leave() { WorkoutSheets.leave(root, {}, function(a) { root.answers = root.answers.concat([a]) }) }
    function pick(selected) {
        WorkoutSheets.picker(root, "Questions", ["10", "20", "30"], selected,
                             function(item) { root.picked = root.picked.concat([item]) })
    }
}
)";

// Each test opens a scene with open() and finds its items by object name. The theme settings and
// the TeX service are single instances shared by all tests, so they are put into a known state
// around them.
class WorkoutKitView : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Fonts are loaded once, before any window exists, because text is measured with them.
        AppFonts::load();
        TexRenderingService::instance().resetForTesting({}); // the web engine, real timings
    }
    void SetUp() override
    {
        // Reset first, so a theme set elsewhere cannot change the colours and opacities compared
        // here.
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
    }
    void TearDown() override
    {
        // The window goes before the theme is reset, so no live scene has to react to the change.
        w.reset();
        ThemeSettings::instance().reset();
    }
    // The tall default lets the whole gallery be reached without scrolling. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void open(const char *qml, QSize size = QSize(400, 2400))
    {
        w = std::make_unique<QmlWindow>(qml, size);
        ASSERT_TRUE(w->root);
        qml_scene::settle();
    }
    // Gives the first match, or null when there is none, so a test asserts the item before using
    // it where it may be absent.
    QQuickItem *item(const QString &name) const { return w->items(name).value(0); }
    // Searches inside one named element. The names of the kit's parts repeat: three meters each
    // have a workoutMeterEasier, and an answer row holds a formula as well as the question.
    QQuickItem *inside(const QString &owner, const QString &name) const { return findItems(item(owner), name).value(0); }
    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(w->window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(w->window.get(), &release);
        qml_scene::settle();
    }

    // The open scene. Resetting it closes the window, which one test does in the middle of its
    // run.
    std::unique_ptr<QmlWindow> w;
};

} // namespace

TEST_F(WorkoutKitView, AFormulaIsTypesetBetweenItsWordsAndServiceTextStaysPlain)
{
    open(gallery);
    QQuickItem *formula = nullptr;
    // The item is looked up again at every turn, since it may not exist at first. The minute
    // allows for the web engine's own start.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        formula = inside("question", "workoutFormula");
        return formula && formula->property("rendered").toBool() && formula->isVisible();
    }, 60000)) << "the fraction was never typeset";
    // A picture that came back empty would have next to no size even though it counts as rendered.
    EXPECT_GT(formula->width(), 4);
    EXPECT_GT(formula->height(), 4);
    // "What is " [formula] " of 10?" on one line: the formula sits after the
    // words before it and before the words after it.
    QQuickItem *flow = findItems(item("question"), "dynamicMathFlow").value(0);
    ASSERT_TRUE(flow);
    const QList<QQuickItem *> words = flow->childItems();
    // The text is cut into "What ", "is ", the formula and the words after it, and the Repeater
    // that makes them is a child too.
    ASSERT_GE(words.size(), 5);
    // Starts above and left of everything, so a first word at 0, 0 already counts as lying further
    // on.
    QPointF previous(-1, -1);
    for (QQuickItem *word : words) {
        // The Repeater is an item among the words but takes no place in the line.
        if (word->inherits("QQuickRepeater")) continue;
        // Left to right, line by line.
        EXPECT_TRUE(word->y() > previous.y() || (word->y() == previous.y() && word->x() > previous.x()))
            << word->x() << "," << word->y();
        previous = word->position();
    }
    // The words before it push the formula away from the left edge.
    const QPointF at = formula->mapToItem(item("question"), QPointF(0, 0));
    EXPECT_GT(at.x(), 0);

    // Service text: one plain text, nothing asked of the engine.
    QQuickItem *plain = inside("serviceText", "dynamicMathPlain");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->property("text").toString(), "12 + 7 = ?");
    // Without delimiters no formula item is created at all, so there is nothing the engine could
    // be asked for.
    EXPECT_TRUE(findItems(item("serviceText"), "workoutFormula").isEmpty());

    // A formula the engine cannot typeset keeps its source in the line.
    w->root->setProperty("mathText", QStringLiteral("Solve \\(\\frac{1}{\\) now"));
    qml_scene::settle();
    QQuickItem *formula2 = nullptr;
    // Checking the source as well keeps the earlier fraction from passing for the new formula. No
    // longer waiting means that the engine has answered, here with a failure, since the second
    // brace is never closed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        formula2 = inside("question", "workoutFormula");
        return formula2 && formula2->property("tex").toString() == "\\frac{1}{" && !formula2->property("waiting").toBool();
    }, 30000)) << "the engine never answered";
    EXPECT_FALSE(formula2->property("rendered").toBool());
    // The plain source stands beside the formula under the same parent, not inside it.
    QQuickItem *source = findItems(formula2->parentItem(), "dynamicMathSource").value(0);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isVisible());
    // The text belongs to the item held in the property, so it is read one step further down.
    EXPECT_EQ(source->property("item").value<QQuickItem *>()->property("text").toString(), "\\frac{1}{");
}

TEST_F(WorkoutKitView, AScreenClosedBeforeTheEngineHasStartedIsLeftAlone)
{
    TexRenderingService &service = TexRenderingService::instance();
    service.resetForTesting({}); // a fresh engine, not started yet
    ASSERT_FALSE(service.isReady());
    open(gallery);
    // Proves that a formula is really waiting when the window closes; otherwise the test would
    // check nothing.
    ASSERT_TRUE(inside("question", "dynamicMathFormula")) << "the formula waits for the engine";
    // Destroys the waiting formula while its request is still open.
    w.reset();
    // Starts the engine, or joins a start already under way, and gives a future to wait on.
    // Whatever was held back for the closed scene is dealt with during this wait, and must not
    // touch the items that are gone.
    QFuture<void> started = service.ensureStarted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, 60000));
    // Lets events queued at the end of the start run before the test ends.
    qml_scene::settle();
    EXPECT_TRUE(service.isReady());
}

TEST_F(WorkoutKitView, TapsDimmingAndTheMeterFollowTheirRules)
{
    open(gallery);
    // Without an action a button is dimmed and does nothing.
    EXPECT_DOUBLE_EQ(item("deadButton")->opacity(), 0.35);
    qml_scene::click(*w, item("deadButton"));
    EXPECT_EQ(w->root->property("taps").toInt(), 0);
    EXPECT_DOUBLE_EQ(item("liveButton")->opacity(), 1.0);
    qml_scene::click(*w, item("liveButton"));
    EXPECT_EQ(w->root->property("taps").toInt(), 1);
    // Enter held down is one press: its repeats send nothing more.
    item("liveButton")->forceActiveFocus(Qt::TabFocusReason);
    // The first event is the real press and the other two are auto-repeats. Taps goes from 1 to 2;
    // it would reach 4 if each event counted.
    for (bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QCoreApplication::sendEvent(w->window.get(), &press);
    }
    EXPECT_EQ(w->root->property("taps").toInt(), 2);
    // Set back to 1, so that the sums that follow start from the state after the mouse click.
    w->root->setProperty("taps", 1);

    // A busy bottom bar swallows taps and shows its spinner undimmed.
    qml_scene::click(*w, inside("bottomBar", "actionButton"));
    // The bottom bar adds ten: 1 + 10 = 11.
    EXPECT_EQ(w->root->property("taps").toInt(), 11);
    w->root->setProperty("busy", true);
    qml_scene::settle();
    qml_scene::click(*w, inside("bottomBar", "actionButton"));
    // Still 11, so the tap on the busy bar did not get through.
    EXPECT_EQ(w->root->property("taps").toInt(), 11);
    ASSERT_TRUE(inside("bottomBar", "commonBottomNavSpinner"));
    // A button without an action is drawn at 0.35; being busy must not look the same.
    EXPECT_DOUBLE_EQ(inside("bottomBar", "actionButton")->opacity(), 1.0);

    // The selected segment reports again; the meter steps and bars report levels.
    qml_scene::click(*w, inside("segmented", "workoutSegment0"));
    // The scene only records the choices and never writes them back to selected. So each step
    // below starts from "Mod" again: easier gives "Easy-Mod", and harder gives "Mod-Difficult"
    // rather than a return to "Mod".
    qml_scene::click(*w, inside("segmented", "workoutSegment2"));
    qml_scene::click(*w, inside("meter", "workoutMeterEasier"));
    qml_scene::click(*w, inside("meter", "workoutMeterHarder"));
    // Bars count from 0, so bar 3 is "Mod" itself. Like the selected segment, it reports although
    // nothing changes.
    qml_scene::click(*w, inside("meter", "workoutMeterBar3"));
    qml_scene::click(*w, inside("meter", "workoutMeterBar6"));
    EXPECT_EQ(w->root->property("chosen").toStringList(),
              (QStringList{"1 Week", "6 Months", "Easy-Mod", "Mod-Difficult", "Mod", "Extremely Difficult"}));
    // The place counts from 1: "Mod" has index 3 and is shown as level 4.
    EXPECT_EQ(inside("meter", "workoutMeterPlace")->property("text").toString(), "Level 4 of 7");

    // Not a level: the first, with no easier one; one level: no step at all.
    EXPECT_EQ(inside("unknownMeter", "workoutMeterLevel")->property("text").toString(), "Easy");
    EXPECT_FALSE(inside("unknownMeter", "workoutMeterEasier")->isEnabled());
    // "Legendary" falls back to the first of two levels, so one harder level is left.
    EXPECT_TRUE(inside("unknownMeter", "workoutMeterHarder")->isEnabled());
    EXPECT_FALSE(inside("oneMeter", "workoutMeterEasier")->isEnabled());
    EXPECT_FALSE(inside("oneMeter", "workoutMeterHarder")->isEnabled());

    // The hero and the answer rows.
    EXPECT_EQ(inside("hero", "workoutHeroAccuracy")->property("text").toString(), "80%");
    // The blank fact between the others is dropped together with its separator.
    EXPECT_EQ(inside("hero", "workoutHeroFacts")->property("text").toString(),
              QString::fromUtf8("10 questions  \u00B7  Easy  \u00B7  01:05"));
    // An accuracy that already ends in a percent sign gets no second one.
    EXPECT_EQ(inside("bareHero", "workoutHeroAccuracy")->property("text").toString(), "50%");
    // When every fact is blank the line is hidden and not just empty.
    EXPECT_FALSE(inside("bareHero", "workoutHeroFacts")->isVisible());

    // Marks are icon names: a skipped question has its own, whatever the answer would have been.
    EXPECT_EQ(inside("skippedRow", "workoutAnswerMark")->property("text").toString(), "remove");
    EXPECT_TRUE(inside("skippedRow", "workoutAnswerSkipped")->isVisible());
    EXPECT_TRUE(inside("skippedRow", "workoutAnswerCorrect")->isVisible());
    // The colour is the light theme's green, which holds because SetUp put the theme back to its
    // start.
    EXPECT_EQ(inside("skippedRow", "workoutAnswerCorrect")->property("color").value<QColor>(), QColor(0x1E, 0x9E, 0x5A));
    // A right answer is not followed by the correct one, as the two would be the same.
    EXPECT_FALSE(inside("rightRow", "workoutAnswerCorrect")->isVisible());
    EXPECT_EQ(inside("rightRow", "workoutAnswerMark")->property("text").toString(), "check");
    // A wrong answer shows the row's number, here the index 3 set in the gallery, in place of an
    // icon.
    EXPECT_EQ(inside("wrongRow", "workoutAnswerMark")->property("text").toString(), "3");
    EXPECT_TRUE(inside("wrongRow", "workoutAnswerCorrect")->isVisible());
}

TEST_F(WorkoutKitView, SheetsAnswerOnlyWhatWasChosen)
{
    open(sheetHost, QSize(400, 800));
    // Each sheet is gone before the next opens.
    auto gone = [&] { return QTest::qWaitFor([&] { return w->items("workoutSheet").isEmpty(); }, 3000); };
    // Waits for the sheet before to go, opens the next and checks that it is there. An ASSERT in
    // the lambda leaves only the lambda.
    auto openLeave = [&] {
        ASSERT_TRUE(gone());
        // The function is written in QML, so C++ can reach it only by its name.
        QMetaObject::invokeMethod(w->root, "leave");
        qml_scene::settle();
        ASSERT_TRUE(item("workoutSheetClose"));
    };
    // Close button, Escape: keep playing.
    openLeave();
    qml_scene::click(*w, item("workoutSheetClose"));
    openLeave();
    EXPECT_EQ(item("workoutLeaveMessage")->property("text").toString(), "Your progress in this round will be lost.");
    key(Qt::Key_Escape);
    openLeave();
    qml_scene::click(*w, item("workoutKeepPlaying"));
    openLeave();
    qml_scene::click(*w, item("workoutLeaveButton"));
    // The last answer has no further openLeave() to wait for its sheet, so the wait stands here
    // before the list is read.
    ASSERT_TRUE(gone());
    // One answer for each sheet, in order: the close button, Escape and Keep playing give false,
    // and only Leave gives true.
    EXPECT_EQ(w->root->property("answers").toList(), (QVariantList{false, false, false, true}));

    // A selection that is not an item marks no row; a tap picks after closing.
    QMetaObject::invokeMethod(w->root, "pick", Q_ARG(QVariant, QVariant(QStringLiteral("15"))));
    qml_scene::settle();
    // Rows count from 0, so row 1 is "20".
    ASSERT_TRUE(item("workoutPickerRow1"));
    // "15" is not among the three items. The marks exist in the rows but must all be hidden.
    for (QQuickItem *check : w->items("workoutPickerCheck")) EXPECT_FALSE(check->isVisible());
    qml_scene::click(*w, item("workoutPickerRow1"));
    ASSERT_TRUE(gone());
    // The picked item is the row that was tapped, not the selection that was passed in.
    EXPECT_EQ(w->root->property("picked").toStringList(), QStringList{"20"});
    QMetaObject::invokeMethod(w->root, "pick", Q_ARG(QVariant, QVariant(QStringLiteral("20"))));
    qml_scene::settle();
    ASSERT_TRUE(item("workoutPickerRow1"));
    // The mark is looked up inside its row, since the rows use the same name for it.
    EXPECT_TRUE(findItems(item("workoutPickerRow1"), "workoutPickerCheck").value(0)->isVisible());
    EXPECT_FALSE(findItems(item("workoutPickerRow0"), "workoutPickerCheck").value(0)->isVisible());
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone());
    // Escape picks nothing. The sheet had "20" selected, so an answer sent on closing would show
    // as a second "20" in the list.
    EXPECT_EQ(w->root->property("picked").toStringList(), QStringList{"20"});
}

TEST_F(WorkoutKitView, GalleryGrabs)
{
    open(gallery, QSize(400, 2000));
    // Waits for the fraction first, or the pictures would show the line without it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *f = inside("question", "workoutFormula");
        return f && f->property("rendered").toBool();
    }, 60000));
    for (const int width : {400, 1300}) {
        w->window->resize(width, 2000);
        // The root is given its width as well as the window, because the gallery's column is laid
        // out from the root.
        qobject_cast<QQuickItem *>(w->root)->setWidth(width);
        for (const bool dark : {false, true}) {
            // The same window goes through both themes at each width, which makes four pictures.
            // TearDown puts the theme back afterwards.
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            qml_scene::settle();
            QImage shot;
            // A grab can come back empty while the window has nothing to show yet, so it is
            // repeated until there is a picture.
            ASSERT_TRUE(QTest::qWaitFor([&] { shot = w->window->grabWindow(); return !shot.isNull(); }, 20000));
            // The width fills the first place and the theme the second, as in kit_400_dark.
            EXPECT_TRUE(test_grabs::save(shot, QStringLiteral("math_workout"),
                                         QStringLiteral("kit_%1_%2").arg(width).arg(dark ? "dark" : "light")));
        }
    }
}
