// The tour's books tab: reached from the home's section bar, this week's
// top e-book read in the PDF reader.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheBooksTabsTopEbookInTheReader)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntil(QStringLiteral("books-tab"), named("sectionTile3"), [&] {
        return shows(named("zvBooksScreen")) && shows(named("tilePaidEbooks"));
    }));
    // The top ten stand below the banners and the tiles.
    const auto topShown = [&] {
        const std::optional<QRectF> at = whereIs(named("topBook_eb-01"));
        return at && at->height() >= 100 && at->bottom() < 650;
    };
    ASSERT_TRUE(actUntil(QStringLiteral("top-ten-shown"), [&] {
        if (topShown()) return Act::done;
        return scroll(QPointF(240, 400), 2) ? Act::notYet : Act::failed;
    }, topShown));
    grab(QStringLiteral("books"));
    ASSERT_TRUE(tapUntil(QStringLiteral("top-ebook"), named("topBook_eb-01"), [&] {
        return requestsTo("GET", "/api/learn-library/eb-01/access") > 0 && shows(named("pdfViewScreen"))
            && shows(lettered("Number System Practice Set 1"));
    }));
    grab(QStringLiteral("reader"));
}

} // namespace tour_test
