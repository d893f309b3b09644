#pragma once

#include <QString>

// Facts about the installed application that no deployment changes.
namespace AppConstants {

// The package identifier the store and the service know the application by.
inline QString packageName() { return QStringLiteral("com.zolvani.app"); }
// The display name when the program did not set one.
inline QString displayName() { return QStringLiteral("Zolvani"); }

} // namespace AppConstants
