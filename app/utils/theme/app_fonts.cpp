#include "utils/theme/app_fonts.h"

#include "utils/logging/logging_manager.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace {

int addFont(const QString &path)
{
    // Wrapping the resource's bytes, rather than reading the file, keeps
    // the font in the library's pages (the font database holds on to the
    // data for as long as the process runs, as the library stays loaded).
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), int(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

// The bundled files, as the resource lists them.
QStringList bundledFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf")}, QDir::Files);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

QStringList registerFiles()
{
    static QStringList families;
    static bool registered = false;
    if (!qGuiApp || registered) return families;
    registered = true;
    bool added = false;
    for (const QString &path : bundledFiles()) {
        added = true;
        const int id = addFont(path);
        if (id < 0) {
            LoggingManager::logWarning(QStringLiteral("Could not load the font ") + path);
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family)) families.append(family);
    }
    if (added) AppFonts::makeThemeFontDefault();
    return families;
}

} // namespace

QStringList AppFonts::load() { return registerFiles(); }

void AppFonts::makeThemeFontDefault()
{
    // Text that names Poppins and meets a Devanagari letter it lacks takes it
    // from Mukta rather than from whatever the system offers.
    if (!QFont::substitutes(poppins()).contains(mukta())) QFont::insertSubstitution(poppins(), mukta());
    // Every element that names no family (the sign-in screens, the shell,
    // controls) is drawn in the theme's family.
    QFont font = QGuiApplication::font();
    font.setFamilies({poppins(), mukta()});
    QGuiApplication::setFont(font);
}
