// The challenge quiz's state holder against the challenge host on the
// loopback service: the paper that loads or leaves a way out, the clock on
// the wall, what the submission carries, and that only the service's
// "saved" counts, with Retry resending the very same body.
#include "network/network_fixture.h"
#include "core/router/app_router.h"
#include "persistence/shared_preference_manager.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "screens/challenge_screen/quiz_challenge_state.h"
#include "utils/json/json_reader.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace quiz_challenge_state_test {

using Reply = fake_api::Reply;
using Phase = QuizChallengeState::Phase;

// The last segment is the series id make() passes by default, so this path and that default must
// change together.
const QString paperPath = QStringLiteral("/api/series/questionsmob/cs-1");
const QString savePath = QStringLiteral("/api/user-test/save");

// Builds one multiple choice question in both languages. The option ids carry the language as well
// as the number: for question "a" the second option is "a-en-2" in English and "a-hi-2" in Hindi,
// which lets a test see whose id was submitted.
QJsonObject question(const QString &id)
{
    QJsonObject q{{"qid", id}, {"topic_id", "t-" + id}, {"answerType", "MCQ"}, {"question_en", "<p>Q " + id + "</p>"},
                  {"question_hi", "<p>प्र " + id + "</p>"}, {"answer_en", "2"}};
    // The keys count options from 1 while chooseOption() counts from 0, so index 1 is the option
    // sent as "2".
    for (int i = 1; i <= 4; ++i) {
        q.insert(QStringLiteral("option_en_%1").arg(i), QStringLiteral("<p>E%1</p>").arg(i));
        q.insert(QStringLiteral("option_hi_%1").arg(i), QStringLiteral("<p>H%1</p>").arg(i));
        q.insert(QStringLiteral("q%1_en").arg(i), QStringLiteral("%1-en-%2").arg(id).arg(i));
        q.insert(QStringLiteral("q%1_hi").arg(i), QStringLiteral("%1-hi-%2").arg(id).arg(i));
    }
    return q;
}

// The time is a JSON value rather than a number so that a case can pass "ten" or 0. The default of
// 10 is in minutes. Two sections of 10 still make a quiz of 600 seconds, as the clock test
// expects, so the times are not added up.
QJsonObject section(const QString &id, const QString &name, const QStringList &questions, const QJsonValue &time = 10)
{
    QJsonArray list;
    for (const QString &q : questions) list.append(question(q));
    return QJsonObject{{"section_id", id}, {"section_name", name}, {"series_time", time}, {"all_questions", list}};
}

// Puts the sections in the service's success envelope. An empty list is allowed and gives a paper
// that loads but cannot be played.
QJsonObject paper(const QJsonArray &sections) { return QJsonObject{{"state", 200}, {"data", sections}}; }

// Each test scripts its replies, calls make() for a started holder, waits with reach() and then
// reads the holder or the recorded request. Replies that differ from the defaults have to be set
// before make(), because start() is what sets the load going. Quiz time comes from the manual
// clock, so ten minutes pass in one call.
class QuizChallengeStateTest : public network_test::NetworkTest {
protected:
    // The default paper holds a and b in s1 and c in s2. Tests that script no paper of their own
    // count on these three questions in this order.
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        otherHost.on("GET", paperPath, Reply::json(paper({section("s1", "Quant", {"a", "b"}), section("s2", "Reasoning", {"c"})})));
        otherHost.on("POST", savePath, Reply::json(QJsonObject{{"state", 200}, {"msg", "saved"}}));
    }
    // The holder goes first, so the resumed event below cannot reach it and it is gone before the
    // base takes the network down. The event itself is needed because AppLifecycle is shared by
    // the whole process: a test that stops between paused and resumed would otherwise leave the
    // next one in a paused app.
    void TearDown() override
    {
        holder.reset();
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
        NetworkTest::TearDown();
    }
    // The returned reference points into the holder member and dangles after the next make() or
    // holder.reset(). The first user of the room is the one who submits: "u-1" comes back as
    // user_id in the body.
    QuizChallengeState &make(const QString &seriesId = QStringLiteral("cs-1"))
    {
        holder = std::make_unique<QuizChallengeState>();
        // Clock, sound and room are all in place before start(), since the load takes the paper's
        // address from the room's series id and the countdown runs on this clock.
        holder->setClock(&manual);
        holder->setInitialSfx(false);
        holder->setRoomModel(std::make_shared<const ChallengeRoomModel>(ChallengeRoomModel{
            .roomId = "room-1", .seriesId = seriesId, .user1Data = {.userId = "u-1", .firstName = "Asha"},
            .user2Data = {.userId = "u-2", .firstName = "Ravi"}}));
        holder->start();
        return *holder;
    }
    // Runs the event loop until the phase is seen or ten seconds are over, and gives false on a
    // timeout, so callers assert on it. It samples the phase, so wait only for one that lasts.
    bool reach(Phase phase) { return QTest::qWaitFor([&] { return holder->phase() == phase; }, 10000); }
    // Needs at least one recorded submission, because last() on an empty list is not allowed; call
    // it after the phase has reached Saved.
    QJsonObject lastBody() const { return otherHost.requestsTo(savePath).last().json(); }
    // A fixed instant in UTC, so no result depends on the day or the zone of the machine. Tests
    // use advance() for time spent in the quiz and setNow() for time away from the app.
    ManualClock manual{QDateTime(QDate(2025, 1, 10), QTime(12, 0), Qt::UTC)};
    // Declared after the clock because members are destroyed in reverse order: the holder was
    // given a pointer to the clock and has to go before it.
    std::unique_ptr<QuizChallengeState> holder;
};

// The label follows from what comes after the current question: another in the section gives "Save
// & next", a further section "Next section", nothing "Submit". In the second half the walk is a,
// b, c, with the labels read at b and c.
TEST_F(QuizChallengeStateTest, OneOrTwoSectionsShapeTheHeaderAndTheMainButton)
{
    otherHost.on("GET", paperPath, Reply::json(paper({section("s1", "Quant", {"a", "b"})})));
    auto &quiz = make();
    ASSERT_TRUE(reach(Phase::Answering));
    EXPECT_EQ(quiz.subtitle(), "1v1 challenge");
    EXPECT_EQ(quiz.sectionNames().size(), 1);
    EXPECT_EQ(quiz.mainLabel(), "Save & next");
    quiz.next();
    EXPECT_EQ(quiz.mainLabel(), "Submit");
    // Destroys the first holder before the second is built; make() alone would build the new one
    // while the old one still lives. The quiz reference is dead from here on.
    holder.reset();

    otherHost.on("GET", paperPath, Reply::json(paper({section("s1", "Quant", {"a", "b"}), section("s2", "Reasoning", {"c"})})));
    auto &two = make();
    ASSERT_TRUE(reach(Phase::Answering));
    EXPECT_EQ(two.subtitle(), "Quant");
    two.next();
    EXPECT_EQ(two.mainLabel(), "Next section");
    two.next();
    EXPECT_EQ(two.subtitle(), "Reasoning");
    EXPECT_EQ(two.mainLabel(), "Submit");
    // A swipe never submits; the main button does, once.
    two.swipe(-900);
    EXPECT_EQ(two.phase(), Phase::Answering);
    // A positive swipe goes back. From c it lands on b, the last question of the section before,
    // hence index 1 and not 0.
    two.swipe(900);
    EXPECT_EQ(two.sectionIndex(), 0);
    EXPECT_EQ(two.questionIndex(), 1);
}

// Sections s2 and s4 are empty, so the playable walk is a in s1, then c in s3.
TEST_F(QuizChallengeStateTest, ASectionWithoutQuestionsIsPassedOverNotATrap)
{
    otherHost.on("GET", paperPath, Reply::json(paper({section("s1", "Quant", {"a"}), section("s2", "Empty", {}),
                                                      section("s3", "Reasoning", {"c"}), section("s4", "Empty too", {})})));
    auto &quiz = make();
    ASSERT_TRUE(reach(Phase::Answering));
    EXPECT_EQ(quiz.mainLabel(), "Next section");
    quiz.next();
    // The index counts the sections of the paper, empty ones included, so the step goes from 0 to
    // 2.
    EXPECT_EQ(quiz.sectionIndex(), 2);
    // An empty section still follows, but with no question left to reach this is the end.
    EXPECT_EQ(quiz.mainLabel(), "Submit");
    quiz.previous();
    EXPECT_EQ(quiz.sectionIndex(), 0);
    // Back on a, the first call moves to c again and the second submits.
    quiz.next();
    quiz.next();
    ASSERT_TRUE(reach(Phase::Saved));
}

// Each case fails the first load in its own way and then recovers on the same holder, which shows
// that a failure leaves nothing behind that blocks a later load. A refusal shows the service's own
// message; a section name that is a number falls back to the general text.
TEST_F(QuizChallengeStateTest, APaperThatCannotBePlayedShowsAnErrorAndTryAgainLoadsIt)
{
    const struct {
        const char *name;
        Reply reply;
        QString error;
    } cases[] = {
        {"refused", Reply::status(500, QJsonObject{{"message", "Paper unavailable"}}), "Paper unavailable"},
        {"no section", Reply::json(paper({})), "This challenge has no questions."},
        {"no question", Reply::json(paper({section("s1", "Quant", {})})), "This challenge has no questions."},
        {"minutes not whole", Reply::json(paper({section("s1", "Quant", {"a"}, "ten")})), "This challenge has no valid time."},
        {"zero minutes", Reply::json(paper({section("s1", "Quant", {"a"}, 0)})), "This challenge has no valid time."},
        {"wrong kind", Reply::json(QJsonObject{{"data", QJsonArray{QJsonObject{{"section_name", 4}}}}}),
         "Something went wrong try again later"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        otherHost.on("GET", paperPath, c.reply);
        auto &quiz = make();
        ASSERT_TRUE(reach(Phase::LoadFailed));
        EXPECT_EQ(quiz.loadError(), c.error);
        // The good paper has to be in place before the retry asks for it. The full 10:00
        // afterwards shows the countdown begins with the paper that loaded, not with the failed
        // try.
        otherHost.on("GET", paperPath, Reply::json(paper({section("s1", "Quant", {"a"})})));
        quiz.retryLoad();
        ASSERT_TRUE(reach(Phase::Answering));
        EXPECT_EQ(quiz.timeText(), "10:00");
        holder.reset();
    }
}

// The room arrives over the socket: a paper id that reads as a path stays
// one segment of the paper's address and reaches nothing else on the host.
TEST_F(QuizChallengeStateTest, ARoomsPaperIdStaysOneSegmentOfTheAddress)
{
    // Resolved as a relative path, this id would climb from /api/series/questionsmob/ to /api/ and
    // end at /api/user-test/save, which is the very address submissions go to.
    make(QStringLiteral("../../user-test/save"));
    // A request has to be seen first, or the checks below would pass over an empty list without
    // proving anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !otherHost.requests().isEmpty(); }, 20000));
    ASSERT_TRUE(reach(Phase::LoadFailed));
    EXPECT_TRUE(otherHost.requestsTo(savePath).isEmpty());
    for (const auto &request : otherHost.requests())
        EXPECT_TRUE(request.path.startsWith("/api/series/questionsmob/")) << request.path.toStdString();
}

TEST_F(QuizChallengeStateTest, TheClockRunsOnTheWallAndTurnsRedFromOneMinute)
{
    auto &quiz = make();
    ASSERT_TRUE(reach(Phase::Answering));
    EXPECT_EQ(quiz.totalSeconds(), 600);
    EXPECT_EQ(quiz.timeText(), "10:00");
    // 539 seconds pass, so 61 are left: the last value that is not yet urgent. One second more
    // leaves 60, and the limit itself counts as urgent.
    manual.advance((600 - 61) * 1000);
    EXPECT_EQ(quiz.timeText(), "01:01");
    EXPECT_FALSE(quiz.urgent());
    manual.advance(1000);
    EXPECT_EQ(quiz.timeText(), "01:00");
    EXPECT_TRUE(quiz.urgent());
    // 59.5 seconds are left and are rounded up to 60, so the display does not drop to 00:59 until
    // a whole second is gone.
    manual.advance(500);
    EXPECT_EQ(quiz.timeText(), "01:00") << "a started second counts whole";
    EXPECT_EQ(quiz.timeSpoken(), "Time left 1 minutes 0 seconds");
    EXPECT_EQ(QuizChallengeState::clockText(125), "02:05");
    // Minutes do not roll over into hours: 7200 / 60 is shown as 120.
    EXPECT_EQ(QuizChallengeState::clockText(7200), "120:00");
}

TEST_F(QuizChallengeStateTest, TheCountdownEndingSubmitsOnceWithNoTimeLeft)
{
    auto &quiz = make();
    ASSERT_TRUE(reach(Phase::Answering));
    quiz.chooseOption(0);
    // No submit call is made here; the clock reaching the end has to do it.
    manual.advance(600 * 1000);
    ASSERT_TRUE(reach(Phase::Saved));
    // Both are refused at once: a second save would have begun by now.
    quiz.submitQuiz();
    quiz.next();
    EXPECT_EQ(quiz.phase(), Phase::Saved);
    ASSERT_EQ(otherHost.requestsTo(savePath).size(), 1);
    // The time left goes out as a string under totalTime, while the time spent and the total are
    // numbers. Question a was on screen throughout, so all 600 seconds are its own.
    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("totalTime").toString(), "0");
    EXPECT_EQ(body.value("time_spent").toInt(), 600);
    EXPECT_EQ(body.value("test_total_time").toInt(), 600);
    EXPECT_EQ(body.value("allAnswerData").toArray().first().toObject().value("q_time").toInt(), 600);
}

TEST_F(QuizChallengeStateTest, ReturningAfterTheEndSubmitsAndBeforeItGoesOn)
{
    auto &quiz = make();
    ASSERT_TRUE(reach(Phase::Answering));
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    // Away for four minutes: the time left follows the wall clock.
    manual.setNow(manual.now().addSecs(240));
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    EXPECT_EQ(quiz.phase(), Phase::Answering);
    EXPECT_EQ(quiz.timeText(), "06:00");
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    // Now 640 seconds have passed, 40 beyond the end. The time of question a is cut at 600, and as
    // no option was chosen it is found among the unanswered rows.
    manual.setNow(manual.now().addSecs(400));
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    ASSERT_TRUE(reach(Phase::Saved));
    EXPECT_EQ(otherHost.requestsTo(savePath).size(), 1);
    EXPECT_EQ(lastBody().value("allNotAnswerData").toArray().first().toObject().value("q_time").toInt(), 600)
        << "time after the end is no question's";
}

// The walk is a for 7.4 s, b for 3 s, a again for 2 s, then c, where next() submits. The pick is
// made in Hindi and the language is switched back before the submission.
TEST_F(QuizChallengeStateTest, AHindiPickSubmittedInEnglishSendsTheEnglishId)
{
    auto &quiz = make();
    ASSERT_TRUE(reach(Phase::Answering));
    // The quiz opens in English, so the first toggle leads to Hindi.
    quiz.toggleLanguage();
    EXPECT_EQ(quiz.optionHtml().first(), "<p>H1</p>");
    quiz.chooseOption(1);
    manual.advance(7400);
    quiz.toggleLanguage();
    quiz.next();
    manual.advance(3000);
    quiz.previous();
    manual.advance(2000);
    // Section and question are both counted from 0, so this is c, the last question of the paper.
    quiz.jumpToQuestion(1, 0);
    quiz.next();
    ASSERT_TRUE(reach(Phase::Saved));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("user_id").toString(), "u-1");
    EXPECT_EQ(body.value("seriesId").toString(), "cs-1");
    EXPECT_EQ(body.value("challenge_room_id").toString(), "room-1");
    EXPECT_EQ(body.value("customer_id").toInt(), 781);
    EXPECT_EQ(body.value("totalQuestions").toInt(), 3);
    EXPECT_EQ(body.value("allSections").toArray(), (QJsonArray{"Quant", "Reasoning"}));
    const QJsonArray answered = body.value("allAnswerData").toArray();
    ASSERT_EQ(answered.size(), 1);
    const QJsonObject row = answered.first().toObject();
    EXPECT_EQ(row.value("q_id").toString(), "a");
    // Index 1 was chosen and is sent as option number 2, with the English id "a-en-2" and not
    // "a-hi-2".
    EXPECT_EQ(row.value("q_ans").toString(), "2");
    EXPECT_EQ(row.value("unique_id").toString(), "a-en-2");
    EXPECT_EQ(row.value("sec_id").toString(), "s1");
    EXPECT_EQ(row.value("answer_type").toString(), "MCQ");
    EXPECT_EQ(row.value("q_time").toInt(), 9) << "7.4 s and 2 s, each visit's fraction dropped";
    // The unanswered rows keep the order of the paper, b and then c, so the second belongs to s2.
    // Their answer "0" cannot be mistaken for an option, as those are numbered from 1.
    const QJsonArray open = body.value("allNotAnswerData").toArray();
    ASSERT_EQ(open.size(), 2);
    for (const QJsonValue &v : open) {
        EXPECT_EQ(v.toObject().value("q_ans").toString(), "0");
        EXPECT_EQ(v.toObject().value("unique_id").toString(), "");
    }
    EXPECT_EQ(open.at(1).toObject().value("sec_id").toString(), "s2");
    // The keys go in the order the service reads them.
    const QByteArray raw = otherHost.requestsTo(savePath).last().body;
    // The raw bytes are compared because a parsed QJsonObject sorts its keys and would hide the
    // order they were sent in.
    EXPECT_LT(raw.indexOf("\"user_id\""), raw.indexOf("\"totalTime\""));
    EXPECT_LT(raw.indexOf("\"allNotAnswerData\""), raw.indexOf("\"customer_id\""));
}

// A submission can fail by HTTP status, by a state in the envelope of a successful reply, or by a
// body that is only null. All three have to end in the same failed phase.
TEST_F(QuizChallengeStateTest, ARefusedSubmissionFailsAndRetrySendsTheSameBody)
{
    const struct {
        const char *name;
        Reply refusal;
    } cases[] = {
        {"server error", Reply::status(500)},
        {"refused in the envelope", Reply::json(QJsonObject{{"state", 400}, {"msg", "Room closed"}})},
        {"no envelope", Reply::json(QJsonValue())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one host, so without this the count of two requests would include those
        // of the case before.
        otherHost.clearRecords();
        // The first save gets the refusal and the second is accepted. The accepting reply has no
        // msg, so state 200 alone is enough.
        otherHost.onSequence("POST", savePath, {c.refusal, Reply::json(QJsonObject{{"state", 200}})});
        auto &quiz = make();
        ASSERT_TRUE(reach(Phase::Answering));
        quiz.chooseOption(2);
        quiz.finishEarly();
        ASSERT_TRUE(reach(Phase::SubmitFailed));
        // Half a minute and another choice come between the two sends. If Retry built the body
        // anew, the times would differ and the answer would be "1" instead of "3".
        manual.advance(30000);
        quiz.chooseOption(0); // nothing changes after the submission
        quiz.retrySubmission();
        ASSERT_TRUE(reach(Phase::Saved));
        const auto sent = otherHost.requestsTo(savePath);
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent.at(0).body, sent.at(1).body);
        EXPECT_EQ(sent.at(1).json().value("allAnswerData").toArray().first().toObject().value("q_ans").toString(), "3");
        holder.reset();
    }
}

TEST_F(QuizChallengeStateTest, TheSoundSettingIsStored)
{
    // Stored as off beforehand, so the true read after the first toggle can only come from that
    // toggle. make() starts the holder with the sound off to match. Each read uses a new manager,
    // so it sees what was stored and not a value kept in the holder.
    SharedPreferenceManager().setBool(ChallengeSounds::preferenceKey, false);
    auto &quiz = make();
    ASSERT_TRUE(reach(Phase::Answering));
    quiz.toggleSfx();
    EXPECT_TRUE(SharedPreferenceManager().getBool(ChallengeSounds::preferenceKey));
    quiz.toggleSfx();
    EXPECT_FALSE(SharedPreferenceManager().getBool(ChallengeSounds::preferenceKey));
}

} // namespace quiz_challenge_state_test
