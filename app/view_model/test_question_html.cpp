#include "view_model/test_question_html.h"

#include "utils/html/editor_html_rules.h"

#include <optional>

namespace test_question_html {

namespace literal {
const QString width300 = QStringLiteral("style=\"width:300px\"");
const QString smallTableStyle = QStringLiteral("<style> p {font-size: 12px;} td {font-size: 11px;} </style>");
} // namespace literal

QString questionHtml(const QString &source, const QString &uploadPrefix)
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
    shrinkLargePicture(text, uploadPrefix, QStringLiteral("200"), QStringLiteral("120"));
    text.remove(square300);
    return HtmlQuestionContentView::stripPercentageSize(text);
}

QString comprehensiveHtml(const QString &source, const QString &uploadPrefix)
{
    using namespace literal;
    using namespace editor_html;
    QString text = editor_html::withoutEditorColours(source);
    if (!text.contains(QStringLiteral("<table"))) return text;
    if (const std::optional<QString> width = firstTableWidth(text)) {
        const std::optional<qint64> w = editor_html::editorWholeNumber(*width);
        if (w && *w > 200) editor_html::replaceFirst(text, widthStyle + *width + pxClose, widthStyle + QStringLiteral("270") + pxClose);
    }
    shrinkLargePicture(text, uploadPrefix, QStringLiteral("200"), QStringLiteral("120"));
    smallWordSpans(text);
    text.append(smallTableStyle);
    text.remove(QStringLiteral("'''"));
    return text;
}

QString optionHtml(const QString &text)
{
    return HtmlQuestionContentView::stripImageWidth(editor_html::withoutEditorColours(text));
}

} // namespace test_question_html
