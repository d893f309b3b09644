// The clean-up of the question sheet's HTML: each rule on the fragments the
// service's editor writes, and every text a rule does not recognise passing
// through as it was.
#include "view_model/weak_question_html.h"

#include <gtest/gtest.h>

#include <QString>

namespace weak_question_html_test {

// Runs small HTML fragments through the cleaning functions and compares the whole returned string,
// so even a leftover space fails a row. Three parameterised suites feed rows to questionHtml,
// comprehensiveHtml and solutionHtml, and most rows build input and expected text with the same
// table and picture helpers so that the two sides differ just where a rule acts. Plain tests after
// them cover the check for a visible solution, the option labels, option cleaning and the width
// text. The strings defined first are shared: they go in as arguments and reappear inside the
// expected results.
const QString uploads = QStringLiteral("https://img.zolvani.test/admin/assets/uploads");
// Passed in as the last argument and expected back at the very end of the text. Question rows
// expect it just when the source holds a table, while solution rows expect it with or without one.
const QString style = QStringLiteral("<style>p{margin:0}</style>");
// comprehensiveHtml takes no style argument, so this has to match the block it appends character
// for character, spaces included.
const QString smallTable = QStringLiteral("<style> p {font-size: 11px;} td {font-size: 11px;} </style>");

// The caller supplies the complete opening tag. The tbody placed right behind it matters, because
// the question and solution rows treat a table without one differently.
QString table(const QString &open, const QString &cell = QStringLiteral("7"))
{
    return open + QStringLiteral("<tbody><tr><td>") + cell + QStringLiteral("</td></tr></tbody></table>");
}
// The sizes become the whole style value, in the order given. Rows that expect a resize spell out
// the result by hand in this same shape, so changing the quotes or the space before the closing
// slash here means changing those rows too.
QString picture(const QString &file, const QString &sizes)
{
    return QStringLiteral("<img src=\"") + file + QStringLiteral("\" style=\"") + sizes + QStringLiteral("\" />");
}

// The expected text is the complete output, including any appended style block, not just the part
// a rule touches.
struct Case {
    const char *name;
    QString source;
    QString expected;
};

// GoogleTest finds this overload through the namespace of Case, so it has to stay beside the type.
// Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Each function has a fixture class of its own because rows are bound to a suite by that class.
// With a shared one, each row would run through each function's test body.
class QuestionHtml : public testing::TestWithParam<Case> {};

TEST_P(QuestionHtml, CleansAsTheEditorWroteIt)
{
    EXPECT_EQ(weak_question_html::questionHtml(GetParam().source, uploads, style), GetParam().expected);
}

// Three nested opening spans with no closing tags. The rows expect this exact run to vanish as a
// unit, whereas a single 12.0pt span standing after it becomes 11px in questions and is dropped in
// solutions.
const QString wordSpans = QStringLiteral(
    "<span style=\"font-size:11pt\"><span style=\"font-family:Calibri,sans-serif\"><span style=\"font-size:12.0pt\">");

// A table changes which rules apply: the triple apostrophe stays in text without a table and goes
// in text with one. Removing a 350px width leaves "<table >", since the space before the attribute
// is kept. Widths are matched strictly, so 350.5px and a trailing semicolon both leave the tag
// alone. For pictures, a width of 500 becomes 200 by 120, while 150 is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Rules, QuestionHtml,
    testing::Values(
        Case{"without a table only colour, background and percentage sizes go",
             "<p style=\"color:#ff0000\">A'''B</p><span style=\"font-size:12.0pt\">C</span>"
             "<img style=\"height:300px; width:300px\" src=\"x.png\"><div style=\"width:50%\">D</div>",
             "<p style=\"\">A'''B</p><span style=\"font-size:12.0pt\">C</span>"
             "<img style=\"height:300px; width:300px\" src=\"x.png\"><div style=\"\">D</div>"},
        Case{"a table of 350 loses its width", table("<table style=\"width:350px\">"),
             table("<table >") + style},
        Case{"a table of 200 keeps it", table("<table style=\"width:200px\">"),
             table("<table style=\"width:200px\">") + style},
        Case{"a fractional width keeps it", table("<table style=\"width:350.5px\">"),
             table("<table style=\"width:350.5px\">") + style},
        Case{"a width not closed by px\"> keeps it", table("<table style=\"width:350px;\">"),
             table("<table style=\"width:350px;\">") + style},
        Case{"a table without tbody keeps its width",
             "<table style=\"width:350px\"><tr><td>7</td></tr></table>",
             "<table style=\"width:350px\"><tr><td>7</td></tr></table>" + style},
        Case{"a large uploaded picture shrinks to 200 by 120",
             table("<table>", picture(uploads + "/a.png", "height:400px; width:500px")),
             table("<table>", "<img src=\"" + uploads + "/a.png\" style=\"height:120px; width:200px\" />")
                 + style},
        Case{"a picture of 150 stays", table("<table>", picture(uploads + "/a.png", "height:400px; width:150px")),
             table("<table>", picture(uploads + "/a.png", "height:400px; width:150px")) + style},
        Case{"a picture from another host stays",
             table("<table>", picture("https://other.test/a.png", "height:400px; width:500px")),
             table("<table>", picture("https://other.test/a.png", "height:400px; width:500px")) + style},
        Case{"a picture without a file ending stays",
             table("<table>", picture(uploads + "/a", "height:400px; width:500px")),
             table("<table>", picture(uploads + "/a", "height:400px; width:500px")) + style},
        Case{"a picture width that is no number stays",
             table("<table>", picture(uploads + "/a.png", "height:400px; width:auto")),
             table("<table>", picture(uploads + "/a.png", "height:400px; width:auto")) + style},
        Case{"Word spans go, large spans become small, apostrophes and squares go",
             table("<table>", wordSpans + "a<span style=\"font-size:12.0pt\">b<span style=\"font-size:14px\">c'''"
                                          "<img style=\"height:300px; width:300px\" src=\"x.gif\">"),
             table("<table>", "a<span style=\"font-size:11px\">b<span style=\"font-size:11px\">c<img  src=\"x.gif\">")
                 + style},
        Case{"an empty text stays empty", "", ""}));

class ComprehensiveHtml : public testing::TestWithParam<Case> {};

TEST_P(ComprehensiveHtml, CleansAsTheEditorWroteIt)
{
    // There is no style argument here, which is why these rows end in smallTable.
    EXPECT_EQ(weak_question_html::comprehensiveHtml(GetParam().source, uploads), GetParam().expected);
}

// Unlike in questions, a wide table gets a new width instead of losing it: 350 becomes 270, and
// 180 stays. A picture needs both a height and a width in its style to be resized, so the row with
// a width alone comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rules, ComprehensiveHtml,
    testing::Values(
        Case{"without a table nothing but the three cleaners",
             "<p style=\"background-color:#fff\">A'''</p><span style=\"font-size:14px\">B</span>",
             "<p style=\"\">A'''</p><span style=\"font-size:14px\">B</span>"},
        Case{"a table of 350 becomes 270", table("<table style=\"width:350px\">"),
             table("<table style=\"width:270px\">") + smallTable},
        Case{"a table of 180 keeps it", table("<table style=\"width:180px\">"),
             table("<table style=\"width:180px\">") + smallTable},
        Case{"a width that is no number keeps it", table("<table style=\"width:wide px\">"),
             table("<table style=\"width:wide px\">") + smallTable},
        Case{"an uploaded picture shrinks",
             table("<table>", picture(uploads + "/figure.jpeg", "height:400px; width:500px")),
             table("<table>", "<img src=\"" + uploads + "/figure.jpeg\" style=\"height:120px; width:200px\" />")
                 + smallTable},
        // As in the solutions: only the picture files the editor uploads are resized.
        Case{"an uploaded file that is no picture stays",
             table("<table>", picture(uploads + "/figure", "height:400px; width:500px")),
             table("<table>", picture(uploads + "/figure", "height:400px; width:500px")) + smallTable},
        Case{"no height: the picture stays", table("<table>", picture(uploads + "/a.png", "width:500px")),
             table("<table>", picture(uploads + "/a.png", "width:500px")) + smallTable},
        Case{"spans and apostrophes", table("<table>", wordSpans + "x<span style=\"font-size:12.0pt\">y'''"),
             table("<table>", "x<span style=\"font-size:11px\">y") + smallTable}));

struct SolutionCase {
    const char *name;
    QString source;
    // A double, because a fractional window width has to reach the result: 359.5 less 40 gives
    // 319.5px.
    double contentWidth;
    QString expected;
};

// The overload for Case does not accept this type, so it needs its own to show row names.
void PrintTo(const SolutionCase &c, std::ostream *os) { *os << c.name; }

class SolutionHtml : public testing::TestWithParam<SolutionCase> {};

TEST_P(SolutionHtml, CleansAsTheEditorWroteIt)
{
    EXPECT_EQ(weak_question_html::solutionHtml(GetParam().source, GetParam().contentWidth, uploads, style),
              GetParam().expected);
}

// The new table width is the content width less 40, so 720 gives 680.0px and 400 gives 360.0px.
// The rows named second form have no tbody; there a width of 300 is replaced wherever it occurs,
// cells included, while 250 stays. In the last row the td loses its 12pt style but keeps the
// spaces on both sides, hence the double space before width, and "50%" ends as "50".
INSTANTIATE_TEST_SUITE_P(
    Rules, SolutionHtml,
    testing::Values(
        SolutionCase{"a plain solution gets the style block", "<p>x'''y</p>", 720, "<p>xy</p>" + style},
        SolutionCase{"a table of 350 takes the content width less 40", table("<table style=\"width:350px\">"), 720,
                     table("<table style=\"width:680.0px\">") + style},
        SolutionCase{"on a narrow window too", table("<table style=\"width:350px\">"), 400,
                     table("<table style=\"width:360.0px\">") + style},
        SolutionCase{"a fractional content width is written as it is", table("<table style=\"width:350px\">"),
                     359.5, table("<table style=\"width:319.5px\">") + style},
        SolutionCase{"a table of 200 keeps it", table("<table style=\"width:200px\">"), 720,
                     table("<table style=\"width:200px\">") + style},
        SolutionCase{"a width that is no number keeps it", table("<table style=\"width:35o px\">"), 720,
                     table("<table style=\"width:35o px\">") + style},
        SolutionCase{"second form: 250 stays", "<table style=\"width:250px\"><tr><td>7</td></tr></table>", 720,
                     "<table style=\"width:250px\"><tr><td>7</td></tr></table>" + style},
        SolutionCase{"second form: 300 widens every copy",
                     "<table style=\"width:300px\"><tr><td style=\"width:300px\">7</td></tr></table>", 720,
                     "<table style=\"width:680.0px\"><tr><td style=\"width:680.0px\">7</td></tr></table>" + style},
        SolutionCase{"second form: a width that is no number stays",
                     "<table style=\"width:300.5px\"><tr><td>7</td></tr></table>", 720,
                     "<table style=\"width:300.5px\"><tr><td>7</td></tr></table>" + style},
        SolutionCase{"a large uploaded picture shrinks, table or not",
                     "<p>" + picture(uploads + "/s.jpg", "height:400px; width:500px") + "</p>", 720,
                     "<p><img src=\"" + uploads + "/s.jpg\" style=\"height:120px; width:200px\" /></p>" + style},
        SolutionCase{"Word spans and 12pt sizes go, a percent before a quote is dropped",
                     wordSpans + "a<span style=\"font-size:12.0pt\">b<span style=\"font-size:14px\">c"
                                 "<td style=\"font-size:12pt\" width=\"50%\">d</td>",
                     720, "abc<td  width=\"50\">d</td>" + style}));

TEST(WeakQuestionSolution, CountsOnlyWhatShows)
{
    struct Row {
        QString text;
        bool shows;
    };
    // Blank paragraphs, non-breaking spaces and line breaks count as nothing, but a picture with
    // no text counts. The last row guards against treating a lone "<" as the start of a tag and
    // swallowing the text after it.
    const Row rows[] = {{"", false},
                        {"<p>&nbsp;</p>", false},
                        {"<p> &nbsp; &nbsp;</p><br/>", false},
                        {"<p><img src=\"s.png\"></p>", true},
                        {"<p>14</p>", true},
                        {"3 < 4", true}};
    for (const Row &row : rows) EXPECT_EQ(weak_question_html::hasSolution(row.text), row.shows) << row.text.toStdString();
}

TEST(WeakQuestionOptions, LabelsTheRightAndTheChosenAnswer)
{
    struct Row {
        int n;
        QString answer;
        QString answered;
        QString label;
    };
    // The answers are compared as text: "02" does not match option 2, and "1,3" is not split, so
    // option 3 is labelled as chosen but not as correct. An answered value of "0" or an empty one
    // means nothing was chosen, which leaves just the correct answer labelled.
    const Row rows[] = {{2, "2", "2", "Your answer · Correct"},
                        {4, "2", "2", ""},
                        {2, "2", "4", "Correct answer"},
                        {4, "2", "4", "Your answer"},
                        {1, "2", "4", ""},
                        {2, "2", "0", "Correct answer"},
                        {2, "2", "", "Correct answer"},
                        {2, "02", "2", "Your answer"},
                        {3, "1,3", "3", "Your answer"}};
    for (const Row &row : rows)
        EXPECT_EQ(weak_question_html::optionLabel(row.n, row.answer, row.answered), row.label)
            << row.n << " " << row.answer.toStdString() << " " << row.answered.toStdString();
}

TEST(WeakQuestionOptions, OptionsLoseColourBackgroundAndPictureWidth)
{
    const QString cleaned = weak_question_html::optionHtml(
        "<p style=\"color:red;background:#fff\">A<img src=\"o.png\" style=\"height:20px;width:300px\"></p>");
    // These checks look for fragments instead of the exact result, so what remains of the style
    // attributes is left open.
    EXPECT_FALSE(cleaned.contains("color")) << cleaned.toStdString();
    EXPECT_FALSE(cleaned.contains("background")) << cleaned.toStdString();
    EXPECT_FALSE(cleaned.contains("300px")) << cleaned.toStdString();
    EXPECT_TRUE(cleaned.contains("<img src=\"o.png\"")) << cleaned.toStdString();
    EXPECT_EQ(weak_question_html::optionHtml(""), "");
}

TEST(WeakQuestionSolution, WidthsAlwaysShowAFraction)
{
    // A whole number gets ".0", which the solution rows rely on in "680.0px". Fractions keep their
    // digits without rounding or padding.
    EXPECT_EQ(weak_question_html::tableWidthText(680), "680.0");
    EXPECT_EQ(weak_question_html::tableWidthText(319.5), "319.5");
    EXPECT_EQ(weak_question_html::tableWidthText(319.25), "319.25");
}

} // namespace weak_question_html_test
