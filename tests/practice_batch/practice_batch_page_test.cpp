// A study plan's page: the overview's description rewriting, and the
// leaderboard against the loopback service: students listed once across
// pages, the own row, a stale answer dropped, the footer, and the reload
// after a submission only while the tab is shown.
#include "design/qml_support.h"
#include "network/network_fixture.h"
#include "screens/practice_batch/practice_batch_detail_state.h"
#include "screens/practice_batch/practice_batch_leaderboard_state.h"
#include "screens/practice_batch/practice_batch_rules.h"
#include "support/asked_so_far.h"
#include "support/held_replies.h"
#include "support/paged_list_waits.h"
#include "view_model/product_leaderboard_view_model.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QTest>

namespace practice_batch_page_test {

using fake_api::Reply;

// Handed to overviewHtml as the place uploaded pictures come from. In the cases below a picture
// whose address begins with it stays, and one from another host is taken out whole.
const QString prefix = QStringLiteral("https://api.example/admin/assets/uploads");

// The expected text is the rewritten document, not the input with bits cut out: styles come back
// as "name: value" without a last semicolon, and a table gains its tbody. The style block at the
// end comes only with a table. A table 650 px wide becomes 270, one of 180 stays, and "650px;"
// stays too, as the semicolon after the width keeps it from the rule.
TEST(PracticeBatchOverview, TheDescriptionIsRewrittenOnlyAroundTables)
{
    // The prefix is joined in by +, which leaves %1 as the one place for arg() to fill with the
    // width. In a table, 400 comes out as 200 by 120, while 150 keeps its width and its height of
    // 300.
    const QString picture = QStringLiteral("<img src=\"") + prefix + QStringLiteral("/a.png\" style=\"height:300px; width:%1px\" />");
    const struct {
        const char *why;
        QString in;
        QString out;
    } cases[] = {
        {"no table: percent sizes go, the rest stays",
         "<p style=\"width:50%\"><span style=\"font-size:14px\">a'''b</span></p>",
         "<p><span style=\"font-size: 14px\">a'''b</span></p>"},
        {"a wide table becomes 270 px",
         "<table style=\"width:650px\"><tbody><tr><td>x</td></tr></tbody></table>",
         "<table style=\"width: 270px\"><tbody><tr><td>x</td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"a narrow table keeps its width",
         "<table style=\"width:180px\"><tbody><tr><td>x</td></tr></tbody></table>",
         "<table style=\"width: 180px\"><tbody><tr><td>x</td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"a width followed by a semicolon stays",
         "<table style=\"width:650px;\"><tbody><tr><td>x</td></tr></tbody></table>",
         "<table style=\"width: 650px\"><tbody><tr><td>x</td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"a large uploaded picture in a table is shrunk",
         "<table><tr><td>" + picture.arg(400) + "</td></tr></table>",
         "<table><tbody><tr><td><img src=\"" + prefix + "/a.png\" style=\"height: 120px; width: 200px\"></td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"a small uploaded picture keeps its size",
         "<table><tr><td>" + picture.arg(150) + "</td></tr></table>",
         "<table><tbody><tr><td><img src=\"" + prefix + "/a.png\" style=\"height: 300px; width: 150px\"></td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"spans and apostrophes around a table",
         "<table><tr><td><span style=\"font-size:12.0pt\">a'''b</span></td></tr></table>",
         "<table><tbody><tr><td><span style=\"font-size: 11px\">ab</span></td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"a picture from another host goes, in a table or not",
         "<p>a<img src=\"http://127.0.0.1:9/a.png\"></p><table><tr><td><img src=\"https://evil.example/a.png\">x</td></tr></table>",
         "<p>a</p><table><tbody><tr><td>x</td></tr></tbody></table>"
         "<style> p {font-size: 12px;} td {font-size: 11px;} </style>"},
        {"scripts and handlers go", "<p onclick=\"x()\">a<script>alert(1)</script></p>", "<p>a</p>"},
    };
    // Compared as std::string so that a mismatch prints as readable HTML.
    for (const auto &c : cases)
        EXPECT_EQ(practice_batch_rules::overviewHtml(c.in, prefix).toStdString(), c.out.toStdString()) << c.why;
}

TEST(PracticeBatchOverview, LeaderboardNumbersAndCounts)
{
    EXPECT_EQ(practice_batch_rules::leaderboardNumber(45.0), "45");
    EXPECT_EQ(practice_batch_rules::leaderboardNumber(45.5), "45.5");
    EXPECT_EQ(practice_batch_rules::studentsText(1), "1 student");
    // Indian grouping: the last three digits, then pairs, so 123456 reads 1,23,456.
    EXPECT_EQ(practice_batch_rules::studentsText(123456), "1,23,456 students");
}

// One student as the service sends it. A null userId leaves the key out altogether, which is how
// the tests make a student without an id; an empty string that is not null would still be sent.
QJsonObject row(qint64 rank, const QString &userId, double obtained = 40)
{
    QJsonObject r{{"rank", rank}, {"name", "S" + QString::number(rank)}, {"obtained", obtained}, {"totalMarks", 60}, {"testsTaken", 1}};
    if (!userId.isNull()) r.insert("userId", userId);
    return r;
}

// The service's envelope, with its own state inside the body. "me" is left out unless given, so a
// test can send a page that says nothing of the own row. The total is free of the number of
// entries, and its default of 50 is what the reload test checks for at its end.
Reply page(const QJsonArray &entries, bool hasMore, qint64 total = 50, std::optional<QJsonObject> me = std::nullopt)
{
    QJsonObject data{{"entries", entries}, {"hasMore", hasMore}, {"total", total}};
    if (me) data.insert("me", *me);
    return Reply::json(QJsonObject{{"state", 200}, {"data", data}});
}

class Leaderboard : public network_test::NetworkTest {
protected:
    const QString path = QStringLiteral("/api/product-leaderboard/study-plan/p1");
    // The id has to match the end of the path above, where the tests put their answers. Each test
    // gets a fixture of its own, so the list starts empty.
    std::unique_ptr<ProductLeaderboardViewModel> vm = std::make_unique<ProductLeaderboardViewModel>("p1", false);
};

TEST_F(Leaderboard, StudentsAreListedOnceAcrossPagesAndTheOwnRowIsKept)
{
    QJsonArray first, second;
    for (int i = 1; i <= 20; ++i) first << row(i, QString("u%1").arg(i));
    second << row(20, "u20") << row(21, QString()) << row(21, QString()) << row(22, "u22") << row(22, "u22");
    // The own row comes with the first page only, and the third page has no rows yet still claims
    // that more follow.
    service.onSequence("GET", path, {page(first, true, 50, row(7, "u7")), page(second, true), page({}, true)});
    test_env::reloadSettled(*vm);
    ASSERT_EQ(vm->entries().size(), 20);
    EXPECT_EQ(service.requestsTo(path).first().query.queryItemValue("limit"), "20");
    // The ask carries u-1 while the answer's own row is u7, so me() below can only come from the
    // answer.
    EXPECT_EQ(service.requestsTo(path).first().query.queryItemValue("userId"), "u-1");
    // Five rows arrive and three are added: 20 + two without an id + one u22 = 23.
    test_env::fetchMoreSettled(*vm);
    // u20 again and u22 twice show once; the two rows without an id both stay.
    ASSERT_EQ(vm->entries().size(), 23);
    ASSERT_TRUE(vm->me());
    EXPECT_EQ(*vm->me()->userId, "u7") << "a later page without the own row keeps it";
    test_env::fetchMoreSettled(*vm);
    EXPECT_FALSE(vm->hasMore()) << "a page without rows ends the paging";
    // This call must send nothing: the paging has ended, so the count of requests stays at three.
    test_env::fetchMoreSettled(*vm);
    EXPECT_EQ(service.requestsTo(path).size(), 3);
}

// An id on the own row decides alone: with "a" at rank 3, a row "a" at rank 9 matches and a row
// "b" at rank 3 does not. Only an own row without an id is compared by rank, and there rank 0
// counts as no rank.
TEST_F(Leaderboard, TheOwnRowMatchesByIdElseByRank)
{
    const struct {
        const char *why;
        QJsonObject me, row;
        bool matches;
    } cases[] = {
        {"same id", row(3, "a"), row(9, "a"), true},
        {"other ids, same rank", row(3, "a"), row(3, "b"), false},
        {"no id: same rank", row(3, QString()), row(3, "b"), true},
        {"no id: other rank", row(3, QString()), row(4, "b"), false},
        {"rank 0 matches nobody", row(0, QString()), row(0, QString()), false},
    };
    for (const auto &c : cases) {
        service.on("GET", path, page({}, false, 1, c.me));
        // A new model for each case, so that no own row is carried over from the case before.
        vm = std::make_unique<ProductLeaderboardViewModel>("p1", false);
        test_env::reloadSettled(*vm);
        EXPECT_EQ(vm->isMe(ProductLeaderboardEntry::fromJson(c.row)), c.matches) << c.why;
    }
}

// Three requests in a fixed order: the first page, a further page that is held back, and the
// reload that replaces it. The held answer is let go only after the reload is done, and must then
// change neither the rows, the own row nor the total.
TEST_F(Leaderboard, AReloadDropsTheAnswerOfTheFurtherPageItReplaced)
{
    QJsonArray first;
    for (int i = 1; i <= 20; ++i) first << row(i, QString("u%1").arg(i));
    service.on("GET", path, page(first, true));
    test_env::reloadSettled(*vm);
    fake_api::HeldReplies slow;
    // Replies are handed out by order of call: the further page gets the stale one, the reload the
    // good one.
    service.on("GET", path, slow(page({row(99, "stale")}, false, 999, row(99, "stale")), page(first, true)));
    vm->fetchMore(QModelIndex());
    // The further page has to reach the service before the reload starts, or the reload could be
    // the first call and take the stale answer itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    vm->reload();
    // The reload finishes while the first reply is still held, so the stale answer is sure to come
    // last.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 2 && !vm->loading(); }, 20000));
    slow.open();
    // Request 0 was the first load, 1 is the further page and the last is the reload. Both must be
    // answered before the checks, which would otherwise pass merely because the stale answer had
    // not been sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(path).last().answeredStatus != 0 && service.requestsTo(path).at(1).answeredStatus != 0; }, 20000));
    // The cancelled request ends on the client without a change.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    for (const ProductLeaderboardEntry &e : vm->entries()) EXPECT_NE(e.userId.value_or(QString()), "stale");
    EXPECT_EQ(vm->entries().size(), 20);
    // Nor does the own row or the count it brought.
    EXPECT_FALSE(vm->me());
    EXPECT_EQ(vm->total(), 50);
}

// The end is told only when nothing more follows and at least 20 rows are listed: 19 rows without
// more say nothing, and neither do 20 with more to come.
TEST_F(Leaderboard, TheFooterSaysThatsEveryoneOnlyUnderAFullList)
{
    const struct {
        int rows;
        bool hasMore;
        QString footer;
    } cases[] = {{19, false, ""}, {20, false, "end"}, {20, true, ""}};
    for (const auto &c : cases) {
        QJsonArray entries;
        for (int i = 1; i <= c.rows; ++i) entries << row(i, QString("u%1").arg(i));
        service.on("GET", path, page(entries, c.hasMore));
        PracticeBatchLeaderboardState state;
        PracticeBatchListItem item;
        // The same id as in the fixture's path, so the state's own view model asks where the
        // answers were put.
        item.practiceBatchId = "p1";
        state.setItem(QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(item)));
        test_env::reloadSettled(*state.viewModel());
        EXPECT_EQ(state.footer(), c.footer) << c.rows << " rows";
        EXPECT_EQ(state.entries().size(), c.rows);
    }
    // A failed first page is an error with its text, not an empty board.
    service.on("GET", path, Reply::json(QJsonObject{{"state", 500}, {"msg", "Leaderboard is resting"}}));
    // The failure lies in the body's state field, and its msg is the text the board has to show.
    PracticeBatchLeaderboardState state;
    PracticeBatchListItem item;
    item.practiceBatchId = "p1";
    state.setItem(QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(item)));
    test_env::reloadSettled(*state.viewModel());
    EXPECT_EQ(state.errorText(), "Leaderboard is resting");
}

// Under the board, in its own words: a further page that failed is tried
// again by the keyboard from its button, and a full board that has no more
// says that everyone is shown.
TEST_F(Leaderboard, TheBoardsFooterOffersTheRetryAndSaysWhenEveryoneIsShown)
{
    QJsonArray first, second;
    for (int i = 1; i <= 20; ++i) first << row(i, QString("u%1").arg(i));
    second << row(21, "u21");
    // Answers go by order of request: the first load, the further page that fails, then the retry
    // from the button.
    service.onSequence("GET", path, {page(first, true), Reply::status(500), page(second, false)});
    QmlWindow w("import Zolvani\nPracticeBatchLeaderboard { width: 400; selected: true }");
    ASSERT_TRUE(w.root);
    auto *board = w.find<PracticeBatchLeaderboardState>(QStringLiteral("practiceBatchLeaderboardState"));
    ASSERT_TRUE(board);
    PracticeBatchListItem item;
    item.practiceBatchId = "p1";
    w.root->setProperty("item", QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(item)));
    board->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->entries().size() == 20 && !board->loading(); }, 20000));
    // Gives the first visible item of that name, or null. Hidden ones are passed over, so null
    // also stands for a button that exists but is not shown.
    const auto shown = [&](const char *name) -> QQuickItem * {
        for (QQuickItem *shownItem : w.items(QString::fromLatin1(name)))
            if (shownItem->isVisible()) return shownItem;
        return nullptr;
    };
    // Tells the board that the page was scrolled, which makes it ask for the further page and meet
    // the 500.
    board->pageScrolled(1000, 1000);
    QQuickItem *retry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (retry = shown("practiceBatchLeaderboardMoreButton")) != nullptr; }, 20000));
    EXPECT_EQ(retry->property("text").toString(), "↻  Couldn't load more. Tap to retry");
    EXPECT_EQ(shown("zvMoreEnd"), nullptr);
    // Key events go to the item with active focus, so the button has to hold it before Return is
    // sent.
    retry->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    // Waits for the loading to end as well as for the row, since the footer's words depend on
    // both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->entries().size() == 21 && !board->viewModel()->loadingMore(); }, 20000));
    qml_scene::settle();
    QQuickItem *end = shown("zvMoreEnd");
    ASSERT_TRUE(end);
    // The whole list counts, not the last page: 20 rows and then 1 make 21, enough for the closing
    // words.
    EXPECT_EQ(end->property("text").toString(), "That's everyone");
    EXPECT_EQ(shown("practiceBatchLeaderboardMoreButton"), nullptr);
}

} // namespace practice_batch_page_test

namespace practice_batch_page_test {

TEST(PracticeBatchPage, ButtonTonesFollowThePictureUnderEachButton)
{
    QImage banner(400, 225, QImage::Format_RGB32);
    banner.fill(QColor("#101820"));
    // A nearly white top left corner under the back button.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) banner.setPixelColor(x, y, QColor("#F4F4F0"));
    // The alpha is part of the comparison, so a fully opaque black would not match.
    const QColor black(0, 0, 0, 0xDD);
    const QColor white(Qt::white);
    // The light corner covers x 0 to 59 and every button's full height. A button at x 40 spans 40
    // to 75, with 20 of its 36 columns light, and gets black; at x 50 only 10 are light, and it
    // gets white. An area beyond the 400 px picture falls back to white.
    const struct {
        const char *why;
        QRect area;
        QColor tone;
    } cases[] = {
        {"light corner", QRect(8, 10, 36, 36), black},
        {"dark corner", QRect(356, 10, 36, 36), white},
        {"more light than dark", QRect(40, 10, 36, 36), black},
        {"more dark than light", QRect(50, 10, 36, 36), white},
        {"outside the picture", QRect(500, 10, 36, 36), white},
    };
    for (const auto &c : cases) EXPECT_EQ(practice_batch_rules::toneOver(banner, c.area), c.tone) << c.why;

    PracticeBatchDetailState page;
    // The numbers agree with the first two cases: the back button at x 8, y 10, and its mirror at
    // 400 - 8 - 36 = 356. The picture is 800 wide for a drawn width of 400, so each button covers
    // twice as many picture pixels each way.
    page.sampleBanner(QVariant::fromValue(banner.scaled(800, 450)), 400, 10, 8);
    EXPECT_EQ(page.backTone(), black) << "a picture drawn at twice the size is read at its own scale";
    EXPECT_EQ(page.actionTone(), white);
    page.sampleBanner(QVariant(), 400, 10, 8);
    EXPECT_EQ(page.backTone(), black) << "a banner that could not be drawn keeps the tones";
}

TEST(PracticeBatchPage, TheHeaderCollapsesAndTheTitleShowsAsThePageScrolls)
{
    PracticeBatchDetailState page;
    page.setWindowWidth(800);
    // The banner's height at this width, 800 * 9 / 16.
    const double H = 450;
    // The header is first collapsed at 395, H - 55, and the title first shown at 491, H + 41. One
    // page runs through all the offsets in order, so the last, 100, proves that scrolling back
    // undoes both.
    const struct {
        double offset;
        bool collapsed, titleShown;
    } cases[] = {{0, false, false}, {394, false, false}, {395, true, false}, {490, true, false}, {491, true, true}, {100, false, false}};
    for (const auto &c : cases) {
        page.scrolled(c.offset, H);
        EXPECT_EQ(page.collapsed(), c.collapsed) << c.offset;
        EXPECT_EQ(page.titleShown(), c.titleShown) << c.offset;
    }
    page.scrolled(600, H);
    // The width alone has to undo the collapse, before any new scroll is reported.
    page.setWindowWidth(900);
    EXPECT_TRUE(page.twoPane());
    EXPECT_FALSE(page.collapsed()) << "two panes have no collapsing header";
    page.scrolled(600, H);
    EXPECT_FALSE(page.titleShown());
    page.setWindowWidth(899);
    EXPECT_FALSE(page.twoPane());
    // The pane takes 32% of the window between two bounds: 1200 gives 384 and 1375 just reaches
    // the upper bound of 440, where 2000 stays. At 900 the share would be 288, so the lower bound
    // of 340 holds.
    const struct {
        double window, pane;
    } panes[] = {{900, 340}, {1200, 384}, {1375, 440}, {2000, 440}};
    for (const auto &p : panes) EXPECT_DOUBLE_EQ(practice_batch_rules::leftPaneWidth(p.window), p.pane) << p.window;
}

} // namespace practice_batch_page_test
