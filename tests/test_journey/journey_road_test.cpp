// The journeys in the whole program against the sample service: the list,
// a package's journey opened from its card, and a practice journey; what
// reloads on return; the charts pointed at. Grabs of every page at 400,
// 640, 1000 and 1300 px, light and dark, under build/…/grabs/test_journey.
#include "core/router/app_router.gr.h"
#include "screens/test_journey/journey_chart_item.h"
#include "screens/test_journey/journey_exam_picker.h"
#include "screens/test_journey/journey_page_state.h"
#include "support/markup_probe.h"
#include "support/asked_so_far.h"
#include "support/program_fixture.h"
#include "utils/toast/toast_controller.h"

#include "core/router/screen_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTemporaryDir>

namespace journey_road_test {

// These paths serve both to script replies and to count requests. packagePath names the package
// whose card, journeyCard_pkg-ssc-cgl, the tests tap, so the two must change together.
const QString listPath = QStringLiteral("/api/test-journeys");
const QString packagePath = QStringLiteral("/api/practice-journey/package/pkg-ssc-cgl");
const QString practicePath = QStringLiteral("/api/practice-journey");

// The tests on this fixture each store a session, start the program, wait for MainRouteNew and
// then push a page. From there they read the page's JourneyPageState for values and find items by
// object name for taps and geometry.
class JourneyRoad : public program_fixture::ProgramTest {
protected:
    // The screen registry and the theme settings are singletons that outlive a test. The page
    // registered by pushOtherPage and a theme other than light would otherwise reach the next test
    // in the same process. This runs after each test, also after those that never opened the other
    // page.
    void TearDown() override
    {
        ScreenRegistry::instance().unregisterScreen(QStringLiteral("JourneyRoadOtherPage"));
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
    }
    int requests(const QString &path) const { return int(service.requestsTo(path).size()); }
    // Returns a condition to be polled by waitUntil or tapUntil and checks nothing by itself. It
    // keeps the pointer and not a copy of the text, so the route name must outlive it, as a string
    // literal does.
    static std::function<bool()> on(const char *route)
    {
        return [route] { return appRouter().currentRouteName() == QLatin1String(route); };
    }
    // Searches the page on top by object name and type. No page, no such name and a name on
    // another type all give nullptr, so callers assert the result before using it. With two
    // journeys stacked, the upper one is found.
    JourneyPageState *state(const char *name) const
    {
        return currentPage() ? currentPage()->findChild<JourneyPageState *>(QString::fromLatin1(name)) : nullptr;
    }
    // A page of another feature, opened over the page on top and closed.
    void pushOtherPage()
    {
        QFile other(folder.filePath(QStringLiteral("OtherPage.qml")));
        // An ASSERT here leaves this helper alone and not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("import QtQuick\nRectangle { color: \"white\" }\n");
        // Closing writes out what is still buffered; the page is loaded from this file by its URL,
        // so it must be complete before the push.
        other.close();
        ScreenRegistry::instance().registerScreen(QStringLiteral("JourneyRoadOtherPage"), QUrl::fromLocalFile(other.fileName()));
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("JourneyRoadOtherPage"), {}));
        // The other page must really be on top before it is popped, else the page below would have
        // nothing to return from and its reload would not be put to the test.
        ASSERT_TRUE(waitUntil(on("JourneyRoadOtherPage")));
        ASSERT_TRUE(appRouter().maybePop());
    }
    // The shown items inside `card` whose box reaches past its sides.
    static QStringList outside(QQuickItem *card)
    {
        QStringList found;
        // A std::function rather than auto, because the lambda calls itself by name to go down the
        // tree.
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                // A hidden or fully transparent item is skipped with all it contains, since the
                // walk does not go below it.
                if (!child->isVisible() || child->opacity() == 0) continue;
                const QRectF box = child->mapRectToItem(card, QRectF(0, 0, child->width(), child->height()));
                // The box is in the card's coordinates, with half a pixel allowed for rounding: in
                // a card 280 wide a right edge at 280.4 passes and one at 281 is reported. Items
                // without width are not reported themselves, but their children are still visited.
                // Heights are not looked at.
                if (box.width() > 0 && (box.left() < -0.5 || box.right() > card->width() + 0.5))
                    found << QStringLiteral("%1 \"%2\" %3..%4")
                                 .arg(QString::fromLatin1(child->metaObject()->className()), child->property("text").toString())
                                 .arg(box.left())
                                 .arg(box.right());
                walk(child);
            }
        };
        walk(card);
        return found;
    }
    // Holds the QML file of the other page; the folder is removed with the fixture object, which
    // GoogleTest makes anew for each test.
    QTemporaryDir folder;
};

// One long walk through the program, where later steps rest on earlier ones: the comparison
// switched on in the package's journey is what the reload must keep, and the exam applied in the
// sheet is what the dialog must leave alone.
TEST_F(JourneyRoad, TheListAPackagesJourneyAndAPracticeJourney)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    ASSERT_TRUE(appRouter().push(TestJourneysRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
    JourneyPageState *list = state("testJourneysState");
    ASSERT_NE(list, nullptr);
    // The list and the mentor's note come from two requests and may arrive in either order, so the
    // status alone does not mean the note is there. The grabs below need both.
    ASSERT_TRUE(waitUntil([&] { return list->status() == 2 && !list->note().isEmpty(); }));
    EXPECT_EQ(list->subtitle(), "All exams · ZV Tests");
    EXPECT_EQ(list->summary().value("headline").toString(), "3 series across 3 exams");
    EXPECT_EQ(list->boards().size(), 3) << "All, SSC and Railways";
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("01_list"), {400, 640, 1000, 1300});

    // The Railways chip narrows the list and the subtitle.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeysBoard_rrb")), [&] { return list->cards().size() == 1; }));
    EXPECT_EQ(list->subtitle(), "Railways · ZV Tests");
    // All three cards have to be back before the next step, which taps the card of an SSC package.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeysBoard_all")), [&] { return list->cards().size() == 3; }));

    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCard_pkg-ssc-cgl")), on("TestJourneyRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    JourneyPageState *series = state("testJourneyState");
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(waitUntil([&] { return series->hasTests(); }));
    EXPECT_EQ(series->title(), "Your SSC CGL journey");
    EXPECT_EQ(series->doubledNote(),
              "ⓘ 1 paper is in more than one package — counted once, using your latest attempt.");
    // Opening the page cost one request. The count of 2 after the other page closes is measured
    // against this.
    EXPECT_EQ(requests(packagePath), 1);
    EXPECT_EQ(series->sectionCard().value("rows").toList().size(), 4);
    ASSERT_FALSE(series->topicCard().isEmpty());
    EXPECT_EQ(series->topicCard().value("subjects").toList().size(), 2);
    EXPECT_EQ(series->questionCard().value("caption").toString(), "accuracy");
    EXPECT_EQ(series->timeCard().value("rows").toList().size(), 3);
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("02_series"), {400, 640, 1000, 1300});

    // Pointing at an attempt shows its tooltip; a tap selects it.
    auto *chart = qobject_cast<JourneyChartItem *>(find(QStringLiteral("journeyChart")));
    ASSERT_NE(chart, nullptr);
    // A chart that has not been laid out has no height, and a click at its middle would then land
    // on its edge.
    ASSERT_GT(chart->height(), 0);
    chart->pointAt(chart->width() / 2);
    ASSERT_FALSE(chart->tooltip().isEmpty());
    // The test mouse takes a position in the window, so the chart's middle is mapped to the scene
    // first. Which attempt lies nearest depends on the sample, which is why the label is checked
    // by its start, "Test ", and not by a number.
    const QPointF middle = chart->mapToScene(QPointF(chart->width() / 2, chart->height() / 2));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, middle.toPoint());
    ASSERT_TRUE(waitUntil([&] { return series->selectionLabel().startsWith("Test "); }));
    // One tap on Topper has to reach every part that compares. The hero's list is the sign that
    // the tap took, and the question, time and section cards are then read for the same
    // comparison.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCompare_Topper")), [&] { return !series->hero().value("compares").toList().isEmpty(); }));
    EXPECT_EQ(series->questionCard().value("compare").toMap().value("title").toString(), "Accuracy · you vs topper");
    EXPECT_EQ(series->timeCard().value("compare").toMap().value("title").toString(),
              "Seconds per question · you vs topper (lower is faster)");
    EXPECT_EQ(series->sectionCard().value("compareKey").toStringList(), QStringList{"Topper"});
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("03_series_pointed"), {400, 1300});

    // A page closing above the journey reloads it, keeping the reader's view.
    ASSERT_NO_FATAL_FAILURE(pushOtherPage());
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    // The reload starts by itself when the page above closes, so the second request is waited for.
    // The comparison still being there afterwards shows that new data did not reset what the
    // reader had chosen.
    ASSERT_TRUE(waitUntil([&] { return requests(packagePath) == 2; }));
    EXPECT_FALSE(series->hero().value("compares").toList().isEmpty());

    // Back on the list: it does not reload by itself.
    const int listLoads = requests(listPath);
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
    // To show that something did not happen, the count must not be taken too soon: read right
    // after the pop, it could match while a reload was still on its way to the service.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(listPath), listLoads);

    ASSERT_TRUE(appRouter().push(PracticeJourneyRoute({.kind = JourneyScreenKind::testSeries, .board = QString("ssc")})));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeJourneyRoute")));
    JourneyPageState *practice = state("practiceJourneyState");
    ASSERT_NE(practice, nullptr);
    ASSERT_TRUE(waitUntil([&] { return practice->hasTests(); }));
    EXPECT_EQ(practice->title(), "Your Test Series journey");
    // The kind travels as its screen key and the board beside it, in this order; the whole query
    // is compared, so an extra item would fail too.
    EXPECT_EQ(service.requestsTo(practicePath).last().query.query(), "screen=test-series&board=ssc");
    EXPECT_TRUE(practice->hero().value("hint").toString().startsWith("Each point is your average for that"));
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("04_practice_trend"), {400, 640, 1000, 1300});

    // Text at six times its size in a 320 px window leaves the trend plot no
    // width: the chart draws its empty frame, and pointing finds nothing.
    auto *trend = qobject_cast<JourneyChartItem *>(find(QStringLiteral("journeyChart")));
    ASSERT_NE(trend, nullptr);
    ThemeSettings::instance().setDeviceTextScale(6);
    view->resize(320, 820);
    // The new scale and the new width reach the chart on their own time. Pointing before both are
    // in would test the old layout, which still has room for a plot.
    ASSERT_TRUE(waitUntil([&] { return std::abs(trend->textScale() - 6) < 1e-9 && trend->width() < 300; }));
    trend->pointAt(trend->width() / 2);
    EXPECT_EQ(trend->pointedIndex(), -1);
    // With no width left for the plot, a division by that width would give an infinite or
    // undefined height, and the layout around the chart would take it over.
    EXPECT_TRUE(std::isfinite(trend->wantedHeight()));
    EXPECT_TRUE(trend->tooltip().isEmpty());
    // The hero card wraps or shrinks what it holds at that size; nothing
    // sticks out of it.
    QQuickItem *hero = find(QStringLiteral("journeyHeroCard"));
    ASSERT_NE(hero, nullptr);
    // The width must have followed the 320 px window before the overflow is measured, or the card
    // would be judged at its old size.
    ASSERT_TRUE(waitUntil([&] { return hero->width() < 300; }));
    EXPECT_TRUE(outside(hero).isEmpty()) << hero->width() << " wide:\n" << outside(hero).join(QStringLiteral("\n")).toStdString();
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("05_trend_scale6_320"));
    // The text scale belongs to a singleton, and the picker's steps below are meant for normal
    // text, so it goes back to 1 here.
    ThemeSettings::instance().setDeviceTextScale(1);

    // The exam picker: a sheet below 600 px, a dialog from 600 px.
    EXPECT_EQ(practice->examCaption(), "All exams");
    // 599 is the last width that gets the sheet, and 600 further down the first that gets the
    // dialog, so the two sizes hold the switch from both sides.
    view->resize(599, 820);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyExamCaption")),
                         [&] { return find(QStringLiteral("journeyExamPicker"), view->contentItem(), 100); }));
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("journeyExamDialogFrame")), nullptr);
    auto *picker = find(QStringLiteral("journeyExamPicker"), view->contentItem())->findChild<JourneyExamPickerState *>();
    ASSERT_NE(picker, nullptr);
    // Reads the tick of each row: 2 is ticked, 1 is mixed and 0 is unticked. The header in second
    // place reports 0 in both lists below, as it has no tick of its own.
    const auto states = [&] {
        QList<int> all;
        for (const QVariant &row : picker->rows()) all << row.toMap().value("state").toInt();
        return all;
    };
    // All exams, the SSC header, All SSC, CGL, CHSL: every exam ticked.
    EXPECT_EQ(states(), (QList<int>{2, 0, 2, 2, 2}));
    picker->toggle(4);
    EXPECT_EQ(states(), (QList<int>{1, 0, 1, 2, 0})) << "unticking one exam leaves its group and all exams mixed";
    // Starting from the mixed state, the first toggle ticks every exam and the second unticks them
    // all. With nothing chosen the picker refuses to apply and its button says why.
    picker->toggle(0);
    picker->toggle(0);
    EXPECT_FALSE(picker->canApply());
    EXPECT_EQ(picker->applyLabel(), "Select at least one exam");
    // Row 3 is CGL, now the one exam ticked; applying it is what turns the page's caption into
    // "SSC CGL".
    picker->toggle(3);
    EXPECT_TRUE(picker->applyLabel().startsWith("Show journey · "));
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("06_exam_sheet"));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyExamApply"), view->contentItem()),
                         [&] { return practice->examCaption() == "SSC CGL"; }));
    view->resize(600, 820);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyExamCaption")),
                         [&] { return find(QStringLiteral("journeyExamDialogFrame"), view->contentItem(), 100); }));
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("07_exam_dialog"));
    // Escape leaves the dialog without applying, so the caption must still be the one the sheet
    // set.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("journeyExamPicker")); }));
    EXPECT_EQ(practice->examCaption(), "SSC CGL") << "closing changes nothing";
}

// The package has no attempts, so its journey shows the empty page with its start button. The test
// first makes refreshes fail under that page, then follows the button in both ways the journey can
// be opened.
TEST_F(JourneyRoad, AnEmptyJourneyAndAFailedRefresh)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(TestJourneyRoute({.packageId = "pkg-ssc-chsl", .packageName = "SSC CHSL Mock Series"})));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    JourneyPageState *journey = state("testJourneyState");
    ASSERT_NE(journey, nullptr);
    // The first load has to succeed before the route is given a 500 reply. Then the failure meets
    // a journey that is already shown, which is the case that ends in a toast and not in an error
    // page.
    ASSERT_TRUE(waitUntil([&] { return journey->emptyJourney(); }));
    EXPECT_EQ(journey->empty().value("footer").toString(), "0 of 12 tests done");
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("05_empty"), {400, 1300});

    // Each failed refresh shows one toast; the journey stays.
    service.on("GET", "/api/practice-journey/package/pkg-ssc-chsl", fake_api::Reply::status(500));
    // Counts the toasts by their text, adding 1 for each match, so toasts from other parts of the
    // program do not disturb the comparison with `before`.
    const auto toasts = [] {
        int n = 0;
        for (const auto &entry : ToastController::instance().entries()) n += entry.message == "Couldn't refresh your journey.";
        return n;
    };
    const int before = toasts();
    journey->reload();
    ASSERT_TRUE(waitUntil([&] { return toasts() == before + 1; }));
    // The second reload waits for the first one's toast, so the two do not overlap. That the count
    // rises again shows that a toast with the same words is added anew and not merged into the one
    // before.
    journey->reload();
    ASSERT_TRUE(waitUntil([&] { return toasts() == before + 2; }));
    EXPECT_TRUE(journey->emptyJourney());

    // "Start Test 1" opens the package's tests over the journey...
    service.on("GET", "/api/practice-journey/package/pkg-ssc-chsl",
               fake_api::Reply::fixture(QStringLiteral("service/api/practice-journey/package/pkg-ssc-chsl.json")));
    // The sample reply is back on the route by now, so the second journey opened below, and any
    // reload on return, reads a good answer again.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyStart")), on("TestSeriesListScreen")));
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesListScreen")));
    // ...and the journey opened from that list goes back to it.
    ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("TestJourneyRoute"), {{"packageId", "pkg-ssc-chsl"},
                                                                          {"packageName", "SSC CHSL Mock Series"},
                                                                          {"openedFromPackage", true}}));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    // state() searches the page on top, so this is the state of the second journey. `journey`
    // still belongs to the first, which stays in the stack beneath the list.
    JourneyPageState *fromList = state("testJourneyState");
    ASSERT_NE(fromList, nullptr);
    ASSERT_TRUE(waitUntil([&] { return fromList->emptyJourney(); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyStart")), on("TestSeriesListScreen")));
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesListScreen")));
    // The start button of the second journey closed it, since it was opened with
    // openedFromPackage. The stack is then the first journey with the list over it, and one pop
    // shows that journey again.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute"))) << "the first journey is still under the list";
}

// The list opens on its summary; a package's journey at a phone's width is
// one list, beside a 1000 px window the hero card scrolls on its own, and
// from 1200 px the four detail cards stand in two columns. The comparison
// bar, the selection chip and the cards' keys as the student reads them.
TEST_F(JourneyRoad, TheListOpensOnItsSummaryAndTheJourneyLaysOutByWidth)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(TestJourneysRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
    JourneyPageState *list = state("testJourneysState");
    ASSERT_NE(list, nullptr);
    // The note and the board chips are waited for too, because a part that arrives late can shift
    // what is on the page, and the position measured next is only meaningful once they are in.
    ASSERT_TRUE(waitUntil([&] { return list->status() == 2 && !list->note().isEmpty() && list->boards().size() == 3; }));
    QQuickItem *listView = find(QStringLiteral("journeysList"));
    QQuickItem *summary = find(QStringLiteral("journeysSummary"));
    ASSERT_TRUE(listView && summary);
    ASSERT_TRUE(nextFrame());
    // The position is relative to the list view, so a list that opened scrolled would show it:
    // scrolled down by 40 px, the summary would stand at -34 instead of 6.
    EXPECT_NEAR(summary->mapToItem(listView, QPointF(0, 0)).y(), 6, 0.5) << "the list opened past its summary";
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("10_list"), {480, 1500});

    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCard_pkg-ssc-cgl")), on("TestJourneyRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    JourneyPageState *journey = state("testJourneyState");
    ASSERT_NE(journey, nullptr);
    ASSERT_TRUE(waitUntil([&] { return journey->hasTests(); }));

    // The comparison bar: its caption and two check chips of equal width.
    QQuickItem *bar = find(QStringLiteral("journeyCompareBar"));
    ASSERT_NE(bar, nullptr);
    QQuickItem *topper = find(QStringLiteral("journeyCompare_Topper"));
    QQuickItem *average = find(QStringLiteral("journeyCompare_Average"));
    ASSERT_TRUE(topper && average);
    EXPECT_DOUBLE_EQ(topper->width(), average->width());
    EXPECT_LT(topper->mapToScene(QPointF(0, 0)).x(), average->mapToScene(QPointF(0, 0)).x());
    bool captioned = false;
    // property() on an item without a "text" gives an invalid value that turns into an empty
    // string, so all items under the bar can be asked without checking their type first.
    for (QQuickItem *item : bar->findChildren<QQuickItem *>()) captioned |= item->property("text").toString() == "COMPARE WITH";
    EXPECT_TRUE(captioned);
    ASSERT_TRUE(tapUntil(topper, [&] { return journey->sectionCard().value("compareKey").toStringList() == QStringList{"Topper"}; }));
    // The cards' keys: a swatch for the student and one per comparison.
    QQuickItem *section = find(QStringLiteral("journeySectionCard"));
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(waitUntil([&] {
        return test_env::findVisibleItem(section, QStringLiteral("journeyCompareKey_You"))
               && test_env::findVisibleItem(section, QStringLiteral("journeyCompareKey_Topper"));
    }));
    // Average is not switched on, so a swatch for it would name a comparison the card does not
    // draw.
    EXPECT_EQ(test_env::findVisibleItem(section, QStringLiteral("journeyCompareKey_Average")), nullptr);

    // A selected attempt: "Showing Test n · name" over the details, and the
    // button that shows them all again.
    auto *chart = qobject_cast<JourneyChartItem *>(find(QStringLiteral("journeyChart")));
    ASSERT_NE(chart, nullptr);
    const QPointF middle = chart->mapToScene(QPointF(chart->width() / 2, chart->height() / 2));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, middle.toPoint());
    ASSERT_TRUE(waitUntil([&] { return journey->selectionLabel().startsWith("Test "); }));
    const QString label = journey->selectionLabel();
    // The label reads like "Test 4 · Mock 2". The lead is what comes before the first " · ", here
    // "Test 4", and label.mid(lead.size()) is all the rest with its separator, so a test name that
    // holds " · " itself is not cut short.
    const QString lead = label.section(QStringLiteral(" · "), 0, 0);
    // The chip is rich text: the lead is bold, and both halves are escaped on their own, so a name
    // with an angle bracket in it can't add markup to the chip.
    EXPECT_EQ(journey->selectionChip().value("text").toString(),
              "Showing <b>" + lead.toHtmlEscaped() + "</b>" + label.mid(lead.size()).toHtmlEscaped());
    EXPECT_EQ(journey->selectionChip().value("button").toString(), "All tests ✕");
    QQuickItem *clear = find(QStringLiteral("journeyClearSelection"));
    ASSERT_NE(clear, nullptr);
    EXPECT_GE(clear->height(), 36);
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("11_series_selected"), {480, 1500});

    // Looks the item up at each call and gives its corner in the scene, so the same name can be
    // asked again after every resize.
    const auto top = [&](const char *name) {
        QQuickItem *item = find(QString::fromLatin1(name));
        return item ? item->mapToScene(QPointF(0, 0)) : QPointF(-1, -1);
    };
    QQuickItem *hero = find(QStringLiteral("journeyHeroCard"));
    ASSERT_NE(hero, nullptr);
    // A phone's width: one list, the hero card heading it.
    view->resize(480, 860);
    // Between 400 and 480 the card fills the phone's width but for its margins, which shows that
    // the resize has reached the layout.
    ASSERT_TRUE(waitUntil([&] { return hero->width() > 400 && hero->width() < 480; }));
    // The hero card has no scroller of its own at this width; it scrolls away with the other
    // cards.
    EXPECT_EQ(test_env::findVisibleItem(currentPage(), QStringLiteral("journeyHeroScroll")), nullptr);
    EXPECT_LT(top("journeyHeroCard").y(), top("journeySectionCard").y());
    EXPECT_NEAR(top("journeySectionCard").x(), top("journeyQuestionCard").x(), 0.5);

    // 1100 px: the hero card's own column (12 to 10) and the details in one.
    view->resize(1100, 860);
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(currentPage(), QStringLiteral("journeyHeroScroll")); }));
    QQuickItem *details = find(QStringLiteral("journeyScroll"));
    ASSERT_NE(details, nullptr);
    // The columns share the width 12 to 10, a ratio of 1.2, such as 600 beside 500 px. The ratio
    // is compared and not the widths, so margins and gaps may change without breaking the test.
    ASSERT_TRUE(waitUntil([&] { return std::abs(hero->width() / details->width() - 12.0 / 10.0) < 0.01; }))
        << hero->width() << " against " << details->width();
    EXPECT_NEAR(top("journeySectionCard").x(), top("journeyQuestionCard").x(), 0.5);
    // The details begin to the right of the hero card's right edge, so the two stand side by side
    // without overlap.
    EXPECT_GT(top("journeySectionCard").x(), top("journeyHeroCard").x() + hero->width());
    // Scrolling the details leaves the hero card where it was.
    const double heroAt = top("journeyHeroCard").y();
    details->setProperty("contentY", 120);
    ASSERT_TRUE(nextFrame());
    EXPECT_DOUBLE_EQ(top("journeyHeroCard").y(), heroAt);

    // 1500 px: hero 11 to details 20; sections over topics beside questions over time.
    view->resize(1500, 860);
    // The details go back to their start before the wide layout is measured, undoing the scroll of
    // 120 px made above.
    details->setProperty("contentY", 0);
    // At this width the share turns in favour of the details, 11 to 20 or 0.55, because they now
    // hold two columns of cards.
    ASSERT_TRUE(waitUntil([&] { return std::abs(hero->width() / details->width() - 11.0 / 20.0) < 0.01; }))
        << hero->width() << " against " << details->width();
    // The four cards are placed by pairs: sections and questions share a top edge, topics share
    // the left edge of sections, time shares that of questions, and topics stand lower than
    // sections.
    EXPECT_NEAR(top("journeySectionCard").y(), top("journeyQuestionCard").y(), 0.5);
    EXPECT_GT(top("journeyQuestionCard").x(), top("journeySectionCard").x() + 28);
    EXPECT_NEAR(top("journeySectionCard").x(), top("journeyTopicCard").x(), 0.5);
    EXPECT_NEAR(top("journeyQuestionCard").x(), top("journeyTimeCard").x(), 0.5);
    EXPECT_GT(top("journeyTopicCard").y(), top("journeySectionCard").y());
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("12_series_wide"), {1500});

    // The practice journey in trend mode, both benchmarks on, at both widths.
    ASSERT_TRUE(appRouter().push(PracticeJourneyRoute({.kind = JourneyScreenKind::testSeries, .board = QString("ssc")})));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeJourneyRoute")));
    JourneyPageState *practice = state("practiceJourneyState");
    ASSERT_NE(practice, nullptr);
    // Having tests does not yet mean that there is something to compare with, so comparable() is
    // waited for as well before the bar is tapped.
    ASSERT_TRUE(waitUntil([&] { return practice->hasTests() && practice->comparable(); }));
    // The key counts the student too: You and Topper make 2, and Average brings it to 3.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCompare_Topper")), [&] { return practice->chartKey().size() == 2; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCompare_Average")), [&] { return practice->chartKey().size() == 3; }));
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("13_practice_trend_compared"), {480, 1500});
}

// A sample reply with `edit` applied to its data.
fake_api::Reply editedFixture(const QString &name, const std::function<void(QJsonObject &)> &edit)
{
    // The sample is read from the same folder the service uses for its fixtures, so all that
    // `edit` leaves alone stays as in the sample reply.
    QFile file(fake_api::defaultFixtureFolder() + QStringLiteral("/service/api/") + name);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be used
    // in a function that returns a Reply.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QJsonObject reply = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    edit(data);
    // QJsonObject hands out copies, so the changes made to `data` do not reach the reply until it
    // is inserted again. The two helpers below write back for the same reason.
    reply.insert(QStringLiteral("data"), data);
    return fake_api::Reply::json(reply);
}

// Edits the object at `key` of `holder` in place.
void editAt(QJsonObject &holder, const QString &key, const std::function<void(QJsonObject &)> &edit)
{
    // A missing key gives an empty object, so `edit` can also be used to add one that the sample
    // does not have.
    QJsonObject inner = holder.value(key).toObject();
    edit(inner);
    holder.insert(key, inner);
}
// Edits the first object of the array at `key` and puts it back. The array must have an element,
// since replace(0) needs an index that exists.
void editFirst(QJsonObject &holder, const QString &key, const std::function<void(QJsonObject &)> &edit)
{
    QJsonArray list = holder.value(key).toArray();
    QJsonObject first = list.first().toObject();
    edit(first);
    list.replace(0, first);
    holder.insert(key, list);
}

// Each text the service can set is given tags, and the list and the journey are then searched for
// items that render any of them as markup. The texts use different tags, so a failure message
// shows which one slipped through.
TEST_F(JourneyRoad, NamesTheServiceWroteAreShownAsWrittenNeverAsMarkup)
{
    const QString package = QStringLiteral("<b>Bold</b> Mock Series");
    const QString board = QStringLiteral("<i>Rail</i>ways");
    const QString mentor = QStringLiteral("<u>Ritu</u>");
    // An image tag does more than change the look: shown as rich text it would make the program
    // try to load a picture named by the service.
    const QString noteText = QStringLiteral("Keep going <img src=\"http://127.0.0.1:1/x.png\">");
    const QString exam = QStringLiteral("SSC <s>CGL</s>");
    const QString test = QStringLiteral("Mock <font size=7>One</font>");
    const QString section = QStringLiteral("<h1>Maths</h1>");
    const QString topic = QStringLiteral("<a href=\"x\">Algebra</a>");
    service.on("GET", listPath, editedFixture(QStringLiteral("test-journeys.json"), [&](QJsonObject &data) {
        // Three levels are edited from the outside in: the first card, its package and the
        // package's board. Each helper writes its level back as it returns, so the order of the
        // calls needs no care here.
        editFirst(data, QStringLiteral("packages"), [&](QJsonObject &card) {
            editAt(card, QStringLiteral("package"), [&](QJsonObject &each) {
                each.insert(QStringLiteral("name"), package);
                editAt(each, QStringLiteral("board"), [&](QJsonObject &b) { b.insert(QStringLiteral("name"), board); });
            });
        });
    }));
    service.on("GET", QStringLiteral("/api/mentor-notes/journeys"),
               editedFixture(QStringLiteral("mentor-notes/journeys.json"), [&](QJsonObject &data) {
                   editAt(data, QStringLiteral("note"), [&](QJsonObject &note) {
                       note.insert(QStringLiteral("text"), noteText);
                       editAt(note, QStringLiteral("mentor"), [&](QJsonObject &m) { m.insert(QStringLiteral("name"), mentor); });
                   });
               }));
    service.on("GET", packagePath,
               editedFixture(QStringLiteral("practice-journey/package/pkg-ssc-cgl.json"), [&](QJsonObject &data) {
                   editAt(data, QStringLiteral("package"), [&](QJsonObject &p) {
                       p.insert(QStringLiteral("name"), package);
                       p.insert(QStringLiteral("exam"), exam);
                   });
                   QJsonArray attempts = data.value(QStringLiteral("attempts")).toArray();
                   // All attempts get the same marked name, so the click in the middle of the
                   // chart selects a test with that name whichever attempt lies there.
                   for (qsizetype i = 0; i < attempts.size(); ++i) {
                       QJsonObject attempt = attempts[i].toObject();
                       attempt.insert(QStringLiteral("name"), test);
                       QJsonArray sections = attempt.value(QStringLiteral("sections")).toArray();
                       // An attempt without sections is left as it is; there is no first element
                       // to rename.
                       if (!sections.isEmpty()) {
                           QJsonObject first = sections.first().toObject();
                           first.insert(QStringLiteral("name"), section);
                           sections.replace(0, first);
                           attempt.insert(QStringLiteral("sections"), sections);
                       }
                       attempts.replace(i, attempt);
                   }
                   data.insert(QStringLiteral("attempts"), attempts);
                   editFirst(data, QStringLiteral("topics"), [&](QJsonObject &t) { t.insert(QStringLiteral("topic"), topic); });
               }));
    const QStringList written{package, board, mentor, noteText, exam, test, section, topic};

    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(TestJourneysRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
    JourneyPageState *list = state("testJourneysState");
    ASSERT_NE(list, nullptr);
    // The mentor's name and text come with the note, so searching the page before it arrives would
    // miss two of the texts.
    ASSERT_TRUE(waitUntil([&] { return list->status() == 2 && !list->note().isEmpty(); }));
    EXPECT_TRUE(test_env::shownAsMarkup(view->contentItem(), written).isEmpty())
        << test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString();

    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCard_pkg-ssc-cgl")), on("TestJourneyRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    JourneyPageState *series = state("testJourneyState");
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(waitUntil([&] { return series->hasTests(); }));
    // The tooltip and the selection carry the test's name too.
    auto *chart = qobject_cast<JourneyChartItem *>(find(QStringLiteral("journeyChart")));
    ASSERT_NE(chart, nullptr);
    const QPointF middle = chart->mapToScene(QPointF(chart->width() / 2, chart->height() / 2));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, middle.toPoint());
    // The selection label holds the name exactly as written, tags included. Turning it into
    // display text is left to the chip, so the label must not be escaped twice.
    ASSERT_TRUE(waitUntil([&] { return series->selectionLabel().contains(test); }));
    // Pointing again after the click puts the tooltip on screen, so the search below covers it and
    // the selection together.
    chart->pointAt(chart->width() / 2);
    ASSERT_FALSE(chart->tooltip().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return test_env::shownAsMarkup(view->contentItem(), written).isEmpty(); }))
        << test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString();

    // Opened by a tap, the page answers Escape at once.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneysRoute")));
}

// Fifty attempts earn the seal in place of the pill; the chart key and the
// legend answer taps.
// A hundred times the sample's topics in one subject, every one shown once
// "Show all" is on: only the lines in the page's window are made, and the
// last is made as the page scrolls to its end.
TEST_F(JourneyRoad, AHundredTimesTheTopicsMakesOnlyTheLinesInSight)
{
    service.on("GET", packagePath,
               editedFixture(QStringLiteral("practice-journey/package/pkg-ssc-cgl.json"), [&](QJsonObject &data) {
                   const QJsonObject sample = data.value(QStringLiteral("topics")).toArray().first().toObject();
                   QJsonArray topics;
                   // The copies share the sample's subject and maximum and differ in name and
                   // score. The scores rise evenly, from 0 for Topic 0 through 10 for Topic 300 to
                   // just under 20 for Topic 599, which fixes the order of the lines.
                   for (int i = 0; i < 600; ++i) {
                       QJsonObject topic = sample;
                       topic.insert(QStringLiteral("topic"), QStringLiteral("Topic %1").arg(i));
                       // Weakest first: the last topic is the strongest.
                       topic.insert(QStringLiteral("score"), 20.0 * i / 600);
                       topics.append(topic);
                   }
                   data.insert(QStringLiteral("topics"), topics);
               }));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The window's height limits how many lines can be in sight, and the bound of 80 further down
    // counts on it.
    view->resize(480, 820);
    ASSERT_TRUE(appRouter().push(TestJourneyRoute({.packageId = "pkg-ssc-cgl", .packageName = "SSC CGL"})));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    JourneyPageState *journey = state("testJourneyState");
    ASSERT_NE(journey, nullptr);
    // The number 600 in this text shows that the edited reply has been read and not just that some
    // topics are there.
    ASSERT_TRUE(waitUntil([&] { return journey->topicCard().value("showAllLine").toString() == "Show all 600 topics"; }));
    journey->toggleTopicShowAll();
    ASSERT_TRUE(waitUntil([&] { return journey->topicCard().value("rows").toList().size() == 600; }));
    QQuickItem *card = find(QStringLiteral("journeyTopicCard"));
    QQuickItem *lines = find(QStringLiteral("journeyStrengthLines"), card);
    ASSERT_NE(lines, nullptr);
    // `count` is the number of entries the view was given, not of the items it has made. Waiting
    // for 600 here and finding few lines below is what proves the point.
    ASSERT_TRUE(waitUntil([&] { return lines->property("count").toInt() == 600; }));
    // Counts the visible lines by walking the items themselves, as the view's own count says
    // nothing about how many were created.
    const auto made = [&] {
        int count = 0;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("journeyStrengthLine") && item->isVisible()) ++count;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(lines);
        return count;
    };
    // The page is later more than 600 * 40 px high, so a line takes roughly 40 px and a window of
    // 820 px shows about 20. The bound of 80 leaves room for lines made a little ahead.
    EXPECT_LT(made(), 80) << "every topic got its line, seen or not";
    // Topic 599 has the highest score and so stands last. It is recognised by its label, as a
    // line's place among the child items says nothing about its place in the list.
    const auto lastMade = [&] {
        QQuickItem *found = nullptr;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("journeyStrengthLine")
                && item->property("modelData").toMap().value("label").toString() == QLatin1String("Topic 599"))
                found = item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(lines);
        return found;
    };
    EXPECT_EQ(lastMade(), nullptr) << "not made while out of sight";
    QQuickItem *scroll = find(QStringLiteral("journeyScroll"));
    ASSERT_NE(scroll, nullptr);
    // The page is laid out at its full height (the columns settle before a
    // frame), then scrolled to the end of the topics, above the cards below them.
    ASSERT_TRUE(waitUntil([&] { return scroll->property("contentHeight").toDouble() > 600 * 40; }));
    QQuickItem *content = scroll->property("contentItem").value<QQuickItem *>();
    const double linesEnd = lines->mapToItem(content, QPointF(0, lines->height())).y();
    // The end of the lines is put 8 px above the bottom of the window: with the end at 25000 and a
    // window of 820, contentY becomes 24188. std::max keeps a short page from being scrolled above
    // its start.
    scroll->setProperty("contentY", std::max(0.0, linesEnd + 8 - scroll->height()));
    QQuickItem *last = nullptr;
    // The condition stores what it finds in `last`, so the item that ended the wait is the one
    // measured next.
    ASSERT_TRUE(waitUntil([&] { return (last = lastMade()) != nullptr; }));
    // It stands where a column of all the lines puts it: in the window.
    EXPECT_TRUE(waitUntil([&] {
        const QRectF inView = last->mapRectToItem(scroll, QRectF(0, 0, last->width(), last->height()));
        return inView.top() >= 0 && inView.bottom() <= scroll->height();
    }));
    // The bound holds at the end of the list too, so scrolling there did not leave every line on
    // the way made and visible.
    EXPECT_LT(made(), 80);
}

TEST_F(JourneyRoad, ALongJourneyShowsItsSealKeyAndLegend)
{
    service.on("GET", packagePath,
               editedFixture(QStringLiteral("practice-journey/package/pkg-ssc-cgl.json"), [&](QJsonObject &data) {
                   const QJsonArray sample = data.value(QStringLiteral("attempts")).toArray();
                   QJsonArray attempts;
                   // The sample's attempts are repeated until there are 50. Each copy gets its own
                   // id and testId, because two attempts with the same test and pool count as one
                   // paper and the journey would end up with fewer.
                   for (int i = 0; attempts.size() < 50; ++i) {
                       QJsonObject attempt = sample.at(i % sample.size()).toObject();
                       attempt.insert(QStringLiteral("id"), QStringLiteral("long-%1").arg(i));
                       attempt.insert(QStringLiteral("testId"), QStringLiteral("long-test-%1").arg(i));
                       // By the bands in the records test, 97 lies between 95 and 98.9, which both
                       // give the top 5 percent, so the journey has a rank to show.
                       attempt.insert(QStringLiteral("percentile"), 97);
                       attempts.append(attempt);
                   }
                   data.insert(QStringLiteral("attempts"), attempts);
               }));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(TestJourneyRoute({.packageId = "pkg-ssc-cgl", .packageName = "SSC CGL"})));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    JourneyPageState *journey = state("testJourneyState");
    ASSERT_NE(journey, nullptr);
    // The journey may show before this answer is read; all fifty are in once it is.
    // Before the first answer is read there is no journey to count in.
    const auto tests = [&] { return journey->scope() ? journey->scope()->tests().size() : -1; };
    ASSERT_TRUE(waitUntil([&] { return tests() == 50; })) << tests();
    // The seal takes the badge's place, so the hero must carry one and not both; the visible items
    // are checked for the same further down.
    EXPECT_FALSE(journey->hero().contains("badge"));
    EXPECT_EQ(journey->hero().value("seal").toMap().value("tooltip").toString(),
              "Zolvani verified rank · based on 50 tests");
    QQuickItem *seal = find(QStringLiteral("journeyRankSeal"));
    ASSERT_NE(seal, nullptr);
    // The seal's `t` runs to 1.0 as it comes in, so the end is waited for. Stopping anywhere
    // before it would leave the seal half landed.
    EXPECT_TRUE(waitUntil([&] { return seal->property("t").toDouble() == 1.0; })) << "the seal lands";
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("journeyTopBadge")), nullptr);
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("journeyChartKey")), nullptr)
        << "no key without a comparison";

    // Both comparisons: the key reads You, Topper, Average.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCompare_Topper")), [&] { return journey->chartKey().size() == 2; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("journeyCompare_Average")), [&] { return journey->chartKey().size() == 3; }));
    QStringList key;
    for (const QVariant &entry : journey->chartKey()) key << entry.toMap().value("label").toString();
    EXPECT_EQ(key, (QStringList{"You", "Topper", "Average"}));
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("journeyKey_Average")); }));
    const auto left = [&](const char *name) {
        QQuickItem *item = find(QString::fromLatin1(name));
        return item ? item->mapToScene(QPointF(0, 0)).x() : -1;
    };
    // The order is checked twice, in the list of entries and by where the items stand from left to
    // right, because a layout could place them differently.
    EXPECT_LT(left("journeyKey_You"), left("journeyKey_Topper"));
    EXPECT_LT(left("journeyKey_Topper"), left("journeyKey_Average"));
    grabThemes(QStringLiteral("test_journey"), QStringLiteral("08_long_journey"), {400, 1300});

    // A group's name hides all its lines, and shows them again.
    const QVariantList rows = journey->typeLegend().value("rows").toList();
    ASSERT_FALSE(rows.isEmpty());
    // The row is found by its group number from here on, since that stays the same while the row's
    // item is replaced.
    const int group = rows.first().toMap().value("group").toInt();
    // The legend's rows are made again with each change: found afresh each time.
    const auto groupName = [&] {
        QQuickItem *row = find(QStringLiteral("journeyLegendRow_%1").arg(group));
        return row ? row->findChild<QQuickItem *>(QStringLiteral("journeyLegendName")) : nullptr;
    };
    // Reads the first legend row from the state at each call; a copy taken once would go on
    // showing the values from before the tap.
    const auto first = [&] {
        const QVariantList now = journey->typeLegend().value("rows").toList();
        return now.isEmpty() ? QVariantMap() : now.first().toMap();
    };
    const auto dimmed = [&] { return first().value("dimmed").toBool(); };
    // Each tap toggles, so a second one sent too early would undo the first. The condition is
    // checked before every tap and given up to a second after it, for at most 8 tries, and the
    // last word is done() itself.
    const auto tapNameUntil = [&](const std::function<bool()> &done) {
        for (int tries = 0; tries < 8 && !done(); ++tries) {
            if (QQuickItem *name = groupName()) click(name);
            waitUntil(done, 1000);
        }
        return done();
    };
    ASSERT_TRUE(tapNameUntil(dimmed));
    // With all its lines hidden the group has no figure to show, and a dash stands in its place.
    EXPECT_EQ(first().value("figure").toString(), "—");
    ASSERT_TRUE(tapNameUntil([&] { return !dimmed(); }));

    // By keyboard the toggled name or tag keeps the focus though the legend
    // is made again, so Tab goes on from where it was.
    const QString tagKey = first().value("tags").toList().first().toMap().value("key").toString();
    const auto hiddenTag = [&] {
        return first().value("tags").toList().first().toMap().value("hidden").toBool();
    };
    // The steps come in pairs, hide and then show, first on the group's name and then on its first
    // tag. Each step waits for the opposite of the one before, so their order matters.
    const QList<QPair<QString, std::function<bool()>>> keyed{
        {QStringLiteral("journeyLegendName"), dimmed},
        {QStringLiteral("journeyLegendName"), [&] { return !dimmed(); }},
        {QStringLiteral("journeyTag_") + tagKey, hiddenTag},
        {QStringLiteral("journeyTag_") + tagKey, [&] { return !hiddenTag(); }},
    };
    for (const auto &step : keyed) {
        const QString target = step.first;
        const std::function<bool()> done = step.second;
        SCOPED_TRACE(target.toStdString());
        QQuickItem *row = find(QStringLiteral("journeyLegendRow_%1").arg(group));
        ASSERT_NE(row, nullptr);
        QQuickItem *item = test_env::findVisibleItem(row, target);
        ASSERT_NE(item, nullptr);
        // The focus is set with the reason Tab gives, so the item is in the state a keyboard user
        // would have brought it to before Return is pressed.
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([&] { return item->hasActiveFocus(); }));
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil(done));
        // The item that was pressed may be gone after the legend is made again, so the new focus
        // is recognised by its object name and not by the old pointer.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *focused = view->activeFocusItem();
            return focused && focused->objectName() == target;
        })) << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing focused");
    }
}

// The pill has to hand over the right kind and nothing else: the title shows it on the page, and
// the request shows it in the query.
TEST_F(JourneyRoad, TheAiTestPagesPillOpensTheAiJourney)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(AiTestRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("AiTestRoute")));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("aiJourneyPill")), on("PracticeJourneyRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeJourneyRoute")));
    JourneyPageState *journey = state("practiceJourneyState");
    ASSERT_NE(journey, nullptr);
    EXPECT_EQ(journey->title(), "Your AI Test journey");
    // The title follows from the kind and can be right before anything is fetched, so the request
    // is waited for before the last one is read.
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(practicePath).isEmpty(); }));
    // The pill gives no board, and the query has no `board` item at all, as opposed to an empty
    // one.
    EXPECT_EQ(service.requestsTo(practicePath).last().query.query(), "screen=ai");
}

} // namespace journey_road_test

namespace journey_road_test {

// Topic names that break over lines, later in the list than the first:
// every line keeps to its row's height, so none is cut or laid over the next.
TEST_F(JourneyRoad, ATopicNameOverSeveralLinesKeepsToItsRow)
{
    service.on("GET", packagePath,
               editedFixture(QStringLiteral("practice-journey/package/pkg-ssc-cgl.json"), [&](QJsonObject &data) {
                   const QJsonObject sample = data.value(QStringLiteral("topics")).toArray().first().toObject();
                   QJsonArray topics;
                   // Topics 2, 5, 8 and 11 get names of three lines, the others of one. A list
                   // that took the first row's height for all of them would go wrong at Topic 2.
                   for (int i = 0; i < 12; ++i) {
                       QJsonObject topic = sample;
                       topic.insert(QStringLiteral("topic"), i % 3 == 2 ? QStringLiteral("Topic %1\nand its\nlong tail").arg(i)
                                                                         : QStringLiteral("Topic %1").arg(i));
                       // The scores run from 1 to 12, all different, so no two topics tie when
                       // they are ordered by strength.
                       topic.insert(QStringLiteral("score"), 1.0 + i);
                       topics.append(topic);
                   }
                   data.insert(QStringLiteral("topics"), topics);
               }));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // Lines out of sight are not made, so the window is high enough to bring all twelve into view
    // at once and each can be measured.
    view->resize(480, 2400);
    ASSERT_TRUE(appRouter().push(TestJourneyRoute({.packageId = "pkg-ssc-cgl", .packageName = "SSC CGL"})));
    ASSERT_TRUE(arrive(QStringLiteral("TestJourneyRoute")));
    JourneyPageState *journey = state("testJourneyState");
    ASSERT_NE(journey, nullptr);
    // With 12 topics the card starts out shortened and offers a line to show the rest; its text
    // appearing means the topics have been read.
    ASSERT_TRUE(waitUntil([&] { return !journey->topicCard().value("showAllLine").toString().isEmpty(); }));
    journey->toggleTopicShowAll();
    ASSERT_TRUE(waitUntil([&] { return journey->topicCard().value("rows").toList().size() == 12; }));
    QQuickItem *lines = find(QStringLiteral("journeyStrengthLines"), find(QStringLiteral("journeyTopicCard")));
    ASSERT_NE(lines, nullptr);
    QList<QQuickItem *> made;
    ASSERT_TRUE(waitUntil([&] {
        // Each poll starts from an empty list, because lines made for an earlier layout may have
        // been replaced and their pointers must not be kept.
        made.clear();
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("journeyStrengthLine") && item->isVisible()) made << item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(lines);
        return made.size() == 12;
    }));
    // implicitHeight is what the line's content asks for and height what the row gives it. If the
    // first is larger by more than the half pixel allowed for rounding, the text is cut or runs
    // into the next row.
    for (QQuickItem *line : made)
        EXPECT_LE(line->implicitHeight(), line->height() + 0.5)
            << line->property("modelData").toMap().value("label").toString().toStdString() << " runs out of its row";
}

} // namespace journey_road_test
