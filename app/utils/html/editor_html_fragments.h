#pragma once

#include "utils/html/html_question_content_view.h"

#include <QRegularExpression>
#include <QString>
#include <limits>
#include <optional>

// The fragments of inline style that the question editor writes and the
// content clean-ups of questions, options and solutions look for, matched
// as literal text because the editor writes them the same way every time.
namespace editor_html {

inline const QString widthStyle = QStringLiteral("style=\"width:");
inline const QString heightStyle = QStringLiteral("style=\"height:");
inline const QString pxClose = QStringLiteral("px\">");
inline const QString widthKey = QStringLiteral("width:");
inline const QString px = QStringLiteral("px");
inline const QString square300 = QStringLiteral("style=\"height:300px; width:300px\"");
inline const QString wordSpans = QStringLiteral(
    "<span style=\"font-size:11pt\"><span style=\"font-family:Calibri,sans-serif\"><span style=\"font-size:12.0pt\">");
inline const QString span12pt = QStringLiteral("<span style=\"font-size:12.0pt\">");
inline const QString span14px = QStringLiteral("<span style=\"font-size:14px\">");
inline const QString span11px = QStringLiteral("<span style=\"font-size:11px\">");
inline const QString tripleQuote = QStringLiteral("'''");

// A whole number as the editor writes it: digits only. Anything else (a
// percentage, "auto", a space, a fraction) leaves the rule's text alone. A
// number too large to hold still reads as one, the largest: a huge picture
// is shrunk like any other.
inline std::optional<qint64> editorWholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : std::numeric_limits<qint64>::max();
}

inline void replaceFirst(QString &text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0) text.replace(at, from.size(), to);
}

// Percentage sizes, text colours and backgrounds go: the app's theme decides them.
inline QString withoutEditorColours(const QString &text)
{
    return HtmlQuestionContentView::stripBackgroundStyle(
        HtmlQuestionContentView::stripTextColor(HtmlQuestionContentView::stripPercentageSize(text)));
}

} // namespace editor_html
