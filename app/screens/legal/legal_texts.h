#pragma once

#include "screens/legal/legal_document.h"

// The program's own documents, the same wherever they are opened from (the
// profile's menu, the links under the phone-number field).
namespace legal_texts {

inline const QString updatedNote = QStringLiteral("Last updated: January 1, 2025");

LegalDocument termsAndConditions();
LegalDocument privacyPolicy();
// About the program; `appName` is its name from the package information
// (empty while it is unknown).
LegalDocument about(const QString &appName);

} // namespace legal_texts
