/*
 * Cleans question, passage and solution HTML by searching for exact pieces of text, not by parsing
 * it, so the order of the replacements matters. Each cleaner works on its own copy, starting with
 * the editor's colours and going on to table widths, pictures, Word spans and the appended style.
 * Two small helpers decide whether a solution has anything to show and what is written under an
 * option.
 */
#include "view_model/weak_question_html.h"

#include "utils/logging/logging_manager.h"
#include "utils/html/editor_html_rules.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace weak_question_html {

namespace weak_literal {
// Left open on purpose of joining: eh::pxClose supplies the unit, the closing quote and the
// bracket.
const QString width270 = QStringLiteral("style=\"width:270");
const QString smallTableStyle = QStringLiteral("<style> p {font-size: 11px;} td {font-size: 11px;} </style>");
const QString size12pt = QStringLiteral("style=\"font-size:12pt\"");
const QString percentQuote = QStringLiteral("%\"");
} // namespace weak_literal

namespace eh = editor_html;

QString optionHtml(const QString &source)
{
    return HtmlQuestionContentView::stripImageWidth(eh::withoutEditorColours(source));
}

QString questionHtml(const QString &source, const QString &uploadPrefix, const QString &style)
{
    namespace wl = weak_literal;
    QString text = eh::withoutEditorColours(source);
    // The search is case-sensitive and leaves the tag open, so a table with attributes is found
    // too. Without one, `style` is not appended.
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> declared = eh::firstTableWidth(text)) {
        const std::optional<qint64> w = eh::editorWholeNumber(*declared);
        // The search text is rebuilt from the declared string, not from the parsed number, so it
        // matches the source's exact spelling. Only the first match loses its width; exactly 200
        // stays.
        if (w && *w > 200) eh::replaceFirst(text, eh::widthStyle + *declared + eh::pxClose, QStringLiteral(">"));
    }
    eh::shrinkLargePicture(text, uploadPrefix, QStringLiteral("200"), QStringLiteral("120"));
    eh::smallWordSpans(text);
    text += style;
    // Runs after `style` is appended, so it sweeps that text too.
    text.remove(eh::tripleQuote);
    text.remove(eh::square300);
    LoggingManager::logDebug(QStringLiteral("getQuestion QUESTION html = ") + text);
    return text;
}

QString comprehensiveHtml(const QString &source, const QString &uploadPrefix)
{
    namespace wl = weak_literal;
    QString text = eh::withoutEditorColours(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> declared = eh::firstTableWidth(text)) {
        const std::optional<qint64> w = eh::editorWholeNumber(*declared);
        // A 500 px table becomes 270 px, and so does one of 240 px, since the limit is 200.
        if (w && *w > 200) eh::replaceFirst(text, eh::widthStyle + *declared + eh::pxClose, wl::width270 + eh::pxClose);
    }
    eh::shrinkLargePicture(text, uploadPrefix, QStringLiteral("200"), QStringLiteral("120"));
    eh::smallWordSpans(text);
    text += wl::smallTableStyle;
    text.remove(eh::tripleQuote);
    return text;
}

QString tableWidthText(double width)
{
    QString written = QString::number(width, 'g', QLocale::FloatingPointShortest);
    // 680 is written "680" and gains ".0", while 680.5 stays. Text with an exponent, such as
    // "1e+06", is left alone because a fraction after it would not be a number.
    if (!written.contains(QLatin1Char('.')) && !written.contains(QLatin1Char('e'))) written += QStringLiteral(".0");
    return written;
}

QString solutionHtml(const QString &source, double contentWidth, const QString &uploadPrefix, const QString &style)
{
    namespace wl = weak_literal;
    QString text = eh::withoutEditorColours(source);
    LoggingManager::logDebug(QStringLiteral("tempHtml ") + text);
    const QString wide = tableWidthText(contentWidth - 40);
    // Decides only about widths here: unlike the question and passage cleaners, a solution without
    // a table still goes through all the later steps.
    const bool table = text.contains(QStringLiteral("<table"));

    if (table && text.contains(QStringLiteral("<tbody>")) && text.contains(eh::widthStyle)) {
        // First form: the table's own declared width.
        const std::optional<QString> declared = eh::firstTableWidth(text);
        const std::optional<qint64> w = declared ? eh::editorWholeNumber(*declared) : std::nullopt;
        // With a content width of 720, a declared 500 becomes 680.0. A width of 200 or less stays,
        // and the second form is not tried for it.
        if (w && *w > 200)
            eh::replaceFirst(text, eh::widthStyle + *declared + eh::pxClose, eh::widthStyle + wide + eh::pxClose);
    } else if (table && text.contains(eh::pxClose)) {
        // Second form: the first width declared before a closing `px">`,
        // wherever it stands; every copy of it is widened.
        const std::optional<QString> declared = eh::firstClosedWidth(text);
        const std::optional<qint64> w = declared ? eh::editorWholeNumber(*declared) : std::nullopt;
        // Copies of a different width stay: if 400 comes first and 500 later, only the 400s
        // change.
        if (w && *w > 290) text.replace(eh::widthKey + *declared + eh::pxClose, eh::widthKey + wide + eh::pxClose);
    }

    eh::shrinkLargePicture(text, uploadPrefix, QStringLiteral("200"), QStringLiteral("120"));

    // The last entry removes just the attribute and leaves its tag in place.
    for (const QString &gone : {eh::wordSpans, eh::span12pt, eh::span14px, wl::size12pt}) text.remove(gone);
    text.replace(wl::percentQuote, QStringLiteral("\""));
    text = HtmlQuestionContentView::stripTextColor(text);
    // Appended after the percent and colour steps, so percentages and colours inside `style`
    // survive them.
    text += style;
    text.remove(eh::tripleQuote);
    return text;
}

bool hasSolution(const QString &source)
{
    // Tested before the tags go, since a solution made only of a picture would look empty
    // afterwards.
    if (source.contains(QStringLiteral("<img"))) return true;
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString plain = source;
    plain.remove(tags);
    // The entity is plain text to the tag pattern; as a space it is trimmed, so "<p>&nbsp;</p>"
    // counts as no solution.
    plain.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return !plain.trimmed().isEmpty();
}

QString optionLabel(int n, const QString &answerEn, const QString &answeredIndex)
{
    // Compared as text, so "02" does not match option 2 and an empty answer matches none. With "2"
    // right and "3" answered, option 2 reads "Correct answer", option 3 "Your answer" and option 1
    // nothing.
    const bool right = answerEn == QString::number(n);
    const bool mine = answeredIndex == QString::number(n);
    if (right && mine) return QStringLiteral("Your answer · Correct");
    if (right) return QStringLiteral("Correct answer");
    if (mine) return QStringLiteral("Your answer");
    return {};
}

} // namespace weak_question_html
