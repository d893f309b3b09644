// The educator page's state against the loopback service: the courses of
// the educator, the search that waits 400 ms after the last change, late
// answers of older searches that never reach the page, and the reload when
// a page opened over it closes.
#include "../design/qml_support.h"
#include "network/network_fixture.h"
#include "screens/home_screen/educator_profile/educator_profile_state.h"
#include "support/grabs.h"
#include "support/held_replies.h"
#include "support/qml_warnings.h"
#include "support/test_paths.h"
#include "utils/time/clock.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace educator_profile_test {

using fake_api::Reply;

// Wraps the titles in the envelope that the course endpoint's handlers return here. Each id is
// derived from its title, so "SSC Maths" gets "ssc-maths" and two equal titles in one answer would
// share an id.
QJsonObject coursesAnswer(const QStringList &titles)
{
    QJsonArray courses;
    for (const QString &title : titles)
        courses.append(QJsonObject{{"id", title.toLower().replace(' ', '-')}, {"title", title}});
    return QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonObject{{"courses", courses}}}};
}

// Reduces the page's course maps to their titles, in list order, so that one comparison checks
// both content and order. A course without a title yields an empty string instead of vanishing
// from the result.
QStringList titlesOf(const QVariantList &courses)
{
    QStringList titles;
    for (const QVariant &course : courses) titles << course.toMap().value("title").toString();
    return titles;
}

// Two kinds of time meet in these tests. The search delay runs on the manual clock and passes only
// through advance(), while replies travel through the real event loop and are awaited with
// qWaitFor, whose 20000 ms is only a limit for giving up.
class EducatorProfile : public network_test::NetworkTest {
protected:
    ManualClock clock{QDateTime::currentDateTimeUtc()};

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so everything this class adds
        // happens within its lifetime.
        NetworkTest::SetUp();
        // The view model is a singleton that outlives the test but receives a pointer to this
        // fixture's clock, so TearDown has to take the pointer back.
        HomeViewModel::getInstance().setClock(&clock);
        CourseListViewModel::getInstance().reset();
        // The teacher's record deliberately has no subject and no picture, and its name differs
        // from the one in anita(). That lets a test tell which source each merged field came from.
        service.on("GET", "/api/faculty/catalogue/t-anita",
                   Reply::json(QJsonObject{{"status", 200},
                                           {"data", QJsonObject{{"id", "t-anita"}, {"name", "Dr. Anita Rao"}, {"rating", 4.8},
                                                                {"coursesCount", 2}}}}));
    }
    void TearDown() override
    {
        // Must happen before the fixture is destroyed: the clock is a member, and the singleton
        // would otherwise keep a pointer to a dead object.
        HomeViewModel::getInstance().setClock(nullptr);
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }

    static EducatorsData anita()
    {
        EducatorsData educator;
        // The blanks around the id are intended. The teacher route and the check in searches()
        // both use "t-anita" without them, so the tests pass only if the state trims the id before
        // it builds its requests.
        educator.id = QStringLiteral(" t-anita ");
        educator.name = QStringLiteral("Anita Rao");
        educator.subject = QStringLiteral("Maths");
        educator.imageUrl = QStringLiteral("https://pics/anita.png");
        educator.description = QStringLiteral("Makes arithmetic feel like a puzzle.");
        educator.classes = 420;
        return educator;
    }

    // The searches the service was asked for, in order ("" for all courses).
    QStringList searches() const
    {
        // Reads what the service recorded, not what the state believes it sent, so a duplicate or
        // superfluous request shows up as an extra entry.
        QStringList out;
        for (const auto &request : service.requestsTo("/api/courses/filter")) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            // Checked for each recorded request, so every test that calls searches() also verifies
            // the educator's id. It has to be an EXPECT, because a fatal ASSERT cannot be used in
            // a function that returns a value.
            EXPECT_EQ(body.value("facultyId").toString(), "t-anita");
            out << body.value("search").toString();
        }
        return out;
    }
};

TEST_F(EducatorProfile, ShowsTheEducatorAndTheirCourses)
{
    service.on("POST", "/api/courses/filter", Reply::json(coursesAnswer({"SSC Maths", "Bank Maths"})));
    EducatorProfileState state;
    state.setEducator(anita());
    // Stands in for the QML engine, which calls componentComplete() after the initial properties
    // are set. The educator therefore has to be assigned before this call.
    state.componentComplete();
    // The courses and the teacher's record come from separate requests that may finish in either
    // order, so both flags are awaited before anything is compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.coursesLoaded() && state.teacherLoaded(); }, 20000));
    EXPECT_EQ(titlesOf(state.courses()), QStringList({"SSC Maths", "Bank Maths"}));
    EXPECT_TRUE(state.showsSearch());
    EXPECT_FALSE(state.loading());
    // The catalogue's name wins; what it lacks comes from the educator.
    const CatalogueTeacher teacher = state.mergedTeacher();
    EXPECT_EQ(teacher.id, "t-anita");
    EXPECT_EQ(teacher.name, "Dr. Anita Rao");
    // Subject and picture are optional values. value_or("") turns a missing one into an ordinary
    // failed comparison instead of a read from an empty optional.
    EXPECT_EQ(teacher.subject.value_or(""), "Maths");
    EXPECT_EQ(teacher.imageUrl.value_or(""), "https://pics/anita.png");
    EXPECT_EQ(teacher.coursesCount, 2);
    EXPECT_EQ(state.title(), "Dr. Anita Rao");
    // Exactly one entry: the first load asks once, with an empty search.
    EXPECT_EQ(searches(), QStringList({""}));
}

TEST_F(EducatorProfile, SearchesFourHundredMillisecondsAfterTheLastChange)
{
    // The handler puts the search text into the title, so the list on the page reveals which
    // request it came from.
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &request) {
        const QString search = QJsonDocument::fromJson(request.body).object().value("search").toString();
        return Reply::json(coursesAnswer(search.isEmpty() ? QStringList{"SSC Maths", "Bank Maths"} : QStringList{"Found " + search}));
    });
    EducatorProfileState state;
    state.setEducator(anita());
    state.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.coursesLoaded(); }, 20000));

    // One character does not search.
    state.searchChanged("a");
    clock.advance(1000);
    // No timer may be left waiting: a single character must not even schedule a search.
    EXPECT_EQ(clock.pendingCount(), 0);
    // Typing quickly: one request, 400 ms after the last keystroke.
    state.searchChanged("ab");
    // With 300 ms gone, "ab" would be due in another 100. The next change has to cancel that, so
    // after a further 399 ms the query is still empty and one more millisecond applies "abc".
    clock.advance(300);
    state.searchChanged("abc");
    clock.advance(399);
    EXPECT_EQ(state.query(), "");
    clock.advance(1);
    EXPECT_EQ(state.query(), "abc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return titlesOf(state.courses()) == QStringList{"Found abc"}; }, 20000));
    // Typing then clearing within 400 ms sends nothing.
    state.searchChanged("abcd");
    // "abcd" is replaced after 200 ms by "abc", which is already the applied query. The list of
    // searches checked further down holds "abc" just once, which proves that nothing was sent
    // here.
    clock.advance(200);
    state.searchChanged("abc");
    clock.advance(1000);
    // Back to one character: everything, at once.
    state.searchChanged("a");
    // Advancing by zero lets work that is already due run without any time passing, so the query
    // must be reset without the 400 ms wait.
    clock.advance(0);
    EXPECT_EQ(state.query(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.courses().size() == 2; }, 20000));
    // A search that finds nothing keeps the search bar.
    EXPECT_EQ(searches(), QStringList({"", "abc", ""}));
    state.clearSearch();
    EXPECT_EQ(searches().size(), 3) << "clearing an empty query asks nothing";
}

TEST_F(EducatorProfile, AnOlderSearchAnsweringLateNeverReachesThePage)
{
    fake_api::HeldReplies slow;
    service.on("POST", "/api/courses/filter", [&](const fake_api::RecordedRequest &request) {
        const QString search = QJsonDocument::fromJson(request.body).object().value("search").toString();
        // Only the search "ol" is held back; the other searches are answered at once, which lets a
        // newer answer overtake it.
        if (search == "ol") return slow(Reply::json(coursesAnswer({"Old answer"})), Reply::json(coursesAnswer({"Old answer"})))(request);
        return Reply::json(coursesAnswer({search.isEmpty() ? "All" : "New " + search}));
    });
    EducatorProfileState state;
    state.setEducator(anita());
    state.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return titlesOf(state.courses()) == QStringList{"All"}; }, 20000));

    state.searchChanged("ol");
    clock.advance(400);
    // Waits until the service has received the older request. Only then is it certain to be under
    // way when the newer search is typed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    EXPECT_TRUE(state.loading());
    state.searchChanged("new");
    clock.advance(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titlesOf(state.courses()) == QStringList{"New new"}; }, 20000));
    // Taken once the newer list is in place, so that a later change would expose the old answer
    // even if the titles happened to look right.
    const int generation = state.generation();
    // The older answer arrives after the newer one: it changes nothing.
    slow.open();
    // An answeredStatus of 0 marks a request still without an answer, so this waits until the
    // released one has been answered too.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const auto &request : service.requestsTo("/api/courses/filter"))
            if (request.answeredStatus == 0) return false;
        return true;
    }, 20000));
    // Gives the client a turn of the event loop to handle the late answer before the page is
    // checked for having ignored it.
    QCoreApplication::processEvents();
    EXPECT_EQ(titlesOf(state.courses()), QStringList{"New new"});
    EXPECT_EQ(state.generation(), generation);
    EXPECT_FALSE(state.loading());
}

// The four replies are used up in order: the first load fails, the retry gets one course, the
// search "zz" fails, and the return to the page gets two courses. An additional request anywhere
// would shift the later steps.
TEST_F(EducatorProfile, FailuresAndTheReturnToThePage)
{
    // A failing first load shows the error; "Try again" loads again.
    service.onSequence("POST", "/api/courses/filter",
                       {Reply::status(500, QJsonObject{{"message", "Service down"}}),
                        Reply::json(coursesAnswer({"SSC Maths"})), Reply::status(500, QJsonObject{{"message", "Busy"}}),
                        Reply::json(coursesAnswer({"SSC Maths", "New enrolment"}))});
    EducatorProfileState state;
    state.setEducator(anita());
    state.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.error().isEmpty(); }, 20000));
    // A failed first load must not count as loaded, or the page could not tell an error from an
    // educator without courses.
    EXPECT_FALSE(state.coursesLoaded());
    state.loadCourses();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.coursesLoaded(); }, 20000));
    EXPECT_TRUE(state.error().isEmpty());

    // A failing reload keeps the list on screen.
    state.searchChanged("zz");
    clock.advance(400);
    // The list is expected to stay the same, so the end of loading is the event to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.loading(); }, 20000));
    EXPECT_EQ(titlesOf(state.courses()), QStringList{"SSC Maths"});
    EXPECT_TRUE(state.error().isEmpty());

    // Coming back from a course page loads again with the applied search.
    static_cast<ReloadAfterPageClosed &>(state).onTabShown(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.courses().size() == 2; }, 20000));
    // The last "zz" shows that a search stays applied even though its request failed: the reload
    // repeats it instead of falling back to all courses.
    EXPECT_EQ(searches(), QStringList({"", "", "zz", "zz"}));
}

TEST_F(EducatorProfile, AnEducatorWithoutIdAsksNothing)
{
    EducatorsData educator = anita();
    // An id of blanks only is empty after trimming, so there is nothing to ask the service for.
    educator.id = QStringLiteral("  ");
    EducatorProfileState state;
    state.setEducator(educator);
    state.componentComplete();
    // Checked without waiting: both flags must already be set when componentComplete() returns,
    // since no reply will ever arrive to set them.
    EXPECT_TRUE(state.teacherLoaded());
    EXPECT_TRUE(state.coursesLoaded());
    EXPECT_TRUE(state.courses().isEmpty());
    EXPECT_FALSE(state.showsSearch());
    EXPECT_EQ(state.emptyText(), "No courses from this teacher yet");
    EXPECT_EQ(state.title(), "Anita Rao");
    // Coming back changes nothing either.
    static_cast<ReloadAfterPageClosed &>(state).onTabShown(true);
    QCoreApplication::processEvents();
    // Looks at all requests and not just the course searches, so a lookup of the teacher's record
    // would fail the test as well.
    EXPECT_TRUE(service.requests().isEmpty());
}

} // namespace educator_profile_test

namespace educator_profile_test {

TEST_F(EducatorProfile, TheScreenSearchesAndSaysWhenNothingIsFound)
{
    // Created before the window so that warnings raised while the QML loads are collected too.
    test_env::QmlWarnings warnings;
    service.on("POST", "/api/courses/filter", [](const fake_api::RecordedRequest &request) {
        const QString search = QJsonDocument::fromJson(request.body).object().value("search").toString();
        return Reply::json(coursesAnswer(search.isEmpty() ? QStringList{"SSC Maths", "Bank Maths"} : QStringList{}));
    });
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        EducatorProfileScreen { educator: ({ id: "t-anita", name: "Anita Rao", subject: "Maths", classes: 420 }) })",
                QSize(420, 860));
    auto *state = w.root->findChild<EducatorProfileState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->coursesLoaded() && state->teacherLoaded(); }, 20000));
    qml_scene::settle();
    EXPECT_EQ(w.find<QQuickItem>("educatorHeader")->property("title").toString(), "Dr. Anita Rao");
    auto *search = w.find<QQuickItem>("educatorSearch");
    ASSERT_TRUE(search && search->isVisible());
    EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), QStringLiteral("home"), QStringLiteral("educator_screen_420")));

    // Typed into the field, the search applies 400 ms after the last key.
    QQuickItem *field = w.items("courseSearchField").value(0);
    ASSERT_NE(field, nullptr);
    // Key events sent to the window go to the item with active focus, so without this line the two
    // key presses would not reach the search field.
    field->forceActiveFocus();
    QTest::keyClick(w.window.get(), 'z');
    QTest::keyClick(w.window.get(), 'z');
    // Both keys are pressed at the same instant of the manual clock, so one step of 400 ms is
    // enough for the whole text.
    clock.advance(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->query() == "zz" && !state->loading(); }, 20000));
    qml_scene::settle();
    auto *nothing = w.find<QQuickItem>("educatorNoCourses");
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->isVisible());
    EXPECT_EQ(nothing->property("message").toString(), "No courses found");
    EXPECT_TRUE(search->isVisible()) << "the search stays while it finds nothing";
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

} // namespace educator_profile_test
