// The student's own courses tab against the loopback service: the Paid/Free
// choice and when it is made by itself, answers that never clear what is
// shown, and the layout rules of its grid and shortcut cards.
#include "network/network_fixture.h"
#include "screens/course_catalogue/my_courses_tab_state.h"
#include "screens/free_content/free_content_state.h"
#include "view_model/course_list_view_model.h"

#include <QJsonArray>
#include <QDate>
#include <QTest>
#include <cmath>

namespace my_courses_tab_test {

using Reply = fake_api::Reply;

QJsonArray courses(const QStringList &ids)
{
    QJsonArray out;
    for (const QString &id : ids) out.append(QJsonObject{{"id", id}, {"title", id}});
    return out;
}

// Courses in the live list appear as paid in the tab. A second item is added only on request, to
// show that the tab reads just the first one.
Reply answer(const QStringList &live, const QStringList &free, const QStringList &secondItem = {})
{
    QJsonArray items{QJsonObject{{"liveCourses", courses(live)}, {"recordedCourses", QJsonArray{}}, {"freeCourses", courses(free)}}};
    if (!secondItem.isEmpty()) items.append(QJsonObject{{"liveCourses", courses(secondItem)}});
    return Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", items}});
}

QStringList ids(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &c : list) out << c.toMap().value("id").toString();
    return out;
}

class MyCoursesTabTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        CourseListViewModel::getInstance().reset();
    }
    void TearDown() override
    {
        // The tab goes first, since it shows what the shared view model holds; then that is reset,
        // and the network fixture is taken down last.
        state.reset();
        CourseListViewModel::getInstance().reset();
        NetworkTest::TearDown();
    }
    // The tab starts loading as soon as it is built, so a test must set up its replies before
    // calling this.
    void make()
    {
        state = std::make_unique<MyCoursesTabState>();
        settle();
    }
    void refresh()
    {
        state->refresh();
        settle();
    }
    // The wait ends at the first check that finds loading() false, so it relies on the tab already
    // being marked as loading when it is called.
    void settle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000)); }
    std::unique_ptr<MyCoursesTabState> state;
};

TEST_F(MyCoursesTabTest, OnlyFreeCoursesOpenOnTheFreeViewOnce)
{
    // The first answer has no paid course, the second has both kinds and the third has no free
    // one. Building the tab takes the first, and each refresh takes the next.
    service.onSequence("POST", "/api/courses/my-courses",
                       {answer({}, {"free-1", "free-2"}, {"ignored"}), answer({"paid-1"}, {"free-1"}),
                        answer({"paid-1"}, {})});
    make();
    EXPECT_TRUE(state->showFree());
    EXPECT_EQ(ids(state->shownCourses()), QStringList({"free-1", "free-2"})) << "only the first item counts";
    EXPECT_TRUE(state->paidCourses().isEmpty());

    // The student can still switch to the empty paid view, and the switch made by the tab itself
    // does not come back to undo it.
    state->chooseFree(false);
    EXPECT_TRUE(state->shownCourses().isEmpty());
    EXPECT_EQ(state->emptyTitle(), "No paid courses yet");

    // A later answer with a paid course keeps the student's choice.
    state->chooseFree(true);
    refresh();
    // The paid course that has now arrived does not move the view. The free list is replaced, not
    // added to, so free-2 is gone.
    EXPECT_TRUE(state->showFree());
    EXPECT_EQ(ids(state->shownCourses()), QStringList({"free-1"}));

    // Without free courses the paid view shows.
    refresh();
    // Free was the student's choice, but with no free courses left the tab falls back to paid.
    EXPECT_FALSE(state->showFree());
    EXPECT_EQ(ids(state->shownCourses()), QStringList({"paid-1"}));
}

TEST_F(MyCoursesTabTest, PaidAndFreeOpenOnPaidAndFailuresKeepTheCourses)
{
    // Four loads take these in order: the first tab, the second tab, then the two refreshes.
    // Adding or removing a load would shift the refused and the empty answer to the wrong step.
    service.onSequence("POST", "/api/courses/my-courses",
                       {answer({"paid-1"}, {"free-1"}), answer({"paid-1"}, {"free-1"}),
                        Reply::json(QJsonObject{{"state", 500}, {"message", "Resting"}}),
                        Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonArray{}}})});
    make();
    EXPECT_FALSE(state->showFree());
    EXPECT_EQ(ids(state->shownCourses()), QStringList({"paid-1"}));
    {
        // What the catalogue holds shows at once in a new tab, before its own answer.
        service.clearRecords();
        MyCoursesTabState again;
        // No events have run since the tab was built, so its course can only come from the shared
        // view model.
        EXPECT_EQ(ids(again.shownCourses()), QStringList({"paid-1"}));
        EXPECT_TRUE(again.loading());
        // Waiting here lets the second tab use up its own reply, so the refresh below gets the
        // refused one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !again.loading(); }, 20000));
    }
    refresh();
    EXPECT_EQ(ids(state->shownCourses()), QStringList({"paid-1"})) << "a failed answer clears nothing";
    // The data array here has no item at all, which is not the same as an item with empty lists.
    refresh();
    EXPECT_EQ(ids(state->shownCourses()), QStringList({"paid-1"})) << "an empty answer clears nothing";
    // The title follows the chosen view, even while courses are shown.
    EXPECT_EQ(state->emptyTitle(), "No paid courses yet");
}

TEST_F(MyCoursesTabTest, ARatingSavedShowsOnTheCard)
{
    service.on("POST", "/api/courses/my-courses", answer({"paid-1"}, {}));
    make();
    // Nothing is loaded again: the card must change at once from this call alone.
    state->ratingSaved("paid-1", 4);
    EXPECT_EQ(state->shownCourses().first().toMap().value("myRating"), 4);
}

// The card's certificate button shows for an issued or a claimable
// certificate and opens the screen that goes with it.
TEST_F(MyCoursesTabTest, CertificatesShowOnTheCardAndOpenTheirScreen)
{
    // A null value leaves the certificate key out, as for a course that says nothing about one.
    const auto course = [](const char *id, const QJsonValue &certificate) {
        QJsonObject c{{"id", id}, {"title", id}};
        if (!certificate.isNull()) c.insert("certificate", certificate);
        return c;
    };
    // An issued certificate counts only with a link to open: two spaces are treated as no link, so
    // blank-pdf shows no button.
    const QJsonArray live{
        course("issued", QJsonObject{{"state", "issued"}, {"pdfUrl", "https://cdn.example/c.pdf"}, {"code", "Z-1"}}),
        course("blank-pdf", QJsonObject{{"state", "issued"}, {"pdfUrl", "  "}}),
        course("eligible", QJsonObject{{"state", "eligible"}}),
        course("ineligible", QJsonObject{{"state", "ineligible"}, {"reason", "incomplete"}}),
        course("none", QJsonValue())};
    service.on("POST", "/api/courses/my-courses",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"liveCourses", live}}}}}));
    make();
    // No row has both flags set, and opening succeeds exactly when one of them is.
    struct Row { const char *id; bool has; bool canClaim; bool opens; };
    for (const Row &r : {Row{"issued", true, false, true}, Row{"blank-pdf", false, false, false},
                         Row{"eligible", false, true, true}, Row{"ineligible", false, false, false},
                         Row{"none", false, false, false}}) {
        QVariantMap card;
        for (const QVariant &c : state->shownCourses())
            if (c.toMap().value("id") == QString::fromLatin1(r.id)) card = c.toMap();
        // Without this check a missing card would read as false for both flags and pass the rows
        // that expect false.
        ASSERT_FALSE(card.isEmpty()) << r.id;
        EXPECT_EQ(card.value("hasCertificate").toBool(), r.has) << r.id;
        EXPECT_EQ(card.value("canClaimCertificate").toBool(), r.canClaim) << r.id;
        EXPECT_EQ(state->openCertificate(QString::fromLatin1(r.id)), r.opens) << r.id;
    }
}

TEST(MyCoursesLayout, GridColumnsCardWidthsAndBadge)
{
    struct Columns { qreal width; int columns; };
    // The step to two columns comes after 720, which still gives one. The count is not simply the
    // width divided by 400: that would make 7 of 3000, where 6 is expected.
    for (const Columns &c : {Columns{400, 1}, Columns{719, 1}, Columns{720, 1}, Columns{800, 2}, Columns{1200, 3},
                             Columns{3000, 6}})
        EXPECT_EQ(MyCoursesTabState::gridColumns(c.width), c.columns) << c.width;
    EXPECT_EQ(MyCoursesTabState::topCardWidth(400), 148);
    EXPECT_EQ(MyCoursesTabState::topCardWidth(1062), 250);
    // NaN compares false with every number, so it can slip through limits written as comparisons.
    // It must give the same width as a narrow window.
    EXPECT_EQ(MyCoursesTabState::topCardWidth(std::nan("")), 148);
    struct Badge { int count; const char *text; };
    // 99 is the last count shown as it is, from 100 on the text stays "99+", and zero gives no
    // text.
    for (const Badge &b : {Badge{0, ""}, Badge{1, "1"}, Badge{99, "99"}, Badge{100, "99+"}, Badge{250, "99+"}})
        EXPECT_EQ(MyCoursesTabState::badgeText(b.count), QString::fromUtf8(b.text)) << b.count;
}

class FreeContentProbe : public network_test::NetworkTest {};

TEST_F(FreeContentProbe, TheDailyQuizRowSaysTodayOnlyWhenAQuizIsOut)
{
    struct Case { QJsonArray quizzes; bool today; };
    for (const Case &c : {Case{QJsonArray{}, false}, Case{QJsonArray{QJsonObject{{"_id", "q1"}, {"seriesName", "GK"}}}, true}}) {
        service.on("POST", "/api/series/daily-quiz", Reply::json(QJsonObject{{"state", 200}, {"data", c.quizzes}}));
        // The hub asks when it is built, so the reply is set first, and the records are cleared so
        // that each round counts just its own request.
        service.clearRecords();
        FreeContentState hub;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hub.probing(); }, 20000));
        ASSERT_EQ(service.requestsTo("/api/series/daily-quiz").size(), 1);
        EXPECT_EQ(hub.dailyQuizToday(), c.today);
        EXPECT_TRUE(service.requestsTo("/api/series/daily-quiz").first().body.contains(
            QDate::currentDate().toString("yyyy-MM-dd").toUtf8()));
    }
    // A failing service leaves the tag hidden.
    service.on("POST", "/api/series/daily-quiz", Reply::status(500));
    FreeContentState failing;
    // The probe must also end when the service fails, or this wait would run out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failing.probing(); }, 20000));
    EXPECT_FALSE(failing.dailyQuizToday());

    // The rows are read from the hub whose probe failed, and each one must still name a picture
    // that has a path.
    for (const QVariant &row : failing.rows())
        EXPECT_FALSE(FreeContentState::glyphPath(row.toMap().value("glyph").toString()).isEmpty());
}

TEST(FreeContentGlyphs, EveryPictureHasAPathAndOnlyPlayIsFilled)
{
    // The names are written out by hand, so a new picture is checked here only once it is added to
    // this list.
    for (const char *name : {"back", "arrow", "play", "chevron", "newspaper", "bolt", "quiz", "layout", "paper", "sparkle",
                             "book", "calculator", "operators", "dictionary"}) {
        EXPECT_FALSE(FreeContentState::glyphPath(QString::fromLatin1(name)).isEmpty()) << name;
        EXPECT_EQ(FreeContentState::glyphFilled(QString::fromLatin1(name)), QLatin1String(name) == QLatin1String("play")) << name;
    }
}

} // namespace my_courses_tab_test
