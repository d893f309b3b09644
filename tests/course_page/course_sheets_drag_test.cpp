// The course page's three class sheets (a topic's classes, the recent
// classes, the class search) in the whole program: each opens at its
// initial extent, grows and shrinks by dragging its header between its
// bounds, closes when pulled down past its minimum or flung down, and its
// list grows the sheet before it scrolls.
#include "core/router/app_router.gr.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "support/program_fixture.h"
#include "utils/effects/header_drag_sheet.h"
#include "view_model/course_detail_view_model.h"

namespace course_sheets_drag_test {

class CourseSheetsDrag : public program_fixture::ProgramTest {
protected:
    void TearDown() override
    {
        ProgramTest::TearDown();
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }

    NewBatchDetailsPageState *openContent()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        startProgram();
        if (!waitForRoute(QStringLiteral("MainRouteNew"))) return nullptr;
        view->resize(480, 860);
        appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("ssc-foundation-2026")}));
        if (!waitForRoute(QStringLiteral("NewBatchDetailsRoute"))) return nullptr;
        QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"), nullptr, 8000);
        auto *state = page ? page->property("state_").value<NewBatchDetailsPageState *>() : nullptr;
        if (!state || !waitUntil([&] { return state->loaded() && state->contentStatus() == "ready"; }, 10000))
            return nullptr;
        if (!tapNamedUntil(QStringLiteral("tabButton_1"),
                           [&] { return state->currentTabId() == NewBatchDetailsPageState::contentTab; }))
            return nullptr;
        return state;
    }

    // The drag sheet of that name, once shown and laid out.
    QQuickItem *dragSheet(const QString &name)
    {
        QQuickItem *sheet = nullptr;
        waitUntil([&] {
            sheet = test_env::findVisibleItem(currentPage(), name);
            return sheet && controllerOf(sheet) && controllerOf(sheet)->ready();
        });
        return sheet;
    }
    static HeaderDragSheetController *controllerOf(QQuickItem *sheet)
    {
        return sheet ? sheet->property("controller").value<HeaderDragSheetController *>() : nullptr;
    }
    QQuickItem *headerOf(QQuickItem *sheet) { return find(QStringLiteral("sheetDragHeader"), sheet); }

    // A mouse drag from the middle of `item`, `steps` moves of `dy` pixels
    // each `delayMs` apart.
    void drag(QQuickItem *item, int steps, int dy, int delayMs)
    {
        ASSERT_NE(item, nullptr);
        QPoint at = item->mapToScene(QPointF(item->width() / 2, std::min(item->height() / 2, 20.0))).toPoint();
        QTest::mousePress(view.get(), Qt::LeftButton, {}, at);
        for (int i = 0; i < steps; ++i) {
            at += QPoint(0, dy);
            QTest::mouseMove(view.get(), at, delayMs);
        }
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, at, delayMs);
    }
};

TEST_F(CourseSheetsDrag, EachClassSheetResizesBetweenItsBoundsAndClosesByItsHeader)
{
    NewBatchDetailsPageState *state = openContent();
    ASSERT_NE(state, nullptr);

    // The topic's classes: slowly down to the minimum and a little further,
    // released there it slides back; pulled on, it closes.
    tapSettled(find(QStringLiteral("topicRow_topic-number-system")));
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }));
    QQuickItem *classes = dragSheet(QStringLiteral("classesDragSheet"));
    ASSERT_NE(classes, nullptr);
    HeaderDragSheetController *controller = controllerOf(classes);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.8) << "a sheet opens at its initial extent, not a fixed height";
    drag(headerOf(classes), 20, -15, 20);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.95) << "dragged up it stops at its maximum";
    const double height = classes->height();
    drag(headerOf(classes), 30, int(std::ceil((0.55 * height + 40) / 30)), 30);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.4);
    ASSERT_TRUE(waitUntil([&] { return controller->offset() == 0; })) << "a short pull below the minimum slides back";
    EXPECT_EQ(state->sheetKind(), "topic");
    drag(headerOf(classes), 20, 8, 30);
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind().isEmpty(); })) << "pulled down past the minimum, it closes";

    // The recent classes: its list grows the sheet before it scrolls; a
    // fling down from its header closes it even at the maximum.
    tapSettled(find(QStringLiteral("classScheduleButton")));
    QQuickItem *recent = dragSheet(QStringLiteral("recentDragSheet"));
    ASSERT_NE(recent, nullptr);
    controller = controllerOf(recent);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.8);
    QQuickItem *list = find(QStringLiteral("recentSheetList"), recent, 8000);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() > 0; }, 20000));
    EXPECT_FALSE(list->property("interactive").toBool()) << "the sheet drives its list";
    drag(list, 6, -10, 20);
    EXPECT_GT(controller->extent(), 0.8) << "the list grows the sheet first";
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), list->property("originY").toDouble());
    drag(headerOf(recent), 20, -15, 20);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.95);
    drag(headerOf(recent), 4, 40, 5);
    ASSERT_TRUE(waitUntil([&] { return !recent->isVisible(); })) << "a fling down closes it";

    // The class search, reopened after a close: it starts again at its initial extent.
    tapSettled(find(QStringLiteral("courseSearchButton")));
    QQuickItem *search = dragSheet(QStringLiteral("searchDragSheet"));
    ASSERT_NE(search, nullptr);
    controller = controllerOf(search);
    EXPECT_DOUBLE_EQ(controller->extent(), 0.8);
    drag(headerOf(search), 4, 40, 5);
    ASSERT_TRUE(waitUntil([&] { return !search->isVisible(); }));
    tapSettled(find(QStringLiteral("courseSearchButton")));
    search = dragSheet(QStringLiteral("searchDragSheet"));
    ASSERT_NE(search, nullptr);
    EXPECT_DOUBLE_EQ(controllerOf(search)->extent(), 0.8);
    EXPECT_DOUBLE_EQ(controllerOf(search)->offset(), 0);
}

} // namespace course_sheets_drag_test
