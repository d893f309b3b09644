// The tour's profile tab: the identity card opens the edit page, a name
// typed in and saved as one form closes it, and the profile shows the new
// name; then the appearance turned dark from its sheet, the content
// language turned to Hindi, and the terms behind the menu.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheProfileEditedAndSavedItsAppearanceLanguageAndTerms)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile"), named("barEntry6"), named("profileIdentity")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("edit-profile"), named("profileIdentity"), named("editProfileScreen")));
    // The sample's zones have come in.
    ASSERT_TRUE(waitFor(QStringLiteral("zones"), [&] { return requestsTo("GET", "/api/users/me/package-zones") > 0; }));
    ASSERT_TRUE(tapUntil(QStringLiteral("name"), named("editNameInput"), [] { return true; }));
    ASSERT_TRUE(key(QStringLiteral("End")) && type(QStringLiteral(" Rani")));
    ASSERT_TRUE(waitFor(QStringLiteral("typed"), [&] { return shows(lettered("Asha Verma Rani")); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("saved"), named("editProfileSave"), [&] {
        return requestsTo("POST", "/api/users/update-user") > 0 && atShell() && shows(lettered("Asha Verma Rani"));
    }));

    // The appearance, the language and the terms, from the saved profile.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile-again"), named("barEntry6"), named("profileAppearance")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("appearance"), named("profileAppearance"), named("themeMode_dark")));
    ASSERT_TRUE(tapUntil(QStringLiteral("dark"), lettered("Dark"), [&] { return !shows(named("themeMode_dark")); }));
    ASSERT_TRUE(waitFor(QStringLiteral("dark-tile"), [&] { return shows(lettered("Dark")); }));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("language-row"), QPointF(240, 400), named("profileLanguage")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("language"), named("profileLanguage"), named("languageRow1")));
    // Its own update, beside the name's.
    const int updatesBefore = requestsTo("POST", "/api/users/update-user");
    ASSERT_TRUE(tapUntil(QStringLiteral("hindi"), named("languageRow1"), [&] {
        return requestsTo("POST", "/api/users/update-user") > updatesBefore && shows(lettered("Language changed to Hindi"));
    }));
    ASSERT_TRUE(backToShell(QStringLiteral("language-left")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("terms-row"), QPointF(240, 400), named("profileTerms")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("terms"), named("profileTerms"), lettered("Last updated: January 1, 2025")));
}

} // namespace tour_test
