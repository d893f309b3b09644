// The dictionary against the loopback service: paging, searching (its
// query, a stale answer, blanks), the seen, bookmark and report marks, and
// the speaker buttons over the shared speech reader.
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "core/async/awaitable_value.h"
#include "core/async/owned_task.h"
#include "screens/current_affairs/ca_story_reader.h"
#include "screens/pyp_dictionary/word_pronunciation.h"
#include "view_model/vocab_view_model.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <new>

namespace vocab_test {

using Reply = fake_api::Reply;

// The name is the id in capitals, so "w1" is named "W1". Both flags are written out even when
// false, and tests tell the words apart by id.
QJsonObject word(const QString &id, bool bookmarked = false, bool seen = false)
{
    return {{"id", id}, {"name", id.toUpper()}, {"isBookmarked", bookmarked}, {"isSeen", seen}};
}

// Without totalPages the reply has no pagination key at all, which is a case of its own for the
// lists. The page number inside the block stays 1 whatever page was asked for, so a test that
// pages on depends on totalPages alone.
QJsonObject page(const QJsonArray &words, std::optional<int> totalPages = std::nullopt)
{
    QJsonObject reply{{"state", 200}, {"data", words}};
    if (totalPages) reply.insert("pagination", QJsonObject{{"page", 1}, {"totalPages", *totalPages}});
    return reply;
}

// The answer to a mark: the word as it now stands under data, and in msg the text that the view
// model hands back to its caller, such as "Done".
QJsonObject updated(const QJsonObject &w, const QString &msg = QStringLiteral("Done"))
{
    return {{"state", 200}, {"msg", msg}, {"data", w}};
}

// Runs the event loop until neither a first load nor a further page is under way, and gives false
// after 5 seconds. An idle list passes at once, so the load has to be started before this is
// called.
bool settle(PagedListModelBase &list)
{
    return QTest::qWaitFor([&] { return !list.loading() && !list.loadingMore(); }, 5000);
}

class VocabTest : public network_test::NetworkTest {};

// Speaks until it is stopped, as a long word would.
class HeldSpeech : public CaSpeechEngine {
public:
    QStringList said;
    int stops = 0;
    // What the word now being spoken waits on. Each say puts a new one here and stop sets it.
    AwaitableValue<> current;
    bool hasVoiceFor(const QString &) override { return true; }
    bool hasSoundOutput() override { return true; }
    void setLanguage(const QString &) override {}
    // The text is taken by value so that it lives in the coroutine's own frame. The wait is on a
    // local copy, so a later say that replaces current does not pull the awaited object from under
    // this one.
    QCoro::Task<> say(QString text) override
    {
        said << text;
        current = AwaitableValue<>();
        AwaitableValue<> mine = current;
        co_await mine;
    }
    // Counts every call, even with nothing being said, so the count shows whether the reader asked
    // for a stop at all. Setting current is what lets a held say return.
    void stop() override
    {
        ++stops;
        current.set();
    }
};

} // namespace vocab_test

using namespace vocab_test;

TEST_F(VocabTest, ASearchTextReachesTheServiceEncodedOnce)
{
    service.on("GET", "/api/words/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    VocabRepository repository;
    // Texts that go wrong if escaped too little or twice: a bare & would split "a b&c" into two
    // items, a bare # would end the query, and "%41" sent unescaped would arrive as "A". The
    // leading space has to survive as well, so the repository must not trim.
    const char *texts[] = {"a b&c", "x+y", "50%", "%41", "a=b#c?d", "नमस्ते", " lead"};
    for (const char *text : texts) {
        const auto failure = network_test::failureOf(
            repository.searchWords(QStringLiteral("u-1"), QStringLiteral("bookmark"), QString::fromUtf8(text)));
        EXPECT_EQ(failure, nullptr) << text;
        const fake_api::RecordedRequest request = service.requests().last();
        EXPECT_EQ(request.answeredStatus, 200) << text << " sent as " << request.query.toString(QUrl::FullyEncoded).toStdString();
        EXPECT_EQ(request.path, "/api/words/bookmark/search");
        const auto items = request.query.queryItems(QUrl::FullyDecoded);
        // Just q and userId: a piece broken off the search text would show up as a third item.
        ASSERT_EQ(items.size(), 2) << text;
        EXPECT_EQ(request.query.queryItemValue("q", QUrl::FullyDecoded), QString::fromUtf8(text));
        EXPECT_EQ(request.query.queryItemValue("userId"), "u-1");
        // A plus sign on the wire is a space to the service.
        EXPECT_FALSE(request.query.toString(QUrl::FullyEncoded).contains(QLatin1Char('+'))) << text;
    }
}

TEST_F(VocabTest, FailuresReadAsTheServiceOrTheDefaultSays)
{
    VocabRepository repository;
    // The first two replies carry the failure in the body's state, the third in the HTTP status. A
    // msg from the service wins over the default. Without one, a failed body reads differently for
    // a page and for a search, while a failed status reads the same for both.
    const struct {
        Reply reply;
        const char *page;
        const char *search;
    } cases[] = {
        {Reply::json(QJsonObject{{"state", 500}}), "Something went wrong", "Search failed"},
        {Reply::json(QJsonObject{{"state", 403}, {"msg", "Sign in again"}}), "Sign in again", "Sign in again"},
        {Reply::status(500), "Something went wrong", "Something went wrong"},
    };
    for (const auto &c : cases) {
        service.on("GET", "/api/words/*", c.reply);
        EXPECT_EQ(network_test::textOf(network_test::failureOf(repository.getPYQWordsList("unread", "u-1", 1))), c.page);
        EXPECT_EQ(network_test::textOf(network_test::failureOf(repository.searchWords("u-1", "unread", "x"))), c.search);
    }
    // A mark answered without the word is no success.
    service.on("POST", "/api/words/seen", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}));
    EXPECT_NE(network_test::failureOf(repository.markWordAsSeen({})), nullptr);
}

TEST_F(VocabTest, ListsPageUntilTheLastPageTheServiceNames)
{
    // The words are named after the page asked for: page 1 gives w1a and w1b, page 2 gives w2a and
    // w2b. Two pages of two words make the count of 4 below.
    service.on("GET", "/api/words/unread", [](const fake_api::RecordedRequest &request) {
        const int n = request.query.queryItemValue("page").toInt();
        return Reply::json(page(QJsonArray{word(QStringLiteral("w%1a").arg(n)), word(QStringLiteral("w%1b").arg(n))}, 2));
    });
    service.on("GET", "/api/words/read", Reply::json(page(QJsonArray{word("r1")})));
    VocabViewModel vocab;
    vocab.start();
    VocabWordList *unread = vocab.list(0);
    ASSERT_TRUE(settle(*unread));
    EXPECT_TRUE(unread->hasMore());
    // The empty index is the root of the model, which is how a view asks a flat list for more
    // rows.
    unread->fetchMore({});
    ASSERT_TRUE(settle(*unread));
    EXPECT_EQ(unread->count(), 4);
    EXPECT_FALSE(unread->hasMore());
    const QUrlQuery second = service.requestsTo("/api/words/unread").last().query;
    EXPECT_EQ(second.queryItemValue("page"), "2");
    EXPECT_EQ(second.queryItemValue("limit"), "20");
    EXPECT_EQ(second.queryItemValue("userId"), "u-1");

    // Without a page block there is one page.
    vocab.setTab(1);
    ASSERT_TRUE(settle(*vocab.list(1)));
    EXPECT_FALSE(vocab.list(1)->hasMore());
    EXPECT_EQ(vocab.current(), vocab.list(1));
}

TEST_F(VocabTest, AnOlderSearchAnsweredLateIsDropped)
{
    fake_api::HeldReplies slow;
    service.on("GET", "/api/words/unread", Reply::json(page(QJsonArray{word("w1")})));
    // Just the query "ab" goes through slow and is held until open(). "abc" is answered at once,
    // so the newer search finishes while the older one is still waiting.
    service.on("GET", "/api/words/unread/search", [&slow](const fake_api::RecordedRequest &request) {
        if (request.query.queryItemValue("q") == "ab")
            return slow(Reply::json(page(QJsonArray{word("stale")})), Reply::json(page(QJsonArray{})))(request);
        return Reply::json(page(QJsonArray{word("abc")}));
    });
    VocabViewModel vocab;
    vocab.start();
    ASSERT_TRUE(settle(*vocab.list(0)));
    vocab.typed(QStringLiteral("ab"));
    vocab.searchTyped();
    // The first search must have reached the service before the text changes, or there would be no
    // older answer left to arrive late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    vocab.typed(QStringLiteral("abc"));
    vocab.searchTyped();
    ASSERT_TRUE(settle(*vocab.results()));
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/words/unread/search").last().answeredStatus != 0; }, 20000));
    QCoreApplication::processEvents();
    ASSERT_EQ(vocab.current(), vocab.results());
    ASSERT_EQ(vocab.results()->count(), 1);
    // Had the late answer been taken, this row would be "stale".
    EXPECT_EQ(vocab.results()->rows().first().id, "abc");
    EXPECT_EQ(vocab.list(0)->count(), 1) << "the tab's own list is kept for when the search is cleared";
}

TEST_F(VocabTest, BlanksReloadTheTabAndTheSearchKeyRecordsEverySubmission)
{
    service.on("GET", "/api/words/*", Reply::json(page(QJsonArray{word("w1")})));
    service.on("POST", "/api/words/user-word", Reply::json(QJsonObject{{"state", 200}}));
    VocabViewModel vocab;
    vocab.start();
    ASSERT_TRUE(settle(*vocab.list(0)));

    vocab.submit(QStringLiteral("   "));
    EXPECT_EQ(service.requestsTo("/api/words/unread/search").size(), 0);
    EXPECT_EQ(service.requestsTo("/api/words/user-word").size(), 0) << "blanks are not even recorded";

    vocab.typed(QStringLiteral("  "));
    vocab.searchTyped();
    EXPECT_EQ(vocab.current(), vocab.list(0));
    ASSERT_TRUE(settle(*vocab.list(0)));
    // One request from start and one from the blank search, which goes back to the tab's list and
    // loads it afresh.
    EXPECT_EQ(service.requestsTo("/api/words/unread").size(), 2);

    vocab.typed(QStringLiteral("abate"));
    vocab.searchTyped();
    ASSERT_TRUE(settle(*vocab.results()));
    vocab.submit(QStringLiteral("abate"));
    vocab.submit(QStringLiteral("abate"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/words/user-word").size() == 2; }, 20000));
    // Two submissions make two records but no further search, because the results for "abate" are
    // already there from searchTyped.
    EXPECT_EQ(service.requestsTo("/api/words/unread/search").size(), 1);
    const QJsonObject record = service.requestsTo("/api/words/user-word").first().json();
    EXPECT_EQ(record.value("search").toString(), "abate");
    EXPECT_EQ(record.value("type").toString(), "pyq_words");
    EXPECT_EQ(record.value("initials").toBool(), true);

    // A tab change with text repeats the search there.
    vocab.setTab(2);
    ASSERT_TRUE(settle(*vocab.results()));
    EXPECT_EQ(service.requestsTo("/api/words/bookmark/search").size(), 1);
    // Clearing leads back to the tab picked during the search, not to the one where the search
    // began.
    vocab.clearSearch();
    EXPECT_EQ(vocab.current(), vocab.list(2));
}

TEST_F(VocabTest, AWordIsMarkedSeenOnceAndAgainAfterAFailure)
{
    service.on("GET", "/api/words/unread", Reply::json(page(QJsonArray{word("w1"), word("w2")})));
    // The first mark fails and the next succeeds, so the word must still count as unseen after the
    // failure for the second call to be sent.
    service.onSequence("POST", "/api/words/seen",
                       {Reply::status(500), Reply::json(updated(word("w1", false, true)))});
    VocabViewModel vocab;
    vocab.start();
    ASSERT_TRUE(settle(*vocab.list(0)));
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(test_env::wait(vocab.markWordAsSeen("w1", now, now)), "Something went wrong");
    // The times are when reading began and ended: seven seconds apart, they become the
    // readingDurationSeconds of 7 checked below.
    EXPECT_EQ(test_env::wait(vocab.markWordAsSeen("w1", now.addSecs(-7), now)), "Done");
    // An empty text means nothing was sent, since the word is already marked. That is why the
    // service has two requests and not three.
    EXPECT_EQ(test_env::wait(vocab.markWordAsSeen("w1", now, now)), "");
    const auto sent = service.requestsTo("/api/words/seen");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().json().value("readingDurationSeconds").toInt(), 7);
    EXPECT_EQ(sent.last().json().value("wordId").toString(), "w1");
    // A closing Z would mark the time as UTC in ISO 8601, and the service is not to be sent one.
    EXPECT_FALSE(sent.last().json().value("time").toString().endsWith("Z"));
    // isSeen is optional, and a missing value counts as not seen.
    EXPECT_TRUE(vocab.list(0)->rows().first().isSeen.value_or(false)) << "stays in Unread, marked as read";

    // Opening a tile sends the mark; opening it again closes it and sends nothing.
    service.on("POST", "/api/words/seen", Reply::json(updated(word("w2", false, true))));
    vocab.toggle("w2", false);
    EXPECT_EQ(vocab.selectedId(), "w2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/words/seen").size() == 3; }, 20000));
    vocab.toggle("w2", false);
    EXPECT_EQ(vocab.selectedId(), "");
    // With true as the second argument a repeated press leaves the word open, where false closed
    // it.
    vocab.toggle("w1", true);
    vocab.toggle("w1", true);
    EXPECT_EQ(vocab.selectedId(), "w1") << "the wide layout keeps the selected word";
    // Two requests for w1, the failed one and the good one, and one for w2. Opening w1 adds none
    // because it is already seen.
    EXPECT_EQ(service.requestsTo("/api/words/seen").size(), 3);
}

TEST_F(VocabTest, EveryRowShowsItsOwnWordsBookmarkAfterAnswersAndReloads)
{
    // Stands for the service's own record. Both handlers share it, so a reload returns what the
    // bookmark request changed.
    bool w1Bookmarked = false;
    service.on("GET", "/api/words/unread", [&w1Bookmarked](const fake_api::RecordedRequest &) {
        return Reply::json(page(QJsonArray{word("w1", w1Bookmarked), word("w2", true), word("w3", false)}));
    });
    service.on("POST", "/api/words/bookmark", [&w1Bookmarked](const fake_api::RecordedRequest &request) {
        const QString id = request.json().value("wordId").toString();
        w1Bookmarked = !w1Bookmarked;
        return Reply::json(updated(word(id, w1Bookmarked), QStringLiteral("Bookmarked")));
    });
    VocabViewModel vocab;
    vocab.start();
    VocabWordList *unread = vocab.list(0);
    ASSERT_TRUE(settle(*unread));
    // Reads the marks through the model's role, row by row, as a view does. A mark put on the
    // wrong row changes the list at that place.
    const auto shown = [&] {
        QList<bool> marks;
        for (int row = 0; row < unread->count(); ++row)
            marks << unread->data(unread->index(row), VocabWordList::WordRole).toMap().value("isBookmarked").toBool();
        return marks;
    };
    EXPECT_EQ(shown(), QList<bool>({false, true, false}));

    // No events run between the two taps, so the second finds the first still unanswered, and the
    // busy list holds w1 once.
    vocab.bookmark("w1");
    vocab.bookmark("w1");
    EXPECT_EQ(vocab.bookmarkBusy(), QStringList({"w1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vocab.bookmarkBusy().isEmpty(); }, 20000));
    EXPECT_EQ(service.requestsTo("/api/words/bookmark").size(), 1) << "a second tap while busy sends nothing";
    // The request does not say which state is wanted. The service here flips the mark, so a second
    // request would undo the first, which is why a busy word has to ignore taps.
    EXPECT_FALSE(service.requestsTo("/api/words/bookmark").first().json().contains("isBookmarked"));
    EXPECT_EQ(shown(), QList<bool>({true, true, false}));

    unread->reload();
    ASSERT_TRUE(settle(*unread));
    EXPECT_EQ(shown(), QList<bool>({true, true, false}));
}

TEST_F(VocabTest, AMarkAnsweredAfterTheDictionaryClosedIsDropped)
{
    const struct {
        const char *route;
        // A plain function pointer is enough because the lambdas capture nothing. The view model
        // is passed in, so each round can use a new one.
        QCoro::Task<QString> (*send)(VocabViewModel &);
    } cases[] = {
        {"/api/words/bookmark", [](VocabViewModel &v) { return v.markWordAsBookmarked("pyp", "w1"); }},
        {"/api/words/report", [](VocabViewModel &v) { return v.reportWord("pyp", "w1", "Wrong Example", "Unclear"); }},
    };
    for (const auto &c : cases) {
        fake_api::HeldReplies slow;
        service.on("POST", c.route, slow(Reply::json(updated(word("w1", true))), Reply::json(updated(word("w1")))));
        // The dictionary lives in storage of its own, scribbled over once it
        // is gone: an answer that still reaches it crashes here.
        alignas(VocabViewModel) std::byte storage[sizeof(VocabViewModel)];
        auto *vocab = new (storage) VocabViewModel;
        // Not the list helper above: this two-argument settle ties the task to vocab as its owner
        // and reports through ownerGone whether the owner went first.
        auto answered = settle(vocab, c.send(*vocab));
        // The request has to be at the service before the dictionary goes, so that its answer is
        // truly outstanding.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000)) << c.route;
        // Called by hand because the object was built with placement new; the storage array would
        // not run the destructor itself.
        vocab->~VocabViewModel();
        std::memset(storage, 0xa5, sizeof storage);
        // Opened only after the overwrite, so the answer cannot arrive while the old contents are
        // still in place.
        slow.open();
        EXPECT_TRUE(test_env::wait(std::move(answered)).ownerGone) << c.route;
    }
}

TEST_F(VocabTest, AReportNeedsAReasonAndWordsAndIsFiledOnce)
{
    service.on("GET", "/api/words/unread", Reply::json(page(QJsonArray{word("w1")})));
    service.on("POST", "/api/words/report", Reply::json(updated(word("w1"), QStringLiteral("Reported"))));
    VocabViewModel vocab;
    vocab.start();
    ASSERT_TRUE(settle(*vocab.list(0)));
    EXPECT_FALSE(vocab.report("w1", QString(), QStringLiteral("text")));
    EXPECT_FALSE(vocab.report("w1", QStringLiteral("Wrong Meaning"), QStringLiteral("   ")));
    // Set up before the accepted report, so the signal cannot be missed.
    QSignalSpy filed(&vocab, &VocabViewModel::reportFiled);
    // The spaces around the explanation are trimmed before sending: the service gets "It means
    // calm".
    EXPECT_TRUE(vocab.report("w1", QStringLiteral("Wrong Meaning"), QStringLiteral("  It means calm  ")));
    // Refused because the first report on w1 has not been answered: no events have run since it
    // was made.
    EXPECT_FALSE(vocab.report("w1", QStringLiteral("Wrong Meaning"), QStringLiteral("again")));
    ASSERT_TRUE(filed.wait());
    const auto sent = service.requestsTo("/api/words/report");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().json().value("reason").toString(), "Wrong Meaning");
    EXPECT_EQ(sent.first().json().value("explanation").toString(), "It means calm");
}

TEST(WordPronunciationTest, AButtonThatGoesStopsOnlyItsOwnWord)
{
    // Borrowed: the factory fills it in and the engine's ownership passes to the caller, so the
    // test only looks through it.
    HeldSpeech *speech = nullptr;
    CaStoryReader::setEngineFactory([&speech] {
        auto engine = std::make_unique<HeldSpeech>();
        speech = engine.get();
        return engine;
    });
    CaStoryReader &reader = CaStoryReader::instance();
    {
        // The buttons are held by pointer so that each can be destroyed at a chosen moment, as
        // happens when a row scrolls out of view.
        auto first = std::make_unique<WordPronunciation>();
        first->setWordId("w1");
        first->setProperty("text", "abate");
        auto second = std::make_unique<WordPronunciation>();
        second->setWordId("w2");
        second->setProperty("text", "zeal");

        first->toggle();
        ASSERT_TRUE(first->playing());
        EXPECT_FALSE(second->playing());
        // Another word's button scrolled away: the word being spoken goes on.
        second.reset();
        EXPECT_TRUE(first->playing());
        EXPECT_EQ(speech->stops, 0);

        // Its own button goes: the speech stops and nobody shows "playing".
        auto third = std::make_unique<WordPronunciation>();
        third->setWordId("w3");
        // The third button never played, yet it must hear that the speech ended. It is made and
        // watched before the first one goes, so the change cannot slip past.
        QSignalSpy changed(third.get(), &WordPronunciation::playingChanged);
        first.reset();
        EXPECT_EQ(speech->stops, 1);
        EXPECT_EQ(reader.speakingIdText(), "");
        EXPECT_GE(changed.count(), 1);

        // Starting one word stops the other and speaks the new one.
        third->setProperty("text", "lucid");
        auto fourth = std::make_unique<WordPronunciation>();
        fourth->setWordId("w4");
        fourth->setProperty("text", "terse");
        third->toggle();
        fourth->toggle();
        EXPECT_FALSE(third->playing());
        EXPECT_TRUE(fourth->playing());
        // "zeal" is missing because the second button was destroyed without being pressed.
        EXPECT_EQ(speech->said, QStringList({"abate", "lucid", "terse"}));
        fourth->toggle();
        EXPECT_FALSE(fourth->playing());
    }
    // The factory refers to the local speech pointer, so it must not stay installed after this
    // test returns.
    CaStoryReader::setEngineFactory({});
}

TEST_F(VocabTest, EmptyListsSayWhatBelongsThere)
{
    service.on("GET", "/api/words/*", Reply::json(page(QJsonArray{})));
    VocabViewModel vocab;
    vocab.start();
    // In tab order: unread, read, bookmarked.
    const char *expected[] = {"You have read every word. Nice work!", "Words you open will show up here.",
                              "Tap the bookmark on a word to save it here."};
    for (int tab = 0; tab < 3; ++tab) {
        vocab.setTab(tab);
        ASSERT_TRUE(settle(*vocab.current()));
        EXPECT_EQ(vocab.current()->count(), 0);
        EXPECT_EQ(vocab.emptyText(), expected[tab]) << tab;
    }
    // Typing alone changes the message; searchTyped has not been called.
    vocab.typed(QStringLiteral("qz"));
    EXPECT_EQ(vocab.emptyText(), "No words match your search.");
}
