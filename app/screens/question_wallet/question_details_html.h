#pragma once

#include "utils/html/editor_html_rules.h"

#include <QString>

// The clean-up of a wallet question's HTML for its full view. Every text
// first loses the editor's sizes, line heights, colours and backgrounds;
// only a text holding a table is rewritten further, so that wide tables and
// large pictures fit the narrow question column. Plain text rules: a text
// without the exact form a rule looks for passes through unchanged.
namespace question_details_html {

// The editor's sizes, line heights, colours and backgrounds removed.
QString common(const QString &text);
// A table declared wider than 200 px loses its width.
QString questionHtml(const QString &text, const QString &uploadPrefix = editor_html::uploadPrefix());
// A wide table becomes 270 px; the Word spans shrink; small table text appended.
QString comprehensiveHtml(const QString &text, const QString &uploadPrefix = editor_html::uploadPrefix());
// A wide table becomes 360.0 px; the Word spans and percent widths go.
QString solutionHtml(const QString &text, const QString &uploadPrefix = editor_html::uploadPrefix());
// The common clean-up and picture widths removed.
QString optionHtml(const QString &text);

} // namespace question_details_html
