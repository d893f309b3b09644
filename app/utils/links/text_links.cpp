/*
 * Walks the address matches from left to right: text between matches is escaped, each match
 * becomes an anchor, and the tail after the last one is escaped as well. `from` marks how much of
 * the input has been written out.
 */
#include "utils/links/text_links.h"

#include <QRegularExpression>

namespace {

QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    // After the escaping, which would otherwise turn the break tags into visible text.
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return out;
}

} // namespace

QString text_links::linkify(const QString &plain, const QString &linkColor)
{
    // An e-mail address first, so that its domain is not read as a web address.
    static const QRegularExpression address(
        QStringLiteral(R"((?<mail>[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}))"
                       R"(|(?<web>(?:https?://)[^\s<>"]+|(?<![@\w.-])(?:[A-Za-z0-9-]+\.)+[A-Za-z]{2,}(?:[/?#][^\s<>"]*)?))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    const QString style = QStringLiteral("color:%1; font-weight:600; text-decoration:none").arg(linkColor);
    QString out;
    qsizetype from = 0;
    auto it = address.globalMatch(plain);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString found = match.captured(0);
        qsizetype length = found.size();
        while (length > 0 && QStringLiteral(".,;:!?)").contains(found.at(length - 1))) --length;
        found.truncate(length);
        if (found.isEmpty()) continue;
        const bool mail = match.capturedLength(QStringLiteral("mail")) > 0;
        const QString shown = mail || scheme.match(found).hasMatch() ? found : QStringLiteral("http://") + found;
        const QString href = mail ? QStringLiteral("mailto:") + found : shown;
        out += escaped(plain.mid(from, match.capturedStart() - from));
        // The three-argument arg fills all places in one pass, so a "%2" inside an address is not
        // taken for a placeholder.
        out += QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>").arg(href.toHtmlEscaped(), style, escaped(shown));
        from = match.capturedStart() + length;
    }
    out += escaped(plain.mid(from));
    return out;
}

#include "moc_text_links.cpp"
