// The tests-mode repository against the loopback service: one fetch per
// signed-in user, the default for screens the service left out, a pick shown
// at once and kept when its save fails, and the resolver that asks once.
#include "../network/network_fixture.h"
#include "repository/zv_tests_mode_repository.h"
#include "support/answers_taken.h"
#include "support/coro_wait.h"
#include "utils/custom_widgets/zolvani/zv_tests_mode.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>

using namespace std::chrono_literals;
using tests_mode::ZvTestsScreen;
using M = ZvTestsMode;

namespace {

// GET and PUT share this path, so requestsTo(modesPath) counts both. A test that saves a pick has
// to filter with puts() or subtract its size to count fetches.
const QString modesPath = QStringLiteral("/api/zv-tests/modes");

QJsonObject modesReply(const QJsonObject &data)
{
    return {{"state", 200}, {"msg", "ok"}, {"data", data}};
}

// Covers three situations at once: series is switchable with a stored mode, pyq is fixed and
// carries no mode, and sectional and chapter are absent altogether.
QJsonObject seriesOldPyqFixed()
{
    return modesReply({{"series", QJsonObject{{"canSwitch", true}, {"mode", "old"}}},
                       {"pyq", QJsonObject{{"canSwitch", false}}}});
}

// Lets the event loop run until `done` or a generous bound; the bound only
// keeps a broken test from hanging, it is not a timing assertion.
template<typename Done>
void spinUntil(Done done)
{
    // done() is tested before each 10 ms wait, so a condition that already holds costs no time.
    // Running out of the 500 rounds, roughly five seconds, is not reported, so callers must assert
    // the condition again afterwards.
    for (int i = 0; i < 500 && !done(); ++i) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10);
        test_env::wait(qCoro(timer).waitForTimeout());
    }
}

// The repository is a singleton and keeps its modes from one test to the next. The fixture
// therefore resets it on both sides of each test, inside the base fixture's own set-up and
// tear-down.
class TestsModeRepository : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        repo().resetForTest();
    }
    void TearDown() override
    {
        // A save still on its way gets its answer before the client goes.
        int turns = 0;
        // The predicate counts its own calls: it is false for turns 1, 2 and 3 and true at 4,
        // which gives three waits of 10 ms, about 30 ms.
        spinUntil([&] { return ++turns > 3; });
        repo().resetForTest();
        NetworkTest::TearDown();
    }
    static ZvTestsModeRepository &repo() { return ZvTestsModeRepository::getInstance(); }
    QList<fake_api::RecordedRequest> puts() const
    {
        // The list is built afresh on each call, so a reference taken from puts().first() must be
        // used within the same statement.
        QList<fake_api::RecordedRequest> out;
        for (const auto &r : service.requestsTo(modesPath))
            if (r.method == "PUT") out << r;
        return out;
    }

    void signInAs(const QString &id)
    {
        UserDetailsData user;
        user.userId = id;
        // Waiting for the save to finish matters: a load started earlier could still run under the
        // previous user id.
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
};

} // namespace

TEST_F(TestsModeRepository, LoadReadsEveryScreenOnceAndDefaultsTheRest)
{
    service.on("GET", modesPath, fake_api::Reply::json(seriesOldPyqFixed()));
    QSignalSpy changes(&repo(), &ZvTestsModeRepository::modesChanged);

    EXPECT_EQ(test_env::wait(repo().load(ZvTestsScreen::series)), (ZvTestsScreenMode{true, M::old}));
    EXPECT_EQ(changes.size(), 1);
    // The rest answers from memory, including screens the service left out.
    EXPECT_EQ(test_env::wait(repo().load(ZvTestsScreen::pyq)), ZvTestsScreenMode::fallback());
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::sectional), (ZvTestsScreenMode{false, M::fresh}));
    // The reply named two screens but four entries are held, so the defaults are stored next to
    // the values that were sent.
    EXPECT_EQ(repo().modes().size(), 4);
    EXPECT_EQ(service.requestsTo(modesPath).size(), 1);
}

TEST_F(TestsModeRepository, ConcurrentLoadsShareOneRequest)
{
    // The delay keeps the first request open while the other two loads start. QCoro tasks begin
    // running when called, so a, b and c are all under way before the first co_await.
    service.on("GET", modesPath, fake_api::Reply::json(seriesOldPyqFixed()).after(50ms));
    // The repository comes in as a parameter and not as a capture, so the coroutine does not
    // depend on the lifetime of the closure.
    auto all = [](ZvTestsModeRepository &r) -> QCoro::Task<QList<ZvTestsScreenMode>> {
        auto a = r.load(ZvTestsScreen::series);
        auto b = r.load(ZvTestsScreen::pyq);
        auto c = r.load(ZvTestsScreen::chapter);
        QList<ZvTestsScreenMode> out;
        out << co_await a;
        out << co_await b;
        out << co_await c;
        co_return out;
    };
    const auto modes = test_env::wait(all(repo()));
    EXPECT_EQ(modes, (QList<ZvTestsScreenMode>{{true, M::old}, ZvTestsScreenMode::fallback(), ZvTestsScreenMode::fallback()}));
    EXPECT_EQ(service.requestsTo(modesPath).size(), 1);
}

TEST_F(TestsModeRepository, ModeOfBeforeAnyLoadIsTheDefault)
{
    // modeOf answers synchronously and starts no fetch, hence no reply is set up here and the
    // request list must stay empty.
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::chapter), (ZvTestsScreenMode{false, M::fresh}));
    EXPECT_TRUE(service.requestsTo(modesPath).isEmpty());
}

TEST_F(TestsModeRepository, FailedFetchShowsNewAndIsRetried)
{
    // A dropped connection is sent again by the client itself: a GET and two repetitions.
    const struct { const char *what; fake_api::Reply reply; qsizetype asks; } cases[] = {
        {"data missing", fake_api::Reply::json(QJsonObject{{"state", 200}}), 1},
        {"data a list", fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{1}}}), 1},
        {"server error", fake_api::Reply::status(500, QJsonObject{{"msg", "down"}}), 1},
        {"malformed", fake_api::Reply::malformedJson(), 1},
        {"dropped", fake_api::Reply::closeConnection(), 3},
    };
    for (const auto &c : cases) {
        // The previous round ended with a successful load. Without the reset the next load would
        // answer from memory, and without clearing the records the count could not be compared
        // with c.asks.
        repo().resetForTest();
        service.clearRecords();
        service.on("GET", modesPath, c.reply);
        EXPECT_EQ(test_env::wait(repo().load(ZvTestsScreen::series)), ZvTestsScreenMode::fallback()) << c.what;
        EXPECT_EQ(repo().modeOf(ZvTestsScreen::series), ZvTestsScreenMode::fallback()) << c.what;
        // The default is returned but not stored. This separates a failed fetch, with no entries,
        // from a successful one, which fills in entries for screens left out.
        EXPECT_TRUE(repo().modes().isEmpty()) << c.what;
        // Not remembered: the next load asks again.
        const auto before = service.requestsTo(modesPath).size();
        EXPECT_EQ(before, c.asks) << c.what;
        // The later reply takes the place of the failing one for the same method and path. For the
        // dropped row the count then goes from 3 to 4, for the others from 1 to 2.
        service.on("GET", modesPath, fake_api::Reply::json(seriesOldPyqFixed()));
        EXPECT_EQ(test_env::wait(repo().load(ZvTestsScreen::series)), (ZvTestsScreenMode{true, M::old})) << c.what;
        EXPECT_EQ(service.requestsTo(modesPath).size(), before + 1) << c.what;
    }
}

TEST_F(TestsModeRepository, AnotherUserFetchesAgain)
{
    service.on("GET", modesPath, fake_api::Reply::json(seriesOldPyqFixed()));
    test_env::wait(repo().load(ZvTestsScreen::series));
    test_env::wait(repo().load(ZvTestsScreen::series));
    EXPECT_EQ(service.requestsTo(modesPath).size(), 1);

    signInAs("u-2");
    // Switchable with "new" differs both from the first user's old mode and from the default,
    // which is not switchable, so the value can only come from the second fetch. The repository is
    // not reset in between; the change of user alone has to cause it.
    service.on("GET", modesPath, fake_api::Reply::json(modesReply({{"series", QJsonObject{{"canSwitch", true}, {"mode", "new"}}}})));
    EXPECT_EQ(test_env::wait(repo().load(ZvTestsScreen::series)), (ZvTestsScreenMode{true, M::fresh}));
    EXPECT_EQ(service.requestsTo(modesPath).size(), 2);
}

TEST_F(TestsModeRepository, PickShowsAtOnceAndSavesTheKeys)
{
    service.on("GET", modesPath, fake_api::Reply::json(seriesOldPyqFixed()));
    service.on("PUT", modesPath, fake_api::Reply::json(QJsonObject{{"state", 200}}));
    test_env::wait(repo().load(ZvTestsScreen::series));
    // The spy is created after the load so that the load's own signal is not counted.
    QSignalSpy changes(&repo(), &ZvTestsModeRepository::modesChanged);

    // sectional was left out of the reply and so stood at not switchable. The pick turns it into
    // {true, fresh}, while the entry for series stays as it was.
    repo().pick(ZvTestsScreen::sectional, M::fresh);
    // Before the service has answered.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::sectional), (ZvTestsScreenMode{true, M::fresh}));
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::series), (ZvTestsScreenMode{true, M::old}));

    spinUntil([&] { return !puts().isEmpty(); });
    // This has to be an ASSERT, because first() on an empty list is undefined.
    ASSERT_EQ(puts().size(), 1);
    // The wire names differ from the enum names: M::fresh is sent as "new", and M::old as "old".
    EXPECT_EQ(puts().first().json(), (QJsonObject{{"screen", "sectional"}, {"mode", "new"}}));
    EXPECT_TRUE(puts().first().header("content-type").startsWith("application/json"));
}

TEST_F(TestsModeRepository, FailedSaveKeepsThePick)
{
    service.on("PUT", modesPath, fake_api::Reply::status(500, QJsonObject{{"msg", "no"}}));
    test_env::AnswersTaken answers;
    // No load came before, so this also shows that a pick works while no modes are held.
    repo().pick(ZvTestsScreen::pyq, M::old);
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::pyq), (ZvTestsScreenMode{true, M::old}));
    // The refusal is in hand and what it set off has run.
    ASSERT_TRUE(answers.waitFor(modesPath, 1, 20000));
    ASSERT_TRUE(test_env::networkAtRest());
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::pyq), (ZvTestsScreenMode{true, M::old}));
    EXPECT_EQ(puts().size(), 1); // no retry
}

TEST_F(TestsModeRepository, ResolveAsksOnceAndRecordsTheAnswer)
{
    // Switchable without a mode means the user has not chosen yet. It is read as {true, nullopt},
    // the state in which the resolver asks.
    service.on("GET", modesPath, fake_api::Reply::json(modesReply({{"series", QJsonObject{{"canSwitch", true}}}})));
    service.on("PUT", modesPath, fake_api::Reply::json(QJsonObject{{"state", 200}}));
    QList<ZvTestsScreen> asked;
    auto answer = [&asked](std::optional<M::Value> given) {
        // given is copied into the closure while asked is shared by reference, so the one list
        // collects the questions from the three resolver calls. The body has no co_await, so both
        // captures are read during the call itself.
        return [&asked, given](ZvTestsScreen screen) -> QCoro::Task<std::optional<M::Value>> {
            asked << screen;
            co_return given;
        };
    };
    auto mounted = [] { return true; };

    // The sheet ended without a choice: nothing, nothing stored.
    EXPECT_EQ(test_env::wait(resolveZvTestsMode(repo(), mounted, answer(std::nullopt))), std::nullopt);
    EXPECT_EQ(asked, QList<ZvTestsScreen>{ZvTestsScreen::series});
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::series), (ZvTestsScreenMode{true, std::nullopt}));

    // Asked again; the answer is stored and sent.
    EXPECT_EQ(test_env::wait(resolveZvTestsMode(repo(), mounted, answer(M::old))), M::old);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::series), (ZvTestsScreenMode{true, M::old}));

    // From then on the stored choice answers without asking.
    EXPECT_EQ(test_env::wait(resolveZvTestsMode(repo(), mounted, answer(M::fresh))), M::old);
    EXPECT_EQ(asked.size(), 2);
    spinUntil([&] { return !puts().isEmpty(); });
    ASSERT_FALSE(puts().isEmpty());
    EXPECT_EQ(puts().first().json(), (QJsonObject{{"screen", "series"}, {"mode", "old"}}));
    EXPECT_EQ(service.requestsTo(modesPath).size() - puts().size(), 1); // one GET
}

TEST_F(TestsModeRepository, ResolveWithoutAskingWhenNotSwitchableGoneOrFailed)
{
    // Stands in for the question and fails the test if it is reached; the co_return is there just
    // to complete the coroutine.
    auto never = [](ZvTestsScreen) -> QCoro::Task<std::optional<M::Value>> {
        ADD_FAILURE() << "asked";
        co_return std::nullopt;
    };
    // Not switchable: the New list.
    service.on("GET", modesPath, fake_api::Reply::json(modesReply({{"series", QJsonObject{{"canSwitch", false}, {"mode", "old"}}}})));
    EXPECT_EQ(test_env::wait(resolveZvTestsMode(repo(), [] { return true; }, never)), M::fresh);

    // The fetch failed: New, without asking.
    repo().resetForTest();
    service.on("GET", modesPath, fake_api::Reply::status(503));
    EXPECT_EQ(test_env::wait(resolveZvTestsMode(repo(), [] { return true; }, never)), M::fresh);

    // The screen is gone by the time the modes arrive: nothing.
    repo().resetForTest();
    // With a mounted screen this reply would lead to the question. The mounted check has to come
    // before it, so the result is nullopt and the callback stays untouched.
    service.on("GET", modesPath, fake_api::Reply::json(modesReply({{"series", QJsonObject{{"canSwitch", true}}}})));
    EXPECT_EQ(test_env::wait(resolveZvTestsMode(repo(), [] { return false; }, never)), std::nullopt);
}

TEST_F(TestsModeRepository, PickDuringAFetchIsReplacedByTheFetch)
{
    service.on("GET", modesPath, fake_api::Reply::json(seriesOldPyqFixed()).after(50ms));
    service.on("PUT", modesPath, fake_api::Reply::json(QJsonObject{{"state", 200}}));
    // The task is kept without waiting, so the pick lands within the 50 ms before the reply. The
    // mode goes from {true, fresh} after the pick to {true, old} once the fetch is in.
    auto loading = repo().load(ZvTestsScreen::series);
    repo().pick(ZvTestsScreen::series, M::fresh);
    EXPECT_EQ(repo().modeOf(ZvTestsScreen::series), (ZvTestsScreenMode{true, M::fresh}));
    // QCoro tasks can be moved but not copied, hence the std::move.
    EXPECT_EQ(test_env::wait(std::move(loading)), (ZvTestsScreenMode{true, M::old}));
}
