// The question wallet's cards and full view: the texts a card shows by
// language, the HTML rewrites of the full view, its state, and the card's
// clamp on a real window.
#include "main/app_entry.h"
#include "screens/question_wallet/question_details_html.h"
#include "screens/question_wallet/question_details_state.h"
#include "screens/question_wallet/question_wallet_state.h"

#include "../design/qml_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace question_wallet_cards_test {

// Text that does not parse yields an empty object, not an error, so a typo in a case shows up as a
// question without any fields.
SavedQuestionInfo questionOf(const char *json)
{
    return SavedQuestionInfo::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

// Handed to each rule as its second argument. The upload pictures in the cases start with this
// same text, so the two must be changed together.
const QString prefix = QStringLiteral("https://cdn.example.test/admin/assets/uploads");

TEST(QuestionDetailsHtml, TablesAndPicturesAreRewrittenByTheirRules)
{
    namespace q = question_details_html;
    struct Case {
        const char *name;
        // The question, solution and passage rules share this signature, which lets one table
        // drive all three. The common strips take the HTML alone and are called directly.
        QString (*rule)(const QString &, const QString &);
        QString in;
        QString out;
    };
    // The passage rule appends this block after the table, and the comparison is exact, so its
    // spaces count too.
    const QString style = QStringLiteral("<style> p {font-size: 12px;} td {font-size: 11px;} </style>");
    // Widths by rule: a question table of 650 loses its width and keeps the space in "<table >",
    // while 180 stays. A solution table of 500 becomes 360.0; without a tbody, 300 does too but
    // 250 stays. A passage table of 400 becomes 270. The 600 by 400 picture in a table becomes 200
    // by 120. The last row takes its expected text from the common strips themselves, so it shows
    // only that nothing more is done when there is no table.
    const QList<Case> cases = {
        {"a question table over 200 loses its width", &q::questionHtml,
         R"(<table style="width:650px"><tbody><tr><td>a</td></tr></tbody></table>)",
         R"(<table ><tbody><tr><td>a</td></tr></tbody></table>)"},
        {"a question table of 180 stays", &q::questionHtml,
         R"(<table style="width:180px"><tbody><tr><td>a</td></tr></tbody></table>)",
         R"(<table style="width:180px"><tbody><tr><td>a</td></tr></tbody></table>)"},
        {"a solution table of 500 becomes 360.0", &q::solutionHtml,
         R"(<table style="width:500px"><tbody><tr><td>a</td></tr></tbody></table>)",
         R"(<table style="width:360.0px"><tbody><tr><td>a</td></tr></tbody></table>)"},
        {"a solution table of 250 without a body stays", &q::solutionHtml,
         R"(<table style="width:250px"><tr><td>a</td></tr></table>)",
         R"(<table style="width:250px"><tr><td>a</td></tr></table>)"},
        {"a solution table of 300 without a body becomes 360.0", &q::solutionHtml,
         R"(<table style="width:300px"><tr><td>a</td></tr></table>)",
         R"(<table style="width:360.0px"><tr><td>a</td></tr></table>)"},
        {"a passage table of 400 becomes 270 and gets small table text", &q::comprehensiveHtml,
         R"(<table style="width:400px"><tbody><tr><td>a</td></tr></tbody></table>)",
         R"(<table style="width:270px"><tbody><tr><td>a</td></tr></tbody></table>)" + style},
        {"a large upload picture is shrunk inside its own style", &q::questionHtml,
         R"(<table><tr><td><img src="https://cdn.example.test/admin/assets/uploads/a.png" style="height:400px; width:600px"></td></tr></table>)",
         R"(<table><tr><td><img src="https://cdn.example.test/admin/assets/uploads/a.png" style="height:120px; width:200px"></td></tr></table>)"},
        {"without a table only the common strips run", &q::questionHtml,
         R"(<p style="color:#ff0000">x</p><img src="https://cdn.example.test/admin/assets/uploads/a.png" style="height:400px; width:600px">)",
         q::common(R"(<p style="color:#ff0000">x</p><img src="https://cdn.example.test/admin/assets/uploads/a.png" style="height:400px; width:600px">)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = c.rule(c.in, prefix);
        EXPECT_EQ(out, c.out);
        // After a mismatch above, this tells whether a style attribute was lost or doubled. The
        // appended <style> block is not counted, as it has no style=" in it.
        EXPECT_EQ(out.count(QStringLiteral("style=\"")), c.out.count(QStringLiteral("style=\"")));
    }
    // The common strips leave no colour behind.
    EXPECT_FALSE(q::common(R"(<p style="color:#ff0000">x</p>)").contains("ff0000"));
}

TEST(QuestionDetailsState, ShowsOneLanguageAndMarksTheAnswerAmongThePresentOptions)
{
    struct Case {
        const char *name;
        const char *json;
        QString language;
        int options;
        // An index into the options that are shown, not the option's number; -1 when the answer
        // names none of them.
        int correct;
        bool passage;
    };
    // Options that are absent or blank are dropped before the answer is looked up. With 1 and 3
    // left, answer 3 is index 1, and " 3 " and "03" are read as the same number. Options do not
    // fall back to the other language. The passage box does depend on English: an English passage
    // opens it in Hindi too, and a Hindi one alone does not.
    const QList<Case> cases = {
        {"answer 2 of options 1 and 2", R"({"option_en_1":"a","option_en_2":"b","answer_en":"2"})", "EN", 2, 1, false},
        {"answer 2 of options 1 and 3 marks none", R"({"option_en_1":"a","option_en_3":"c","answer_en":"2"})", "EN", 2, -1, false},
        {"answer 3 with spaces", R"({"option_en_1":"a","option_en_3":"c","answer_en":" 3 "})", "EN", 2, 1, false},
        // The editor leaves empty paragraphs in unused options: they are no options, as on the card.
        {"options of markup alone are left out",
         R"({"option_en_1":"a","option_en_2":"<p><br></p>","option_en_3":"c","option_en_4":"<p>&nbsp;</p>","option_en_5":"<p></p>","answer_en":"3"})",
         "EN", 2, 1, false},
        {"a picture alone is an option", R"({"option_en_1":"<p><img src='x.png'></p>","answer_en":"1"})", "EN", 1, 0, false},
        {"answer written with a leading zero, as the card reads it", R"({"option_en_1":"a","option_en_3":"c","answer_en":"03"})", "EN", 2, 1, false},
        {"Hindi without Hindi options shows none", R"({"option_en_1":"a","option_en_2":"b","answer_en":"1"})", "HI", 0, -1, false},
        {"an English passage makes the box in Hindi too", R"({"comprehensive_en":"<p>P</p>"})", "HI", 0, -1, true},
        {"a Hindi passage alone makes no box", R"({"comprehensive_hi":"<p>P</p>"})", "HI", 0, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so no question or language carries over from the row before.
        QuestionDetailsState state;
        state.setQuestion(QVariant::fromValue(questionOf(c.json)));
        state.setLanguage(c.language);
        EXPECT_EQ(state.options().size(), c.options);
        EXPECT_EQ(state.correctIndex(), c.correct);
        EXPECT_EQ(state.passageShown(), c.passage);
    }
    // Here one state is kept and only its language changes. It starts in English, as the first two
    // checks run before any language is set, and the texts must follow the switch without the
    // question being set again.
    QuestionDetailsState state;
    state.setQuestion(QVariant::fromValue(questionOf(
        R"({"question_en":"<p>E</p>","question_hi":"<p>ह</p>","solution_en":"<p>S</p>","solution_hi":"<p> </p>","comprehensive_en":"x","comprehensive_hi":"<p>पा</p>"})")));
    EXPECT_TRUE(state.questionText().contains("E"));
    EXPECT_TRUE(state.solutionShown());
    state.setLanguage("HI");
    EXPECT_TRUE(state.questionText().contains("ह"));
    EXPECT_TRUE(state.passage().contains("पा"));
    EXPECT_FALSE(state.solutionShown()) << "a blank Hindi solution is not shown, the English one is not used";
    // This question has no options at all, and asking for one gives an empty string.
    EXPECT_EQ(state.getOption(6), "");
}

TEST(WalletCards, TextsByLanguageOptionsAnswerSubjectAndMeta)
{
    // The time is passed in, so "Yesterday" below does not depend on the day the test runs.
    const QDateTime now(QDate(2026, 12, 18), QTime(12, 0));
    const auto card = [&](const char *json, bool english = true, bool subject = false) {
        return QuestionWalletState::cardTexts(questionOf(json), 3, english, subject, now);
    };
    // Options 1, 2 and 4 are present, so answer 4 is the third one shown, index 2. Answer 3 names
    // an absent option and gives -1.
    QVariantMap c = card(R"({"option_en_1":"a","option_en_2":"b","option_en_4":"d","answer_en":"4"})");
    EXPECT_EQ(c["options"].toList().size(), 3);
    EXPECT_EQ(c["correctIndex"].toInt(), 2);
    EXPECT_EQ(card(R"({"option_en_1":"a","option_en_2":"b","option_en_4":"d","answer_en":"3"})")["correctIndex"].toInt(), -1);
    EXPECT_EQ(card(R"({"option_en_1":"<p><img src='x.png'></p>","answer_en":"1"})")["correctIndex"].toInt(), 0)
        << "a picture alone is an option";

    // Only English fields are filled and english is false, so each text comes back empty instead
    // of falling back to English.
    c = card(R"({"question_en":"<p>Q</p>","option_en_1":"a","solution_en":"s","comprehensive_en":"p"})", false);
    EXPECT_EQ(c["question"].toString(), "");
    EXPECT_TRUE(c["options"].toList().isEmpty());
    EXPECT_EQ(c["solution"].toString(), "");
    EXPECT_EQ(c["passage"].toString(), "");

    // The subject is filled only when asked for, and is then trimmed and put in capitals.
    EXPECT_EQ(card(R"({"subject":" Maths "})")["subject"].toString(), "");
    EXPECT_EQ(card(R"({"subject":" Maths "})", true, true)["subject"].toString(), "MATHS");
    // Days are compared by calendar date: 10:00 on the 17th is 26 hours before now and still reads
    // as yesterday. An older date is written out with its year. The dot stands only between two
    // parts, so a missing source leaves no separator, and with neither part the line is empty.
    EXPECT_EQ(card(R"({"sourceTitle":"Mock 1","savedAt":"2026-12-17T10:00:00"})")["meta"].toString(),
              "Mock 1 · saved Yesterday");
    EXPECT_EQ(card(R"({"savedAt":"2024-03-05T10:00:00"})")["meta"].toString(), "saved 5 Mar 2024");
    EXPECT_EQ(card(R"({})")["meta"].toString(), "");
}

// The card on a window: a question taller than 200 px is cut there and fades
// while folded; a short one never fades.
TEST(WalletCards, TheFoldedQuestionFadesOnlyAboveTwoHundredPixels)
{
    app_entry::installTestEngine();
    QString tall;
    // Thirty paragraphs would need to be under 7 px high each to fit into 200 px, so the text is
    // too tall whatever the font.
    for (int i = 0; i < 30; ++i) tall += QStringLiteral("<p>Line %1 of a long question</p>").arg(i);
    for (const auto &[html, fades] : {std::pair{tall, true}, std::pair{QStringLiteral("<p>Short</p>"), false}}) {
        // The HTML has to become a quoted, escaped literal inside the QML. It is written as the
        // compact object {"q":"..."}; mid(5) cuts off the five characters {"q": and chopped(1) the
        // closing brace. A longer key would need another offset. The parentheses around the entry
        // make QML read it as an object and not as a block.
        QmlWindow w(QByteArray("import QtQuick\nimport Zolvani\nWalletSavedCard { width: 400; entry: ({qid: 'a', number: 1, question: ")
                    + QJsonDocument(QJsonObject{{"q", html}}).toJson(QJsonDocument::Compact).mid(5).chopped(1)
                    + ", options: [], meta: ''}) }");
        ASSERT_TRUE(w.root);
        auto *root = qobject_cast<QQuickItem *>(w.root);
        // value(0) gives null when no item is found, which the assertion below catches before any
        // pointer is used.
        QQuickItem *frame = findItems(root, "walletCardFrame").value(0);
        QQuickItem *fade = findItems(root, "walletCardFade").value(0);
        QQuickItem *question = findItems(root, "walletCardQuestion").value(0);
        ASSERT_TRUE(frame && fade && question);
        // Layout finishes only while events are handled, so the height is waited for. The tall
        // text must also have passed 200 px, or the fade could be read too early; the short text
        // never gets there, so it skips that wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return question->height() > 0; }));
        if (fades) ASSERT_TRUE(QTest::qWaitFor([&] { return question->height() > 200; }));
        EXPECT_EQ(fade->isVisible(), fades);
        EXPECT_LE(frame->height(), 200);
        if (fades) {
            // The entry is one property and is replaced as a whole, so the other fields are
            // repeated beside expanded. The first entry had no expanded field, which counts as
            // folded.
            w.root->setProperty("entry", QVariantMap{{"qid", "a"}, {"number", 1}, {"question", html}, {"expanded", true},
                                                     {"options", QVariantList{}}, {"meta", ""}});
            // Waiting for the frame to grow past 200 px first makes sure that the fade is read in
            // the unfolded state.
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame->height() > 200; }));
            EXPECT_FALSE(fade->isVisible());
        }
    }
}

} // namespace question_wallet_cards_test
