// The preparation of solution HTML as a table of fragments: each rule's
// literal rewrite, its gates and what it leaves alone.
#include "test_solution/qstring_print.h"
#include "core/constants/settings.h"
#include "support/test_env.h"
#include "utils/html/editor_html_rules.h"
#include "view_model/test_solution_html.h"

#include <gtest/gtest.h>

namespace solution_html_test {

namespace html = test_solution_html;

// Handed to the build functions as an argument, so the table tests do not depend on the configured
// host or folder.
const QString prefix = QStringLiteral("https://cdn.example.test/admin/assets/uploads");
// A block short enough to spot: where it stands in an expected text, the build function has added
// it.
const QString style = QStringLiteral("<style>S</style>");

struct Case {
    const char *name;
    QString input;
    QString expected;
};

// The page that buildSolution puts around a solution with a table, with the style block after the
// content and inside the div. The comparison is exact, so a changed blank in this text fails each
// row that uses it.
QString doc(const QString &inner)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1.0\"><style>body { font-size: 180%; word-wrap: break-word; overflow-wrap: "
                          "break-word; }</style></head><body><div>")
        + inner + style + QStringLiteral("</div></body></html>");
}

TEST(SolutionHtml, LanguagePick)
{
    // The arguments are the English text, the Hindi text, the chosen language and whether the
    // joined form is allowed.
    EXPECT_EQ(html::pickLanguage("E", "H", "EN", false), "E");
    EXPECT_EQ(html::pickLanguage("E", "H", "HI", false), "H");
    EXPECT_EQ(html::pickLanguage("E", "H", "EN & HI", false), "H"); // the classic layout has no joined form
    EXPECT_EQ(html::pickLanguage("E", "", "HI", false), "");       // an empty Hindi text is not replaced by English
    EXPECT_EQ(html::pickLanguage("E", "H", "EN & HI", true), "E<br>H");
    // Allowing the joined form does not force it: a single chosen language still gives one text.
    EXPECT_EQ(html::pickLanguage("E", "H", "HI", true), "H");
}

TEST(SolutionHtml, Options)
{
    // Two empty texts join to a lone <br>, which buildOption turns into nothing when its flag is
    // true, so an option without text stays empty.
    EXPECT_EQ(html::buildOption(html::pickLanguage("", "", "EN & HI", true), true), "");
    // With only the Hindi text present the joining break stays in front; just the lone break is
    // dropped.
    EXPECT_EQ(html::buildOption(html::pickLanguage("", "H", "EN & HI", true), true), "<br>H");
    // Without the flag the same lone break is kept, since it can then only come from the option's
    // own text.
    EXPECT_EQ(html::buildOption("<br>", false), "<br>");
    // The colour declaration goes but the attribute stays, which is why an empty style is
    // expected.
    EXPECT_EQ(html::buildOption("<p style=\"color:#ff0000\">A</p>", false), "<p style=\"\">A</p>");
}

TEST(SolutionHtml, Questions)
{
    const QString img = prefix + QStringLiteral("/q1.png");
    // Beyond the strips, the rewrites depend on a table being present: the first row keeps its 400
    // wide picture and gets no style block. The table limit is strict, so 250 loses the whole
    // attribute, leaving the blank in the tag, while 200 stays. A large picture gets the fixed
    // size 200 by 120, not a proportional one, which would be 200 by 150. In the last row the
    // chain of three opening spans is removed as literal text, so its closing tags remain, while
    // single spans of 12.0pt and 14px both become 11px.
    const QList<Case> cases{
        {"no table: only the three strips",
         "<p style=\"color:red\"><span style=\"font-size:14px\">x</span><img src=\"" + img
             + "\" style=\"height:300px; width:400px\"></p>",
         "<p style=\"\"><span style=\"font-size:14px\">x</span><img src=\"" + img + "\" style=\"height:300px; width:400px\"></p>"},
        {"table wider than 200 loses its width",
         "<table style=\"width:250px\"><tbody><tr><td>a</td></tr></tbody></table>",
         "<table ><tbody><tr><td>a</td></tr></tbody></table>" + style},
        {"table of 200 keeps it",
         "<table style=\"width:200px\"><tbody><tr><td>a</td></tr></tbody></table>",
         "<table style=\"width:200px\"><tbody><tr><td>a</td></tr></tbody></table>" + style},
        {"table width that is no number",
         "<table style=\"width:auto px\"><tbody></tbody></table>",
         "<table style=\"width:auto px\"><tbody></tbody></table>" + style},
        {"large picture from the content server",
         "<table><tbody><tr><td><img src=\"" + img + "\" style=\"height:300px; width:400px\"></td></tr></tbody></table>",
         "<table><tbody><tr><td><img src=\"" + img
             + "\" style=\"height:120px; width:200px\"></td></tr></tbody></table>" + style},
        {"picture elsewhere is left",
         "<table><tbody><tr><td><img src=\"https://other.test/q.png\" style=\"height:300px; width:400px\"></td></tr></tbody></table>",
         "<table><tbody><tr><td><img src=\"https://other.test/q.png\" style=\"height:300px; width:400px\"></td></tr></tbody></table>"
             + style},
        {"spans and quotes",
         "<table><tr><td><span style=\"font-size:11pt\"><span style=\"font-family:Calibri,sans-serif\"><span "
         "style=\"font-size:12.0pt\">a'''</span></span></span><span style=\"font-size:12.0pt\">b</span>"
         "<span style=\"font-size:14px\">c</span><img style=\"height:300px; width:300px\"></td></tr></table>",
         "<table><tr><td>a</span></span></span><span style=\"font-size:11px\">b</span>"
         "<span style=\"font-size:11px\">c</span><img ></td></tr></table>"
             + style},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message; as EXPECT_EQ does not stop the test, the remaining
        // rows are still checked.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(html::buildQuestion(c.input, prefix, style), c.expected);
    }
}

TEST(SolutionHtml, Passages)
{
    const QString img = prefix + QStringLiteral("/p.jpg");
    // Passages follow other rules than questions: a table of 600 is set to 270 instead of losing
    // its width, and a picture is resized even without a table. Its height is not proportional, as
    // 300 * 350 / 500 would be 210. The expected height is compared digit for digit, so a change
    // in how the number is printed breaks that row.
    const QList<Case> cases{
        {"wide table becomes 270", "<table style=\"width:600px\"><tbody></tbody></table>'''",
         "<table style=\"width:270px\"><tbody></tbody></table>"},
        {"narrow table stays", "<table style=\"width:150px\"><tbody></tbody></table>",
         "<table style=\"width:150px\"><tbody></tbody></table>"},
        {"large picture without a table", "<p><img src=\"" + img + "\" style=\"height:300px; width:500px\"></p>",
         "<p><img src=\"" + img + "\" style=\"height:181.8181818181818px; width:350px\"></p>"},
        {"no style block, no span clean-up", "<span style=\"font-size:14px\">x</span>",
         "<span style=\"font-size:14px\">x</span>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(html::buildComprehensive(c.input, prefix), c.expected);
    }
}

TEST(SolutionHtml, Solutions)
{
    const QString img = prefix + QStringLiteral("/s.jpeg");
    // The first form has the width on the table tag itself, the second on tags inside it. Widths
    // of 300, 320 and 500 become 360.0 while 180 and 290 stay, so the limit lies above 290 and no
    // higher than 300. The last two rows differ only in the semicolon after the picture's width:
    // without it the width is rewritten like a cell's and the height stays 250, with it the
    // picture becomes 200 by 120. A percent sign before a quote is dropped only when there is a
    // table, as the first row shows.
    const QList<Case> cases{
        {"no table: the strips only", "<p style=\"background-color:#fff\">x%\"</p>", "<p style=\"\">x%\"</p>"},
        {"first form, wide", "<table style=\"width:500px\"><tbody></tbody></table>",
         doc("<table style=\"width:360.0px\"><tbody></tbody></table>")},
        {"first form, narrow", "<table style=\"width:180px\"><tbody></tbody></table>",
         doc("<table style=\"width:180px\"><tbody></tbody></table>")},
        {"first form, no number", "<table style=\"width:wide px\"><tbody></tbody></table>",
         doc("<table style=\"width:wide px\"><tbody></tbody></table>")},
        {"second form, every width", "<table><tr><td style=\"width:320px\">a</td><td style=\"width:320px\">b</td></tr></table>",
         doc("<table><tr><td style=\"width:360.0px\">a</td><td style=\"width:360.0px\">b</td></tr></table>")},
        {"second form, 290 stays", "<table><tr><td style=\"width:290px\">a</td></tr></table>",
         doc("<table><tr><td style=\"width:290px\">a</td></tr></table>")},
        {"second form, no number counts as 300",
         "<table><tr><td style=\"width:x px\">a</td><td style=\"width:300px\">b</td></tr></table>",
         doc("<table><tr><td style=\"width:x px\">a</td><td style=\"width:360.0px\">b</td></tr></table>")},
        {"percent before a quote goes",
         "<table width=\"100%\"><tr><td><span style=\"font-size:12pt\">a</span></td></tr></table>",
         doc("<table width=\"100\"><tr><td><span >a</span></td></tr></table>")},
        {"second form turns the picture's width too",
         "<table><tr><td><img src=\"" + img + "\" style=\"height:250px; width:300px\"></td></tr></table>",
         doc("<table><tr><td><img src=\"" + img + "\" style=\"height:250px; width:360.0px\"></td></tr></table>")},
        {"picture",
         "<table><tr><td><img src=\"" + img + "\" style=\"height:250px; width:300px;\"></td></tr></table>",
         doc("<table><tr><td><img src=\"" + img + "\" style=\"height:120px; width:200px;\"></td></tr></table>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(html::buildSolution(c.input, prefix, style), c.expected);
    }
}

} // namespace solution_html_test

// Pictures count as the content server's when their address starts with the
// secure scheme, the service's host (without its port) and the upload folder,
// however the folder setting is written.
TEST(SolutionHtml, TheUploadPrefixIsOneAddressWhateverTheFolderSetting)
{
    // Slashes at both ends, at neither end and doubled at the end must all lead to the same
    // prefix.
    for (const char *folder : {"/admin/assets/uploads/", "admin/assets/uploads", "/admin/assets/uploads//"}) {
        SCOPED_TRACE(folder);
        // Created anew in each round, so one folder setting cannot carry over into the next.
        test_env::EnvOverrides env;
        env.set("ZOLVANI_API_HOST_URL", "http://127.0.0.1:8080");
        env.set("ZOLVANI_IMAGE_UPLOAD_FOLDER", folder);
        // The settings are read again here so that the overrides above take effect before the
        // prefix is built.
        Settings::reload();
        // The configured address is http with port 8080, yet the prefix has https and no port.
        EXPECT_EQ(editor_html::uploadPrefix(), "https://127.0.0.1/admin/assets/uploads");
        // Restoring must come before the reload; the other way round, the settings would keep the
        // test's host and folder for later tests.
        env.restore();
        Settings::reload();
    }
}

// Odd sizes of a picture from the content server through the one clean-up
// helper: only a whole number above 200, however large, is shrunk; anything
// else leaves the text as written.
TEST(SolutionHtml, APictureOfOddSizeIsShrunkOnlyWhenItsWidthIsAWholeNumberAbove200)
{
    // This test stands outside the namespace, so it fetches the shared prefix by its full name.
    const QString prefix = solution_html_test::prefix;
    // Passing all values to one arg() call fills the places in a single pass, so text from one
    // value is not taken for a place marker.
    const auto picture = [&](const QString &height, const QString &width) {
        return QStringLiteral("<img src=\"%1/q/p.png\" style=\"height:%2px; width:%3px\" />").arg(prefix, height, width);
    };
    struct Case {
        const char *name;
        QString height, width;
        bool shrunk;
    };
    // 12345678901 does not fit 32 bits and the 26-digit width does not fit 64, yet both must count
    // as large and not as unreadable. The row with height auto has a width of 500 and still stays,
    // so both sizes must be numbers.
    const QList<Case> cases{
        {"wide", "400", "500", true},
        {"huge", "400", "12345678901", true},
        {"beyond any integer", "400", "99999999999999999999999999", true},
        {"zero", "400", "0", false},
        {"negative", "400", "-500", false},
        {"not a number", "400", "wide", false},
        {"a fraction", "400", "500.5", false},
        {"a height that is no number", "auto", "500", false},
        {"empty", "400", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = picture(c.height, c.width);
        // The helper edits the text in place, so the original is built again below for the
        // comparison.
        editor_html::shrinkLargePicture(text, prefix, QStringLiteral("200"), QStringLiteral("120"));
        // One check covers both directions: a row marked true must change and a row marked false
        // must come back exactly as written.
        EXPECT_EQ(text != picture(c.height, c.width), c.shrunk) << text.toStdString();
        // A change alone is not enough for a shrunk picture; the old width must be gone, with no
        // digits of a huge number left behind. This works because neither the prefix nor the new
        // sizes contain those widths.
        if (c.shrunk) EXPECT_FALSE(text.contains(c.width)) << text.toStdString();
    }
}
