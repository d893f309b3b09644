#pragma once

#include <QFunctionPointer>
#include <QString>

// Parts of the program that bring heavy libraries with them (the web engine,
// FFmpeg's codecs) live in modules beside this library and are opened on
// first use, so the dynamic loader does not map and relocate them at start.
namespace library_module {

// Resolves `symbol` in the module `fileName` of this library's folder. The
// module stays loaded for the life of the process, as a linked library
// would. Null when the module or the symbol is missing; `error` then says why.
QFunctionPointer resolve(const char *fileName, const char *symbol, QString *error);

} // namespace library_module
