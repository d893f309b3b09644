/*
 * Turns a story text, with or without markup, into plain text, page HTML or speech. Both
 * converters first ask the same markup test, and speech is built from the plain form.
 */
#include "repository/current_affairs_text.h"

#include "utils/html/html_dom.h"

#include <QRegularExpression>

bool caIsHtml(const QString &text)
{
    // A "<" counts only directly before a letter, "/" or "!", so "5 < 7" stays plain, while a lone
    // "&amp;" is markup.
    static const QRegularExpression markup(
        QStringLiteral("<[a-zA-Z/!][^>]*>|&(#\\d+|#x[0-9a-fA-F]+|[a-zA-Z]+);"));
    return markup.match(text).hasMatch();
}

QString caPlainText(const QString &text)
{
    if (!caIsHtml(text)) return text;
    static const QRegularExpression blockEnd(QStringLiteral("<br\\s*/?>|</(p|div|li|h[1-6])>"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression emptyLines(QStringLiteral("\\n\\s*\\n+"));
    QString lines = text;
    // Must precede parsing, since text content drops tags: "<p>A</p><p>B</p>" would otherwise run
    // together as "AB".
    lines.replace(blockEnd, QStringLiteral("\n"));
    QString plain = HtmlDocument::parseFragment(lines).root().textContent();
    // Done before the empty-line match, whose \s does not cover a no-break space.
    plain.replace(QChar(0x00A0), QLatin1Char(' '));
    plain.replace(emptyLines, QStringLiteral("\n\n"));
    return plain.trimmed();
}

QString caRichHtml(const QString &text)
{
    // Escaping comes first, or the added <br> would itself be escaped.
    if (!caIsHtml(text)) return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    HtmlDocument document = HtmlDocument::parseFragment(text);
    for (const char *tag : {"p", "ul", "ol"})
        for (HtmlNode *element : document.root().querySelectorAll(QLatin1String(tag))) {
            // Before the element's own style, which may still set its spacing.
            const QString own = element->attribute(QStringLiteral("style"));
            element->setAttribute(QStringLiteral("style"), QStringLiteral("margin-top: 0; margin-bottom: 0.7em; ") + own);
        }
    return document.toHtml();
}

QString caSpoken(const CaStory &story, bool hindi)
{
    QStringList parts{story.title(hindi), story.summary(hindi)};
    if (const auto body = story.body(hindi)) parts.append(*body);
    QStringList spoken;
    for (const QString &part : parts) {
        const QString plain = caPlainText(part);
        // Unmarked text comes back untrimmed, so blanks alone must be caught here.
        if (!plain.trimmed().isEmpty()) spoken.append(plain);
    }
    return spoken.join(QStringLiteral("\n\n"));
}
