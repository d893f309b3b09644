// The rank calculator in the whole program against the sample service:
// opened from the home's shortcut path, an exam chosen by keyboard, a
// response-sheet link pasted, the form filled and the score and rank shown;
// back walks the steps and closes the page only from the exam list.
#include "core/constants/settings.h"
#include "core/router/app_router.gr.h"
#include "screens/rank_calculator/rank_calculator_page.h"
#include "support/held_replies.h"
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "utils/theme/theme_settings.h"

#include <QClipboard>
#include <QFont>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace rank_calculator_road_test {

// The tests use this one link both as input and as the expected value of the url and of the
// request's score_url. It carries no spaces or line break at its ends, so a trimmed paste of it
// compares equal to the constant.
const QString kSampleLink = QStringLiteral(
    "https://ssc.digialm.com/per/g27/pub/2207/touchstone/AssessmentQPHTMLMode1/2207O25123/2207O25123S1D1/sheet.html");

// GoogleTest builds a new fixture object for each test, so each test starts its own program
// through openCalculator(). Replies that a test replaces with service.on() have to be registered
// before the page sends the request they answer, which is why most of them stand above
// openCalculator().
class RankCalculatorRoad : public program_fixture::ProgramTest {
protected:
    // Signs in, starts the program, waits for the home and then opens the calculator by its path.
    // It returns null at the first step that does not arrive, so a caller has to assert the
    // pointer before using it. The page belongs to the program; the tests never delete it.
    RankCalculatorPage *openCalculator()
    {
        // The session is stored before the program starts, so it is already there when the program
        // comes up and the home route can be reached.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        startProgram();
        // Home has to be the current route before the path is followed, so that the calculator
        // opens on top of it. The first test relies on this: its last Escape expects to land on
        // this same route.
        if (!waitForRoute(QStringLiteral("MainRouteNew"))) return nullptr;
        if (!appRouter().navigateByPath(QStringLiteral("/rank-calculator"))) return nullptr;
        if (!waitForRoute(QStringLiteral("RankCalculatorRoute"))) return nullptr;
        return currentPage()->findChild<RankCalculatorPage *>(QStringLiteral("rankCalculatorPage"));
    }
    // The form of the first exam filled in, ready to calculate.
    bool fillTheForm(RankCalculatorPage *page)
    {
        // openExam() takes an index into the exam list, so the list has to be loaded before the
        // call.
        if (!waitUntil([&] { return page->examsStatus() == "done"; })) return false;
        page->openExam(0);
        // The step and the form's status are two separate conditions: the form is already shown
        // while its details load, and the language can be chosen only once its options have come.
        // Waiting for the step alone would let the choices below run too early.
        if (!waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; })) return false;
        page->setUrl(kSampleLink);
        // Both calls take positions in the option lists, not values. Category 1 is the one the
        // first test later finds as \"OBC\" on the score card, and language 0 is sent to the
        // service as \"en\".
        page->chooseCategory(1);
        page->chooseLanguage(0);
        // The horizontal option is not set here: it starts at its None option, which counts as an
        // answer. Link, category and language are then enough for the form to be complete.
        return page->detailsComplete();
    }
    // The page has slid in: a grab shows it where it rests.
    bool settled()
    {
        // If the host is not found, the condition below is false on each look, so the wait runs
        // out and the caller's assertion fails instead of a null pointer being read.
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        return waitUntil([&] { return host && !host->property("busy").toBool(); }, 20000);
    }
    // A shown item anywhere in the window, sheets included, without waiting.
    QQuickItem *shown(const QString &name) const { return test_env::findVisibleItem(view->contentItem(), name); }
};

} // namespace rank_calculator_road_test

using namespace rank_calculator_road_test;

// One program run goes through all three steps, and later parts build on the state left by earlier
// ones: the link pasted here is checked again after the result, and the tabs, toppers and score
// card all belong to the one evaluation. ASSERT guards what later lines depend on, EXPECT the
// single facts.
TEST_F(RankCalculatorRoad, AnExamAPastedLinkAndACategoryGiveTheScoreAndRank)
{
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    EXPECT_EQ(page->exams().size(), 3);
    EXPECT_EQ(page->subtitle(), "Step 1 of 3 · Choose your exam");
    // Rows are numbered from zero, so finding row 2 shows that the third of the three exams has an
    // item on the screen and not just an entry in the model.
    ASSERT_TRUE(find(QStringLiteral("rankExamRow2")));

    // Enter on the list opens its first exam.
    QQuickItem *list = find(QStringLiteral("rankExamList"));
    ASSERT_TRUE(list);
    // A key click is sent to the window and delivered to the item that holds the focus, so the
    // list is given it first. No arrow key is pressed, which makes the first exam the one Enter
    // opens.
    list->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    EXPECT_EQ(page->subtitle(), "SSC CGL 2025 Tier 1");
    EXPECT_EQ(page->horizontalOptions(), QStringList({"None", "PwD", "Ex-Serviceman"}));
    EXPECT_EQ(page->horizontalIndex(), 0) << "the None option is taken until another is chosen";
    // An index of -1 means that nothing is chosen. The language starts there, unlike the
    // horizontal option, and together with the missing link and category it keeps the form
    // incomplete.
    EXPECT_EQ(page->languageIndex(), -1);
    EXPECT_FALSE(page->detailsComplete());

    // A clipboard of spaces changes nothing; a link is pasted trimmed.
    QGuiApplication::clipboard()->setText(QStringLiteral("   "));
    // The spaces trim down to nothing, and the url is expected to stay as it was, here still
    // empty.
    page->paste();
    EXPECT_EQ(page->url(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("  ") + kSampleLink + QStringLiteral("\n"));
    page->paste();
    EXPECT_EQ(page->url(), kSampleLink);
    // The page's url and the field's text are checked separately: the first shows that paste()
    // stored the link, the second that the field on the screen follows the page.
    EXPECT_EQ(find(QStringLiteral("rankLinkField"))->property("text").toString(), kSampleLink);

    page->chooseCategory(1);
    EXPECT_FALSE(page->detailsComplete()) << "the language is still open";
    EXPECT_DOUBLE_EQ(find(QStringLiteral("rankCalculate"))->opacity(), 0.35);
    // The dimmed button is not what stops an incomplete form. Called directly, calculate() also
    // has to refuse, name the open question and stay on the form step.
    page->calculate();
    EXPECT_EQ(page->detailsError(), "Select the language of your paper.");
    EXPECT_EQ(page->step(), "form");
    page->chooseLanguage(0);
    EXPECT_TRUE(page->detailsComplete());
    EXPECT_DOUBLE_EQ(find(QStringLiteral("rankCalculate"))->opacity(), 1.0);

    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    const QList<fake_api::RecordedRequest> evaluated = service.requestsTo(QStringLiteral("/api/exam-score/exams/ssc-cgl-2025/evaluate"));
    // The service records requests from the start of the test, so a size of 1 also proves that the
    // refused calculate() above sent nothing.
    ASSERT_EQ(evaluated.size(), 1);
    EXPECT_EQ(evaluated.last().json().value("score_url").toString(), kSampleLink);
    // The untouched None option is sent as the value \"none\". This differs from an exam that does
    // not ask the question at all, where the zone and trade test expects the key to be missing.
    EXPECT_EQ(evaluated.last().json().value("horizontal").toString(), "none");
    EXPECT_EQ(evaluated.last().json().value("language").toString(), "en");
    EXPECT_EQ(page->subtitle(), "SSC CGL 2025 Tier 1");
    EXPECT_EQ(find(QStringLiteral("rankScore"))->property("text").toString(), "141.5 / 200");
    EXPECT_EQ(find(QStringLiteral("rankOverall"))->property("text").toString(), "1,284 / 18,650");
    // The shared sentence formats the same numbers differently from the result: 141.5/200 without
    // spaces around the slash and the rank with a leading #, while rankScore reads \"141.5 /
    // 200\".
    EXPECT_EQ(page->shareText(), "I scored 141.5/200 in SSC CGL 2025 Tier 1 on the Zolvani Rank Calculator."
                                 " My rank among students who checked is #1,284.");
    // value(0) and value(\"counts\") give empty defaults when a row or key is missing, so a lost
    // section fails the comparison instead of reading out of bounds. The figures agree with the
    // marking note below: 20 x 2 - 3 x 0.5 = 38.5.
    EXPECT_EQ(page->sections().value(0).toMap().value("counts").toString(), "20 correct · 3 wrong · 2 skipped");
    EXPECT_EQ(page->sections().value(0).toMap().value("marks").toString(), "38.5");
    EXPECT_EQ(find(QStringLiteral("rankMarkingNote"))->property("text").toString(), "+2 correct · −0.5 wrong");
    // The last sentence, about normalized marks, depends on the exam having more than one shift.
    // The one-shift test further down expects the same text without it, so a change of wording has
    // to be made in both places.
    EXPECT_EQ(find(QStringLiteral("rankFootnote"))->property("text").toString(),
              "Score is based on the answer key on your response sheet and the exam's marking."
              " Rank is from students who used this calculator, so it may change as more students check."
              " Normalized marks use the SSC / RRB formula across the shifts checked so far.");
    ASSERT_TRUE(find(QStringLiteral("rankTopper1")));
    EXPECT_EQ(page->toppers().value(1).toMap().value("name").toString(), "Meena Iyer");
    EXPECT_EQ(page->toppers().value(2).toMap().value("name").toString(), "Asha Rao (you)")
        << "the student's own row among the toppers";

    // A topper's sections beside the student's, names matched whatever
    // their case and spacing; Enter closes the sheet. The own row opens none.
    find(QStringLiteral("rankTopper1"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // These are three different moments: the comparison's data has come, the sheet is visible, and
    // its fifth row exists. Row 4 is the Total below the four sections, so once it is shown the
    // rows above can be compared.
    ASSERT_TRUE(waitUntil([&] { return page->comparison().value("status") == "done"; }));
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("rankCompareSheet")); }));
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("rankCompareRow4")); }));
    EXPECT_EQ(page->comparison().value("title").toString(), "You vs Meena Iyer");
    EXPECT_EQ(page->comparison().value("subtitle").toString(), "Topper scored 186");
    // Each row is flattened to \"section=you|topper\", so that one string comparison covers the
    // section's name and both marks.
    QStringList compared;
    for (const QVariant &row : page->comparison().value("rows").toList())
        compared.append(row.toMap().value("section").toString() + '=' + row.toMap().value("you").toString() + '|'
                        + row.toMap().value("topper").toString());
    EXPECT_EQ(compared.size(), 5);
    EXPECT_EQ(compared.value(0), "General Intelligence=38.5|48");
    // section('|', 1) keeps what follows the first bar, which is the topper's mark. The student's
    // side and the section's name are left out, because the point here is that a mark was found
    // although the two names differ in case and spacing.
    EXPECT_EQ(compared.value(1).section('|', 1), "46.5") << "matched across case and spacing";
    EXPECT_EQ(compared.value(4), "Total=141.5|188.5");
    // The request names the topper by the service's id, not by row: row 1 of the list belongs to
    // \"topper-2\".
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/exam-score/compare-with-exam-wise-topper")).last().json().value("topper_id"),
              "topper-2");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !shown(QStringLiteral("rankCompareSheet")); }));
    // The title is remembered so that the call for the own row can be shown to have no effect: had
    // row 2 opened a comparison, the title would have changed to name that row.
    const QString shownTitle = page->comparison().value("title").toString();
    page->compareWithTopper(2);
    EXPECT_EQ(page->comparison().value("title").toString(), shownTitle) << "the student's own row opens nothing";
    // The own row is no Tab stop either, so the keyboard passes over it as the direct call above
    // does nothing with it.
    EXPECT_FALSE(find(QStringLiteral("rankTopper2"))->property("activeFocusOnTab").toBool());

    // The score bands: 141.5 lies in the band from 140; a missing count reads 0.
    ASSERT_EQ(page->rawRows().size(), 3);
    EXPECT_EQ(page->rawRows().value(0).toMap().value("range").toString(), "130-140");
    // The student's 141.5 is at least 140 and below 150, so the second band carries the \"you\"
    // mark and the first, which ends at 140, does not.
    EXPECT_EQ(page->rawRows().value(1).toMap().value("range").toString(), "140-150 · you");
    EXPECT_EQ(page->rawRows().value(0).toMap().value("total").toString(), "2,104");
    // Each band has five category counts. The list keeps its five places even when the service
    // leaves one out, so the figures stay under their columns.
    EXPECT_EQ(page->rawRows().value(2).toMap().value("counts").toStringList(), QStringList({"340", "200", "80", "60", "0"}));
    ASSERT_TRUE(find(QStringLiteral("rankRaw2")));

    // The tabs the sample offers: no zone was asked, no normalized standing came.
    EXPECT_EQ(page->tabs(), QStringList({"Overall", "Shift", "OBC", "Shift-wise average"}));
    EXPECT_EQ(page->toppersTrailing(), "Overall");
    QStringList tiles;
    for (const QVariant &tile : page->tiles())
        tiles.append(tile.toMap().value("label").toString() + '=' + tile.toMap().value("value").toString());
    // The tiles fit one another under the marking of +2 and -0.5: 74 right and 13 wrong answers
    // make 87 attempted, 148 - 6.5 = 141.5 marks, and 74 / 87 = 85.06 percent accuracy.
    EXPECT_EQ(tiles, QStringList({"Rank=1,284 / 18,650", "Attempted=87 / 100", "Score=141.5 / 200", "Percentile=93.12",
                                  "Accuracy=85.06", "Avg score=102.4"}));
    // Tab 1 is \"Shift\". The first topper's name tells when the shift's list has replaced the
    // overall one; the tile and the heading are read after that, so they cannot be checked against
    // the old tab's toppers.
    page->chooseTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->toppers().value(0).toMap().value("name") == "Kiran Das"; }));
    EXPECT_EQ(page->tiles().value(0).toMap().value("value").toString(), "96 / 1,420");
    EXPECT_EQ(page->toppersTrailing(), "Shift");
    // No wait follows this choice: the shift averages have to be loaded already when the result is
    // shown. This tab has no tiles of its own, so the list of tiles is expected to be empty.
    page->chooseTab(3);
    ASSERT_EQ(page->shiftRows().size(), 2);
    EXPECT_EQ(page->shiftRows().value(1).toMap().value("title").toString(), "12/09/2025 · your shift");
    EXPECT_EQ(page->shiftRows().value(1).toMap().value("line").toString(), "Shift 2 · 1,420 students");
    EXPECT_TRUE(page->tiles().isEmpty());
    EXPECT_EQ(page->toppers().size(), 3) << "the overall toppers under the shift averages";
    page->chooseTab(0);

    // Shared from the keyboard: the sentence goes to the clipboard.
    QGuiApplication::clipboard()->clear();
    // No focus is set here, so Enter goes to the item that holds it at this point. A step added
    // above that moves the focus would change what opens. The clipboard was cleared first, so that
    // the text found below can come only from the copy.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(chooseShareRow(QStringLiteral("copyText")));
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text() == page->shareText(); }));

    // The score card: made by the service, saved where the dialog chose.
    QSignalSpy asked(page, &RankCalculatorPage::saveRequested);
    // The spy is made before this call, since it records only what is emitted after it was
    // connected. The signal asks where to save; the file itself is written later by
    // saveScoreCard().
    page->scoreCard();
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    // The signal's first argument is the suggested place, of which only the file's name is
    // checked. The test then saves to a path of its own under storeRoot.
    EXPECT_TRUE(asked.first().first().toUrl().path().endsWith("/Zolvani score card.pdf"));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/exam-score/download/score-card")).last().json().value("categoryLabel"), "OBC");
    const QString saved = storeRoot.filePath(QStringLiteral("Zolvani score card.pdf"));
    // The file is opened straight after this call with no wait between, so saveScoreCard() has to
    // have written it by the time it returns.
    page->saveScoreCard(QUrl::fromLocalFile(saved));
    QFile card(saved);
    ASSERT_TRUE(card.open(QIODevice::ReadOnly));
    EXPECT_TRUE(card.readAll().startsWith("%PDF"));

    // Escape walks back a step at a time and closes the page from the list.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The step is awaited after each Escape, because the next key has to reach the step that is
    // then current. Two keys sent at once could not show which step each of them left.
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form"; }));
    EXPECT_EQ(page->url(), kSampleLink) << "the form keeps what was filled in";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "exams"; }));
    // Reaching the exam list is still a move inside the page: the route has not changed yet. Only
    // the third Escape, pressed on the list, leads back to the home route.
    EXPECT_EQ(appRouter().currentRouteName(), "RankCalculatorRoute");
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

// A few horizontal options stand side by side; six go into a picker. The
// sample link shows on the configured host and the sheet answers the keys.
TEST_F(RankCalculatorRoad, HorizontalOptionsAndTheSampleLink)
{
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));

    // The second exam has six horizontal options and the first has three, the None option
    // included. Opening both in one page shows that the choice between picker and row is made
    // again for each exam.
    page->openExam(1);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    ASSERT_EQ(page->horizontalOptions().size(), 6);
    EXPECT_FALSE(page->horizontalAsRow());
    ASSERT_TRUE(find(QStringLiteral("rankHorizontal")));
    // shown() looks once without waiting, so an absence means something only after the wanted item
    // was found. Checked before that line, it could pass simply because the form was not drawn
    // yet.
    EXPECT_FALSE(shown(QStringLiteral("rankHorizontalRow")));

    // On the form back() has to return true and lead to the exam list. The first exam is opened
    // from there, in the same page object.
    ASSERT_TRUE(page->back());
    ASSERT_TRUE(waitUntil([&] { return page->step() == "exams"; }));
    page->openExam(0);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    EXPECT_TRUE(page->horizontalAsRow());
    ASSERT_TRUE(find(QStringLiteral("rankHorizontal2")));
    EXPECT_FALSE(shown(QStringLiteral("rankHorizontal")));
    // The row answers a tap like the picker did.
    tapSettled(find(QStringLiteral("rankHorizontal2")));
    ASSERT_TRUE(waitUntil([&] { return page->horizontalIndex() == 2; }));
    EXPECT_TRUE(find(QStringLiteral("rankHorizontal2"))->property("selected").toBool());

    // The sample link, then Enter closes its sheet and the form stays.
    tapSettled(find(QStringLiteral("rankSeeSample")));
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("rankSampleLink")); }));
    // The item is read without a null check because the wait just above has seen it visible.
    const QString sample = shown(QStringLiteral("rankSampleLink"))->property("text").toString();
    EXPECT_EQ(sample, page->sampleLink());
    // The host is read from the settings instead of being written out, so the test holds for
    // whichever host is configured. It is trimmed here because spaces around the configured value
    // must not show up inside the link.
    EXPECT_TRUE(sample.startsWith(QStringLiteral("https://") + Settings::responseSheetHost().trimmed() + QStringLiteral("/per/")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !shown(QStringLiteral("rankSampleLink")); }));
    // The sheet takes the Enter that closes it. If the key also reached the form or the page
    // below, the step or the route would be a different one here.
    EXPECT_EQ(page->step(), "form");
    EXPECT_EQ(appRouter().currentRouteName(), "RankCalculatorRoute");
}

// An exam held in one shift has no normalized standing to show: no tab, no
// sentence about normalization, and the service is not asked for one.
TEST_F(RankCalculatorRoad, OneShiftOffersNothingNormalized)
{
    // The one entry of this reply lists a single shift, which is what the whole test turns on. The
    // averages are still offered as a tab; only the normalized standing has to go.
    service.on("POST", "/api/exam-score/get-shift-wise-average-score",
               fake_api::Reply::json(QJsonDocument::fromJson(R"({"state":200,"msg":"ok","data":[{"cat_id":2,"shiftData":[
                   {"shift_id":"cgl-2025-shift-2","shift_date":"12/09/2025","shift_name":"Shift 2","average_score":104.8,
                    "total_user":1420}]}]})").object()));
    // A good reply is prepared for a request that should not be made. If the page did ask, it
    // would receive a standing it can show, and both the tab check and the count of requests would
    // fail clearly.
    service.on("POST", "/api/exam-score/get-exam-wise-normalized-rank",
               fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/get-exam-wise-rank.POST.json")));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    page->openExam(0);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    page->setUrl(kSampleLink);
    page->chooseCategory(1);
    page->chooseLanguage(0);
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    EXPECT_FALSE(page->tabs().contains("Normalized"));
    EXPECT_TRUE(page->tabs().contains("Shift-wise average"));
    EXPECT_EQ(page->footnote(), "Score is based on the answer key on your response sheet and the exam's marking."
                                " Rank is from students who used this calculator, so it may change as more students check.");
    EXPECT_EQ(find(QStringLiteral("rankFootnote"))->property("text").toString(), page->footnote());
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/exam-score/get-exam-wise-normalized-rank")).isEmpty());
}

// A second tap on Calculate while the first is being answered sends nothing
// more: one evaluation, one result.
TEST_F(RankCalculatorRoad, ADoubleTapOnCalculateEvaluatesOnce)
{
    // The answer is held back for 300 milliseconds, so the evaluation stays open well past the
    // second call.
    service.on("POST", "/api/exam-score/exams/ssc-cgl-2025/evaluate",
               fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/exams/ssc-cgl-2025/evaluate.POST.json"))
                   .after(std::chrono::milliseconds(300)));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    page->openExam(0);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    page->setUrl(kSampleLink);
    page->chooseCategory(1);
    page->chooseLanguage(0);
    // The two calls follow each other with no return to the event loop between them, so the first
    // answer cannot have been handled when the second call runs. The guard against a second
    // evaluation must therefore be in force as soon as the first call returns.
    page->calculate();
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->resultStatus() == "done"; }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/exam-score/exams/ssc-cgl-2025/evaluate")).size(), 1);
    EXPECT_EQ(page->scoreText(), "141.5 / 200");
}

// An evaluation that fails returns to the form with what was filled in and
// says why: the service's words when it gave some, else the plain sorry;
// the next tap calculates again.
TEST_F(RankCalculatorRoad, AFailingEvaluationReturnsToTheForm)
{
    // The same path is used to register the replies and to count the requests, so the two cannot
    // drift apart.
    const QString evaluate = QStringLiteral("/api/exam-score/exams/ssc-cgl-2025/evaluate");
    // A dropped connection is tried once more by the client, so it takes two.
    service.onSequence("POST", evaluate,
                       {fake_api::Reply::status(500, QJsonObject{{"message", "<b>Sheet</b> could not be read"}}),
                        fake_api::Reply::closeConnection(), fake_api::Reply::closeConnection(),
                        fake_api::Reply::malformedJson(),
                        fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/exams/ssc-cgl-2025/evaluate.POST.json"))});
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fillTheForm(page));

    // asked is the running total of requests after each failure, not the number of its own tries.
    // The 500 takes one (1), the dropped connection two (3) and the malformed answer one (4), so
    // only the dropped connection is repeated by the client.
    const struct {
        qsizetype asked;
        QString said;
    } failures[]{{1, "<b>Sheet</b> could not be read"},
                 {3, "We couldn't calculate your score. Please try again."},
                 {4, "Something went wrong"}};
    for (const auto &failure : failures) {
        page->calculate();
        // The step alone would not do as a condition: the page stands on the form before the
        // calculation starts as well as after it fails. The count of requests shows that this
        // round's evaluation was really sent and has come back.
        ASSERT_TRUE(waitUntil([&] { return service.requestsTo(evaluate).size() == failure.asked && page->step() == "form"; }))
            << failure.asked;
        ASSERT_TRUE(waitUntil([&] { return page->detailsError() == failure.said; })) << failure.asked;
        QQuickItem *error = find(QStringLiteral("rankDetailsError"));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->isVisible());
        // The service's message is compared with its tags in place, so the text item holds it as
        // it was sent.
        EXPECT_EQ(error->property("text").toString(), failure.said);
        EXPECT_EQ(page->url(), kSampleLink) << "the form keeps what was filled in";
        EXPECT_TRUE(find(QStringLiteral("rankCalculate"))->isVisible());
    }
    // The fifth request gets the good reply. The message of the last failure has to be gone by the
    // time the result is shown.
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    EXPECT_EQ(page->scoreText(), "141.5 / 200");
    EXPECT_EQ(page->detailsError(), QString());
}

// A topper's row opens the comparison by a mouse tap; the student's own row
// does not.
TEST_F(RankCalculatorRoad, ATappedTopperRowOpensTheComparison)
{
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fillTheForm(page));
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    QQuickItem *own = find(QStringLiteral("rankTopper2"));
    QQuickItem *other = find(QStringLiteral("rankTopper1"));
    ASSERT_TRUE(own && other);
    // The toppers stand low on the result: scrolled into the window first.
    QQuickItem *result = find(QStringLiteral("rankResult"));
    // A Flickable places its children in a content item, so the scrolling item is two parents
    // above the result. Another item put between them would make this climb stop at the wrong one.
    ASSERT_TRUE(result && result->parentItem() && result->parentItem()->parentItem());
    QQuickItem *scroller = result->parentItem()->parentItem();
    // The rows above take their heights over the result's first frames, so
    // the place to scroll to is read again on each look.
    ASSERT_TRUE(waitUntil([&] {
        // The position is measured against the result, not the window, so it does not change as
        // the view scrolls. Taking off 100 leaves room above the own row for the neighbouring
        // topper's row: a row at 900 gives a contentY of 800. max() keeps rows near the top from
        // scrolling below zero.
        scroller->setProperty("contentY", std::max(0.0, own->mapToItem(result, QPointF(0, 0)).y() - 100));
        // Scene coordinates are used here because a tap needs the row inside the window itself.
        // The own row has to fit whole, and the other topper's row, which stands above it, must
        // not be cut off at the top.
        const QRectF seen = own->mapRectToScene(QRectF(0, 0, own->width(), own->height()));
        return seen.top() >= 0 && seen.bottom() <= view->height()
               && other->mapRectToScene(QRectF(0, 0, other->width(), other->height())).top() >= 0;
    }));
    // The own row is tapped first, so that a comparison it wrongly asked for would be counted by
    // the check on the requests below. An ASSERT that fails inside a helper returns only from the
    // helper; ASSERT_NO_FATAL_FAILURE makes it end the test too.
    ASSERT_NO_FATAL_FAILURE(tapSettled(own));
    const QString compare = QStringLiteral("/api/exam-score/compare-with-exam-wise-topper");
    ASSERT_NO_FATAL_FAILURE(tapSettled(other));
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("rankCompareSheet")); }));
    ASSERT_TRUE(waitUntil([&] { return page->comparison().value("status") == "done"; }));
    ASSERT_EQ(service.requestsTo(compare).size(), 1) << "the student's own row asked for nothing";
    EXPECT_EQ(service.requestsTo(compare).last().json().value("topper_id"), "topper-2");
    EXPECT_EQ(page->comparison().value("title").toString(), "You vs Meena Iyer");
}

// Exam titles and option labels from the service show as written, never
// read as markup.
TEST_F(RankCalculatorRoad, ExamTitlesAndOptionsShowAsWritten)
{
    // The slug ties the two replies together: the exam's details are fetched from the path ending
    // in the slug given in the list, so both have to use the same one.
    service.on("GET", "/api/exam-score/exams",
               fake_api::Reply::json(QJsonDocument::fromJson(R"({"state":200,"data":[
                   {"title":"<img src=\"x.png\"><b>SSC</b> CGL","slug":"ssc-cgl-2025"}]})").object()));
    service.on("GET", "/api/exam-score/exams/ssc-cgl-2025",
               fake_api::Reply::json(QJsonDocument::fromJson(R"({"state":200,"data":{"dropdowns":{
                   "languageList":[{"value":"en","label":"<i>English</i>"}]}}})").object()));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    ASSERT_TRUE(find(QStringLiteral("rankExamRow0")));
    // shownAsMarkup() hands back a list of strings, and an empty list is the passing result. On
    // failure the comparison prints what the list contains, which tells more than a plain true or
    // false.
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"<b>SSC</b>"}), QStringList());

    page->openExam(0);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    page->chooseLanguage(0);
    QQuickItem *language = find(QStringLiteral("rankLanguage"));
    ASSERT_TRUE(language);
    auto *value = language->findChild<QQuickItem *>(QStringLiteral("zvSelectValue"));
    ASSERT_TRUE(value);
    // The label has to arrive in the select's own text item before the page is searched again.
    // Without this wait the second search could pass because the label was not on the screen yet.
    ASSERT_TRUE(waitUntil([&] { return value->property("text").toString() == "<i>English</i>"; }));
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"<b>SSC</b>", "<i>English</i>"}), QStringList());
}

// Tab walks the result's controls and the result scrolls each into sight,
// down to the toppers.
TEST_F(RankCalculatorRoad, TheResultFollowsTheKeyboard)
{
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fillTheForm(page));
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("form"), {400, 1500});
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    // The scroller is taken by its name here, so its height and the topper's place inside it can
    // be compared directly, without going through the window.
    QQuickItem *scroller = find(QStringLiteral("rankResultScroller"));
    QQuickItem *topper = find(QStringLiteral("rankTopper1"));
    ASSERT_TRUE(scroller && topper);
    // The rows above the toppers take their heights over the result's first
    // frames (its texts and card arrive with it).
    ASSERT_TRUE(waitUntil([&] { return topper->mapToItem(scroller, QPointF(0, 0)).y() > scroller->height(); }))
        << "the toppers start out of sight";
    bool reached = false;
    // The number of Tab stops above the toppers is left open, so the test presses Tab until the
    // row has the focus. The limit of 40 makes a focus that never arrives a failure instead of an
    // endless loop.
    for (int i = 0; i < 40 && !reached; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        reached = topper->hasActiveFocus();
    }
    ASSERT_TRUE(reached);
    // Focus and scrolling need not finish together, so the place is looked at until the whole row
    // lies between the scroller's top and bottom edges.
    ASSERT_TRUE(waitUntil([&] {
        const QRectF seen = topper->mapRectToItem(scroller, QRectF(0, 0, topper->width(), topper->height()));
        return seen.top() >= 0 && seen.bottom() <= scroller->height();
    }));
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("result"), {400, 1500});
    // Space opens the topper's comparison.
    topper->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("rankCompareSheet")); }));
    EXPECT_EQ(page->comparison().value("title").toString(), "You vs Meena Iyer");
}

// At the student's text scale of 2.5 on a narrow window the form's and the
// result's texts grow, rows grow with them and the score bands' figures
// keep to their columns.
TEST_F(RankCalculatorRoad, TheCalculatorGrowsWithTheTextScale)
{
    // The scale lives in a settings object shared by the whole process, so it would leak into
    // later tests. The guard puts the old value back on leaving the scope, also when an ASSERT
    // returns early. It holds its own copy of the value.
    const double scale = ThemeSettings::instance().deviceTextScale();
    const auto restore = qScopeGuard([scale] { ThemeSettings::instance().setDeviceTextScale(scale); });
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    view->resize(400, 860);
    ThemeSettings::instance().setDeviceTextScale(2.5);
    ASSERT_TRUE(fillTheForm(page));
    QQuickItem *link = find(QStringLiteral("rankLinkField"));
    ASSERT_TRUE(link);
    // At a scale of 2.5 this floor of 34 pixels is met by a base size of 13.6 or more; the score's
    // floor of 68 further down needs 27.2. A text that ignored the scale would stay far below.
    EXPECT_GE(link->property("font").value<QFont>().pixelSize(), 34);
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("large_text_form"), {400, 1500});
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    QQuickItem *score = find(QStringLiteral("rankScore"));
    ASSERT_TRUE(score);
    EXPECT_GE(score->property("font").value<QFont>().pixelSize(), 68);
    QQuickItem *topper = find(QStringLiteral("rankTopper1"));
    ASSERT_TRUE(topper);
    // The row's line is found by the class name of Qt Quick's Row, which has no public C++ type.
    // The topper's row has to be at least 12 pixels taller than that line; the half pixel allows
    // for rounding.
    for (QQuickItem *child : topper->childItems())
        if (child->inherits("QQuickRow")) EXPECT_GE(topper->height(), child->height() + 12 - 0.5) << "the row holds its line";
    int counts = 0;
    // The lambda calls itself for each child, which needs a name it can capture: hence a
    // std::function and not auto. It also captures counts by reference, so the total is there
    // after the walk.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("rankRawCount")) {
            ++counts;
            // contentWidth is what the text needs and width is the column it was given. A need
            // that is larger by more than the half pixel of rounding would run into the next
            // column.
            EXPECT_LE(item->property("contentWidth").toDouble(), item->width() + 0.5) << item->property("text").toString().toStdString();
        }
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(find(QStringLiteral("rankResult")));
    // Three bands with five counts each make 15. The number also proves that the walk met the
    // figures at all, since with none found the width check would not have run.
    EXPECT_EQ(counts, 15);
    // A heading and its trailing text never overlap: side by side or stacked.
    QQuickItem *heading = find(QStringLiteral("rankRawHeading"));
    ASSERT_TRUE(heading);
    // The code below takes child 0 as the title and child 1 as the trailing text, so the heading
    // must hold exactly these two items, in this order.
    ASSERT_EQ(heading->childItems().size(), 2);
    // Both rectangles are mapped into the heading's coordinates so that they can be compared.
    // Texts that merely touch at an edge do not count as intersecting, which allows them to stand
    // flush beside or below each other.
    const QRectF title = heading->childItems().at(0)->mapRectToItem(heading, heading->childItems().at(0)->boundingRect());
    const QRectF trailing = heading->childItems().at(1)->mapRectToItem(heading, heading->childItems().at(1)->boundingRect());
    EXPECT_FALSE(title.intersects(trailing)) << "the heading's two texts overlap";
    EXPECT_LE(trailing.right(), heading->width() + 0.5);
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("large_text_result"), {400, 1500});
}

namespace rank_calculator_road_test {

// The shown row of an open option sheet that reads `label`.
QQuickItem *optionRow(QQuickItem *root, const QString &label)
{
    // Goes down the tree depth first and skips an invisible item with everything below it. The
    // rows of a closed sheet are therefore not found, and the tests use a null result as the sign
    // that the sheet has gone.
    if (!root || !root->isVisible()) return nullptr;
    // The first match in child order is returned. \"None\" is an option of both the zone and the
    // trade, and it is the visibility check that makes the row of the open sheet the one that is
    // found.
    if (root->objectName() == QLatin1String("zvOptionRow") && root->property("label").toString() == label) return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = optionRow(child, label)) return found;
    return nullptr;
}

// Scrolls the result so that `item` stands at the top of its view.
void scrollResultTo(QQuickItem *scroller, QQuickItem *item)
{
    // The item's place is measured anew on each call. Callers repeat the call inside a wait, since
    // rows above the item may still be growing.
    test_env::scrollContentTo(scroller, test_env::contentTopOf(scroller, item));
}

} // namespace rank_calculator_road_test

// An exam of zones and trades: both start at their None options, never dim
// the button, are chosen from their sheets by keyboard and tap, and the
// chosen zone is sent, ranked, offered as a tab and named on the score card.
TEST_F(RankCalculatorRoad, TheZoneAndTradeAreChosenSentAndRanked)
{
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    page->openExam(2);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    EXPECT_EQ(page->subtitle(), "RRB NTPC 2025 CBT 1");
    // Both counts include the None option at position 0, so the first real zone has index 1.
    ASSERT_EQ(page->zoneOptions().size(), 6);
    ASSERT_EQ(page->tradeOptions().size(), 4);
    EXPECT_EQ(page->zoneIndex(), 0) << "the None zone is taken until another is chosen";
    EXPECT_EQ(page->tradeIndex(), 0);
    QQuickItem *zone = find(QStringLiteral("rankZone"));
    QQuickItem *trade = find(QStringLiteral("rankTrade"));
    ASSERT_TRUE(zone && trade);
    EXPECT_EQ(zone->property("value").toString(), "None");
    EXPECT_FALSE(shown(QStringLiteral("rankHorizontal")) || shown(QStringLiteral("rankHorizontalRow")))
        << "this exam asks no horizontal reservation";

    page->setUrl(kSampleLink);
    page->chooseCategory(0);
    // Zone and trade are still at None here, so the language is the one open question. Once it is
    // chosen the button lights, which shows that a None zone or trade does not hold the form back.
    EXPECT_DOUBLE_EQ(find(QStringLiteral("rankCalculate"))->opacity(), 0.35) << "the language is still open";
    page->chooseLanguage(1);
    EXPECT_TRUE(page->detailsComplete());
    EXPECT_DOUBLE_EQ(find(QStringLiteral("rankCalculate"))->opacity(), 1.0);
    ASSERT_TRUE(settled());
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("zone_form"), {400, 1300});

    // Enter opens the zone's sheet; Escape closes it with nothing chosen.
    zone->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return optionRow(view->contentItem(), QStringLiteral("RRB Bhopal")); }));
    EXPECT_TRUE(shown(QStringLiteral("zvSheetSubtitle")));
    EXPECT_EQ(shown(QStringLiteral("zvSheetSubtitle"))->property("text").toString(), "The one you applied from");
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("zone_picker"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // A null result means the sheet is closed. The zone still at 0 and the step still on the form
    // then show that Escape cancelled the choice and went no further than the sheet.
    ASSERT_TRUE(waitUntil([&] { return !optionRow(view->contentItem(), QStringLiteral("RRB Bhopal")); }));
    EXPECT_EQ(page->zoneIndex(), 0);
    EXPECT_EQ(page->step(), "form") << "Escape closed the sheet, not the form";
    // Then a zone by tap, a trade by keyboard.
    tapSettled(zone);
    ASSERT_TRUE(waitUntil([&] { return optionRow(view->contentItem(), QStringLiteral("RRB Bhopal")); }));
    tapSettled(optionRow(view->contentItem(), QStringLiteral("RRB Bhopal")));
    ASSERT_TRUE(waitUntil([&] { return page->zoneIndex() == 3; }));
    // The zone's sheet has to be gone before the trade is opened. Otherwise the key press and the
    // search for \"None\" below could meet the rows of the sheet that is still closing.
    ASSERT_TRUE(waitUntil([&] { return !optionRow(view->contentItem(), QStringLiteral("RRB Bhopal")); }));
    EXPECT_EQ(zone->property("value").toString(), "RRB Bhopal");
    trade->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return optionRow(view->contentItem(), QStringLiteral("Station Master")); }));
    // The sheet's keys: the first row takes the keyboard, Down walks to the
    // third, Enter chooses it.
    QQuickItem *first = optionRow(view->contentItem(), QStringLiteral("None"));
    ASSERT_TRUE(first);
    // The focus is set only where the sheet has not already put it on the first row. From there
    // two Downs lead from None at 0 over row 1 to \"Station Master\" at 2, which is the index
    // checked after Enter.
    if (!first->hasActiveFocus()) first->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return optionRow(view->contentItem(), QStringLiteral("Station Master"))->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->tradeIndex() == 2; }));
    EXPECT_EQ(trade->property("value").toString(), "Station Master");

    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    // The evaluation carries the options' values, not the labels shown: \"RRB Bhopal\" is sent as
    // \"rrb-bpl\" and \"Station Master\" as \"station\".
    const QJsonObject sent = service.requestsTo(QStringLiteral("/api/exam-score/exams/rrb-ntpc-2025/evaluate")).last().json();
    EXPECT_EQ(sent.value("zone").toString(), "rrb-bpl");
    EXPECT_EQ(sent.value("trade").toString(), "station");
    EXPECT_FALSE(sent.contains("horizontal"));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/exam-score/get-exam-zone-wise-rank")).size(), 1);
    ASSERT_TRUE(page->tabs().contains("RRB Bhopal")) << page->tabs().join(',').toStdString();
    // The tab's position is looked up by its name, because the tabs before it depend on what the
    // result offers.
    page->chooseTab(int(page->tabs().indexOf("RRB Bhopal")));
    ASSERT_TRUE(waitUntil([&] { return page->toppers().value(0).toMap().value("name") == "Farhan Ali"; }));
    EXPECT_EQ(page->tiles().value(0).toMap().value("value").toString(), "212 / 3,105");
    EXPECT_EQ(page->toppersTrailing(), "RRB Bhopal");

    QSignalSpy asked(page, &RankCalculatorPage::saveRequested);
    page->scoreCard();
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    const QJsonObject card = service.requestsTo(QStringLiteral("/api/exam-score/download/score-card")).last().json();
    EXPECT_EQ(card.value("zoneLabel").toString(), "RRB Bhopal");
    // The card gets the zone's rank and total as plain integers, 212 and 3105, the same numbers
    // the tile shows as \"212 / 3,105\".
    EXPECT_EQ(card.value("zone_rank").toInteger(), 212);
    EXPECT_EQ(card.value("zone_total_user").toInteger(), 3105);
    // The request to save is answered with an empty url, so no place is given for the file.
    page->saveScoreCard(QUrl());
}

// A zone left at None is not ranked, and the score card names no zone; a
// form without None options leaves zone and trade open, and the button
// still lights once the questions that count are answered.
TEST_F(RankCalculatorRoad, AZoneLeftOpenIsNeitherRankedNorNamed)
{
    // Neither list begins with a None option. The first entries are real answers, so they must not
    // be taken for the student: both indexes have to start at -1 and the fields show their
    // prompts.
    service.on("GET", "/api/exam-score/exams/rrb-ntpc-2025",
               fake_api::Reply::json(QJsonDocument::fromJson(R"({"state":200,"data":{"dropdowns":{
                   "zonesList":[{"value":"a","label":"RRB Ajmer"},{"value":"b","label":"RRB Bhopal"}],
                   "tradesList":[{"value":"c","label":"Station Master"}]}}})").object()));
    service.on("POST", "/api/exam-score/exams/rrb-ntpc-2025/evaluate",
               fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/exams/rrb-ntpc-2025/evaluate.POST.json")));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    page->openExam(2);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    EXPECT_EQ(page->zoneIndex(), -1);
    EXPECT_EQ(page->tradeIndex(), -1);
    QQuickItem *zone = find(QStringLiteral("rankZone"));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->property("value").toString(), "Select your zone");
    EXPECT_EQ(find(QStringLiteral("rankTrade"))->property("value").toString(), "Select your trade");
    page->setUrl(kSampleLink);
    page->chooseCategory(3);
    // The reply has no languageList, so no language is asked for. Link and category alone complete
    // the form, although zone and trade are still open.
    EXPECT_TRUE(page->detailsComplete());
    EXPECT_DOUBLE_EQ(find(QStringLiteral("rankCalculate"))->opacity(), 1.0);
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    const QJsonObject sent = service.requestsTo(QStringLiteral("/api/exam-score/exams/rrb-ntpc-2025/evaluate")).last().json();
    // An open question is left out of the request as a key, not sent as an empty value. The score
    // card below follows the same rule for the zone's label and rank.
    EXPECT_FALSE(sent.contains("zone"));
    EXPECT_FALSE(sent.contains("trade"));
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/exam-score/get-exam-zone-wise-rank")).isEmpty());
    QSignalSpy asked(page, &RankCalculatorPage::saveRequested);
    page->scoreCard();
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    const QJsonObject card = service.requestsTo(QStringLiteral("/api/exam-score/download/score-card")).last().json();
    EXPECT_FALSE(card.contains("zoneLabel"));
    EXPECT_FALSE(card.contains("zone_rank"));
    EXPECT_EQ(card.value("categoryLabel").toString(), "SC");
    page->saveScoreCard(QUrl());
}

// While the exam's form loads the form says so; a form that failed offers
// its retry in that place, and the retry loads it.
TEST_F(RankCalculatorRoad, TheExamsDetailsLoadAgainAfterAFailure)
{
    // HeldReplies keeps the answers back until open(), which gives the test time to look at the
    // loading state. The two replies are given in order: the first load fails, the retry succeeds.
    fake_api::HeldReplies slow;
    service.on("GET", "/api/exam-score/exams/ssc-cgl-2025",
               slow(fake_api::Reply::status(500, QJsonObject{{"message", "down"}}),
                    fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/exams/ssc-cgl-2025.json"))));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    page->openExam(0);
    // The call count shows that the request has reached the service, so open() below releases an
    // answer that is really being waited for.
    ASSERT_TRUE(waitUntil([&] { return page->formStatus() == "loading" && slow.calls() == 1; }));
    ASSERT_TRUE(find(QStringLiteral("rankFormLoading")));
    EXPECT_FALSE(shown(QStringLiteral("rankFormRetry")));
    slow.open();
    // open() is called once and the retry's reply arrives without another call: it lets later
    // answers through as well.
    ASSERT_TRUE(waitUntil([&] { return page->formStatus() == "failed"; }));
    QQuickItem *retry = find(QStringLiteral("rankFormRetry"));
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->property("label").toString(), "Couldn't load this exam's details. Try again");
    EXPECT_FALSE(shown(QStringLiteral("rankFormLoading")));
    EXPECT_EQ(page->detailsError(), QString()) << "the retry is no error of the student's";
    EXPECT_TRUE(find(QStringLiteral("rankLinkField"))->isEnabled()) << "the rest of the form stays usable";
    ASSERT_TRUE(settled());
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("form_failed"), {400, 1300});
    tapSettled(retry);
    ASSERT_TRUE(waitUntil([&] { return page->formStatus() == "done"; }));
    EXPECT_EQ(page->horizontalOptions().size(), 3);
    EXPECT_FALSE(shown(QStringLiteral("rankFormRetry")));
    // Two calls in all: the first load and the tapped retry. The client has not repeated the
    // failed request by itself.
    EXPECT_EQ(slow.calls(), 2);
}

// While the sheet is marked the view says what it does: nothing is ticked
// before the score, the first two lines once it came, the third never.
TEST_F(RankCalculatorRoad, TheCalculatingViewTicksAsTheScoreComes)
{
    // Two separate gates stop the calculation at two points: with the sheet unmarked, and with the
    // score there but the rank still missing. With a single gate the view with two ticks could
    // pass too quickly to be seen.
    fake_api::HeldReplies marking;
    fake_api::HeldReplies ranking;
    service.on("POST", "/api/exam-score/exams/ssc-cgl-2025/evaluate",
               marking(fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/exams/ssc-cgl-2025/evaluate.POST.json")),
                       fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/exams/ssc-cgl-2025/evaluate.POST.json"))));
    service.on("POST", "/api/exam-score/get-exam-wise-rank",
               ranking(fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/get-exam-wise-rank.POST.json")),
                       fake_api::Reply::fixture(QStringLiteral("service/api/exam-score/get-exam-wise-rank.POST.json"))));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fillTheForm(page));
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "calculating" && marking.calls() == 1; }));
    EXPECT_EQ(page->subtitle(), "Step 3 of 3 · Calculating");
    // Turns the three lines into one string, x for ticked and o for not, so that a single
    // comparison covers all of them. A line that is missing reads as o, the same as one that is
    // not ticked.
    const auto ticks = [&] {
        QString out;
        for (int i = 0; i < 3; ++i) {
            QQuickItem *line = find(QStringLiteral("rankCheck%1").arg(i));
            out += line && line->property("ticked").toBool() ? QLatin1Char('x') : QLatin1Char('o');
        }
        return out;
    };
    EXPECT_EQ(ticks(), "ooo");
    EXPECT_FALSE(shown(QStringLiteral("rankCalculate"))) << "the button belongs to the form";
    grabThemes(QStringLiteral("rank_calculator"), QStringLiteral("calculating"), {400, 1300});
    marking.open();
    ASSERT_TRUE(waitUntil([&] { return page->scored() && ranking.calls() == 1; }));
    // The score alone does not end the step. The page stays on the calculating view until the rank
    // has come too, which is what the second gate makes visible.
    EXPECT_EQ(page->step(), "calculating");
    ASSERT_TRUE(waitUntil([&] { return ticks() == "xxo"; }));
    ranking.open();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    EXPECT_FALSE(shown(QStringLiteral("rankCalculating")));
}

// The candidate as the sheet names them heads the result, only the details
// it has; markup in them shows as written.
TEST_F(RankCalculatorRoad, TheCandidateCardShowsTheSheetsDetails)
{
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fillTheForm(page));
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    QStringList rows;
    // Joining label and value keeps the order of the rows in the comparison, so a row that is
    // missing, added or moved makes it fail.
    for (const QVariant &row : page->candidateRows()) rows.append(row.toMap().value("label").toString() + '=' + row.toMap().value("value").toString());
    EXPECT_EQ(rows, QStringList({"Name=Asha Rao", "Roll no=2201001234", "Exam date=12/09/2025", "Exam time=9:00 AM - 10:00 AM",
                                 "Venue=iON Digital Zone, Pune", "Exam=SSC CGL 2025 Tier 1"}));
    ASSERT_TRUE(find(QStringLiteral("rankCandidateRow5")));
    EXPECT_EQ(test_env::countNumbered(find(QStringLiteral("rankCandidate")), QStringLiteral("rankCandidateRow")), 6);

    // A sheet with only a start time and a name in markup.
    ASSERT_TRUE(page->back());
    // The reply is replaced after the first result, so the next calculation is the first to see
    // it. The form still holds its answers, and calculate() can be called again without filling it
    // in.
    service.on("POST", "/api/exam-score/exams/ssc-cgl-2025/evaluate",
               fake_api::Reply::json(QJsonDocument::fromJson(R"({"state":200,"data":{"user_id":"u","exam_id":"e",
                   "candidate":{"candidate_name":"<b>Ravi</b>","start_time":"2:30 PM"},
                   "sections":[{"section_name":"All","right":1,"wrong":0,"non_attempted":0,"marks":2,"sec_total_marks":2}]}})").object()));
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form"; }));
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    rows.clear();
    for (const QVariant &row : page->candidateRows()) rows.append(row.toMap().value("label").toString() + '=' + row.toMap().value("value").toString());
    // Roll number, date and venue are absent from this sheet and get no rows. With a start but no
    // end the time reads \"2:30 PM\" without a dash, and the exam's title is there although the
    // sheet gives none, so it comes from the chosen exam.
    EXPECT_EQ(rows, QStringList({"Name=<b>Ravi</b>", "Exam time=2:30 PM", "Exam=SSC CGL 2025 Tier 1"}));
    ASSERT_TRUE(find(QStringLiteral("rankCandidateRow2")));
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"<b>Ravi</b>"}), QStringList());
}

// A hundred times the sample's sections, shifts, toppers and score bands,
// names, ids and ranges repeated: every row is kept, each list makes only
// the rows near the view, and the last rows come when scrolled to.
TEST_F(RankCalculatorRoad, HugeListsMakeRowsAsTheyScroll)
{
    // The data repeats on purpose: 400 sections share 4 names, 300 toppers share 3 ids and all the
    // bands have the same range. A list that used one of these as a key would merge rows, and the
    // sizes checked later would come out too small.
    QJsonArray sections, shifts, toppers, buckets;
    for (int i = 0; i < 400; ++i)
        sections.append(QJsonObject{{"section_name", QStringLiteral("Section %1").arg(i % 4)}, {"right", 1}, {"wrong", 0},
                                    {"non_attempted", 0}, {"marks", 2}, {"sec_total_marks", 2}});
    for (int i = 0; i < 200; ++i)
        shifts.append(QJsonObject{{"shift_id", QStringLiteral("s%1").arg(i)}, {"shift_date", "12/09/2025"},
                                  {"shift_name", QStringLiteral("Shift %1").arg(i)}, {"average_score", 100}, {"total_user", 10}});
    for (int i = 0; i < 300; ++i)
        toppers.append(QJsonObject{{"topper_id", QStringLiteral("t%1").arg(i % 3)}, {"rank", i + 1},
                                   {"name", QStringLiteral("Topper %1").arg(i)}, {"total_marks", 190}});
    for (int i = 0; i < 300; ++i) buckets.append(QJsonObject{{"lower", i * 10}, {"marks_range", "0-10"}, {"total", 5}, {"ur", 1}});
    service.on("POST", "/api/exam-score/exams/ssc-cgl-2025/evaluate",
               fake_api::Reply::json(QJsonObject{{"state", 200},
                                                 {"data", QJsonObject{{"user_id", "u"}, {"exam_id", "e"}, {"sections", sections}}}}));
    service.on("POST", "/api/exam-score/get-shift-wise-average-score",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"cat_id", 2}, {"shiftData", shifts}}}}}));
    service.on("POST", "/api/exam-score/get-exam-wise-rank-top-ten", fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", toppers}}));
    service.on("POST", "/api/exam-score/get-all-exam-category-wise-raw-score",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", buckets}}));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fillTheForm(page));
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result"; }));
    ASSERT_EQ(page->sections().size(), 400);
    ASSERT_EQ(page->toppers().size(), 300);
    ASSERT_EQ(page->rawRows().size(), 300);
    QQuickItem *scroller = find(QStringLiteral("rankResultScroller"));
    ASSERT_TRUE(scroller);
    // Each entry names a list, the prefix of its numbered rows and the number of rows its model
    // must hold.
    const struct {
        const char *list, *row;
        int all;
    } lists[]{{"rankSections", "rankSection", 400}, {"rankToppers", "rankTopper", 300}, {"rankRawRows", "rankRaw", 300}};
    for (const auto &l : lists) {
        QQuickItem *list = find(QString::fromLatin1(l.list));
        ASSERT_TRUE(list) << l.list;
        // Two numbers are compared for each list: the row items that exist, which must stay below
        // 80, and the list's count, which must be the whole model. Either one alone would miss a
        // list that builds everything or one that drops rows.
        EXPECT_LT(test_env::countNumbered(list, QString::fromLatin1(l.row)), 80) << l.list << " made rows out of sight";
        EXPECT_EQ(list->property("count").toInt(), l.all) << l.list;
    }
    // To the last score band: its row is made once it is in view.
    QQuickItem *bands = find(QStringLiteral("rankRawRows"));
    // The foot moves down as the rows above take their heights: it is
    // looked for again on each look.
    ASSERT_TRUE(waitUntil([&] {
        // The lowest position is the content's height less the view's height, held at zero for
        // content shorter than the view.
        scroller->setProperty("contentY",
                              std::max<qreal>(0, scroller->property("contentHeight").toReal() - scroller->height()));
        return test_env::findVisibleItem(bands, QStringLiteral("rankRaw299"));
    }));
    // The count is taken again at the foot: the rows passed on the way have to be released, or the
    // total would have grown with the distance scrolled.
    EXPECT_LT(test_env::countNumbered(bands, QStringLiteral("rankRaw")), 80);
    EXPECT_LT(test_env::countNumbered(find(QStringLiteral("rankSections")), QStringLiteral("rankSection")), 80)
        << "the rows left behind go";
    // The shift averages: as many rows made, however many shifts.
    page->chooseTab(int(page->tabs().indexOf("Shift-wise average")));
    ASSERT_TRUE(waitUntil([&] { return page->shiftRows().size() == 200; }));
    QQuickItem *shiftList = find(QStringLiteral("rankShiftRows"));
    ASSERT_TRUE(shiftList);
    // The scroll is repeated on each look, since the list's place depends on heights above it that
    // may still change. A single scroll could stop at a place that is out of date.
    ASSERT_TRUE(waitUntil([&] {
        scrollResultTo(scroller, shiftList);
        return test_env::findVisibleItem(shiftList, QStringLiteral("rankShift0"));
    }));
    EXPECT_LT(test_env::countNumbered(shiftList, QStringLiteral("rankShift")), 80);
}

// Eighty zones: the zone's sheet scrolls its rows, and whether Tab or the
// arrows walk them, the row holding the keys stays in the sheet's sight;
// Enter on a far row chooses it.
TEST_F(RankCalculatorRoad, ALongZoneListFollowsTheKeyboard)
{
    // The zones have no None option, so the number in each label is also the index of the option.
    // The check on zoneIndex() at the end relies on this.
    QJsonArray zones;
    for (int i = 0; i < 80; ++i) zones.append(QJsonObject{{"value", QStringLiteral("z%1").arg(i)}, {"label", QStringLiteral("Zone %1").arg(i)}});
    service.on("GET", "/api/exam-score/exams/rrb-ntpc-2025",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"dropdowns", QJsonObject{{"zonesList", zones}}}}}}));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->examsStatus() == "done"; }));
    page->openExam(2);
    ASSERT_TRUE(waitUntil([&] { return page->step() == "form" && page->formStatus() == "done"; }));
    ASSERT_EQ(page->zoneOptions().size(), 80);
    ASSERT_TRUE(settled());
    QQuickItem *zone = find(QStringLiteral("rankZone"));
    ASSERT_TRUE(zone);
    // Climbs from the row to the list's content item and on to the list, then compares the row's
    // edges with the height of the list. A null row counts as out of sight, so callers need not
    // check it first.
    const auto inSight = [&](QQuickItem *row) {
        QQuickItem *list = row ? row->parentItem()->parentItem() : nullptr;
        if (!list) return false;
        const QRectF seen = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
        return seen.top() >= 0 && seen.bottom() <= list->height();
    };
    // Gives null unless the focus is on an option row. Focus that has slipped out of the sheet
    // therefore ends the test at the assertion instead of being read as a row.
    const auto focusedRow = [&]() -> QQuickItem * {
        QQuickItem *focused = view->activeFocusItem();
        return focused && focused->objectName() == QLatin1String("zvOptionRow") ? focused : nullptr;
    };
    struct Walk {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int steps;
    };
    // From row 0 the walks end at 30, 60, 35 and 15. All stops lie between 0 and 79, so neither
    // end of the list is reached and what happens there is not part of this test.
    const Walk walks[] = {{"tab", Qt::Key_Tab, Qt::NoModifier, 30}, {"down", Qt::Key_Down, Qt::NoModifier, 30},
                          {"back-tab", Qt::Key_Tab, Qt::ShiftModifier, 25}, {"up", Qt::Key_Up, Qt::NoModifier, 20}};
    zone->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *first = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (first = optionRow(view->contentItem(), QStringLiteral("Zone 0"))) != nullptr; }));
    // The last row passes this check either by not existing yet or by lying outside the list. If
    // all eighty fitted, the walks below would prove nothing about scrolling.
    ASSERT_FALSE(optionRow(view->contentItem(), QStringLiteral("Zone 79")) && inSight(optionRow(view->contentItem(), QStringLiteral("Zone 79"))))
        << "the sheet holds fewer rows than eighty";
    if (!first->hasActiveFocus()) first->forceActiveFocus(Qt::TabFocusReason);
    int at = 0;
    for (const Walk &walk : walks) {
        SCOPED_TRACE(walk.name);
        for (int i = 0; i < walk.steps; ++i) QTest::keyClick(view.get(), walk.key, walk.modifiers);
        // Back-tab is the Tab key with Shift, so the direction is read from the modifier for it
        // and from the key for Up. Both count downwards.
        at += (walk.modifiers & Qt::ShiftModifier) || walk.key == Qt::Key_Up ? -walk.steps : walk.steps;
        QQuickItem *row = focusedRow();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->property("label").toString(), QStringLiteral("Zone %1").arg(at));
        EXPECT_TRUE(row->property("visualFocus").toBool()) << "the row shows its focus ring";
        // The list may still be scrolling after the last key, so the row's place is awaited, while
        // its label and focus have to be right at once.
        EXPECT_TRUE(waitUntil([&] { return inSight(row); }));
        // The ring is drawn whole: the list, which clips, holds all of it.
        QQuickItem *ring = nullptr;
        // The class name of a type written in QML carries a generated suffix, so only its
        // beginning is compared.
        for (QQuickItem *child : row->childItems())
            if (QByteArray(child->metaObject()->className()).startsWith("ZvFocusRing")) ring = child;
        ASSERT_TRUE(ring && ring->isVisible());
        QQuickItem *list = row->parentItem()->parentItem();
        // The ring is measured by itself because it need not have the row's size. All four sides
        // are checked, where inSight() looks at top and bottom only.
        const QRectF drawn = ring->mapRectToItem(list, QRectF(0, 0, ring->width(), ring->height()));
        EXPECT_TRUE(drawn.left() >= 0 && drawn.right() <= list->width() && drawn.top() >= 0 && drawn.bottom() <= list->height())
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
    }
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->zoneIndex() == at; }));
    EXPECT_EQ(zone->property("value").toString(), QStringLiteral("Zone %1").arg(at));
}

// Answer counts the sheet cannot hold, below zero or beyond any paper,
// count as none: no section reads a negative count, and the attempted and
// accuracy tiles are worked out from the counts that can be.
TEST_F(RankCalculatorRoad, AnswerCountsOutOfRangeCountAsNone)
{
    // For Reasoning -5 right becomes 0, with 10 wrong and 2 skipped kept. For English 4e12 right
    // becomes 0, the text \"3\" is read as 3 wrong, and -1 skipped becomes 0.
    const QJsonArray sections{
        QJsonObject{{"section_name", "Reasoning"}, {"right", -5}, {"wrong", 10}, {"non_attempted", 2}, {"marks", 0}, {"sec_total_marks", 50}},
        QJsonObject{{"section_name", "English"}, {"right", 4e12}, {"wrong", "3"}, {"non_attempted", -1}, {"marks", 8}, {"sec_total_marks", 50}}};
    service.on("POST", "/api/exam-score/exams/ssc-cgl-2025/evaluate",
               fake_api::Reply::json(QJsonObject{{"state", 200},
                                                 {"data", QJsonObject{{"user_id", "u"}, {"exam_id", "e"}, {"sections", sections},
                                                                      {"overall", QJsonObject{{"right", -9}}}}}}));
    RankCalculatorPage *page = openCalculator();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fillTheForm(page));
    page->calculate();
    ASSERT_TRUE(waitUntil([&] { return page->step() == "result" && page->resultStatus() == "done"; }));
    // This local list hides the fixture's shown() helper for the rest of the test.
    const QVariantList shown = page->sections();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).toMap().value("counts").toString(), "0 correct · 10 wrong · 2 skipped");
    EXPECT_EQ(shown.at(1).toMap().value("counts").toString(), "0 correct · 3 wrong · 0 skipped");
    QMap<QString, QString> tiles;
    // The tiles are put into a map by label, so their order plays no part here. A missing tile
    // reads as an empty string and fails the comparison.
    for (const QVariant &tile : page->tiles()) tiles.insert(tile.toMap().value("label").toString(), tile.toMap().value("value").toString());
    // Attempted is 0 + 10 + 0 + 3 = 13, and the 2 skipped make 15 in all. None of the 13 is right,
    // so the accuracy is 0, and the -9 given under \"overall\" changes neither tile.
    EXPECT_EQ(tiles.value("Attempted"), "13 / 15");
    EXPECT_EQ(tiles.value("Accuracy"), "0");
}
