#pragma once

#include <QString>

// Preference keys that outlive a sign-out or describe the installation.
namespace logout_keys {
// Whose downloads are on the device; written after sign-in and at sign-out.
inline const QString downloadsOwnerUserId = QStringLiteral("downloadsOwnerUserId");
// The random key of this installation (renewed at every sign-out).
inline const QString deviceUniqueKey = QStringLiteral("deviceUniqueKey");
} // namespace logout_keys
