// The two course sheets as a student meets them: real QML screens rendered
// offscreen, fed by the loopback service with the sample course.
#include "support/test_paths.h"
#include "design/qml_support.h"
#include "network/network_fixture.h"
#include "support/quick_input.h"
#include "utils/time/clock.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/course_recent_classes_sheet.h"
#include "view_model/course_search_sheet.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QQuickItem>
#include <atomic>
#include <functional>
#include <memory>

namespace course_sheets_screen_test {

const QString sampleCourse = QStringLiteral("ssc-foundation-2026");

QCoro::Task<> until(std::function<bool()> condition)
{
    while (!condition()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

class CourseSheetsScreenTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        CourseDetailViewModel::getInstance().clearCourseDetails();
        CourseDetailViewModel::getInstance().setCourseListItem(CourseItem{sampleCourse, QStringLiteral("SSC Foundation")});
    }
    void TearDown() override
    {
        CourseDetailViewModel::getInstance().clearCourseDetails();
        NetworkTest::TearDown();
    }
    static void click(QmlWindow &view, const QString &name)
    {
        QQuickItem *item = test_env::findVisibleItem(view.window->contentItem(), name);
        ASSERT_TRUE(item) << name.toStdString();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(view.window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    static bool shows(QmlWindow &view, const QString &name)
    {
        return test_env::findVisibleItem(view.window->contentItem(), name) != nullptr;
    }
};

TEST_F(CourseSheetsScreenTest, SearchFindsClassesPdfsAndTests)
{
    QmlWindow view(QByteArray("import Zolvani\nSearchClassesBottomSheet { courseId: \"") + sampleCourse.toUtf8() + "\" }");
    ASSERT_TRUE(view.root);
    ManualClock clock;
    auto *sheet = view.root->property("sheetState").value<CourseSearchSheet *>();
    ASSERT_TRUE(sheet);
    sheet->setClock(&clock);
    auto *message = view.find<QQuickItem>("searchSheetMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), "Type to search classes, PDFs, and tests");

    click(view, "searchSheetField");
    test_env::typeText(view.window.get(), "d");
    EXPECT_EQ(message->property("text").toString(), "Type at least 2 characters to search");
    test_env::typeText(view.window.get(), "iv");
    clock.advance(400);
    test_env::wait(until([&] { return shows(view, "searchResult_class-div-1"); }));
    EXPECT_TRUE(shows(view, "searchResult_class-div-2"));
    EXPECT_EQ(service.requestsTo("/api/courses/" + sampleCourse + "/search").last().body,
              R"({"query":"div","limit":20,"offset":0})");
    EXPECT_TRUE(shows(view, "searchTab_PDFs"));

    click(view, "searchTab_PDFs");
    test_env::wait(until([&] { return shows(view, "searchResult_pdf-number-system-sheet"); }));

    click(view, "searchSheetClear");
    EXPECT_EQ(message->property("text").toString(), "Type to search classes, PDFs, and tests");
    EXPECT_FALSE(shows(view, "searchSheetTabs"));
}

TEST_F(CourseSheetsScreenTest, RecentClassesOpenOnLiveAndSwitchTabs)
{
    QmlWindow view("import Zolvani\nRecentClassesBottomSheet {}");
    ASSERT_TRUE(view.root);
    const QString path = "/api/courses/" + sampleCourse + "/class-tabs";
    test_env::wait(until([&] { return shows(view, "recentClass_class-hcf-live"); }));
    EXPECT_EQ(service.requestsTo(path).first().body, R"({"tab":"today","watch":"not_watched","limit":20})");
    EXPECT_TRUE(shows(view, "recentWatch_Not Watched"));

    click(view, "recentTab_Upcoming");
    test_env::wait(until([&] { return service.requestsTo(path).size() == 2; }));
    EXPECT_EQ(service.requestsTo(path).last().body, R"({"tab":"upcoming","limit":20})");
    EXPECT_FALSE(shows(view, "recentWatch_Not Watched"));
    // The badges come from the first page's counts.
    auto *sheet = view.root->property("sheetState").value<CourseRecentClassesSheet *>();
    ASSERT_TRUE(sheet);
    test_env::wait(until([&] { return !sheet->busy(); }));
    EXPECT_EQ(sheet->tabBadges(), QStringList({"1", "2", "1"}));
}

// A further page that failed leaves the rows shown and offers its retry at
// the list's end; the retry brings that page.
TEST_F(CourseSheetsScreenTest, RecentClassesOfferTheRetryOfAFailedFurtherPage)
{
    const QString path = "/api/courses/" + sampleCourse + "/class-tabs";
    auto furtherAsked = std::make_shared<std::atomic<int>>(0);
    service.on("POST", path, [furtherAsked](const fake_api::RecordedRequest &request) {
        const auto row = [](const char *id) { return QJsonObject{{"classId", id}, {"title", id}}; };
        if (request.json().value("cursor").toString().isEmpty())
            return fake_api::Reply::json(QJsonObject{
                {"state", 200}, {"data", QJsonObject{{"classes", QJsonArray{row("r1"), row("r2")}}, {"nextCursor", "p2"}}}});
        if (furtherAsked->fetch_add(1) == 0) return fake_api::Reply::json(QJsonObject{{"state", 500}});
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"classes", QJsonArray{row("r3")}}}}});
    });
    QmlWindow view("import Zolvani\nRecentClassesBottomSheet {}");
    ASSERT_TRUE(view.root);
    auto *sheet = view.root->property("sheetState").value<CourseRecentClassesSheet *>();
    ASSERT_TRUE(sheet);
    test_env::wait(until([&] { return shows(view, "recentClass_r2"); }));
    // Two short rows leave the list at its end: the next page is asked for at once.
    test_env::wait(until([&] { return shows(view, "recentSheetMoreButton"); }));
    EXPECT_TRUE(shows(view, "recentClass_r1"));
    click(view, "recentSheetMoreButton");
    test_env::wait(until([&] { return shows(view, "recentClass_r3"); }));
    EXPECT_FALSE(shows(view, "recentSheetMoreButton"));
}

// On the course page the sheets are smaller than the window; a window whose
// shorter side is 600 px or more asks for 50 rows a page however small the
// sheet in it.
TEST_F(CourseSheetsScreenTest, PageSizeFollowsTheWindowNotTheSheet)
{
    struct Case { QSize window; int limit; };
    for (const Case c : {Case{QSize(1000, 680), 50}, Case{QSize(900, 560), 20}}) {
        QmlWindow view(QByteArray("import QtQuick\nimport Zolvani\nItem {\n"
                                  "  Loader { objectName: \"recent\"; active: false; width: 420; height: 480\n"
                                  "    sourceComponent: RecentClassesBottomSheet {} }\n"
                                  "  Loader { objectName: \"search\"; active: false; width: 420; height: 480\n"
                                  "    sourceComponent: SearchClassesBottomSheet { courseId: \"") + sampleCourse.toUtf8() + "\" } }\n}",
                       c.window);
        ASSERT_TRUE(view.root);
        const QString recentPath = "/api/courses/" + sampleCourse + "/class-tabs";
        view.find<QObject>("recent")->setProperty("active", true);
        test_env::wait(until([&] { return service.requestsTo(recentPath).size() == 1; }));
        EXPECT_TRUE(service.requestsTo(recentPath).first().body.contains(QStringLiteral("\"limit\":%1").arg(c.limit).toUtf8()))
            << c.window.height();

        auto *loader = view.find<QObject>("search");
        loader->setProperty("active", true);
        auto *sheet = loader->property("item").value<QObject *>()->property("sheetState").value<CourseSearchSheet *>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->pageSize(), c.limit) << c.window.height();
        service.clearRecords();
    }
}

} // namespace course_sheets_screen_test
