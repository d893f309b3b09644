/*
 * Stores an exam screen's state and emits `changed` when a setter is asked to notify and its value
 * really differs; silent updates wait for notifyListeners().
 */
#include "utils/provider/test_ranking_provider.h"

void TestRankingProvider::syncCoreState(bool isLoading, bool isPause, int questionIndex, int sectionIndex,
                                        const std::optional<QString> &language)
{
    m_isLoading = isLoading;
    m_isPause = isPause;
    m_questionIndex = questionIndex;
    m_sectionIndex = sectionIndex;
    m_selectedLanguage = language;
}

// With notify false the value is stored silently, and a later call with the same value returns
// early and does not announce it either.
void TestRankingProvider::setLoading(bool value, bool notify)
{
    if (value == m_isLoading) return;
    m_isLoading = value;
    if (notify) emit changed();
}

void TestRankingProvider::setPause(bool value)
{
    if (value == m_isPause) return;
    m_isPause = value;
    emit changed();
}

void TestRankingProvider::setSelectedLanguage(const QString &language, bool notify)
{
    // An unset language differs from any text, so the first call always stores.
    if (m_selectedLanguage == language) return;
    m_selectedLanguage = language;
    if (notify) emit changed();
}

void TestRankingProvider::setDrawerSummary(int answered, int markedAnswered, int marked, int notAnswered,
                                           int notVisited, bool notify)
{
    // Compared before the assignments below, which would otherwise hide the difference.
    const bool differs = answered != m_answeredCount || markedAnswered != m_markedAnsweredCount
        || marked != m_markedCount || notAnswered != m_notAnsweredCount || notVisited != m_notVisitedCount;
    m_answeredCount = answered;
    m_markedAnsweredCount = markedAnswered;
    m_markedCount = marked;
    m_notAnsweredCount = notAnswered;
    m_notVisitedCount = notVisited;
    if (notify && differs) emit changed();
}

// The colon keeps pairs apart: (1, 23) gives "1:23" and (12, 3) gives "12:3".
QString TestRankingProvider::questionKey(int first, int second)
{
    return QString::number(first) + QLatin1Char(':') + QString::number(second);
}

// Takes the question first, unlike questionUiVersion(): bump(4, 1) raises "1:4", read back with
// (1, 4).
void TestRankingProvider::bumpQuestionUiVersion(int questionIndex, int sectionIndex)
{
    ++m_questionUiVersions[questionKey(sectionIndex, questionIndex)];
}

int TestRankingProvider::questionUiVersion(int sectionIndex, int questionIndex) const
{
    return m_questionUiVersions.value(questionKey(sectionIndex, questionIndex), 0);
}

#include "moc_test_ranking_provider.cpp"
