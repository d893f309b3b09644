#include "view_model/test_question_html.h"

#include "core/constants/settings.h"
#include "utils/html/html_question_content_view.h"

#include <QRegularExpression>
#include <optional>

namespace test_question_html {

namespace literal {
const QString widthStyle = QStringLiteral("style=\"width:");
const QString pxClose = QStringLiteral("px\">");
const QString width300 = QStringLiteral("style=\"width:300px\"");
const QString heightStyle = QStringLiteral("style=\"height:");
const QString widthKey = QStringLiteral("width:");
const QString px = QStringLiteral("px");
const QString square300 = QStringLiteral("style=\"height:300px; width:300px\"");
const QString wordSpans = QStringLiteral(
    "<span style=\"font-size:11pt\"><span style=\"font-family:Calibri,sans-serif\"><span style=\"font-size:12.0pt\">");
const QString span12pt = QStringLiteral("<span style=\"font-size:12.0pt\">");
const QString span14px = QStringLiteral("<span style=\"font-size:14px\">");
const QString span11px = QStringLiteral("<span style=\"font-size:11px\">");
const QString smallTableStyle = QStringLiteral("<style> p {font-size: 12px;} td {font-size: 11px;} </style>");
} // namespace literal

namespace {

// A whole number as the editor writes it: digits only. Anything else (a
// percentage, "auto", a space) leaves the rule's text alone.
std::optional<qint64> wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

QString commonCleaners(const QString &text)
{
    return HtmlQuestionContentView::stripBackgroundStyle(
        HtmlQuestionContentView::stripTextColor(HtmlQuestionContentView::stripPercentageSize(text)));
}

void replaceFirst(QString &text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0) text.replace(at, from.size(), to);
}

// The first declared width of a table, when the text has the editor's form.
std::optional<QString> firstTableWidth(const QString &text)
{
    using namespace literal;
    if (!text.contains(QStringLiteral("<table")) || !text.contains(QStringLiteral("<tbody>"))
        || !text.contains(widthStyle))
        return std::nullopt;
    const qsizetype start = text.indexOf(widthStyle) + widthStyle.size();
    const qsizetype end = text.indexOf(pxClose, start);
    if (end < 0) return QString(); // no closing "px\">": nothing to read
    return text.mid(start, end - start);
}

void shrinkLargeTablePicture(QString &text, const QString &uploadFolder)
{
    using namespace literal;
    const bool picture = text.contains(QStringLiteral("<table")) && text.contains(QStringLiteral("<img"))
                         && text.contains(QStringLiteral("src="))
                         && (text.contains(QStringLiteral(".png")) || text.contains(QStringLiteral(".jpg"))
                             || text.contains(QStringLiteral(".jpeg")))
                         && !uploadFolder.isEmpty() && text.contains(uploadFolder);
    if (!picture) return;
    const QStringList pieces = text.split(heightStyle);
    if (pieces.size() < 2) return;
    const QString &piece = pieces.at(1);
    const qsizetype widthAt = piece.indexOf(widthKey);
    if (widthAt < 0) return;
    const QString beforeWidth = piece.left(widthAt);
    const qsizetype heightEnd = beforeWidth.indexOf(px);
    const QString height = heightEnd < 0 ? beforeWidth : beforeWidth.left(heightEnd);
    const QString afterWidth = piece.mid(widthAt + widthKey.size());
    const qsizetype widthEnd = afterWidth.indexOf(px);
    const QString width = widthEnd < 0 ? afterWidth : afterWidth.left(widthEnd);
    const std::optional<qint64> w = wholeNumber(width);
    if (!w || *w <= 200 || !wholeNumber(height)) return;
    replaceFirst(text, widthKey + width + px, widthKey + QStringLiteral("200") + px);
    replaceFirst(text, heightStyle + height, heightStyle + QStringLiteral("120"));
}

} // namespace

QString imageUploadFolder()
{
    return Settings::imageUploadFolder();
}

QString questionHtml(const QString &source, const QString &uploadFolder)
{
    using namespace literal;
    QString text = commonCleaners(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> width = firstTableWidth(text)) {
        const std::optional<qint64> w = wholeNumber(*width);
        if (w && *w > 200) replaceFirst(text, widthStyle + *width + pxClose, QStringLiteral(">"));
        text.remove(width300);
    }
    shrinkLargeTablePicture(text, uploadFolder);
    text.remove(square300);
    return HtmlQuestionContentView::stripPercentageSize(text);
}

QString comprehensiveHtml(const QString &source, const QString &uploadFolder)
{
    using namespace literal;
    QString text = commonCleaners(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> width = firstTableWidth(text)) {
        const std::optional<qint64> w = wholeNumber(*width);
        if (w && *w > 200) replaceFirst(text, widthStyle + *width + pxClose, widthStyle + QStringLiteral("270") + pxClose);
    }
    shrinkLargeTablePicture(text, uploadFolder);
    text.remove(wordSpans);
    text.replace(span12pt, span11px);
    text.replace(span14px, span11px);
    text.append(smallTableStyle);
    text.remove(QStringLiteral("'''"));
    return text;
}

QString optionHtml(const QString &text)
{
    return HtmlQuestionContentView::stripImageWidth(commonCleaners(text));
}

} // namespace test_question_html
