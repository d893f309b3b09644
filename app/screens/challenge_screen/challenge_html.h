#pragma once

#include <QString>

// The question, option and explanation HTML of a challenge paper cleaned for
// display, alike while it is played and while it is reviewed.
namespace challenge_html {

// Sizes in per cent, colours and backgrounds go; in a table, a declared width
// above 200 px and a large picture from the content server shrink.
QString cleanChallengeQuestionHtml(const QString &html);
// As a question, and picture widths go; a lone line feed is no text.
QString cleanChallengeOptionHtml(const QString &html);
// The explanation as a whole document: a wide table narrows by 40 px, the
// editor's spans go, and `styleBlock` sizes the text.
QString challengeSolutionHtml(const QString &html, const QString &styleBlock);

} // namespace challenge_html
