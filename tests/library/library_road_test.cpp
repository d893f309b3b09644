// The learn library on the real program against the sample world: the
// "PYP PDF" page reached by its page name, its tags, and a free e-book
// opened in the reader, by pointer and by keys.
#include "support/program_fixture.h"

#include "core/router/app_router.gr.h"
#include "utils/navigation/pages.h"
#include "view_model/books_view_model.h"

namespace library_road_test {

class LibraryRoad : public program_fixture::ProgramTest {
protected:
    void openLibrary()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(PageNavigation::navigateToPageByName(QStringLiteral("Library"), {}, QStringLiteral("test")));
        ASSERT_TRUE(arrive(QStringLiteral("StandaloneLearnRoute")));
    }
    std::function<bool()> on(const char *route) const
    {
        return [route] { return appRouter().currentRouteName() == QLatin1String(route); };
    }
    static int shownCards(QQuickItem *grid) { return grid ? grid->property("count").toInt() : 0; }
};

TEST_F(LibraryRoad, ATagsFreeEbookOpensInTheReader)
{
    ASSERT_NO_FATAL_FAILURE(openLibrary());
    QQuickItem *grid = find(QStringLiteral("learnGrid"));
    ASSERT_NE(grid, nullptr);
    // All e-books, 20 a page, with the tags above them.
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 20; }));
    ASSERT_NE(find(QStringLiteral("learnTag_all")), nullptr);
    grabThemes(QStringLiteral("library"), QStringLiteral("01_learn_all"), {400, 1300});

    // A tag: only its e-books, from the top.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("learnTag_tag-syllabus")),
                         [] { return BooksViewModel::getInstance().currentTagKey() == QStringLiteral("tag-syllabus"); }));
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 9; }));
    const auto requests = service.requestsTo(QStringLiteral("/api/learn-library"));
    EXPECT_EQ(requests.last().query.queryItemValue(QStringLiteral("filterId")), QStringLiteral("tag-syllabus"));
    grabThemes(QStringLiteral("library"), QStringLiteral("02_learn_tag"), {400, 1300});

    // eb-07 is a free e-book of that tag with its PDF: "View Ebook" reads it.
    QQuickItem *card = find(QStringLiteral("learnCard_eb-07"));
    ASSERT_NE(card, nullptr);
    QQuickItem *view = find(QStringLiteral("learnViewEbook"), card);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tapUntil(view, on("PdfViewRoute")));
    const auto *pdf = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(pdf->pdfUrl->endsWith(QStringLiteral("/files/number-system-sheet.pdf")));
    EXPECT_FALSE(pdf->title.has_value());
    EXPECT_TRUE(pdf->allowDownload);
    ASSERT_TRUE(arrive(QStringLiteral("PdfViewRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("StandaloneLearnRoute")));

    // A paid e-book has no button.
    QQuickItem *paid = find(QStringLiteral("learnCard_eb-02"));
    ASSERT_NE(paid, nullptr);
    EXPECT_FALSE(find(QStringLiteral("learnViewEbook"), paid, 0));
}

TEST_F(LibraryRoad, KeysReachTheTagsAndTheCards)
{
    ASSERT_NO_FATAL_FAILURE(openLibrary());
    QQuickItem *grid = find(QStringLiteral("learnGrid"));
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 20; }));
    QQuickItem *tags = find(QStringLiteral("learnTags"));
    ASSERT_NE(tags, nullptr);
    tags->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tags->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Right);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return BooksViewModel::getInstance().currentTagKey() == QStringLiteral("tag-pyp"); }));
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 9; }));
    // Tab moves on to the cards; Enter on a free e-book opens the reader.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QQuickItem *cards = find(QStringLiteral("learnCards"));
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cards->hasActiveFocus(); }));
    EXPECT_EQ(grid->property("currentIndex").toInt(), 0);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(on("PdfViewRoute")));
}

TEST_F(LibraryRoad, AFailedListOffersTryAgain)
{
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library"),
               fake_api::Reply::status(503, QJsonObject{{"message", "Library resting"}}));
    ASSERT_NO_FATAL_FAILURE(openLibrary());
    QQuickItem *retry = find(QStringLiteral("learnRetry"), nullptr, 10000);
    ASSERT_NE(retry, nullptr);
    grabThemes(QStringLiteral("library"), QStringLiteral("03_learn_failed"), {400});
    service.clearRoutes();
    service.serveFolder(program_fixture::kSampleService);
    world.reset();
    world.emplace(service, worldOptions);
    ASSERT_TRUE(tapUntil(retry, [] { return BooksViewModel::getInstance().ebooksListed(); }));
    EXPECT_EQ(BooksViewModel::getInstance().ebooks()->size(), 20);
}

} // namespace library_road_test
