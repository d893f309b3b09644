#pragma once

#include "utils/html/editor_html_rules.h"

#include <QString>

// The clean-up of the service's question HTML for the classic exam screen.
// These are plain text rules: the service's editor writes the same literal
// spans and style attributes every time, and a text that does not have the
// exact form a rule looks for passes through unchanged.
namespace test_question_html {

// Question text: colour, background and percentage sizes removed; in a
// table, a declared width above 200 px dropped and a large picture from the
// content server (`uploadPrefix`) shrunk.
QString questionHtml(const QString &text, const QString &uploadPrefix = editor_html::uploadPrefix());
// Passage text: as a question, but a wide table becomes 270 px, and a passage
// with a table loses the editor's Word spans and gets small table text.
QString comprehensiveHtml(const QString &text, const QString &uploadPrefix = editor_html::uploadPrefix());
// Option text: the four common cleaners.
QString optionHtml(const QString &text);

} // namespace test_question_html
