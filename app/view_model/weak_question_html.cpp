#include "view_model/weak_question_html.h"

#include "utils/html/html_question_content_view.h"

#include <QRegularExpression>
#include <optional>

namespace weak_question_html {

namespace solution_literal {
const QString widthStyle = QStringLiteral("style=\"width:");
const QString pxClose = QStringLiteral("px\">");
const QString heightStyle = QStringLiteral("style=\"height:");
const QString width200 = QStringLiteral("style=\"width:200");
const QString height120 = QStringLiteral("style=\"height:120");
const QString widthKey = QStringLiteral("width:");
const QString wordSpans = QStringLiteral(
    "<span style=\"font-size:11pt\"><span style=\"font-family:Calibri,sans-serif\"><span style=\"font-size:12.0pt\">");
const QString span12pt = QStringLiteral("<span style=\"font-size:12.0pt\">");
const QString span14px = QStringLiteral("<span style=\"font-size:14px\">");
const QString size12pt = QStringLiteral("style=\"font-size:12pt\"");
} // namespace solution_literal

std::optional<qint64> solutionWholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

void solutionReplaceFirst(QString &text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0) text.replace(at, from.size(), to);
}

QString solutionHtml(const QString &source, double contentWidth, const QString &uploadFolder, const QString &style)
{
    namespace sl = solution_literal;
    QString text = HtmlQuestionContentView::stripBackgroundStyle(
        HtmlQuestionContentView::stripTextColor(HtmlQuestionContentView::stripPercentageSize(source)));
    const QString wide = QString::number(contentWidth - 40, 'f', 1);
    const bool table = text.contains(QStringLiteral("<table"));

    if (table && text.contains(QStringLiteral("<tbody>")) && text.contains(sl::widthStyle)) {
        // First form: the table's own declared width.
        const qsizetype start = text.indexOf(sl::widthStyle) + sl::widthStyle.size();
        const qsizetype end = text.indexOf(sl::pxClose, start);
        const QString declared = end < 0 ? QString() : text.mid(start, end - start);
        if (solutionWholeNumber(declared).value_or(200) > 200)
            solutionReplaceFirst(text, sl::widthStyle + declared + sl::pxClose, sl::widthStyle + wide + sl::pxClose);
    } else if (table && text.contains(sl::pxClose)) {
        // Second form: any width declared before the closing "px\">".
        const qsizetype start = text.indexOf(sl::widthKey);
        const qsizetype end = start < 0 ? -1 : text.indexOf(sl::pxClose, start + sl::widthKey.size());
        const QString declared = end < 0 ? QString() : text.mid(start + sl::widthKey.size(), end - start - sl::widthKey.size());
        if (solutionWholeNumber(declared).value_or(300) > 290)
            text.replace(sl::widthKey + declared + sl::pxClose, sl::widthKey + wide + sl::pxClose);
    }

    if (text.contains(QStringLiteral("<img")) && text.contains(QStringLiteral("src=")) && !uploadFolder.isEmpty() &&
        text.contains(uploadFolder) && text.contains(sl::heightStyle)) {
        const qsizetype after = text.indexOf(sl::heightStyle) + sl::heightStyle.size();
        const qsizetype widthAt = text.indexOf(sl::widthKey, after);
        if (widthAt >= 0) {
            QString height = text.mid(after, widthAt - after);
            if (const qsizetype cut = height.indexOf(QStringLiteral("px")); cut >= 0) height = height.left(cut);
            QString width = text.mid(widthAt + sl::widthKey.size());
            if (const qsizetype cut = width.indexOf(QStringLiteral("px")); cut >= 0) width = width.left(cut);
            if (solutionWholeNumber(width).value_or(0) > 200) {
                solutionReplaceFirst(text, sl::widthKey + width + QStringLiteral("px"), sl::width200 + QStringLiteral("px"));
                solutionReplaceFirst(text, sl::heightStyle + height, sl::height120);
            }
        }
    }

    for (const QString &gone : {sl::wordSpans, sl::span12pt, sl::span14px, sl::size12pt}) text.remove(gone);
    text.replace(QStringLiteral("%\""), QStringLiteral("\""));
    text = HtmlQuestionContentView::stripTextColor(text);
    text += style;
    text.remove(QStringLiteral("'''"));
    return text;
}

bool hasSolution(const QString &source)
{
    if (source.contains(QStringLiteral("<img"))) return true;
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString plain = source;
    plain.remove(tags);
    plain.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return !plain.trimmed().isEmpty();
}

} // namespace weak_question_html
