// The report page offscreen against the sample world's math host: periods
// switched without asking again, a module's details from the keyboard and
// from the pie, the wide arrangement from 720 px, and grabs at 400 and
// 1300 px in both themes (under build/…/grabs/math_workout).
#include "../design/qml_support.h"
#include "core/router/app_router.gr.h"
#include "math_workout_fixture.h"
#include "screens/math_games_workout_ui/dashboard/performance_chart_items.h"
#include "screens/math_games_workout_ui/dashboard/performance_state.h"
#include "support/grabs.h"
#include "utils/theme/theme_settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QTest>

using namespace math_workout_test;

namespace {

// The loader's item is null until the page has loaded; the alias lets the C++ side reach the page
// through the root. The rectangle fills the background with the theme's surface colour.
const char *const reportHost = R"(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    readonly property alias item: loader.item
    Loader {
        id: loader
        anchors.fill: parent
        source: "qrc:/qt/qml/Zolvani/screens/math_games_workout_ui/dashboard/PerformanceScreen.qml"
    }
}
)";

} // namespace

class PerformanceScreenTest : public MathWorkoutTest {
protected:
    std::unique_ptr<QmlWindow> w;
    const QString path = math("users/" + kSampleUser + "/performance");

    // Brings up the page at 400 px and returns once the report has arrived. The theme settings are
    // one instance shared by the tests, so they are reset here and again in TearDown, and the
    // reduced motion is set after that reset and before the page is built.
    void SetUp() override
    {
        MathWorkoutTest::SetUp();
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
        ASSERT_TRUE(appRouter().push(PerformanceRoute()));
        w = std::make_unique<QmlWindow>(reportHost, QSize(400, 820));
        ASSERT_TRUE(w->root);
        // Keyboard focus belongs to an active window, and the Tab test reads the window's focus
        // item.
        w->window->requestActivate();
        // The order of the conditions matters: holder() goes through page(), which is null while
        // the loader is still working.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page() && holder() && holder()->phase() == "report"; }, 20000));
        qml_scene::settle();
    }
    void TearDown() override
    {
        // The window goes first, so that no page is left bound to the theme or to the math host
        // while those are reset and torn down.
        w.reset();
        ThemeSettings::instance().reset();
        MathWorkoutTest::TearDown();
    }

    QQuickItem *page() const { return w->root->property("item").value<QQuickItem *>(); }
    // Must not be called before the page has loaded, because it dereferences page(). The scene
    // owns the returned object.
    PerformanceState *holder() const { return page()->property("performanceState").value<PerformanceState *>(); }
    // Sends press and release straight to the window. sendEvent delivers before it returns and
    // does not take ownership, so the events can live on the stack.
    void key(int code, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w->window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w->window.get(), &release);
        qml_scene::settle(2);
    }
    void resize(int width)
    {
        w->window->resize(width, 820);
        // The root rectangle has no binding to the window's width, so both are set.
        w->root->setProperty("width", width);
        qml_scene::settle();
    }
    // The values come in the order in which the items are found, and the tests compare them as a
    // row of figures.
    QStringList sheetValues() const
    {
        QStringList values;
        for (QQuickItem *item : w->items("performanceDetailValue")) values << item->property("text").toString();
        return values;
    }
    // Grabs the page, scrolled down to the item called `shown` when given.
    void grab(const QString &name, const QString &shown = QString())
    {
        // Two widths times two themes give four pictures per name, such as performance_400_dark.
        // At the end the light theme and 400 px are back, so a test can go on from there, but the
        // scroll position is not restored.
        for (const int width : {400, 1300}) {
            resize(width);
            // The scroll comes after the resize, because another width lays the page out anew and
            // moves the item.
            if (!shown.isEmpty()) reveal(w->items(shown).value(0));
            for (const bool dark : {false, true}) {
                ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
                qml_scene::settle();
                QImage shot;
                // A grab can come back null, so it is repeated until there is a picture or the
                // time is up.
                ASSERT_TRUE(QTest::qWaitFor([&] { shot = w->window->grabWindow(); return !shot.isNull(); }, 20000));
                const QString file = test_grabs::path(QStringLiteral("math_workout"),
                                                      name + QStringLiteral("_%1_%2").arg(width).arg(dark ? "dark" : "light"));
                EXPECT_TRUE(test_grabs::save(shot, file)) << file.toStdString();
            }
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        resize(400);
    }
    // Scrolls the page so `item` is in view.
    void reveal(QQuickItem *item)
    {
        auto *flick = w->items("performancePage").value(0);
        // The position is taken within the scrolled content, so it does not depend on how far the
        // page is scrolled now. An item at y = 350 gives contentY 250 and sits 100 px below the
        // top; one at y = 60 would give -40 and is held at 0. The item must not be null.
        const QPointF at = item->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        flick->setProperty("contentY", std::max(0.0, at.y() - 100));
        qml_scene::settle();
    }
};

TEST_F(PerformanceScreenTest, PeriodsSwitchWithoutAskingAgain)
{
    grab("performance");
    // Looks the text up again on every call, so it reads what the page shows after the latest
    // switch.
    const auto dateRange = [&] { return w->items("performanceDateRange").value(0)->property("text").toString(); };
    EXPECT_TRUE(dateRange().startsWith("11 Dec 2026"));
    // The starts lie a year, a month and six months before 18 December 2026. Six months comes last
    // on purpose of the order: the legend count and the grabs below need that period to be
    // selected.
    const struct { int segment; const char *from; } periods[] = {{3, "18 Dec 2025"}, {1, "18 Nov 2026"}, {2, "18 Jun 2026"}};
    for (const auto &[segment, from] : periods) {
        QQuickItem *button = w->items(QStringLiteral("workoutSegment%1").arg(segment)).value(0);
        ASSERT_TRUE(button);
        qml_scene::click(*w, button);
        EXPECT_EQ(holder()->rangeIndex(), segment);
        EXPECT_TRUE(dateRange().startsWith(from)) << from;
    }
    EXPECT_EQ(w->items("performanceLegendEntry").size(), 7);
    grab("performance_six_months");
    grab("performance_six_months_modules", "performanceModules");
    grab("performance_six_months_charts", "performanceChart");
    // Counted after all the switches, so a request made by any of them would show.
    EXPECT_EQ(service.requestsTo(path).size(), 1) << "the periods are all in the one answer";

    // Wide from 720 px, narrow below.
    auto *flick = w->items("performancePage").value(0);
    // 720 is the first wide width and 719 the last narrow one, which pins the bound to the pixel.
    resize(720);
    EXPECT_TRUE(flick->property("wide").toBool());
    resize(719);
    EXPECT_FALSE(flick->property("wide").toBool());
}

TEST_F(PerformanceScreenTest, AModulesDetailsOpenFromTheKeyboardAndThePie)
{
    // Tab to the first entry of the legend, Enter opens its sheet.
    QQuickItem *focused = nullptr;
    // The loop stops at the first legend entry that takes the focus; the limit of 20 ends it if
    // Tab never gets there.
    for (int i = 0; i < 20 && !focused; ++i) {
        key(Qt::Key_Tab);
        QQuickItem *active = w->window->activeFocusItem();
        if (active && active->objectName() == "performanceLegendEntry") focused = active;
    }
    ASSERT_TRUE(focused) << "the legend is reachable by Tab";
    key(Qt::Key_Return, "\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->items("performanceTopicSheet").isEmpty(); }, 20000));
    qml_scene::settle();
    // The order is that of topicDetails: total, correct, wrong, skipped, accuracy, average time,
    // share. 40 + 10 + 5 = 55, and 80.0% is 40 of the 50 answered, with the skipped ones left out;
    // 40 of 55 would be 72.7%.
    EXPECT_EQ(sheetValues(), (QStringList{"55", "40", "10", "5", "80.0%", "6.5s", "62.5%"}));
    grab("performance_topic");
    key(Qt::Key_Escape);
    // The sheet has to be gone before the top page is read, or the check would say nothing about
    // what Escape closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("performanceTopicSheet").isEmpty(); }, 20000));
    EXPECT_EQ(topPage(), "PerformanceScreen") << "Escape closes the sheet, not the page";

    // A tap on the pie's second slice: the one-week sample puts it on the
    // left half of the ring.
    auto *pie = qobject_cast<PerformancePieItem *>(w->items("performancePie").value(0));
    ASSERT_TRUE(pie);
    // The click below goes to a point in the window, so the pie must be scrolled into view first.
    reveal(pie);
    // This point is 70 px left of the centre, at nine o'clock, which is 75% of the way round
    // clockwise. The first slice ends at 62.5%, so the point belongs to the second.
    const QPointF inSecond(pie->width() / 2 - 70, pie->height() / 2);
    // Checks the spot before the click, so that a changed layout is not mistaken for a click that
    // does nothing.
    ASSERT_EQ(pie->sliceAtPoint(inSecond.x(), inSecond.y()), 1);
    QTest::mouseClick(w->window.get(), Qt::LeftButton, Qt::NoModifier, pie->mapToScene(inSecond).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->items("performanceTopicSheet").isEmpty(); }, 20000));
    qml_scene::settle();
    EXPECT_EQ(sheetValues().last(), "37.5%");
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("performanceTopicSheet").isEmpty(); }, 20000));
}

TEST_F(PerformanceScreenTest, ALineChartShowsTheDayUnderThePointer)
{
    holder()->setRangeIndex(PerformanceState::oneMonth);
    qml_scene::settle();
    QList<QQuickItem *> charts = w->items("performanceChart");
    ASSERT_EQ(charts.size(), 4);
    // The third of the four charts is the one with the questions attempted per day. The cast gives
    // null for another type of item.
    auto *attempted = qobject_cast<PerformanceChartItem *>(charts.at(2));
    reveal(attempted);
    const auto chart = attempted->chart().value<performance_charts::Chart>();
    // The month has 14 days with data, so index 13 is the last day.
    ASSERT_EQ(chart.points.size(), 14);
    const QPointF last = PerformanceChartItem::pointAt(chart, attempted->size(), 13);
    // The button stays down until the picture has been taken, so the tooltip is read and grabbed
    // while the press lasts; the release comes at the very end.
    QTest::mousePress(w->window.get(), Qt::LeftButton, Qt::NoModifier, attempted->mapToScene(last).toPoint());
    qml_scene::settle();
    EXPECT_EQ(attempted->hoveredIndex(), 13);
    EXPECT_TRUE(attempted->tooltip().endsWith("-12-2026")) << attempted->tooltip().toStdString();
    const QImage shot = w->window->grabWindow();
    EXPECT_TRUE(test_grabs::save(shot, test_grabs::path(QStringLiteral("math_workout"), QStringLiteral("performance_tooltip_400_light"))));
    QTest::mouseRelease(w->window.get(), Qt::LeftButton, Qt::NoModifier, attempted->mapToScene(last).toPoint());
}

TEST_F(PerformanceScreenTest, APeriodWithoutDaysSaysSo)
{
    QFile file(test_paths::data("/service/maths/api/users/64f1c2a9e3b7d81f2a6c9e01/performance.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
    // These JSON objects are copies, not views into the report. After the innermost one is
    // changed, each has to be written back into the one around it, from the inside out, or the
    // report would stay as it was.
    QJsonObject data = report["data"].toObject(), ranges = data["ranges"].toObject(), month = ranges["one_month"].toObject(),
                series = month["performance_over_time"].toObject();
    series["daily"] = QJsonArray();
    month["performance_over_time"] = series;
    ranges["one_month"] = month;
    data["ranges"] = ranges;
    report["data"] = data;
    service.on("GET", path, fake_api::Reply::json(report));
    holder()->retry();
    // The phase is already "report" from the first load, so the phase alone would end the wait at
    // once. The second request shows that the changed report has been asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(path).size() == 2 && holder()->phase() == "report"; }, 20000));
    holder()->setRangeIndex(PerformanceState::oneMonth);
    qml_scene::settle();
    EXPECT_TRUE(w->items("performanceNoAttempts").value(0)->isVisible());
    // The charts may be either absent or hidden. Testing for an empty list first keeps value(0)
    // from giving a null item.
    EXPECT_TRUE(w->items("performanceChart").isEmpty() || !w->items("performanceChart").value(0)->isVisible());
    // The period keeps its dates although it has no days to draw.
    EXPECT_TRUE(w->items("performanceDateRange").value(0)->property("text").toString().startsWith("18 Nov 2026"));
    grab("performance_empty_period");
}

// A module named in markup is shown as written: no tag is read and no
// picture fetched in the legend.
TEST_F(PerformanceScreenTest, ModuleNamesInMarkupAreShownAsWritten)
{
    QFile file(test_paths::data("/service/maths/api/users/64f1c2a9e3b7d81f2a6c9e01/performance.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
    const QString markup = QStringLiteral("<img src=\"http://127.0.0.1:9/m.png\"><b>Addition</b>");
    QJsonObject data = report["data"].toObject(), ranges = data["ranges"].toObject(), week = ranges["one_week"].toObject(),
                modules = week["module_wise_stats"].toObject();
    // Only the first share is changed. As above, the copies are then put back level by level up to
    // the report.
    QJsonArray shares = modules["topic_wise_percentage"].toArray();
    QJsonObject first = shares[0].toObject();
    first["label"] = markup;
    first["module"] = "not-a-known-module";
    shares[0] = first;
    modules["topic_wise_percentage"] = shares;
    week["module_wise_stats"] = modules;
    ranges["one_week"] = week;
    data["ranges"] = ranges;
    report["data"] = data;
    service.on("GET", path, fake_api::Reply::json(report));
    holder()->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(path).size() == 2 && holder()->phase() == "report"; }, 20000));
    qml_scene::settle();
    const QList<QQuickItem *> labels = w->items("performanceLegendLabel");
    ASSERT_FALSE(labels.isEmpty());
    // This alone would not be enough: the property returns the source string whether or not its
    // tags are rendered.
    EXPECT_EQ(labels[0]->property("text").toString(), markup);
    // A Text item's default format guesses from the content and would treat these tags as rich
    // text, so plain text has to be set explicitly. All the labels are checked, not just the one
    // with markup.
    for (QQuickItem *label : labels) EXPECT_EQ(label->property("textFormat").toInt(), 0 /* Text.PlainText */);
}
