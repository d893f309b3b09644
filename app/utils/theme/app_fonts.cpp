#include "utils/theme/app_fonts.h"

#include "utils/logging/logging_manager.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>

QStringList AppFonts::load()
{
    static QStringList families;
    static bool loaded = false;
    if (loaded || !qGuiApp) return families;
    loaded = true;

    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.woff2")},
                    QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            LoggingManager::logWarning(QStringLiteral("Could not load the font ") + path);
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family)) families.append(family);
    }
    return families;
}
