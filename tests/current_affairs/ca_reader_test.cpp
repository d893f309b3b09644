// Reading stories aloud and finding days in the lists: the pieces a long
// story is read in, a reading stopped half-way or without a voice for its
// language, the machine's own speech service where it has a voice, and the
// dates and months a typed search names.
#include "screens/current_affairs/ca_lists.h"
#include "screens/current_affairs/ca_story_reader.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTextToSpeech>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace ca_reader_test {

// A speech service that takes a few milliseconds per piece and remembers them.
class FakeSpeech : public CaSpeechEngine {
public:
    // The list holds English alone, so a Hindi story meets a service without a voice for it.
    QStringList voices{"en-IN"};
    QStringList said;
    QString language;
    int stops = 0;
    // Like the machine's service: once it failed, it offers no voice any more.
    bool failed = false;
    // Armed for one piece: say() takes the flag back as it throws, while `failed` stays set.
    bool failNextSay = false;
    bool hasVoiceFor(const QString &tag) override { return !failed && voices.contains(tag); }
    bool hasSoundOutput() override { return sound; }
    bool sound = true;
    void setLanguage(const QString &tag) override { language = tag; }
    // The text comes by value, because a reference could dangle while the coroutine is suspended
    // in the sleep.
    QCoro::Task<> say(QString text) override
    {
        // The throw comes before the piece is noted, so a failed piece never shows up in `said`.
        if (std::exchange(failNextSay, false)) {
            failed = true;
            throw std::runtime_error("the speech service failed");
        }
        // Noted before the sleep, so a test that polls `said` can act while the piece is still
        // being spoken.
        said << text;
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    }
    void stop() override { ++stops; }
};

// The reader is one instance shared by the tests, so the fixture swaps the factory it gets its
// speech service from instead of building a reader.
class CaReaderTest : public testing::Test {
protected:
    // Points into an engine handed over to the reader. It is null until the factory first runs and
    // moves to the newer engine when the factory runs again.
    FakeSpeech *speech = nullptr;
    void SetUp() override
    {
        // The lambda keeps `this`, so TearDown has to replace the factory before the fixture is
        // destroyed.
        CaStoryReader::setEngineFactory([this] {
            auto engine = std::make_unique<FakeSpeech>();
            speech = engine.get();
            return engine;
        });
    }
    void TearDown() override { CaStoryReader::setEngineFactory(makeSystemSpeechEngine); }
    static CaStoryReader &reader() { return CaStoryReader::instance(); }
};

// Builds text of exactly `length` characters. The number in a sentence is the length before it, so
// no two are alike: the first holds 0 and is 29 characters long, the second holds 29. The final
// cut may fall inside a sentence.
QString sentences(int length)
{
    QString text;
    while (text.size() < length) text += QStringLiteral("Sentence number %1 ends here. ").arg(text.size());
    return text.left(length);
}

TEST(CaChunks, PiecesOfAtMostTheLimit)
{
    const QStringList eight = CaStoryReader::chunks(sentences(8000));
    // Two pieces of at most 3501 characters hold 7002 of the 8000, so three is the least. The last
    // one may end in mid-sentence, which is why the full stop is checked on the first two.
    ASSERT_EQ(eight.size(), 3);
    for (const QString &piece : eight) EXPECT_LE(piece.size(), 3501);
    // Cut after the last sentence that fits, not inside a word.
    EXPECT_TRUE(eight[0].endsWith('.')) << qPrintable(eight[0].right(20));
    EXPECT_TRUE(eight[1].endsWith('.')) << qPrintable(eight[1].right(20));

    // With no sentence end to cut at, the limit itself decides: 4000 letters become 3500 and 500.
    const QStringList unbroken = CaStoryReader::chunks(QString(4000, QChar('a')));
    ASSERT_EQ(unbroken.size(), 2);
    EXPECT_EQ(unbroken[0].size(), 3500);
    EXPECT_EQ(unbroken[1].size(), 500);

    // A blank line ends a piece even in a short text, also when it holds spaces. A single line
    // break does not, and a text of blank lines gives no piece at all.
    struct Case { QString text; QStringList pieces; };
    const QList<Case> cases = {
        {"One.\n\nTwo.\n  \n\nThree.", {"One.", "Two.", "Three."}},
        {"  \n\n  ", {}},
        {"Short line\nsame paragraph", {"Short line\nsame paragraph"}},
    };
    for (const Case &c : cases) EXPECT_EQ(CaStoryReader::chunks(c.text), c.pieces) << qPrintable(c.text);

    // The Devanagari full stop ends a sentence too.
    const QString hindi = QString(3400, QChar(0x0915)) + QChar(0x0964) + QLatin1Char(' ') + QString(200, QChar(0x0916));
    // 3400 letters, the full stop, a space and 200 letters make 3602 characters. The cut falls
    // after the stop, at 3401, and the space is not part of the first piece.
    const QStringList hindiPieces = CaStoryReader::chunks(hindi);
    ASSERT_EQ(hindiPieces.size(), 2);
    EXPECT_EQ(hindiPieces[0].size(), 3401);

    // A character outside the first plane (an emoji in a headline) at the
    // limit stays whole: half of it cannot be spoken.
    const QString emoji = QString::fromUcs4(U"\U0001F4F0");
    // The emoji takes two UTF-16 units, the 3500th and the 3501st, so a plain cut at 3500 would
    // part them. The cut has to move back to 3499.
    const QStringList wide = CaStoryReader::chunks(QString(3499, QChar('a')) + emoji + QString(100, QChar('b')));
    ASSERT_EQ(wide.size(), 2);
    EXPECT_EQ(wide[0], QString(3499, QChar('a')));
    EXPECT_TRUE(wide[1].startsWith(emoji));
}

TEST_F(CaReaderTest, ReadsEveryPieceInTheStorysLanguage)
{
    QSignalSpy ids(&reader(), &CaStoryReader::speakingIdChanged);
    // The first argument chooses Hindi, so false asks for the English voice.
    EXPECT_EQ(test_env::wait(reader().speak(false, QStringLiteral("s1"), QStringLiteral("One.\n\nTwo."))), CaReadAloud::read);
    EXPECT_EQ(speech->said, QStringList({"One.", "Two."}));
    EXPECT_EQ(speech->language, "en-IN");
    EXPECT_EQ(ids.size(), 2) << "set while reading, cleared after";
    EXPECT_FALSE(reader().speakingId().has_value());
}

TEST_F(CaReaderTest, NoVoiceForTheLanguageOrNoSoundOutput)
{
    EXPECT_EQ(test_env::wait(reader().speak(true, QStringLiteral("s1"), QStringLiteral("कुछ"))), CaReadAloud::noVoice);
    EXPECT_TRUE(speech->said.isEmpty());
    EXPECT_FALSE(reader().speakingId().has_value());

    // The engine that had no Hindi voice is still the one in use here. English passes the voice
    // check, which leaves the missing sound output as the reason to refuse.
    speech->sound = false;
    EXPECT_EQ(test_env::wait(reader().speak(false, QStringLiteral("s1"), QStringLiteral("One."))), CaReadAloud::noSoundOutput);
    EXPECT_TRUE(speech->said.isEmpty()) << "nothing is read into no device";
    EXPECT_FALSE(reader().speakingId().has_value());
}

// A failed service answers hasVoiceFor() with no, just as for a language it lacks. The reader has
// to tell the two apart by trying a new engine.
TEST_F(CaReaderTest, AFailedSpeechServiceIsNotTakenForAMissingVoice)
{
    const struct {
        const char *why;
        bool failWhileSpeaking;
    } cases[] = {{"the service failed on a piece", true}, {"the service was already failed", false}};
    for (const auto &c : cases) {
        // Run by hand for the second case as well, so that both start from a newly set factory.
        // The reading after it makes sure there is an engine that can fail.
        SetUp();
        ASSERT_EQ(test_env::wait(reader().speak(false, QStringLiteral("s1"), QStringLiteral("One."))), CaReadAloud::read);
        if (c.failWhileSpeaking) {
            // say() throws on this piece, yet speak() still has to end with `read` and keep the
            // exception from its caller.
            speech->failNextSay = true;
            EXPECT_EQ(test_env::wait(reader().speak(false, QStringLiteral("s2"), QStringLiteral("Two."))), CaReadAloud::read) << c.why;
        } else {
            // Here the service fails between two readings, so no exception tells the reader about
            // it.
            speech->failed = true;
        }
        EXPECT_EQ(test_env::wait(reader().speak(false, QStringLiteral("s3"), QStringLiteral("Three."))), CaReadAloud::read) << c.why;
        // `speech` has moved to the engine made after the failure. Had the old one gone on, "One."
        // would be in the list too.
        EXPECT_EQ(speech->said, QStringList({"Three."})) << c.why << ": read by a fresh speech service";
        EXPECT_FALSE(reader().speakingId().has_value()) << c.why;
    }
}

TEST_F(CaReaderTest, StopEndsTheReadingAfterThePieceBeingSpoken)
{
    // The task is kept and not waited for, so the test can call stop() while the first piece is
    // being spoken.
    QCoro::Task<CaReadAloud> reading = reader().speak(false, QStringLiteral("s1"), QStringLiteral("One.\n\nTwo.\n\nThree."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech && speech->said.size() == 1; }, 20000));
    EXPECT_EQ(reader().speakingId(), std::optional<QString>("s1"));
    reader().stop();
    // The id is cleared by stop() itself, before the running piece is over.
    EXPECT_FALSE(reader().speakingId().has_value());
    EXPECT_EQ(speech->stops, 1);
    EXPECT_EQ(test_env::wait(std::move(reading)), CaReadAloud::read);
    // The fake's stop() does not shorten the sleep, so "One." runs to its end and the reader must
    // notice the stop before it starts "Two.".
    EXPECT_EQ(speech->said, QStringList({"One."}));

    // A new reading replaces the one running.
    QCoro::Task<CaReadAloud> first = reader().speak(false, QStringLiteral("a"), QStringLiteral("A1.\n\nA2."));
    // The engine is the same as before and still holds "One.", so the second entry is "A1.".
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech->said.size() == 2; }, 20000));
    EXPECT_EQ(test_env::wait(reader().speak(false, QStringLiteral("b"), QStringLiteral("B1."))), CaReadAloud::read);
    // The replaced reading is run to its end before the check, so a wrongly spoken "A2." would be
    // in the list by then.
    test_env::wait(std::move(first));
    EXPECT_EQ(speech->said, QStringList({"One.", "A1.", "B1."}));
    EXPECT_FALSE(reader().speakingId().has_value());
}

TEST(CaSystemSpeech, ReadsWhereTheMachineHasAVoice)
{
    QTextToSpeech probe;
    if (probe.state() == QTextToSpeech::Error || probe.availableLocales().isEmpty())
        GTEST_SKIP() << "this machine's speech service has no voice installed (engines: "
                     << qPrintable(QTextToSpeech::availableEngines().join(", ")) << ")";
    std::unique_ptr<CaSpeechEngine> engine = makeSystemSpeechEngine();
    const QString tag = probe.availableLocales().first().bcp47Name();
    ASSERT_TRUE(engine->hasVoiceFor(tag)) << qPrintable(tag);
    engine->setLanguage(tag);
    bool over = false;
    // The closure has a name because the coroutine reaches its captures through it, also after a
    // suspension. It has to outlive the task.
    auto speaking = [&]() -> QCoro::Task<> {
        co_await engine->say(QStringLiteral("Test."));
        over = true;
    };
    // The task starts at once and runs to its first suspension, so `over` would already be true if
    // say() had returned without waiting.
    QCoro::Task<> piece = speaking();
    // The service speaks on a thread of its own: a piece that counted as over
    // here would be cut off by the next one.
    EXPECT_FALSE(over) << "the piece ended before the speech service began it";
    test_env::wait(std::move(piece));
    EXPECT_TRUE(over);
}

TEST(CaVideoSearch, DatesAndMonthsAsTyped)
{
    const QDate today(2025, 9, 10);
    using R = std::optional<CaVideoSearch>;
    const auto date = [](int y, int m, int d) { return R(CaVideoSearch{QDate(y, m, d), std::nullopt}); };
    const auto month = [](int y, int m) { return R(CaVideoSearch{std::nullopt, QDate(y, m, 1)}); };
    struct Case { const char *query; R expected; };
    // Without a year the latest day or month that is not in the future is meant: on 10 September
    // 2025 "15 Sep" is in 2024 and "10 sep" is today. An impossible day gives nothing and does not
    // fall back to its month, but "15th" is no day number, so "15th Sep" means the month. Of two
    // numbers the one next to the month counts.
    const Case cases[] = {
        {"15 Sep", date(2024, 9, 15)},
        {"10 sep", date(2025, 9, 10)},
        {"10-09", std::nullopt},
        {"Aug", month(2025, 8)},
        {"dec", month(2024, 12)},
        {"September", month(2025, 9)},
        {"5/jan/2023", date(2023, 1, 5)},
        {"2024 march", month(2024, 3)},
        {"15th Sep", month(2025, 9)},
        {"31 Jun", std::nullopt},
        {"30 feb 2024", std::nullopt},
        {"29 feb", std::nullopt},
        {"29 feb 2024", date(2024, 2, 29)},
        {"1 2 sep", date(2025, 9, 2)},
        {"ja", std::nullopt},
        {"", std::nullopt},
        {"  AUGUST, 2019 ", month(2019, 8)},
        {"aug 0000", std::nullopt},
        {"5 aug 0000", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(caParseVideoSearch(QString::fromUtf8(c.query), today), c.expected) << c.query;
}

TEST(CaVideoSearch, TheTwentyNinthOfFebruaryBeforeItComesInALeapYear)
{
    // In January 2028 the day is still to come and 2027 has no 29 February, so the search goes
    // back to 2024. In 2025, a year without that day, the table above expects nothing.
    struct Case { QDate today; const char *query; QDate expected; };
    for (const Case &c : {Case{QDate(2028, 1, 10), "29 feb", QDate(2024, 2, 29)},
                          Case{QDate(2028, 2, 28), "29 Feb", QDate(2024, 2, 29)},
                          Case{QDate(2028, 2, 29), "29 feb", QDate(2028, 2, 29)},
                          Case{QDate(2028, 3, 1), "29 feb", QDate(2028, 2, 29)}}) {
        const auto found = caParseVideoSearch(QString::fromLatin1(c.query), c.today);
        ASSERT_TRUE(found.has_value()) << qPrintable(c.today.toString(Qt::ISODate));
        EXPECT_EQ(found->date, c.expected) << qPrintable(c.today.toString(Qt::ISODate));
    }
}

TEST(CaLists, MonthsTitlesAndGroups)
{
    const QDate today(2025, 3, 1);
    EXPECT_EQ(caDayTitle(today, today), "Today · 1 Mar");
    EXPECT_EQ(caDayTitle(QDate(2025, 2, 28), today), "Yesterday · 28 Feb");
    EXPECT_EQ(caDayTitle(QDate(2025, 2, 27), today), "27 Feb");
    EXPECT_EQ(caQuizTitle(today, today), "Today's quiz");
    EXPECT_EQ(caQuizTitle(QDate(2025, 2, 28), today), "Yesterday's quiz");
    EXPECT_EQ(caQuizTitle(QDate(2025, 1, 5), today), "5 Jan quiz");

    // The groups follow the order of the list without sorting it: 3 and 1 September, then 30
    // August, then 2 September again.
    const QList<QDate> days{QDate(2025, 9, 3), QDate(2025, 9, 1), QDate(2025, 8, 30), QDate(2025, 9, 2)};
    const auto groups = caByMonth<QDate>(days, [](const QDate &d) { return d; });
    ASSERT_EQ(groups.size(), 3) << "a month that comes back starts a group of its own";
    // A group is named by the first day of its month, whichever days it holds.
    EXPECT_EQ(groups[0].first, QDate(2025, 9, 1));
    EXPECT_EQ(groups[0].second.size(), 2);
    EXPECT_EQ(groups[1].first, QDate(2025, 8, 1));
    EXPECT_EQ(groups[2].second, QList<QDate>({QDate(2025, 9, 2)}));
}

} // namespace ca_reader_test
