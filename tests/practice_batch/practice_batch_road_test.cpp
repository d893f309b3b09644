// Study plans in the whole program against the sample service: the plan
// list opens a plan, the plan opens on today's day, a class of the day
// opens in the player, a test is started from the day, and on return the
// day is asked again and shows the test as done. The daily test series
// open from the tests tab. Pages are grabbed light and dark at 400, 720
// and 1300 px under build/…/grabs/practice_batch.
#include "support/web_engine_setup.h"
#include "core/router/app_router.gr.h"
#include "utils/download_manager/pdf_download_status.h"
#include "screens/practice_batch/practice_batch_detail_state.h"
#include "screens/practice_batch/practice_batch_leaderboard_state.h"
#include "screens/practice_batch/practice_batch_list_state.h"
#include "core/router/screen_registry.h"
#include "view_model/test_series_view_model.h"
#include "screens/practice_batch/practice_batch_schedule_state.h"
#include "screens/practice_batch/practice_batch_rules.h"
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "support/recording_launcher.h"
#include "support/rich_text_keys.h"
#include "utils/theme/theme_settings.h"
#include "view_model/practice_batch_view_model.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QThread>
#include <QImage>
#include <QPointer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>

namespace practice_batch_road_test {

const QString listPath = QStringLiteral("/api/get-practice-batch-list-v5");
const QString schedulePath = QStringLiteral("/api/get-practice-batch-schedule-v5");

class PracticeBatchRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        PracticeBatchViewModel::getInstance().clear();
        // The sample's plans, the first running from two days ago.
        service.on("POST", listPath, [this](const fake_api::RecordedRequest &) {
            QJsonObject answer = sample("get-practice-batch-list-v5.POST.json");
            QJsonArray plans = answer.value("data").toArray();
            QJsonObject first = plans.first().toObject();
            first.insert("start_date", QDateTime::currentDateTimeUtc().addDays(-2).toString(Qt::ISODateWithMs));
            first.insert("end_date", farOffEnd ? QStringLiteral("9999-12-30T12:00:00.000Z")
                                               : QDateTime::currentDateTimeUtc().addDays(5).toString(Qt::ISODateWithMs));
            if (hostileOverview)
                first.insert("practice_batch_description",
                             first.value("practice_batch_description").toString()
                                 + "<p>Also <a href=\"javascript:alert(1)\">run this</a> or <a href=\"file:///etc/passwd\">open this</a>.</p>");
            plans.replace(0, first);
            // Banners the test draws: a white one and a dark one.
            for (int i = 0; i < 2; ++i) {
                QJsonObject plan = plans.at(i).toObject();
                plan.insert("image", service.baseUrl() + (i == 0 ? "/files/test-white.png" : "/files/test-dark.png"));
                plans.replace(i, plan);
            }
            answer.insert("data", plans);
            return fake_api::Reply::json(answer);
        });
        for (const auto &[name, colour] : {std::pair{"white", "#FBFBF8"}, std::pair{"dark", "#14161C"}}) {
            QImage picture(960, 540, QImage::Format_RGB32);
            picture.fill(QColor(colour));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            service.on("GET", QStringLiteral("/files/test-%1.png").arg(name), fake_api::Reply::text(png, "image/png"));
        }
        // The day's test shows as done once the student has been in it.
        service.on("POST", schedulePath, [this](const fake_api::RecordedRequest &) {
            QJsonObject answer = sample("get-practice-batch-schedule-v5.POST.json");
            if (!testOpened) return fake_api::Reply::json(answer);
            QJsonArray rows = answer.value("data").toArray();
            for (int i = 0; i < rows.size(); ++i) {
                QJsonObject row = rows.at(i).toObject();
                if (row.value("id") != "plan-test-ssc-cgl-1") continue;
                QJsonObject m = row.value("metadata").toObject();
                m.insert("attempted_count", "1");
                row.insert("metadata", m);
                row.insert("is_complete", true);
                rows.replace(i, row);
            }
            answer.insert("data", rows);
            return fake_api::Reply::json(answer);
        });
    }
    void TearDown() override
    {
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        PracticeBatchViewModel::getInstance().clear();
    }
    QJsonObject sample(const char *file) const
    {
        QByteArray text = fake_api::FakeApiService::fixture(QStringLiteral("service/api/") + QLatin1String(file));
        text.replace("{{service}}", service.baseUrl().toUtf8());
        return QJsonDocument::fromJson(text).object();
    }
    static std::function<bool()> on(const char *route)
    {
        return [route] { return appRouter().currentRouteName() == QLatin1String(route); };
    }
    PracticeBatchScheduleState *schedule() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<PracticeBatchScheduleState *>(QStringLiteral("practiceBatchScheduleState")) : nullptr;
    }
    // Scrolls the page so that `item` stands near its top.
    QQuickItem *inView(QQuickItem *item)
    {
        QQuickItem *flick = find(QStringLiteral("practiceBatchDetailFlick"));
        if (!flick || !item) return item;
        const QPointF inFlick = item->mapToItem(flick, QPointF(0, 0));
        flick->setProperty("contentY", std::max(0.0, flick->property("contentY").toDouble() + inFlick.y() - 120));
        repaint();
        return item;
    }
    // The page's tab button: the pinned bar's once the page scrolled past the tabs.
    QQuickItem *tabButton(int index) const
    {
        if (QQuickItem *pinned = find(QStringLiteral("practiceBatchPinnedTab_%1").arg(index), nullptr, 100)) return pinned;
        return find(QStringLiteral("practiceBatchTab_%1").arg(index));
    }
    // Taps tab `index` until `done`. The button is looked up for each tap:
    // a page that has just come in may still be on its way to the day it
    // opens on, which takes the page's own tabs up under the pinned bar.
    bool tapTab(int index, const std::function<bool()> &done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 8000) return false;
            atRest();
            if (QQuickItem *button = tabButton(index)) click(button);
            waitUntil(done, 1000);
        }
        return true;
    }
    // Waits until the card of the day shown at `index` stands at the top of
    // the page, just below the tab bar pinned over it: the page brings a day
    // up once it has its place, a frame or more after the change that asked
    // for it.
    bool broughtToTop(int index)
    {
        QQuickItem *flick = find(QStringLiteral("practiceBatchDetailFlick"));
        return flick && waitUntil([&] {
            QQuickItem *card = find(QStringLiteral("practiceBatchDay_%1").arg(index), nullptr, 0);
            QQuickItem *pinned = find(QStringLiteral("practiceBatchPinnedTabs"), nullptr, 0);
            if (!card || !pinned) return false;
            const double top = card->mapToItem(pinned->parentItem(), QPointF(0, 0)).y();
            const double cover = pinned->y() + pinned->height();
            return top >= cover && top < cover + 10;
        });
    }
    // The plan's board answers `count` students made from the sample's
    // first, their ids and names from the patterns, numbered from 0.
    void serveBoardOf(int count, const QString &idPattern, const QString &namePattern)
    {
        QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
            QStringLiteral("service/api/product-leaderboard/study-plan/plan-ssc-cgl-60.json"))).object();
        QJsonObject data = answer.value("data").toObject();
        const QJsonObject first = data.value("entries").toArray().first().toObject();
        QJsonArray entries;
        for (int i = 0; i < count; ++i) {
            QJsonObject entry = first;
            entry.insert("rank", i + 1);
            entry.insert("userId", idPattern.arg(i));
            entry.insert("name", namePattern.arg(i));
            entries.append(entry);
        }
        data.insert("entries", entries);
        data.insert("limit", count);
        answer.insert("data", data);
        service.on("GET", "/api/product-leaderboard/study-plan/plan-ssc-cgl-60", fake_api::Reply::json(answer));
    }
    // Signed in, from the plan list to the first plan's page.
    void openFirstPlan()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(appRouter().push(PracticeBatchListRoute()));
        ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBatchOpen_plan-ssc-cgl-60"), nullptr, 8000), on("PracticeBatchDetailRoute")));
        ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    }
    std::atomic<bool> testOpened = false;
    // The first plan's end typed in the year 9999.
    std::atomic<bool> farOffEnd = false;
    // The first plan's overview also links to a script and a file.
    std::atomic<bool> hostileOverview = false;
};

TEST_F(PracticeBatchRoad, APlanOpensOnTodayItsClassPlaysAndATestTakenShowsDone)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(PracticeBatchListRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
    // The first plan is open, its "OPEN" button shown.
    ASSERT_NE(find(QStringLiteral("practiceBatchOpen_plan-ssc-cgl-60"), nullptr, 8000), nullptr);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("01_plans"), {400, 480, 720, 1300, 1500});
    // Names the service wrote are shown as written, never read as markup.
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {QStringLiteral("SSC CGL 60-Day Study Plan")}), QStringList());
    // Opening another card closes the first.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBatchCardHeader_plan-quant-revision")),
                         [] { return PracticeBatchViewModel::getInstance().openId() == "plan-quant-revision"; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBatchCardHeader_plan-ssc-cgl-60")),
                         [] { return PracticeBatchViewModel::getInstance().openId() == "plan-ssc-cgl-60"; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBatchOpen_plan-ssc-cgl-60")), on("PracticeBatchDetailRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));

    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {QStringLiteral("SSC CGL 60-Day Study Plan")}), QStringList());
    // Today is the plan's third day, open and loaded.
    PracticeBatchScheduleState *state = schedule();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->dayList().size(), 8);
    EXPECT_EQ(state->selectedIndex(), 2);
    ASSERT_TRUE(waitUntil([&] { return !state->dayList().at(2).rows.isEmpty(); }));
    EXPECT_EQ(service.requestsTo(schedulePath).size(), 1);
    EXPECT_TRUE(broughtToTop(2)) << "the page opens scrolled to today's card";
    EXPECT_EQ(service.requestsTo(schedulePath).first().json().value("date").toString(),
              QDate::currentDate().toString("yyyy-MM-dd"));
    ASSERT_NE(find(QStringLiteral("practiceBatchRowAction_class-div-1"), nullptr, 8000), nullptr);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("02_plan_today"), {400, 480, 720, 1300, 1500});
    // The grabs' widths laid the rows out again: find the button anew.
    QQuickItem *watch = find(QStringLiteral("practiceBatchRowAction_class-div-1"), nullptr, 8000);
    ASSERT_NE(watch, nullptr);

    // A class opens in the player, named as the plan's.
    ASSERT_TRUE(tapUntil(inView(watch), on("VideoPlayerRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    const QVariantMap player = appRouter().topPage()->built.properties;
    EXPECT_EQ(player.value("classId").toString(), "class-div-1");
    EXPECT_EQ(player.value("practiceBatchId").toString(), "plan-ssc-cgl-60");
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(schedulePath).size() == 2; })) << "the day is asked again on return";
    ASSERT_TRUE(waitUntil([&] { return !state->dayList().at(2).loading; }));

    // A PDF of the day opens in the viewer with a link minted for the plan.
    const QString access = QStringLiteral("/api/practice-batch/plan-ssc-cgl-60/pdfs/pdf-number-system-sheet/access");
    ASSERT_TRUE(tapUntil(inView(find(QStringLiteral("practiceBatchRowAction_pdf-number-system-sheet"), nullptr, 8000)), on("PdfViewRoute")));
    EXPECT_EQ(service.requestsTo(access).size(), 1);
    const auto *pdf = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_TRUE(pdf);
    ASSERT_TRUE(pdf->accessSource);
    EXPECT_EQ(pdf->accessSource->encoded(), "batchPdf:plan-ssc-cgl-60:pdf-number-system-sheet");
    EXPECT_TRUE(pdf->allowDownload);
    ASSERT_TRUE(arrive(QStringLiteral("PdfViewRoute")));
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(schedulePath).size() == 3 && !state->dayList().at(2).loading; }));

    // A test is started from the day; the student comes back from it.
    testOpened = true;
    QQuickItem *start = find(QStringLiteral("practiceBatchRowAction_plan-test-ssc-cgl-1"), nullptr, 8000);
    ASSERT_NE(start, nullptr);
    const int depth = appRouter().depth();
    ASSERT_TRUE(tapUntil(inView(start), [&] { return appRouter().depth() > depth; }, 15000));
    ASSERT_TRUE(arrive(appRouter().currentRouteName()));
    while (appRouter().depth() > depth) appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("practiceBatchRow_retry_plan-test-ssc-cgl-1"), nullptr, 100) != nullptr; }))
        << "the day shows the test done, with a second attempt";
    EXPECT_NE(find(QStringLiteral("practiceBatchRow_analysis_plan-test-ssc-cgl-1")), nullptr);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("03_test_done"), {400, 720, 1300});

    // Another day opens, closing today's.
    QQuickItem *day4 = find(QStringLiteral("practiceBatchDayHeader_4"));
    ASSERT_NE(day4, nullptr);
    // The card stays the same item while its day loads, so it keeps its
    // place and the keyboard's focus.
    const QPointer<QQuickItem> day4Header(day4);
    ASSERT_TRUE(tapUntil(inView(day4), [&] { return state->selectedIndex() == 4 && !state->dayList().at(4).rows.isEmpty(); }));
    EXPECT_FALSE(state->dayList().at(2).open);
    EXPECT_FALSE(day4Header.isNull());
    EXPECT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
}

// A plan whose end was typed in the year 9999 opens at once on today, and
// shows its days a year at a time.
TEST_F(PracticeBatchRoad, APlanWithAFarOffEndShowsItsDaysAYearAtATime)
{
    farOffEnd = true;
    ASSERT_NO_FATAL_FAILURE(openFirstPlan());
    PracticeBatchScheduleState *state = schedule();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->dayList().size(), PracticeBatchScheduleState::dayWindow);
    EXPECT_EQ(state->selectedIndex(), 2);
    ASSERT_TRUE(waitUntil([&] { return !state->dayList().at(2).rows.isEmpty(); }));
    // Today's card comes up once its rows are in; the page is worked once
    // it stands still, as a student's tap meets it.
    ASSERT_TRUE(broughtToTop(2));
    EXPECT_EQ(find(QStringLiteral("practiceBatchEarlierDays"), nullptr, 0), nullptr) << "the plan begins in this window";
    QQuickItem *later = find(QStringLiteral("practiceBatchLaterDays"));
    ASSERT_NE(later, nullptr);

    ASSERT_TRUE(tapUntil(inView(later), [&] { return state->firstShownDay() == PracticeBatchScheduleState::dayWindow; }));
    EXPECT_EQ(state->dayList().first().label, QStringLiteral("Day %1").arg(PracticeBatchScheduleState::dayWindow + 1));
    ASSERT_TRUE(broughtToTop(0)) << "the first day of the new window is brought to the top";
    QQuickItem *earlier = find(QStringLiteral("practiceBatchEarlierDays"));
    ASSERT_NE(earlier, nullptr);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("10_far_off_plan_later"), {400, 1300});
    ASSERT_TRUE(tapUntil(inView(find(QStringLiteral("practiceBatchEarlierDays"))), [&] { return state->firstShownDay() == 0; }));
    EXPECT_EQ(find(QStringLiteral("practiceBatchEarlierDays"), nullptr, 0), nullptr);

    // By keyboard: the window moves on Enter, and the keyboard goes on from
    // the day nearest to the button, also when the button is gone with it.
    const struct {
        const char *button;
        int firstShown;
        QString focused;
    } moves[] = {
        {"practiceBatchLaterDays", PracticeBatchScheduleState::dayWindow, QStringLiteral("practiceBatchDayHeader_0")},
        {"practiceBatchEarlierDays", 0, QStringLiteral("practiceBatchDayHeader_%1").arg(PracticeBatchScheduleState::dayWindow - 1)},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.button);
        QQuickItem *button = find(QString::fromLatin1(move.button));
        ASSERT_NE(button, nullptr);
        button->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasActiveFocus());
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return state->firstShownDay() == move.firstShown; }));
        QQuickItem *focused = view->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), move.focused);
    }
}

TEST_F(PracticeBatchRoad, TheDailyTestSeriesOpenFromTheTestsTab)
{
    // Today's tests come in two pages; the first ask for the second fails.
    const QString tabPath = QStringLiteral("/api/daily-mock/schedule-tab");
    auto furtherAsked = std::make_shared<std::atomic<int>>(0);
    service.on("POST", tabPath, [this, furtherAsked](const fake_api::RecordedRequest &request) {
        QJsonObject answer = sample("daily-mock/schedule-tab.POST.json");
        const QJsonObject asked = request.json();
        if (asked.value("tab").toString() != QLatin1String("today")) return fake_api::Reply::json(answer);
        if (asked.value("page").toInt() <= 1) {
            answer.insert("hasMore", true);
            return fake_api::Reply::json(answer);
        }
        if (furtherAsked->fetch_add(1) == 0) return fake_api::Reply::status(500);
        QJsonObject third = answer.value("data").toArray().first().toObject();
        third.insert("id", "daily-test-ssc-cgl-3");
        third.insert("title", "SSC CGL Daily Mock 03");
        answer.insert("data", QJsonArray{third});
        answer.insert("hasMore", false);
        return fake_api::Reply::json(answer);
    });
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(openSection(2));
    QQuickItem *tile = find(QStringLiteral("tileDayWise"), nullptr, 8000);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tapUntil(tile, on("PracticeBatchListScreen")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListScreen")));
    // Daily tests have cards of their own, not the plans' banners: the
    // picture, tags and name with Open beside them on a wide card, under
    // them across the card on a narrow one.
    QQuickItem *card = find(QStringLiteral("dailyMockCard_daily-ssc-cgl"), nullptr, 8000);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(find(QStringLiteral("practiceBatchCardHeader_daily-ssc-cgl"), nullptr, 100), nullptr);
    QQuickItem *open = find(QStringLiteral("dailyMockOpen_daily-ssc-cgl"));
    QQuickItem *picture = find(QStringLiteral("dailyMockPicture"), card);
    ASSERT_TRUE(open && picture);
    view->resize(1300, 820);
    ASSERT_TRUE(waitUntil([&] { return card->property("wide").toBool(); }));
    EXPECT_DOUBLE_EQ(picture->width(), 168);
    EXPECT_LT(open->y(), picture->y() + picture->height()) << "beside the picture";
    EXPECT_LT(open->width(), card->width() / 3);
    view->resize(480, 820);
    ASSERT_TRUE(waitUntil([&] { return !card->property("wide").toBool(); }));
    EXPECT_DOUBLE_EQ(picture->width(), 112);
    EXPECT_GE(open->y(), picture->y() + picture->height()) << "under the picture";
    EXPECT_DOUBLE_EQ(open->width(), card->width() - 28);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("04_daily_list"), {400, 480, 1500});
    ASSERT_TRUE(tapUntil(open, on("PracticeBatchDetailRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    PracticeBatchScheduleState *state = schedule();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->dailyMode());
    ASSERT_TRUE(waitUntil([&] {
        for (int p = 0; p < 3; ++p)
            if (!state->periodOf(p)->pageLoaded()) return false;
        return true;
    }));
    EXPECT_EQ(state->period(), int(PracticeBatchScheduleState::today));
    ASSERT_NE(find(QStringLiteral("practiceBatchRow_retry_daily-test-ssc-cgl-2"), nullptr, 8000), nullptr);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("05_daily_today"), {400, 720, 1300});

    // More of today's tests by the button under them, from the keyboard; a
    // page that failed says so on the same button, which asks for it again.
    const auto moreButton = [&]() -> QQuickItem * {
        for (QQuickItem *b : currentPage()->findChildren<QQuickItem *>(QStringLiteral("practiceBatchPeriodMoreButton")))
            if (b->isVisible()) return b;
        return nullptr;
    };
    QQuickItem *more = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (more = moreButton()) != nullptr; }));
    EXPECT_EQ(more->property("label").toString(), "Load more");
    inView(more)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        return moreButton() == more && more->property("label").toString() == QStringLiteral("Couldn't load more · Try again");
    }));
    EXPECT_EQ(state->periodOf(PracticeBatchScheduleState::today)->count(), 2) << "the tests shown stay";
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() == more; })) << "the keyboard is back on the button";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->periodOf(PracticeBatchScheduleState::today)->count() == 3; }));
    EXPECT_TRUE(waitUntil([&] { return moreButton() == nullptr; })) << "nothing more to load";
    const auto asked = service.requestsTo(tabPath);
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked.last().json().value("page").toInt(), 2) << "the failed page is the one asked again";
}

TEST_F(PracticeBatchRoad, ThePageKeepsEachTabOnceBuiltAndTheLeaderboardReloadsAfterASubmissionOnlyWhenShown)
{
    const QString boardPath = QStringLiteral("/api/product-leaderboard/study-plan/plan-ssc-cgl-60");
    ASSERT_NO_FATAL_FAILURE(openFirstPlan());
    // The page opens on the schedule; the other tabs are not built yet.
    ASSERT_NE(schedule(), nullptr);
    EXPECT_EQ(currentPage()->findChild<PracticeBatchLeaderboardState *>(), nullptr);
    EXPECT_EQ(find(QStringLiteral("practiceBatchOverview"), nullptr, 100), nullptr);

    ASSERT_TRUE(tapTab(0, [&] { return find(QStringLiteral("practiceBatchOverview"), nullptr, 100); }));
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("06_overview"), {899, 900, 1300});

    ASSERT_TRUE(tapTab(2, [&] { return find(QStringLiteral("practiceBatchLeaderboard"), nullptr, 100); }));
    auto *board = currentPage()->findChild<PracticeBatchLeaderboardState *>(QStringLiteral("practiceBatchLeaderboardState"));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !board->loading(); }));
    EXPECT_EQ(board->entries().size(), 12);
    EXPECT_EQ(board->me().toMap().value("rank").toString(), "#5");
    EXPECT_EQ(service.requestsTo(boardPath).size(), 1);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("07_leaderboard"), {899, 900, 1300});

    // A test submitted while the schedule is shown: nothing reloads until
    // the leaderboard is shown again, and then once.
    ASSERT_TRUE(tapTab(1, [&] { return !board->selected(); }));
    TestSeriesViewModel::getInstance().submitCount++;
    ASSERT_TRUE(appRouter().push(PracticeBatchListRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    EXPECT_EQ(service.requestsTo(boardPath).size(), 1) << "the hidden leaderboard waits";
    ASSERT_TRUE(tapTab(2, [&] { return board->selected(); }));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(boardPath).size() == 2 && !board->loading(); }));
    ASSERT_TRUE(tapTab(0, [&] { return !board->selected(); }));
    ASSERT_TRUE(tapTab(2, [&] { return board->selected(); }));
    EXPECT_EQ(currentPage()->findChild<PracticeBatchLeaderboardState *>(QStringLiteral("practiceBatchLeaderboardState")), board)
        << "the tab is kept, not built again";
    EXPECT_EQ(service.requestsTo(boardPath).size(), 2);

    // The white banner gives dark buttons, in one pane and in two.
    auto *page = currentPage()->findChild<PracticeBatchDetailState *>();
    ASSERT_NE(page, nullptr);
    const QColor black(0, 0, 0, 0xDD);
    ASSERT_TRUE(waitUntil([&] { return page->backTone() == black && page->actionTone() == black; }));
    for (const int width : {899, 900, 1300}) {
        view->resize(width, 860);
        ASSERT_TRUE(waitUntil([&] { return page->twoPane() == (width >= 900); }));
        EXPECT_TRUE(waitUntil([&] { return page->backTone() == black; })) << width;
    }
    view->resize(480, 820);
    EXPECT_NE(find(QStringLiteral("practiceBatchRate"), nullptr, 8000), nullptr) << "the plan can be rated from its page";
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("08_white_banner"), {899, 900, 1300});
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));

    // The dark banner keeps white buttons.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBatchCardHeader_plan-quant-revision")),
                         [] { return PracticeBatchViewModel::getInstance().openId() == "plan-quant-revision"; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBatchOpen_plan-quant-revision"), nullptr, 8000), on("PracticeBatchDetailRoute")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
    page = currentPage()->findChild<PracticeBatchDetailState *>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(find(QStringLiteral("practiceBatchBanner")), nullptr);
    grabThemes(QStringLiteral("practice_batch"), QStringLiteral("09_dark_banner"), {899, 900, 1300});
    EXPECT_EQ(page->backTone(), QColor(Qt::white));
    EXPECT_EQ(page->actionTone(), QColor(Qt::white));
    // Scrolling the one-pane page collapses its banner into the bar.
    QQuickItem *flick = find(QStringLiteral("practiceBatchDetailFlick"));
    ASSERT_NE(flick, nullptr);
    flick->setProperty("contentY", view->width() * 9.0 / 16 + 41);
    EXPECT_TRUE(page->collapsed());
    EXPECT_TRUE(page->titleShown());
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
}

// On a slow line the plans' banners are still coming: their rings turn while
// the list is in sight and stand still (the window draws nothing) while a
// page covers it; the covered cards keep their plans, so the pictures are
// not asked again on the way back.
TEST_F(PracticeBatchRoad, ARingOfAPictureStillComingTurnsOnlyWhileTheListIsInSight)
{
    // Shared with the service's threads, which may outlive this test's body.
    const auto released = std::make_shared<std::atomic<bool>>(false);
    service.on("GET", QStringLiteral("/files/held-*"), [released](const fake_api::RecordedRequest &) {
        QElapsedTimer held;
        held.start();
        while (!*released && held.elapsed() < 20000) QThread::msleep(10);
        return fake_api::Reply::status(404);
    });
    service.on("POST", listPath, [this](const fake_api::RecordedRequest &) {
        QJsonObject answer = sample("get-practice-batch-list-v5.POST.json");
        QJsonArray plans = answer.value("data").toArray();
        for (int i = 0; i < plans.size(); ++i) {
            QJsonObject plan = plans.at(i).toObject();
            plan.insert("image", service.baseUrl() + QStringLiteral("/files/held-%1.png").arg(i));
            plans.replace(i, plan);
        }
        answer.insert("data", plans);
        return fake_api::Reply::json(answer);
    });
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ThemeSettings::instance().setReduceMotion(false);
    ASSERT_TRUE(appRouter().push(PracticeBatchListRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
    ASSERT_NE(find(QStringLiteral("loading"), nullptr, 8000), nullptr) << "no banner is waiting for its picture";
    EXPECT_GT(framesAtRest(), 0) << "the ring in sight stood still";

    ASSERT_TRUE(appRouter().push(WatchHistoryRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("WatchHistoryRoute")));
    EXPECT_EQ(framesAtRest(), 0) << "the covered list kept the window drawing";

    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
    EXPECT_GT(framesAtRest(), 0) << "the ring did not turn again once the list was back";
    EXPECT_EQ(service.requestsTo(QStringLiteral("/files/held-0.png")).size(), 1) << "the picture was asked again";
    *released = true;
}

// A hundred times the sample's answers: a board of 1200 students makes the
// rows in the page's window, not all of them, and the rows further down
// are made as the page scrolls to them; a daily test sent with 100 tags
// keeps a card of a line or two.
TEST_F(PracticeBatchRoad, LongAnswersMakeOnlyWhatTheWindowShows)
{
    const QString boardPath = QStringLiteral("/api/product-leaderboard/study-plan/plan-ssc-cgl-60");
    service.on("GET", boardPath, [this](const fake_api::RecordedRequest &request) {
        QJsonObject answer = sample("product-leaderboard/study-plan/plan-ssc-cgl-60.json");
        QJsonObject data = answer.value("data").toObject();
        QJsonArray entries;
        // Everyone on the first page; none after it.
        const bool first = request.query.queryItemValue(QStringLiteral("page")).toInt() <= 1;
        for (int rank = 1; first && rank <= 1200; ++rank)
            entries.append(QJsonObject{{"rank", rank}, {"userId", QStringLiteral("u-%1").arg(rank)},
                                       {"name", QStringLiteral("Student %1").arg(rank)}, {"profilePic", ""},
                                       {"obtained", 60 - rank / 30.0}, {"totalMarks", 60}, {"testsTaken", 3}});
        data.insert("entries", entries);
        data.insert("limit", 1200);
        answer.insert("data", data);
        return fake_api::Reply::json(answer);
    });
    ASSERT_NO_FATAL_FAILURE(openFirstPlan());
    ASSERT_TRUE(tapTab(2, [&] { return find(QStringLiteral("practiceBatchLeaderboard"), nullptr, 100); }));
    auto *board = currentPage()->findChild<PracticeBatchLeaderboardState *>(QStringLiteral("practiceBatchLeaderboardState"));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !board->loading() && board->entries().size() == 1200; }));
    const auto rowsMade = [&] {
        QList<QQuickItem *> made;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("zvLeaderboardRow")) made << item;
            const QList<QQuickItem *> children = item->childItems();
            for (QQuickItem *child : children) walk(child);
        };
        walk(currentPage());
        return made;
    };
    ASSERT_TRUE(waitUntil([&] { return !rowsMade().isEmpty(); }));
    EXPECT_LT(rowsMade().size(), 80) << "only the rows near the window are made";
    const auto rowOfRank = [&](const QString &rank) -> QQuickItem * {
        for (QQuickItem *row : rowsMade())
            if (row->property("entry").toMap().value("rank").toString() == rank) return row;
        return nullptr;
    };
    // The last rows come as the page reaches them, in their place: below
    // the rows above, all of one height.
    QQuickItem *flick = find(QStringLiteral("practiceBatchDetailFlick"));
    ASSERT_NE(flick, nullptr);
    QQuickItem *rows = find(QStringLiteral("zvLeaderboardRows"));
    ASSERT_NE(rows, nullptr);
    const double rowHeight = rows->property("rowHeight").toDouble();
    ASSERT_GT(rowHeight, 40);
    EXPECT_DOUBLE_EQ(rows->height(), rowHeight * 1197) << "the board stands as tall as all its rows";
    const QString lastRank = board->entries().last().toMap().value("rank").toString();
    const auto inWindow = [&](QQuickItem *row) {
        const double top = row->mapToItem(flick, QPointF(0, 0)).y();
        return top >= 0 && top + row->height() <= flick->height();
    };
    QQuickItem *last = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        flick->setProperty("contentY", std::max(0.0, flick->property("contentHeight").toDouble() - flick->height()));
        return (last = rowOfRank(lastRank)) && inWindow(last);
    })) << "the last row is made once the page is at its end";
    EXPECT_NEAR(last->mapToItem(rows, QPointF(0, 0)).y(), rowHeight * 1196, 0.5);
    EXPECT_LT(rowsMade().size(), 80);
    // The first row stays as the view's current one; the rest above go.
    EXPECT_EQ(rowOfRank(board->entries().at(4).toMap().value("rank").toString()), nullptr) << "the rows left behind go";
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListRoute")));
    appRouter().pop();

    // The daily tests' list, one series sent with 100 tags.
    const QString dailyPath = QStringLiteral("/api/daily-mock/list");
    service.on("POST", dailyPath, [this](const fake_api::RecordedRequest &) {
        QJsonObject answer = sample("daily-mock/list.POST.json");
        QJsonArray series = answer.value("data").toArray();
        QJsonObject first = series.first().toObject();
        QJsonArray tags;
        for (int t = 0; t < 100; ++t) tags.append(QJsonObject{{"text", QStringLiteral("Tag %1").arg(t)}, {"text_color", "#1E9E5A"}});
        first.insert("practice_batch_tags", tags);
        series.replace(0, first);
        answer.insert("data", series);
        return fake_api::Reply::json(answer);
    });
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(openSection(2));
    QQuickItem *tile = find(QStringLiteral("tileDayWise"), nullptr, 8000);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tapUntil(tile, on("PracticeBatchListScreen")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeBatchListScreen")));
    QQuickItem *card = find(QStringLiteral("dailyMockCard_daily-ssc-cgl"), nullptr, 8000);
    ASSERT_NE(card, nullptr);
    QQuickItem *tags = find(QStringLiteral("dailyMockTags"), card);
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(card->property("card").toMap().value("tags").toStringList().size(), 100);
    EXPECT_EQ(tags->childItems().size(), practice_batch_rules::kShownTagsAtMost + 1) << "the shown tags and their repeater";
    EXPECT_LT(card->height(), 260) << "the card keeps its size";
    // The card is still one stop of Tab, and Enter opens the series.
    card->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(arrive(QStringLiteral("PracticeBatchDetailRoute")));
}

} // namespace practice_batch_road_test

namespace practice_batch_road_test {

// Fifty times the sample's leaderboard in one answer: the tab makes only the
// rows in the page's window, and the last as the page scrolls to its end.
TEST_F(PracticeBatchRoad, AFiftyTimesLeaderboardMakesOnlyTheRowsInSight)
{
    const int count = 600;
    serveBoardOf(count, QStringLiteral("u-many-%1"), QStringLiteral("Student %1"));
    ASSERT_NO_FATAL_FAILURE(openFirstPlan());
    ASSERT_TRUE(tapTab(2, [&] { return find(QStringLiteral("practiceBatchLeaderboard"), nullptr, 100); }));
    auto *board = currentPage()->findChild<PracticeBatchLeaderboardState *>(QStringLiteral("practiceBatchLeaderboardState"));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !board->loading() && board->entries().size() >= count; }));
    QQuickItem *flick = find(QStringLiteral("practiceBatchDetailFlick"));
    ASSERT_NE(flick, nullptr);
    const auto rows = [&] {
        QList<QQuickItem *> out;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("zvLeaderboardRow")) out << item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(flick);
        return out;
    };
    const auto named = [&](const QString &name) -> QQuickItem * {
        for (QQuickItem *row : rows())
            if (row->property("entry").toMap().value("name").toString() == name) return row;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return !rows().isEmpty(); }));
    EXPECT_LT(rows().size(), 80) << "every entry got its row, seen or not";
    const QString last = QStringLiteral("Student %1").arg(count - 1);
    EXPECT_EQ(named(last), nullptr) << "not made while out of sight";
    QQuickItem *lastRow = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        flick->setProperty("contentY", std::max(0.0, flick->property("contentHeight").toDouble() - flick->height()));
        if (!(lastRow = named(last))) return false;
        const QRectF inView = lastRow->mapRectToItem(flick, QRectF(0, 0, lastRow->width(), lastRow->height()));
        return inView.top() >= 0 && inView.bottom() <= flick->height();
    }));
    EXPECT_LT(rows().size(), 80);
}

} // namespace practice_batch_road_test

namespace practice_batch_road_test {

// A hundred times the sample's leaderboard in one answer: the tab comes up
// in the time a screenful takes, its rows made from the answer once, not
// again at each row the board reads.
TEST_F(PracticeBatchRoad, AHundredTimesLeaderboardComesUpAtOnce)
{
    const int count = 1200;
    serveBoardOf(count, QStringLiteral("u-hundred-%1"), QStringLiteral("<b>Student</b> %1"));
    ASSERT_NO_FATAL_FAILURE(openFirstPlan());
    ASSERT_TRUE(tapTab(2, [&] { return find(QStringLiteral("practiceBatchLeaderboard"), nullptr, 100); }));
    auto *board = currentPage()->findChild<PracticeBatchLeaderboardState *>(QStringLiteral("practiceBatchLeaderboardState"));
    ASSERT_NE(board, nullptr);
    QQuickItem *flick = find(QStringLiteral("practiceBatchDetailFlick"));
    ASSERT_NE(flick, nullptr);
    const auto firstRow = [&]() -> QQuickItem * {
        QQuickItem *found = nullptr;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (found) return;
            if (item->objectName() == QLatin1String("zvLeaderboardRow") && item->isVisible()) found = item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(flick);
        return found;
    };
    // The default wait: a board that costs more than a screenful misses it.
    ASSERT_TRUE(waitUntil([&] { return !board->loading() && board->entries().size() == count && firstRow(); }))
        << "the board did not come up with its rows";
    // The board reads the list once at each row it touches: each read hands
    // the rows made at the change, not rows made afresh.
    const QVariantList once = board->entries();
    const QVariantList again = board->entries();
    EXPECT_EQ(once.constData(), again.constData()) << "the rows are made again at each read";
    // The fourth place leads the rows, its name as the service wrote it.
    EXPECT_EQ(firstRow()->property("entry").toMap().value("name").toString(), QStringLiteral("<b>Student</b> 3"));
}

} // namespace practice_batch_road_test

namespace practice_batch_road_test {

// With large text the rows are taller than at the usual size: one jump to
// the page's end, as the End key makes, brings the last row into sight, as
// the rows not made yet stand at the height the made ones take.
TEST_F(PracticeBatchRoad, WithLargeTextOneJumpToTheEndShowsTheLastRow)
{
    ThemeSettings::instance().setDeviceTextScale(2.5);
    const auto normal = qScopeGuard([] { ThemeSettings::instance().setDeviceTextScale(1); });
    const int count = 400;
    serveBoardOf(count, QStringLiteral("u-large-%1"), QStringLiteral("Student %1"));
    ASSERT_NO_FATAL_FAILURE(openFirstPlan());
    ASSERT_TRUE(tapTab(2, [&] { return find(QStringLiteral("practiceBatchLeaderboard"), nullptr, 100); }));
    auto *board = currentPage()->findChild<PracticeBatchLeaderboardState *>(QStringLiteral("practiceBatchLeaderboardState"));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !board->loading() && board->entries().size() == count; }));
    QQuickItem *flick = find(QStringLiteral("practiceBatchDetailFlick"));
    ASSERT_NE(flick, nullptr);
    const auto named = [&](const QString &name) -> QQuickItem * {
        QQuickItem *found = nullptr;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (found) return;
            if (item->objectName() == QLatin1String("zvLeaderboardRow") && item->property("entry").toMap().value("name") == name)
                found = item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(flick);
        return found;
    };
    ASSERT_TRUE(waitUntil([&] { return named(QStringLiteral("Student 3")) != nullptr; }));
    ASSERT_TRUE(nextFrame());
    flick->setProperty("contentY", std::max(0.0, flick->property("contentHeight").toDouble() - flick->height()));
    const QString last = QStringLiteral("Student %1").arg(count - 1);
    QQuickItem *lastRow = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        if (!(lastRow = named(last))) return false;
        const QRectF inView = lastRow->mapRectToItem(flick, QRectF(0, 0, lastRow->width(), lastRow->height()));
        return inView.top() >= 0 && inView.bottom() <= flick->height() + 0.5;
    })) << "the end the page promised was not the list's";
}

} // namespace practice_batch_road_test

namespace practice_batch_road_test {

// The overview's links are stops of the keyboard after the tabs: Tab walks
// them in order, each ringed where it is drawn, Shift+Tab walks them back,
// and Enter opens one through the program's launcher. The links to a
// script and a file are words only.
TEST_F(PracticeBatchRoad, TheOverviewsLinksAreReachedAndOpenedByKeyboard)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    const auto restore = qScopeGuard([previous] { LinkLauncher::setInstance(previous); });
    hostileOverview = true;
    ASSERT_NO_FATAL_FAILURE(openFirstPlan());
    ASSERT_TRUE(tapTab(0, [&] { return find(QStringLiteral("practiceBatchOverview"), nullptr, 100); }));
    QQuickItem *text = find(QStringLiteral("practiceBatchOverview"));
    ASSERT_NE(text, nullptr);
    const QStringList addresses{"https://zolvani.com/exams/ssc-cgl", "https://zolvani.com/exams/ssc-cgl/syllabus"};
    ASSERT_TRUE(waitUntil([&] { return rich_text_keys::addressesOf(text) == addresses; }))
        << rich_text_keys::addressesOf(text).join(' ').toStdString();

    tabButton(0)->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rich_text_keys::tabTo(view.get(), text, false, 12));
    ASSERT_NO_FATAL_FAILURE(rich_text_keys::walkLinks(view.get(), text, addresses));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(rich_text_keys::onLink(view.get(), text, addresses.last()));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 1; }));
    EXPECT_EQ(launcher.launched.first(), addresses.last());
    for (const QString &asked : launcher.asked + launcher.launched)
        EXPECT_FALSE(asked.startsWith("javascript") || asked.startsWith("file")) << asked.toStdString();
}

} // namespace practice_batch_road_test
