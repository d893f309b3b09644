/*
 * Stores a solution screen's position, loading state and language, emitting the shared changed()
 * after the fields are set.
 */
#include "utils/provider/test_solution_provider.h"

void TestSolutionProvider::setCurrentQuestion(int questionIndex, int sectionIndex)
{
    if (m_question == questionIndex && m_section == sectionIndex) return;
    m_question = questionIndex;
    m_section = sectionIndex;
    emit changed();
}

void TestSolutionProvider::setLoading(bool value, bool notify)
{
    // A value already stored with notify false returns here, so repeating it with notify true
    // emits nothing.
    if (m_isLoading == value) return;
    m_isLoading = value;
    if (notify) emit changed();
}

void TestSolutionProvider::setSelectedLanguage(const QString &value, bool notify)
{
    if (m_language == value) return;
    m_language = value;
    if (notify) emit changed();
}

#include "moc_test_solution_provider.cpp"
