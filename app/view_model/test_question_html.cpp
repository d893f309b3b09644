#include "view_model/test_question_html.h"

#include "core/constants/settings.h"
#include "utils/html/editor_html_fragments.h"

#include <QRegularExpression>
#include <optional>

namespace test_question_html {

namespace literal {
const QString width300 = QStringLiteral("style=\"width:300px\"");
const QString smallTableStyle = QStringLiteral("<style> p {font-size: 12px;} td {font-size: 11px;} </style>");
} // namespace literal

namespace {

// The first declared width of a table, when the text has the editor's form.
std::optional<QString> firstTableWidth(const QString &text)
{
    using namespace literal;
    using namespace editor_html;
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
    using namespace editor_html;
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
    const std::optional<qint64> w = editor_html::editorWholeNumber(width);
    if (!w || *w <= 200 || !editor_html::editorWholeNumber(height)) return;
    editor_html::replaceFirst(text, widthKey + width + px, widthKey + QStringLiteral("200") + px);
    editor_html::replaceFirst(text, heightStyle + height, heightStyle + QStringLiteral("120"));
}

} // namespace

QString imageUploadFolder()
{
    return Settings::imageUploadFolder();
}

QString questionHtml(const QString &source, const QString &uploadFolder)
{
    using namespace literal;
    using namespace editor_html;
    QString text = editor_html::withoutEditorColours(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> width = firstTableWidth(text)) {
        const std::optional<qint64> w = editor_html::editorWholeNumber(*width);
        if (w && *w > 200) editor_html::replaceFirst(text, widthStyle + *width + pxClose, QStringLiteral(">"));
        text.remove(width300);
    }
    shrinkLargeTablePicture(text, uploadFolder);
    text.remove(square300);
    return HtmlQuestionContentView::stripPercentageSize(text);
}

QString comprehensiveHtml(const QString &source, const QString &uploadFolder)
{
    using namespace literal;
    using namespace editor_html;
    QString text = editor_html::withoutEditorColours(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> width = firstTableWidth(text)) {
        const std::optional<qint64> w = editor_html::editorWholeNumber(*width);
        if (w && *w > 200) editor_html::replaceFirst(text, widthStyle + *width + pxClose, widthStyle + QStringLiteral("270") + pxClose);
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
    return HtmlQuestionContentView::stripImageWidth(editor_html::withoutEditorColours(text));
}

} // namespace test_question_html
