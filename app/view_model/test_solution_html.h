#pragma once

#include <QString>

// The preparation of a question's HTML for the solution screens. These are
// literal text rewrites of what the service's editor writes (fixed style
// attributes and spans); a text without the exact form a rule looks for
// passes that rule unchanged, and no rule ever fails a page.
namespace test_solution_html {

// Language forms the screens pass: "EN", "HI" and, in the exam-screen layout,
// "EN & HI" (English, a line break, then Hindi).
QString pickLanguage(const QString &english, const QString &hindi, const QString &language, bool examLayout);

// Each takes the text already picked by language. `styleBlock` is the
// window's style block, appended to questions and solutions with a table.
QString buildQuestion(const QString &picked, const QString &uploadPrefix, const QString &styleBlock);
QString buildComprehensive(const QString &picked, const QString &uploadPrefix);
QString buildSolution(const QString &picked, const QString &uploadPrefix, const QString &styleBlock);
// The exam-screen layout turns a joined form of two empty texts into "".
QString buildOption(const QString &picked, bool examLayout);

// The line break between the two texts of the joined form.
inline const QString joinedBreak = QStringLiteral("<br>");

} // namespace test_solution_html
