#pragma once

#include <QList>
#include <QString>
#include <optional>

// The practice kinds a student can keep as shortcut tiles on the tests hub,
// in declaration order (also the order in which picked tiles show).
// `challengerDrill`, `calculationPractice` and `testSeries` are kinds of the
// catalogue that the hub never offers and a stored key never names.
enum class ZvTestsShortcut {
    myTests,
    myPractice,
    liveTest,
    testSeries,
    pyqPapers,
    chapterTest,
    sectionalTest,
    dailyQuiz,
    aiTest,
    challengerDrill,
    calculationPractice,
    savedQuestions,
};

namespace zv_tests_shortcut {
const QList<ZvTestsShortcut> &all();
// The kinds the hub offers, in declaration order.
const QList<ZvTestsShortcut> &offered();
bool isOffered(ZvTestsShortcut shortcut);
// The text kept in the preferences ("my_practice").
QString keyOf(ZvTestsShortcut shortcut);
QString labelOf(ZvTestsShortcut shortcut);
// "#1E7A47" and so on.
QString accentOf(ZvTestsShortcut shortcut);
// Trimmed and lower-cased, matched against the offered kinds only.
std::optional<ZvTestsShortcut> fromKey(const QString &key);
} // namespace zv_tests_shortcut
