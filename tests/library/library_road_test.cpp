// The learn library on the real program against the sample world: the
// "PYP PDF" page reached by its page name, its tags, and a free e-book
// opened in the reader, by pointer and by keys.
#include "support/program_fixture.h"

#include "core/router/app_router.gr.h"
#include "screens/downloaded_videos/cubit/downloads_cubit.h"
#include "screens/ebooks/ebooks_screen_state.h"
#include "screens/pdf_view_screen/pdf_view_screen_state.h"
#include "utils/navigation/pages.h"
#include "repository/books_repository.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_actions.h"
#include "utils/toast/toast_controller.h"
#include "view_model/books_view_model.h"
#include "support/markup_probe.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace library_road_test {

// Fixture for the learn page's tests. Each test first sets any answers of its own on the service
// and then starts the program through one of the open helpers, so that the page's first request
// already meets those answers. The helpers below turn the router and the grid into conditions that
// can be polled.
class LibraryRoad : public program_fixture::ProgramTest {
protected:
    // Signs a student in, starts the program and goes to the learn page. A failed ASSERT only
    // returns from this method, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    void openLibrary()
    {
        // The session has to be stored before the program starts, since the wait below expects it
        // to come up on the main page.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(PageNavigation::navigateToPageByName(QStringLiteral("Library"), {}, QStringLiteral("test")));
        ASSERT_TRUE(arrive(QStringLiteral("StandaloneLearnRoute")));
    }
    // Makes a condition for waitUntil and tapUntil that reads the router anew at each call. It
    // captures the pointer and not the text, so the route name must outlive the condition, as a
    // string literal does.
    std::function<bool()> on(const char *route) const
    {
        return [route] { return appRouter().currentRouteName() == QLatin1String(route); };
    }
    // Counts the rows of the grid, not the cards made for them: with 2,000 e-books it gives 2,000
    // while the last card does not exist. A grid that was not found counts as 0, so a wait on it
    // fails instead of crashing.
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
    // Names the service wrote are shown as written, never read as markup.
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {QStringLiteral("Number System Practice Set 1"), QStringLiteral("Syllabus PDF")}),
              QStringList());

    // A tag: only its e-books, from the top.
    // The strip of tags may have come after the cards and pushed the top of
    // the grid up under the page's bar: the student scrolls back to the top
    // to reach it.
    QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
    // The top is compared with originY and not with 0, because the origin of a Qt Quick view can
    // move as its content changes.
    ASSERT_TRUE(waitUntil([&] { return grid->property("contentY").toReal() == grid->property("originY").toReal(); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("learnTag_tag-syllabus")),
                         [] { return BooksViewModel::getInstance().currentTagKey() == QStringLiteral("tag-syllabus"); }));
    // The tag key changes as soon as the tap is taken, so the list itself is waited for: 9 cards
    // in place of the 20 before. Only then is the last request looked up, which must be the one
    // for this tag.
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 9; }));
    const auto requests = service.requestsTo(QStringLiteral("/api/learn-library"));
    EXPECT_EQ(requests.last().query.queryItemValue(QStringLiteral("filterId")), QStringLiteral("tag-syllabus"));
    grabThemes(QStringLiteral("library"), QStringLiteral("02_learn_tag"), {400, 1300});

    // eb-07 is a free e-book of that tag with its PDF: "View Ebook" reads it.
    QQuickItem *card = find(QStringLiteral("learnCard_eb-07"));
    ASSERT_NE(card, nullptr);
    // The search starts at the card, as the same button name is used in other cards too.
    QQuickItem *view = find(QStringLiteral("learnViewEbook"), card);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tapUntil(view, on("PdfViewRoute")));
    // The arguments come from the record of the route on top, so they are checked before the
    // reader is popped below.
    const auto *pdf = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_NE(pdf, nullptr);
    // Only the end of the address is compared, since its start is the base address of the test's
    // service.
    EXPECT_TRUE(pdf->pdfUrl->endsWith(QStringLiteral("/files/number-system-sheet.pdf")));
    EXPECT_FALSE(pdf->title.has_value());
    EXPECT_TRUE(pdf->allowDownload);
    ASSERT_TRUE(arrive(QStringLiteral("PdfViewRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("StandaloneLearnRoute")));

    // A paid e-book has no button.
    QQuickItem *paid = find(QStringLiteral("learnCard_eb-02"));
    ASSERT_NE(paid, nullptr);
    // With a wait of 0 the button is looked for once. That proves its absence only because the
    // card itself was found first.
    EXPECT_FALSE(find(QStringLiteral("learnViewEbook"), paid, 0));
}

TEST_F(LibraryRoad, KeysReachTheTagsAndTheCards)
{
    ASSERT_NO_FATAL_FAILURE(openLibrary());
    QQuickItem *grid = find(QStringLiteral("learnGrid"));
    // The grid is not checked for null on its own: shownCards gives 0 for a missing one, and this
    // wait then fails.
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 20; }));
    QQuickItem *tags = find(QStringLiteral("learnTags"));
    ASSERT_NE(tags, nullptr);
    tags->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tags->hasActiveFocus());
    // One step to the right of where the focus enters the strip is the tag "tag-pyp", and Return
    // picks it.
    QTest::keyClick(view.get(), Qt::Key_Right);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return BooksViewModel::getInstance().currentTagKey() == QStringLiteral("tag-pyp"); }));
    // The keys go on only when the tag's own cards are in, or Tab and Return could act on the list
    // shown before.
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 9; }));
    // Tab moves on to the cards; Enter on a free e-book opens the reader.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QQuickItem *cards = find(QStringLiteral("learnCards"));
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cards->hasActiveFocus(); }));
    // The focus enters at the first card, so the Return below opens that one without any arrow
    // key.
    EXPECT_EQ(grid->property("currentIndex").toInt(), 0);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(on("PdfViewRoute")));
}

TEST_F(LibraryRoad, AHundredfoldPageIsShownAsItScrollsIn)
{
    // A service that sends 2,000 e-books in one page, hostile titles among them.
    QJsonArray items;
    // The ids run from big-0 to big-1999. Only the first title carries markup, so that its card is
    // among those in sight.
    for (int i = 0; i < 2000; ++i)
        items.append(QJsonObject{{"_id", QStringLiteral("big-%1").arg(i)}, {"type", "ebook"},
                                 {"title", i == 0 ? QStringLiteral("<b>Bold</b> & <i>bad</i>") : QStringLiteral("Book %1").arg(i)},
                                 {"isFree", true}, {"pdfUrl", service.baseUrl() + QStringLiteral("/files/number-system-sheet.pdf")}});
    // Set before the page opens, so the first request gets it. The answer holds 2,000 rows
    // although it names a limit of 20, and its single page leaves nothing more to ask for: the
    // count of 2,000 has to come from this one answer.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", items},
                                                 {"counts", QJsonObject{}},
                                                 {"pagination", QJsonObject{{"page", 1}, {"limit", 20}, {"total", 2000}, {"totalPages", 1}}}}));
    ASSERT_NO_FATAL_FAILURE(openLibrary());
    QQuickItem *grid = find(QStringLiteral("learnGrid"));
    ASSERT_TRUE(waitUntil([&] { return shownCards(grid) == 2000; }));
    // Only the cards in sight are made.
    const auto cards = currentPage()->findChildren<QQuickItem *>(QStringLiteral("learnCard_big-1999"));
    // big-1999 is the last row, so its card would be here if the grid made a card for each row.
    EXPECT_TRUE(cards.isEmpty());
    // The title with tags belongs to the first row, whose card is in sight, so the check has a
    // real text to look at.
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {QStringLiteral("<b>Bold</b> & <i>bad</i>")}), QStringList());
}

TEST_F(LibraryRoad, AFailedListOffersTryAgain)
{
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library"),
               fake_api::Reply::status(503, QJsonObject{{"message", "Library resting"}}));
    ASSERT_NO_FATAL_FAILURE(openLibrary());
    // Up to ten seconds are given, as the button comes only after the failed answer has been
    // handled.
    QQuickItem *retry = find(QStringLiteral("learnRetry"), nullptr, 10000);
    ASSERT_NE(retry, nullptr);
    grabThemes(QStringLiteral("library"), QStringLiteral("03_learn_failed"), {400});
    // Clearing the routes removes the 503 answer, so the sample folder and the sample world are
    // set up again afterwards. All of it is done before the tap, because the retry asks the
    // service at once.
    service.clearRoutes();
    service.serveFolder(program_fixture::kSampleService);
    world.reset();
    world.emplace(service, worldOptions);
    ASSERT_TRUE(tapUntil(retry, [] { return BooksViewModel::getInstance().ebooksListed(); }));
    EXPECT_EQ(BooksViewModel::getInstance().ebooks()->size(), 20);
}

// Opens the e-books screen by its route instead of by a page name, and hands the test the screen's
// state object, so that steps can be checked by state as well as by what is shown.
class EbooksRoad : public LibraryRoad {
protected:
    // Starts the program on the free or the paid tab and gives back the screen's state once its
    // list has items. The result is null when starting failed or no state was found, so callers
    // check it before use.
    EbooksScreenState *openEbooks(bool free)
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        // ASSERT returns without a value, which a method returning a pointer does not allow. The
        // steps therefore run in a lambda that returns nothing, and a failure inside leaves only
        // that lambda: HasFatalFailure then carries it on.
        [&] {
            ASSERT_NO_FATAL_FAILURE(startProgram());
            ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
            ASSERT_TRUE(appRouter().push(EbooksRoute({.free = free})));
            ASSERT_TRUE(arrive(QStringLiteral("EbooksRoute")));
        }();
        if (HasFatalFailure()) return nullptr;
        auto *state = currentPage()->findChild<EbooksScreenState *>();
        EXPECT_TRUE(state);
        if (state) EXPECT_TRUE(waitUntil([&] { return state->results() == QStringLiteral("items"); }));
        return state;
    }
};

// One long road whose steps build on each other: the search typed first is still applied while the
// filters are tried, clearing takes both away, and the search is typed again before reading.
// Moving a step changes the totals and the first row that later steps rely on.
TEST_F(EbooksRoad, FreeSearchFiltersReadAndKeptOffline)
{
    EbooksScreenState *ebooks = openEbooks(false);
    ASSERT_TRUE(ebooks);
    // The labels carry the totals of both tabs, 15 paid and 30 free, even while only the paid list
    // is shown. The free total is compared with the pager's after the switch.
    ASSERT_TRUE(waitUntil([&] { return ebooks->paidLabel() == QStringLiteral("Paid (15)"); }));
    EXPECT_EQ(ebooks->freeLabel(), QStringLiteral("Free (30)"));
    grabThemes(QStringLiteral("library"), QStringLiteral("10_ebooks_paid"), {400, 1300});

    ASSERT_TRUE(tapUntil(find(QStringLiteral("ebooksTabFree")), [&] { return ebooks->free(); }));
    ASSERT_TRUE(waitUntil([&] { return ebooks->results() == QStringLiteral("items"); }));
    EXPECT_EQ(ebooks->pager()->total(), 30);

    // A search, typed: the list follows the words once the typing stops.
    QQuickItem *field = find(QStringLiteral("ebooksSearchField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(tapUntil(field, [&] { return field->hasActiveFocus(); }));
    for (const char letter : {'n', 'o', 't', 'e', 's'}) QTest::keyClick(view.get(), letter);
    // Both conditions are needed: the results may still say "items" for the list from before the
    // search, and appliedSearch changes only once the typing has stopped.
    ASSERT_TRUE(waitUntil([&] { return ebooks->appliedSearch() == QStringLiteral("notes") && ebooks->results() == QStringLiteral("items"); }));
    // A tap beside the field lets go of the keyboard.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("ebooksTabs")), [&] { return !field->hasActiveFocus(); }));
    const int found = ebooks->pager()->total();
    // More than none and fewer than all 30 shows that the search narrowed the list without
    // emptying it.
    EXPECT_GT(found, 0);
    EXPECT_LT(found, 30);

    // Filters by keys: Tab reaches a chip, Space picks it, the count follows.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("libraryFiltersButton")), [&] { return find(QStringLiteral("libraryFilterSheet"), view->contentItem(), 0); }));
    // The sheet and its parts are looked up from the window's content item. The chips are built
    // from the service's filters, so the first one is given time to come.
    QQuickItem *hindi = find(QStringLiteral("libraryFilterChip_Hindi"), view->contentItem(), 10000);
    ASSERT_NE(hindi, nullptr);
    QQuickItem *apply = find(QStringLiteral("libraryFiltersApply"), view->contentItem());
    ASSERT_NE(apply, nullptr);
    grabThemes(QStringLiteral("library"), QStringLiteral("11_ebooks_filters"), {400, 1300});
    hindi->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return hindi->property("selected").toBool(); }));
    // "Show ebooks" is the label without a count, so a label that starts with "Show " but differs
    // from it means that the count for the picked chip has arrived.
    ASSERT_TRUE(waitUntil([&] { return apply->property("label").toString().startsWith(QStringLiteral("Show ")) && apply->property("label").toString() != QStringLiteral("Show ebooks"); }));
    apply->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The count is 1 with "notes" still applied, so a search does not count as a filter.
    ASSERT_TRUE(waitUntil([&] { return ebooks->activeCount() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return ebooks->results() == QStringLiteral("items"); }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/learn-library")).last().query.queryItemValue(QStringLiteral("language")), QStringLiteral("Hindi"));
    ASSERT_NE(find(QStringLiteral("ebooksActiveChip_0")), nullptr);
    grabThemes(QStringLiteral("library"), QStringLiteral("12_ebooks_filtered"), {400, 1300});

    // Escape closes the sheet and changes nothing, whatever was toggled.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("libraryFiltersButton")), [&] { return find(QStringLiteral("libraryFilterSheet"), view->contentItem(), 0); }));
    QQuickItem *english = find(QStringLiteral("libraryFilterChip_English"), view->contentItem(), 10000);
    ASSERT_NE(english, nullptr);
    english->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Space);
    // The toggle must have taken hold before Escape, or there would be no change for it to drop.
    ASSERT_TRUE(waitUntil([&] { return english->property("selected").toBool(); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The inner find looks once, with a wait of 0, and waitUntil repeats it. A find that waited by
    // itself would hold up each round.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("libraryFilterSheet"), view->contentItem(), 0); }));
    EXPECT_EQ(ebooks->filters().languages, QStringList{QStringLiteral("Hindi")});

    // "Clear filters" of a search that finds nothing empties the field too.
    ASSERT_TRUE(tapUntil(field, [&] { return field->hasActiveFocus(); }));
    // The letters join the "notes" still in the field, and the Hindi filter is still on, so
    // nothing matches.
    for (const char letter : {'z', 'q', 'x'}) QTest::keyClick(view.get(), letter);
    ASSERT_TRUE(waitUntil([&] { return ebooks->results() == QStringLiteral("empty"); }));
    EXPECT_EQ(ebooks->emptyTitle(), QStringLiteral("No ebooks match"));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("libraryClearFilters")), [&] { return ebooks->activeCount() == 0; }));
    EXPECT_EQ(field->property("text").toString(), QString());
    ASSERT_TRUE(waitUntil([&] { return ebooks->results() == QStringLiteral("items"); }));
    // All 30 are back only if the search and the language filter are both gone.
    EXPECT_EQ(ebooks->pager()->total(), 30);
    // Back to the e-books the rest of the road reads.
    ASSERT_TRUE(tapUntil(field, [&] { return field->hasActiveFocus(); }));
    for (const char letter : {'n', 'o', 't', 'e', 's'}) QTest::keyClick(view.get(), letter);
    ASSERT_TRUE(waitUntil([&] { return ebooks->appliedSearch() == QStringLiteral("notes") && ebooks->results() == QStringLiteral("items"); }));

    // Read: the reader opens the e-book by its identity, and keeps it offline.
    const LibraryItem first = ebooks->pager()->rows().first();
    // Cards are named by the id of their row, so eb-07 would be ebookCard_eb-07. The row was
    // copied by value above, so it can still be compared after the reader has opened.
    QQuickItem *card = find(QStringLiteral("ebookCard_") + first.id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("ebookRead"), card), on("PdfViewRoute")));
    const auto *pdf = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_NE(pdf, nullptr);
    // The reader knows an e-book as "ebook-" and its id, so eb-01 becomes ebook-eb-01.
    EXPECT_EQ(pdf->pdfId, QStringLiteral("ebook-") + first.id);
    EXPECT_EQ(pdf->title, first.title);
    EXPECT_EQ(pdf->allowOfflineDownload, first.isDownloadable);
    ASSERT_TRUE(arrive(QStringLiteral("PdfViewRoute")));
    ASSERT_TRUE(first.isDownloadable) << "the sample's first such e-book may be kept offline";
    {
        auto *reader = currentPage()->findChild<PdfViewScreenState *>();
        ASSERT_TRUE(reader);
        // The file has to be open in the reader before the offline action is triggered.
        ASSERT_TRUE(waitUntil([&] { return reader->session()->body() == QStringLiteral("file"); }, 20000));
        QMetaObject::invokeMethod(find(QStringLiteral("pdfOfflineAction")), "clicked");
        // findChildren also returns sheets that exist but are hidden, so only a visible one counts
        // as a question asked.
        const auto asked = [&] {
            for (QQuickItem *item : view->contentItem()->findChildren<QQuickItem *>(QStringLiteral("revisionSheet")))
                if (item->isVisible()) return true;
            return false;
        };
        // Either outcome may come first, so the wait ends on both. If the question came first, it
        // is popped, and the next wait is for the copy alone.
        ASSERT_TRUE(waitUntil([&] { return reader->session()->offlineAction() == QStringLiteral("kept") || asked(); }, 20000));
        // The revision question, if asked, is let go: the copy is kept either way.
        if (asked()) appRouter().maybePop();
        ASSERT_TRUE(waitUntil([&] { return reader->session()->offlineAction() == QStringLiteral("kept"); }, 20000));
        ASSERT_TRUE(waitUntil([&] {
            // How many layers lie above the list depends on whether the question was asked, so
            // each round pops one until the list's route is current, and never goes past it.
            if (appRouter().currentRouteName() != QStringLiteral("EbooksRoute")) appRouter().maybePop();
            return appRouter().currentRouteName() == QStringLiteral("EbooksRoute");
        }));
        ASSERT_TRUE(arrive(QStringLiteral("EbooksRoute")));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("ebooksAllDownloads")), on("DownloadsRoute")));
        // A QPointer becomes null if the hub is destroyed between two rounds, where a plain
        // pointer would be left dangling.
        QPointer<DownloadsHub> hub;
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *page = currentPage();
            // findChild searches below an object and never returns the object itself, so the page
            // is first tested for being the screen.
            QQuickItem *screen = page && page->objectName() == QStringLiteral("downloadsScreen")
                                     ? page : (page ? page->findChild<QQuickItem *>(QStringLiteral("downloadsScreen")) : nullptr);
            hub = screen ? screen->findChild<DownloadsHub *>() : nullptr;
            return hub && hub->cubit() && hub->cubit()->loaded();
        }, 20000));
        // Coming from the e-books, the downloads open on the e-books tab, and the copy just kept
        // is its only entry.
        ASSERT_TRUE(waitUntil([&] { return hub->cubit()->state().tab == DownloadsTab::ebooks && hub->cubit()->state().ebooks().size() == 1; }));
    }
}

TEST_F(EbooksRoad, AnEbookWithoutAccessSaysSoAndABannerOpensItsEbook)
{
    EbooksScreenState *ebooks = openEbooks(true);
    ASSERT_TRUE(ebooks);
    // eb-06 has no address to read it by.
    ebooks->searchChanged(QStringLiteral("Blood Relations Practice Set 6"));
    // One row left means that the search has been applied, so index 0 below is the e-book searched
    // for and not the first of the full list.
    ASSERT_TRUE(waitUntil([&] { return ebooks->results() == QStringLiteral("items") && ebooks->pager()->count() == 1; }));
    ebooks->read(0);
    ASSERT_TRUE(waitUntil([] {
        const auto &entries = ToastController::instance().entries();
        return std::any_of(entries.cbegin(), entries.cend(), [](const ToastController::Entry &e) {
            return e.message == QStringLiteral("This ebook isn't available right now");
        });
    }));
    // The message alone is not enough: the reader must not have opened either.
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("EbooksRoute"));

    // A book banner: its e-book opens in the reader.
    const QList<BannerItem> banners = test_env::wait(BooksRepository::getInstance().getZvBooksBanners());
    ASSERT_EQ(banners.size(), 1);
    openBanner(currentPage(), banners.first(), QStringLiteral("test"));
    ASSERT_TRUE(waitUntil(on("PdfViewRoute")));
    // A banner gives the reader the same kind of identity as the Read button does.
    EXPECT_EQ(appRouter().top()->record.argsAs<PdfViewRouteArgs>()->pdfId, QStringLiteral("ebook-eb-01"));
}

// A hundred times the sample's filters: 400 languages of different lengths
// make the chips of the lines in the sheet's window, not all of them; Tab
// goes chip by chip to the last one, which the sheet scrolls into sight,
// ringed, and Space picks it.
TEST_F(EbooksRoad, AHundredfoldFilterListIsMadeAsItScrollsAndTheKeysReachEveryChip)
{
    constexpr int languages = 400;
    // The number keeps each name unique, and the run of x varies the chip's width in steps of
    // three from 0 to 18: 8 % 7 * 3 is 3, so language 8 is "L8 xxx".
    const auto language = [](int i) { return QStringLiteral("L%1 %2").arg(i).arg(QString(i % 7 * 3, QLatin1Char('x'))); };
    QJsonArray spoken;
    for (int i = 0; i < languages; ++i) spoken.append(language(i));
    QJsonObject filters = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/api/learn-library/filters.json"))).object();
    // The JSON getters return copies, so a changed part has to be inserted back into its parent,
    // the inner one first. The same holds for the books below.
    QJsonObject data = filters.value("data").toObject();
    data.insert("languages", spoken);
    filters.insert("data", data);
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library/filters"), fake_api::Reply::json(filters));
    // The filters offer the languages the e-books are in: the first is in all of them.
    QByteArray text = fake_api::FakeApiService::fixture(QStringLiteral("service/api/learn-library/items.json"));
    // The fixture is read here as raw text, so its placeholder for the service's address is filled
    // in before the text is parsed.
    text.replace("{{service}}", service.baseUrl().toUtf8());
    QJsonObject items = QJsonDocument::fromJson(text).object();
    QJsonArray books = items.value("data").toArray();
    QJsonObject first = books.first().toObject();
    first.insert("languages", spoken);
    books.replace(0, first);
    items.insert("data", books);
    items.insert("counts", QJsonObject{});
    // The total is the number of books and there is one page, so the screen has no reason to ask
    // for a second.
    items.insert("pagination", QJsonObject{{"page", 1}, {"limit", 100}, {"total", books.size()}, {"totalPages", 1}});
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library"), fake_api::Reply::json(items));
    EbooksScreenState *ebooks = openEbooks(false);
    ASSERT_TRUE(ebooks);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("libraryFiltersButton")), [&] { return find(QStringLiteral("libraryFilterSheet"), view->contentItem(), 0); }));
    QQuickItem *sheet = find(QStringLiteral("libraryFilterSheet"), view->contentItem());
    // Finds a chip that exists at this moment, or null. Chips are made as the sheet scrolls, so
    // the tests below look one up again instead of keeping an old pointer.
    const auto chipOf = [&](int i) { return find(QStringLiteral("libraryFilterChip_") + language(i), sheet, 0); };
    QQuickItem *firstChip = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (firstChip = chipOf(0)) != nullptr; }));
    const auto made = [&] { return test_env::countPrefixed(sheet, QStringLiteral("libraryFilterChip_L")); };
    EXPECT_LT(made(), 120) << "only the lines near the window are made";
    QQuickItem *chips = firstChip;
    while (chips && chips->objectName() != QLatin1String("libraryFilterChips")) chips = chips->parentItem();
    ASSERT_NE(chips, nullptr);
    // The section's view holds the keys while one of its chips has them.
    auto *chipView = chips->property("view").value<QQuickItem *>();
    ASSERT_NE(chipView, nullptr);
    // The scrolling area is found by its class name, since Qt's class for it is not part of the
    // public headers.
    QQuickItem *body = chips->parentItem();
    while (body && !body->inherits("QQuickFlickable")) body = body->parentItem();
    ASSERT_NE(body, nullptr);
    // The full height is there although few chips are made, so the sheet can scroll to lines that
    // do not exist yet.
    EXPECT_GT(chips->height(), body->height() * 5) << "the section stands as tall as all its lines";

    // The chips wrap as a flow would: each line fills the width it has, in order.
    const auto lineOf = [&](QQuickItem *chip) { return chip->mapToItem(chips, QPointF(0, 0)).y(); };
    QQuickItem *second = chipOf(1);
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(lineOf(second), lineOf(firstChip));
    // The gap between two chips is 8, so after a first chip 60 wide the second would start at 68.
    EXPECT_DOUBLE_EQ(second->mapToItem(chips, QPointF(0, 0)).x(), firstChip->width() + 8);

    firstChip->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return firstChip->hasActiveFocus() && firstChip->property("keyMarked").toBool(); }));
    // Each Tab lands on the next chip, made and holding the keys.
    for (int i = 1; i < languages; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        // Each Tab is waited for before the next is sent, as the next chip may first have to be
        // made and scrolled to. From chip 0 it takes 399 of them to reach chip 399.
        ASSERT_TRUE(waitUntil([&] { QQuickItem *chip = chipOf(i); return chip && chip->hasActiveFocus(); })) << "chip " << i;
    }
    QQuickItem *last = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (last = chipOf(languages - 1)) != nullptr; }));
    EXPECT_TRUE(last->hasActiveFocus()) << "the keys are on the last chip";
    EXPECT_TRUE(last->property("keyMarked").toBool()) << "the ring is on the last chip";
    ASSERT_TRUE(waitUntil([&] {
        // The position is taken relative to the scrolling area and not its content, so from 0 to
        // the area's height is exactly what can be seen.
        const double top = last->mapToItem(body, QPointF(0, 0)).y();
        return top >= 0 && top + last->height() <= body->height();
    })) << "the chip the keys are on is in sight";
    EXPECT_LT(made(), 120);
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] {
        // The chip is looked up anew in each round, so the check still holds if picking it makes
        // the list build its chips again.
        QQuickItem *chip = chipOf(languages - 1);
        return chip && chip->property("selected").toBool() && chip->hasActiveFocus();
    })) << "picked, and the keys stay on it";
    // Up goes a line up, near across; Tab past the last chip leaves the section.
    QTest::keyClick(view.get(), Qt::Key_Up);
    ASSERT_TRUE(waitUntil([&] {
        const int at = chips->property("currentIndex").toInt();
        QQuickItem *above = chipOf(at);
        QQuickItem *lastChip = chipOf(languages - 1);
        // Lines stand 44 apart, so the chip reached by Up must lie exactly 44 above the last one.
        // Which chip of that line it is depends on the widths, so it is read from currentIndex.
        return above && lastChip && above->hasActiveFocus() && lineOf(above) == lineOf(lastChip) - 44;
    })) << "a line up";
    QTest::keyClick(view.get(), Qt::Key_Down);
    // Down returns to the last line but perhaps not to its last chip, so several Tabs may be
    // needed to leave. The bound of 20 ends the loop if the focus never goes.
    for (int i = 0; i < 20 && chipView->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_FALSE(chipView->hasActiveFocus()) << "Tab leaves after the last chip";
    // Leaving the section keeps its current index on the last chip.
    EXPECT_EQ(chips->property("currentIndex").toInt(), languages - 1);
}

} // namespace library_road_test
