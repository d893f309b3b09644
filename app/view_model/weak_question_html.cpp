#include "view_model/weak_question_html.h"

#include "utils/logging/logging_manager.h"
#include "utils/html/html_question_content_view.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace weak_question_html {

namespace weak_literal {
const QString widthStyle = QStringLiteral("style=\"width:");
const QString pxClose = QStringLiteral("px\">");
const QString heightStyle = QStringLiteral("style=\"height:");
const QString width200 = QStringLiteral("style=\"width:200");
const QString height120 = QStringLiteral("style=\"height:120");
const QString square300 = QStringLiteral("style=\"height:300px; width:300px\"");
const QString width270 = QStringLiteral("style=\"width:270");
const QString wordSpans = QStringLiteral(
    "<span style=\"font-size:11pt\"><span style=\"font-family:Calibri,sans-serif\"><span style=\"font-size:12.0pt\">");
const QString span12pt = QStringLiteral("<span style=\"font-size:12.0pt\">");
const QString span14px = QStringLiteral("<span style=\"font-size:14px\">");
const QString span11px = QStringLiteral("<span style=\"font-size:11px\">");
const QString smallTableStyle = QStringLiteral("<style> p {font-size: 11px;} td {font-size: 11px;} </style>");
const QString size12pt = QStringLiteral("style=\"font-size:12pt\"");
const QString percentQuote = QStringLiteral("%\"");
const QString widthKey = QStringLiteral("width:");
const QString px = QStringLiteral("px");
const QString apostrophes = QStringLiteral("'''");
} // namespace weak_literal

// A whole number as the editor writes it: digits only. Anything else (a
// percentage, "auto", a space, a fraction) leaves the rule's text alone.
std::optional<qint64> weakWholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

void weakReplaceFirst(QString &text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0) text.replace(at, from.size(), to);
}

QString weakCommonCleaners(const QString &text)
{
    return HtmlQuestionContentView::stripBackgroundStyle(
        HtmlQuestionContentView::stripTextColor(HtmlQuestionContentView::stripPercentageSize(text)));
}

// The table's declared width: the text after the first `style="width:` up
// to the next `px">`; nothing when the text has no such table or no end.
std::optional<QString> weakDeclaredTableWidth(const QString &text)
{
    namespace wl = weak_literal;
    if (!text.contains(QStringLiteral("<table")) || !text.contains(QStringLiteral("<tbody>"))
        || !text.contains(wl::widthStyle))
        return std::nullopt;
    const qsizetype start = text.indexOf(wl::widthStyle) + wl::widthStyle.size();
    const qsizetype end = text.indexOf(wl::pxClose, start);
    if (end < 0) return std::nullopt;
    return text.mid(start, end - start);
}

// A picture wider than 200 px inside the text is set to 200 by 120. Its
// sizes are read after the first `style="height:`; the first "width:" of
// the whole text is the one rewritten, as the editor puts the picture first.
void weakShrinkPicture(QString &text)
{
    namespace wl = weak_literal;
    const qsizetype heightAt = text.indexOf(wl::heightStyle);
    if (heightAt < 0) return;
    const qsizetype after = heightAt + wl::heightStyle.size();
    const qsizetype widthAt = text.indexOf(wl::widthKey, after);
    if (widthAt < 0) return;
    QString height = text.mid(after, widthAt - after);
    if (const qsizetype cut = height.indexOf(wl::px); cut >= 0) height = height.left(cut);
    QString width = text.mid(widthAt + wl::widthKey.size());
    if (const qsizetype cut = width.indexOf(wl::px); cut >= 0) width = width.left(cut);
    const std::optional<qint64> w = weakWholeNumber(width);
    if (!w || *w <= 200) return;
    weakReplaceFirst(text, wl::widthKey + width + wl::px, wl::width200 + wl::px);
    weakReplaceFirst(text, wl::heightStyle + height, wl::height120);
}

bool weakHasPicture(const QString &text, const QString &uploadFolder)
{
    return text.contains(QStringLiteral("<img")) && text.contains(QStringLiteral("src=")) && !uploadFolder.isEmpty()
           && text.contains(uploadFolder) && text.contains(weak_literal::heightStyle);
}

void weakSmallSpans(QString &text)
{
    namespace wl = weak_literal;
    text.remove(wl::wordSpans);
    text.replace(wl::span12pt, wl::span11px);
    text.replace(wl::span14px, wl::span11px);
}

QString optionHtml(const QString &source)
{
    return HtmlQuestionContentView::stripImageWidth(weakCommonCleaners(source));
}

QString questionHtml(const QString &source, const QString &uploadFolder, const QString &style)
{
    namespace wl = weak_literal;
    QString text = weakCommonCleaners(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> declared = weakDeclaredTableWidth(text)) {
        const std::optional<qint64> w = weakWholeNumber(*declared);
        if (w && *w > 200) weakReplaceFirst(text, wl::widthStyle + *declared + wl::pxClose, QStringLiteral(">"));
    }
    const bool pictureFile = text.contains(QStringLiteral(".png")) || text.contains(QStringLiteral(".jpg"))
                             || text.contains(QStringLiteral(".jpeg"));
    if (weakHasPicture(text, uploadFolder) && text.contains(wl::widthKey) && pictureFile) weakShrinkPicture(text);
    weakSmallSpans(text);
    text += style;
    text.remove(wl::apostrophes);
    text.remove(wl::square300);
    LoggingManager::logDebug(QStringLiteral("getQuestion QUESTION html = ") + text);
    return text;
}

QString comprehensiveHtml(const QString &source, const QString &uploadFolder)
{
    namespace wl = weak_literal;
    QString text = weakCommonCleaners(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> declared = weakDeclaredTableWidth(text)) {
        const std::optional<qint64> w = weakWholeNumber(*declared);
        if (w && *w > 200) weakReplaceFirst(text, wl::widthStyle + *declared + wl::pxClose, wl::width270 + wl::pxClose);
    }
    if (weakHasPicture(text, uploadFolder)) weakShrinkPicture(text);
    weakSmallSpans(text);
    text += wl::smallTableStyle;
    text.remove(wl::apostrophes);
    return text;
}

QString tableWidthText(double width)
{
    QString written = QString::number(width, 'g', QLocale::FloatingPointShortest);
    if (!written.contains(QLatin1Char('.')) && !written.contains(QLatin1Char('e'))) written += QStringLiteral(".0");
    return written;
}

QString solutionHtml(const QString &source, double contentWidth, const QString &uploadFolder, const QString &style)
{
    namespace wl = weak_literal;
    QString text = weakCommonCleaners(source);
    LoggingManager::logDebug(QStringLiteral("tempHtml ") + text);
    const QString wide = tableWidthText(contentWidth - 40);
    const bool table = text.contains(QStringLiteral("<table"));

    if (table && text.contains(QStringLiteral("<tbody>")) && text.contains(wl::widthStyle)) {
        // First form: the table's own declared width.
        const std::optional<QString> declared = weakDeclaredTableWidth(text);
        const std::optional<qint64> w = declared ? weakWholeNumber(*declared) : std::nullopt;
        if (w && *w > 200)
            weakReplaceFirst(text, wl::widthStyle + *declared + wl::pxClose, wl::widthStyle + wide + wl::pxClose);
    } else if (table && text.contains(wl::pxClose)) {
        // Second form: the first width declared before a closing `px">`,
        // wherever it stands; every copy of it is widened.
        const qsizetype start = text.indexOf(wl::widthKey);
        const qsizetype end = start < 0 ? -1 : text.indexOf(wl::pxClose, start + wl::widthKey.size());
        const QString declared =
            end < 0 ? QString() : text.mid(start + wl::widthKey.size(), end - start - wl::widthKey.size());
        const std::optional<qint64> w = weakWholeNumber(declared);
        if (w && *w > 290) text.replace(wl::widthKey + declared + wl::pxClose, wl::widthKey + wide + wl::pxClose);
    }

    if (weakHasPicture(text, uploadFolder)) weakShrinkPicture(text);

    for (const QString &gone : {wl::wordSpans, wl::span12pt, wl::span14px, wl::size12pt}) text.remove(gone);
    text.replace(wl::percentQuote, QStringLiteral("\""));
    text = HtmlQuestionContentView::stripTextColor(text);
    text += style;
    text.remove(wl::apostrophes);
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

QString optionLabel(int n, const QString &answerEn, const QString &answeredIndex)
{
    const bool right = answerEn == QString::number(n);
    const bool mine = answeredIndex == QString::number(n);
    if (right && mine) return QStringLiteral("Your answer · Correct");
    if (right) return QStringLiteral("Correct answer");
    if (mine) return QStringLiteral("Your answer");
    return {};
}

} // namespace weak_question_html
