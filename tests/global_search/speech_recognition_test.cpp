// Voice search on the real recogniser: pocketsphinx and its US English model
// hear sound the tests make (espeak-ng phrases resampled by sox, silence,
// the recogniser's own recording) through a file source, as the microphone
// would hand it over.
#include "network/network_fixture.h"
#include "screens/global_search/global_search_screen_state.h"
#include "utils/speech/offline_speech_to_text.h"
#include "global_search/spoken_sound.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace speech_recognition_test {

// The raw recording is opened through the same file source as the WAV files the tests make. The
// tests below that only need sound which opens properly use it too, so they do not depend on
// espeak-ng or sox.
const QString kGoForward = QStringLiteral("/usr/share/pocketsphinx/test/data/goforward.raw");

using spoken_sound::sounds;

// A file source that tells how much was read and on which thread.
class CountingSource final : public SpeechAudioSource {
public:
    // Shared between the test and the source, because the facility destroys the source while the
    // test still wants the counts. The members are atomic since read() runs on a worker while the
    // test looks on.
    struct Tally {
        std::atomic<std::int64_t> samples = 0;
        // Set by a read on the constructing thread and not cleared again, so one such read among
        // many is enough to show.
        std::atomic<bool> readOnOwnerThread = false;
        std::atomic<int> closes = 0;
        // Raised by open(), even one that fails, and lowered by the destructor rather than by
        // close(). It goes 1 after open(), still 1 after close(), 0 once destroyed, so 0 after a
        // listening means the facility has let the object go. A source destroyed without open()
        // would leave it at -1.
        std::atomic<int> open = 0;
    };
    // The owner is whichever thread constructs the source, which is the thread on which the
    // facility calls its factory.
    CountingSource(const QString &path, std::shared_ptr<Tally> tally)
        : m_file(speech_audio_source::file(path)), m_tally(std::move(tally)), m_owner(QThread::currentThread())
    {
    }
    ~CountingSource() override { --m_tally->open; }
    bool open(QString *error) override
    {
        ++m_tally->open;
        return m_file->open(error);
    }
    std::int64_t read(std::int16_t *samples, std::int64_t max) override
    {
        if (QThread::currentThread() == m_owner) m_tally->readOnOwnerThread = true;
        const std::int64_t got = m_file->read(samples, max);
        m_tally->samples += got;
        return got;
    }
    void close() override
    {
        // Counted rather than flagged; the tests ask for at least one close and leave room for a
        // repeated one.
        ++m_tally->closes;
        m_file->close();
    }

private:
    std::unique_ptr<SpeechAudioSource> m_file;
    std::shared_ptr<Tally> m_tally;
    QThread *m_owner;
};

// One facility for the suite, as the program keeps one: the model loads once.
class SpeechRecognitionTest : public network_test::NetworkTest {
protected:
    static inline OfflineSpeechToText *speech = nullptr;
    // Read by the factories when they make a source, not when the facility is built, so a test
    // must set it before initialize() or toggleVoice().
    static inline QString soundFile;
    static inline std::shared_ptr<CountingSource::Tally> tally;
    // Null selects a CountingSource, anything else a GatedSource. In a gated test the tally
    // therefore stays at zero, and the count to look at is gates->open.
    static inline std::shared_ptr<spoken_sound::GatedSource::Gates> gates;

    static void SetUpTestSuite()
    {
        // Built once but asked for a source at each listening. The lambda captures nothing and
        // reads the static members, which is how each test changes the sound without a new
        // facility or another model load.
        auto facility = std::make_unique<OfflineSpeechToText>([]() -> std::unique_ptr<SpeechAudioSource> {
            if (gates) return std::make_unique<spoken_sound::GatedSource>(soundFile, gates);
            return std::make_unique<CountingSource>(soundFile, tally);
        });
        // Taken before the move, which leaves `facility` empty. The pointer is good until
        // TearDownTestSuite() installs null in its place.
        speech = facility.get();
        SpeechToText::install(std::move(facility));
    }
    static void TearDownTestSuite()
    {
        SpeechToText::install(nullptr);
        speech = nullptr;
    }
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The four sounds are made in one chain that stops at its first failure, so an empty error
        // means all of them exist. The sounds are made once, so a missing tool fails this check in
        // each test, and the body is skipped.
        ASSERT_TRUE(sounds().error.isEmpty()) << sounds().error.toStdString();
        // A new tally for each test: a source left from an earlier one keeps its own shared tally
        // and cannot disturb these counts.
        tally = std::make_shared<CountingSource::Tally>();
        gates.reset();
    }

    struct Heard {
        QStringList partial;
        QString final;
        QStringList statuses;
        int finals = 0;
    };
    // Listens to `file` to its end through the facility alone.
    Heard hear(const QString &file, bool stopAtFirstWords = false) { return hear(*speech, file, stopAtFirstWords); }
    // Runs one whole listening: initialize() brings the statuses, listen() the words, and the
    // event loop turns until "done". The callbacks write to locals of this method, so it waits for
    // that last status, not for the final result, before it returns.
    Heard hear(OfflineSpeechToText &speech, const QString &file, bool stopAtFirstWords = false)
    {
        soundFile = file;
        Heard heard;
        bool done = false;
        EXPECT_TRUE(test_env::wait(speech.initialize([](const QString &) {},
                                                      [&](const QString &status) {
                                                          heard.statuses << status;
                                                          // Assigned at each status, so it tells whether the
                                                          // latest one is "done", not whether "done" was ever
                                                          // seen.
                                                          done = status == QLatin1String("done");
                                                      })));
        test_env::wait(speech.listen(
            [&](const SpeechToText::Result &result) {
                if (result.final) {
                    heard.final = result.words;
                    ++heard.finals;
                } else {
                    heard.partial << result.words;
                    // Called from inside the result callback, and again for each partial that
                    // still arrives before the stop takes effect.
                    if (stopAtFirstWords) speech.stop();
                }
            },
            SpeechToText::ListenSettings{}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
        return heard;
    }
};

TEST_F(SpeechRecognitionTest, TheRecognisersOwnRecordingIsHeardWordForWord)
{
    // In general English: the recording says no catalogue words.
    soundFile = kGoForward;
    // A facility of its own, because the suite's shared one is built with the default vocabulary
    // and the choice is made in the constructor. It uses the same tally, so the counts below are
    // of this listening.
    OfflineSpeechToText dictation([] { return std::make_unique<CountingSource>(soundFile, tally); },
                                  OfflineSpeechToText::Words::Dictation);
    const Heard heard = hear(dictation, kGoForward);
    EXPECT_EQ(heard.final, "go forward ten meters");
    EXPECT_EQ(heard.finals, 1);
    EXPECT_FALSE(heard.partial.isEmpty());
    // The exact order matters: hear() ends at "done", so nothing may follow it, and "notListening"
    // comes before it.
    EXPECT_EQ(heard.statuses, QStringList({"listening", "notListening", "done"}));
    // Decoded on the worker; the sound released at the end.
    EXPECT_FALSE(tally->readOnOwnerThread);
    EXPECT_EQ(tally->open, 0);
    EXPECT_FALSE(dictation.holdsSource());
    EXPECT_EQ(dictation.modelLoads(), 1);
}

TEST_F(SpeechRecognitionTest, SilenceEndsAfterThreeSecondsOfSoundWithNoWords)
{
    const Heard heard = hear(sounds().silence);
    EXPECT_EQ(heard.final, "");
    EXPECT_TRUE(heard.partial.isEmpty());
    EXPECT_EQ(heard.statuses.last(), "done");
    // Counted in the sound's time: ended after three seconds, before the
    // end of its five.
    EXPECT_GE(tally->samples, 3 * 16000);
    EXPECT_LT(tally->samples, 5 * 16000);
    // Every listening of the suite shares the one load.
    EXPECT_EQ(speech->modelLoads(), 1);
}

// What one listening heard (silence, a long talk) does not colour the next.
TEST_F(SpeechRecognitionTest, EachListeningHearsAfresh)
{
    // One listening that ends for want of words and one that ends at the time limit. The phrase
    // must then come out exactly, so a word or a state carried over from either would show.
    for (const QString &before : {sounds().silence, sounds().long40s}) {
        hear(before);
        EXPECT_EQ(hear(sounds().phrase).final, "general awareness mock test") << qPrintable(before);
    }
}

TEST_F(SpeechRecognitionTest, SpeechIsCutAtThirtySeconds)
{
    const Heard heard = hear(sounds().long40s);
    // Exactly 480000 samples of the file's 640000: reading stops on the limit itself, without
    // running a block past it.
    EXPECT_EQ(tally->samples, 30 * 16000);
    // The cut still ends in one final result with the words heard up to it.
    EXPECT_EQ(heard.finals, 1);
    EXPECT_TRUE(heard.final.contains("general")) << heard.final.toStdString();
}

TEST_F(SpeechRecognitionTest, StopDeliversTheWordsSoFarAndReleasesTheSound)
{
    const Heard heard = hear(sounds().long40s, true);
    EXPECT_EQ(heard.finals, 1);
    EXPECT_FALSE(heard.final.isEmpty());
    // Fewer than 480000 samples shows that stop() ended the listening and not the thirty-second
    // limit.
    EXPECT_LT(tally->samples, 30 * 16000);
    EXPECT_GE(tally->closes, 1);
    EXPECT_EQ(tally->open, 0);
}

TEST_F(SpeechRecognitionTest, CancelDropsTheWordsAndReleasesTheSound)
{
    soundFile = sounds().long40s;
    bool done = false;
    ASSERT_TRUE(test_env::wait(speech->initialize([](const QString &) {},
                                                  [&](const QString &s) { done = s == QLatin1String("done"); })));
    int results = 0;
    bool cancelled = false;
    test_env::wait(speech->listen(
        [&](const SpeechToText::Result &) {
            // Partial and final results count alike. The first one triggers the cancel, so a total
            // of 1 means that neither a further partial nor a final came after it.
            ++results;
            if (!cancelled) {
                cancelled = true;
                speech->cancel();
            }
        },
        {}));
    // A cancelled listening still reports "done"; only after it are the counts below settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    // Only the words before the cancel came; nothing final.
    EXPECT_EQ(results, 1);
    EXPECT_EQ(tally->open, 0);
    EXPECT_FALSE(speech->holdsSource());
}

TEST_F(SpeechRecognitionTest, AMissingModelOrSourceIsUnavailable)
{
    // The sound opens here, so the model paths alone decide the outcome. They stand for the
    // acoustic folder, the language model and the dictionary, in that order.
    OfflineSpeechToText noModel([] { return speech_audio_source::file(kGoForward); },                                 OfflineSpeechToText::Words::Catalogue, {"/nowhere", "/nowhere", "/nowhere"});
    EXPECT_FALSE(test_env::wait(noModel.initialize({}, {})));
    EXPECT_FALSE(noModel.holdsSource());
    // Without sound the model is not loaded.
    OfflineSpeechToText noSound([] { return speech_audio_source::file("/nowhere.wav"); });
    EXPECT_FALSE(test_env::wait(noSound.initialize({}, {})));
    // The source is tried before the model, so a failure there costs no load.
    EXPECT_EQ(noSound.modelLoads(), 0);
    // The same refusal on the shared facility, whose model may already be loaded: a ready model
    // does not make up for a missing sound.
    soundFile = "/nowhere.wav";
    EXPECT_FALSE(test_env::wait(speech->initialize({}, {})));
    EXPECT_FALSE(speech->holdsSource());
    // A file of another layout is refused, not heard as noise.
    soundFile = sounds().spoken;
    // `spoken` is what espeak-ng wrote, before sox turned it into the 16 kHz mono 16-bit `phrase`.
    EXPECT_FALSE(test_env::wait(speech->initialize({}, {})));
}

TEST(SpeechRecognitionLoad, TheModelLoadsOffTheCallingThread)
{
    // A plain TEST with a facility of its own, since the suite's shared one may have loaded its
    // model in an earlier test.
    OfflineSpeechToText fresh([] { return speech_audio_source::file(kGoForward); });
    QCoro::Task<bool> loading = fresh.initialize({}, {});
    // Handed back at once, before the model is there.
    EXPECT_FALSE(loading.isReady());
    EXPECT_EQ(fresh.modelLoads(), 0);
    // Turns the event loop until the load is finished. The task is moved because a QCoro task
    // cannot be copied.
    EXPECT_TRUE(test_env::wait(std::move(loading)));
    EXPECT_EQ(fresh.modelLoads(), 1);
    // A second initialize() succeeds on the model already there, so the count stays at 1.
    EXPECT_TRUE(test_env::wait(fresh.initialize({}, {})));
    EXPECT_EQ(fresh.modelLoads(), 1);
}

// The Search tab hears the phrase: partial then final words in the field,
// then one search.
class SpeechSearchTest : public SpeechRecognitionTest {
protected:
    // Declared before `holder`, so it is destroyed after the screen state that was given its
    // address. Time on it moves only when a test calls advance().
    ManualClock clock;
    std::unique_ptr<GlobalSearchScreenState> holder;

    void SetUp() override
    {
        SpeechRecognitionTest::SetUp();
        // A search result with nothing in any of the four groups: these tests check which queries
        // were sent, not what came back.
        const QJsonObject none{{"courses", QJsonArray{}}, {"ebooks", QJsonArray{}}, {"books", QJsonArray{}}, {"tests", QJsonArray{}}};
        auto envelope = [](const QJsonValue &data) { return QJsonObject{{"state", 200}, {"msg", ""}, {"data", data}}; };
        service.on("GET", "/api/search/collections", fake_api::Reply::json(envelope(QJsonArray{})));
        service.on("GET", "/api/search/trending", fake_api::Reply::json(envelope(none)));
        service.on("GET", "/api/search/recent", fake_api::Reply::json(envelope(QJsonArray{})));
        service.on("POST", "/api/search", fake_api::Reply::json(envelope(none)));
        holder = std::make_unique<GlobalSearchScreenState>();
        // The clock and the replies are in place before componentComplete(), which is called by
        // hand because no QML engine creates this object. Waiting for the body to leave "loading"
        // keeps the first load out of the tests.
        holder->setClock(&clock);
        holder->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder->body() != QLatin1String("loading"); }));
    }
    void TearDown() override
    {
        // The screen state goes before the base class takes down the network it talks to.
        holder.reset();
        SpeechRecognitionTest::TearDown();
    }
    QStringList searchedQueries() const
    {
        QStringList out;
        // Repeated queries are kept, so a search sent twice shows up as two entries.
        for (const fake_api::RecordedRequest &request : service.requestsTo("/api/search"))
            out << request.json().value("query").toString();
        return out;
    }
};

TEST_F(SpeechSearchTest, APhraseReachesTheFieldAndIsSearchedOnce)
{
    soundFile = sounds().phrase;
    QStringList fieldTexts;
    // Connected before the voice search starts, so that the first partial words are recorded too.
    QObject::connect(holder.get(), &GlobalSearchScreenState::fieldTextChanged, holder.get(),
                     [&] { fieldTexts << holder->fieldText(); });
    holder->toggleVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->listening(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->query().isEmpty(); }, 60000));
    EXPECT_EQ(holder->query(), "general awareness mock test");
    // At least one partial text and the final one. The first must differ from the last, or the
    // field was filled only at the end.
    ASSERT_GE(fieldTexts.size(), 2) << fieldTexts.join('|').toStdString();
    EXPECT_NE(fieldTexts.first(), fieldTexts.last());
    EXPECT_EQ(fieldTexts.last(), "general awareness mock test");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->viewModel().isSearching(); }));
    // The end of listening that follows searches nothing more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech->holdsSource(); }));
    // Time is moved on only after the sound is released, so a delayed search set off by the end of
    // listening would have gone out before the check.
    clock.advance(2000);
    EXPECT_EQ(searchedQueries(), QStringList({"general awareness mock test"}));
    EXPECT_EQ(speech->modelLoads(), 1);
}

TEST_F(SpeechSearchTest, SilenceEndsListeningWithoutASearch)
{
    soundFile = sounds().silence;
    holder->toggleVoice();
    // Waiting for listening to begin comes first: it is also false before the start, and the next
    // wait would pass at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->listening(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->listening(); }, 60000));
    clock.advance(2000);
    EXPECT_EQ(holder->query(), "");
    EXPECT_TRUE(service.requestsTo("/api/search").isEmpty());
}

TEST_F(SpeechSearchTest, LeavingWhileListeningReleasesTheSound)
{
    soundFile = sounds().long40s;
    holder->toggleVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->listening(); }, 60000));
    holder.reset();
    // Checked without turning the event loop, so destroying the screen must itself close the
    // source. The source object goes later, hence the wait that follows.
    EXPECT_GE(tally->closes, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech->holdsSource(); }, 60000));
    EXPECT_EQ(tally->open, 0);
}

TEST_F(SpeechSearchTest, SearchBeforeAnyWordsSearchesNothingAndCancelKeepsTheWords)
{
    holder->fieldEdited("history");
    // Lets the typed text be searched, which leaves an earlier query that a mistaken second search
    // would repeat.
    clock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->viewModel().isSearching(); }));
    ASSERT_EQ(searchedQueries(), QStringList({"history"}));

    // Nothing said yet: the older text stays, and "Search" ends listening
    // without searching it again.
    soundFile = sounds().phrase;
    gates = std::make_shared<spoken_sound::GatedSource::Gates>();
    // Written without the lock because no source holds these gates yet. The recogniser listens,
    // but its first read() waits, so no words can arrive.
    gates->start = false;
    holder->toggleVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->listening(); }, 60000));
    EXPECT_EQ(holder->fieldText(), "history");
    // The second toggle is "Search". Listening must end at once, though the reader is still held
    // at the gate; closing the source is what lets that read() return 0.
    holder->toggleVoice();
    EXPECT_FALSE(holder->listening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech->holdsSource(); }, 60000));
    clock.advance(1000);
    EXPECT_EQ(searchedQueries(), QStringList({"history"}));
    EXPECT_EQ(holder->fieldText(), "history");

    // Words heard, then "Cancel": they stay in the field, unsearched.
    gates = std::make_shared<spoken_sound::GatedSource::Gates>();
    // The phrase is read to its end and then the source waits, so the listening cannot finish and
    // search by itself before the cancel.
    gates->end = false;
    holder->toggleVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->fieldText().startsWith("general"); }, 60000));
    const QString heard = holder->fieldText();
    holder->cancelVoice();
    EXPECT_FALSE(holder->listening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech->holdsSource(); }, 60000));
    EXPECT_EQ(gates->open, 0);
    // Gives a search wrongly left pending by the cancel the time to go out.
    clock.advance(2000);
    EXPECT_EQ(holder->fieldText(), heard);
    EXPECT_EQ(searchedQueries(), QStringList({"history"}));
}

TEST_F(SpeechSearchTest, AVoiceSearchRightAfterACancelListens)
{
    QSignalSpy warned(holder.get(), &GlobalSearchScreenState::warned);
    soundFile = sounds().phrase;
    gates = std::make_shared<spoken_sound::GatedSource::Gates>();
    gates->start = false;
    holder->toggleVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->listening(); }, 60000));
    holder->cancelVoice();
    // Follows the cancel without a turn of the event loop, so the first listening may still hold
    // its source when the second is asked for.
    holder->toggleVoice();
    // Ends on a warning as well, so a refused voice search fails at the next check and not after a
    // minute's wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->listening() || !warned.isEmpty(); }, 60000));
    EXPECT_TRUE(warned.isEmpty());
    // Both sources count on the same gates: 1 means that the second is open and the first already
    // destroyed. With the first still held it would be 2.
    EXPECT_EQ(gates->open, 1);
    // The reader is asleep on the condition variable, so the gate is opened through set(), which
    // locks and notifies; a plain assignment would not wake it.
    gates->set(gates->start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->query().isEmpty(); }, 60000));
    EXPECT_EQ(holder->query(), "general awareness mock test");
}

// "Search" and at once the microphone again: the words heard are searched,
// and the new voice search listens rather than finding the recogniser taken.
TEST_F(SpeechSearchTest, SearchAndAtOnceAnotherVoiceSearchListens)
{
    QSignalSpy warned(holder.get(), &GlobalSearchScreenState::warned);
    soundFile = sounds().phrase;
    gates = std::make_shared<spoken_sound::GatedSource::Gates>();
    gates->end = false;
    holder->toggleVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->fieldText().startsWith("general"); }, 60000));
    // The first toggle ends the listening and searches, the second starts a new one, with no event
    // loop between them.
    holder->toggleVoice();
    holder->toggleVoice();
    // Both have to happen, in either order: the new listening begins and the old one's words
    // become the query.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (holder->listening() && !holder->query().isEmpty()) || !warned.isEmpty(); },
                                60000));
    EXPECT_TRUE(warned.isEmpty()) << qPrintable(warned.value(0).value(0).toString());
    // Only the beginning is checked, since the stop may come before the whole phrase has been
    // recognised.
    EXPECT_TRUE(holder->query().startsWith("general")) << qPrintable(holder->query());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->viewModel().isSearching(); }));
    // One search and no more, although the second source plays the same phrase again; the cancel
    // below leaves those words unsearched.
    EXPECT_EQ(searchedQueries(), QStringList({holder->query()}));
    EXPECT_EQ(gates->open, 1);
    holder->cancelVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech->holdsSource(); }, 60000));
    EXPECT_EQ(gates->open, 0);
}

// A microphone that breaks off midway: what it heard is searched; having
// heard nothing, the student is told.
TEST_F(SpeechSearchTest, AMicrophoneThatBreaksOffSearchesWhatItHeardOrSaysSo)
{
    struct Case {
        const char *name;
        bool wordsFirst;
    };
    for (const Case &test : {Case{"before any words", false}, Case{"after words", true}}) {
        SCOPED_TRACE(test.name);
        // Made anew for each case, so that it counts only this case's warnings.
        QSignalSpy warned(holder.get(), &GlobalSearchScreenState::warned);
        // The screen and its recorded requests carry over from one case to the next, so searches
        // are compared with this starting count.
        const qsizetype searchesBefore = searchedQueries().size();
        soundFile = sounds().phrase;
        gates = std::make_shared<spoken_sound::GatedSource::Gates>();
        // Decides where the sound breaks off. With `start` shut, read() fails at the first gate
        // before any sound; with it open, the phrase is read and the failure comes at the `end`
        // gate.
        gates->start = test.wordsFirst;
        gates->end = false;
        holder->toggleVoice();
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder->listening(); }, 60000));
        if (test.wordsFirst)
            ASSERT_TRUE(QTest::qWaitFor([&] { return holder->fieldText().startsWith("general"); }, 60000));
        // Wakes the waiting read(), which then returns -1 rather than the 0 of an ordinary end.
        gates->set(gates->fail);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->listening() && !speech->holdsSource(); }, 60000));
        clock.advance(2000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->viewModel().isSearching(); }));
        EXPECT_EQ(gates->open, 0);
        if (test.wordsFirst) {
            EXPECT_TRUE(warned.isEmpty());
            EXPECT_TRUE(holder->query().startsWith("general")) << qPrintable(holder->query());
            // The field and the query agree: what the student sees is what was searched.
            EXPECT_EQ(holder->query(), holder->fieldText());
            EXPECT_EQ(searchedQueries().size(), searchesBefore + 1);
        } else {
            ASSERT_EQ(warned.size(), 1);
            EXPECT_EQ(warned.at(0).at(0).toString(), "Couldn't hear you. Please try again.");
            EXPECT_EQ(searchedQueries().size(), searchesBefore);
        }
    }
}

// A recogniser of its own, its model not loaded yet.
class SpeechReadyingTest : public SpeechSearchTest {
protected:
    // Hides the inherited set-up, so no shared facility is installed and `speech` is not set; the
    // test installs its own and keeps its own pointer to it. The inherited tear-down still runs
    // and removes that one.
    static void SetUpTestSuite() {}
};

// The screen goes while the model loads: once loaded, the sound it opened
// for that screen is let go.
TEST_F(SpeechReadyingTest, AScreenGoneWhileTheModelLoadsLetsTheSoundGo)
{
    auto facility = std::make_unique<OfflineSpeechToText>(
        [] { return std::make_unique<CountingSource>(soundFile, tally); });
    OfflineSpeechToText *fresh = facility.get();
    SpeechToText::install(std::move(facility));
    soundFile = sounds().phrase;
    holder->toggleVoice();
    // True as soon as toggleVoice() returns: the sound is opened on the calling thread, ahead of
    // the model.
    EXPECT_EQ(tally->open, 1);
    holder.reset();
    // The load is not broken off when the screen goes. The source may be held until it ends, so
    // its release is awaited only afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->modelLoads() == 1; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fresh->holdsSource(); }, 20000));
    EXPECT_EQ(tally->open, 0);
}

TEST(SpeechMicrophone, NoInputDeviceIsUnavailableAndSaysSo)
{
    // The refusal can only be seen where there is no input device, so elsewhere the test is
    // skipped.
    if (!QMediaDevices::defaultAudioInput().isNull()) GTEST_SKIP() << "this machine has a microphone";
    QString error;
    EXPECT_FALSE(speech_audio_source::microphone()->open(&error));
    EXPECT_EQ(error, "this machine has no microphone");
}

} // namespace speech_recognition_test

namespace speech_recognition_test {

// A model whose files are there but damaged (a broken download, a disk
// fault) makes voice search unavailable; the program goes on.
TEST(SpeechRecognitionLoad, ADamagedModelIsUnavailable)
{
    const speech_decoder::ModelFiles system = speech_decoder::systemModel();
    struct Damage {
        const char *name;
        // Null for the dictionary and the language model, which are single files; `name` then
        // tells which of the two is meant.
        const char *file;  // in the acoustic folder, or the dictionary or the language model
    };
    for (const Damage &damage : {Damage{"acoustic", "mdef"}, Damage{"acoustic", "means"}, Damage{"dictionary", nullptr},
                                 Damage{"languageModel", nullptr}}) {
        // A new copy of the model for each case, so that one file is damaged at a time and the
        // installed model is not touched. Declared before the recogniser, the folder is removed
        // after it.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        speech_decoder::ModelFiles model{dir.filePath("en-us").toStdString(), dir.filePath("en-us.lm.bin").toStdString(),
                                         dir.filePath("cmudict-en-us.dict").toStdString()};
        // QFile::copy() does not create folders, so the acoustic one has to exist first.
        QDir().mkpath(QString::fromStdString(model.acoustic));
        const QDir acoustic(QString::fromStdString(system.acoustic));
        for (const QString &name : acoustic.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(acoustic.filePath(name), QDir(QString::fromStdString(model.acoustic)).filePath(name)));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(system.languageModel), QString::fromStdString(model.languageModel)));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(system.dictionary), QString::fromStdString(model.dictionary)));
        // For example, {"acoustic", "mdef"} gives en-us/mdef in the temporary folder, while
        // {"dictionary", nullptr} gives the copied dictionary itself.
        const QString damaged = damage.file ? QDir(QString::fromStdString(model.acoustic)).filePath(damage.file)
                              : QLatin1String(damage.name) == QLatin1String("dictionary") ? QString::fromStdString(model.dictionary)
                                                                                            : QString::fromStdString(model.languageModel);
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The old content is truncated and 4108 bytes of other data take its place. The file
        // exists and is not empty, so the damage can only be found by reading it, unlike the
        // missing paths tested above.
        file.write(QByteArray(4096, '\x7f') + "not a model\n");
        // Closed here so that the bytes are written out before the recogniser opens the file.
        file.close();

        OfflineSpeechToText speech([] { return speech_audio_source::file(kGoForward); },
                                   OfflineSpeechToText::Words::Catalogue, model);
        EXPECT_FALSE(test_env::wait(speech.initialize({}, {}))) << damage.name << " " << (damage.file ? damage.file : "");
        EXPECT_FALSE(speech.holdsSource());
        // Not loaded again at the next voice search.
        EXPECT_FALSE(test_env::wait(speech.initialize({}, {})));
        // A failed load counts as one. The second initialize() answers from that failure, so the
        // count does not reach 2.
        EXPECT_EQ(speech.modelLoads(), 1);
    }
}

} // namespace speech_recognition_test
