/*
 * Finds visible content by stripping markup, then compares each Hindi text with its English
 * partner to decide whether a language switch is worthwhile.
 */
#include "utils/html/test_language.h"

#include <QRegularExpression>

bool hasTestText(const QString &html)
{
    if (html.isEmpty()) return false;
    // Checked before tags are stripped, since stripping would remove the image too.
    if (html.contains(QLatin1String("<img"))) return true;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    // "<p>&nbsp;</p>" becomes "&nbsp;", then empty, so it counts as no text.
    text.remove(tag);
    text.remove(QLatin1String("&nbsp;"));
    return !text.trimmed().isEmpty();
}

namespace test_language_detail {

bool pairOffersHindi(const QString &hindi, const QString &english, bool bilingual)
{
    if (!hasTestText(hindi)) return false;
    if (bilingual) return true;
    return hindi.trimmed() != english.trimmed();
}

} // namespace test_language_detail

bool testOffersHindi(const QList<SectionLanguageTexts> &sections)
{
    return testOffersHindi(
        sections, [](const SectionLanguageTexts &s) -> const QList<QuestionLanguageTexts> & { return s.questions; },
        [](const SectionLanguageTexts &s) { return s.isBiLangual; });
}
