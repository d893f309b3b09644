#pragma once

#include <QStringList>

// The fonts bundled with the program (Poppins, Mukta and the Material Icons
// sets). Nothing is fetched at run time: the files are resources of the
// library, registered with the font database once.
class AppFonts {
public:
    // Registers every bundled font not registered yet, and makes the theme's
    // family the default. Returns the families available afterwards.
    static QStringList load();
    // The theme's family (Poppins, Mukta for Devanagari) becomes the
    // application's default font; load() does this once.
    static void makeThemeFontDefault();

    static QString poppins() { return QStringLiteral("Poppins"); }
    static QString mukta() { return QStringLiteral("Mukta"); }
    static QString iconsFilled() { return QStringLiteral("Material Icons"); }
    static QString iconsRound() { return QStringLiteral("Material Icons Round"); }
    static QString iconsOutlined() { return QStringLiteral("Material Icons Outlined"); }
};
