// The previous-year papers' state holder and its repository against the
// loopback service: the boards kept, logos borrowed, the tests mode asked,
// defaulted and switched elsewhere, answers for a left mode dropped, refusals
// shown with the service's words, and the quiet refresh after a test.
#include "network/network_fixture.h"
#include "repository/onboarding_repository.h"
#include "repository/pyq_repository.h"
#include "repository/zv_tests_mode_repository.h"
#include "screens/pyq/pyq_cubit.h"
#include "support/asked_so_far.h"
#include "support/held_replies.h"

#include <QJsonArray>
#include <QTest>

namespace pyq_cubit_test {

using Reply = fake_api::Reply;

// The tests script a loopback service on these three paths, drive the repository or a PyqCubit
// against it, and check the resulting state together with the requests the service recorded. The
// mode store and the onboarding repository are process-wide singletons, so the fixture resets both
// around each test. Loads finish on the event loop, so a test waits for a state or a request count
// before it asserts on the outcome.
const QString modesPath = QStringLiteral("/api/zv-tests/modes");
const QString pyqPath = QStringLiteral("/api/pyq");
const QString categoriesPath = QStringLiteral("/api/main-categories/with-categories");

// The state inside the body is separate from the HTTP status: a refusal is scripted with another
// state in the body, while a service that is down is scripted through the status argument of
// Reply::json.
QJsonObject envelope(const QJsonValue &data) { return QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", data}}; }

QJsonObject exam(const QString &id, int papers = 1) { return QJsonObject{{"id", id}, {"name", id}, {"paperCount", papers}}; }

// The default board is named "ssc" even when the list has no such board, as with
// oneBoard("old-board").
QJsonObject catalogue(const QJsonArray &boards) { return envelope(QJsonObject{{"defaultBoardId", "ssc"}, {"boards", boards}}); }

// The board carries one exam with an id because the catalogue drops boards that have no such exam.
QJsonObject oneBoard(const QString &id) { return catalogue({QJsonObject{{"id", id}, {"name", id}, {"exams", QJsonArray{exam(id + "-exam")}}}}); }

class PyqCubitTest : public network_test::NetworkTest {
protected:
    // The defaults are an empty modes answer and no main categories, so a test scripts only the
    // path it examines. A later service.on for the same path takes over from these.
    void SetUp() override
    {
        NetworkTest::SetUp();
        ZvTestsModeRepository::getInstance().resetForTest();
        OnboardingRepository::resetInstance();
        service.on("GET", modesPath, Reply::json(envelope(QJsonObject{})));
        service.on("PUT", modesPath, Reply::json(envelope(QJsonObject{})));
        service.on("GET", categoriesPath, Reply::json(envelope(QJsonArray{})));
    }
    // The holder goes before the mode store is reset, because a living holder would take that
    // reset for a switch of mode and load again.
    void TearDown() override
    {
        cubit.reset();
        ZvTestsModeRepository::getInstance().resetForTest();
        OnboardingRepository::resetInstance();
        NetworkTest::TearDown();
    }
    // The new holder is built before the assignment destroys the earlier one, so the two exist
    // together for a moment. A reference from an earlier call dangles afterwards.
    PyqCubit &make()
    {
        cubit = std::make_unique<PyqCubit>(api());
        return *cubit;
    }
    // Scripts the stored choice for the previous-year papers. Call it before the holder starts,
    // since that is when the answer matters.
    void modes(const QJsonObject &pyq) { service.on("GET", modesPath, Reply::json(envelope(QJsonObject{{"pyq", pyq}}))); }
    int count(const QString &path) const { return int(service.requestsTo(path).size()); }
    // Each comparison adds 0 or 1, so requests without a mode or with another one are left out of
    // the sum.
    int countMode(const QString &mode) const
    {
        int n = 0;
        for (const auto &r : service.requestsTo(pyqPath)) n += r.query.queryItemValue("mode") == mode;
        return n;
    }
    // Runs the event loop while waiting, which is what lets replies reach the holder. It returns
    // as soon as the condition holds, so the long timeout costs time only when a test fails.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }
    // Needs an earlier make(), as the pointer is null until then. The reference follows the live
    // state, so copy it to keep a snapshot.
    const PyqState &state() const { return cubit->state(); }
    std::unique_ptr<PyqCubit> cubit;
};

TEST_F(PyqCubitTest, TheCatalogueKeepsOpenableBoardsWithTheirLogos)
{
    service.on("GET", categoriesPath,
               Reply::json(envelope(QJsonArray{QJsonObject{{"main_cat_id", "rail"}, {"main_category", "Railways"}, {"image", "https://img/rail.png"}},
                                               QJsonObject{{"main_cat_id", "ssc"}, {"main_category", "SSC"}, {"image", "https://img/ssc.png"}}})));
    // Seven entries go in and three come out in the order sent: ssc, rail and upsc. The others
    // lack an id, have no exams, hold only an exam without an id, or are not an object at all.
    service.on("GET", pyqPath, Reply::json(catalogue({
        QJsonObject{{"id", "ssc"}, {"name", "SSC Exams"}, {"logo", "https://own/ssc.png"}, {"exams", QJsonArray{exam("cgl")}}},
        QJsonObject{{"name", "no id"}, {"exams", QJsonArray{exam("x")}}},
        QJsonObject{{"id", "bank"}, {"name", "Banking"}, {"exams", QJsonArray{}}},
        QJsonObject{{"id", "only-idless"}, {"exams", QJsonArray{QJsonObject{{"name", "no id"}}}}},
        QJsonObject{{"id", "rail"}, {"name", "Railway Exams"}, {"exams", QJsonArray{exam("ntpc", 2)}}},
        QJsonObject{{"id", "upsc"}, {"name", "UPSC"}, {"exams", QJsonArray{exam("cse")}}},
        "not a board",
    })));
    PyqRepository repository(api(), CancelToken());
    const PyqCatalogue found = test_env::wait(repository.getCatalogue(ZvTestsMode::old));
    EXPECT_EQ(found.defaultId, "ssc");
    ASSERT_EQ(found.mainCategories.size(), 3);
    EXPECT_EQ(found.mainCategories[0].logo, "https://own/ssc.png") << "a board's own logo wins";
    EXPECT_EQ(found.mainCategories[1].id, "rail");
    EXPECT_EQ(found.mainCategories[1].logo, "https://img/rail.png") << "borrowed from the main category";
    // With neither its own logo nor a matching main category, upsc has no logo at all rather than
    // an empty text.
    EXPECT_EQ(found.mainCategories[2].logo, std::nullopt);
    ASSERT_EQ(count(pyqPath), 1);
    EXPECT_EQ(service.requestsTo(pyqPath).first().query.queryItemValue("mode"), "old");

    // Without the main categories the boards only lose the borrowed logos.
    service.on("GET", categoriesPath, Reply::json(QJsonObject{{"error", "down"}}, 500));
    // A new instance holds nothing from the first, successful fetch, so the failing answer is the
    // one the second catalogue meets.
    OnboardingRepository::resetInstance();
    const PyqCatalogue bare = test_env::wait(repository.getCatalogue(ZvTestsMode::fresh));
    ASSERT_EQ(bare.mainCategories.size(), 3);
    EXPECT_EQ(bare.mainCategories[1].logo, std::nullopt);
    // The mode called fresh in the code is sent as "new".
    EXPECT_EQ(service.requestsTo(pyqPath).last().query.queryItemValue("mode"), "new");
}

TEST_F(PyqCubitTest, RefusalsAndUnreadableAnswersShowAsErrors)
{
    // The service's message is shown when there is one, even the "ok" that comes with a list of
    // boards of the wrong type. Without a message, or when the state is not an integer, the
    // general text stands in, so "hidden" never appears.
    const struct {
        const char *name;
        Reply reply;
        const char *message;
    } cases[] = {
        {"the service's words", Reply::json(QJsonObject{{"state", 404}, {"msg", "No papers for your exam"}}), "No papers for your exam"},
        {"no words", Reply::json(QJsonObject{{"state", 500}}), "Something went wrong try again later"},
        {"boards not a list", Reply::json(envelope(QJsonObject{{"boards", "none"}})), "ok"},
        {"a status that is no integer", Reply::json(QJsonObject{{"state", "bad"}, {"msg", "hidden"}}), "Something went wrong try again later"},
    };
    // Each case gets a new holder, so an error left by the case before cannot satisfy the wait.
    for (const auto &c : cases) {
        service.on("GET", pyqPath, c.reply);
        PyqCubit &holder = make();
        holder.start();
        ASSERT_TRUE(waitFor([&] { return state().status == PyqStatus::error; })) << c.name;
        EXPECT_EQ(state().errorMessage, c.message) << c.name;
        EXPECT_TRUE(state().mainCategories.isEmpty()) << c.name;
    }
    // Retrying after the service recovered lists the boards.
    service.on("GET", pyqPath, Reply::json(oneBoard("ssc")));
    // This is the last case's holder, still in its error state, so the checks below also prove
    // that a good load clears the old message.
    cubit->reload();
    ASSERT_TRUE(waitFor([&] { return state().status == PyqStatus::ready; }));
    EXPECT_EQ(state().mainCategories.size(), 1);
    EXPECT_TRUE(state().errorMessage.isEmpty());
}

TEST_F(PyqCubitTest, TheModeIsAskedDefaultedOrTaken)
{
    service.on("GET", pyqPath, Reply::json(oneBoard("ssc")));
    // Without an entry the papers open in the new mode. With canSwitch and a mode, that mode is
    // used; with canSwitch alone, the student is asked first.
    const struct {
        const char *name;
        std::optional<QJsonObject> entry;
        bool asks;
        const char *modeKey;
    } cases[] = {
        {"no entry", std::nullopt, false, "new"},
        {"a chosen old mode", QJsonObject{{"canSwitch", true}, {"mode", "old"}}, false, "old"},
        {"a first-time student", QJsonObject{{"canSwitch", true}}, true, "old"},
    };
    for (const auto &c : cases) {
        // The last case's holder goes first: the store's reset would move it to the default mode and reload it.
        cubit.reset();
        ZvTestsModeRepository::getInstance().resetForTest();
        // The counts below are per case, so the requests of the case before must go.
        service.clearRecords();
        if (c.entry) modes(*c.entry);
        else service.on("GET", modesPath, Reply::json(envelope(QJsonObject{})));
        PyqCubit &holder = make();
        int asked = 0;
        // Connected before start() so that the signal cannot be raised unheard.
        QObject::connect(&holder, &PyqCubit::askModeRaised, [&] { ++asked; });
        holder.start();
        if (c.asks) {
            ASSERT_TRUE(waitFor([&] { return state().askMode; })) << c.name;
            EXPECT_EQ(asked, 1);
            // Comes before the check for zero, because a request still on its way would not be
            // counted yet.
            ASSERT_TRUE(fake_api::askedSoFar(service));
            EXPECT_EQ(count(pyqPath), 0) << c.name << ": nothing loads before the pick";
            holder.pickModeKey("old");
            EXPECT_FALSE(state().askMode);
        }
        ASSERT_TRUE(waitFor([&] { return state().status == PyqStatus::ready; })) << c.name;
        // One request in all and one in the expected mode together rule out a first load in the
        // wrong mode that is then corrected.
        EXPECT_EQ(count(pyqPath), 1) << c.name;
        EXPECT_EQ(countMode(c.modeKey), 1) << c.name;
    }
    // Read from the store and not from the holder; the last case picked the old mode.
    EXPECT_EQ(ZvTestsModeRepository::getInstance().modeOf(tests_mode::ZvTestsScreen::pyq).mode, ZvTestsMode::old)
        << "the pick is kept for the other screens";
}

TEST_F(PyqCubitTest, ASwitchElsewhereReloadsAndDropsTheOldModesAnswer)
{
    modes(QJsonObject{{"canSwitch", true}, {"mode", "old"}});
    fake_api::HeldReplies slowOld(2);
    const auto oldList = slowOld(Reply::json(oneBoard("old-board")), Reply::json(oneBoard("old-board")));
    // Only requests for the old mode go through the held reply. The new mode is answered at once
    // and so overtakes it.
    service.on("GET", pyqPath, [oldList](const fake_api::RecordedRequest &r) {
        if (r.query.queryItemValue("mode") == "old") return oldList(r);
        return Reply::json(oneBoard("new-board"));
    });
    PyqCubit &holder = make();
    holder.start();
    // The switch must come while the old request is in flight; made earlier, it would leave no
    // late answer to drop.
    ASSERT_TRUE(waitFor([&] { return countMode("old") == 1; }));
    // Switched on another screen while the old list is on its way.
    ZvTestsModeRepository::getInstance().pick(tests_mode::ZvTestsScreen::pyq, ZvTestsMode::fresh);
    ASSERT_TRUE(waitFor([&] { return state().status == PyqStatus::ready; }));
    EXPECT_EQ(state().mode, ZvTestsMode::fresh);
    slowOld.open();
    // The first recorded request is the held one. Waiting until it has been answered gives the
    // late list its chance to do harm before the board is checked.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(pyqPath).first().answeredStatus == 200; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    ASSERT_EQ(state().mainCategories.size(), 1);
    EXPECT_EQ(state().mainCategories.first().id, "new-board") << "the left mode's answer is dropped";
    EXPECT_EQ(countMode("new"), 1);
    // The same mode told again reloads nothing.
    ZvTestsModeRepository::getInstance().pick(tests_mode::ZvTestsScreen::pyq, ZvTestsMode::fresh);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // One request for the old mode and one for the new; the repeated pick adds none.
    EXPECT_EQ(count(pyqPath), 2);
}

TEST_F(PyqCubitTest, TheRefreshAfterATestRunsOnlyOverAReadyCatalogueAndKeepsItOnFailure)
{
    fake_api::HeldReplies slow;
    // Both replies are the same because only the delay matters here.
    service.on("GET", pyqPath, slow(Reply::json(oneBoard("ssc")), Reply::json(oneBoard("ssc"))));
    PyqCubit &holder = make();
    holder.start();
    ASSERT_TRUE(waitFor([&] { return count(pyqPath) == 1; }));
    // This returns while the first load is still held, so the refresh neither asks again nor waits
    // for the load in progress.
    test_env::wait(holder.refreshAfterTest());
    EXPECT_EQ(count(pyqPath), 1) << "nothing while loading";
    slow.open();
    ASSERT_TRUE(waitFor([&] { return state().status == PyqStatus::ready; }));

    service.on("GET", pyqPath, Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}}));
    // A copy, since state() returns a reference to the live state and comparing that with itself
    // would prove nothing.
    const PyqState before = state();
    test_env::wait(holder.refreshAfterTest());
    EXPECT_EQ(count(pyqPath), 2);
    EXPECT_EQ(state(), before) << "a failed quiet refresh changes nothing";

    service.on("GET", pyqPath, Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}}));
    // The same failing answer that the quiet refresh swallowed is shown here, because a reload is
    // not quiet. It is the third request, and the refresh after it must not add a fourth.
    holder.reload();
    ASSERT_TRUE(waitFor([&] { return state().status == PyqStatus::error; }));
    test_env::wait(holder.refreshAfterTest());
    EXPECT_EQ(count(pyqPath), 3) << "nothing over an error";
}

TEST_F(PyqCubitTest, ABoardPageListsItsExamsOrSaysItHasNone)
{
    service.on("GET", pyqPath, Reply::json(catalogue({QJsonObject{
        {"id", "ssc"}, {"name", "SSC"}, {"logo", "https://b/ssc.png"},
        {"exams", QJsonArray{QJsonObject{{"id", "cgl"}, {"name", "SSC CGL"}, {"paperCount", 5}, {"attemptedCount", 2}},
                             QJsonObject{{"id", "chsl"}, {"name", "SSC CHSL"}, {"logo", "https://e/chsl.png"}}}}}})));
    PyqCubit &holder = make();
    holder.start();
    ASSERT_TRUE(waitFor([&] { return state().status == PyqStatus::ready; }));
    // The page is built from the catalogue already loaded. An exam without counts gets an empty
    // subtitle, and an unknown board id gives a message and no rows.
    const QVariantMap page = holder.boardPage("ssc");
    const QVariantList rows = page.value("rows").toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value("image").toString(), "https://b/ssc.png") << "the board's logo stands in";
    EXPECT_EQ(rows[0].toMap().value("attempted").toString(), "2 of 5 attempted");
    EXPECT_EQ(rows[1].toMap().value("image").toString(), "https://e/chsl.png");
    EXPECT_EQ(rows[1].toMap().value("subtitle").toString(), "");
    EXPECT_TRUE(page.value("message").toString().isEmpty());
    EXPECT_EQ(holder.boardPage("gone").value("message").toString(), "No papers here yet.");
    EXPECT_TRUE(holder.boardPage("gone").value("rows").toList().isEmpty());
}

} // namespace pyq_cubit_test
