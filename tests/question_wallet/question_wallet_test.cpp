// The saved questions of the revision page: the records read from the
// service's replies, and the wallet's state holder against the loopback
// service (load, sections, unsave and the count told to the host).
#include "response/question_wallet/saved_question_records.h"
#include "screens/question_wallet/question_wallet_state.h"
#include "utils/json/json_reader.h"
#include "wallet_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace question_wallet_test {

// Feeds small JSON texts to the record readers and checks what each field becomes, then takes a
// QuestionWalletState through whole load and unsave rounds. The service tests share one path: a
// canned reply is registered for a path, the holder is started or called, and the event loop runs
// until loading() or a card's busy flag drops. Only then are sections, counts and toasts compared.
// A reply has to be registered before the call that asks for it. The last test calls static
// helpers alone and needs no service.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(SavedQuestionRecords, OneQuestionReadsEachFieldByItsRule)
{
    struct Case {
        const char *name;
        const char *json;
        // Gets the whole record, so one row can check several fields, or how one field overrides
        // another.
        std::function<void(const SavedQuestionInfo &)> check;
    };
    const QList<Case> cases = {
        {"all in capitals with spaces is no subject", R"({"subject":"  ALL "})",
         [](const SavedQuestionInfo &q) { EXPECT_FALSE(q.subject); }},
        {"a blank subject is none", R"({"subject":"   "})", [](const SavedQuestionInfo &q) { EXPECT_FALSE(q.subject); }},
        {"a subject is trimmed", R"({"subject":" Reasoning "})",
         [](const SavedQuestionInfo &q) { EXPECT_EQ(q.subject.value_or("-"), "Reasoning"); }},
        {"review in capitals is open", R"({"status":" REVIEW ","resolved":1})",
         [](const SavedQuestionInfo &q) {
             // Trimmed and put in lower case: " REVIEW " reads as "review". With value_or a
             // missing status fails the comparison instead of dereferencing an empty optional.
             EXPECT_EQ(q.status.value_or("-"), "review");
             // The status decides before the number does: resolved is 1 here, yet a report under
             // review counts as open. The rows below without a status fall back to resolved.
             EXPECT_FALSE(q.isResolved());
         }},
        {"an unnamed status is settled", R"({"status":"closed"})",
         [](const SavedQuestionInfo &q) { EXPECT_TRUE(q.isResolved()); }},
        {"no status and resolved 1 is settled", R"({"resolved":1})",
         [](const SavedQuestionInfo &q) { EXPECT_TRUE(q.isResolved()); }},
        {"no status and resolved 0 is open", R"({"resolved":0})",
         [](const SavedQuestionInfo &q) { EXPECT_FALSE(q.isResolved()); }},
        {"no status, no resolved is open", R"({})", [](const SavedQuestionInfo &q) { EXPECT_FALSE(q.isResolved()); }},
        {"a reply object gives its message as text", R"({"reply":{"message":42}})",
         [](const SavedQuestionInfo &q) { EXPECT_EQ(q.reply, "42"); }},
        {"an empty reply object gives nothing", R"({"reply":{}})",
         [](const SavedQuestionInfo &q) { EXPECT_EQ(q.reply, ""); }},
        {"a reply text is kept as sent", R"({"reply":" <p>Fixed</p> "})",
         [](const SavedQuestionInfo &q) { EXPECT_EQ(q.reply, " <p>Fixed</p> "); }},
        {"a reply of another kind gives nothing", R"({"reply":[1]})",
         [](const SavedQuestionInfo &q) { EXPECT_EQ(q.reply, ""); }},
        {"added_at stands in for a missing reportedAt", R"({"added_at":"2026-03-05T10:00:00Z"})",
         [](const SavedQuestionInfo &q) {
             // Stops before the dereference below when no date was read. The assertion leaves only
             // this lambda, so the rows after it still run.
             ASSERT_TRUE(q.reportedAt);
             EXPECT_EQ(q.reportedAt->toUTC(), QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC));
         }},
        {"an unreadable reportedAt does not fall back", R"({"reportedAt":"soon","added_at":"2026-03-05"})",
         [](const SavedQuestionInfo &q) { EXPECT_FALSE(q.reportedAt); }},
        {"an unreadable savedAt is no date, not a failure", R"({"savedAt":"yesterday","qid":"q"})",
         [](const SavedQuestionInfo &q) {
             // A bad date empties its own field and the rest of the record is still read. A qid of
             // the wrong kind is stricter: it throws, as the next test shows.
             EXPECT_FALSE(q.savedAt);
             EXPECT_EQ(q.qid, "q");
         }},
        {"options and texts by their keys", R"({"option_en_5":"<p>E</p>","option_hi_1":"क","answer_en":"5","topic_id":"t"})",
         [](const SavedQuestionInfo &q) {
             // The keys count from 1 and the lists from 0, so option_en_5 lands in optionEn[4] and
             // option_hi_1 in optionHi[0].
             EXPECT_EQ(q.optionEn[4], "<p>E</p>");
             EXPECT_EQ(q.optionHi[0], "क");
             EXPECT_EQ(q.answerEn, "5");
             EXPECT_EQ(q.topicId, "t");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(SavedQuestionInfo::fromJson(parse(c.json)));
    }
}

TEST(SavedQuestionRecords, AValueOfTheWrongKindFailsTheWholeList)
{
    // Each reply has one value of the wrong kind, at a different depth: in a question, in a
    // section, or in the envelope around them. Even "200" as text is refused as a state. The reply
    // field is the lenient one, since an array there reads as an empty text.
    const QList<const char *> replies = {
        R"({"state":200,"data":[{"qid":"a","resolved":true}]})",
        R"({"state":200,"data":[{"qid":7}]})",
        R"({"state":200,"data":[{"qid":"a","answer_hi":2}]})",
        R"({"state":200,"data":[{"qid":"a","sec_id":3}]})",
        R"({"state":200,"data":{"qid":"a"}})",
        R"({"state":200,"data":[{"saved_ques":{"qid":"a"}}]})",
        R"({"state":200,"data":[{"section_name":5,"saved_ques":[]}]})",
        R"({"state":200,"msg":["no"],"data":[]})",
        R"({"state":"200","data":[]})",
    };
    for (const char *reply : replies) {
        SCOPED_TRACE(reply);
        // The whole reply is read, not the question alone, so one bad value costs every question
        // sent with it.
        EXPECT_THROW(GetUserSavedQuestionsListResponse::fromJson(parse(reply)), json::JsonTypeError);
    }
    // The reported list is as strict: false is not taken as a comment.
    EXPECT_THROW(ReportedQuestionsResponse::fromJson(parse(R"({"state":200,"data":[{"comment":false}]})")),
                 json::JsonTypeError);
}

TEST(SavedQuestionRecords, TheSavedListIsFlattenedFromBothFormsInReplyOrder)
{
    // Mixes a bare question with sections that wrap theirs in saved_ques, so a single reply passes
    // through both forms.
    const auto list = GetUserSavedQuestionsListResponse::fromJson(parse(R"({"state":200,"message":"ok","data":[
        {"qid":"flat","subject":"GK"},
        {"section_id":"s-1","section_name":"Maths","saved_ques":[
            {"qid":"own","sec_id":"s-own"},{"qid":"null-sec","sec_id":null},{"qid":"empty-sec","sec_id":""},
            {"qid":"all","subject":"Science"}]},
        {"section_id":"s-2","section_name":"  ","saved_ques":[{"qid":"blank-name","subject":"English"}]},
        {"section_id":"s-3","saved_ques":[]}
    ]})"));
    EXPECT_EQ(list.state, 200);
    // Three lists filled in step, so the same position in each speaks of the same question.
    QStringList ids, secIds, subjects;
    for (const SavedQuestionInfo &q : list.questions) {
        ids << q.qid;
        secIds << q.secId;
        subjects << q.subject.value_or("-");
    }
    // The section with an empty saved_ques adds nothing, and the bare question keeps its place at
    // the front.
    EXPECT_EQ(ids, QStringList({"flat", "own", "null-sec", "empty-sec", "all", "blank-name"}));
    // A missing or null sec_id takes the section's id, so "null-sec" and "all" get s-1. An empty
    // text counts as a value and stays empty, and "flat" has no section to take one from.
    EXPECT_EQ(secIds, QStringList({"", "s-own", "s-1", "", "s-1", "s-2"}));
    // The section's name wins over the question's own subject unless blank.
    EXPECT_EQ(subjects, QStringList({"GK", "Maths", "Maths", "Maths", "Maths", "English"}));

    // A reply without data gives an empty list and does not throw. The state is passed on as sent,
    // so judging 404 is left to the caller.
    const auto reported = ReportedQuestionsResponse::fromJson(parse(R"({"state":404})"));
    EXPECT_EQ(reported.state, 404);
    EXPECT_TRUE(reported.data.isEmpty());
}

// ---- the state holder against the loopback service ---------------------------

class WalletState : public wallet_fixture::WalletFixture {
protected:
    // Ends in u-1, the same id the unsave request is expected to carry as userId.
    const QString savedPath = QStringLiteral("/api/saved-questions/section-wise/u-1");

    // An empty subject leaves the key out altogether, which is how a test asks for a question
    // without a subject.
    static QJsonObject question(const QString &qid, const QString &subject = {})
    {
        QJsonObject q{{"qid", qid}, {"question_en", "<p>Question " + qid + "</p>"}};
        if (!subject.isEmpty()) q.insert("subject", subject);
        return q;
    }
    static QJsonObject savedReply(const QJsonArray &questions, int state = 200)
    {
        return QJsonObject{{"state", state}, {"data", questions}};
    }
    // Started and loaded; the counts told on the way are in `counts`.
    std::unique_ptr<QuestionWalletState> loaded(QList<int> *counts = nullptr)
    {
        // The holder is handed over by pointer, so the connection made below stays valid after
        // this function returns.
        auto state = std::make_unique<QuestionWalletState>();
        // Connected before start(), or the count of the first load could be missed. The list that
        // counts points to must outlive the holder, so tests declare it first.
        if (counts)
            QObject::connect(state.get(), &QuestionWalletState::questionCount, state.get(),
                             [counts](int n) { counts->append(n); });
        state->start();
        // An ASSERT cannot be used in a function that returns a value. A timeout is therefore
        // reported here and the holder is returned all the same.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
        return state;
    }
    // Turns sections() into text so that a whole layout is compared at once. A section without a
    // header gets no sign, and number 1 with qid a gives "1a".
    static QStringList layout(const QuestionWalletState &state)
    {
        // "title(count)[+|-]: number qid ..." per section.
        QStringList out;
        for (const QVariant &s : state.sections()) {
            const QVariantMap section = s.toMap();
            QString line = section["title"].toString() + "(" + section["count"].toString() + ")"
                + (section["headed"].toBool() ? (section["expanded"].toBool() ? "+" : "-") : "") + ":";
            for (const QVariant &c : section["cards"].toList())
                line += " " + c.toMap()["number"].toString() + c.toMap()["qid"].toString();
            out << line;
        }
        return out;
    }
};

TEST_F(WalletState, SubjectsMakeSectionsWithOtherLastAndNumbersRunningThroughFoldedOnes)
{
    // The numbers follow the shown order, not the reply's: Maths takes a and d as 1 and 2, GK
    // takes c as 3, and b, sent second, comes last as 4.
    service.on("GET", savedPath, Reply::json(savedReply({question("a", "Maths"), question("b"), question("c", "GK"),
                                                          question("d", "Maths")})));
    QList<int> counts;
    auto state = loaded(&counts);
    EXPECT_EQ(counts, QList<int>({4}));
    EXPECT_EQ(layout(*state), QStringList({"Maths(2)+: 1a 2d", "GK(1)+: 3c", "Other(1)+: 4b"}));
    state->toggleSubject("Maths");
    // Folding hides the cards but keeps the count and the numbers after them: GK still begins at
    // 3.
    EXPECT_EQ(layout(*state), QStringList({"Maths(2)-:", "GK(1)+: 3c", "Other(1)+: 4b"}));
    state->toggleSubject("Maths");
    EXPECT_EQ(layout(*state).first(), "Maths(2)+: 1a 2d");

    // Without any subject: one run of cards without a header.
    service.on("GET", savedPath, Reply::json(savedReply({question("x"), question("y")})));
    state->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    EXPECT_EQ(layout(*state), QStringList({"(2): 1x 2y"}));
    // The two toggles in between told nothing; only the two loads did.
    EXPECT_EQ(counts, QList<int>({4, 2}));
}

TEST_F(WalletState, ARefusalOrAFailureKeepsTheListAndItsCountWithAMessage)
{
    struct Case {
        const char *name;
        Reply reply;
        QString error;
        int listed;
        // The counts told during the failing reload alone; an empty list means the host must hear
        // nothing.
        QList<int> told;
    };
    const QList<Case> cases = {
        {"state 500 with a body", Reply::json(savedReply({question("a", "GK")}, 500)),
         "Something went wrong try again later", 1, {}},
        {"an empty object", Reply::json(QJsonObject{}), "Something went wrong try again later", 1, {}},
        {"a wrong kind", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{QJsonObject{{"qid", 1}}}}}),
         "Something went wrong try again later", 1, {}},
        {"not JSON", Reply::malformedJson(), "Something went wrong try again later", 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every turn begins with a good load, so there is a list that the failure could wrongly
        // clear.
        service.on("GET", savedPath, Reply::json(savedReply({question("kept", "GK")})));
        QList<int> counts;
        auto state = loaded(&counts);
        ASSERT_EQ(state->savedCount(), 1);
        // Drops the count told by the good load, leaving only what the reload tells.
        counts.clear();
        service.on("GET", savedPath, c.reply);
        state->reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
        EXPECT_EQ(state->error(), c.error);
        EXPECT_EQ(state->savedCount(), c.listed);
        EXPECT_EQ(counts, c.told);
    }
}

// Takes away both the sign-in and the token, so the holder starts without a user to ask for.
class SignedOutWallet : public WalletState {
protected:
    bool signedIn() const override { return false; }
    QString initialToken() const override { return {}; }
};

TEST_F(SignedOutWallet, NothingIsAskedAndThereIsNothingToRetry)
{
    // The helper waits for loading() to end, so this also shows that a signed-out holder does not
    // stay loading.
    auto state = loaded();
    EXPECT_EQ(state->error(), "Sign in to see your questions here.");
    EXPECT_FALSE(state->canRetry());
    EXPECT_TRUE(service.requestsTo(savedPath).isEmpty());
    // An id of blanks is no id either.
    state->setUserId("   ");
    EXPECT_FALSE(state->canRetry());
}

TEST_F(WalletState, UnsaveRemovesTheQuestionAndTellsTheNewCountOnlyWhenTheServiceAgrees)
{
    service.on("GET", savedPath, Reply::json(savedReply({question("a", "GK"), question("b", "GK")})));
    QList<int> counts;
    auto state = loaded(&counts);
    // Opens the card that is removed later, so the check on the open card below has something to
    // lose.
    state->toggleCard("a");

    // Refused: the question stays, the service's words are shown.
    service.on("POST", "/api/saved-questions/unsave", Reply::json(QJsonObject{{"state", 403}, {"msg", "Not yours"}}));
    state->unsave("a");
    // A recorded request shows only that it arrived. The cleared busy flag shows that its answer
    // was handled, so the toast can be read after this.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !layout(*state).first().isEmpty() && service.requestsTo("/api/saved-questions/unsave").size() == 1 && !state->sections().first().toMap()["cards"].toList().first().toMap()["busy"].toBool(); }, 20000));
    EXPECT_EQ(lastToast(), "Not yours");
    EXPECT_EQ(state->savedCount(), 2);

    // Agreed: a second tap while the first is on its way asks nothing more.
    service.on("POST", "/api/saved-questions/unsave", Reply::json(QJsonObject{{"state", 200}, {"msg", "removed"}}));
    state->unsave("a");
    // The flag is up as soon as unsave() returns, before the event loop runs, and this is what the
    // second tap meets.
    EXPECT_TRUE(state->sections().first().toMap()["cards"].toList().first().toMap()["busy"].toBool());
    state->unsave("a");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->savedCount() == 1; }, 20000));
    const auto posts = service.requestsTo("/api/saved-questions/unsave");
    // One refused and one agreed request; a second tap that got through would make three.
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts.last().json(), QJsonObject({{"userId", "u-1"}, {"qid", "a"}}));
    // On success the wallet's own words are shown and the service's "removed" is not; on a refusal
    // the service's words are used.
    EXPECT_EQ(lastToast(), "Removed from saved");
    // The load told 2 and the agreed unsave 1. The refusal added nothing.
    EXPECT_EQ(counts, QList<int>({2, 1}));
    // The question left moves up from number 2 to 1.
    EXPECT_EQ(layout(*state), QStringList({"GK(1)+: 1b"}));
    // The removed card was the open one: none is open now.
    EXPECT_FALSE(state->sections().first().toMap()["cards"].toList().first().toMap()["expanded"].toBool());

    // A lost connection: the question stays and the student is told.
    service.on("POST", "/api/saved-questions/unsave", Reply::closeConnection());
    state->unsave("b");
    // Two requests went before, so this one is the third. More are allowed, and the wait ends only
    // when the card is no longer busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/saved-questions/unsave").size() >= 3
                                             && !state->sections().first().toMap()["cards"].toList().first().toMap()["busy"].toBool(); }, 20000));
    EXPECT_EQ(state->savedCount(), 1);
    EXPECT_EQ(counts, QList<int>({2, 1}));
}

TEST(WalletLayout, ColumnsDayLabelsAndCleanedHtml)
{
    // The second column begins exactly at 720. The third begins somewhere above 1000 and is there
    // by 1400.
    const QList<std::pair<double, int>> widths = {{400, 1}, {719, 1}, {720, 2}, {1000, 2}, {1400, 3}, {3000, 3}};
    for (const auto &[width, columns] : widths) EXPECT_EQ(QuestionWalletState::columnsFor(width), columns) << width;
    // The present moment is passed in, so the labels do not depend on the day the test runs.
    const QDateTime now(QDate(2026, 12, 18), QTime(12, 0));
    EXPECT_EQ(QuestionWalletState::dayLabel(QDateTime(QDate(2026, 12, 18), QTime(0, 5)), now), "Today");
    // Calendar days decide, not hours: 23:59 is little more than twelve hours before this noon and
    // is still "Yesterday".
    EXPECT_EQ(QuestionWalletState::dayLabel(QDateTime(QDate(2026, 12, 17), QTime(23, 59)), now), "Yesterday");
    EXPECT_EQ(QuestionWalletState::dayLabel(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), now), "5 Mar 2024");
    // Only the style attribute is cut out. The spaces on both sides of it stay, hence the two
    // before src.
    EXPECT_EQ(QuestionWalletState::cleanHtml(R"(<img style="height:300px; width:300px" src="a.png">)"),
              R"(<img  src="a.png">)");
    // A picture counts as content even without text, while blanks and &nbsp; inside tags do not.
    EXPECT_TRUE(QuestionWalletState::hasContent("<p><img src='a.png'></p>"));
    EXPECT_FALSE(QuestionWalletState::hasContent("<p> &nbsp; </p>"));
}

} // namespace question_wallet_test
