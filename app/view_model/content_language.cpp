/*
 * Settles the content language from the user's profile first and a stored preference second,
 * passing both through the same check so that callers get "en", "hi" or none.
 */
#include "view_model/content_language.h"

#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"

namespace content_language {

namespace {

const QString lastQuestionLanguageKey = QStringLiteral("lastQuestionLanguage");

// Trims and ignores case, so " HI " gives "hi"; "EN & HI" gives none.
std::optional<QString> fromCode(const QString &text)
{
    const QString code = text.trimmed().toLower();
    if (code == QLatin1String("en") || code == QLatin1String("hi")) return code;
    return std::nullopt;
}

} // namespace

std::optional<QString> currentCode()
{
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    // A profile language other than these two falls through to the preference.
    if (user && user->language)
        if (const std::optional<QString> code = fromCode(*user->language)) return code;
    try {
        return fromCode(SharedPreferenceManager().getString(lastQuestionLanguageKey));
    } catch (const PreferenceTypeError &) {
        return std::nullopt;
    }
}

void rememberQuestionLanguage(const QString &language)
{
    // Exact upper case only; anything else leaves the earlier choice stored.
    if (language != QLatin1String("EN") && language != QLatin1String("HI")) return;
    SharedPreferenceManager().setString(lastQuestionLanguageKey, language.toLower());
}

} // namespace content_language
