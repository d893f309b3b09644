// The catalogue view model against the loopback service: which loads reach
// the service, what each list holds and publishes, the shared loads, the
// teacher cache, and sign-out dropping answers that arrive after it.
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/course_list_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace course_list_view_model_test {

using Reply = fake_api::Reply;

// The category id is made from the name, so courses with the same category also share its id:
// course("1", "Banking") gets "m-Banking". Without a name the mainCategory key is left out
// entirely.
QJsonObject course(const QString &id, const QString &mainCategory = {})
{
    QJsonObject c{{"id", id}, {"title", "Course " + id}};
    if (!mainCategory.isEmpty()) c.insert("mainCategory", QJsonObject{{"id", "m-" + mainCategory}, {"mainCategoryName", mainCategory}});
    return c;
}

// With no folders the courseFolders key is absent rather than an empty array. The state sits in
// the body, which lets a test refuse a request there, apart from the HTTP status.
QJsonObject filterAnswer(const QJsonArray &courses, const QJsonArray &folders = {})
{
    QJsonObject data{{"courses", courses}};
    if (!folders.isEmpty()) data.insert("courseFolders", folders);
    return QJsonObject{{"state", 200}, {"message", "ok"}, {"data", data}};
}

// The data is an array with one item that holds both lists. myCoursesAnswer({}) therefore still
// has its item, with two empty lists, and means a student who owns nothing.
QJsonObject myCoursesAnswer(const QJsonArray &live, const QJsonArray &free = {})
{
    return QJsonObject{{"state", 200},
                       {"data", QJsonArray{QJsonObject{{"liveCourses", live}, {"freeCourses", free}}}}};
}

class CourseListViewModelTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        // The view model is one instance shared by the whole test program, so lists and flags left
        // by an earlier test would still be held here without the reset.
        NetworkTest::SetUp();
        vm().reset();
    }
    void TearDown() override
    {
        vm().reset();
        NetworkTest::TearDown();
    }
    static CourseListViewModel &vm() { return CourseListViewModel::getInstance(); }
    // The all, free, live and teacher lists share this path, so the count runs over all of them
    // and grows through a test.
    int filterRequests() const { return service.requestsTo("/api/courses/filter").size(); }
    // Needs at least one recorded request, as last() may not be called on an empty list. The body
    // is compared as text, so key order and spacing count too.
    QString lastFilterBody() const { return QString::fromUtf8(service.requestsTo("/api/courses/filter").last().body); }
    static QStringList ids(const QList<HomeCourseData> &courses)
    {
        QStringList out;
        for (const auto &c : courses) out << c.id;
        return out;
    }
};

// The running count tells which calls reached the service: 1 after the first load, still 1 when
// the held list is used, 2 when forced, 4 after two teacher loads and 6 after two loads of all
// courses.
TEST_F(CourseListViewModelTest, HeldListsAreServedWithoutARequestUnlessForced)
{
    service.on("POST", "/api/courses/filter", Reply::json(filterAnswer({course("f1")})));
    test_env::wait(vm().getFilteredCourses(false, {.isFree = true}));
    ASSERT_EQ(filterRequests(), 1);
    // Comparing the whole body also shows that filters left unset are not sent.
    EXPECT_EQ(lastFilterBody(), R"({"tab":"free","userId":"u-1"})");
    test_env::wait(vm().getFilteredCourses(false, {.isFree = true}));
    EXPECT_EQ(filterRequests(), 1) << "a held list is published again";
    test_env::wait(vm().getFilteredCourses(true, {.isFree = true}));
    EXPECT_EQ(filterRequests(), 2);

    // Neither call forces, just like the free list that was served from what is held, yet both of
    // these must ask.
    test_env::wait(vm().getFilteredCourses(false, {.facultyId = QStringLiteral("t-1")}));
    test_env::wait(vm().getFilteredCourses(false, {.facultyId = QStringLiteral("t-1")}));
    EXPECT_EQ(filterRequests(), 4) << "one teacher's courses always ask";
    EXPECT_EQ(lastFilterBody(), R"({"facultyId":"t-1","userId":"u-1"})");
    // Both answers carried the one course f1, and the list still has one entry, so a repeated load
    // does not add a second copy.
    EXPECT_EQ(vm().lists().value("faculty").toList().size(), 1);

    // All always asks.
    test_env::wait(vm().getCourses());
    test_env::wait(vm().getCourses());
    EXPECT_EQ(filterRequests(), 6);
}

TEST_F(CourseListViewModelTest, ExpansionFollowsFoldersAndTheKeptId)
{
    using List = CourseListViewModel::List;
    // The replies are used up in order, one for each request. The loads below all force, because a
    // list served from what is held would leave its reply for the next call.
    service.onSequence("POST", "/api/courses/filter",
                       {Reply::json(filterAnswer({course("a"), course("b")}, {QJsonObject{{"id", "fo"}}})),
                        Reply::json(filterAnswer({course("b"), course("c")})),
                        Reply::json(filterAnswer({course("c"), course("b")}))});
    test_env::wait(vm().getFilteredCourses(true, {.isLive = true}));
    // This answer has courses but also a folder, and with folders no course is opened.
    EXPECT_FALSE(vm().expandedId(List::live).has_value());
    for (const auto &c : vm().held(List::live)) EXPECT_FALSE(c.isExpanded);

    test_env::wait(vm().getFilteredCourses(true, {.isLive = true}));
    // With no folders and no id kept from before, the first course is opened, here b.
    EXPECT_EQ(vm().expandedId(List::live), "b");
    EXPECT_TRUE(vm().held(List::live).first().isExpanded);

    test_env::wait(vm().getFilteredCourses(true, {.isLive = true}));
    // The order is now c, b. The expansion is kept by id, not by position, so it moves with b to
    // index 1 and the new first course c stays closed.
    EXPECT_FALSE(vm().held(List::live).at(0).isExpanded);
    EXPECT_TRUE(vm().held(List::live).at(1).isExpanded) << "the kept id stays expanded";
}

TEST_F(CourseListViewModelTest, CategoryFilterAndMissingCourses)
{
    using List = CourseListViewModel::List;
    service.onSequence("POST", "/api/courses/filter",
                       {Reply::json(filterAnswer({course("1", "Banking"), course("2", "SSC"), course("3", "Banking"), course("4")})),
                        Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{}}})});
    test_env::wait(vm().getCourses());
    QStringList names;
    for (const auto &m : vm().filter(List::all)) names << m.mainCategoryName;
    // Four courses give two categories: Banking comes twice but is listed once, and course 4 has
    // none and adds nothing. The entry for all batches is put in front with the id "-1".
    EXPECT_EQ(names, (QStringList{"All Batches", "Banking", "SSC"}));
    EXPECT_EQ(vm().filter(List::all).first().id, "-1");

    // Loading all courses always asks, so this call takes the second reply, whose data has no
    // courses key.
    test_env::wait(vm().getCourses());
    EXPECT_EQ(ids(vm().held(List::all)), (QStringList{"1", "2", "3", "4"})) << "an answer without courses changes nothing";
    EXPECT_TRUE(vm().courseById("3").has_value());

    service.on("POST", "/api/courses/filter", Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{}}}));
    // Nothing is held for this list yet. An answer without courses still marks it as published,
    // which tells a list that was answered and is empty from one that was never loaded.
    test_env::wait(vm().getNewCourses(true));
    EXPECT_TRUE(vm().published(List::fresh));
    EXPECT_TRUE(vm().held(List::fresh).isEmpty());

    // The refusal is in the body's state, and the service's own message must reach the caller as
    // the text of the failure.
    service.on("POST", "/api/courses/filter", Reply::json(QJsonObject{{"state", 500}, {"message", "Down for now"}, {"data", QJsonObject{}}}));
    EXPECT_EQ(network_test::textOf(network_test::failureOf(vm().getCourses())), "Down for now");
    EXPECT_EQ(vm().held(List::all).size(), 4) << "a failed load keeps the list";
}

TEST_F(CourseListViewModelTest, MyCoursesAreSharedAndDriveTheOwnershipFlagBothWays)
{
    // The 50 ms delay keeps the first load open while the second caller arrives. The same course
    // comes twice in that answer, and looking it up by id must still work.
    service.onSequence("POST", "/api/courses/my-courses",
                       {Reply::json(myCoursesAnswer({course("m1"), course("m1")})).after(std::chrono::milliseconds(50)),
                        Reply::json(myCoursesAnswer({}))});
    // The spy has to be in place before the first load, or the change from false to true would be
    // missed in the count at the end.
    QSignalSpy flag(&vm(), &CourseListViewModel::hasPurchasedCourseChanged);
    // Both calls are made before either is waited on. Waiting on the first straight away would
    // test the loaded state instead of the shared load.
    auto first = vm().ensureMyCourses();
    auto second = vm().ensureMyCourses();
    test_env::wait(std::move(first));
    test_env::wait(std::move(second));
    EXPECT_EQ(service.requestsTo("/api/courses/my-courses").size(), 1) << "two callers share one load";
    EXPECT_TRUE(vm().hasPurchasedCourse());
    // The flag is also read through a separate preference object, so it must have been stored and
    // not just held in the view model.
    EXPECT_TRUE(SharedPreferenceManager().getBool("hasPurchasedCourse"));
    EXPECT_EQ(vm().myCourseTitle("m1"), "Course m1");
    EXPECT_FALSE(vm().myCourseTitle("").has_value());

    test_env::wait(vm().ensureMyCourses());
    EXPECT_EQ(service.requestsTo("/api/courses/my-courses").size(), 1) << "loaded courses are not asked again";

    // The student's last course went away: the shell's label follows.
    test_env::wait(vm().getMyCoursesData());
    // Unlike ensureMyCourses(), getMyCoursesData() asks even when courses are loaded, so it gets
    // the second reply with its two empty lists.
    EXPECT_FALSE(vm().hasPurchasedCourse());
    EXPECT_FALSE(SharedPreferenceManager().getBool("hasPurchasedCourse"));
    // One signal for gaining a course and one for losing it. The shared second caller and the call
    // that found the courses loaded added none.
    EXPECT_EQ(flag.size(), 2);
}

TEST_F(CourseListViewModelTest, AnswersArrivingAfterSignOutAreDropped)
{
    using List = CourseListViewModel::List;
    // Both answers are held back 150 ms so that the sign-out falls between the request and its
    // answer.
    service.on("POST", "/api/courses/my-courses",
               Reply::json(myCoursesAnswer({course("old-user")})).after(std::chrono::milliseconds(150)));
    service.on("POST", "/api/courses/filter",
               Reply::json(filterAnswer({course("old-user")})).after(std::chrono::milliseconds(150)));
    auto mine = vm().getMyCoursesData();
    auto all = vm().getCourses();
    // The clearing must not run until both requests have reached the service, or there would be no
    // late answers to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/courses/filter").size() == 1
                                             && service.requestsTo("/api/courses/my-courses").size() == 1; }));
    // Sign-out runs the catalogue's registered clearing.
    bool cleared = false;
    for (const auto &cache : SignOutRegistry::instance().caches())
        if (cache.name == "course catalogue") { cache.clear(); cleared = true; }
    // Guards the lookup by name: if no cache were registered under it, the loop would clear
    // nothing without a word.
    ASSERT_TRUE(cleared);
    // The loads are waited on to their end, so the late answers have been dealt with before the
    // checks.
    test_env::wait(std::move(mine));
    test_env::wait(std::move(all));
    EXPECT_FALSE(vm().hasPurchasedCourse());
    EXPECT_FALSE(vm().myCoursesLoaded());
    EXPECT_FALSE(vm().published(List::all));
    // A list that was never loaded is a null value here, not an empty list.
    EXPECT_TRUE(vm().lists().value("all").isNull());
    EXPECT_FALSE(vm().courseById("old-user").has_value());
}

TEST_F(CourseListViewModelTest, TheNextStudentsCoursesNeverWaitOnALoadStartedBeforeSignOut)
{
    service.onSequence("POST", "/api/courses/my-courses",
                       {Reply::json(myCoursesAnswer({course("old-user")})).after(std::chrono::milliseconds(300)),
                        Reply::json(myCoursesAnswer({course("new-user")}))});
    auto leaving = vm().ensureMyCourses();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/courses/my-courses").size() == 1; }));
    for (const auto &cache : SignOutRegistry::instance().caches())
        if (cache.name == "course catalogue") cache.clear();

    // If the clearing left the old shared load in place, this call would join it, the count would
    // stay at 1 and the new student would wait for the leaver's answer.
    test_env::wait(vm().ensureMyCourses());
    EXPECT_EQ(service.requestsTo("/api/courses/my-courses").size(), 2) << "the next student asks for their own";
    EXPECT_TRUE(vm().myCoursesLoaded());
    EXPECT_EQ(vm().myCourseTitle("new-user"), "Course new-user");

    // The old answer comes in when the new student's courses are already held, so the checks cover
    // both that it adds nothing and that it replaces nothing.
    test_env::wait(std::move(leaving));
    EXPECT_FALSE(vm().myCourseTitle("old-user").has_value()) << "the leaver's late answer is dropped";
    EXPECT_EQ(vm().myCourseTitle("new-user"), "Course new-user");
}

TEST_F(CourseListViewModelTest, TeacherCacheKeepsAnswersButNotFailures)
{
    service.onSequence("GET", "/api/faculty/catalogue/t-1",
                       {Reply::status(500, QJsonObject{{"message", "busy"}}),
                        Reply::json(QJsonObject{{"status", 200}, {"data", QJsonObject{{"id", "t-1"}, {"name", "Anita"}}}})});
    // The failure reaches the caller and is not remembered. The next call asks again and gets
    // Anita, and the third is served from the cache, which leaves two requests.
    EXPECT_TRUE(network_test::failureOf(vm().getCatalogueTeacher("t-1", true)));
    const auto teacher = test_env::wait(vm().getCatalogueTeacher("t-1", true));
    ASSERT_TRUE(teacher.has_value());
    EXPECT_EQ(teacher->name, "Anita");
    test_env::wait(vm().getCatalogueTeacher("t-1", true));
    EXPECT_EQ(service.requestsTo("/api/faculty/catalogue/t-1").size(), 2) << "failure asked again, success kept";

    // A 404 counts as an answer, not a failure: the caller gets no teacher and no error, and that
    // result is cached as well.
    service.on("GET", "/api/faculty/catalogue/t-2", Reply::status(404));
    EXPECT_FALSE(test_env::wait(vm().getCatalogueTeacher("t-2", true)).has_value());
    EXPECT_FALSE(test_env::wait(vm().getCatalogueTeacher("t-2", true)).has_value());
    EXPECT_EQ(service.requestsTo("/api/faculty/catalogue/t-2").size(), 1) << "an unknown teacher stays cached";

    // Forgetting one id is what makes the next call ask again, even for a teacher known to be
    // missing.
    vm().forgetCatalogueTeacher("t-2");
    test_env::wait(vm().getCatalogueTeacher("t-2", true));
    EXPECT_EQ(service.requestsTo("/api/faculty/catalogue/t-2").size(), 2);
}

TEST_F(CourseListViewModelTest, SuggestionsSkipBadCoursesAndNeverFail)
{
    // A null entry turns into an empty list here, so this helper does not tell a list never loaded
    // from an empty one.
    const auto suggested = [] {
        QStringList out;
        for (const QVariant &c : vm().lists().value("suggested").toList()) out << c.toMap().value("id").toString();
        return out;
    };
    EXPECT_TRUE(suggested().isEmpty());
    struct Case { const char *name; Reply reply; QStringList ids; };
    // In the first case the number 7 is no object and the title 3 is no text, so both are skipped
    // and s-1 and s-2 stay in order. The view model is not reset between cases, so the later ones
    // also show that a failed load empties the suggestions, where a failed getCourses() keeps its
    // list.
    const Case cases[] = {
        {"good and bad records",
         Reply::json(QJsonObject{{"state", 200},
                                 {"data", QJsonObject{{"courses", QJsonArray{course("s-1"), 7, QJsonObject{{"id", "bad"}, {"title", 3}}, course("s-2")}}}}}),
         {"s-1", "s-2"}},
        {"refused", Reply::json(QJsonObject{{"state", 500}, {"msg", "Resting"}}), {}},
        {"courses not a list", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"courses", "none"}}}}), {}},
        {"dropped", Reply::status(502), {}},
    };
    // Requests are not cleared between cases, so the expected total goes up by exactly one each
    // time. A retry would push it higher.
    qsizetype asked = 0;
    for (const Case &c : cases) {
        service.on("GET", "/api/courses/suggested", c.reply);
        EXPECT_NO_THROW(test_env::wait(vm().loadSuggestedCourses())) << c.name;
        EXPECT_EQ(suggested(), c.ids) << c.name;
        EXPECT_EQ(service.requestsTo("/api/courses/suggested").size(), ++asked) << c.name << ": asked once, not again by itself";
    }
}

TEST_F(CourseListViewModelTest, SuggestionsArrivingAfterSignOutAreDropped)
{
    service.on("GET", "/api/courses/suggested",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"courses", QJsonArray{course("late")}}}}})
                   .after(std::chrono::milliseconds(200)));
    auto pending = vm().loadSuggestedCourses();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/courses/suggested").size() == 1; }, 20000));
    // The reset comes after the request has arrived and within the 200 ms delay, so the answer
    // finds a view model that has already been cleared.
    vm().reset();
    test_env::wait(std::move(pending));
    EXPECT_TRUE(vm().lists().value("suggested").toList().isEmpty());
}

} // namespace course_list_view_model_test
