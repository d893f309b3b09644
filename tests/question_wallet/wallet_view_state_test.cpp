// The wallet's holder on its pages against the loopback service: both
// lists, the tabs' counts, search, subject chips, report boxes, the latest
// load winning, and the practice sheet's counts and failures.
#include "network/api_manager.h"
#include "screens/question_wallet/question_wallet_state.h"
#include "screens/question_wallet/wallet_practice_state.h"
#include "support/finished_replies.h"
#include "support/held_replies.h"
#include "wallet_fixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace wallet_view_state_test {

using Reply = fake_api::Reply;
using Tab = QuestionWalletState::ZvWalletTab;

// Takes a QuestionWalletState through its two tabs, checks the texts of a reported card, and then
// does the same for the practice sheet's WalletPracticeState. The service tests register a reply
// for each path, start the holder, wait until both lists have settled, and compare card ids,
// labels and recorded requests. The tab, query, subject and box live in the holder and outlast a
// step, so the order in which a test sets them matters. The sheet is given an offer, may be given
// a choice, is started, and ends by dropping busy or by sending made.
QJsonObject question(const QString &qid, const QJsonObject &more = {})
{
    QJsonObject q{{"qid", qid}, {"question_en", "<p>Question " + qid + "</p>"}};
    // An entry in more replaces a default of the same key, because insert overwrites.
    for (auto it = more.begin(); it != more.end(); ++it) q.insert(it.key(), it.value());
    return q;
}
QJsonObject reply(const QJsonArray &questions, int state = 200) { return {{"state", state}, {"data", questions}}; }

// Adds the reported list's path and helpers for a holder whose two lists load side by side.
class WalletView : public wallet_fixture::WalletFixture {
protected:
    const QString savedPath = QStringLiteral("/api/saved-questions/section-wise/u-1");
    const QString reportedPath = QStringLiteral("/api/report-questions/user/u-1");

    // Returns without waiting, so a test can look at the holder before any answer has come in. The
    // settings are made before start(), which sends the requests.
    std::unique_ptr<QuestionWalletState> started(const QString &userId = {})
    {
        auto state = std::make_unique<QuestionWalletState>();
        state->setEmbedded(false);
        state->setUserId(userId);
        state->start();
        return state;
    }
    // Waits for both lists. tabLoading() speaks of the current tab alone, so each pass visits both
    // tabs and then puts the caller's tab back; a test can rely on its tab being unchanged
    // afterwards.
    static bool settled(QuestionWalletState &state)
    {
        return QTest::qWaitFor([&] {
            const Tab shown = state.tab();
            state.setTab(Tab::saved);
            const bool saved = !state.tabLoading();
            state.setTab(Tab::reported);
            const bool reported = !state.tabLoading();
            state.setTab(shown);
            return saved && reported;
        }, 10000);
    }
    // Keeps the order of the cards, so comparing the ids checks the sorting along with the filter.
    static QStringList qids(const QVariantList &cards)
    {
        QStringList out;
        for (const QVariant &c : cards) out << c.toMap()["qid"].toString();
        return out;
    }
};

TEST_F(WalletView, BothListsLoadAtOnceAndEachTabCountsOnlyAfterItsLoadSucceeded)
{
    service.on("GET", savedPath, Reply::json(reply({question("a"), question("b")})));
    service.on("GET", reportedPath, Reply::json(reply({question("r")}, 500)));
    // An id of blanks counts as none: the lists are still asked for under u-1, the id in both
    // paths.
    auto state = started("   ");
    // The event loop has not run yet, so no answer can be in. The count is -1 then, which keeps
    // "not known" apart from an empty list's 0.
    EXPECT_EQ(state->savedTabCount(), -1);
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(state->savedTabCount(), 2);
    EXPECT_EQ(state->reportedTabCount(), -1) << "a refused list has no count";
    state->setTab(Tab::reported);
    EXPECT_EQ(state->tabError(), "Something went wrong try again later");
    EXPECT_TRUE(state->canRetry());
    // With no list loaded there is nothing to search; the field appears once the second try
    // succeeds.
    EXPECT_FALSE(state->searchShown());

    // Try again on the reported tab asks that list only.
    service.on("GET", reportedPath, Reply::json(reply({question("r")})));
    // Reloads the current tab, which is still the reported one because settled() put it back.
    state->reload();
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(state->reportedTabCount(), 1);
    // Still the one request from the start, while the reported path has its first request and the
    // retry.
    EXPECT_EQ(service.requestsTo(savedPath).size(), 1);
    EXPECT_EQ(service.requestsTo(reportedPath).size(), 2);
    EXPECT_TRUE(state->searchShown());
}

TEST_F(WalletView, OnlyTheLatestLoadOfATabWritesIt)
{
    fake_api::HeldReplies slow;
    // The first request gets "old", held back until open() is called; the second gets "new" at
    // once. That turns the order of arrival round.
    service.on("GET", savedPath, slow(Reply::json(reply({question("old")})), Reply::json(reply({question("new")}))));
    service.on("GET", reportedPath, Reply::json(reply({})));
    // Made before the holder starts, so that it counts both replies on the saved path as they
    // finish.
    const fake_api::FinishedReplies finished(ApiManager::getInstance().networkAccessManager());
    auto state = started();
    // The reload must wait until the first request has reached the service, or it could be the one
    // to receive the held answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    state->reload();
    // Loading ends with the newer answer, although the older request is still open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->tabLoading(); }, 20000));
    EXPECT_EQ(qids(state->savedCards()), QStringList({"new"}));
    // The older answer arrives after the newer one: nothing changes.
    slow.open();
    // Without this wait the check below could pass simply because the old answer had not arrived
    // yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count(savedPath) == 2; }, 20000));
    // One more turn of the event loop lets handlers queued by the finished reply run before the
    // cards are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(qids(state->savedCards()), QStringList({"new"}));
    EXPECT_FALSE(state->tabLoading());
}

TEST_F(WalletView, SearchLooksInBothLanguagesPassagesSubjectTitleReasonAndComment)
{
    // Every question has its qid in its English text, and most have one more field that a single
    // query aims at.
    service.on("GET", savedPath,
               Reply::json(reply({question("en"), question("hi", {{"question_hi", "<p>गति का प्रश्न</p>"}}),
                                  question("passage", {{"comprehensive_en", "<p>A <b>River</b> story</p>"}}),
                                  question("subject", {{"subject", "Reasoning"}}),
                                  question("title", {{"sourceTitle", "CGL Mock"}})})));
    service.on("GET", reportedPath,
               Reply::json(reply({question("reason", {{"reason", "Wrong answer marked"}}),
                                  question("comment", {{"comment", "Option C is right"}})})));
    auto state = started();
    ASSERT_TRUE(settled(*state));
    // Queries are trimmed and ignore case, and part of a word is enough: "reason" finds the
    // subject "Reasoning". "question en" finds only the first, since the other texts read
    // "Question hi" and so on.
    const QList<std::pair<QString, QStringList>> saved = {
        {"", {"en", "hi", "passage", "subject", "title"}},
        {"  QUESTION EN ", {"en"}},
        {"गति", {"hi"}},
        {"river", {"passage"}},
        {"reason", {"subject"}},
        {"cgl mock", {"title"}},
    };
    for (const auto &[query, expected] : saved) {
        state->setQuery(query);
        EXPECT_EQ(qids(state->savedCards()), expected) << query.toStdString();
    }
    // The query stays across tabs and filters the other list too.
    state->setQuery("option c");
    state->setTab(Tab::reported);
    EXPECT_EQ(qids(state->reportedCards()), QStringList({"comment"}));
    // The message below quotes the query without its outer blanks.
    state->setQuery(" nothing here ");
    EXPECT_TRUE(state->reportedCards().isEmpty());
    EXPECT_EQ(state->noMatch(), "No questions match \u201Cnothing here\u201D");
    // A query of blanks is no search, so the words for an empty tab are used in place of the
    // quoted ones.
    state->setQuery("  ");
    EXPECT_EQ(state->noMatch(), "No reports here");
    EXPECT_EQ(service.requestsTo(savedPath).size(), 1) << "searching never reloads";
}

TEST_F(WalletView, SubjectChipsFilterAndAVanishedSubjectActsAsAll)
{
    service.on("GET", reportedPath, Reply::json(reply({})));
    // One subject holding every question: no chips.
    service.on("GET", savedPath, Reply::json(reply({question("a", {{"subject", "GK"}}), question("b", {{"subject", "GK"}})})));
    auto state = started();
    ASSERT_TRUE(settled(*state));
    EXPECT_TRUE(state->chips().isEmpty());

    // Three questions in GK from two sections, one in Maths, and b with no subject at all.
    service.on("GET", savedPath,
               Reply::json(reply({question("a", {{"subject", "GK"}, {"sec_id", "s1"}}), question("b"),
                                  question("c", {{"subject", "Maths"}, {"sec_id", "s2"}}),
                                  question("d", {{"subject", "GK"}, {"sec_id", "s1"}}),
                                  question("e", {{"subject", "GK"}, {"sec_id", "s3"}})})));
    state->reload();
    ASSERT_TRUE(settled(*state));
    QStringList labels;
    for (const QVariant &chip : state->chips())
        labels << chip.toMap()["label"].toString() + ":" + chip.toMap()["count"].toString()
                      + (chip.toMap()["selected"].toBool() ? "*" : "");
    // The star marks the chosen chip. The question without a subject counts only under All, so 3
    // and 1 do not add up to 5.
    EXPECT_EQ(labels, QStringList({"All:5*", "GK:3", "Maths:1"}));
    // An empty list of ids goes with All; it does not mean that nothing is on offer, as no filter
    // is set.
    EXPECT_EQ(state->practiceOffer()["subjectIds"].toStringList(), QStringList());

    state->selectSubject("GK");
    EXPECT_EQ(qids(state->savedCards()), QStringList({"a", "d", "e"}));
    EXPECT_EQ(state->practiceCount(), 3);
    // The ids are those of the sections the subject's questions came from: a and d share s1, which
    // is listed once, and e adds s3.
    EXPECT_EQ(state->practiceOffer()["subjectIds"].toStringList(), QStringList({"s1", "s3"}));
    state->setQuery("question e");
    EXPECT_EQ(state->practiceCount(), 3) << "the search does not narrow the practice pool";
    // Cleared before the next load, or "question e" would go on hiding b and c and the check on
    // the subject would fail.
    state->setQuery("");

    // The subject's questions gone: the filter acts as All.
    service.on("GET", savedPath, Reply::json(reply({question("b"), question("c", {{"subject", "Maths"}})})));
    state->reload();
    ASSERT_TRUE(settled(*state));
    // GK was never unselected by the test, yet both questions show. Chips are still offered
    // because Maths does not hold every question.
    EXPECT_EQ(qids(state->savedCards()), QStringList({"b", "c"}));
    EXPECT_TRUE(state->chips().first().toMap()["selected"].toBool());
}

TEST_F(WalletView, ReportBoxesCountByStateAndToggleTheirFilter)
{
    service.on("GET", savedPath, Reply::json(reply({})));
    // None of these has a status, so there are two boxes and resolved alone decides between them.
    service.on("GET", reportedPath,
               Reply::json(reply({question("open"), question("settled", {{"resolved", 1}}), question("open2")})));
    auto state = started();
    ASSERT_TRUE(settled(*state));
    state->setTab(Tab::reported);
    // Reads the boxes afresh on each call, so the same lambda serves before and after a selection.
    const auto boxes = [&] {
        QStringList out;
        for (const QVariant &b : state->boxes())
            out << b.toMap()["label"].toString() + ":" + b.toMap()["value"].toString()
                       + (b.toMap()["selected"].toBool() ? "*" : "");
        return out;
    };
    EXPECT_EQ(boxes(), QStringList({"Under review:2", "Resolved:1"}));
    state->selectBox(1);
    // Boxes count from 0. The filter narrows the cards but not the counts, so the other box still
    // says 2.
    EXPECT_EQ(boxes(), QStringList({"Under review:2", "Resolved:1*"}));
    EXPECT_EQ(qids(state->reportedCards()), QStringList({"settled"}));
    // Choosing the selected box again takes its filter off.
    state->selectBox(1);
    EXPECT_EQ(qids(state->reportedCards()), QStringList({"open", "settled", "open2"}));

    // With statuses: three boxes; the selection survives a reload.
    service.on("GET", reportedPath,
               Reply::json(reply({question("a", {{"status", "review"}}), question("b", {{"status", "fixed"}}),
                                  question("c", {{"status", "rejected"}}), question("d", {{"status", "rejected"}})})));
    // Only two boxes exist at this point. The number is kept, and after the reload it falls on
    // "Not changed".
    state->selectBox(2);
    state->reload();
    ASSERT_TRUE(settled(*state));
    EXPECT_EQ(boxes(), QStringList({"Under review:1", "Fixed:1", "Not changed:2*"}));
    EXPECT_EQ(qids(state->reportedCards()), QStringList({"c", "d"}));
}

TEST(WalletReportedCards, StatusTagsAndTheFirstAnswerThatApplies)
{
    const QDateTime now(QDate(2026, 12, 18), QTime(12, 0));
    struct Case {
        const char *json;
        QString status;
        QString note;
        QString reply;
    };
    // A reply from the service takes the place of the stock note, as the last row shows, and its
    // tags and outer blanks are gone. An unnamed status is tagged "Fixed" but gets the more
    // general note, while a settled report without a status is tagged "Resolved".
    const QList<Case> cases = {
        {R"({"status":"review"})", "Under review", "We're checking this report.", ""},
        {R"({})", "Under review", "We're checking this report.", ""},
        {R"({"status":"fixed"})", "Fixed", "Thanks for reporting. We've fixed this question.", ""},
        {R"({"status":"rejected"})", "Not changed",
         "We checked this question and found it correct, so it hasn't been changed.", ""},
        {R"({"status":"closed"})", "Fixed", "We've reviewed this report.", ""},
        {R"({"resolved":1})", "Resolved", "We've reviewed this report.", ""},
        {R"({"status":"rejected","reply":"<p> We looked again. </p>"})", "Not changed", "", "We looked again."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const QVariantMap card = QuestionWalletState::reportedTexts(
            SavedQuestionInfo::fromJson(QJsonDocument::fromJson(c.json).object()), 2, true, now);
        // A key missing from the map also reads as an empty text, so an empty expectation covers
        // both cases.
        EXPECT_EQ(card["status"].toString(), c.status);
        EXPECT_EQ(card["note"].toString(), c.note);
        EXPECT_EQ(card["reply"].toString(), c.reply);
    }
    const QVariantMap card = QuestionWalletState::reportedTexts(
        SavedQuestionInfo::fromJson(QJsonDocument::fromJson(
            R"({"qid":"q","sourceTitle":"Mock","added_at":"2026-12-17T09:00:00","reason":" Other ","comment":"  "})").object()),
        4, true, now);
    // The title and the day are joined into one line. The day comes from added_at, since
    // reportedAt is missing, and the 17th is yesterday seen from the 18th.
    EXPECT_EQ(card["meta"].toString(), "Mock · reported Yesterday");
    // Made from the qid and the number passed in, which keeps two reports of the same question
    // apart.
    EXPECT_EQ(card["key"].toString(), "reported-q-4");
    EXPECT_EQ(card["reason"].toString(), "Other");
    EXPECT_EQ(card["comment"].toString(), "");
}

// The same two lists with neither a sign-in nor a token.
class SignedOutView : public WalletView {
protected:
    bool signedIn() const override { return false; }
    QString initialToken() const override { return {}; }
};

TEST_F(SignedOutView, BothTabsAskToSignInWithoutTryAgain)
{
    auto state = started();
    // Passes only if both tabs stop loading even though no request is sent.
    ASSERT_TRUE(settled(*state));
    for (Tab tab : {Tab::saved, Tab::reported}) {
        state->setTab(tab);
        EXPECT_EQ(state->tabError(), "Sign in to see your questions here.");
    }
    // The loop ends on the reported tab, so this asks about that one.
    EXPECT_FALSE(state->canRetry());
    EXPECT_TRUE(service.requestsTo(savedPath).isEmpty());
    EXPECT_TRUE(service.requestsTo(reportedPath).isEmpty());
}

TEST(WalletPractice, CountsOnOfferAndTheFirstChoice)
{
    struct Case {
        int available;
        QList<int> counts;
        int initial;
        QString lastLabel;
    };
    // The steps are 5, 10, 20, 30, 50 and 100. Those that fit are offered, and below 100 the exact
    // number is added last as "All": 12 gives 5, 10, 12. When the number is a step itself, as 20
    // is, it is neither repeated nor called All. The first choice is 20 where offered and
    // otherwise the largest.
    const QList<Case> cases = {
        {4, {}, 0, ""},
        {5, {5}, 5, "5"},
        {12, {5, 10, 12}, 12, "All 12"},
        {20, {5, 10, 20}, 20, "20"},
        {37, {5, 10, 20, 30, 37}, 20, "All 37"},
        {150, {5, 10, 20, 30, 50, 100}, 20, "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.available);
        // A new sheet for every row, so no earlier choice can carry over into the initial count.
        WalletPracticeState sheet;
        sheet.setOffer({{"available", c.available}});
        EXPECT_EQ(WalletPracticeState::countsFor(c.available), c.counts);
        EXPECT_EQ(sheet.count(), c.initial);
        EXPECT_EQ(sheet.enough(), c.available >= 5);
        // With fewer than 5 questions there are no chips, and last() must not be called on an
        // empty list.
        if (!c.counts.isEmpty()) EXPECT_EQ(sheet.chips().last().toMap()["label"].toString(), c.lastLabel);
    }
    WalletPracticeState sheet;
    sheet.setOffer({{"available", 3}, {"subject", "Maths"}});
    EXPECT_EQ(sheet.tooFewText(), "Save at least 5 questions in Maths to make a test. You have 3.");
    EXPECT_EQ(sheet.subtitle(), "A timed test from your saved Maths questions");
}

TEST_F(WalletView, ThePracticeSheetSendsItsChoiceAndKeepsEachFailureOnTheSheet)
{
    const QString path = QStringLiteral("/api/saved-questions/practice");
    struct Case {
        const char *name;
        Reply reply;
        QString error;
    };
    // A success needs more than state 200: an empty seriesId or no questions counts as no test
    // made. The count in a refusal is used only if it is plausible; 3.7 is printed as 3, while -4
    // and 1e300 give way to the service's message.
    const QList<Case> cases = {
        {"not enough saved", Reply::json(QJsonObject{{"state", 422}, {"message", "Not enough"},
                                                      {"data", QJsonObject{{"code", "not_enough_saved"}, {"available", 3.7}}}}, 422),
         "Save at least 5 questions here to make a test (you have 3)."},
        // A count no student can have is not printed: the service's own words stand.
        {"a negative count", Reply::json(QJsonObject{{"state", 422}, {"message", "Not enough"},
                                                      {"data", QJsonObject{{"code", "not_enough_saved"}, {"available", -4}}}}, 422),
         "Not enough"},
        {"a count past any range", Reply::json(QJsonObject{{"state", 422}, {"message", "Not enough"},
                                                            {"data", QJsonObject{{"code", "not_enough_saved"}, {"available", 1e300}}}}, 422),
         "Not enough"},
        {"no test made", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"seriesId", ""}, {"totalQuestions", 10}}}}),
         "Couldn't make the test. Try again."},
        {"no questions in it", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"seriesId", "t"}, {"totalQuestions", 0}}}}),
         "Couldn't make the test. Try again."},
        {"a refusal with words", Reply::json(QJsonObject{{"state", 400}, {"message", "Practice is paused"}}),
         "Practice is paused"},
        {"a dropped connection", Reply::closeConnection(), "Check internet connection"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.on("POST", path, c.reply);
        WalletPracticeState sheet;
        // Attached before start(), so a signal sent for a failed try would be caught.
        QSignalSpy made(&sheet, &WalletPracticeState::made);
        sheet.setOffer({{"available", 12}, {"subject", "GK"}, {"subjectIds", QStringList{"s1", "s3"}}});
        // The sheet would begin at 12 for this offer, so 10 in the request proves that the choice
        // was sent.
        sheet.choose(10);
        sheet.start();
        // Up as soon as start() returns, so the wait below cannot end before the request has been
        // answered.
        EXPECT_TRUE(sheet.busy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.busy(); }, 20000));
        EXPECT_EQ(sheet.error(), c.error);
        EXPECT_TRUE(made.isEmpty());
    }
    service.on("POST", path, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"seriesId", "ai-1"}, {"totalQuestions", 10}, {"pattern", "old"}}}}));
    WalletPracticeState sheet;
    QSignalSpy made(&sheet, &WalletPracticeState::made);
    sheet.setOffer({{"available", 12}});
    // Nothing was chosen, so the initial count for 12 questions is sent, which is 12.
    sheet.start();
    ASSERT_TRUE(made.wait(10000));
    EXPECT_EQ(made.first().first().toMap()["seriesId"].toString(), "ai-1");
    EXPECT_EQ(service.requestsTo(path).last().json(), QJsonObject({{"count", 12}})) << "no subject: no subjectIds";
    // The service keeps every request, so the first one is from the loop's first row. It carries
    // the chosen 10 and the ids, but not the subject's name.
    EXPECT_EQ(service.requestsTo(path).first().json(),
              QJsonObject({{"subjectIds", QJsonArray{"s1", "s3"}}, {"count", 10}}));
}

} // namespace wallet_view_state_test
