// The library's list sheets against the loopback service: month groups
// and statistics of the quizzes, the video search that waits for a pause
// in typing and sends only what names a date or a month, and a further page
// that failed, asked again from the sheet itself.
#include "../design/qml_support.h"
#include "network/network_fixture.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"
#include "screens/current_affairs/ca_list_sheet_state.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <atomic>

namespace ca_list_sheet_test {

using Reply = fake_api::Reply;

// Gives each test a screen for its sheets to read from. The screen finds no latest day, so the
// requests a test counts are those of the sheet.
class CaListSheetTest : public network_test::NetworkTest {
protected:
    std::unique_ptr<CurrentAffairsScreenState> screen;
    // Used only by the test that hands it to its sheet; the other sheets run on real time.
    ManualClock clock;
    void SetUp() override
    {
        NetworkTest::SetUp();
        SharedPreferenceManager().setString(app_language::preferenceKey, std::nullopt);
        service.on("GET", "/api/current-affairs/days/latest", Reply::status(404));
        screen = std::make_unique<CurrentAffairsScreenState>();
        screen->componentComplete();
    }
    void TearDown() override
    {
        // The screen goes before the caches are cleared and the service ends, so nothing is left
        // that could fill or ask them.
        screen.reset();
        for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
        NetworkTest::TearDown();
    }
};

TEST_F(CaListSheetTest, QuizzesUnderTheirMonthsWithStatistics)
{
    // One day's entry of the library; the tests vary only the date and whether the quiz was
    // attempted.
    const auto quiz = [](const char *date, bool attempted) {
        return QJsonObject{{"date", date}, {"quiz", QJsonObject{{"seriesId", "q"}, {"questionCount", 10}, {"isAttempted", attempted}}}};
    };
    // The quizzes run across a month's end, newest first, to make two groups. The statistics claim
    // 12 attempted out of 10, an odd answer the sheet must still show sensibly.
    service.on("GET", "/api/current-affairs/quizzes",
               Reply::json(QJsonObject{{"data", QJsonObject{{"items", QJsonArray{quiz("2025-09-03", true), quiz("2025-09-01", false), quiz("2025-08-30", false)}},
                                                           {"stats", QJsonObject{{"count", 10}, {"attempted", 12}}}}}}));
    CaListSheetState sheet;
    sheet.setProperty("screen", QVariant::fromValue(screen.get()));
    sheet.setKind(QStringLiteral("quizzes"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.loading(); }, 20000));
    // Flattens the rows into text so that one comparison covers order, headers and grouping. A
    // header carries the number of its quizzes, and " |" marks the last row of a month: in August
    // the only row is also the last.
    QStringList shape;
    for (const QVariant &r : sheet.rows()) {
        const QVariantMap m = r.toMap();
        shape << (m.value("type") == "header" ? m.value("title").toString() + " (" + m.value("count").toString() + ")"
                                              : m.value("subtitle").toString() + (m.value("last").toBool() ? " |" : ""));
    }
    EXPECT_EQ(shape, QStringList({"SEPTEMBER 2025 (2)", "Attempted", "10 questions · not attempted |", "AUGUST 2025 (1)",
                                  "10 questions · not attempted |"}));
    // Only the attempted quiz offers its attempt's PDF, in the reading language.
    QStringList pdfs;
    for (const QVariant &r : sheet.rows())
        if (r.toMap().value("type") == "row")
            pdfs << r.toMap().value("pdfTestId").toString() + "/" + r.toMap().value("pdfLanguage").toString();
    EXPECT_EQ(pdfs, QStringList({"q/en", "/en", "/en"}));
    const QVariantList stats = sheet.stats();
    EXPECT_EQ(stats[0].toMap().value("value"), "12");
    // The attempted number is shown as it came, while the value beside it stays at 0 and does not
    // go negative. The third has nothing to draw on in this answer and shows a dash.
    EXPECT_EQ(stats[1].toMap().value("value"), "0");
    EXPECT_EQ(stats[2].toMap().value("value"), "—");
}

TEST_F(CaListSheetTest, TheVideoSearchWaitsAndSendsOnlyDatesAndMonths)
{
    service.on("GET", "/api/current-affairs/videos",
               Reply::json(QJsonObject{{"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"date", "2025-09-15"}, {"video", QJsonObject{{"url", "v"}}}}}},
                                                           {"total", 1}}}}));
    CaListSheetState sheet;
    // The pause in typing is measured on this clock, so the test decides when it is over.
    sheet.setClock(&clock);
    sheet.setProperty("screen", QVariant::fromValue(screen.get()));
    sheet.setKind(QStringLiteral("videos"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.loading(); }, 20000));
    EXPECT_EQ(sheet.countLine(), "1 video");
    // Counts the requests so far; opening the sheet accounts for the first, and the steps below
    // are measured from there.
    const auto asked = [&] { return service.requestsTo("/api/current-affairs/videos").size(); };
    ASSERT_EQ(asked(), 1);

    // Typed key by key: one request, after the pause.
    for (const char *text : {"1", "15", "15 ", "15 s", "15 se", "15 sep"}) {
        sheet.search(QString::fromLatin1(text));
        // Each key comes 100 ms after the one before, too soon for the pause to pass, so none of
        // the half-typed texts is sent.
        clock.advance(100);
    }
    EXPECT_EQ(asked(), 1);
    // Together with the 100 ms after the last key this makes 400 ms of quiet, enough for the one
    // request.
    clock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() == 2 && !sheet.loading(); }, 20000));
    EXPECT_FALSE(service.requestsTo("/api/current-affairs/videos").last().query.queryItemValue("date").isEmpty());

    // This text names neither a date nor a month. The sheet says so and empties its rows at once,
    // without loading anything.
    sheet.search(QStringLiteral("someday"));
    clock.advance(400);
    EXPECT_TRUE(sheet.invalid());
    EXPECT_EQ(sheet.countLine(), "Search by a date or a month");
    EXPECT_TRUE(sheet.rows().isEmpty());
    EXPECT_FALSE(sheet.loading());
    // Any request the text had caused would have arrived by now, so the unchanged count means that
    // none was sent.
    ASSERT_TRUE(test_env::networkAtRest());
    EXPECT_EQ(asked(), 2);

    // Clearing the search lifts the notice and asks for the full list again, this time without a
    // date.
    sheet.search(QString());
    clock.advance(400);
    EXPECT_FALSE(sheet.invalid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() == 3; }, 20000));
    EXPECT_TRUE(service.requestsTo("/api/current-affairs/videos").last().query.queryItemValue("date").isEmpty());
}

TEST_F(CaListSheetTest, AFailedFurtherPageIsAskedAgainFromTheSheet)
{
    // Builds one page of videos. The total stays 6 on both pages, while the last argument tells
    // the list whether to ask further.
    const auto page = [](std::initializer_list<int> days, bool more) {
        QJsonArray items;
        for (int day : days)
            items << QJsonObject{{"date", QStringLiteral("2025-09-%1").arg(day, 2, 10, QLatin1Char('0'))},
                                 {"video", QJsonObject{{"url", "v"}}}};
        return Reply::json(QJsonObject{{"data", QJsonObject{{"items", items}, {"total", 6}, {"hasMore", more}}}});
    };
    // Holds back the answer to the retry until open() is called, so the test can see the request
    // arrive before any new row does.
    fake_api::HeldReplies retried;
    auto heldSecond = retried(page({27, 26, 25}, false), page({27, 26, 25}, false));
    // Shared and atomic because the handler raises it while the test reads it, whichever thread
    // serves the request.
    auto secondPages = std::make_shared<std::atomic<int>>(0);
    service.on("GET", "/api/current-affairs/videos", [&, heldSecond, secondPages](const fake_api::RecordedRequest &r) {
        // Whatever does not name page 2 gets the first page, so a request without a page number
        // works too.
        if (r.query.queryItemValue("page") != "2") return page({30, 29, 28}, true);
        // The first ask of page 2 fails; the retry waits for the test.
        if (secondPages->fetch_add(1) == 0) return Reply::status(500);
        return heldSecond(r);
    });
    // Uses the real sheet in a window, not just its state: the retry button, the key press and the
    // focus exist only there.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        CaListSheet { kind: "videos" })");
    ASSERT_TRUE(w.root);
    w.root->setProperty("screen", QVariant::fromValue(screen.get()));
    QQuickItem *retry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The button is looked up afresh at each try, since the footer may not exist yet or may be
        // made anew while the list is laid out.
        QQuickItem *footer = w.items(QStringLiteral("caListMore")).value(0);
        retry = footer ? findItems(footer, QStringLiteral("zvLoadErrorRetry")).value(0) : nullptr;
        return retry && retry->isVisible();
    }, 20000)) << "the failed page offers a retry";
    // Rows count from 0, so this is the third and last row of the first page.
    EXPECT_TRUE(w.items(QStringLiteral("caListRow2")).value(0)) << "the rows shown stay";
    // The list asks only when laid out again: a few frames, and what it
    // asked has been answered.
    qml_scene::settle();
    ASSERT_TRUE(test_env::networkAtRest());
    EXPECT_EQ(*secondPages, 1) << "scrolling alone does not ask again";

    // Focus comes as if by the Tab key and Return presses the button, so the retry is worked by
    // keyboard from start to end.
    retry->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return retried.calls() == 1; }, 20000));
    retried.open();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *focused = w.window->activeFocusItem();
        // Page one filled rows 0 to 2, so row 3 is 27 September, the first video of the page that
        // was asked again.
        return focused && focused->objectName() == QStringLiteral("caListRow3");
    }, 20000)) << "the student tabbing down the list goes on at the first new row, not "
              << [&] { std::string chain; for (QQuickItem *i = w.window->activeFocusItem(); i; i = i->parentItem()) chain += std::string(i->metaObject()->className()) + "/" + i->objectName().toStdString() + " < "; return chain; }()
              << " with " << w.items(QStringLiteral("caListRows")).value(0)->property("count").toInt() << " rows";
    EXPECT_FALSE(retry->isVisible());
}

// A hundred times the sample's quizzes: the sheet's rows are made once per
// answer, each read handing the same list, and made again from the next.
TEST_F(CaListSheetTest, TheRowsAreMadeOncePerChange)
{
    // Shared with the handler so that the test can change how many quizzes the next answer holds.
    auto served = std::make_shared<std::atomic<int>>(300);
    service.on("GET", "/api/current-affairs/quizzes", [served](const fake_api::RecordedRequest &) {
        QJsonArray items;
        const QDate first(2025, 9, 30);
        // One quiz a day, going back from 30 September 2025: 300 of them reach 5 December 2024 and
        // so fall under ten months.
        for (int i = 0; i < served->load(); ++i)
            items.append(QJsonObject{{"date", first.addDays(-i).toString(Qt::ISODate)},
                                     {"quiz", QJsonObject{{"seriesId", QStringLiteral("q%1").arg(i)}, {"questionCount", 10}}}});
        return Reply::json(QJsonObject{{"data", QJsonObject{{"items", items}, {"hasMore", false}}}});
    });
    CaListSheetState sheet;
    sheet.setProperty("screen", QVariant::fromValue(screen.get()));
    sheet.setKind(QStringLiteral("quizzes"));
    // Counts quizzes only, as the month headers are rows too: 300 quizzes come with ten headers,
    // 310 rows in all.
    const auto quizRows = [&] {
        int n = 0;
        for (const QVariant &r : sheet.rows()) n += r.toMap().value("type") == "row";
        return n;
    };
    // Not loading is no proof that the answer has come, so the count is awaited with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.loading() && quizRows() == 300; }, 20000));
    // Copies of a QVariantList share their data until one is changed, so equal addresses mean the
    // same list was handed out. Keeping this copy alive also stops a newly made list from landing
    // at the old address by chance.
    const QVariantList rows = sheet.rows();
    EXPECT_EQ(sheet.rows().constData(), rows.constData()) << "the rows are made again at each read";
    served->store(301);
    // The kept rows must give way to the new answer: 301 quizzes appear only if the list is made
    // again.
    sheet.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.loading() && quizRows() == 301; }, 20000)) << "the rows follow the answer";
}

} // namespace ca_list_sheet_test
