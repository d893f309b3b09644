// The course page's other tabs and sheets in the whole program against the
// sample service: Overview with its questions, Tests started through the
// zone check, Groups handed to the desktop, the combined course's Courses
// tab and the time table. Each is grabbed narrow and wide, light and dark,
// under build/…/grabs/course_page.
#include "core/router/app_router.gr.h"
#include "support/answers_taken.h"
#include "support/markup_probe.h"
#include "support/recording_launcher.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "support/program_fixture.h"
#include "utils/links/link_launcher.h"
#include "utils/theme/theme_settings.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/test_series_view_model.h"

#include <algorithm>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace course_page_tabs_road_test {

// The items shown below `root`, by the visual tree.
QList<QQuickItem *> shownItems(QQuickItem *root)
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : root->childItems()) {
        if (!child->isVisible()) continue;
        out << child << shownItems(child);
    }
    return out;
}

class CoursePageTabsRoad : public program_fixture::ProgramTest {
protected:
    // A class played from the page plays, from the made media: one that
    // cannot play is left at once, without the question whether to leave.
    CoursePageTabsRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The zone choice is remembered per process: each test asks afresh.
        TestSeriesViewModel::getInstance().resetForTest();
        previousLauncher = LinkLauncher::setInstance(&launcher);
    }
    void TearDown() override
    {
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        CourseDetailViewModel::getInstance().clearCourseDetails();
        LinkLauncher::setInstance(previousLauncher);
    }
    NewBatchDetailsPageState *pageState()
    {
        QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"), nullptr, 8000);
        return page ? page->property("state_").value<NewBatchDetailsPageState *>() : nullptr;
    }
    // Brings `item` into the page's scrolling column when it lies below the
    // window, as a student scrolls to it.
    void scrollIntoView(QQuickItem *item)
    {
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
            // A list that moves with the page, not by itself, is no scroll view of its own.
            if (!p->inherits("QQuickFlickable") || !p->property("interactive").toBool()) continue;
            const qreal viewport = p->height();
            const QPointF inContent = item->mapToItem(p->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
            const qreal maxY = std::max<qreal>(0, p->property("contentHeight").toReal() - viewport);
            if (p->property("contentHeight").toReal() > viewport)
                p->setProperty("contentY", std::clamp<qreal>(inContent.y() - viewport / 3, 0, maxY));
        }
        repaint();
    }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointer<QQuickItem> alive = item;
        // The page stack takes no input while a page slides in or out.
        ASSERT_TRUE(atRest());
        ASSERT_TRUE(alive) << "the item went before it could be tapped";
        scrollIntoView(item);
        ASSERT_TRUE(alive) << "the item went before it could be tapped";
        ASSERT_TRUE(click(item)) << "the item went before it could be tapped";
    }
    // Tabs forward until the named item holds the keyboard.
    QQuickItem *tabTo(const QString &name)
    {
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            QQuickItem *focused = view->activeFocusItem();
            for (QQuickItem *item = focused; item; item = item->parentItem())
                if (item->objectName() == name) return item;
        }
        return nullptr;
    }
    // A popup of the window by its name: its item lies in the overlay.
    QObject *popupNamed(const QString &name)
    {
        QList<QQuickItem *> items{view->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            if (item->inherits("QQuickPopupItem") && item->parent() && item->parent()->objectName() == name) return item->parent();
            items << item->childItems();
        }
        return nullptr;
    }
    static bool ringShown(QQuickItem *item)
    {
        for (QQuickItem *child : item->childItems())
            if (child->isVisible() && QString::fromLatin1(child->metaObject()->className()).startsWith("ZvFocusRing"))
                return true;
        return false;
    }
    // The keyboard is held by `sheet` or something inside it.
    bool keysIn(QQuickItem *sheet)
    {
        for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem())
            if (item == sheet) return true;
        return false;
    }
    // The sample course's page with its Content tab ready and at rest; the
    // window holds the keyboard. With `suggested`, the page also knows the
    // class it suggests.
    void openFoundationByKeyboard(bool suggested = false)
    {
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready" && (!suggested || !state->suggestedClass().isEmpty()); }, 20000));
        ASSERT_TRUE(atRest());
        view->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // The Number System topic's sub-topic `subTopic` in its sheet, opened by
    // taps; the window holds the keyboard. Divisibility's first class has
    // PDFs and a test.
    void openSubTopicByKeyboard(const QString &subTopic = QStringLiteral("sub-divisibility"), QQuickItem **openedSheet = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
        ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::contentTab));
        tap(find(QStringLiteral("topicRow_topic-number-system")));
        ASSERT_TRUE(waitUntil([&] { return state->sheetStatus() == "ready"; }, 20000));
        QQuickItem *sheet = find(QStringLiteral("classesSheet"));
        ASSERT_NE(sheet, nullptr);
        tap(find(QStringLiteral("subTopicRow_") + subTopic, sheet));
        ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }, 20000));
        if (openedSheet) *openedSheet = sheet;
        view->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // Tab and Shift+Tab go round the open class sheet `sheet`, never out of it.
    void expectTabStaysIn(QQuickItem *sheet)
    {
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } ways[] = {{Qt::Key_Tab, {}}, {Qt::Key_Backtab, Qt::ShiftModifier}};
        for (const auto &way : ways)
            for (int i = 0; i < 8; ++i) {
                QTest::keyClick(view.get(), way.key, way.modifiers);
                ASSERT_TRUE(keysIn(sheet)) << "the keyboard left the sheet after " << i + 1 << " presses of " << way.key;
            }
    }
    void openCourse(const QString &courseId, const QString &name)
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        appRouter().push(NewBatchDetailsRoute({.courseId = courseId, .courseName = name}));
        ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
        state = pageState();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitUntil([&] { return state->loaded(); }, 20000));
    }
    static qreal scrollRange(QQuickItem *scroller)
    {
        return scroller->property("contentHeight").toReal() - scroller->height();
    }
    // The sample course's page with motion on, its Number System topic's
    // new-classes dot and the page's scroll view, at rest.
    void openNewClassesDot(QQuickItem *&dot, QQuickItem *&scroller)
    {
        ThemeSettings::instance().setReduceMotion(false);
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
        dot = find(QStringLiteral("blinkingDot"), find(QStringLiteral("topicRow_topic-number-system")));
        ASSERT_NE(dot, nullptr);
        scroller = find(QStringLiteral("coursePageScroll"));
        ASSERT_NE(scroller, nullptr);
        ASSERT_TRUE(atRest());
    }
    // Scrolls so that the middle of `item` stands at the window's height `y`,
    // as far as the page goes.
    static void scrollMiddleTo(QQuickItem *scroller, QQuickItem *item, qreal y)
    {
        const qreal by = item->mapRectToScene(item->boundingRect()).center().y() - y;
        if (std::abs(by) < 1) return;
        scroller->setProperty("contentY", std::clamp<qreal>(scroller->property("contentY").toReal() + by, 0,
                                                            std::max<qreal>(0, scrollRange(scroller))));
    }
    // The sample course's Content tab in a short window, longer than one
    // viewport: the page's scroll view.
    void openScrollingContentTab(QQuickItem *&scroller)
    {
        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
        ASSERT_EQ(state->currentTabId(), NewBatchDetailsPageState::contentTab);
        scroller = find(QStringLiteral("coursePageScroll"));
        ASSERT_NE(scroller, nullptr);
        view->resize(480, 600);
        ASSERT_TRUE(waitUntil([&] { return scroller->height() <= 600 && scrollRange(scroller) > 40; }, 20000))
            << scrollRange(scroller);
    }
    // The row of tabs is built again when a tab arrives with a later answer
    // (Tests, Groups), so the button is looked up for each try.
    void openTab(int tabId)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QPointer<QQuickItem> button = find(QStringLiteral("tabButton_%1").arg(tabId));
            ASSERT_NE(button, nullptr) << "tab " << tabId;
            ASSERT_TRUE(atRest());
            if (!button) continue;
            scrollIntoView(button);
            if (button && click(button) && waitUntil([&] { return state->currentTabId() == tabId; }, 3000)) return;
        }
        FAIL() << "tab " << tabId << " was not shown";
    }

    RecordingLauncher launcher;
    LinkLauncher *previousLauncher = nullptr;
    // Guarded: a page that left is collected at once, and the next page's
    // state may be made where its state was.
    QPointer<NewBatchDetailsPageState> state;
};

TEST_F(CoursePageTabsRoad, OverviewQuestionsAndTeachers)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::overviewTab));
    QQuickItem *body = find(QStringLiteral("DetailsTabBody"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(find(QStringLiteral("teachersHeading"))->property("text").toString(), "Mentored by Exam-Qualified Teachers");
    EXPECT_EQ(find(QStringLiteral("helpTitle"))->property("text").toString(), "Still have questions?");
    // The catalogue's record completes a teacher; one without a record keeps
    // the course's own name.
    const auto nameOn = [&](int card) {
        QQuickItem *item = find(QStringLiteral("facultyCard_%1").arg(card), nullptr, 100);
        QQuickItem *name = item ? test_env::findVisibleItem(item, QStringLiteral("teacherName")) : nullptr;
        return name ? name->property("text").toString() : QString();
    };
    // The catalogue's records come after the course's: on a loaded machine,
    // give them the time the other page loads in these tests get.
    EXPECT_TRUE(waitUntil([&] { return nameOn(0) == QStringLiteral("Dr. Anita Rao"); }, 20000)) << nameOn(0).toStdString();
    EXPECT_TRUE(waitUntil([&] { return nameOn(1) == QStringLiteral("Ravi Menon"); }, 20000)) << nameOn(1).toStdString();
    // The first answer is open; the badges count from 01.
    EXPECT_NE(find(QStringLiteral("faqAnswer_0"), body, 2000), nullptr);
    EXPECT_EQ(test_env::findVisibleItem(body, QStringLiteral("faqAnswer_2")), nullptr);
    grabThemes(QStringLiteral("course_page"), QStringLiteral("overview"), {400, 1300});
    // Each layout builds its own body.
    body = find(QStringLiteral("DetailsTabBody"));
    ASSERT_NE(body, nullptr);
    EXPECT_NE(test_env::findVisibleItem(body, QStringLiteral("faqAnswer_0")), nullptr) << "the open answer survives the resize";

    // The teachers' line of the header scrolls the tab to its teachers.
    QQuickItem *scroller = find(QStringLiteral("coursePageScroll"));
    ASSERT_NE(scroller, nullptr);
    scroller->setProperty("contentY", 0);
    repaint();
    tap(find(QStringLiteral("teacherLine")));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *heading = find(QStringLiteral("teachersHeading"), nullptr, 100);
        if (!heading) return false;
        const qreal y = heading->mapToScene(QPointF(0, 0)).y();
        return y >= 56 + 61 - 1 && y < 56 + 61 + 40;
    }, 20000)) << "the heading sits under the pinned tabs";

    tap(find(QStringLiteral("faqHeader_0")));
    EXPECT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(body, QStringLiteral("faqAnswer_0")); }, 20000));
    tap(find(QStringLiteral("faqHeader_2")));
    EXPECT_TRUE(waitUntil([&] { return test_env::findVisibleItem(body, QStringLiteral("faqAnswer_2")); }, 20000));
    EXPECT_EQ(test_env::findVisibleItem(body, QStringLiteral("faqAnswer_0")), nullptr);

}

// The teachers' line scrolls to the teachers, and they stay under the tabs
// while the page above them moves (text wrapped again, a picture that
// arrives), until the student moves the keyboard.
TEST_F(CoursePageTabsRoad, TheTeachersStayUnderTheTabsWhileThePageAboveThemMoves)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::overviewTab));
    const auto headingY = [&] {
        QQuickItem *heading = find(QStringLiteral("teachersHeading"), nullptr, 100);
        return heading ? heading->mapToScene(QPointF(0, 0)).y() : -1.0;
    };
    const auto pinned = [&] { return headingY() >= 56 + 61 - 1 && headingY() < 56 + 61 + 40; };
    QQuickItem *scroller = find(QStringLiteral("coursePageScroll"));
    ASSERT_NE(scroller, nullptr);
    scroller->setProperty("contentY", 0);
    repaint();
    tap(find(QStringLiteral("teacherLine")));
    ASSERT_TRUE(waitUntil(pinned, 20000)) << "at " << headingY();

    // Narrower, the course's description takes more lines above them.
    view->resize(360, view->height());
    ASSERT_TRUE(waitUntil([&] { return std::abs(find(QStringLiteral("DetailsTabBody"))->width() - 360) < 1; }, 20000));
    EXPECT_TRUE(waitUntil(pinned, 20000)) << "at " << headingY();

    // Once the keyboard moves, the page is the student's.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    test_env::awaitFrames(2);
    const qreal contentY = scroller->property("contentY").toReal();
    view->resize(480, view->height());
    ASSERT_TRUE(waitUntil([&] { return std::abs(find(QStringLiteral("DetailsTabBody"))->width() - 480) < 1; }, 20000));
    test_env::awaitFrames(2);
    EXPECT_EQ(scroller->property("contentY").toReal(), contentY) << "the page followed the teachers after the keyboard moved";
}

TEST_F(CoursePageTabsRoad, ATestStartsThroughTheZoneCheck)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->tabIds().contains(NewBatchDetailsPageState::testsTab); }, 20000));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::testsTab));
    ASSERT_TRUE(waitUntil([&] { return state->testStatus() == "ready"; }, 20000));
    tap(find(QStringLiteral("testTopicHeader_0")));
    ASSERT_NE(find(QStringLiteral("testStart_series-ns-1"), nullptr, 3000), nullptr);
    grabThemes(QStringLiteral("course_page"), QStringLiteral("tests"), {400, 1300});
    // Back at the first size the body is built afresh, its groups collapsed.
    tap(find(QStringLiteral("testTopicHeader_0")));
    tap(find(QStringLiteral("testStart_series-ns-1"), nullptr, 3000));
    EXPECT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/courses/ssc-foundation-2026/zones")).isEmpty(); }, 20000))
        << "the zone check asks the service";
    EXPECT_TRUE(waitUntil([] { return appRouter().currentRouteName() != QStringLiteral("NewBatchDetailsRoute"); }, 20000))
        << "the test opens past the zone check";
}

TEST_F(CoursePageTabsRoad, GroupsOpenOutsideAndTheTimeTableSorts)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->tabIds().contains(NewBatchDetailsPageState::groupsTab); }, 20000));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::groupsTab));
    QQuickItem *row = find(QStringLiteral("groupRow_0"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(find(QStringLiteral("groupSubtitle"), row)->property("text").toString(), QStringLiteral("Telegram \u00b7 Tap to join"));
    grabThemes(QStringLiteral("course_page"), QStringLiteral("groups"), {400, 1300});
    tap(find(QStringLiteral("groupRow_0")));
    ASSERT_TRUE(waitUntil([&] { return !launcher.launched.isEmpty(); }, 20000));
    EXPECT_EQ(launcher.launched.first(), QStringLiteral("https://t.me/ssc_foundation_doubts"));

    view->resize(480, 860);
    repaint();
    QQuickItem *chip = find(QStringLiteral("timeTableChip"));
    ASSERT_NE(chip, nullptr);
    if (QQuickItem *scroller = find(QStringLiteral("coursePageScroll"), nullptr, 1000)) scroller->setProperty("contentY", 0);
    repaint();
    tap(chip);
    QQuickItem *sheet = find(QStringLiteral("timeTableSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    // One slot does not say its half of the day: the course's order stays.
    QQuickItem *first = find(QStringLiteral("timeSlotRow_0"), sheet);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(find(QStringLiteral("slotTopic"), first)->property("text").toString(), "Quantitative Aptitude");
    QQuickItem *last = find(QStringLiteral("timeSlotRow_3"), sheet);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(find(QStringLiteral("slotFacts"), last)->property("text").toString(),
              QStringLiteral("10:30 AM \u2013 1:00 PM \u00b7 2 hrs 30 min"));
    grabThemes(QStringLiteral("course_page"), QStringLiteral("time_table"), {400, 1300});
}

TEST_F(CoursePageTabsRoad, ACombinedCourseOpensItsCourses)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-combo-2026"), QStringLiteral("SSC Complete Combo")));
    EXPECT_EQ(state->courseId(), QStringLiteral("ssc-combo-2026"));
    ASSERT_TRUE(waitUntil([&] { return state->tabIds().contains(NewBatchDetailsPageState::coursesTab); }, 20000));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::coursesTab));
    ASSERT_EQ(state->subCourses().size(), 3) << "the combined course itself is not listed";
    grabThemes(QStringLiteral("course_page"), QStringLiteral("courses"), {400, 1300});
    tap(find(QStringLiteral("subCourseRow_cgl-recorded-maths")));
    ASSERT_TRUE(waitUntil([] {
        const auto *args = appRouter().top()->record.argsAs<NewBatchDetailsRouteArgs>();
        return args && *args->courseId == QStringLiteral("cgl-recorded-maths");
    }, 20000));
    NewBatchDetailsPageState *inner = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        inner = pageState();
        return inner && inner != state && inner->loaded();
    }, 20000));
    EXPECT_EQ(inner->course().value("title").toString(), QStringLiteral("CGL Maths Recorded"));
}

TEST_F(CoursePageTabsRoad, TheScrollButtonTakesTheContentTabToItsEndAndBack)
{
    QQuickItem *scroller = nullptr;
    ASSERT_NO_FATAL_FAILURE(openScrollingContentTab(scroller));
    const auto range = [&] { return scrollRange(scroller); };
    QQuickItem *button = find(QStringLiteral("scrollToggle_1"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->property("pointsDown").toBool());
    tap(button);
    ASSERT_TRUE(waitUntil([&] { return scroller->property("contentY").toReal() >= range() - 1; }, 20000));
    EXPECT_TRUE(waitUntil([&] { return !button->property("pointsDown").toBool(); }, 20000));
    // At the end the last topic stands clear of the sticky bar, and the
    // button above it.
    QQuickItem *bar = find(QStringLiteral("stickyBar"));
    ASSERT_TRUE(bar && bar->isVisible());
    QQuickItem *lastTopic = nullptr;
    for (QQuickItem *item : shownItems(scroller))
        if (item->objectName().startsWith(QStringLiteral("topicRow_"))
            && (!lastTopic || item->mapToScene(QPointF()).y() > lastTopic->mapToScene(QPointF()).y()))
            lastTopic = item;
    ASSERT_NE(lastTopic, nullptr);
    const qreal barTop = bar->mapToScene(QPointF()).y();
    EXPECT_LE(lastTopic->mapToScene(QPointF(0, lastTopic->height())).y(), barTop);
    EXPECT_LE(button->mapToScene(QPointF(0, button->height())).y(), barTop);
    // A sheet opened over the page covers the button.
    state->openTopic(QStringLiteral("topic-number-system"));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible() && sheet->opacity() > 0.99; }, 20000));
    QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"));
    const QPointF centre = page->mapFromItem(button, QPointF(button->width() / 2, button->height() / 2));
    ASSERT_TRUE(sheet->contains(sheet->mapFromItem(page, centre))) << "the sheet lies over the button's place";
    // Paint order among the page's own children: later and higher z on top.
    const auto stackedAt = [page](QQuickItem *item) {
        while (item && item->parentItem() != page) item = item->parentItem();
        const QList<QQuickItem *> children = page->childItems();
        return std::pair<qreal, qsizetype>(item ? item->z() : -1, children.indexOf(item));
    };
    EXPECT_GT(stackedAt(sheet), stackedAt(button)) << "the sheet is painted over the button";
    state->closeSheet();
    ASSERT_TRUE(waitUntil([&] { return !sheet->isVisible(); }, 20000));
    tap(button);
    EXPECT_TRUE(waitUntil([&] { return scroller->property("contentY").toReal() <= 0.5; }, 20000));
}

TEST_F(CoursePageTabsRoad, ACourseWithoutARecordShowsTheErrorInsteadOfSpinning)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The service answers with the record of another course.
    appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("no-such-course"), .courseName = QStringLiteral("Gone")}));
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    state = pageState();
    ASSERT_NE(state, nullptr);
    QQuickItem *error = find(QStringLiteral("courseLoadError"), nullptr, 10000);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(state->loaded());
    service.on("POST", "/api/courses/by-id-2", fake_api::Reply::json(QJsonObject{
        {"state", 200}, {"msg", "ok"}, {"data", QJsonObject{{"id", "no-such-course"}, {"title", "Back again"}}}}));
    tap(find(QStringLiteral("zvLoadErrorRetry"), error));
    ASSERT_TRUE(waitUntil([&] { return state->loaded(); }, 20000));
    EXPECT_FALSE(state->loadFailed());
    EXPECT_EQ(state->course().value("title").toString(), QStringLiteral("Back again"));
}

TEST_F(CoursePageTabsRoad, AClaimableCertificateLeadsTheBarOnEveryTabAndOpensTheClaim)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("cgl-recorded-maths"), QStringLiteral("CGL Maths Recorded")));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::overviewTab));
    QQuickItem *card = find(QStringLiteral("certificateCard"));
    ASSERT_NE(card, nullptr) << "shown on Overview too";
    EXPECT_EQ(find(QStringLiteral("certificateLine"), card)->property("text").toString(), "Claim your certificate");
    grabThemes(QStringLiteral("course_page"), QStringLiteral("certificate_card"), {400, 1300});
    // The card opens the claim page.
    const std::optional<PageRouteInfo> route = state->certificateRoute();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->routeName(), QStringLiteral("CertificateClaimRoute"));
    const auto *args = route->argsAs<CertificateClaimRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->courseId, QStringLiteral("cgl-recorded-maths"));
    EXPECT_EQ(*args->courseTitle, QStringLiteral("CGL Maths Recorded"));
    tap(find(QStringLiteral("certificateButton")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("CertificateClaimRoute")));
}

TEST_F(CoursePageTabsRoad, ATopicSheetWithItsPdfsSubTopicsAndAClassesTests)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::contentTab));
    EXPECT_EQ(find(QStringLiteral("certificateHint"))->property("text").toString(), "Reach 100% to unlock your certificate");
    tap(find(QStringLiteral("topicRow_topic-number-system")));
    ASSERT_TRUE(waitUntil([&] { return state->sheetStatus() == "ready" && state->sheetHasBothTabs(); }, 20000));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);

    tap(find(QStringLiteral("classesSheetPdfsTab"), sheet));
    ASSERT_TRUE(waitUntil([&] { return state->sheetShowsPdfs(); }, 20000));
    ASSERT_NE(find(QStringLiteral("pdfRow_pdf-number-system-sheet"), sheet), nullptr);
    EXPECT_EQ(find(QStringLiteral("classesSheetSearch"), sheet)->property("hint").toString(), "Search PDFs");
    grabThemes(QStringLiteral("course_page"), QStringLiteral("topic_sheet_pdfs"), {400, 1300});
    tap(find(QStringLiteral("classesSheetClassesTab"), sheet));
    ASSERT_TRUE(waitUntil([&] { return !state->sheetShowsPdfs(); }, 20000));

    tap(find(QStringLiteral("subTopicRow_sub-divisibility"), sheet));
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }, 20000));
    QQuickItem *row = find(QStringLiteral("classRow_class-div-1"), sheet);
    ASSERT_NE(row, nullptr);
    tap(find(QStringLiteral("classTestChip"), row));
    QQuickItem *tests = find(QStringLiteral("classTestsSheet"));
    ASSERT_NE(tests, nullptr);
    EXPECT_EQ(find(QStringLiteral("classTestFacts"), tests)->property("text").toString(), "20 questions · 20 min · 40 marks");
    EXPECT_NE(find(QStringLiteral("actionChip_Start Test"), tests), nullptr);
    grabThemes(QStringLiteral("course_page"), QStringLiteral("class_tests_sheet"), {400, 1300});
    // The scrim closes the tests sheet and leaves the classes sheet open.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(view->width() / 2, 20));
    ASSERT_TRUE(waitUntil([&] { return !state->classTests().value("open").toBool(); }, 20000));
    EXPECT_EQ(state->sheetKind(), "topic");

    tap(find(QStringLiteral("classesSheetBack"), sheet));
    ASSERT_TRUE(waitUntil([&] { return !state->sheetBackShown(); }, 20000));
    ASSERT_NE(find(QStringLiteral("subTopicRow_sub-hcf"), sheet), nullptr);
}

TEST_F(CoursePageTabsRoad, TheClassMenuOffersFeedbackAndBlocksThePageWhileMarking)
{
    service.on("POST", "/api/course-progress/mark-class-as-complete", [](const fake_api::RecordedRequest &) {
        fake_api::Reply reply = fake_api::Reply::json(QJsonObject{
            {"message", "ok"},
            {"data", QJsonObject{{"manualCompleted", true}, {"userId", "u-1"}, {"classId", "class-div-2"},
                                 {"courseId", "ssc-foundation-2026"}, {"userStartTime", "2026-12-16T10:00:00Z"},
                                 {"userEndTime", "2026-12-16T11:00:00Z"}, {"duration", 3600}}}});
        reply.delay = std::chrono::milliseconds(600);
        return reply;
    });
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::contentTab));
    tap(find(QStringLiteral("topicRow_topic-number-system")));
    ASSERT_TRUE(waitUntil([&] { return state->sheetStatus() == "ready"; }, 20000));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    tap(find(QStringLiteral("subTopicRow_sub-divisibility"), sheet));
    QQuickItem *row = find(QStringLiteral("classRow_class-div-2"), sheet);
    ASSERT_NE(row, nullptr);
    tap(find(QStringLiteral("classOptions_class-div-2"), row));
    // The menu lies in the window's overlay, outside the page.
    QQuickItem *firstEntry = find(QStringLiteral("zvOptionsMenuItem"), view->contentItem());
    ASSERT_NE(firstEntry, nullptr);
    QQuickItem *markEntry = nullptr;
    QStringList titles;
    for (QQuickItem *entry : firstEntry->parentItem()->childItems()) {
        if (entry->objectName() != QStringLiteral("zvOptionsMenuItem") || !entry->isVisible()) continue;
        for (QQuickItem *item : entry->findChildren<QQuickItem *>()) {
            if (!item->inherits("QQuickText")) continue;
            const QString text = item->property("text").toString();
            titles << text;
            if (text == QStringLiteral("Mark as completed")) markEntry = entry;
        }
    }
    EXPECT_TRUE(titles.contains("Give feedback")) << "a class that has begun can be rated: " << titles.join(", ").toStdString();
    ASSERT_NE(markEntry, nullptr) << titles.join(", ").toStdString();
    click(markEntry);
    ASSERT_TRUE(waitUntil([&] { return state->busyText() == "Marking as complete..."; }, 20000));
    QQuickItem *busy = find(QStringLiteral("classBusyText"), view->contentItem(), 2000);
    ASSERT_NE(busy, nullptr) << "the blocking dialog says what happens";
    EXPECT_EQ(busy->property("text").toString(), "Marking as complete...");
    ASSERT_TRUE(waitUntil([&] { return state->busyText().isEmpty(); }, 20000));
    EXPECT_TRUE(state->findClass(QStringLiteral("class-div-2"))->isManualCompleted);
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// The scroll button floats over the list: whichever row scrolls to its
// height, the row's chevron stays clear of it and a tap there opens the row.
TEST_F(CoursePageTabsRoad, TheScrollButtonNeverLiesOverARowsChevron)
{
    QQuickItem *scroller = nullptr;
    ASSERT_NO_FATAL_FAILURE(openScrollingContentTab(scroller));
    const auto range = [&] { return scrollRange(scroller); };
    QQuickItem *button = find(QStringLiteral("scrollToggle_1"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button->isVisible() && button->scale() > 0.99; }, 20000));
    // The page has slid in and takes input.
    ASSERT_TRUE(atRest());
    auto *content = scroller->property("contentItem").value<QQuickItem *>();
    const auto buttonMiddle = [&] { return scroller->mapFromItem(button, QPointF(0, button->height() / 2)).y(); };
    const auto wantedFor = [&](QQuickItem *item) {
        return item->mapToItem(content, QPointF(0, item->height() / 2)).y() - buttonMiddle();
    };
    // A row that can be scrolled to the button's height.
    QQuickItem *row = nullptr;
    for (QQuickItem *item : shownItems(scroller)) {
        if (!item->objectName().startsWith(QStringLiteral("topicRow_"))) continue;
        const qreal wanted = wantedFor(item);
        if (wanted < 0 || wanted > range()) continue;
        row = item;
        break;
    }
    ASSERT_NE(row, nullptr) << "no topic row can reach the button's height";
    const auto buttonArea = [&] { return button->mapRectToScene(QRectF(0, 0, button->width(), button->height())); };
    const auto rowArea = [&] { return row->mapRectToScene(QRectF(0, 0, row->width(), row->height())); };
    // Put there, and again while the content above it still settles (a late
    // section above the rows moves them after the first placing).
    EXPECT_TRUE(waitUntil([&] {
        scroller->setProperty("contentY", std::clamp(wantedFor(row), 0.0, range()));
        repaint();
        return rowArea().top() < buttonArea().center().y() && buttonArea().center().y() < rowArea().bottom();
    }, 20000)) << "the row stands at the button's height: row " << rowArea().top() << ".." << rowArea().bottom()
              << " button " << buttonArea().top() << ".." << buttonArea().bottom();
    QQuickItem *chevron = nullptr;
    for (QQuickItem *item : shownItems(row))
        if (item->property("text").toString() == QLatin1String("chevron_right")) chevron = item;
    ASSERT_NE(chevron, nullptr);
    EXPECT_LE(rowArea().right(), buttonArea().left()) << "the row ends before the button's column";
    const QPointF chevronMiddle = chevron->mapToScene(QPointF(chevron->width() / 2, chevron->height() / 2));
    EXPECT_FALSE(buttonArea().contains(chevronMiddle));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, chevronMiddle.toPoint());
    EXPECT_TRUE(waitUntil([&] { return state->sheetKind() == "topic"; }, 20000)) << "the chevron's tap opened the topic";
}

// A second course page opened from the first (one of its courses) and one
// opened after the first closed: the underlined tab is the tab shown.
TEST_F(CoursePageTabsRoad, ASecondCourseUnderlinesTheTabItShows)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-combo-2026"), QStringLiteral("SSC Complete Combo")));
    ASSERT_TRUE(waitUntil([&] { return state->tabIds().contains(NewBatchDetailsPageState::coursesTab); }, 20000));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::coursesTab));
    // The first page is gone once it has left: a page made after it may
    // take its place in memory, so it is told apart while it lives only.
    const QPointer<NewBatchDetailsPageState> first = state;
    const auto named = [](QQuickItem *root, const QString &name) {
        QList<QQuickItem *> found;
        for (QQuickItem *item : shownItems(root))
            if (item->objectName() == name) found << item;
        return found;
    };
    const auto agrees = [&](NewBatchDetailsPageState *page) -> bool {
        QQuickItem *root = qobject_cast<QQuickItem *>(page->parent());
        if (!root) return false;
        QStringList underlined;
        for (int id : page->tabIds())
            for (QQuickItem *button : named(root, QStringLiteral("tabButton_%1").arg(id)))
                if (button->property("selected").toBool()) underlined << QString::number(id);
        underlined.removeDuplicates();
        const bool contentShown = !named(root, QStringLiteral("contentTabBody")).isEmpty();
        return underlined == QStringList{QString::number(page->currentTabId())}
               && contentShown == (page->currentTabId() == NewBatchDetailsPageState::contentTab);
    };
    tap(find(QStringLiteral("subCourseRow_cgl-recorded-maths")));
    NewBatchDetailsPageState *inner = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        inner = pageState();
        return inner && inner != state && inner->loaded();
    }, 20000));
    ASSERT_TRUE(waitUntil([&]() -> bool { return agrees(inner); }, 20000)) << inner->currentTabId() << " underlined "
        << [&] { QStringList u; for (int id : inner->tabIds()) for (QQuickItem *b : named(qobject_cast<QQuickItem *>(inner->parent()), QStringLiteral("tabButton_%1").arg(id))) if (b->property("selected").toBool()) u << QString::number(id); return u.join(',').toStdString(); }();
    appRouter().maybePop();
    ASSERT_TRUE(waitUntil([&] { return pageState() == state; }, 20000));
    appRouter().maybePop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("bank-po-sprint"), .initialTabIndex = 0}));
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    NewBatchDetailsPageState *second = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        second = pageState();
        return second && second != first.data() && second->loaded();
    }, 20000));
    ASSERT_TRUE(waitUntil([&]() -> bool { return agrees(second); }, 20000)) << second->currentTabId();
    EXPECT_EQ(second->currentTabId(), NewBatchDetailsPageState::overviewTab) << "asked for its first tab";
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// The refusal's toast comes up at the bottom, where the sticky bar's button
// is: a second tap on "Enroll for free" right after it still asks again.
TEST_F(CoursePageTabsRoad, ASecondEnrolTapRightAfterARefusalIsSent)
{
    service.on("POST", "/api/courses/railway-free-starter/enroll",
               fake_api::Reply::json(QJsonObject{{"state", 500}, {"msg", "Enrolment is closed for today"}}));
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("railway-free-starter"), QStringLiteral("Railway Free Starter")));
    QStringList told;
    QObject::connect(state, &NewBatchDetailsPageState::toast, state, [&](const QString &, const QString &text) { told << text; });
    for (const int width : {400, 1300}) {
        view->resize(width, 760);
        repaint();
        service.clearRecords();
        QQuickItem *button = find(QStringLiteral("enrollButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(waitUntil([&] { return button->isVisible(); }, 20000));
        tap(button);
        ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/courses/railway-free-starter/enroll").size() == 1; }, 20000))
            << [&] { QStringList p; for (const auto &r : service.requests()) p << r.path; return p.join(' ').toStdString(); }()
            << " enrolling " << state->enrolling() << " y " << button->mapToScene(QPointF()).y();
        ASSERT_TRUE(waitUntil([&] { return !state->enrolling(); }, 20000));
        ASSERT_FALSE(told.isEmpty());
        QQuickItem *toast = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QQuickItem *item : shownItems(view->contentItem()))
                if (item->objectName() == QStringLiteral("toastCard")) toast = item;
            return toast != nullptr;
        }, 20000)) << "the refusal is told on screen";
        // Two panes put the button in the side column, beside the toast.
        const QRectF toastRect = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        const QRectF buttonRect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        EXPECT_FALSE(toastRect.intersects(buttonRect)) << "at " << width;
        click(button);
        EXPECT_TRUE(waitUntil([&] { return service.requestsTo("/api/courses/railway-free-starter/enroll").size() == 2; }, 20000))
            << "at " << width;
        ASSERT_TRUE(waitUntil([&] { return !state->enrolling(); }, 20000));
    }
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// Switching tabs leaves the page where the student put it (the tab row
// stays under the pointer), so the next click lands where it was aimed.
TEST_F(CoursePageTabsRoad, SwitchingTabsKeepsThePagesScroll)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
    QQuickItem *scroller = find(QStringLiteral("coursePageScroll"));
    ASSERT_NE(scroller, nullptr);
    // The page takes no input while it slides in.
    ASSERT_TRUE(atRest());
    // Sections above the tabs arrive with the page's later answers and push
    // the tabs down: what is measured is a switch on a page at rest.
    const auto everyAnswerIn = [&] {
        const auto asked = service.requests();
        return std::all_of(asked.begin(), asked.end(), [](const auto &r) { return r.answeredStatus != 0; });
    };
    for (const int tabId : {int(NewBatchDetailsPageState::overviewTab), int(NewBatchDetailsPageState::contentTab),
                            int(NewBatchDetailsPageState::overviewTab)}) {
        // Looked up once every answer is in: a tab arriving builds the row again.
        ASSERT_TRUE(waitUntil(everyAnswerIn, 8000));
        QQuickItem *button = find(QStringLiteral("tabButton_%1").arg(tabId));
        ASSERT_NE(button, nullptr);
        scrollIntoView(button);
        ASSERT_TRUE(test_env::awaitStill(button));
        repaint();
        const qreal before = scroller->property("contentY").toReal();
        const qreal buttonAt = button->mapToScene(QPointF()).y();
        click(button);
        ASSERT_TRUE(waitUntil([&] { return state->currentTabId() == tabId; }, 20000)) << tabId;
        repaint();
        EXPECT_NEAR(scroller->property("contentY").toReal(), before, 1.0) << "to tab " << tabId;
        EXPECT_NEAR(button->mapToScene(QPointF()).y(), buttonAt, 1.0) << "to tab " << tabId;
        // Also once the new tab has laid out its rows.
        repaint();
        repaint();
        EXPECT_NEAR(scroller->property("contentY").toReal(), before, 1.0) << "settled on tab " << tabId;
    }
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A student without a mouse: Tab reaches the page's tabs and its topics
// with a visible ring, Enter shows a tab or opens a topic's sheet, and
// Escape closes the sheet again.
TEST_F(CoursePageTabsRoad, TheTabsAndTopicsWorkByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard());
    QQuickItem *topic = tabTo(QStringLiteral("topicRow_topic-number-system"));
    ASSERT_NE(topic, nullptr) << "Tab reaches the topics";
    EXPECT_TRUE(ringShown(topic));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic"; }, 20000));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind().isEmpty(); }, 20000)) << "Escape closes the sheet";
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("NewBatchDetailsRoute"));

    QQuickItem *overview = tabTo(QStringLiteral("tabButton_%1").arg(NewBatchDetailsPageState::overviewTab));
    ASSERT_NE(overview, nullptr) << "Tab reaches the page's tabs";
    EXPECT_TRUE(ringShown(overview));
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return state->currentTabId() == NewBatchDetailsPageState::overviewTab; }, 20000));
}

// A topic with new classes marks them with a blinking dot; once the student
// asks for less motion it stands whole, not frozen half faded.
TEST_F(CoursePageTabsRoad, TheNewClassesDotStandsStillWhenLessMotionIsAsked)
{
    const auto restore = qScopeGuard([] { ThemeSettings::instance().setReduceMotion(false); });
    QQuickItem *dot = nullptr;
    QQuickItem *scroller = nullptr;
    ASSERT_NO_FATAL_FAILURE(openNewClassesDot(dot, scroller));
    // Brought up to the middle of the page, clear of the sticky card, under
    // which it stands still too, and brought there again while it waits: a
    // later answer (a tab, the card) may move the rows after the first scroll.
    ASSERT_TRUE(waitUntil([&] {
        scrollMiddleTo(scroller, dot, view->height() / 2.0);
        return dot->opacity() < 0.9;
    }, 20000)) << "the dot does not blink";
    ThemeSettings::instance().setReduceMotion(true);
    EXPECT_TRUE(waitUntil([&] { return dot->opacity() == 1.0; }, 20000)) << "the dot stood at opacity " << dot->opacity();
    // A running fade moves the dot on every frame.
    test_env::awaitFrames(4);
    EXPECT_EQ(dot->opacity(), 1.0) << "the dot went on blinking";
}

// The page's sticky card lies over the bottom of the scrolling content: a
// topic row scrolled under it cannot be seen, and its new-classes dot must
// not keep the window drawing a frame every few milliseconds for it.
TEST_F(CoursePageTabsRoad, TheNewClassesDotStandsStillUnderTheStickyCard)
{
    const auto restore = qScopeGuard([] { ThemeSettings::instance().setReduceMotion(false); });
    QQuickItem *dot = nullptr;
    QQuickItem *scroller = nullptr;
    ASSERT_NO_FATAL_FAILURE(openNewClassesDot(dot, scroller));
    QQuickItem *card = find(QStringLiteral("stickyCard"), nullptr, 20000);
    ASSERT_NE(card, nullptr);
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(item->boundingRect()); };
    // The dot's middle brought to the card's middle, as a student scrolls,
    // and brought there again while a later answer (a tab, the card's own)
    // moves the rows.
    ASSERT_TRUE(waitUntil([&] {
        scrollMiddleTo(scroller, dot, sceneRect(card).center().y());
        return sceneRect(card).contains(sceneRect(dot));
    }, 20000))
        << "the dot does not lie under the card: dot " << sceneRect(dot).y() << "+" << sceneRect(dot).height()
        << ", card " << sceneRect(card).y() << "+" << sceneRect(card).height();
    ASSERT_TRUE(dot->isVisible());
    EXPECT_TRUE(waitUntil([&] { return dot->opacity() == 1.0; }, 20000)) << "the dot stood at opacity " << dot->opacity();
    // A running fade moves the dot on every frame.
    test_env::awaitFrames(4);
    EXPECT_EQ(dot->opacity(), 1.0) << "the dot went on blinking under the card";
}

// The class rows, on the page and in a topic's sheet, and their options
// button: Tab reaches each with a visible ring, Enter on the button opens
// the options and Enter on a row plays its class.
TEST_F(CoursePageTabsRoad, TheClassRowsAndTheirMenusWorkByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard(true));
    const QString suggested = state->suggestedClass().value("id").toString();

    QQuickItem *row = tabTo(QStringLiteral("classRow_") + suggested);
    ASSERT_NE(row, nullptr) << "Tab reaches the page's class row";
    EXPECT_EQ(view->activeFocusItem(), row);
    EXPECT_TRUE(ringShown(row));
    QQuickItem *options = tabTo(QStringLiteral("classOptions_") + suggested);
    ASSERT_NE(options, nullptr) << "Tab reaches the row's options button";
    EXPECT_TRUE(ringShown(options));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The menu lies in the window's overlay, outside the page.
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvOptionsMenuItem")); }, 20000))
        << "Enter opens the class options";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvOptionsMenuItem")); }, 20000));

    // A topic's sheet lists its classes behind sub-topic rows.
    ASSERT_TRUE(tabTo(QStringLiteral("topicRow_topic-number-system")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }, 20000));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);
    click(find(QStringLiteral("subTopicRow_sub-divisibility"), sheet));
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }, 20000));
    QQuickItem *sheetRow = tabTo(QStringLiteral("classRow_class-div-2"));
    ASSERT_NE(sheetRow, nullptr) << "Tab reaches the sheet's class rows";
    EXPECT_TRUE(ringShown(sheetRow));
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute"))) << "Space plays the class";
    const auto *args = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->classId, QStringLiteral("class-div-2"));
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A student without a mouse opens a topic whose classes lie behind its
// sub-topics: Tab reaches a sub-topic row with its ring, Enter opens it,
// and Escape steps back to the topic and then closes the sheet.
TEST_F(CoursePageTabsRoad, ASubTopicsClassesAreReachedByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard());
    ASSERT_TRUE(tabTo(QStringLiteral("topicRow_topic-number-system")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }, 20000));
    QQuickItem *subTopic = tabTo(QStringLiteral("subTopicRow_sub-divisibility"));
    ASSERT_NE(subTopic, nullptr) << "Tab reaches the sheet's sub-topics";
    EXPECT_TRUE(ringShown(subTopic));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }, 20000)) << "Enter opens the sub-topic";
    ASSERT_NE(tabTo(QStringLiteral("classRow_class-div-2")), nullptr) << "Tab reaches the sub-topic's classes";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !state->sheetBackShown(); }, 20000)) << "Escape steps back to the topic";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return state->sheetKind().isEmpty(); }, 20000)) << "Escape closes the sheet";
}

// Marked complete by keyboard from a topic's sheet, the class's row is
// shown again with its new mark; the keyboard stays in the sheet, on the
// same class, so Tab goes on from there and Escape still steps back.
TEST_F(CoursePageTabsRoad, MarkingAClassByKeyboardKeepsTheKeyboardInTheSheet)
{
    service.on("POST", "/api/course-progress/mark-class-as-complete", [](const fake_api::RecordedRequest &) {
        return fake_api::Reply::json(QJsonObject{
            {"message", "ok"},
            {"data", QJsonObject{{"manualCompleted", true}, {"userId", "u-1"}, {"classId", "class-div-2"},
                                 {"courseId", "ssc-foundation-2026"}, {"userStartTime", "2026-12-16T10:00:00Z"},
                                 {"userEndTime", "2026-12-16T11:00:00Z"}, {"duration", 3600}}}});
    });
    QQuickItem *sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard(QStringLiteral("sub-divisibility"), &sheet));
    ASSERT_NE(tabTo(QStringLiteral("classOptions_class-div-2")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvOptionsMenuItem")); }, 20000));
    // The menu opens on its first entry, "Mark as completed".
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->findClass(QStringLiteral("class-div-2"))->isManualCompleted && state->busyText().isEmpty(); }, 20000));
    repaint();
    QQuickItem *focused = view->activeFocusItem();
    bool inSheet = false;
    for (QQuickItem *item = focused; item; item = item->parentItem())
        if (item == sheet) inSheet = true;
    EXPECT_TRUE(inSheet) << "the keyboard left the sheet for "
                         << (focused ? focused->objectName().toStdString() + " " + focused->metaObject()->className() : "nothing");
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !state->sheetBackShown(); }, 20000)) << "Escape steps back to the topic";
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A class not live yet, opened by keyboard from a topic's sheet: the refresh
// dialog, built at that first opening, says when it will be live; Escape
// closes it and hands the keyboard back to the sheet, so a second Escape
// steps back to the topic. Opened again, the kept dialog refreshes the class.
TEST_F(CoursePageTabsRoad, TheRefreshDialogOfAClassNotLiveYetWorksByKeyboard)
{
    QQuickItem *sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard(QStringLiteral("sub-hcf"), &sheet));
    ASSERT_NE(tabTo(QStringLiteral("classRow_class-hcf-2")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QObject *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = popupNamed(QStringLiteral("classRefreshDialog"));
        return dialog && dialog->property("opened").toBool();
    }, 20000)) << "Enter on a class not live yet opens the refresh dialog";
    EXPECT_TRUE(dialog->property("text").toString().contains("live on")) << dialog->property("text").toString().toStdString();
    bool keysInDialog = false;
    for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem") && item->parent() == dialog) keysInDialog = true;
    EXPECT_TRUE(keysInDialog) << "the rows under the dialog's scrim kept the keys";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !dialog->property("visible").toBool(); }, 20000)) << "Escape closes the dialog";
    EXPECT_TRUE(state->sheetBackShown()) << "the one Escape closed the dialog only";
    QQuickItem *back = view->activeFocusItem();
    EXPECT_TRUE(back && back->objectName() == QLatin1String("classRow_class-hcf-2"))
        << "the keys went to " << (back ? back->objectName().toStdString() : "nothing") << ", not the row that opened the dialog";
    if (back) EXPECT_TRUE(ringShown(back)) << "the row came back without its ring";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !state->sheetBackShown(); }, 20000)) << "the keyboard came back to the sheet";

    tap(find(QStringLiteral("subTopicRow_sub-hcf"), sheet));
    ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }, 20000));
    tap(find(QStringLiteral("classRow_class-hcf-2"), sheet));
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }, 20000)) << "the kept dialog opens again";
    click(find(QStringLiteral("classRefreshButton"), view->contentItem()));
    EXPECT_TRUE(waitUntil([&] { return !dialog->property("visible").toBool(); }, 20000));
    // The refreshed rows are built again; the keyboard stays in the sheet.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !state->sheetBackShown(); }, 20000)) << "the keyboard stayed in the sheet after Refresh";
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A sub-topic with forty classes, more than the sheet builds at once: Tab
// walks the rows one by one down to the last, each shown in the sheet's list
// when it takes the keyboard, built as the list follows it.
TEST_F(CoursePageTabsRoad, TabWalksALongSubTopicToItsLastClassInSight)
{
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
                                                     QStringLiteral("service/api/topics/topic-number-system/classes.json")))
                             .object();
    QJsonObject data = answer.value("data").toObject();
    QJsonArray classes = data.value("classes").toArray();
    const QJsonObject sample = classes.at(1).toObject();
    for (int i = 0; i < 40; ++i) {
        QJsonObject made = sample;
        made.insert("classId", QStringLiteral("class-many-%1").arg(i));
        made.insert("title", QStringLiteral("Divisibility drill %1").arg(i));
        classes.append(made);
    }
    data.insert("classes", classes);
    answer.insert("data", data);
    service.on("GET", "/api/topics/topic-number-system/classes", fake_api::Reply::json(answer));

    QQuickItem *sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard(QStringLiteral("sub-divisibility"), &sheet));
    QQuickItem *list = find(QStringLiteral("classesSheetList"), sheet);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(tabTo(QStringLiteral("classesSheetSearch")), nullptr);
    int reached = -1;
    for (int press = 0; press < 200 && reached < 39; ++press) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        repaint();
        QQuickItem *focused = view->activeFocusItem();
        QQuickItem *row = nullptr;
        bool inSheet = false;
        for (QQuickItem *item = focused; item; item = item->parentItem()) {
            if (item->objectName().startsWith(QStringLiteral("classRow_"))) row = item;
            if (item == sheet) inSheet = true;
        }
        if (inSheet && !row) continue; // the sheet's own controls, before its rows
        ASSERT_TRUE(inSheet && row) << "the keyboard left the sheet's rows after class " << reached << " for "
                                << (focused ? focused->objectName().toStdString() : "nothing");
        const QRectF inList = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
        ASSERT_TRUE(inList.top() >= -0.5 && inList.bottom() <= list->height() + 0.5)
            << row->objectName().toStdString() << " took the keyboard out of sight, at " << inList.top() << " in a list of "
            << list->height();
        const QString name = row->objectName();
        if (name.startsWith(QStringLiteral("classRow_class-many-"))) reached = name.mid(20).toInt();
    }
    EXPECT_EQ(reached, 39) << "Tab stopped short of the last class";
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// While a topic's sheet lies over the page, Tab and Shift+Tab go round the
// sheet's own controls and rows; the page under the scrim is out of reach.
TEST_F(CoursePageTabsRoad, TabStaysInTheTopicSheetWhileItIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard());
    ASSERT_TRUE(tabTo(QStringLiteral("topicRow_topic-number-system")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->sheetKind() == "topic" && state->sheetStatus() == "ready"; }, 20000));
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int press = 0; press < 30; ++press) {
            QQuickItem *before = view->activeFocusItem();
            const std::string was = before ? before->objectName().toStdString() + "/" + before->metaObject()->className() : "nothing";
            QTest::keyClick(view.get(), key);
            QQuickItem *focused = view->activeFocusItem();
            bool inSheet = false;
            for (QQuickItem *item = focused; item; item = item->parentItem())
                if (item == sheet) inSheet = true;
            ASSERT_TRUE(inSheet) << (key == Qt::Key_Tab ? "Tab " : "Shift+Tab ") << press << " left the sheet for "
                                 << (focused ? focused->objectName().toStdString() : "nothing") << " from " << was;
        }
    }
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return state->sheetKind().isEmpty(); }, 20000));
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// In a short window the Content tab scrolls: each topic that Tab reaches is
// brought into sight, its ring seen, down to the last one.
TEST_F(CoursePageTabsRoad, TabBringsEachTopicOfAScrollingPageIntoSight)
{
    QQuickItem *scroller = nullptr;
    ASSERT_NO_FATAL_FAILURE(openScrollingContentTab(scroller));
    ASSERT_TRUE(atRest());
    view->requestActivate();
    const QVariantList topics = state->topics();
    ASSERT_GT(topics.size(), 1);
    const QString last = QStringLiteral("topicRow_") + topics.last().toMap().value("id").toString();
    bool reachedLast = false;
    for (int press = 0; press < 80 && !reachedLast; ++press) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        repaint();
        QQuickItem *row = view->activeFocusItem();
        if (!row || !row->objectName().startsWith(QStringLiteral("topicRow_"))) continue;
        const QRectF inView = row->mapRectToItem(scroller, QRectF(0, 0, row->width(), row->height()));
        ASSERT_TRUE(inView.top() >= -0.5 && inView.bottom() <= scroller->height() + 0.5)
            << row->objectName().toStdString() << " took the keyboard out of sight, at " << inView.top()
            << " in a view of " << scroller->height();
        reachedLast = row->objectName() == last;
    }
    EXPECT_TRUE(reachedLast) << "Tab did not reach " << last.toStdString();
}

// A hundred times the sample's topics, courses of a combined course and
// doubt groups: each tab makes only the rows in the page's window and makes
// the last as the page scrolls to its end.
TEST_F(CoursePageTabsRoad, AHundredTimesATabsRowsMakesOnlyThoseInSight)
{
    const QString course = QStringLiteral("ssc-combo-2026");
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
        QStringLiteral("service/api/courses/by-id-2/ssc-combo-2026.POST.json"))).object();
    QJsonObject record = answer.value("data").toObject();
    QJsonArray groups, courses{QJsonObject{{"id", course}, {"title", "This course"}}};
    for (int i = 0; i < 300; ++i) {
        groups.append(QJsonObject{{"name", QStringLiteral("Group %1").arg(i)}, {"link", QStringLiteral("https://t.me/group_%1").arg(i)}});
        courses.append(QJsonObject{{"id", QStringLiteral("course-many-%1").arg(i)}, {"title", QStringLiteral("Course %1").arg(i)}});
    }
    record.insert("doubtGroups", groups);
    record.insert("subCourses", courses);
    answer.insert("data", record);
    service.on("POST", "/api/courses/by-id-2", fake_api::Reply::json(answer));
    QJsonObject content = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/topic-and-section.json")).object();
    QJsonObject contentData = content.value("data").toObject();
    const QJsonObject sampleTopic = contentData.value("topics").toArray().first().toObject();
    QJsonArray topics;
    for (int i = 0; i < 200; ++i) {
        QJsonObject topic = sampleTopic;
        topic.insert("topicId", QStringLiteral("topic-many-%1").arg(i));
        topic.insert("topicName", QStringLiteral("Topic %1").arg(i));
        topics.append(topic);
    }
    contentData.insert("courseId", course);
    contentData.insert("topics", topics);
    content.insert("data", contentData);
    service.on("GET", "/api/topic-and-section", fake_api::Reply::json(content));

    ASSERT_NO_FATAL_FAILURE(openCourse(course, QStringLiteral("SSC Complete Combo")));
    view->resize(480, 700);
    ASSERT_TRUE(waitUntil([&] {
        return state->subCourses().size() == 300 && state->doubtGroups().size() == 300
               && state->tabIds().contains(NewBatchDetailsPageState::groupsTab);
    }, 20000));
    QQuickItem *scroller = find(QStringLiteral("coursePageScroll"));
    ASSERT_NE(scroller, nullptr);

    struct Case {
        const char *name;
        int tab;
        const char *row;
        const char *last;
    };
    const Case cases[] = {
        {"topics", NewBatchDetailsPageState::contentTab, "topicRow_", "topicRow_topic-many-199"},
        {"courses", NewBatchDetailsPageState::coursesTab, "subCourseRow_", "subCourseRow_course-many-299"},
        {"groups", NewBatchDetailsPageState::groupsTab, "groupRow_", "groupRow_299"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scroller->setProperty("contentY", 0);
        ASSERT_NO_FATAL_FAILURE(openTab(c.tab));
        if (c.tab == NewBatchDetailsPageState::contentTab)
            ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready" && state->topics().size() == 200; }, 20000));
        const auto made = [&] {
            int count = 0;
            const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
                if (item->objectName().startsWith(QLatin1String(c.row))) ++count;
                for (QQuickItem *child : item->childItems()) walk(child);
            };
            walk(scroller);
            return count;
        };
        ASSERT_TRUE(waitUntil([&] { return made() > 0; }, 20000));
        EXPECT_LT(made(), 50) << "every row got its item, seen or not";
        EXPECT_EQ(find(QString::fromLatin1(c.last), nullptr, 0), nullptr) << "not made while out of sight";
        // To the end, as often as it takes: the page lays the tab's rows out
        // on its next polish, and until then its height is the last tab's.
        QQuickItem *last = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            scroller->setProperty("contentY", std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
            return (last = find(QString::fromLatin1(c.last), nullptr, 0)) != nullptr;
        }, 20000));
        // The last row stands where a column of all of them puts it: in the window.
        EXPECT_TRUE(waitUntil([&] {
            const QRectF inView = last->mapRectToItem(scroller, QRectF(0, 0, last->width(), last->height()));
            return inView.top() >= 0 && inView.bottom() <= scroller->height();
        }));
        EXPECT_LT(made(), 50);
    }
}

// Topic names the service writes in tags show as written: neither bold
// nor a fetched picture, in the row and in its count line.
TEST_F(CoursePageTabsRoad, TopicNamesWithMarkupShowAsWritten)
{
    const QString course = QStringLiteral("ssc-combo-2026");
    QJsonObject content = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/topic-and-section.json")).object();
    QJsonObject contentData = content.value("data").toObject();
    const QJsonObject sampleTopic = contentData.value("topics").toArray().first().toObject();
    const QStringList names{QStringLiteral("<b>Algebra</b> basics"), QStringLiteral("Ratio <img src=\"http://127.0.0.1:1/x.png\"> and proportion")};
    QJsonArray topics;
    for (int i = 0; i < names.size(); ++i) {
        QJsonObject topic = sampleTopic;
        topic.insert("topicId", QStringLiteral("topic-tagged-%1").arg(i));
        topic.insert("topicName", names.at(i));
        topics.append(topic);
    }
    contentData.insert("courseId", course);
    contentData.insert("topics", topics);
    content.insert("data", contentData);
    service.on("GET", "/api/topic-and-section", fake_api::Reply::json(content));

    ASSERT_NO_FATAL_FAILURE(openCourse(course, QStringLiteral("SSC Complete Combo")));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::contentTab));
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready" && state->topics().size() == 2; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("topicRow_topic-tagged-1"), nullptr, 0) != nullptr; }, 20000));
    EXPECT_EQ(test_env::shownAsMarkup(find(QStringLiteral("coursePageScroll")), names).join(" | ").toStdString(), "");
}

// A class's PDFs or tests by keyboard over the topic sheet: Tab reaches the
// class's chip, Enter opens its sheet, which takes the keys and keeps Tab
// within itself; Escape closes only it and gives the keys back to the chip,
// and Enter on the sheet's action does what a click does.
struct ClassSheetByKeys {
    const char *name;
    const char *chip;
    const char *sheet;
    QVariantMap (NewBatchDetailsPageState::*shown)() const;
    const char *action;
    // What the action does, as a click on it does.
    enum { opensThePdf, startsTheTest } then;
};

class ClassSheetsByKeys : public CoursePageTabsRoad, public testing::WithParamInterface<ClassSheetByKeys> {};

TEST_P(ClassSheetsByKeys, OpenCloseAndActByKeyboard)
{
    const ClassSheetByKeys &c = GetParam();
    const auto open = [&] { return (state->*c.shown)().value("open").toBool(); };
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());
    QQuickItem *chip = tabTo(QString::fromLatin1(c.chip));
    ASSERT_NE(chip, nullptr) << "Tab reaches the class's chip";
    EXPECT_TRUE(ringShown(chip));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(open));
    QQuickItem *sheet = find(QString::fromLatin1(c.sheet));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(keysIn(sheet)) << "the sheet takes the keys when it opens";
    QQuickItem *action = tabTo(QString::fromLatin1(c.action));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(ringShown(action));
    ASSERT_NO_FATAL_FAILURE(expectTabStaysIn(sheet));

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !open(); }, 20000));
    EXPECT_EQ(state->sheetKind(), "topic");
    EXPECT_TRUE(state->sheetBackShown()) << "Escape closed only the class's sheet";
    EXPECT_EQ(view->activeFocusItem(), chip) << "the keys went back to the chip";

    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(open));
    ASSERT_NE(tabTo(QString::fromLatin1(c.action)), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    switch (c.then) {
    case ClassSheetByKeys::opensThePdf:
        ASSERT_TRUE(waitForRoute(QStringLiteral("PdfViewRoute")));
        EXPECT_EQ(service.requestsTo("/api/classes/class-div-1/pdfs/pdf-divisibility-notes/access").size(), 1);
        break;
    case ClassSheetByKeys::startsTheTest:
        EXPECT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/courses/ssc-foundation-2026/zones")).isEmpty(); }, 20000))
            << "the zone check asks the service";
        EXPECT_FALSE(open());
        // Past the zone check, as a tap goes: one check runs at a time in the
        // program, and one left running would turn away every later start.
        EXPECT_TRUE(waitUntil([] { return appRouter().currentRouteName() != QStringLiteral("NewBatchDetailsRoute"); }, 20000))
            << "the test opens past the zone check";
        EXPECT_FALSE(ZoneGate::isRunning());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CoursePageTabsRoad, ClassSheetsByKeys,
    testing::Values(
        ClassSheetByKeys{"Pdfs", "classPdfChip", "classPdfsSheet", &NewBatchDetailsPageState::classPdfs,
                         "classPdfView_pdf-divisibility-notes", ClassSheetByKeys::opensThePdf},
        ClassSheetByKeys{"Tests", "classTestChip", "classTestsSheet", &NewBatchDetailsPageState::classTests,
                         "actionChip_Start Test", ClassSheetByKeys::startsTheTest}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A class's PDFs opened by keyboard from the topic sheet, whose rows are
// built again while the PDFs are open (the class's status is refreshed):
// Escape gives the keys to the chip built in the place of the one that
// opened them, with its ring, and Tab goes on from there. When the class is
// no longer listed at all, the keys stay in the topic sheet: Tab goes round
// it and Escape closes it.
TEST_F(CoursePageTabsRoad, TheKeysGoBackToTheChipBuiltAgainWhileAClassesPdfsWereOpen)
{
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);
    const QPointer<QQuickItem> opener = tabTo(QStringLiteral("classPdfChip"));
    ASSERT_NE(opener, nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->classPdfs().value("open").toBool(); }, 20000));
    const int statusRequests = service.requests().size();
    state->refreshClass(QStringLiteral("class-div-1"));
    // Built again twice: shown refreshing, then with the service's answer.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *row = find(QStringLiteral("classRow_class-div-1"), sheet, 0);
        return !opener && service.requests().size() > statusRequests && !state->sheetRefreshing() && row
               && row->opacity() == 1.0;
    }, 20000)) << "the class's row was not built again";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !state->classPdfs().value("open").toBool(); }, 20000));
    QQuickItem *focused = view->activeFocusItem();
    ASSERT_NE(focused, nullptr) << "the keys went nowhere";
    EXPECT_EQ(focused->objectName().toStdString(), "classPdfChip");
    EXPECT_TRUE(keysIn(find(QStringLiteral("classRow_class-div-1"), sheet))) << "the keys went to another class";
    EXPECT_TRUE(ringShown(focused));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_NE(view->activeFocusItem(), focused) << "Tab did not go on";
    EXPECT_TRUE(keysIn(sheet)) << "Tab left the topic sheet";

    // The sub-topic is left while the PDFs are open: its classes go.
    ASSERT_NE(tabTo(QStringLiteral("classPdfChip")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->classPdfs().value("open").toBool(); }, 20000));
    state->closeSubTopic();
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("classRow_class-div-1"), sheet, 0); }, 20000));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !state->classPdfs().value("open").toBool(); }, 20000));
    EXPECT_TRUE(keysIn(sheet)) << "the keys left the topic sheet for "
                               << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");
    ASSERT_NO_FATAL_FAILURE(expectTabStaysIn(sheet));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return state->sheetKind().isEmpty(); }, 20000)) << "Escape no longer closes the topic sheet";
}

// A class's Watch chip is a Tab stop like its other chips, right after its
// row, with its ring; Enter or Space on it plays the class, on the page and
// in a topic's sheet.
class WatchChipByKeyboard : public CoursePageTabsRoad {
protected:
    void expectTabReachesAndKeyPlays(const QString &classId, Qt::Key key)
    {
        expectTabReachesAndKeyPlays(QStringLiteral("classRow_") + classId, QStringLiteral("classWatchChip"), classId, key);
    }
    // From the row named `rowName`, Tab goes on to its Watch chip (`chipName`),
    // whose ring shows, and `key` plays the class.
    void expectTabReachesAndKeyPlays(const QString &rowName, const QString &chipName, const QString &classId, Qt::Key key)
    {
        QQuickItem *row = tabTo(rowName);
        ASSERT_NE(row, nullptr) << "Tab never reached " << rowName.toStdString();
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *chip = view->activeFocusItem();
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->objectName(), chipName) << "Tab went from the row to another stop";
        EXPECT_TRUE(row->isAncestorOf(chip)) << "the chip of another class";
        EXPECT_TRUE(ringShown(chip));
        QTest::keyClick(view.get(), key);
        ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute"))) << "the key did not press the chip";
        const auto *args = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
        ASSERT_TRUE(args);
        EXPECT_EQ(*args->classId, classId);
    }
};

TEST_F(WatchChipByKeyboard, OnThePage)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard(true));
    expectTabReachesAndKeyPlays(state->suggestedClass().value("id").toString(), Qt::Key_Return);
}

TEST_F(WatchChipByKeyboard, InATopicsSheet)
{
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());
    expectTabReachesAndKeyPlays(QStringLiteral("class-div-2"), Qt::Key_Space);
}

TEST_F(WatchChipByKeyboard, InTheRecentClassesSheet)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
    tap(find(QStringLiteral("classScheduleButton")));
    QQuickItem *sheet = find(QStringLiteral("recentClassesSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    // The watched class is behind its chip.
    tap(find(QStringLiteral("recentWatch_Watched"), sheet));
    ASSERT_NE(find(QStringLiteral("recentClass_class-div-1"), sheet, 5000), nullptr);
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    expectTabReachesAndKeyPlays(QStringLiteral("recentClass_class-div-1"), QStringLiteral("sheetClassWatch"),
                                QStringLiteral("class-div-1"), Qt::Key_Return);
}

TEST_F(WatchChipByKeyboard, InTheSearchClassesSheet)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    tap(find(QStringLiteral("courseSearchButton")));
    QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    type(find(QStringLiteral("searchSheetField"), sheet), QStringLiteral("div"));
    ASSERT_NE(find(QStringLiteral("searchResult_class-div-1"), sheet, 5000), nullptr);
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    expectTabReachesAndKeyPlays(QStringLiteral("searchResult_class-div-1"), QStringLiteral("sheetClassWatch"),
                                QStringLiteral("class-div-1"), Qt::Key_Space);
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A class played by keyboard from a topic's sheet: back on the course page
// the sheet is still open, and the keys are in it again, on the class's
// Watch chip with its ring (the chip is built again when the statuses are
// read on return), so Tab goes round the sheet and Escape closes it rather
// than the page.
TEST_F(CoursePageTabsRoad, BackFromAClassPlayedFromATopicSheetTheKeysAreInTheSheetAgain)
{
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);
    QQuickItem *row = tabTo(QStringLiteral("classRow_class-div-2"));
    ASSERT_NE(row, nullptr);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "", "classWatchChip");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute")));
    ASSERT_TRUE(atRest());
    // The student goes back by keyboard: Escape asks to leave, "Leave" leaves.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvSheetFrame")) != nullptr; }, 20000))
        << "Escape did not ask to leave the class";
    ASSERT_NE(tabTo(QStringLiteral("zvConfirmSoft")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    ASSERT_TRUE(atRest());
    ASSERT_EQ(state->sheetKind(), "topic");
    EXPECT_TRUE(keysIn(sheet)) << "the keys are on "
                               << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");
    QQuickItem *focused = view->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), "classWatchChip");
    QQuickItem *rowNow = find(QStringLiteral("classRow_class-div-2"), sheet, 0);
    EXPECT_TRUE(rowNow && rowNow->isAncestorOf(focused)) << "the keys went to another class";
    EXPECT_TRUE(ringShown(focused));
    ASSERT_NO_FATAL_FAILURE(expectTabStaysIn(sheet));
    // Escape goes back from the sub-topic, then closes the sheet.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !state->sheetBackShown(); }, 20000)) << "Escape did not leave the sub-topic";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return state->sheetKind().isEmpty(); }, 20000)) << "Escape did not close the sheet";
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("NewBatchDetailsRoute"));
}

// Enter pressed twice on a Watch chip opens one player page, not two.
TEST_F(CoursePageTabsRoad, TwoEntersOnAWatchChipOpenOnePlayer)
{
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());
    ASSERT_NE(tabTo(QStringLiteral("classRow_class-div-2")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "", "classWatchChip");
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute")));
    ASSERT_TRUE(atRest());
    int players = 0;
    for (const AppRouter::Entry *entry : appRouter().stack())
        if (entry->info.name == QStringLiteral("VideoPlayerRoute")) ++players;
    EXPECT_EQ(players, 1);
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// The topic sheet's rows are built again while the keys are on a class's
// Watch chip (the class's status is refreshed): the keys stay in the sheet,
// on that class's chip, so Tab and Escape go on working.
TEST_F(CoursePageTabsRoad, TheKeysStayOnAClassWhoseRowIsBuiltAgain)
{
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());
    QQuickItem *sheet = find(QStringLiteral("classesSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(tabTo(QStringLiteral("classRow_class-div-1")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    const QPointer<QQuickItem> chip = view->activeFocusItem();
    ASSERT_TRUE(chip && chip->objectName() == QStringLiteral("classWatchChip"));
    const int statusRequests = service.requests().size();
    state->refreshClass(QStringLiteral("class-div-1"));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *row = find(QStringLiteral("classRow_class-div-1"), sheet, 0);
        return !chip && service.requests().size() > statusRequests && !state->sheetRefreshing() && row
               && row->opacity() == 1.0;
    }, 20000)) << "the class's row was not built again";
    // The list hands the keys on once the rows built again are laid out.
    EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() && view->activeFocusItem()->activeFocusOnTab(); }, 20000))
        << "the keys stayed on no control";
    QQuickItem *focused = view->activeFocusItem();
    EXPECT_TRUE(keysIn(sheet)) << "the keys went to " << (focused ? focused->objectName().toStdString() : "nothing");
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), "classWatchChip");
    QQuickItem *row = find(QStringLiteral("classRow_class-div-1"), sheet, 0);
    EXPECT_TRUE(row && row->isAncestorOf(focused)) << "the keys went to another class";
    ASSERT_NO_FATAL_FAILURE(expectTabStaysIn(sheet));
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// The Class Schedule by keyboard: Tab reaches its card, with its ring, and
// Enter opens the sheet, which takes the keys; Tab reaches the watch filter
// and the rows' Watch chips, each with its ring, and Enter on one plays the
// class. Back on the page the keys are in the sheet again, Tab goes round
// it, and Escape closes it and gives the keys back to the card.
TEST_F(CoursePageTabsRoad, TheClassScheduleWorksByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard());
    QQuickItem *card = tabTo(QStringLiteral("classScheduleButton"));
    ASSERT_NE(card, nullptr) << "Tab reaches the Class Schedule card";
    EXPECT_TRUE(ringShown(card));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *sheet = find(QStringLiteral("recentClassesSheet"), view->contentItem(), 3000);
    ASSERT_NE(sheet, nullptr) << "Enter opens the class schedule";
    EXPECT_TRUE(keysIn(sheet)) << "the sheet takes the keys when it opens";

    QQuickItem *watched = tabTo(QStringLiteral("recentWatch_Watched"));
    ASSERT_NE(watched, nullptr) << "Tab reaches the watch filter";
    EXPECT_TRUE(ringShown(watched));
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_NE(find(QStringLiteral("recentClass_class-div-1"), sheet, 5000), nullptr) << "Space picks the filter";
    QQuickItem *chip = tabTo(QStringLiteral("sheetClassWatch"));
    ASSERT_NE(chip, nullptr) << "Tab reaches a row's Watch chip";
    EXPECT_TRUE(ringShown(chip));
    QQuickItem *row = find(QStringLiteral("recentClass_class-div-1"), sheet, 0);
    ASSERT_TRUE(row && row->isAncestorOf(chip)) << "the first Watch chip is another class's";
    ASSERT_NO_FATAL_FAILURE(expectTabStaysIn(sheet));

    ASSERT_NE(tabTo(QStringLiteral("sheetClassWatch")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("VideoPlayerRoute"))) << "Enter did not press the chip";
    ASSERT_TRUE(atRest());
    int players = 0;
    for (const AppRouter::Entry *entry : appRouter().stack())
        if (entry->info.name == QStringLiteral("VideoPlayerRoute")) ++players;
    EXPECT_EQ(players, 1);
    const auto *args = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->classId, QStringLiteral("class-div-1"));
    // Back by keyboard: Escape asks to leave, "Leave" leaves.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvSheetFrame")) != nullptr; }, 20000));
    ASSERT_NE(tabTo(QStringLiteral("zvConfirmSoft")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    ASSERT_TRUE(atRest());
    ASSERT_EQ(find(QStringLiteral("recentClassesSheet"), view->contentItem(), 0), sheet) << "the sheet closed meanwhile";
    EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() && view->activeFocusItem()->activeFocusOnTab(); }, 20000));
    EXPECT_TRUE(keysIn(sheet)) << "back from the class the keys are on "
                               << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");
    ASSERT_NO_FATAL_FAILURE(expectTabStaysIn(sheet));

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("recentClassesSheet"), view->contentItem(), 0); }, 20000))
        << "Escape did not close the sheet";
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("NewBatchDetailsRoute"));
    QQuickItem *focused = view->activeFocusItem();
    ASSERT_NE(focused, nullptr) << "the keys went nowhere";
    EXPECT_EQ(focused->objectName().toStdString(), "classScheduleButton");
    EXPECT_TRUE(ringShown(focused));
}

// The time table by keyboard the same way: Tab reaches its chip, Enter opens
// the sheet with the keys in it, and Escape closes it and gives the keys back
// to the chip.
TEST_F(CoursePageTabsRoad, TheTimeTableWorksByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard());
    QQuickItem *chip = tabTo(QStringLiteral("timeTableChip"));
    ASSERT_NE(chip, nullptr) << "Tab reaches the Time Table chip";
    EXPECT_TRUE(ringShown(chip));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *sheet = find(QStringLiteral("timeTableSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr) << "Enter opens the time table";
    // It has no stop but its close button: its frame holds the keys.
    QQuickItem *frame = sheet;
    while (frame && frame->objectName() != QLatin1String("zvSheetFrame")) frame = frame->parentItem();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(waitUntil([&] { return keysIn(frame); })) << "the sheet takes the keys when it opens";

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("timeTableSheet"), view->contentItem(), 0); }, 20000))
        << "Escape did not close the sheet";
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("NewBatchDetailsRoute"));
    QQuickItem *focused = view->activeFocusItem();
    ASSERT_NE(focused, nullptr) << "the keys went nowhere";
    EXPECT_EQ(focused->objectName().toStdString(), "timeTableChip");
    EXPECT_TRUE(ringShown(focused));
}

// The course's search by keyboard the same way: Tab reaches its button, Enter
// opens the sheet with the keys in its field, Tab goes round the sheet, and
// Escape closes it and gives the keys back to the button.
TEST_F(CoursePageTabsRoad, TheSearchSheetWorksByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openFoundationByKeyboard());
    QQuickItem *button = tabTo(QStringLiteral("courseSearchButton"));
    ASSERT_NE(button, nullptr) << "Tab reaches the search button";
    EXPECT_TRUE(ringShown(button));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 3000);
    ASSERT_NE(sheet, nullptr) << "Enter opens the search";
    QQuickItem *field = find(QStringLiteral("searchSheetField"), sheet);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus()) << "the keys are on "
                                         << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");
    test_env::typeText(view.get(), QStringLiteral("div"));
    ASSERT_NE(find(QStringLiteral("searchResult_class-div-1"), sheet, 5000), nullptr) << "what is typed is searched";
    ASSERT_NE(tabTo(QStringLiteral("sheetClassWatch")), nullptr) << "Tab reaches a found class's Watch chip";
    ASSERT_NO_FATAL_FAILURE(expectTabStaysIn(sheet));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("searchClassesSheet"), view->contentItem(), 0); }, 20000))
        << "Escape did not close the search";
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("NewBatchDetailsRoute"));
    QQuickItem *focused = view->activeFocusItem();
    ASSERT_NE(focused, nullptr) << "the keys went nowhere";
    EXPECT_EQ(focused->objectName().toStdString(), "courseSearchButton");
    EXPECT_TRUE(ringShown(focused));
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// The window turned wide and narrow again and again, on each tab: each time
// one layout is shown with the tab's body, the sticky card and, on a Content
// tab taller than the window, the scroll button, which moves the scroller
// that is shown.
TEST_F(CoursePageTabsRoad, TurningTheWindowWideAndNarrowOnEachTabKeepsEverythingInPlace)
{
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
    QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"));
    ASSERT_NE(page, nullptr);
    const auto shownNamed = [&](const QString &name) {
        QList<QQuickItem *> out;
        for (QQuickItem *item : shownItems(page))
            if (item->objectName() == name) out << item;
        return out;
    };
    QList<int> tabIds;
    for (const QVariant &tab : state->tabs()) tabIds << tab.toMap().value("id").toInt();
    ASSERT_GE(tabIds.size(), 2);
    for (const int tabId : tabIds) {
        SCOPED_TRACE(tabId);
        state->selectTabId(tabId);
        for (const int width : {1300, 480, 1300, 480}) {
            SCOPED_TRACE(width);
            view->resize(width, 600);
            ASSERT_TRUE(waitUntil([&] { return page->width() == width; }, 20000));
            repaint();
            ASSERT_TRUE(waitUntil([&] { return shownNamed(QStringLiteral("courseTabBodySlot")).size() == 1; }, 20000))
                << "one tab body shown, not " << shownNamed(QStringLiteral("courseTabBodySlot")).size();
            EXPECT_FALSE(shownNamed(QStringLiteral("tabButton_%1").arg(tabId)).isEmpty()) << "the tab's button is shown";
            if (state->stickyShown())
                EXPECT_TRUE(waitUntil([&] { return shownNamed(QStringLiteral("stickyCard")).size() == 1; }, 20000))
                    << shownNamed(QStringLiteral("stickyCard")).size() << " sticky cards shown";
            if (tabId != NewBatchDetailsPageState::contentTab) continue;
            QQuickItem *body = shownNamed(QStringLiteral("contentTabBody")).value(0);
            ASSERT_NE(body, nullptr);
            auto *scroller = body->property("listScroller").value<QQuickItem *>();
            ASSERT_NE(scroller, nullptr) << "the Content tab knows the scroller it lies in";
            EXPECT_TRUE(scroller->isVisible()) << "and it is the one shown";
            bool inside = false;
            for (QQuickItem *p = body->parentItem(); p; p = p->parentItem()) inside = inside || p == scroller;
            EXPECT_TRUE(inside) << "and it is the one that holds it";
            if (scrollRange(scroller) <= 40) continue;
            QQuickItem *button = shownNamed(QStringLiteral("scrollToggle_1")).value(0);
            ASSERT_TRUE(waitUntil([&] {
                button = shownNamed(QStringLiteral("scrollToggle_1")).value(0);
                return button != nullptr;
            }, 20000)) << "the scroll button is shown";
            scroller->setProperty("contentY", 0);
            tap(button);
            EXPECT_TRUE(waitUntil([&] { return scroller->property("contentY").toReal() >= scrollRange(scroller) - 1; }, 20000));
            scroller->setProperty("contentY", 0);
        }
    }
}

// Leaving the page before its body is made, once and twice in a row, then
// opening it twice: the program goes back to where it was, and a
// course whose record is already there opens whole again.
TEST_F(CoursePageTabsRoad, LeavingBeforeTheBodyIsMadeAndOpeningAgain)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    const NewBatchDetailsRouteArgs args{.courseId = QStringLiteral("ssc-foundation-2026"), .courseName = QStringLiteral("SSC Foundation 2026")};
    for (const char *way : {"at once", "twice fast"}) {
        SCOPED_TRACE(way);
        appRouter().push(NewBatchDetailsRoute(args));
        if (QByteArray(way) == "at once") {
            appRouter().pop();
        } else {
            appRouter().pop();
            appRouter().push(NewBatchDetailsRoute(args));
            appRouter().pop();
        }
        ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() == QStringLiteral("MainRouteNew"); }, 20000))
            << appRouter().currentRouteName().toStdString();
        ASSERT_TRUE(atRest());
        // What the page left behind had asked for has come back, to nobody.
        ASSERT_TRUE(test_env::networkAtRest());
        test_env::awaitFrames(2);
    }
    // Twice more, the second time with the record already there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        appRouter().push(NewBatchDetailsRoute(args));
        ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
        state = pageState();
        ASSERT_NE(state, nullptr);
        QQuickItem *page = find(QStringLiteral("newBatchDetailsPage"));
        ASSERT_TRUE(waitUntil([&] { return page->property("entryReady").toBool(); }, 20000));
        ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready"; }, 20000));
        EXPECT_NE(find(QStringLiteral("tabButton_%1").arg(NewBatchDetailsPageState::contentTab), page), nullptr);
        EXPECT_NE(find(QStringLiteral("courseTitle"), page), nullptr);
        ASSERT_TRUE(atRest());
        view->requestActivate();
        EXPECT_NE(tabTo(QStringLiteral("tabButton_%1").arg(NewBatchDetailsPageState::overviewTab)), nullptr)
            << "Tab reaches the tabs";
        tap(find(QStringLiteral("courseBack"), page));
        ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() == QStringLiteral("MainRouteNew"); }, 20000));
        ASSERT_TRUE(atRest());
    }
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A course whose lists are each long: `count` folders at the top of its
// folder tree, questions, teachers and test topics, the first topic holding
// `count` tests.
class CoursePageLongListsRoad : public CoursePageTabsRoad {
protected:
    // `testName`: the name of the first topic's tests, "%1" their number.
    void serveLongLists(int count, const QString &testName = QStringLiteral("Test %1"))
    {
        QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
            QStringLiteral("service/api/courses/by-id-2.POST.json"))).object();
        QJsonObject record = answer.value("data").toObject();
        QJsonArray faq, faculties;
        for (int i = 0; i < count; ++i) {
            // Every seventh question runs over several lines.
            faq.append(QJsonObject{{"question", i % 7 == 3 ? QStringLiteral("Question %1 that runs on and on about the classes, the notes, "
                                                                             "the tests and the devices it plays on").arg(i)
                                                           : QStringLiteral("Question %1").arg(i)},
                                   {"answer", QStringLiteral("Answer %1").arg(i)}});
            faculties.append(QJsonObject{{"id", QStringLiteral("t-many-%1").arg(i)}, {"name", QStringLiteral("Teacher %1").arg(i)},
                                         {"experience", "5 years"}});
        }
        QJsonArray timeSlots;
        for (int i = 0; i < count; ++i)
            timeSlots.append(QJsonObject{{"topic", QStringLiteral("Subject %1").arg(i)}, {"time", QStringLiteral("Mon, Wed, Fri \u00b7 10:00")}});
        record.insert("faq", faq);
        record.insert("faculties", faculties);
        record.insert("timeTable", timeSlots);
        record.insert("isFolderView", true);
        answer.insert("data", record);
        service.on("POST", "/api/courses/by-id-2", fake_api::Reply::json(answer));

        QJsonObject content = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/topic-and-section.json")).object();
        QJsonObject contentData = content.value("data").toObject();
        QJsonObject outline = contentData.value("course").toObject();
        outline.insert("isFolderView", true);
        contentData.insert("course", outline);
        content.insert("data", contentData);
        service.on("GET", "/api/topic-and-section", fake_api::Reply::json(content));

        QJsonArray folders;
        for (int i = 0; i < count; ++i) folders.append(QJsonObject{{"name", QStringLiteral("Folder %1").arg(i)}, {"videos", 2}});
        service.on("GET", "/api/courses/ssc-foundation-2026/folder",
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"folders", folders}}}}));

        QJsonObject tests = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
            QStringLiteral("service/api/courses/ssc-foundation-2026/tests.json"))).object();
        QJsonObject testsData = tests.value("data").toObject();
        const QJsonObject sampleTopic = testsData.value("topics").toArray().first().toObject();
        QJsonArray manyTests;
        const QJsonObject sampleTest = sampleTopic.value("series").toArray().first().toObject();
        for (int i = 0; i < count; ++i) {
            QJsonObject test = sampleTest;
            test.insert("id", QStringLiteral("t-many-%1").arg(i));
            test.insert("series_id", QStringLiteral("t-many-%1").arg(i));
            test.insert("name", testName.arg(i));
            manyTests.append(test);
        }
        QJsonArray topics;
        for (int i = 0; i < count; ++i) {
            QJsonObject topic = sampleTopic;
            topic.insert("topic_name", QStringLiteral("Topic %1").arg(i));
            if (i == 0) topic.insert("series", manyTests);
            topics.append(topic);
        }
        testsData.insert("topics", topics);
        tests.insert("data", testsData);
        service.on("GET", "/api/courses/ssc-foundation-2026/tests", fake_api::Reply::json(tests));

        ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
        ASSERT_TRUE(waitUntil([&] {
            return state->folderView() && state->folder().value("status") == "ready"
                   && state->folder().value("rows").toList().size() == count
                   && state->overview().value("faq").toList().size() == count
                   && state->tabIds().contains(NewBatchDetailsPageState::testsTab);
        }, 20000));
        view->resize(480, 700);
        scroller = find(QStringLiteral("coursePageScroll"));
        ASSERT_NE(scroller, nullptr);
    }
    // The Tests tab with its first topic open: the rows of its `count` tests.
    void openManyTests(int count, QQuickItem *&tests)
    {
        ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::testsTab));
        ASSERT_TRUE(waitUntil([&] { return state->testStatus() == "ready" && state->testTopics().size() == count; }, 20000));
        tap(find(QStringLiteral("testTopicHeader_0")));
        ASSERT_TRUE(waitUntil([&] {
            tests = find(QStringLiteral("testRows"), find(QStringLiteral("testTopic_0"), nullptr, 0), 0);
            return tests && tests->property("count").toInt() == count && made(tests, QStringLiteral("testRow_")) > 0;
        }, 20000));
    }
    // How many items below `root` are named with `prefix`.
    static int made(QQuickItem *root, const QString &prefix)
    {
        int count = root->objectName().startsWith(prefix) ? 1 : 0;
        for (QQuickItem *child : root->childItems()) count += made(child, prefix);
        return count;
    }
    bool inSight(QQuickItem *item, QQuickItem *within)
    {
        const QRectF inView = item->mapRectToItem(within, QRectF(0, 0, item->width(), item->height()));
        return inView.top() >= -0.5 && inView.bottom() <= within->height() + 0.5 && inView.left() >= -0.5
               && inView.right() <= within->width() + 0.5;
    }
    struct Case {
        const char *name;
        int tab;
        const char *row;
        const char *last;
    };
    static constexpr Case cases[] = {
        {"folders", NewBatchDetailsPageState::contentTab, "folderRow_", "folderRow_Folder %1"},
        {"questions", NewBatchDetailsPageState::overviewTab, "faqHeader_", "faqHeader_%1"},
        {"test topics", NewBatchDetailsPageState::testsTab, "testTopicHeader_", "testTopicHeader_%1"},
    };
    QQuickItem *scroller = nullptr;
};

// A hundred times the sample's folders, questions, teachers and test
// topics: each list makes only the rows in the page's window (the teachers
// those in the carousel's), and makes the last as it scrolls to its end,
// where a column of all of them puts it.
TEST_F(CoursePageLongListsRoad, AHundredTimesTheListsMakesOnlyTheRowsInSight)
{
    const int count = 300;
    ASSERT_NO_FATAL_FAILURE(serveLongLists(count));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scroller->setProperty("contentY", 0);
        ASSERT_NO_FATAL_FAILURE(openTab(c.tab));
        if (c.tab == NewBatchDetailsPageState::testsTab)
            ASSERT_TRUE(waitUntil([&] { return state->testStatus() == "ready" && state->testTopics().size() == count; }, 20000));
        const QString row = QString::fromLatin1(c.row);
        const QString last = QString::fromLatin1(c.last).arg(count - 1);
        ASSERT_TRUE(waitUntil([&] { return made(scroller, row) > 0; }, 20000));
        EXPECT_LT(made(scroller, row), 60) << "every row got its item, seen or not";
        EXPECT_EQ(find(last, nullptr, 0), nullptr) << "not made while out of sight";
        QQuickItem *lastItem = nullptr;
        // The page grows as the rows made take their own heights: it is
        // scrolled to its end again until the last row is there.
        ASSERT_TRUE(waitUntil([&] {
            scroller->setProperty("contentY", std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
            return (lastItem = find(last, nullptr, 0)) != nullptr && inSight(lastItem, scroller);
        }, 20000)) << (lastItem ? lastItem->mapRectToItem(scroller, QRectF(0, 0, lastItem->width(), lastItem->height())).top() : -1.0)
                   << " " << scroller->property("contentY").toDouble() << " " << scroller->property("contentHeight").toDouble();
        EXPECT_LT(made(scroller, row), 60);
    }

    // The first topic opened to its many tests: only those in the page's
    // window are made, and the last as the page reaches it.
    scroller->setProperty("contentY", 0);
    QQuickItem *tests = nullptr;
    ASSERT_NO_FATAL_FAILURE(openManyTests(count, tests));
    const QString testRow = QStringLiteral("testRow_");
    EXPECT_LT(made(scroller, testRow), 60) << "every test got its row, seen or not";
    const QString lastTest = QStringLiteral("testRow_t-many-%1").arg(count - 1);
    EXPECT_EQ(find(lastTest, nullptr, 0), nullptr) << "not made while out of sight";
    QQuickItem *lastTestItem = nullptr;
    QQuickItem *content = scroller->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    // The topic grows as its rows take their own heights: the page is
    // brought to its end again until the last test is there.
    ASSERT_TRUE(waitUntil([&] {
        const qreal end = tests->mapToItem(content, QPointF(0, tests->height())).y();
        scroller->setProperty("contentY", std::max(0.0, end - scroller->height()));
        return (lastTestItem = find(lastTest, tests, 0)) != nullptr && inSight(lastTestItem, scroller);
    }, 20000));
    EXPECT_LT(made(scroller, testRow), 60);
    EXPECT_EQ(find(QStringLiteral("testRow_t-many-0"), tests, 0), nullptr) << "kept while out of sight";

    // The teachers: only those in the carousel and one more are made.
    scroller->setProperty("contentY", 0);
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::overviewTab));
    QQuickItem *carousel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (carousel = find(QStringLiteral("facultyCarousel"), nullptr, 0)) != nullptr; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return made(carousel, QStringLiteral("facultyCard_")) > 0; }, 20000));
    EXPECT_LT(made(carousel, QStringLiteral("facultyCard_")), 10) << "every teacher got a card, seen or not";
    const QString lastCard = QStringLiteral("facultyCard_%1").arg(count - 1);
    carousel->setProperty("contentX", std::max(0.0, carousel->property("contentWidth").toDouble() - carousel->width()));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = find(lastCard, carousel, 0)) != nullptr && inSight(card, carousel); }, 20000));
    EXPECT_LT(made(carousel, QStringLiteral("facultyCard_")), 10);

    // The time table's sheet: only the slots in its window.
    scroller->setProperty("contentY", 0);
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::groupsTab));
    ASSERT_TRUE(atRest());
    tap(find(QStringLiteral("timeTableChip")));
    QQuickItem *sheet = find(QStringLiteral("timeTableSheet"), view->contentItem(), 5000);
    ASSERT_NE(sheet, nullptr);
    auto *sheetScroll = sheet->property("scroller").value<QQuickItem *>();
    ASSERT_NE(sheetScroll, nullptr);
    ASSERT_TRUE(waitUntil([&] { return made(sheet, QStringLiteral("timeSlotRow_")) > 0; }, 20000));
    EXPECT_LT(made(sheet, QStringLiteral("timeSlotRow_")), 60) << "every slot got its row, seen or not";
    const QString lastSlot = QStringLiteral("timeSlotRow_%1").arg(count - 1);
    QQuickItem *slot = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sheetScroll->setProperty("contentY", std::max(0.0, sheetScroll->property("contentHeight").toDouble() - sheetScroll->height()));
        return (slot = find(lastSlot, sheet, 0)) != nullptr && inSight(slot, sheetScroll);
    }, 20000));
    EXPECT_LT(made(sheet, QStringLiteral("timeSlotRow_")), 60);
}

// An open topic of three hundred tests: one jump to the page's end, as the
// End key makes, brings the last test into sight, as the tests not made yet
// stand at the height the made ones take.
class CoursePageLongTestNames : public CoursePageLongListsRoad, public ::testing::WithParamInterface<const char *> {};

TEST_P(CoursePageLongTestNames, OneJumpToTheEndOfAnOpenTopicShowsItsLastTest)
{
    const int count = 300;
    ASSERT_NO_FATAL_FAILURE(serveLongLists(count, QString::fromUtf8(GetParam())));
    QQuickItem *tests = nullptr;
    ASSERT_NO_FATAL_FAILURE(openManyTests(count, tests));
    QQuickItem *content = scroller->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    const qreal end = tests->mapToItem(content, QPointF(0, tests->height())).y();
    scroller->setProperty("contentY", std::max(0.0, end - scroller->height()));
    const QString lastTest = QStringLiteral("testRow_t-many-%1").arg(count - 1);
    QQuickItem *last = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (last = find(lastTest, tests, 0)) != nullptr && inSight(last, scroller); }, 20000))
        << (last ? last->mapRectToItem(scroller, QRectF(0, 0, last->width(), last->height())).top() : -1.0) << " of "
        << scroller->height();
}

// Names of one line and of two (a long name wraps to two and is cut there).
INSTANTIATE_TEST_SUITE_P(Names, CoursePageLongTestNames,
                         ::testing::Values("Test %1",
                                           "SSC CGL Tier 1 full mock test %1: quantitative aptitude, reasoning, English and general awareness"));

// The page's rows read a long list again at each entry they touch: each
// read hands the list made at the last change, so three hundred test topics
// or time slots cost one making, not one per entry.
TEST_F(CoursePageLongListsRoad, TheLongListsAreMadeOncePerChange)
{
    const int count = 300;
    ASSERT_NO_FATAL_FAILURE(serveLongLists(count));
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::testsTab));
    ASSERT_TRUE(waitUntil([&] { return state->testStatus() == "ready" && state->testTopics().size() == count; }, 20000));
    const QVariantList topics = state->testTopics();
    EXPECT_EQ(state->testTopics().constData(), topics.constData()) << "the test topics are made again at each read";
    EXPECT_EQ(topics.last().toMap().value("name").toString(), QStringLiteral("Topic %1").arg(count - 1));
    const QVariantList slots_ = state->timeTable();
    ASSERT_EQ(slots_.size(), count);
    EXPECT_EQ(state->timeTable().constData(), slots_.constData()) << "the time table is made again at each read";
}

// The same lists, long enough to scroll, by keyboard: Tab reaches every
// folder, question and test topic in turn, each in sight with its ring, and
// the arrows walk the teachers' carousel to its last card.
TEST_F(CoursePageLongListsRoad, TheKeyboardReachesEveryRowInSight)
{
    const int count = 40;
    ASSERT_NO_FATAL_FAILURE(serveLongLists(count));
    view->resize(480, 600);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scroller->setProperty("contentY", 0);
        ASSERT_NO_FATAL_FAILURE(openTab(c.tab));
        if (c.tab == NewBatchDetailsPageState::testsTab)
            ASSERT_TRUE(waitUntil([&] { return state->testStatus() == "ready" && state->testTopics().size() == count; }, 20000));
        ASSERT_TRUE(atRest());
        view->requestActivate();
        const QString row = QString::fromLatin1(c.row);
        int next = 0;
        for (int press = 0; press < 400 && next < count; ++press) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            repaint();
            QQuickItem *focused = view->activeFocusItem();
            if (!focused || !focused->objectName().startsWith(row)) continue;
            const QString name = c.tab == NewBatchDetailsPageState::contentTab ? QStringLiteral("folderRow_Folder %1").arg(next)
                                                                               : row + QString::number(next);
            if (focused->objectName() != name) continue;
            ASSERT_TRUE(waitUntil([&] { return inSight(focused, scroller); }))
                << name.toStdString() << " took the keyboard out of sight";
            EXPECT_TRUE(ringShown(focused)) << name.toStdString();
            ++next;
        }
        EXPECT_EQ(next, count) << "Tab stopped short of the list's end";
    }

    // An open topic's tests: Tab reaches each test's action in turn and
    // Shift+Tab each again on the way back, in sight with its ring.
    scroller->setProperty("contentY", 0);
    QQuickItem *tests = nullptr;
    ASSERT_NO_FATAL_FAILURE(openManyTests(count, tests));
    ASSERT_TRUE(atRest());
    view->requestActivate();
    find(QStringLiteral("testTopicHeader_0"))->forceActiveFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from, step;
    } ways[] = {{Qt::Key_Tab, {}, 0, 1}, {Qt::Key_Backtab, Qt::ShiftModifier, count - 2, -1}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        int next = way.from, reached = 0;
        for (int press = 0; press < 400 && next >= 0 && next < count; ++press) {
            QTest::keyClick(view.get(), way.key, way.modifiers);
            repaint();
            QQuickItem *focused = view->activeFocusItem();
            if (!focused || focused->objectName() != QStringLiteral("testStart_t-many-%1").arg(next)) continue;
            ASSERT_TRUE(waitUntil([&] { return inSight(focused, scroller); }))
                << focused->objectName().toStdString() << " took the keyboard out of sight";
            EXPECT_TRUE(ringShown(focused)) << focused->objectName().toStdString();
            next += way.step;
            ++reached;
        }
        EXPECT_EQ(reached, way.step > 0 ? count : count - 1) << "the keys stopped short of the tests' end";
        EXPECT_LT(made(tests, QStringLiteral("testRow_")), count) << "every test got its row, seen or not";
    }

    scroller->setProperty("contentY", 0);
    ASSERT_NO_FATAL_FAILURE(openTab(NewBatchDetailsPageState::overviewTab));
    ASSERT_TRUE(atRest());
    ASSERT_TRUE(tabTo(QStringLiteral("facultyCarousel")));
    QQuickItem *carousel = find(QStringLiteral("facultyCarousel"));
    ASSERT_EQ(view->activeFocusItem(), carousel);
    EXPECT_TRUE(ringShown(carousel->parentItem()));
    const QString lastCard = QStringLiteral("facultyCard_%1").arg(count - 1);
    QQuickItem *card = nullptr;
    for (int press = 0; press < count && !((card = find(lastCard, carousel, 0)) && inSight(card, carousel)); ++press) {
        QTest::keyClick(view.get(), Qt::Key_Right);
        ASSERT_TRUE(waitUntil([&] { return !carousel->property("moving").toBool(); }));
        repaint();
    }
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(waitUntil([&] { return inSight(card, carousel); }));
    EXPECT_EQ(carousel->property("current").toInt(), count - 1);
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// A class's PDFs and tests named with markup: the sheets show the names as
// the service wrote them.
TEST_F(CoursePageLongListsRoad, AClassesSheetsShowMarkupInNamesAsWritten)
{
    const QJsonObject sampleClass = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
        QStringLiteral("service/api/topics/topic-number-system/classes.json"))).object()
        .value("data").toObject().value("classes").toArray().first().toObject();
    QJsonObject pdf = sampleClass.value("classPdf").toArray().first().toObject();
    pdf.insert("title", QStringLiteral("<b>Bold</b> notes <img src=\"http://127.0.0.1:1/x.png\">"));
    QJsonObject test = sampleClass.value("classTest").toArray().first().toObject();
    test.insert("name", QStringLiteral("<i>Slanted</i> set <img src=\"http://127.0.0.1:1/y.png\">"));
    const auto withMarkup = [&](const QString &file) {
        QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(file)).object();
        QJsonObject data = answer.value("data").toObject();
        QJsonArray classes = data.value("classes").toArray();
        for (qsizetype i = 0; i < classes.size(); ++i) {
            QJsonObject one = classes.at(i).toObject();
            if (one.value("classId").toString() != QLatin1String("class-div-1")) continue;
            one.insert("classPdf", QJsonArray{pdf});
            one.insert("classTest", QJsonArray{test});
            classes.replace(i, one);
        }
        data.insert("classes", classes);
        answer.insert("data", data);
        return fake_api::Reply::json(answer);
    };
    service.on("GET", "/api/topics/topic-number-system/classes", withMarkup(QStringLiteral("service/api/topics/topic-number-system/classes.json")));
    for (const char *part : {"class-tabs", "todays-classes", "search"})
        service.on("POST", QStringLiteral("/api/courses/ssc-foundation-2026/%1").arg(QLatin1String(part)),
                   withMarkup(QStringLiteral("service/api/courses/ssc-foundation-2026/%1.POST.json").arg(QLatin1String(part))));
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());
    const struct {
        const char *chip;
        const char *sheet;
        QVariantMap (NewBatchDetailsPageState::*shown)() const;
        QString name;
    } sheets[] = {
        {"classPdfChip", "classPdfsSheet", &NewBatchDetailsPageState::classPdfs, pdf.value("title").toString()},
        {"classTestChip", "classTestsSheet", &NewBatchDetailsPageState::classTests, test.value("name").toString()},
    };
    for (const auto &c : sheets) {
        SCOPED_TRACE(c.sheet);
        const auto open = [&] { return (state->*c.shown)().value("open").toBool(); };
        ASSERT_NE(tabTo(QString::fromLatin1(c.chip)), nullptr);
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil(open, 20000));
        QQuickItem *sheet = find(QString::fromLatin1(c.sheet));
        ASSERT_NE(sheet, nullptr);
        const auto shows = [&](QQuickItem *item, const auto &self) -> bool {
            if (item->inherits("QQuickText") && item->property("text").toString() == c.name) return true;
            for (QQuickItem *child : item->childItems())
                if (self(child, self)) return true;
            return false;
        };
        ASSERT_TRUE(waitUntil([&] { return shows(sheet, shows); }, 20000)) << "the name is not shown";
        EXPECT_TRUE(test_env::shownAsMarkup(sheet, {c.name}).isEmpty()) << "read as markup";
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !open(); }, 20000));
    }
}

// A class with a hundred times the sample's PDFs and tests: its sheets make
// only the cards in their window, the last as the sheet scrolls to its end,
// and Tab walks the PDFs to the last, each in the sheet's sight.
TEST_F(CoursePageLongListsRoad, AClassesLongPdfAndTestSheetsMakeOnlyTheCardsInSight)
{
    const int count = 300;
    const QJsonObject sampleClass = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
        QStringLiteral("service/api/topics/topic-number-system/classes.json"))).object()
        .value("data").toObject().value("classes").toArray().first().toObject();
    const QJsonObject samplePdf = sampleClass.value("classPdf").toArray().first().toObject();
    const QJsonObject sampleTest = sampleClass.value("classTest").toArray().first().toObject();
    QJsonArray pdfs, tests;
    for (int i = 0; i < count; ++i) {
        QJsonObject pdf = samplePdf;
        pdf.insert("id", QStringLiteral("pdf-many-%1").arg(i));
        pdf.insert("title", QStringLiteral("Notes %1").arg(i));
        pdfs.append(pdf);
        QJsonObject test = sampleTest;
        test.insert("id", QStringLiteral("series-many-%1").arg(i));
        test.insert("name", QStringLiteral("Practice set %1").arg(i));
        tests.append(test);
    }
    // The class comes with its topic, with today's classes, in a search and
    // again when its status is refreshed.
    const auto withLongLists = [&](const QString &file) {
        QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(file)).object();
        QJsonObject data = answer.value("data").toObject();
        QJsonArray classes = data.value("classes").toArray();
        for (qsizetype i = 0; i < classes.size(); ++i) {
            QJsonObject one = classes.at(i).toObject();
            if (one.value("classId").toString() != QLatin1String("class-div-1")) continue;
            one.insert("classPdf", pdfs);
            one.insert("classTest", tests);
            classes.replace(i, one);
        }
        data.insert("classes", classes);
        answer.insert("data", data);
        return fake_api::Reply::json(answer);
    };
    service.on("GET", "/api/topics/topic-number-system/classes", withLongLists(QStringLiteral("service/api/topics/topic-number-system/classes.json")));
    for (const char *part : {"class-tabs", "todays-classes", "search"})
        service.on("POST", QStringLiteral("/api/courses/ssc-foundation-2026/%1").arg(QLatin1String(part)),
                   withLongLists(QStringLiteral("service/api/courses/ssc-foundation-2026/%1.POST.json").arg(QLatin1String(part))));
    ASSERT_NO_FATAL_FAILURE(openSubTopicByKeyboard());

    const struct {
        const char *name;
        const char *chip;
        const char *sheet;
        QVariantMap (NewBatchDetailsPageState::*shown)() const;
        const char *card;
    } sheets[] = {
        {"pdfs", "classPdfChip", "classPdfsSheet", &NewBatchDetailsPageState::classPdfs, "classPdfCard_pdf-many-%1"},
        {"tests", "classTestChip", "classTestsSheet", &NewBatchDetailsPageState::classTests, "classTestCard_series-many-%1"},
    };
    for (const auto &c : sheets) {
        SCOPED_TRACE(c.name);
        const auto open = [&] { return (state->*c.shown)().value("open").toBool(); };
        ASSERT_NE(tabTo(QString::fromLatin1(c.chip)), nullptr);
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil(open, 20000));
        QQuickItem *sheet = find(QString::fromLatin1(c.sheet));
        ASSERT_NE(sheet, nullptr);
        auto *scroll = sheet->property("scroller").value<QQuickItem *>();
        ASSERT_NE(scroll, nullptr);
        const QString prefix = QString::fromLatin1(c.card).section(QLatin1Char('%'), 0, 0);
        ASSERT_TRUE(waitUntil([&] { return made(scroll, prefix) > 0; }, 20000))
            << (state->*c.shown)().value("rows").toList().size() << " rows, first "
            << (state->*c.shown)().value("rows").toList().value(0).toMap().value("id").toString().toStdString();
        EXPECT_LT(made(scroll, prefix), 60) << "every card got its item, seen or not";
        const QString last = QString::fromLatin1(c.card).arg(count - 1);
        EXPECT_EQ(find(last, scroll, 0), nullptr) << "not made while out of sight";
        QQuickItem *lastCard = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
            return (lastCard = find(last, scroll, 0)) != nullptr && inSight(lastCard, scroll);
        }, 20000));
        EXPECT_LT(made(scroll, prefix), 60);

        if (QByteArray(c.name) == "pdfs") {
            scroll->setProperty("contentY", 0);
            int next = 0;
            for (int press = 0; press < 3 * count && next < count; ++press) {
                QTest::keyClick(view.get(), Qt::Key_Tab);
                QQuickItem *focused = view->activeFocusItem();
                if (!focused || focused->objectName() != QStringLiteral("classPdfView_pdf-many-%1").arg(next)) continue;
                ASSERT_TRUE(waitUntil([&] { return inSight(focused, scroll); })) << "PDF " << next << " out of sight";
                ++next;
            }
            EXPECT_EQ(next, count) << "Tab stopped short of the last PDF " << made(scroll, QStringLiteral("classPdfView_pdf-many-")) << " "
                                   << scroll->property("contentY").toDouble() << " " << scroll->height() << " "
                                   << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "");
        }
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !open(); }, 20000));
    }
}

} // namespace course_page_tabs_road_test

namespace course_page_tabs_road_test {

// Class, PDF, sub-topic and test names written with markup: every row that
// shows one, on the page and in each of its sheets, shows it as the service
// wrote it, never as bold type or a picture fetched from elsewhere.
TEST_F(CoursePageTabsRoad, NamesWrittenWithMarkupShowAsWrittenInEveryRow)
{
    const QString marked = QStringLiteral("<b>Bold</b> <img src=\"http://127.0.0.1:1/x.png\"> ");
    const QStringList names{QStringLiteral("title"), QStringLiteral("subTopicName"), QStringLiteral("seriesName")};
    const std::function<QJsonValue(const QJsonValue &)> mark = [&](const QJsonValue &value) -> QJsonValue {
        if (value.isArray()) {
            QJsonArray out;
            for (const QJsonValue &entry : value.toArray()) out.append(mark(entry));
            return out;
        }
        if (!value.isObject()) return value;
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = it.value().isString() && names.contains(it.key()) ? QJsonValue(marked + it.value().toString()) : mark(it.value());
        return out;
    };
    const auto marking = [&](const QString &file) {
        return fake_api::Reply::json(mark(QJsonDocument::fromJson(fake_api::FakeApiService::fixture(file)).object()).toObject());
    };
    service.on("GET", "/api/topics/topic-number-system/classes", marking(QStringLiteral("service/api/topics/topic-number-system/classes.json")));
    for (const char *part : {"class-tabs", "todays-classes", "search"})
        service.on("POST", QStringLiteral("/api/courses/ssc-foundation-2026/%1").arg(QLatin1String(part)),
                   marking(QStringLiteral("service/api/courses/ssc-foundation-2026/%1.POST.json").arg(QLatin1String(part))));
    ASSERT_NO_FATAL_FAILURE(openCourse(QStringLiteral("ssc-foundation-2026"), QStringLiteral("SSC Foundation 2026")));
    ASSERT_TRUE(waitUntil([&] { return state->contentStatus() == "ready" && !state->suggestedClass().isEmpty(); }, 20000));

    // Whether a text below `root` shows a marked name, as written or with
    // its tags taken out, and none reads it as markup.
    const auto showsAsWritten = [&](QQuickItem *root) {
        const std::function<bool(QQuickItem *)> shows = [&](QQuickItem *item) {
            if (item->isVisible() && item->inherits("QQuickText") && item->property("text").toString().contains(QLatin1String("Bold")))
                return true;
            const QList<QQuickItem *> children = item->childItems();
            return std::any_of(children.begin(), children.end(), shows);
        };
        return waitUntil([&] { return shows(root); }, 20000) && test_env::shownAsMarkup(root, {QStringLiteral("Bold")}).isEmpty();
    };
    const struct {
        const char *where;
        const char *sheet;
        std::function<void()> open;
    } views[] = {
        {"the page's suggested class", nullptr, [] {}},
        {"a topic's sub-topics and PDFs", "classesSheet", [&] {
             tap(find(QStringLiteral("topicRow_topic-number-system")));
             ASSERT_TRUE(waitUntil([&] { return state->sheetStatus() == "ready"; }, 20000));
         }},
        {"a sub-topic's classes", "classesSheet", [&] {
             tap(find(QStringLiteral("topicRow_topic-number-system")));
             ASSERT_TRUE(waitUntil([&] { return state->sheetStatus() == "ready"; }, 20000));
             tap(find(QStringLiteral("subTopicRow_sub-divisibility"), find(QStringLiteral("classesSheet"))));
             ASSERT_TRUE(waitUntil([&] { return state->sheetBackShown(); }, 20000));
         }},
        {"the recent classes", "recentClassesSheet", [&] { tap(find(QStringLiteral("classScheduleButton"))); }},
        {"the classes found", "searchClassesSheet", [&] {
             tap(find(QStringLiteral("courseSearchButton")));
             QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 5000);
             ASSERT_NE(sheet, nullptr);
             type(find(QStringLiteral("searchSheetField"), sheet), QStringLiteral("div"));
             ASSERT_NE(find(QStringLiteral("searchResult_class-div-1"), sheet, 5000), nullptr);
         }},
        {"the PDFs found", "searchClassesSheet", [&] {
             tap(find(QStringLiteral("courseSearchButton")));
             QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 5000);
             ASSERT_NE(sheet, nullptr);
             type(find(QStringLiteral("searchSheetField"), sheet), QStringLiteral("div"));
             ASSERT_NE(find(QStringLiteral("searchResult_class-div-1"), sheet, 5000), nullptr);
             tap(find(QStringLiteral("searchTab_PDFs"), sheet));
         }},
        {"the tests found", "searchClassesSheet", [&] {
             tap(find(QStringLiteral("courseSearchButton")));
             QQuickItem *sheet = find(QStringLiteral("searchClassesSheet"), view->contentItem(), 5000);
             ASSERT_NE(sheet, nullptr);
             type(find(QStringLiteral("searchSheetField"), sheet), QStringLiteral("div"));
             ASSERT_NE(find(QStringLiteral("searchResult_class-div-1"), sheet, 5000), nullptr);
             tap(find(QStringLiteral("searchTab_Tests"), sheet));
         }},
    };
    for (const auto &v : views) {
        SCOPED_TRACE(v.where);
        ASSERT_TRUE(atRest());
        ASSERT_NO_FATAL_FAILURE(v.open());
        QQuickItem *root = v.sheet ? find(QString::fromLatin1(v.sheet), view->contentItem(), 5000) : view->contentItem();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(showsAsWritten(root)) << "a marked name is not shown, or read as markup";
        if (!v.sheet) continue;
        // Back to the page: Escape steps out of the sheet, a page at a time.
        view->requestActivate();
        ASSERT_TRUE(waitUntil([&] {
            if (!find(QString::fromLatin1(v.sheet), view->contentItem(), 0)) return true;
            QTest::keyClick(view.get(), Qt::Key_Escape);
            return false;
        }, 20000));
    }
}

} // namespace course_page_tabs_road_test
