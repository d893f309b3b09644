// The solution screens' state against the loopback service: the load and
// merge, statistics written into the question asked about, attempt changes
// during a load, filters, re-attempt, bookmarks, languages, the moves and
// the cache of prepared HTML.
#include "test_solution/solution_fixture.h"

#include "support/asked_so_far.h"
#include "support/finished_replies.h"
#include "support/held_replies.h"
#include "view_model/content_language.h"

#include "utils/images/my_images.h"

namespace solution_state_test {

using test_solution_fixture::SolutionTest;
using Reply = fake_api::Reply;

class SolutionState : public SolutionTest {};

TEST_F(SolutionState, LoadsTheNewestAttemptAndMergesIt)
{
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam" : "classic");
        service.clearRecords();
        auto state = open(exam);
        ASSERT_TRUE(state->isLoaded());
        EXPECT_EQ(state->attemptLabels(), (QStringList{"Attempt 1", "Attempt 2"}));
        EXPECT_EQ(state->selectedAttemptIndex(), 1);
        EXPECT_EQ(service.requestsTo("/api/user-test/user-solution-new/u-1/t-1/2").size(), 1);
        EXPECT_EQ(service.requestsTo("/api/user-test/user-solution-new/u-1/t-1/1").size(), 0);
        EXPECT_EQ(state->languageList(), exam ? (QStringList{"EN", "HI", "EN & HI"}) : (QStringList{"EN", "HI"}));
        EXPECT_EQ(state->selectedLanguage(), "EN");
        // "q-1" is part of "q-11" and "q-111": each has its own verdict.
        EXPECT_TRUE(shown(*state, 0, 0).isCorrect);
        EXPECT_TRUE(shown(*state, 0, 1).isInCorrect);
        EXPECT_FALSE(shown(*state, 0, 1).isCorrect);
        EXPECT_FALSE(shown(*state, 0, 2).isCorrect);
        EXPECT_FALSE(shown(*state, 0, 2).isInCorrect);
        EXPECT_EQ(shown(*state, 0, 2).answeredIndex, "0");
        EXPECT_EQ(state->solutionType(2), "Skipped");
        EXPECT_EQ(shown(*state, 0, 1).questionIcon, QString::fromLatin1(MyImages::iconMarkedAnswered));
        EXPECT_EQ(state->totalAnswered(), exam ? "5" : "0");
        // Statistics of the first question arrive by themselves.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 0).averagePercentage.isEmpty(); }, 5000));
        EXPECT_EQ(state->averagePercentage(0), "46");
        EXPECT_EQ(state->statisticsLine(0), "Time 01:35 · Avg. time 01:15");
        EXPECT_EQ(state->statisticsLine(2), "Time 00:00");
        EXPECT_EQ(state->sectionLabel(1), "Part B");
        EXPECT_EQ(state->sectionRowName(), "Reasoning (answers)");
    }
}

TEST_F(SolutionState, WithoutAttemptsTheFirstIsAskedAndNoHindiMeansEnglishOnly)
{
    serveAttempts(0);
    service.on("GET", "/api/series/solution-questionsmob/t-1", Reply::json(test_solution_fixture::testJson(false)));
    auto state = open(true);
    EXPECT_TRUE(state->attemptLabels().isEmpty());
    EXPECT_EQ(service.requestsTo("/api/user-test/user-solution-new/u-1/t-1/1").size(), 1);
    EXPECT_EQ(state->languageList(), QStringList{"EN"});
    EXPECT_EQ(state->selectedLanguage(), "EN");
}

TEST_F(SolutionState, TheAnswersAreAskedWhileTheQuestionsAreStillComing)
{
    // The questions answer only when let go; the attempt's answers are on
    // their way before that, and the load completes with both.
    fake_api::HeldReplies slow;
    const Reply questions = Reply::json(test_solution_fixture::testJson());
    service.on("GET", "/api/series/solution-questionsmob/t-1", slow(questions, questions));
    auto state = open(false, false, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return service.requestsTo("/api/user-test/user-solution-new/u-1/t-1/2").size() == 1; }, 5000));
    EXPECT_TRUE(state->isLoading());
    slow.open();
    waitLoaded(*state);
    ASSERT_TRUE(state->isLoaded());
    EXPECT_TRUE(shown(*state, 0, 0).isCorrect);
    EXPECT_TRUE(shown(*state, 0, 1).isInCorrect);
    EXPECT_EQ(service.requestsTo("/api/user-test/user-solution-new/u-1/t-1/2").size(), 1);
}

TEST_F(SolutionState, FailuresProcessingAndRetries)
{
    // The attempt count fails: the generic error; "Try again" asks again.
    service.onSequence("GET", "/api/user-test/get-user-series-attempted-count/u-1/t-1",
                       {Reply::status(500), Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 2}})});
    auto state = open(false);
    EXPECT_FALSE(state->isLoaded());
    EXPECT_FALSE(state->hasSolutionMessage());
    state->retryLoad();
    waitLoaded(*state);
    EXPECT_TRUE(state->isLoaded());
    EXPECT_EQ(service.requestsTo("/api/user-test/get-user-series-attempted-count/u-1/t-1").size(), 2);

    // Answers still being prepared: the processing view, "Check again".
    service.onSequence("GET", "/api/user-test/user-solution-new/u-1/t-1/1",
                       {Reply::json(QJsonObject{{"state", 200}, {"message", "Result is being prepared"}}),
                        Reply::json(test_solution_fixture::answersJson(1))});
    state->selectAttempt(0);
    waitLoaded(*state);
    EXPECT_TRUE(state->hasSolutionMessage());
    EXPECT_EQ(state->solutionMessage(), "Result is being prepared");
    state->retrySolutionList();
    waitLoaded(*state);
    EXPECT_FALSE(state->hasSolutionMessage());
    EXPECT_TRUE(state->isLoaded());
    // The question list was read once; every later load cloned it.
    EXPECT_EQ(service.requestsTo("/api/series/solution-questionsmob/t-1").size(), 1);

    // Malformed answers: the load fails with a message, nothing half shown.
    service.on("GET", "/api/user-test/user-solution-new/u-1/t-1/2", Reply::malformedJson());
    state->selectAttempt(1);
    waitLoaded(*state);
    EXPECT_FALSE(state->isLoaded());
    EXPECT_FALSE(state->hasSolutionMessage());
    EXPECT_TRUE(state->loadError().isValid());
}

TEST_F(SolutionState, StatisticsGoToTheQuestionAskedAboutWhenAFilterMovedIt)
{
    auto state = open(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 0).averagePercentage.isEmpty(); }, 5000));
    {
        std::lock_guard lock(statsMutex);
        statsDelay.insert("q-11", 400);
        savedOnService.insert("q-11", true);
    }
    // Page 2 (q-11) asks; before its answer arrives the filter "Not
    // Answered" leaves only q-111 in the section, at position 0.
    state->onPageShown(1);
    EXPECT_TRUE(byId(*state, "q-11").isAverageTimeLoading);
    state->toggleFilterFlag(0);
    state->applyFilter();
    ASSERT_EQ(state->questionCount(), 1);
    EXPECT_EQ(shown(*state, 0, 0).id, "q-111");
    EXPECT_EQ(state->questionIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !byId(*state, "q-11").averagePercentage.isEmpty(); }, 5000));
    EXPECT_EQ(byId(*state, "q-11").averagePercentage, "61");
    EXPECT_EQ(byId(*state, "q-11").averageTime, QStringLiteral("01:15"));
    EXPECT_TRUE(byId(*state, "q-11").isSaved);
    // The question now at that position got only its own statistics.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 0).averagePercentage.isEmpty(); }, 5000));
    EXPECT_FALSE(shown(*state, 0, 0).isSaved);
    EXPECT_EQ(statsRequests("q-11"), 1);
    // A second visit while loaded asks nothing.
    state->toggleFilterFlag(0);
    state->applyFilter();
    state->onPageShown(1);
    EXPECT_EQ(statsRequests("q-11"), 1);
}

TEST_F(SolutionState, ThePagersFirstReportOfThePageOnShowPublishesNothing)
{
    // The pager names the page it shows once the loaded pages are in; the
    // screen already shows it, so nothing is published again (each
    // publication runs every binding of the screen).
    auto state = open(false);
    QSignalSpy published(state.get(), &TestSolutionScreenState::changed);
    state->onPageShown(0);
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(state->questionIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 0).averagePercentage.isEmpty(); }, 5000));
    EXPECT_EQ(statsRequests("q-1"), 1);
    // A move is published, and so is the way back.
    published.clear();
    state->onPageShown(1);
    EXPECT_GE(published.count(), 1);
    EXPECT_EQ(state->questionIndex(), 1);
    EXPECT_TRUE(state->canPrevious());
    published.clear();
    state->onPageShown(0);
    EXPECT_GE(published.count(), 1);
    EXPECT_EQ(state->questionIndex(), 0);
    EXPECT_FALSE(state->canPrevious());
}

TEST_F(SolutionState, GeneratedTestsAskNoStatistics)
{
    auto state = open(true, true);
    state->onPageShown(1);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(statsRequests("q-1") + statsRequests("q-11"), 0);
    EXPECT_EQ(state->averagePercentage(0), "");
    EXPECT_EQ(state->statisticsLine(0), "Time 01:35");
    EXPECT_FALSE(state->isSaved(0));
}

TEST_F(SolutionState, AnAttemptChosenDuringALoadDropsTheEarlierAnswers)
{
    // The newest attempt's answers are slow; attempt 1 is chosen meanwhile.
    fake_api::HeldReplies slow;
    const fake_api::FinishedReplies finished(api().networkAccessManager());
    const Reply answers = Reply::json(test_solution_fixture::answersJson(2));
    service.on("GET", "/api/user-test/user-solution-new/u-1/t-1/2", slow(answers, answers));
    auto state = open(false, false, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/user-test/user-solution-new/u-1/t-1/2").size() == 1; }, 5000));
    state->toggleFilterFlag(1);
    state->selectAttempt(0);
    EXPECT_EQ(lastToast(), "Filters cleared");
    EXPECT_FALSE(state->filterOn());
    waitLoaded(*state);
    // The slow answers arrive: they change nothing.
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count(QStringLiteral("/api/user-test/user-solution-new/u-1/t-1/2")) == 1; }, 5000));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_FALSE(state->isLoading());
    ASSERT_TRUE(state->isLoaded());
    EXPECT_TRUE(shown(*state, 0, 0).isInCorrect);
    EXPECT_FALSE(shown(*state, 0, 0).isCorrect);
    EXPECT_FALSE(shown(*state, 0, 1).isInCorrect);
    EXPECT_EQ(state->selectedAttemptIndex(), 0);
    EXPECT_EQ(shown(*state, 0, 0).answeredIndex, "3");
}

// A bookmark answered after the student chose another attempt belongs to
// the list it was asked in: the new attempt's list shows what it loaded.
TEST_F(SolutionState, ABookmarkAnsweredAfterAnAttemptChangeStaysWithItsList)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "removal");
        {
            std::lock_guard lock(statsMutex);
            savedOnService.insert("q-1", !save);
        }
        auto state = open(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 0).averagePercentage.isEmpty(); }, 5000));
        ASSERT_EQ(state->isSaved(0), !save);
        // Holding the asked list keeps its question records for the check below.
        const GetTestSeriesQuestionListMongoResponse asked = *state->questionModel();
        fake_api::HeldReplies slow;
        const Reply done = save ? Reply::json(QJsonObject{{"state", 200}, {"message", "saved"}})
                                : Reply::json(QJsonObject{{"state", 200}, {"msg", "removed"}});
        const QString path = save ? QStringLiteral("/api/saved-questions") : QStringLiteral("/api/saved-questions/unsave");
        service.on("POST", path, slow(done, done));
        state->onTapBookmark();
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 5000));
        EXPECT_TRUE(state->isSavingQuestion());

        state->selectAttempt(0);
        waitLoaded(*state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 0).averagePercentage.isEmpty(); }, 5000));
        ASSERT_EQ(state->isSaved(0), !save);
        slow.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isSavingQuestion(); }, 5000));
        EXPECT_EQ(asked.dataList.at(0)->questionList.at(0)->isSaved, save);
        EXPECT_EQ(state->isSaved(0), !save) << "the answer was written into the new attempt's list";
        EXPECT_EQ(byId(*state, "q-1").isSaved, !save);
    }
}

TEST_F(SolutionState, FilterBookmarkReAttemptAndUnfilterKeepEverything)
{
    auto state = open(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 0).averagePercentage.isEmpty(); }, 5000));

    // Before any filter: bookmark q-1 and re-attempt it wrongly.
    state->onTapBookmark();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isSavingQuestion(); }, 5000));
    EXPECT_EQ(lastToast(), "Question is saved successfully");
    EXPECT_TRUE(state->isSaved(0));
    state->setReAttempt(true);
    EXPECT_FALSE(state->showsSolution(0));
    EXPECT_EQ(state->optionState(2, 0), 0); // the key is hidden
    state->onTapOption(4, 0);
    EXPECT_EQ(lastToast(), "Not quite. See the solution below.");
    EXPECT_EQ(state->optionState(4, 0), 2);
    EXPECT_EQ(state->optionState(2, 0), 1);
    state->onTapOption(2, 0); // one answer per question
    EXPECT_EQ(shown(*state, 0, 0).reAttemptAnsweredIndex, 4);

    // Filter "Correct" and "Incorrect": q-1, q-11, q-2 in section 1.
    state->toggleFilterFlag(1);
    state->toggleFilterFlag(2);
    state->applyFilter();
    ASSERT_EQ(state->questionCount(), 3);
    EXPECT_EQ(state->cellNumber(2), 4); // numbers keep their gaps
    EXPECT_EQ(state->questionIndex(), 0);
    // In the filtered list: bookmark q-11 (position 1) and reveal it.
    state->onPageShown(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !byId(*state, "q-11").averagePercentage.isEmpty(); }, 5000));
    state->onTapBookmark();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isSavingQuestion(); }, 5000));
    state->viewSolution(1);
    EXPECT_TRUE(state->showsSolution(1));
    EXPECT_EQ(state->optionState(3, 1), 1);
    EXPECT_EQ(state->optionState(1, 1), 0); // the attempt's wrong answer is not shown in re-attempt mode

    // Unfilter: every section complete again, everything where it was.
    state->toggleFilterFlag(1);
    state->toggleFilterFlag(2);
    EXPECT_FALSE(state->filterOn());
    state->applyFilter();
    ASSERT_EQ(state->questionCount(), 4);
    EXPECT_EQ(state->questionIndex(), 1); // q-11 stays in view
    EXPECT_EQ(shown(*state, 0, 1).id, "q-11");
    EXPECT_TRUE(byId(*state, "q-1").isSaved);
    EXPECT_TRUE(byId(*state, "q-11").isSaved);
    EXPECT_EQ(byId(*state, "q-1").reAttemptAnsweredIndex, 4);
    EXPECT_EQ(byId(*state, "q-11").reAttemptAnsweredIndex, 3);
    EXPECT_FALSE(byId(*state, "q-111").reAttemptAnsweredIndex.has_value());
    EXPECT_EQ(byId(*state, "q-1").averagePercentage, "46");
    for (const char *id : {"q-1", "q-2", "q-21"}) EXPECT_TRUE(byId(*state, id).isCorrect) << id;
    for (const char *id : {"q-11", "q-22"}) EXPECT_TRUE(byId(*state, id).isInCorrect) << id;
    EXPECT_EQ(byId(*state, "q-11").answeredIndex, "1");
    EXPECT_EQ(byId(*state, "q-22").answeredIndex, "3");
    // The attempt's answers come back when the mode is off.
    state->setReAttempt(false);
    EXPECT_EQ(state->optionState(1, 1), 2);
    EXPECT_EQ(state->optionState(3, 1), 1);

    // Removing a bookmark: no toast, outlined again.
    ToastController::instance().reset();
    ToastController::instance().attachHost(&toastHost);
    state->onPageShown(0);
    state->onTapBookmark();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isSavingQuestion(); }, 5000));
    EXPECT_FALSE(state->isSaved(0));
    EXPECT_EQ(lastToast(), "");
    const auto saves = service.requestsTo("/api/saved-questions");
    ASSERT_EQ(saves.size(), 2);
    EXPECT_EQ(saves.at(0).json().value("qid").toString(), "q-1");
    EXPECT_EQ(saves.at(0).json().value("sectionId").toString(), "s-1");
    EXPECT_EQ(saves.at(0).json().value("customer_id").toInt(), 781);
}

// A value typed in one attempt's re-attempt is that attempt's: another
// attempt's numerical question, revealed without typing, has no answer.
TEST_F(SolutionState, AReAttemptValueStaysWithItsAttempt)
{
    auto state = open(true);
    ASSERT_TRUE(state->isLoaded());
    state->setReAttempt(true);
    state->onPageShown(3);
    ASSERT_EQ(shown(*state, 0, 3).id, "q-2");
    state->checkValue(3, "2.5");
    ASSERT_EQ(state->studentValue(3), "2.5");

    state->selectAttempt(0);
    waitLoaded(*state);
    ASSERT_TRUE(state->isReAttempt());
    ASSERT_EQ(shown(*state, 0, 3).id, "q-2");
    EXPECT_FALSE(state->showsSolution(3));
    state->viewSolution(3);
    EXPECT_EQ(state->studentValue(3), "") << "the value typed in attempt 2 shows as attempt 1's answer";
    EXPECT_EQ(state->valueState(3), 0);
}

// A typed value lives as long as the question records it was typed into:
// moves, languages and filters keep it with the options chosen elsewhere and
// the bookmarks; an attempt change or a reload brings fresh records without it.
TEST_F(SolutionState, AReAttemptValueGoesOnlyWithItsRecords)
{
    struct Case {
        const char *what;
        std::function<void(TestSolutionScreenState &)> step;
        bool replaced;
    };
    const Case cases[] = {
        {"another section and back", [](TestSolutionScreenState &s) { s.onTapSection(1); s.onTapSection(0); }, false},
        {"the language changed and back",
         [](TestSolutionScreenState &s) { s.changeLanguage("HI"); s.changeLanguage("EN"); }, false},
        {"a filter hiding it, then none",
         [](TestSolutionScreenState &s) {
             s.toggleFilterFlag(2);
             s.applyFilter();
             ASSERT_EQ(s.questionCount(), 1);
             s.toggleFilterFlag(2);
             s.applyFilter();
         },
         false},
        {"another attempt and back",
         [](TestSolutionScreenState &s) {
             s.selectAttempt(0);
             waitLoaded(s);
             s.selectAttempt(1);
             waitLoaded(s);
         },
         true},
        {"another attempt failing, then tried again",
         [this](TestSolutionScreenState &s) {
             service.on("GET", "/api/user-test/user-solution-new/u-1/t-1/1", Reply::malformedJson());
             s.selectAttempt(0);
             waitLoaded(s);
             ASSERT_FALSE(s.isLoaded());
             service.on("GET", "/api/user-test/user-solution-new/u-1/t-1/1", Reply::json(test_solution_fixture::answersJson(1)));
             s.retryLoad();
             waitLoaded(s);
             ASSERT_TRUE(s.isLoaded());
         },
         true},
    };
    for (const bool exam : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (exam ? " (exam)" : " (classic)"));
            {
                std::lock_guard lock(statsMutex);
                savedOnService.remove("q-2");
            }
            auto state = open(exam);
            ASSERT_TRUE(state->isLoaded());
            state->setReAttempt(true);
            state->onTapSection(1);
            state->onTapOption(3, 0);
            state->onTapSection(0);
            state->onPageShown(3);
            ASSERT_EQ(shown(*state, 0, 3).id, "q-2");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 0, 3).averagePercentage.isEmpty(); }, 5000));
            state->onTapBookmark();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isSavingQuestion(); }, 5000));
            {
                std::lock_guard lock(statsMutex);
                savedOnService.insert("q-2", true);
            }
            state->checkValue(3, "2.5");
            ASSERT_EQ(state->studentValue(3), "2.5");

            c.step(*state);
            ASSERT_EQ(state->sectionIndex(), 0);
            state->onPageShown(3);
            ASSERT_EQ(shown(*state, 0, 3).id, "q-2");
            EXPECT_TRUE(state->isReAttempt());
            EXPECT_EQ(state->studentValue(3), c.replaced ? "" : "2.5");
            EXPECT_EQ(state->showsSolution(3), !c.replaced);
            EXPECT_EQ(state->valueState(3), c.replaced ? 0 : 2);
            EXPECT_EQ(byId(*state, "q-21").reAttemptAnsweredIndex, c.replaced ? std::nullopt : std::optional<qint64>(3));
            EXPECT_TRUE(QTest::qWaitFor([&] { return state->isSaved(3); }, 5000)) << "the bookmark was lost";
        }
}

// Starting the re-attempt of a section over clears all of it, also the
// questions a filter hides at the time.
TEST_F(SolutionState, AReAttemptStartedOverUnderAFilterClearsTheWholeSection)
{
    auto state = open(true);
    ASSERT_TRUE(state->isLoaded());
    state->setReAttempt(true);
    state->onPageShown(3);
    state->checkValue(3, "2.5");
    state->onPageShown(0);
    state->onTapOption(4, 0);
    state->toggleFilterFlag(2); // incorrect only: q-11 is left of the section
    state->applyFilter();
    ASSERT_EQ(state->questionCount(), 1);
    state->setReAttempt(false);
    state->setReAttempt(true);
    state->toggleFilterFlag(2);
    state->applyFilter();
    ASSERT_EQ(state->questionCount(), 4);
    EXPECT_FALSE(byId(*state, "q-1").reAttemptAnsweredIndex.has_value()) << "an option chosen before stays chosen";
    EXPECT_FALSE(state->showsSolution(3));
    EXPECT_EQ(state->studentValue(3), "") << "a value typed before stays typed";
}

TEST_F(SolutionState, ReAttemptRules)
{
    auto state = open(false);
    state->setReAttempt(true);
    // Right on the first tap.
    state->onTapOption(2, 0);
    EXPECT_EQ(lastToast(), "You got it right");
    EXPECT_EQ(state->optionState(2, 0), 1);
    EXPECT_TRUE(state->showsSolution(0));
    // A numerical question: no taps, "View Solution" shows the solution.
    state->onPageShown(3);
    ToastController::instance().reset();
    ToastController::instance().attachHost(&toastHost);
    state->onTapOption(1, 3);
    EXPECT_EQ(lastToast(), "");
    EXPECT_FALSE(state->showsSolution(3));
    state->viewSolution(3);
    EXPECT_TRUE(state->showsSolution(3));
    EXPECT_EQ(lastToast(), "");
    // Off and on again clears this section; another section keeps its own.
    state->onTapSection(1);
    state->onTapOption(1, 0);
    EXPECT_EQ(shown(*state, 1, 0).reAttemptAnsweredIndex, 1);
    state->onTapSection(0);
    state->setReAttempt(false);
    state->setReAttempt(true);
    EXPECT_FALSE(shown(*state, 0, 0).reAttemptAnsweredIndex.has_value());
    EXPECT_EQ(shown(*state, 1, 0).reAttemptAnsweredIndex, 1);
    // An attempt change keeps the mode and brings every question back unanswered.
    state->selectAttempt(1);
    waitLoaded(*state);
    EXPECT_TRUE(state->isReAttempt());
    EXPECT_FALSE(shown(*state, 1, 0).reAttemptAnsweredIndex.has_value());
    EXPECT_FALSE(state->showsSolution(0));
}

TEST_F(SolutionState, MovesBetweenQuestionsAndSections)
{
    auto state = open(true);
    EXPECT_FALSE(state->previousVisible());
    EXPECT_TRUE(state->canNext());
    for (int i = 0; i < 3; ++i) step(*state, 2);
    EXPECT_EQ(state->questionIndex(), 3);
    step(*state, 2); // into the next section
    EXPECT_EQ(state->sectionIndex(), 1);
    EXPECT_EQ(state->questionIndex(), 0);
    EXPECT_TRUE(state->previousVisible());
    EXPECT_FALSE(state->canPrevious());
    // Its answers are filed under "2": Hindi, without the joined form.
    EXPECT_EQ(state->selectedLanguage(), "HI");
    EXPECT_EQ(state->languageList(), (QStringList{"EN", "HI"}));
    // The first question of the new section got its statistics.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(*state, 1, 0).averagePercentage.isEmpty(); }, 5000));
    step(*state, 2);
    EXPECT_FALSE(state->canNext());
    step(*state, 1);
    step(*state, 1); // back into the first section, at its last question
    EXPECT_EQ(state->sectionIndex(), 0);
    EXPECT_EQ(state->questionIndex(), 3);
    // Tabs: the current one does nothing; another opens its first question.
    state->onTapSection(0);
    EXPECT_EQ(state->questionIndex(), 3);
    state->changeLanguage("EN & HI");
    state->onTapSection(1);
    EXPECT_EQ(state->selectedLanguage(), "EN");
    state->onTapSection(0);
    EXPECT_EQ(state->languageList(), (QStringList{"EN", "HI", "EN & HI"}));
    EXPECT_EQ(state->selectedLanguage(), "EN");
    // Palette counts: computed once per section.
    state->openPalette();
    EXPECT_EQ(state->correctCount(), 2);
    EXPECT_EQ(state->incorrectCount(), 1);
    EXPECT_EQ(state->answeredCount(), 2);
    EXPECT_EQ(state->markedAnsweredCount(), 1);
    EXPECT_EQ(state->notVisitedCount(), 1);
    EXPECT_EQ(state->paletteCaption(), "Part A analysis");
    state->onTapSection(1);
    EXPECT_EQ(state->correctCount(), 0);
    // Zoom: 1.0 to 2.5 in steps of 0.05.
    int presses = 0;
    while (presses < 100) {
        const double before = state->zoomScale();
        state->zoomIn();
        if (state->zoomScale() == before) break;
        ++presses;
    }
    EXPECT_EQ(presses, 31);
    for (int i = 0; i < 100; ++i) state->zoomOut();
    EXPECT_DOUBLE_EQ(state->zoomScale(), 1.0);
}

TEST_F(SolutionState, PreparedHtmlIsCachedByQuestionKindAndLanguage)
{
    auto state = open(true);
    const QString en = state->questionHtml(0);
    EXPECT_EQ(en, "<p>Question q-1</p>");
    EXPECT_TRUE(state->htmlCache().contains("q:q-1:EN"));
    state->changeLanguage("HI");
    EXPECT_EQ(state->questionHtml(0), QString::fromUtf8("<p>प्रश्न q-1</p>"));
    state->changeLanguage("EN & HI");
    EXPECT_EQ(state->optionHtml(1, 0), QString::fromUtf8("<p>Option 1</p><br><p>विकल्प 1</p>"));
    EXPECT_EQ(state->optionCount(0), 4);
    EXPECT_TRUE(state->htmlCache().contains("q:q-1:HI"));
    EXPECT_TRUE(state->htmlCache().contains("o1:q-1:EN & HI"));
    // Both shown says nothing of the student's language: Hindi stays the last choice.
    EXPECT_EQ(content_language::currentCode(), "hi");
    // 32 entries at most; a hit protects an entry from the next eviction.
    state->changeLanguage("EN");
    for (int i = 0; i < 4; ++i)
        for (int n = 1; n <= 5; ++n) state->optionHtml(n, i);
    for (int i = 0; i < 4; ++i) {
        state->questionHtml(i);
        state->solutionHtml(i);
        state->comprehensiveHtml(i);
    }
    EXPECT_EQ(state->htmlCache().size(), 32);
    const QString oldest = state->htmlCache().keys().first();
    state->questionHtml(0); // moves "q:q-1:EN" to the newest end
    state->onTapSection(1);
    state->questionHtml(0);
    EXPECT_FALSE(state->htmlCache().contains(oldest));
    EXPECT_TRUE(state->htmlCache().contains("q:q-1:EN"));
    // A new load empties it.
    state->selectAttempt(0);
    waitLoaded(*state);
    EXPECT_EQ(state->htmlCache().size() <= 8, true);
}

TEST_F(SolutionState, HostileRepliesLeaveTheScreenUsable)
{
    // An absurd attempt count is bounded; unreadable statistics change nothing.
    serveAttempts(2000000000);
    service.on("GET", "/api/user-test/user-solution-new/u-1/t-1/1000", Reply::json(test_solution_fixture::answersJson(2)));
    service.on("GET", "/api/user-test/question-stats/*",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"avg", "many"}, {"avgTime", 1.0}}}}));
    auto state = open(false);
    ASSERT_TRUE(state->isLoaded());
    EXPECT_EQ(state->attemptLabels().size(), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return statsRequests("q-1") == 1 && !shown(*state, 0, 0).isAverageTimeLoading; }, 5000));
    EXPECT_EQ(shown(*state, 0, 0).averagePercentage, "");
    EXPECT_EQ(state->statisticsLine(0), "Time 01:35");
    // The next visit asks again.
    state->onPageShown(1);
    state->onPageShown(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return statsRequests("q-1") == 2; }, 5000));
}

TEST_F(SolutionState, AnalysisGoesBackOrReplaces)
{
    auto state = open(false);
    QSignalSpy replaced(state.get(), &TestSolutionScreenState::analysisRequested);
    QSignalSpy closed(state.get(), &TestSolutionScreenState::closeRequested);
    state->setProperty("packageId", QStringLiteral("pkg-1"));
    state->setProperty("pattern", int(TestPattern::both));
    state->analysis();
    ASSERT_EQ(replaced.count(), 1);
    const QVariantMap args = replaced.at(0).at(0).toMap();
    EXPECT_EQ(args.value("seriesId").toString(), "t-1");
    EXPECT_EQ(args.value("packageId").toString(), "pkg-1");
    EXPECT_EQ(args.value("pattern").toInt(), int(TestPattern::both));
    EXPECT_EQ(closed.count(), 0);
    state->setProperty("fromAnalysis", true);
    state->analysis();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(replaced.count(), 1);
}

TEST_F(SolutionState, NumericalAndKindThreeQuestionsShowTheirAnswers)
{
    using test_solution_fixture::Question;
    service.on("GET", QStringLiteral("/api/series/solution-questionsmob/t-1"),
               Reply::json(test_solution_fixture::testJson(
                   true, {{"s-1", {{"q-1", "2"}, {"q-m", "1,3", "multi_select"}, {"q-n", "<p>1.5</p>", "numerical"}}}})));
    service.on("GET", QStringLiteral("/api/user-test/user-solution-new/u-1/t-1/2"),
               Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonArray{QJsonObject{
                                {"section_id", "s-1"},
                                {"ansData", QJsonArray{test_solution_fixture::row("q-m", "2", 20),
                                                       test_solution_fixture::row("q-n", "1.50", 30)}},
                                {"correct_ids", QJsonArray{"q-n"}},
                                {"incorrect_ids", QJsonArray{"q-m"}},
                                {"attempted", 2}}}}}));
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam layout" : "classic layout");
        auto state = open(exam);
        // Kind 3: its options, the key's two marked right, the student's choice wrong.
        EXPECT_EQ(state->answerType(1), 3);
        EXPECT_EQ(state->optionCount(1), 4);
        EXPECT_EQ(state->optionState(1, 1), 1);
        EXPECT_EQ(state->optionState(3, 1), 1);
        EXPECT_EQ(state->optionState(2, 1), 2);
        EXPECT_EQ(state->optionState(4, 1), 0);
        // Numerical: the student's value and the key's, judged as numbers.
        EXPECT_EQ(state->studentValue(2), "1.50");
        EXPECT_EQ(state->correctValue(2), "1.5");
        EXPECT_EQ(state->valueState(2), 1);
        EXPECT_EQ(state->studentValue(0), "") << "a skipped question has no value";

        // Re-attempt: the key hides until a value is typed and checked.
        state->setReAttempt(true);
        EXPECT_EQ(state->studentValue(2), "");
        EXPECT_EQ(state->correctValue(2), "");
        state->onPageShown(2);
        // No digit, no answer: the one try is kept.
        for (const char *typed : {"  ", "-", ".", "-."}) {
            SCOPED_TRACE(typed);
            state->checkValue(2, QString::fromLatin1(typed));
            EXPECT_EQ(lastToast(), "Type your answer first");
            EXPECT_FALSE(state->showsSolution(2));
        }
        state->checkValue(2, "1.25");
        EXPECT_EQ(lastToast(), "Not quite. See the solution below.");
        EXPECT_TRUE(state->showsSolution(2));
        EXPECT_EQ(state->studentValue(2), "1.25");
        EXPECT_EQ(state->correctValue(2), "1.5");
        EXPECT_EQ(state->valueState(2), 2);
        state->checkValue(2, "1.5");
        EXPECT_EQ(state->studentValue(2), "1.25") << "one try per question";
        // Kind 3 is re-attempted by one option.
        state->onPageShown(1);
        state->onTapOption(3, 1);
        EXPECT_EQ(lastToast(), "Not quite. See the solution below.");
        EXPECT_EQ(state->optionState(1, 1), 1);
        EXPECT_TRUE(state->showsSolution(1));
        // Off and on again: the typed value goes with the rest.
        state->setReAttempt(false);
        state->setReAttempt(true);
        EXPECT_EQ(state->studentValue(2), "");
        EXPECT_FALSE(state->showsSolution(2));
    }
}

} // namespace solution_state_test

namespace solution_state_test {

// The paper and the answers are read into their records on a worker: a
// reply of the wrong shape fails the load with the reader's own words, as
// a read in place would, never with a wrapper's or an empty text.
TEST_F(SolutionState, AMalformedPaperOrAnswersFailTheLoadWithTheReadersWords)
{
    QJsonObject paper = test_solution_fixture::testJson();
    const auto withFirstQuestion = [&](const std::function<void(QJsonObject &)> &change) {
        QJsonObject reply = paper;
        QJsonArray sections = reply.value("data").toArray();
        QJsonObject section = sections.at(0).toObject();
        QJsonArray questions = section.value("all_questions").toArray();
        QJsonObject question = questions.at(0).toObject();
        change(question);
        questions.replace(0, question);
        section.insert("all_questions", questions);
        sections.replace(0, section);
        reply.insert("data", sections);
        return reply;
    };
    QJsonObject answers = test_solution_fixture::answersJson(2);
    const struct {
        const char *name;
        QJsonObject paper, answers;
    } cases[] = {
        {"a question without its id", withFirstQuestion([](QJsonObject &q) { q.remove("_id"); }), answers},
        {"an id that is a list", withFirstQuestion([](QJsonObject &q) { q.insert("_id", QJsonArray{1}); }), answers},
        {"questions that are a text", QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"section_id", "s-1"}, {"all_questions", "none"}}}}}, answers},
        {"answers that are a number", paper, QJsonObject{{"state", 200}, {"data", 7}}},
        {"an answer row of the wrong kind", paper,
         QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"section_id", "s-1"}, {"ansData", QJsonArray{"q-1"}}}}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // What the readers say of the reply, read here in place.
        QString expected;
        try {
            GetTestSeriesQuestionListMongoResponse::fromJson(c.paper);
            GetTestUserSolutionListResponse::fromJson(c.answers);
        } catch (const std::exception &error) {
            expected = QString::fromUtf8(error.what());
        }
        ASSERT_FALSE(expected.isEmpty()) << "the case reads whole";
        TestSeriesViewModel::getInstance().resetForTest();
        service.on("GET", QStringLiteral("/api/series/solution-questionsmob/t-1"), Reply::json(c.paper));
        service.on("GET", QStringLiteral("/api/user-test/user-solution-new/u-1/t-1/2"), Reply::json(c.answers));
        for (const bool exam : {false, true}) {
            auto state = open(exam);
            EXPECT_FALSE(state->isLoaded());
            EXPECT_EQ(state->loadError().toString(), expected) << exam;
        }
    }
}

// A screen closed while its paper is read on a worker: the records made
// there are dropped and nothing is asked for after them.
TEST_F(SolutionState, AScreenClosedWhileItsPaperIsReadDropsItQuietly)
{
    // A paper long enough for its read to outlast the close.
    QList<std::pair<QString, QList<test_solution_fixture::Question>>> sections;
    for (int s = 0; s < 4; ++s) {
        QList<test_solution_fixture::Question> questions;
        for (int n = 0; n < 600; ++n) questions.append({QStringLiteral("q-%1-%2").arg(s).arg(n), "1"});
        sections.append({QStringLiteral("s-%1").arg(s), questions});
    }
    service.on("GET", QStringLiteral("/api/series/solution-questionsmob/t-1"), Reply::json(test_solution_fixture::testJson(true, sections)));
    for (const int closeAfterMs : {0, 5, 20, 60}) {
        SCOPED_TRACE(closeAfterMs);
        service.clearRecords();
        auto state = open(false, false, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("/api/series/solution-questionsmob/t-1").isEmpty()
                                                 && !service.requestsTo("/api/user-test/user-solution-new/u-1/t-1/2").isEmpty(); }, 5000));
        // The close falls at some moment of the read, or after it on a busy
        // machine (below): each way must hold.
        (void)QTest::qWaitFor([&] { return state->isLoaded(); }, closeAfterMs);
        const auto statsAsked = [&] {
            qsizetype n = 0;
            for (const auto &r : service.requests()) n += r.path.contains("/question-stats/") ? 1 : 0;
            return n;
        };
        // A busy machine may have read it all before the close; loaded whole,
        // the state asked for the first question's figures in that same turn,
        // and the request may still be on its way.
        if (state->isLoaded()) continue;
        const qsizetype askedOpen = statsAsked();
        state.reset();
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_EQ(statsAsked(), askedOpen) << "a question's figures were asked for after the close";
    }
    // The next screen reads the same paper whole.
    auto state = open(true);
    EXPECT_TRUE(state->isLoaded());
    EXPECT_EQ(state->questionCount(), 600);
}

} // namespace solution_state_test
