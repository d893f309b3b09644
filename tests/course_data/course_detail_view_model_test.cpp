// The open course's view model against the loopback service and the sample
// course: what each stream publishes, in order (nothing, null, an error or an
// empty list are different things to the course page), the chips, the
// grouping of a topic's classes, and answers that arrive after the course
// changed.
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "utils/time/clock.h"
#include "view_model/course_detail_view_model.h"
#include "support/coro_wait.h"

#include <QJsonDocument>
#include <QCoro/QCoroTimer>

namespace course_detail_view_model_test {

using Reply = fake_api::Reply;
const QString sampleCourse = QStringLiteral("ssc-foundation-2026");

QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

template<typename T>
QString describeValue(const T &value)
{
    if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, CourseBatchData>) return QStringLiteral("progress:%1").arg(value.progressPercentage);
    else {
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
    explicit Recorder(ReplayStream<T> &stream) : m_stream(stream)
    {
        m_id = stream.listen([this](const typename ReplayStream<T>::Event &e) {
            if (e.error) events << "error:" + *e.error;
            else if (!e.value) events << "null";
            else events << describeValue(*e.value);
        });
        events.clear();
    }
    ~Recorder() { m_stream.cancel(m_id); }
    QStringList events;

private:
    ReplayStream<T> &m_stream;
    int m_id = 0;
};

class CourseDetailViewModelTest : public network_test::NetworkTest {
protected:
    ManualClock manualClock;

    void SetUp() override
    {
        NetworkTest::SetUp();
        service.serveFolder(QStringLiteral(ZV_SOURCE_DIR "/tests/data/service"));
        vm().setClock(&manualClock);
        vm().clearCourseDetails();
        vm().setCourseListItem(CourseItem{sampleCourse, QStringLiteral("SSC Foundation")});
    }
    void TearDown() override
    {
        vm().clearCourseDetails();
        vm().setClock(nullptr);
        NetworkTest::TearDown();
    }
    static CourseDetailViewModel &vm() { return CourseDetailViewModel::getInstance(); }
    int requestsTo(const QString &path) const { return service.requestsTo(path).size(); }
};

TEST_F(CourseDetailViewModelTest, OutlineGivesChipsAndTopics)
{
    Recorder chips(vm().paidClassesHeaderList);
    Recorder topics(vm().paidClassesList);
    test_env::wait(vm().getTopicAndSectionList());
    EXPECT_EQ(vm().hasContentStream.value(), true);
    // The chips first, then the "All" choice.
    EXPECT_EQ(chips.events, QStringList({"[All|Quantitative Aptitude|Reasoning!]", "[All*|Quantitative Aptitude|Reasoning!]"}));
    EXPECT_EQ(topics.events, QStringList({"[topic-number-system|topic-series]"}));

    vm().updatePaidClassListSelection(2);
    EXPECT_EQ(topics.events.last(), "[topic-series]");
    EXPECT_EQ(chips.events.last(), "[All|Quantitative Aptitude|Reasoning*!]");
    vm().updatePaidClassListSelection(0);
    EXPECT_EQ(topics.events.last(), "[topic-number-system|topic-series]");

    // The progress follows the outline 100 ms later.
    Recorder progress(vm().courseBatchData);
    manualClock.advance(100);
    test_env::wait([&]() -> QCoro::Task<> {
        while (progress.events.isEmpty()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }());
    EXPECT_EQ(progress.events, QStringList({"progress:40"}));
}

TEST_F(CourseDetailViewModelTest, OutlineFailuresAndEmptyCourse)
{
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
    EXPECT_EQ(requestsTo("/api/topics/topic-number-system/classes"), 1);

    const TopicPtr topic = vm().topicList().first();
    EXPECT_FALSE(topic->loading);
    ASSERT_EQ(topic->subTopicWithClassFilter.size(), 2);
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
    EXPECT_EQ(requestsTo("/api/topics/topic-number-system/classes"), 2);
    EXPECT_EQ(topic->subTopicWithClassFilter.first(), divisibility);
    EXPECT_EQ(divisibility->filterClasses.size(), 2);

    // Classes without a sub-topic form no group; a single group is expanded.
    test_env::wait(vm().getTopicAndClassesList(true, "topic-series"));
    EXPECT_TRUE(vm().topicList()[1]->subTopicWithClassFilter.isEmpty());
    EXPECT_EQ(vm().topicList()[1]->classes.size(), 1);

    // A reload of the outline keeps the loaded classes.
    test_env::wait(vm().getTopicAndSectionList());
    EXPECT_EQ(vm().topicList().first()->classes.size(), 4);
}

TEST_F(CourseDetailViewModelTest, TestChipsFollowSectionNames)
{
    Recorder tests(vm().testList);
    Recorder chips(vm().testHeaderList);
    test_env::wait(vm().getAndMergeExerciseList());
    EXPECT_EQ(vm().hasTestStream.value(), true);
    EXPECT_EQ(chips.events.last(), "[All*|Quantitative Aptitude|Reasoning]");
    EXPECT_EQ(tests.events.last(), "[Number System(t-ns-1,t-ns-2)|Series and Analogies(t-sa-1)]");

    vm().updateExerciseListSelection(2);
    EXPECT_EQ(tests.events.last(), "[Number System(t-ns-2)|Series and Analogies(t-sa-1)]");
    EXPECT_EQ(chips.events.last(), "[All|Quantitative Aptitude|Reasoning*]");

    // A reload with fewer chips: none selected, every test shown.
    service.on("GET", "/api/courses/" + sampleCourse + "/tests",
               Reply::json(parse(R"({"state":200,"data":{"topics":[{"topic_name":"Mixed","series":[{"id":"m"}]}]}})")));
    test_env::wait(vm().getAndMergeExerciseList());
    EXPECT_EQ(tests.events.last(), "[Mixed(m)]");
    EXPECT_EQ(chips.events.last(), "[All]");

    // A failed load: error, then the empty list.
    service.on("GET", "/api/courses/" + sampleCourse + "/tests", Reply::json(parse(R"({"state":500})")));
    tests.events.clear();
    test_env::wait(vm().getAndMergeExerciseList());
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
    Recorder topics(vm().paidClassesList);
    test_env::wait(vm().getTodayClass(true));
    EXPECT_EQ(today.events.last(), "null");
    EXPECT_EQ(topics.events, QStringList({"[topic-number-system|topic-series]"}));

    service.on("POST", "/api/course-progress", Reply::json(parse(R"({"state":500})")));
    Recorder progress(vm().courseBatchData);
    test_env::wait(vm().getCourseProgressData());
    EXPECT_EQ(progress.events, QStringList({"error:Data not found", "null"}));

    vm().clearCourseDetails();
    const int before = requestsTo("/api/course-progress");
    test_env::wait(vm().getCourseProgressData());
    EXPECT_EQ(requestsTo("/api/course-progress"), before);
}

TEST_F(CourseDetailViewModelTest, LateAnswersOfAnotherCourseAreDropped)
{
    auto outline = vm().getTopicAndSectionList();
    auto tests = vm().getAndMergeExerciseList();
    auto today = vm().getTodayClass(true);
    // The student opens another course before the answers arrive.
    vm().clearCourseDetails();
    vm().setCourseListItem(CourseItem{QStringLiteral("other-course"), {}});
    Recorder topics(vm().paidClassesList);
    Recorder testEvents(vm().testList);
    Recorder todayEvents(vm().todayClasses);
    test_env::wait(std::move(outline));
    test_env::wait(std::move(tests));
    test_env::wait(std::move(today));
    EXPECT_TRUE(topics.events.isEmpty());
    EXPECT_TRUE(testEvents.events.isEmpty());
    EXPECT_TRUE(todayEvents.events.isEmpty());
    EXPECT_TRUE(vm().topicList().isEmpty());
    EXPECT_EQ(vm().hasContentStream.value(), std::nullopt);
}

TEST_F(CourseDetailViewModelTest, ClassTabsPageByCursor)
{
    const auto page = test_env::wait(vm().getClassTabs(1, "today"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->tabCounts);
    EXPECT_EQ(page->tabCounts->upcoming, 1);
    service.on("POST", "/api/courses/" + sampleCourse + "/class-tabs", Reply::json(parse(R"({"state":500})")));
    EXPECT_FALSE(test_env::wait(vm().getClassTabs(20, "previous", QStringLiteral("c-2"))));
    EXPECT_EQ(service.requestsTo("/api/courses/" + sampleCourse + "/class-tabs").last().body,
              R"({"tab":"previous","cursor":"c-2","limit":20})");
}

} // namespace course_detail_view_model_test
