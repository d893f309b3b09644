/*
 * Rewrites question HTML by plain text replacement, one function for each kind of text. All of
 * them begin with common(); the question, passage and solution functions return right there when
 * the text holds no table. The table rules change the text in place, so a later step sees what an
 * earlier one left.
 */
#include "screens/question_wallet/question_details_html.h"

#include "utils/logging/logging_manager.h"

#include <optional>

namespace question_details_html {

namespace {

namespace eh = editor_html;
using H = HtmlQuestionContentView;

const QString table = QStringLiteral("<table");
const QString tbody = QStringLiteral("<tbody>");
const QString width300 = QStringLiteral("style=\"width:300px\"");
const QString fontSize12pt = QStringLiteral("style=\"font-size:12pt\"");
const QString smallTableStyle = QStringLiteral("<style> p {font-size: 12px;} td {font-size: 11px;} </style>");

bool hasTableWidth(const QString &text)
{
    // All three marks must be present before a table's width is read or capped.
    return text.contains(table) && text.contains(tbody) && text.contains(eh::widthStyle);
}

void shrinkPicture(QString &text, const QString &prefix)
{
    eh::shrinkLargePicture(text, prefix, QStringLiteral("200"), QStringLiteral("120"));
}

} // namespace

QString common(const QString &text)
{
    return H::stripBackgroundStyle(H::stripTextColor(H::stripLineHeight(H::stripFontSize(H::stripPercentageSize(text)))));
}

QString questionHtml(const QString &source, const QString &uploadPrefix)
{
    QString text = common(source);
    if (!text.contains(table)) return text;
    if (hasTableWidth(text)) {
        eh::capTableWidth(text, QStringLiteral(">"));
        text.remove(width300);
    }
    shrinkPicture(text, uploadPrefix);
    text.remove(eh::square300);
    // The strips run a second time, over the text as the table and picture rules left it.
    return H::stripLineHeight(H::stripFontSize(H::stripPercentageSize(text)));
}

QString comprehensiveHtml(const QString &source, const QString &uploadPrefix)
{
    QString text = common(source);
    if (!text.contains(table)) return text;
    // Applied to any text with a table; unlike the question and the solution, it does not ask
    // hasTableWidth() first.
    eh::capTableWidth(text, eh::widthStyle + QStringLiteral("270") + eh::pxClose);
    shrinkPicture(text, uploadPrefix);
    eh::smallWordSpans(text);
    return text + smallTableStyle;
}

QString solutionHtml(const QString &source, const QString &uploadPrefix)
{
    QString text = common(source);
    if (!text.contains(table)) return text;
    const QString wide = QStringLiteral("360.0");
    if (hasTableWidth(text)) {
        const QString read = eh::firstTableWidth(text).value_or(QString());
        std::optional<qint64> width = eh::editorWholeNumber(read);
        if (!width) {
            LoggingManager::logDebug(QStringLiteral("solution table width parse failed: not a whole number: ") + read);
            // A width that cannot be read stands for 200, which is not above the limit below, so
            // the table stays as it is.
            width = 200;
        }
        // Only the first match changes, as only the first width was read: 450 becomes 360.0, while
        // 200 stays.
        if (*width > 200) eh::replaceFirst(text, eh::widthStyle + read + eh::pxClose, eh::widthStyle + wide + eh::pxClose);
    } else if (text.contains(eh::pxClose)) {
        const std::optional<QString> read = eh::firstClosedWidth(text);
        std::optional<qint64> width = read ? eh::editorWholeNumber(*read) : std::nullopt;
        if (!width) {
            LoggingManager::logDebug(QStringLiteral("solution table width parse failed: not a whole number: ")
                                     + read.value_or(QString()));
            width = 300;
        }
        // A width that could not be read stands for 300 px, so its text is "300".
        const QString piece = read && eh::editorWholeNumber(*read) ? *read : QStringLiteral("300");
        // Replaces every width with the same text, not just the first: with 320 read first, each
        // 320 becomes 360.0 and a 310 elsewhere stays.
        if (*width > 290) text.replace(eh::widthKey + piece + eh::pxClose, eh::widthKey + wide + eh::pxClose);
    }
    shrinkPicture(text, uploadPrefix);
    text.remove(eh::wordSpans);
    text.remove(eh::span12pt);
    text.remove(eh::span14px);
    text.remove(fontSize12pt);
    // Drops a percent sign that stands right before a closing quote, so 80%" becomes 80".
    text.replace(QStringLiteral("%\""), QStringLiteral("\""));
    return text;
}

QString optionHtml(const QString &text) { return H::stripImageWidth(common(text)); }

} // namespace question_details_html
