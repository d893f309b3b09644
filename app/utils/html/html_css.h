#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class HtmlNode;

// One CSS declaration of an inline style ("color: red" -> color, red).
struct CssDeclaration {
    QString property; // lower case
    QString value;    // trimmed, "!important" removed
    bool operator==(const CssDeclaration &) const = default;
};
using CssDeclarations = QList<CssDeclaration>;

namespace html_css {

// The declarations of a style attribute, in order (later ones win).
CssDeclarations parseStyle(const QString &style);
// The value in force for `property` (the last one), if any.
std::optional<QString> valueOf(const CssDeclarations &declarations, const QString &property);

// A CSS length in logical pixels; em and % are taken of `emBase`, rem of
// `remBase`. None for keywords, "auto" and unparsable text.
std::optional<double> parseLength(const QString &value, double emBase, double remBase);
QColor parseColor(const QString &value);

// Extra declarations the question view gives an element (its styles hook):
// fixed heights do not apply to anything but images, and images sit in the
// line; an answer option's image without a height of its own gets one of
// about two lines of text.
CssDeclarations stylesFor(const HtmlNode &element, bool inlineImages, double fontSize);
// True when an <img> fixes its height, by attribute or inline style.
bool hasOwnHeight(const HtmlNode &image);

} // namespace html_css
