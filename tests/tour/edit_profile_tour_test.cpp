// The tour's profile editing: the identity card opens the edit page, a
// name typed in and saved as one form closes it, and the profile shows the
// new name.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheProfileEditedAndSaved)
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
}

} // namespace tour_test
