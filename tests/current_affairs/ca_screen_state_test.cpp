// The decisions of the current-affairs reader, taken by its state holder
// against the loopback service: which stories are pages, where a pending
// story opens, how keys, the wheel and pulls turn pages, when the day's quiz
// unlocks and when it is offered, and the screen's text functions.
#include "network/network_fixture.h"
#include "screens/current_affairs/ca_story_reader.h"
#include "screens/current_affairs/current_affairs_screen_state.h"
#include "support/answers_taken.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/share/share_dialog.h"
#include "utils/sound/chat_audio_player.h"
#include "utils/toast/toast_controller.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QSignalSpy>

namespace ca_screen_state_test {

using Reply = fake_api::Reply;

// Builds one story as the service sends it, with the exam name made by upper-casing its id:
// story("a", "Polity", {"ssc"}) gives the title "Title a" and the exam {id: "ssc", name: "SSC"}.
// Without exams the list is present but empty. Summary, body, Hindi title and audio are left for a
// test to insert.
QJsonObject story(const QString &id, const QString &category, const QStringList &exams = {})
{
    QJsonArray list;
    for (const QString &e : exams) list.append(QJsonObject{{"id", e}, {"name", e.toUpper()}});
    return {{"id", id}, {"category", category}, {"titleEn", "Title " + id}, {"exams", list}};
}

// Wraps the stories in the reply's envelope under today's date, which is what makes the quiz start
// locked. A test that needs another day or more fields takes the "data" object out, changes it and
// wraps it again.
QJsonObject today(const QJsonArray &stories, bool quiz = true)
{
    QJsonObject day{{"date", caDateParam(caToday())}, {"stories", stories}};
    // A day without a quiz lacks the key altogether, so that a test can open a day with no content
    // of its own.
    if (quiz) day.insert("quiz", QJsonObject{{"seriesId", "quiz-1"}, {"questionCount", 10}});
    return {{"state", 200}, {"data", day}};
}

class CaScreenStateTest : public network_test::NetworkTest {
protected:
    // Made by open() rather than SetUp(), because the service's answer and the initial properties
    // must be in place before the state starts loading.
    std::unique_ptr<CurrentAffairsScreenState> screen;
    // Records the page turns the state asks of its pager: argument 0 is the page, argument 1 a
    // flag. It stands in for the pager, which these tests do not have.
    std::unique_ptr<QSignalSpy> turns;
    QObject toastHost;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // Unlocked days are kept in the preferences, so one left by an earlier test would start
        // today's quiz open.
        SharedPreferenceManager().setString(CurrentAffairsCubit::quizUnlockedDaysKey, std::nullopt);
        // No reading language yet: the reader asks, and stores nothing on its own.
        SharedPreferenceManager().setString(app_language::preferenceKey, std::nullopt);
        // The toast controller is shared by the whole process. Several tests compare the complete
        // list of messages, so leftovers from an earlier test would fail them.
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        // The spy goes before the screen it watches, and the screen before the wait below, since
        // closing it is what may start a store.
        turns.reset();
        screen.reset();
        // A language store the closing started ends before the client goes.
        EXPECT_TRUE(QTest::qWaitFor([] { return app_language::savesUnderWay() == 0; }, 20000));
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        // Clears what the registered caches hold, so that a day loaded here cannot answer for the
        // service in the next test.
        for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
        NetworkTest::TearDown();
    }
    // Opens the reader the way QML would: properties first, then componentComplete(). The wait
    // ends when the status leaves "loading", so a failed day passes here too and the test checks
    // the status itself. An ASSERT leaves just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void open(const QJsonObject &latest, const QString &initialStoryId = {}, const QString &initialDate = {})
    {
        service.on("GET", "/api/current-affairs/days/latest", Reply::json(latest));
        screen = std::make_unique<CurrentAffairsScreenState>();
        // Connected before componentComplete(), so that the turns asked for while the day loads
        // are recorded as well.
        turns = std::make_unique<QSignalSpy>(screen.get(), &CurrentAffairsScreenState::turnTo);
        screen->setProperty("initialStoryId", initialStoryId);
        screen->setProperty("initialDate", initialDate);
        screen->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->dayStatus() != "loading"; }, 20000));
    }
    // The pager does what it was told last and settles there.
    void follow()
    {
        // Delivers queued calls first, as one of them may be what asks for the turn.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The spy is not emptied here, so a follow() after a refused turn settles on the previous
        // target again and leaves the page as it was.
        if (!turns->isEmpty()) screen->settled(turns->last().at(0).toInt());
    }
    // The messages of the toasts in the controller's order. Comparing the whole list also proves
    // that no further toast was shown.
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }
};

// Page 0 is the overview, so story "a" is page 1 and "d" page 4. Story "b" names no exam and
// therefore passes any exam filter, and "Polity" occurs twice so that a topic can keep more than
// one story.
const QJsonArray kFour{story("a", "Polity", {"ssc"}), story("b", "Economy"), story("c", "Polity", {"upsc"}), story("d", "Sports", {"ssc"})};

TEST_F(CaScreenStateTest, APendingStoryOpensWithTheFiltersCleared)
{
    ASSERT_NO_FATAL_FAILURE(open(today(kFour), "c", "not a date"));
    // An unreadable date opens the latest day.
    EXPECT_EQ(service.requestsTo("/api/current-affairs/days/latest").size(), 1);
    // Story "c" is third in the day, hence page 3 after the overview. The day's own jump may come
    // first, so the wait looks for the target and not just for some turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !turns->isEmpty() && turns->last().at(0).toInt() == 3; }, 20000));
    EXPECT_TRUE(turns->last().at(1).toBool());
    follow();
    // The position counts stories and leaves the overview out: page 3 of four stories reads "3 /
    // 4".
    EXPECT_EQ(screen->position(), "3 / 4");
    EXPECT_EQ(screen->currentStory().value("id"), "c");
}

TEST_F(CaScreenStateTest, APendingStoryMissingFromItsDay)
{
    ASSERT_NO_FATAL_FAILURE(open(today(kFour), "zzz"));
    // Events are handled without follow(), so that page() shows what the state chose itself and
    // not where the test settled it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->page(), 0);
    EXPECT_EQ(toasts(), QStringList({"Story not found. Showing the day instead."}));
}

TEST_F(CaScreenStateTest, APendingStoryOfADayThatFails)
{
    // The data is an array where a day object is expected. The reply arrives but holds no day, so
    // the day shows its error with a retry, and the pending story gets a toast of its own.
    ASSERT_NO_FATAL_FAILURE(open(QJsonObject{{"data", QJsonArray{}}}, "a"));
    EXPECT_EQ(screen->dayStatus(), "error");
    EXPECT_EQ(screen->dayMessage(), "Couldn't load current affairs.");
    EXPECT_EQ(screen->dayButton(), "Retry");
    EXPECT_EQ(toasts(), QStringList({"Couldn't open that story."}));
}

// The exam and the topics must both match, while one of several topics is enough. With "upsc" and
// {Polity, Sports} the exam leaves b and c, and the topics then leave c. With "neet" and {Polity}
// the exam leaves b alone, which is Economy, so nothing remains.
TEST_F(CaScreenStateTest, FiltersDecideThePages)
{
    ASSERT_NO_FATAL_FAILURE(open(today(kFour)));
    struct Case { const char *why; std::optional<QString> exam; QSet<QString> topics; QStringList ids; QString line; };
    const QList<Case> cases = {
        {"no filter", std::nullopt, {}, {"a", "b", "c", "d"}, ""},
        {"an exam keeps stories naming no exam", "ssc", {}, {"a", "b", "d"}, ""},
        {"topics", std::nullopt, {"Polity"}, {"a", "c"}, ""},
        {"both", "upsc", {"Polity", "Sports"}, {"c"}, ""},
        {"no story of the topic", std::nullopt, {"Health"}, {}, "No stories in this topic"},
        {"no story of the exam", "neet", {"Polity"}, {}, "No stories in this topic"},
    };
    for (const Case &c : cases) {
        // Both filters are set for each row, so no row inherits a choice from the one before.
        screen->setExam(c.exam);
        screen->setCategories(c.topics);
        QStringList ids;
        for (const QVariant &s : screen->stories()) ids << s.toMap().value("id").toString();
        EXPECT_EQ(ids, c.ids) << c.why;
        EXPECT_EQ(screen->noStoriesLine(), c.line) << c.why;
        // filtered() tells whether a filter is chosen, not whether stories were found: it is true
        // for the rows that leave no page.
        EXPECT_EQ(screen->filtered(), c.exam.has_value() || !c.topics.isEmpty()) << c.why;
    }
}

// Each page of the pager reads the stories on every change of the screen (a
// page turned, a bookmark): the stories' HTML is made ready for the renderer
// once, and a later read hands back the same text rather than parsing again.
TEST_F(CaScreenStateTest, TheStoriesHtmlIsPreparedOnceNotOnEveryChange)
{
    QJsonArray stories;
    for (const char *id : {"a", "b"}) {
        QJsonObject s = story(id, "Polity");
        s.insert("summaryEn", QStringLiteral("<p>The <b>repo rate</b> of %1</p><ul><li>held</li></ul>").arg(id));
        s.insert("bodyEn", QStringLiteral("<p>First</p><p>Second of %1</p>").arg(id));
        stories.append(s);
    }
    ASSERT_NO_FATAL_FAILURE(open(today(stories)));
    // Reads the texts as a page does. A QString taken out of a QVariant shares its buffer, so the
    // address of the text survives the trip through the maps. A story without a body gives a null
    // variant and is passed over.
    auto texts = [&] {
        QStringList out;
        for (const QVariant &s : screen->stories()) {
            out << s.toMap().value("summary").toString();
            if (const QVariant body = s.toMap().value("body"); !body.isNull()) out << body.toString();
        }
        return out;
    };
    // Keeping this list holds the first buffers alive. A text made again would have to live at
    // another address, so equal addresses below prove that the same text was handed back.
    const QStringList first = texts();
    ASSERT_FALSE(first.isEmpty());
    screen->nextByKey();
    const QStringList later = texts();
    // Equal lists also have equal lengths, which the indexing in the loop relies on.
    ASSERT_EQ(later, first);
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_EQ(later[i].constData(), first[i].constData()) << "made again: " << qPrintable(first[i]);
}

TEST_F(CaScreenStateTest, ChoosingAFilterReturnsToTheOverview)
{
    ASSERT_NO_FATAL_FAILURE(open(today(kFour)));
    screen->goToPage(2);
    follow();
    ASSERT_EQ(screen->page(), 2);
    // Drops the turns made on the way to page 2, so that the count below belongs to the filter
    // alone.
    turns->clear();
    screen->setExam(QStringLiteral("ssc"));
    ASSERT_EQ(turns->size(), 1);
    EXPECT_EQ(turns->last(), QVariantList({0, false}));
    // Read without follow(): the state moves to the overview itself and does not wait for the
    // pager to settle.
    EXPECT_EQ(screen->page(), 0);
    // Choosing the exam that is already chosen changes nothing, so no second turn is asked for and
    // a reader would not be thrown back to the overview.
    screen->setExam(QStringLiteral("ssc"));
    EXPECT_EQ(turns->size(), 1);
}

TEST_F(CaScreenStateTest, KeysTurnPagesAndTheLastPageOffersTheQuizOnce)
{
    ASSERT_NO_FATAL_FAILURE(open(today({story("a", "Polity"), story("b", "Polity")})));
    turns->clear();
    // There is no page before the overview, so the key asks for no turn.
    screen->previousByKey();
    EXPECT_TRUE(turns->isEmpty());
    screen->nextByKey();
    follow();
    screen->nextByKey();
    follow();
    EXPECT_EQ(screen->position(), "2 / 2");
    // Both stories read: the quiz is open.
    EXPECT_TRUE(screen->cubit()->state().unlockedQuizDays.contains(caDateParam(caToday())));
    turns->clear();
    // On the last page the next key has nowhere to turn. With the day's quiz unlocked it opens the
    // offer instead.
    screen->nextByKey();
    EXPECT_TRUE(turns->isEmpty());
    EXPECT_TRUE(screen->showQuizPrompt());
    screen->closeQuizPrompt();
    screen->nextByKey();
    EXPECT_FALSE(screen->showQuizPrompt()) << "offered once per day";
    // Closing the offer leaves the reader on the last page, from where the keys still go back: 2
    // to 1.
    screen->previousByKey();
    follow();
    EXPECT_EQ(screen->page(), 1);
}

TEST_F(CaScreenStateTest, TodaysQuizStaysLockedUntilTheDayIsEngaged)
{
    ASSERT_NO_FATAL_FAILURE(open(today({story("a", "Polity"), story("b", "Economy")})));
    EXPECT_TRUE(screen->dayContent().value("quiz").toMap().value("locked").toBool());
    EXPECT_EQ(screen->dayContent().value("quiz").toMap().value("label"),
              "Daily quiz, unlocks after the video, audio, PDF or all stories");
    // A tap on the locked quiz explains what unlocks it. The toast is worded differently from the
    // label above, so the two texts change separately.
    screen->openDayQuiz();
    EXPECT_EQ(toasts(), QStringList({"Unlocks after today's video, audio, PDF or all stories"}));
    // The last page reached without reading every story: no offer.
    screen->setCategories({"Economy"});
    // With the Economy filter page 1 is story "b", which is then the last page too. Story "a" is
    // still unread, so reaching the end makes no offer.
    screen->goToPage(1);
    follow();
    screen->lastStoryEnded();
    EXPECT_FALSE(screen->showQuizPrompt());
    // A story hidden by a filter must be read too.
    screen->setCategories({});
    // With the filter gone page 1 is story "a". Reading it completes both stories and unlocks the
    // quiz.
    screen->goToPage(1);
    follow();
    EXPECT_FALSE(screen->dayContent().value("quiz").toMap().value("locked").toBool());
    EXPECT_EQ(screen->dayContent().value("quiz").toMap().value("label"), "Daily quiz, 10 questions");
}

// A speech service with the voices given, that speaks at once, on a
// machine with or without a sound output.
class SilentSpeech : public CaSpeechEngine {
public:
    explicit SilentSpeech(QStringList voices, bool sound = true) : m_voices(std::move(voices)), m_sound(sound) {}
    // Matches the whole tag: a service given "en-IN" has no voice for "hi-IN".
    bool hasVoiceFor(const QString &tag) override { return m_voices.contains(tag); }
    bool hasSoundOutput() override { return m_sound; }
    void setLanguage(const QString &) override {}
    // Takes a moment per text, so that a reading is still under way when a test looks at it.
    QCoro::Task<> say(QString) override { co_await QCoro::sleepFor(std::chrono::milliseconds(200)); }
    // Does nothing, so the checks that a reading stopped rest on the reader's own state and not on
    // help from the engine.
    void stop() override {}

private:
    QStringList m_voices;
    bool m_sound;
};

TEST_F(CaScreenStateTest, ListeningReadsTheStoryAndStopsWhenItsPageIsLeft)
{
    // The factory is static and shared by the tests, so it is set before the first listen() and
    // the system engine is put back at the end.
    CaStoryReader::setEngineFactory([] { return std::make_unique<SilentSpeech>(QStringList{"en-IN"}); });
    ASSERT_NO_FATAL_FAILURE(open(today({story("a", "Polity"), story("b", "Polity")})));
    screen->goToPage(1);
    follow();
    screen->listen(1);
    // The reading starts asynchronously, so the test waits for the story to be named before it
    // turns the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->listeningStoryId() == "a"; }, 20000));
    // Another page: the reading stops.
    screen->goToPage(2);
    follow();
    EXPECT_EQ(screen->listeningStoryId(), "");
    EXPECT_FALSE(CaStoryReader::instance().speakingId().has_value());

    // No voice for the language: the student is told how to add one.
    screen->switchLanguage();
    // The language is now Hindi and the engine has just "en-IN", so the reading is refused.
    screen->listen(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts().isEmpty(); }, 20000));
    EXPECT_EQ(toasts().last(), "No Hindi voice on this computer. Add one in its system voice settings");
    CaStoryReader::setEngineFactory(makeSystemSpeechEngine);
}

// A machine without a sound output: nothing is read into the void, and the
// student is told why.
TEST_F(CaScreenStateTest, ListeningWithoutASoundOutputSaysSo)
{
    // Both voices are there, which leaves the missing sound output as the one reason to refuse.
    CaStoryReader::setEngineFactory([] { return std::make_unique<SilentSpeech>(QStringList{"en-IN", "hi-IN"}, false); });
    ASSERT_NO_FATAL_FAILURE(open(today({story("a", "Polity")})));
    screen->goToPage(1);
    follow();
    screen->listen(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts().isEmpty(); }, 20000));
    EXPECT_EQ(toasts().last(), "No sound output on this computer. Connect speakers or headphones to listen");
    EXPECT_FALSE(CaStoryReader::instance().speakingId().has_value());
    EXPECT_EQ(screen->listeningStoryId(), "");
    CaStoryReader::setEngineFactory(makeSystemSpeechEngine);
}

TEST_F(CaScreenStateTest, ClipsShareOnePlayerAndASecondTapCancelsALoadingOne)
{
    QJsonObject withClip = story("a", "Polity");
    withClip.insert("audio", QJsonObject{{"url", service.baseUrl() + "/clips/a.mp3"}});
    // The day is taken out of its envelope to receive an audio clip, then wrapped again in open().
    QJsonObject day = today({withClip, story("b", "Polity")}).value("data").toObject();
    day.insert("audio", QJsonObject{{"url", service.baseUrl() + "/clips/day.mp3"}, {"durationSec", 150}});
    ASSERT_NO_FATAL_FAILURE(open({{"data", day}}));
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    // The id the player goes by. A day's clip is named by its date and a story's clip by the story
    // id, so the two can be told apart in the one player.
    const QString dayId = "ca-audio-" + caDateParam(caToday());

    // 150 seconds are 2.5 minutes, shown rounded up to 3.
    EXPECT_EQ(screen->dayContent().value("audio").toMap().value("label"), "Play the daily audio, 3 min");
    screen->toggleDayAudio();
    // Checked without waiting: the clip counts as current from the tap on, while it is still
    // loading. The quiz and the label follow at once as well.
    EXPECT_EQ(player.currentIdText(), dayId);
    EXPECT_TRUE(screen->cubit()->state().unlockedQuizDays.contains(caDateParam(caToday()))) << "the audio unlocks the quiz";
    EXPECT_EQ(screen->dayContent().value("audio").toMap().value("label"), "Pause the daily audio, 3 min");

    // The story's clip replaces the day's; tapped again while it loads, it stops.
    screen->goToPage(1);
    follow();
    // A story with a clip of its own plays it through the shared player instead of having its text
    // spoken.
    screen->listen(1);
    EXPECT_EQ(player.currentIdText(), "ca-audio-story-a");
    EXPECT_EQ(screen->listeningStoryId(), "a");
    screen->listen(1);
    EXPECT_EQ(player.currentIdText(), "");
    EXPECT_EQ(screen->listeningStoryId(), "");

    // Closing the reader stops a clip of current affairs.
    screen->listen(1);
    // Closes the reader in mid-test. TearDown() resets the pointer once more, which does nothing
    // on an empty one.
    screen.reset();
    EXPECT_EQ(player.currentIdText(), "");
}

TEST(CaWheel, OneTurnPerHalfSecond)
{
    // The gate is handed the time of each notch, so the cases run on made-up times and need no
    // real waiting.
    const QDateTime start(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);
    struct Case { QList<int> notchesAtMs; int turns; };
    // In {0, 499, 500} the notch at 499 ms is refused and the one at 500 passes: the limit itself
    // is enough, and a refused notch does not start the half second anew.
    for (const Case &c : {Case{{0, 300}, 1}, Case{{0, 600}, 2}, Case{{0, 499, 500}, 2}, Case{{0, 100, 200, 300, 400}, 1}}) {
        CaWheelGate gate;
        int turned = 0;
        for (int ms : c.notchesAtMs) turned += gate.pass(start.addMSecs(ms)) ? 1 : 0;
        EXPECT_EQ(turned, c.turns) << c.notchesAtMs.size();
    }
}

TEST_F(CaScreenStateTest, WheelAndPullsTurnAtMostOnePage)
{
    ASSERT_NO_FATAL_FAILURE(open(today({story("a", "Polity"), story("b", "Polity"), story("c", "Polity")})));
    screen->wheel(0, 1);
    follow();
    EXPECT_EQ(screen->page(), 1);
    // Sent right after the first notch, so the gate has not opened again.
    screen->wheel(1, 1);
    follow();
    EXPECT_EQ(screen->page(), 1) << "the second notch came within half a second";

    // A drag begun in the middle of the text does not turn; one begun at its end does, once.
    screen->storyDragStarted(false, false);
    screen->storyOverscroll(1, 30);
    follow();
    EXPECT_EQ(screen->page(), 1);
    screen->storyDragStarted(false, true);
    screen->storyOverscroll(1, 30);
    // The same drag pulled further, from 30 to 60, does not turn again; a new drag has to start
    // first.
    screen->storyOverscroll(1, 60);
    follow();
    EXPECT_EQ(screen->page(), 2);
    screen->storyDragStarted(true, false);
    // A negative pull goes back: from page 2 to page 1, as this drag began at the top.
    screen->storyOverscroll(2, -20);
    follow();
    EXPECT_EQ(screen->page(), 1);

    // The overview opens the first story after a pull of 48 px past its end.
    screen->goToPage(0);
    follow();
    screen->overviewDragStarted(true);
    // The pulls add up with their signs: 30 - 10 + 20 = 40, short of 48. Were the backward pull
    // ignored, 50 would already have turned the page. The last 8 make exactly 48, which is enough.
    screen->overviewOverscroll(30);
    screen->overviewOverscroll(-10);
    screen->overviewOverscroll(20);
    follow();
    EXPECT_EQ(screen->page(), 0);
    screen->overviewOverscroll(8);
    follow();
    EXPECT_EQ(screen->page(), 1);
}

TEST_F(CaScreenStateTest, TheLibraryAndADayWithoutStories)
{
    ASSERT_NO_FATAL_FAILURE(open(today({}, false)));
    EXPECT_EQ(screen->storyCount(), 0);
    EXPECT_EQ(screen->noStoriesLine(), "No stories on this day");
    // With no story there is no page after the overview, so neither the key nor a pull well past
    // 48 px asks for a turn.
    screen->nextByKey();
    screen->overviewDragStarted(true);
    screen->overviewOverscroll(100);
    EXPECT_TRUE(turns->size() == 1) << "only the day change's own jump";
    EXPECT_TRUE(screen->dayContent().value("heading").isNull()) << "no video, PDF, audio or quiz: no day content";

    // Answered before the tap, as the tap is what loads the library. The segment shows at once and
    // the count follows with the reply.
    service.on("GET", "/api/current-affairs/library", Reply::json(QJsonObject{{"data", QJsonObject{{"bookmarks", QJsonObject{{"count", 4}}}}}}));
    screen->tapLibrarySegment();
    EXPECT_TRUE(screen->showLibrary());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->library().value("bookmarkCount").toInt() == 4; }, 20000));
    screen->tapDaySegment();
    EXPECT_FALSE(screen->showLibrary());
}

TEST_F(CaScreenStateTest, DayContentLabels)
{
    QJsonObject day = today({story("a", "Polity")}).value("data").toObject();
    // A fixed date keeps the labels the same whenever the test runs.
    day.insert("date", "2025-03-05");
    // Hindi is listed first here, yet the label puts English first.
    day.insert("pdfs", QJsonArray{QJsonObject{{"id", "p"}, {"url", "u"}, {"pages", 12}, {"languages", QJsonArray{"Hindi", "English"}}}});
    // Replaces the unattempted quiz of today(), so the label gives the score in place of the
    // number of questions.
    day.insert("quiz", QJsonObject{{"seriesId", "q"}, {"isAttempted", true}, {"result", QJsonObject{{"score", 7}, {"total", 10}}}});
    day.insert("video", QJsonObject{{"url", "v"}, {"views", 1500}, {"durationSec", 65}});
    ASSERT_NO_FATAL_FAILURE(open({{"data", day}}));
    const QVariantMap content = screen->dayContent();
    EXPECT_EQ(content.value("heading"), "Video");
    EXPECT_EQ(content.value("dayLabel"), "Current Affairs · 5 Mar 2025");
    EXPECT_EQ(content.value("wideTitle"), "5th March 2025 | Daily Current Affairs");
    EXPECT_EQ(content.value("pdf").toMap().value("label"), "Daily PDF, 12 pages, English + हिंदी");
    EXPECT_EQ(content.value("quiz").toMap().value("label"), "Daily quiz, scored 7 of 10");
    EXPECT_EQ(content.value("quiz").toMap().value("title"), "Quiz 7/10");
    EXPECT_EQ(content.value("video").toMap().value("views"), "1.5k");
    // The segment is called "Latest" because the day came as the latest one, although its date is
    // not today's.
    EXPECT_EQ(screen->segmentTitle(), "Latest");
}

TEST(CaScreenTexts, CountsDurationsAndOrdinals)
{
    struct Count { qint64 n; const char *text; };
    // Unit and decimals are picked from the count before rounding: 9999 still gets one decimal and
    // becomes "10.0k", and 999999 is still below a million and becomes "1000k".
    for (const Count &c : {Count{999, "999"}, Count{1000, "1.0k"}, Count{9999, "10.0k"}, Count{15000, "15k"},
                           Count{999999, "1000k"}, Count{1000000, "1.0M"}, Count{2500000, "2.5M"}})
        EXPECT_EQ(CurrentAffairsScreenState::compact(c.n), c.text) << c.n;
    struct Span { qint64 s; const char *text; };
    // Minutes are padded to two digits only once there are hours: 65 is "1:05", while 3723 = 3600
    // + 2 * 60 + 3 is "1:02:03".
    for (const Span &c : {Span{0, "0:00"}, Span{65, "1:05"}, Span{2700, "45:00"}, Span{3600, "1:00:00"}, Span{3723, "1:02:03"}})
        EXPECT_EQ(CurrentAffairsScreenState::duration(c.s), c.text) << c.s;
    struct Ordinal { int d; const char *text; };
    // 11, 12 and 13 take "th" in spite of their last digit, unlike 21, 22 and 23.
    for (const Ordinal &c : {Ordinal{1, "1st"}, Ordinal{2, "2nd"}, Ordinal{3, "3rd"}, Ordinal{4, "4th"}, Ordinal{11, "11th"},
                             Ordinal{12, "12th"}, Ordinal{13, "13th"}, Ordinal{21, "21st"}, Ordinal{22, "22nd"},
                             Ordinal{23, "23rd"}, Ordinal{31, "31st"}})
        EXPECT_EQ(CurrentAffairsScreenState::ordinalDay(c.d), c.text);
    EXPECT_EQ(CurrentAffairsScreenState::languagesLabel({"Hindi"}), "हिंदी");
    EXPECT_EQ(CurrentAffairsScreenState::languagesLabel({"Hindi", "English"}), "English + हिंदी");
    // A language without a label is left out, so a list of nothing else gives an empty text.
    EXPECT_EQ(CurrentAffairsScreenState::languagesLabel({"Tamil"}), "");
}

TEST_F(CaScreenStateTest, ShareTextInTheReadingLanguage)
{
    QJsonObject s = story("a", "Polity");
    // Only the title exists in Hindi, so the Hindi share text below keeps the English summary. The
    // summary's markup is dropped and "&amp;" becomes "&".
    s.insert("titleHi", "हिंदी शीर्षक");
    s.insert("summaryEn", "<p>Sum &amp; more</p>");
    ASSERT_NO_FATAL_FAILURE(open(today({s})));
    const CaStory read = screen->cubit()->state().day->stories.first();
    EXPECT_TRUE(screen->shareText(read).startsWith("Title a\n\nSum & more\n\nRead daily current affairs on the Zolvani app:\n"));
    EXPECT_TRUE(screen->shareText(read).endsWith("/"));
    // The same story value is shared again: the language comes from the screen and not from the
    // story.
    screen->switchLanguage();
    EXPECT_TRUE(screen->shareText(read).startsWith(QStringLiteral("हिंदी शीर्षक\n\nSum & more\n\nZolvani ऐप पर")));

    // Sharing opens the share dialog, which says what it did: nothing is
    // called copied before the student chose; with no window to show the
    // dialog in, the story says there is nothing to share with.
    ShareDialog &dialog = ShareDialog::instance();
    QString offered;
    // Stands in for the window that shows the dialog: it notes the first row offered and answers
    // the ticket within the signal. It captures a local by reference while the dialog outlives the
    // test, so it must be disconnected before the test ends.
    const auto shown = QObject::connect(&dialog, &ShareDialog::asked, &dialog, [&](int ticket) {
        offered = dialog.rows(ticket).value(0).toMap().value("label").toString();
        dialog.choose(ticket, QString());
    });
    screen->shareStory(1);
    QObject::disconnect(shown);
    EXPECT_EQ(offered, "Copy text");
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(" | ").toStdString();
    // Nobody listens for the dialog any more, which is the case without a window.
    screen->shareStory(1);
    EXPECT_EQ(toasts(), QStringList{"No app found to share"});
}

// A list row can name a day whose video is not ready (no address, or no
// class to play it as): its tap says so rather than opening a player that
// cannot play, and counts no view.
TEST_F(CaScreenStateTest, AVideoWithoutAnAddressOrClassSaysItIsNotAvailable)
{
    ASSERT_NO_FATAL_FAILURE(open(today(kFour)));
    const auto viewsBefore = service.requests().size();
    // A blank address with a class, an address with no class, and an address with a blank class:
    // text of spaces counts as missing.
    const CaVideo videos[] = {CaVideo{.url = QStringLiteral("  "), .classId = QStringLiteral("class-1")},
                              CaVideo{.url = QStringLiteral("https://cdn.example/v.m3u8")},
                              CaVideo{.url = QStringLiteral("https://cdn.example/v.m3u8"), .classId = QStringLiteral(" ")}};
    for (const CaVideo &video : videos) {
        // Emptied for each video, so that the exact comparison proves one toast per tap.
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        screen->playVideo(video, QDate::currentDate());
        EXPECT_EQ(toasts(), QStringList({"Video is not available right now"})) << video.url.toStdString();
    }
    // Waits for the network to fall quiet, so that a view sent late would still be in the count.
    ASSERT_TRUE(test_env::networkAtRest());
    EXPECT_EQ(service.requests().size(), viewsBefore) << "no view is counted";
}

} // namespace ca_screen_state_test
