/*
 * Serves a small test with its answers and statistics from a loopback service, so that a real
 * TestSolutionScreenState can be driven against it. SetUp registers the routes, and open() then
 * creates a state, starts it and by default waits until loading has ended. From there step() moves
 * between questions, the lookup helpers reach into the state's two question models, and the
 * request and toast helpers show what the state caused outside itself. Tests steer the statistics
 * answers through two hashes that share one mutex with the handler.
 */
#pragma once

// A solution screen's state against the loopback service: a two-section
// test whose question ids contain one another, answers per attempt, and
// per-question statistics answered by a handler.
#include "test_solution/qstring_print.h"
#include "main/app_entry.h"
#include "network/network_fixture.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"
#include "view_model/test_solution_screen_state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <mutex>

namespace test_solution_fixture {

struct Question {
    QString id;
    // The right answer as sent to the client: an option number from 1 to 4, or the value itself
    // for a numerical question, such as "1.5".
    QString key;
    QString answerType; // "" single choice
    bool passage = false;
};

// Optional parts are left out rather than sent empty: without hindi there are no Hindi keys, and a
// missing passage or answer type adds no key either.
inline QJsonObject questionJson(const QString &sectionId, const Question &q, bool hindi)
{
    QJsonObject o{{"_id", q.id},
                  {"sec_id", sectionId},
                  {"topic_id", "topic-" + q.id},
                  {"question_en", "<p>Question " + q.id + "</p>"},
                  {"answer_en", q.key},
                  {"solution_en", "<p>Because " + q.id + "</p>"}};
    if (hindi) {
        o.insert("question_hi", QString::fromUtf8("<p>प्रश्न ") + q.id + "</p>");
        o.insert("solution_hi", QString::fromUtf8("<p>क्योंकि ") + q.id + "</p>");
    }
    if (q.passage) o.insert("comprehensive_en", "<p>Passage of " + q.id + "</p>");
    if (!q.answerType.isEmpty()) o.insert("answerType", q.answerType);
    // A numerical question has nothing to choose from, so q-2 goes out without option keys.
    if (q.answerType != QLatin1String("numerical"))
        for (int n = 1; n <= 4; ++n) {
            o.insert(QStringLiteral("option_en_%1").arg(n), QStringLiteral("<p>Option %1</p>").arg(n));
            if (hindi) o.insert(QStringLiteral("option_hi_%1").arg(n), QString::fromUtf8("<p>विकल्प %1</p>").arg(n));
        }
    return o;
}

inline QList<std::pair<QString, QList<Question>>> sampleSections()
{
    // q-1 is a prefix of q-11 and q-111, and q-2 of q-21 and q-22 in the other section, so a
    // search by substring instead of the whole id can pick the wrong question. The empty braces in
    // q-111 only fill the answer type, so that true reaches passage.
    return {{"s-1", {{"q-1", "2"}, {"q-11", "3"}, {"q-111", "1", {}, true}, {"q-2", "1.5", "numerical"}}},
            {"s-2", {{"q-21", "4"}, {"q-22", "1"}}}};
}

inline QJsonObject testJson(bool hindi = true,
                            const QList<std::pair<QString, QList<Question>>> &sections = sampleSections())
{
    QJsonArray data;
    int n = 0;
    for (const auto &[id, questions] : sections) {
        QJsonArray list;
        for (const Question &q : questions) list.append(questionJson(id, q, hindi));
        // The first section gets a readable name and later ones a single blank, a name that is not
        // empty yet shows nothing. is_bi_langual stays true even when hindi is false.
        data.append(QJsonObject{{"section_id", id},
                                {"section_name", ++n == 1 ? QStringLiteral("Reasoning") : QStringLiteral(" ")},
                                {"is_bi_langual", true},
                                {"section_time", 20},
                                {"all_questions", list}});
    }
    return QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", data}};
}

inline QJsonObject row(const QString &id, const QString &answer, int seconds, const QString &selection = {})
{
    return QJsonObject{{"q_id", id}, {"q_time", seconds}, {"q_ans", answer}, {"question_selection", selection}};
}

// Attempt 2: q-1 right, q-11 wrong, q-111 skipped, q-2 right; q-21 right, q-22 wrong.
// Attempt 1: q-1 wrong, everything else unanswered.
inline QJsonObject answersJson(int attempt)
{
    // Here s-2 carries no answer lists at all and the other questions of s-1 are not mentioned, so
    // the reader meets absent keys as well as absent rows.
    if (attempt == 1)
        return QJsonObject{{"state", 200},
                           {"data", QJsonArray{QJsonObject{{"section_id", "s-1"},
                                                           {"ansData", QJsonArray{row("q-1", "3", 40)}},
                                                           {"incorrect_ids", QJsonArray{"q-1"}}},
                                               QJsonObject{{"section_id", "s-2"}}}}};
    // Any attempt other than 1 gets these answers. The id lists follow from the keys in
    // sampleSections(): q-11 has key 3 and answer 1, q-22 has key 1 and answer 3. Changing a key
    // there means changing these lists too.
    return QJsonObject{
        {"state", 200},
        {"data",
         QJsonArray{QJsonObject{{"section_id", "s-1"},
                                {"section_name", "Reasoning (answers)"},
                                {"ansData", QJsonArray{row("q-1", "2", 95), row("q-11", "1", 30, "is_marked_and_answered"),
                                                       row("q-2", "1.5", 12)}},
                                {"notAnsData", QJsonArray{QJsonObject{{"q_id", "q-111"}, {"is_skip", "1"}}}},
                                {"correct_ids", QJsonArray{"q-1", "q-2"}},
                                {"incorrect_ids", QJsonArray{"q-11"}},
                                {"attempted", 3}},
                    QJsonObject{{"section_id", "2"},
                                {"ansData", QJsonArray{row("q-21", "4", 20), row("q-22", "3", 25)}},
                                {"correct_ids", QJsonArray{"q-21"}},
                                {"incorrect_ids", QJsonArray{"q-22"}},
                                {"attempted", 2}}}}};
}

class SolutionTest : public network_test::NetworkTest {
protected:
    using Reply = fake_api::Reply;
    static constexpr const char *testId = "t-1";
    QObject toastHost;
    // Statistics answers wait this long (ms); per question id.
    std::mutex statsMutex;
    // The handler reads this and savedOnService under statsMutex, so a test that changes them
    // while requests may be running must hold it too. An id without an entry means no delay and
    // not saved.
    QHash<QString, int> statsDelay;
    QHash<QString, bool> savedOnService;

    // The base class goes first because the routes are added to the service it provides. The toast
    // controller is a singleton, so leftovers of an earlier test are cleared before this host is
    // attached.
    void SetUp() override
    {
        NetworkTest::SetUp();
        app_entry::installTestEngine();
        TestSeriesViewModel::getInstance().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        serveAttempts(2);
        service.on("GET", QStringLiteral("/api/series/solution-questionsmob/t-1"), Reply::json(testJson()));
        for (int attempt : {1, 2})
            service.on("GET", QStringLiteral("/api/user-test/user-solution-new/u-1/t-1/%1").arg(attempt),
                       Reply::json(answersJson(attempt)));
        service.on("GET", QStringLiteral("/api/user-test/question-stats/*"), [this](const fake_api::RecordedRequest &r) {
            // .../question-stats/<test>/<section>/<question>/<user>
            const QStringList parts = r.path.split(QLatin1Char('/'));
            // The question is the last segment but one. For
            // /api/user-test/question-stats/t-1/s-1/q-11/u-1 the split gives 8 parts, the first
            // one empty, and index 6 is q-11.
            const QString id = parts.value(parts.size() - 2);
            int delay = 0;
            bool saved = false;
            {
                std::lock_guard lock(statsMutex);
                delay = statsDelay.value(id);
                saved = savedOnService.value(id);
            }
            // The average comes as a string for q-1 and as a number for the others, so both JSON
            // types pass through the parsing.
            Reply reply = Reply::json(QJsonObject{
                {"state", 200},
                {"data", QJsonObject{{"qid", id}, {"avg", id == "q-1" ? QJsonValue("45.6") : QJsonValue(61.2)},
                                     {"avgTime", 0.75}, {"is_saved", saved}}}});
            // Unequal delays let a test have the answer for an earlier question arrive after that
            // for a later one.
            if (delay > 0) reply.after(std::chrono::milliseconds(delay));
            return reply;
        });
        // Both save replies are fixed and leave savedOnService alone; a test that wants later
        // statistics to report the change must set it there. The text is under message in one and
        // msg in the other.
        service.on("POST", "/api/saved-questions", Reply::json(QJsonObject{{"state", 200}, {"message", "saved"}}));
        service.on("POST", "/api/saved-questions/unsave", Reply::json(QJsonObject{{"state", 200}, {"msg", "removed"}}));
    }

    void TearDown() override
    {
        // The controller outlives this fixture, so it must let go of toastHost before that member
        // is destroyed.
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }

    // Changes only the reported number; SetUp registers answers for attempts 1 and 2 whatever the
    // count.
    void serveAttempts(int count)
    {
        service.on("GET", "/api/user-test/get-user-series-attempted-count/u-1/t-1",
                   Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"attempted_count", count}}));
    }

    // A started state whose pager follows every move at once, as the
    // screen's pager does once it settles.
    std::unique_ptr<TestSolutionScreenState> open(bool exam, bool isTestGenerator = false, bool wait = true)
    {
        auto state = std::make_unique<TestSolutionScreenState>();
        state->setProperty("testId", QString::fromLatin1(testId));
        state->setProperty("examLayout", exam);
        state->setProperty("isTestGenerator", isTestGenerator);
        TestSolutionScreenState *raw = state.get();
        // Connected before start() so that a move requested while loading is followed too. The
        // lambda holds the raw pointer because the unique_ptr is moved out to the caller, and the
        // connection ends with the state.
        QObject::connect(raw, &TestSolutionScreenState::pagerMoveRequested, raw,
                         [raw](int index, int) { raw->onPageShown(index); });
        state->start();
        if (wait) waitLoaded(*state);
        return state;
    }

    static void waitLoaded(TestSolutionScreenState &state)
    {
        // A timeout is recorded as a failure but does not stop the test, so later lines may still
        // run on a state that is loading.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.isLoading(); }, 20000));
    }

    // The step runs 10 ms after the press.
    static void step(TestSolutionScreenState &state, int direction)
    {
        // The spy must exist before the press, or an early signal would be missed. Use this only
        // where a move is due: without one it waits the full 20 seconds and fails.
        QSignalSpy moved(&state, &TestSolutionScreenState::pagerMoveRequested);
        state.onTapPreviousNext(direction);
        EXPECT_TRUE(QTest::qWaitFor([&] { return moved.count() > 0; }, 20000));
    }

    // The index counts within the section, not across the test. The reference points into the
    // state's own model, so it must not be used after the state is gone.
    static AllQuestionMongo &shown(const TestSolutionScreenState &state, int section, int index)
    {
        return *state.questionModel()->dataList.at(section)->questionList.at(index);
    }
    // The same lookup in the full model rather than the one being shown, so the same indexes may
    // name another question when the two differ.
    static AllQuestionMongo &complete(const TestSolutionScreenState &state, int section, int index)
    {
        return *state.fullQuestionModel()->dataList.at(section)->questionList.at(index);
    }
    static AllQuestionMongo &byId(const TestSolutionScreenState &state, const QString &id)
    {
        for (const SectionPtr &s : state.fullQuestionModel()->dataList)
            for (const QuestionPtr &q : s->questionList)
                if (q->id == id) return *q;
        // Throwing makes a mistyped id fail the test at once, as there is no question to return a
        // reference to.
        throw std::logic_error("no such question");
    }

    int statsRequests(const QString &questionId) const
    {
        int n = 0;
        // The slashes on both sides make the id match as a whole segment: /q-1/ is not found in a
        // path that holds /q-11/.
        for (const auto &r : service.requests())
            if (r.path.contains(QStringLiteral("/question-stats/")) && r.path.contains(QLatin1Char('/') + questionId + QLatin1Char('/'))) ++n;
        return n;
    }

    static QString lastToast()
    {
        // An empty result can mean that there is no toast or that the last one has no text;
        // toasts() tells the two apart.
        const auto &entries = ToastController::instance().entries();
        return entries.isEmpty() ? QString() : entries.last().message;
    }
    static QStringList toasts()
    {
        QStringList out;
        for (const auto &e : ToastController::instance().entries()) out << e.message;
        return out;
    }
};

} // namespace test_solution_fixture
