// The AI test generator against the loopback service: the picks that reach
// the generate request and the launcher, the disabled exams, the answers
// that start no test, and a sections answer that comes too late.
#include "screens/practice_hub/ai_test_view_state.h"

#include "practice_hub_fixture.h"
#include "support/asked_so_far.h"
#include "support/held_replies.h"

#include <QJsonArray>

namespace ai_test_state_test {

using namespace practice_hub_test;

// Each test gets a fresh view state on top of the fixture's loopback service. The helpers take it
// through the steps in the order a user would, waiting for the service's answers.
class AiTestState : public PracticeHubTest {
protected:
    std::unique_ptr<AiTestViewState> state = std::make_unique<AiTestViewState>();

    // The view state goes before the base is torn down. Left to its destructor, it would outlive
    // the base's TearDown and could still use what that has taken apart.
    void TearDown() override
    {
        state.reset();
        PracticeHubTest::TearDown();
    }
    // Completing the component starts the load of the exams. The wait ends on a failed load too,
    // so callers check the outcome themselves. A failed assertion returns from this helper only,
    // which is why calls are wrapped in ASSERT_NO_FATAL_FAILURE.
    void open()
    {
        state->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->categoriesLoading(); }, 8000));
    }
    // An empty kind means that the sections have nothing to report in place of the list. A failed
    // load has the kind "error", so this would wait out its 8 seconds and return false.
    bool sectionsShown()
    {
        return QTest::qWaitFor([&] { return state->sectionsState().value("kind").toString().isEmpty(); }, 8000);
    }
    // A full test needs no subject or chapter, so generating is offered as soon as the sections
    // are there.
    void pickFullTestOf(const QString &exam)
    {
        state->selectExam(exam);
        state->selectType(AiTestViewState::full);
        ASSERT_TRUE(sectionsShown());
        ASSERT_TRUE(state->generateShown());
    }
};

TEST_F(AiTestState, AChapterTestIsGeneratedFromThePicksOfEverySubjectAndStartedAsAnAiTest)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(state->examGroups().size(), 3);
    EXPECT_TRUE(state->showExamPicker()) << "three exam groups";
    state->selectExam("ssc-cgl");
    // The sections are requested as soon as an exam is picked, before the type of test is known.
    ASSERT_TRUE(sectionsShown());
    for (const QVariant &group : state->examGroups())
        EXPECT_FALSE(group.toMap().value("open").toBool()) << "picking an exam folds every group";
    EXPECT_EQ(state->examGroups().first().toMap().value("pickedName").toString(), "SSC CGL");
    EXPECT_EQ(service.requestsTo("/api/ai-test/sections").last().query.queryItemValue("categoryId"), "ssc-cgl");

    state->selectType(AiTestViewState::chapter);
    EXPECT_EQ(state->subjectButtons().size(), 3) << "a subject without chapters is not offered";
    // The chosen subject decides which chapters are on view, but toggled chapters are kept per
    // subject. Two from the first and one from the second make the three counted below.
    state->selectSubject("sec-quant");
    state->toggleChapter("ch-time-work");
    state->toggleChapter("ch-percentage");
    state->selectSubject("sec-ga");
    state->toggleChapter("ch-polity");
    EXPECT_EQ(state->pickedChapterCount(), 3) << "picks of another subject stay";
    EXPECT_TRUE(state->ready());
    EXPECT_EQ(state->readyNumber(), 5);

    EXPECT_EQ(state->questionCount(), 20);
    EXPECT_EQ(state->minutes(), 20);
    // A new question count sets the minutes to the same number, here from 20 to 40, and offers
    // half, equal and double that. The minutes are therefore picked after the count; the other way
    // round, the choice of 80 would be overwritten.
    state->setQuestionCount(40);
    EXPECT_EQ(state->minutes(), 40);
    EXPECT_EQ(state->minuteOptions(), (QList<int>{20, 40, 80}));
    state->setMinutes(80);
    EXPECT_EQ(state->minutes(), 80);

    // The second call comes while the first is still running and must be ignored, which the
    // request count below confirms.
    state->generate();
    state->generate();
    EXPECT_TRUE(state->generating());
    EXPECT_EQ(state->generateLabel(), "Generating your test…");
    ASSERT_TRUE(QTest::qWaitFor([] { return topPage() == "GeneralInstructionsScreen"; }, 8000));
    EXPECT_EQ(requests("/api/ai-test/generate"), 1) << "one generation at a time";
    // The whole body is compared, so an extra key would fail as well. Chapters are grouped under
    // their subject, and both subjects and chapters stand in the order they were picked, which
    // matters because JSON arrays compare by position.
    EXPECT_EQ(service.requestsTo("/api/ai-test/generate").last().json(),
              (QJsonObject{{"categoryId", "ssc-cgl"},
                           {"userId", "u-1"},
                           {"selections", QJsonArray{QJsonObject{{"sectionId", "sec-quant"},
                                                                 {"chapterIds", QJsonArray{"ch-time-work", "ch-percentage"}}},
                                                     QJsonObject{{"sectionId", "sec-ga"}, {"chapterIds", QJsonArray{"ch-polity"}}}}},
                           {"questionCount", 40},
                           {"minutes", 80}}));
    const QVariantMap launched = topProperties();
    EXPECT_EQ(launched.value("testId").toString(), "ai-ssc-cgl-quant-01");
    EXPECT_EQ(launched.value("testType").toString(), "ai-test");
    EXPECT_TRUE(launched.value("isTestGenerator").toBool());
    // The exam id goes into the generate request but not to the launcher, which gets an empty
    // string for it.
    EXPECT_EQ(launched.value("categoryId"), QVariant(QString()));
    EXPECT_FALSE(state->generating());
}

// A sectional test sends its subject with an empty list of chapters, and a full test sends no
// selections. Picking the current kind again is a no-op; without that, a second tap would lose the
// subject.
TEST_F(AiTestState, TheKindOfTestDecidesTheSelectionsAndAChangeOfKindClearsThePicks)
{
    ASSERT_NO_FATAL_FAILURE(open());
    state->selectExam("ibps-po");
    state->selectType(AiTestViewState::sectional);
    ASSERT_TRUE(sectionsShown());
    EXPECT_FALSE(state->ready());
    state->selectSubject("sec-english");
    EXPECT_EQ(state->selections(),
              (QJsonArray{QJsonObject{{"sectionId", "sec-english"}, {"chapterIds", QJsonArray{}}}}));
    state->selectType(AiTestViewState::sectional);
    EXPECT_EQ(state->pickedSectionName(), "English Comprehension") << "the same kind again changes nothing";
    state->selectType(AiTestViewState::full);
    EXPECT_EQ(state->pickedSectionName(), "");
    EXPECT_TRUE(state->selections().isEmpty());
    // The number depends on the kind: 3 for a full test, against 5 for the chapter test above.
    EXPECT_EQ(state->readyNumber(), 3);
    state->generate();
    ASSERT_TRUE(QTest::qWaitFor([] { return topPage() == "GeneralInstructionsScreen"; }, 8000));
    const QJsonObject body = service.requestsTo("/api/ai-test/generate").last().json();
    EXPECT_FALSE(body.contains("questionCount")) << "count and time go with chapter tests only";
    EXPECT_FALSE(body.contains("minutes"));
}

// An answer without a series id can't be started. With an id but no total of questions, it counts
// as empty if it names requested questions or minutes, and the user is told so. With neither
// figure there is no sign of an empty test, so it starts. A refusal shows the service's own
// message.
TEST_F(AiTestState, AnswersThatStartNoTestSaySo)
{
    const struct {
        const char *name;
        Reply reply;
        QString toast; // empty: the test starts
    } cases[] = {
        {"no series id", Reply::json(QJsonObject{{"state", 201}, {"data", QJsonObject{{"totalQuestions", 5}}}}),
         "Could not generate the test."},
        {"no questions for a count",
         Reply::json(QJsonObject{{"state", 201}, {"data", QJsonObject{{"seriesId", "ai-x"}, {"requestedQuestions", 20}}}}),
         "No questions could be found for this test. Try another exam or test type."},
        {"no questions, minutes given",
         Reply::json(QJsonObject{{"state", 201}, {"data", QJsonObject{{"seriesId", "ai-x"}, {"minutes", 20}}}}),
         "No questions could be found for this test. Try another exam or test type."},
        {"refused", Reply::json(QJsonObject{{"state", 400}, {"message", "Pick fewer chapters"}}), "Pick fewer chapters"},
        {"no count, no minutes", Reply::json(QJsonObject{{"state", 201}, {"data", QJsonObject{{"seriesId", "ai-x"}, {"pattern", "old"}}}}),
         ""},
    };
    // The exam and type are picked once for all cases, so this also relies on the picks surviving
    // each answer, whether a test starts or not.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(pickFullTestOf("ssc-cgl"));
    for (const auto &c : cases) {
        // The router and the toast are shared across the cases. Without the reset, a page or
        // message left by one case could satisfy the next.
        appRouter().resetForTest();
        ToastController::instance().reset();
        service.on("POST", "/api/ai-test/generate", c.reply);
        // The request count keeps growing through the loop, so each case waits for it to rise
        // above this value. Waiting for generating() to be false alone would also succeed if
        // nothing had been sent.
        const int before = requests("/api/ai-test/generate");
        state->generate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/ai-test/generate") > before && !state->generating(); }, 8000))
            << c.name;
        ASSERT_TRUE(fake_api::askedSoFar(service));
        if (c.toast.isEmpty()) {
            EXPECT_EQ(topPage(), "GeneralInstructionsScreen") << c.name;
            EXPECT_EQ(topProperties().value("testId").toString(), "ai-x") << c.name;
        } else {
            EXPECT_EQ(lastToast(), c.toast) << c.name;
            EXPECT_EQ(topPage(), "") << c.name;
        }
    }
}

// An exam can turn out to be disabled in three places: in the loaded list, in the sections answer
// and in the generate answer. The list stops the pick before a request is sent. The two refusals
// come after a pick was accepted, so they clear it and load the exams again.
TEST_F(AiTestState, ADisabledExamSaysWhyAndARefusalReloadsTheExams)
{
    ASSERT_NO_FATAL_FAILURE(open());
    state->selectExam("ssc-mts");
    EXPECT_EQ(lastToast(), "AI tests for SSC MTS return after the new syllabus is out.");
    EXPECT_EQ(state->pickedExamName(), "");
    EXPECT_EQ(requests("/api/ai-test/sections"), 0);

    // The exam was switched off after the list came: the service refuses.
    service.on("GET", "/api/ai-test/sections",
               Reply::status(403, QJsonObject{{"message", "Forbidden"},
                                              {"data", QJsonObject{{"isDisabled", true}, {"disabledMessage", "SSC CGL is resting"}}}}));
    // The loaded list still has this exam enabled, so the pick holds until the refusal arrives.
    state->selectExam("ssc-cgl");
    EXPECT_EQ(state->pickedExamName(), "SSC CGL");
    // The first request came from open(), so a count of 2 means one reload. The later step expects
    // 3 for the same reason.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/ai-test/categories") == 2 && !state->categoriesLoading(); }, 8000));
    // The reason inside data is preferred to the outer "Forbidden". The generate refusal below has
    // no such reason, so there the outer message is shown.
    EXPECT_EQ(lastToast(), "SSC CGL is resting");
    EXPECT_EQ(state->pickedExamName(), "");
    EXPECT_FALSE(state->typeStepShown());

    // And the same from the generate request.
    service.on("GET", "/api/ai-test/sections", Reply::fixture("service/api/ai-test/sections.json"));
    service.on("POST", "/api/ai-test/generate",
               Reply::status(403, QJsonObject{{"data", QJsonObject{{"isDisabled", true}}}, {"message", "Off for now"}}));
    // The refusal cleared the pick, so an exam and a type must be chosen again before generating.
    ASSERT_NO_FATAL_FAILURE(pickFullTestOf("ssc-chsl"));
    state->generate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/ai-test/categories") == 3 && !state->categoriesLoading(); }, 8000));
    EXPECT_EQ(lastToast(), "Off for now");
    EXPECT_EQ(state->pickedExamName(), "");
    EXPECT_EQ(topPage(), "");
}

TEST_F(AiTestState, SectionsOfAnExamNoLongerPickedAreDropped)
{
    const auto sections = [](const QString &id, const QString &name) {
        return QJsonObject{{"success", true},
                           {"data", QJsonObject{{"sections", QJsonArray{QJsonObject{{"sectionId", id}, {"sectionName", name}}}}}}};
    };
    fake_api::HeldReplies late;
    // The first request gets the answer that is held back, and the second is answered at once, so
    // the two answers arrive in reverse order.
    service.on("GET", "/api/ai-test/sections",
               late(Reply::json(sections("late", "Late subject")), Reply::json(sections("now", "Current subject"))));
    ASSERT_NO_FATAL_FAILURE(open());
    // The type is picked before the exam here, the reverse of pickFullTestOf; the state accepts
    // both orders.
    state->selectType(AiTestViewState::sectional);
    state->selectExam("ssc-cgl");
    // The first request must have reached the service before the exam changes, or the held answer
    // could go to the wrong exam.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("/api/ai-test/sections") == 1; }, 8000));
    state->selectExam("ssc-chsl");
    ASSERT_TRUE(sectionsShown());
    ASSERT_EQ(state->subjectButtons().size(), 1);
    EXPECT_EQ(state->subjectButtons().first().toMap().value("id").toString(), "now");
    // The same check is made before and after this release, so a late answer that replaced the
    // current subjects would show up in the second one.
    late.open(); // the earlier answer comes now
    ASSERT_TRUE(fake_api::askedSoFar(service));
    ASSERT_EQ(state->subjectButtons().size(), 1);
    EXPECT_EQ(state->subjectButtons().first().toMap().value("id").toString(), "now");
}

// Each sequence fails once and then succeeds, so a retry has to send a new request to recover. The
// exams fail first, then the sections.
TEST_F(AiTestState, FailedLoadsOfferTryAgain)
{
    service.onSequence("GET", "/api/ai-test/categories",
                       {Reply::json(QJsonObject{{"message", "Exams are down"}}, 503),
                        Reply::fixture("service/api/ai-test/categories.json")});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(state->categoriesError().isEmpty());
    EXPECT_TRUE(state->examGroups().isEmpty());
    state->retryCategories();
    // The size is part of the condition because loading may not be under way yet when the wait
    // begins, and the list is still empty then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->categoriesLoading() && state->examGroups().size() == 3; }, 8000));
    EXPECT_EQ(state->categoriesError(), "");

    service.onSequence("GET", "/api/ai-test/sections",
                       {Reply::status(500, QJsonObject{{"message", "Sections are down"}}),
                        Reply::fixture("service/api/ai-test/sections.json")});
    state->selectExam("ssc-cgl");
    state->selectType(AiTestViewState::full);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->sectionsState().value("kind") == "error"; }, 8000));
    // The exam and type are picked, yet generating is not offered while the sections are missing.
    // The retry keeps both picks, so it appears without choosing them again.
    EXPECT_FALSE(state->generateShown());
    state->retrySections();
    ASSERT_TRUE(sectionsShown());
    EXPECT_TRUE(state->generateShown());
}

} // namespace ai_test_state_test
