#pragma once

#include "model/learn/library_records.h"

#include <QString>
#include <optional>

// The texts the library screens print of their records.

// A name without the parentheses the service wraps some in: "(SSC CGL)"
// gives "SSC CGL", while "()", "(a) (b)" and "((a))" stay as they are.
QString libraryLabel(const QString &text);
// "Hindi, English & Bengali": `languages`, else `language`, blanks left out.
QString libraryLanguages(const LibraryItem &item);
// The languages and the subject's label, whichever is there, joined by " · ".
QString libraryLanguageLine(const LibraryItem &item);
