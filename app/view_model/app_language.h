#pragma once

#include "persistence/shared_preference_manager.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// The language the student reads current affairs in. It lives in the
// profile on the service (its code, "en" or "hi") and on this device under
// the preference "currentAffairsLanguage" ("English" or "Hindi").
enum class AppLanguage { english, hindi };

namespace app_language {

inline const QString preferenceKey = QStringLiteral("currentAffairsLanguage");

QString code(AppLanguage language);
QString caValue(AppLanguage language);
// The name a row shows: "English", "हिंदी".
QString label(AppLanguage language);
QString description(AppLanguage language);
std::optional<AppLanguage> fromCode(const std::optional<QString> &text);
std::optional<AppLanguage> fromCaValue(const QString &text);
// The profile's language, else the one this device stored, else none.
std::optional<AppLanguage> current(const SharedPreferenceManager &prefs);
// Stores the language: the profile first (unless `skipServerUpdate` says so),
// then the preference. Saves run one after another; a failed profile update
// leaves the preference as it was and fails this save only.
QCoro::Task<> save(AppLanguage language, SharedPreferenceManager prefs, std::function<bool()> skipServerUpdate = {});
// Saves started and not yet ended.
int savesUnderWay();

} // namespace app_language
