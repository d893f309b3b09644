/*
 * Turns the fields of library items into short display texts, with libraryLanguageLine joining
 * what the other two functions return.
 */
#include "model/learn/library_text.h"

#include <QStringList>

QString libraryLabel(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= 2) return trimmed;
    // The search for a second "(" starts after the first character. It keeps "(a) (b)" whole,
    // where the outer parentheses are not a pair.
    if (trimmed.startsWith(QLatin1Char('(')) && trimmed.endsWith(QLatin1Char(')'))
        && !trimmed.mid(1).contains(QLatin1Char('(')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return trimmed;
}

QString libraryLanguages(const LibraryItem &item)
{
    const QList<QString> given = item.languages.isEmpty() ? QList<QString>{item.language} : item.languages;
    QStringList kept;
    for (const QString &language : given)
        if (!language.trimmed().isEmpty()) kept << language;
    // value(0) gives an empty text for an empty list, so none and one language both end here and
    // takeLast has at least two entries.
    if (kept.size() < 2) return kept.value(0);
    const QString last = kept.takeLast();
    return kept.join(QStringLiteral(", ")) + QStringLiteral(" & ") + last;
}

QString libraryLanguageLine(const LibraryItem &item)
{
    QStringList parts;
    const QString languages = libraryLanguages(item);
    if (!languages.isEmpty()) parts << languages;
    const QString subject = libraryLabel(item.subject);
    if (!subject.isEmpty()) parts << subject;
    return parts.join(QStringLiteral(" · "));
}
