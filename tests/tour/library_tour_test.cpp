// The tour's learning library: the home's Ebooks shortcut, the Free tab,
// and an e-book read in the PDF reader.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheEbooksLibraryToTheReader)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(pinHomeShortcuts({"Daily Quiz", "AI Test", "Current Affairs"}, {"Ebooks", "Rank Calculator", "Speed Maths"}));
    ASSERT_TRUE(tapUntil(QStringLiteral("ebooks"), lettered("Ebooks"), [&] {
        return shows(named("ebooksScreen")) && shows(lettered("Paid (15)"));
    }));
    grab(QStringLiteral("paid"));
    ASSERT_TRUE(tapUntil(QStringLiteral("free"), named("ebooksTabFree"), [&] {
        return requestsTo("GET", "/api/learn-library") >= 2 && shows(lettered("Number System Practice Set 1"));
    }));
    grab(QStringLiteral("free"));
    ASSERT_TRUE(tapUntil(QStringLiteral("read"), named("ebookCard_eb-01"), [&] {
        return requestsTo("GET", "/api/learn-library/eb-01/access") > 0 && shows(named("pdfViewScreen"));
    }));
    grab(QStringLiteral("reader"));
}

} // namespace tour_test
