// The books tab on the real program against the sample world: the home's
// Books tile, this week's top ten (a printed book opens nothing, an e-book
// the reader), a category narrowing "All books", a book's sample in the
// reader, the filter sheet and the keys.
#include "support/program_fixture.h"

#include "core/router/app_router.gr.h"
#include "screens/books/zv_books_screen_state.h"
#include "utils/toast/toast_controller.h"
#include "view_model/books_view_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>

namespace books_road_test {

// Each case starts the real program on a test service and then works through pointers that
// openBooks fills in, so openBooks comes first in a case; openManySubjects calls it itself. Cases
// drive the page by taps and keys, then read the result from the screen's state, the current route
// and the requests the service recorded.
class BooksRoad : public program_fixture::ProgramTest {
protected:
    // The ASSERT macros only return from this helper, not from the case that calls it. Callers
    // therefore wrap it in ASSERT_NO_FATAL_FAILURE, otherwise a case would go on with null
    // pointers.
    void openBooks()
    {
        // The one pager outlives each program of this run: a page an earlier
        // case left on its way (its service gone with it) stays counted.
        stranded = BooksViewModel::getInstance().booksPager()->pagesInFlight();
        // Stored before the program starts, because the wait below expects the start to lead to
        // the signed-in home, MainRouteNew.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_NO_FATAL_FAILURE(openSection(3));
        screen = find(QStringLiteral("zvBooksScreen"));
        ASSERT_NE(screen, nullptr);
        state = screen->findChild<ZvBooksScreenState *>(QStringLiteral("zvBooksScreenState"));
        ASSERT_NE(state, nullptr);
        grid = find(QStringLiteral("zvBooksGrid"), screen);
        ASSERT_NE(grid, nullptr);
        // The listing and the top ten must both be in. The first case reads topRows().at(1), so a
        // grid without top rows would not be enough to go on with.
        ASSERT_TRUE(waitUntil([&] { return state->listState() == QLatin1String("grid") && !state->topRows().isEmpty(); }, 20000));
    }
    std::function<bool()> on(const char *route) const
    {
        // The lambda keeps the pointer and not a copy of the text, so the route name has to
        // outlive the condition; the string literals passed here do.
        return [route] { return appRouter().currentRouteName() == QLatin1String(route); };
    }
    // The filter sheet's live count asks the same path with a limit of 1. Keeping only limit 20
    // leaves the listings shown on the tab, so a count never passes for a reload.
    QList<fake_api::RecordedRequest> listings() const
    {
        QList<fake_api::RecordedRequest> out;
        for (const auto &r : service.requestsTo(QStringLiteral("/api/learn-library")))
            if (r.query.queryItemValue(QStringLiteral("limit")) == QLatin1String("20")) out << r;
        return out;
    }
    // Scrolls the tab until the item stands whole in its view.
    QQuickItem *shown(const QString &name)
    {
        QQuickItem *item = nullptr;
        // A view makes its items only near its window, so while the item is not found the page
        // moves on by 200 and looks again. The search goes downwards only. The result of the wait
        // is not passed on: if time runs out, the caller gets the null of the last look-up.
        waitUntil([&] {
            item = find(name, screen, 200);
            if (!item) {
                grid->setProperty("contentY", grid->property("contentY").toReal() + 200);
                return false;
            }
            // Within the tab's one scroll: a little below the view's top.
            QQuickItem *content = grid->property("contentItem").value<QQuickItem *>();
            // Mapped to the content and not to the view, so y is in the same coordinates as
            // contentY and does not depend on where the page is scrolled.
            const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal origin = grid->property("originY").toReal();
            // The range starts at originY, which need not be 0. With originY -500, contentHeight
            // 2000 and a view of 800, the range is -500 to 700: an item at y 900 asks for 820 and
            // gets 700. The max with 0 keeps the upper bound from falling under the lower one on a
            // short page, which std::clamp does not allow.
            const qreal most = origin + std::max<qreal>(0, grid->property("contentHeight").toReal() - grid->height());
            grid->setProperty("contentY", std::clamp(y - 80, origin, most));
            return true;
        }, 10000);
        nextFrame();
        return item;
    }
    // The books tab with `count` subjects, all shown: the subjects' grid,
    // once it holds every one of them.
    void openManySubjects(int count)
    {
        QJsonArray subjects;
        // The counts run from 1 to 9 and start over (i = 8 gives 9, i = 9 gives 1), so no subject
        // is without books.
        for (int i = 0; i < count; ++i)
            subjects.append(QJsonObject{{"id", QStringLiteral("sub-many-%1").arg(i)}, {"name", QStringLiteral("Subject %1").arg(i)},
                                        {"logo", ""}, {"bookCount", 1 + i % 9}});
        // Set before openBooks starts the program, otherwise the page would load the sample
        // world's subjects.
        service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library/subjects"),
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", subjects}}));
        ASSERT_NO_FATAL_FAILURE(openBooks());
        QQuickItem *toggle = shown(QStringLiteral("booksSubjectsToggle"));
        ASSERT_TRUE(tapUntil(toggle, [&] { return state->subjectsExpanded(); }));
        tiles = find(QStringLiteral("booksSubjectGrid"), screen);
        ASSERT_NE(tiles, nullptr);
        // This is the number of subjects the grid knows, not the number of tiles it has made,
        // which stays far smaller.
        ASSERT_TRUE(waitUntil([&] { return tiles->property("count").toInt() == count; }));
    }
    // Measured from the view's top edge: 0 is right at the top, negative is scrolled out above. It
    // changes with every scroll, unlike the content position used in shown().
    qreal topInView(QQuickItem *item) const { return item->mapToItem(grid, QPointF(0, 0)).y(); }

    // These pointers are borrowed from the running program and never deleted here. tiles stays
    // null unless openManySubjects ran.
    QQuickItem *screen = nullptr;
    QQuickItem *grid = nullptr;
    QQuickItem *tiles = nullptr;
    // The pager's count before this case began. Waits compare with it and not with 0, which would
    // never be reached after a case that left a page on its way.
    int stranded = 0;
    ZvBooksScreenState *state = nullptr;
};

// Three entries are tapped one after the other. The first two have to leave the route at
// MainRouteNew, both as the result under test and so that the next entry can still be tapped.
TEST_F(BooksRoad, ATopPrintedBookOpensNothingAndATopEbookTheReader)
{
    ASSERT_NO_FATAL_FAILURE(openBooks());
    ASSERT_NE(find(QStringLiteral("booksSubjectsToggle"), screen), nullptr) << "seven subjects offer View all";
    grabThemes(QStringLiteral("books"), QStringLiteral("01_tab"), {400, 1300});

    // The second entry's rank 0 reads as 2.
    EXPECT_EQ(state->topRows().at(1).toMap().value(QStringLiteral("rank")).toInt(), 2);
    QQuickItem *printed = shown(QStringLiteral("topBook_bk-02"));
    ASSERT_TRUE(tapUntil(printed, [&] { return !service.requestsTo(QStringLiteral("/api/learn-library/bk-02")).isEmpty(); }));
    // The next checks are about things that must not happen. They wait until the pager is back at
    // its starting count, since right after the look-up was sent they would hold too early.
    ASSERT_TRUE(waitUntil([&] { return BooksViewModel::getInstance().booksPager()->pagesInFlight() == stranded; }));
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/learn-library/bk-02/access")).isEmpty());
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew")) << "a printed book is not read";

    // A failed look-up says why and stays.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library/bk-04"),
               fake_api::Reply::status(503, QJsonObject{{"message", "Library resting"}}));
    QQuickItem *failing = shown(QStringLiteral("topBook_bk-04"));
    ASSERT_TRUE(tapUntil(failing, [] {
        const auto &toasts = ToastController::instance().entries();
        // All toasts are searched, not just the last one, as others may be up. The words come from
        // the message in the 503 body, so a match means the service's own reason reached the
        // student.
        return std::any_of(toasts.cbegin(), toasts.cend(),
                           [](const auto &t) { return t.message == QLatin1String("Library resting"); });
    })) << service.requestsTo(QStringLiteral("/api/learn-library/bk-04")).size() << " "
        << (ToastController::instance().entries().isEmpty() ? std::string("none")
                                                            : ToastController::instance().entries().last().message.toStdString());
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));

    QQuickItem *ebook = shown(QStringLiteral("topBook_eb-01"));
    ASSERT_TRUE(tapUntil(ebook, on("PdfViewRoute"), 15000));
    const auto *pdf = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_NE(pdf, nullptr);
    // The reader's id is the book's id behind a prefix: eb-01 becomes ebook-eb-01.
    EXPECT_EQ(pdf->pdfId, std::optional<QString>(QStringLiteral("ebook-eb-01")));
    // Only the end is compared, so the check does not depend on the address the test service
    // listens on.
    EXPECT_TRUE(pdf->pdfUrl->endsWith(QStringLiteral("/files/number-system-sheet.pdf")));
    ASSERT_TRUE(arrive(QStringLiteral("PdfViewRoute")));
}

TEST_F(BooksRoad, MarkupInASubjectNameIsShownAsItsText)
{
    // A Text item left to detect the format itself would take this name for rich text, show just a
    // bold Maths and try to load the image.
    const QString name = QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\"><b>Maths</b>");
    service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library/subjects"),
               fake_api::Reply::json(QJsonObject{
                   {"state", 200}, {"msg", "ok"},
                   {"data", QJsonArray{QJsonObject{{"id", "sub-x"}, {"name", name}, {"logo", ""}, {"bookCount", 3}}}}}));
    ASSERT_NO_FATAL_FAILURE(openBooks());
    QQuickItem *tile = shown(QStringLiteral("bookSubject_sub-x"));
    ASSERT_NE(tile, nullptr);
    QList<QObject *> shownTexts;
    // The text property holds the raw string whatever the format, so finding the name here does
    // not yet show how it is drawn; the textFormat check below does. The class is matched by name,
    // which needs no private Qt header.
    for (QQuickItem *text : tile->findChildren<QQuickItem *>())
        if (text->inherits("QQuickText") && text->property("text").toString() == name) shownTexts << text;
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_EQ(shownTexts.first()->property("textFormat").toInt(), int(Qt::PlainText));
}

// A hundred times the sample's subjects, all shown once expanded: only the
// tiles in the page's window are made, the arrows walk the grid and the
// page follows them to the last.
TEST_F(BooksRoad, AHundredTimesTheSubjectsMakesOnlyTheTilesInSight)
{
    ASSERT_NO_FATAL_FAILURE(openManySubjects(700));
    // Counts the tiles that exist at this moment by walking the visual children, since a view's
    // tiles hang below its content item. The walk is a std::function because a plain lambda cannot
    // call itself by name.
    const auto made = [&] {
        int count = 0;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName().startsWith(QLatin1String("bookSubject_"))) ++count;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(screen);
        return count;
    };
    EXPECT_LT(made(), 80) << "every subject got its tile, seen or not";
    // The page keeps its place below the subjects, where the last of them
    // shows; back at the top, the last goes.
    grid->setProperty("contentY", grid->property("originY"));
    // Both halves are asked in one condition and waited for, as the first tile has to be made and
    // the last one dropped after the jump.
    EXPECT_TRUE(waitUntil([&] {
        return find(QStringLiteral("bookSubject_sub-many-0"), screen, 0) && !find(QStringLiteral("bookSubject_sub-many-699"), screen, 0);
    })) << "not kept while out of sight";
    EXPECT_LT(made(), 80);

    // By keyboard: the grid takes the keys, Down walks a line at a time and
    // the page brings each line into its window.
    tiles->forceActiveFocus(Qt::TabFocusReason);
    for (int line = 0; line < 349; ++line) QTest::keyClick(view.get(), Qt::Key_Down);
    // The grid has two columns, so 349 steps down from 0 reach 349 × 2 = 698, the left tile of the
    // last line. One step right is then 699, the last of the 700.
    EXPECT_EQ(tiles->property("currentIndex").toInt(), 698);
    QTest::keyClick(view.get(), Qt::Key_Right);
    ASSERT_EQ(tiles->property("currentIndex").toInt(), 699);
    QQuickItem *last = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (last = find(QStringLiteral("bookSubject_sub-many-699"), screen, 0)) != nullptr; }));
    // The page may still be on its way when the tile already exists, so its place is waited for.
    // The whole tile must be inside, with half a pixel allowed for fractional positions.
    ASSERT_TRUE(waitUntil([&] {
        const QRectF inView = last->mapRectToItem(grid, QRectF(0, 0, last->width(), last->height()));
        return inView.top() >= 0 && inView.bottom() <= grid->height() + 0.5;
    })) << "the last subject is in the window";
    EXPECT_LT(made(), 80);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] {
        // Kept in a local list because begin() and end() must belong to the same list; two calls
        // to chips() might give two.
        const QVariantList chips = state->chips();
        return std::any_of(chips.begin(), chips.end(), [](const QVariant &chip) {
            return chip.toMap().value(QStringLiteral("label")).toString() == QLatin1String("Subject 699");
        });
    })) << "Enter narrows the books to the subject";
}

// The keys leave the expanded subjects from a tile far down and come back
// with Shift+Tab: the page brings that tile, the one Enter would open,
// into its window, not the grid's top.
TEST_F(BooksRoad, TheKeysComeBackToTheSubjectTheyLeft)
{
    ASSERT_NO_FATAL_FAILURE(openManySubjects(400));
    tiles->forceActiveFocus(Qt::TabFocusReason);
    for (int line = 0; line < 100; ++line) QTest::keyClick(view.get(), Qt::Key_Down);
    // 100 steps down in two columns give index 200, about halfway through the 400 subjects. A page
    // that went to the grid's first or last line instead would not show this tile.
    ASSERT_EQ(tiles->property("currentIndex").toInt(), 200);
    QObject *scroll = screen->findChild<QObject *>(QStringLiteral("booksScroll"));
    ASSERT_NE(scroll, nullptr);
    const auto inWindow = [&](QQuickItem *item) {
        const QRectF inView = item->mapRectToItem(grid, QRectF(0, 0, item->width(), item->height()));
        return inView.top() >= 0 && inView.bottom() <= grid->height() + 0.5;
    };
    // Tab goes on to the toggle below the grid, and the page glides to it
    // at a student's pace: the glide ends before the next key.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QQuickItem *below = view->activeFocusItem();
    // The focus must really have left the grid, otherwise the check after Shift+Tab would hold
    // without any key having worked.
    ASSERT_TRUE(below && !tiles->hasActiveFocus());
    // At rest at the toggle, the page is about a hundred lines past tile 200, so coming back has
    // to scroll.
    ASSERT_TRUE(waitUntil([&] { return !scroll->property("running").toBool() && inWindow(below); }));
    QTest::keyClick(view.get(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(tiles->hasActiveFocus());
    const auto onTheTile = [&] {
        // Looked up again on each try, because the tile may be dropped while out of sight and made
        // anew, which would leave a kept pointer dangling. Asking for the scroll to be at rest
        // keeps a glide that merely passes the tile from counting.
        QQuickItem *tile = find(QStringLiteral("bookSubject_sub-many-200"), screen, 0);
        return tile && !scroll->property("running").toBool() && inWindow(tile);
    };
    EXPECT_TRUE(waitUntil(onTheTile)) << "the subject the keys are on is in the window";
    // And at a quick student's: Tab and Shift+Tab before the glide ends.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClick(view.get(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(tiles->hasActiveFocus());
    EXPECT_TRUE(waitUntil(onTheTile)) << "the glide to the toggle gave way";
}

TEST_F(BooksRoad, ACategoryNarrowsAllBooksAndScrollsToIt)
{
    ASSERT_NO_FATAL_FAILURE(openBooks());
    QQuickItem *category = shown(QStringLiteral("bookCategory_exam-rrb-ntpc"));
    ASSERT_NE(category, nullptr);
    // Taken before the tap, so that only a listing sent by the tap can end the wait.
    const qsizetype before = listings().size();
    ASSERT_TRUE(tapUntil(category, [&] { return listings().size() > before; }));
    EXPECT_EQ(listings().last().query.queryItemValue(QStringLiteral("category")), QStringLiteral("exam-rrb-ntpc"));
    // The state may still read "grid" from the full listing. The count of 2, the books of this
    // exam in the sample, tells that the narrowed one is shown.
    ASSERT_TRUE(waitUntil([&] { return state->listState() == QLatin1String("grid") && grid->property("count").toInt() == 2; }));
    QQuickItem *header = find(QStringLiteral("allBooksHeader"), screen);
    ASSERT_NE(header, nullptr);
    // At the top of the view, or as near as a short listing lets it come.
    ASSERT_TRUE(waitUntil([&] {
        const qreal end = grid->property("originY").toReal() + grid->property("contentHeight").toReal() - grid->height();
        const bool asFarAsItGoes = grid->property("contentY").toReal() >= end - 24 && !grid->property("moving").toBool();
        // Two outcomes pass: the header within 2 pixels of the top, or a page that cannot scroll
        // further. With origin 0, content 1000 and a view of 700 the page ends at 300, so a header
        // at 400 in the content stands at 100, inside the upper third (233).
        return std::abs(topInView(header)) < 2 || (asFarAsItGoes && topInView(header) >= 0 && topInView(header) < grid->height() / 3);
    })) << "All books is scrolled up: " << topInView(header) << " " << grid->property("contentY").toReal() << " "
        << grid->property("contentHeight").toReal() << " " << grid->height() << " " << grid->property("originY").toReal();
    ASSERT_NE(find(QStringLiteral("booksChip_0"), screen), nullptr);
    // The chip shows the category's name, while the request above carried its id.
    EXPECT_EQ(state->chips().at(0).toMap().value(QStringLiteral("label")), QStringLiteral("RRB NTPC"));
    grabThemes(QStringLiteral("books"), QStringLiteral("02_category"), {400, 1300});

    // The subject toggle shows the seventh subject and folds it away again.
    QQuickItem *toggle = shown(QStringLiteral("booksSubjectsToggle"));
    ASSERT_TRUE(tapUntil(toggle, [&] { return state->subjectsExpanded(); }));
    // The seventh subject has a tile only while the list is expanded, as six are shown when it is
    // folded.
    ASSERT_NE(find(QStringLiteral("bookSubject_sub-current"), screen), nullptr);
    ASSERT_TRUE(tapUntil(toggle, [&] { return !state->subjectsExpanded(); }));
    ASSERT_TRUE(waitUntil([&] {
        const qreal middle = topInView(toggle) + toggle->height() / 2;
        // In a view of 800 the toggle's middle should stand between 598 and 602. Near either end
        // of the page there is no room to scroll it there, so being at the top, or within 24 of
        // the bottom, passes too.
        return std::abs(middle - grid->height() * 0.75) < 2
            || grid->property("atYBeginning").toBool()
            || grid->property("contentY").toReal() >= grid->property("originY").toReal() + grid->property("contentHeight").toReal() - grid->height() - 24;
    })) << "the toggle stands at three quarters of the view: " << topInView(toggle) << " of " << grid->height();
}

TEST_F(BooksRoad, ASampleOpensInTheReaderWithoutSaving)
{
    ASSERT_NO_FATAL_FAILURE(openBooks());
    QQuickItem *card = shown(QStringLiteral("bookCard_bk-01"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(find(QStringLiteral("bookViewSample"), shown(QStringLiteral("bookCard_bk-06")), 200), nullptr)
        << "a book without a sample offers none";
    // Looked up again, since showing bk-06 moved the page and the first card may have been dropped
    // meanwhile.
    card = shown(QStringLiteral("bookCard_bk-01"));
    QQuickItem *sample = find(QStringLiteral("bookViewSample"), card);
    ASSERT_TRUE(tapUntil(sample, on("SampleViewerRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("SampleViewerRoute")));
    QQuickItem *title = find(QStringLiteral("pdfTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("SSC Maths Printed Book Vol 1 · Sample"));
    // Searched below the current page, which is why the case waits to arrive first. The state has
    // the name of the ordinary reader's; what marks a sample is that both kinds of download are
    // off and no course is named.
    QObject *reader = currentPage()->findChild<QObject *>(QStringLiteral("pdfViewScreenState"));
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->property("allowDownload").toBool());
    EXPECT_FALSE(reader->property("allowOfflineDownload").toBool());
    EXPECT_EQ(reader->property("courseLabel").toString(), QString());
    EXPECT_TRUE(reader->property("pdfUrl").toString().endsWith(QStringLiteral("/files/number-system-sheet.pdf")));
    grabThemes(QStringLiteral("books"), QStringLiteral("03_sample"), {400});
    ASSERT_TRUE(appRouter().maybePop());
    // The tab's grid is used again below, so the way back has to be finished first.
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    // "Downloaded" opens the downloads on their saved e-books.
    grid->setProperty("contentY", grid->property("originY"));
    QQuickItem *downloaded = find(QStringLiteral("tileDownloaded"), screen);
    ASSERT_TRUE(tapUntil(downloaded, on("DownloadsRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("DownloadsRoute")));
    QQuickItem *downloads = find(QStringLiteral("downloadsScreen"));
    ASSERT_NE(downloads, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        // Read anew on each try: a cubit that is still null counts as not yet there.
        QObject *cubit = downloads->property("cubit").value<QObject *>();
        return cubit && cubit->property("tab").toInt() == 2;
    })) << "the saved e-books are shown";
}

TEST_F(BooksRoad, KeysReachTheTilesTheSheetAndTheCards)
{
    ASSERT_NO_FATAL_FAILURE(openBooks());
    QQuickItem *tile = find(QStringLiteral("tilePaidEbooks"), screen);
    ASSERT_NE(tile, nullptr);
    // hasActiveFocus is what decides where key events go, and the Tab reason gives the tile focus
    // the way the keyboard would.
    tile->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile->hasActiveFocus());
    QQuickItem *next = find(QStringLiteral("tileFreeBooks"), screen);
    ASSERT_NE(next, nullptr);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return next->hasActiveFocus(); })) << "Tab moves along the tiles";

    // The filters button opens the sheet; Tab reaches a chip, Space picks
    // it, Enter applies.
    QQuickItem *filters = shown(QStringLiteral("booksFiltersButton"));
    ASSERT_NE(filters, nullptr);
    filters->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *sheet = nullptr;
    // Searched from the window's content item and not from the tab's screen. The assignment inside
    // the condition leaves the sheet found by the last try for the lines below.
    ASSERT_TRUE(waitUntil([&] { return (sheet = test_env::findVisibleItem(view->contentItem(), QStringLiteral("libraryFilterSheet"))); }));
    // Bilingual is offered only with more than one language, so finding it also shows that the
    // languages have loaded.
    ASSERT_NE(test_env::findVisibleItem(sheet, QStringLiteral("libraryFilterChip_Bilingual")), nullptr);
    grabThemes(QStringLiteral("books"), QStringLiteral("04_sheet"), {400, 1300});
    QQuickItem *chip = test_env::findVisibleItem(sheet, QStringLiteral("libraryFilterChip_exam-ssc-cgl"));
    ASSERT_NE(chip, nullptr);
    // At most eight Tabs, so a chip the focus never reaches fails the next check instead of
    // looping forever.
    for (int i = 0; i < 8 && !chip->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(chip->hasActiveFocus()) << "Tab reaches the sheet's chips";
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return chip->property("selected").toBool(); }));
    // Escape closes without applying.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("libraryFilterSheet")); }));
    // The chip was picked before Escape, so 0 means the choice stayed in the sheet and never
    // reached the tab.
    EXPECT_EQ(state->activeCount(), 0);
    // Again, and Enter applies.
    filters = shown(QStringLiteral("booksFiltersButton"));
    filters->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The pointers to the sheet and its chip from the first round belong to a closed sheet, so
    // both are looked up again.
    ASSERT_TRUE(waitUntil([&] { return (sheet = test_env::findVisibleItem(view->contentItem(), QStringLiteral("libraryFilterSheet"))); }));
    chip = test_env::findVisibleItem(sheet, QStringLiteral("libraryFilterChip_exam-ssc-cgl"));
    ASSERT_TRUE(tapUntil(chip, [&] { return chip->property("selected").toBool(); }));
    // Taken after the chip was picked. Counts the sheet asks for do not add to it, so the wait
    // below can end only with a new listing.
    const qsizetype before = listings().size();
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return listings().size() > before && state->activeCount() == 1; }));
    EXPECT_EQ(listings().last().query.queryItemValue(QStringLiteral("category")), QStringLiteral("exam-ssc-cgl"));
    ASSERT_TRUE(waitUntil([&] { return state->listState() == QLatin1String("grid"); }));

    // The cards: Enter on the current one opens it (a printed book: nothing),
    // arrows move.
    QQuickItem *cards = screen->findChild<QQuickItem *>(QStringLiteral("zvBooksCards"));
    ASSERT_NE(cards, nullptr);
    cards->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(cards->hasActiveFocus());
    // The key focus sits on the cards' own item while the current card is kept by the grid, so the
    // effect of the arrows is read from the grid.
    EXPECT_EQ(grid->property("currentIndex").toInt(), 0);
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(grid->property("currentIndex").toInt(), 1);
}

} // namespace books_road_test
