#pragma once

#include "utils/html/editor_html_fragments.h"

#include <QString>
#include <optional>

// The clean-up rules that every screen showing question HTML applies alike
// (the test screens, the solutions and the analysis's question sheet): where
// pictures come from, how a table's declared width is read, and how a large
// picture from the content server is shrunk. Each screen picks its own sizes.
namespace editor_html {

// The address prefix of question pictures on the content server: secure
// scheme, the service's host, then the upload folder, without a trailing
// slash. Only pictures under it are resized: a picture from elsewhere was
// not made by the question editor.
QString uploadPrefix();

// The first table's declared width: the text after the first
// `style="width:` up to the next `px">`, when the text holds a table with a
// body; none when any of it is missing.
std::optional<QString> firstTableWidth(const QString &text);

// The text after the first "width:" up to the next `px">`, wherever it stands
// (a table written without a body declares its width this way); none when
// either is missing.
std::optional<QString> firstClosedWidth(const QString &text);

// A first table declared wider than 200 px: its `style="width:W px">`
// becomes `replacement`. A width that is no whole number leaves it.
void capTableWidth(QString &text, const QString &replacement);

// The editor's Word spans go and its large span sizes become 11 px.
void smallWordSpans(QString &text);

// A picture from `prefix` wider than 200 px becomes `width` by `height`. Its
// sizes are read after the first `style="height:`: the height up to the
// first "px" before "width:", the width up to the next "px"; the first
// "width:" of the whole text is rewritten in place (as a property, so a
// width inside the picture's style attribute stays inside it), as the editor
// puts the picture's own sizes first. A size that is no whole number leaves
// the text alone.
void shrinkLargePicture(QString &text, const QString &prefix, const QString &width, const QString &height);

} // namespace editor_html
