// The open course's view model against the loopback service and the sample
// course: what each stream publishes, in order (nothing, null, an error or an
// empty list are different things to the course page), the chips, the
// grouping of a topic's classes, and answers that arrive after the course
// changed.
#include "support/test_paths.h"
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "utils/time/clock.h"
#include "view_model/course_detail_view_model.h"
#include "support/coro_wait.h"
#include "support/held_replies.h"

#include <QJsonDocument>
#include <QCoro/QCoroTimer>
#include <functional>

namespace course_detail_view_model_test {

using Reply = fake_api::Reply;
// The id is also a folder name under the served sample data, so the two must match.
const QString sampleCourse = QStringLiteral("ssc-foundation-2026");

// Text that is not valid JSON gives an empty object without an error, so a typing slip in a reply
// shows up as an answer without fields.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Sleeping between the checks gives the event loop time to deliver answers. The condition is taken
// by value because it must live as long as the coroutine, and whatever it captures by reference
// must live that long too. There is no time limit here.
QCoro::Task<> until(std::function<bool()> condition)
{
    while (!condition()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

template<typename T>
QString describeValue(const T &value)
{
    // The branches are chosen at compile time, so the loop at the end is not compiled for bool,
    // progress or course values, which cannot be iterated.
    if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, CourseBatchData>) return QStringLiteral("progress:%1").arg(value.progressPercentage);
    else if constexpr (std::is_same_v<T, HomeCourseData>) return value.id + (value.isEnrolled ? "+enrolled" : "");
    else {
        // Lists become one text in brackets. Topics show their id, or "?" without one, chips their
        // name with "*" when selected and "!" when blinking, and tests their ids in parentheses.
        // An item type without a branch here adds no text.
        QStringList names;
        for (const auto &item : value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, TopicPtr>) names << item->topicId.value_or("?");
            else if constexpr (std::is_same_v<std::decay_t<decltype(item)>, CourseSectionPtr>)
                names << item->sectionName + (item->isSelected ? "*" : "") + (item->isBlinking ? "!" : "");
            else if constexpr (std::is_same_v<std::decay_t<decltype(item)>, ClassItemPtr>) names << item->id;
            else if constexpr (std::is_same_v<std::decay_t<decltype(item)>, TopicWiseSeriesList>) {
                QStringList ids;
                for (const SeriesItem &s : item.series) ids << s.id;
                names << item.name + "(" + ids.join(",") + ")";
            }
        }
        return "[" + names.join("|") + "]";
    }
}

// The events a stream publishes from now on, as short texts.
template<typename T>
class Recorder {
public:
    // Keep a recorder where it was created: the listener holds its address, and the stream has to
    // outlive it.
    explicit Recorder(ReplayStream<T> &stream) : m_stream(stream)
    {
        m_id = stream.listen([this](const typename ReplayStream<T>::Event &e) {
            // The error is looked at first, so an event that carries one is not mistaken for a
            // plain null.
            if (e.error) events << "error:" + *e.error;
            else if (!e.value) events << "null";
            else events << describeValue(*e.value);
        });
        // Listening replays what the stream already holds. Dropping that leaves just the events
        // published after this point, so where a test creates its recorder matters.
        events.clear();
    }
    // The streams belong to a singleton that lives on after the test. Without this, the next event
    // would call into a destroyed recorder.
    ~Recorder() { m_stream.cancel(m_id); }
    QStringList events;

private:
    ReplayStream<T> &m_stream;
    int m_id = 0;
};

class CourseDetailViewModelTest : public network_test::NetworkTest {
protected:
    // Time stands still until a test advances it, so a delayed step of the view model cannot run
    // on its own.
    ManualClock manualClock;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // Requests are answered from the sample files unless a test installs its own answer for a
        // path.
        service.serveFolder(test_paths::source("/tests/data/service"));
        vm().setClock(&manualClock);
        // The clearing has to come before the course is set, because it also forgets which course
        // is open.
        vm().clearCourseDetails();
        vm().setCourseListItem(CourseItem{sampleCourse, QStringLiteral("SSC Foundation")});
    }
    void TearDown() override
    {
        vm().clearCourseDetails();
        // The view model keeps a pointer to the clock, and this one is destroyed with the fixture,
        // so it must be handed back first.
        vm().setClock(nullptr);
        NetworkTest::TearDown();
    }
    static CourseDetailViewModel &vm() { return CourseDetailViewModel::getInstance(); }
    int requestsTo(const QString &path) const { return service.requestsTo(path).size(); }
};

TEST_F(CourseDetailViewModelTest, OutlineGivesChipsAndTopics)
{
    // The recorders are made before the load, as events published earlier would be missing.
    Recorder chips(vm().paidClassesHeaderList);
    Recorder topics(vm().paidClassesList);
    test_env::wait(vm().getTopicAndSectionList());
    EXPECT_EQ(vm().hasContentStream.value(), true);
    // The chips first, then the "All" choice.
    EXPECT_EQ(chips.events, QStringList({"[All|Quantitative Aptitude|Reasoning!]", "[All*|Quantitative Aptitude|Reasoning!]"}));
    EXPECT_EQ(topics.events, QStringList({"[topic-number-system|topic-series]"}));

    // The index counts the chips, with "All" as 0, so 2 is Reasoning. It has one of the two
    // topics.
    vm().updatePaidClassListSelection(2);
    EXPECT_EQ(topics.events.last(), "[topic-series]");
    EXPECT_EQ(chips.events.last(), "[All|Quantitative Aptitude|Reasoning*!]");
    vm().updatePaidClassListSelection(0);
    EXPECT_EQ(topics.events.last(), "[topic-number-system|topic-series]");

    // The progress follows the outline 100 ms later.
    Recorder progress(vm().courseBatchData);
    // The progress recorder is already listening at this point, and no progress has been asked for
    // while the clock stood still.
    manualClock.advance(100);
    // Advancing the clock only starts the request, and its answer still has to arrive. The lambda
    // object lives until the end of this statement, which is long enough since wait returns when
    // the coroutine is done.
    test_env::wait([&]() -> QCoro::Task<> {
        while (progress.events.isEmpty()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }());
    EXPECT_EQ(progress.events, QStringList({"progress:40"}));
}

TEST_F(CourseDetailViewModelTest, OutlineFailuresAndEmptyCourse)
{
    // An empty course is a valid answer: the topics publish one empty list, and the chips alone
    // carry the error. A refusal or an unreadable answer puts the error on both streams and leaves
    // hasContent without a value, which is not the same as false.
    const struct {
        const char *name;
        const char *reply;
        QStringList chips;
        QStringList topics;
        std::optional<bool> hasContent;
    } rows[] = {
        {"empty course", R"({"state":200,"data":{"topics":[]}})", {"null", "error:No Data Found"}, {"[]"}, false},
        {"refused with msg", R"({"state":403,"msg":"Course closed"})", {"null", "error:Course closed"},
         {"null", "error:Course closed"}, std::nullopt},
        // Never the empty text that would mean "page closed, show nothing".
        {"refused without msg", R"({"state":500})", {"null", "error:Something went wrong"},
         {"null", "error:Something went wrong"}, std::nullopt},
        {"wrongly typed", R"({"state":200,"data":{"topics":[{"topicId":1}]}})", {"null", "error:Something went wrong"},
         {"null", "error:Something went wrong"}, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        vm().clearCourseDetails();
        vm().setCourseListItem(CourseItem{sampleCourse, {}});
        service.on("GET", "/api/topic-and-section", Reply::json(parse(row.reply)));
        // Made after the clearing in each round, so the events of the clearing are not recorded.
        Recorder chips(vm().paidClassesHeaderList);
        Recorder topics(vm().paidClassesList);
        test_env::wait(vm().getTopicAndSectionList());
        EXPECT_EQ(chips.events, row.chips);
        EXPECT_EQ(topics.events, row.topics);
        EXPECT_EQ(vm().hasContentStream.value(), row.hasContent);
    }
}

TEST_F(CourseDetailViewModelTest, TopicClassesAreGroupedOnce)
{
    test_env::wait(vm().getTopicAndSectionList());
    test_env::wait(vm().getTopicAndClassesList(true, "topic-number-system"));
    test_env::wait(vm().getTopicAndClassesList(true, "topic-number-system"));
    // The second call finds the classes already loaded and sends nothing.
    EXPECT_EQ(requestsTo("/api/topics/topic-number-system/classes"), 1);

    // The topic is a shared object. The refreshes below change it in place, so this pointer goes
    // on showing the current state.
    const TopicPtr topic = vm().topicList().first();
    EXPECT_FALSE(topic->loading);
    ASSERT_EQ(topic->subTopicWithClassFilter.size(), 2);
    // Kept so that the refresh can be checked for using the same group object again.
    const SubTopicGroupPtr divisibility = topic->subTopicWithClassFilter[0];
    const SubTopicGroupPtr hcf = topic->subTopicWithClassFilter[1];
    EXPECT_EQ(divisibility->subTopicName, "Divisibility");
    EXPECT_EQ(divisibility->filterClasses.size(), 2);
    EXPECT_FALSE(divisibility->isBlinking);
    EXPECT_EQ(hcf->filterClasses.size(), 2);
    EXPECT_TRUE(hcf->isBlinking); // the live class blinks
    EXPECT_EQ(topic->pdfs.size(), 1);

    // A forced refresh keeps the groups and refills them.
    test_env::wait(vm().getTopicAndClassesList(false, "topic-number-system", true));
    // The third argument asks for a forced refresh, which is why a second request goes out
    // although the classes are loaded.
    EXPECT_EQ(requestsTo("/api/topics/topic-number-system/classes"), 2);
    // The pointers are compared, not the contents: whoever holds a group goes on seeing its
    // current classes.
    EXPECT_EQ(topic->subTopicWithClassFilter.first(), divisibility);
    // Two and not four, so the old classes are taken out before the new ones go in.
    EXPECT_EQ(divisibility->filterClasses.size(), 2);

    // Classes without a sub-topic form no group; a single group is expanded.
    test_env::wait(vm().getTopicAndClassesList(true, "topic-series"));
    // The topic has one class, which is in the plain list and in no group.
    EXPECT_TRUE(vm().topicList()[1]->subTopicWithClassFilter.isEmpty());
    EXPECT_EQ(vm().topicList()[1]->classes.size(), 1);

    // A reload of the outline keeps the loaded classes.
    test_env::wait(vm().getTopicAndSectionList());
    // Two classes of Divisibility and two of the other group make four. The outline itself did not
    // bring them, so they were carried over to the reloaded topic.
    EXPECT_EQ(vm().topicList().first()->classes.size(), 4);
}

TEST_F(CourseDetailViewModelTest, TestChipsFollowSectionNames)
{
    Recorder tests(vm().testList);
    Recorder chips(vm().testHeaderList);
    test_env::wait(vm().getAndMergeExerciseList());
    EXPECT_EQ(vm().hasTestStream.value(), true);
    // Unlike the outline's chips, none of these blinks.
    EXPECT_EQ(chips.events.last(), "[All*|Quantitative Aptitude|Reasoning]");
    EXPECT_EQ(tests.events.last(), "[Number System(t-ns-1,t-ns-2)|Series and Analogies(t-sa-1)]");

    vm().updateExerciseListSelection(2);
    // The chip filters the tests inside a topic: Number System keeps t-ns-2 and loses t-ns-1.
    EXPECT_EQ(tests.events.last(), "[Number System(t-ns-2)|Series and Analogies(t-sa-1)]");
    EXPECT_EQ(chips.events.last(), "[All|Quantitative Aptitude|Reasoning*]");

    // A reload with fewer chips: none selected, every test shown.
    service.on("GET", "/api/courses/" + sampleCourse + "/tests",
               Reply::json(parse(R"({"state":200,"data":{"topics":[{"topic_name":"Mixed","series":[{"id":"m"}]}]}})")));
    test_env::wait(vm().getAndMergeExerciseList());
    EXPECT_EQ(tests.events.last(), "[Mixed(m)]");
    // Chip 2 was selected and is gone after the reload. The selection does not move to "All", so
    // no star is shown, while the test list is the full one.
    EXPECT_EQ(chips.events.last(), "[All]");

    // A failed load: error, then the empty list.
    service.on("GET", "/api/courses/" + sampleCourse + "/tests", Reply::json(parse(R"({"state":500})")));
    // Drops what the earlier loads published, so that the sequence of the failed load can be
    // compared whole.
    tests.events.clear();
    test_env::wait(vm().getAndMergeExerciseList());
    // The null comes from the start of the load. The empty list after the error leaves the page
    // with a list to show, and hasTestStream turns false.
    EXPECT_EQ(tests.events, QStringList({"null", "error:Something went wrong", "[]"}));
    EXPECT_EQ(vm().hasTestStream.value(), false);
}

TEST_F(CourseDetailViewModelTest, TodayAndProgress)
{
    Recorder today(vm().todayClasses);
    test_env::wait(vm().getTodayClass(true));
    EXPECT_EQ(today.events, QStringList({"[class-div-1|class-hcf-live]"}));

    // An empty today on the first load shows every topic again.
    test_env::wait(vm().getTopicAndSectionList());
    service.on("POST", "/api/courses/" + sampleCourse + "/todays-classes",
               Reply::json(parse(R"({"state":200,"data":{"classes":[]}})")));
    // Made after the outline has loaded, so the one event it sees is the topics being published
    // again because today is empty.
    Recorder topics(vm().paidClassesList);
    test_env::wait(vm().getTodayClass(true));
    // An empty day is published as null, not as an empty list.
    EXPECT_EQ(today.events.last(), "null");
    EXPECT_EQ(topics.events, QStringList({"[topic-number-system|topic-series]"}));

    service.on("POST", "/api/course-progress", Reply::json(parse(R"({"state":500})")));
    Recorder progress(vm().courseBatchData);
    test_env::wait(vm().getCourseProgressData());
    // The error is followed by null, so the progress shown before does not stay.
    EXPECT_EQ(progress.events, QStringList({"error:Data not found", "null"}));

    vm().clearCourseDetails();
    // After the clearing no course is open, and the progress must not be asked for without one.
    // The count is taken here because earlier steps have made such requests.
    const int before = requestsTo("/api/course-progress");
    test_env::wait(vm().getCourseProgressData());
    EXPECT_EQ(requestsTo("/api/course-progress"), before);
}

TEST_F(CourseDetailViewModelTest, LateAnswersOfAnotherCourseAreDropped)
{
    // A QCoro task starts running when it is called, so all three loads begin for the sample
    // course before the course changes below.
    auto outline = vm().getTopicAndSectionList();
    auto tests = vm().getAndMergeExerciseList();
    auto today = vm().getTodayClass(true);
    // The student opens another course before the answers arrive.
    vm().clearCourseDetails();
    vm().setCourseListItem(CourseItem{QStringLiteral("other-course"), {}});
    // The recorders start after the change of course, so an event they see could come only from a
    // load of the course left behind.
    Recorder topics(vm().paidClassesList);
    Recorder testEvents(vm().testList);
    Recorder todayEvents(vm().todayClasses);
    // The tasks are moved because they cannot be copied. Waiting for their end makes sure the late
    // answers have been handled before the streams are checked.
    test_env::wait(std::move(outline));
    test_env::wait(std::move(tests));
    test_env::wait(std::move(today));
    EXPECT_TRUE(topics.events.isEmpty());
    EXPECT_TRUE(testEvents.events.isEmpty());
    EXPECT_TRUE(todayEvents.events.isEmpty());
    EXPECT_TRUE(vm().topicList().isEmpty());
    // The clearing took the value away, and the late outline must not put one back.
    EXPECT_EQ(vm().hasContentStream.value(), std::nullopt);
}

// A status refresh still waiting when the student leaves the course is not
// the next one's: the course opened next (the same one again, or another)
// is not shown refreshing, and the late end of the refresh left neither
// ends nor hides that course's own refresh.
TEST_F(CourseDetailViewModelTest, AStatusRefreshOfTheCourseLeftIsNotTheNextOnes)
{
    // Opening the same course again is the harder round: comparing course ids would not tell the
    // old refresh from the new one.
    for (const QString &next : {sampleCourse, QStringLiteral("other-course")}) {
        SCOPED_TRACE(next.toStdString());
        vm().clearCourseDetails();
        vm().setCourseListItem(CourseItem{sampleCourse, {}});
        const Reply today = Reply::fixture(QStringLiteral("service/api/courses/ssc-foundation-2026/todays-classes.POST.json"));
        // Today's classes of the course left, then of the next one, each
        // answered when the test lets it go.
        fake_api::HeldReplies leftReply, nextReply;
        const fake_api::Handler leftAnswer = leftReply(today, today), nextAnswer = nextReply(today, today);
        // Shared by the copies of the handler below, so the turn is counted over both course paths
        // together.
        const auto asked = std::make_shared<std::atomic<int>>(0);
        const fake_api::Handler inTurn = [=](const fake_api::RecordedRequest &request) {
            // The first request gets the answer held for the course left, and later ones get the
            // answer held for the course opened next.
            return asked->fetch_add(1) == 0 ? leftAnswer(request) : nextAnswer(request);
        };
        for (const QString &course : {sampleCourse, QStringLiteral("other-course")})
            service.on("POST", "/api/courses/" + course + "/todays-classes", inTurn);
        auto left = vm().refreshClassStatuses();
        // The request has to be held at the service before the course changes, otherwise no
        // refresh would really be waiting.
        test_env::wait(until([&] { return leftReply.calls() == 1; }));
        EXPECT_EQ(vm().refreshingClassStatuses.value(), true);

        vm().clearCourseDetails();
        vm().setCourseListItem(CourseItem{next, {}});
        // Read without any waiting: the clearing itself has to end the state of refreshing.
        EXPECT_EQ(vm().refreshingClassStatuses.value(), false) << "the course opened next is not refreshing";
        auto own = vm().refreshClassStatuses();
        // Now one request is held for each course, so the two refreshes overlap.
        test_env::wait(until([&] { return leftReply.calls() + nextReply.calls() == 2; }));
        EXPECT_EQ(vm().refreshingClassStatuses.value(), true);

        // Listens before the first answer is let go, so it would notice the old refresh switching
        // the flag either way.
        Recorder refreshing(vm().refreshingClassStatuses);
        leftReply.open();
        test_env::wait(std::move(left));
        EXPECT_TRUE(refreshing.events.isEmpty()) << "the refresh left ended the next course's: " << refreshing.events.join(",").toStdString();
        nextReply.open();
        test_env::wait(std::move(own));
        // One "false" and nothing else: it comes from the course's own refresh, once its answer is
        // released.
        EXPECT_EQ(refreshing.events, QStringList({"false"}));
    }
}

TEST_F(CourseDetailViewModelTest, ClassTabsPageByCursor)
{
    // The first argument is the page size and the second the tab. The cursor is left out here, as
    // this is the first page.
    const auto page = test_env::wait(vm().getClassTabs(1, "today"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->tabCounts);
    EXPECT_EQ(page->tabCounts->upcoming, 1);
    service.on("POST", "/api/courses/" + sampleCourse + "/class-tabs", Reply::json(parse(R"({"state":500})")));
    // A refused page comes back as an empty result and not as an exception.
    EXPECT_FALSE(test_env::wait(vm().getClassTabs(20, "previous", QStringLiteral("c-2"))));
    // The last request is the one with the cursor. Its raw body is compared, including the order
    // of the keys.
    EXPECT_EQ(service.requestsTo("/api/courses/" + sampleCourse + "/class-tabs").last().body,
              R"({"tab":"previous","cursor":"c-2","limit":20})");
}

// The folder service of the sample course: the top holds one folder.
Reply folderReply(const fake_api::RecordedRequest &request)
{
    // The path travels as the text of a JSON array, whose brackets and quotes are percent-encoded
    // in the query. Full decoding is needed for the comparisons below to match.
    const QString path = request.query.queryItemValue("path", QUrl::FullyDecoded);
    if (path.isEmpty()) return Reply::json(parse(R"({"state":200,"data":{"folders":[{"name":"Maths"}]}})"));
    // The class has position 1 and the folder position 2, although the answer lists the folder
    // first. This shows whether the level is sorted by position.
    if (path == R"(["Maths"])")
        return Reply::json(parse(R"({"state":200,"data":{"folders":[{"name":"Algebra","position":2}],)"
                                 R"("classes":[{"classId":"k1","position":1}]}})"));
    if (path == R"(["Maths","Algebra"])") return Reply::json(parse(R"({"state":200,"data":{"pdfs":[{"id":"p1"}]}})"));
    // Any other path is refused through the state in the body, with a text of its own.
    return Reply::json(parse(R"({"state":404,"msg":"No such folder"})"));
}

TEST_F(CourseDetailViewModelTest, FoldersOpenLevelByLevel)
{
    const QString folderPath = "/api/courses/" + sampleCourse + "/folder";
    service.on("GET", folderPath, &folderReply);
    test_env::wait(vm().openFolder({}));
    // A lone top folder is opened at once, and the way up stops there.
    EXPECT_EQ(vm().folderPath(), QStringList({"Maths"}));
    // Level 1 is the folder that was opened by itself. Going up stops there, because the top above
    // it holds nothing else to choose.
    EXPECT_EQ(vm().folderRootLevel(), 1);
    const auto shown = vm().folderState.value();
    ASSERT_TRUE(shown && shown->data);
    // The class comes before the Algebra folder because of its lower position.
    EXPECT_EQ(shown->data->entries().first().classItem->id, "k1");
    // Already at the root level, so leaving changes nothing.
    test_env::wait(vm().leaveFolder());
    EXPECT_EQ(vm().folderPath(), QStringList({"Maths"}));

    test_env::wait(vm().enterFolder("Algebra"));
    EXPECT_EQ(vm().folderState.value()->data->pdfs.size(), 1);
    // Going back up uses the kept level. The three requests counted below are the top, Maths and
    // Algebra.
    test_env::wait(vm().leaveFolder());
    EXPECT_EQ(vm().folderPath(), QStringList({"Maths"}));
    // Every level was asked for once.
    EXPECT_EQ(service.requestsTo(folderPath).size(), 3);

    // The failed load does not throw at the caller. It ends in the folder state, which then has an
    // error and no data.
    test_env::wait(vm().enterFolder("Missing"));
    const auto failed = vm().folderState.value();
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->data);
    const auto status = network_test::as<ApiStatusException>(failed->error);
    ASSERT_TRUE(status);
    // The number comes from the state in the body, not from the HTTP status line.
    EXPECT_EQ(status->statusCode(), 404);
    EXPECT_EQ(status->message(), "No such folder");

    // The folder sheet: closing it with another path leaves it open.
    vm().showFolderSheet({"Maths", "Algebra"});
    vm().closeFolderSheet({"Maths"});
    ASSERT_TRUE(vm().sheetFolderState.value());
    // Nothing was waited for after opening the sheet: Algebra was loaded earlier in this test and
    // is still kept.
    EXPECT_EQ(vm().sheetFolderState.value()->data->pdfs.size(), 1);
    vm().closeFolderSheet({"Maths", "Algebra"});
    EXPECT_FALSE(vm().sheetFolderState.value());
}

TEST_F(CourseDetailViewModelTest, FolderLoadsAreSharedAndKeptPerCourse)
{
    const QString folderPath = "/api/courses/" + sampleCourse + "/folder";
    service.on("GET", folderPath, &folderReply);
    // Both loads start before either is waited for. The second joins the request already running,
    // and each caller still gets the full answer.
    auto first = vm().fetchFolder({"Maths"});
    auto second = vm().fetchFolder({"Maths"});
    EXPECT_EQ(test_env::wait(std::move(first)).classes.size(), 1);
    EXPECT_EQ(test_env::wait(std::move(second)).classes.size(), 1);
    EXPECT_EQ(service.requestsTo(folderPath).size(), 1);
    EXPECT_TRUE(vm().keptFolder({"Maths"}));

    // An answer that arrives after another course was opened is handed on, not kept.
    auto late = vm().fetchFolder({"Maths", "Algebra"});
    vm().clearCourseDetails();
    vm().setCourseListItem(CourseItem{QStringLiteral("other-course"), {}});
    // The caller that asked still gets its one PDF, although the course has changed in the
    // meantime.
    EXPECT_EQ(test_env::wait(std::move(late)).pdfs.size(), 1);
    EXPECT_FALSE(vm().keptFolder({"Maths", "Algebra"}));
    // This level had been kept, and changing the course dropped it. A folder of the same name in
    // the next course cannot be answered from it.
    EXPECT_FALSE(vm().keptFolder({"Maths"}));

    // A top level with one folder and a PDF is shown as it is.
    service.on("GET", "/api/courses/other-course/folder",
               Reply::json(parse(R"({"state":200,"data":{"folders":[{"name":"A"}],"pdfs":[{"id":"p"}]}})")));
    test_env::wait(vm().openFolder({}));
    EXPECT_TRUE(vm().folderPath().isEmpty());
    // The PDF beside the folder makes this top level worth showing, so nothing is opened by itself
    // and the way up ends at 0.
    EXPECT_EQ(vm().folderRootLevel(), 0);
}

TEST_F(CourseDetailViewModelTest, AFolderCourseOpensItsTopOnTheFirstOutline)
{
    // The flag in the course data turns the folder view on, even though the answer also lists a
    // topic.
    service.on("GET", "/api/topic-and-section",
               Reply::json(parse(R"({"state":200,"data":{"course":{"isFolderView":true},"topics":[{"topicId":"t"}]}})")));
    service.on("GET", "/api/courses/" + sampleCourse + "/folder", &folderReply);
    test_env::wait(vm().getTopicAndSectionList());
    EXPECT_TRUE(vm().isFolderView());
    // The outline load can finish before the folder is open, so the path is waited for. Maths is
    // reached because the top holds one lone folder.
    test_env::wait(until([] { return CourseDetailViewModel::getInstance().folderPath() == QStringList({"Maths"}); }));
    // Later outline loads leave the open level alone.
    test_env::wait(vm().enterFolder("Algebra"));
    test_env::wait(vm().getTopicAndSectionList());
    // Had the second outline opened the top again, the path would be back at Maths.
    EXPECT_EQ(vm().folderPath(), QStringList({"Maths", "Algebra"}));
}

TEST_F(CourseDetailViewModelTest, ClassActionsOnTheOpenCourse)
{
    test_env::wait(vm().getTopicAndSectionList());
    test_env::wait(vm().getTopicAndClassesList(true, "topic-number-system"));
    const TopicPtr topic = vm().topicList().first();

    // The class after another follows its sub-topic group; the last has none.
    const struct {
        const char *classId;
        // A null pointer here means that no next class is expected.
        const char *next;
    } rows[] = {{"class-div-1", "class-div-2"}, {"class-div-2", nullptr}, {"class-hcf-live", "class-hcf-2"}, {"nowhere", nullptr}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.classId);
        // Nothing but the id is filled in, so the class is found by its id. "class-div-2" has no
        // next class although the topic goes on with the other group, and an unknown id has none
        // either.
        ClassItem probe;
        probe.id = QString::fromLatin1(row.classId);
        const ClassItemPtr next = vm().nextClassAfter(probe);
        EXPECT_EQ(next ? next->id : QString(), row.next ? QString::fromLatin1(row.next) : QString());
    }

    service.on("POST", "/api/course-progress/mark-class-as-complete",
               Reply::json(parse(R"({"message":"ok","data":{"manualCompleted":true,"userId":"u-1","classId":"class-div-2",)"
                                 R"("courseId":"ssc-foundation-2026","userStartTime":"s","userEndTime":"e","duration":1}})")));
    // Loading the outline may have asked for progress as well, so the check below compares with
    // this number and not with a fixed one.
    const int progressBefore = requestsTo("/api/course-progress");
    EXPECT_TRUE(test_env::wait(vm().markClassAsComplete("u-1", sampleCourse, "class-div-2")));
    // Index 1 is "class-div-2". The mark is set on the loaded class itself, without reloading the
    // topic.
    EXPECT_TRUE(topic->classes[1]->isManualCompleted);
    // Marking starts a new read of the progress but does not wait for it, so the request may
    // arrive a little later.
    test_env::wait(until([&] { return requestsTo("/api/course-progress") > progressBefore; }));

    // A refused reading changes nothing.
    service.on("POST", "/api/course-progress/mark-class-as-uncomplete", Reply::json(parse(R"({"message":"ok"})")));
    // The answer has no "data", which makes it unreadable. The class keeps its mark, because the
    // change is made after a good answer and not before.
    EXPECT_TRUE(network_test::failureOf(vm().markClassAsUnComplete("u-1", sampleCourse, "class-div-2")));
    EXPECT_TRUE(topic->classes[1]->isManualCompleted);

    // The status refresh reloads every opened topic and says so while it runs.
    Recorder busy(vm().refreshingClassStatuses);
    // Counted here, since opening the topic above has already made a request to this path.
    const int topicLoads = requestsTo("/api/topics/topic-number-system/classes");
    test_env::wait(vm().refreshClassStatuses());
    EXPECT_EQ(busy.events, QStringList({"true", "false"}));
    EXPECT_EQ(requestsTo("/api/topics/topic-number-system/classes"), topicLoads + 1);
    // This topic was not opened in the test, so the refresh leaves it alone.
    EXPECT_EQ(requestsTo("/api/topics/topic-series/classes"), 0);
}

TEST_F(CourseDetailViewModelTest, ADetailsRefreshReadsTheOpenFoldersAgain)
{
    const QString folderPath = "/api/courses/" + sampleCourse + "/folder";
    service.on("GET", folderPath, &folderReply);
    test_env::wait(vm().openFolder({}));
    vm().showFolderSheet({"Maths", "Algebra"});
    // The sheet loads its level in the background. It has to be kept before the requests are
    // counted, or this load would be mixed up with the refresh.
    test_env::wait(until([] { return CourseDetailViewModel::getInstance().keptFolder({"Maths", "Algebra"}).has_value(); }));
    const int before = requestsTo(folderPath);
    int published = 0;
    // A plain counter is enough here. It is set back to zero on the next line because listening
    // replays the current state.
    const int listener = vm().folderState.listen([&published](const auto &) { ++published; });
    published = 0;
    test_env::wait(vm().refreshCourseDetails());
    // The shown level and the sheet are asked for again, once each.
    test_env::wait(until([&] { return requestsTo(folderPath) == before + 2; }));
    // The service has counted both requests before the program reads the answers.
    test_env::wait(until([] {
        // Both levels must be kept again before the checks below, which means that the two answers
        // have been read.
        const CourseDetailViewModel &model = CourseDetailViewModel::getInstance();
        return model.keptFolder({"Maths"}).has_value() && model.keptFolder({"Maths", "Algebra"}).has_value();
    }));
    // The refresh reads the level again in place and does not go back to the top.
    EXPECT_EQ(vm().folderPath(), QStringList({"Maths"}));
    EXPECT_TRUE(vm().keptFolder({"Maths", "Algebra"}));
    // The listener refers to a local variable, so it must be gone before the test function
    // returns.
    vm().folderState.cancel(listener);
    // Loading, then the answer.
    EXPECT_GE(published, 2);
}

TEST_F(CourseDetailViewModelTest, EnrolmentRepublishesWhatAccessChanges)
{
    const QString course = QStringLiteral("gk-daily-free");
    // Leaves the sample course chosen in SetUp for one the student has not enrolled in yet.
    vm().clearCourseDetails();
    vm().setCourseListItem(CourseItem{course, {}});
    test_env::wait(vm().getCourseDetails());
    const std::optional<HomeCourseData> loaded = vm().openCourse();
    ASSERT_TRUE(loaded);
    service.on("POST", "/api/courses/" + course + "/enroll",
               Reply::json(parse(R"({"state":200,"data":{"isEnrolled":true}})")));
    // Made after the details have loaded, so these four record what the enrolment alone publishes.
    Recorder details(vm().courseDetails);
    Recorder topics(vm().paidClassesList);
    Recorder tests(vm().testList);
    Recorder pdfs(vm().pdfList);
    const int myCourses = requestsTo("/api/courses/my-courses");
    test_env::wait(vm().enroll());
    // Published once, already marked as enrolled.
    EXPECT_EQ(details.events, QStringList({"gk-daily-free+enrolled"}));
    EXPECT_TRUE(vm().openCourse()->isEnrolled);
    EXPECT_FALSE(vm().needsEnroll());
    EXPECT_FALSE(topics.events.isEmpty());
    // The tests are published again because access to them may have changed, even when the list is
    // the same.
    EXPECT_EQ(tests.events.size(), 1);
    EXPECT_EQ(pdfs.events, QStringList({"[]"}));
    // The student's own courses are asked for again, and the progress.
    test_env::wait(until([&] { return requestsTo("/api/courses/my-courses") == myCourses + 1; }));

    // A course that is no longer enrollable: its details are read again,
    // then the refusal reaches the caller.
    service.on("POST", "/api/courses/" + course + "/enroll",
               Reply::json(parse(R"({"state":409,"message":"Enrolment closed","reason":"NOT_ENROLLABLE"})"), 409));
    // Taken after the successful enrolment, so requests made by that one do not count.
    const int detailsBefore = requestsTo("/api/courses/by-id-2");
    // failureOf runs the task and returns what it failed with. The refusal has to keep the reason
    // from the body, as the caller can tell the cases apart by it.
    const auto refusal = network_test::as<ApiStatusException>(network_test::failureOf(vm().enroll()));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason(), std::optional<QString>("NOT_ENROLLABLE"));
    // Compared without a wait: the details have been asked for again before the refusal reaches
    // the caller.
    EXPECT_EQ(requestsTo("/api/courses/by-id-2"), detailsBefore + 1);
}

TEST_F(CourseDetailViewModelTest, PdfChipsShowNothingUntilTheServiceSendsPdfs)
{
    Recorder list(vm().pdfList);
    Recorder chips(vm().pdfHeaderList);
    vm().updatePDFNotesSelection(0);
    // There is no chip with this index, and still the selection ends in empty lists and not in a
    // failure.
    vm().updatePDFNotesSelection(2);
    EXPECT_EQ(list.events, QStringList({"[]", "[]"}));
    EXPECT_EQ(chips.events, QStringList({"[]", "[]"}));
    // False and not missing: the page knows that there are no PDFs.
    EXPECT_EQ(vm().hasPdfStream.value(), std::optional<bool>(false));
    vm().clearCourseDetails();
    // Clearing publishes null, which tells a page without a course from a course without PDFs.
    EXPECT_EQ(list.events.last(), "null");
}

} // namespace course_detail_view_model_test
