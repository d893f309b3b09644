#pragma once

#include <QString>

// The clean-up of a question's HTML for the question sheet of the analysis:
// the service's editor writes fixed-width tables and pictures and literal
// Word spans; a text without the exact form a rule looks for passes through,
// and a width that is no whole number leaves the text as it was.
namespace weak_question_html {

// Option text: percentage sizes, colours, backgrounds and picture widths go.
QString optionHtml(const QString &source);
// Question text: the three common cleaners; a question with a table also
// loses a fixed table width above 200, has a large picture from the content
// server (`uploadPrefix`) shrunk, the Word
// spans made small, `style` appended and stray apostrophes removed.
QString questionHtml(const QString &source, const QString &uploadPrefix, const QString &style);
// Passage text: as a question, but a wide table becomes 270 px and the
// passage gets its own small table text instead of `style`.
QString comprehensiveHtml(const QString &source, const QString &uploadPrefix);
// `contentWidth` is the sheet's text width (the window's, at most 720);
// wide tables are set to it less 40. `style` is appended as it is.
QString solutionHtml(const QString &source, double contentWidth, const QString &uploadPrefix, const QString &style);
// True when the solution shows anything: a picture, or text once tags and
// non-breaking spaces are gone.
bool hasSolution(const QString &source);
// The words under option `n`: whether it is the right one, the student's, both.
QString optionLabel(int n, const QString &answerEn, const QString &answeredIndex);
// The width of wide solution tables as written into the HTML: always with
// a fraction ("680.0").
QString tableWidthText(double width);

} // namespace weak_question_html
