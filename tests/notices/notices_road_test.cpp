// The notice board in the whole program against the sample world: the
// updates page's Notice Board pill, a poll voted once with its percents, a
// like the service confirms, and a notice with a picture shared through the
// share dialog, its text and its picture; the tabs keep what they loaded.
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "support/quick_input.h"

#include "core/router/app_router.gr.h"
#include "screens/home_screen/updates/notice_board_state.h"
#include "view_model/notices_view_model.h"

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

namespace notices_road_test {

class NoticesRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        NoticesRepository::resetInstance();
        NoticesViewModel::resetInstance();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        NoticesRepository::resetInstance();
        NoticesViewModel::resetInstance();
    }
    static QString student() { return QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"); }
    static QString boardPath() { return QStringLiteral("/api/notices/user/") + student(); }
    // The sample's board answer, for a case to grow before serving it.
    static QJsonObject sampleBoard()
    {
        return QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service" + boardPath() + ".json")).object();
    }
    // Serves `answer` as the board, starts the program signed in and opens
    // the notice pill until its first card is made.
    void openBoardWith(const QJsonObject &answer)
    {
        service.on("GET", boardPath(), fake_api::Reply::json(answer));
        storeSession(student(), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(appRouter().push(UpdatesRoute()));
        ASSERT_TRUE(arrive(QStringLiteral("UpdatesRoute")));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("updatesPillNotice")), [&] { return find(QStringLiteral("noticeCard0"), nullptr, 0); }));
    }
    QString text(const QString &name, QQuickItem *within = nullptr) const
    {
        QQuickItem *item = find(name, within);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Scrolls the board until `item` is in view.
    void scrollTo(QQuickItem *item)
    {
        QQuickItem *list = find(QStringLiteral("noticesList"));
        ASSERT_TRUE(list && item);
        test_env::scrollContentTo(list, test_env::contentTopOf(list, item) - 40);
        repaint();
    }
};

} // namespace notices_road_test

using notices_road_test::NoticesRoad;

TEST_F(NoticesRoad, VoteLikeAndShareOnTheNoticeBoard)
{
    const QString student = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
    storeSession(student, QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(UpdatesRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("UpdatesRoute")));
    const QString board = QStringLiteral("/api/notices/user/") + student;
    EXPECT_TRUE(service.requestsTo(board).isEmpty()) << "the board loads at its first opening";

    ASSERT_TRUE(tapUntil(find(QStringLiteral("updatesPillNotice")), [&] { return find(QStringLiteral("noticeCard0"), nullptr, 0); }));
    EXPECT_EQ(text(QStringLiteral("noticeAuthor")), "Zolvani Team");
    EXPECT_NE(find(QStringLiteral("noticePinned")), nullptr);
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"Zolvani Team", "Academic desk", "SSC exam calendar 2026-27 is out", "Calendar"}),
              QStringList()) << "what the service writes is shown as written";
    grabThemes(QStringLiteral("notices"), QStringLiteral("board"), {400, 1300});

    // Back and forth: each tab as it was, the board not loaded again.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("updatesPillExam")), [&] { return find(QStringLiteral("examChips"), nullptr, 0); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("updatesPillNotice")), [&] { return find(QStringLiteral("noticeCard0"), nullptr, 0); }));
    EXPECT_EQ(service.requestsTo(board).size(), 1);

    // The poll: a vote for a wrong answer, once, then the shares and the answer.
    QQuickItem *poll = find(QStringLiteral("noticeCard1"));
    ASSERT_NO_FATAL_FAILURE(scrollTo(poll));
    QQuickItem *wrong = find(QStringLiteral("noticePollOption_a"), poll);
    EXPECT_EQ(test_env::shownAsMarkup(poll, {"Anita Rao", "Quick check: percentages", "20% of 150 is?"}), QStringList());
    ASSERT_NE(wrong, nullptr);
    ASSERT_TRUE(tapUntil(wrong, [&] { return text(QStringLiteral("noticePollVerdict"), poll) == "Answer: B"; }));
    click(wrong);
    EXPECT_EQ(service.requestsTo("/api/notices/notice-poll-cgl/poll/vote").size(), 1) << "one vote";
    EXPECT_EQ(text(QStringLiteral("noticePollTotal"), poll), "18") << "the sample's 17 and this one";
    grabThemes(QStringLiteral("notices"), QStringLiteral("board_voted"), {400, 1300});

    // A like by keyboard: the count moves once the service answered.
    QQuickItem *like = find(QStringLiteral("noticeLike"), poll);
    ASSERT_NE(like, nullptr);
    like->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return text(QStringLiteral("noticeLikes"), poll) == "6"; }));
    EXPECT_EQ(service.requestsTo("/api/notices/notice-poll-cgl/like").size(), 1);

    // The picture notice shared through the dialog: its title copied, then its picture.
    QQuickItem *picture = find(QStringLiteral("noticeCard3"));
    ASSERT_NO_FATAL_FAILURE(scrollTo(picture));
    ASSERT_NE(find(QStringLiteral("noticePicture"), picture, 10000), nullptr) << "the picture is in the cache";
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(tapUntil(find(QStringLiteral("noticeShare"), picture),
                         [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("shareRow_copyImage")); }));
    ASSERT_TRUE(chooseShareRow(QStringLiteral("copyText")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Scholarship test on Sunday"));
    // Again, by keyboard: the keys came back to the board, and Tab walks on
    // to the card's Share.
    picture = find(QStringLiteral("noticeCard3"));
    ASSERT_TRUE(picture);
    const auto onShare = [&] {
        const QQuickItem *focused = view->activeFocusItem();
        return focused && focused->objectName() == "noticeShare" && picture->isAncestorOf(focused);
    };
    for (int i = 0; i < 30 && !onShare(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(onShare());
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(find(QStringLiteral("shareRow_copyImage"), view->contentItem(), 20000)) << "a notice shares again once its share has ended";
    ASSERT_TRUE(chooseShareRow(QStringLiteral("copyImage")));
    ASSERT_TRUE(waitUntil([] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage();
    }));
}

// A notice with five hundred tags: its strip makes the tags that show, not
// one per tag.
TEST_F(NoticesRoad, ANoticeWithFiveHundredTagsMakesOnlyTheTagsThatShow)
{
    QJsonObject answer = sampleBoard();
    QJsonArray notices = answer.value("data").toArray();
    QJsonObject first = notices.first().toObject();
    QJsonArray tags;
    for (int i = 0; i < 500; ++i) tags.append(QStringLiteral("Tag %1").arg(i));
    first["tags"] = tags;
    notices[0] = first;
    answer["data"] = notices;
    ASSERT_NO_FATAL_FAILURE(openBoardWith(answer));
    ASSERT_NE(find(QStringLiteral("noticeTag0")), nullptr);
    EXPECT_LT(test_env::countNumbered(currentPage(), QStringLiteral("noticeTag")), 80) << "tags made out of view";
}

// A hundred times the sample's notices: the board's rows are made once per
// change, each card's read handing the same list, and made again when a
// like the service confirmed moves a count.
TEST_F(NoticesRoad, AHundredTimesTheNoticesAreMadeOncePerChange)
{
    QJsonObject answer = sampleBoard();
    const QJsonArray sample = answer.value("data").toArray();
    QJsonArray notices = sample;
    for (int i = 0; notices.size() < 100 * sample.size(); ++i) {
        QJsonObject copy = sample.at(i % sample.size()).toObject();
        copy["_id"] = QStringLiteral("notice-many-%1").arg(i);
        notices.append(copy);
    }
    answer["data"] = notices;
    ASSERT_NO_FATAL_FAILURE(openBoardWith(answer));
    auto *state = currentPage()->findChild<NoticeBoardState *>(QStringLiteral("noticeBoardState"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state->rows().size() == notices.size(); }));
    const QVariantList rows = state->rows();
    EXPECT_EQ(state->rows().constData(), rows.constData()) << "the rows are made again at each read";
    EXPECT_LT(test_env::countNumbered(currentPage(), QStringLiteral("noticeCard")), 80) << "cards made out of view";

    QQuickItem *poll = find(QStringLiteral("noticeCard1"));
    ASSERT_NO_FATAL_FAILURE(scrollTo(poll));
    QQuickItem *like = find(QStringLiteral("noticeLike"), poll);
    ASSERT_NE(like, nullptr);
    like->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->rows().at(1).toMap().value("likes").toString() == "6"; })) << "the rows follow the like";
    EXPECT_EQ(rows.at(1).toMap().value("likes").toString(), "5");
}
