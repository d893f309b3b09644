// The Teachers tab's state against the loopback service: subject chips,
// the debounced search, opening a teacher with the teacher's courses, late
// answers of superseded requests, and the reset when the student leaves.
#include "network/network_fixture.h"
#include "screens/course_catalogue/teacher_courses_tab_state.h"
#include "view_model/course_list_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace teacher_courses_tab_test {

using Reply = fake_api::Reply;

// The id doubles as the name, so a search term can be read against either. Rating and counts are
// the same for each teacher, so they cannot explain a difference between two answers.
QJsonObject teacher(const QString &id, const QString &subject)
{
    return QJsonObject{{"id", id}, {"name", id}, {"subject", subject}, {"rating", 4.2}, {"reviewCount", 10}, {"coursesCount", 1}};
}

// The service's answer: all teachers, or those of the asked subject.
Reply catalogueFor(const fake_api::RecordedRequest &r)
{
    // queryItemValue gives an empty string for a parameter that is absent, so a request without a
    // subject and one with an empty subject are answered alike.
    const QString subject = r.query.queryItemValue("subject");
    const QString search = r.query.queryItemValue("search");
    QJsonArray teachers;
    // The two conditions are independent: no subject adds both teachers, Maths first, and a
    // subject that is neither gives an empty list. The tests compare this order.
    if (subject.isEmpty() || subject == "Maths") teachers.append(teacher("t-maths", "Maths"));
    if (subject.isEmpty() || subject == "English") teachers.append(teacher("t-english", "English"));
    // The search runs over what the subject has left, so the two filters combine. It is a
    // case-sensitive substring match on the id: "mat" finds "t-maths", and subject=English with
    // search=mat finds nobody.
    if (!search.isEmpty()) {
        QJsonArray matching;
        for (const QJsonValue &t : teachers)
            if (t.toObject().value("id").toString().contains(search)) matching.append(t);
        teachers = matching;
    }
    // The subjects stay the same whatever was asked, so narrowing the list does not take chips
    // away.
    const QJsonArray subjects{QJsonObject{{"name", "Maths"}, {"count", 1}}, QJsonObject{{"name", "English"}, {"count", 1}}};
    return Reply::json(QJsonObject{{"status", 200}, {"message", "ok"}, {"data", QJsonObject{{"teachers", teachers}, {"subjects", subjects}}}});
}

// This envelope carries its code under "state", while the catalogue's answer above uses "status".
QJsonObject coursesAnswer(const QStringList &ids)
{
    QJsonArray courses;
    for (const QString &id : ids) courses.append(QJsonObject{{"id", id}, {"title", id}});
    return QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{{"courses", courses}}}};
}

// The fixture starts without a state. A test installs its own handlers first if it needs them and
// then calls make(), because constructing the state already sends the first request.
class TeacherCoursesTabTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The view model is a singleton shared by the whole test process, so courses kept by an
        // earlier test would otherwise still be there.
        CourseListViewModel::getInstance().reset();
        service.on("GET", "/api/faculty/catalogue", [](const fake_api::RecordedRequest &r) { return catalogueFor(r); });
        service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &r) {
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            // A search body carries the facultyId as well, so "search" must be tested first. "alg"
            // answers with the course "found-alg"; a body without it answers with
            // "course-of-t-maths".
            if (body.contains("search")) return Reply::json(coursesAnswer({"found-" + body.value("search").toString()}));
            return Reply::json(coursesAnswer({"course-of-" + body.value("facultyId").toString()}));
        });
    }
    void TearDown() override
    {
        // The state is destroyed before the singleton is reset and the service goes down, so it is
        // no longer there to react to either.
        state.reset();
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }
    void make()
    {
        state = std::make_unique<TeacherCoursesTabState>();
        settle();
    }
    void settle()
    {
        // Both conditions are needed: while the debounce is still pending no request is running,
        // so waiting for busy() alone could return before the search is sent. A timeout fails the
        // test but leaves only this function, and the caller goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->searchPending() && !state->busy(); }, 20000));
    }
    QStringList teacherIds() const
    {
        QStringList out;
        for (const QVariant &t : state->teachers()) out << t.toMap().value("id").toString();
        return out;
    }
    QStringList catalogueQueries() const
    {
        // Queries are listed in order of arrival. A request without parameters gives an empty
        // string, so {""} means one plain request and {} means none.
        QStringList out;
        for (const auto &r : service.requestsTo("/api/faculty/catalogue")) out << r.query.toString();
        return out;
    }
    std::unique_ptr<TeacherCoursesTabState> state;
};

TEST_F(TeacherCoursesTabTest, SubjectChipsNarrowTheListAndAllKeepsTheUnfilteredCount)
{
    make();
    ASSERT_TRUE(state->loaded());
    EXPECT_EQ(teacherIds(), QStringList({"t-maths", "t-english"}));
    EXPECT_EQ(state->summary(), QStringLiteral("2 teachers \u00B7 top rated first"));
    // "All" comes before the two subjects, which puts Maths at index 1 and English at index 2.
    ASSERT_EQ(state->subjectChips().size(), 3);
    EXPECT_EQ(state->subjectChips().first().toMap().value("label"), "All");
    EXPECT_EQ(state->subjectChips().first().toMap().value("count"), 2);
    EXPECT_TRUE(state->subjectChips().first().toMap().value("selected").toBool());

    // Forgetting the first load lets the query lists below start with the pick.
    service.clearRecords();
    state->pickSubject("English");
    settle();
    EXPECT_EQ(catalogueQueries(), QStringList({"subject=English"}));
    EXPECT_EQ(teacherIds(), QStringList({"t-english"}));
    EXPECT_EQ(state->summary(), QStringLiteral("1 teacher \u00B7 top rated first"));
    EXPECT_EQ(state->subjectChips().first().toMap().value("count"), 2) << "All counts the last load without a subject";
    EXPECT_TRUE(state->subjectChips().at(2).toMap().value("selected").toBool());

    // Picking the selected subject again sends nothing; All goes back.
    state->pickSubject("English");
    settle();
    // Still the one request from the first pick of English, as the records were not cleared in
    // between.
    EXPECT_EQ(catalogueQueries().size(), 1);
    // A null string stands for the "All" chip.
    state->pickSubject(QString());
    settle();
    EXPECT_EQ(catalogueQueries(), QStringList({"subject=English", ""}));
    state->pickSubject(QString());
    EXPECT_EQ(catalogueQueries().size(), 2);
}

TEST_F(TeacherCoursesTabTest, SearchNeedsTwoCharactersAndClearsAtOnce)
{
    make();
    service.clearRecords();
    struct Case {
        QStringList edits;
        QStringList queries; // what reaches the service
    };
    // The cases run on one state and build on each other: the third sends nothing because the
    // second left "mat" applied, and the fourth sends a plain request because there is a query to
    // drop.
    const Case cases[] = {
        {{"m"}, {}},
        {{"ma", "mat", " mat "}, {"search=mat"}},
        {{" mat  "}, {}}, // the same applied query
        {{"m"}, {""}},    // dropping below two characters reloads unsearched
    };
    for (const Case &c : cases) {
        service.clearRecords();
        // The edits follow without a wait, so the debounce joins them: "ma", "mat" and " mat " end
        // in one request for the trimmed "mat".
        for (const QString &edit : c.edits) state->searchChanged(edit);
        settle();
        EXPECT_EQ(catalogueQueries(), c.queries) << c.edits.join('|').toStdString();
    }
}

TEST_F(TeacherCoursesTabTest, OpeningATeacherShowsTheirCoursesAndSearchesThem)
{
    make();
    // Leaves a query applied, so that opening the teacher has something to drop.
    state->searchChanged("maths");
    settle();
    ASSERT_EQ(teacherIds(), QStringList({"t-maths"}));
    service.clearRecords();

    state->open("t-maths");
    EXPECT_TRUE(state->teacherOpen());
    EXPECT_TRUE(state->appliedQuery().isEmpty()) << "opening a teacher drops the query";
    EXPECT_EQ(state->searchHint(), "Search this teacher's courses");
    // The courses stay invalid or null until their answer is in, which an empty list would not
    // show. The settle after it lets the reload of the teacher list finish too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->teacherCourses().isValid() && !state->teacherCourses().isNull(); }, 20000));
    settle();
    EXPECT_EQ(catalogueQueries(), QStringList({""})) << "the list behind the teacher is the unsearched one";
    ASSERT_EQ(state->teacherCourses().toList().size(), 1);
    EXPECT_EQ(state->teacherCourses().toList().first().toMap().value("id"), "course-of-t-maths");
    // The raw body is compared, so the order of the keys and the missing spaces count.
    EXPECT_EQ(service.requestsTo("/api/courses/filter").first().body, R"({"facultyId":"t-maths","userId":"u-1"})");

    service.clearRecords();
    // With a teacher open, the same call searches that teacher's courses instead of the catalogue.
    state->searchChanged("alg");
    settle();
    ASSERT_EQ(service.requestsTo("/api/courses/filter").size(), 1);
    EXPECT_EQ(service.requestsTo("/api/courses/filter").first().body, R"({"search":"alg","facultyId":"t-maths","userId":"u-1"})");
    EXPECT_EQ(state->teacherCourses().toList().first().toMap().value("id"), "found-alg");
    EXPECT_EQ(state->teacherCoursesEmptyText(), "No courses found");

    // Clearing brings the teacher's whole list back without a request.
    service.clearRecords();
    state->clearSearch();
    // Read without settling first: the kept list has to be back by the time clearSearch returns.
    EXPECT_EQ(state->teacherCourses().toList().first().toMap().value("id"), "course-of-t-maths");
    EXPECT_TRUE(service.requestsTo("/api/courses/filter").isEmpty());

    state->close();
    EXPECT_FALSE(state->teacherOpen());
    EXPECT_EQ(state->searchHint(), "Search teachers, subjects");
}

TEST_F(TeacherCoursesTabTest, LeavingTheTabReturnsToThePlainList)
{
    make();
    state->pickSubject("Maths");
    settle();
    state->open("t-maths");
    settle();
    service.clearRecords();
    state->leaveTab();
    // Checked before settling, because the teacher closes and the subject is dropped at once and
    // not when the reload answers.
    EXPECT_FALSE(state->teacherOpen());
    EXPECT_FALSE(state->selectedSubject().has_value());
    settle();
    EXPECT_EQ(catalogueQueries(), QStringList({""}));
    EXPECT_EQ(teacherIds(), QStringList({"t-maths", "t-english"}));

    // Unfiltered and closed: leaving changes nothing.
    service.clearRecords();
    state->leaveTab();
    settle();
    EXPECT_TRUE(catalogueQueries().isEmpty());
}

TEST_F(TeacherCoursesTabTest, OnlyTheLatestRequestReachesTheScreen)
{
    // Takes the place of the handler from SetUp, so it must be installed before make(). The first
    // load has no subject and is answered without delay.
    service.on("GET", "/api/faculty/catalogue", [](const fake_api::RecordedRequest &r) {
        Reply reply = catalogueFor(r);
        // The first pick's answer comes back before the second's.
        if (r.query.queryItemValue("subject") == "Maths") reply.after(std::chrono::milliseconds(150));
        if (r.query.queryItemValue("subject") == "English") reply.after(std::chrono::milliseconds(400));
        return reply;
    });
    make();
    state->pickSubject("Maths");
    // The first load and the Maths pick make two. Waiting for the second to arrive makes sure that
    // English supersedes a request already sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogueQueries().size() == 2; }, 20000));
    state->pickSubject("English");
    settle();
    EXPECT_EQ(catalogueQueries(), QStringList({"", "subject=Maths", "subject=English"}));
    // Maths answers after 150 ms and English after 400 ms. If the first answer ended the loading,
    // settle would return early with "t-maths" in the list.
    EXPECT_EQ(teacherIds(), QStringList({"t-english"}));
    EXPECT_TRUE(state->subjectChips().at(2).toMap().value("selected").toBool());
}

TEST_F(TeacherCoursesTabTest, FailuresFirstLoadErrorThenToastAndNothingYet)
{
    // The answers are used up in order, one per load: make() takes the failure, the first
    // loadTeachers() the empty list, and the second the failure without a message.
    service.onSequence("GET", "/api/faculty/catalogue",
                       {Reply::json(QJsonObject{{"status", 500}, {"message", "Teachers are away"}}),
                        Reply::json(QJsonObject{{"status", 200}, {"data", QJsonObject{{"teachers", QJsonArray{}}}}}),
                        Reply::json(QJsonObject{{"status", 500}})});
    make();
    EXPECT_FALSE(state->loaded());
    EXPECT_EQ(state->loadError(), "Teachers are away");

    state->loadTeachers();
    settle();
    ASSERT_TRUE(state->loaded());
    EXPECT_TRUE(state->loadError().isEmpty());
    EXPECT_TRUE(state->showsNothingYet());
    // This answer has no "subjects" at all, and then even the "All" chip is left out.
    EXPECT_TRUE(state->subjectChips().isEmpty());

    // A later failure keeps what is shown.
    state->loadTeachers();
    settle();
    EXPECT_TRUE(state->loaded());
    // Once a load has succeeded, a failure no longer sets loadError, so the list is not replaced
    // by an error page.
    EXPECT_TRUE(state->loadError().isEmpty());
}

} // namespace teacher_courses_tab_test
