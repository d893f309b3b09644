#pragma once

#include <QList>
#include <QString>

// Whether a loaded test has real Hindi content, so the test and solution
// screens offer the language switch only when it shows something new.

// True when the HTML shows something: an image, or text other than tags and
// non-breaking spaces.
bool hasTestText(const QString &html);

// The six texts of a question the check reads, as the service sent them
// (empty when the key was absent).
struct QuestionLanguageTexts {
    QString questionEn;
    QString questionHi;
    QString comprehensiveEn;
    QString comprehensiveHi;
    QString option1En;
    QString option1Hi;
};

struct SectionLanguageTexts {
    bool isBiLangual = false; // "is_bi_langual"; absent counts as false
    QList<QuestionLanguageTexts> questions;
};

namespace test_language_detail {
bool pairOffersHindi(const QString &hindi, const QString &english, bool bilingual);
}

// Works on any question record with the six fields above (the test engine's
// question record has them under the same names).
template <class Question>
bool questionOffersHindi(const Question &question, bool bilingual)
{
    using test_language_detail::pairOffersHindi;
    return pairOffersHindi(question.questionHi, question.questionEn, bilingual)
        || pairOffersHindi(question.comprehensiveHi, question.comprehensiveEn, bilingual)
        || pairOffersHindi(question.option1Hi, question.option1En, bilingual);
}

// `questionsOf(section)` gives a section's question list and
// `bilingualOf(section)` its bilingual flag.
template <class Sections, class QuestionsOf, class BilingualOf>
bool testOffersHindi(const Sections &sections, QuestionsOf questionsOf, BilingualOf bilingualOf)
{
    for (const auto &section : sections) {
        const bool bilingual = bilingualOf(section);
        for (const auto &question : questionsOf(section))
            if (questionOffersHindi(question, bilingual)) return true;
    }
    return false;
}

bool testOffersHindi(const QList<SectionLanguageTexts> &sections);
