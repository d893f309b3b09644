// The tour's question wallet: from the tests tab to the saved questions, one
// opened and shown in full, then the reported ones with their states.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheSavedAndReportedQuestions)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openTheTestsTab());
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("saved-row"), QPointF(240, 400), named("practiceRow_saved_questions")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("saved"), named("practiceRow_saved_questions"),
                              named("walletCard_q-quant-101")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("saved-open"), named("walletCard_q-quant-101"), named("walletCardOptions")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("full-view-pill"), QPointF(240, 500), named("walletCardFullView")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("full-view"), named("walletCardFullView"), named("questionDetailsOptions")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("full-view-hindi"), named("languageSegment_HI"), lettered("Solution")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("full-view-back"), named("zvBackButton"), named("walletTab_Reported")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("reported"), named("walletTab_Reported"),
                              named("walletReported_reported-q-eng-201-2")));
    ASSERT_TRUE(backToShell(QStringLiteral("wallet-back")));
}

} // namespace tour_test
