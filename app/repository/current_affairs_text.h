#pragma once

#include "model/current_affairs/current_affairs_models.h"

#include <QString>

// Story texts may hold markup; the screens and the reader take them plain.
bool caIsHtml(const QString &text);
// The text unchanged when it holds no markup, else its text content with
// block ends as line breaks and at most one empty line in a row.
QString caPlainText(const QString &text);
// A story's summary or body as the story page renders it: the service's
// HTML with its paragraphs and lists spaced as the page spaces them, or a
// text without markup as written, its line breaks kept.
QString caRichHtml(const QString &text);
// What the read-aloud speaks of a story: title, summary and body in the
// language (falling back to the other), plain, one empty line apart.
QString caSpoken(const CaStory &story, bool hindi);
