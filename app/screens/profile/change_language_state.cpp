/*
 * Offers the content languages as rows and saves the one tapped. The constructor takes the
 * starting row from the account, or else from the device preference. pick moves the selection at
 * once and starts save, which asks for the change, shows a toast and restores the old row on
 * failure. m_saving stays true for the whole save, so one object runs one save at a time.
 */
#include "screens/profile/change_language_state.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "persistence/preference_store.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/app_language.h"

#include <QVariantMap>

namespace {

// A row's index in this array is what m_selected and pick carry, so indexOf must follow the same
// order.
constexpr AppLanguage kLanguages[] = {AppLanguage::english, AppLanguage::hindi};

int indexOf(AppLanguage language) { return language == AppLanguage::hindi ? 1 : 0; }

std::optional<AppLanguage> accountLanguage()
{
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    return app_language::fromCode(user ? user->language : std::nullopt);
}

} // namespace

ChangeLanguageState::ChangeLanguageState(QObject *parent) : QObject(parent)
{
    const std::optional<AppLanguage> account = accountLanguage();
    if (account) {
        m_selected = indexOf(*account);
        return;
    }
    // Only an account without a language shows what this device chose.
    try {
        // When the read throws PreferenceTypeError or the value matches no language, the selection
        // stays at row 0, English.
        if (const auto device = app_language::fromCaValue(m_prefs.getString(app_language::preferenceKey)))
            m_selected = indexOf(*device);
    } catch (const PreferenceTypeError &) {
    }
}

QVariantList ChangeLanguageState::languages() const
{
    QVariantList rows;
    for (AppLanguage language : kLanguages)
        rows.append(QVariantMap{{QStringLiteral("label"), app_language::label(language)},
                                {QStringLiteral("description"), app_language::description(language)},
                                {QStringLiteral("spoken"),
                                 app_language::label(language) + QStringLiteral(", ") + app_language::description(language)}});
    return rows;
}

void ChangeLanguageState::pick(int index)
{
    // The range check guards the array lookup in save: with two languages, -1 and 2 are ignored.
    if (m_saving || index == m_selected || index < 0 || index >= int(std::size(kLanguages))) return;
    // Kept before the selection moves, as save needs it to go back.
    const int previous = m_selected;
    m_selected = index;
    m_saving = true;
    emit changed();
    save(index, previous);
}

QCoro::Task<> ChangeLanguageState::save(int index, int previous)
{
    // Held in a local so that the toast after the wait can name the language even when this object
    // is gone.
    const AppLanguage language = kLanguages[index];
    // The save runs on when the page is left; its toast still shows.
    const auto outcome = co_await settle(this, app_language::save(language, m_prefs));
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("ChangeLanguageScreen saveLanguage failed"), outcome.failure);
        const QString text = failures::textOf(outcome.failure);
        ToastUtils::showToast(text.isEmpty() ? QStringLiteral("Couldn't change the language. Please try again.") : text);
        if (!outcome.ownerGone) m_selected = previous;
    } else {
        ToastUtils::showToast(QStringLiteral("Language changed to ")
                              + (language == AppLanguage::hindi ? QStringLiteral("Hindi") : QStringLiteral("English")));
    }
    if (outcome.ownerGone) co_return;
    m_saving = false;
    // One signal reports both the end of saving and a selection that moved back.
    emit changed();
}

#include "moc_change_language_state.cpp"
