// The question wallet in the program against the sample service: from the
// tests tab to the saved questions, a card opened by keys and reported, the
// reported list asked again and shown by state, then a practice test made
// from the saved questions and started.
#include "core/router/app_router.gr.h"
#include "support/program_fixture.h"
#include "support/quick_input.h"
#include "support/web_engine_setup.h"
#include "screens/question_wallet/question_wallet_state.h"
#include "screens/question_wallet/wallet_practice_state.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace wallet_road_test {

const QString kUser = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

class WalletRoad : public program_fixture::ProgramTest {
protected:
    // The item of that name on screen now: rows of a list made anew leave
    // their old items waiting for deletion.
    QQuickItem *shown(const QString &name)
    {
        QQuickItem *item = nullptr;
        waitUntil([&] {
            item = find(name, nullptr, 0);
            return item && item->window() && item->isVisible();
        });
        return item;
    }
    QQuickItem *inSheet(const QString &name, int timeoutMs = 5000) { return find(name, view->contentItem(), timeoutMs); }
    void press(QQuickItem *item, Qt::Key key = Qt::Key_Return)
    {
        ASSERT_TRUE(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([&] { return item->hasActiveFocus(); }));
        QTest::keyClick(view.get(), key);
    }
};

TEST_F(WalletRoad, SavedQuestionsAreReportedAndPractisedAsATest)
{
    storeSession(kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(openSection(2));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("practiceRow_saved_questions"),
                              [] { return appRouter().currentRouteName() == QLatin1String("SavedQuestionRoute"); }, 20000));
    ASSERT_TRUE(arrive(QStringLiteral("SavedQuestionRoute")));
    auto *wallet = currentPage()->findChild<QuestionWalletState *>(QStringLiteral("questionWalletState"));
    ASSERT_TRUE(wallet);
    ASSERT_TRUE(waitUntil([&] { return wallet->savedTabCount() == 11 && wallet->reportedTabCount() == 4; }, 20000));
    const QString reportedPath = "/api/report-questions/user/" + kUser;
    EXPECT_EQ(service.requestsTo(reportedPath).size(), 1);
    ASSERT_TRUE(find(QStringLiteral("walletCard_q-quant-101"), nullptr, 10000));
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("saved"), {400, 1300});

    // The cards in Hindi: only the Hindi texts, none put in from English.
    press(shown(QStringLiteral("languageSegment_HI")), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return wallet->language() == "HI"; }));
    EXPECT_TRUE(wallet->savedCards().first().toMap()["question"].toString().contains(QStringLiteral("ट्रेन")));
    EXPECT_EQ(wallet->savedCards().at(2).toMap()["question"].toString(), "") << "no Hindi text, no question";
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("saved_hi"), {400, 1300});
    press(shown(QStringLiteral("languageSegment_EN")), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return wallet->language() == "EN"; }));

    // A subject chip by keys, then All again.
    press(shown(QStringLiteral("walletChip_English Language")), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return wallet->savedCards().size() == 1; }));
    press(shown(QStringLiteral("walletChip_All")), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return wallet->savedCards().size() == 11; }));

    // The first card opened by keys, then reported.
    QQuickItem *card = shown(QStringLiteral("walletCard_q-quant-101"));
    ASSERT_TRUE(card);
    press(card->findChild<QQuickItem *>(QStringLiteral("walletCardToggle")));
    QQuickItem *reportPill = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *card = find(QStringLiteral("walletCard_q-quant-101"), nullptr, 0);
        reportPill = card ? card->findChild<QQuickItem *>(QStringLiteral("walletCardReport")) : nullptr;
        return reportPill && reportPill->isVisible();
    }));
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("saved_open"), {400, 1300});
    // The grabs' widths laid the rows out anew.
    card = shown(QStringLiteral("walletCard_q-quant-101"));
    ASSERT_TRUE(card);
    press(card->findChild<QQuickItem *>(QStringLiteral("walletCardReport")));
    QQuickItem *send = inSheet(QStringLiteral("reportSendButton"), 10000);
    ASSERT_TRUE(send);
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("report_sheet"), {400});
    press(send);
    ASSERT_TRUE(waitUntil([&] { return !inSheet(QStringLiteral("reportQuestionSheet"), 0); }, 10000));
    const auto reports = service.requestsTo(QStringLiteral("/api/report-questions/"));
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject sent = reports.first().json();
    EXPECT_EQ(sent.value("qid").toString(), "q-quant-101");
    EXPECT_EQ(sent.value("sectionId").toString(), "sec-quant");
    EXPECT_EQ(sent.value("topicId").toString(), "topic-speed");
    EXPECT_EQ(sent.value("seriesId").toString(), "ssc-cgl-tier1-mock-01");
    EXPECT_EQ(sent.value("userId").toString(), kUser);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(reportedPath).size() == 2 && wallet->reportedTabCount() == 4; }));

    // The reported tab by keys: boxes by state, a box's filter on and off.
    press(shown(QStringLiteral("walletTab_Reported")));
    ASSERT_TRUE(waitUntil([&] { return wallet->tab() == QuestionWalletState::ZvWalletTab::reported; }));
    QStringList boxes;
    for (const QVariant &b : wallet->boxes()) boxes << b.toMap()["label"].toString() + ":" + b.toMap()["value"].toString();
    EXPECT_EQ(boxes, QStringList({"Under review:1", "Fixed:2", "Not changed:1"}));
    ASSERT_TRUE(shown(QStringLiteral("walletReported_reported-q-eng-201-2")));
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("reported"), {400, 1300});
    press(shown(QStringLiteral("statBox_2")), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return wallet->reportedCards().size() == 1; }));
    press(shown(QStringLiteral("statBox_2")), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return wallet->reportedCards().size() == 4; }));

    // Back on Saved: practice as a test of 10 questions.
    press(shown(QStringLiteral("walletTab_Saved")));
    ASSERT_TRUE(waitUntil([&] { return wallet->tab() == QuestionWalletState::ZvWalletTab::saved; }));
    press(shown(QStringLiteral("walletPractice")));
    QQuickItem *ten = inSheet(QStringLiteral("practiceCount_10"), 10000);
    ASSERT_TRUE(ten);
    auto *practice = inSheet(QStringLiteral("walletPracticeSheet"))->findChild<WalletPracticeState *>();
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->count(), 11) << "eleven saved: All 11 is offered last and chosen first";
    grabThemes(QStringLiteral("question_wallet"), QStringLiteral("practice_sheet"), {400, 1300});
    press(ten, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return practice->count() == 10; }));
    press(inSheet(QStringLiteral("practiceStart")));
    ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() != QLatin1String("SavedQuestionRoute"); }, 20000));
    const auto asked = service.requestsTo(QStringLiteral("/api/saved-questions/practice"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().json(), QJsonObject({{"count", 10}}));
}

} // namespace wallet_road_test

namespace wallet_road_test {

// The cards the wallet's page has made.
int cardsMade(QQuickItem *root) { return test_env::countPrefixed(root, QStringLiteral("walletCard_")); }

// 1,100 saved questions: the page makes the cards that show, not one per
// question, and a search or an opened card changes only what shows.
TEST_F(WalletRoad, AThousandSavedQuestionsMakeOnlyTheCardsThatShow)
{
    constexpr int saved = 1100;
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
                                                     "service/api/saved-questions/section-wise/" + kUser + ".json"))
                             .object();
    QJsonArray sections = answer.value("data").toArray();
    QJsonObject first = sections.first().toObject();
    const QJsonArray sample = first.value("saved_ques").toArray();
    QJsonArray grown;
    for (int i = 0; i < saved; ++i) {
        QJsonObject q = sample.at(i % sample.size()).toObject();
        q["qid"] = QStringLiteral("q-grown-%1").arg(i);
        grown.append(q);
    }
    first["saved_ques"] = grown;
    answer["data"] = QJsonArray{first};
    service.on("GET", "/api/saved-questions/section-wise/" + kUser, fake_api::Reply::json(answer));
    storeSession(kUser, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    appRouter().push(SavedQuestionRoute({.userId = kUser}));
    ASSERT_TRUE(arrive(QStringLiteral("SavedQuestionRoute")));
    auto *wallet = currentPage()->findChild<QuestionWalletState *>(QStringLiteral("questionWalletState"));
    ASSERT_TRUE(wallet);
    ASSERT_TRUE(waitUntil([&] { return wallet->savedTabCount() == saved; }, 20000));
    ASSERT_TRUE(shown(QStringLiteral("walletCard_q-grown-0")));
    EXPECT_LT(cardsMade(currentPage()), 60) << "cards made for questions out of view";

    // A search narrows the cards to those that match; the page still makes only what shows.
    wallet->setQuery(QStringLiteral("train"));
    ASSERT_TRUE(waitUntil([&] { return wallet->savedCards().size() < saved; }));
    EXPECT_GT(wallet->savedCards().size(), 0);
    ASSERT_TRUE(shown(QStringLiteral("walletCard_q-grown-0")));
    EXPECT_LT(cardsMade(currentPage()), 60);
    wallet->setQuery(QString());
    ASSERT_TRUE(waitUntil([&] { return wallet->savedCards().size() == saved; }));

    // A card opened keeps its item, and the keyboard on it.
    QQuickItem *card = shown(QStringLiteral("walletCard_q-grown-0"));
    QQuickItem *toggle = card->findChild<QQuickItem *>(QStringLiteral("walletCardToggle"));
    press(toggle);
    ASSERT_TRUE(waitUntil([&] { return card->property("expanded").toBool(); }));
    EXPECT_EQ(find(QStringLiteral("walletCard_q-grown-0"), nullptr, 0), card);
    EXPECT_TRUE(toggle->hasActiveFocus());
    EXPECT_LT(cardsMade(currentPage()), 60);
}

} // namespace wallet_road_test
