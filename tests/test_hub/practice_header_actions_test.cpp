// The practice headers of the exam-wise and packages pages: the history
// button names its kind and opens the history on it; the journey pills open
// the test-series journey for the chosen exam, or for all.
#include "router/router_fixture.h"

#include "core/router/app_router.gr.h"
#include "screens/test_catalogue/hub/exam_wise_tests_state.h"
#include "screens/test_catalogue/hub/test_series_packages_state.h"
#include "utils/custom_widgets/zolvani/practice_history_button.h"
#include "utils/custom_widgets/zolvani/zv_tests_mode.h"

#include <gtest/gtest.h>

namespace practice_header_actions_test {

class PracticeHeaderActions : public RouterTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the router is used. Replacing the route then gives
        // each test a main page to open things from.
        RouterTest::SetUp();
        router().start();
        router().replace(MainRouteNew());
    }
    // Needs at least one entry on the stack, which SetUp provides.
    const AppRouter::Entry &top() const { return *router().stack().last(); }
};

TEST_F(PracticeHeaderActions, TheHistoryButtonNamesItsKindAndOpensTheHistoryOnIt)
{
    PracticeHistoryButtonKit kit;
    // An absent route filter marks names that must be refused: the tooltip is empty, open returns
    // false and nothing is pushed. "Series" is among them because matching is case-sensitive.
    const struct {
        const char *filter;
        const char *tooltip;
        std::optional<MyPracticeFilter> opens;
    } cases[] = {
        {"series", "Test series history", MyPracticeFilter::series},
        {"pyq", "PYQ history", MyPracticeFilter::pyq},
        {"all", "All history", MyPracticeFilter::all},
        {"Series", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(kit.tooltip(QString::fromLatin1(c.filter)), QString::fromLatin1(c.tooltip));
        // Read before each open, because the stack is not reset between cases and earlier routes
        // may still be on it.
        const qsizetype depth = router().stack().size();
        EXPECT_EQ(kit.open(QString::fromLatin1(c.filter)), c.opens.has_value());
        if (!c.opens) {
            EXPECT_EQ(router().stack().size(), depth);
            continue;
        }
        ASSERT_EQ(top().info.name, QStringLiteral("MyPracticeScreenRoute"));
        const auto *args = top().record.argsAs<MyPracticeScreenRouteArgs>();
        // A failed ASSERT leaves the test at once, so the null pointer is not dereferenced below;
        // the remaining cases are then skipped too.
        ASSERT_NE(args, nullptr);
        EXPECT_EQ(args->filter, *c.opens);
    }
}

TEST_F(PracticeHeaderActions, JourneyPillsOpenTheChosenExamsJourneyOrAll)
{
    ExamWiseTestsState exams;
    TestSeriesPackagesState packages;
    // The board has two levels of absence. An empty outer optional means no route opens, while a
    // present outer one holding an empty inner one means the journey opens for all exams. The
    // other-exams key gives the latter, since it names no single exam.
    const struct {
        const char *name;
        std::function<void()> tap;
        // Absent: nothing opens.
        std::optional<std::optional<QString>> board;
    } cases[] = {
        {"exam-wise, no exam chosen", [&] { exams.selectGroup(QString()); exams.openJourney(); }, std::optional<QString>()},
        {"exam-wise, one exam", [&] { exams.selectGroup("cat-ssc"); exams.openJourney(); }, std::optional<QString>("cat-ssc")},
        {"exam-wise, other exams",
         [&] { exams.selectGroup(ExamWiseTestsState::otherExamsKey); exams.openJourney(); }, std::optional<QString>()},
        {"packages page with its exam", [&] { packages.openJourney("cat-bank"); }, std::optional<QString>("cat-bank")},
        {"packages page without one", [&] { packages.openJourney(QString()); }, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype depth = router().stack().size();
        c.tap();
        if (!c.board) {
            EXPECT_EQ(router().stack().size(), depth);
            continue;
        }
        ASSERT_EQ(top().info.name, QStringLiteral("PracticeJourneyRoute"));
        const auto *args = top().record.argsAs<PracticeJourneyRouteArgs>();
        ASSERT_NE(args, nullptr);
        EXPECT_TRUE(*args->kind == JourneyScreenKind::testSeries);
        // Compares the inner optionals, so an empty expected board matches only a route opened
        // without an exam.
        EXPECT_EQ(args->board, *c.board);
    }
    // Narrow windows show the pill's icon alone.
    EXPECT_TRUE(zvJourneyPillIconOnly(429));
    // 430 is the first width that is no longer narrow; the pair pins the boundary from both sides.
    EXPECT_FALSE(zvJourneyPillIconOnly(430));
}

} // namespace practice_header_actions_test
