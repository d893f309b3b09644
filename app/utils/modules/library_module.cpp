/*
 * Opens a module lying beside the binary that contains this code and looks up one function in it,
 * keeping the module loaded when the lookup succeeds.
 */
#include "utils/modules/library_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace library_module {

namespace {

QString libraryFolder()
{
    // dladdr on resolve's own address names the file this code was loaded from, which need not be
    // the executable; without a name the executable's folder is used.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&resolve), &info) && info.dli_fname && *info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace

QFunctionPointer resolve(const char *fileName, const char *symbol, QString *error)
{
    auto *library = new QLibrary(libraryFolder() + QLatin1Char('/') + QLatin1String(fileName));
    QFunctionPointer found = library->load() ? library->resolve(symbol) : nullptr;
    if (!found) {
        if (error) *error = library->errorString();
        delete library; // unloads only what this call loaded
    }
    return found;
}

} // namespace library_module
