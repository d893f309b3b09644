#include "repository/current_affairs_text.h"

#include "utils/html/html_dom.h"

#include <QRegularExpression>

bool caIsHtml(const QString &text)
{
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
    lines.replace(blockEnd, QStringLiteral("\n"));
    QString plain = HtmlDocument::parseFragment(lines).root().textContent();
    plain.replace(QChar(0x00A0), QLatin1Char(' '));
    plain.replace(emptyLines, QStringLiteral("\n\n"));
    return plain.trimmed();
}

QString caSpoken(const CaStory &story, bool hindi)
{
    QStringList parts{story.title(hindi), story.summary(hindi)};
    if (const auto body = story.body(hindi)) parts.append(*body);
    QStringList spoken;
    for (const QString &part : parts) {
        const QString plain = caPlainText(part);
        if (!plain.trimmed().isEmpty()) spoken.append(plain);
    }
    return spoken.join(QStringLiteral("\n\n"));
}
