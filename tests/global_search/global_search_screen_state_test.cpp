// The Search tab's holder without a window, against the loopback service:
// the typing pause on a hand-moved clock, running terms, the start load
// that can be tried again, and the voice search driven by a scripted
// recogniser.
#include "network/network_fixture.h"
#include "screens/global_search/global_search_screen_state.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace global_search_screen_state_test {

using Reply = fake_api::Reply;

// Wraps data in the body the service answers with. The state here is part of the body, separate
// from the HTTP status that Reply::status sets, so a test can fail a request either way.
QJsonObject envelope(const QJsonValue &data) { return {{"state", 200}, {"msg", ""}, {"data", data}}; }
// An answer with nothing found. It has no "classes" list, and the tests below still reach the
// "noResults" and "start" bodies with it, so a list left out counts as an empty one.
const QJsonObject kNoHits{{"courses", QJsonArray{}}, {"ebooks", QJsonArray{}}, {"books", QJsonArray{}}, {"tests", QJsonArray{}}};

// A recogniser whose every word and status the test gives.
class ScriptedSpeech : public SpeechToText {
public:
    // Set these two before toggleVoice(): available is read in initialize() and listenFails in
    // listen(), and a change in mid-session has no effect until the next one.
    bool available = true;
    bool listenFails = false;
    int stops = 0;
    int cancels = 0;
    Handler onError, onStatus;
    std::function<void(const Result &)> onResult;

    // Keeps the handlers even when it then answers that no recogniser is available. It must run
    // before listen(), which calls onStatus.
    QCoro::Task<bool> initialize(Handler error, Handler status) override
    {
        onError = std::move(error);
        onStatus = std::move(status);
        co_return available;
    }
    QCoro::Task<> listen(std::function<void(const Result &)> result, ListenSettings settings) override
    {
        EXPECT_TRUE(settings.partialResults);
        EXPECT_EQ(settings.pauseForMs, 3000);
        EXPECT_EQ(settings.listenForMs, 30000);
        // Thrown inside a coroutine, so the exception is kept in the task and reaches the holder
        // where it awaits listen(). As onResult is not yet set, hear() must not be called after a
        // first listen that failed.
        if (listenFails) throw std::runtime_error("no microphone");
        onResult = std::move(result);
        onStatus(QStringLiteral("listening"));
        co_return;
    }
    void stop() override { ++stops; }
    void cancel() override { ++cancels; }
    // Needs a listen() that succeeded, since calling an empty std::function throws.
    void hear(const QString &words, bool final = false) { onResult(Result{words, final}); }
};

class GlobalSearchScreenStateTest : public network_test::NetworkTest {
protected:
    // Declared before holder, so it is destroyed after it: the holder keeps a pointer to this
    // clock.
    ManualClock clock;
    std::unique_ptr<GlobalSearchScreenState> holder;
    // Borrowed from the recogniser handed to SpeechToText::install(). Don't use it once another
    // recogniser, or null, has been installed.
    ScriptedSpeech *speech = nullptr;

    void SetUp() override
    {
        NetworkTest::SetUp();
        service.on("GET", "/api/search/collections", Reply::json(envelope(QJsonArray{QJsonObject{{"slug", "courses"}, {"label", "Courses"}}})));
        service.on("GET", "/api/search/trending", Reply::json(envelope(kNoHits)));
        service.on("GET", "/api/search/recent", Reply::json(envelope(QJsonArray{})));
        service.on("POST", "/api/search", Reply::json(envelope(kNoHits)));
        // The plain pointer has to be taken before the move, because the unique_ptr is null
        // afterwards.
        auto scripted = std::make_unique<ScriptedSpeech>();
        speech = scripted.get();
        SpeechToText::install(std::move(scripted));
        open();
    }
    void TearDown() override
    {
        // The holder goes first. When destroyed while listening it cancels the recogniser, which
        // therefore has to be installed still.
        holder.reset();
        SpeechToText::install(nullptr);
        NetworkTest::TearDown();
    }
    void open()
    {
        holder = std::make_unique<GlobalSearchScreenState>();
        // The clock is set before componentComplete() starts the load, so no pause of this holder
        // is ever timed by a real clock.
        holder->setClock(&clock);
        holder->componentComplete();
        // Waits for loading to end in any way, not for "start", because a test that makes the load
        // fail calls this too and then expects "error".
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder->body() != QLatin1String("loading"); }));
    }
    // Counts the exact path only. The start load asks for /api/search/collections, trending and
    // recent, yet tests that search nothing expect 0 here.
    qsizetype searches() const { return service.requestsTo("/api/search").size(); }
    QStringList searchedQueries() const
    {
        QStringList out;
        for (const fake_api::RecordedRequest &request : service.requestsTo("/api/search"))
            out << request.json().value("query").toString();
        return out;
    }
    // Waits until every search the holder started was answered.
    bool settled() { return QTest::qWaitFor([&] { return !holder->viewModel().isSearching(); }); }
};

TEST_F(GlobalSearchScreenStateTest, TypingWaitsForAPauseAndAWholeTerm)
{
    // Two letters are below the minimum of three, so even the full pause of 300 ms starts nothing.
    holder->fieldEdited("ma");
    clock.advance(300);
    EXPECT_EQ(holder->query(), "");
    EXPECT_EQ(holder->body(), "start");

    // "mat" is long enough to be searched, but "math" arrives after 200 ms and restarts the pause.
    // At 299 ms after the last edit, 499 ms after "mat", nothing has run; one more millisecond
    // runs "math" alone.
    holder->fieldEdited("mat");
    clock.advance(200);
    holder->fieldEdited("math");
    clock.advance(299);
    EXPECT_EQ(holder->query(), "");
    clock.advance(1);
    EXPECT_EQ(holder->query(), "math");
    ASSERT_TRUE(settled());
    EXPECT_EQ(searchedQueries(), QStringList({"math"}));

    // A cursor move, or blanks around the same term, start nothing.
    holder->fieldEdited("math");
    holder->fieldEdited(" math ");
    EXPECT_EQ(clock.pendingCount(), 0);

    // Clearing the field brings the start view back after the pause.
    holder->fieldEdited("");
    clock.advance(300);
    EXPECT_EQ(holder->query(), "");
    EXPECT_EQ(holder->body(), "start");
    EXPECT_EQ(searches(), 1);
}

TEST_F(GlobalSearchScreenStateTest, RunningATermSearchesEveryTime)
{
    QSignalSpy warned(holder.get(), &GlobalSearchScreenState::warned);
    // Five characters as typed but two once trimmed: the minimum applies to the trimmed term. A
    // submitted short term warns, while a typed one is passed over in silence.
    holder->runTerm("  ab ");
    ASSERT_EQ(warned.size(), 1);
    EXPECT_EQ(warned.first().first().toString(), "Search term must be at least 3 characters long");
    EXPECT_EQ(holder->query(), "");

    holder->runTerm("maths");
    EXPECT_EQ(holder->fieldText(), "maths");
    // The field showing the term schedules no second search.
    EXPECT_EQ(clock.pendingCount(), 0);
    ASSERT_TRUE(settled());
    // Submitting the running term again sends a second request, unlike typing it again, which is
    // ignored. The recent searches still list it once.
    holder->runTerm("maths");
    ASSERT_TRUE(settled());
    EXPECT_EQ(searchedQueries(), QStringList({"maths", "maths"}));
    EXPECT_EQ(holder->body(), "noResults");
    EXPECT_EQ(holder->noResultsHeading(), "No matches for \"maths\"");
    EXPECT_EQ(holder->recentSearches(), QStringList({"maths"}));

    // Blanks around a submitted term are not part of it.
    holder->runTerm("  maths ");
    ASSERT_TRUE(settled());
    EXPECT_EQ(holder->query(), "maths");
    EXPECT_EQ(holder->noResultsHeading(), "No matches for \"maths\"");
    EXPECT_EQ(holder->recentSearches(), QStringList({"maths"}));
}

TEST_F(GlobalSearchScreenStateTest, AFailedStartLoadCanBeTriedAgain)
{
    // SetUp has already loaded a holder with good answers. Registering the route again replaces
    // its answer, so the holder opened next meets the 500.
    holder.reset();
    service.on("GET", "/api/search/trending", Reply::status(500));
    open();
    EXPECT_EQ(holder->body(), "error");
    service.on("GET", "/api/search/trending", Reply::json(envelope(kNoHits)));
    // retry() repeats whatever failed: here the start load, and after a failed search that same
    // search.
    holder->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->body() == QLatin1String("start"); }));
    // One collection is served but two chips appear, because the model adds classes after courses.
    EXPECT_EQ(holder->facets().size(), 2);
}

TEST_F(GlobalSearchScreenStateTest, AFailedSearchIsNoEmptyAnswerAndIsTriedAgain)
{
    service.on("POST", "/api/search", Reply::status(500));
    holder->runTerm("maths");
    ASSERT_TRUE(settled());
    EXPECT_EQ(holder->body(), "searchError");
    service.on("POST", "/api/search", Reply::json(envelope(kNoHits)));
    holder->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->body() == QLatin1String("noResults"); }));
    // The second "maths" was sent by retry(), so the holder keeps the failed term and the caller
    // need not pass it again.
    EXPECT_EQ(searchedQueries(), QStringList({"maths", "maths"}));
}

TEST_F(GlobalSearchScreenStateTest, AFinalResultSearchesAtOnce)
{
    holder->toggleVoice();
    // True right after the call, with no event loop turn: QCoro tasks start running at once, and
    // neither initialize() nor listen() of the scripted recogniser suspends.
    EXPECT_TRUE(holder->listening());
    speech->hear("general");
    EXPECT_EQ(holder->fieldText(), "general");
    // Words on their way are not searched by the typing pause.
    EXPECT_EQ(clock.pendingCount(), 0);
    speech->hear(" general awareness ", true);
    EXPECT_FALSE(holder->listening());
    // The clock has not moved since the final words, so they are trimmed and searched without
    // either pause.
    EXPECT_EQ(holder->query(), "general awareness");
    ASSERT_TRUE(settled());
    EXPECT_EQ(searchedQueries(), QStringList({"general awareness"}));
}

TEST_F(GlobalSearchScreenStateTest, SilenceAfterWordsSearchesThemASecondLater)
{
    holder->toggleVoice();
    speech->hear("maths mock");
    // This status ends listening without a final result. The partial words are kept and searched
    // after 1000 ms, which the steps of 999 and 1 pin down.
    speech->onStatus("notListening");
    EXPECT_FALSE(holder->listening());
    clock.advance(999);
    EXPECT_EQ(holder->query(), "");
    clock.advance(1);
    EXPECT_EQ(holder->query(), "maths mock");
    // The end of listening that follows changes nothing more.
    speech->onStatus("done");
    // A second search set off by "done" would be due by now and would make the count 2.
    clock.advance(1000);
    ASSERT_TRUE(settled());
    EXPECT_EQ(searches(), 1);
}

TEST_F(GlobalSearchScreenStateTest, SearchInTheOverlayStopsListeningAndSearchesLater)
{
    holder->toggleVoice();
    speech->hear("reasoning");
    // The same call that starts listening ends it while it is on. The scripted stop() sends no
    // status back, so the holder itself must leave the listening state and schedule the search.
    holder->toggleVoice();
    EXPECT_EQ(speech->stops, 1);
    EXPECT_FALSE(holder->listening());
    clock.advance(1000);
    EXPECT_EQ(holder->query(), "reasoning");
}

TEST_F(GlobalSearchScreenStateTest, NothingHeardEndsWithoutASearch)
{
    holder->toggleVoice();
    speech->onStatus("done");
    EXPECT_FALSE(holder->listening());
    clock.advance(1000);
    EXPECT_EQ(holder->query(), "");
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_EQ(searches(), 0);
}

TEST_F(GlobalSearchScreenStateTest, AnErrorBeforeWordsSaysSoAndAfterWordsSearchesThem)
{
    QSignalSpy warned(holder.get(), &GlobalSearchScreenState::warned);
    holder->toggleVoice();
    // With no words heard, an error ends the session with a warning. Once words have arrived, as
    // below, the error is not shown and the words are searched at once, without the one-second
    // wait.
    speech->onError("error_no_match");
    EXPECT_FALSE(holder->listening());
    ASSERT_EQ(warned.size(), 1);
    EXPECT_EQ(warned.first().first().toString(), "Couldn't hear you. Please try again.");

    holder->toggleVoice();
    speech->hear("english");
    speech->onError("error_network");
    EXPECT_EQ(holder->query(), "english");
    EXPECT_EQ(warned.size(), 1);
}

TEST_F(GlobalSearchScreenStateTest, CancelKeepsTheWordsAndSearchesNothing)
{
    holder->toggleVoice();
    speech->hear("history");
    holder->cancelVoice();
    EXPECT_EQ(speech->cancels, 1);
    EXPECT_FALSE(holder->listening());
    // Late callbacks of the cancelled search are ignored.
    speech->hear("history of india", true);
    // Longer than both the typing pause of 300 ms and the voice pause of 1000 ms, so a search left
    // scheduled by either would show.
    clock.advance(2000);
    EXPECT_EQ(holder->fieldText(), "history");
    EXPECT_EQ(holder->query(), "");
    EXPECT_EQ(searches(), 0);
}

TEST_F(GlobalSearchScreenStateTest, LeavingWhileListeningCancelsRecognition)
{
    holder->toggleVoice();
    speech->hear("polity");
    holder.reset();
    EXPECT_EQ(speech->cancels, 1);
    // The clock outlives the holder, so a timer left pending would later call into a destroyed
    // object.
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_EQ(searches(), 0);
}

TEST_F(GlobalSearchScreenStateTest, WithoutARecogniserOrAMicrophone)
{
    QSignalSpy warned(holder.get(), &GlobalSearchScreenState::warned);
    // Three ways to have no voice search, in turn: listening throws, the recogniser reports itself
    // unavailable, and none is installed. The first ends quietly; the other two warn, which gives
    // the two warnings counted below.
    speech->listenFails = true;
    holder->toggleVoice();
    EXPECT_FALSE(holder->listening());
    EXPECT_TRUE(warned.isEmpty());

    speech->available = false;
    holder->toggleVoice();
    SpeechToText::install(nullptr);
    holder->toggleVoice();
    ASSERT_EQ(warned.size(), 2);
    for (const QList<QVariant> &warning : warned)
        EXPECT_EQ(warning.first().toString(), "Voice search is unavailable. Please allow microphone access and try again.");
    EXPECT_FALSE(holder->listening());
}

TEST_F(GlobalSearchScreenStateTest, AHundredfoldAnswerIsOneListGroupedByKind)
{
    QJsonObject data{{"courses", QJsonArray{}}, {"classes", QJsonArray{}}, {"ebooks", QJsonArray{}}, {"books", QJsonArray{}}, {"tests", QJsonArray{}}};
    const QList<std::pair<QString, QString>> kinds{{"courses", "course"}, {"classes", "class"}, {"tests", "test"}, {"ebooks", "ebook"}};
    for (const auto &[list, type] : kinds) {
        QJsonArray hits;
        for (int i = 0; i < 150; ++i)
            hits.append(QJsonObject{{"id", type + QString::number(i)}, {"type", type}, {"title", "Maths " + QString::number(i)}, {"deepLink", ""}});
        data.insert(list, hits);
    }
    service.on("POST", "/api/search", Reply::json(envelope(data)));
    holder->runTerm("maths");
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->body() == QLatin1String("results"); }));
    SearchResultRows *rows = holder->results();
    // One row for the total, four section headings and 4 x 150 hits make 605 rows.
    ASSERT_EQ(rows->rowCount(), 1 + 4 + 600);
    EXPECT_EQ(rows->rowAt(0).value("text").toString(), "600 results");
    // Courses, then classes (after courses among the chips), tests, e-books.
    QStringList sections;
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->rowAt(row).value("kind") == QLatin1String("section")) sections << rows->rowAt(row).value("label").toString();
    EXPECT_EQ(sections, QStringList({"COURSES", "CLASSES", "TESTS", "EBOOKS"}));
    // Row 0 is the total and row 1 the first heading, courses fill 2 to 151, classes 153 to 302,
    // tests 304 to 453, and 454 is the e-books heading. Row 455 is thus the first e-book, and its
    // position of 1 shows that positions count from 1 and start over in each section.
    EXPECT_EQ(rows->rowAt(2 + 150 + 1 + 150 + 1 + 150 + 1).value("position").toInt(), 1);
    holder->selectFacet("tests");
    // The total, one heading and the 150 tests. The same rows object is refilled, so the pointer
    // taken above stays good across facet changes.
    EXPECT_EQ(rows->rowCount(), 1 + 1 + 150);
    // The chosen chip tapped again shows every kind once more.
    holder->selectFacet("tests");
    EXPECT_EQ(holder->facet(), "all");
    EXPECT_EQ(rows->rowCount(), 1 + 4 + 600);
}

// Needs no fixture, as ebookAddress() is static and works from the hit alone. A pdfUrl that is
// missing or null falls through to samplePdfUrl; when both addresses are given, the full one wins.
TEST(GlobalSearchEbooks, TheSampleOnlyWhenThereIsNoPdf)
{
    const struct {
        QJsonObject meta;
        const char *address;
    } cases[] = {{{{"pdfUrl", "https://x/full.pdf"}, {"samplePdfUrl", "https://x/s.pdf"}}, "https://x/full.pdf"},
                 {{{"samplePdfUrl", "https://x/s.pdf"}}, "https://x/s.pdf"},
                 {{{"pdfUrl", QJsonValue()}, {"samplePdfUrl", "https://x/s.pdf"}}, "https://x/s.pdf"},
                 {{{"pdfUrl", ""}, {"samplePdfUrl", "https://x/s.pdf"}}, ""},
                 {{}, ""}};
    for (const auto &c : cases) {
        SearchResultItem hit;
        hit.type = SearchType::ebook;
        hit.meta = c.meta;
        EXPECT_EQ(GlobalSearchScreenState::ebookAddress(hit), c.address);
    }
}

} // namespace global_search_screen_state_test
