/*
 * Turns the editor's HTML of a question, passage, option or solution into the text the solution
 * screens show. pickLanguage chooses the text first, and a builder then strips the editor's
 * colours and applies literal replacements in a fixed order. The functions keep no state of their
 * own; what they need of the window comes in as arguments.
 */
#include "view_model/test_solution_html.h"

#include "utils/html/editor_html_rules.h"
#include "utils/logging/logging_manager.h"

#include <optional>

namespace test_solution_html {

namespace solution_literal {
const QString table = QStringLiteral("<table");
const QString tbody = QStringLiteral("<tbody>");
const QString fontSize12pt = QStringLiteral("style=\"font-size:12pt\"");
} // namespace solution_literal

namespace sl = solution_literal;
namespace eh = editor_html;


QString pickLanguage(const QString &english, const QString &hindi, const QString &language, bool examLayout)
{
    if (examLayout && language == QLatin1String("EN & HI")) return english + joinedBreak + hindi;
    // Whatever is not exactly "EN" reads as Hindi, so outside the exam layout "EN & HI" gives the
    // Hindi text.
    return language == QLatin1String("EN") ? english : hindi;
}

QString buildQuestion(const QString &picked, const QString &prefix, const QString &styleBlock)
{
    QString text = eh::withoutEditorColours(picked);
    // Without a table the text leaves with just its colours stripped: no picture is shrunk and no
    // style block is added.
    if (!text.contains(sl::table)) return text;
    eh::capTableWidth(text, QStringLiteral(">"));
    eh::shrinkLargePicture(text, prefix, QStringLiteral("200"), QStringLiteral("120"));
    eh::smallWordSpans(text);
    text.append(styleBlock);
    text.remove(eh::tripleQuote);
    text.remove(eh::square300);
    LoggingManager::logDebug(QStringLiteral("getQuestion QUESTION html = ") + text);
    return text;
}

QString buildComprehensive(const QString &picked, const QString &prefix)
{
    QString text = eh::withoutEditorColours(picked);
    eh::capTableWidth(text, eh::widthStyle + QStringLiteral("270") + eh::pxClose);
    eh::shrinkLargePicture(text, prefix, QStringLiteral("350"), QStringLiteral("181.8181818181818"));
    text.remove(eh::tripleQuote);
    return text;
}

QString buildSolution(const QString &picked, const QString &prefix, const QString &styleBlock)
{
    QString text = eh::withoutEditorColours(picked);
    if (!text.contains(sl::table)) return text;
    if (text.contains(sl::tbody) && text.contains(eh::widthStyle)) {
        // A width that cannot be read counts as 200: nothing is widened.
        eh::capTableWidth(text, eh::widthStyle + QStringLiteral("360.0") + eh::pxClose);
    } else if (text.contains(eh::pxClose)) {
        // A width that cannot be read counts as 300: every "width:300px">" is widened.
        const std::optional<QString> read = eh::firstClosedWidth(text);
        const std::optional<qint64> number = read ? eh::editorWholeNumber(*read) : std::nullopt;
        const QString piece = number ? *read : QStringLiteral("300");
        // A read width of 320 becomes 360.0 wherever it occurs in that closed form, while 290
        // fails the test and stays.
        if (number.value_or(300) > 290)
            text.replace(eh::widthKey + piece + eh::pxClose, eh::widthKey + QStringLiteral("360.0") + eh::pxClose);
    }
    eh::shrinkLargePicture(text, prefix, QStringLiteral("200"), QStringLiteral("120"));
    text.remove(eh::wordSpans);
    text.remove(eh::span12pt);
    text.remove(eh::span14px);
    text.remove(sl::fontSize12pt);
    // Drops the percent sign at the end of a quoted value: "50%" becomes "50". It runs before the
    // page is wrapped, so the style block added below keeps its own text.
    text.replace(QStringLiteral("%\""), QStringLiteral("\""));
    QString document = QStringLiteral(
                           "<!DOCTYPE html><html><head>"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"
                           "<style>body { font-size: 180%; word-wrap: break-word; overflow-wrap: break-word; }</style>"
                           "</head><body><div>")
        + text + styleBlock + QStringLiteral("</div></body></html>");
    document.remove(eh::tripleQuote);
    return document;
}

QString buildOption(const QString &picked, bool examLayout)
{
    // Two empty texts join to exactly the break. Returned as empty, a fifth option without text is
    // not counted by optionCount.
    if (examLayout && picked == joinedBreak) return QString();
    return HtmlQuestionContentView::stripImageWidth(eh::withoutEditorColours(picked));
}

} // namespace test_solution_html
