// The progress report in the whole program against the sample service:
// reached from the profile's activity card, its pages by toggle, swipe and
// keyboard, pull to refresh; a first failure, "Try again", and a later
// failure that keeps the report. Grabs at 719, 720 and 1300 px and at 359
// and 360 px high, light and dark, go under build/…/grabs/progress.
#include "screens/main_screen_new/main_shell.h"
#include "screens/profile/progress_report/progress_report_screen_state.h"
#include "progress/progress_road.h"
#include "support/markup_probe.h"
#include "utils/theme/theme_settings.h"

#include <QFont>
#include <QScopeGuard>
#include <algorithm>

namespace progress_report_road_test {

const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
const QString kReport = QStringLiteral("/api/users/64f1c2a9e3b7d81f2a6c9e01/progress-report");

class ProgressReportRoad : public progress_road::ProgressRoad {
protected:
    void openFromTheProfile()
    {
        storeSession(kStudent, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        QQuickItem *main = find(QStringLiteral("mainScreenNew"));
        auto *shell = main ? main->findChild<MainShellState *>() : nullptr;
        ASSERT_NE(shell, nullptr);
        shell->showTab(5);
        // The activity card's "My performance".
        QQuickItem *performance = find(QStringLiteral("profilePerformance"), nullptr, 15000);
        ASSERT_NE(performance, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapSettled(performance));
        ASSERT_TRUE(arrive(QStringLiteral("ProgressReportRoute")));
        holder = currentPage()->findChild<ProgressReportScreenState *>(QStringLiteral("progressReportState"));
        ASSERT_NE(holder, nullptr);
    }
    bool settled() const { return holder && !holder->loading(); }
    // Page `index` fills the pages' frame, at rest.
    bool showsPage(int index) const
    {
        QQuickItem *pages = find(QStringLiteral("progressReportPages"), nullptr, 0);
        QQuickItem *page = pages ? find(QStringLiteral("progressPage%1").arg(index), pages, 0) : nullptr;
        return page && !pages->property("moving").toBool() && std::abs(page->mapToItem(pages, QPointF(0, 0)).x()) < 0.5
               && page->width() == pages->width();
    }
    QString text(const QString &name, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = find(name, root);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }

    ProgressReportScreenState *holder = nullptr;
};

} // namespace progress_report_road_test

using namespace progress_report_road_test;

TEST_F(ProgressReportRoad, PagesByToggleSwipeAndKeyboardAndAPullLoadsAgain)
{
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    EXPECT_EQ(service.requestsTo(kReport).size(), 1);
    EXPECT_EQ(text(QStringLiteral("progressHeaderName")), "Asha Rao");
    EXPECT_EQ(text(QStringLiteral("progressHeaderInitials")), "AR");
    EXPECT_EQ(text(QStringLiteral("progressHeaderGradeLine")), "72.5% Acc");
    QQuickItem *pages = find(QStringLiteral("progressReportPages"));
    ASSERT_TRUE(pages);

    // The toggle, by its tap.
    QQuickItem *toggle = find(QStringLiteral("progressReportToggle"));
    ASSERT_TRUE(toggle);
    QMetaObject::invokeMethod(toggle, "tapped", Q_ARG(QString, QStringLiteral("analytics")));
    EXPECT_EQ(holder->pageIndex(), 1);
    ASSERT_TRUE(waitUntil([&] { return pages->property("contentX").toDouble() == pages->width() && !pages->property("moving").toBool(); }));
    ASSERT_TRUE(find(QStringLiteral("progressDonut")));
    EXPECT_EQ(text(QStringLiteral("progressDonutValue")), "65%");
    QQuickItem *chart = find(QStringLiteral("progressTypeChart"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->property("gridLines").toInt(), 6) << "−100 to 400 by 100 for scores of −6 to 318.5";

    // A swipe: the toggle follows once the pages settle.
    const QPoint from = pages->mapToScene(QPointF(pages->width() * 0.9, pages->height() * 0.1)).toPoint();
    QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
    for (int dx = 10; dx <= int(pages->width() * 0.7); dx += 10) QTest::mouseMove(view.get(), from - QPoint(dx, 0), 5);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, from - QPoint(int(pages->width() * 0.7), 0), 5);
    ASSERT_TRUE(waitUntil([&] { return holder->pageIndex() == 2; }));
    EXPECT_EQ(toggle->property("selected").toString(), "courses");
    ASSERT_TRUE(find(QStringLiteral("progressCoursesTab")));
    EXPECT_EQ(text(QStringLiteral("progressShowAllText")), "Show all 6 courses");

    // The keyboard: Tab to the toggle, Left goes back a page.
    ASSERT_TRUE(tabTo(currentPage(), QStringLiteral("progressReportToggle")));
    QTest::keyClick(view.get(), Qt::Key_Left);
    ASSERT_TRUE(waitUntil([&] { return holder->pageIndex() == 1 && pages->property("contentX").toDouble() == pages->width(); }));

    // Pulled past the top: one more fetch, the same page after it.
    QQuickItem *page = find(QStringLiteral("progressPage1"));
    ASSERT_TRUE(page);
    page->setProperty("contentY", -100);
    QMetaObject::invokeMethod(page, "dragEnded");
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(kReport).size() == 2 && settled(); }));
    EXPECT_EQ(holder->pageIndex(), 1);
    EXPECT_TRUE(holder->hasData());
}

TEST_F(ProgressReportRoad, AFirstFailureOffersTryAgainAndALaterOneKeepsTheReport)
{
    service.on("GET", kReport, fake_api::Reply::status(500, QJsonObject{{"message", "Service down"}}));
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    QQuickItem *retry = find(QStringLiteral("zvLoadErrorRetry"));
    ASSERT_TRUE(retry);
    service.clearRoutes();
    ASSERT_TRUE(waitUntil([&] { return retry->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    ASSERT_TRUE(find(QStringLiteral("progressOverviewTab")));

    service.on("GET", kReport, fake_api::Reply::closeConnection());
    holder->fetchReport();
    ASSERT_TRUE(waitUntil([&] { return settled() && service.requestsTo(kReport).size() >= 3; }));
    EXPECT_TRUE(holder->hasData());
    ASSERT_TRUE(find(QStringLiteral("progressReportFrame")));
    EXPECT_FALSE(find(QStringLiteral("progressReportError"), nullptr, 0));

    // Header only with 360 px of body; each page at both sides of the wide test.
    for (const int height : {359, 360}) {
        QQuickItem *bar = find(QStringLiteral("progressReportHeader"));
        ASSERT_TRUE(bar);
        view->resize(800, height + int(bar->height()));
        ASSERT_TRUE(waitUntil([&] { return int(find(QStringLiteral("progressReportFrame"))->height()) == height; }));
        auto *userHeader = currentPage()->findChild<QQuickItem *>(QStringLiteral("progressUserHeader"));
        ASSERT_TRUE(userHeader);
        EXPECT_EQ(userHeader->isVisible(), height >= 360) << height;
        grabThemes(QStringLiteral("progress"), QStringLiteral("report_body%1").arg(height));
    }
    for (int index = 0; index < 3; ++index) {
        holder->setPageIndex(index);
        QQuickItem *pages = find(QStringLiteral("progressReportPages"));
        ASSERT_TRUE(waitUntil([&] { return showsPage(index); }));
        grabThemes(QStringLiteral("progress"), QStringLiteral("report_page%1").arg(index), {719, 720, 1300});
    }
}

namespace progress_report_road_test {

// A report of `kinds` practice kinds, each named with markup, and two types.
QJsonObject manyKinds(int kinds)
{
    QJsonArray trackers;
    for (int i = 0; i < kinds; ++i)
        trackers.append(QJsonObject{{"type", QStringLiteral("<b>kind_%1</b>").arg(i)}, {"attempts", i},
                                    {"questionsAttempted", 1}, {"totalQuestions", 2}, {"timeSpentSeconds", 60 + i}});
    const QJsonArray types{QJsonObject{{"type", "mock_test"}, {"totalScore", 45}, {"totalMarks", 100}, {"attempts", 2}},
                           QJsonObject{{"type", "<i>quiz</i>"}, {"totalScore", -3.5}, {"totalMarks", 20}, {"attempts", 1}}};
    return QJsonObject{{"state", 200}, {"msg", "ok"},
                       {"data", QJsonObject{{"tests", QJsonObject{{"attemptsByTracker", trackers}, {"byType", types}}}}}};
}

QList<QQuickItem *> madeRows(QQuickItem *list)
{
    QList<QQuickItem *> rows;
    for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
        if (child->isVisible() && child->property("entry").isValid()) rows.append(child);
    return rows;
}

} // namespace progress_report_road_test

TEST_F(ProgressReportRoad, AThousandPracticeKindsMakeOnlyTheRowsInSight)
{
    service.on("GET", kReport, fake_api::Reply::json(manyKinds(1000)));
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    holder->setPageIndex(1);
    QQuickItem *pages = find(QStringLiteral("progressReportPages"));
    ASSERT_TRUE(waitUntil([&] { return pages->property("contentX").toDouble() == pages->width(); }));
    QQuickItem *bars = find(QStringLiteral("progressTimeBars"));
    ASSERT_TRUE(bars);
    ASSERT_TRUE(waitUntil([&] { return bars->property("count").toInt() == 1000; }));
    EXPECT_GT(bars->height(), 1000 * 30.0);
    EXPECT_LT(madeRows(bars).size(), 60);

    // Scrolled to the end, the last kind is made and shown as plain text.
    // The page's height takes in the rows once its columns are laid out
    // again, before the next frame: the end is known from then on.
    QQuickItem *page = find(QStringLiteral("progressPage1"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->property("contentHeight").toDouble() > bars->height(); }));
    page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
    ASSERT_TRUE(nextFrame()); // the rows have looked at where the page is scrolled to
    ASSERT_TRUE(waitUntil([&] {
        for (QQuickItem *row : madeRows(bars))
            if (row->property("entry").toMap().value("label").toString() == "<b>kind 999</b>") return true;
        return false;
    }));
    EXPECT_LT(madeRows(bars).size(), 60);
}

TEST_F(ProgressReportRoad, TheScoreChartTellsABarByTapAndByKeyboard)
{
    service.on("GET", kReport, fake_api::Reply::json(manyKinds(3)));
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    holder->setPageIndex(1);
    QQuickItem *pages = find(QStringLiteral("progressReportPages"));
    ASSERT_TRUE(waitUntil([&] { return pages->property("contentX").toDouble() == pages->width(); }));
    QQuickItem *chart = find(QStringLiteral("progressTypeChart"));
    ASSERT_TRUE(chart);
    auto *tip = chart->findChild<QQuickItem *>(QStringLiteral("progressTypeTip"));
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->isVisible());
    // The bars grow in and come to rest at their full height.
    ASSERT_TRUE(waitUntil([&] { return chart->property("growth").toDouble() == 1.0; }));

    // A tap on the second bar.
    QPointF anchor;
    QMetaObject::invokeMethod(chart, "barAnchor", Q_RETURN_ARG(QPointF, anchor), Q_ARG(int, 1));
    const QPointF below = chart->mapToScene(anchor + QPointF(0, 4));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, below.toPoint());
    ASSERT_TRUE(waitUntil([&] { return tip->isVisible(); }));
    EXPECT_EQ(text(QStringLiteral("progressTypeTipTitle")), "<i>quiz</i>");
    EXPECT_EQ(text(QStringLiteral("progressTypeTipDetail")), "Score -3.50 / 20\nAccuracy 0.00%\n1 attempts");

    // The pointer leaving the chart takes its tooltip along.
    QTest::mouseMove(view.get(), QPoint(1, view->height() - 1));
    ASSERT_TRUE(waitUntil([&] { return !tip->isVisible(); }));

    // The keyboard: Tab to the chart, the arrows walk the bars, Escape
    // closes the tooltip and leaves the page where it is.
    // On a short window the page scrolls the chart into sight as it takes the keyboard.
    view->resize(800, 420);
    QQuickItem *page = find(QStringLiteral("progressPage1"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(tabTo(currentPage(), QStringLiteral("progressTypeChart")));
    ASSERT_TRUE(waitUntil([&] {
        const QRectF seen = chart->mapRectToItem(page, QRectF(0, 0, chart->width(), chart->height()));
        return seen.top() > -0.5 && seen.bottom() < page->height() + 0.5;
    }));
    QTest::keyClick(view.get(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return tip->isVisible(); }));
    EXPECT_EQ(text(QStringLiteral("progressTypeTipTitle")), "Mock Test");
    QTest::keyClick(view.get(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return text(QStringLiteral("progressTypeTipTitle")) == "<i>quiz</i>"; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !tip->isVisible(); }));
    EXPECT_TRUE(chart->hasActiveFocus());
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("progressReportScreen"));
}

namespace progress_report_road_test {

// A report of `count` enrolled courses, the service's count below zero, and
// names, mail and titles written as markup.
QJsonObject hostileReport(int count)
{
    QJsonArray enrolled;
    for (int i = 0; i < count; ++i)
        enrolled.append(QJsonObject{{"title", QStringLiteral("<img src=\"x.png\"><b>Course %1</b>").arg(i)},
                                    {"videoWatched", count - i}, {"uniqueVideosWatched", 1},
                                    {"lastWatchedAt", "2026-01-05T10:00:00Z"}});
    const QJsonObject user{{"first_name", "<b>Asha</b>"}, {"last_name", "<i>Rao</i>"},
                           {"email", "<a href=\"https://x.example\">mail</a>"}};
    return QJsonObject{
        {"state", 200},
        {"data", QJsonObject{{"overview", QJsonObject{{"user", user}}},
                             {"courses", QJsonObject{{"enrolledCount", -5}, {"enrolled", enrolled}}}}}};
}

// The shown items of that name in the visual tree under `root`: lists and
// repeaters make items that are no QObject children of theirs.
QList<QQuickItem *> shownNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (!root || !root->isVisible()) return found;
    if (root->objectName() == name) found.append(root);
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) found += shownNamed(child, name);
    return found;
}

QList<QQuickItem *> madeTiles(QQuickItem *list) { return shownNamed(list, QStringLiteral("progressCourseTile")); }

} // namespace progress_report_road_test

// Two thousand courses make only the tiles in sight, in both lists; what
// the service wrote shows as written, and a count below zero reads 0.
TEST_F(ProgressReportRoad, TwoThousandCoursesMakeOnlyTheTilesInSightAndShowTheirTextsAsWritten)
{
    service.on("GET", kReport, fake_api::Reply::json(hostileReport(2000)));
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    ASSERT_TRUE(find(QStringLiteral("progressHeaderContact")));
    EXPECT_EQ(text(QStringLiteral("progressHeaderName")), "<b>Asha</b> <i>Rao</i>");
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"<b>Asha</b>", "<a href"}), QStringList());

    holder->setPageIndex(2);
    QQuickItem *pages = find(QStringLiteral("progressReportPages"));
    ASSERT_TRUE(waitUntil([&] { return pages->property("contentX").toDouble() == 2 * pages->width(); }));
    QQuickItem *started = find(QStringLiteral("progressInProgress"));
    ASSERT_TRUE(started);
    ASSERT_TRUE(waitUntil([&] { return started->property("count").toInt() == 2000; }));
    EXPECT_GT(started->height(), 2000 * 40.0);
    ASSERT_TRUE(waitUntil([&] { return !madeTiles(started).isEmpty(); }));
    EXPECT_LT(madeTiles(started).size(), 60);
    auto *card = find(QStringLiteral("progressInProgressCard"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->property("trailing").toString(), "0 enrolled");

    // The full list on request: still only the tiles in sight, to its end.
    QQuickItem *expander = find(QStringLiteral("progressShowAll"));
    ASSERT_TRUE(expander);
    QMetaObject::invokeMethod(expander, "clicked");
    QQuickItem *all = find(QStringLiteral("progressAllCourses"));
    ASSERT_TRUE(all);
    ASSERT_TRUE(waitUntil([&] { return all->isVisible() && all->property("count").toInt() == 2000; }));
    QQuickItem *page = find(QStringLiteral("progressPage2"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->property("contentHeight").toDouble() > started->height() + all->height(); }));
    page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
    QQuickItem *last = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QQuickItem *tile : madeTiles(all))
            if (tile->property("course").toMap().value("title").toString().contains("Course 1999</b>")) last = tile;
        return last != nullptr;
    }));
    EXPECT_LT(madeTiles(all).size() + madeTiles(started).size(), 60);
    EXPECT_EQ(test_env::shownAsMarkup(page, {"Course 1999</b>", "<img"}), QStringList());
}

// The donut's legend wraps on a narrow card: each line centred under the
// donut, entries 16 apart within a line and lines 8 apart.
TEST_F(ProgressReportRoad, TheDonutLegendWrapsIntoCentredLines)
{
    const QJsonObject so{{"correct", 2147483000}, {"incorrect", 2147483001}, {"unattempted", 2147483002}};
    service.on("GET", kReport,
               fake_api::Reply::json(QJsonObject{
                   {"state", 200}, {"data", QJsonObject{{"tests", QJsonObject{{"scoreOverview", so}}}}}}));
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    view->resize(400, 800);
    holder->setPageIndex(1);
    QQuickItem *pages = find(QStringLiteral("progressReportPages"));
    ASSERT_TRUE(waitUntil([&] { return pages->width() == 400 && pages->property("contentX").toDouble() == pages->width(); }));
    QQuickItem *legend = find(QStringLiteral("progressDonutLegend"));
    ASSERT_TRUE(legend);
    QList<QQuickItem *> lines;
    ASSERT_TRUE(waitUntil([&] {
        lines = shownNamed(legend, QStringLiteral("progressDonutLegendLine"));
        return lines.size() >= 2;
    }));
    std::sort(lines.begin(), lines.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    int entries = 0;
    for (QQuickItem *line : lines) {
        EXPECT_LE(line->width(), legend->width());
        EXPECT_NEAR(line->x() + line->width() / 2, legend->width() / 2, 1.0);
        EXPECT_EQ(line->property("spacing").toDouble(), 16.0);
        entries += int(line->childItems().size()) - 1; // less the line's Repeater
    }
    EXPECT_EQ(entries, 3);
    EXPECT_NEAR(lines.at(1)->y() - (lines.at(0)->y() + lines.at(0)->height()), 8.0, 0.5);
}

// At the student's text scale of 2.5 on a narrow window the report's texts
// grow, the chart's slanted names take more room, and the cards grow with
// what they hold.
TEST_F(ProgressReportRoad, TheReportGrowsWithTheTextScale)
{
    const double scale = ThemeSettings::instance().deviceTextScale();
    const auto restore = qScopeGuard([scale] { ThemeSettings::instance().setDeviceTextScale(scale); });
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    view->resize(400, 860);
    holder->setPageIndex(1);
    QQuickItem *pages = find(QStringLiteral("progressReportPages"));
    ASSERT_TRUE(waitUntil([&] { return pages->width() == 400 && showsPage(1); }));
    QQuickItem *chart = find(QStringLiteral("progressTypeChart"));
    ASSERT_TRUE(chart);
    const double chartHeight = chart->implicitHeight();

    ThemeSettings::instance().setDeviceTextScale(2.5);
    ASSERT_TRUE(waitUntil([&] { return chart->implicitHeight() > chartHeight + 20; }));
    // Figures stay inside their rings and the donut's hole; captions wrap.
    const auto widthOf = [](QQuickItem *item) { return item->property("contentWidth").toDouble(); };
    const struct {
        const char *name;
        std::function<double(QQuickItem *)> room;
    } inside[]{{"ringStatCenter", [](QQuickItem *) { return 62.0 - 8; }},
               {"ringStatCaption", [](QQuickItem *caption) { return caption->width(); }},
               {"progressDonutValue", [](QQuickItem *) { return 0.56 * 168; }}};
    for (const auto &part : inside) {
        const QList<QQuickItem *> items = shownNamed(find(QStringLiteral("progressPage1")), QLatin1String(part.name));
        EXPECT_FALSE(items.isEmpty()) << part.name;
        for (QQuickItem *item : items)
            EXPECT_LE(widthOf(item), part.room(item) + 0.5) << part.name << " " << item->property("text").toString().toStdString();
    }
    grabThemes(QStringLiteral("progress"), QStringLiteral("large_text_page1"), {400, 1500});

    // Wide and narrow again, the page chosen next comes into the frame.
    holder->setPageIndex(0);
    ASSERT_TRUE(waitUntil([&] { return showsPage(0); }));
    QQuickItem *value = find(QStringLiteral("progressStatValue"));
    ASSERT_TRUE(value && value->parentItem() && value->parentItem()->parentItem());
    QQuickItem *column = value->parentItem(), *card = column->parentItem();
    EXPECT_LE(column->y() + column->height(), card->height() - 14 + 0.5) << "the stat card holds its texts";
    grabThemes(QStringLiteral("progress"), QStringLiteral("large_text_page0"), {400, 1500});

    holder->setPageIndex(2);
    ASSERT_TRUE(waitUntil([&] { return showsPage(2); }));
    QQuickItem *showAll = find(QStringLiteral("progressShowAllText"));
    QQuickItem *expander = find(QStringLiteral("progressShowAll"));
    ASSERT_TRUE(showAll && expander);
    EXPECT_GE(showAll->property("font").value<QFont>().pixelSize(), 32);
    EXPECT_GE(expander->height(), showAll->height() + 24 - 0.5) << "the expander holds its text";
    QQuickItem *title = find(QStringLiteral("courseTileTitle"));
    ASSERT_TRUE(title);
    EXPECT_GE(title->property("font").value<QFont>().pixelSize(), 32);
    grabThemes(QStringLiteral("progress"), QStringLiteral("large_text_page2"), {400, 1500});
}

// A window made wide and narrow again lays the pages out anew: the chosen
// page stays in the frame, and the next one chosen comes into it.
TEST_F(ProgressReportRoad, AResizedWindowKeepsThePagesInStepWithTheToggle)
{
    ASSERT_NO_FATAL_FAILURE(openFromTheProfile());
    ASSERT_TRUE(waitUntil([&] { return settled() && holder->hasData(); }));
    holder->setPageIndex(1);
    ASSERT_TRUE(waitUntil([&] { return showsPage(1); }));
    for (const int width : {1500, 400}) {
        view->resize(width, 860);
        ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("progressReportPages"))->width() == width && showsPage(1); }))
            << width;
    }
    for (const int index : {0, 2, 1}) {
        holder->setPageIndex(index);
        ASSERT_TRUE(waitUntil([&] { return showsPage(index); })) << index;
    }
}
