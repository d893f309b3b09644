// The rank calculator's state holder over a repository whose answers the
// tests hand out one by one: the link rules, the form's checks in order, a
// calculation given up by going back, options carried to another exam, the
// sheet of another exam, top tens asked again, one score card at a time and
// the file it is written to.
#include "core/async/awaitable_value.h"
#include "network/failures.h"
#include "screens/rank_calculator/cubit/rank_calculator_cubit.h"
#include "support/coro_wait.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace rank_cubit_test {

// Each call waits on a gate the test opens with an answer or a failure.
class SteeredRepository : public RankCalculatorRepository {
public:
    // The gates of one kind of request, in the order the requests came. Nothing is taken out of
    // the list, so open.last() belongs to the newest request, and calling it before there was one
    // is an error.
    template <class T>
    struct Gates {
        QList<AwaitableValue<T>> open;
        int calls = 0;
        QCoro::Task<T> next()
        {
            // A QCoro task runs at once up to its first suspension, so the count and the gate are
            // in place as soon as the cubit has made its call. That lets a test write open.last()
            // on the very next line without waiting.
            ++calls;
            AwaitableValue<T> gate;
            // The list's copy and the local one have to share one state: the test sets the first
            // while the coroutine waits on the second.
            open.append(gate);
            co_return co_await gate;
        }
    };
    Gates<QList<RankExam>> examGates;
    Gates<RankExamForm> formGates;
    Gates<RankEvaluation> evaluateGates;
    Gates<RankResult> resultGates;
    Gates<QList<RankTopperRow>> topTenGates;
    Gates<QList<RankTopperSection>> sectionGates;
    Gates<QByteArray> cardGates;
    QList<RankExam> formsAsked;

    QCoro::Task<QList<RankExam>> exams() override { return examGates.next(); }
    QCoro::Task<RankExamForm> examForm(RankExam exam) override
    {
        formsAsked.append(exam);
        return formGates.next();
    }
    // The arguments are ignored here and in the other calls without a body of their own. What is
    // sent is not tested with this class, just how often it is asked and what the cubit makes of
    // the answer.
    QCoro::Task<RankEvaluation> evaluate(RankCategory, RankExam, std::optional<RankOption>, std::optional<RankOption>,
                                         std::optional<RankOption>, QString, std::optional<RankOption>) override
    {
        return evaluateGates.next();
    }
    QCoro::Task<RankResult> loadResult(RankSaved, bool) override { return resultGates.next(); }
    QCoro::Task<QList<RankTopperRow>> topTen(RankSaved, RankGroup) override { return topTenGates.next(); }
    QCoro::Task<QList<RankTopperSection>> topperSections(QString, QString) override { return sectionGates.next(); }
    QCoro::Task<QByteArray> scoreCard(RankCategory, RankStanding, RankSaved, std::optional<RankOption>,
                                      std::optional<RankStanding>) override
    {
        return cardGates.next();
    }
};

const RankExam cgl{"SSC CGL", "ssc-cgl", {}};
const RankExam gd{"SSC GD", "ssc-gd", {}};
// The host is a subdomain of the one SetUp puts into the environment, so this link passes the link
// check.
const QString goodLink = QStringLiteral("https://ssc.digialm.com/per/g27/pub/sheet.html");

// The exam name is left empty, which makes the cubit fall back to the title of the chosen exam.
RankEvaluation evaluation() { return {{"u-1", "exam-1", "d-1", std::nullopt}, {}, {}}; }

class RankCubit : public testing::Test {
protected:
    // Declared before the cubit, and so destroyed after it. Tests keep using it to open gates and
    // count requests after the cubit has moved on.
    std::shared_ptr<SteeredRepository> repository = std::make_shared<SteeredRepository>();
    std::unique_ptr<RankCalculatorCubit> cubit;
    test_env::EnvOverrides env;

    // Also called by hand to get a fresh cubit in the middle of a test. The repository stays the
    // same then, so its counts go on from where they were, and last() is still the right gate.
    void SetUp() override
    {
        env.set("ZOLVANI_RESPONSE_SHEET_HOST", "digialm.com");
        cubit = std::make_unique<RankCalculatorCubit>(repository);
        // Constructing the cubit is what asks for the exams, so their gate already exists here.
        repository->examGates.open.last().set({cgl, gd});
        ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().examsStatus == RankCallStatus::done; }));
    }
    const RankCalculatorState &state() const { return cubit->state(); }
    // The exam chosen and its form answered.
    void onForm(const RankExam &exam, const RankExamForm &form = {})
    {
        cubit->openExam(exam);
        repository->formGates.open.last().set(form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().formStatus == RankCallStatus::done; }));
    }
    // Handles the events pending now. Tests that expect nothing to happen call it after the gate
    // is open, to give a late answer its chance to do harm before they compare.
    void untilIdle() { QCoreApplication::processEvents(); }
};

TEST(RankLinks, OnlyTheResponseSheetHostAndItsSubdomains)
{
    const test_env::ScopedEnv host("ZOLVANI_RESPONSE_SHEET_HOST", QByteArray("digialm.com"));
    const QList<std::pair<const char *, bool>> links = {
        {"https://ssc.digialm.com/sheet", true}, {"http://digialm.com/x", true}, {"https://evildigialm.com/x", false},
        {"https://digialm.com.evil/x", false}, {"https://digialm.com@evil.com/x", false}, {"ftp://ssc.digialm.com/x", false},
        {"", false}};
    for (const auto &[link, valid] : links) EXPECT_EQ(RankCalculatorCubit::isValidLink(link), valid) << link;
    const QString wrongSite = "Paste the link of your response sheet from the exam website. It has digialm.com in it.";
    // The problems come in order: nothing pasted, not shaped like a link, wrong site. An ftp link
    // to the right host has the shape of a link, so it gets the site's message and not the one
    // about https.
    const QList<std::pair<const char *, QString>> problems = {
        {"", "Paste your response sheet link first."},
        {"ssc.digialm.com/sheet", "That doesn't look like a link. It should start with https://"},
        {"https://localhost/sheet", "That doesn't look like a link. It should start with https://"},
        {"https://evildigialm.com/x", wrongSite},
        {"ftp://ssc.digialm.com/x", wrongSite},
    };
    // No problem reads as an empty text here, so a link wrongly accepted fails against its
    // expected message.
    for (const auto &[link, text] : problems) EXPECT_EQ(RankCalculatorCubit::linkProblem(link).value_or(""), text) << link;
    EXPECT_FALSE(RankCalculatorCubit::linkProblem("https://ssc.digialm.com/sheet"));
}

TEST_F(RankCubit, TheFormIsCheckedInOrder)
{
    const RankOption none{"0", "None"};
    // The lists are horizontal reservations, languages, zones and trades. The last two are empty,
    // so the checks below do not ask for them.
    const RankExamForm form{{{"h1", "PwD"}}, {{"en", "English"}}, {}, {}};
    cubit->openExam(cgl);
    cubit->setUrl(goodLink);
    // The form's gate is still closed. Calculating ends at once with a message and does not wait
    // for the form, otherwise this wait would not finish.
    test_env::wait(cubit->calculate());
    EXPECT_EQ(state().detailsError, "Loading your exam's details. Try again in a moment.");
    repository->formGates.open.last().set(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().formStatus == RankCallStatus::done; }));
    EXPECT_FALSE(state().horizontal) << "no none option to fall back to";
    // Blanks alone count as no link at all.
    cubit->setUrl("  ");
    test_env::wait(cubit->calculate());
    EXPECT_EQ(state().linkError, "Paste your response sheet link first.");
    cubit->setUrl(goodLink);
    // Changing the link clears its error at once, without another calculation.
    EXPECT_EQ(state().linkError, "");
    // The steps build on each other: each action settles what the previous message asked for, so
    // the next calculation stops one check later. The first does nothing, because the category is
    // already what is missing after the good link.
    const QList<std::pair<std::function<void()>, QString>> steps = {
        {[] {}, "Choose your category."},
        {[&] { cubit->setCategory(RankCategory::obc); }, "Choose your horizontal reservation."},
        {[&] { cubit->setHorizontal(form.horizontalList.first()); }, "Select the language of your paper."},
    };
    for (const auto &[act, message] : steps) {
        act();
        test_env::wait(cubit->calculate());
        EXPECT_EQ(state().detailsError, message);
        EXPECT_EQ(state().step, RankStep::form);
    }
    // The language is still open after the last step, and choosing it is all that completes the
    // details.
    EXPECT_FALSE(state().detailsComplete());
    cubit->setLanguage(form.languageList.first());
    EXPECT_TRUE(state().detailsComplete());
    // Not one of the refused calculations above reached the repository.
    EXPECT_EQ(repository->evaluateGates.calls, 0);
}

TEST_F(RankCubit, AFailedFormIsAskedAgainByCalculate)
{
    cubit->openExam(cgl);
    repository->formGates.open.last().fail(std::make_exception_ptr(ApiStatusException(500, "down")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().formStatus == RankCallStatus::failed; }));
    cubit->setUrl(goodLink);
    // With a failed form, calculating asks for the form again. It returns while the second gate is
    // still closed, which is why the status below is loading.
    test_env::wait(cubit->calculate());
    EXPECT_EQ(repository->formGates.calls, 2);
    EXPECT_EQ(state().formStatus, RankCallStatus::loading);
}

TEST_F(RankCubit, GoingBackDuringTheEvaluationDropsItsAnswer)
{
    onForm(cgl);
    cubit->setUrl(goodLink);
    cubit->setCategory(RankCategory::ur);
    // The task is dropped on purpose of the scenario: it has already run up to the evaluation's
    // gate, so the result step shows at once, and it stays suspended there while the user goes
    // back.
    cubit->calculate();
    ASSERT_EQ(state().step, RankStep::result);
    EXPECT_EQ(state().resultStatus, RankCallStatus::loading);
    EXPECT_TRUE(cubit->back());
    EXPECT_EQ(state().step, RankStep::form);
    // Taken after going back, so any trace of the late answer shows as a difference.
    const RankCalculatorState before = state();
    repository->evaluateGates.open.last().set(evaluation());
    // An open gate says that the answer is there, not that the cubit has dealt with it. The two
    // passes over the events that follow leave time for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return repository->evaluateGates.open.last().isSet(); }));
    untilIdle();
    untilIdle();
    EXPECT_EQ(state(), before);
    // The dropped evaluation must not lead on to loading a result either.
    EXPECT_EQ(repository->resultGates.calls, 0);
    // One more step back leads from the form to the exams. From there back() returns false, as
    // nothing is left to go back to.
    EXPECT_TRUE(cubit->back());
    EXPECT_EQ(state().step, RankStep::exams);
    EXPECT_FALSE(cubit->back());
}

TEST_F(RankCubit, AnotherExamKeepsAnOfferedHorizontalAndResetsZoneAndTrade)
{
    const RankOption pwd{"h1", "PwD"};
    onForm(cgl, {{pwd, {"h2", "Ex-serviceman"}}, {{"en", "English"}}, {{"z1", "North"}}, {{"t1", "Clerk"}}});
    cubit->setHorizontal(pwd);
    cubit->setLanguage({"en", "English"});
    cubit->setZone({"z1", "North"});
    cubit->setTrade({"t1", "Clerk"});
    cubit->setUrl(goodLink);
    cubit->setCategory(RankCategory::sc);
    const RankOption noZone{"z0", "none"}, noTrade{"t0", "None"};
    cubit->setExam(gd);
    // The new form offers h1 under another label, and the choice survives: the value decides, not
    // the label. English is not offered, so the language is cleared. Zone z1 is offered again and
    // still gives way to the none option, which is recognised as "none" and as "None".
    repository->formGates.open.last().set({{{"h1", "PwD (GD)"}}, {{"hi", "Hindi"}}, {noZone, {"z1", "North"}}, {noTrade}});
    // The exam is part of the condition so that the first form's done status cannot end the wait
    // early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().formStatus == RankCallStatus::done && state().exam == gd; }));
    EXPECT_EQ(state().horizontal, pwd);
    EXPECT_FALSE(state().language);
    EXPECT_EQ(state().zone, noZone);
    EXPECT_EQ(state().trade, noTrade);
    // The none option is a chosen zone in the state but does not count as having one.
    EXPECT_FALSE(state().hasZone());
    EXPECT_EQ(state().url, goodLink);
    EXPECT_EQ(state().category, RankCategory::sc);
}

TEST_F(RankCubit, ASheetOfAnotherOfferedExamSwitchesToIt)
{
    // An empty switchedTo means that the exam stays SSC CGL.
    struct Case {
        const char *name;
        std::exception_ptr failure;
        std::optional<RankExam> switchedTo;
        QString message;
    };
    // As the client fails an HTTP refusal: the status, and the error body behind it.
    const auto refusal = [](int status, const char *slug) {
        const QJsonObject body{{"message", "Wrong exam"}, {"data", QJsonObject{{"redirect_slug", slug}}}};
        const TransportError cause(TransportErrorKind::badResponse, "refused", {},
                                   TransportResponse{status, QJsonValue(body), {}, {}});
        return std::make_exception_ptr(ApiStatusException(status, "Wrong exam", std::make_exception_ptr(cause)));
    };
    // Switching takes three things together: status 422, an error body behind the failure, and a
    // slug in it that belongs to another exam on offer. Where one is missing, the failure's own
    // message is shown, and a failure without a message for the user gets the general text.
    const QList<Case> cases = {
        {"another offered exam", refusal(422, "ssc-gd"), gd,
         "This response sheet is for SSC GD. We've picked it for you; check your details and calculate again."},
        {"the same exam", refusal(422, "ssc-cgl"), std::nullopt, "Wrong exam"},
        {"an unknown exam", refusal(422, "upsc"), std::nullopt, "Wrong exam"},
        {"another status", refusal(400, "ssc-gd"), std::nullopt, "Wrong exam"},
        {"in the envelope", std::make_exception_ptr(ApiStatusException(422, "Sheet of another exam")), std::nullopt,
         "Sheet of another exam"},
        {"no message", std::make_exception_ptr(std::runtime_error("x")), std::nullopt,
         "We couldn't calculate your score. Please try again."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new cubit for each case, so an exam switched in one case does not carry over into the
        // next.
        SetUp();
        onForm(cgl);
        cubit->setUrl(goodLink);
        cubit->setCategory(RankCategory::ur);
        cubit->calculate();
        repository->evaluateGates.open.last().fail(c.failure);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().resultStatus == RankCallStatus::failed; }));
        EXPECT_EQ(state().step, RankStep::form);
        if (c.switchedTo) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return state().exam == c.switchedTo; }));
            // The switch asks for the new exam's form. Its gate stays closed here, so the form is
            // still loading while the message already stands.
            EXPECT_EQ(state().formStatus, RankCallStatus::loading);
        } else {
            EXPECT_EQ(state().exam, cgl);
        }
        EXPECT_EQ(state().detailsError, c.message);
    }
}

TEST_F(RankCubit, TopTensAreAskedOncePerGroupUnlessTheyFailed)
{
    onForm(cgl);
    cubit->setUrl(goodLink);
    cubit->setCategory(RankCategory::ur);
    cubit->calculate();
    repository->evaluateGates.open.last().set(evaluation());
    // The result is asked for after the evaluation has answered, as it needs what the evaluation
    // saved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return repository->resultGates.calls == 1; }));
    EXPECT_EQ(state().resultExamName, "SSC CGL") << "the exam's title without a name in the evaluation";
    repository->resultGates.open.last().set(RankResult{evaluation().saved, {{RankGroup::exam, {}}}, {}, {}, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().resultStatus == RankCallStatus::done; }));

    cubit->loadToppers(RankGroup::exam);
    EXPECT_EQ(repository->topTenGates.calls, 0) << "the exam's came with the result";
    cubit->loadToppers(RankGroup::shift);
    // The second call finds the first still running and asks nothing.
    cubit->loadToppers(RankGroup::shift);
    EXPECT_EQ(repository->topTenGates.calls, 1);
    repository->topTenGates.open.last().fail(std::make_exception_ptr(ApiStatusException(500, "down")));
    // Asking is part of the condition. Until the cubit has taken in the failure, the call counts
    // as a repeat and is ignored; the first one after that sends request two and ends the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        cubit->loadToppers(RankGroup::shift);
        return repository->topTenGates.calls == 2;
    }));
    // An empty list is remembered as answered but adds no entry to the result's toppers.
    repository->topTenGates.open.last().set({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return repository->topTenGates.open.last().isSet(); }));
    untilIdle();
    cubit->loadToppers(RankGroup::shift);
    EXPECT_EQ(repository->topTenGates.calls, 2) << "an empty top ten is not asked again";
    EXPECT_FALSE(state().result->toppers.contains(RankGroup::shift));
    cubit->loadToppers(RankGroup::category);
    repository->topTenGates.open.last().set({RankTopperRow{"t", 1, "Asha", 140, {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().result->toppers.contains(RankGroup::category); }));

    // One comparison request per topper, however many ask.
    auto first = cubit->topperSections("t");
    auto second = cubit->topperSections("t");
    EXPECT_EQ(repository->sectionGates.calls, 1);
    repository->sectionGates.open.last().set({RankTopperSection{"Maths", 40}});
    EXPECT_EQ(test_env::wait(std::move(first)).size(), 1);
    EXPECT_EQ(test_env::wait(std::move(second)).size(), 1);

    // One score card at a time, written to the program's own folder for the user alone.
    auto card = cubit->downloadScoreCard();
    EXPECT_FALSE(test_env::wait(cubit->downloadScoreCard())) << "a second request while the first runs";
    EXPECT_EQ(repository->cardGates.calls, 1);
    repository->cardGates.open.last().set(QByteArray("%PDF-1.4 card"));
    const std::optional<QString> path = test_env::wait(std::move(card));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/zolvani-score-card.pdf");
    EXPECT_NE(*path, QDir::tempPath() + "/zolvani-score-card.pdf") << "not the shared temporary folder";
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-1.4 card");
    // The mask keeps the rights of the group and of others; what remains must be empty.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                    | QFileDevice::WriteOther), QFileDevice::Permissions());
    EXPECT_EQ(state().scoreCardStatus, RankCallStatus::done);
    // Closed so that the same object can be opened again after the file is replaced.
    file.close();

    // The next card replaces the last one.
    auto again = cubit->downloadScoreCard();
    // One byte shorter than the first card, so a file overwritten but not cut to length would show
    // a leftover at its end.
    repository->cardGates.open.last().set(QByteArray("%PDF-1.4 new"));
    EXPECT_EQ(test_env::wait(std::move(again)), path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-1.4 new");
}

TEST_F(RankCubit, NothingIsPublishedAfterClose)
{
    cubit->openExam(cgl);
    cubit->close();
    // Taken after closing, with the form's gate still closed. The answer that follows must leave
    // the state exactly as it was.
    const RankCalculatorState before = state();
    repository->formGates.open.last().set({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return repository->formGates.open.last().isSet(); }));
    untilIdle();
    EXPECT_EQ(state(), before);
}

} // namespace rank_cubit_test
