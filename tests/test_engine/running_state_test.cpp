// The state around a running test: the pause record written and read back,
// the screen's notifier and the shared clock, the resume memo in the
// preference store and the cache of cleaned HTML.
#include "main/app_entry.h"
#include "persistence/shared_preference_manager.h"
#include "response/test_series/test_question_models.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/provider/html_lru_cache.h"
#include "utils/provider/test_ranking_provider.h"
#include "utils/provider/test_resume_memo.h"
#include "utils/provider/timer_provider.h"
#include "view_model/test_series_view_model.h"
#include "support/coro_wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace running_state_test {

// The section id set here appears in no expected record: the pause record must take it from the
// section that holds the question, so "sec-reasoning" or "sec-quant" shows up instead. The topic
// id is derived, "r1" giving "t-r1". Flags, answer and time stay at the model's defaults until
// attempt() sets them.
QuestionPtr makeQuestion(const QString &id, const std::optional<QString> &answerType)
{
    auto q = std::make_shared<AllQuestionMongo>();
    q->id = id;
    q->secId = QStringLiteral("ignored");
    q->topicId = QStringLiteral("t-") + id;
    q->answerType = answerType;
    return q;
}

// Two entered sections and one never entered, every answer kind and state.
SectionList attempt()
{
    auto reasoning = std::make_shared<GetTestSeriesSectionListMongo>();
    reasoning->sectionId = QStringLiteral("sec-reasoning");
    reasoning->sectionName = QStringLiteral("Reasoning");
    reasoning->isAttempted = true;
    auto a = makeQuestion("r1", QStringLiteral("optional"));
    a->isAnswered = a->isVisited = true;
    a->answeredIndex = QStringLiteral("4");
    a->questionTime = 61;
    // Answered and marked together has a selection of its own, "is_marked_and_answered", and still
    // counts as an answer.
    auto b = makeQuestion("r2", QStringLiteral("multi_select"));
    b->isAnswered = b->isMarked = b->isVisited = true;
    b->answeredIndex = QStringLiteral("2");
    b->questionTime = 30;
    // Without an answer type the record writes JSON null, which reads back as the empty text.
    // Marked but unanswered puts the question in the second list as "is_marked".
    auto c = makeQuestion("r3", std::nullopt);
    c->isMarked = c->isVisited = true;
    auto d = makeQuestion("r4", std::nullopt);
    reasoning->questionList = {a, b, c, d};

    auto quant = std::make_shared<GetTestSeriesSectionListMongo>();
    quant->sectionId = QStringLiteral("sec-quant");
    quant->sectionName = QStringLiteral("Quant");
    quant->isAttempted = true;
    // A numerical answer is held in keyboardText, not answeredIndex, and must reach the record
    // character for character, sign and fraction included.
    auto e = makeQuestion("q1", QStringLiteral("numerical"));
    e->isAnswered = e->isVisited = true;
    e->keyboardText = QStringLiteral("-12.5");
    e->questionTime = 95;
    auto f = makeQuestion("q2", QStringLiteral("optional"));
    f->isVisited = true;
    quant->questionList = {e, f};

    // isAttempted is left alone, so this section counts as never entered. Its question is answered
    // all the same, which makes the filter visible: without it the record would count 4 answers
    // instead of 3.
    auto english = std::make_shared<GetTestSeriesSectionListMongo>();
    english->sectionId = QStringLiteral("sec-english");
    english->sectionName = QStringLiteral("English");
    auto g = makeQuestion("e1", QStringLiteral("optional"));
    g->isAnswered = true;
    english->questionList = {g};
    return SectionList({reasoning, quant, english});
}

// GoogleTest builds a new fixture object per test, so each memo test has its own Sandbox,
// constructed before the body and destroyed after it.
class MemoTest : public testing::Test {
protected:
    test_env::Sandbox sandbox;
};

} // namespace running_state_test

using ResumeMemoTest = running_state_test::MemoTest;

// Follows one record the whole way: built from sections, turned to text, parsed, read into the
// typed record and written again. The final comparison is on text, so member order, the kind of
// each value and the nulls all have to survive the reading.
TEST(PauseRecord, WrittenInTheServiceOrderAndReadBackUnchanged)
{
    using namespace running_state_test;
    const SectionList sections = attempt();
    const OrderedJsonObject written =
        pauseTestData(sections, 1799, {QStringLiteral("Reasoning"), QStringLiteral("Quant"), QStringLiteral("English")});
    // Order is checked on the ordered object before parsing, because QJsonObject sorts its keys
    // and would lose it.
    EXPECT_EQ(written.keys(),
              (QStringList{"totalQuestions", "totalTime", "allSections", "allAnswerData", "allNotAnswerData"}));

    // The text the service receives, then what a resume reads from it.
    const QJsonDocument sent = QJsonDocument::fromJson(written.toJson());
    ASSERT_TRUE(sent.isObject());
    const QJsonObject json = sent.object();
    // Qt reports JSON numbers as doubles, so this tells 3 from "3"; toInt() alone would turn the
    // text into its default.
    EXPECT_TRUE(json.value("totalQuestions").isDouble()) << "the answered count is a JSON integer";
    // r1, r2 and q1 make the 3.
    EXPECT_EQ(json.value("totalQuestions").toInt(), 3) << "only entered sections count";
    EXPECT_TRUE(json.value("totalTime").isString());
    EXPECT_TRUE(json.value("allAnswerData").toArray().at(0).toObject().value("q_time").isDouble());
    EXPECT_TRUE(json.value("allNotAnswerData").toArray().at(0).toObject().value("answer_type").isNull());

    // Reading changes some kinds: the number 3 becomes the text "3", while q_time stays a number.
    // Writing has to undo this for the last check to hold.
    const TestPauseResume record = TestPauseResume::fromJson(json);
    EXPECT_EQ(record.totalQuestions, "3");
    EXPECT_EQ(record.totalTime, "1799");
    EXPECT_EQ(record.allSections, (QStringList{"Reasoning", "Quant", "English"}));
    // Rows come in section order and, within a section, in question order. The answer is the
    // fourth value, taken from the chosen index or the typed text; the sixth stays empty for this
    // attempt.
    const QList<AnswerData> expectedAnswered = {
        {"r1", 61, "sec-reasoning", "4", "t-r1", "", "is_answered", "optional"},
        {"r2", 30, "sec-reasoning", "2", "t-r2", "", "is_marked_and_answered", "multi_select"},
        {"q1", 95, "sec-quant", "-12.5", "t-q1", "", "is_answered", "numerical"},
    };
    // Unanswered questions still get rows, with "0" in the place of the answer. The flags pick the
    // selection: r3 is marked and visited and gives "is_marked", q2 is only visited and gives
    // "is_visited", r4 has neither and gives "is_not_answered".
    const QList<AnswerData> expectedOthers = {
        {"r3", 0, "sec-reasoning", "0", "t-r3", "", "is_marked", ""},
        {"r4", 0, "sec-reasoning", "0", "t-r4", "", "is_not_answered", ""},
        {"q2", 0, "sec-quant", "0", "t-q2", "", "is_visited", "optional"},
    };
    EXPECT_EQ(record.allAnswerData, expectedAnswered);
    EXPECT_EQ(record.allNotAnswerData, expectedOthers);

    // Written again from what was read, the record is the text that was sent.
    EXPECT_EQ(record.toJson().toJson(), written.toJson());
}

TEST(PauseRecord, AnAttemptWithNothingEnteredWritesEmptyLists)
{
    SectionList nothing;
    const QJsonObject json = QJsonDocument::fromJson(pauseTestData(nothing, 0, {}).toJson()).object();
    // The default of -1 keeps a missing member from passing as a real 0.
    EXPECT_EQ(json.value("totalQuestions").toInt(-1), 0);
    EXPECT_EQ(json.value("totalTime").toString(), "0");
    // toArray() on a missing member also gives an empty array, so the kind is checked before the
    // emptiness.
    EXPECT_TRUE(json.value("allAnswerData").isArray());
    EXPECT_TRUE(json.value("allAnswerData").toArray().isEmpty());
    const TestPauseResume record = TestPauseResume::fromJson(json);
    EXPECT_TRUE(record.allAnswerData.isEmpty());
    EXPECT_TRUE(record.allNotAnswerData.isEmpty());
}

// The signal count is cumulative through the whole test, so each expected size depends on the
// calls before it; a new step in the middle shifts the later numbers.
TEST(RunningState, ProviderNotifiesOnlyForRealChanges)
{
    TestRankingProvider provider;
    QSignalSpy changed(&provider, &TestRankingProvider::changed);
    EXPECT_TRUE(provider.isLoading());
    EXPECT_FALSE(provider.isPause());
    EXPECT_FALSE(provider.selectedLanguage());

    provider.setLoading(true);
    EXPECT_EQ(changed.size(), 0) << "the current value does not notify";
    // A second argument of false stores the value without a signal, so the next call, which sets
    // true again, is a real change and brings the count to 1.
    provider.setLoading(false, false);
    EXPECT_FALSE(provider.isLoading());
    EXPECT_EQ(changed.size(), 0);
    provider.setLoading(true);
    EXPECT_EQ(changed.size(), 1);

    provider.setPause(true);
    provider.setPause(true);
    EXPECT_EQ(changed.size(), 2);

    provider.setSelectedLanguage(QStringLiteral("HI"));
    provider.setSelectedLanguage(QStringLiteral("HI"));
    // "HI" notified once and its repeat did not; "EN" is stored silently, leaving the count at 3.
    provider.setSelectedLanguage(QStringLiteral("EN"), false);
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(provider.selectedLanguage(), "EN");

    // The true flag only permits a signal. With all five counts still 0 there is nothing to
    // report.
    provider.setDrawerSummary(0, 0, 0, 0, 0, true);
    EXPECT_EQ(changed.size(), 3) << "five unchanged counts";
    provider.setDrawerSummary(1, 0, 0, 0, 0, false);
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(provider.answeredCount(), 1);
    // Four of the five counts change at once, yet they give one signal, not four.
    provider.setDrawerSummary(1, 2, 3, 4, 5, true);
    EXPECT_EQ(changed.size(), 4);
    EXPECT_EQ(provider.markedAnsweredCount(), 2);
    EXPECT_EQ(provider.markedCount(), 3);
    EXPECT_EQ(provider.notAnsweredCount(), 4);
    EXPECT_EQ(provider.notVisitedCount(), 5);

    // The language really changes here, from "EN" to "EN & HI", and so do both indexes, but this
    // call stays silent.
    provider.syncCoreState(false, false, 7, 2, QStringLiteral("EN & HI"));
    EXPECT_EQ(changed.size(), 4) << "syncing never notifies";
    EXPECT_EQ(provider.questionIndex(), 7);
    EXPECT_EQ(provider.sectionIndex(), 2);
    EXPECT_EQ(provider.selectedLanguage(), "EN & HI");

    // Bumping takes the two indexes in the opposite order from the lookup: bump(4, 1) is read back
    // as version (1, 4), key "1:4". The swapped pair was never bumped and reads 0.
    provider.bumpQuestionUiVersion(4, 1);
    provider.bumpQuestionUiVersion(4, 1);
    EXPECT_EQ(provider.questionUiVersion(1, 4), 2);
    EXPECT_EQ(provider.questionUiVersion(4, 1), 0);
    EXPECT_EQ(TestRankingProvider::questionKey(1, 4), "1:4");
    EXPECT_EQ(changed.size(), 4);
}

TEST(RunningState, TimerTicksNotifyAndClearingDoesNot)
{
    // The timer is one shared instance that may hold seconds from an earlier test, so it is
    // cleared before the spy starts counting.
    TimerProvider &timer = TimerProvider::instance();
    timer.timerClear();
    QSignalSpy changed(&timer, &TimerProvider::changed);
    timer.timerTick(1799);
    EXPECT_EQ(timer.remainingSeconds(), 1799);
    EXPECT_EQ(changed.size(), 1);
    timer.timerClear();
    EXPECT_EQ(timer.remainingSeconds(), 0);
    EXPECT_EQ(changed.size(), 1);
}

TEST(RunningState, HtmlCacheDropsTheLeastRecentlyUsed)
{
    HtmlLruCache cache;
    int produced = 0;
    // The inner lambda copies the key, since it runs after the outer call has returned, and refers
    // to the shared counter, so every real production is counted.
    const auto produce = [&produced](const QString &key) {
        return [&produced, key] {
            ++produced;
            return QStringLiteral("<p>") + key + QStringLiteral("</p>");
        };
    };
    // Fills the cache exactly to its limit with keys "0" to "31", each produced once.
    for (int i = 0; i < 32; ++i) cache.cached(QString::number(i), produce(QString::number(i)));
    EXPECT_EQ(cache.size(), 32);
    // A hit moves "0" to the recent end, so "1" is the oldest now.
    EXPECT_EQ(cache.cached(QStringLiteral("0"), produce(QStringLiteral("x"))), "<p>0</p>");
    // The producer passed for the hit would have made "<p>x</p>"; the unchanged count shows it was
    // not called.
    EXPECT_EQ(produced, 32);
    cache.cached(QStringLiteral("32"), produce(QStringLiteral("32")));
    EXPECT_EQ(cache.size(), 32) << "never more than 32";
    // After the hit the order runs 1, 2, ... 31, 0, so adding "32" pushes out "1". Asking
    // contains("0") does not refresh it either: "32" is still the most recent key below.
    EXPECT_FALSE(cache.contains(QStringLiteral("1")));
    EXPECT_TRUE(cache.contains(QStringLiteral("0")));
    EXPECT_EQ(cache.keys().first(), "2");
    EXPECT_EQ(cache.keys().last(), "32");
    // The 34 are the 32 first fills, then "32", then "1" again. Bringing "1" back costs the oldest
    // entry, which is "2".
    cache.cached(QStringLiteral("1"), produce(QStringLiteral("1")));
    EXPECT_EQ(produced, 34) << "an evicted entry is produced again";
    EXPECT_FALSE(cache.contains(QStringLiteral("2")));
}

TEST_F(ResumeMemoTest, KeysFollowThePausePackageRule)
{
    struct Case {
        const char *name;
        std::optional<QString> batch, package, scope;
        QString type;
        QString expected;
    };
    // The last part of the key is the first of batch, package and scope that applies. Scope counts
    // only for sectional and chapter tests and only when not empty; otherwise that part is empty
    // and the key ends in a colon.
    const QList<Case> cases = {
        {"batch first", QString("b1"), QString("p1"), QString("s1"), "chapter-test", "testResume:u1:t1:b1"},
        {"package next", std::nullopt, QString("p1"), QString("s1"), "chapter-test", "testResume:u1:t1:p1"},
        {"scope of a sectional test", std::nullopt, std::nullopt, QString("s1"), "sectional-test",
         "testResume:u1:t1:s1"},
        {"scope of a chapter test", std::nullopt, std::nullopt, QString("s1"), "chapter-test", "testResume:u1:t1:s1"},
        {"scope of another type", std::nullopt, std::nullopt, QString("s1"), "mock-test", "testResume:u1:t1:"},
        {"empty scope", std::nullopt, std::nullopt, QString(""), "chapter-test", "testResume:u1:t1:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TestResumeMemo::keyFor(c.batch, c.package, c.scope, "t1", c.type, "u1"), c.expected);
        // The launcher reads under the same key the screens write.
        EXPECT_EQ(TestLayoutLaunch::resumeKey(c.batch, c.package, c.scope, "t1", c.type, "u1"), c.expected);
    }
    // The same rule without the batch: where a key would end empty, this gives no value at all,
    // for another test type as for an empty scope.
    EXPECT_EQ(TestSeriesViewModel::pausePackageId(std::nullopt, QString("s1"), "chapter-test"), "s1");
    EXPECT_EQ(TestSeriesViewModel::pausePackageId(std::nullopt, QString("s1"), "live-test"), std::nullopt);
    EXPECT_EQ(TestSeriesViewModel::pausePackageId(std::nullopt, QString(""), "sectional-test"), std::nullopt);
    EXPECT_EQ(TestSeriesViewModel::pausePackageId(QString("p"), QString("s1"), "chapter-test"), "p");
}

TEST_F(ResumeMemoTest, WriteReadMatchAndClear)
{
    const QString key = TestResumeMemo::keyFor(std::nullopt, QString("p1"), std::nullopt, "t1", "mock", "u1");
    TestResumeMemo memo{QStringLiteral("1799"), QStringLiteral("sec-quant"), QStringLiteral("q-q-02"),
                        QStringLiteral("HI"), TestPattern::newPattern};
    TestResumeMemo::write(key, memo);
    // The stored text is compared whole, which fixes member names, their order and the layout's
    // spelling for memos already on a device.
    EXPECT_EQ(SharedPreferenceManager().getString(key),
              R"({"totalTime":"1799","sectionId":"sec-quant","questionId":"q-q-02","language":"HI","pattern":"newPattern"})");
    EXPECT_EQ(TestResumeMemo::read(key), memo);

    // A memo is used only if its total time equals the given text exactly; "1798" against "1799"
    // already yields none.
    EXPECT_EQ(TestResumeMemo::matching(TestResumeMemo::read(key), QStringLiteral("1799")), memo);
    EXPECT_EQ(TestResumeMemo::matching(TestResumeMemo::read(key), QStringLiteral("1798")), std::nullopt);
    EXPECT_EQ(TestResumeMemo::matching(std::nullopt, QStringLiteral("1799")), std::nullopt);

    // Unset members are written as null and not left out, so the stored shape stays the same.
    TestResumeMemo bare;
    bare.totalTime = QStringLiteral("60");
    bare.pattern = TestPattern::old;
    TestResumeMemo::write(key, bare);
    EXPECT_EQ(SharedPreferenceManager().getString(key),
              R"({"totalTime":"60","sectionId":null,"questionId":null,"language":null,"pattern":"old"})");
    EXPECT_EQ(TestResumeMemo::read(key), bare);

    TestResumeMemo::clear(key);
    // Clearing removes the key itself rather than storing an empty text.
    EXPECT_FALSE(SharedPreferenceManager().containsKey(key));
    EXPECT_EQ(TestResumeMemo::read(key), std::nullopt);
}

TEST_F(ResumeMemoTest, StoredTextsReadAsTheMemoOrNone)
{
    struct Case {
        const char *name;
        QString stored;
        std::optional<TestResumeMemo> expected;
    };
    // An unknown layout name costs only the layout, and the other members are still read. A
    // missing total time becomes "", not a failure. Text that is no JSON object gives no memo at
    // all.
    const QList<Case> cases = {
        {"both is never a memo's layout", R"({"totalTime":"5","pattern":"both"})",
         TestResumeMemo{"5", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"the launcher's word new is not a layout name", R"({"totalTime":"5","pattern":"new"})",
         TestResumeMemo{"5", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"numbers are taken as their text", R"({"totalTime":1799,"sectionId":7})",
         TestResumeMemo{"1799", "7", std::nullopt, std::nullopt, std::nullopt}},
        {"no total time is the empty text", R"({"language":"EN"})",
         TestResumeMemo{"", std::nullopt, std::nullopt, "EN", std::nullopt}},
        {"a list", "[]", std::nullopt},
        {"not JSON", "{totalTime", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SharedPreferenceManager().setString(QStringLiteral("testResume:u:t:"), c.stored);
        EXPECT_EQ(TestResumeMemo::read(QStringLiteral("testResume:u:t:")), c.expected);
        EXPECT_EQ(SharedPreferenceManager().getString(QStringLiteral("testResume:u:t:")), c.stored) << "reading writes nothing";
    }
    // A key that holds another kind of value is a store failure: none, and
    // the value is left as it was.
    SharedPreferenceManager().setBool(QStringLiteral("testResume:u:x:"), true);
    // The boolean sits under a memo key and reads as none without an exception reaching the
    // caller.
    EXPECT_EQ(TestResumeMemo::read(QStringLiteral("testResume:u:x:")), std::nullopt);
    EXPECT_TRUE(SharedPreferenceManager().getBool(QStringLiteral("testResume:u:x:")));
    // A memo written over it afterwards is read.
    TestResumeMemo fresh;
    fresh.totalTime = QStringLiteral("30");
    TestResumeMemo::write(QStringLiteral("testResume:u:x:"), fresh);
    EXPECT_EQ(TestResumeMemo::read(QStringLiteral("testResume:u:x:")), fresh);
}

TEST_F(ResumeMemoTest, TheLauncherFindsTheLayoutThatPaused)
{
    // The program's own hook, as the composition root installs it.
    TestLayoutLaunch::hooks().readResumeMemo = {};
    // The hook was emptied just before, so finding it set proves that this call installs it and
    // not an earlier test.
    app_entry::installTestEngine();
    ASSERT_TRUE(TestLayoutLaunch::hooks().readResumeMemo);
    const QString key = TestLayoutLaunch::resumeKey(QString("b1"), std::nullopt, std::nullopt, "t1", "mock", "u1");
    TestResumeMemo::write(key, TestResumeMemo{"10", std::nullopt, std::nullopt, std::nullopt, TestPattern::old});
    // The hook is asynchronous and hands over only the layout, not the whole memo; wait() drives
    // it to its result.
    EXPECT_EQ(test_env::wait(TestLayoutLaunch::hooks().readResumeMemo(key)), TestPattern::old);
    TestResumeMemo::clear(key);
    EXPECT_EQ(test_env::wait(TestLayoutLaunch::hooks().readResumeMemo(key)), std::nullopt);
}
