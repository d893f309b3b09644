// Service HTML on its way to a rich Text: what is kept, what goes, and how
// hostile markup comes out.
#include "utils/html/html_sanitizer.h"

#include <gtest/gtest.h>

namespace {

using html_sanitizer::Allowance;
using html_sanitizer::sanitized;

// Feeds HTML strings to sanitized() and compares what comes out. Most inputs are rows of one
// table, each naming its input, the exact expected markup and, if it needs one, an allowance for
// upload pictures or tables; a single parameterized body runs them and feeds the result through a
// second time. The tests after the table build their inputs at run time, because they depend on
// the length limit or on extreme nesting, and so check properties of the output instead of whole
// strings. The only state they share is the two constant allowances.
const Allowance uploads{{QStringLiteral("https://zolvani.com/uploads")}, false};
// Same picture prefix, with the flag that keeps table markup. The prefix has no trailing slash,
// yet the rows expect /uploadsx/a.png to be refused, so a match has to end at a path separator and
// not just at the last letter of the prefix.
const Allowance uploadsAndTables{{QStringLiteral("https://zolvani.com/uploads")}, true};

// Rows fill this by position, so the order of the members matters. The allowance stands last with
// a default, and a row that leaves it out gets neither pictures nor tables.
struct SanitizerCase {
    const char *name;
    QString input;
    QString expected;
    Allowance allowance = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SanitizerCase. The suite is instantiated without a name generator and its tests are numbered;
// this is what puts the row's name beside the number when one fails.
void PrintTo(const SanitizerCase &c, std::ostream *os) { *os << c.name; }

class SanitizerTest : public testing::TestWithParam<SanitizerCase> {};

TEST_P(SanitizerTest, KeepsTheFormattingAndDropsTheRest)
{
    const SanitizerCase &c = GetParam();
    const QString once = sanitized(c.input, c.allowance);
    // The whole string is compared, so the normalised form counts too: "color:#d00" goes in and
    // "color: #d00" has to come out.
    EXPECT_EQ(once, c.expected);
    // What comes out passes through again unchanged.
    EXPECT_EQ(sanitized(once, c.allowance), once);
}

// Some rows turn on one detail. In misnested_tags_are_repaired, </b> arrives while <i> is open, so
// <i> is closed first and opened again for the y. In unclosed_markup_ends_closed the <a> never
// reaches its ">", so it goes whole, while <b> and <p> get closing tags. Near-black and near-white
// text colours are dropped unless the span also sets a solid background: #000 alone goes, #fff on
// #6f42c1 stays, and a background without a text colour goes as well.
INSTANTIATE_TEST_SUITE_P(
    Html, SanitizerTest,
    testing::Values(
        SanitizerCase{"bare_text_is_escaped", "a < b & c > d \"q\"", "a &lt; b &amp; c &gt; d &quot;q&quot;"},
        SanitizerCase{"escaped_markup_stays_text", "&lt;img src=x&gt;", "&lt;img src=x&gt;"},
        SanitizerCase{"formatting_is_kept",
                      "<p><b>Refund</b> <i>7</i> <u>days</u><br>Write <strong>now</strong></p>"
                      "<ul><li>one</li></ul><ol><li>two</li></ol><h3>T</h3>H<sub>2</sub>O x<sup>2</sup>",
                      "<p><b>Refund</b> <i>7</i> <u>days</u><br>Write <strong>now</strong></p>"
                      "<ul><li>one</li></ul><ol><li>two</li></ol><h3>T</h3>H<sub>2</sub>O x<sup>2</sup>"},
        SanitizerCase{"a_remote_picture_goes",
                      "<p>Hi<img src=\"http://127.0.0.1:9/pixel.png\" width=\"1\" height=\"1\"></p>", "<p>Hi</p>"},
        SanitizerCase{"an_uploaded_picture_goes_where_pictures_are_not_asked_for",
                      "<img src=\"https://zolvani.com/uploads/a.png\">x", "x"},
        SanitizerCase{"an_uploaded_picture_stays_where_allowed",
                      "<img src=\"https://zolvani.com/uploads/a.png\" width=\"200\" onerror=\"x()\" style=\"height: 120px; width: 200px\">",
                      "<img src=\"https://zolvani.com/uploads/a.png\" width=\"200\" style=\"height: 120px; width: 200px\">",
                      uploads},
        SanitizerCase{"a_lookalike_host_is_no_upload",
                      "<img src=\"https://zolvani.com.evil.net/uploads/a.png\"><img src=\"https://evil.net/https://zolvani.com/uploads/a.png\">"
                      "<img src=\"https://x@zolvani.com/uploads/a.png\"><img src=\"http://zolvani.com/uploads/a.png\">",
                      "", uploads},
        SanitizerCase{"no_climbing_out_of_the_folder",
                      "<img src=\"https://zolvani.com/uploads/../private/a.png\"><img src=\"https://zolvani.com/uploadsx/a.png\">"
                      "<img src=\"https://zolvani.com/uploads/%2e%2e/a.png\">",
                      "", uploads},
        SanitizerCase{"scripts_and_styles_go_whole",
                      "<p>a</p><script>alert(1)</script><style>p{display:none}</style>b<noscript>n</noscript>", "<p>a</p>b"},
        SanitizerCase{"event_handlers_and_unsafe_style_go",
                      "<p onclick=\"steal()\" style=\"color:#d00; position:fixed; background-image: url(http://x/y.png)\">red</p>"
                      "<span style=\"background-color: url(http://x/y)\">a</span><span style=\"font-size: 300px\">b</span>",
                      "<p style=\"color: #d00\">red</p><span>a</span><span>b</span>"},
        SanitizerCase{"only_web_mail_and_phone_links",
                      "<a href=\"javascript:alert(1)\">j</a> <a href=\" JaVaScRiPt:alert(1)\">k</a> "
                      "<a href=\"data:text/html,<b>x</b>\">d</a> <a href=\"/relative\">r</a> "
                      "<a href=\"https://zolvani.com/p\" onmouseover=\"x()\" target=\"_blank\">p</a> "
                      "<a href=\"mailto:support@zolvani.com\">m</a> <a href=\"tel:+911234\">t</a>",
                      "j k d r <a href=\"https://zolvani.com/p\">p</a> <a href=\"mailto:support@zolvani.com\">m</a> "
                      "<a href=\"tel:+911234\">t</a>"},
        SanitizerCase{"misnested_tags_are_repaired", "<b><i>x</b>y</i><p>a<p>b", "<b><i>x</i></b><i>y</i><p>a</p><p>b</p>"},
        SanitizerCase{"a_tag_inside_a_tag_is_text", "<<script>script>alert(1)</script>ok", "&lt;ok"},
        SanitizerCase{"unclosed_markup_ends_closed", "<p><b>open <a href=\"https://zolvani.com", "<p><b>open </b></p>"},
        SanitizerCase{"frames_objects_and_forms_go",
                      "<form action=\"http://x/\"><input value=\"a\"><button>Go</button>text</form>"
                      "<iframe src=\"http://x/\"></iframe><object data=\"http://x/\"></object><embed src=\"http://x/\">"
                      "<video src=\"http://x/v.mp4\"></video><svg><image href=\"http://x/a.png\"/></svg>",
                      "text"},
        SanitizerCase{"comments_go", "a<!-- <img src=http://x/a.png> -->b", "ab"},
        SanitizerCase{"tables_are_unwrapped_unless_asked_for",
                      "<div><table><tr><td>x</td><td>y</td></tr><tr><th>z</th></tr></table></div>",
                      "<div><div>x y </div><div>z </div></div>"},
        SanitizerCase{"unwrapped_blocks_keep_their_words_apart",
                      "<dl><dt>Refund</dt><dd>Seven days</dd></dl><section>a</section><center>b</center>",
                      "<div><div>Refund</div><div>Seven days</div></div><div>a</div><div>b</div>"},
        SanitizerCase{"a_colour_of_its_own_reads_on_either_theme",
                      "<span style=\"color:#000\">a</span><span style=\"color: #FFFFFF\">b</span><font color=\"navy\">c</font>"
                      "<span style=\"color:#d00\">d</span><span style=\"background-color:#FFEB3B\">e</span>"
                      "<span style=\"background-color:#6f42c1;color:#fff\">f</span><span style=\"color: transparent\">g</span>"
                      "<font color=\"white\">h</font><span style=\"color: rgb(0,0,0)\">i</span>"
                      "<span style=\"background-color: transparent; color: #000\">j</span>",
                      "<span>a</span><span>b</span><font>c</font><span style=\"color: #d00\">d</span><span>e</span>"
                      "<span style=\"background-color: #6f42c1; color: #fff\">f</span><span>g</span><font>h</font><span>i</span>"
                      "<span>j</span>"},
        SanitizerCase{"hostile_addresses_go",
                      "<a href=\"&#106;avascript:alert(1)\">a</a><a href=\"java&#x09;script:x\">b</a><a href=\"//evil.net/x\">c</a>"
                      "<a href=\"https:evil.net\">d</a><base href=\"http://evil.net/\"><svg onload=\"x()\">s</svg>"
                      "<img srcset=\"http://evil.net/a.png 2x\" src=\"https://zolvani.com/uploads/a.png\">"
                      "<span style=\"color: u\\72l(http://evil.net/a)\">e</span><p style=\"color:/**/red\">f</p>",
                      "abcd<img src=\"https://zolvani.com/uploads/a.png\"><span>e</span><p>f</p>", uploads},
        SanitizerCase{"tables_keep_their_layout_where_asked_for",
                      "<table border=\"1\" onclick=\"x\" style=\"width:650px\"><tr><td colspan=\"2\" rowspan=\"999\" "
                      "style=\"width: 50%; position: absolute\">x</td></tr></table>",
                      "<table border=\"1\" style=\"width: 650px\"><tbody><tr><td colspan=\"2\" style=\"width: 50%\">x</td>"
                      "</tr></tbody></table>",
                      uploadsAndTables},
        SanitizerCase{"font_keeps_a_simple_colour_only",
                      "<font color=\"#1E7A47\" face=\"Wingdings\" size=\"7\">g</font><font color=\"red;x:y\">r</font>",
                      "<font color=\"#1E7A47\">g</font><font>r</font>"}));

// A huge answer is cut, and nothing after the cut reaches the text.
TEST(Sanitizer, AHugeAnswerIsBounded)
{
    // Each round adds 40 characters, so the loop stops at 3 + 26215 * 40 = 1048603. The limit has
    // to stay below that for anything to be cut; a higher maxSourceLength needs a longer input
    // here.
    QString huge = QStringLiteral("<p>");
    while (huge.size() < 1024 * 1024) huge += QStringLiteral("Refund <b>policy</b> within seven days. ");
    huge += QStringLiteral("<img src=\"http://127.0.0.1:9/pixel.png\"></p>");
    const QString out = sanitized(huge);
    EXPECT_TRUE(out.startsWith(QStringLiteral("<p>Refund <b>policy</b> within seven days.")));
    // The spare 16 covers the closing tags added after the cut: at worst </b></p>, 8 characters.
    // The text holds nothing that escaping would lengthen.
    EXPECT_LE(out.size(), html_sanitizer::maxSourceLength + 16);
    EXPECT_FALSE(out.contains(QStringLiteral("<img")));
    // The source's own </p> lies past the cut, so this one was added when the open paragraph was
    // closed.
    EXPECT_TRUE(out.endsWith(QStringLiteral("</p>")));
}

// The cut falls where it falls: inside a pair of UTF-16 halves, or inside a
// tag, nothing half-made reaches the text.
TEST(Sanitizer, TheCutLeavesNoHalfCharacterOrHalfTag)
{
    // Counted in UTF-16 units, as QString counts. The inputs below are measured from the constant,
    // so they still straddle the cut if the limit changes.
    const qsizetype cut = html_sanitizer::maxSourceLength;
    // Four UTF-8 bytes make one character that QString stores as two units, a high and a low
    // surrogate.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char *why;
        QString input;
    } cases[] = {
        {"a pair across the cut", QString(cut - 1, QLatin1Char('a')) + face + QStringLiteral("tail")},
        {"a picture's tag across the cut",
         QString(cut - 20, QLatin1Char('a')) + QStringLiteral("<img src=\"http://127.0.0.1:9/pixel.png\">")},
        {"a link's tag across the cut",
         QString(cut - 12, QLatin1Char('a')) + QStringLiteral("<a href=\"javascript:alert(1)\">x</a>")},
    };
    for (const auto &c : cases) {
        const QString out = sanitized(c.input);
        // An empty result would pass the absence checks below without proving anything.
        EXPECT_FALSE(out.isEmpty()) << c.why;
        EXPECT_FALSE(out.back().isHighSurrogate() || out.back().isLowSurrogate()) << c.why;
        EXPECT_FALSE(out.contains(QStringLiteral("<img"))) << c.why;
        EXPECT_FALSE(out.contains(QStringLiteral("javascript"))) << c.why;
        EXPECT_FALSE(out.contains(QStringLiteral("tail"))) << c.why;
    }
}

// Nesting far past the parser's limit is text, not a deep tree.
TEST(Sanitizer, HostileNestingComesOutAsItsText)
{
    // The x stands at offset 60000, after 20000 opening tags of three characters, so it can come
    // through only while maxSourceLength is larger than that.
    const QString deep = QStringLiteral("<b>").repeated(20000) + QStringLiteral("x") + QStringLiteral("</b>").repeated(20000);
    const QString out = sanitized(deep);
    EXPECT_TRUE(out.contains(QLatin1Char('x')));
    // Counts real tags only, since a tag turned into text reads &lt;b&gt;. The 1000 is a loose
    // ceiling far under the 20000 put in, not the parser's exact limit.
    EXPECT_LE(out.count(QStringLiteral("<b>")), 1000);
}

} // namespace
