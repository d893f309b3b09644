// The attempt PDF job under a clock the test moves: polling every 4 s while a
// button of the test is shown, at most 15 polls, never for long waits, and
// one shared state for every button of a test.
#include "network/network_fixture.h"
#include "support/asked_so_far.h"
#include "support/finished_replies.h"
#include "support/held_replies.h"
#include "persistence/shared_preference_manager.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/content_language.h"
#include "utils/toast/toast_controller.h"
#include "view_model/attempt_pdf_button_state.h"
#include "view_model/attempt_pdf_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace pdf_job_test {

// The view model and the toast controller are singletons, so jobs and toasts would leak from one
// test into the next. The fixture resets both before and after each test.
class PdfJob : public network_test::NetworkTest {
protected:
    using Reply = fake_api::Reply;
    ManualClock clock_;
    // Must outlive its attachment: TearDown detaches it before the fixture, and this member with
    // it, is destroyed.
    QObject toastHost;
    const QString statePath = QStringLiteral("/api/user-test/analysis-pdf/t-1");

    AttemptPdfViewModel &vm() { return AttemptPdfViewModel::getInstance(); }
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The reset comes before the clock is set. The sign-out test that resets between its cases
        // keeps the same order and sets the clock again.
        vm().resetForTest();
        vm().setClock(&clock_);
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        // The jobs are dropped while the clock and the fake service still exist; the base class is
        // torn down last.
        vm().resetForTest();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }
    // Malformed JSON gives an empty object and no error here, so a typing slip in a test shows up
    // as a missing job further on.
    static std::optional<UserPdfResult> job(const char *json)
    {
        return UserPdfResult::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
    }
    // Replaces what the service says to later polls. The url is sent with a queued status as well,
    // so a test that expects an unfinished job relies on the status alone.
    void answer(const char *status, const QString &message = {})
    {
        service.on("GET", statePath,
                   Reply::json(QJsonObject{{"state", 200},
                                           {"data", QJsonObject{{"status", status}, {"message", message},
                                                                {"url", "https://files.example.com/a.pdf"}}}}));
    }
    // Counts requests by path. The refresh made by a tap goes to the same path and is counted too.
    qsizetype polls() const { return service.requestsTo(statePath).size(); }
    // What sign-out does to the jobs: the registered clearing runs.
    static void signOut()
    {
        // Runs the one clearing registered under this name and leaves the other caches alone. If
        // the name were not registered, nothing would be cleared, and the tests would notice it by
        // the job that is still there.
        for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches())
            if (cache.name == QLatin1String("attempt pdf jobs")) cache.clear();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &entry : ToastController::instance().entries()) texts << entry.message;
        return texts;
    }
};

} // namespace pdf_job_test

using pdf_job_test::PdfJob;

TEST_F(PdfJob, TwoButtonsShareOneRunUntilTheLastIsGone)
{
    answer("queued", "Still queued");
    auto first = std::make_unique<AttemptPdfButtonState>();
    auto second = std::make_unique<AttemptPdfButtonState>();
    first->setTestId("t-1");
    second->setTestId("t-1");
    // Both buttons hold the same notifier, not two with equal values, so a change made through one
    // is seen by the other.
    EXPECT_EQ(first->pdf(), second->pdf());
    EXPECT_EQ(vm().attachCount("t-1"), 2);

    // An estimate of 20 seconds is within the limit of 60, so the seed starts a run.
    vm().seed("t-1", job(R"({"status":"queued","estimatedSeconds":20})"), true);
    EXPECT_TRUE(vm().isPolling("t-1"));
    EXPECT_TRUE(first->pdf()->watching());
    EXPECT_EQ(polls(), 0); // the first poll is due 4 s after the start

    clock_.advance(4000);
    // The tick comes from the manual clock, but the request travels through the real event loop,
    // hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls() == 1; }, 5000));
    // The answer has to be in before the clock moves again, or the next tick would be skipped and
    // the second poll would not come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().isPollInFlight("t-1"); }, 5000));

    // One button goes: the other keeps the run alive.
    first.reset();
    // Destroying a button detaches it; the count is what keeps the run going.
    EXPECT_EQ(vm().attachCount("t-1"), 1);
    clock_.advance(4000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().isPollInFlight("t-1"); }, 5000));

    // The last one goes: the next tick ends the run without asking or telling.
    second.reset();
    clock_.advance(4000);
    // An unchanged count means something only when a request sent by the last tick would have been
    // recorded by now, so this stands between the tick and the count.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(polls(), 2);
    EXPECT_FALSE(vm().isPolling("t-1"));
    EXPECT_FALSE(vm().notifier("t-1")->watching());
    // The service's replies carried a message, so an empty list shows that a run nobody watches
    // ends silently.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(PdfJob, AQueuedJobIsAskedForFifteenTimesThenToldOnce)
{
    answer("queued", "Your PDF is still in the queue");
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    // No estimate is given here, and a job without one is polled like a short one.
    vm().seed("t-1", job(R"({"status":"queued"})"), true);
    for (int i = 1; i <= 15; ++i) {
        clock_.advance(4000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return polls() == i; }, 5000)) << i;
        // The answer lands before the next period (a tick during a request is skipped).
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().isPollInFlight("t-1"); }, 5000)) << i;
    }
    // The clock has not moved since the fifteenth poll, so it is that poll's answer which ends the
    // run and not a sixteenth tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().isPolling("t-1"); }, 5000));
    // Two more periods: a run that was still alive would raise the count above 15.
    clock_.advance(8000);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(polls(), 15);
    // The text is the service's own message, shown once although all fifteen replies carried it.
    EXPECT_EQ(toasts(), QStringList{"Your PDF is still in the queue"});
}

TEST_F(PdfJob, LongWaitsAreNotPolledAndAFinishedJobEndsTheRun)
{
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    // One second over the limit. The job is still recorded as known and labelled as in progress;
    // it is just not polled.
    vm().seed("t-1", job(R"({"status":"queued","estimatedSeconds":61})"), true);
    EXPECT_FALSE(vm().isPolling("t-1"));
    EXPECT_TRUE(vm().notifier("t-1")->known());
    EXPECT_EQ(button.pdf()->longLabel(), "PDF in progress");

    // Exactly 60 is still polled. The seed is taken here because the earlier job had no run.
    vm().seed("t-1", job(R"({"status":"processing","estimatedSeconds":60})"), true);
    EXPECT_TRUE(vm().isPolling("t-1"));
    // A seed never touches a polled test.
    vm().seed("t-1", std::nullopt);
    // Had the empty seed been taken, the job would be gone, and the run with it.
    EXPECT_TRUE(vm().notifier("t-1")->hasJob());

    answer("done", "Your PDF is ready");
    clock_.advance(4000);
    // One period is enough: a finished status ends the run at the first answer, without using up
    // the fifteen polls.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().isPolling("t-1"); }, 5000));
    EXPECT_TRUE(button.pdf()->ready());
    EXPECT_EQ(button.pdf()->longLabel(), "PDF generated");
    EXPECT_EQ(toasts(), QStringList{"Your PDF is ready"});
}

TEST_F(PdfJob, ARequestReplacesARunAndItsLateAnswer)
{
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    // The old run's answer is slow and says "failed".
    fake_api::HeldReplies slow;
    // Created before the first poll so that its reply is counted. It tells when an answer has
    // reached the client, which the service's own records cannot.
    const fake_api::FinishedReplies finished(api().networkAccessManager());
    const Reply failed = Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", "failed"}}}});
    service.on("GET", statePath, slow(failed, failed));
    vm().seed("t-1", job(R"({"status":"queued"})"), true);
    clock_.advance(4000);
    // From here the old run has a request out whose answer is held back, so the new request
    // overtakes it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls() == 1; }, 5000));

    service.on("POST", "/api/user-test/analysis-pdf",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", "processing"}, {"position", 2}}}}));
    // The attempt and the groups given here appear in the body as "attempt" and "include", checked
    // below.
    const UserPdfResult fresh = test_env::wait(vm().request("t-1", "en", 1, QList<PdfQuestionGroup>{PdfQuestionGroup::incorrect}));
    EXPECT_EQ(fresh.status, UserPdfStatus::processing);
    const QJsonObject sent = service.requestsTo("/api/user-test/analysis-pdf").last().json();
    EXPECT_EQ(sent.value("include").toArray().first().toString(), "incorrect");
    EXPECT_EQ(sent.value("attempt").toInt(), 1);

    // The late "failed" of the replaced run changes nothing.
    slow.open();
    // Without this wait the checks below could pass just because the late answer had not arrived
    // yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count(statePath) == 1; }, 5000));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // Fatal, since the next line reads through the optional job.
    ASSERT_TRUE(vm().notifier("t-1")->hasJob());
    EXPECT_EQ(vm().notifier("t-1")->value().pdf->status, UserPdfStatus::processing);
    // The run seen here belongs to the new job: its reply was processing with no estimate, so it
    // is polled in turn.
    EXPECT_TRUE(vm().isPolling("t-1"));
    EXPECT_FALSE(vm().notifier("t-1")->busy());
}

TEST_F(PdfJob, AFailedRequestOnlyClearsBusy)
{
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    vm().seed("t-1", job(R"({"status":"failed"})"));
    service.on("POST", "/api/user-test/analysis-pdf", Reply::json(QJsonObject{{"state", 500}, {"message", "Try later"}}, 500));
    // The failure reaches the caller as an exception, and the state is still put in order on the
    // way out.
    EXPECT_NE(network_test::failureOf(vm().request("t-1", "en")), nullptr);
    EXPECT_FALSE(vm().notifier("t-1")->busy());
    // The job known before the request stays, so the button keeps offering what it offered before.
    EXPECT_EQ(vm().notifier("t-1")->value().pdf->status, UserPdfStatus::failed);
}

TEST_F(PdfJob, AButtonTapDoesTheNextSensibleThing)
{
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    button.setProperty("attempt", 3);
    button.setProperty("attemptCount", 3);
    QStringList preselected;
    // Starts as the opposite of the value expected first, so a signal that did not pass the flag
    // would be noticed.
    bool regenerating = true;
    int readyShown = 0;
    QObject::connect(&button, &AttemptPdfButtonState::pickerRequested, [&](const QStringList &p, bool r) {
        preselected = p;
        regenerating = r;
    });
    QObject::connect(&button, &AttemptPdfButtonState::showReadyRequested, [&] { ++readyShown; });

    // Nothing known: one refresh, then the picker with "Incorrect" ticked.
    service.on("GET", statePath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonValue::Null}}));
    button.tap();
    // The picker opens only after the refresh is answered, so the signal cannot be checked right
    // after the tap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preselected.isEmpty(); }, 5000));
    EXPECT_EQ(preselected, QStringList{"incorrect"});
    EXPECT_FALSE(regenerating);
    // This one request is the refresh; with no job there is nothing to poll.
    EXPECT_EQ(polls(), 1);

    // Picking sends the groups in their order, with the attempt; a ready reply opens "Your PDF".
    service.on("POST", "/api/user-test/analysis-pdf",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"status", "done"}, {"attempt", 1},
                                                            {"include", QJsonArray{"skipped", "incorrect"}},
                                                            {"url", "https://files.example.com/x.pdf"},
                                                            {"fileName", "ssc-cgl-Mock-1.PDF"}}}}));
    button.picked({"skipped", "incorrect"}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return readyShown == 1; }, 5000));
    const QJsonObject sent = service.requestsTo("/api/user-test/analysis-pdf").last().json();
    // Picked as skipped, incorrect but sent as incorrect, skipped: the groups go out in a fixed
    // order whatever the order of ticking.
    EXPECT_EQ(sent.value("include").toArray(), (QJsonArray{"incorrect", "skipped"}));
    // The button's own attempt is sent. The reply then names attempt 1, and that difference
    // produces the hint on the sheet below.
    EXPECT_EQ(sent.value("attempt").toInt(), 3);
    // The sheet lists the groups in the order of the reply, skipped first, unlike the request.
    const QVariantMap sheet = button.readySheet();
    EXPECT_EQ(sheet.value("contents").toString(),
              "Includes Skipped, Incorrect questions with solutions, plus the performance summary and topic-wise report.");
    EXPECT_EQ(sheet.value("hint").toString(), "It was made from attempt 1; regenerate it to get your latest attempt.");
    // The extension goes whatever its case, and hyphens become spaces; without a file name the
    // fallback is used as it is.
    EXPECT_EQ(AttemptPdfButtonState::readerTitle(QString("ssc-cgl-Mock-1.PDF"), "Fallback"), "ssc cgl Mock 1");
    EXPECT_EQ(AttemptPdfButtonState::readerTitle(std::nullopt, "Fallback"), "Fallback");

    // A ready job opens "Your PDF" at once; regenerating preselects its groups.
    button.tap();
    // Checked without a wait: a job known to be ready needs no refresh, so the signal comes during
    // the tap itself.
    EXPECT_EQ(readyShown, 2);
    button.regenerate();
    // The reply listed skipped first, yet the picker gets the groups in the fixed order again.
    EXPECT_EQ(preselected, (QStringList{"incorrect", "skipped"}));
    EXPECT_TRUE(regenerating);
    // Nothing picked sends nothing.
    const qsizetype posts = service.requestsTo("/api/user-test/analysis-pdf").size();
    button.picked({}, true);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // The count is compared with the one taken just before, because the earlier pick has already
    // sent a request to this path.
    EXPECT_EQ(service.requestsTo("/api/user-test/analysis-pdf").size(), posts);
}

TEST_F(PdfJob, APendingJobIsAskedForAgainAndItsWordsShown)
{
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    // 300 seconds is over the limit, so no run watches this job and a tap is what asks about it
    // again.
    vm().seed("t-1", job(R"({"status":"queued","estimatedSeconds":300})"), true);
    EXPECT_FALSE(vm().isPolling("t-1"));
    service.on("POST", "/api/user-test/analysis-pdf",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", "queued"}, {"estimatedSeconds", 300}}}}));
    button.tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts().isEmpty(); }, 5000));
    // The reply has no message, so a standard text stands in for the service's words.
    EXPECT_EQ(toasts(), QStringList{"Your PDF is being prepared."});
    const QJsonObject sent = service.requestsTo("/api/user-test/analysis-pdf").last().json();
    // Asking again about a pending job names neither attempt nor groups; just the test and the
    // language matter.
    EXPECT_FALSE(sent.contains("attempt"));
    EXPECT_FALSE(sent.contains("include"));
    EXPECT_EQ(sent.value("lang").toString(), "en");
}

// A tick that falls while the last poll is still out is skipped and not
// counted; the run goes on when the answer comes.
TEST_F(PdfJob, ATickDuringAPollRequestIsSkipped)
{
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    fake_api::HeldReplies slow;
    const QJsonObject queued{{"state", 200}, {"data", QJsonObject{{"status", "queued"}}}};
    service.on("GET", statePath, slow(Reply::json(queued), Reply::json(queued)));
    vm().seed("t-1", job(R"({"status":"queued"})"), true);
    clock_.advance(4000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls() == 1; }, 5000));
    EXPECT_TRUE(vm().isPollInFlight("t-1"));

    // Two separate ticks fall while the poll is out, so skipping has to work more than once in a
    // row.
    clock_.advance(4000);
    clock_.advance(4000);
    ASSERT_TRUE(fake_api::askedSoFar(service, false)); // the poll is still out
    EXPECT_EQ(polls(), 1) << "a tick asked again while the poll was out";
    // Skipped ticks do not end the run either.
    EXPECT_TRUE(vm().isPolling("t-1"));

    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().isPollInFlight("t-1"); }, 5000));
    // Fourteen counted polls are left: the skipped ticks did not count.
    for (int i = 2; i <= 15; ++i) {
        clock_.advance(4000);
        // Both conditions are needed before the next tick: the poll was sent and its answer is in.
        // Otherwise that tick would be skipped and the count would fall behind i.
        ASSERT_TRUE(QTest::qWaitFor([&] { return polls() == i && !vm().isPollInFlight("t-1"); }, 5000)) << i;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().isPolling("t-1"); }, 5000));
    // One held poll and fourteen more make 15; had the two skipped ticks counted, the run would
    // have ended at 13.
    EXPECT_EQ(polls(), 15);
}

// A request or a refresh answered after sign-out writes nothing: the next
// student starts with no job for the test.
TEST_F(PdfJob, NothingAnsweredAfterSignOutSurvivesIt)
{
    // An estimate of 20 seconds would start a run if the answer were taken, so the check that
    // nothing is polled has something to catch.
    const QJsonObject pending{{"state", 200}, {"data", QJsonObject{{"status", "queued"}, {"estimatedSeconds", 20}}}};
    struct Case {
        const char *name;
        const char *method;
        QString path;
        // The lambdas below capture nothing and take the view model by reference. The reference
        // stays good while the coroutine is suspended because the view model is a singleton.
        std::function<QCoro::Task<>(AttemptPdfViewModel &)> ask;
    };
    const QList<Case> cases{
        {"request", "POST", "/api/user-test/analysis-pdf",
         [](AttemptPdfViewModel &m) -> QCoro::Task<> { co_await m.request("t-1", "en"); }},
        {"refresh", "GET", statePath,
         [](AttemptPdfViewModel &m) -> QCoro::Task<> { co_await m.refresh("t-1"); }},
    };
    AttemptPdfButtonState button;
    button.setTestId("t-1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake_api::HeldReplies slow;
        service.on(c.method, c.path, slow(Reply::json(pending), Reply::json(pending)));
        auto asking = c.ask(vm());
        // The request has reached the service but its answer is held, so the sign-out falls in the
        // middle of it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 5000));
        EXPECT_TRUE(vm().notifier("t-1")->busy());
        signOut();
        // The sign-out empties the state at once, without waiting for the answer.
        EXPECT_EQ(vm().notifier("t-1")->value(), AttemptPdfState{});
        slow.open();
        // Runs the coroutine to its end, so whatever it does after the answer has happened before
        // the state is compared again.
        test_env::wait(std::move(asking));
        EXPECT_EQ(vm().notifier("t-1")->value(), AttemptPdfState{});
        EXPECT_FALSE(vm().isPolling("t-1"));
    }
}

// A tap of the student who then signs out: what the service answers after
// the sign-out leads to nothing for the next student: no request of the
// former job, no sheet, no toast.
TEST_F(PdfJob, ATapAnsweredAfterSignOutGoesNoFurther)
{
    struct Case {
        const char *name;
        QJsonObject job; // what the refresh of the tap answers
    };
    // Without a sign-out the three answers lead to three different steps: a pending job is asked
    // for again by POST, a ready one opens its sheet, and no job opens the picker.
    const QList<Case> cases{
        {"a pending job", QJsonObject{{"status", "queued"}, {"estimatedSeconds", 20}}},
        {"a ready job", QJsonObject{{"status", "done"}, {"url", "https://files.example.com/a.pdf"}}},
        {"no job", QJsonObject{}},
    };
    // The reply carries a message, so a request that slipped through would leave a toast as well
    // as a record.
    service.on("POST", "/api/user-test/analysis-pdf",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", "queued"}, {"message", "Queued for A"}}}}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Repeats the work of SetUp for each case, and clears the service's records so that an
        // empty list of requests speaks for this case alone.
        vm().resetForTest();
        vm().setClock(&clock_);
        service.clearRecords();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        AttemptPdfButtonState button;
        button.setTestId("t-1");
        // One counter serves both signals, as neither may be sent.
        int shown = 0;
        QObject::connect(&button, &AttemptPdfButtonState::showReadyRequested, [&] { ++shown; });
        QObject::connect(&button, &AttemptPdfButtonState::pickerRequested, [&] { ++shown; });
        fake_api::HeldReplies slow;
        // An empty job stands for the null the service sends when there is none.
        const QJsonValue data = c.job.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(c.job);
        service.on("GET", statePath, slow(Reply::json(QJsonObject{{"state", 200}, {"data", data}}), Reply::json(QJsonObject{})));
        button.tap();
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 5000));
        signOut();
        slow.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().notifier("t-1")->busy(); }, 5000));
        // A request set off by the late answer would be recorded by now, so the empty list that
        // follows can be trusted to mean none was sent.
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_TRUE(service.requestsTo("/api/user-test/analysis-pdf").isEmpty());
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(toasts().isEmpty()) << toasts().join(" | ").toStdString();
        EXPECT_EQ(vm().notifier("t-1")->value(), AttemptPdfState{});
    }
}

// The PDF is made in the student's language: the button's own when its
// screen gives one, else the profile's, else the question language the
// student last chose, else English. Sign-out forgets the last choice.
TEST_F(PdfJob, ThePdfIsAskedForInTheStudentsLanguage)
{
    struct Case {
        const char *name;
        // No value means that the profile names no language.
        std::optional<QString> profile;
        QString lastChosen; // as the test screens name it; empty: none
        QString buttonLanguage;
        QString sent;
    };
    // " HI " is trimmed and lowered to "hi". "fr" is not a language the PDF can be asked in, so
    // the next source, "HI", decides. "EN & HI" names no single language and leads to English. In
    // the last row the button's "hi" wins over both other sources.
    const QList<Case> cases{
        {"the profile's", QString(" HI "), "", "", "hi"},
        {"the last chosen", std::nullopt, "HI", "", "hi"},
        // Each case starts with the preferences cleared as sign-out clears them.
        {"nothing known: sign-out forgot the last choice", std::nullopt, "", "", "en"},
        {"both shown says nothing", std::nullopt, "EN & HI", "", "en"},
        {"the profile before the last chosen", QString("en"), "HI", "", "en"},
        {"an unknown profile language", QString("fr"), "HI", "", "hi"},
        {"the button's own", QString("en"), "EN", "hi", "hi"},
    };
    // The estimate of 300 seconds keeps the job from being polled, so no run is left over between
    // the cases.
    service.on("POST", "/api/user-test/analysis-pdf",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"status", "queued"}, {"estimatedSeconds", 300}}}}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the profile and the choice of this case are stored. Done later it
        // would wipe them, and left out it would let the previous case's choice decide.
        ASSERT_TRUE(SharedPreferenceManager().clear());
        UserDetailsData user;
        user.userId = QStringLiteral("u-1");
        user.language = c.profile;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        if (!c.lastChosen.isEmpty()) content_language::rememberQuestionLanguage(c.lastChosen);
        AttemptPdfButtonState button;
        button.setTestId("t-1");
        if (!c.buttonLanguage.isEmpty()) button.setProperty("languageCode", c.buttonLanguage);
        // Requests pile up over the cases, so each waits for one more than it found.
        const qsizetype before = service.requestsTo("/api/user-test/analysis-pdf").size();
        button.picked({"incorrect"}, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/user-test/analysis-pdf").size() == before + 1; }, 5000));
        EXPECT_EQ(service.requestsTo("/api/user-test/analysis-pdf").last().json().value("lang").toString(), c.sent);
        // The answer must be in before the next case starts, or it would arrive under that case's
        // preferences.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().notifier("t-1")->busy(); }, 5000));
    }
}
