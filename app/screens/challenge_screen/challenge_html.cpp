/*
 * Prepares challenge HTML for display. Questions and options go through the shared test-question
 * cleaning, while a solution is edited step by step in one working copy and then wrapped as a
 * whole page. Those edits match literal text instead of parsing the markup, so their order
 * matters.
 */
#include "screens/challenge_screen/challenge_html.h"

#include "utils/html/editor_html_rules.h"
#include "view_model/test_question_html.h"

namespace challenge_html {

namespace eh = editor_html;

QString cleanChallengeQuestionHtml(const QString &html) { return test_question_html::questionHtml(html); }

QString cleanChallengeOptionHtml(const QString &html)
{
    const QString cleaned = test_question_html::optionHtml(html);
    // Only a result that is exactly one line feed becomes empty; other white space is returned as
    // it is.
    return cleaned == QLatin1String("\n") ? QString() : cleaned;
}

QString challengeSolutionHtml(const QString &html, const QString &styleBlock)
{
    QString text = html;
    for (int percent = 10; percent <= 100; percent += 10) text.remove(QStringLiteral("width:%1%").arg(percent));
    for (int percent = 10; percent <= 100; percent += 10) text.remove(QStringLiteral("height:%1%").arg(percent));
    // The forms with a semicolon come first, or the shorter match would leave a stray semicolon in
    // the style.
    for (const char *black : {"color: #000000;", "color:#000000;", "color: #000000", "color:#000000"})
        text.remove(QString::fromLatin1(black));
    const auto narrowed = [](qint64 width) { return QString::number(double(width - 40), 'f', 1); };
    // With a tbody and a width style, a first table wider than 200 is narrowed in one place;
    // otherwise a width above 290 is narrowed wherever that same width occurs. So 300 becomes
    // 260.0, and a width that does not read as a whole number stays.
    if (text.contains(QStringLiteral("<table"))) {
        if (text.contains(QStringLiteral("<tbody>")) && text.contains(eh::widthStyle)) {
            const std::optional<QString> read = eh::firstTableWidth(text);
            const std::optional<qint64> width = read ? eh::editorWholeNumber(*read) : std::nullopt;
            if (width && *width > 200)
                eh::replaceFirst(text, eh::widthStyle + *read + eh::pxClose, eh::widthStyle + narrowed(*width) + eh::pxClose);
        } else if (text.contains(eh::pxClose)) {
            const std::optional<QString> read = eh::firstClosedWidth(text);
            const std::optional<qint64> width = read ? eh::editorWholeNumber(*read) : std::nullopt;
            if (width && *width > 290)
                text.replace(eh::widthKey + *read + eh::pxClose, eh::widthKey + narrowed(*width) + eh::pxClose);
        }
    }
    if (text.contains(eh::heightStyle))
        eh::shrinkLargePicture(text, eh::uploadPrefix(), QStringLiteral("200"), QStringLiteral("120"));
    text.remove(eh::wordSpans);
    text.remove(eh::span12pt);
    text.remove(eh::span14px);
    text.remove(QStringLiteral("style=\"font-size:12pt\""));
    text.replace(QStringLiteral("%\""), QStringLiteral("\""));
    // Joined before the last removal, so that removal covers the style block too, while the edits
    // above never touch it.
    text += styleBlock;
    text.remove(eh::tripleQuote);
    return QStringLiteral("<!DOCTYPE html><html><head>"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"
                          "<style>body { font-size: 180%; word-wrap: break-word; overflow-wrap: break-word; }</style>"
                          "</head><body><div>")
        + text + QStringLiteral("</div></body></html>");
}

} // namespace challenge_html
