// The editorials against the loopback service: the word cleaning and the
// texts of the rows, the list and editorial requests and their failures,
// actions whose answer decides what is shown, and the meaning cache.
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "view_model/editorial_view_model.h"

#include <QJsonArray>
#include <QRectF>
#include <QSignalSpy>
#include <QTest>

namespace editorial_test {

using Reply = fake_api::Reply;

class EditorialTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        // The meaning service lies on another host than the API.
        env.set("ZOLVANI_TRANSLATE_SERVICE_URL", otherHost.baseUrl().toUtf8());
        NetworkTest::SetUp();
        EditorialViewModel::dropMeaningCache();
    }
    void TearDown() override
    {
        EditorialViewModel::dropMeaningCache();
        NetworkTest::TearDown();
    }
    static QJsonObject editorial(const QJsonObject &extra = {})
    {
        QJsonObject e{{"id", "ed-1"}, {"title", "Monetary policy"}, {"likeCount", 2}, {"isLiked", false},
                      {"isSaved", false}, {"journal", "<p>The RBI's stance.</p><h2>Why</h2><p>Rates 2024, again</p>"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) e.insert(it.key(), it.value());
        return e;
    }
};

} // namespace editorial_test

using editorial_test::EditorialTest;
using editorial_test::Reply;

TEST(EditorialText, CleanWord)
{
    const struct {
        const char *piece;
        const char *word;
    } cases[] = {
        {"Economy's", "economys"}, {"RBI,", "rbi"},       {"(well-known)", "wellknown"}, {"2024", ""},
        {"—", ""},                 {"“Quoted”", "quoted"}, {"Éclair.", "éclair"},        {"नमस्ते,", "नमस्ते"},
        {"a1b2", "ab"},            {"", ""},
        // Letters beyond the first plane, a mark on its letter and one alone.
        {"\xF0\x9D\x90\x80\xF0\x9D\x90\x81" "c!", "\xF0\x9D\x90\x80\xF0\x9D\x90\x81" "c"},
        {"Cafe\xCC\x81!", "cafe\xCC\x81"},     {"\xCC\x81", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(editorial_text::cleanWord(QString::fromUtf8(c.piece)), QString::fromUtf8(c.word)) << c.piece;
}

TEST(EditorialText, LabelsDatesAndMetaLines)
{
    EXPECT_EQ(editorial_text::editorialTagLabel(QStringLiteral("op_ed")), "OP ED");
    EXPECT_EQ(editorial_text::editorialTagLabel(std::nullopt), "");
    const QString local = QDateTime(QDate(2025, 3, 5), QTime(12, 0)).toUTC().toString(Qt::ISODate);
    EXPECT_EQ(editorial_text::editorialDate(local), "5 Mar 2025");
    EXPECT_EQ(editorial_text::editorialDate(QStringLiteral("yesterday")), "");
    EXPECT_EQ(editorial_text::metaLine(QStringLiteral("Economy"), QStringLiteral("soon")), "Economy");
    EXPECT_EQ(editorial_text::metaLine(std::nullopt, std::nullopt), "");
    EXPECT_EQ(editorial_text::metaLine(QStringLiteral("Economy"), local), "Economy · 5 Mar 2025");
}

TEST(EditorialText, ParagraphsBecomeWordsAndTheRestStaysMarkup)
{
    const QVariantList blocks =
        editorial_text::bodyBlocks(QStringLiteral("<p>The <b>RBI's</b>  stance.</p><ul><li>one</li></ul><p>Again</p>"));
    ASSERT_EQ(blocks.size(), 3);
    const QVariantList words = blocks.at(0).toMap().value("words").toList();
    QStringList texts, cleaned;
    for (const QVariant &w : words) {
        texts << w.toMap().value("text").toString();
        cleaned << w.toMap().value("word").toString();
    }
    EXPECT_EQ(texts, QStringList({"The", "RBI's", "stance."}));
    EXPECT_EQ(cleaned, QStringList({"the", "rbis", "stance"}));
    EXPECT_EQ(blocks.at(1).toMap().value("kind"), "html");
    EXPECT_TRUE(blocks.at(1).toMap().value("html").toString().contains("<li>one</li>"));
    EXPECT_TRUE(editorial_text::bodyBlocks(QStringLiteral("<h1>Only a heading</h1>")).at(0).toMap().value("kind") == "html");
}

// Markup as written by hand: words part at line breaks, tabs and <br> too,
// so no piece stands two lines tall on a line of one and no two words are
// glued; a space that must not break keeps its words together.
TEST(EditorialText, WordsPartAtEveryWhiteSpaceButTheUnbreakable)
{
    const struct {
        const char *html;
        QStringList texts;
    } cases[] = {
        {"<p>The RBI\nheld\r\nrates\tsteady</p>", {"The", "RBI", "held", "rates", "steady"}},
        {"<p>\n  Indented\n    lines\n</p>", {"Indented", "lines"}},
        {"<p>Rs.&nbsp;500 crore</p>", {QString::fromUtf8("Rs.\u00A0500"), "crore"}},
        {"<p>First line<br>second<br/><b>bold</b><br></p>", {"First", "line", "second", "bold"}},
        {"<p> \n\t </p>", {}},
    };
    for (const auto &c : cases) {
        const QVariantList blocks = editorial_text::bodyBlocks(QString::fromUtf8(c.html));
        QStringList texts;
        for (const QVariant &w : editorial_text::bodyPieces(blocks)) texts << w.toMap().value("text").toString();
        EXPECT_EQ(texts, c.texts) << c.html;
    }
}

TEST(EditorialText, TheKeyboardsMarkStepsFromWordToWord)
{
    // Pieces as the body cuts them; those that clean to nothing are no word.
    QStringList words;
    for (const char *piece : {"“The", "—", "RBI's", "2024,", "।", "नमस्ते,", "(1)"})
        words << editorial_text::cleanWord(QString::fromUtf8(piece));
    const struct {
        QStringList words;
        int from;
        int step;
        int to;
    } cases[] = {
        {words, -1, 1, 0},  // entering goes to the first word
        {words, -1, -1, 5}, // entering backwards to the last
        {words, 0, 1, 2},   // a dash is passed over
        {words, 2, 1, 5},   // so are a number and a danda, onto a Devanagari word
        {words, 5, -1, 2},
        {words, 5, 1, 5},   // the last word stays the last: "(1)" is no word
        {words, 0, -1, 0},  // the first stays the first
        {words, 9, 1, 0},   // a mark past the end starts again
        {{"", ""}, -1, 1, -1}, // no word at all: nothing to mark
        {{}, -1, -1, -1},
        {{"", "only", ""}, 1, 1, 1},
        {{"", "only", ""}, 1, -1, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(editorial_text::stepWord(c.words, c.from, c.step), c.to)
            << c.words.join('|').toStdString() << " from " << c.from << " by " << c.step;
}

// Up and Down by the laid-out lines: to the nearest word across on the next
// line that has a word, passing over a line of punctuation and pieces not shown.
TEST(EditorialText, TheMarkStepsByLine)
{
    // pos: 0 The, 1 Reserve, 2 Bank / 3 of, 4 India's, 5 ",", 6 rates / 7 "—" / 8 again; 9 not laid out.
    const QStringList words{"The", "Reserve", "Bank", "of", "India's", "", "rates", "", "again", "hidden"};
    const QList<QRectF> boxes{{0, 0, 30, 20},  {35, 0, 60, 20},  {100, 0, 40, 20}, {0, 30, 20, 20}, {25, 30, 55, 20},
                              {85, 30, 5, 20}, {95, 30, 45, 20}, {0, 60, 10, 20},  {50, 90, 50, 20}, {}};
    const struct {
        int from;
        int step;
        int to;
    } cases[] = {
        {2, 1, 6},   // Bank to rates, the nearest across
        {0, 1, 3},   // The to of
        {6, 1, 8},   // a line with no word is passed over
        {8, 1, 8},   // the last line stays
        {8, -1, 4},  // again up to India's, nearer than rates
        {3, -1, 0},
        {0, -1, 0},  // the first line stays
        {-1, 1, 0},  // from nowhere as a word step
        {-1, -1, 9}, // the last word, laid out or not, as a word step goes
        {9, -1, 8},  // from a word not laid out: as a word step
    };
    for (const auto &c : cases)
        EXPECT_EQ(editorial_text::stepLine(words, boxes, c.from, c.step), c.to) << c.from << " by " << c.step;
    // Lines told apart by their middles: a taller piece on the same line is still on it.
    const QList<QRectF> uneven{{0, 0, 30, 20}, {40, -4, 30, 28}, {0, 30, 20, 20}};
    EXPECT_EQ(editorial_text::stepLine({"a", "b", "c"}, uneven, 0, 1), 2);
    EXPECT_EQ(editorial_text::stepLine({"a", "b", "c"}, uneven, 2, -1), 0);
}

TEST_F(EditorialTest, TheKeyboardsMarkWalksTheWholeBodyAndOpensWhatItIsOn)
{
    service.on("GET", "/api/editorial-journals/ed-1", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", editorial()}}));
    service.on("POST", "/api/editorial/like",
               Reply::json(QJsonObject{{"state", 200}, {"msg", "Liked"}, {"data", editorial({{"isLiked", true}})}}));
    EditorialViewModel reader;
    test_env::wait(reader.load(QStringLiteral("ed-1")));
    // Every piece carries its place in the whole body, across the heading between paragraphs.
    const QVariantList pieces = editorial_text::bodyPieces(reader.blocks());
    ASSERT_EQ(pieces.size(), 6);
    for (int i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces.at(i).toMap().value("pos").toInt(), i);

    EXPECT_EQ(reader.wordCursor(), -1);
    EXPECT_EQ(reader.cursorPiece(), "");
    reader.enterWords();
    EXPECT_EQ(reader.cursorPiece(), "The");
    QStringList visited;
    while (reader.stepWord(1)) visited << reader.cursorPiece();
    EXPECT_EQ(visited, QStringList({"RBI's", "stance.", "Rates", "again"})) << "the number is passed over";
    EXPECT_EQ(reader.selectWord(reader.cursorPiece()), "again");
    reader.enterWords();
    EXPECT_EQ(reader.cursorPiece(), "again") << "coming back into the body keeps the mark";
    ASSERT_TRUE(reader.stepWord(-1));
    // The like's answer repeats the body: the mark stays on its word.
    test_env::wait(reader.editorialAction(QStringLiteral("like"), QStringLiteral("ed-1")));
    EXPECT_TRUE(reader.editorialView().value("isLiked").toBool());
    EXPECT_EQ(reader.cursorPiece(), "Rates");
}

TEST_F(EditorialTest, DailyAndNcertListsAskWithTheirQueriesAndReadTheirRows)
{
    service.on("GET", "/api/editorial-journals", [](const fake_api::RecordedRequest &request) {
        if (request.query.queryItemValue("type") == "ncert") return Reply::json(QJsonObject{{"state", 200}});
        return Reply::json(QJsonObject{
            {"state", 200},
            {"data", QJsonArray{QJsonObject{{"id", "ed-1"}, {"title", "A"}, {"tag", "op_ed"}, {"likescount", 4.9}},
                                QJsonObject{{"id", "ed-2"}, {"title", "B"}, {"subject", "Polity"}}}}});
    });
    EditorialListModel daily;
    QSignalSpy settled(&daily, &PagedListModelBase::pageSettled);
    daily.selectDay(QDate(2025, 3, 4));
    ASSERT_TRUE(settled.wait());
    const QUrlQuery query = service.requestsTo("/api/editorial-journals").last().query;
    EXPECT_EQ(query.queryItemValue("type"), "daily_journal");
    EXPECT_EQ(query.queryItemValue("date"), "2025-03-04");
    EXPECT_EQ(query.queryItemValue("userId"), "u-1");
    ASSERT_EQ(daily.count(), 2);
    const QVariantMap first = EditorialListModel::rowView(daily.rows().at(0));
    EXPECT_EQ(first.value("tagLabel"), "OP ED");
    EXPECT_EQ(first.value("likes").toLongLong(), 4);
    EXPECT_EQ(EditorialListModel::rowView(daily.rows().at(1)).value("likes").toLongLong(), 0);

    // The day on show is not asked again; another day is.
    daily.selectDay(QDate(2025, 3, 4));
    EXPECT_FALSE(daily.loading());
    EXPECT_EQ(service.requestsTo("/api/editorial-journals").size(), 1);

    EditorialListModel ncert;
    ncert.setNcert(true);
    QSignalSpy ncertSettled(&ncert, &PagedListModelBase::pageSettled);
    ncert.reload();
    ASSERT_TRUE(ncertSettled.wait());
    EXPECT_EQ(ncert.count(), 0) << "an answer without data is an empty list";
    EXPECT_TRUE(ncert.errorText().isEmpty());
    EXPECT_FALSE(service.requestsTo("/api/editorial-journals").last().query.hasQueryItem("date"));
}

TEST_F(EditorialTest, AFailedDayShowsTheErrorAndIsAskedAgainWhenTappedAgain)
{
    service.onSequence("GET", "/api/editorial-journals",
                       {Reply::json(QJsonObject{{"state", 500}}), Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}})});
    EditorialListModel daily;
    QSignalSpy settled(&daily, &PagedListModelBase::pageSettled);
    daily.selectDay(QDate(2025, 3, 4));
    ASSERT_TRUE(settled.wait());
    EXPECT_EQ(daily.errorText(), "Something went wrong");
    daily.selectDay(QDate(2025, 3, 4));
    ASSERT_TRUE(settled.wait());
    EXPECT_TRUE(daily.errorText().isEmpty());
    EXPECT_EQ(service.requestsTo("/api/editorial-journals").size(), 2);
}

TEST_F(EditorialTest, AnEditorialIdIsOnePathSegment)
{
    service.on("GET", "/api/editorial-journals/*",
               Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", editorial_test::EditorialTest::editorial()}}));
    EditorialViewModel reader;
    test_env::wait(reader.load(QStringLiteral("a/b c?d#e")));
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests().last().rawPath, "/api/editorial-journals/a%2Fb%20c%3Fd%23e");
    EXPECT_EQ(reader.state(), EditorialViewModel::State::success);
    EXPECT_EQ(reader.editorialView().value("likeLabel"), "Like · 2");
}

TEST_F(EditorialTest, ALoadThatFailsKeepsWhatWasShownAndSaysError)
{
    service.onSequence("GET", "/api/editorial-journals/ed-1",
                       {Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", editorial()}}),
                        Reply::json(QJsonObject{{"state", 404}, {"msg", "Not found"}, {"data", QJsonObject{}}})});
    EditorialViewModel reader;
    test_env::wait(reader.load(QStringLiteral("ed-1")));
    test_env::wait(reader.load(QStringLiteral("ed-1")));
    EXPECT_EQ(reader.state(), EditorialViewModel::State::error);
    EXPECT_EQ(reader.errorMessage(), "Not found");
    EXPECT_TRUE(reader.hasEditorial());
}

TEST_F(EditorialTest, LikeAndSaveShowWhatTheServiceAnswered)
{
    service.on("GET", "/api/editorial-journals/ed-1", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", editorial()}}));
    EditorialViewModel reader;
    test_env::wait(reader.load(QStringLiteral("ed-1")));

    const struct {
        const char *action;
        Reply reply;
        const char *answer;
        const char *likeLabel;
        bool liked;
        bool saved;
    } cases[] = {
        // The service's count and marks, not a local guess.
        {"like", Reply::json(QJsonObject{{"state", 200}, {"msg", "Liked"}, {"data", editorial({{"likeCount", 3}, {"isLiked", false}})}}),
         "Liked", "Like · 3", false, false},
        {"save", Reply::json(QJsonObject{{"state", 200}, {"msg", "Saved"}, {"data", editorial({{"likeCount", 3}, {"isSaved", true}})}}),
         "Saved", "Like · 3", false, true},
        // A refusal changes nothing on screen and says why.
        {"like", Reply::json(QJsonObject{{"state", 403}, {"msg", "Not allowed"}, {"data", editorial({{"likeCount", 99}})}}),
         "Not allowed", "Like · 3", false, true},
        {"save", Reply::status(500), "Something went wrong", "Like · 3", false, true},
    };
    for (const auto &c : cases) {
        service.on("POST", QStringLiteral("/api/editorial/") + c.action, c.reply);
        const QString answer = test_env::wait(reader.editorialAction(c.action, QStringLiteral("ed-1")));
        EXPECT_EQ(answer, c.answer) << c.action;
        const QVariantMap shown = reader.editorialView();
        EXPECT_EQ(shown.value("likeLabel"), c.likeLabel) << c.answer;
        EXPECT_EQ(shown.value("isLiked").toBool(), c.liked) << c.answer;
        EXPECT_EQ(shown.value("isSaved").toBool(), c.saved) << c.answer;
        const QJsonObject body = service.requestsTo(QStringLiteral("/api/editorial/") + c.action).last().json();
        EXPECT_EQ(body.value("editorial_id").toString(), "ed-1");
        EXPECT_EQ(body.value("user_id").toString(), "u-1");
    }
}

TEST_F(EditorialTest, ATapOnLikeOrSaveWaitsForTheAnswerToTheLastOne)
{
    service.on("GET", "/api/editorial-journals/ed-1", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", editorial()}}));
    EditorialViewModel reader;
    test_env::wait(reader.load(QStringLiteral("ed-1")));
    // The service flips the mark on every request: a double tap would like and unlike at once.
    const struct {
        const char *action;
        bool (EditorialViewModel::*tap)();
        const char *key;
    } cases[] = {{"like", &EditorialViewModel::like, "isLiked"}, {"save", &EditorialViewModel::save, "isSaved"}};
    const auto shows = [&](const char *key, bool value) {
        QSignalSpy changed(&reader, &EditorialViewModel::changed);
        while (reader.editorialView().value(key).toBool() != value)
            if (!changed.wait()) return false;
        return true;
    };
    for (const auto &c : cases) {
        fake_api::HeldReplies slow;
        const QString route = QStringLiteral("/api/editorial/") + c.action;
        service.on("POST", route, slow(Reply::json(QJsonObject{{"state", 200}, {"msg", "Done"}, {"data", editorial({{c.key, true}})}}),
                                       Reply::json(QJsonObject{{"state", 200}, {"msg", "Undone"}, {"data", editorial()}})));
        EXPECT_TRUE((reader.*c.tap)()) << c.action;
        EXPECT_FALSE((reader.*c.tap)()) << c.action << ": the second tap of a double tap";
        slow.open();
        ASSERT_TRUE(shows(c.key, true)) << c.action;
        EXPECT_EQ(service.requestsTo(route).size(), 1) << c.action;
        // Once answered, the next tap is the student's next choice.
        EXPECT_TRUE((reader.*c.tap)()) << c.action;
        ASSERT_TRUE(shows(c.key, false)) << c.action;
        EXPECT_EQ(service.requestsTo(route).size(), 2) << c.action;
    }
}

TEST_F(EditorialTest, FeedbackIsTrimmedAndBlanksAreRefused)
{
    service.on("GET", "/api/editorial-journals/ed-1", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", editorial()}}));
    service.on("POST", "/api/editorial/feedback", Reply::json(QJsonObject{{"state", 200}, {"msg", "Thanks"}, {"data", editorial()}}));
    EditorialViewModel reader;
    test_env::wait(reader.load(QStringLiteral("ed-1")));
    EXPECT_FALSE(reader.sendFeedback(QStringLiteral("   \n ")));
    QSignalSpy sent(&reader, &EditorialViewModel::feedbackSent);
    EXPECT_TRUE(reader.sendFeedback(QStringLiteral("  More charts  ")));
    EXPECT_FALSE(reader.sendFeedback(QStringLiteral("again"))) << "one at a time";
    ASSERT_TRUE(sent.wait());
    const auto requests = service.requestsTo("/api/editorial/feedback");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().json().value("feedback").toString(), "More charts");
}

TEST_F(EditorialTest, MeaningsAreCachedOnlyWhenThereIsOne)
{
    otherHost.on("POST", "/api/v1/translate", [](const fake_api::RecordedRequest &request) {
        const QString word = request.json().value("word").toString();
        if (word == "stance") return Reply::json(QJsonObject{{"english_meaning", "a position"}, {"hindi_meaning", "रुख"}});
        return Reply::json(QJsonObject{{"english_meaning", ""}});
    });
    for (int i = 0; i < 2; ++i) {
        EditorialViewModel sheet;
        test_env::wait(sheet.lookUp(QStringLiteral("stance")));
        EXPECT_EQ(sheet.englishMeaning(), "a position");
        EXPECT_EQ(sheet.hindiMeaning(), "रुख");
        EditorialViewModel empty;
        test_env::wait(empty.lookUp(QStringLiteral("zzz")));
        EXPECT_FALSE(empty.hasMeaning());
        EXPECT_EQ(empty.state(), EditorialViewModel::State::success);
    }
    int stance = 0, zzz = 0;
    for (const auto &request : otherHost.requestsTo("/api/v1/translate")) {
        EXPECT_FALSE(request.hasHeader("Authorization")) << "the token stays with the API";
        (request.json().value("word") == "stance" ? stance : zzz)++;
    }
    EXPECT_EQ(stance, 1);
    EXPECT_EQ(zzz, 2);

    otherHost.on("POST", "/api/v1/translate", Reply::status(500));
    EditorialViewModel failed;
    test_env::wait(failed.lookUp(QStringLiteral("other")));
    EXPECT_EQ(failed.state(), EditorialViewModel::State::error);
    EXPECT_FALSE(failed.hasMeaning());
}
