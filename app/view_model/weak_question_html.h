#pragma once

#include <QString>

// The clean-up of a solution's HTML for the question sheet of the analysis:
// the service's editor writes fixed-width tables and pictures and literal
// Word spans; a text without the exact form a rule looks for passes through.
namespace weak_question_html {

// `contentWidth` is the sheet's text width (the window's, at most 720);
// wide tables are set to it less 40. `style` is appended as it is.
QString solutionHtml(const QString &source, double contentWidth, const QString &uploadFolder, const QString &style);
// True when the solution shows anything: a picture, or text once tags and
// non-breaking spaces are gone.
bool hasSolution(const QString &source);

} // namespace weak_question_html
