// The practice tests state holder against the loopback service, counting
// the requests it makes: paging, the list mode asked and switched mid-load,
// overlapping searches, a failed section retried and the close that ends
// its loops.
#include "network/network_fixture.h"
#include "repository/practice_tests_repository.h"
#include "repository/zv_tests_mode_repository.h"
#include "screens/practice_tests/practice_tests_cubit.h"
#include "support/asked_so_far.h"
#include "support/held_replies.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QTest>
#include <chrono>

namespace practice_cubit_test {

using Reply = fake_api::Reply;
using namespace std::chrono_literals;

// Each path serves both to register an answer and to count the requests for it, so the two must
// stay the same string.
const QString modesPath = QStringLiteral("/api/zv-tests/modes");
const QString chaptersPath = QStringLiteral("/api/chapter-tests");
const QString chapterRowsPath = QStringLiteral("/api/chapter-tests/tests");
const QString searchPath = QStringLiteral("/api/chapter-tests/list");
const QString sectionalsPath = QStringLiteral("/api/sectional-tests");
const QString sectionRowsPath = QStringLiteral("/api/sectional-tests/tests");

// The state here sits in the JSON body, apart from the HTTP status. The unknown-board test sends a
// 404 in this field through Reply::json, while the failures made with Reply::status carry a real
// HTTP 500.
QJsonObject envelope(const QJsonObject &data) { return QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", data}}; }

// The id doubles as the title and is what the tests assert on, so giving each answer its own id
// shows which reply filled a list. The status "resume" stands for a paused test.
QJsonObject test(const QString &id, int level, const QString &status = "fresh")
{
    return QJsonObject{{"id", id}, {"title", id}, {"level", level}, {"number", level}, {"questions", 10},
                       {"marks", 20}, {"status", status}, {"category", QJsonObject{{"_id", "pkg"}, {"categoryName", "Pack"}}}};
}

// hasMore is a QJsonValue and not a bool so that a case can send the text "true", which must not
// count as a promise of more.
QJsonObject rows(const QJsonArray &tests, const QJsonValue &hasMore = false)
{
    return envelope(QJsonObject{{"tests", tests}, {"hasMore", hasMore}});
}

// Both chapters give a testCount of 2 but carry no tests, so their rows have to be fetched
// separately from chapterRowsPath.
QJsonObject chapterPage(const QString &resume = {})
{
    QJsonObject data{{"boards", QJsonArray{QJsonObject{{"id", "ssc"}, {"name", "SSC Exams"}}}},
                     {"mainCategoryId", "ssc"},
                     {"subjects", QJsonArray{QJsonObject{{"id", "maths"}, {"name", "Maths"}}}},
                     {"chapters", QJsonArray{QJsonObject{{"id", "c1"}, {"name", "1. Algebra"}, {"subjectId", "maths"}, {"testCount", 2}},
                                             QJsonObject{{"id", "c2"}, {"name", "2. Ratio"}, {"subjectId", "maths"}, {"testCount", 2}}}}};
    // Without a resume chapter the key is left out altogether, which is how a test reaches the
    // choice made from paused tests instead.
    if (!resume.isEmpty()) data.insert("resume", QJsonObject{{"chapterId", resume}});
    return envelope(data);
}

// Builds sections s1 up to the given number, without their tests; sectionalPage(6) gives s1 to s6,
// whose rows come from sectionRowsPath.
QJsonObject sectionalPage(int sections)
{
    QJsonArray list;
    for (int i = 1; i <= sections; ++i) list << QJsonObject{{"id", QStringLiteral("s%1").arg(i)}, {"name", QStringLiteral("Section %1").arg(i)}};
    return envelope(QJsonObject{{"boards", QJsonArray{QJsonObject{{"id", "ssc"}, {"name", "SSC Exams"}}}},
                                {"mainCategoryId", "ssc"},
                                {"sections", list}});
}

QJsonObject modes(const QJsonObject &entries) { return envelope(entries); }

// Holds the one cubit under test, with the mode store put back to its start on both sides of each
// test. Routes set in SetUp are defaults that a test replaces by registering the same method and
// path again before it loads.
class PracticeCubit : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The mode store is a singleton shared by the whole process, so a mode picked in one test
        // would otherwise decide what the next one loads.
        ZvTestsModeRepository::getInstance().resetForTest();
        // By default no screen has a mode entry, so a load goes straight to its lists without
        // asking, and a pick sent by PUT is accepted.
        service.on("GET", modesPath, Reply::json(modes({})));
        service.on("PUT", modesPath, Reply::json(envelope({})));
    }
    void TearDown() override
    {
        // The holder goes first, while the mode store it follows and the service it asks are still
        // in place.
        cubit.reset();
        ZvTestsModeRepository::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    // Making a second holder destroys the first, so references returned earlier must not be used
    // afterwards. state() then reads from the new one.
    PracticeTestsCubit &make(PracticeTestsView view)
    {
        cubit = std::make_unique<PracticeTestsCubit>(view, api());
        return *cubit;
    }
    int count(const QString &path) const { return int(service.requestsTo(path).size()); }
    // Counts the requests whose query has this exact value. A request without the key yields an
    // empty string, so it does not match a non-empty value.
    int countWith(const QString &path, const QString &key, const QString &value) const
    {
        int n = 0;
        for (const auto &r : service.requestsTo(path)) n += r.query.queryItemValue(key) == value;
        return n;
    }
    // Runs the event loop while it polls, which lets replies and queued signals reach the holder.
    // It returns false on timeout, hence the ASSERT_TRUE around its calls.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }
    // Needs a holder from make() first, since it dereferences the pointer without a check.
    const PracticeTestsState &state() const { return cubit->state(); }
    // The search delay's, for the tests that hand it over; it outlives the holder.
    ManualClock searchClock;
    // Declared after searchClock on purpose: members are destroyed in reverse order, so the holder
    // is gone before the clock it points to.
    std::unique_ptr<PracticeTestsCubit> cubit;
};

// Drives the repository directly, without a cubit. Where a case lists more pages than it expects
// requests, a loop that ran on would read the spare page and show up in both numbers.
TEST_F(PracticeCubit, PagingStopsOnTheRightPages)
{
    PracticeTestsRepository repository(api(), CancelToken());
    const struct {
        const char *name;
        QList<QJsonObject> pages;
        int requests;
        int items;
    } cases[] = {
        {"a text \"true\" is not more", {rows({test("a", 1)}, "true"), rows({test("b", 2)})}, 1, 1},
        {"an empty page ends it", {rows({test("a", 1)}, true), rows({}, true), rows({test("c", 3)})}, 2, 1},
        {"more, then the last page", {rows({test("a", 1)}, true), rows({test("b", 2)}, false)}, 2, 2},
        // A service that ignores `start` would otherwise be asked forever.
        {"a repeated page ends it", {rows({test("a", 1), test("b", 2)}, true)}, 2, 2},
        {"a page of rows already read ends it",
         {rows({test("a", 1), test("b", 2)}, true), rows({test("b", 2), test("a", 1)}, true), rows({test("z", 9)})}, 2, 2},
    };
    for (const auto &c : cases) {
        // The records are cleared for each case; otherwise the counts would add up, giving 3
        // instead of 2 for the second case.
        service.clearRecords();
        QList<Reply> replies;
        for (const QJsonObject &page : c.pages) replies << Reply::json(page);
        // The repeated-page case relies on the last reply being given again once the sequence is
        // used up. It lists one page but expects two requests, and the second copy of a and b adds
        // nothing, so two items remain.
        service.onSequence("GET", chapterRowsPath, replies);
        const auto found = test_env::wait(repository.getChapterTestRows(QString("ssc"), "c1"));
        EXPECT_EQ(count(chapterRowsPath), c.requests) << c.name;
        EXPECT_EQ(found.size(), c.items) << c.name;
    }
    // This is the second request of the last case, so it shows that the board, the chapter and the
    // page size go out with later pages too.
    const auto sent = service.requestsTo(chapterRowsPath).last();
    EXPECT_EQ(sent.query.queryItemValue("mainCategoryId"), "ssc");
    EXPECT_EQ(sent.query.queryItemValue("chapterId"), "c1");
    EXPECT_EQ(sent.query.queryItemValue("limit"), "50");
}

TEST_F(PracticeCubit, ClosingEndsThePagingLoop)
{
    // Every page promises more and brings new rows, slowly.
    std::atomic<int> served{0};
    service.on("GET", chapterRowsPath, [&](const fake_api::RecordedRequest &) {
        // Ids grow as t1, t2, t3, so neither an empty page nor a repeated one can end the loop.
        // That leaves the close as what has to stop it.
        const int n = ++served;
        return Reply::json(rows({test(QStringLiteral("t%1").arg(n), n)}, true)).after(30ms);
    });
    // The named resume chapter makes load() fetch c1's rows by itself, which starts the paging
    // loop without a subject being chosen.
    service.on("GET", chaptersPath, Reply::json(chapterPage("c1")));
    PracticeTestsCubit &holder = make(PracticeTestsView::chapter);
    holder.load();
    // Three requests prove that the loop is turning; after just one, a holder that fetched a
    // single page would pass as well.
    ASSERT_TRUE(waitFor([&] { return count(chapterRowsPath) >= 3; }));
    holder.close();
    const int atClose = count(chapterRowsPath);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // One request above the count is allowed, because it may already have been on its way when the
    // holder was closed.
    EXPECT_LE(count(chapterRowsPath), atClose + 1) << "the loop ended with its screen";
}

TEST_F(PracticeCubit, AskedModeLoadsOnceWithThePick)
{
    // The entry allows a switch but names no mode, and that combination makes the holder ask. With
    // a mode present, as in the next test, it loads at once.
    service.on("GET", modesPath, Reply::json(modes({{"chapter", QJsonObject{{"canSwitch", true}}}})));
    service.on("GET", chaptersPath, Reply::json(chapterPage()));
    PracticeTestsCubit &holder = make(PracticeTestsView::chapter);
    int asked = 0;
    // Connected before load() so that the first signal cannot be missed. Counting shows that the
    // question is raised once, which the askMode flag alone would not tell.
    QObject::connect(&holder, &PracticeTestsCubit::askModeRaised, [&] { ++asked; });
    holder.load();
    ASSERT_TRUE(waitFor([&] { return state().askMode; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(count(chaptersPath), 0) << "nothing is listed before the pick";
    // The pick both resumes the waiting load and changes the mode store that the holder listens
    // to. Those are two possible triggers for one list, so the count below must stay at 1.
    holder.pickMode(ZvTestsMode::old);
    ASSERT_TRUE(waitFor([&] { return state().status == PracticeTestsStatus::ready; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count(chaptersPath), 1) << "the store's change after the pick starts no second load";
    EXPECT_EQ(service.requestsTo(chaptersPath).first().query.queryItemValue("mode"), "old");
    EXPECT_FALSE(state().askMode);

    // A second tap on the same answer, or the mode on show picked again, lists nothing again.
    holder.pickMode(ZvTestsMode::old);
    // The same mode given by its text key must be recognised as the one on show, just like the
    // enum value.
    holder.pickModeKey("old");
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count(chaptersPath), 1);
    EXPECT_EQ(state().status, PracticeTestsStatus::ready);
}

TEST_F(PracticeCubit, AModeSwitchMidLoadKeepsOldTestsOutOfTheNewList)
{
    // A mode is already stored, so the holder starts on the old list without asking.
    service.on("GET", modesPath, Reply::json(modes({{"chapter", QJsonObject{{"canSwitch", true}, {"mode", "old"}}}})));
    service.on("GET", chaptersPath, [](const fake_api::RecordedRequest &r) {
        // The old list names its resume chapter, whose tests are fetched at once.
        return Reply::json(chapterPage(r.query.queryItemValue("mode") == "old" ? "c1" : ""));
    });
    // The old list's answer is slow: it arrives after the switch.
    fake_api::HeldReplies slowOld;
    const Reply oldRows = Reply::json(rows({test("old-test", 1)}));
    // This handler keeps its answer back until slowOld.open(), so the test decides when the old
    // rows land instead of relying on a delay.
    const fake_api::Handler old = slowOld(oldRows, oldRows);
    service.on("GET", chapterRowsPath, [old](const fake_api::RecordedRequest &r) {
        return r.query.queryItemValue("mode") == "old" ? old(r) : Reply::json(rows({test("new-test", 1)}));
    });
    PracticeTestsCubit &holder = make(PracticeTestsView::chapter);
    holder.load();
    // Waiting for c1 in testsLoading makes sure the old fetch is under way. A switch made earlier
    // would have no late answer to guard against.
    ASSERT_TRUE(waitFor([&] { return state().status == PracticeTestsStatus::ready && state().testsLoading.contains("c1"); }));
    // The mode changes in the store and not through the holder, so this also checks that the
    // holder follows changes made elsewhere.
    ZvTestsModeRepository::getInstance().pick(tests_mode::ZvTestsScreen::chapter, ZvTestsMode::fresh);
    ASSERT_TRUE(waitFor([&] { return state().mode == ZvTestsMode::fresh && state().status == PracticeTestsStatus::ready; }));
    // The new list names no resume chapter, so c1 is not fetched by itself; choosing its subject
    // is what asks for its rows.
    holder.selectSubject("maths");
    ASSERT_TRUE(waitFor([&] { return state().chapters->chapter("c1")->testsLoaded; }));
    // The old answer lands now; it must not fill the new list.
    slowOld.open();
    // The first recorded request is the one for the old list. Its status of 200 proves the late
    // answer really went out, so the checks below do not pass merely because it was still held.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(chapterRowsPath).first().answeredStatus == 200; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    const Chapter *c1 = state().chapters->chapter("c1");
    // The size catches old rows added next to the new one, and the id below catches old rows that
    // replaced it.
    ASSERT_EQ(c1->tests.size(), 1);
    EXPECT_EQ(c1->tests.first().row.id, "new-test");
    // ZvTestsMode::fresh travels as "new" in the query, unlike its name in the enum.
    EXPECT_EQ(countWith(chaptersPath, "mode", "new"), 1) << "the switch loads the new list once";
}

TEST_F(PracticeCubit, OnlyTheLatestSearchIsShown)
{
    service.on("GET", chaptersPath, Reply::json(chapterPage()));
    service.on("GET", chapterRowsPath, Reply::json(rows({test("t1", 1)})));
    // The first search answers last.
    fake_api::HeldReplies firstSearch;
    const Reply firstHits = Reply::json(rows({test("hit-alg", 1)}));
    const fake_api::Handler first = firstSearch(firstHits, firstHits);
    // Each hit is named after its query, so the id on show tells which search supplied it. The one
    // for "alg" is held back and the rest are answered at once.
    service.on("GET", searchPath, [first](const fake_api::RecordedRequest &r) {
        const QString q = r.query.queryItemValue("q");
        return q == "alg" ? first(r) : Reply::json(rows({test("hit-" + q, 1)}));
    });
    PracticeTestsCubit &holder = make(PracticeTestsView::chapter);
    // Set before anything is typed, so that the search delay moves on with advance() and not with
    // real time.
    holder.setClock(&searchClock);
    holder.load();
    ASSERT_TRUE(waitFor([&] { return state().status == PracticeTestsStatus::ready; }));
    holder.selectSubject("maths");

    // Typed and cleared within the delay: nothing is asked.
    holder.setQuery("x");
    holder.setQuery("");
    // Goes past the full delay, so a zero count means the search for "x" was dropped and not
    // merely that it was not due yet.
    searchClock.advance(PracticeTestsCubit::searchDelayMs + 150);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count(searchPath), 0);
    EXPECT_FALSE(state().searchResults.has_value());

    holder.setQuery("alg");
    // Tests the exact edge: one millisecond short of the delay nothing is sent, and the next
    // millisecond sends it.
    searchClock.advance(PracticeTestsCubit::searchDelayMs - 1);
    EXPECT_EQ(count(searchPath), 0) << "asked before the delay was over";
    searchClock.advance(1);
    // The first search must have left before the query changes. Otherwise the delay would fold
    // both into one request and nothing would overlap.
    ASSERT_TRUE(waitFor([&] { return count(searchPath) == 1; }));
    holder.setQuery("algebra");
    // Pending holds as soon as the text changes, before the delay has run and before the second
    // request exists.
    EXPECT_TRUE(state().searchPending());
    searchClock.advance(PracticeTestsCubit::searchDelayMs);
    // The answer for "algebra" is in while the one for "alg" is still held, which sets up the
    // wrong order of arrival.
    ASSERT_TRUE(waitFor([&] { return state().searchResults && !state().searching; }));
    // The first answer arrives now.
    firstSearch.open();
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // Two requests in all, for "alg" and "algebra"; the cleared "x" left no trace.
    EXPECT_EQ(count(searchPath), 2);
    ASSERT_EQ(state().searchResults->size(), 1);
    EXPECT_EQ(state().searchResults->first().row.id, "hit-algebra");
    EXPECT_EQ(state().searchQuery, "algebra");
    // The subject chosen earlier narrows the search, while no chapter is sent.
    EXPECT_EQ(service.requestsTo(searchPath).last().query.queryItemValue("subjectId"), "maths");
    EXPECT_FALSE(service.requestsTo(searchPath).last().query.hasQueryItem("chapterId"));
}

TEST_F(PracticeCubit, AFailedSectionIsRetried)
{
    // Six sections are more than one group, so fetching them all together would push
    // maxConcurrent() above groupSize.
    service.on("GET", sectionalsPath, Reply::json(sectionalPage(6)));
    std::atomic<int> s2Asked{0};
    service.on("GET", sectionRowsPath, [&](const fake_api::RecordedRequest &r) {
        const QString section = r.query.queryItemValue("sectionId");
        // Section s2 fails twice (the fetch before showing, the background
        // fetch), then answers.
        if (section == "s2" && ++s2Asked <= 2) return Reply::status(500, QJsonObject{{"message", "Sections are resting"}});
        // The counter goes up for s2 alone, because the section is compared first. Its requests 1
        // and 2 get the 500 and request 3 reaches this line, as the other sections do on their
        // first.
        return Reply::json(rows({test(section + "-t", 1)}));
    });
    PracticeTestsCubit &holder = make(PracticeTestsView::sectional);
    holder.load();
    ASSERT_TRUE(waitFor([&] { return state().testsFailed.contains("s2"); }));
    // The text comes from the body of the 500 reply, so the service's own message reaches the
    // state.
    EXPECT_EQ(state().testsErrorMessage, "Sections are resting");
    EXPECT_LE(service.maxConcurrent(), PracticeTestsCubit::groupSize) << "four at a time";
    EXPECT_EQ(countWith(sectionRowsPath, "sectionId", "s1"), 1) << "a loaded section is not asked again";
    holder.retryFailedSections();
    // Read without waiting, so the mark has to be cleared inside the call itself and not when the
    // new answer arrives.
    EXPECT_FALSE(state().testsFailed.contains("s2")) << "the mark clears at once";
    ASSERT_TRUE(waitFor([&] { return state().sectionals->section("s2")->testsLoaded; }));
    // Two failed fetches and the one retry make 3; a higher number would mean the retry asked more
    // than once.
    EXPECT_EQ(countWith(sectionRowsPath, "sectionId", "s2"), 3);
    EXPECT_EQ(state().sectionals->section("s2")->tests.first().row.id, "s2-t");
    EXPECT_TRUE(state().testsFailed.isEmpty());
}

TEST_F(PracticeCubit, AnUnknownBoardGivesWayToTheStudentsOwn)
{
    service.on("GET", sectionalsPath, [](const fake_api::RecordedRequest &r) {
        // The refusal is a body with state 404 and a certain message, which the holder has to tell
        // apart from an ordinary failure.
        if (r.query.queryItemValue("mainCategoryId") == "rail")
            return Reply::json(QJsonObject{{"state", 404}, {"msg", "No sectional tests for this exam yet."}});
        return Reply::json(sectionalPage(1));
    });
    service.on("GET", sectionRowsPath, Reply::json(rows({test("t", 1)})));
    PracticeTestsCubit &holder = make(PracticeTestsView::sectional);
    holder.load();
    ASSERT_TRUE(waitFor([&] { return state().status == PracticeTestsStatus::ready; }));
    const auto result = test_env::wait(holder.selectBoard("ssc"));
    EXPECT_FALSE(result.has_value()) << "the board on show: nothing to do";
    // Counted before the switch to "rail", whose own request would add to it. Still 1 shows that
    // choosing the board on show sent nothing.
    const int pages = count(sectionalsPath);
    EXPECT_EQ(pages, 1);
    const auto switched = test_env::wait(holder.selectBoard("rail"));
    // No error comes back even though the service refused the board: the holder returns to "ssc"
    // and clears the mark of the switch under way.
    EXPECT_FALSE(switched.has_value());
    EXPECT_EQ(state().boardId, "ssc");
    EXPECT_FALSE(state().switchingBoardId.has_value());
    // The code alone does not decide it. Both exceptions carry 404, and the message is what
    // separates an unknown board from a plain missing page.
    EXPECT_TRUE(PracticeTestsRepository::isUnknownBoard(std::make_exception_ptr(ApiStatusException(404, "No sectional tests for this exam yet."))));
    EXPECT_FALSE(PracticeTestsRepository::isUnknownBoard(std::make_exception_ptr(ApiStatusException(404, "Not found"))));
}

TEST_F(PracticeCubit, AFailedLoadShowsItsErrorAndAQuietOneKeepsTheLists)
{
    // The three replies match the three loads below in order: a failure, a good page, then a
    // failure for the quiet reload. An extra request from any load would shift the rest.
    service.onSequence("GET", chaptersPath,
                       {Reply::status(500, QJsonObject{{"message", "Lists are resting"}}), Reply::json(chapterPage()),
                        Reply::status(500, QJsonObject{{"message", "Lists are resting"}})});
    service.on("GET", chapterRowsPath, Reply::json(rows({test("t1", 1)})));
    PracticeTestsCubit &holder = make(PracticeTestsView::chapter);
    // load() finishes with the error text, or with no value on success, so a caller learns the
    // result without reading the state.
    const auto first = test_env::wait(holder.load());
    EXPECT_EQ(first, "Lists are resting");
    EXPECT_EQ(state().status, PracticeTestsStatus::error);
    EXPECT_EQ(state().errorMessage, "Lists are resting");
    EXPECT_FALSE(test_env::wait(holder.load()).has_value()) << "the retry";
    EXPECT_EQ(state().status, PracticeTestsStatus::ready);
    // The second argument makes the reload quiet. Its error is still returned to the caller, but
    // the status and the lists stay as they were.
    const auto quiet = test_env::wait(holder.load(std::nullopt, true));
    EXPECT_EQ(quiet, "Lists are resting");
    EXPECT_EQ(state().status, PracticeTestsStatus::ready) << "a quiet reload that failed keeps what is shown";
    ASSERT_TRUE(state().chapters.has_value());
    // These are c1 and c2 from the second reply, kept through the failed third one.
    EXPECT_EQ(state().chapters->chapters.size(), 2);
}

TEST_F(PracticeCubit, TheChapterToContinueOpensByItself)
{
    // No resume chapter named: the first chapter holding a paused test opens.
    QJsonObject page = chapterPage();
    // Qt's JSON getters return copies, so a change to c2 does not reach the page by itself. Each
    // level has to be put back in its parent, from the chapter out to the page.
    QJsonObject data = page.value("data").toObject();
    QJsonArray chapters = data.value("chapters").toArray();
    QJsonObject c2 = chapters[1].toObject();
    // The paused test goes into the second chapter, so a holder that simply opened the first one
    // would fail here.
    c2.insert("tests", QJsonArray{test("p1", 1, "resume")});
    chapters.replace(1, c2);
    data.insert("chapters", chapters);
    page.insert("data", data);
    service.on("GET", chaptersPath, Reply::json(page));
    service.on("GET", chapterRowsPath, Reply::json(rows({test("t1", 1)})));
    PracticeTestsCubit &holder = make(PracticeTestsView::chapter);
    test_env::wait(holder.load());
    EXPECT_EQ(state().openChapters, QSet<QString>({"c2"}));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count(chapterRowsPath), 0) << "its tests came with the page; no subject is chosen yet";

    // A named resume chapter wins, and its tests are fetched at once.
    service.on("GET", chaptersPath, Reply::json(chapterPage("c1")));
    // This replaces the first holder, so the earlier reference is not used from here on. The new
    // page is registered beforehand because load() asks for it.
    auto &second = make(PracticeTestsView::chapter);
    test_env::wait(second.load());
    EXPECT_EQ(state().openChapters, QSet<QString>({"c1"}));
    ASSERT_TRUE(waitFor([&] { return state().chapters->chapter("c1")->testsLoaded; }));
    // The counts cover both holders, as the records were not cleared: one fetch for c1 in the
    // whole test and none for c2, although c2 was opened before.
    EXPECT_EQ(countWith(chapterRowsPath, "chapterId", "c1"), 1);
    EXPECT_EQ(countWith(chapterRowsPath, "chapterId", "c2"), 0);
}

TEST_F(PracticeCubit, ABoardListedTwiceIsCountedOnce)
{
    // A service that lists a board twice, or answers a second board with
    // the page of one already read, must not double its sections' counts
    // nor list their tests twice.
    const auto page = [](const QString &board, const QJsonArray &boards) {
        // Every board's page has the same section s1 with 3 tests and 1 done, so the merged
        // numbers tell directly how many pages were added together.
        return envelope(QJsonObject{
            {"boards", boards},
            {"mainCategoryId", board},
            {"totalTests", 3},
            {"stats", QJsonObject{{"testsTaken", 1}}},
            {"sections", QJsonArray{QJsonObject{{"id", "s1"}, {"name", "Quant"}, {"testCount", 3}, {"doneCount", 1}}}}});
    };
    // Four entries but three different ids, and "echo" leads back to the page of "ssc", so just
    // two pages are distinct.
    const QJsonArray boards{QJsonObject{{"id", "ssc"}, {"name", "SSC"}}, QJsonObject{{"id", "rrb"}, {"name", "RRB"}},
                            QJsonObject{{"id", "rrb"}, {"name", "RRB"}}, QJsonObject{{"id", "echo"}, {"name", "Echo"}}};
    service.on("GET", sectionalsPath, [=](const fake_api::RecordedRequest &r) {
        const QString board = r.query.queryItemValue("mainCategoryId");
        // "echo" is answered with the student's own board's page.
        return Reply::json(page(board.isEmpty() || board == "echo" ? "ssc" : board, boards));
    });
    service.on("GET", sectionRowsPath, [](const fake_api::RecordedRequest &r) {
        // The row's id carries the board that was asked for, so the merged list shows which boards
        // supplied tests and in what order.
        return Reply::json(rows({test(r.query.queryItemValue("mainCategoryId") + "-t", 1)}));
    });
    PracticeTestsCubit &holder = make(PracticeTestsView::sectional);
    holder.load();
    ASSERT_TRUE(waitFor([&] { return state().status == PracticeTestsStatus::ready; }));
    EXPECT_FALSE(test_env::wait(holder.selectBoard(kAllBoardsKey)).has_value());
    // Checks the list and the section before reading testsLoaded, since either may still be absent
    // while the boards are being merged.
    ASSERT_TRUE(waitFor([&] { return state().sectionals && state().sectionals->section("s1")
                                     && state().sectionals->section("s1")->testsLoaded; }));
    EXPECT_EQ(countWith(sectionalsPath, "mainCategoryId", "rrb"), 1) << "one request per board";
    const SectionalTestsPage &all = *state().sectionals;
    // ssc and rrb give 3 + 3 = 6. Adding "echo" as a board of its own would give 9, and counting
    // the second "rrb" too would give 12.
    EXPECT_EQ(all.totalTests, 6);
    EXPECT_EQ(all.testsTaken, 2);
    EXPECT_EQ(all.section("s1")->testCount, 6);
    EXPECT_EQ(all.section("s1")->doneCount, 2);
    // Records the boards behind the merged section: "rrb" stands once and "echo" is absent, since
    // its page was that of "ssc".
    EXPECT_EQ(all.sectionBoards.value("s1"), QStringList({"ssc", "rrb"}));
    QStringList ids;
    for (const auto &t : all.section("s1")->tests) ids << t.row.id;
    // One row for each distinct board, in the order the boards are listed.
    EXPECT_EQ(ids, QStringList({"ssc-t", "rrb-t"}));
}

} // namespace practice_cubit_test
