// A class playing when the service ends the session: the program signs the
// student out, and neither the closing player nor the course page under it
// asks the service anything more for a student who is no longer there.
#include "core/router/app_router.gr.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "support/asked_so_far.h"
#include "support/program_fixture.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/watch_progress_tracker.h"

#include <QPointer>

namespace session_end_road_test {

const QString kSampleCourse = QStringLiteral("ssc-foundation-2026");

class SessionEndRoad : public program_fixture::ProgramTest {
protected:
    SessionEndRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }
    NewBatchDetailsPageState *pageState()
    {
        QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"), nullptr, 8000);
        return page ? page->property("state_").value<NewBatchDetailsPageState *>() : nullptr;
    }
};

TEST_F(SessionEndRoad, ARefusedSessionWhileAClassPlaysAsksNothingMoreForTheStudentWhoLeft)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The sample course, from the catalogue of the Courses section.
    tapSettled(find(QStringLiteral("sectionTile1")));
    QQuickItem *card = find(QStringLiteral("courseCard_") + kSampleCourse, view->contentItem(), 20000);
    ASSERT_NE(card, nullptr);
    tapSettled(card);
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    const QPointer<NewBatchDetailsPageState> state = pageState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->loaded() && state->contentStatus() == "ready"; }, 20000));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("tabButton_1"),
                              [&] { return state->currentTabId() == NewBatchDetailsPageState::contentTab; }));
    tapSettled(find(QStringLiteral("topicRow_topic-number-system")));
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_TRUE(click(find(QStringLiteral("subTopicRow_sub-divisibility"), sheet)));
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }));
    tapSettled(find(QStringLiteral("classRow_class-div-1"), sheet));
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));

    WatchProgressTracker *tracker = currentPage()->findChild<WatchProgressTracker *>();
    ASSERT_NE(tracker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tracker->running(); }));

    // The player's own first questions (its chat, its rating, its live token)
    // answered while the session still stood: the student's tap meets the
    // refusal, not a start-up request still on its way.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // From now on the service refuses the student's session, its renewal
    // too; the student's next tap meets it.
    service.on(QStringLiteral("*"), QStringLiteral("/api/*"), fake_api::Reply::status(401));
    service.clearRecords();
    tapSettled(find(QStringLiteral("markDoneTile")));
    ASSERT_TRUE(arrive(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitUntil([&] { return state.isNull(); }, 20000)) << "the course page stayed after the sign-out";
    ASSERT_TRUE(fake_api::askedSoFar(service));

    for (const fake_api::RecordedRequest &request : service.requests()) {
        if (!request.path.startsWith(QLatin1String("/api/"))) continue;
        EXPECT_FALSE(request.path.contains(QLatin1String("//"))) << "asked with an empty id: " << request.path.toStdString();
        for (const QString &key : {QStringLiteral("courseId"), QStringLiteral("userId")}) {
            if (request.query.hasQueryItem(key))
                EXPECT_FALSE(request.query.queryItemValue(key).isEmpty())
                    << request.path.toStdString() << " asked with no " << key.toStdString();
        }
        if (request.path == QLatin1String("/api/class-progress"))
            EXPECT_FALSE(request.json().value(QStringLiteral("userId")).toString().isEmpty())
                << "a watch report for no one: " << request.body.toStdString();
    }
}

} // namespace session_end_road_test
