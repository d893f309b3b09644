// The practice page and its summary and test-series tabs: the header made
// for each index, the package subtitles, the stat tiles and rank card, the
// exam cards of each tests mode, and failures shown as failures.
#include "screens/practice_hub/my_practice_view_state.h"
#include "screens/practice_hub/practice_page_state.h"
#include "screens/practice_hub/test_series_view_state.h"

#include "practice_hub_fixture.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cmath>

namespace practice_page_test {

using namespace practice_hub_test;

// Each row pairs a raw subtitle with the exact text shown. The first row covers the main steps at
// once: the star becomes a middle dot, "Mocks" and "Accuracy" go to lower case, and 67.5% rounds
// up to 68%. The second shows that a star without spaces still gets one on each side, and that a
// count of exactly 1 makes the noun singular.
TEST(PackageSubtitle, TheServicesSubtitleReadsAsASentence)
{
    // The long figure in the last row is 2 to the power 65. Doubles of that size are 8192 apart,
    // so the .5 is lost on parsing and the digits come back unchanged instead of ending in 233.
    const struct {
        const char *raw;
        const char *shown;
    } cases[] = {
        {"12 Mocks attempted * 67.5% Accuracy", "12 mocks attempted · 68% accuracy"},
        {"1 Mocks attempted*40.25%", "1 mock attempted · 40%"},
        {"3 Mocks attempted * 55.5% Accuracy * 2.49% negative", "3 mocks attempted · 56% accuracy · 2% negative"},
        {"01 Mocks attempted", "01 mocks attempted"}, // the number is not exactly 1
        {"  * 0.5% Accuracy *  ", "· 1% accuracy ·"},  // a half goes away from zero
        {"12Mocks attempted", "12Mocks attempted"},    // not a whole word
        {"80% Accuracy", "80% accuracy"},              // whole percentages stay
        {"ACCURACY", "ACCURACY"},                      // only the exact word
        {"", ""},
        // A figure longer than 64 bits is rounded, never wrapped.
        {"36893488147419103232.5% Accuracy", "36893488147419103232% accuracy"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MyPracticeViewState::packageSubtitle(QString::fromUtf8(c.raw)), QString::fromUtf8(c.shown)) << c.raw;
}

// The fill is a share between 0 and 1: 12 of 40 gives 0.3, while 50 of 40 would be 1.25 and is
// held at 1. A missing value, a negative value or a zero total gives an empty bar.
TEST(StatTiles, ABarFillsByValueOverTotalAndStaysEmptyWithoutATotal)
{
    const struct {
        std::optional<double> value;
        qint64 total;
        double fill;
    } cases[] = {
        {0.0, 0, 0},          // before the first summary: no total to measure against
        {12.0, 0, 0},         // a summary without totals
        {std::nullopt, 100, 0},
        {12.0, 40, 0.3},
        {50.0, 40, 1},        // more attempts than tests: full, never over
        {-5.0, 40, 0},
        {NAN, 40, 0},
        {72.456, 100, 0.72456},
    };
    for (const auto &c : cases) {
        const double fill = MyPracticeViewState::tileFill(c.value, c.total);
        // Comparisons with NaN are false, so a plain clamp can let it through. This check names
        // that case directly when it happens.
        EXPECT_FALSE(std::isnan(fill));
        // The -1 stands for a missing value in the failure message only; tileFill itself gets the
        // empty optional.
        EXPECT_NEAR(fill, c.fill, 1e-9) << c.value.value_or(-1) << "/" << c.total;
    }
}

TEST(StatTiles, BeforeAndAfterTheSummary)
{
    // Joins each tile's shown value and its total, so one string list checks the number, order and
    // content of the tiles together. The second argument of statsOf tells whether an answer has
    // arrived, and without data it changes only the last total, from 0 to 100.
    const auto texts = [](const QList<PracticeStat> &stats) {
        QStringList out;
        for (const PracticeStat &s : stats) out << MyPracticeViewState::statValueText(s) + "/" + QString::number(s.total);
        return out;
    };
    // Nothing arrived yet: 0/0, 0/0, 0 and 0% with every bar empty.
    EXPECT_EQ(texts(MyPracticeViewState::statsOf(std::nullopt, false)), (QStringList{"0/0", "0/0", "0/0", "0/0"}));
    // An answer without data: the same, and the accuracy measured against 100.
    EXPECT_EQ(texts(MyPracticeViewState::statsOf(std::nullopt, true)), (QStringList{"0/0", "0/0", "0/0", "0/100"}));

    PracticeSummaryData summary;
    summary.attempts = 50;
    // This count gets no tile of its own: it becomes the total of the attempts tile, giving
    // "50/40". Solved questions and time spent have no total and keep 0.
    summary.totalTest = 40;
    summary.questionSolved = 860;
    summary.timeSpent = 14;
    summary.averageAccuracy = 80;
    EXPECT_EQ(texts(MyPracticeViewState::statsOf(summary, true)),
              (QStringList{"50/40", "860/0", "14/0", "80.0/100"})) << "a whole accuracy keeps its decimal";
    // Accuracy is the last tile and keeps its decimals here, unlike the package subtitle, which
    // rounds to whole percentages.
    summary.averageAccuracy = 72.456;
    EXPECT_EQ(MyPracticeViewState::statValueText(MyPracticeViewState::statsOf(summary, true).last()), "72.456");
}

TEST(StandalonePracticeHeader, TitleAndActionsFollowTheIndexAndTheWidth)
{
    // Indexes 2 and 3 have fixed titles that ignore the text passed in, while 0 and 1 show that
    // text as it is.
    EXPECT_EQ(PracticePageState::headerTitleFor(3, "Live Test"), "Live Tests");
    EXPECT_EQ(PracticePageState::headerTitleFor(2, "Anything"), "Test Series");
    EXPECT_EQ(PracticePageState::headerTitleFor(0, "Practice"), "Practice");
    EXPECT_EQ(PracticePageState::headerTitleFor(1, "Papers"), "Papers");

    // The three rows for index 2 bracket its two width changes. Between 650 and 500 the switch
    // leaves the header and becomes chips below it; between 500 and 420 the journey action shrinks
    // to its icon. Index 3 has actions but no switch, and index 0 has neither.
    const struct {
        int index;
        double width;
        bool inHeader, chips, actions, iconOnly;
        const char *mode, *history;
    } cases[] = {
        {0, 1300, false, false, false, false, "", "all"},
        {1, 650, true, false, true, false, "pyq", "pyq"},
        {2, 500, false, true, true, false, "series", "series"},
        {2, 650, true, false, true, false, "series", "series"},
        {2, 420, false, true, true, true, "series", "series"},
        {3, 400, false, false, true, true, "", "live"},
    };
    for (const auto &c : cases) {
        // A new page for each row keeps the index, width and mode of one case from leaking into
        // the next.
        PracticePageState page;
        page.setInitialIndex(c.index);
        page.setWindowWidth(c.width);
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.width);
        EXPECT_EQ(page.switchInHeader(), c.inHeader);
        EXPECT_EQ(page.chipsUnderHeader(), c.chips);
        EXPECT_EQ(page.actionsShown(), c.actions);
        EXPECT_EQ(page.journeyIconOnly(), c.iconOnly);
        EXPECT_EQ(page.modeScreen(), c.mode);
        EXPECT_EQ(page.historyFilter(), c.history);
    }
}

// The id doubles as the package name to keep the expected lists short. Passing no exam makes a
// package that belongs to no category, and the old flag moves it from the fresh mode to the old
// one.
TestSeriesModel package(const QString &id, std::optional<QString> exam, bool old = false)
{
    TestSeriesModel p;
    p.id = id;
    p.packageName = id;
    p.mainCategoryId = exam;
    p.isTempPkg = old;
    return p;
}

TestSeriesMainCategory exam(const QString &id)
{
    // The upper-case name shows that a card's title comes from the exam and not from the id. The
    // count stays 1 even where an exam has two packages, so the expected cards follow the packages
    // actually given.
    return TestSeriesMainCategory{.id = id, .name = id.toUpper(), .packageCount = 1, .logo = std::nullopt};
}

TEST(TestSeriesCards, PackagesGroupByExamInTheModeShown)
{
    using M = ZvTestsMode;
    // The set covers each way to be grouped: a and c share an exam, d is the only old one, e has
    // no exam, and f names an exam that no case lists.
    const QList<TestSeriesModel> packages{package("a", "ssc"), package("b", "bank"), package("c", "ssc"),
                                          package("d", "rail", true), package("e", std::nullopt), package("f", "x")};
    const auto shown = [](const QList<TestSeriesExamCard> &cards) {
        QStringList out;
        for (const TestSeriesExamCard &card : cards) {
            QStringList ids;
            for (const TestSeriesModel &p : card.series) ids << p.id;
            out << card.id + "(" + card.name + "):" + ids.join(",");
        }
        return out;
    };
    // In the fresh case the cards follow the order of the exams, not of the packages, so bank
    // comes before ssc. Rail gets no card because its only package, d, is old. Packages e and f
    // match no listed exam and go to the last card, which is titled "Other exams" beside exam
    // cards and "All test series" when it stands alone.
    const struct {
        const char *name;
        std::optional<M::Value> mode;
        QList<TestSeriesModel> packages;
        QList<TestSeriesMainCategory> exams;
        QStringList cards;
    } cases[] = {
        {"no mode yet", std::nullopt, packages, {exam("ssc")}, {}},
        {"fresh, in the exams' order, then the rest", M::fresh, packages, {exam("bank"), exam("ssc"), exam("rail")},
         {"bank(BANK):b", "ssc(SSC):a,c", "__other_exams(Other exams):e,f"}},
        {"every package under a listed exam: no Other exams", M::fresh, {package("a", "ssc")}, {exam("ssc")},
         {"ssc(SSC):a"}},
        {"no exams: all under All test series", M::fresh, packages, {},
         {"__other_exams(All test series):a,b,c,e,f"}},
        {"no exam holds a series of the mode", M::old, packages, {exam("ssc")},
         {"__other_exams(All test series):d"}},
        {"old", M::old, packages, {exam("rail"), exam("ssc")}, {"rail(RAIL):d"}},
        {"no series of the mode", M::old, {package("a", "ssc")}, {exam("ssc")}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(TestSeriesViewState::examCards(c.mode, c.packages, c.exams)), c.cards) << c.name;
}

// --- Against the sample service ----------------------------------------------------------

class PracticePage : public PracticeHubTest {};

TEST_F(PracticePage, ARefusedPackageListIsAFailureWithTryAgainNotNoData)
{
    // The refusal is carried in the state field of the body. The first load takes this reply and
    // the second load takes the fixture, so the order of the two matters.
    service.onSequence("POST", "/api/packages/enrolled-packages",
                       {Reply::json(QJsonObject{{"state", 500}, {"message", "Packages are resting"}}),
                        Reply::fixture("service/api/packages/enrolled-packages.POST.json")});
    MyPracticeViewState view;
    // No QML engine creates the view here, so the test makes the call that ends construction and
    // starts the first load.
    view.componentComplete();
    // Waits for the end of loading and not for "failed", so a wrong outcome shows up in the next
    // check instead of as a timeout. The wait runs the event loop and returns as soon as the
    // condition holds; 20000 ms is only the ceiling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.listStatus() != "loading"; }, 20000));
    EXPECT_EQ(view.listStatus(), "failed");
    EXPECT_EQ(view.listError(), "Packages are resting");
    // The free list loaded meanwhile and shows at once.
    view.selectList("free");
    EXPECT_EQ(view.listStatus(), "rows");
    view.selectList("enrolled");
    view.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.listStatus() == "rows"; }, 20000));
    ASSERT_EQ(view.rows().size(), 1);
    EXPECT_EQ(view.rows().first().toMap().value("title"), "SSC CGL Test Series");
}

TEST_F(PracticePage, AnEmptyListSaysNoDataAndASummaryFailureHidesOnlyTheTiles)
{
    service.on("POST", "/api/packages/enrolled-packages", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    MyPracticeViewState view;
    view.componentComplete();
    // The list and the rank card come from separate answers, so both have to be in before either
    // is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.listStatus() != "loading" && view.rankCardShown(); }, 20000));
    EXPECT_EQ(view.listStatus(), "empty");
    const QVariantMap card = view.rankCard();
    EXPECT_EQ(card.value("rank"), "#1204");
    // The leading spaces are part of the text and are compared too.
    EXPECT_EQ(card.value("total"), "  / 18250");
    EXPECT_EQ(card.value("betterThan"), "Better than 91.4% of aspirants");
    EXPECT_EQ(card.value("ring"), "91.4%");
    EXPECT_TRUE(view.tilesShown());

    service.on("GET", "/api/user-stats/practice-summary", Reply::status(503, QJsonObject{{"msg", "Busy"}}));
    // Drops the connections kept from the first load, so the next requests open new ones.
    api().networkAccessManager().clearConnectionCache();
    view.load();
    // The tiles were shown before, so their going away proves that the failed summary has been
    // handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.tilesShown(); }, 20000));
    EXPECT_TRUE(view.rankCardShown()) << "the last rank card stays";
}

TEST_F(PracticePage, APackageRowOpensTheAttemptsOfItsPackage)
{
    MyPracticeViewState view;
    view.componentComplete();
    view.selectList("free");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.listStatus() == "rows"; }, 20000));
    // Rows count from zero within the list now selected, so the free list has to be chosen and
    // loaded before this call.
    view.openRow(1);
    EXPECT_EQ(topPage(), "AnalyseScreen");
    EXPECT_EQ(topProperties().value("testType"), "live-test");
    EXPECT_EQ(topProperties().value("packageId"), "pkg-live");
}

TEST_F(PracticePage, TheTestSeriesViewShowsARefusalAndRetries)
{
    service.onSequence("GET", "/api/packages/user/test-series",
                       {Reply::json(QJsonObject{{"state", 500}, {"message", "Series are resting"}}),
                        Reply::fixture("service/api/packages/user/test-series.json")});
    TestSeriesViewState view;
    view.componentComplete();
    // Cards are made only once a mode is known, as the examCards case without a mode shows, so the
    // view needs one before any card can be expected.
    view.setResolvedMode("new");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.status() != "loading"; }, 20000));
    EXPECT_EQ(view.status(), "failed") << "not \"No test series yet.\"";
    EXPECT_EQ(view.errorText(), "Series are resting");
    view.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.status() == "cards"; }, 20000));
    QStringList names;
    for (const QVariant &card : view.cards()) names << card.toMap().value("name").toString();
    EXPECT_EQ(names, (QStringList{"SSC", "Banking", "Other exams"}));

    // Card 0 is SSC by the order just checked. The opened page gets the exam's name as its title
    // and the exam's id as its board.
    view.openCard(0);
    EXPECT_EQ(topPage(), "TestSeriesPackagesScreen");
    EXPECT_EQ(topProperties().value("title"), "SSC");
    EXPECT_EQ(topProperties().value("journeyBoard"), "cat-ssc");
}

// Try again under a failed list loads both lists again; a slow answer of the
// first load that fails after the second load showed the packages leaves
// them shown.
TEST_F(PracticePage, ALateAnswerOfAnEarlierLoadDoesNotReplaceTheList)
{
    fake_api::HeldReplies slow;
    // Created before the view so that it sees the answers of both loads, including the first.
    test_env::AnswersTaken answers(api().networkAccessManager());
    service.on("POST", "/api/packages/free-packages",
               slow(Reply::json(QJsonObject{{"state", 500}, {"message", "An old refusal"}}),
                    Reply::fixture("service/api/packages/free-packages.POST.json")));
    service.onSequence("POST", "/api/packages/enrolled-packages",
                       {Reply::json(QJsonObject{{"state", 500}, {"message", "Packages are resting"}}),
                        Reply::fixture("service/api/packages/enrolled-packages.POST.json")});
    MyPracticeViewState view;
    view.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.listStatus() == "failed"; }, 20000));
    // The first load's request must be the one held back. Loading again before it reached the
    // service could let the second load take the held refusal, and the test would no longer have a
    // late older answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));

    view.load(); // Try again
    view.selectList("free");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.listStatus() == "rows"; }, 20000));
    const int rows = int(view.rows().size());

    slow.open();
    // Both answers have to be taken before the last checks. Otherwise they could pass simply
    // because the late refusal had not arrived yet.
    ASSERT_TRUE(answers.waitFor(QStringLiteral("/api/packages/free-packages"), 2, 20000));
    EXPECT_EQ(view.listStatus(), "rows");
    EXPECT_EQ(view.rows().size(), rows);
}

// Coming back from a page while the first load still runs loads again; the
// first, slower answer is older and leaves the newer cards as they are.
TEST_F(PracticePage, TheTestSeriesViewKeepsTheNewerOfTwoLoads)
{
    fake_api::HeldReplies slow;
    // The older answer is a valid one with a single package, so no error would give it away. If it
    // took over, the three cards would shrink, and the list of names would show it.
    const QJsonObject older{{"state", 200},
                            {"data", QJsonArray{QJsonObject{{"_id", "pkg-ssc-cgl"},
                                                            {"packageName", "SSC CGL Test Series"},
                                                            {"mainCategoryId", "cat-ssc"},
                                                            {"isTempPkg", false}}}}};
    service.on("GET", "/api/packages/user/test-series",
               slow(Reply::json(older), Reply::fixture("service/api/packages/user/test-series.json")));
    int answered = 0;
    // Connected before the view loads, so the count includes the answers to both requests. Other
    // paths are ignored, since the manager reports every reply it finishes.
    QObject::connect(&api().networkAccessManager(), &QNetworkAccessManager::finished, &toastHost,
                     [&](QNetworkReply *reply) {
                         if (reply->url().path().endsWith("/packages/user/test-series")) ++answered;
                     });
    TestSeriesViewState view;
    view.componentComplete();
    view.setResolvedMode("new");
    // Makes sure the held reply belongs to the first load before the second one starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));

    view.onTabShown(true); // a page above it closed
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.status() == "cards"; }, 20000));
    // Reads the cards afresh at each call, so the same check can run before and after the late
    // answer.
    const auto names = [&] {
        QStringList out;
        for (const QVariant &card : view.cards()) out << card.toMap().value("name").toString();
        return out;
    };
    ASSERT_EQ(names(), (QStringList{"SSC", "Banking", "Other exams"}));

    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 2; }, 20000));
    // The count goes up as the reply finishes, perhaps ahead of work that the answer has queued.
    // This gives such work a turn before the cards are read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), (QStringList{"SSC", "Banking", "Other exams"}));
}

} // namespace practice_page_test
