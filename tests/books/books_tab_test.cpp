// The books tab's rules and its state against the loopback service: the
// hub's sections, the listing's grid, the debounced search, the filter
// chips and the filter sheet with its live count.
#include "model/learn/library_text.h"
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "screens/books/books_filter_sheet_state.h"
#include "screens/books/zv_books_logic.h"
#include "screens/books/zv_books_screen_state.h"
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"
#include "utils/time/clock.h"
#include "view_model/books_view_model.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace books_tab_test {

using Reply = fake_api::Reply;

// The third member is left at its default, as no rule tested here looks at it.
LibraryGroup group(const QString &id, const QString &name = {}, int count = 0) { return {id, name, {}, count}; }

TEST(BooksTabRules, SubjectsShownAndTheirRows)
{
    struct Case {
        int subjects;
        bool expanded;
        int shown, rows;
        bool toggle;
    };
    // Two tiles make a row and an odd one gets a row of its own: 7 subjects take 4 rows, 5 take 3.
    // Folded, at most 6 are shown.
    for (const Case c : {Case{6, false, 6, 3, false}, Case{7, false, 6, 3, true}, Case{7, true, 7, 4, true},
                         Case{5, false, 5, 3, false}, Case{0, false, 0, 0, false}}) {
        const int shown = zv_books::subjectsShown(c.subjects, c.expanded);
        EXPECT_EQ(shown, c.shown) << c.subjects;
        EXPECT_EQ(zv_books::subjectRows(shown), c.rows) << c.subjects;
        // The toggle depends on the total and not on the number shown, so it stays when all seven
        // are shown and can fold them again.
        EXPECT_EQ(c.subjects > zv_books::subjectsCollapsed, c.toggle) << c.subjects;
    }
}

TEST(BooksTabRules, CategoriesScrollBeyondThree)
{
    EXPECT_FALSE(zv_books::categoriesScroll(3));
    EXPECT_TRUE(zv_books::categoriesScroll(4));
    // Up to three cards share the width evenly: 300 gives three of 100 or two of 150. Four cards
    // at a width of 316 are 100 each, 400 together, which is why they scroll.
    EXPECT_DOUBLE_EQ(zv_books::categoryCardWidth(316, 4), 100);
    EXPECT_DOUBLE_EQ(zv_books::categoryCardWidth(300, 3), 100);
    EXPECT_DOUBLE_EQ(zv_books::categoryCardWidth(300, 2), 150);
}

TEST(BooksTabRules, TopRanksAndCoverOffsets)
{
    // The arguments are the service's rank and the place in the list counted from 0. A rank of 0
    // or less is replaced by the place plus one, so -3 in place 4 reads 5, while a real rank such
    // as 7 is kept even in the first place.
    EXPECT_EQ(zv_books::topRank(0, 1), 2) << "a rank 0 in second place reads 2";
    EXPECT_EQ(zv_books::topRank(-3, 4), 5);
    EXPECT_EQ(zv_books::topRank(7, 0), 7);
    // The offset follows the width of the drawn numeral, so the cover beside a 10 stands further
    // out than the one beside a 1.
    for (int rank : {1, 2, 10})
        EXPECT_DOUBLE_EQ(zv_books::topCoverOffset(rank), 0.62 * ZvRankNumeral::widthOf(rank));
    EXPECT_GT(zv_books::topCoverOffset(10), zv_books::topCoverOffset(1));
}

TEST(BooksTabRules, CountsAndSubtitles)
{
    EXPECT_EQ(zv_books::bookCount(1), "1 book");
    EXPECT_EQ(zv_books::bookCount(0), "0 books");
    EXPECT_EQ(zv_books::bookCount(12), "12 books");
    EXPECT_EQ(zv_books::bookCount(-4), "0 books") << "a negative count from the service reads as none";
    EXPECT_EQ(zv_books::freeSubtitle(std::nullopt), "No cost");
    // The first count is the free e-books, the second the paid ones. With none or no counts at
    // all, the free tile falls back to "No cost" and the paid one to an empty text.
    EXPECT_EQ(zv_books::freeSubtitle(Counts{0, 5}), "No cost");
    EXPECT_EQ(zv_books::freeSubtitle(Counts{-2, 5}), "No cost");
    EXPECT_EQ(zv_books::freeSubtitle(Counts{30, 5}), "30 ebooks");
    // Unlike bookCount, the subtitle keeps its plural at one.
    EXPECT_EQ(zv_books::paidSubtitle(Counts{30, 1}), "1 ebooks");
    EXPECT_EQ(zv_books::paidSubtitle(Counts{30, 0}), "");
    EXPECT_EQ(zv_books::paidSubtitle(std::nullopt), "");
}

TEST(BooksTabRules, SubjectIconsByTheFirstRuleThatMatches)
{
    // Several names share a word but not an icon, which pins the order of the rules: General
    // Science is science while General Awareness is public, and Computer Awareness is computer. A
    // name that no rule matches, the empty one included, gets auto_stories.
    const std::pair<const char *, const char *> cases[] = {
        {"Quantitative Aptitude", "calculate"}, {"Maths", "calculate"},       {"Logical Reasoning", "psychology"},
        {"English", "translate"},             {"Hindi Vyakaran", "translate"}, {"Current Affairs", "newspaper"},
        {"General Science", "science"},       {"Computer Awareness", "computer"}, {"Previous Papers", "history_edu"},
        {"SSC PYQ", "history_edu"},           {"Static GK", "public"},        {"GS Paper", "public"},
        {"General Awareness", "public"},      {"Polity", "auto_stories"},     {"", "auto_stories"},
    };
    for (const auto &[name, icon] : cases) EXPECT_EQ(zv_books::subjectIcon(name), icon) << name;
    // Accents and icons are picked by position and start over: accent 6 equals accent 0, and
    // category icon 3 equals icon 0.
    EXPECT_EQ(zv_books::subjectAccent(0), zv_books::subjectAccent(6));
    EXPECT_NE(zv_books::subjectAccent(0), zv_books::subjectAccent(1));
    EXPECT_EQ(zv_books::categoryIcon(1), "train");
    EXPECT_EQ(zv_books::categoryIcon(3), zv_books::categoryIcon(0));
}

TEST(BooksTabRules, GridColumnsAndCells)
{
    // The limits belong to the smaller side: 600 still has three columns and 601 has four, 900 has
    // four and 901 has five.
    for (const auto &[width, columns] : {std::pair{600.0, 3}, {601.0, 4}, {900.0, 4}, {901.0, 5}, {320.0, 3}})
        EXPECT_EQ(zv_books::columnsFor(width), columns) << width;
    // Besides the fixed 32, each column after the first takes 12: 24 for three columns, 48 for
    // five. A width of 600 thus leaves 544 / 3, about 181.3, and 1300 leaves 1220 / 5 = 244.
    EXPECT_DOUBLE_EQ(zv_books::cellWidthFor(600), (600 - 32 - 24) / 3.0);
    EXPECT_DOUBLE_EQ(zv_books::cellWidthFor(1300), (1300 - 32 - 48) / 5.0);
    // A cover of 4/3 the cell's width with the text body below it. Only the 48.75 grows with the
    // second argument, the 37 does not: at 1.2 the body is 58.5 + 37 = 95.5.
    EXPECT_DOUBLE_EQ(zv_books::cellHeightFor(600, 1.0), (600 - 32 - 24) / 3.0 * 4 / 3 + 48.75 + 37);
    EXPECT_DOUBLE_EQ(zv_books::bodyHeight(1.2), 48.75 * 1.2 + 37);
}


TEST(BooksTabRules, ChipsAreNamedFromWhatIsLoadedWithFallbacks)
{
    BookFilters filters;
    filters.categories = {"exam-a", "exam-gone"};
    filters.subjects = {"sub-both", "sub-hub", "sub-gone"};
    filters.teachers = {"t-1", "t-gone"};
    filters.languages = {"Hindi"};
    LibraryFilters options;
    options.subjects = {{"sub-both", "(Maths)", {}}};
    options.teachers = {{"t-1", "  Rakesh  ", {}}};
    // Chips come as categories, subjects, teachers, languages. sub-both is known to both sources
    // and the filter options win over the hub; sub-hub is found in the hub alone. An id found
    // nowhere gets the plain word of its kind. Brackets around exam and subject names are dropped,
    // while a teacher's name is left as it is, blanks included.
    const QList<zv_books::FilterChip> chips = zv_books::activeFilterChips(
        filters, {group("exam-a", "(SSC CGL)")}, options, {group("sub-both", "Hub name"), group("sub-hub", "Reasoning")});
    QStringList labels;
    for (const auto &chip : chips) labels << chip.label;
    EXPECT_EQ(labels, QStringList({"SSC CGL", "Exam", "Maths", "Reasoning", "Subject", "  Rakesh  ", "Teacher", "Hindi"}));
    // A chip leaves every other value.
    EXPECT_EQ(chips.at(2).remaining.subjects, QStringList({"sub-hub", "sub-gone"}));
    EXPECT_EQ(chips.at(2).remaining.categories, filters.categories);
    // Chip 7 is the only language, so removing it leaves an empty list.
    EXPECT_EQ(chips.at(7).remaining.languages, QStringList());
    // Without options, subjects and teachers fall back.
    const auto bare = zv_books::activeFilterChips(filters, {}, std::nullopt, {});
    EXPECT_EQ(bare.at(2).label, "Subject");
    EXPECT_EQ(bare.at(5).label, "Teacher");
}

TEST(BooksTabRules, SheetSectionsAndBilingual)
{
    LibraryFilters one;
    one.languages = {"Hindi"};
    // Only kinds that have something to choose get a section, so the missing exams, subjects and
    // teachers leave Language alone.
    auto sections = zv_books::filterSections({}, one);
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections.at(0).title, "Language");
    EXPECT_EQ(sections.at(0).options.size(), 1) << "one language: no Bilingual";
    LibraryFilters two;
    two.languages = {"Hindi", "English"};
    two.subjects = {{"s", "(History)", {}}};
    two.teachers = {{"t", "Meena", {}}};
    sections = zv_books::filterSections({group("c", "UPSC")}, two);
    QStringList titles;
    for (const auto &s : sections) titles << s.title;
    EXPECT_EQ(titles, QStringList({"Exam", "Subject", "Teacher", "Language"}));
    EXPECT_EQ(sections.at(1).options.at(0).second, "History");
    ASSERT_EQ(sections.at(3).options.size(), 3);
    // Bilingual is not in the service's list; it is added behind the languages once there are two.
    EXPECT_EQ(sections.at(3).options.at(2).first, "Bilingual");
    EXPECT_TRUE(zv_books::filterSections({}, std::nullopt).isEmpty());
    EXPECT_EQ(BookFilters::toggled({"a", "b"}, "a"), QStringList({"b"}));
    // A value already in the list is taken out, a new one goes to the end, so the order is that of
    // the choices.
    EXPECT_EQ(BookFilters::toggled({"b"}, "a"), QStringList({"b", "a"}));
}

// The tab's state against a loopback catalogue of printed books.
class BooksTabTest : public network_test::NetworkTest {
protected:
    // One view model serves the whole run, so its data is cleared before and after each case;
    // otherwise a case would begin with the previous one's books.
    BooksViewModel &vm = BooksViewModel::getInstance();
    // Time for the tab's delays moves only when a case calls advance(), which makes the exact
    // millisecond testable.
    ManualClock clock;
    // Read by the listing's handler at each request, so a case can change it at any point and the
    // next reply follows.
    int total = 7;

    void SetUp() override
    {
        NetworkTest::SetUp();
        vm.clearData();
        service.on("GET", "/api/learn-library", [this](const fake_api::RecordedRequest &request) {
            const int limit = request.query.queryItemValue("limit").toInt();
            QJsonArray items;
            // The number of items is bounded by the limit, but the pagination carries the full
            // total. A count with limit 1 therefore gets one book and still learns that there are
            // 7.
            for (int i = 0; i < std::min(limit, total); ++i)
                items.append(QJsonObject{{"id", QString("bk-%1").arg(i)}, {"type", "book"}, {"title", "Book"}});
            return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", items},
                                           {"counts", QJsonObject{{"freeEbook", 0}, {"paidEbook", 4}}},
                                           {"pagination", QJsonObject{{"page", 1}, {"limit", 20}, {"total", total}, {"totalPages", 1}}}});
        });
        const QJsonArray subjects{QJsonObject{{"id", "sub-a"}, {"name", "Maths"}, {"bookCount", 2}},
                                  QJsonObject{{"id", "sub-b"}, {"name", "Reasoning"}, {"bookCount", 1}}};
        service.on("GET", "/api/learn-library/subjects", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", subjects}}));
        service.on("GET", "/api/learn-library/categories",
                   Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{QJsonObject{{"id", "exam-a"}, {"name", "SSC"}}}}}));
        service.on("GET", "/api/learn-library/filters",
                   Reply::json(QJsonObject{{"state", 200},
                                           {"data", QJsonObject{{"subjects", subjects},
                                                                {"teachers", QJsonArray{}},
                                                                {"languages", QJsonArray{"Hindi", "English"}}}}}));
        for (const char *path : {"/api/learn-library/banners", "/api/learn-library/top"})
            service.on("GET", path, Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{}}}));
        service.on("GET", "/api/learn-library/counts",
                   Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonObject{{"freeEbook", 0}, {"paidEbook", 4}}}}));
        tab = std::make_unique<ZvBooksScreenState>();
        // The clock goes in before start(), so that no delay begins on another one.
        tab->setClock(&clock);
        tab->start();
        // The cases open the filter sheet and name chips right away, so the subjects and the
        // filter options must be in as well as the listing.
        ASSERT_TRUE(until([&] { return tab->listState() == "grid" && vm.bookSubjects() && vm.bookFilters(); }));
    }
    void TearDown() override
    {
        // The tab goes first, while the view model and the service it works with are still there.
        tab.reset();
        vm.clearData();
        NetworkTest::TearDown();
    }
    // Runs the event loop in real time so that network replies can come in. It does not move the
    // manual clock, so a delay has to be advanced before its effect is waited for.
    static bool until(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 20000); }
    // Limit 20 picks the listings shown on the tab, limit 1 the counts of the filter sheet.
    QList<fake_api::RecordedRequest> listings(const char *limit = "20") const
    {
        QList<fake_api::RecordedRequest> out;
        for (const auto &r : service.requestsTo("/api/learn-library"))
            if (r.query.queryItemValue("limit") == QLatin1String(limit)) out << r;
        return out;
    }
    static QString param(const fake_api::RecordedRequest &r, const char *key)
    {
        // Fully decoded, so that joined values read as plain "sub-a,sub-b". A missing parameter
        // and an empty one both give an empty string.
        return r.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    }

    std::unique_ptr<ZvBooksScreenState> tab;
};

TEST_F(BooksTabTest, ARetypedLetterWithinTheDelaySearchesOnce)
{
    ASSERT_EQ(listings().size(), 1);
    EXPECT_EQ(param(listings().first(), "type"), "book");
    // Blanks alone change nothing.
    tab->searchChanged("   ");
    clock.advance(400);
    EXPECT_EQ(listings().size(), 1);
    tab->searchChanged("Maths");
    clock.advance(200);
    tab->searchChanged("Math");
    clock.advance(200);
    tab->searchChanged("Maths ");
    // Each change starts the 350 ms anew. The changes come at 0, 200 and 400 ms, so the search is
    // due at 750: this step ends at 749, and the single millisecond below sets it off.
    clock.advance(349);
    EXPECT_EQ(listings().size(), 1) << "not before 350 ms of quiet";
    clock.advance(1);
    ASSERT_TRUE(until([&] { return listings().size() == 2; }));
    // The text is sent without the trailing blank that was typed.
    EXPECT_EQ(param(listings().last(), "search"), "Maths");
    EXPECT_EQ(tab->appliedSearch(), "Maths");
    // The same trimmed text again sends nothing.
    tab->searchChanged(" Maths");
    clock.advance(350);
    // Waits for the grid before counting, so the check is made on a settled tab.
    ASSERT_TRUE(until([&] { return tab->listState() == "grid"; }));
    EXPECT_EQ(listings().size(), 2);
}

TEST_F(BooksTabTest, AHubSubjectReplacesTheSheetsSubjects)
{
    // finishFilters takes the sheet back and the case does not touch it afterwards. Cases that
    // never finish their sheet hold it in a unique_ptr instead.
    BooksFilterSheetState *sheet = tab->newFilterSheet();
    sheet->toggle("subjects", "sub-a");
    sheet->toggle("subjects", "sub-b");
    sheet->toggle("languages", "Hindi");
    tab->finishFilters(sheet, true);
    ASSERT_TRUE(until([&] { return listings().size() == 2; }));
    EXPECT_EQ(param(listings().last(), "subject"), "sub-a,sub-b");
    // Counts single values and not kinds: two subjects and one language.
    EXPECT_EQ(tab->activeCount(), 3);
    QSignalSpy scrolled(tab.get(), &ZvBooksScreenState::showAllBooks);
    // The index is the place among the hub's subjects, so 1 is sub-b.
    tab->openSubject(1);
    ASSERT_TRUE(until([&] { return listings().size() == 3; }));
    EXPECT_EQ(tab->filters().subjects, QStringList({"sub-b"}));
    EXPECT_EQ(tab->filters().languages, QStringList({"Hindi"})) << "only the subjects are replaced";
    EXPECT_EQ(param(listings().last(), "subject"), "sub-b");
    EXPECT_EQ(param(listings().last(), "language"), "Hindi");
    EXPECT_EQ(scrolled.size(), 1);
    // A chip takes away its one value.
    ASSERT_EQ(tab->chips().size(), 2);
    // The subject's chip stands before the language's, so chip 0 is Reasoning and removing it must
    // leave Hindi.
    EXPECT_EQ(tab->chips().at(0).toMap().value("label"), "Reasoning");
    tab->removeChip(0);
    ASSERT_TRUE(until([&] { return listings().size() == 4; }));
    EXPECT_EQ(param(listings().last(), "subject"), "");
}

TEST_F(BooksTabTest, AnEmptyMatchClearsSearchAndFiltersTogether)
{
    total = 0;
    QSignalSpy cleared(tab.get(), &ZvBooksScreenState::searchCleared);
    tab->searchChanged("zzz");
    clock.advance(350);
    // The service's empty answer is the same in both halves of this case. With a search or filter
    // active it reads as noMatch, without one as noBooks.
    ASSERT_TRUE(until([&] { return tab->listState() == "noMatch"; }));
    tab->clearSearchAndFilters();
    // Checked before any waiting: the signal comes within the call. The reload does not wait for
    // the search delay either, as the clock is not advanced again.
    EXPECT_EQ(cleared.size(), 1);
    ASSERT_TRUE(until([&] { return tab->listState() == "noBooks"; }));
    EXPECT_EQ(param(listings().last(), "search"), "");
}

TEST_F(BooksTabTest, TheSheetCountsOnceForQuickChoicesAndOnlyTheLatest)
{
    // The listing on screen counted the current choice: no count at first.
    std::unique_ptr<BooksFilterSheetState> sheet(tab->newFilterSheet());
    // The sheet starts with the total of the listing on screen, so it can label its button without
    // asking.
    EXPECT_EQ(sheet->matching(), std::optional<int>(7));
    EXPECT_EQ(sheet->applyLabel(), "Show 7 books");
    EXPECT_FALSE(sheet->canReset()) << "no reset without a choice";
    clock.advance(1000);
    EXPECT_EQ(listings("1").size(), 0);
    // Three chips within 300 ms: one count, for the last choice.
    total = 1;
    sheet->toggle("subjects", "sub-a");
    clock.advance(100);
    sheet->toggle("languages", "English");
    clock.advance(100);
    sheet->toggle("categories", "exam-a");
    // While the new count is not known, the label drops the old number instead of showing one that
    // no longer fits.
    EXPECT_EQ(sheet->applyLabel(), "Show books");
    EXPECT_TRUE(sheet->canReset());
    // The choices come at 0, 100 and 200 ms and each starts the 300 ms anew, so the one count goes
    // out at 500 and carries all three.
    clock.advance(300);
    ASSERT_TRUE(until([&] { return sheet->matching().has_value(); }));
    ASSERT_EQ(listings("1").size(), 1);
    EXPECT_EQ(param(listings("1").last(), "category"), "exam-a");
    EXPECT_EQ(param(listings("1").last(), "language"), "English");
    EXPECT_EQ(sheet->applyLabel(), "Show 1 book");
    // A count of none disables the apply button; a reset counts again and stays.
    total = 0;
    sheet->toggle("languages", "Hindi");
    clock.advance(300);
    // An optional without a value does not equal 0, so this waits for a real count of none and not
    // for the pause before it.
    ASSERT_TRUE(until([&] { return sheet->matching() == 0; }));
    EXPECT_FALSE(sheet->applyEnabled());
    EXPECT_EQ(sheet->applyLabel(), "No books match");
    sheet->reset();
    EXPECT_FALSE(sheet->canReset());
    EXPECT_EQ(sheet->filters(), BookFilters());
    // The chips are checked too, since what they show as selected has to follow the reset just as
    // the filters do.
    for (const QVariant &section : sheet->sections())
        for (const QVariant &option : section.toMap().value("chips").toList())
            EXPECT_FALSE(option.toMap().value("selected").toBool());
    EXPECT_EQ(sheet->sections().last().toMap().value("chips").toList().size(), 3) << "two languages and Bilingual";
}

TEST_F(BooksTabTest, AnOlderCountNeverReplacesANewerOne)
{
    std::unique_ptr<BooksFilterSheetState> sheet(tab->newFilterSheet());
    // Holds back the first reply until open() and lets the second through, so the older count
    // arrives last.
    fake_api::HeldReplies slow;
    const auto answer = [](int total) {
        return QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{}}, {"counts", QJsonObject{}},
                           {"pagination", QJsonObject{{"page", 1}, {"limit", 20}, {"total", total}, {"totalPages", 1}}}};
    };
    const QJsonObject stale = answer(50), fresh = answer(3);
    service.on("GET", "/api/learn-library", slow(Reply::json(stale), Reply::json(fresh)));
    sheet->toggle("subjects", "sub-a");
    clock.advance(300);
    // The first request must have reached the service before the next choice, so that it is the
    // one given the held reply.
    ASSERT_TRUE(until([&] { return slow.calls() == 1; }));
    sheet->toggle("subjects", "sub-b");
    clock.advance(300);
    ASSERT_TRUE(until([&] { return sheet->matching() == 3; }));
    slow.open();
    // Both counts must have been dealt with first. Before the late 50 has come in, a 3 would prove
    // nothing.
    ASSERT_TRUE(until([&] { return sheet->countsSettled() == 2; }));
    EXPECT_EQ(sheet->matching(), std::optional<int>(3));
    EXPECT_EQ(sheet->countsStarted(), 2);
}

TEST_F(BooksTabTest, DismissalsKeepTheFiltersAndAnUnchangedApplyReloads)
{
    BooksFilterSheetState *sheet = tab->newFilterSheet();
    sheet->toggle("subjects", "sub-a");
    tab->finishFilters(sheet, false);
    // Long enough for the sheet's count delay or a late reload to run out, so that the unchanged
    // listing count below means something.
    clock.advance(1000);
    EXPECT_EQ(tab->activeCount(), 0);
    EXPECT_EQ(listings().size(), 1) << "a dismissed sheet does not reload";
    sheet = tab->newFilterSheet();
    tab->finishFilters(sheet, true);
    // Applying loads the listing again even though nothing was chosen.
    ASSERT_TRUE(until([&] { return listings().size() == 2; }));
    EXPECT_EQ(tab->activeCount(), 0);
}

TEST_F(BooksTabTest, TheHubsSectionsFromTheViewModel)
{
    // The counts of 0 free and 4 paid show both sides: none falls back to the fixed text, four
    // gives a number.
    EXPECT_EQ(tab->freeSubtitle(), "No cost");
    EXPECT_EQ(tab->paidSubtitle(), "4 ebooks");
    EXPECT_EQ(tab->bannerSlot(), "") << "no banners: no banner area";
    EXPECT_TRUE(tab->topRows().isEmpty());
    ASSERT_EQ(tab->subjectRows().size(), 2);
    EXPECT_EQ(tab->subjectRows().at(0).toMap().value("icon"), "calculate");
    EXPECT_EQ(tab->subjectRows().at(1).toMap().value("subtitle"), "1 book");
    // Two subjects are below the six shown when folded, so there is nothing to unfold.
    EXPECT_FALSE(tab->subjectsToggle());
}

} // namespace books_tab_test
