/*
 * Converts the app language between its enum, short code, stored value and display texts, and
 * reads and saves the choice. Reading prefers the user's profile over the local preference. Saving
 * updates the profile and then the preference, with overlapping saves queued one behind another.
 */
#include "view_model/app_language.h"

#include "core/async/awaitable_value.h"
#include "persistence/preference_store.h"
#include "persistence/user_data_helper.h"
#include "view_model/profile_view_model.h"

namespace app_language {

QString code(AppLanguage language) { return language == AppLanguage::hindi ? QStringLiteral("hi") : QStringLiteral("en"); }

QString caValue(AppLanguage language)
{
    return language == AppLanguage::hindi ? QStringLiteral("Hindi") : QStringLiteral("English");
}

QString label(AppLanguage language)
{
    return language == AppLanguage::hindi ? QStringLiteral("हिंदी") : QStringLiteral("English");
}

QString description(AppLanguage language)
{
    return language == AppLanguage::hindi ? QStringLiteral("करेंट अफेयर्स हिंदी में")
                                          : QStringLiteral("Current Affairs in English");
}

// Case and outer spaces are ignored: " HI " gives hindi. Other codes give nullopt.
std::optional<AppLanguage> fromCode(const std::optional<QString> &text)
{
    if (!text) return std::nullopt;
    const QString wanted = text->trimmed().toLower();
    for (AppLanguage l : {AppLanguage::english, AppLanguage::hindi})
        if (code(l) == wanted) return l;
    return std::nullopt;
}

// The match is exact, unlike fromCode(): "Hindi" is found, "hindi" is not.
std::optional<AppLanguage> fromCaValue(const QString &text)
{
    for (AppLanguage l : {AppLanguage::english, AppLanguage::hindi})
        if (caValue(l) == text) return l;
    return std::nullopt;
}

std::optional<AppLanguage> current(const SharedPreferenceManager &prefs)
{
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    // A missing or unknown profile language falls through to the preference.
    if (user)
        if (const auto fromProfile = fromCode(user->language)) return fromProfile;
    try {
        return fromCaValue(prefs.getString(preferenceKey));
    } catch (const PreferenceTypeError &) {
        return std::nullopt;
    }
}

namespace {
// Counts saves still waiting for their turn as well as the one running.
int underWay = 0;
}

int savesUnderWay() { return underWay; }

QCoro::Task<> save(AppLanguage language, SharedPreferenceManager prefs, std::function<bool()> skipServerUpdate)
{
    ++underWay;
    // Each save waits for the one before it, whatever became of it.
    static AwaitableValue<> last = [] {
        AwaitableValue<> done;
        // Starts out fulfilled, so the first save does not wait.
        done.set();
        return done;
    }();
    const AwaitableValue<> previous = last;
    AwaitableValue<> mine;
    // Taken over before the first suspension, so saves run in call order: with A running, B waits
    // for A and C for B.
    last = mine;
    co_await previous;
    std::exception_ptr failure;
    try {
        // Asked only when this save's turn comes, so the answer reflects that moment. An empty
        // function means the server is updated.
        if (!skipServerUpdate || !skipServerUpdate()) {
            auto sending = ProfileViewModel::getInstance().updateCachedUser(std::nullopt, std::nullopt, code(language));
            co_await sending;
        }
        // Reached only if the profile update did not throw; otherwise the old preference stays.
        prefs.setString(preferenceKey, caValue(language));
    } catch (...) {
        // Held back until the next save is released and the count lowered; leaving early would
        // block every later save.
        failure = std::current_exception();
    }
    mine.set();
    --underWay;
    if (failure) std::rethrow_exception(failure);
}

} // namespace app_language
