#pragma once

#include <QString>
#include <QStringList>

// The one gate for service HTML that a Text item draws as rich text.
//
// Qt's rich-text engine fetches every <img> through the engine's network
// access and honours whatever tables, fonts and styles the markup chooses,
// so service markup never reaches it as sent: it is parsed (malformed markup
// repaired as a browser would), and only the formatting an answer needs is
// written back out.
//
// Kept: bold, italic, underline, strike-through, paragraphs, divisions, line
// breaks, lists, headings, block quotes, preformatted text, sub- and
// superscript, spans and <font> with simple colours, and links whose address
// is http, https, mailto or tel (any other link keeps its words only).
// Dropped with everything inside: scripts, styles, frames, objects, forms'
// controls, media, and pictures not allowed below. Any other element is
// unwrapped to its content. Event handlers and every attribute not listed
// go; text is escaped. The source is cut at `maxSourceLength` first.
namespace html_sanitizer {

struct Allowance {
    // Pictures are kept only from these address prefixes (scheme, the
    // service's own host and a folder), e.g. the service's upload folder.
    QStringList pictureFolders;
    // Tables are kept (the practice plans describe their schedule in one).
    bool tables = false;
};

inline constexpr qsizetype maxSourceLength = 100 * 1024;

QString sanitized(const QString &html, const Allowance &allowance = {});

} // namespace html_sanitizer
