#include "model/test_series/zv_tests_shortcut.h"

namespace zv_tests_shortcut {

const QList<ZvTestsShortcut> &all()
{
    static const QList<ZvTestsShortcut> kinds{
        ZvTestsShortcut::myTests,       ZvTestsShortcut::myPractice,      ZvTestsShortcut::liveTest,
        ZvTestsShortcut::testSeries,    ZvTestsShortcut::pyqPapers,       ZvTestsShortcut::chapterTest,
        ZvTestsShortcut::sectionalTest, ZvTestsShortcut::dailyQuiz,       ZvTestsShortcut::aiTest,
        ZvTestsShortcut::challengerDrill, ZvTestsShortcut::calculationPractice, ZvTestsShortcut::savedQuestions,
    };
    return kinds;
}

bool isOffered(ZvTestsShortcut shortcut)
{
    return shortcut != ZvTestsShortcut::challengerDrill && shortcut != ZvTestsShortcut::calculationPractice
        && shortcut != ZvTestsShortcut::testSeries;
}

const QList<ZvTestsShortcut> &offered()
{
    static const QList<ZvTestsShortcut> kinds = [] {
        QList<ZvTestsShortcut> result;
        for (const ZvTestsShortcut kind : all())
            if (isOffered(kind)) result << kind;
        return result;
    }();
    return kinds;
}

QString keyOf(ZvTestsShortcut shortcut)
{
    switch (shortcut) {
    case ZvTestsShortcut::myTests: return QStringLiteral("my_tests");
    case ZvTestsShortcut::myPractice: return QStringLiteral("my_practice");
    case ZvTestsShortcut::liveTest: return QStringLiteral("live_test");
    case ZvTestsShortcut::testSeries: return QStringLiteral("test_series");
    case ZvTestsShortcut::pyqPapers: return QStringLiteral("pyq_papers");
    case ZvTestsShortcut::chapterTest: return QStringLiteral("chapter_test");
    case ZvTestsShortcut::sectionalTest: return QStringLiteral("sectional_test");
    case ZvTestsShortcut::dailyQuiz: return QStringLiteral("daily_quiz");
    case ZvTestsShortcut::aiTest: return QStringLiteral("ai_test");
    case ZvTestsShortcut::challengerDrill: return QStringLiteral("challenger_drill");
    case ZvTestsShortcut::calculationPractice: return QStringLiteral("calculation_practice");
    case ZvTestsShortcut::savedQuestions: return QStringLiteral("saved_questions");
    }
    return {};
}

QString labelOf(ZvTestsShortcut shortcut)
{
    switch (shortcut) {
    case ZvTestsShortcut::myTests: return QStringLiteral("My Tests");
    case ZvTestsShortcut::myPractice: return QStringLiteral("My Practice");
    case ZvTestsShortcut::liveTest: return QStringLiteral("Live Test");
    case ZvTestsShortcut::testSeries: return QStringLiteral("Test Series");
    case ZvTestsShortcut::pyqPapers: return QStringLiteral("PYQ Papers");
    case ZvTestsShortcut::chapterTest: return QStringLiteral("Chapter Test");
    case ZvTestsShortcut::sectionalTest: return QStringLiteral("Sectional Test");
    case ZvTestsShortcut::dailyQuiz: return QStringLiteral("Daily Quiz");
    case ZvTestsShortcut::aiTest: return QStringLiteral("AI Test");
    case ZvTestsShortcut::challengerDrill: return QStringLiteral("Challenger Drill");
    case ZvTestsShortcut::calculationPractice: return QStringLiteral("Calculation Practice");
    case ZvTestsShortcut::savedQuestions: return QStringLiteral("Saved Questions");
    }
    return {};
}

QString accentOf(ZvTestsShortcut shortcut)
{
    switch (shortcut) {
    case ZvTestsShortcut::myPractice: return QStringLiteral("#1E7A47");
    case ZvTestsShortcut::liveTest: return QStringLiteral("#E5484D");
    case ZvTestsShortcut::pyqPapers: return QStringLiteral("#4F9CF5");
    case ZvTestsShortcut::chapterTest: return QStringLiteral("#3CC27A");
    case ZvTestsShortcut::sectionalTest: return QStringLiteral("#9B6BF2");
    case ZvTestsShortcut::dailyQuiz: return QStringLiteral("#C2552A");
    case ZvTestsShortcut::aiTest: return QStringLiteral("#2E6BCB");
    case ZvTestsShortcut::savedQuestions: return QStringLiteral("#8A6420");
    case ZvTestsShortcut::myTests:
    case ZvTestsShortcut::testSeries: return QStringLiteral("#16140F");
    case ZvTestsShortcut::challengerDrill:
    case ZvTestsShortcut::calculationPractice: return QStringLiteral("#8A857B");
    }
    return {};
}

std::optional<ZvTestsShortcut> fromKey(const QString &key)
{
    const QString wanted = key.trimmed().toLower();
    for (const ZvTestsShortcut kind : offered())
        if (keyOf(kind) == wanted) return kind;
    return std::nullopt;
}

} // namespace zv_tests_shortcut
