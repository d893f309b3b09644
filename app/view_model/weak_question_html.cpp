#include "view_model/weak_question_html.h"

#include "utils/logging/logging_manager.h"
#include "utils/html/editor_html_fragments.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace weak_question_html {

namespace weak_literal {
const QString width200 = QStringLiteral("style=\"width:200");
const QString height120 = QStringLiteral("style=\"height:120");
const QString width270 = QStringLiteral("style=\"width:270");
const QString smallTableStyle = QStringLiteral("<style> p {font-size: 11px;} td {font-size: 11px;} </style>");
const QString size12pt = QStringLiteral("style=\"font-size:12pt\"");
const QString percentQuote = QStringLiteral("%\"");
} // namespace weak_literal

namespace eh = editor_html;

// The table's declared width: the text after the first `style="width:` up
// to the next `px">`; nothing when the text has no such table or no end.
std::optional<QString> weakDeclaredTableWidth(const QString &text)
{
    namespace wl = weak_literal;
    if (!text.contains(QStringLiteral("<table")) || !text.contains(QStringLiteral("<tbody>"))
        || !text.contains(eh::widthStyle))
        return std::nullopt;
    const qsizetype start = text.indexOf(eh::widthStyle) + eh::widthStyle.size();
    const qsizetype end = text.indexOf(eh::pxClose, start);
    if (end < 0) return std::nullopt;
    return text.mid(start, end - start);
}

// A picture wider than 200 px inside the text is set to 200 by 120. Its
// sizes are read after the first `style="height:`; the first "width:" of
// the whole text is the one rewritten, as the editor puts the picture first.
void weakShrinkPicture(QString &text)
{
    namespace wl = weak_literal;
    const qsizetype heightAt = text.indexOf(eh::heightStyle);
    if (heightAt < 0) return;
    const qsizetype after = heightAt + eh::heightStyle.size();
    const qsizetype widthAt = text.indexOf(eh::widthKey, after);
    if (widthAt < 0) return;
    QString height = text.mid(after, widthAt - after);
    if (const qsizetype cut = height.indexOf(eh::px); cut >= 0) height = height.left(cut);
    QString width = text.mid(widthAt + eh::widthKey.size());
    if (const qsizetype cut = width.indexOf(eh::px); cut >= 0) width = width.left(cut);
    const std::optional<qint64> w = eh::editorWholeNumber(width);
    if (!w || *w <= 200) return;
    eh::replaceFirst(text, eh::widthKey + width + eh::px, wl::width200 + eh::px);
    eh::replaceFirst(text, eh::heightStyle + height, wl::height120);
}

bool weakHasPicture(const QString &text, const QString &uploadFolder)
{
    return text.contains(QStringLiteral("<img")) && text.contains(QStringLiteral("src=")) && !uploadFolder.isEmpty()
           && text.contains(uploadFolder) && text.contains(eh::heightStyle);
}

void weakSmallSpans(QString &text)
{
    namespace wl = weak_literal;
    text.remove(eh::wordSpans);
    text.replace(eh::span12pt, eh::span11px);
    text.replace(eh::span14px, eh::span11px);
}

QString optionHtml(const QString &source)
{
    return HtmlQuestionContentView::stripImageWidth(eh::withoutEditorColours(source));
}

QString questionHtml(const QString &source, const QString &uploadFolder, const QString &style)
{
    namespace wl = weak_literal;
    QString text = eh::withoutEditorColours(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> declared = weakDeclaredTableWidth(text)) {
        const std::optional<qint64> w = eh::editorWholeNumber(*declared);
        if (w && *w > 200) eh::replaceFirst(text, eh::widthStyle + *declared + eh::pxClose, QStringLiteral(">"));
    }
    const bool pictureFile = text.contains(QStringLiteral(".png")) || text.contains(QStringLiteral(".jpg"))
                             || text.contains(QStringLiteral(".jpeg"));
    if (weakHasPicture(text, uploadFolder) && text.contains(eh::widthKey) && pictureFile) weakShrinkPicture(text);
    weakSmallSpans(text);
    text += style;
    text.remove(eh::tripleQuote);
    text.remove(eh::square300);
    LoggingManager::logDebug(QStringLiteral("getQuestion QUESTION html = ") + text);
    return text;
}

QString comprehensiveHtml(const QString &source, const QString &uploadFolder)
{
    namespace wl = weak_literal;
    QString text = eh::withoutEditorColours(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> declared = weakDeclaredTableWidth(text)) {
        const std::optional<qint64> w = eh::editorWholeNumber(*declared);
        if (w && *w > 200) eh::replaceFirst(text, eh::widthStyle + *declared + eh::pxClose, wl::width270 + eh::pxClose);
    }
    if (weakHasPicture(text, uploadFolder)) weakShrinkPicture(text);
    weakSmallSpans(text);
    text += wl::smallTableStyle;
    text.remove(eh::tripleQuote);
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
    QString text = eh::withoutEditorColours(source);
    LoggingManager::logDebug(QStringLiteral("tempHtml ") + text);
    const QString wide = tableWidthText(contentWidth - 40);
    const bool table = text.contains(QStringLiteral("<table"));

    if (table && text.contains(QStringLiteral("<tbody>")) && text.contains(eh::widthStyle)) {
        // First form: the table's own declared width.
        const std::optional<QString> declared = weakDeclaredTableWidth(text);
        const std::optional<qint64> w = declared ? eh::editorWholeNumber(*declared) : std::nullopt;
        if (w && *w > 200)
            eh::replaceFirst(text, eh::widthStyle + *declared + eh::pxClose, eh::widthStyle + wide + eh::pxClose);
    } else if (table && text.contains(eh::pxClose)) {
        // Second form: the first width declared before a closing `px">`,
        // wherever it stands; every copy of it is widened.
        const qsizetype start = text.indexOf(eh::widthKey);
        const qsizetype end = start < 0 ? -1 : text.indexOf(eh::pxClose, start + eh::widthKey.size());
        const QString declared =
            end < 0 ? QString() : text.mid(start + eh::widthKey.size(), end - start - eh::widthKey.size());
        const std::optional<qint64> w = eh::editorWholeNumber(declared);
        if (w && *w > 290) text.replace(eh::widthKey + declared + eh::pxClose, eh::widthKey + wide + eh::pxClose);
    }

    if (weakHasPicture(text, uploadFolder)) weakShrinkPicture(text);

    for (const QString &gone : {eh::wordSpans, eh::span12pt, eh::span14px, wl::size12pt}) text.remove(gone);
    text.replace(wl::percentQuote, QStringLiteral("\""));
    text = HtmlQuestionContentView::stripTextColor(text);
    text += style;
    text.remove(eh::tripleQuote);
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
