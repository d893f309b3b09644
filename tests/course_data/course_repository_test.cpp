// The course endpoints against the loopback service: request shapes (one
// segment per id, body members in order), envelope judgement with its
// failure texts, and the playback prefetch with its freshness, de-duplication
// and clearing at sign-out.
#include "analytics/app_events.h"
#include "core/channels/method_channel.h"
#include "utils/player_warmup/player_warmup.h"
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/signed_playback_url/signed_playback_url.h"
#include "utils/time/clock.h"
#include "support/coro_wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QCoro/QCoroTimer>
#include <atomic>
#include <functional>
#include <semaphore>

namespace course_repository_test {

using Reply = fake_api::Reply;

// Malformed text yields an empty object, so a typo in a reply would be served as {} and show up as
// a refusal, not as a parsing error.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Turns the shared pending value into a task, the form that wait and failureOf are given here. The
// parameter is taken by value, so it lives in the coroutine's frame while the await is suspended.
QCoro::Task<PlaybackData> awaitPlayback(AwaitableValue<PlaybackData> pending) { co_return co_await pending; }

// Yields to the event loop until the condition holds.
QCoro::Task<> until(std::function<bool()> condition)
{
    while (!condition()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Every prefetch request has been answered.
void prefetchesSettled()
{
    // Watches the running count and not an entry, because taking an entry would remove it and
    // change what the tests measure.
    test_env::wait(until([] { return CourseRepository::getInstance().runningPrefetches() == 0; }));
}

// The repository is a singleton, so its prefetched entries and its clock outlast a single test.
// The fixture empties the entries on both sides of each test and swaps in a clock that moves only
// when told to.
class CourseRepositoryTest : public network_test::NetworkTest {
protected:
    ManualClock manualClock;

    void SetUp() override
    {
        NetworkTest::SetUp();
        repo().clearPrefetched();
        // Freshness is then driven by advance(), so two minutes pass without waiting.
        repo().setClock(&manualClock);
    }
    void TearDown() override
    {
        repo().clearPrefetched();
        // The repository holds a bare pointer to manualClock, which dies with the fixture; it must
        // be let go here or the next use of the clock would read freed memory.
        repo().setClock(nullptr);
        NetworkTest::TearDown();
    }
    static CourseRepository &repo() { return CourseRepository::getInstance(); }

    // Registering a path again replaces its earlier answer, which tests here rely on to change a
    // reply midway.
    void servePlayback(const QString &classId, const QString &url = QStringLiteral("https://media.test/v.m3u8"))
    {
        service.on("GET", "/api/classes/" + classId + "/playback",
                   Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", url}, {"expiresAt", 99}}}}));
    }
    // Counts what reached the service, so a prefetch that was skipped as a duplicate shows up as
    // an unchanged number.
    int playbackRequests(const QString &classId) const
    {
        return service.requestsTo("/api/classes/" + classId + "/playback").size();
    }
    // Lets the prefetch settle.
    static void settle(const std::optional<PrefetchedPlayback> &entry)
    {
        // Runs the entry to its end and ignores the outcome, so success and failure both count as
        // settled. An empty optional does nothing.
        if (entry) network_test::failureOf(awaitPlayback(entry->pending));
    }
};

TEST_F(CourseRepositoryTest, RequestsCarryTheirShapes)
{
    service.on("POST", "/api/courses/c%2F1/class-tabs", Reply::json(parse(R"({"state":200,"data":{}})")));
    service.on("POST", "/api/courses/c 2/class-tabs", Reply::json(parse(R"({"state":200,"data":{}})")));
    // The search word is sent trimmed. In the next call the word is only blanks, so its key is
    // left out, as are the keys of the unset watch and cursor.
    test_env::wait(repo().getClassTabs("c 2", "today", QStringLiteral("all"), QStringLiteral("  word  "),
                                       QStringLiteral("cur-1"), 20));
    test_env::wait(repo().getClassTabs("c 2", "upcoming", std::nullopt, QStringLiteral("   "), std::nullopt, 50));
    const auto tabs = service.requestsTo("/api/courses/c 2/class-tabs");
    ASSERT_EQ(tabs.size(), 2);
    // The route is registered with a plain space and matched after decoding; the raw path shows
    // what was really sent.
    EXPECT_EQ(tabs[0].rawPath, "/api/courses/c%202/class-tabs");
    // Bodies are compared as text, so the order of the members is part of what is checked.
    EXPECT_EQ(tabs[0].body, R"({"tab":"today","watch":"all","search":"word","cursor":"cur-1","limit":20})");
    EXPECT_EQ(tabs[1].body, R"({"tab":"upcoming","limit":50})");

    // An id that holds a slash stays one segment.
    service.on("GET", "/api/topics/t/1/classes", Reply::json(parse(R"({"state":200,"data":{"classes":[]}})")));
    // Only the request matters here, so failureOf is used to let the call end either way and its
    // result is not judged.
    const auto topicFailure = network_test::failureOf(repo().getTopicAndClassesList("c", "t/1", "u-1"));
    const auto topicRequests = service.requests();
    ASSERT_FALSE(topicRequests.isEmpty());
    // Compared in raw form because decoding turns %2F back into a slash, and the id would then
    // look like two segments.
    EXPECT_EQ(topicRequests.last().rawPath, "/api/topics/t%2F1/classes");
    (void)topicFailure;

    service.on("POST", "/api/course-progress", Reply::json(parse(R"({"state":200})")));
    test_env::wait(repo().getCourseProgressData("c-9"));
    // The caller passes only the course id; the repository adds the user id itself.
    EXPECT_EQ(service.requestsTo("/api/course-progress").last().body, R"({"userId":"u-1","courseId":"c-9"})");

    service.on("POST", "/api/course-progress/mark-class-as-uncomplete",
               Reply::json(parse(R"({"message":"ok","data":{"manualCompleted":false,"userId":"u","classId":"c",)"
                                 R"("courseId":"k","userStartTime":"s","userEndTime":"e","duration":3}})")));
    // The call yields true although the reply says manualCompleted is false, so its result is not
    // a copy of that flag.
    EXPECT_TRUE(test_env::wait(repo().markClassAsUnComplete("u-1", "k", "c")));
    EXPECT_EQ(service.requestsTo("/api/course-progress/mark-class-as-uncomplete").last().body,
              R"({"userId":"u-1","courseId":"k","classId":"c"})");
}

TEST_F(CourseRepositoryTest, SearchAndFolderRequests)
{
    service.on("POST", "/api/courses/c/search", Reply::json(parse(R"({"state":200,"data":{}})")));
    // The second argument is the limit and the third the offset. A later page (offset 20) without
    // a named section asks for "classes", the first page (offset 0) sends no section, and a
    // section named by the caller is kept.
    test_env::wait(repo().searchCourse("c", 20, 20, "alg"));
    test_env::wait(repo().searchCourse("c", 20, 0, "alg"));
    test_env::wait(repo().searchCourse("c", 20, 40, "alg", std::nullopt, QStringLiteral("ebooks")));
    const auto searches = service.requestsTo("/api/courses/c/search");
    ASSERT_EQ(searches.size(), 3);
    EXPECT_EQ(searches[0].body, R"({"query":"alg","limit":20,"offset":20,"section":"classes"})");
    EXPECT_EQ(searches[1].body, R"({"query":"alg","limit":20,"offset":0})");
    EXPECT_EQ(searches[2].body, R"({"query":"alg","limit":20,"offset":40,"section":"ebooks"})");

    service.on("GET", "/api/courses/c/folder", Reply::json(parse(R"({"state":200,"data":{}})")));
    test_env::wait(repo().getCourseFolder("c", {}, {}));
    test_env::wait(repo().getCourseFolder("c", {"Maths", "Algebra \"1\""}, "u-1"));
    const auto folders = service.requestsTo("/api/courses/c/folder");
    ASSERT_EQ(folders.size(), 2);
    // An empty folder path and an empty user id add no query at all, not empty parameters.
    EXPECT_TRUE(folders[0].query.isEmpty());
    // The folder path travels as one JSON array in a single parameter, so quotes inside a name are
    // escaped by JSON first and by the address second. FullyDecoded undoes only the address
    // encoding.
    EXPECT_EQ(folders[1].query.queryItemValue("path", QUrl::FullyDecoded), R"(["Maths","Algebra \"1\""])");
    EXPECT_EQ(folders[1].query.queryItemValue("userId"), "u-1");

    service.on("GET", "/api/courses/c/folder", Reply::json(parse(R"({"state":403})")));
    const auto refused = network_test::as<ApiStatusException>(network_test::failureOf(repo().getCourseFolder("c", {}, {})));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 403);
    // The reply holds no msg, so the folder call falls back to its own text while the status is
    // kept.
    EXPECT_EQ(refused->message(), "Couldn't open this folder");
}

// One refused answer, with the call that meets it. Rows without a status compare only the
// failure's text, since those calls do not promise an ApiStatusException.
struct EnvelopeRow {
    const char *name;
    const char *method;
    const char *path;
    const char *reply;
    std::function<QCoro::Task<>(CourseRepository &)> call;
    QString text;                   // the failure's text or message
    std::optional<int> status = {}; // set for the status-keeping calls
};

// Lets calls with different results share one column. Awaiting rethrows the task's failure, so it
// reaches failureOf unchanged, and only the value is dropped.
template<typename T>
QCoro::Task<> discard(QCoro::Task<T> task)
{
    co_await task;
}

TEST_F(CourseRepositoryTest, RefusalsFailWithTheirTexts)
{
    // Fallback texts differ between calls ("Error", "Data not found"), and an empty msg counts as
    // a missing one. State 200 alone is not enough: an empty url or isEnrolled false also fails,
    // and the failure then carries status 200. Enrolment takes its text from message, the other
    // calls from msg.
    const EnvelopeRow rows[] = {
        {"outline without msg", "GET", "/api/topic-and-section", R"({"state":500})",
         [](CourseRepository &r) { return discard(r.getTopicAndSectionList("c", "u")); }, "Something went wrong"},
        {"outline with msg", "GET", "/api/topic-and-section", R"({"state":403,"msg":"Not enrolled"})",
         [](CourseRepository &r) { return discard(r.getTopicAndSectionList("c", "u")); }, "Not enrolled"},
        {"outline 200 without data", "GET", "/api/topic-and-section", R"({"state":200})",
         [](CourseRepository &r) { return discard(r.getTopicAndSectionList("c", "u")); }, "Something went wrong"},
        {"today empty msg", "POST", "/api/courses/c/todays-classes", R"({"state":500,"msg":""})",
         [](CourseRepository &r) { return discard(r.getTodayClassList("c")); }, "Something went wrong"},
        {"class tabs without msg", "POST", "/api/courses/c/class-tabs", R"({"state":500})",
         [](CourseRepository &r) { return discard(r.getClassTabs("c", "today", {}, {}, {}, 1)); }, "Error"},
        {"tests without msg", "GET", "/api/courses/c/tests", R"({"state":500})",
         [](CourseRepository &r) { return discard(r.getExerciseList("c")); }, "Something went wrong"},
        {"progress without msg", "POST", "/api/course-progress", R"({"state":500})",
         [](CourseRepository &r) { return discard(r.getCourseProgressData("c")); }, "Data not found"},
        {"playback empty url", "GET", "/api/classes/k/playback", R"({"state":200,"msg":"","data":{"url":""}})",
         [](CourseRepository &r) { return discard(r.getPlaybackUrl("k")); }, "Video is not available right now", 200},
        {"playback refused with msg", "GET", "/api/classes/k/playback", R"({"state":404,"msg":"Gone"})",
         [](CourseRepository &r) { return discard(r.getPlaybackUrl("k")); }, "Gone", 404},
        {"class pdf without url", "GET", "/api/classes/k/pdfs/p/access", R"({"state":200,"data":{}})",
         [](CourseRepository &r) { return discard(r.getClassPdfAccessUrl("k", "p")); }, "PDF is not available right now", 200},
        {"enrolment not enrolled", "POST", "/api/courses/c/enroll", R"({"state":200,"data":{"isEnrolled":false}})",
         [](CourseRepository &r) { return discard(r.enrollCourse("c")); }, "Something went wrong. Please try again.", 200},
        {"enrolment refused with message", "POST", "/api/courses/c/enroll", R"({"state":409,"message":"Full"})",
         [](CourseRepository &r) { return discard(r.enrollCourse("c")); }, "Full", 409},
    };
    for (const EnvelopeRow &row : rows) {
        SCOPED_TRACE(row.name);
        service.on(row.method, row.path, Reply::json(parse(row.reply)));
        const std::exception_ptr failure = network_test::failureOf(row.call(repo()));
        ASSERT_TRUE(failure);
        if (row.status) {
            const auto status = network_test::as<ApiStatusException>(failure);
            ASSERT_TRUE(status);
            EXPECT_EQ(status->statusCode(), row.status);
            EXPECT_EQ(status->message(), row.text);
            // A refusal by the service must not be mistaken for a call dropped because the page
            // was left.
            EXPECT_FALSE(status->pageLeft());
        } else {
            EXPECT_EQ(network_test::textOf(failure), row.text);
        }
    }
    // A wrongly typed reply fails with the reading's error.
    service.on("GET", "/api/courses/c/tests", Reply::json(parse(R"({"state":200,"data":{"topics":"x"}})")));
    // A reading error passes through as it is; it is not turned into the call's fallback text.
    EXPECT_TRUE(network_test::as<json::JsonTypeError>(network_test::failureOf(repo().getExerciseList("c"))));
}

TEST_F(CourseRepositoryTest, PdfAccessMarksTheDaysActivityOnlyWhenGranted)
{
    int marks = 0;
    // The marker refers to the local counter, so the previous one must be put back before the test
    // returns. The loop below uses EXPECT only, because an ASSERT would return early and leave the
    // marker pointing at a dead variable.
    const auto previous = AppEvents::setActivityMarker([&marks] { ++marks; });
    const struct {
        const char *name;
        const char *path;
        const char *reply;
        std::function<QCoro::Task<PdfAccessData>(CourseRepository &)> call;
        int marks;
    } rows[] = {
        {"class pdf granted", "/api/classes/k/pdfs/p/access",
         R"({"state":200,"data":{"url":"https://files.test/a.pdf","expiresAt":5,"fileName":"a.pdf"}})",
         [](CourseRepository &r) { return r.getClassPdfAccessUrl("k", "p"); }, 1},
        {"course pdf granted", "/api/courses/c/pdfs/p/access", R"({"state":200,"data":{"url":"https://files.test/b.pdf"}})",
         [](CourseRepository &r) { return r.getCoursePdfAccessUrl("c", "p"); }, 1},
        {"course pdf refused", "/api/courses/c/pdfs/p/access", R"({"state":403,"msg":"Locked"})",
         [](CourseRepository &r) { return r.getCoursePdfAccessUrl("c", "p"); }, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The counter starts again for each row, so marks is a count per call and not a running
        // total.
        marks = 0;
        service.on("GET", row.path, Reply::json(parse(row.reply)));
        // The expected count also says whether the call should succeed: one mark for a granted
        // access, none for a refusal.
        if (row.marks) {
            const PdfAccessData data = test_env::wait(row.call(repo()));
            EXPECT_TRUE(data.url.startsWith("https://files.test/"));
        } else {
            EXPECT_TRUE(network_test::failureOf(row.call(repo())));
        }
        EXPECT_EQ(marks, row.marks);
    }
    AppEvents::setActivityMarker(previous);
}

TEST_F(CourseRepositoryTest, PlaybackAddressCarriesItsSignatureInThePath)
{
    service.on("GET", "/api/classes/k/playback",
               Reply::json(parse(R"({"state":200,"data":{"url":"https://cdn.test/v/master.m3u8?token=T1&expires=77","expiresAt":77}})")));
    const PlaybackData data = test_env::wait(repo().getPlaybackUrl("k"));
    // The expected value comes from the same helper the repository is meant to use, so the next
    // line also checks that the helper really changed the address.
    EXPECT_EQ(data.url, toPathEmbeddedSignedUrl("https://cdn.test/v/master.m3u8?token=T1&expires=77"));
    EXPECT_NE(data.url, "https://cdn.test/v/master.m3u8?token=T1&expires=77");
    EXPECT_EQ(data.expiresAt, 77);
}

TEST_F(CourseRepositoryTest, APrefetchedAddressWarmsItsHost)
{
    // The warmup is shared by the whole process; it is reset before and after so that hosts seen
    // by one test do not affect another.
    PlayerWarmup::instance().resetForTest();
    QStringList preconnects;
    // The handler writes to a local list by reference and must be removed before the test ends.
    MethodChannels::instance().setHandler(
        QStringLiteral("player_warmup"), [&preconnects](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            if (method == QLatin1String("preconnect")) preconnects << arguments.toMap().value(QStringLiteral("url")).toString();
            co_return QVariant();
        });
    const QString signedAddress = QStringLiteral("https://cdn.test/v/master.m3u8?token=T1&expires=77");
    servePlayback("warm", signedAddress);
    repo().prefetchPlaybackUrl("warm");
    prefetchesSettled();
    // The preconnect is waited for on its own, as a finished prefetch does not promise that the
    // channel call has already arrived.
    test_env::wait(until([&preconnects] { return !preconnects.isEmpty(); }));
    // The host is warmed with the converted address, the same form that getPlaybackUrl hands out,
    // and exactly once.
    EXPECT_EQ(preconnects, QStringList({toPathEmbeddedSignedUrl(signedAddress)}));
    // The entry stays for the player to take.
    EXPECT_EQ(repo().prefetchedCount(), 1);
    MethodChannels::instance().removeHandler(QStringLiteral("player_warmup"));
    PlayerWarmup::instance().resetForTest();
}

TEST_F(CourseRepositoryTest, PrefetchIsSentOnceWhileFresh)
{
    // Waits are in milliseconds. At 119 s the entry still counts as fresh and no second request
    // goes out; at exactly 120 s it is stale and the class is asked for again. Taking an entry
    // removes it, so a repeat then sends a request even with no time passed.
    const struct {
        const char *name;
        qint64 wait;
        bool takenAgain;
        int requests;
    } rows[] = {
        {"again at once", 0, false, 1},
        {"again at 119 s", 119'000, false, 1},
        {"again at 120 s", 120'000, false, 2},
        {"after it was taken", 0, true, 2},
    };
    int n = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets an id of its own, so its request count starts at zero and no earlier entry
        // can interfere.
        const QString classId = QStringLiteral("class-%1").arg(++n);
        servePlayback(classId);
        repo().prefetchPlaybackUrl(classId);
        // Let the first fetch settle without taking it.
        prefetchesSettled();
        manualClock.advance(row.wait);
        if (row.takenAgain) settle(repo().takePrefetchedPlaybackUrl(classId));
        repo().prefetchPlaybackUrl(classId);
        // Finishes whatever entry is left, new or reused, so that a second request has reached the
        // service before it is counted.
        settle(repo().takePrefetchedPlaybackUrl(classId));
        EXPECT_EQ(playbackRequests(classId), row.requests);
    }
    // An empty id starts no prefetch. The zero also confirms that the rows left no entries behind.
    repo().prefetchPlaybackUrl(QString());
    EXPECT_EQ(repo().prefetchedCount(), 0);
}

TEST_F(CourseRepositoryTest, TakeYieldsOnlyFreshEntries)
{
    const struct {
        qint64 age;
        // The limit is exclusive: 119'999 ms still yields the entry and 120'000 ms does not.
        bool yielded;
    } rows[] = {{119'000, true}, {119'999, true}, {120'000, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.age);
        servePlayback("k");
        repo().prefetchPlaybackUrl("k");
        // The clock moves before the answer has been waited for, so the age runs from the prefetch
        // call and not from the arrival of the answer.
        manualClock.advance(row.age);
        const auto entry = repo().takePrefetchedPlaybackUrl("k");
        EXPECT_EQ(entry.has_value(), row.yielded);
        // A stale entry is dropped by the take as well, not only withheld.
        EXPECT_EQ(repo().prefetchedCount(), 0);
        if (entry) EXPECT_EQ(test_env::wait(awaitPlayback(entry->pending)).url, "https://media.test/v.m3u8");
        // In the stale row nobody awaits the request, so it is finished here and cannot run into
        // the next row or the teardown.
        prefetchesSettled();
    }
}

TEST_F(CourseRepositoryTest, FailedPrefetchLeavesANewerEntry)
{
    // The first request is held by the service until the newer prefetch has
    // its answer, then fails.
    auto release = std::make_shared<std::binary_semaphore>(0);
    // Shared ownership, because the service keeps the handler and may still hold it when these
    // locals are gone.
    auto served = std::make_shared<std::atomic<int>>(0);
    service.on("GET", "/api/classes/k/playback", [release, served](const fake_api::RecordedRequest &) {
        // fetch_add returns the value before the increment, so only the first request sees 0 and
        // is held; later ones are answered at once.
        if (served->fetch_add(1) == 0) {
            release->acquire();
            return Reply::status(500);
        }
        return Reply::json(parse(R"({"state":200,"data":{"url":"https://m/new"}})"));
    });
    repo().prefetchPlaybackUrl("k");
    // Taking the entry frees its place. Without this the next prefetch would find a fresh entry
    // and send nothing.
    const auto first = repo().takePrefetchedPlaybackUrl("k");
    ASSERT_TRUE(first);
    // The first request must have reached the service before the second is sent, or the newer one
    // could be counted as the first and be held in its place.
    test_env::wait(until([this] { return playbackRequests("k") == 1; }));
    repo().prefetchPlaybackUrl("k");
    // The first is still blocked, so a count of one means the newer prefetch has its answer.
    test_env::wait(until([] { return CourseRepository::getInstance().runningPrefetches() == 1; }));
    release->release();
    EXPECT_TRUE(network_test::failureOf(awaitPlayback(first->pending)));
    // The late failure may remove only the entry it belongs to. A removal by class id alone would
    // delete the newer entry and leave zero here.
    ASSERT_EQ(repo().prefetchedCount(), 1);
    const auto newer = repo().takePrefetchedPlaybackUrl("k");
    ASSERT_TRUE(newer);
    EXPECT_EQ(test_env::wait(awaitPlayback(newer->pending)).url, "https://m/new");

    // A failed prefetch of its own leaves nothing behind.
    service.on("GET", "/api/classes/k/playback", Reply::status(500));
    repo().prefetchPlaybackUrl("k");
    prefetchesSettled();
    EXPECT_EQ(repo().prefetchedCount(), 0);
}

TEST_F(CourseRepositoryTest, SignOutLeavesNoPrefetchedAddress)
{
    servePlayback("k");
    repo().prefetchPlaybackUrl("k");
    // The entry exists as soon as the call returns, before the service has answered.
    EXPECT_EQ(repo().prefetchedCount(), 1);
    // What sign-out runs: every registered cache clearing.
    bool found = false;
    for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches()) {
        // The search by name proves that the repository registered its clearing. Without it, a
        // lost registration would show only as a count that stays at one.
        found = found || cache.name == QStringLiteral("course playback prefetch");
        cache.clear();
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(repo().prefetchedCount(), 0);
    EXPECT_FALSE(repo().takePrefetchedPlaybackUrl("k"));
    // Clearing drops the entry but the request may still be running, so it is finished before the
    // fixture goes.
    prefetchesSettled();
}

TEST_F(CourseRepositoryTest, PrefetchBelongsToItsUser)
{
    servePlayback("k");
    repo().prefetchPlaybackUrl("k");
    UserDetailsData other;
    other.userId = QStringLiteral("u-2");
    // The user changes without a sign-out, so no clearing runs and the entry for the first user is
    // still stored when the take below refuses it.
    test_env::wait(UserDataHelper::getInstance().saveUserData(other));
    EXPECT_FALSE(repo().takePrefetchedPlaybackUrl("k"));
    // The first entry is still within its time, yet a new request goes out because it belongs to
    // another user; hence the two requests counted below.
    repo().prefetchPlaybackUrl("k");
    const auto mine = repo().takePrefetchedPlaybackUrl("k");
    ASSERT_TRUE(mine);
    test_env::wait(awaitPlayback(mine->pending));
    prefetchesSettled();
    EXPECT_EQ(playbackRequests("k"), 2);
    repo().clearPrefetched();
    prefetchesSettled();
}

} // namespace course_repository_test

namespace course_repository_test {

// The course page reads the class tabs' counts without their classes: on
// every answer the full reading accepts, it finds the same counts, and the
// classes sent along never make it lose them.
TEST_F(CourseRepositoryTest, TheCountsAloneAgreeWithTheWholeClassTabsAnswer)
{
    struct Row {
        const char *name;
        const char *reply;
    };
    // The rows mix answers the full reading accepts with ones it refuses, such as counts sent as
    // texts. The loop decides by the outcome of the full reading, so no row states which kind it
    // is.
    const Row rows[] = {
        {"counts and classes", R"({"state":200,"data":{"classes":[{"classId":"k1","title":"A"}],"tabCounts":{"today":2,"upcoming":5,"previous":9}}})"},
        {"counts first", R"({"state":200,"data":{"tabCounts":{"today":1,"upcoming":0,"previous":3},"classes":[]}})"},
        {"counts only in part", R"({"state":200,"data":{"tabCounts":{"upcoming":4}}})"},
        {"no counts", R"({"state":200,"data":{"classes":[{"classId":"k1"}]}})"},
        {"null counts", R"({"state":200,"data":{"tabCounts":null,"classes":[]}})"},
        {"counts as texts", R"({"state":200,"data":{"tabCounts":{"today":"2","upcoming":"5"}}})"},
        {"whole reals", R"({"state":200,"data":{"tabCounts":{"today":2.0,"upcoming":5.0}}})"},
        {"null data", R"({"state":200,"data":null})"},
        {"refused", R"({"state":500,"msg":"Down","data":{"tabCounts":{"today":2}}})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        service.on("POST", "/api/courses/c/class-tabs", Reply::json(parse(row.reply)));
        std::optional<ClassTabData> whole;
        // The target is passed as a reference parameter and not captured. A coroutine lambda keeps
        // its captures in the lambda object, a temporary here, while parameters live in the
        // coroutine's frame.
        const std::exception_ptr wholeFailure = network_test::failureOf([](std::optional<ClassTabData> &out) -> QCoro::Task<> {
            out = co_await CourseRepository::getInstance().getClassTabs("c", "today", {}, {}, {}, 1);
        }(whole));
        // The outer optional stays empty if the call never returned; the inner one is empty if it
        // returned without counts.
        std::optional<std::optional<TabCounts>> counts;
        const std::exception_ptr countsFailure = network_test::failureOf([](std::optional<std::optional<TabCounts>> &out) -> QCoro::Task<> {
            out = co_await CourseRepository::getInstance().getClassTabCounts("c");
        }(counts));
        // Where the full reading refuses the answer, the counts call may fail or report nothing,
        // but it must not show numbers.
        if (wholeFailure) {
            EXPECT_TRUE(countsFailure || !counts || !*counts) << "counts where the whole answer was refused";
            continue;
        }
        ASSERT_FALSE(countsFailure) << network_test::textOf(countsFailure).toStdString();
        ASSERT_TRUE(counts);
        // Missing and null counts must be unset on both sides, so neither call may turn them into
        // zeros.
        ASSERT_EQ(whole->tabCounts.has_value(), counts->has_value());
        if (!whole->tabCounts) continue;
        EXPECT_EQ(whole->tabCounts->today, (*counts)->today);
        EXPECT_EQ(whole->tabCounts->upcoming, (*counts)->upcoming);
        EXPECT_EQ(whole->tabCounts->previous, (*counts)->previous);
    }
    // Classes the page does not read cannot cost it the counts.
    service.on("POST", "/api/courses/c/class-tabs",
               Reply::json(parse(R"({"state":200,"data":{"classes":"x","tabCounts":{"today":2,"upcoming":1}}})")));
    // Here classes is text, which the counts call must pass over while it still reads the numbers
    // beside it.
    const std::optional<TabCounts> counts = test_env::wait(repo().getClassTabCounts("c"));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->today, 2);
    // An unreadable answer is a failure, never counts of nothing.
    service.on("POST", "/api/courses/c/class-tabs", Reply::malformedJson());
    EXPECT_TRUE(network_test::failureOf(repo().getClassTabCounts("c")));
}

} // namespace course_repository_test
